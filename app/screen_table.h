// The table of screens: per screen id, whether it holds the simulation and its three routines.
#pragma once

#include "app/screen_dispatch.h"

#include <cstdint>

struct ScreenRoutines {
    void (*background)(); // null: nothing to redraw
    void (*foreground)(); // null: nothing drawn each frame
    void (*input)();      // null: no input steps
};

extern const ScreenRoutines screen_table[SCREEN_COUNT];

// The y of the help and exit buttons below an orders page: under its resource rows.
