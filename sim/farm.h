// Farms: growth, harvest and the flood-plain farms worked by laborers.
#pragma once

#include <cstdint>

// True for a farm that stands on the flood plain.
bool building_is_floodplain_farm(int32_t building_id);
// Outside flood phases 1..3: some flood-plain farm in use has no laborer and is not switched off.
bool flood_farm_needs_worker();
