// The frame clock: the time every timer of a frame measures against, and whether the view scrolls.
// The frame driver that sets them is the program's (app/frame.h).
#pragma once

#include <cstdint>

// The millisecond clock taken at the start of every frame: the "now" of every timer in the frame.
extern int32_t frame_time_ms;
// Set by the edge-scroll test while the view scrolls: it holds the simulation and fades the ambience.
extern int32_t view_scrolling;

// The pace of frames while something on screen counts frames (a pressed or flashing button, a fade):
// the idle frames come at least this often, as the presents do.
constexpr int32_t FRAME_PACE_MS = 50;
// Whatever on screen will change by the clock alone (a tooltip about to show, a water frame, a pressed
// button that springs back) asks for the frame that shows the change, in milliseconds after this
// frame's frame_time_ms; 0 asks for the next frame at once. A resting city screen sleeps between
// frames until a message comes or the earliest time asked during the last frame.
void frame_wake_after(int64_t milliseconds);
// The earliest time asked since the frame began, in milliseconds after its frame_time_ms; -1 when
// nothing asked.
int64_t frame_wake_delay();
// Forgets what was asked (as each frame begins).
void frame_wake_clear();
