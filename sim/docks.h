// Docks, wharves, shipyards and ferries.
#pragma once

#include <cstdint>

// Open-water access of every dock; tick 19.
void docks_update_water_access();

// The step of docks, wharves, shipyards and ferry landings in the daily walker pass.
void water_building_generate_walkers(int32_t building_id);
