// Helpers of the scripted whole-program runs: mouse messages posted as the window would deliver them,
// and the back buffer written as a BMP into the folder MERVASK_TEST_SHOTS names, to look at.
#pragma once

#include "core/bmp.h"
#include "platform/platform.h"
#include "shell/display_state.h"

#include <cstdlib>
#include <string>

// Game pixels to window pixels: the window may be larger than the game (full screen stretches it).
inline void game_to_window(int32_t &x, int32_t &y)
{
    const DisplayRect &window = display_state.window_rect;
    if (window.width > 0 && window.height > 0) {
        x = (2 * x + 1) * window.width / (2 * display_state.width);
        y = (2 * y + 1) * window.height / (2 * display_state.height);
    }
}

// x and y are game pixels.
inline void post_mouse(int32_t type, int32_t x, int32_t y)
{
    game_to_window(x, y);
    PlatMessage message{type, 0, y << 16 | x, x, y};
    plat_post_message(message);
}

inline void shot(const char *name)
{
    const char *folder = std::getenv("MERVASK_TEST_SHOTS");
    if (!folder || !*folder || !display_state.pixels)
        return;
    const std::string path = std::string(folder) + "/" + name + ".bmp";
    screenshot_write_bmp_from(path.c_str(), display_state.pixels, display_state.width, display_state.height,
                              display_state.pitch, display_state.pixel_format_mode);
}
