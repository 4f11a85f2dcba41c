// The city's population bookkeeping: people by age, the people in houses, the yearly ageing, births and
// deaths, the population history and the small city setters other code calls.
#pragma once

#include <cstdint>

constexpr int32_t POPULATION_AGES = 100;
constexpr int32_t POPULATION_HISTORY_MONTHS = 2400;

// ---- the age table ---------------------------------------------------------------------------------

// n people join the age table at ages read from the game random history.
void population_age_add(int32_t city, int32_t n);
// n people leave the age table, first at ages read from the random history, then from age 10 upward;
// returns the people removed (fewer when the table runs dry).
int32_t population_age_remove(int32_t city, int32_t n);
// n people leave decade d (ages 10 d .. 10 d + 9); returns the people removed.
int32_t population_decade_remove(int32_t city, int32_t d, int32_t n);
int32_t population_decade_count(int32_t city, int32_t d);
int32_t population_ages_0_13(int32_t city);
int32_t population_ages_14_20(int32_t city);
int32_t population_ages_20_49(int32_t city);

// ---- city setters ------------------------------------------------------------------------------------

// n people arrive (n > 0) or leave (n < 0); the population follows the age table.
void city_population_change(int32_t city, int32_t n);
// n people of city are lost (a house destroyed with its people): taken off the population by age.
void city_population_lost(int32_t city, int32_t n);
// n people become homeless walkers, and n homeless people find a house again.
void city_homeless_add(int32_t city, int32_t n);
void city_homeless_housed(int32_t city, int32_t n);
// City health + n, kept in 0..100.
void city_health_change(int32_t n);
// For the player's city outside the editor: treasury - amount, this year's construction + amount.
void city_finance_spend(int32_t city, int32_t amount);

// ---- people in houses ----------------------------------------------------------------------------------

// People in houses (records not free and not being removed); stores the four level sums.
int32_t city_population_count_by_level(int32_t city);
// Births: one person at a time to the next connected house with people and room, from the birth cursor;
// returns the people added.
int32_t city_houses_add_people(int32_t city, int32_t n);
// Deaths: one person at a time from the next house with people, from the death cursor; returns the
// people removed.
int32_t city_houses_remove_people(int32_t city, int32_t n);
// The commoner share, the working-age share and the labour force.
void city_population_classes_update();

// ---- the year --------------------------------------------------------------------------------------------

// Once a year, in this order, at the first migration pass after the year end.
void city_population_age();
void city_population_births();
void city_population_year_stats();

// ---- history
// -----------------------------------------------------------------------------------------------

// The population k months after the point m months back (the oldest month recorded when fewer are).
int32_t city_population_history_at(int32_t months_back, int32_t k);
// Year and month (0..11) of the population graph's first point for a graph of m months.
void city_population_history_dates(int32_t months_back, int32_t *year, int32_t *month);
