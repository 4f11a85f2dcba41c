// Trade with the cities of the empire: traders, income lines, and the routes and permissions below.
#pragma once

#include "scenario/trade_permissions.h"
#include "scenario/trade_routes.h"

#include <cstdint>

// Counts today's sea and land partners, the luxury variety and the stoppages, and sends at most one
// caravan or trade ship from a partner whose countdown has run out; tick 32 of the day.
void trade_traders_spawn_daily();
// Days before the missing-dock message may be posted again.
extern int32_t trade_missing_dock_countdown;
// One load sold to / bought from the trader: the counts, the byte by resource and the price in its record.
void trader_stats_record_export(int32_t figure_id, int32_t r);
void trader_stats_record_import(int32_t figure_id, int32_t r);
// The luxury kinds that open partners selling luxury goods add to flags (when the city imports them);
// returns the number of non-zero flags.
int32_t trade_luxury_variety(int32_t flags[16]);

// The storage yard a caravan of trade city t trades at next, from (x, y); its road tile in
// search_result_tile. own_distance: the caravan's road distance argument (0 arriving, -1 after trading).
int32_t trader_storage_yard_choose(int32_t caravan_id, int32_t x, int32_t y, int32_t t, int32_t own_distance);
// The yard a docker takes the next import to / fetches the next export from: the resource is the city's
// docker import / export cursor; the yard's road tile in search_result_tile. 0 when none.
int32_t trader_import_target_choose(int32_t x, int32_t y, int32_t t, int32_t own_distance,
                                    int32_t road_network);
int32_t trader_export_target_choose(int32_t x, int32_t y, int32_t t, int32_t own_distance,
                                    int32_t road_network);
// Loads (0..amount / 100) of r the yard can take now: room, limits and the stock target.
int32_t storage_yard_import_loads(int32_t yard_id, int32_t r, int32_t amount);
// A docker brings `carried` loads of r from ship `ship_id` (0 when gone) of trade city t to the yard: the
// loads the yard takes are paid and counted, the rest go back aboard. True when some were taken.
bool trader_deliver_imports(int32_t yard_id, int32_t r, int32_t t, int32_t ship_id, int32_t carried);
// A docker takes up to 4 loads of r the city exports from the yard for the ship (at most 12 in all); the
// city is paid. Nothing without a living trade ship. True when some were taken.
bool trader_collect_exports(int32_t yard_id, int32_t r, int32_t t, int32_t ship_id);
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
