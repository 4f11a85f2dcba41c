// The advisor screen with its 14 advisors and the dialogs that open over it.
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

constexpr int32_t ADVISOR_COUNT = 14;

// The advisor shown (1..14; 0 closes the advisors) and the panel's origin and height in rows.
extern int32_t advisor_current;
extern int32_t advisor_panel_x;
extern int32_t advisor_panel_y;
extern int32_t advisor_panel_rows;

extern SpriteButton advisor_buttons[14];
// The help button, placed from (panel x, panel y + 16 x rows - 32).
extern SpriteButton advisor_help_button[1];
extern GenericButton advisor1_buttons[9];
extern ImageButton advisor1_image_buttons[2];
extern GenericButton advisor2_buttons[20];
extern GenericButton advisor3_buttons[20];
extern GenericButton advisor4_buttons[8];
extern GenericButton advisor5_buttons[4];
extern GenericButton advisor6_buttons[18];
// The trade column of each visible goods row: cycles the good's trade setting.
extern GenericButton advisor6_trade_buttons[15];
extern GenericButton advisor7_buttons[2];
extern GenericButton advisor11_buttons[1];
extern GenericButton advisor11_buttons_2[5];
extern ImageButton advisor12_image_buttons[2];
extern GenericButton advisor13_buttons[12];
extern GenericButton advisor14_buttons[8];

void advisor_screen_draw_background();
void advisor_frame_draw();
void advisor_panel_animation_finish();
// Page bodies by advisor: the frame has stored the panel and drawn it with its portrait and title.
void labour_advisor_draw();
void military_advisor_draw();
void fleet_advisor_draw();
void kingdom_advisor_draw();
void ratings_advisor_draw();
void population_advisor_draw();
void health_advisor_draw();
void education_advisor_draw();
void entertainment_advisor_draw();
void religion_advisor_draw();
void finance_advisor_draw();
void chief_advisor_draw();
void monuments_advisor_draw();
void advisor_legions_draw();
void advisor_warships_draw();
void kingdom_advisor_draw_buttons();
void ratings_advisor_draw_foreground();
void advisor7_buttons_draw();
void advisor11_buttons_draw();
void monuments_advisor_draw_status();

// The trade advisor: rows of its goods list, its scrolling, and its state byte in the city record.
extern int32_t trade_advisor_goods_rows;
void trade_advisor_list_scroll();
// Moves the goods list's first shown row by delta, kept within the list.
void trade_advisor_list_step(int32_t delta);
void trade_advisor_state_clear();

// Trade good dialog (screen 40): the good's trade state (1 import, 2 export) picks its image buttons.
extern SpriteButton trade_good_sprite_buttons[2];
extern ImageButton trade_good_import_buttons[2];
extern ImageButton trade_good_export_buttons[2];
extern GenericButton trade_good_button[1];
extern GenericButton trade_good_button_2[1];
extern GenericButton trade_good_button_next[1];
extern GenericButton trade_good_button_3[1];
int32_t trade_good_state();

constexpr int32_t LABOUR_PRIORITY_MAX_BUTTONS = 10;
extern GenericButton labour_priority_buttons[LABOUR_PRIORITY_MAX_BUTTONS];
extern int32_t labour_priority_choices;
// The labour page whole (panel, portrait, title and body), drawn under the priority dialog.
void labour_advisor_page_draw();
void labour_advisor_draw_categories();
void labour_priority_dialog_draw();
void labour_priority_dialog_highlight_draw();

extern SpriteButton festival_dialog_sprite_buttons[4];
extern GenericButton festival_dialog_buttons[8];
void festival_dialog_draw_background();
void festival_dialog_draw();

extern GenericButton salary_dialog_buttons[12];
void salary_dialog_draw();

extern GenericButton finance_dialog_45_buttons[7];
extern ImageButton finance_dialog_45_image_buttons[2];
void finance_dialog_45_draw();
void finance_dialog_45_buttons_draw();

extern GenericButton gift_dialog_buttons[5];
void gift_dialog_draw();
void gift_dialog_buttons_draw();

extern GenericButton dialog_76_buttons[3];
extern ImageButton dialog_76_image_buttons[2];
void dialog_76_draw_background();
void dialog_76_draw();
// The monument goods delivery dialog's resource and chosen amount (in loads, or units of a counted good).
int32_t monument_delivery_resource();
int32_t monument_delivery_amount();

// The advisor the chief advisor's detail screen offers (a field of the current city record; 0 none).
int32_t chief_detail_advisor();
void dialog_79_draw();
void dialog_80_draw();
