// The confirm popup (screen 63): a title and a message of text group 5 with OK and Cancel buttons; on
// an answer it returns to the previous screen and calls the caller's callback, which reads the answer.
#pragma once

#include "gfx/buttons.h"

#include <cstdint>

constexpr uint8_t SCREEN_CONFIRM_POPUP = 63;
constexpr int32_t CONFIRM_POPUP_TEXT_GROUP = 5;
constexpr int32_t CONFIRM_POPUP_BUTTON_GROUP = 365;
constexpr int32_t CONFIRM_POPUP_WIDTH = 480; // pixels: 30 x 10 tiles
constexpr int32_t CONFIRM_POPUP_WRAP_WIDTH = 420;
constexpr uint16_t CONFIRM_POPUP_TEXT_COLOUR = 0x0000;

extern int32_t confirm_popup_x;
extern int32_t confirm_popup_y;
// The screen that was current when a popup or a similar keep-the-previous-screen dialog opened.
extern int32_t popup_return_screen;
extern int32_t confirm_popup_message;
extern ButtonCallback confirm_popup_callback;
extern int32_t confirm_popup_button_count; // 0..2
// 1 when the player confirmed, 0 otherwise; the callback reads it.
extern uint8_t confirm_result;
// OK first, then Cancel; relative to the popup origin.
extern SpriteButton confirm_popup_buttons[2];

// The popup's origin for the display size: the dialog origin + (80, 80). Set at every opening and after
// the display size changed.
void confirm_popup_place();
// message: the title's text number in group 5 (the body is the next one); button count 0..2.
void confirm_popup_open(int32_t message, ButtonCallback callback, int32_t button_count);
void confirm_popup_draw_background();
void confirm_popup_draw_buttons();
void confirm_popup_handle_mouse();
void confirm_popup_handle_mouse(const ButtonMouse &mouse);
void confirm_popup_yes();
void confirm_popup_no();
