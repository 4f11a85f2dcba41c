// Caravan followers, petty crime, thieves and rioters.
#pragma once

#include <cstdint>

// Actions of thieves and rioters beyond the shared ones of figure/figure_action.h.
constexpr uint8_t THIEF_ACTION_LURKING = 8;
constexpr uint8_t THIEF_ACTION_GOING_TO_ROB = 9;
constexpr uint8_t THIEF_ACTION_RUNNING_OFF = 10; // set by the contact code when it robbed a cart
constexpr uint8_t RIOTER_ACTION_GATHERING = 8;
constexpr uint8_t RIOTER_ACTION_MARCHING = 9;

// Ticks: a thief lurks until its count passes 40, runs off with a cart's load until it passes 10; rioters
// gather until 160; simple crime stands until 200.
constexpr int16_t THIEF_LURK_TICKS = 40;
constexpr int16_t THIEF_RUN_OFF_TICKS = 10;
constexpr int16_t RIOTER_GATHER_TICKS = 160;
constexpr int16_t SIMPLE_CRIME_TICKS = 200;
// The load of a robbed cart, booked as a loss.
constexpr int32_t THIEF_CART_LOSS = 100;
// Percent of the savings or of a palace's funds a thief takes, by difficulty 0..4.
inline constexpr int32_t thief_share_percent[] = {3, 6, 9, 12, 15};

// Sprite groups: follower walk; thief (and simple crime) walk and dying; rioter walk, dying, and
// gathering and attacking.
constexpr int32_t FOLLOWER_GROUP = 91;
constexpr int32_t THIEF_GROUP = 71;
constexpr int32_t THIEF_GROUP_DYING = 72;
constexpr int32_t RIOTER_GROUP = 68;
constexpr int32_t RIOTER_GROUP_DYING = 69;
constexpr int32_t RIOTER_GROUP_ATTACK = 70;

// On-screen warnings of robberies: a mansion, a palace by kind (84..87, 184, 187..189), a cart.
constexpr int32_t WARNING_MANSION_ROBBED = 103;
constexpr int32_t WARNING_CART_ROBBED = 203;
// The city message of a robbery of a palace or of a cart's gold: the robbed building's type (0 for a cart)
// and the place.
constexpr int32_t MESSAGE_ROBBERY = 160;
// The city message list's cool-down kind of robberies, and the months between two that pop up.
constexpr int32_t THROTTLE_ROBBERY = 9;
constexpr int32_t ROBBERY_POPUP_MONTHS = 12;

// The caravan at the head of a follower's line: the follower's leader when that is the caravan, the
// leader's leader when the leader is a follower; 0 otherwise.
int32_t figure_follower_head(int32_t id);
// A palace or mansion holding money that the thief can reach, the nearest by route; the thief's route
// is planned to it. 0 when the city has no money or no such building is reachable.
int32_t thief_choose_target(int32_t id);
