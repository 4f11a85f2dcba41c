// The new-game window's list of scenarios: the map files of "maps\", the row choice and the start.
#pragma once

#include <cstdint>

// The window's first visible row and its selected entry (-1 none).
extern int32_t new_game_scroll;
extern int32_t new_game_selected;

// Fills the window's list: in map mode the names of "maps\*.map" without their extension, sorted without
// regard to case; in campaign mode the campaign's missions with their mission numbers. The selection is
// cleared.
void new_game_list_fill();
// A row was clicked (button_param1 is the row): the entry becomes the chosen map, and its scenario is
// read for the window to show.
void new_game_row_select();
// Starts the selected entry: a map file as a custom map, a campaign mission as a chosen mission. The city
// screen follows a started map.
void new_game_start();

// The window's sub-mode in campaign mode: 3 the scenario's data and goals, 2 the player's best result.
extern int32_t new_game_sub_mode;
// Before the first preview replaces the live arrays the running game is kept aside; cancel puts it back
// (nothing happens when no preview was read), a start drops it.
void new_game_preview_discard();
// The running game kept aside whole, and put back; running_game_restore is false when nothing was kept.
void running_game_keep();
bool running_game_restore();
void running_game_drop();

// The difficulty estimate of the scenario in the live arrays: its goals, invasions, requests and gods.
int32_t scenario_difficulty_rating();
// The level 0..9 of a rating (text 22 + level of group 32).
int32_t scenario_difficulty_level(int32_t rating);
// The invasion events of the list that no low-favour attack leads to.
int32_t scenario_invasion_count();
