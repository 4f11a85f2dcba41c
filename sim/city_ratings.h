// City ratings: culture, prosperity, monument and kingdom.
#pragma once

#include <cstdint>

// Day end: the monument rating and its advice.
void city_ratings_day();
// Month end, after the month advanced; year_end 1 at a year end.
void city_ratings_month(int32_t year_end);
// Kingdom rating + n, kept in 0..100.
void city_kingdom_rating_change(int32_t n);
// The monument rating; with full set, as if every monument of the scenario were complete.
float city_monument_rating(int32_t full);
