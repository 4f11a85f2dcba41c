// The player's orders to a legion: move, attack, charge and return to the fort.
#pragma once

#include <cstdint>

struct Figure;

// Heavy infantry in the middle of a charge (first member charging) are called off it by any control but
// the charge itself (control 1). Each member that may still obey (not dying, the legion neither routing nor
// wavering twice, not at a ferry: a passenger stays aboard) has its run cleared and its tile remembered, and
// is handed to take() for its new action; while wavering once, each such member rallies the legion by 10
// morale. True when the charge was called off.
bool formation_call_off_charge(int32_t id, int32_t control, void (*take)(Figure &m));
// Each refuses silently while paused, with warning 211 when the target cannot be reached, and shows
// warning 51 when the legion's morale is 20 or less; 1 when accepted.
int32_t formation_order_move(int32_t x, int32_t y, int32_t id, int32_t quiet);
int32_t formation_order_attack(int32_t x, int32_t y, int32_t id, int32_t target_formation);
int32_t formation_order_move_layout_reset(int32_t x, int32_t y, int32_t id);
void formation_order_return_to_fort(int32_t id, int32_t ship_action);
// The training a recruit brings, mixed into the legion's experience of members soldiers.
int32_t recruit_training_mix(int32_t experience, int32_t members, int32_t training);
