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

// The city's trade state by resource (0..35): 0 none, 1 import, 2 export, 3 import (markets also take food
// from storage yards in states 1 and 3).
extern int16_t trade_resource_state[36];

// True when some trade city with an open trading role sells the resource with a quota above 0.
bool trade_partner_sells(int32_t resource);
// The same, counting only cities whose route is open.
bool trade_partner_sells_open_route(int32_t resource);
// 1 when a partner sells the resource (with the finished-good and raw-material pairs and the scenario's
// allow flags for weapons and chariots) or the city's own trade city lists it; else 0.
int32_t trade_resource_obtainable(int32_t resource);
// The estimate of trade and production income shown by the advisors.
int32_t trade_income_estimate();
// Kinds of luxury goods the city can have (its own and its partners'); houses with a luxury need of 2 or
// more need two.
int32_t trade_luxury_kinds_available();
// Loads bought and loads sold by the city in the trader's statistics record (0 for a figure without one).
int32_t trader_stats_loads_bought(int32_t figure_id);
int32_t trader_stats_loads_sold(int32_t figure_id);
