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
#include "tests/support/demo_tree_test.h"
#include "tests/support/pending_recorder.h"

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
    PendingRecorder recorder;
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
