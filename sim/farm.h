// Farms: growth, harvest and the flood-plain farms worked by laborers.
#pragma once

#include <cstdint>

// True for a farm that stands on the flood plain.
bool building_is_floodplain_farm(int32_t building_id);
// After the daily walker pass: when a floodplain harvest of the pass was doubled by the god's blessing,
// the blessing is used up.
void farm_double_harvest_pass_end();
