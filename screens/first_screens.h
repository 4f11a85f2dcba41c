// The full-screen pictures around the main menu: the start-up loading picture, the title screen
// (screen 60), the main menu's background (screen 0), the new-player screen (54) and the list of
// ready-made player names (81).
#pragma once

#include "gfx/buttons.h"
#include "screens/loading_picture.h"

#include <cstdint>

constexpr uint8_t SCREEN_MAIN_MENU = 0;
constexpr uint8_t SCREEN_NEW_PLAYER = 54;
constexpr uint8_t SCREEN_TITLE = 60;
constexpr uint8_t SCREEN_PLAYER_NAME_LIST = 81;

// Sprite groups of the pictures.
constexpr int32_t TITLE_PICTURE_GROUP = 7;
constexpr int32_t MENU_PICTURE_GROUP = 14;
constexpr int32_t LOADING_PICTURE_GROUP = 17;
constexpr int32_t LOADING_PICTURE_IMAGE = 3; // image of the loading group shown at every step
constexpr int32_t NEW_PLAYER_OK_GROUP = 461;

// Text groups: the ready-made names (entries 0 and 21 are column headers).
constexpr int32_t PLAYER_NAME_TEXT_GROUP = 197;
constexpr int32_t PLAYER_NAME_ENTRIES = 42;
// 42 name cells and the close cell.
constexpr int32_t PLAYER_NAME_CELLS = PLAYER_NAME_ENTRIES + 1;
// The text field the new-player screen edits (over settings_record.player_name).
constexpr int32_t PLAYER_NAME_FIELD = 1;
// Pixels the typed name may fill inside its box.
constexpr int32_t PLAYER_NAME_MAX_WIDTH = 280;

constexpr const char *TITLE_MUSIC_FILE = "audio\\music\\setup.mp3";

// Index in text group 197 of the name picked last from the list; -1 when none.
extern int32_t player_name_choice;
// Set to 100 whenever the menu background is drawn; the menu's fade reads it.
extern int32_t background_fade_counter;

// The new-player screen's OK button (at the dialog origin + (464, 249)) and its 25 x 25 button that
// opens the name list (at the dialog origin + (352, 246)).
extern SpriteButton new_player_ok_button[1];
extern GenericButton new_player_name_button[1];
// Cells of the name list relative to the list panel: 42 entries, then the close cell.
extern GenericButton player_name_cells[PLAYER_NAME_CELLS];

// loading_picture_draw (screens/loading_picture.h): unless n is non-zero clears the back buffer; draws
// image 3 of group 17 at the dialog origin at every step. The start-up shows it with texts 11/7 to 11/11
// while the archives load.
// Unless forced clears the back buffer; draws group 14 at the dialog origin; sets the fade counter.
void main_menu_draw_background(int32_t force);

// Screen 60: starts the title music when it is not playing (not looped), clears the back buffer, draws
// group 7 and the line of text 13/7 at its foot.
void title_screen_draw();

// Screen 54.
void new_player_draw_background();
// Every frame: panel, title, the name-list button with its labels (red while hovered_button_index is 1),
// the name box with the typed name and the text cursor. The screen's foreground draws the OK button.
void new_player_draw();
// Defines text field 1 over settings_record.player_name (once, with the cursor at the end) and selects
// it. The field names a folder: path characters are refused and mended.
void player_name_field_select();

// Screen 81: the panel position in screen pixels by the settings' resolution mode (1: (110, 30),
// 2: (190, 90), any other: (302, 174)).
void player_name_list_position(int32_t *x, int32_t *y);
void player_name_list_draw();
// Callback of an entry cell: name button_param1 of group 197 becomes the player name.
void player_name_pick();
// Back to screen 54.
void player_name_list_close();
// To screen 81.
void player_name_list_open();
