// The message dialog on the demo message file: rich-text rows, codes and links, link targets and message
// numbers checked against the message file, the history's depth, and the answer buttons that hold the
// dialog open until one is chosen.
#include "app/screen_dispatch.h"
#include "core/log.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "records/city_message_record.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "scenario/gifts.h"
#include "scenario/message_phrases.h"
#include "scenario/scenario_events.h"
#include "screens/message_dialog.h"
#include "screens/rich_text.h"
#include "shell/mouse.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/support/lone_storage_yard.h"

#include <cstring>
#include <string>

namespace
{

class MessageDialog : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        current_screen_id = 1;
        message_dialog_advisor = 0;
        city_message_clear_all();
        city_message_current = 0;
        city_message_popup_request = 0;
        mouse_state = MouseState{};
        rich_text_style = RichTextStyle{font_id(FONT_GROUP_NEUTRAL), font_id(FONT_GROUP_LINK), 0, 1000};
    }
    void TearDown() override
    {
        scenario_event_list_reset();
        city_message_clear_all();
        phrase_store_destroy();
        mouse_state = MouseState{};
        current_screen_id = 0;
        WidgetDemoTest::TearDown();
    }
    static int32_t rows(const std::string &text, int32_t width = 400)
    {
        return rich_text_draw(text.c_str(), 0, 0, width, 1);
    }
};

TEST_F(MessageDialog, RichTextWrapsWordsAndCountsTheRowsOfItsCodes)
{
    const int32_t word = rich_text_word_width("word");
    ASSERT_GT(word, 0);
    EXPECT_EQ(rich_text_word_width("  word"), word + 8) << "each leading blank is 4 pixels";
    EXPECT_EQ(rich_text_word_width("@12word"), word) << "a link code takes no room";
    EXPECT_EQ(rich_text_word_width("@P"), 0);
    struct Case {
        std::string text;
        int32_t rows;
    };
    const Case cases[] = {
        {"", 0},   {"one two three", 1}, {"one @L two", 2}, {"one @P two @P three", 3},
        {"@L", 1}, {"@12link word", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rows(c.text), c.rows);
    }
    // Words wrap at the width: ten words of one word's width in a box four words wide.
    std::string ten;
    for (int32_t i = 0; i < 10; i++)
        ten += "word ";
    const int32_t per_row = rows(ten, 4 * (word + 4) + 1);
    EXPECT_GE(per_row, 3);
    EXPECT_LE(per_row, 4);
    // A word that would end exactly at the box's edge starts the next line; one pixel more and it stays.
    EXPECT_EQ(rows("word word", 2 * word + 4), 2);
    EXPECT_EQ(rows("word word", 2 * word + 5), 1);
    // A word longer than the line buffer and the box: no row runs past its buffer.
    EXPECT_GE(rows(std::string(5000, 'w'), 200), 1);
    std::string long_words(3000, 'w');
    long_words += ' ';
    long_words.append(3000, 'v');
    EXPECT_GE(rows(long_words, 2000), 1);
}

TEST_F(MessageDialog, LinksAreRegisteredOnlyForMessagesOfTheFileAndAtMostFifty)
{
    message_links_clear();
    rich_text_draw("see @10 help and @999999 nowhere", 100, 50, 500, 0);
    ASSERT_EQ(message_link_count, 1) << "a target outside the message file is plain text";
    const MessageLink l = message_links[0];
    EXPECT_EQ(l.target, 10);
    EXPECT_EQ(l.y1, 50 - 1);
    EXPECT_EQ(l.y2, 50 + 13);
    EXPECT_EQ(message_link_at(l.x1, l.y1, true), 10) << "edges count";
    EXPECT_EQ(message_link_at(l.x2, l.y2, true), 10);
    EXPECT_EQ(message_link_at(l.x2 + 1, l.y2, true), -1);
    EXPECT_EQ(message_link_at(l.x1, l.y1, false), -1) << "only a left press";

    std::string many;
    for (int32_t i = 0; i < 80; i++)
        many += "@10 x @L";
    message_links_clear();
    rich_text_draw(many.c_str(), 0, 0, 500, 0);
    EXPECT_EQ(message_link_count, MESSAGE_LINK_MAX);
}

TEST_F(MessageDialog, MessageNumbersAndLinkTargetsOutsideTheFileOpenNothing)
{
    for (int32_t bad : {-1, MESSAGE_TEMPLATE_COUNT, 70000}) {
        SCOPED_TRACE(bad);
        message_show(bad, 0, 0);
        EXPECT_EQ(current_screen_id, 1);
    }
    message_show(10, 0, 0);
    ASSERT_EQ(current_screen_id, MESSAGE_DIALOG_SCREEN);
    message_dialog_draw_background();
    EXPECT_GT(message_dialog.row_count, 0);
    for (int32_t bad : {-1, MESSAGE_TEMPLATE_COUNT}) {
        message_follow_link(bad);
        EXPECT_EQ(message_dialog.message, 10);
        EXPECT_EQ(message_dialog.depth, 0);
    }
    // Deep link chains: 199 steps are remembered, deeper ones still open.
    message_dialog.scroll_row = 2;
    message_follow_link(34);
    EXPECT_EQ(message_dialog.message, 34);
    EXPECT_EQ(message_dialog.scroll_row, 0);
    for (int32_t i = 0; i < 300; i++)
        message_follow_link(10 + i % 2);
    EXPECT_EQ(message_dialog.depth, MESSAGE_HISTORY_KEPT);
    for (int32_t i = 0; i < MESSAGE_HISTORY_KEPT - 1; i++)
        message_back();
    EXPECT_EQ(message_dialog.message, 34);
    message_back();
    EXPECT_EQ(message_dialog.message, 10);
    EXPECT_EQ(message_dialog.scroll_row, 2) << "back returns to the row it left";
    message_back();
    EXPECT_EQ(message_dialog.message, 10);
    mouse_state.right_released = 1;
    message_dialog_handle_input();
    EXPECT_EQ(current_screen_id, 1) << "a right click closes a help page";
}

TEST_F(MessageDialog, AGiftMessageStaysOpenUntilAnAnswerAndItsTextsStayInTheirBuffers)
{
    // Phrases far longer than the title and body buffers.
    const auto words = [](int32_t n) {
        std::string s;
        for (int32_t i = 0; i < n; i++)
            s += "word ";
        return s;
    };
    const std::string phrases = "PHRASE_gift_title_C \"" + std::string(600, 't') +
                                "\"\nPHRASE_gift_granted_C \"" + words(600) + " [amount]\"";
    ASSERT_EQ(phrase_store_parse("test", reinterpret_cast<const uint8_t *>(phrases.data()),
                                 static_cast<int32_t>(phrases.size())),
              PHRASE_LOAD_OK);
    ScenarioEvent &e = scenario_event_list.events[0];
    scenario_event_list.count = 1;
    scenario_event_construct(e);
    e.id = 0;
    e.type = EVENT_GIFT;
    e.flags = 0;
    e.item = {RESOURCE_POTTERY, RESOURCE_POTTERY, -1, -1};
    e.amount = {4, 4, -1, -1};
    e.route = {-1, -1, -1, -1};
    e.year = {0, 0, -1, -1};
    e.month = static_cast<uint8_t>(game_month);
    game_year = scenario_record.start_year;
    building_clear_all();
    storage_records_clear();
    lone_storage_yard(RESOURCE_POTTERY, 0); // the city has room for the gift
    scenario_gift_update(e);
    building_clear_all();
    storage_records_clear();
    ASSERT_EQ(e.state, GIFT_FIRST_OFFER);
    city_message_current = city_message_last_posted;
    ASSERT_EQ(city_message_get(city_message_current)->phrases.answer, GIFT_ANSWER_FITS);
    message_dialog_advisor = MESSAGE_CATEGORY_ANSWERS;
    message_show(MESSAGE_GIFT, 0, 1);
    ASSERT_EQ(current_screen_id, MESSAGE_DIALOG_SCREEN);
    EXPECT_EQ(message_dialog.link_flags, GIFT_ANSWER_FITS);
    message_dialog_draw_background();
    message_dialog_draw_foreground();
    EXPECT_GT(message_dialog.row_count, 1);
    mouse_state.right_released = 1;
    message_dialog_handle_input();
    EXPECT_EQ(current_screen_id, MESSAGE_DIALOG_SCREEN) << "a right click does not dismiss the offer";
    mouse_state.right_released = 0;
    // The postpone button is not offered for a gift that fits.
    message_answer_second();
    EXPECT_EQ(current_screen_id, MESSAGE_DIALOG_SCREEN);
    EXPECT_EQ(e.state, GIFT_FIRST_OFFER);
    message_answer_third();
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(e.state, GIFT_FINISHED);
}

// A video message's answers sit where a normal message's do, 280 pixels below its corner; they were drawn
// and tested 128 pixels lower, over the close button's row.
TEST_F(MessageDialog, AVideoMessagesAnswersAreDrawnAndTestedAtTheirOwnRow)
{
    message_show(10, 0, 0);
    ASSERT_EQ(current_screen_id, MESSAGE_DIALOG_SCREEN);
    MessageDialogState &d = message_dialog;
    d.video = 1;
    d.link_flags = 1;
    message_dialog_advisor = MESSAGE_CATEGORY_ANSWERS;
    d.x = 60;
    d.y = 40;
    message_dialog_draw_foreground();
    EXPECT_TRUE(buffer_->changed(d.x + 38, d.y + 292)) << "the first answer's frame";
    EXPECT_FALSE(buffer_->changed(d.x + 38, d.y + 128 + 292));
    for (const int32_t dy : {280, 304, 279, 305, 128 + 290}) {
        SCOPED_TRACE(dy);
        mouse_state.x = d.x + 100;
        mouse_state.y = d.y + dy;
        message_dialog_handle_input();
        EXPECT_EQ(hovered_button_index, dy >= 280 && dy < 305 ? 1 : 0);
    }
    message_dialog_advisor = 0;
    d.video = 0;
}

// The page a message opens from inside the dialog closes back to the dialog's caller, never to the
// dialog itself (which would show that page again on every close).
TEST_F(MessageDialog, AMessageOpenedFromTheDialogClosesToTheFirstCaller)
{
    current_screen_id = 20;
    message_show(10, 0, 0);
    message_show(11, 0, 0);
    EXPECT_EQ(message_dialog.message, 11);
    message_close();
    EXPECT_EQ(current_screen_id, 20);
}

// With the small body font each line gets a light copy one pixel up and left, drawn over the line.
TEST_F(MessageDialog, TheSmallFontsLightCopyIsDrawnOverTheLine)
{
    rich_text_style = RichTextStyle{font_id(FONT_GROUP_SMALL), font_id(FONT_GROUP_LINK), 0, 10};
    rich_text_draw("MMMM WWWW", 20, 20, 400, 0);
    const uint16_t light = display_state.pixel_format_mode == PIXEL_FORMAT_565 ? 0xFF3A : 0x7F9A;
    int32_t black = 0, lit = 0;
    for (int32_t y = 15; y < 40; y++)
        for (int32_t x = 15; x < 120; x++) {
            black += buffer_->at(x, y) == 0;
            lit += buffer_->at(x, y) == light;
        }
    ASSERT_GT(lit, 0);
    // The copy hides most of the line it shifts over; drawn first, the line hid most of it instead.
    EXPECT_GT(lit, black);
}

// The arrows stop at both ends of the scroll range; the thumb's track turns the pressed height into a share
// of the range, the bottom of the track showing the last rows.
TEST_F(MessageDialog, TheArrowsAndTheThumbScrollWithinTheRange)
{
    message_show(10, 0, 0);
    MessageDialogState &d = message_dialog;
    d.scroll_range = 10;
    d.box_rows = 10; // a track of 108 pixels
    d.box_width = 20;
    d.text_box_left = 100;
    d.text_top = 50;
    const struct {
        int32_t from, param, to;
    } steps[] = {{9, 1, 10}, {10, 1, 10}, {1, 0, 0}, {0, 0, 0}};
    for (const auto &c : steps) {
        SCOPED_TRACE(testing::Message() << c.from << (c.param ? " down" : " up"));
        d.scroll_row = c.from;
        d.thumb_dragging = 1;
        button_param1 = c.param;
        message_scroll_step();
        EXPECT_EQ(d.scroll_row, c.to);
        EXPECT_EQ(d.thumb_dragging, 0) << "an arrow ends a drag";
    }
    const int32_t column = d.text_box_left + d.box_width * 16;
    const struct {
        int32_t x, y;
        int32_t row;    // -1: outside the track, nothing changes
        int32_t offset; // the thumb's offset while dragged
    } presses[] = {{column + 1, 76, 1, 0},     {column + 41, 115, 5, 29},  {column + 20, 168, 9, 82},
                   {column + 20, 169, 10, 83}, {column + 20, 180, 10, 83}, {column + 20, 75, -1, 0},
                   {column, 115, -1, 0},       {column + 42, 115, -1, 0}};
    mouse_state.left_held = 1;
    for (const auto &c : presses) {
        SCOPED_TRACE(testing::Message() << c.x - column << ", " << c.y);
        d.scroll_row = 3;
        d.thumb_dragging = 0;
        mouse_state.x = c.x;
        mouse_state.y = c.y;
        EXPECT_EQ(message_scroll_thumb_drag(), c.row >= 0);
        EXPECT_EQ(d.scroll_row, c.row >= 0 ? c.row : 3);
        if (c.row >= 0) {
            EXPECT_EQ(d.thumb_offset, c.offset);
        }
    }
    mouse_state = MouseState{};
    d.scroll_range = 0;
}

} // namespace
