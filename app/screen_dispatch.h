// The screen passes: the three per-frame passes (background, foreground, input) that dispatch on the
// current screen id through the screen table, and the pause table the tick pacing reads.
#pragma once

#include "shell/screen_dispatch.h"

#include <cstdint>

// Ids from here on have no background routine.
constexpr int32_t SCREEN_BACKGROUND_COUNT = 84;

// 1: the simulation does not tick while the screen is shown. Ids 18 and 35 tick only over the city
// screen (the tick pacing tests them itself).
extern const int32_t screen_pause_table[SCREEN_COUNT];

// Whether the simulation may tick under the screen by the pause table; an id outside 0..85 holds it.
bool screen_holds_simulation(int32_t screen_id);

// The background pass is screen_draw_background (shell/screen_dispatch.h); this puts it in shell_hooks.
void screen_dispatch_hooks_install();
// Draws what changes every frame on the current screen, then clears sprite_buttons_redraw_all.
void screen_draw_foreground();
// Reads the mouse for the current screen: its input steps in order until the first that consumes.
void screen_handle_input();
