// City sentiment and crime.
#pragma once

#include <cstdint>

// Days 0 and 8 of every month: house contentment and the city sentiment.
void city_sentiment_update();
// Every day: the crime counters of the houses.
void city_crime_update();
// Festivals: every house in use gets sentiment + delta, kept in 0..100.
void houses_sentiment_add(int32_t delta);
// The housing term of the sentiment: how the share of people in the lowest houses weighs on the rest.
int32_t city_housing_term();
// Contentment of a house at the difficulty (0..4) before the city's terms.
int32_t city_sentiment_base(int32_t difficulty);

// The city's sentiment band 1..5 by twenties of the sentiment, 1 the unhappiest (0..19) and 5 from 80 up:
// the mood message shows its word and the emigrants' speech depends on it.
int32_t city_sentiment_level();
