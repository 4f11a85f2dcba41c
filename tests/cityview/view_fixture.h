// A map of a size class with every playable tile drawn, the view table built for an orientation, the
// viewport laid out for a screen width and the camera clamped, for the city view tests.
#pragma once

#include "app/display_state.h"
#include "cityview/camera.h"
#include "cityview/view_geometry.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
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

inline void view_fixture_new(int32_t size_class, int32_t orientation, int32_t screen_width = 800)
{
    map_fixture_new(size_class);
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
