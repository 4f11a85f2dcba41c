// Population and migration: road access, room in houses, migration, eviction and the migrant walkers the
// city sends out.
#pragma once

#include <cstdint>

// Houses the house list holds at most (one per building id).
constexpr int32_t CITY_HOUSE_LIST_SIZE = 4000;
// Checks without road access after which a house's people leave; checks cut off from the city entry
// after which an empty plot is removed.
constexpr int32_t HOUSE_NO_ROAD_CHECKS = 5;
constexpr int32_t HOUSE_CUT_OFF_CHECKS = 8;
// A migrant walker carries at most this many people (its people byte).
constexpr int32_t MIGRANT_PEOPLE_MAX = 255;

// The ids of the houses in use, rebuilt before the room, migration and eviction passes.
extern int16_t city_house_list[CITY_HOUSE_LIST_SIZE];
extern int32_t city_house_list_count;

// Tick 21 (and after loading): which buildings reach the city entry by road; houses cut off for too
// long are given up, and a blocked way from entry to exit is opened.
void city_road_access_update();
// The newest building goes to rubble when no way from the entry to the exit could be opened.
void city_roadblock_destroy_newest();
void city_house_list_build();
// Tick 22: room in houses.
void city_housing_room_update();
// Tick 23: immigration and emigration (and the yearly ageing when due).
void city_migration_update();
// After a load: the population milestones the city has reached, which no saved game holds, from the
// highest population the city record keeps. Without it a loaded city would post its milestones anew, or
// not at all after a larger city in the same process.
void city_population_milestones_after_load();
// The day's migration rate from the city sentiment, and the people wanted in and out.
void city_migration_rate_update();
// n people are sent to houses with room, and n people leave houses below level 10.
void city_immigrate(int32_t n);
void city_emigrate(int32_t n);
// Walkers carrying people: an immigrant from the entry to the house, an emigrant out of the house (its
// id), homeless people from (x, y).
void house_send_immigrants(int32_t house_id, int32_t n);
int32_t house_send_emigrants(int32_t house_id, int32_t n);
void figure_create_homeless(int32_t city, int32_t x, int32_t y, int32_t n);
// The nearest connected house with room and no immigrant on the way, by the larger of |dx| and |dy|; 0.
int32_t house_find_nearest_with_room(int32_t x, int32_t y);
// Tick 24: overcrowded houses send people out.
void city_evict_overcrowded();
// Year end: the ageing runs at the next migration pass; the houses are recounted.
void city_ageing_due_set();
// Month end: the population enters the history ring.
void city_population_history_record();

// For homeless walkers: the connected house in use with spare room and no immigrant on the way nearest
// (x, y) by the larger of the x and y distances, under 1000; 0 when none.
int32_t house_find_nearest_with_room(int32_t x, int32_t y);
