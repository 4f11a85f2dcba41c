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

// Coverage percentages 0..100 by slot, recomputed by city_coverage_calculate.
constexpr int CITY_COVERAGE_SLOTS = 11;
enum CityCoverageSlot : int {
    COVERAGE_JUGGLER = 0,
    COVERAGE_MUSICIAN = 1,
    COVERAGE_DANCER = 2,
    COVERAGE_SENET = 3,
    COVERAGE_SCHOOL = 4,
    COVERAGE_LIBRARY = 5,
    COVERAGE_RELIGION = 6,
    COVERAGE_DENTIST = 7,
    COVERAGE_PHYSICIAN = 9,
    COVERAGE_MORTUARY = 10,
};
extern int32_t city_coverage[CITY_COVERAGE_SLOTS];

// Tick 33, in this order.
void city_building_counts_update();
void city_coverage_calculate();
