// The per-frame driver: one frame of timers, tick, mouse, drawing, input, present and sound.
#pragma once

#include <cstdint>

// The millisecond clock taken at the start of each frame.
extern int32_t frame_time_ms;
// Set by the edge-scroll test while the view scrolls this step.
extern int32_t view_scrolling;

// One frame.
void frame_run();
// 1 when a scroll step is due (and then the scroll clock restarts), else 0.
int32_t scroll_step_due();
