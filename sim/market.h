// Markets: their stock, the demand of nearby houses, the choice of what a buyer fetches and from where,
// and their step of the daily spawning pass.
#pragma once

#include <cstdint>

// Entries of a market's stock: the foods 1..8, then resources 15, 13, 17 and 19.
constexpr int32_t MARKET_ENTRIES = 12;
// The market's demand slots (links) for resources 13, 19, 17 and 15, set to this by nearby houses.
constexpr int16_t MARKET_DEMAND_FULL = 10;

// A market building type.
bool building_is_market(int32_t type);
// The resource held in a stock entry, and the entry of a resource (-1 for none).
int32_t market_entry_resource(int32_t entry);
int32_t market_resource_entry(int32_t r);

// Sets the demand slots for the goods that houses within range of the market need at their next level.
void market_update_demand(int32_t market_id, int32_t range);
// The source the market's buyer goes to (0 none): kind 0 foods, 1 goods; the wanted entries go into
// wanted (4 entries, -1 empty). flooded carries the route flood from the market between the two buyers
// of one pass.
int32_t market_choose_purchase(int32_t market_id, int32_t kind, int32_t wanted[4], bool *flooded);
// The best source of each of the twelve entries for a buyer on its way (0 none), nearest by road from the
// market's access tile.
void market_buyer_find_sources(int32_t figure_id, int32_t market_id, int32_t sources[MARKET_ENTRIES]);
// The largest stock among the city's foods in the market; 0 for a building that is not a market.
int32_t market_max_food_stock(int32_t building_id);
// The largest of its four goods entries, never below 0; 0 for a building that is not a market.
int32_t market_max_goods_stock(int32_t building_id);
bool value_in_list_of_4(int32_t value, const int32_t list[4]);

// True for a fancy market, one whose tile has a desirability above 30: it sends a second market girl.
bool market_update_image(int32_t building_id);
// Start of the daily walker pass: markets are numbered again in id order.
void market_pass_start();
// The market's step of the daily walker pass.
void market_generate_walkers(int32_t building_id);
