// The builders of the four routing grids: land, non-citizen, water and wall passability per tile.
#include "map/map_routing.h"

#include "cityview/city_view.h"
#include "figure/figure_ferry.h"
#include "gfx/sprite_archive.h"
#include "map/map_spans.h"
#include "map/routing_cleanup.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/flood.h"

#include <algorithm>
#include <cstring>

int32_t removed_manmade_tiles;

namespace
{

// Sprite groups of the plain ground pictures (eight variants) and the flood-bank pictures.
constexpr int32_t GROUP_PLAIN_GROUND = 507;
constexpr int32_t GROUP_FLOOD_BANK = 528;

constexpr uint32_t TREE_LIKE = TERRAIN_TREES | TERRAIN_FROM_FILE_10 | TERRAIN_REEDS | TERRAIN_DUNES;

// A rectangle of map coordinates clamped to the map; empty when x0 > x1 or y0 > y1 afterwards.
struct MapRect {
    int32_t x0, y0, x1, y1;
};

MapRect clamp_to_map(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return MapRect{std::max(x0, 0), std::max(y0, 0), std::min(x1, map_view_record.map_width - 1),
                   std::min(y1, map_view_record.map_height - 1)};
}

// Runs fn(grid_offset, x, y) over every tile of the clamped rectangle, row by row.
template <typename Fn> void for_each_tile(const MapRect &r, Fn &&fn)
{
    for (int32_t y = r.y0; y <= r.y1; y++) {
        int32_t offset = map_grid_offset(r.x0, y);
        for (int32_t x = r.x0; x <= r.x1; x++, offset++)
            fn(offset, x, y);
    }
}

int32_t tile_building_type(int32_t offset)
{
    return building_get(building_grid[offset]).type;
}

// A tile that carries a building bit without a building: the mark is taken off and plain ground drawn.
// A stray tower mark (TERRAIN_WALL_BUILDING) goes too; left in place, every later rebuild would repair
// and count the same tile again.
void remove_stray_building_mark(int32_t offset)
{
    terrain_grid[offset] &= ~static_cast<uint32_t>(TERRAIN_BUILDING | TERRAIN_WALL_BUILDING);
    image_grid[offset] = sprite_group_first_image(GROUP_PLAIN_GROUND) + (random_grid[offset] & 7);
    edge_grid[offset] = 0x40;
    bitfields_grid[offset] &= 0xf0;
    removed_manmade_tiles++;
}

uint8_t land_value_of_building(int32_t offset)
{
    if (building_grid[offset] == 0) {
        remove_stray_building_mark(offset);
        return LAND_ROUTE_OPEN;
    }
    const Building &b = building_get(building_grid[offset]);
    switch (b.type) {
    case BUILD_NO_ACCESS:
    case BUILD_THINGAMABOB:
    case BUILD_FERRY:
        return LAND_ROUTE_ROAD;
    case BUILD_TRAINING_GROUND:
        return LAND_ROUTE_TRAINING_GROUND;
    case BUILD_FESTIVAL:
        return LAND_ROUTE_OPEN;
    case BUILD_WATERLIFT: {
        // The lift's axis as seen on screen: its orientation byte turned back by the view.
        int32_t v = b.variant - view_orientation / 2;
        return (v & 1) ? LAND_ROUTE_WATERLIFT_ODD : LAND_ROUTE_WATERLIFT_EVEN;
    }
    default:
        return LAND_ROUTE_BLOCKED;
    }
}

uint8_t land_value(int32_t offset)
{
    const uint32_t t = terrain_grid[offset];
    const uint32_t m = t & LAND_ROUTE_TERRAIN_MASK;
    if ((t & TERRAIN_OFFMAP) || ((t & TERRAIN_WATER) && (t & TERRAIN_FLOODPLAIN)))
        return LAND_ROUTE_BLOCKED;
    if (m & TERRAIN_ROAD)
        return LAND_ROUTE_ROAD;
    if (t & TERRAIN_RAMP)
        return LAND_ROUTE_ROUGH;
    if (t & TERRAIN_MONUMENT_SITE)
        return LAND_ROUTE_MONUMENT_SITE;
    if (m & (TERRAIN_BUILDING | TERRAIN_WALL_BUILDING))
        return land_value_of_building(offset);
    if (m & TERRAIN_CANAL)
        return LAND_ROUTE_OPEN;
    if (flood_tile_is_bank(offset)) {
        // Bank pictures below 48 are ordinary slopes (a picture from before the bank group too); 48, 50,
        // 52 and 54 are the four straight crossings.
        int32_t p = image_grid[offset] - sprite_group_first_image(GROUP_FLOOD_BANK);
        if (p < 48)
            return LAND_ROUTE_OPEN;
        if (p == 48 || p == 50 || p == 52 || p == 54)
            return LAND_ROUTE_BANK_CROSSING;
        return LAND_ROUTE_BLOCKED;
    }
    if (m & TERRAIN_FLOODPLAIN)
        return LAND_ROUTE_OPEN;
    if (m & TREE_LIKE)
        return LAND_ROUTE_OPEN;
    if (m & TERRAIN_RUBBLE)
        return LAND_ROUTE_ROUGH;
    return m == 0 ? LAND_ROUTE_OPEN : LAND_ROUTE_BLOCKED;
}

void refresh_ferry_crossings()
{
    const int32_t last = std::min(highest_building_id, MAX_BUILDINGS - 1);
    for (int32_t id = 1; id <= last; id++) {
        const Building &b = g_buildings[id];
        if (b.type != BUILD_FERRY || (b.state != BUILDING_STATE_IN_USE && b.state != BUILDING_STATE_CREATED))
            continue;
        // building_get answers a removed (-1) or corrupt partner with the empty record 0: no workers.
        if (b.employees > 0 && building_get(b.partner_id).employees > 0) {
            ferry_path_mark(id, 1, LAND_ROUTE_FERRY_STAFFED);
        } else {
            ferry_path_mark(id, 1, LAND_ROUTE_FERRY_IDLE);
            ferry_release_queued_figures(id);
        }
    }
}

uint8_t noncitizen_value_of_building(int32_t offset)
{
    switch (tile_building_type(offset)) {
    case BUILD_LARGE_STONE_GATEHOUSE:
        return NONCITIZEN_ROUTE_GATE;
    case BUILD_RUIN:
    case BUILD_NATIVE_HUT:
    case BUILD_NATIVE_CHEIF:
    case BUILD_NATIVE_FEILD:
    case BUILD_PYRAMID:
    case BUILD_SPHINX:
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
    case BUILD_MAUSOLEUM:
    case BUILD_SUN_TEMPLE:
    case BUILD_THINGAMABOB:
    case BUILD_FERRY:
        return NONCITIZEN_ROUTE_BLOCKED;
    case BUILD_FORT:
        return NONCITIZEN_ROUTE_FORT;
    case BUILD_TRAINING_GROUND:
        return NONCITIZEN_ROUTE_OPEN;
    default:
        return NONCITIZEN_ROUTE_BUILDING;
    }
}

uint8_t noncitizen_value(int32_t offset)
{
    const uint32_t t = terrain_grid[offset];
    const uint32_t m = t & NONCITIZEN_ROUTE_TERRAIN_MASK;
    if ((t & TERRAIN_OFFMAP) || ((t & TERRAIN_WATER) && (t & TERRAIN_FLOODPLAIN)))
        return NONCITIZEN_ROUTE_BLOCKED;
    if (m & TERRAIN_WALL_BUILDING)
        return NONCITIZEN_ROUTE_GATE;
    if (m & TERRAIN_ROAD)
        return NONCITIZEN_ROUTE_OPEN;
    if (t & TERRAIN_RAMP)
        return NONCITIZEN_ROUTE_RAMP;
    if (m & TERRAIN_BUILDING)
        return noncitizen_value_of_building(offset);
    if (m & TERRAIN_CANAL)
        return NONCITIZEN_ROUTE_OPEN;
    if (m & TERRAIN_WALL)
        return NONCITIZEN_ROUTE_WALL;
    if (m & (TREE_LIKE | TERRAIN_RUBBLE))
        return NONCITIZEN_ROUTE_OPEN;
    return m == 0 ? NONCITIZEN_ROUTE_OPEN : NONCITIZEN_ROUTE_BLOCKED;
}

// Water at a cell of the 228 x 228 square; a cell outside it counts as land.
bool cell_has_water(int32_t gx, int32_t gy)
{
    if (gx < 0 || gy < 0 || gx >= MAP_GRID_SIZE || gy >= MAP_GRID_SIZE)
        return false;
    return (terrain_grid[MAP_GRID_SIZE * gy + gx] & TERRAIN_WATER) != 0;
}

// Bridge piece codes under which boats pass with care (5, 2) and the one they never pass (13).
constexpr uint8_t BRIDGE_PIECE_BLOCKING = 13;

uint8_t water_value(int32_t offset, int32_t x, int32_t y)
{
    const uint32_t m = terrain_grid[offset] & NONCITIZEN_ROUTE_TERRAIN_MASK;
    if (!(m & TERRAIN_WATER) || (m & TERRAIN_OFFMAP))
        return WATER_ROUTE_BLOCKED;
    const int32_t gx = x + map_view_record.map_start_x;
    const int32_t gy = y + map_view_record.map_start_y;
    for (int32_t dy = -1; dy <= 1; dy++)
        for (int32_t dx = -1; dx <= 1; dx++)
            if ((dx != 0 || dy != 0) && !cell_has_water(gx + dx, gy + dy))
                return WATER_ROUTE_BLOCKED;
    if (y < 1 || x < 1 || y > map_view_record.map_height - 2 || x > map_view_record.map_width - 2)
        return WATER_ROUTE_MAP_EDGE;
    const uint8_t bridge = bridge_grid[offset];
    if (bridge == BRIDGE_PIECE_BLOCKING)
        return WATER_ROUTE_BLOCKED;
    if (bridge == 5 || bridge == 2)
        return WATER_ROUTE_UNDER_BRIDGE;
    return WATER_ROUTE_OPEN;
}

bool cell_is_wall_or_tower(int32_t gx, int32_t gy)
{
    if (gx < 0 || gy < 0 || gx >= MAP_GRID_SIZE || gy >= MAP_GRID_SIZE)
        return false;
    return (terrain_grid[MAP_GRID_SIZE * gy + gx] & (TERRAIN_WALL | TERRAIN_WALL_BUILDING)) != 0;
}

// A wall walker stands only where the wall is two tiles thick toward the back of the view: the three
// neighbours on that side must all be wall or tower.
bool wall_is_thick_toward_back(int32_t gx, int32_t gy)
{
    int32_t sx = 0;
    int32_t sy = 0;
    switch (view_orientation) {
    case 0:
        sx = 1, sy = 1;
        break;
    case 2:
        sx = -1, sy = 1;
        break;
    case 4:
        sx = -1, sy = -1;
        break;
    case 6:
        sx = 1, sy = -1;
        break;
    default:
        return false;
    }
    return cell_is_wall_or_tower(gx, gy + sy) && cell_is_wall_or_tower(gx + sx, gy + sy) &&
           cell_is_wall_or_tower(gx + sx, gy);
}

uint8_t wall_value(int32_t offset, int32_t x, int32_t y)
{
    const uint32_t m = terrain_grid[offset] & NONCITIZEN_ROUTE_TERRAIN_MASK;
    if (m & TERRAIN_WALL) {
        return wall_is_thick_toward_back(x + map_view_record.map_start_x, y + map_view_record.map_start_y)
                   ? WALL_ROUTE_OPEN
                   : WALL_ROUTE_BLOCKED;
    }
    return (m & TERRAIN_WALL_BUILDING) ? WALL_ROUTE_OPEN : WALL_ROUTE_BLOCKED;
}

} // namespace

void map_routing_update_land(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t refresh)
{
    const MapRect r = clamp_to_map(x0, y0, x1, y1);
    for_each_tile(r, [refresh](int32_t offset, int32_t, int32_t) {
        if (refresh) {
            // A road mark on water that is neither a bridge nor part of a flooded plain is a ferry path
            // left over; the ferry refresh below marks the live crossings again.
            const uint32_t t = terrain_grid[offset];
            if ((t & TERRAIN_ROAD) && (t & TERRAIN_WATER) && !(t & TERRAIN_FLOODPLAIN) &&
                bridge_grid[offset] == 0)
                terrain_grid[offset] = t & ~static_cast<uint32_t>(TERRAIN_ROAD);
        }
        land_routing_grid[offset] = land_value(offset);
    });
    if (refresh)
        refresh_ferry_crossings();
}

void map_routing_clear_land()
{
    std::memset(land_routing_grid, LAND_ROUTE_BLOCKED, sizeof(land_routing_grid));
}

void map_routing_update_land_all()
{
    map_routing_clear_land();
    map_routing_update_land(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1, 1);
}

void map_routing_update_noncitizen(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for_each_tile(clamp_to_map(x0, y0, x1, y1), [](int32_t offset, int32_t, int32_t) {
        noncitizen_routing_grid[offset] = noncitizen_value(offset);
    });
}

void map_routing_update_noncitizen_all()
{
    std::memset(noncitizen_routing_grid, NONCITIZEN_ROUTE_BLOCKED, sizeof(noncitizen_routing_grid));
    map_routing_update_noncitizen(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
}

void map_routing_update_water(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for_each_tile(clamp_to_map(x0, y0, x1, y1), [](int32_t offset, int32_t x, int32_t y) {
        water_routing_grid[offset] = water_value(offset, x, y);
    });
}

void map_routing_update_water_all()
{
    std::memset(water_routing_grid, WATER_ROUTE_BLOCKED, sizeof(water_routing_grid));
    map_routing_update_water(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
}

void map_routing_update_walls_all()
{
    std::memset(wall_routing_grid, WALL_ROUTE_BLOCKED, sizeof(wall_routing_grid));
    const MapRect whole{0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1};
    for_each_tile(whole, [](int32_t offset, int32_t x, int32_t y) {
        wall_routing_grid[offset] = wall_value(offset, x, y);
    });
}
