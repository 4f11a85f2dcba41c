// Ring tables around footprints, ring queries and square area queries over the terrain grid.
#pragma once

#include <cstdint>

constexpr int32_t FOOTPRINT_RING_MAX_SIZE = 6;
constexpr int32_t FOOTPRINT_RING_MAX_RING_1X1 = 12; // size 1 has rings 1..12
constexpr int32_t FOOTPRINT_RING_MAX_RING = 6;      // sizes 2..6 have rings 1..6

// One ring tile: grid-offset delta from the footprint's origin (dx + 228 dy) and the step itself.
struct FootprintRingEntry {
    int16_t delta;
    int8_t dx;
    int8_t dy;
};

// Rings of one footprint size: ring k holds count[k] entries from entries[first[k]].
struct FootprintRingTable {
    int16_t count[FOOTPRINT_RING_MAX_RING_1X1 + 1];
    int16_t first[FOOTPRINT_RING_MAX_RING_1X1 + 1];
    FootprintRingEntry entries[8 * 78]; // size 1: 8 (1 + 2 + ... + 12) tiles, the largest list
};

// Indexed by footprint size 1..6 (entry 0 unused). Filled once by map_ring_tables_init.
extern FootprintRingTable footprint_rings[FOOTPRINT_RING_MAX_SIZE + 1];

// Builds square_rings and every footprint ring list; called once at start-up.
void map_ring_tables_init();

// Number of tiles in ring k of size s, 0 for a ring that has no table.
int32_t map_ring_size(int32_t s, int32_t k);
// Entry i of ring k of size s lies beyond the band one cell around the map rectangle (or does not exist).
bool map_ring_tile_outside(int32_t x, int32_t y, int32_t s, int32_t k, int32_t i);
bool map_ring_all_trees_or_rock(int32_t x, int32_t y, int32_t k);
// Weighted net share 0..100 of the size-1 ring tiles in rings 1..r with a bit of mask.
int32_t map_ring_share(int32_t x, int32_t y, int32_t r, uint32_t mask);
int32_t map_ring_percent_meadow(int32_t x, int32_t y, int32_t r);

// Square area (x - r, y - r)..(x + s + r - 1, y + s + r - 1), clipped to the map rectangle and
// scanned row by row; search_result_tile follows the scan and names the deciding tile.
using TerrainTest = bool (*)(uint32_t terrain);
void map_set_bits_in_square(int32_t x, int32_t y, int32_t s, int32_t r, uint32_t mask);
void map_clear_bits_in_square(int32_t x, int32_t y, int32_t s, int32_t r, uint32_t keep);
bool map_any_bit_around(int32_t x, int32_t y, int32_t s, int32_t r, uint32_t mask);
bool map_any_tile_matches_around(int32_t x, int32_t y, int32_t s, int32_t r, TerrainTest test);
bool map_any_empty_tile_around(int32_t x, int32_t y, int32_t s, int32_t r, int32_t except_grid_offset);
bool map_all_tiles_have_bit_around(int32_t x, int32_t y, int32_t s, int32_t r, uint32_t mask);
bool map_count_bit_around_at_least(int32_t x, int32_t y, int32_t s, int32_t r, uint32_t mask, int32_t n);

// Centred squares (x - r + 1, y - r + 1)..(x + r - 1, y + r - 1) inside the map rectangle.
bool map_any_bit_in_square(int32_t x, int32_t y, int32_t r, uint32_t mask);
bool map_not_all_bit_in_square(int32_t x, int32_t y, int32_t r, uint32_t mask);

// True when a wall tile lies in the ring of tiles around the footprint of size at (x, y).
bool map_has_wall_around(int32_t x, int32_t y, int32_t size);
