// The routing grids: passability per terrain usage.
#pragma once

#include <cstdint>

// Rebuilds wall_routing_grid over the whole map.
void map_routing_update_walls_all();
// Fills land_routing_grid with 255, then rebuilds it over the whole map with the refresh of stray marks.
void map_routing_update_land_all();
