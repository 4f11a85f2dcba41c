// The modal message box driven by scripted window messages: answers by button set, the click answered
// one frame later, hover, the close request and the quit message ending the loop; the box sized by the
// wider of its title and its text.
#include "app/app_main.h"
#include "app/display.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "app/window.h"
#include "gfx/message_box.h"
#include "gfx/text_draw.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "tests/gfx/font_test_archives.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The box's loop hands its messages to the window procedure, which acts only while the window lives.
class MessageBoxTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(plat_init());
        settings_record_defaults(settings_record);
        settings_record.full_screen = 0;
        ASSERT_EQ(window_create(), 1);
        ASSERT_EQ(display_state.width, 640) << "the window's own back buffer, 640 x 480";
        PlatMessage m{};
        while (plat_peek_message(&m, true)) {
        }
        app_active = 1;
        app_paused = 0;
        quit_request = 0;
        mouse_buttons = 0;
        mouse_left_down_seen = 0;
        mouse_state = MouseState{};
        // A camera jump left by an earlier run makes the mouse follow the system cursor, not the messages.
        view_scrolling = 0;
        current_screen_id = 1;
        screen_redraw_request = 0;
    }

    void TearDown() override
    {
        PlatMessage m{};
        while (plat_peek_message(&m, true)) {
        }
        ddraw_end(1);
        if (plat_window_exists())
            plat_window_destroy();
        window_instance_release();
        plat_shutdown();
        TempFolderTest::TearDown();
    }

    static void post(int32_t type, int32_t x = 0, int32_t y = 0)
    {
        PlatMessage m{};
        m.type = type;
        m.x = x;
        m.y = y;
        plat_post_message(m);
    }

    // Centre of button i of the box as it lays itself out for these arguments.
    static void button_centre(const char *title, const char *text, int32_t flags, int32_t i, int32_t *x,
                              int32_t *y)
    {
        message_box_clicked = 0;
        message_box_draw(title, text, flags);
        const GenericButton &b = message_box_buttons[i];
        *x = (b.x1 + b.x2) / 2;
        *y = (b.y1 + b.y2) / 2;
    }

    // Posts a click on button i (pressed and released before the next frame), then runs the box.
    static int32_t click_and_run(int32_t flags, int32_t i)
    {
        int32_t x, y;
        button_centre("Title", "Text", flags, i, &x, &y);
        post(PLAT_MSG_MOUSEMOVE, x, y);
        post(PLAT_MSG_LBUTTONDOWN, x, y);
        post(PLAT_MSG_LBUTTONUP, x, y);
        return message_box_run("Title", "Text", flags);
    }
};

TEST_F(MessageBoxTest, ButtonSetsAndTheirCodes)
{
    struct Case {
        int32_t flags;
        std::vector<int32_t> codes;
        std::vector<int32_t> labels; // each button's text in group 18
    };
    const Case cases[] = {
        {0, {1}, {3}},
        {1, {1, 2}, {3, 2}},
        {2, {3, 4, 5}, {10, 9, 11}},
        {3, {6, 7, 2}, {1, 0, 2}},
        {4, {6, 7}, {1, 0}},
        {5, {4, 2}, {9, 2}},
        {6, {1}, {3}},
        {0x24, {6, 7}, {1, 0}},
        {15, {1}, {3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        const MessageBoxButtonSet &set = message_box_button_set(c.flags);
        ASSERT_EQ(set.count, static_cast<int32_t>(c.codes.size()));
        for (int32_t i = 0; i < set.count; i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(set.label[i], c.labels[static_cast<size_t>(i)]) << "the button's words";
            current_screen_id = 1;
            EXPECT_EQ(click_and_run(c.flags, i), c.codes[i]);
            EXPECT_EQ(message_box_button_count, set.count);
            EXPECT_EQ(current_screen_id, 1) << "the screen behind comes back";
            EXPECT_EQ(screen_redraw_request, 1);
        }
    }
}

TEST_F(MessageBoxTest, YesAndNoFromTheYesNoSet)
{
    EXPECT_EQ(click_and_run(4, 0), MESSAGE_BOX_ANSWER_YES);
    EXPECT_EQ(click_and_run(4, 1), MESSAGE_BOX_ANSWER_NO);
}

TEST_F(MessageBoxTest, ClickIsAnsweredByTheNextFrameAndHoverHighlights)
{
    int32_t x, y;
    button_centre("Title", "Text", 4, 1, &x, &y);
    current_screen_id = SCREEN_MESSAGE_BOX;
    message_box_clicked = 0;
    window_proc(PlatMessage{PLAT_MSG_MOUSEMOVE, 0, 0, x, y});
    EXPECT_EQ(message_box_frame("Title", "Text", 4), MESSAGE_BOX_ANSWER_NONE);
    EXPECT_EQ(hovered_button_index, 2);
    window_proc(PlatMessage{PLAT_MSG_LBUTTONDOWN, 0, 0, x, y});
    EXPECT_EQ(message_box_frame("Title", "Text", 4), MESSAGE_BOX_ANSWER_NONE) << "the press frame";
    window_proc(PlatMessage{PLAT_MSG_LBUTTONUP, 0, 0, x, y});
    EXPECT_EQ(message_box_frame("Title", "Text", 4), MESSAGE_BOX_ANSWER_NO);
}

TEST_F(MessageBoxTest, CloseRequestEndsTheLoopWithMinusOneAndPassesTheQuitOn)
{
    quit_request = 1; // a screen asked to close the program while the box is up
    EXPECT_EQ(message_box_run("Title", "Text", 4), -1);
    EXPECT_EQ(quit_request, 3) << "the close message reached the window";
    EXPECT_EQ(current_screen_id, 1);
    PlatMessage m{};
    ASSERT_TRUE(plat_peek_message(&m, true));
    EXPECT_EQ(m.type, PLAT_MSG_QUIT) << "the enclosing loop must see the quit as well";
}

TEST_F(MessageBoxTest, QuitBeforeAnyFrameReturnsZero)
{
    post(PLAT_MSG_CLOSE);
    EXPECT_EQ(message_box_run("Title", "Text", 1), 0);
    PlatMessage m{};
    ASSERT_TRUE(plat_peek_message(&m, true));
    EXPECT_EQ(m.type, PLAT_MSG_QUIT);
}

// A box asked for once the window is gone (a save that failed, reported as the program ends): no message
// could ever answer it, and its loop would keep the program from ending.
TEST_F(MessageBoxTest, WithoutTheWindowTheBoxIsNotShown)
{
    plat_window_destroy();
    EXPECT_EQ(message_box_run("Title", "Text", 4), 0);
    EXPECT_EQ(current_screen_id, 1);
}

TEST_F(MessageBoxTest, ClickedIndexWithoutAButtonIsNoAnswer)
{
    // The callback takes the index from button_param1; a key or a stale value may name no button.
    button_param1 = 2;
    message_box_button_clicked();
    EXPECT_EQ(message_box_draw("Title", "Text", 4), MESSAGE_BOX_ANSWER_NONE);
    EXPECT_EQ(message_box_clicked, 0);
}

// The box is as wide as the wider of its title, measured in the large title font, and its text, plus 20;
// each button takes a third of that.
class MessageBoxDrawTest : public FontFolderTest
{
};

TEST_F(MessageBoxDrawTest, TheWiderOfTitleAndTextSizesTheBox)
{
    TestBackBuffer buffer(640, 480);
    display_state.width = 640;
    display_state.height = 480;
    const int32_t title_font = font_id(FONT_GROUP_TITLE);
    const int32_t body = font_id(FONT_GROUP_BODY);
    const struct {
        const char *title;
        const char *text;
    } cases[] = {{"Mmmm Mmmm Mmmm", "ok"}, {"Ok", "a much longer line of body text"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        const int32_t title_width = text_width(c.title, title_font);
        const int32_t text_w = text_width(c.text, body);
        ASSERT_NE(title_width, text_width(c.title, body)) << "the two fonts measure the title apart";
        const int32_t box = std::max(title_width, text_w) + 20;
        message_box_clicked = 0;
        EXPECT_EQ(message_box_draw(c.title, c.text, 0), -1);
        EXPECT_EQ(message_box_buttons[0].x2 - message_box_buttons[0].x1, box / 3);
    }
}

} // namespace
