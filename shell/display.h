// What the rest of the program uses of the display: the game's size by resolution mode, the back
// buffer cleared, and the display's own presents, surfaces and restarts. Those last are the program's
// display (app/display.h), reached through shell_hooks; until it fills them they do nothing and return 0.
#pragma once

#include "shell/display_state.h"

#include <cstdint>

// 1 while the display is being restarted by a key; presents are skipped meanwhile.
extern int32_t display_restarting;

// Width and height of resolution modes 1 to 3; any other mode gives 640 x 480.
void resolution_mode_size(int32_t mode, int32_t *width, int32_t *height);
// Width and height only (modes 1 to 3).
void resolution_mode_apply(int32_t mode);
// Sets the settings' resolution mode and everything derived from it: size, dialog origin, pitch,
// back-buffer size, clip rectangle.
void display_resolution_switch(int32_t mode);
void backbuffer_clear();

// After a size change: reallocates the scratch buffer for the new size.
void display_layout_refresh();
void ddraw_end(int release_object);
int ddraw_restart();
int display_clear_surfaces();
// Shows the back buffer when forced, when a present was requested or when 50 ms have accumulated.
void display_present(int force);
