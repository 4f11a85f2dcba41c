// Groundwater and the distances to water derived from the terrain.
#pragma once

#include <cstdint>

// Set when water tiles changed; the update below then recomputes what derives from them.
extern int32_t water_derived_dirty;

// Recomputes the water-distance grid and the grids derived from it over the whole map.
void map_water_distance_update();
// Recomputes TERRAIN_OPEN_WATER over an inclusive rectangle, clipped to the map rectangle.
void map_open_water_update(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
