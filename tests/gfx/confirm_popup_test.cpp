// The confirm popup's flow: opening over a screen, the OK and Cancel answers reaching the callback, and
// the button-less information popup closed by a right click.
#include "app/screen_dispatch.h"
#include "gfx/confirm_popup.h"
#include "shell/display_state.h"

#include <gtest/gtest.h>

namespace
{

int callback_calls;
int32_t result_seen;

void on_answer()
{
    callback_calls++;
    result_seen = confirm_result;
}

class ConfirmPopupTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        callback_calls = 0;
        result_seen = -1;
        display_state.width = 800;
        display_state.height = 600;
        current_screen_id = 7;
        for (SpriteButton &b : confirm_popup_buttons)
            b.press_timer = b.hover_countdown = 0;
    }

    static ButtonMouse at(int32_t x, int32_t y)
    {
        ButtonMouse m{};
        m.x = x;
        m.y = y;
        return m;
    }
};

TEST_F(ConfirmPopupTest, OpenRemembersTheScreenAndPlacesThePopup)
{
    confirm_popup_open(4, on_answer, 2);
    EXPECT_EQ(current_screen_id, SCREEN_CONFIRM_POPUP);
    EXPECT_EQ(popup_return_screen, 7);
    EXPECT_EQ(confirm_popup_x, 80 + 80);
    EXPECT_EQ(confirm_popup_y, 60 + 80);
    EXPECT_EQ(screen_redraw_request, 1);
    EXPECT_EQ(confirm_result, 0);
}

TEST_F(ConfirmPopupTest, OkAndCancelAnswerThroughTheCallback)
{
    struct Case {
        int32_t button_x;
        int32_t expected;
    };
    const Case cases[] = {{256, 1}, {192, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button_x);
        SetUp();
        confirm_popup_open(4, on_answer, 2);
        ButtonMouse m = at(confirm_popup_x + c.button_x + 10, confirm_popup_y + 110);
        confirm_popup_handle_mouse(m);
        EXPECT_EQ(callback_calls, 0) << "hovering answers nothing";
        m.left_pressed = m.left_held = 1;
        confirm_popup_handle_mouse(m);
        EXPECT_EQ(callback_calls, 1);
        EXPECT_EQ(result_seen, c.expected);
        EXPECT_EQ(current_screen_id, 7);
    }
}

TEST_F(ConfirmPopupTest, RightClickClosesOnlyTheButtonlessPopup)
{
    confirm_popup_open(4, on_answer, 1);
    ButtonMouse m = at(10, 10);
    m.right_released = 1;
    confirm_popup_handle_mouse(m);
    EXPECT_EQ(callback_calls, 0);
    EXPECT_EQ(current_screen_id, SCREEN_CONFIRM_POPUP);

    current_screen_id = 7;
    confirm_popup_open(4, on_answer, 0);
    confirm_popup_handle_mouse(m);
    EXPECT_EQ(callback_calls, 1);
    EXPECT_EQ(result_seen, 0);
    EXPECT_EQ(current_screen_id, 7);
}

TEST_F(ConfirmPopupTest, OneButtonShowsOkOnly)
{
    confirm_popup_open(4, on_answer, 1);
    ButtonMouse m = at(confirm_popup_x + 192 + 10, confirm_popup_y + 110);
    m.left_pressed = m.left_held = 1;
    confirm_popup_handle_mouse(m);
    EXPECT_EQ(callback_calls, 0) << "Cancel is not part of a one-button popup";
}

} // namespace
