// The screen state machine's state: the current screen id, the request to redraw its static picture,
// the screen change, and what the input pass leaves for the draw routines (the buttons under the mouse).
// The three passes that dispatch on the id are the program's (app/screen_dispatch.h).
#pragma once

#include <cstdint>

constexpr int32_t SCREEN_COUNT = 86;

// 0..85. A screen change is always the pair: set current_screen_id, then screen_redraw_request = 1.
extern uint8_t current_screen_id;
// Non-zero: the next background pass redraws the screen's static picture (1 by screen changes, 1 or 2
// by the tooltips); the pass sets it back to 0.
extern uint8_t screen_redraw_request;

// The 1-based index of the generic button under the mouse in the screen's main table and in a second
// table (0 none); written by the input pass, read by the draw routines to highlight.
extern int32_t hovered_button_index;
extern int32_t hovered_button_index_2;
// A third hover index, used by the trade good dialog (screen 40).
extern int32_t hovered_button_index_3;
// Sprite button, image button and menu title under the mouse, for the tooltips; cleared by every input
// pass before the screen's hover steps set them.
extern int32_t sprite_button_hover_id;
extern int32_t image_button_hover_id;
extern int32_t menu_title_hover_index;
// The sampled mouse position, copied at the start of the input pass for the button hit tests.
extern int32_t button_mouse_x;
extern int32_t button_mouse_y;
// While set (or while a redraw is requested) sprite button tables draw every button, not only changed
// ones; the foreground pass clears it at its end.
extern uint8_t sprite_buttons_redraw_all;

// Sets the current screen and requests a full redraw.
void screen_change(int32_t screen_id);

// Redraws the static picture of the screen when a redraw was requested or force is non-zero; while a
// tooltip is shown it redraws the tooltip's screen instead. Always leaves screen_redraw_request at 0.
// The pass is the program's, reached through shell_hooks.
void screen_draw_background(int32_t force);
constexpr uint8_t SCREEN_ID_CITY = 1; // the city screen
