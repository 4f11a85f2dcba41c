// The saved-game dialog (screen 13: save, load or delete a game of the current player) and the map
// dialog (screen 16: open or save a map file in the editor).
#pragma once

#include "gfx/buttons.h"

#include <cstddef>
#include <cstdint>

constexpr uint8_t SCREEN_FILE_DIALOG = 13;
constexpr uint8_t SCREEN_MAP_DIALOG = 16;
constexpr int32_t FILE_DIALOG_ROWS = 12;
// Frames the red not-found title stays.
constexpr uint8_t FILE_NOT_FOUND_FRAMES = 100;

enum FileDialogMode : uint8_t {
    FILE_DIALOG_SAVE = 0,
    FILE_DIALOG_LOAD = 1,
    FILE_DIALOG_DELETE = 2,
};

extern uint8_t file_dialog_mode;
extern int32_t file_list_first_row;
extern uint8_t file_not_found_countdown;
extern int32_t file_dialog_return_screen;
// The last saved, loaded or deleted game's name, without extension.
extern char last_game_name[65];

// Puts `name` into the field buffer of `size` bytes: cut at the field's end, always terminated, the rest
// zeroed.
void file_dialog_name_set(char *field, size_t size, const char *name);
// The path of a typed name: "<folder>\<name>.<extension>", the name cut at its first '.' and held to the
// file-name rules of the name fields (no path characters). False when no name is left.
bool file_dialog_path(const char *typed, const char *folder, const char *extension, char *out,
                      size_t out_size);

// Opens the saved-game dialog in a mode over the current player's saves; cancel returns to
// `return_screen`.
void file_dialog_open(uint8_t mode, int32_t return_screen);
// The editor's map dialogs.
void editor_map_open_dialog();
void editor_map_save_dialog();

void file_dialog_draw();
void map_dialog_draw();
// Sprite buttons and Enter (button_param1: 0 cancel, 1 OK).
void file_dialog_confirm();
void map_dialog_confirm();
// button_param1: 0 up, 1 down.
void file_dialog_scroll();
void file_dialog_scrollbar_click();
// A list row (button_param1 = row 0..11).
void file_dialog_pick();
