// Gatehouses: buildings of several pieces that stand across a road.
#pragma once

#include <cstdint>

// Takes every piece of the gatehouse off the map.
void gatehouse_remove_tiles(int32_t id);
// Fire or collapse of a large stone gatehouse: its own destruction to rubble.
void gatehouse_to_rubble(int32_t id);
