// Trade with the cities of the empire: stock targets, traders, income lines and route amounts.
#pragma once

#include <cstdint>

// Recomputes the stock targets the trade code aims for; tick 2 of the day.
void trade_stock_targets_update();
// Sends the traders due on the open routes; tick 32 of the day.
void trade_traders_spawn_month();
// Month end: rolls the month's trade income over.
void trade_income_month_rollover();
// Year end: clears the amounts traded on every route this year.
void trade_route_amounts_reset();
// A new caravan or trade ship takes the next of the 100 trader statistics records, cleared.
void trader_stats_assign(int32_t figure_id);
// A trader leaves the map: its trade city's pending-trader word is cleared, and the first of the city's
// three trader slots that names the figure.
void trade_city_release_trader(int32_t trade_city, int32_t figure_id);
