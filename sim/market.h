// Markets: their stock, their buyers and market girls, and their step of the daily spawning pass.
#pragma once

#include <cstdint>

// The largest stock among the city's foods in the market; 0 for a building that is not a market.
int32_t market_max_food_stock(int32_t building_id);
// The largest of its four goods entries, never below 0; 0 for a building that is not a market.
int32_t market_max_goods_stock(int32_t building_id);
// The market's step of the daily walker pass.
void market_generate_walkers(int32_t building_id);
