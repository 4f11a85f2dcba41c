// Flood-plain shape rules: no land tile is left pinched between flood-plain tiles. Tile coordinates are
// relative to the map rectangle.
#pragma once

#include <cstdint>

// The kinds next to which flood plain is removed: trees, rock, bit 0x10, park, elevation, meadow,
// rubble, reeds, the rock kinds and dunes.
constexpr uint32_t FLOODPLAIN_BLOCKING_KINDS = 0x2341a33;

// False when each corner group ({W, NW, N}, {N, NE, E}, {W, SW, S}, {S, SE, E}) of the tile holds a
// neighbour with a bit of mask, or, when strict, when both NW and SE or both NE and SW have one.
bool editor_tile_not_pinched(int32_t grid_offset, uint32_t mask, int32_t strict);
// Dry land pinched (strictly) by flood plain or water in the 3 x 3 square becomes flood plain, and the
// rule runs again around every tile it changed, depth first. True when a tile changed.
bool editor_floodplain_fill(int32_t x, int32_t y);
// Flood plain in the 3 x 3 square is removed; around a removed tile that carries a blocking kind the rule
// runs again. True when a tile changed.
bool editor_floodplain_clear_around(int32_t x, int32_t y);
// The step to the neighbour the trim takes next from a tile pinched (strictly) by mask: the one with the
// fewest neighbours of mask, earlier directions (N, E, S, W, NE, SE, SW, NW) winning ties; 0 for none.
int32_t editor_floodplain_pick_neighbour(int32_t grid_offset, uint32_t mask);
// Around a tile without flood plain, flood-plain neighbours become dry groundwater land one at a time
// until the tile is no longer pinched. True when a neighbour was trimmed.
bool editor_floodplain_trim(int32_t x, int32_t y);
// The rules over an inclusive rectangle, clipped to the map, tile by tile in row order.
void editor_terrain_context_pass(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Applies the fill, removal and trim rules over the whole map.
void map_terrain_context_refresh_all();
// Redraws the pictures of the square of radius r around (x, y).
void editor_refresh_square(int32_t x, int32_t y, int32_t r);
