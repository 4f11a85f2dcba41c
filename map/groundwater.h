// Groundwater and the distances to water derived from the terrain.
#pragma once

#include <cstdint>

// Set when water tiles changed; the update below then recomputes what derives from them.
extern int32_t water_derived_dirty;

void map_water_distance_update();
