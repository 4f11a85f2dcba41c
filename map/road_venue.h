// Entertainment venues built over road junctions.
#pragma once

#include <cstdint>

// Takes the venue off the map and restores the road under it.
void road_venue_remove(int32_t building_id);
