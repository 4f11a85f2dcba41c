// The new-game window's page of the selected scenario: its data and goals, or the open-play line; none of
// it on the best-result page of campaign mode; the mode button with its caption in campaign mode.
#include "app/screen_dispatch.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/new_game.h"
#include "tests/gfx/widget_demo_fixture.h"

#include <cstdio>
#include <vector>

namespace
{

// Draws the new-game window into a buffer and compares one rectangle of pixels between states, so
// the test needs no stored reference picture. SetUp writes a scenario with several goals straight
// into the global record; the test then changes globals, and goal_rows redraws and captures the
// result. Two captures serve as references for the later ones: the goals outside campaign mode,
// and the page with nothing selected.
class NewGameWindowDraw : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        settings_record_defaults(settings_record);
        new_game_campaign_mode = 0;
        new_game_sub_mode = 3;
        new_game_selected = 0;
        // Clearing the whole record first keeps goals that are not set below at zero.
        scenario_record = ScenarioRecord{};
        std::snprintf(scenario_record.name, sizeof scenario_record.name, "%s", "Reed Crossing");
        scenario_record.map_width = 84;
        scenario_record.rating_goals_enabled[0] = 1;
        scenario_record.rating_goals[0] = 30;
        scenario_record.goal_population_enabled = 1;
        scenario_record.goal_population = 1200;
        scenario_record.goal_houses_count = 20;
        scenario_record.goal_houses_level = 3;
        scenario_record.survival_enabled = 1;
        scenario_record.survival_years = 10;
        scenario_record.monuments[0] = 1;
        current_screen_id = 61;
    }
    void TearDown() override
    {
        new_game_campaign_mode = 0;
        new_game_sub_mode = 3;
        new_game_selected = -1;
        scenario_record = ScenarioRecord{};
        current_screen_id = 0;
        WidgetDemoTest::TearDown();
    }

    // The window as drawn, and the pixels of the goal rows under the "to win" heading.
    std::vector<uint16_t> goal_rows(const char *shot)
    {
        screen_draw_background(1);
        screen_draw_foreground();
        buffer_->write_shot(shot);
        const int32_t x = display_dialog_x() + 340;
        const int32_t y = display_dialog_y() + 226;
        std::vector<uint16_t> out;
        // Six rows of 16 pixels, 260 wide, give 96 * 260 = 24960 values, so two captures are equal
        // only if every pixel matches.
        for (int32_t row = y; row < y + 6 * 16; row++)
            for (int32_t col = x; col < x + 260; col++)
                out.push_back(buffer_->at(col, row));
        return out;
    }
};

TEST_F(NewGameWindowDraw, GoalsShowUnlessOpenPlayOrTheBestResultPage)
{
    const std::vector<uint16_t> goals = goal_rows("new_game_goals");
    scenario_record.goal_houses_count = 0;
    EXPECT_NE(goal_rows("new_game_goals_without_houses"), goals) << "each goal has its row";

    scenario_record.open_play = 1;
    const std::vector<uint16_t> open_play = goal_rows("new_game_open_play");
    EXPECT_NE(open_play, goals);
    new_game_selected = -1;
    const std::vector<uint16_t> nothing = goal_rows("new_game_nothing_selected");
    EXPECT_EQ(open_play, nothing) << "open play lists no goal";

    // The three changes made above are undone so that campaign mode is the only difference from
    // the first capture; a house count left at 0 would drop a row.
    new_game_selected = 0;
    scenario_record.open_play = 0;
    scenario_record.goal_houses_count = 20;
    new_game_campaign_mode = 1;
    EXPECT_EQ(goal_rows("new_game_campaign_goals"), goals) << "campaign sub-mode 3 shows the goals";
    // The goals stay set in the record, so only the sub-mode can account for their absence.
    new_game_sub_mode = 2;
    EXPECT_EQ(goal_rows("new_game_campaign_best_result"), nothing) << "the best-result page shows no goals";
}

} // namespace
