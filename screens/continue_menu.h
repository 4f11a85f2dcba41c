// The continue menu (screen 48): the last game, the campaign, the saved games and the player list.
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

constexpr uint8_t SCREEN_CONTINUE_MENU = 48;

extern GenericButton continue_menu_buttons[5];
void continue_menu_draw_background();
void continue_menu_draw();
void continue_menu_back();
// Prepares and opens the continue menu.
void continue_menu_open();
// Set by continue_menu_open: the profile has a won mission, names a last game that opens, and the
// player's folder holds a saved game.
extern uint8_t any_mission_won;
extern uint8_t last_game_exists;
extern uint8_t saves_exist;
// The first button: loads the last game (and when its mission has been won since, goes on with the
// campaign from the next one); without a last game goes on with the campaign past the won missions, or
// with none won opens the period selection.
void continue_game();
// The label of button n (0..4) in text group 293: the first reads "continue" (0) with a last game or a won
// mission, else "begin" (7).
int32_t continue_menu_button_label(int32_t n);
// The load button: the saved-game dialog in load mode, returning here.
void continue_menu_load();
