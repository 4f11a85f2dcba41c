// Tiles around buildings that walkers head for or that placement tests look at.
#pragma once

#include <cstdint>

// Whether a tile of the ring around the footprint at (x, y) of size has water.
bool map_has_water_around(int32_t x, int32_t y, int32_t size);
