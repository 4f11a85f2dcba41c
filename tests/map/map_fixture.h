// A fresh map of a given size class for the map tests: bounds, reset grids and ring tables.
#pragma once

#include "app/settings.h"
#include "cityview/city_view.h"
#include "map/map_grid.h"
#include "map/map_rings.h"

#include <cstring>

inline void map_fixture_new(int32_t size_class)
{
    const MapSizeClass &c = map_size_classes[size_class];
    g_map_view = MapViewRecord{};
    g_map_view.width = c.width;
    g_map_view.height = c.height;
    g_map_view.start_offset = c.start_offset;
    g_map_view.row_skip = c.row_skip;
    view_orientation = 0;
    map_compute_bounds();
    map_grids_clear_all();
    map_ring_tables_init();
    search_result_tile = SearchResultTile{};
}

// Index of the 56 x 56 and the 226 x 226 size classes.
constexpr int32_t MAP_CLASS_56 = 0;
constexpr int32_t MAP_CLASS_226 = 5;
