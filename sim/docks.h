// Docks, wharves, shipyards and ferries.
#pragma once

#include <cstdint>

// Open-water access of every dock; tick 19.
void docks_update_water_access();

// The step of docks, wharves, shipyards and ferry landings in the daily walker pass.
void water_building_generate_walkers(int32_t building_id);
// Whether boats from the river reach a dock or shipyard site at (x, y).
bool dock_site_has_water_route(int32_t x, int32_t y);
