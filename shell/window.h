// What the window procedure keeps for the rest of the program: the keys held and pressed, the mouse
// buttons and position of its messages, the developers' display flag. The window and its procedure are
// the program's (app/window.h); window_proc reaches the procedure through shell_hooks (the message box's
// own loop hands its messages on with it).
#pragma once

#include "platform/platform.h"

#include <cstdint>

extern int32_t ctrl_held;
extern int32_t shift_held;
extern uint8_t key_pressed_this_frame;
extern int32_t scroll_key_up;
extern int32_t scroll_key_right;
extern int32_t scroll_key_down;
extern int32_t scroll_key_left;
// Bit 0 left held, bit 1 right held.
extern uint8_t mouse_buttons;
// Button messages since the last mouse sample: bit 0 left down, bit 1 right down, bit 2 left up, bit 3
// right up. A press and a release that both come between two samples still reach the next one.
extern uint8_t mouse_button_edges;
constexpr uint8_t MOUSE_EDGE_LEFT_DOWN = 1;
constexpr uint8_t MOUSE_EDGE_RIGHT_DOWN = 2;
constexpr uint8_t MOUSE_EDGE_LEFT_UP = 4;
constexpr uint8_t MOUSE_EDGE_RIGHT_UP = 8;
extern uint8_t mouse_left_down_seen;
// Position of the last mouse message, window pixels.
extern int16_t mouse_message_x;
extern int16_t mouse_message_y;
// The developer display flag that F12 toggles (read by the city view).
extern int32_t dev_display_flag;

// Handles one message; the result is 0 for Escape's key-down, else 1 (also while the program has not
// put its window procedure in shell_hooks).
int32_t window_proc(const PlatMessage &message);
