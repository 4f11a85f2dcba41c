// The confirm popup's flow: opening over a screen, the OK and Cancel answers reaching the callback, and
// the button-less information popup closed by a right click; the body's switch to word wrapping.
#include "app/screen_dispatch.h"
#include "core/text_files.h"
#include "gfx/confirm_popup.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "shell/display_state.h"
#include "tests/gfx/font_test_archives.h"
#include "tests/gfx/gfx_test_buffer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Feeds the confirm popup hand-built mouse states and reads the outcome from globals: the current
// screen, the result and what the callback recorded. The popup has to be opened before it gets
// input or is drawn, because opening sets its position, callback and return screen. The input
// tests need no fonts or buffer. The drawing test loads the demo fonts, builds a text block in
// memory and tells wrapping from a single line by whether the text position stepped down.
int callback_calls;
int32_t result_seen;

void on_answer()
{
    callback_calls++;
    // Copied during the call, so the tests check the value a callback can read at that moment, not
    // one stored afterwards.
    result_seen = confirm_result;
}

class ConfirmPopupTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        callback_calls = 0;
        // -1 is neither answer, so a callback that never ran cannot be mistaken for Cancel, which
        // gives 0.
        result_seen = -1;
        display_state.width = 800;
        display_state.height = 600;
        current_screen_id = 7;
        // The buttons are a global array, so press and hover timers would otherwise carry over
        // from the previous case.
        for (SpriteButton &b : confirm_popup_buttons)
            b.press_timer = b.hover_countdown = 0;
    }

    static ButtonMouse at(int32_t x, int32_t y)
    {
        // Value-initialised, so no mouse button is down and the state only hovers until a test
        // sets a flag.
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
    // With the popup at (160, 140), OK is pressed at (426, 250) and Cancel at (362, 250).
    const Case cases[] = {{256, 1}, {192, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button_x);
        // The framework runs SetUp once per test, not per case; without this call the second case
        // would start with callback_calls at 1.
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

    // The one-button popup is still open, so the screen is put back for the second opening to have
    // 7 to return to.
    current_screen_id = 7;
    confirm_popup_open(4, on_answer, 0);
    // The same state serves again: its right release is still set, and (10, 10) lies outside the
    // popup's corner at (160, 140), so no button is involved.
    confirm_popup_handle_mouse(m);
    EXPECT_EQ(callback_calls, 1);
    EXPECT_EQ(result_seen, 0);
    EXPECT_EQ(current_screen_id, 7);
}

TEST_F(ConfirmPopupTest, OneButtonShowsOkOnly)
{
    confirm_popup_open(4, on_answer, 1);
    // This is the spot where the two-button popup has Cancel.
    ButtonMouse m = at(confirm_popup_x + 192 + 10, confirm_popup_y + 110);
    m.left_pressed = m.left_held = 1;
    confirm_popup_handle_mouse(m);
    EXPECT_EQ(callback_calls, 0) << "Cancel is not part of a one-button popup";
}

class ConfirmPopupDrawTest : public FontFolderTest
{
  protected:
    void TearDown() override
    {
        // The text globals point into block_, which dies with the fixture, so this runs while
        // block_ still exists.
        text_files_free();
        FontFolderTest::TearDown();
    }

    // Letters whose measured width in the font is exactly width (a table of reachable widths).
    std::string letters_of_width(int32_t width, int32_t font) const
    {
        // made[w] is a string of width w and counts only where reached[w] is true; the empty
        // string gives width 0.
        std::vector<std::string> made(static_cast<size_t>(width) + 1);
        std::vector<bool> reached(static_cast<size_t>(width) + 1, false);
        reached[0] = true;
        // Going upwards extends shorter strings first: letters 5 and 7 wide would reach 5 and 7,
        // then 10, 12 and 14.
        for (int32_t w = 0; w < width; w++) {
            if (!reached[static_cast<size_t>(w)])
                continue;
            for (char c = 'a'; c <= 'z'; c++) {
                const int32_t next = w + text_width(std::string(1, c).c_str(), font);
                // Widths past the target would index beyond the tables, and the first string found
                // for a width is kept.
                if (next <= width && !reached[static_cast<size_t>(next)]) {
                    reached[static_cast<size_t>(next)] = true;
                    made[static_cast<size_t>(next)] = made[static_cast<size_t>(w)] + c;
                }
            }
        }
        // Empty when no letters add up to width; the caller's ASSERT_EQ on the measured width
        // catches that.
        return made[static_cast<size_t>(width)];
    }

    // Group 5 holding a title and the body as its messages 0 and 1.
    void use_body(const std::string &body)
    {
        block_.clear();
        const std::string texts[] = {"Title", body};
        for (const std::string &t : texts) {
            block_.insert(block_.end(), t.begin(), t.end());
            block_.push_back('\0');
        }
        // Taken before the padding is added, so the recorded size covers only the messages; the
        // other groups start at this end.
        const int32_t size = static_cast<int32_t>(block_.size());
        for (int32_t g = 0; g < TEXT_GROUP_COUNT; g++)
            text_group_index[g].offset = g == CONFIRM_POPUP_TEXT_GROUP ? 0 : size;
        block_.resize(block_.size() + TEXT_BLOCK_NUL_PADDING, '\0');
        // Taken after the last resize, which may move the storage and leave an earlier pointer
        // dangling.
        text_string_block = block_.data();
        text_string_block_size = size;
    }

    std::vector<char> block_;
};

// The body is centred on one line while it measures below 420 pixels and word-wrapped from 420 on.
TEST_F(ConfirmPopupDrawTest, TheBodyWrapsFromExactly420Pixels)
{
    TestBackBuffer buffer(800, 600);
    display_state.width = 800;
    display_state.height = 600;
    const int32_t body = font_id(FONT_GROUP_BODY);
    const struct {
        int32_t width;
        bool wrapped;
    } cases[] = {{418, false}, {419, false}, {420, true}, {421, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        const std::string text = letters_of_width(c.width, body);
        ASSERT_EQ(text_width(text.c_str(), body), c.width);
        use_body(text);
        confirm_popup_open(0, button_none, 2);
        // Cleared for each case, so an advance left by earlier drawing cannot pass for wrapping.
        text_y_advance = 0;
        confirm_popup_draw_background();
        EXPECT_EQ(text_y_advance > 0, c.wrapped) << "only wrapped lines step down";
    }
}

} // namespace
