// The city message list window (screen 17): the list drawn over the city, its buttons, scrolling and
// the thumb drag.
#pragma once

#include "gfx/buttons.h"

#include <cstdint>

constexpr uint8_t SCREEN_MESSAGE_LIST = 17;
// Texts of the window (text group 63): title, empty list, two column headings, hint, delete-read caption.
constexpr int32_t MESSAGE_LIST_TEXT_GROUP = 63;
constexpr int32_t MONTH_NAME_TEXT_GROUP = 25;
// Interface pictures: the message icons (+14 unread, +15 read, +2 located, +4 kept) and the scroll thumb;
// the help (images 0..3) and close (4..7) buttons' group; the arrows' group.
constexpr int32_t MESSAGE_ICON_GROUP = 398;
constexpr int32_t MESSAGE_LIST_THUMB_IMAGE = 30;
constexpr int16_t MESSAGE_LIST_BUTTON_GROUP = 403;
constexpr int32_t SCROLL_ARROW_GROUP = 430; // pressed up, up, pressed down, down
constexpr int32_t MESSAGE_LIST_ROWS = 10;

// Window geometry relative to the dialog origin: the window (30 x 22 blocks) 32 pixels down, the inset box
// (26 x 13 blocks) at (16, 102).
constexpr int32_t MESSAGE_LIST_WINDOW_DY = 32;
constexpr int32_t MESSAGE_LIST_BOX_DX = 16;
constexpr int32_t MESSAGE_LIST_BOX_DY = 102;
constexpr int32_t MESSAGE_LIST_ROW_STEP = 20;

// The window's control tables: help and close (at the window), the two arrows (at the box); the 10 rows
// (at the box + (0, 4)) and the delete-read button (at the window + (100, 312)).
extern SpriteButton message_list_buttons[2];
extern ImageButton message_list_arrow_buttons[2];
extern GenericButton message_list_row_buttons[MESSAGE_LIST_ROWS];
extern GenericButton message_list_delete_read_button[1];

void city_message_list_draw_background();
void city_message_list_draw();
void city_message_list_handle_input();

// Control callbacks; each reads button_param1.
void city_message_help();
void screen_close_to_city();
void city_message_list_scroll();     // 0 up, 1 down
void city_message_list_open_row();   // row 0..9 below the first visible one
void city_message_list_delete_row(); // row 0..9
void city_message_list_delete_read();
// Takes the mouse while the left button drags the thumb; true when it did.
bool city_message_list_thumb_drag();
