// Fire and collapse.
#pragma once

#include <cstdint>

// Tick 43: burning ruins burn down and spread.
void burning_ruins_update();
// Tick 44: fire and collapse risks rise and strike.
void building_fire_collapse_update();

// An attacker strikes the tile: its damage counter rises by 1 and what stands there is destroyed when the
// counter passes limit.
void building_damage_tile(int32_t grid_offset, int32_t limit);
// Burning ruins at the last update of the list; no fire search runs while it is 0.
int32_t burning_ruins_count();
// The nearest burning ruin no fire fighter has taken (larger of the x and y distances), else the nearest
// taken one within 2 tiles; 0 when none.
int32_t burning_ruin_find_nearest(int32_t x, int32_t y);
