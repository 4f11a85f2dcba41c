// Labour: the labour force shared out over ten categories and their buildings.
#pragma once

#include <cstdint>

// Tick 25, in this order.
void city_labor_count_needs();
void city_labor_update();
void building_labor_share_update();
void building_labor_assign_workers();

// Runs alone when the player changes a priority or an advisor opens: the distribution over the categories.
void city_labor_distribute();
// The labour advisor sets a category's priority (0 none, 1..9); a number another category already holds
// is refused (false), so that no category is left out of the distribution.
bool city_labor_set_priority(int32_t category, int32_t priority);
// True when the player switched off the production of the building's output resource.
bool building_industry_is_mothballed(int32_t building_id);
