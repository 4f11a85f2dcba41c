// The briefing page's body: laid out as rich text in a box of 14 rows, with two scroll arrows that show
// and act only while the body is longer than the box.
#include "app/screen_dispatch.h"
#include "gfx/buttons.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission_flow.h"
#include "shell/mouse.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/screens/screen_run.h"
#include "tools/demo_campaign.h"
#include "tools/demo_text_files.h"

#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr int32_t LONG_BODY_ROWS = 30;
constexpr int32_t BOX_ROWS = 14;

class MissionBriefing : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        // Message 200 (mission 0's briefing) runs to 30 rows; message 201 (mission 1's) fits its box.
        std::vector<DemoMessage> messages(202);
        for (int32_t i = 0; i < LONG_BODY_ROWS; i++)
            messages[200].body += "Row " + std::to_string(i) + " @L ";
        messages[201].body = "Build a few houses by the river.";
        const std::vector<uint8_t> bytes = demo_message_file_build(messages);
        std::ofstream("briefing.mm", std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(text_files_load("Mervask_Text.eng", "briefing.mm"), 1);
        settings_record = SettingsRecord{};
        settings_record.custom_map_flag = 1;
        current_screen_id = SCREEN_BRIEFING_REVIEW;
        mouse_state = MouseState{};
        // No press or hover left on the page's buttons by an earlier test: a button whose hover runs out
        // takes the frame, and the first press of an arrow would not be seen.
        for (SpriteButton *table : {briefing_ok_button, briefing_back_button})
            table[0].press_timer = table[0].hover_countdown = 0;
        for (SpriteButton *table : {briefing_buttons, briefing_scroll_buttons})
            for (int32_t i = 0; i < 2; i++)
                table[i].press_timer = table[i].hover_countdown = 0;
    }
    void TearDown() override
    {
        mouse_state = MouseState{};
        settings_record = SettingsRecord{};
        text_files_load("Mervask_Text.eng", "Mervask_MM.eng");
        current_screen_id = 0;
        WidgetDemoTest::TearDown();
    }

    // Holds the left button on an arrow for the given number of frames.
    static void hold_arrow(int32_t arrow, int32_t frames)
    {
        const SpriteButton &b = briefing_scroll_buttons[arrow];
        ButtonMouse m = mouse_at(briefing_origin_x + b.x + 4, briefing_origin_y + b.y + 4);
        m.left_held = 1;
        for (int32_t f = 0; f < frames; f++) {
            m.left_pressed = f == 0;
            run_screen(m);
        }
    }
};

TEST_F(MissionBriefing, ALongBodyScrollsRowByRowWithinItsRows)
{
    settings_record.campaign_mission = 0;
    mission_briefing_open();
    current_screen_id = SCREEN_BRIEFING_REVIEW;
    screen_draw_background(1);
    EXPECT_EQ(briefing_scroll_range, LONG_BODY_ROWS - BOX_ROWS);
    EXPECT_EQ(briefing_scroll_row, 0);

    hold_arrow(1, 1);
    EXPECT_EQ(briefing_scroll_row, 1) << "one press moves one row";
    EXPECT_EQ(screen_redraw_request, 1) << "the body is redrawn with the page";
    hold_arrow(1, 400);
    EXPECT_EQ(briefing_scroll_row, LONG_BODY_ROWS - BOX_ROWS) << "held, it stops at the last row";
    screen_draw_background(1);
    EXPECT_EQ(briefing_scroll_row, LONG_BODY_ROWS - BOX_ROWS);
    screen_draw_foreground();
    buffer_->write_shot("briefing_scrolled_to_the_end");
    hold_arrow(0, 400);
    EXPECT_EQ(briefing_scroll_row, 0);

    // A newly opened briefing starts at its first row.
    hold_arrow(1, 1);
    mission_briefing_open();
    EXPECT_EQ(briefing_scroll_row, 0);
}

TEST_F(MissionBriefing, ABodyThatFitsHasNoArrows)
{
    // A scroll row left over from a longer briefing is taken back to the top.
    briefing_scroll_row = 5;
    settings_record.campaign_mission = 1;
    screen_draw_background(1);
    EXPECT_EQ(briefing_scroll_range, 0);
    EXPECT_EQ(briefing_scroll_row, 0);
    hold_arrow(1, 10);
    EXPECT_EQ(briefing_scroll_row, 0) << "no arrow acts where none is drawn";
}

// The demo campaign's briefings say what each mission asks and how to begin it, and end with its goal: the
// body fits its box, so that the goal is read without the arrows. Palm Oasis's recipe ran to 17 rows and
// put "Grow the town to 550 people" below the box.
TEST_F(MissionBriefing, EveryDemoCampaignBriefingFitsItsBox)
{
    ASSERT_EQ(text_files_load("Mervask_Text.eng", "Mervask_MM.eng"), 1);
    for (int8_t mission = 0; mission < demo_campaign_mission_count(); mission++) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        settings_record.campaign_mission = mission;
        mission_briefing_open();
        current_screen_id = SCREEN_BRIEFING_REVIEW;
        screen_draw_background(1);
        EXPECT_EQ(briefing_scroll_range, 0) << "rows below the box";
    }
}

} // namespace
