// The two menu bars of the city-type screens (game and editor), their entries and the handlers of the
// entries that are not another screen's opener.
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

// Text groups of the game bar's menus and of the editor's.
constexpr int32_t MENU_GROUP_FILE = 1;
constexpr int32_t MENU_GROUP_OPTIONS = 2;
constexpr int32_t MENU_GROUP_HELP = 3;
constexpr int32_t MENU_GROUP_ADVISORS = 4;
constexpr int32_t MENU_GROUP_EDITOR_FILE = 7;
constexpr int32_t MENU_GROUP_EDITOR_POINTS = 10;
// The warning of the entries that name features the game does not offer.
constexpr int32_t WARNING_FEATURE_UNAVAILABLE = 48;

extern MenuItem game_menu_file[6];
extern MenuItem game_menu_options[6];
extern MenuItem game_menu_help[5];
extern MenuItem game_menu_advisors[13];
extern MenuItem editor_menu_file[4];
extern MenuItem editor_menu_options[4];
extern MenuItem editor_menu_help[2];
extern MenuItem editor_menu_points[8];

// Writes the text numbers of the toggle entries from the settings, so the menus name the stored state.
void menu_bar_texts_sync();

// Entry handlers; they read button_param1.
void game_quit_to_menu();
void mission_replay_entry();
// Load, save and delete: the saved-game dialog over the city in the mode of button_param1.
void saved_game_dialog_entry();
void feature_unavailable();
void game_exit_request();
void city_name_style_toggle();
void menu_flag_94_toggle();
void help_index_show();
void tooltip_level_cycle();
void warnings_toggle();
void message_flash_toggle();
void about_show();
void editor_main_menu_entry();
void editor_herd_points_1_clear();
void editor_herd_points_2_clear();
void editor_fishing_points_clear();
void editor_invasion_points_clear();
void editor_ship_points_clear();
