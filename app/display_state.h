// The display: the 16-bit back buffer every picture is drawn into, its size and pixel format.
#pragma once

#include <cstdint>

enum PixelFormatMode : int32_t { PIXEL_FORMAT_555 = 0, PIXEL_FORMAT_565 = 2 };

struct DisplayState {
    uint16_t *pixels;          // back buffer, top row first
    int32_t pitch;             // bytes from one row to the next (width * 2)
    int32_t width;             // 640, 800 or 1024
    int32_t height;            // 480, 600 or 768
    int32_t pixel_format_mode; // PIXEL_FORMAT_555 or PIXEL_FORMAT_565
    // When set, the frame presents the back buffer at its end whatever the 50 ms pacing says.
    uint8_t present_now_request;
};

extern DisplayState display_state;
