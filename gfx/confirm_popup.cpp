// The confirm popup: opening, drawing and its two answers.
#include "gfx/confirm_popup.h"

#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

// Shows a question as a screen of its own. Opening it remembers the current screen id, stores the
// message, callback and button count in the shared variables below and switches the screen.
// Drawing and mouse handling read those variables, and both buttons end in one helper that records
// the answer, runs the callback and goes back. There is one set of variables, so opening a second
// popup overwrites the first.
int32_t confirm_popup_x;
int32_t confirm_popup_y;
int32_t popup_return_screen;
int32_t confirm_popup_message;
ButtonCallback confirm_popup_callback = button_none;
int32_t confirm_popup_button_count;
uint8_t confirm_result;

// Image offsets 0 and 4 step over the four pictures each sprite button uses, so both buttons share
// one group. Order matters: with a button count of 1 only the first entry is drawn and tested.
SpriteButton confirm_popup_buttons[2] = {
    {256, 100, 34, 34, SPRITE_MOMENTARY, CONFIRM_POPUP_BUTTON_GROUP, 0, confirm_popup_yes, button_none, 1, 0,
     0, 0, 1, 0},
    {192, 100, 34, 34, SPRITE_MOMENTARY, CONFIRM_POPUP_BUTTON_GROUP, 4, confirm_popup_no, button_none, 1, 0,
     0, 0, 0, 0},
};

namespace
{

void answer(uint8_t result)
{
    // Stored before the callback runs, because the callback reads it.
    confirm_result = result;
    if (confirm_popup_callback)
        confirm_popup_callback();
    screen_redraw_request = 1;
    // Assigned after the callback, so the remembered screen wins over a screen id the callback set
    // itself.
    current_screen_id = static_cast<uint8_t>(popup_return_screen);
}

} // namespace

void confirm_popup_place()
{
    // At 800 x 600 the origin is (160, 140): 160 / 2 + 80 and 120 / 2 + 80.
    confirm_popup_x = (display_state.width - 640) / 2 + 80;
    confirm_popup_y = (display_state.height - 480) / 2 + 80;
}

void confirm_popup_open(int32_t message, ButtonCallback callback, int32_t button_count)
{
    confirm_popup_place();
    // Has to be read before the next line overwrites the current screen id.
    popup_return_screen = current_screen_id;
    current_screen_id = SCREEN_CONFIRM_POPUP;
    confirm_result = 0;
    confirm_popup_message = message;
    confirm_popup_callback = callback ? callback : button_none;
    confirm_popup_button_count = button_count < 0 ? 0 : button_count > 2 ? 2 : button_count;
    screen_redraw_request = 1;
}

void confirm_popup_draw_background()
{
    const int32_t x = confirm_popup_x;
    const int32_t y = confirm_popup_y;
    const int32_t body = font_id(FONT_GROUP_BODY);
    panel_draw(x, y, CONFIRM_POPUP_WIDTH / PANEL_TILE, 10);
    text_draw_centered(text_get(CONFIRM_POPUP_TEXT_GROUP, confirm_popup_message), x, y + 20,
                       CONFIRM_POPUP_WIDTH, font_id(FONT_GROUP_TITLE), CONFIRM_POPUP_TEXT_COLOUR);
    const char *message = text_get(CONFIRM_POPUP_TEXT_GROUP, confirm_popup_message + 1);
    // A body narrower than 420 pixels is centred on one line; a wider one wraps inside margins of
    // 30 pixels, half of 480 - 420.
    if (text_width(message, body) < CONFIRM_POPUP_WRAP_WIDTH)
        text_draw_centered(message, x, y + 60, CONFIRM_POPUP_WIDTH, body, CONFIRM_POPUP_TEXT_COLOUR);
    else
        text_draw_wrapped(message, x + 30, y + 60, CONFIRM_POPUP_WRAP_WIDTH, body, CONFIRM_POPUP_TEXT_COLOUR);
}

void confirm_popup_draw_buttons()
{
    if (confirm_popup_button_count == 0) {
        text_draw_centered(text_get(13, 1), confirm_popup_x, confirm_popup_y + 128, CONFIRM_POPUP_WIDTH,
                           font_id(FONT_GROUP_BODY), CONFIRM_POPUP_TEXT_COLOUR);
        return;
    }
    sprite_buttons_draw(confirm_popup_x, confirm_popup_y, confirm_popup_buttons, confirm_popup_button_count);
}

void confirm_popup_handle_mouse(const ButtonMouse &mouse)
{
    // Without this request sprite_buttons_draw would draw the buttons only while they flash.
    sprite_buttons_redraw_all = 1;
    const int32_t acted = sprite_buttons_handle_mouse(mouse, confirm_popup_x, confirm_popup_y,
                                                      confirm_popup_buttons, confirm_popup_button_count);
    // With no buttons to click, releasing the right button is the way out and counts as answer 0.
    if (acted == 0 && confirm_popup_button_count == 0 && mouse.right_released)
        answer(0);
}

void confirm_popup_handle_mouse()
{
    confirm_popup_handle_mouse(button_mouse_current());
}

void confirm_popup_yes()
{
    answer(1);
}

void confirm_popup_no()
{
    answer(0);
}
