// The city's population bookkeeping: people by age, gains and losses.
#pragma once

#include <cstdint>

// n people of city are lost (a house destroyed with its people): taken off the population by age.
void city_population_lost(int32_t city, int32_t n);
// n people join (n > 0) or leave (n < 0) the city's age table; the population is recounted.
void city_population_change(int32_t city, int32_t n);
// n homeless people of city found a house: off the homeless count, into the age table.
void city_homeless_housed(int32_t city, int32_t n);
