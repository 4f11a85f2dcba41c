// A 56 x 56 map with a straight river running north-south for the flood, boat and ferry tests: water in
// columns 20..24, flood plain in the `plain` columns east of it, everything else dry ground; the figure,
// building and pool records cleared; the routing grids built.
#pragma once

#include "figure/figure_store.h"
#include "map/map_routing.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/flood_state.h"
#include "records/map_grid.h"
#include "sim/building_pools.h"
#include "sim/flood.h"
#include "tests/map/map_fixture.h"

#include <cstring>

constexpr int32_t RIVER_WEST = 20;
constexpr int32_t RIVER_EAST = 24;

inline void river_paint(int32_t x0, int32_t x1, uint32_t bits)
{
    for (int32_t y = 0; y < map_view_record.map_height; y++)
        for (int32_t x = x0; x <= x1; x++) {
            const int32_t o = map_grid_offset(x, y);
            if (!(terrain_grid[o] & TERRAIN_OFFMAP))
                terrain_grid[o] = bits;
        }
}

inline void river_routing_rebuild()
{
    map_routing_clear_land();
    map_routing_update_water_all();
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
}

// The map with its river and `plain` columns of flood plain east of it; levels built when levels is set.
inline void river_world_new(int32_t plain, bool levels)
{
    map_fixture_new(MAP_CLASS_56);
    figures_clear_all();
    std::memset(figure_grid, 0, sizeof figure_grid);
    std::memset(g_buildings, 0, sizeof g_buildings);
    std::memset(g_city_records, 0, sizeof g_city_records);
    std::memset(route_distance_grid, 0, sizeof route_distance_grid);
    highest_building_id = 0;
    current_city_index = 1;
    ferry_queues_clear();
    figure_aux_pool_clear();
    repair_queues_init();
    shipyard_repair_queues_clear();
    flood_tiles_reset();
    river_paint(RIVER_WEST, RIVER_EAST, TERRAIN_WATER);
    if (plain > 0)
        river_paint(RIVER_EAST + 1, RIVER_EAST + plain, TERRAIN_FLOODPLAIN);
    river_routing_rebuild();
    if (levels)
        flood_build_tile_levels(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
}

// A building record in use at (x, y) with its id in building_grid over the footprint (no pictures).
inline int32_t river_building(int32_t type, int32_t x, int32_t y, int32_t size, bool terrain = true)
{
    const int32_t id = ++highest_building_id;
    Building &b = building_get(id);
    b = Building{};
    b.state = BUILDING_STATE_IN_USE;
    b.owner = 1;
    b.type = static_cast<int16_t>(type);
    b.size = static_cast<uint8_t>(size);
    b.x = static_cast<int16_t>(x);
    b.y = static_cast<int16_t>(y);
    b.grid_offset = map_grid_offset(x, y);
    for (int32_t dy = 0; dy < size; dy++)
        for (int32_t dx = 0; dx < size; dx++) {
            const int32_t o = map_grid_offset(x + dx, y + dy);
            building_grid[o] = static_cast<int16_t>(id);
            if (terrain)
                terrain_grid[o] |= TERRAIN_BUILDING;
        }
    return id;
}
