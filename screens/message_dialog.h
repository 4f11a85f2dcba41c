// The message dialog (screen 5), also shown over a message's video on screens 19 and 74.
#pragma once

#include <cstdint>

// Non-zero while the dialog shows a video.
extern int32_t message_video_playing;

void message_dialog_draw_background();
void message_dialog_draw_foreground();
void message_dialog_handle_input();
