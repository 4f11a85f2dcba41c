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

} // namespace
