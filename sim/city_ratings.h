// City ratings: culture, prosperity, monument and kingdom, with the advice codes beside them and the gift
// to the king.
#pragma once

#include <cstdint>

// Rows of the culture table: the coverage each scores, in the order they are tried.
constexpr int32_t CULTURE_ROWS = 10;

// Day end: the monument rating and its advice.
void city_ratings_day();
// Month end, after the month advanced; year_end 1 at a year end.
void city_ratings_month(int32_t year_end);
// The steps of the month end.
void city_culture_rating_update();
void city_prosperity_cap_update();
void city_kingdom_update(int32_t year_end);
// Months 0, 3, 6 and 9: prosperity moves by the finances, employment, wages, housing and monuments.
void city_prosperity_quarter_update();
// The advice codes alone, for the advisors.
void city_culture_advice_refresh();
void city_prosperity_explain();
void city_kingdom_advice_update();
// The emergency funds cost prosperity.
void city_prosperity_penalty();
// The gift dialog's give button.
void city_send_gift_to_king();
// Kingdom rating + n, kept in 0..100.
void city_kingdom_rating_change(int32_t n);
// Percent complete (0..100) of the monument in the current city's slot 0..2, as its kind reports it
// (pyramid family, obelisk, sphinx stage, sun temple, mausoleum); 0 for an empty slot.
int32_t city_monument_slot_progress(int32_t slot);
// The monument score: the city's (full 0) or the highest the scenario allows (full 1).
double city_monument_rating(int32_t full);
// The culture table's score of a coverage for a row (0..9).
int32_t city_culture_score(int32_t row, int32_t coverage);
