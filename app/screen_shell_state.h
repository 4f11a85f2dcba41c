// The frame's mouse state as the screen steps read it.
#pragma once

#include <cstdint>

struct ScreenShellState {
    int32_t x, y;
    uint8_t edges[4]; // by MouseEdge
    uint8_t left_held;
    uint8_t quit_requested;
};

extern ScreenShellState screen_shell_state;
