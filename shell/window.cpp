// The key and mouse state the window procedure keeps, and the way to the procedure itself.
#include "shell/window.h"

#include "shell/hooks.h"

int32_t ctrl_held;
int32_t shift_held;
uint8_t key_pressed_this_frame;
int32_t scroll_key_up;
int32_t scroll_key_right;
int32_t scroll_key_down;
int32_t scroll_key_left;
uint8_t mouse_buttons;
uint8_t mouse_button_edges;
uint8_t mouse_left_down_seen;
int16_t mouse_message_x;
int16_t mouse_message_y;
int32_t dev_display_flag;

int32_t window_proc(const PlatMessage &message)
{
    return shell_hooks.window_proc ? shell_hooks.window_proc(message) : 1;
}
