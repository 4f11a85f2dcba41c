// The city's population bookkeeping: people by age, gains and losses.
#pragma once

#include <cstdint>

// n people of city are lost (a house destroyed with its people): taken off the population by age.
void city_population_lost(int32_t city, int32_t n);
