// Per-tile terrain setters and pickers: put one kind on a tile and re-pick its neighbours' pictures.
#pragma once

#include <cstdint>

// Water picture of tile (x, y) and, when update_neighbours, of its neighbours.
void map_tile_set_water(int32_t x, int32_t y, int32_t update_neighbours);
// Road picker over every road tile of the map rectangle.
void map_tiles_update_all_roads();
