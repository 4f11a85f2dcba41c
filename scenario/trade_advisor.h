// The trade advisor's figures: the goods list's scroll position and the food producers' monthly
// statistics. The pages themselves are declared in scenario/campaign_screens.h.
#pragma once

#include <cstdint>

// The good shown on the detail page.
extern int32_t trade_advisor_selected_good;

// Rows of the goods list visible at once, and the pixel span of the scrollbar's thumb travel.
constexpr int32_t TRADE_ADVISOR_ROWS_SHOWN = 15;
constexpr int32_t TRADE_ADVISOR_SCROLL_SPAN = 256;

// The thumb's position 0..100 for the first visible row (1-based) of a list of count goods.
int32_t trade_advisor_scroll_percent(int32_t first_row, int32_t count);
// The first visible row for a drag at y pixels below the page top; the row unchanged when the list fits
// or the mouse is outside the bar (x, y relative to the page).
int32_t trade_advisor_scroll_drag(int32_t first_row, int32_t count, int32_t x, int32_t y);
void trade_advisor_scrollbar_draw();

// At the change of month: the fish and game producers' counts and amounts move to last month's.
void food_producer_stats_month_rollover();
// The month's food the city can count on: its food farms at full staff, its cattle ranches, the food
// imports by the open routes' quotas and the fish and game producers at last month's rate, scaled by the
// city's food consumption factor (100 x supply / factor).
int32_t food_supply_estimate();
