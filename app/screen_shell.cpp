// The shell services of the screen input steps over this frame's mouse state.
#include "app/screen_shell.h"

#include "app/screen_shell_state.h"

ScreenShellState screen_shell_state;

bool screen_mouse_edge(MouseEdge edge)
{
    return screen_shell_state.edges[edge] != 0;
}

void screen_mouse_edge_clear(MouseEdge edge)
{
    screen_shell_state.edges[edge] = 0;
}

bool screen_mouse_left_held()
{
    return screen_shell_state.left_held != 0;
}

int32_t screen_mouse_x()
{
    return screen_shell_state.x;
}

int32_t screen_mouse_y()
{
    return screen_shell_state.y;
}

int32_t screen_edge_scroll_direction()
{
    return 8;
}

void shell_backbuffer_clear() {}

void shell_quit_request()
{
    screen_shell_state.quit_requested = 1;
}
