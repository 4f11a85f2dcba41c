// The new-game window's list: the map files of "maps\" by name, a row chosen, a map started; the
// campaign's missions in campaign mode.
#include "app/screen_dispatch.h"
#include "gfx/button_params.h"
#include "gfx/message_box.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "scenario/save_game.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "tests/support/demo_tree_test.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class NewGameTest : public DemoTreeTest
{
  protected:
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        settings_record_defaults(settings_record);
        new_game_campaign_mode = 0;
        current_screen_id = 61;
    }
    void TearDown() override
    {
        new_game_scenario_list.clear();
        new_game_campaign_mode = 0;
        DemoTreeTest::TearDown();
    }
    static std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < new_game_scenario_list.count; i++)
            out.push_back(scenario_list_name(i));
        return out;
    }
    static void click_row(int32_t row)
    {
        button_param1 = row;
        new_game_row_select();
    }
};

TEST_F(NewGameTest, TheListHoldsTheMapFilesByName)
{
    put("maps/alpha.map", "not a map at all");
    put("maps/notes.txt", "no map");
    new_game_list_fill();
    EXPECT_EQ(names(),
              (std::vector<std::string>{"alpha", "Great Valley", "Reed Crossing", "River Bend",
                                        "The Small Pyramid", "Three Monuments", "Tribute of the Delta"}));
    EXPECT_EQ(scenario_list_kind(0), SCENARIO_LIST_KIND_MAP);
    EXPECT_EQ(scenario_list_kind(7), SCENARIO_LIST_KIND_NONE);
    EXPECT_EQ(new_game_selected, -1);

    // Choosing a row reads its scenario for the window; starting it opens the city.
    click_row(2);
    EXPECT_EQ(new_game_selected, 2);
    EXPECT_STREQ(chosen_map_name, "Reed Crossing");
    EXPECT_STREQ(scenario_record.name, "Reed Crossing");
    new_game_start();
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(settings_record.custom_map_flag, 1);
    EXPECT_EQ(mission_start_mode, MISSION_START_CUSTOM_MAP);

    // A file that is no map is refused and nothing starts.
    current_screen_id = 61;
    message_box_set_answer_hook([](const char *, const char *, int32_t) { return 0; });
    click_row(0);
    new_game_start();
    message_box_set_answer_hook(nullptr);
    EXPECT_EQ(current_screen_id, 61);
    EXPECT_STREQ(scenario_record.name, "Reed Crossing") << "the running game was not touched";
}

// The list's scroll bar: with the left button held in it the first row follows the mouse; outside the bar,
// without the button or over the window's down arrow (which reaches into the bar) it leaves the list alone.
TEST_F(NewGameTest, TheScrollBarSetsTheFirstRowFromTheMouse)
{
    for (int32_t i = 0; i < 24; i++) {
        char name[32];
        std::snprintf(name, sizeof name, "maps/m%02d.map", i);
        put(name, "not a map at all");
    }
    new_game_list_fill();
    ASSERT_EQ(new_game_scenario_list.count, 30);
    const int32_t max = 30 - 15;
    const int32_t ox = display_dialog_x();
    const int32_t oy = display_dialog_y();
    auto drag_at = [&](int32_t x, int32_t y, bool held) {
        mouse_state = MouseState{};
        mouse_state.x = ox + x;
        mouse_state.y = oy + y;
        mouse_state.left_held = held ? 1 : 0;
        const int32_t consumed = new_game_scrollbar_drag();
        mouse_state = MouseState{};
        return consumed;
    };
    struct Case {
        const char *what;
        int32_t x, y;
        bool held;
        int32_t consumed, scroll;
    };
    const Case cases[] = {
        {"top of the bar", 296, 245, true, 1, 0},
        {"bottom of the bar", 296, 245 + 164, true, 1, max},
        {"half way, in whole percent steps", 282, 245 + 82, true, 1, max * 50 / 100},
        {"a quarter", 282, 245 + 41, true, 1, max * 25 / 100},
        {"button not held", 296, 245 + 164, false, 0, max * 25 / 100},
        {"right of the bar", 312, 245 + 164, true, 0, max * 25 / 100},
        {"below the bar", 296, 245 + 165, true, 0, max * 25 / 100},
        {"over the down arrow", 300, 310, true, 0, max * 25 / 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drag_at(c.x, c.y, c.held), c.consumed);
        EXPECT_EQ(new_game_scroll, c.scroll);
    }

    // In campaign mode the bar is shorter and starts lower.
    new_game_campaign_mode = 1;
    EXPECT_EQ(drag_at(296, 260, true), 0);
    EXPECT_EQ(drag_at(296, 277 + 132, true), 1);
    EXPECT_EQ(new_game_scroll, 30 - 13);
    new_game_campaign_mode = 0;

    // A list that fits its rows has nothing to scroll.
    std::filesystem::remove_all(folder_ / "maps");
    new_game_list_fill();
    EXPECT_EQ(drag_at(296, 245 + 82, true), 0);
    EXPECT_EQ(new_game_scroll, 0);
}

TEST_F(NewGameTest, AnEmptyFolderGivesAnEmptyListThatDoesNothing)
{
    std::filesystem::remove_all(folder_ / "maps");
    new_game_list_fill();
    EXPECT_EQ(new_game_scenario_list.count, 0);
    click_row(0);
    new_game_start();
    EXPECT_EQ(new_game_selected, -1);
    EXPECT_EQ(current_screen_id, 61);
}

TEST_F(NewGameTest, CampaignModeListsTheMissions)
{
    ASSERT_TRUE(campaign_load(campaign_record, "campaign.txt"));
    new_game_campaign_mode = 1;
    new_game_list_fill();
    ASSERT_GT(new_game_scenario_list.count, 0);
    for (int32_t i = 0; i < new_game_scenario_list.count; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scenario_list_kind(i), SCENARIO_LIST_KIND_CAMPAIGN);
        EXPECT_NE(scenario_list_mission(i), CAMPAIGN_CHOICE_SCREEN_MISSION);
        EXPECT_STREQ(scenario_list_name(i), campaign_mission_name(campaign_record, scenario_list_mission(i)));
    }
    campaign_record_clear(campaign_record);
}

// Previewing maps in the window replaced the game in progress; cancel must give it back as it was, and a
// second opening must not put back a game kept before.
TEST_F(NewGameTest, PreviewsThenCancelLeaveTheRunningGameAsItWas)
{
    new_game_list_fill();
    click_row(2);
    new_game_start();
    ASSERT_STREQ(scenario_record.name, "River Bend");
    g_city_records[CITY_PLAYER].treasury = 1234;
    // The game as a load would leave it: the values a load derives (road networks, entry markers) are
    // then already in place.
    ASSERT_EQ(save_game_write("running.sav"), SAVE_GAME_OK);
    ASSERT_EQ(save_game_load("running.sav"), SAVE_GAME_OK);
    SaveGameImage before;
    save_game_snapshot(before);

    new_game_list_fill();
    click_row(1);
    EXPECT_STREQ(scenario_record.name, "Reed Crossing") << "the preview is in the live arrays";
    click_row(3);
    new_game_preview_discard();
    EXPECT_STREQ(scenario_record.name, "River Bend");
    EXPECT_EQ(g_city_records[CITY_PLAYER].treasury, 1234);
    SaveGameImage after;
    save_game_snapshot(after);
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(before.rows[row] == after.rows[row]);
    }

    // A start drops the kept game: a later cancel without a preview changes nothing.
    click_row(0);
    new_game_start();
    ASSERT_STREQ(scenario_record.name, "Great Valley");
    new_game_preview_discard();
    EXPECT_STREQ(scenario_record.name, "Great Valley");
    EXPECT_FALSE(running_game_restore());
}

} // namespace
