// The missions' introductions and the advisors they open.
#include "map/build_menu.h"
#include "records/building_types.h"
#include "records/city_message_record.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission_start.h"
#include "scenario/tutorial.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace
{

// The tutorial functions tested here work on global state, so each test starts from cleared
// settings, stage flags, advisor flags and countdown. Messages and build menu marks are not
// cleared here; the test that counts them does it itself.
class TutorialTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        settings_record = SettingsRecord{};
        std::fill(std::begin(tutorial_flags), std::end(tutorial_flags), 0);
        std::fill(advisor_available_flags, advisor_available_flags + ADVISOR_FLAGS, 0);
        tutorial_countdown = 0;
    }
    // Only the settings are put back afterwards. The flags and the countdown keep their last
    // values, which the next SetUp of this fixture overwrites.
    void TearDown() override
    {
        settings_record = SettingsRecord{};
    }
};

TEST_F(TutorialTest, AMissionsIntroductionOpensItsAdvisorsOnce)
{
    settings_record.campaign_mission = 5;
    tutorial_mission_intro_check();
    EXPECT_EQ(tutorial_flags[17], 1) << "row 17 introduces mission 5";
    EXPECT_EQ(advisor_available_flags[2], 1);
    EXPECT_EQ(advisor_available_flags[3], 1);
    EXPECT_EQ(advisor_available_flags[5], 0) << "mission 4's advisor stays closed";
    // Lowering flag 17 again makes a repeat visible: if the check for mission 1 also handled
    // mission 5's row, the flag would be back at 1.
    tutorial_flags[17] = 0;
    tutorial_flags[13] = 1;
    settings_record.campaign_mission = 1;
    tutorial_mission_intro_check();
    EXPECT_EQ(tutorial_flags[17], 0) << "only the current mission's introduction";

    settings_record.custom_map_flag = 1;
    settings_record.campaign_mission = 4;
    tutorial_mission_intro_check();
    EXPECT_EQ(tutorial_flags[16], 0) << "custom maps have no introductions";
}

TEST_F(TutorialTest, LaterMissionsAndCustomMapsOpenEveryAdvisor)
{
    for (int8_t mission : {11, 3}) {
        settings_record.campaign_mission = mission;
        // Mission 11 runs as a campaign mission and mission 3 as a custom map, so each of the two
        // reasons for opening everything is tested without the other.
        settings_record.custom_map_flag = mission == 3;
        // Without this the second pass would find the flags the first one raised and pass on them.
        std::fill(advisor_available_flags, advisor_available_flags + ADVISOR_FLAGS, 0);
        advisor_availability_update();
        EXPECT_TRUE(std::all_of(advisor_available_flags, advisor_available_flags + ADVISOR_FLAGS,
                                [](uint8_t f) { return f == 1; }))
            << int(mission);
    }
}

TEST_F(TutorialTest, NextAvailableAdvisorWrapsAndLeavesNWhenNoneIsOpen)
{
    int32_t n = 7;
    EXPECT_FALSE(advisor_next_available(n));
    EXPECT_EQ(n, 7);
    // Slot 7 from 7 shows that the search starts at n itself. Slot 2 from 7 and slot 1 from 14 lie
    // behind the start and are reached only by wrapping round.
    const struct {
        int32_t open;
        int32_t from;
        int32_t found;
    } cases[] = {{7, 7, 7}, {9, 7, 9}, {2, 7, 2}, {14, 1, 14}, {1, 14, 1}};
    for (const auto &c : cases) {
        std::fill(advisor_available_flags, advisor_available_flags + ADVISOR_FLAGS, 0);
        advisor_available_flags[c.open] = 1;
        n = c.from;
        EXPECT_TRUE(advisor_next_available(n));
        EXPECT_EQ(n, c.found) << "open " << c.open << " from " << c.from;
    }
}

// A stage opens its buildings in the build menu and marks the build button that gained them, posts its
// message, and stage 9 starts the countdown to stage 10.
TEST_F(TutorialTest, AStageOpensItsBuildingsMarksTheirButtonAndPostsItsMessage)
{
    constexpr int32_t STORAGE_BUTTON = 5; // the build button of granaries, bazaars and storage yards
    constexpr int32_t STORAGE_CATEGORY = 12;
    const int32_t granary_index = 0;
    // The expectations below speak of slot 0, so a reordered menu table has to end the test here.
    ASSERT_EQ(build_menu_items[STORAGE_CATEGORY][granary_index], BUILD_GRANARY);
    settings_record.campaign_mission = 0;
    city_message_clear_all();
    std::fill(std::begin(build_menu_new_items), std::end(build_menu_new_items), 0);
    build_menu_update_availability();
    EXPECT_FALSE(build_menu_item_offered(STORAGE_CATEGORY, granary_index)) << "closed before the stage";

    tutorial_stage_unlock(1);
    EXPECT_EQ(tutorial_flags[1], 1);
    EXPECT_TRUE(build_menu_item_offered(STORAGE_CATEGORY, granary_index));
    EXPECT_EQ(build_menu_new_items[STORAGE_BUTTON], 1);
    EXPECT_EQ(advisor_available_flags[7], 1) << "the stage's advisor";
    // Fatal on failure, because the next line reads message 0.
    ASSERT_EQ(city_message_count, 1);
    EXPECT_EQ(city_message_array[0].type, 239);

    // Stage 9 posts a message too, which takes the count from 1 to 2. Both calls after it must
    // leave it there.
    tutorial_stage_unlock(9);
    EXPECT_EQ(tutorial_countdown, 12);
    tutorial_stage_unlock(23);
    tutorial_stage_unlock(-1);
    EXPECT_EQ(city_message_count, 2) << "a stage outside the table does nothing";
    EXPECT_EQ(mission_unlock_row_mission(23), -1);
    const int32_t *types = nullptr;
    EXPECT_EQ(mission_unlock_row_types(16, &types), 0) << "an introduction opens no building";
    EXPECT_EQ(types, nullptr);
}

} // namespace
