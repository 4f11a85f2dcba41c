// The legion soldiers' and standard bearer's handlers: their action states, sprite groups and spread table.
#pragma once

#include "figure/formation.h"

#include <cstdint>

// Action states of legion soldiers.
constexpr uint8_t LEGION_ACTION_ROUT = 3;
constexpr uint8_t LEGION_ACTION_AT_FORT = 8;
constexpr uint8_t LEGION_ACTION_TO_FORT = 9;
constexpr uint8_t LEGION_ACTION_LEAVE = 10;
constexpr uint8_t LEGION_ACTION_TO_SPOT = 11;
constexpr uint8_t LEGION_ACTION_ON_SPOT = 12;
constexpr uint8_t LEGION_ACTION_ACADEMY = 13;
constexpr uint8_t LEGION_ACTION_MOP_UP = 14;
constexpr uint8_t LEGION_ACTION_TO_BATTLE = 15;
constexpr uint8_t LEGION_ACTION_BACK_FROM_BATTLE = 16;
constexpr uint8_t LEGION_ACTION_AWAY = 17;
constexpr uint8_t LEGION_ACTION_ABOARD = 18;
constexpr uint8_t LEGION_ACTION_CHARGE = 19;
constexpr uint8_t LEGION_ACTION_HOLD = 20;
constexpr uint8_t LEGION_ACTION_ATTACK = 21;
constexpr uint8_t LEGION_ACTION_RECRUIT = 22;
constexpr uint8_t LEGION_ACTION_FROM_ACADEMY = 23;

// Sprite groups of the own-soldier archive (walk group, dying group after it); the archive's groups 654 to
// 656 and 658 to 660 are the Egyptian ships'.
constexpr int32_t LEGION_GROUP_INFANTRY = 661;
constexpr int32_t LEGION_GROUP_ARCHER = 663;
constexpr int32_t LEGION_GROUP_HEAVY = 665;
constexpr int32_t LEGION_GROUP_STANDARD = 657; // 21 pole pictures by morale
constexpr int32_t LEGION_GROUP_FLAG = 667;     // 27 flag frames
constexpr int32_t MISSILE_GROUP_PLAYER = 668;  // 32 directions
constexpr int32_t BALLISTA_GROUP = 669;
// The heavy soldier's second picture: 12 frames of 8 facings, in step with its walk group.
constexpr int32_t LEGION_GROUP_HEAVY_SECOND = 670;
// The enemy-soldier archive: one group per enemy kind, 12 frames of 8 facings and then the 8 corpse frames
// (its groups 260 to 265 are the enemy ships', which leaves no room for separate dying groups).
constexpr int32_t ENEMY_GROUP_FIRST = 253;
// The bedouins' own group, the archive's free group between the six kinds and the ships.
constexpr int32_t ENEMY_GROUP_BEDOUIN = 259;
constexpr int32_t ENEMY_GROUP_CORPSE = 96; // image offset of the corpse frames in a kind's group
constexpr int32_t MISSILE_GROUP_ENEMY = 266;

// Spread offset 1..168 around a spot that cannot be reached: the square rings 1 to 6, each from straight
// north clockwise; (0, 0) for 0 and anything out of range.
FormationOffset legion_spread_offset(int32_t index);
