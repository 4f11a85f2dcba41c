// Option dialogs, file dialogs, popups, the scenario editor's dialogs and the command window.
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

extern GenericButton display_options_buttons[5];
void display_options_draw();

extern GenericButton sound_options_buttons[6];
extern ImageButton sound_options_image_buttons[8];
// The number of volume rows; the volume arrows show when it exceeds 20.
extern int32_t sound_options_volume_rows;
void sound_options_draw();

extern GenericButton speed_options_buttons[2];
extern ImageButton speed_options_image_buttons[4];
void speed_options_draw();

extern ImageButton difficulty_image_buttons[2];
void difficulty_dialog_draw();
// Lowers the mission difficulty kept in the current city record to the setting when it is above it.
void city_mission_difficulty_limit(int32_t difficulty);

extern GenericButton keep_display_mode_buttons[1];
// Clock time (ms) of the last display mode change.
extern int32_t display_mode_changed_time;
void keep_display_mode_draw();
void keep_display_mode_button_draw();
void display_mode_revert();

extern GenericButton file_dialog_buttons[12];
extern SpriteButton file_dialog_sprite_buttons[4];
extern int32_t file_dialog_return_screen;
void file_dialog_draw();
void file_dialog_confirm();
void file_dialog_scrollbar_click();
void map_dialog_draw();
void map_dialog_confirm();

extern GenericButton numeric_entry_buttons[12];
extern int32_t numeric_entry_x;
extern int32_t numeric_entry_y;
extern int32_t numeric_entry_return_screen;
void numeric_entry_draw(int32_t x, int32_t y);

constexpr int32_t SELECT_LIST_MAX_ENTRIES = 78;
extern GenericButton select_list_cells[SELECT_LIST_MAX_ENTRIES];
extern int32_t select_list_x;
extern int32_t select_list_y;
extern int32_t select_list_count;
extern int32_t select_list_return_screen;
void select_list_popup_draw(int32_t x, int32_t y, int32_t count);

extern GenericButton editor_dialog_22_buttons[2];
extern GenericButton editor_dialog_25_buttons[3];
extern GenericButton editor_dialog_27_buttons[48];
extern GenericButton editor_dialog_28_buttons[18];
extern GenericButton editor_dialog_36_buttons[16];
extern GenericButton editor_dialog_37_buttons[12];
extern GenericButton editor_dialog_70_buttons[20];
extern GenericButton editor_dialog_75_buttons[18];
extern GenericButton editor_dialog_78_buttons[61];
void editor_dialog_22_draw();
void editor_dialog_25_draw();
void editor_dialog_27_draw();
void editor_dialog_28_draw();
void editor_dialog_36_draw();
void editor_dialog_37_draw();
void editor_dialog_70_draw();
void editor_dialog_75_draw();
void editor_dialog_78_draw();

void debug_command_window_draw();
void debug_command_window_input();
