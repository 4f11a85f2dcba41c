// A map of a size class with every playable tile drawn, the view table built for an orientation, the
// viewport laid out for a screen width and the camera clamped, for the city view tests.
#pragma once

#include "cityview/camera.h"
#include "cityview/view_geometry.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "tests/map/map_fixture.h"

inline void view_fixture_layout(int32_t screen_width, bool collapsed)
{
    int32_t saved_width = display_state.width;
    display_state.width = screen_width;
    if (collapsed)
        city_view_layout_panel_collapsed();
    else
        city_view_layout_panel_expanded();
    display_state.width = saved_width;
}

// The view of the map already made: the tile table for the orientation, the viewport for the screen
// width and the camera clamped in the middle of the map.
inline void view_fixture_view(int32_t orientation, int32_t screen_width = 800)
{
    map_images_fill_playable();
    view_fixture_layout(screen_width, true);
    view_orientation = orientation;
    map_view_record.orientation = orientation;
    city_view_build_tile_table(orientation);
    camera_bounds_compute();
    map_view_record.camera_x =
        (camera_bounds.min_column + camera_bounds.max_column) / 2 - city_view_geometry.columns / 2;
    map_view_record.camera_y =
        (camera_bounds.min_row + camera_bounds.max_row) / 2 - city_view_geometry.rows / 2;
    camera_clamp();
    city_view_geometry.camera_column = map_view_record.camera_x;
    city_view_geometry.camera_row = map_view_record.camera_y;
}

inline void view_fixture_new(int32_t size_class, int32_t orientation, int32_t screen_width = 800)
{
    map_fixture_new(size_class);
    view_fixture_view(orientation, screen_width);
}

// Puts the mouse over a pixel of the 1024 x 768 screen that shows tile (x, y); false when none does.
inline bool view_fixture_mouse_over(int32_t x, int32_t y)
{
    const int32_t wanted = map_grid_offset(x, y);
    for (int32_t py = 0; py < 768; py++)
        for (int32_t px = 0; px < 1024; px++)
            if (city_view_tile_at(px, py) == wanted) {
                mouse_state.x = px;
                mouse_state.y = py;
                return true;
            }
    return false;
}
