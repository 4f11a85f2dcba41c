// What the screen input steps use of the shell: the mouse as sampled for this frame (position, held
// buttons and edges), the scroll direction, the back buffer and the quit request.
#pragma once

#include <cstdint>

enum MouseEdge : int32_t { MOUSE_RIGHT_PRESS = 0, MOUSE_RIGHT_RELEASE, MOUSE_LEFT_PRESS, MOUSE_LEFT_RELEASE };

bool screen_mouse_edge(MouseEdge edge);
// Clears an edge so that a release already acted on is not seen again by the screen returned to.
void screen_mouse_edge_clear(MouseEdge edge);
bool screen_mouse_left_held();
int32_t screen_mouse_x();
int32_t screen_mouse_y();
// The scroll direction of this frame (0..7, 8 none) for the camera and the empire map.
int32_t screen_edge_scroll_direction();
// The whole back buffer to 0.
void shell_backbuffer_clear();
// Asks the message loop to close the program.
void shell_quit_request();
