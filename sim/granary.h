// Granaries and the city's food supply: the granary stock, the searches for a granary that takes, wants or
// supplies food, the granary's daily task and walker, the food statistics and the houses' monthly eating.
#pragma once

#include <cstdint>

// Up to 100 working granaries that can supply food; rebuilt at tick 8 and after loading.
constexpr int32_t GRANARY_LIST_MAX = 100;
extern int32_t granary_list[GRANARY_LIST_MAX];
extern int32_t granary_list_count;

// Stores up to amount of food in the granary; returns what it stored (0 for a missing building, a
// building that is not a granary, a food outside 1..8, a full granary or one at its limit). With
// count_delivery what was stored counts as delivered by carts this month.
int32_t granary_add_food(int32_t granary_id, int32_t food, int32_t count_delivery, int32_t amount);
// Takes up to amount of the food; returns the part that was not there.
int32_t granary_remove_food(int32_t city, int32_t granary_id, int32_t food, int32_t amount);
// The nearest granary by route that takes the cart's food, its access tile in search_result_tile; books
// the delivery. ignore_stockpile also offers food the city holds back.
int32_t granary_find_for_food_delivery(int32_t ignore_stockpile, int32_t figure_id, int32_t food,
                                       int32_t road_network);
// The nearest granary by route getting the food (mode 2), its inner tile in search_result_tile.
int32_t granary_find_wanting_food(int32_t figure_id, int32_t food, int32_t road_network);
// The granary of the list that best supplies the foods the getting granary fetches.
int32_t granary_find_supplier(int32_t granary_id);
// Takes from the supplier the food the getter fetches that the supplier holds most of (up to 800 and
// the getter's free space) for the walker; returns the amount and leaves the food in *food.
int32_t granary_take_food_for_granary(int32_t getter_id, int32_t supplier_id, int32_t *food);
// -1 nothing, 0 fetch, a food > 0 send it out.
int32_t granary_task(int32_t granary_id, int32_t first_wanted_food);

// Rebuilds the list of working granaries; tick 8 and after loading.
void granary_list_update();
// The city's food statistics (granary food, kinds, months of food, staffing counts).
void granary_stocks_update(int32_t city);
// Granary statistics of the player's city; tick 17.
void city_granaries_update();
// Month end: every house eats its month's food.
void houses_eat_food();

// The granary's step of the daily walker pass.
void granary_generate_walker(int32_t building_id);
