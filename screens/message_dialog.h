// The message dialog (screen 5): one message of the message file with its title, pictures and rich-text
// body, scrolling, links with a way back, and for city messages their date line, figures, advisor or
// go-to button and answer buttons; also shown over a message's video on screens 19 and 74.
#pragma once

#include "gfx/buttons.h"

#include <cstdint>

constexpr int32_t MESSAGE_DIALOG_SCREEN = 5;
constexpr int32_t MESSAGE_HISTORY_SIZE = 200;
// Links deeper than this still open but are not remembered for the back button.
constexpr int32_t MESSAGE_HISTORY_KEPT = 199;
constexpr int32_t MESSAGE_BODY_BUFFER = 1000;
constexpr int32_t MESSAGE_TITLE_BUFFER = 200;
// Template kinds and city message types the dialog reads.
constexpr int16_t MESSAGE_KIND_HELP = 0;
constexpr int16_t MESSAGE_KIND_CITY = 2;
constexpr int16_t MESSAGE_TYPE_GO_TO = 1;
constexpr int16_t MESSAGE_TYPE_REQUEST = 2;
constexpr int16_t MESSAGE_TYPE_MOOD = 3;
constexpr int16_t MESSAGE_TYPE_NO_DATE = 4;
constexpr int16_t MESSAGE_TYPE_TRADE_CITY = 5;
constexpr int16_t MESSAGE_TYPE_MONEY = 6;
constexpr int16_t MESSAGE_TYPE_LOCATED = 7;
// The category of the shown city message (message_dialog_advisor): 8 offers the answer buttons.
constexpr int32_t MESSAGE_CATEGORY_ANSWERS = 8;

// Non-zero while the dialog shows a video.
extern int32_t message_video_playing;
// 1 while the shown message is one the game popped up by itself, not one the player opened.
extern int32_t message_popped_up;

// What the dialog shows of a city message: its date, its two numbers and its template.
struct MessageDialogContext {
    int32_t year;
    int32_t month;
    int32_t param1;
    int32_t param2;
    int32_t message_type;
};
extern MessageDialogContext message_dialog_context;

struct MessageHistoryEntry {
    int32_t message;
    int32_t scroll_row;
};

// The one dialog: what is shown, the layout measured from the template, scrolling and history.
struct MessageDialogState {
    int32_t message;
    int32_t param;
    uint8_t from_city_message;
    int16_t link_flags; // answer buttons: 1 first, 2 second, 4 third
    int32_t video;
    uint8_t previous_screen;
    MessageHistoryEntry history[MESSAGE_HISTORY_SIZE];
    int32_t depth;
    int32_t scroll_row;
    int32_t row_count;
    uint8_t measured; // the rows were counted since the last open, link or back
    int32_t scroll_range;
    int32_t visible_rows;
    int32_t box_rows;
    int32_t box_width; // blocks
    int32_t text_box_left;
    int32_t text_top;
    int32_t header;
    int32_t x;
    int32_t y;
    uint8_t thumb_dragging;
    int32_t thumb_offset;
    int32_t body_font;
    int32_t link_font;
};
extern MessageDialogState message_dialog;

extern SpriteButton message_back_button[1];
extern SpriteButton message_close_button[1];
extern SpriteButton message_scroll_buttons[2];
extern SpriteButton message_help_button[1];
extern SpriteButton message_go_to_button[1];
extern SpriteButton message_advisor_buttons[4];
extern GenericButton message_answer_buttons[3];

void message_dialog_draw_background();
void message_dialog_draw_foreground();
void message_dialog_handle_input();

// Opens the dialog (screen 5) for a template of the message file, remembering the screen to return to; a
// number outside the message file opens nothing.
void message_show(int32_t message_type, int32_t param, int32_t has_phrases);
// Closes the dialog (stopping its video), returns to the remembered screen and requests a full redraw.
void message_close();
void message_back();
// button_param1: 0 up, 1 down.
void message_scroll_step();
bool message_scroll_thumb_drag();
void message_scroll_thumb_draw();
// Opens the link's target from inside the dialog (the current message goes on the history).
void message_follow_link(int32_t target);
// The answer buttons: the first refuses, the second postpones, the third accepts.
void message_answer_first();
void message_answer_second();
void message_answer_third();
