// Work camps and their laborers.
#pragma once

#include <cstdint>

// The work camp's step of the daily walker pass: a laborer when one is due.
void work_camp_spawn_laborer(int32_t building_id);
