// Option dialogs, file dialogs, popups, the scenario editor's dialogs and the command window.
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

// Option dialogs over the city (screens 10, 11, 12), the difficulty dialog (69) and the question whether
// to keep a new display mode (62).
constexpr uint8_t SCREEN_DISPLAY_OPTIONS = 10;
constexpr uint8_t SCREEN_SOUND_OPTIONS = 11;
constexpr uint8_t SCREEN_SPEED_OPTIONS = 12;
constexpr uint8_t SCREEN_KEEP_DISPLAY_MODE = 62;
constexpr uint8_t SCREEN_DIFFICULTY = 69;
// The keep-mode question reverts the switch when it is left unanswered this long (ms).
constexpr int32_t DISPLAY_MODE_CONFIRM_MS = 10000;
// Starting funds in percent by difficulty 0..4.
extern const int32_t difficulty_funds_percent[5];

// The city screen's picture behind the option dialogs.
void option_dialog_draw_background();

extern GenericButton display_options_buttons[5];
void display_options_draw();

extern GenericButton sound_options_buttons[6];
extern ImageButton sound_options_image_buttons[8];
// 0 when a dialog opens, 50 once its body was drawn; the arrows show while it exceeds 20.
extern int32_t display_options_opened;
extern int32_t sound_options_opened;
extern int32_t speed_options_opened;
void sound_options_draw();

extern GenericButton speed_options_buttons[2];
extern ImageButton speed_options_image_buttons[4];
void speed_options_draw();

extern ImageButton difficulty_image_buttons[2];
// The OK button under the difficulty's name, which closes the dialog as a right click does.
extern GenericButton difficulty_buttons[1];
void difficulty_dialog_draw();
// Lowers the mission difficulty kept in the current city record to the setting when it is above it.
void city_mission_difficulty_limit(int32_t difficulty);

extern GenericButton keep_display_mode_buttons[1];
// Frame time (ms) when the keep-mode question opened, and the screen it returns to.
extern int32_t display_mode_switch_time;
extern int32_t display_mode_return_screen;
void keep_display_mode_draw();
void keep_display_mode_button_draw();
// Screen 62's timer: reverts when the question ran past its time.
void display_mode_timeout_check();
void display_mode_keep();
void display_mode_revert();

// Openers (the Options menu) and the dialogs' callbacks; callbacks read button_param1.
void display_options_open();
void sound_options_open();
void speed_options_open();
void difficulty_options_open();
void display_window_toggle();
void display_resolution_choose();
void option_dialog_close();
void sound_toggle();
void music_volume_step();
void speech_volume_step();
void effects_volume_step();
void ambient_volume_step();
void sound_options_cancel();
void game_speed_step();
void scroll_speed_step();
void speed_options_cancel();
void difficulty_step();
// Back to the city; the mission's recorded difficulty follows a lowered setting.
void difficulty_dialog_close();

extern GenericButton file_dialog_buttons[12];
extern SpriteButton file_dialog_sprite_buttons[4];
extern int32_t file_dialog_return_screen;
void file_dialog_draw();
void file_dialog_confirm();
void file_dialog_scrollbar_click();
void map_dialog_draw();
void map_dialog_confirm();

// The numeric entry pad (screen 14): its position, target, the value typed and the screen it returns to.
extern GenericButton numeric_entry_buttons[12];
extern int32_t numeric_entry_x;
extern int32_t numeric_entry_y;
extern int32_t numeric_entry_return_screen;
extern int32_t numeric_entry_value;
extern int32_t numeric_entry_digits;
void numeric_entry_draw(int32_t x, int32_t y);
// kind 1, 2 or 4 names which of the three targets is written; special mode 1 chooses an atlas region,
// 2 an empire.
void numeric_entry_open(int32_t x, int32_t y, int32_t kind, uint8_t *byte_target, int16_t *short_target,
                        int32_t *int_target, int32_t special_mode);
void numeric_entry_open_int(int32_t x, int32_t y, int32_t *target, void (*callback)());
void numeric_entry_open_short(int32_t x, int32_t y, int16_t *target, void (*callback)());
void numeric_entry_open_byte(int32_t x, int32_t y, uint8_t *target, void (*callback)());

// The selection list (screen 15, or 72 from the empire editor).
constexpr int32_t SELECT_LIST_MAX_ENTRIES = 78;
constexpr int32_t SELECT_LIST_PER_COLUMN = 26;
extern GenericButton select_list_cells[SELECT_LIST_MAX_ENTRIES];
extern int32_t select_list_x;
extern int32_t select_list_y;
extern int32_t select_list_count;
extern int32_t select_list_return_screen;
extern int32_t select_list_values[SELECT_LIST_MAX_ENTRIES];
void select_list_popup_draw(int32_t x, int32_t y, int32_t count);
void select_list_popup_open(int32_t x, int32_t y, int32_t count, int32_t text_group, int32_t first_text,
                            uint8_t *byte_target, int16_t *short_target, int32_t *int_target,
                            int32_t special_mode, int32_t target_kind, int32_t values_preset,
                            void (*callback)(), int32_t empire_editor_list, int32_t per_column);
// True for the frames after the list opened or picked, when its cells take no click.
bool select_list_click_guarded();
// The cell's callback: entry button_param1 is stored in the target.
void select_list_pick();

// Editor entries of the menu bar that open the editor's own dialogs.
void editor_new_map_choose();
void editor_map_open_dialog();
void editor_map_save_dialog();
void editor_atlas_region_choose();
void editor_atlas_region_write();

extern GenericButton editor_dialog_22_buttons[2];
extern GenericButton editor_dialog_25_buttons[3];
extern GenericButton editor_dialog_27_buttons[48];
extern GenericButton editor_dialog_28_buttons[18];
extern GenericButton editor_dialog_36_buttons[16];
extern GenericButton editor_dialog_37_buttons[12];
extern GenericButton editor_dialog_70_buttons[20];
extern GenericButton editor_dialog_75_buttons[18];
extern GenericButton editor_dialog_78_buttons[61];
void start_year_dialog_draw();
void flood_dialog_draw();
void allowed_buildings_draw();
void goals_draw();
void editor_dialog_36_draw();
void scenario_settings_draw();
void gods_dialog_draw();
void monuments_goal_draw();
void trade_prices_draw();

// The command window (screen 85).
void command_window_open();
void command_window_draw();
void command_window_input();
void command_window_cancel();
