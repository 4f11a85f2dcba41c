// Ground tiles of the city view: image_draw with a direct path for the common tile.
#pragma once

#include <cstdint>

// Draws what image_draw(id, x, y) draws and returns what it returns, leaving image_last_draw and
// draw_state as it leaves them. A usable, unmirrored, internal 58 x 30 isometric picture lying wholly
// inside the clip rectangle, drawn without a colour mask and off the empire map screens, goes straight to
// the diamond kernel; anything else is handed to image_draw.
int32_t iso_ground_draw(int32_t id, int32_t x, int32_t y);
