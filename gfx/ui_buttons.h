// Control tables: generic, image and sprite buttons with their hit tests, and the menu bar.
#pragma once

#include "gfx/button_params.h"

#include <cstdint>

// Callbacks take no arguments; they read button_param1 and button_param2.
using ButtonCallback = void (*)();

// An invisible rectangle the screen draws itself; x1 <= mouse x < x2 and y1 <= mouse y < y2, relative
// to the table origin. Trigger kinds: 1 a press of either button, 3 a release of either, 4 a left press.
struct GenericButton {
    int16_t x1, y1, x2, y2;
    ButtonCallback left_callback;
    ButtonCallback right_callback;
    uint8_t kind;
    int32_t param1;
    int32_t param2;
};

// A size x size square drawn from an image id (the image before it is the pressed picture).
struct ImageButton {
    int16_t x, y;
    int16_t image_id;
    int16_t size;
    ButtonCallback callback;
    uint8_t press_countdown;
    uint8_t repeat_step;
    uint8_t kind;
    int32_t param1;
    int32_t param2;
};

// A button drawn from a sprite group: base (normal), base + 1 (lit), base + 2 (pressed), base + 3
// (disabled). Kinds: 2 radio, 4 momentary, 6 fires every frame while held.
struct SpriteButton {
    int16_t x, y, width, height;
    int16_t kind;
    int16_t group;
    int16_t image_offset;
    ButtonCallback left_callback;
    ButtonCallback right_callback;
    uint8_t enabled;
    uint8_t press_timer;
    uint8_t hover_countdown;
    uint8_t flash_state;
    int32_t param1;
    int32_t param2;
};

// One title of a menu bar with its drop-down.
struct MenuBarEntry {
    int16_t x_start, x_end;
    int32_t text_group;
    int32_t item_count;
};

// The four-entry menu bars of the game and of the editor.
constexpr int32_t MENU_BAR_ENTRIES = 4;
extern MenuBarEntry menu_bar_game[MENU_BAR_ENTRIES];
extern MenuBarEntry menu_bar_editor[MENU_BAR_ENTRIES];

// 1-based index of the generic button under the mouse, 0 none.
int32_t generic_button_at(int32_t x, int32_t y, GenericButton *buttons, int32_t count);
// Runs the callback of a button whose trigger fired; non-zero when one did.
int32_t generic_buttons_handle_mouse(int32_t x, int32_t y, GenericButton *buttons, int32_t count);
// Applies the screen's layout overrides to the table once and returns the hovered index it was given.
int32_t layout_buttons_apply(int32_t x, int32_t y, GenericButton *buttons, int32_t count, int32_t hovered);

void sprite_buttons_draw(int32_t x, int32_t y, SpriteButton *buttons, int32_t count);
// Non-zero when a button was clicked or repeated and its callback ran.
int32_t sprite_buttons_handle_mouse(int32_t x, int32_t y, SpriteButton *buttons, int32_t count);
// Stores first_id + i of the sprite button under the mouse for the tooltips.
void sprite_buttons_hover_index(int32_t x, int32_t y, SpriteButton *buttons, int32_t count, int32_t first_id);

void image_buttons_draw(int32_t x, int32_t y, ImageButton *buttons, int32_t count);
// Non-zero when a button was handled (press, toggle, repeat, release by kind).
int32_t image_buttons_handle_mouse(int32_t x, int32_t y, ImageButton *buttons, int32_t count);
void image_buttons_hover_index(int32_t x, int32_t y, ImageButton *buttons, int32_t count, int32_t first_id);

// 1-based index of the menu title under the mouse, 0 none.
int32_t menu_bar_title_at(MenuBarEntry *bar, int32_t count);
// A click over a title opens its drop-down (screen 3); non-zero when it did.
int32_t menu_open_on_click(MenuBarEntry *bar, int32_t count);
// The open drop-down: hover and click; non-zero when the mouse was taken.
int32_t menu_bar_handle_mouse(MenuBarEntry *bar, int32_t count);
void menu_dropdown_draw();
// Closes the open menu and returns to the screen it was opened from.
void menu_close();

// The view rotation control of the side panel; non-zero when it took the mouse.
int32_t rotate_control_handle_mouse();

// The confirm popup (screen 63).
void confirm_popup_draw_background();
void confirm_popup_draw_buttons();
void confirm_popup_handle_mouse();

constexpr int32_t MESSAGE_BOX_MAX_BUTTONS = 3;
// The modal message box's buttons (screen 84); their rectangles are absolute screen coordinates.
extern GenericButton message_box_buttons[MESSAGE_BOX_MAX_BUTTONS];
extern int32_t message_box_button_count;
