// The shell services of the screen input steps over the frame's mouse sample.
#include "shell/screen_shell.h"

#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/mouse.h"

namespace
{
// Gives screen code access to the frame's shared mouse sample, the scroll direction and the quit
// flag. Testing and clearing an edge both go through the one flag chosen here, so a cleared edge
// is gone for every reader of mouse_state.
uint8_t *edge_flag(MouseEdge edge)
{
    switch (edge) {
    case MOUSE_RIGHT_PRESS:
        return &mouse_state.right_pressed;
    case MOUSE_RIGHT_RELEASE:
        return &mouse_state.right_released;
    case MOUSE_LEFT_PRESS:
        return &mouse_state.left_pressed;
    case MOUSE_LEFT_RELEASE:
        return &mouse_state.left_released;
    }
    return &mouse_state.left_released;
}
} // namespace

bool screen_mouse_edge(MouseEdge edge)
{
    return *edge_flag(edge) != 0;
}

void screen_mouse_edge_clear(MouseEdge edge)
{
    *edge_flag(edge) = 0;
}

bool screen_mouse_left_held()
{
    return mouse_state.left_held != 0;
}

int32_t screen_mouse_x()
{
    return mouse_state.x;
}

int32_t screen_mouse_y()
{
    return mouse_state.y;
}

int32_t screen_edge_scroll_direction()
{
    return edge_scroll_direction();
}

void shell_backbuffer_clear()
{
    backbuffer_clear();
}

void shell_quit_request()
{
    // Only sets the flag; nothing is closed here.
    quit_request = 1;
}
