// Drives the current screen for one frame as the frame driver does, with a given mouse.
#pragma once

#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "app/window.h"
#include "gfx/buttons.h"
#include "shell/mouse.h"

inline ButtonMouse mouse_at(int32_t x, int32_t y)
{
    ButtonMouse m{};
    m.x = x;
    m.y = y;
    return m;
}

// The foreground pass (some screens read their buttons there), then the input pass; the mouse is left
// idle afterwards.
inline void run_screen(const ButtonMouse &m)
{
    mouse_state = MouseState{};
    mouse_state.x = m.x;
    mouse_state.y = m.y;
    mouse_state.left_held = m.left_held;
    mouse_state.right_held = m.right_held;
    mouse_state.left_pressed = m.left_pressed;
    mouse_state.right_pressed = m.right_pressed;
    mouse_state.left_released = m.left_released;
    mouse_state.right_released = m.right_released;
    mouse_left_down_seen = m.left_down_message_seen;
    frame_screen_drawn_update();
    screen_draw_foreground();
    screen_handle_input();
    mouse_state = MouseState{};
    mouse_left_down_seen = 0;
}
