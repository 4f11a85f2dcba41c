// The player's transports and warships: their handlers, a legion boarding and leaving a transport, and the
// warships' fire control and fighting sub-states.
#pragma once

#include <cstdint>

// Transport actions.
constexpr uint8_t TRANSPORT_ACTION_SAILING = 9;
constexpr uint8_t TRANSPORT_ACTION_IN_PORT = 10;
constexpr uint8_t TRANSPORT_ACTION_PICK_UP = 12;
constexpr uint8_t TRANSPORT_ACTION_LAND = 13;
constexpr uint8_t TRANSPORT_ACTION_CARRY_HOME = 14;
constexpr uint8_t TRANSPORT_ACTION_HOLD = 20;
// Warship actions.
constexpr uint8_t WARSHIP_ACTION_RAMMING = 9;
constexpr uint8_t WARSHIP_ACTION_SEEK = 10;
constexpr uint8_t WARSHIP_ACTION_GOING_HOME = 11;
constexpr uint8_t WARSHIP_ACTION_EVADING = 12;
constexpr uint8_t WARSHIP_ACTION_GUARD = 23;
constexpr uint8_t WARSHIP_ACTION_ATTACK = 24;
// Ship sub-states.
constexpr int32_t SHIP_SUB_PURSUE = 9;
constexpr int32_t SHIP_SUB_EVADE = 11;
constexpr int32_t SHIP_SUB_WAIT = 16;
constexpr int32_t SHIP_SUB_ENGAGE = 21;
constexpr int32_t SHIP_SUB_GUARD = 22;

// The handlers of FIG_TRANSPORT and FIG_WARSHIP, for current_figure_id.
void transport_action();
void warship_action();

// The transport's carried_formation when every counted member of it stands arrived (direction 8) and
// none is dying; else 0.
int32_t formation_all_members_arrived(int32_t ship_id);
// The legion's living members go aboard (action 18, off every tile list), or ashore at (x, y).
void formation_board_ship(int32_t formation_id);
void formation_disembark(int32_t formation_id, int32_t x, int32_t y);
// A listed member of the formation is aboard a transport (action 18).
bool formation_has_member_in_action_18(int32_t formation_id);

// The warship's fire at the best target within its range, searched every reload period.
void warship_fire(int32_t ship_id);
// Seeking, pursuing, guarding and engaging (actions 10 and 23).
void warship_combat(int32_t ship_id);
// Action 24: the attack on one figure, then back to the order before it.
void warship_attack_target(int32_t ship_id);
// The transport carrying the legion sails towards (x, y) and, with action 14, puts it ashore there.
void transport_carry_legion_to(int32_t formation_id, int32_t ship_action, int32_t x, int32_t y);
