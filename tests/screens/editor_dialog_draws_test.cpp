// The editor dialogs' drawing passes that also write: the monuments goal's per-frame checks and the
// allowed-building re-validation before the rows are drawn.
#include "app/screen_dispatch.h"
#include "gfx/confirm_popup.h"
#include "records/empire.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "screens/dialogs.h"
#include "sim/city_ratings.h"
#include "tests/scenario/empire_city.h"

#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>

namespace
{

class EditorDialogDrawsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::memset(&scenario_record, 0, sizeof scenario_record);
        std::memset(empire_objects, 0, sizeof empire_objects);
        current_screen_id = 75;
    }
    void TearDown() override
    {
        current_screen_id = 0;
    }
    static void sold(std::initializer_list<uint8_t> resources)
    {
        empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING, 1, resources);
    }
};

TEST_F(EditorDialogDrawsTest, MonumentsGoalKeepsGoodsGoalsOnlyForMonumentsBuiltFromGoods)
{
    struct Case {
        const char *what;
        int16_t model;
        int32_t want_linen, want_pottery;
    };
    // Linen (1) is sold and its goal of 5000 is over the cap; pottery (8) is not sold.
    const Case cases[] = {
        {"a stepped pyramid takes goods", 9, 3200, 0},
        {"a sun temple takes none", 24, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        sold({RESOURCE_STONE, RESOURCE_TIMBER, 30, 1});
        scenario_record.monuments[0] = c.model;
        scenario_record.goods_goal[1] = 5000;
        scenario_record.goods_goal[8] = 50;
        // The rating counts the goods goals, which the same frame corrects after it: the next frame holds.
        monuments_goal_draw();
        monuments_goal_draw();
        EXPECT_EQ(scenario_record.goods_goal[1], c.want_linen);
        EXPECT_EQ(scenario_record.goods_goal[8], c.want_pottery);
        const int32_t rating = static_cast<int32_t>(city_monument_rating(1));
        EXPECT_GT(rating, 0);
        EXPECT_EQ(scenario_record.rating_goals[2], rating) << "the monument goal follows the chosen models";
        EXPECT_EQ(scenario_record.rating_goals_enabled[2], 1);
    }
}

TEST_F(EditorDialogDrawsTest, MonumentsGoalWithoutModelsSwitchesTheGoalOff)
{
    scenario_record.rating_goals[2] = 40;
    scenario_record.rating_goals_enabled[2] = 1;
    scenario_record.monuments[1] = 9; // nobody sells stone: the slot empties
    monuments_goal_draw();
    EXPECT_EQ(scenario_record.monuments[1], 0);
    EXPECT_EQ(scenario_record.rating_goals[2], 0);
    EXPECT_EQ(scenario_record.rating_goals_enabled[2], 0);
}

TEST_F(EditorDialogDrawsTest, AllowedBuildingsDrawShowsOneRefusalPerFrame)
{
    current_screen_id = 27;
    scenario_record.allowed_buildings[22] = 1; // needs resource 17, not obtainable
    scenario_record.allowed_buildings[14] = 1; // needs resource 15, not obtainable
    allowed_buildings_draw();
    EXPECT_EQ(current_screen_id, SCREEN_CONFIRM_POPUP);
    EXPECT_EQ(scenario_record.allowed_buildings[22], 0);
    EXPECT_EQ(scenario_record.allowed_buildings[14], 1) << "waits while the first popup shows";
    allowed_buildings_draw();
    EXPECT_EQ(scenario_record.allowed_buildings[14], 1);
    current_screen_id = 27;
    allowed_buildings_draw();
    EXPECT_EQ(scenario_record.allowed_buildings[14], 0);
}

} // namespace
