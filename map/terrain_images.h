// Terrain picture passes over a rectangle or the whole map.
#pragma once

#include <cstdint>

// Every playable tile gets its plain ground picture (group 500 + random byte & 7) and ground variant.
void map_ground_images_initial();

// Region passes over the inclusive rectangle (x0, y0)-(x1, y1), clipped to the map rectangle.
void map_tiles_update_region_buildings(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t a, int32_t b);
void map_tiles_update_region_ground(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t keep,
                                    int32_t exact);
void map_tiles_update_region_meadow(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_tiles_update_region_floodplain(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_tiles_update_region_water(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t recompute);
void map_tiles_update_region_reeds(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_tiles_update_region_rubble(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Wall picker over every tile of the map rectangle.
void map_tiles_update_walls_all();
