// The display over the platform layer: the window mode or full screen at the game's size, the
// program-owned back buffer, presents at most every 50 ms unless asked, lost-surface restore and the
// detection of the screen's 16-bit pixel format.
#pragma once

#include "shell/display.h"

#include <cstdint>

// Failures of the display, numbered as the positions of the error list the log shows.
enum DisplayError : int32_t {
    DISPLAY_OK = 0,
    DISPLAY_ERR_FAILED = 1,        // generic failure
    DISPLAY_ERR_INVALID_ARG = 2,   // a size or mode the platform refuses
    DISPLAY_ERR_OUT_OF_MEMORY = 3, // the back buffer could not be allocated
    DISPLAY_ERR_SURFACE_LOST = 4,  // the window's surface was lost
    DISPLAY_ERR_NOT_IMPLEMENTED = 5,
};
// Position of an error in the error list, 1..99; 100 for any value not in it.
int32_t dd_error_index(int32_t error);

constexpr int32_t PRESENT_INTERVAL_MS = 50;

// The modes to try, in order, when full screen at mode is refused: mode itself, then each smaller one.
// Returns the count (1..3); modes outside 1..3 count as 1.
int32_t display_mode_attempts(int32_t mode, int32_t out[3]);

// Puts the display's presents, surface clears, restarts and layout refresh in shell_hooks, behind
// display_present and the others of shell/display.h.
void display_hooks_install();
// Clears the per-run values (window creation): stopped, no surfaces, nothing presented yet.
void display_state_reset();
int ddraw_begin();
int ddraw_set_display_mode();
int ddraw_create_surfaces();
void ddraw_release_surfaces(int release_object);
// Milliseconds from now (a clock value) until an unforced display_present would show the back buffer:
// 0 when a present is asked for or 50 ms have accumulated already.
int32_t display_present_wait_ms(uint32_t now);
// Whether the window does not show the last frame drawn: the pacing skipped its present, a present is
// asked for, or the window lost its picture (exposed, resized, its surface lost) since the last present.
bool display_present_pending();
// 1 when both the window's surface and the back buffer are usable again.
int surfaces_restore();
// Whether the window's surface reports itself lost.
bool display_surface_lost();
// Three forced presents at start-up; the time is kept in display_state.timing_ms.
void display_measure_timing();
// Takes the window's client size (the desktop size in full screen) as the window rectangle.
void display_window_rect_refresh();
// The log line naming the 16-bit format of an index 0..3.
const char *pixel_format_log_line(int32_t index);
