// Culture and service coverage: buildings counted by type and the coverage percentages.
#pragma once

#include <cstdint>

constexpr int BUILDING_COUNT_TYPES = 223;

// Records of each type in use or just created, counted at tick 33 and after load.
extern int32_t building_count_by_type[BUILDING_COUNT_TYPES];
// Of those, the working ones (staffed, occupied or supplied by the rules of their kind).
extern int32_t building_working_by_type[BUILDING_COUNT_TYPES];
// Producers by output resource 0..30: all of them, and the working ones (employees above 0).
constexpr int INDUSTRY_RESOURCE_COUNT = 31;
extern int32_t industry_count_by_resource[INDUSTRY_RESOURCE_COUNT];
extern int32_t industry_working_by_resource[INDUSTRY_RESOURCE_COUNT];

// Tick 33, in this order.
void city_building_counts_update();
void city_coverage_calculate();
