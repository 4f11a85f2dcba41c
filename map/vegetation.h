// Vegetation regrowth: trees and reeds grow back on harvested tiles.
#pragma once

#include <cstdint>

// The daily growth pass.
void vegetation_grow();
// Sets the picture of a tree or reed tile from its growth, groundwater and surroundings.
void vegetation_pick_image(int32_t grid_offset);
