// Culture and service coverage: buildings counted by type and the coverage percentages.
#pragma once

#include <cstdint>

constexpr int BUILDING_COUNT_TYPES = 223;

// Records of each type in use or just created, counted at tick 33 and after load.
extern int32_t building_count_by_type[BUILDING_COUNT_TYPES];

// Tick 33, in this order.
void city_building_counts_update();
void city_coverage_calculate();
