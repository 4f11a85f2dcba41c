// Groundwater and the distances to water derived from the terrain.
#pragma once

#include <cstdint>

// Set when water, flood plain or reeds changed so that a whole-map recompute is needed.
extern int32_t water_derived_dirty;

// When water_derived_dirty is set: the flood-plain shape rules, groundwater and open water over the whole
// map; then clears the flag.
void map_water_distance_update();
// Recomputes groundwater_grid, TERRAIN_GROUNDWATER and the edge codes (128 + pattern offset) over an
// inclusive rectangle, clipped to the map rectangle.
void map_groundwater_update(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Smallest ring radius i in 1..count - 1 around (x, y) holding a tile with a bit of mask that is not
// off-map; -1 when there is none or count < 2.
int32_t map_nearest_ring_with(int32_t x, int32_t y, uint32_t mask, int32_t count);
// trunc(min(b, max(b - a, 0)) / max(b, 12) * 96) - 1.
int32_t groundwater_falloff(int32_t a, int32_t b);
// Reach of groundwater from open water in tiles, by the scenario's climate byte.
int32_t groundwater_reach(int32_t climate);
// Recomputes TERRAIN_OPEN_WATER over an inclusive rectangle, clipped to the map rectangle.
void map_open_water_update(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Thins open water in the 3 x 3 block around (x, y), and again around every tile that loses the bit.
void map_open_water_thin(int32_t x, int32_t y);
