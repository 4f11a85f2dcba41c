// Entertainment venues built over road junctions.
#pragma once

#include <cstdint>

// Takes the venue off the map and restores the road under it.
void road_venue_remove(int32_t building_id);
// Set while a venue is destroyed rather than removed: its tiles off the road then become rubble.
extern int32_t road_venue_rubble;
// The whole placement ghost of a road-junction venue (types 30, 31, 33, 209) at the construction tile.
void road_venue_ghost_draw(int32_t type);
