// Goods buildings for the tests, made with the building creation and footprint code: a storage yard with
// its eight spaces chained after it, granaries and markets with their storage records, on any map.
#pragma once

#include "map/building_footprint.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/storage_record.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/building_pools.h"
#include "sim/building_upkeep.h"
#include "sim/storage_yard.h"

#include <cstring>
#include <initializer_list>

// Terrain that keeps a building off a tile.
constexpr uint32_t GOODS_TOWN_BLOCKING = TERRAIN_TREES | TERRAIN_ROCK | TERRAIN_WATER | TERRAIN_BUILDING |
                                         TERRAIN_ROAD | TERRAIN_OFFMAP | TERRAIN_WALL | TERRAIN_CANAL |
                                         TERRAIN_DUNES | TERRAIN_REEDS | TERRAIN_FLOODPLAIN;

inline bool goods_town_tiles_free(int32_t x, int32_t y, int32_t size, uint32_t blocking = GOODS_TOWN_BLOCKING)
{
    for (int32_t dy = 0; dy < size; dy++)
        for (int32_t dx = 0; dx < size; dx++) {
            if (!map_tile_in_rect(x + dx, y + dy))
                return false;
            if (terrain_grid[map_grid_offset(x + dx, y + dy)] & blocking)
                return false;
        }
    return true;
}

inline void goods_town_set_access(Building &b)
{
    if (map_road_access_for_building(b.x, b.y, b.size)) {
        b.access_x = static_cast<int16_t>(search_result_tile.x);
        b.access_y = static_cast<int16_t>(search_result_tile.y);
    }
}

// A building of the type at (x, y): its footprint on the map, in use with the model's full staff, its
// storage record when its type keeps one. 0 when the tiles are taken. The footprint test ignores the
// bits in `allowed` (farms stand on meadow or flood plain).
inline int32_t goods_town_building(int32_t type, int32_t x, int32_t y, uint32_t allowed = 0)
{
    const int32_t size = building_properties_get(type).size;
    if (!goods_town_tiles_free(x, y, size, GOODS_TOWN_BLOCKING & ~allowed))
        return 0;
    const int32_t id = building_create(CITY_PLAYER, type, x, y, 1, 0);
    if (!id)
        return 0;
    Building &b = g_buildings[id];
    b.state = BUILDING_STATE_IN_USE;
    b.employees = static_cast<int16_t>(building_model_get(type).laborers);
    map_building_tiles_add(id, x, y, size, size, 0, TERRAIN_BUILDING);
    if (type == BUILD_MARKET || type == BUILD_GRANARY || type == BUILD_WAREHOUSE)
        b.storage_record = static_cast<uint8_t>(storage_record_create(id));
    goods_town_set_access(b);
    return id;
}

// A storage yard: the main building at (x, y) and eight spaces over the rest of the 3 x 3 area, in the
// order (1, 0), (2, 0), (0, 1) .. (2, 2), each chained after the one before. The main building's id.
inline int32_t goods_town_storage_yard(int32_t x, int32_t y)
{
    if (!goods_town_tiles_free(x, y, 3))
        return 0;
    const int32_t yard = goods_town_building(BUILD_WAREHOUSE, x, y);
    if (!yard)
        return 0;
    int32_t previous = yard;
    for (int32_t k = 1; k < 9; k++) {
        const int32_t sx = x + k % 3, sy = y + k / 3;
        const int32_t space = building_create(CITY_PLAYER, BUILD_WAREHOUSE_SPACE, sx, sy, 1, 0);
        if (!space)
            return 0;
        Building &s = g_buildings[space];
        s.state = BUILDING_STATE_IN_USE;
        s.prev_part = static_cast<int16_t>(previous);
        g_buildings[previous].next_part = static_cast<int16_t>(space);
        map_building_tiles_add(space, sx, sy, 1, 1, storage_space_fill_image(s), TERRAIN_BUILDING);
        previous = space;
    }
    return yard;
}

// Lays the yard's spaces as the recount would see them: the yard's road flag, network and entry distance
// copied to each space.
inline void goods_town_yard_spaces_follow(int32_t yard)
{
    const Building &main = g_buildings[yard];
    for (int32_t i = 0; i < STORAGE_YARD_SPACES; i++) {
        const int32_t space = storage_yard_space(yard, i);
        if (!space)
            return;
        Building &s = g_buildings[space];
        s.storage_flag = main.storage_flag;
        s.roadnet = main.roadnet;
        s.rome = main.rome;
        s.access_x = main.access_x;
        s.access_y = main.access_y;
    }
}

// What a monument town's people, traders and services would keep up: staff in the lodges, camps and yards,
// wood in the carpenters' lodge, each resource of `resources` at `stock` units in the yard, and no fire
// or collapse (the town has no fire house or architect).
inline void goods_town_keep_monument_site_supplied(int32_t carpenters, int32_t yard,
                                                   std::initializer_list<int32_t> resources, int32_t stock)
{
    for (int32_t id = 1; id <= highest_building_id; id++) {
        Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_IN_USE &&
            (b.type == BUILD_STONEMASON_LODGE || b.type == BUILD_CARPENTER_LODGE ||
             b.type == BUILD_PEASANT_HOUSE || b.type == BUILD_WAREHOUSE))
            b.employees = static_cast<int16_t>(building_model_get(b.type).laborers);
        b.fire_risk = 0;
        b.damage = 0;
    }
    Building &lodge = g_buildings[carpenters];
    if (lodge.production_progress < PRODUCTION_READY_WITH_INPUT)
        lodge.production_progress = PRODUCTION_READY_WITH_INPUT;
    for (int32_t r : resources) {
        const int32_t held = storage_yard_amount(yard, r);
        if (held < stock)
            storage_yard_add_resource(CITY_PLAYER, yard, r, stock - held);
    }
}
