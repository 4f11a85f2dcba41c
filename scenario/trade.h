// Trade with the cities of the empire: stock targets, traders, income lines and route amounts.
#pragma once

// Recomputes the stock targets the trade code aims for; tick 2 of the day.
void trade_stock_targets_update();
// Sends the traders due on the open routes; tick 32 of the day.
void trade_traders_spawn_month();
// Month end: rolls the month's trade income over.
void trade_income_month_rollover();
// Year end: clears the amounts traded on every route this year.
void trade_route_amounts_reset();
