// The modal message box: its nested message loop, its drawing and its buttons.
#include "gfx/message_box.h"

#include "gfx/font.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "shell/window.h"

// Shows a modal box by running a nested message loop until a button is clicked or the quit message
// arrives. Each frame draws first, which lays out the button rectangles, and then tests the mouse
// against them. A click reaches the callback, which stores the button's index, and the next
// frame's draw turns that index into an answer code. The click state, rectangles and count are
// globals, so there is room for one box at a time.
GenericButton message_box_buttons[MESSAGE_BOX_MAX_BUTTONS] = {
    {0, 0, 0, 0, message_box_button_clicked, button_none, GENERIC_PRESS_EITHER, 0, 0},
    {0, 0, 0, 0, message_box_button_clicked, button_none, GENERIC_PRESS_EITHER, 1, 0},
    {0, 0, 0, 0, message_box_button_clicked, button_none, GENERIC_PRESS_EITHER, 2, 0},
};
int32_t message_box_button_count;
uint8_t message_box_clicked;
int32_t message_box_clicked_index;

namespace
{

// clang-format off
const MessageBoxButtonSet button_sets[6] = {
    {1, {3, 0, 0},   {MESSAGE_BOX_ANSWER_OK, 0, 0}},
    {2, {3, 2, 0},   {MESSAGE_BOX_ANSWER_OK, MESSAGE_BOX_ANSWER_CANCEL, 0}},
    {3, {10, 9, 11}, {MESSAGE_BOX_ANSWER_ABORT, MESSAGE_BOX_ANSWER_RETRY, MESSAGE_BOX_ANSWER_IGNORE}},
    {3, {1, 0, 2},   {MESSAGE_BOX_ANSWER_YES, MESSAGE_BOX_ANSWER_NO, MESSAGE_BOX_ANSWER_CANCEL}},
    {2, {1, 0, 0},   {MESSAGE_BOX_ANSWER_YES, MESSAGE_BOX_ANSWER_NO, 0}},
    {2, {9, 2, 0},   {MESSAGE_BOX_ANSWER_RETRY, MESSAGE_BOX_ANSWER_CANCEL, 0}},
};
// clang-format on

void post(int32_t type)
{
    PlatMessage m{};
    m.type = type;
    plat_post_message(m);
}

} // namespace

const MessageBoxButtonSet &message_box_button_set(int32_t flags)
{
    // The low four bits pick the set and higher bits are ignored: 0x24 gives 4, Yes/No, while 6
    // falls back to set 0, a lone OK.
    const int32_t set = flags & 0xF;
    return set >= 1 && set <= 5 ? button_sets[set] : button_sets[0];
}

namespace
{
MessageBoxAnswerHook answer_hook;
}

void message_box_set_answer_hook(MessageBoxAnswerHook hook)
{
    answer_hook = hook;
}

int32_t message_box_run(const char *title, const char *text, int32_t flags)
{
    // With a hook set, neither the screen id nor the click state is touched; a null hook brings
    // the loop back.
    if (answer_hook)
        return answer_hook(title, text, flags);
    // Without its window (the program is ending) no message would ever come to answer the box: its loop
    // would wait for ever. It is not shown.
    if (!plat_window_exists())
        return 0;
    const uint8_t previous_screen = current_screen_id;
    current_screen_id = SCREEN_MESSAGE_BOX;
    // Drawing leaves this flag set once it has returned an answer, so without the reset the next
    // box could answer itself on its first frame.
    message_box_clicked = 0;
    int32_t result = 0;
    for (;;) {
        bool done = false;
        PlatMessage m{};
        // One message is taken per pass, and a frame runs only when the queue is empty.
        if (plat_peek_message(&m, true)) {
            if (m.type == PLAT_MSG_QUIT) {
                // The enclosing loop must see the quit too, or it would go on without a window.
                post(PLAT_MSG_QUIT);
                break;
            }
            window_proc(m);
        } else if (app_paused || !app_active) {
            plat_wait_message(0);
        } else {
            result = message_box_frame(title, text, flags);
            done = result != MESSAGE_BOX_ANSWER_NONE;
        }
        // Tested before leaving on an answer, so a request raised during the last frame is still
        // passed on; clearing it keeps the close from being posted twice.
        if (quit_request == 1) {
            post(PLAT_MSG_CLOSE);
            quit_request = 0;
        }
        if (done)
            break;
    }
    // Reached on an answer and on quit alike; the redraw request makes the screen underneath paint
    // over the box.
    current_screen_id = previous_screen;
    screen_redraw_request = 1;
    return result;
}

int32_t message_box_frame(const char *title, const char *text, int32_t flags)
{
    mouse_sample();
    // Screen 84 has no background of its own: the background pass only takes the redraw request.
    screen_redraw_request = 0;
    // Must come before input, which needs this frame's rectangles. The result is therefore settled
    // before a new click is seen, and a click is answered one frame later.
    const int32_t result = message_box_draw(title, text, flags);
    message_box_handle_input();
    display_present(0);
    mouse_clear_frame_flags();
    cursor_set(0);
    return result;
}

int32_t message_box_draw(const char *title, const char *text, int32_t flags)
{
    if (!title)
        title = "";
    if (!text)
        text = "";
    const int32_t W = display_state.width;
    const int32_t H = display_state.height;
    const int32_t body = font_id(FONT_GROUP_BODY);
    const int32_t title_width = text_width(title, font_id(FONT_GROUP_TITLE));
    const int32_t text_w = text_width(text, body);
    // The wider string sets the box size. On a 640 x 480 screen with w = 200, b is 220, x is 210,
    // y is 190, and the panel is 220 / 16 + 1 = 14 tiles wide.
    const int32_t w = title_width > text_w ? title_width : text_w;
    const int32_t b = w + 20;
    const int32_t x = W / 2 - b / 2;
    const int32_t y = H / 2 - 50;

    panel_draw(x, y, b / PANEL_TILE + 1, 7);
    inset_box_draw(x + 8, y + 5, b / PANEL_TILE, 2);
    text_draw_centered(title, x + 16, y + 10, b, font_id(FONT_GROUP_LARGE_TITLE), MESSAGE_BOX_TEXT_COLOUR);
    text_draw_centered(text, x + 5, y + 48, w + 10, body, MESSAGE_BOX_TEXT_COLOUR);

    const MessageBoxButtonSet &set = message_box_button_set(flags);
    const int32_t bw = b / 3;
    // Centres the row of buttons: with b = 220, bw is 73, so two buttons start at 320 - 2 * 36 =
    // 248 and three at 212.
    const int32_t first_x = W / 2 - set.count * (bw / 2);
    for (int32_t i = 0; i < set.count; i++) {
        const int32_t bx = first_x + i * bw;
        layout_text_draw_centered(MESSAGE_BOX_LABEL_GROUP, set.label[i], bx, y + 78, bw, body,
                                  MESSAGE_BOX_TEXT_COLOUR, 0, 0);
        // The hovered index counts from 1, hence i + 1.
        layout_button_frame_draw(bx, y + 70, bw, 25, hovered_button_index == i + 1, 0, 0);
        GenericButton &button = message_box_buttons[i];
        button.x1 = static_cast<int16_t>(bx);
        button.y1 = static_cast<int16_t>(y + 70);
        button.x2 = static_cast<int16_t>(bx + bw);
        button.y2 = static_cast<int16_t>(y + 95);
    }
    // Limits the hit test to this set; entries past the count may hold rectangles from an earlier
    // box.
    message_box_button_count = set.count;
    if (!message_box_clicked)
        return MESSAGE_BOX_ANSWER_NONE;
    // The index came through button_param1; a value this set has no button for is no answer.
    if (message_box_clicked_index < 0 || message_box_clicked_index >= set.count) {
        // Dropping the click keeps the box open for another one.
        message_box_clicked = 0;
        return MESSAGE_BOX_ANSWER_NONE;
    }
    return set.answer[message_box_clicked_index];
}

void message_box_handle_input(const ButtonMouse &mouse)
{
    // The origin is 0, 0 because the rectangles are already in screen coordinates.
    hovered_button_index = generic_button_at(mouse, 0, 0, message_box_buttons, message_box_button_count);
    hovered_button_index =
        layout_buttons_apply(0, 0, message_box_buttons, message_box_button_count, hovered_button_index);
    generic_buttons_handle_mouse(mouse, 0, 0, message_box_buttons, message_box_button_count);
}

void message_box_handle_input()
{
    message_box_handle_input(button_mouse_current());
}

void message_box_button_clicked()
{
    // The callback gets no flags, so it keeps just the index and leaves the answer code to
    // message_box_draw.
    message_box_clicked_index = button_param1;
    message_box_clicked = 1;
}
