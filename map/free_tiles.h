// The nearest tile of a kind around a tile, ring by ring: free boat tiles and free land tiles.
#pragma once

#include <cstdint>

// The tile itself when it qualifies, else the first qualifying tile of the square rings of radius 1 to 227
// around it, each clipped to the map rectangle and scanned top row and bottom row left to right, then left
// and right column top to bottom (a side beyond the map is skipped). The tile found is written back; false
// leaves x and y unchanged. qualifies takes a grid offset.
bool map_ring_search(int32_t *x, int32_t *y, bool (*qualifies)(int32_t grid_offset));
// A tile boats may use (water routing value below 128) with no figure on it.
bool map_find_free_tile_spiral(int32_t *x, int32_t *y);
