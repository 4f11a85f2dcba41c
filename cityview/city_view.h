// The city view's orientation, camera bounds and whole-map picture recompute.
#pragma once

#include <cstdint>

// Orientation the city is seen from: 0, 2, 4 or 6. Its copy lives in map_view_record.orientation.
extern int32_t view_orientation;

// Recomputes the camera's scroll bounds; run at the end of each view quarter turn.
void camera_bounds_compute();
// Every terrain picture of the map again, in the fixed order of the passes.
void map_terrain_recompute();
