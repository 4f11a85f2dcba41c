// The calls the floors below the program make up into it: its display, its window procedure, its
// background pass, its pacing of scroll steps and the click sound. The program (app/) fills the table
// at start-up (app_hooks_install); until then a call through an empty entry does nothing and returns 0.
#pragma once

#include "platform/platform.h"

#include <cstdint>

struct ShellHooks {
    // The display (app/display.cpp), behind display_present and the others of shell/display.h.
    void (*display_present)(int force);
    int (*display_clear_surfaces)();
    void (*ddraw_end)(int release_object);
    int (*ddraw_restart)();
    void (*display_layout_refresh)();
    // The window procedure (app/window.cpp), behind window_proc of shell/window.h.
    int32_t (*window_proc)(const PlatMessage &message);
    // The background pass over the screen table (app/screen_dispatch.cpp), behind screen_draw_background
    // of shell/screen_dispatch.h.
    void (*screen_draw_background)(int32_t force);
    // The frame driver's scroll-step pacing (app/frame.cpp), asked by edge_scroll_direction.
    int32_t (*scroll_step_due)();
    // The interface effect a left press plays (the sound layer), asked by mouse_sample.
    void (*click_effect)(int32_t effect);
};

extern ShellHooks shell_hooks;
