// The display: the 16-bit back buffer every picture is drawn into, its size, pixel format and the state
// of the presents that show it.
#pragma once

#include <cstdint>

enum PixelFormatMode : int32_t { PIXEL_FORMAT_555 = 0, PIXEL_FORMAT_565 = 2 };

struct DisplayRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

struct DisplayState {
    uint16_t *pixels;          // back buffer, top row first; owned by the display, null while stopped
    int32_t pitch;             // bytes from one row to the next (width * 2)
    int32_t width;             // 640, 800 or 1024
    int32_t height;            // 480, 600 or 768
    int32_t pixel_format_mode; // PIXEL_FORMAT_555 or PIXEL_FORMAT_565
    // When set, the frame presents the back buffer at its end whatever the 50 ms pacing says.
    uint8_t present_now_request;

    int32_t dialog_x;        // (width - 640) / 2: origin of the 640 x 480 dialogs and pictures
    int32_t dialog_y;        // (height - 480) / 2
    int32_t backbuffer_size; // bytes: width * 2 * height
    DisplayRect clip;        // (0, 0, width, height)
    // As detected on the screen: 0 = 555, 1 = 556, 2 = 565, 3 = 655 (556 and 655 are driven as 565).
    int32_t pixel_format_index;
    int32_t present_elapsed;       // ms accumulated since the last present
    uint32_t present_clock;        // clock at the previous display_present call
    DisplayRect window_rect;       // the window's client area (the desktop in full screen)
    int32_t started;               // the display object and both surfaces are up
    int32_t display_object;        // the display object exists (kept across restarts unless released)
    int32_t surfaces_made_once;    // surfaces were created before in this run
    int32_t last_good_full_screen; // window flag that last started (the mode is in the settings)
    int32_t timing_ms;             // display_measure_timing: ms of three presents plus a first measurement
};

extern DisplayState display_state;

// The origin of the 640 x 480 dialog layout centred on the display.
inline int32_t display_dialog_x()
{
    return (display_state.width - 640) / 2;
}
inline int32_t display_dialog_y()
{
    return (display_state.height - 480) / 2;
}
