// Tower sentries walking the walls.
#pragma once

#include <cstdint>

// Moves every wall guard standing on a tile the wall routing grid now blocks.
void figure_wallguys_relocate();
// A wall or tower was destroyed: every living sentry within one tile of (x, y) ends.
void wallguys_remove_near(int32_t x, int32_t y);
