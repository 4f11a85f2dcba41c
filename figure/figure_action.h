// The per-tick run of every figure and the figure queries of the order cursors.
#pragma once

#include <cstdint>

// Runs every figure in use (ids 1..1999) through its type's handler, in id order; counts the city's
// soldiers into the current city record.
void figure_action_all();
// The first enemy figure on the tile that is not dying; 0 when none.
int32_t figure_find_enemy_on_tile(int32_t grid_offset);
// The formation of the first legion soldier or standard on the tile; 0 when none.
int32_t figure_tile_find_legion(int32_t grid_offset);
