// Population and migration: road access, room in houses, migration, eviction and the age table.
#pragma once

#include <cstdint>

// Tick 21: which buildings reach the city entry by road.
void city_road_access_update();
// Tick 22: room in houses.
void city_housing_room_update();
// Tick 23: immigration and emigration (and the yearly ageing when due).
void city_migration_update();
// Tick 24: overcrowded houses send people out.
void city_evict_overcrowded();
// Year end: the ageing runs at the next migration pass.
void city_ageing_due_set();
// Month end: the population enters the history ring.
void city_population_history_record();

// For homeless walkers: the connected house in use with spare room and no immigrant on the way nearest
// (x, y) by the larger of the x and y distances, under 1000; 0 when none.
int32_t house_find_nearest_with_room(int32_t x, int32_t y);
