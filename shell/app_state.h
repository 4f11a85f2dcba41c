// The program's run state that the screens and the message box's own loop read or set: whether the
// window is active, whether the program paused itself, and a request to quit.
#pragma once

#include <cstdint>

// 0 nothing asked; 1 a screen asked the program to quit (the loop then posts a close message);
// 3 the window has received the close message.
extern uint8_t quit_request;
// Non-zero while the window is active and the display usable.
extern int32_t app_active;
// Non-zero after app_pause (a lost surface that could not be restored, or a minimised window).
extern int32_t app_paused;
