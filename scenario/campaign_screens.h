// The campaign, profile, new-game, mission and high-score screens of the scenario layer.
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

// Whether each advisor 1..14 may be opened.
extern uint8_t advisor_available_flags[15];

void main_menu_buttons_draw();
void notice_screen_draw();
void exit_screen_first_draw();
void exit_screen_second_draw();
void exit_screen_third_draw();
void mission_start_screen_draw();
void timed_screen_tick();
void tutorial_mission_intro_check();
bool campaign_previous_link_has_choices();

// The result panel's origin and its buttons (mission_result and mission_end_button_count are the goal
// test's).
constexpr int32_t MISSION_END_MAX_BUTTONS = 4;
extern int32_t mission_result_panel_x;
extern int32_t mission_result_panel_y;
extern GenericButton mission_end_buttons[MISSION_END_MAX_BUTTONS];
extern GenericButton victory_dialog_buttons[3];
void mission_result_draw();
void mission_won_advance();
void victory_dialog_draw();
void victory_dialog_buttons_draw();
void high_score_rank_mission();

// The choice map and the briefings, drawn at the briefing origin.
extern int32_t briefing_origin_x;
extern int32_t briefing_origin_y;
extern int32_t mission_choice_selected;
extern SpriteButton mission_choice_ok_button[1];
extern SpriteButton briefing_ok_button[1];
extern SpriteButton briefing_buttons[2];
extern SpriteButton briefing_back_button[1];
// The body's scroll arrows and its scroll state: the first body row shown and how far it can go (0 when the
// body fits its box, and then no arrow shows).
extern SpriteButton briefing_scroll_buttons[2];
extern int32_t briefing_scroll_row;
extern int32_t briefing_scroll_range;
void mission_choice_screen_draw();
void mission_choice_markers_draw();
void mission_choice_hotspot_click();
void mission_briefing_screen_draw();
void mission_briefing_arrows_draw();
void mission_briefing_arrows_mouse();
// The OK button of screens 52, 53 and 54.
void mission_flow_continue();

constexpr int32_t PERIOD_SELECT_MAX_BUTTONS = 5;
extern SpriteButton period_select_sprite_buttons[PERIOD_SELECT_MAX_BUTTONS];
extern GenericButton period_select_buttons[7];
// The back button to the continue menu, shown while period_select_way_back allows it.
extern GenericButton period_select_back_button[1];
void period_select_background_draw();
void period_select_draw();
int32_t period_select_button_state();

constexpr int32_t PLAYER_LIST_MAX_BUTTONS = 4;
extern SpriteButton player_list_sprite_buttons[PLAYER_LIST_MAX_BUTTONS];
extern GenericButton player_list_rows[16];
void player_list_open();
void player_list_draw_background();
void player_list_rows_draw();
int32_t player_list_scrollbar_drag();
int32_t player_list_button_count();

constexpr int32_t NEW_GAME_MAX_BUTTONS = 4;
constexpr int32_t NEW_GAME_MAX_ROWS = 17;
extern SpriteButton new_game_window_buttons[NEW_GAME_MAX_BUTTONS];
extern GenericButton new_game_row_buttons[NEW_GAME_MAX_ROWS];
extern SpriteButton new_game_difficulty_buttons[2];
extern GenericButton new_game_mode_toggle_button[1];
extern int32_t new_game_campaign_mode;
extern int32_t new_game_sub_mode;
void new_game_draw();
void new_game_list_draw();
int32_t new_game_scrollbar_drag();
void new_game_cancel();
int32_t new_game_visible_rows();
// Moves the new-game list's first shown row by delta, kept within the list.
void new_game_scroll_step(int32_t delta);
int32_t new_game_button_count();
bool new_game_difficulty_enabled();

extern SpriteButton highscore_sprite_buttons[2];
void highscore_screen_draw();
int32_t highscore_scrollbar_drag();

// The trade advisor's pages drawn by the scenario layer.
void trade_advisor_draw();
void trade_advisor_goods_list_draw();
void trade_good_detail_draw(int32_t flag);
