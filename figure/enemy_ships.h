// The invaders' and the Egyptian navy's transports and warships: landing an army from the sea, patrols
// between the river entry, a landing point and the river exit, attacks, flight and departure.
#pragma once

#include <cstdint>

constexpr uint8_t ENEMY_SHIP_ACTION_WAITING = 8;
constexpr uint8_t ENEMY_SHIP_ACTION_SAILING = 9;
constexpr uint8_t ENEMY_SHIP_ACTION_ATTACK = 10;
constexpr uint8_t ENEMY_WARSHIP_ACTION_CRUISE = 11;
constexpr uint8_t ENEMY_WARSHIP_ACTION_FLEE = 12;
constexpr uint8_t ENEMY_TRANSPORT_ACTION_LAND = 13;
constexpr uint8_t ENEMY_SHIP_ACTION_PATROL = 17;
constexpr uint8_t ENEMY_WARSHIP_ACTION_LEAVE = 18;
// Months an enemy warship stays after its arrival month.
constexpr int32_t ENEMY_WARSHIP_STAY_MONTHS = 4;
// Army kinds of a transport's load besides the enemy nation.
constexpr int32_t ARMY_KIND_EGYPT = 8;
constexpr int32_t ARMY_KIND_BEDOUIN = 9;

// The handlers of FIG_ENEMY_TRANSPORT, FIG_ENEMY_WARSHIP, FIG_EGYPT_TRANSPORT and FIG_EGYPT_WARSHIP.
void enemy_transport_action();
void enemy_warship_action();
void egypt_transport_action();
void egypt_warship_action();

// Puts the transport's army ashore at (x, y) as new enemy formations. Soldiers for whom no formation or
// figure can be made stay aboard (army_size keeps them, troops_aboard stays 1) and try again later.
// Returns the number of soldiers landed.
int32_t enemy_transport_unload_army(int32_t ship_id, int32_t x, int32_t y);
// The warship's fire at the best player target within its range, searched every reload period.
void enemy_warship_fire(int32_t ship_id);
// The first landing point of the scenario with both coordinates set, moved to the nearest water tile free
// of figures; false when none is set.
bool scenario_first_landing_point(int32_t *x, int32_t *y);
