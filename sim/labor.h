// Labour: the labour force shared out over ten categories and their buildings.
#pragma once

// Tick 25, in this order.
void city_labor_count_needs();
void city_labor_update();
void building_labor_share_update();
void building_labor_assign_workers();
