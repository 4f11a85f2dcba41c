// Granaries and the city's food supply.
#pragma once

#include <cstdint>

// Rebuilds the list of working granaries; tick 8 and after loading.
void granary_list_update();
// Granary statistics of the player's city; tick 17.
void city_granaries_update();
// Month end: every house eats its month's food.
void houses_eat_food();

// The granary's step of the daily walker pass.
void granary_generate_walker(int32_t building_id);
