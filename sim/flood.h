// The yearly river flood: its per-tile table of flood tile records.
#pragma once

#include <cstdint>

// Clears the tile index and the level lists (also part of the map grid reset).
void flood_tiles_reset();
// True when the tile has a flood tile record whose on-floodplain byte is 0: a bank tile that the
// flood reaches but that is not flood plain itself.
bool flood_tile_is_bank(int32_t grid_offset);
// The flood's message of the month (day 8 of every month): in the after-flood phase, how good it was.
void flood_month_message();
