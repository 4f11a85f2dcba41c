// The main menu, the title picture, the new-player screen and the name list.
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

extern GenericButton main_menu_buttons[5];
void main_menu_draw_background(int32_t flag);
// Switches to the main menu (screen 0) with a full redraw.
void screen_go_main_menu();

extern SpriteButton new_player_ok_button[1];
extern GenericButton new_player_name_button[1];
void new_player_draw_background();
void new_player_draw();

// The 43 cells of the name list window (screen 81).
extern GenericButton player_name_cells[43];
void player_name_list_draw();
