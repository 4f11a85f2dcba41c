// Farms: growth, harvest and the flood-plain farms worked by laborers.
#pragma once

#include <cstdint>

// True for a farm that stands on the flood plain.
bool building_is_floodplain_farm(int32_t building_id);
// Farms' growth rescaled for games saved before version 142.
void farm_scale_growth_after_load();
