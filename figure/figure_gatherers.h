// Hunters with their spears, woodcutters and reed cutters: gatherers that bring raw material home from the
// open map.
#pragma once

#include <cstdint>

constexpr uint8_t HUNTER_ACTION_LOOKING = 8;
constexpr uint8_t HUNTER_ACTION_STALKING = 9;
constexpr uint8_t HUNTER_ACTION_BUTCHERING = 10;
constexpr uint8_t HUNTER_ACTION_TO_KILL = 11;
constexpr uint8_t HUNTER_ACTION_CARRYING = 12;
constexpr uint8_t HUNTER_ACTION_GOING_HOME = 13;
constexpr uint8_t HUNTER_ACTION_IN_LODGE = 14;
constexpr uint8_t HUNTER_ACTION_THROWING = 15;
// A prey animal killed by a spear, waiting to be collected.
constexpr uint8_t PREY_ACTION_KILLED = 12;
constexpr uint8_t GATHERER_ACTION_LOOKING = 8;
constexpr uint8_t GATHERER_ACTION_WALKING = 9;
constexpr uint8_t GATHERER_ACTION_CUTTING = 10;
constexpr uint8_t GATHERER_ACTION_CARRYING = 11;
// Units a returning worker brings home.
constexpr int32_t HUNTER_YIELD = 100;
constexpr int32_t LUMBERJACK_YIELD = 25;
constexpr int32_t REED_CUTTER_YIELD = 50;

// The nearest living prey by route from (x, y) that no other lodge claimed, when its route distance is at
// most limit; the hunter's route slot is released then. 0 when none.
int32_t hunter_find_prey(int32_t hunter_id, int32_t x, int32_t y, int32_t limit);
// A spear from the hunter towards its destination tile; the spear remembers which hunter threw it.
int32_t hunter_throw_spear(int32_t hunter_id);
