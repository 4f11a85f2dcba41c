// The routing grids: passability per terrain usage.
#pragma once

#include <cstdint>

// Rebuilds wall_routing_grid over the whole map.
void map_routing_update_walls_all();

// Rebuild the land and non-citizen grids over a rectangle of map coordinates (clamped to the map) or the
// whole map, and the water grid over the whole map.
void map_routing_update_land(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t refresh);
void map_routing_update_land_all();
void map_routing_update_noncitizen(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_routing_update_noncitizen_all();
void map_routing_update_water_all();
