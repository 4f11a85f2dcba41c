// Enemy armies on the map: their targets among the city's buildings.
#pragma once

#include <cstdint>

// The building in use that stands first in the armies' list of targets, its tile left in
// search_result_tile; 0 when none. Rioters march on it too.
int32_t formation_army_first_priority_building();
