// Tiles around buildings that walkers head for or that placement tests look at.
#pragma once

#include <cstdint>

// Whether a tile of the ring around the footprint at (x, y) of size has water.
bool map_has_water_around(int32_t x, int32_t y, int32_t size);
// Over the house tiles within r of the building: 0 at the first house without water-carrier access, 1
// when houses were met and all had it, 2 when there was no house.
int32_t building_area_all_have_flag(int32_t building_id, int32_t r);

// A road tile next to the footprint of size at (x, y): true and the tile in search_result_tile, else false.
bool map_road_access_for_building(int32_t x, int32_t y, int32_t size);
// A road tile on one of the 12 tiles next to the 2 x 2 square at (x, y) (shrines).
bool map_road_access_2x2(int32_t x, int32_t y);
