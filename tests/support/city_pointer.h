// The pointer of the scripted whole-program runs over the city view: the camera centred on a map tile,
// the screen point over a tile, and mouse input posted through the platform's own translation.
#pragma once

#include "cityview/camera.h"
#include "cityview/view_geometry.h"
#include "platform/platform.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "shell/display_state.h"

#include <cstdint>

// x and y are game pixels; the window may be larger than the game. The input goes through the
// platform's own translation, so the pointer position the edge scrolling reads moves with it. code: 1 the
// left button, 3 the right one.
inline void city_mouse_input(int32_t type, int32_t code, int32_t x, int32_t y)
{
    const DisplayRect &window = display_state.window_rect;
    if (window.width > 0 && window.height > 0) {
        x = (2 * x + 1) * window.width / (2 * display_state.width);
        y = (2 * y + 1) * window.height / (2 * display_state.height);
    }
    PlatTestInput input{};
    input.type = type;
    input.code = code;
    input.x = x;
    input.y = y;
    plat_test_inject(input);
}

// Centres the camera on tile (x, y). The view picks tiles with the camera of the last frame drawn.
inline void city_camera_on(int32_t x, int32_t y)
{
    if (!city_view_find_grid_offset(map_grid_offset(x, y)))
        return;
    map_view_record.camera_x = search_result_tile.x - city_view_geometry.columns / 2;
    map_view_record.camera_y = (search_result_tile.y - city_view_geometry.rows / 2) & ~1;
    camera_clamp();
    city_view_geometry.camera_column = map_view_record.camera_x;
    city_view_geometry.camera_row = map_view_record.camera_y;
}

// A screen point over tile (x, y), away from the screen's edges (where the mouse scrolls the view).
inline bool city_screen_point(int32_t x, int32_t y, int32_t &sx, int32_t &sy)
{
    const int32_t wanted = map_grid_offset(x, y);
    for (int32_t py = 60; py < display_state.height - 60; py += 2)
        for (int32_t px = 40; px < display_state.width - 220; px += 2)
            if (city_view_tile_at(px, py) == wanted) {
                sx = px + 1;
                sy = py + 1;
                return city_view_tile_at(sx, sy) == wanted;
            }
    return false;
}
