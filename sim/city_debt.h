// The monthly debt rule: every full year in debt costs kingdom rating.
#pragma once

#include <cstdint>

constexpr int32_t DEBT_PENALTY_DIFFICULTIES = 5;
constexpr int32_t DEBT_PENALTY_YEARS = 10;

// Kingdom rating change by difficulty (0 very easy .. 4 impossible) and years in debt 1..10 (column 0
// is year 1; more than ten years keep the last column).
extern const int32_t debt_rating_penalty[DEBT_PENALTY_DIFFICULTIES][DEBT_PENALTY_YEARS];

// Month end, on the current city: a treasury of 0 or more clears both debt counters; otherwise every
// twelfth month in debt counts a year and applies the year's penalty with city message 121.
void city_debt_month_check();
