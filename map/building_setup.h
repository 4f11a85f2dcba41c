// The per-type set-up of buildings on the map and their part chains.
#pragma once

#include <cstdint>

// The main part of a multi-part building (following the previous-part links); 0 after 144 steps.
int32_t building_main_part(int32_t building_id);

// Every building's footprint, pictures and links put on the map again after a load.
void building_map_setup_all();
