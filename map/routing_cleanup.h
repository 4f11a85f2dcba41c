// Stray building bits that the land routing rebuild took off the map during the run.
#pragma once

#include <cstdint>

// Counts tiles that carried a building bit without a building id; never reset. Defined with the routing
// grid builders (map/map_routing.cpp).
extern int32_t removed_manmade_tiles;
