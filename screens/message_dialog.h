// The message dialog (screen 5), also shown over a message's video on screens 19 and 74.
#pragma once

#include <cstdint>

// Non-zero while the dialog shows a video.
extern int32_t message_video_playing;

void message_dialog_draw_background();
void message_dialog_draw_foreground();
void message_dialog_handle_input();

// What the dialog shows of a city message: its date, its two numbers and its template.
struct MessageDialogContext {
    int32_t year;
    int32_t month;
    int32_t param1;
    int32_t param2;
    int32_t message_type;
};
extern MessageDialogContext message_dialog_context;

// Opens the dialog (screen 5) for a template of the message file, remembering the screen to return to.
void message_show(int32_t message_type, int32_t param, int32_t has_phrases);
// Closes the dialog (stopping its video), returns to the remembered screen and requests a full redraw.
void message_close();
