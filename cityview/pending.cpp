// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "cityview/city_view.h"

int32_t view_orientation;

void camera_bounds_compute() {}

void map_terrain_recompute() {}
