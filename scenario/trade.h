// Trade with the cities of the empire: traders, income lines, and the routes and permissions below.
#pragma once

#include "scenario/trade_permissions.h"
#include "scenario/trade_routes.h"

#include <cstdint>

// Sends the traders due on the open routes; tick 32 of the day.
void trade_traders_spawn_month();
// Month end: rolls the month's trade income over.
void trade_income_month_rollover();
// A new caravan or trade ship takes the next of the 100 trader statistics records, cleared.
void trader_stats_assign(int32_t figure_id);
// Every trader statistics record cleared (new game).
void trader_stats_clear_all();
// A trader leaves the map: its trade city's pending-trader word is cleared, and the first of the city's
// three trader slots that names the figure.
void trade_city_release_trader(int32_t trade_city, int32_t figure_id);

// Trade partners the traders' pass counted today, by sea and by land.
int32_t trade_sea_partners_today();
int32_t trade_land_partners_today();
// A storm or sandstorm halts that trade (sea 1, land 0) for the days.
void trade_stoppage_set(int32_t sea, int32_t days);

// The estimate of trade and production income shown by the advisors.
int32_t trade_income_estimate();
// Kinds of luxury goods the city can have (its own and its partners'); houses with a luxury need of 2 or
// more need two.
int32_t trade_luxury_kinds_available();
// Fills one counter per luxury kind 0..15 that open trade cities sell; returns how many are non-zero.
int32_t trade_luxury_kinds_count(int32_t counters[16]);
// Loads bought and loads sold by the city in the trader's statistics record (0 for a figure without one).
int32_t trader_stats_loads_bought(int32_t figure_id);
int32_t trader_stats_loads_sold(int32_t figure_id);
