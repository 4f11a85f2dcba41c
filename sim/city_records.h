// The city records as a whole: the reset of a new game, the gift sizes and the health coverage.
#pragma once

#include <cstdint>

constexpr int32_t CITY_START_TAX_RATE = 9;
constexpr int32_t CITY_START_SENTIMENT = 60;
constexpr int32_t CITY_START_HEALTH = 50;
constexpr int32_t CITY_START_WAGE_RATE = 30;

// New game: both records zeroed, then the player's record (record 1, whatever record is current) gets its
// starting values and its gods are reset.
void city_records_reset();
// The three gift costs of the current city from its personal savings.
void city_gift_sizes_update();
// Percentages of the people in occupied houses that have each health service's access mark.
void city_health_coverage_percentages(int32_t &apothecary, int32_t &embalmer, int32_t &physician,
                                      int32_t &dentist);

// Gold delivered to the palace adds to the city's two gold counters; returns the first of them.
int32_t city_gold_delivered(int32_t amount);
