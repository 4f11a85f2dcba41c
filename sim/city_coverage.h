// Culture and service coverage: buildings counted by type, the coverage percentages, and how entertainers
// choose a venue and book a show there.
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

// Coverage percentages 0..100 by slot, recomputed by city_coverage_calculate; not saved.
enum CityCoverageSlot : int {
    COVERAGE_JUGGLER = 0,
    COVERAGE_MUSICIAN = 1,
    COVERAGE_DANCER = 2,
    COVERAGE_SENET = 3,
    COVERAGE_SCHOOL = 4,
    COVERAGE_LIBRARY = 5,
    COVERAGE_RELIGION = 6,
    COVERAGE_DENTIST = 7,
    COVERAGE_APOTHECARY = 8,
    COVERAGE_PHYSICIAN = 9,
    COVERAGE_MORTUARY = 10,
    COVERAGE_GOD_FIRST = 11, // gods 0..4 at 11..15
};
constexpr int CITY_COVERAGE_SLOTS = 16;
extern int32_t city_coverage[CITY_COVERAGE_SLOTS];

// Tick 33, in this order.
void city_building_counts_update();
void city_coverage_calculate();
// After a load, in this order: the same counts and percentages from the loaded records, leaving what the
// file holds as it holds it. The tick's own work stays the tick's: no show or labour day is counted down,
// no immigrant link cleared, and the producer counts, dock slots, wharf counts, barracks and the city's
// school and youth ages (tick 33's figures, saved with the game) are kept.
void city_building_counts_after_load();
void city_coverage_after_load();

// Days a booked show plays at a venue.
constexpr uint8_t VENUE_SHOW_DAYS = 32;
// The venue an entertainer (juggler, musician, dancer, bullfighter) heads for: the nearest staffed venue
// of its kinds that wants its show, by route; when every one of them has a show, the one with the lowest
// route distance plus days left (unreachable venues are never chosen). The figure's destination is set.
// 0 when none.
int32_t entertainer_find_venue(int32_t figure_id);
// The show of the entertainer's kind at its destination venue: VENUE_SHOW_DAYS days.
void entertainer_book_venue(int32_t figure_id);
