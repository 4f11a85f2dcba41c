// Pictures animated by the animation timers: a building's picture at its tile, which runs only while
// the building counts as working, and a picture a screen animates itself.
#pragma once

#include "shell/anim_timers.h"

#include <cstdint>

// Whether the building counts as working for its animation (floodplain farms, water lifts, wells and
// venues have their own rules); false for an id that names no building.
bool building_counts_as_working(int32_t building_id);

// The animation frame 1..n to draw for a building picture at a tile (n = the picture's frame count), 0
// while the building there does not count as working. The tile's frame counter (its bridge_grid byte; bit 7
// set while a back-and-forth animation runs backwards) moves one frame when the picture's timer fired this
// frame and the tile has no building or a working one; a one-way animation wraps from n to 1.
int32_t building_anim_advance(int32_t image_id, int32_t grid_offset);

// The next frame (same encoding) of a picture that a screen animates itself, by the picture's frame
// count, back-and-forth flag and timer: the frame held in 1..frames when the timer has not fired this
// frame (at least 1 for a picture without frames), else one step on.
uint8_t image_anim_step(int32_t image_id, uint8_t frame);
