// City sentiment and crime.
#pragma once

#include <cstdint>

// Days 0 and 8 of every month: house contentment and the city sentiment.
void city_sentiment_update();
// Every day: the crime counters of the houses.
void city_crime_update();

// The city's sentiment band 1..5 (the sentiment message shows its text).
int32_t city_sentiment_level();
