// The message list window driven through the screen dispatcher: scrolling, the thumb drag, opening and
// deleting rows, delete-read, closing; and a render of the window into a test back buffer.
#include "app/screen_dispatch.h"
#include "core/bmp.h"
#include "core/text_files.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "records/settings_record.h"
#include "screens/city_message_list.h"
#include "screens/message_dialog.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/screens/screen_run.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// At 640 x 480 the dialog origin is (0, 0): the window at (0, 32), the inset box at (16, 102).
constexpr int32_t BOX_X = 16;
constexpr int32_t BOX_Y = 102;

ButtonMouse press_left(int32_t x, int32_t y)
{
    ButtonMouse m = mouse_at(x, y);
    m.left_pressed = 1;
    m.left_held = 1;
    return m;
}

ButtonMouse press_right(int32_t x, int32_t y)
{
    ButtonMouse m = mouse_at(x, y);
    m.right_pressed = 1;
    m.right_held = 1;
    return m;
}

// The end of a click on the middle of row k of the list: a row acts on the release.
ButtonMouse row_click(int32_t row, bool right)
{
    ButtonMouse m = mouse_at(BOX_X + 100, BOX_Y + 4 + 20 * row + 9);
    (right ? m.right_released : m.left_released) = 1;
    return m;
}

class CityMessageListScreen : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        settings_record = SettingsRecord{};
        std::memcpy(saved_templates_, message_templates, sizeof saved_templates_);
        city_message_clear_all();
        hovered_button_index = hovered_button_index_2 = 0;
        for (SpriteButton &b : message_list_buttons)
            b.press_timer = b.hover_countdown = 0;
        current_screen_id = SCREEN_ID_CITY;
        screen_redraw_request = 0;
        game_year = -2500;
        game_month = 3;
    }
    void TearDown() override
    {
        std::memcpy(message_templates, saved_templates_, sizeof saved_templates_);
        city_message_clear_all();
        current_screen_id = 0;
        WidgetDemoTest::TearDown();
    }
    // Posts types first, first + 1, ... (the last one is the newest) and opens the list.
    static void post_and_open(int32_t count, int32_t first = 100)
    {
        current_screen_id = SCREEN_ID_CITY;
        for (int32_t i = 0; i < count; i++)
            city_message_post(first + i, i, 0, nullptr);
        city_message_list_open();
        screen_redraw_request = 0;
    }
    // The message the dialog opened on, closed again so that the list comes back; empty when none opened.
    static std::vector<int32_t> shown()
    {
        if (current_screen_id != MESSAGE_DIALOG_SCREEN)
            return {};
        const int32_t m = message_dialog.message;
        message_close();
        return {m};
    }

  private:
    MessageTemplate saved_templates_[MESSAGE_TEMPLATE_COUNT];
};

// The arrows take their clicks whatever the maximum scroll: with none (the arrows are then not drawn) a
// click scrolls nothing but still ends a thumb drag and redraws the list.
TEST_F(CityMessageListScreen, ArrowsScrollWithinTheMaximum)
{
    const ButtonMouse down = press_left(BOX_X + 416 + 12, BOX_Y + 182 + 12);
    const ButtonMouse up = press_left(BOX_X + 416 + 12, BOX_Y + 12);
    struct Step {
        ButtonMouse mouse;
        int32_t scroll;
    };
    const struct {
        int32_t messages;
        int32_t maximum;
        std::vector<Step> steps;
    } cases[] = {
        {12, 2, {{up, 0}, {down, 1}, {down, 2}, {down, 2}, {up, 1}, {up, 0}, {up, 0}}},
        {11, 1, {{down, 1}, {down, 1}, {up, 0}}},
        {3, 0, {{up, 0}, {down, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.messages);
        city_message_clear_all();
        post_and_open(c.messages);
        ASSERT_EQ(current_screen_id, SCREEN_MESSAGE_LIST);
        ASSERT_EQ(city_message_scroll_max, c.maximum);
        for (const Step &s : c.steps) {
            screen_redraw_request = 0;
            city_message_thumb_dragging = 1;
            run_screen(s.mouse);
            EXPECT_EQ(city_message_scroll, s.scroll);
            EXPECT_EQ(screen_redraw_request, 1);
            EXPECT_EQ(city_message_thumb_dragging, 0) << "an arrow ends a drag";
        }
        EXPECT_EQ(current_screen_id, SCREEN_MESSAGE_LIST);
    }
}

TEST_F(CityMessageListScreen, TheThumbDragSetsTheScrollByItsPlaceInTheBar)
{
    post_and_open(30);
    ASSERT_EQ(city_message_scroll_max, 20);
    const struct {
        int32_t y; // relative to the box
        int32_t scroll;
        int32_t offset;
    } cases[] = {{26, 1, 0}, {89, 10, 53}, {182, 20, 131}, {167, 20, 131}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.y);
        ButtonMouse m = mouse_at(BOX_X + 430, BOX_Y + c.y);
        m.left_held = 1;
        run_screen(m);
        EXPECT_EQ(city_message_scroll, c.scroll);
        EXPECT_EQ(city_message_thumb_offset, c.offset);
        EXPECT_EQ(city_message_thumb_dragging, 1);
    }
    // Outside the bar, or without the button held, nothing moves; an arrow ends the drag.
    ButtonMouse outside = mouse_at(BOX_X + 460, BOX_Y + 100);
    outside.left_held = 1;
    run_screen(outside);
    run_screen(mouse_at(BOX_X + 430, BOX_Y + 40));
    EXPECT_EQ(city_message_scroll, 20);
    run_screen(press_left(BOX_X + 416 + 12, BOX_Y + 12));
    EXPECT_EQ(city_message_scroll, 19);
    EXPECT_EQ(city_message_thumb_dragging, 0);
}

TEST_F(CityMessageListScreen, ALeftClickOpensTheRowAndARightClickDeletesIt)
{
    post_and_open(11); // newest first: row r at scroll s shows type 110 - (s + r)
    run_screen(mouse_at(BOX_X + 100, BOX_Y + 4 + 20 * 2 + 9));
    EXPECT_EQ(hovered_button_index, 3) << "the hovered row is 1-based";

    run_screen(row_click(2, false));
    EXPECT_EQ(shown(), std::vector<int32_t>{108});
    EXPECT_EQ(city_message_array[2].read, 1);
    EXPECT_EQ(city_message_current, 2);
    EXPECT_EQ(city_message_last_posted, 2);
    EXPECT_EQ(message_dialog_context.param1, 8);

    // Rows past the end of the list do nothing.
    city_message_array[10].type = 0;
    city_message_list_sort();
    run_screen(row_click(9, false)); // record 9, the last one
    EXPECT_EQ(shown(), std::vector<int32_t>{101});
    city_message_scroll = 1; // as if the list had been longer
    run_screen(row_click(9, false));
    EXPECT_TRUE(shown().empty());

    // 11 messages at scroll 1: deleting one leaves 10 and the scroll at 0.
    city_message_post(111, 0, 0, nullptr);
    city_message_list_sort();
    ASSERT_EQ(city_message_scroll_max, 1);
    city_message_scroll = 1;
    run_screen(press_right(BOX_X + 100, BOX_Y + 4 + 9));
    EXPECT_EQ(city_message_count, 11) << "the row waits for the release";
    run_screen(row_click(0, true));
    EXPECT_EQ(current_screen_id, SCREEN_MESSAGE_LIST) << "the row takes the release";
    EXPECT_EQ(city_message_count, 10);
    EXPECT_EQ(city_message_scroll, 0);
    for (const CityMessage &m : city_message_array)
        EXPECT_NE(m.type, 110) << "row 0 at scroll 1 was the second newest";
    EXPECT_EQ(screen_redraw_request, 1);
}

// Deleting a row leaves the list one shorter; a scroll that reached the new maximum steps back to the
// maximum - 1, and never below the top.
TEST_F(CityMessageListScreen, DeletingARowClampsTheScrollBelowTheNewMaximum)
{
    const struct {
        int32_t count, scroll, scroll_after;
    } cases[] = {{13, 3, 1}, {13, 2, 1}, {13, 1, 1}, {13, 0, 0}, {11, 1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " messages at scroll " << c.scroll);
        city_message_clear_all();
        post_and_open(c.count);
        city_message_scroll = c.scroll;
        run_screen(row_click(0, true));
        EXPECT_EQ(city_message_count, c.count - 1);
        EXPECT_EQ(city_message_scroll, c.scroll_after);
    }
}

TEST_F(CityMessageListScreen, DeleteReadButtonHelpAndClosing)
{
    message_templates[104].category = MESSAGE_CATEGORY_KEPT;
    post_and_open(6);
    city_message_array[0].read = 1; // 105
    city_message_array[1].read = 1; // 104, kept
    run_screen(mouse_at(200, 32 + 320));
    EXPECT_EQ(hovered_button_index_2, 1);
    run_screen(press_left(200, 32 + 320));
    EXPECT_EQ(city_message_count, 5);
    EXPECT_EQ(city_message_array[0].type, 104);

    run_screen(press_left(16 + 5, 32 + 310 + 5));
    EXPECT_EQ(shown(), std::vector<int32_t>{MESSAGE_LIST_HELP});
    EXPECT_EQ(current_screen_id, SCREEN_MESSAGE_LIST);

    ButtonMouse release = mouse_at(300, BOX_Y + 230); // below the rows
    release.right_released = 1;
    run_screen(release);
    EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);

    current_screen_id = SCREEN_MESSAGE_LIST;
    run_screen(press_left(442 + 5, 32 + 316 + 5));
    EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
}

// The help and close buttons are the "?" and "X" of the other windows, and say what they are under the
// mouse: they showed two goods' icons (the close button a plain green square), and set no tooltip.
TEST_F(CityMessageListScreen, TheHelpAndCloseButtonsShowTheWindowsSignsAndTheirTooltips)
{
    post_and_open(3);
    screen_draw_background(1);
    screen_draw_foreground();
    const struct {
        int32_t x, y, size, image, tooltip;
    } buttons[] = {{16, 32 + 310, 27, 0, 10}, {442, 32 + 316, 24, 4, 11}};
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.tooltip);
        std::vector<uint16_t> drawn;
        for (int32_t y = b.y; y < b.y + b.size; y++)
            for (int32_t x = b.x; x < b.x + b.size; x++)
                drawn.push_back(buffer_->at(x, y));
        image_draw(sprite_group_first_image(403) + b.image, b.x, b.y);
        int32_t differing = 0;
        for (int32_t y = b.y, i = 0; y < b.y + b.size; y++)
            for (int32_t x = b.x; x < b.x + b.size; x++, i++)
                differing += buffer_->at(x, y) != drawn[static_cast<size_t>(i)];
        EXPECT_EQ(differing, 0) << "the button's picture";
        run_screen(mouse_at(b.x + 5, b.y + 5));
        EXPECT_EQ(sprite_button_tooltip_index, b.tooltip);
    }
}

TEST_F(CityMessageListScreen, RendersRowsIconsAndTheThumb)
{
    message_templates[104].category = MESSAGE_CATEGORY_KEPT;
    message_templates[105].category = MESSAGE_CATEGORY_LOCATED;
    MessagePhraseRecord phrases{};
    phrases.body_phrase = 2;
    phrases.title_phrase = 7;
    current_screen_id = SCREEN_ID_CITY;
    for (int32_t i = 0; i < 12; i++)
        city_message_post(100 + i, 0, 0, i == 3 ? &phrases : nullptr);
    city_message_array[8].read = 1;
    city_message_list_open();

    // The window without its rows first, to compare the rows against.
    screen_draw_background(1);
    const std::vector<uint16_t> empty(buffer_->pixels(), buffer_->pixels() + width_ * height_);
    std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
    screen_draw_background(1);
    hovered_button_index = 1;
    screen_draw_foreground();
    EXPECT_TRUE(buffer_->guards_intact());

    auto changed_in = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        int32_t n = 0;
        for (int32_t y = y1; y < y2; y++)
            for (int32_t x = x1; x < x2; x++)
                n += buffer_->at(x, y) != empty[static_cast<size_t>(y) * width_ + x];
        return n;
    };
    for (int32_t row = 0; row < MESSAGE_LIST_ROWS; row++) {
        SCOPED_TRACE(row);
        const int32_t y = BOX_Y + 20 * row;
        EXPECT_GT(changed_in(BOX_X + 8, y + 6, BOX_X + 36, y + 20), 0) << "icon";
        // The icon, drawn 6 pixels below the row's top, ends within its 20-pixel row: the demo's icons
        // reached 8 pixels into the next one.
        EXPECT_EQ(changed_in(BOX_X + 8, y + 20, BOX_X + 36, y + 26), 0) << "icon below its row";
        EXPECT_GT(changed_in(BOX_X + 42, y + 4, BOX_X + 88, y + 22), 0) << "month";
        EXPECT_GT(changed_in(BOX_X + 90, y + 4, BOX_X + 190, y + 22), 0) << "year";
        if (row != 8) { // record 8 is the message with a title phrase (expanded to nothing here)
            EXPECT_GT(changed_in(BOX_X + 200, y + 4, BOX_X + 400, y + 22), 0) << "title";
        }
    }
    // Text, icon and click band on one row: everything a row draws lies inside its band (box y + 20 k + 4,
    // 18 pixels), and the texts' middle is the icon's. The texts were drawn from the row's y, where the
    // glyphs start 3 pixels higher: their upper half lay in the band of the row above and the first row's
    // text above the box.
    auto span = [&](int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
        int32_t first = -1, last = -1;
        for (int32_t y = y1; y < y2; y++)
            if (changed_in(x1, y, x2, y + 1) > 0) {
                first = first < 0 ? y : first;
                last = y;
            }
        return std::pair<int32_t, int32_t>{first, last};
    };
    EXPECT_EQ(changed_in(BOX_X + 8, BOX_Y - 12, BOX_X + 400, BOX_Y + 4), 0) << "above the first band";
    for (int32_t row = 0; row < MESSAGE_LIST_ROWS; row++) {
        SCOPED_TRACE(row);
        const int32_t band = BOX_Y + 4 + 20 * row;
        const auto icon = span(BOX_X + 8, BOX_X + 36, band - 4, band + 22);
        const auto text = span(BOX_X + 42, BOX_X + 190, band - 4, band + 22);
        EXPECT_GE(icon.first, band);
        EXPECT_LT(icon.second, band + 18);
        EXPECT_GE(text.first, band);
        EXPECT_LT(text.second, band + 18);
        EXPECT_LE(std::abs((text.first + text.second) - (icon.first + icon.second)), 4) << "middles";
    }
    EXPECT_EQ(changed_in(BOX_X + 42, BOX_Y + 206, BOX_X + 400, BOX_Y + 222), 0) << "no eleventh row";
    // The thumb at the top of the bar (scroll 0 of 2).
    EXPECT_GT(changed_in(BOX_X + 425, BOX_Y + 26, BOX_X + 449, BOX_Y + 50), 0);
    EXPECT_EQ(changed_in(BOX_X + 425, BOX_Y + 140, BOX_X + 449, BOX_Y + 157), 0);

    const char *keep = std::getenv("MERVASK_KEEP_RENDER");
    if (keep && *keep) {
        EXPECT_EQ(
            screenshot_write_bmp_from(keep, buffer_->pixels(), width_, height_, width_ * 2, PIXEL_FORMAT_555),
            1);
    }
}

} // namespace
