// The modal message box (screen 84): a nested message loop that shows a title, a text and one to three
// buttons until one is pressed, and returns that button's code.
#pragma once

#include "gfx/buttons.h"

#include <cstdint>

constexpr uint8_t SCREEN_MESSAGE_BOX = 84;
constexpr int32_t MESSAGE_BOX_MAX_BUTTONS = 3;
// Text group of the button labels.
constexpr int32_t MESSAGE_BOX_LABEL_GROUP = 18;
constexpr uint16_t MESSAGE_BOX_TEXT_COLOUR = 0x0000;

// The codes message_box_run returns.
enum MessageBoxAnswer : int32_t {
    MESSAGE_BOX_ANSWER_NONE = -1, // no button pressed yet (a frame's result)
    MESSAGE_BOX_ANSWER_OK = 1,
    MESSAGE_BOX_ANSWER_CANCEL = 2,
    MESSAGE_BOX_ANSWER_ABORT = 3,
    MESSAGE_BOX_ANSWER_RETRY = 4,
    MESSAGE_BOX_ANSWER_IGNORE = 5,
    MESSAGE_BOX_ANSWER_YES = 6,
    MESSAGE_BOX_ANSWER_NO = 7,
};

// Button sets by flags & 0xF: 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel, any other OK.
struct MessageBoxButtonSet {
    int32_t count;
    int32_t label[MESSAGE_BOX_MAX_BUTTONS];  // text numbers in group 18
    int32_t answer[MESSAGE_BOX_MAX_BUTTONS]; // MessageBoxAnswer
};
const MessageBoxButtonSet &message_box_button_set(int32_t flags);

// The buttons' rectangles are absolute screen coordinates, filled in while drawing.
extern GenericButton message_box_buttons[MESSAGE_BOX_MAX_BUTTONS];
extern int32_t message_box_button_count;
extern uint8_t message_box_clicked;
extern int32_t message_box_clicked_index;

// Tests and headless runs can answer the box instead of its loop: with a hook set, message_box_run
// returns the hook's answer at once.
using MessageBoxAnswerHook = int32_t (*)(const char *title, const char *text, int32_t flags);
void message_box_set_answer_hook(MessageBoxAnswerHook hook);

// Runs the box's own loop until a button is pressed or the quit message arrives, then restores the
// screen. The result is the button's code; on quit the last frame's result (-1), or 0 when no frame ran,
// and the quit message is posted again so that the enclosing loop ends too. Without the window (after the
// message loop ended) the box is not shown and the result is 0.
int32_t message_box_run(const char *title, const char *text, int32_t flags);
// One pass of the loop: sample the mouse, draw, handle input, present. The code of a button clicked in
// an earlier frame, else -1.
int32_t message_box_frame(const char *title, const char *text, int32_t flags);
// Draws the box and lays out its buttons; the code of the clicked button, else -1.
int32_t message_box_draw(const char *title, const char *text, int32_t flags);
// Screen 84's input routine.
void message_box_handle_input();
void message_box_handle_input(const ButtonMouse &mouse);
// The buttons' callback: remembers button_param1 as the clicked button.
void message_box_button_clicked();
