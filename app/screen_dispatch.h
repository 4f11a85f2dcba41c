// The screen state machine: the current screen id, the request to redraw its static picture, and the
// three per-frame passes (background, foreground, input) that dispatch on it.
#pragma once

#include <cstdint>

constexpr int32_t SCREEN_COUNT = 86;
// Ids from here on have no background routine.
constexpr int32_t SCREEN_BACKGROUND_COUNT = 84;

// 0..85. A screen change is always the pair: set current_screen_id, then screen_redraw_request = 1.
extern uint8_t current_screen_id;
// Non-zero: the next background pass redraws the screen's static picture (1 by screen changes, 1 or 2
// by the tooltips); the pass sets it back to 0.
extern uint8_t screen_redraw_request;
// 1: the simulation does not tick while the screen is shown. Ids 18 and 35 tick only over the city
// screen (the tick pacing tests them itself).
extern const int32_t screen_pause_table[SCREEN_COUNT];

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

// Whether the simulation may tick under the screen by the pause table; an id outside 0..85 holds it.
bool screen_holds_simulation(int32_t screen_id);
// Sets the current screen and requests a full redraw.
void screen_change(int32_t screen_id);

// Redraws the static picture of the screen when a redraw was requested or force is non-zero; while a
// tooltip is shown it redraws the tooltip's screen instead. Always leaves screen_redraw_request at 0.
void screen_draw_background(int32_t force);
// Draws what changes every frame on the current screen, then clears sprite_buttons_redraw_all.
void screen_draw_foreground();
// Reads the mouse for the current screen: its input steps in order until the first that consumes.
void screen_handle_input();
constexpr uint8_t SCREEN_ID_CITY = 1; // the city screen
