// The service a walker gives at every tile centre it reaches: the visit of its type to the buildings
// around, the credit to its home building and the tile's visit counter.
#pragma once

#include <cstdint>

// Houses a building's walkers may be credited with.
constexpr int32_t HOUSES_IN_REACH_MAX = 300;

// Called by the movers at every tile centre. Always 0.
int32_t figure_provide_services(int32_t id);
