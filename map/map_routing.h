// The routing grids: passability per terrain usage.
#pragma once

#include <cstdint>

// Rebuilds wall_routing_grid over the whole map.
void map_routing_update_walls_all();
