// Vegetation regrowth: trees and reeds grow back on harvested tiles.
#pragma once

// The daily growth pass.
void vegetation_grow();
