// Walker destination tiles and the area tests of buildings.
#pragma once

#include <cstdint>

// Over the house tiles within r of the building: 0 at the first house without water-carrier access, 1
// when houses were met and all had it, 2 when there was no house.
int32_t building_area_all_have_flag(int32_t building_id, int32_t r);
