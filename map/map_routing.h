// The routing grids: one passability byte per tile for each kind of walker, derived from the terrain
// words and the buildings. Never saved; every change of terrain rebuilds the rectangle it touched.
#pragma once

#include <cstdint>

// Land routing values (land_routing_grid): citizens, animals and soldiers.
constexpr uint8_t LAND_ROUTE_ROAD = 0;
constexpr uint8_t LAND_ROUTE_FERRY_STAFFED = 1;
constexpr uint8_t LAND_ROUTE_ROUGH = 2; // ramps and rubble
constexpr uint8_t LAND_ROUTE_FERRY_IDLE = 3;
constexpr uint8_t LAND_ROUTE_OPEN = 4;
constexpr uint8_t LAND_ROUTE_MONUMENT_SITE = 5;
constexpr uint8_t LAND_ROUTE_TRAINING_GROUND = 6;
constexpr uint8_t LAND_ROUTE_WATERLIFT_EVEN = 250;
constexpr uint8_t LAND_ROUTE_BANK_CROSSING = 251;
constexpr uint8_t LAND_ROUTE_WATERLIFT_ODD = 252;
constexpr uint8_t LAND_ROUTE_BLOCKED = 255;

// Non-citizen routing values (noncitizen_routing_grid): invaders and rioters.
constexpr uint8_t NONCITIZEN_ROUTE_OPEN = 0;
constexpr uint8_t NONCITIZEN_ROUTE_BUILDING = 1; // broken through at a cost
constexpr uint8_t NONCITIZEN_ROUTE_RAMP = 2;
constexpr uint8_t NONCITIZEN_ROUTE_WALL = 3;
constexpr uint8_t NONCITIZEN_ROUTE_GATE = 4;
constexpr uint8_t NONCITIZEN_ROUTE_FORT = 5;
constexpr uint8_t NONCITIZEN_ROUTE_BLOCKED = 255;

// Water routing values (water_routing_grid): boats.
constexpr uint8_t WATER_ROUTE_OPEN = 0;
constexpr uint8_t WATER_ROUTE_UNDER_BRIDGE = 253;
constexpr uint8_t WATER_ROUTE_MAP_EDGE = 254;
constexpr uint8_t WATER_ROUTE_BLOCKED = 255;

// Wall routing values (wall_routing_grid): walkers on walls.
constexpr uint8_t WALL_ROUTE_OPEN = 0;
constexpr uint8_t WALL_ROUTE_BLOCKED = 255;

// Terrain bits that never matter for passability are masked off before the tests: groundwater, meadow,
// the two water reaches and the monument site; the non-citizen mask drops the flood plain as well.
constexpr uint32_t LAND_ROUTE_TERRAIN_MASK = 0xeeffd77f;
constexpr uint32_t NONCITIZEN_ROUTE_TERRAIN_MASK = 0xeefed77f;

// Rebuilds wall_routing_grid over the whole map; walkable wall tiles depend on view_orientation.
void map_routing_update_walls_all();

// Rebuild land_routing_grid over the rectangle x0..x1, y0..y1 of map coordinates, clamped to the map.
// With refresh != 0 stray road marks on water are cleared and every ferry crossing is marked again.
void map_routing_update_land(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t refresh);
// Fills the land grid with 255, then rebuilds the whole map with refresh.
void map_routing_update_land_all();
// Fills the land grid with 255 and nothing else (map set-up and load, before the other builders).
void map_routing_clear_land();

void map_routing_update_noncitizen(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_routing_update_noncitizen_all();

void map_routing_update_water(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_routing_update_water_all();
