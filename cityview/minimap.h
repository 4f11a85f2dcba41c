// The minimap: a window of the view tile table at one cell per 2 x 1 pixels.
#pragma once

#include <cstdint>

// Draws the minimap at (x, y), cells wide and rows high, and records its rectangle in the view geometry.
void minimap_draw(int32_t x, int32_t y, int32_t cells, int32_t rows);
// The grid offset under the mouse (0 when none) for a minimap at that place; records the rectangle.
int32_t minimap_tile_at(int32_t x, int32_t y, int32_t cells, int32_t rows);
