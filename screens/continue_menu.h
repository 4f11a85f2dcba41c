// The continue menu shown after a mission is won and the player chose to go on (screen 48).
#pragma once

#include "gfx/ui_buttons.h"

extern GenericButton continue_menu_buttons[5];
void continue_menu_draw_background();
void continue_menu_draw();
void continue_menu_back();
// Prepares and opens the continue menu.
void continue_menu_open();
