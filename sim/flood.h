// The yearly river flood: its per-tile table of flood tile records.
#pragma once

#include <cstdint>

// Set while the flood's level rises or recedes; the monthly health update measures the houses' distances
// to water and marsh again when it finds it set, and clears it.
extern uint8_t flood_flag_rose;

// Clears the tile index and the level lists (also part of the map grid reset).
void flood_tiles_reset();
// True when the tile has a flood tile record whose on-floodplain byte is 0: a bank tile that the
// flood reaches but that is not flood plain itself.
bool flood_tile_is_bank(int32_t grid_offset);
// Recede passes done (0..5) of the level list holding the tile's flood tile record; -1 without a record.
int32_t flood_tile_recede_step(int32_t grid_offset);
// From the water pass: starts the canal fills at the current flood level and the two nearer the river.
void flood_canals_fill();
// Once per game tick outside the editor: advances the flood's phase and levels.
void flood_tick();
// The flood's message of the month (day 8 of every month): in the after-flood phase, how good it was.
void flood_month_message();
// Rebuilds the flood levels and lists over a rectangle (map coordinates), then recomputes the terrain
// pictures.
void flood_build_tile_levels(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// This year's flood quality 0..100 with the Nile god's temple complex counted in.
int32_t flood_effective_quality();
