// Groundwater and distance to open water.
#pragma once

// Recomputes the water-distance grid and the grids derived from it over the whole map.
void map_water_distance_update();
