// The frame clock: the time every timer of a frame measures against, and whether the view scrolls.
// The frame driver that sets them is the program's (app/frame.h).
#pragma once

#include <cstdint>

// The millisecond clock taken at the start of every frame: the "now" of every timer in the frame.
extern int32_t frame_time_ms;
// Set by the edge-scroll test while the view scrolls: it holds the simulation and fades the ambience.
extern int32_t view_scrolling;
