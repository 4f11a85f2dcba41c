// A fresh map of a given size class for the map tests and benchmarks: bounds, reset grids and ring tables.
#pragma once

#include "cityview/city_view.h"
#include "map/map_clear.h"
#include "map/map_rings.h"
#include "records/map_grid.h"
#include "records/settings_record.h"

#include <cstring>

inline void map_fixture_new(int32_t size_class)
{
    const MapSizeClass &c = map_size_classes[size_class];
    map_view_record = MapViewRecord{};
    map_view_record.map_width = c.width;
    map_view_record.map_height = c.height;
    map_view_record.map_first_tile = c.start_offset;
    map_view_record.map_row_skip = c.row_skip;
    view_orientation = 0;
    map_compute_bounds();
    map_grids_clear_all();
    // The last route search's distances are no map grid, but a fresh map must not inherit them.
    std::memset(route_distance_grid, 0, sizeof route_distance_grid);
    map_ring_tables_init();
    search_result_tile = SearchResultTile{};
}

// Index of the 56 x 56 and the 226 x 226 size classes.
constexpr int32_t MAP_CLASS_56 = 0;
constexpr int32_t MAP_CLASS_226 = 5;
