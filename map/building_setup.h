// The per-type set-up of buildings on the map: pictures, footprints, the extra parts of multi-part types,
// and the one-per-city records.
#pragma once

#include "records/building.h"

#include <cstdint>

// Puts a building on the map at its footprint origin (x, y) with the footprint edge size. With is_new
// (placement) it also creates part buildings, storage records, ferry queues, legions and monuments.
void building_map_setup(int32_t city, int32_t type, int32_t building_id, int32_t x, int32_t y, int32_t size,
                        int32_t is_new);
// After a game is loaded: every building in use goes back on the map; figure tile lists that loop back
// to a figure are cut.
void building_map_setup_all();
// The main part of a multi-part building (following the previous-part links); 0 after 144 steps.
int32_t building_main_part_walk(int32_t building_id);
// Inline for the usual answer, a building of one part or the main part itself: the walkers' service
// visits ask it for every tile they look at.
inline int32_t building_main_part(int32_t building_id)
{
    return building_get(building_id).prev_part <= 0 ? building_id : building_main_part_walk(building_id);
}

// Every building's footprint, pictures and links put on the map again after a load.
void building_map_setup_all();
