// The player's trade settings for each good, behind the trade advisor's buttons.
#pragma once

#include <cstdint>

// Some gift event (type 23) names resource r.
bool scenario_event_names_resource(int32_t r);
// Import: none -> to the automatic target -> to the player's level (fixed at the current target) -> none.
// Refused with a message box when no partner, or no partner with an open route, sells r.
void trade_good_import_toggle(int32_t r);
// Export likewise with the buyers; switching an export on ends stockpiling.
void trade_good_export_toggle(int32_t r);
// The single toggle: none -> import -> export -> none, skipping what no open partner trades.
void trade_good_state_cycle(int32_t r);
// The player's level one load up (down != 0: down), held within the good's cap.
void trade_good_level_step(int32_t r, int32_t down);
// Stockpiling on ends an export; off again.
void trade_good_stockpile_toggle(int32_t r);
// The city's industries of r (straw counts the wheat farms).
int32_t trade_good_industry_count(int32_t r);
// Switches r's industries off or on again; only when the city has some.
void trade_good_industry_toggle(int32_t r);
