// Tower sentries walking the walls.
#pragma once

// Moves every wall guard standing on a tile the wall routing grid now blocks.
void figure_wallguys_relocate();
