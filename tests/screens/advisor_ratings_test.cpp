// Tests of the ratings advisor: pillar heights, caps against the goals, and the advice on each rating.
#include "gfx/button_params.h"
#include "records/resource_types.h"
#include "screens/advisor_ratings.h"
#include "tests/screens/advisor_state_fixture.h"

namespace
{

using RatingsAdvisor = AdvisorStateTest;

// Half pixels are dropped: 45 points give 67.5 and so 67 slices, and 1 point gives 1. Ratings
// outside the range take the height of the nearer end, so -5 draws nothing and 130 draws the same
// 150 slices as 100.
TEST(RatingPillar, GrowsOneAndAHalfPixelsAPointWithinNoughtToAHundred)
{
    const int32_t cases[][2] = {{-5, 0}, {0, 0}, {1, 1}, {2, 3}, {45, 67}, {100, 150}, {130, 150}};
    for (const auto &c : cases)
        EXPECT_EQ(rating_pillar_slices(c[0]), c[1]) << c[0];
}

// A goal that is switched off leaves the column capped and shows 0, although 60 is still stored. A
// goal that is on lifts the cap until the rating reaches it: 59 of 60 is uncapped, 60 of 60 is
// capped. The monument column also needs the goods goals met.
TEST_F(RatingsAdvisor, APillarIsCappedUnlessItsGoalIsOnAndNotReached)
{
    struct Case {
        const char *name;
        int32_t column;
        uint8_t enabled;
        int32_t goal;
        int32_t value;
        bool goods_met;
        bool capped;
        int32_t goal_shown;
    };
    const Case cases[] = {
        {"goal off", RATING_CULTURE, 0, 60, 10, true, true, 0},
        {"below the goal", RATING_PROSPERITY, 1, 60, 59, true, false, 60},
        {"at the goal", RATING_KINGDOM, 1, 60, 60, true, true, 60},
        {"monument at its goal, stock goal unmet", RATING_MONUMENT, 1, 40, 50, false, false, 40},
        {"monument at its goal, stocks met", RATING_MONUMENT, 1, 40, 50, true, true, 40},
        {"culture ignores the stock goals", RATING_CULTURE, 1, 40, 50, false, true, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Setup runs ahead of the row's own values, so it cannot overwrite them.
        SetUp();
        // Columns are numbered from 1 and the goal arrays from 0.
        scenario_record.rating_goals_enabled[c.column - 1] = c.enabled;
        scenario_record.rating_goals[c.column - 1] = c.goal;
        // A goods goal of wheat that is or is not reached.
        scenario_record.goods_goal[RESOURCE_WHEAT] = c.goods_met ? 0 : 10;
        EXPECT_EQ(rating_column_capped(c.column, c.value), c.capped);
        EXPECT_EQ(rating_column_goal(c.column), c.goal_shown);
    }
}

// Header, trend and advice are text numbers, with -1 for a part that is not shown. An invalid
// column gives just the centred text 8.
TEST_F(RatingsAdvisor, AdviceUsesTheReasonUpToNinetyAndPraiseAboveIt)
{
    struct Case {
        const char *name;
        int32_t selected;
        int32_t rating;
        RatingAdvice advice;
    };
    CityRecord &c = city();
    c.culture_advice = 3;
    c.prosperity_trend = 1;
    c.prosperity_reason = 5;
    c.monument_advice = 0;
    c.kingdom_advice = 9;
    const Case cases[] = {
        {"nothing selected", 0, 50, {-1, -1, -1, 8}},
        {"culture 90", RATING_CULTURE, 90, {1, -1, 12, -1}},
        {"culture 91", RATING_CULTURE, 91, {1, -1, 64, -1}},
        {"prosperity 90: trend and reason", RATING_PROSPERITY, 90, {2, 20, 24, -1}},
        {"prosperity 91", RATING_PROSPERITY, 91, {2, -1, 65, -1}},
        {"monument 10", RATING_MONUMENT, 10, {3, -1, 54, -1}},
        {"monument 90", RATING_MONUMENT, 90, {3, -1, 54, -1}},
        {"monument 91", RATING_MONUMENT, 91, {3, -1, 66, -1}},
        {"monument 100", RATING_MONUMENT, 100, {3, -1, 66, -1}},
        {"kingdom 50", RATING_KINGDOM, 50, {4, -1, 40, -1}},
        {"kingdom 90", RATING_KINGDOM, 90, {4, -1, 40, -1}},
        {"kingdom 91", RATING_KINGDOM, 91, {4, -1, 67, -1}},
        {"a column number from a file", 9, 50, {-1, -1, -1, 8}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // The rows with columns 0 and 9 have no rating to set, and would index outside the
        // ratings.
        if (k.selected >= 1 && k.selected <= 4)
            c.ratings[k.selected - 1] = k.rating;
        const RatingAdvice a = rating_advice(k.selected);
        EXPECT_EQ(a.header, k.advice.header);
        EXPECT_EQ(a.trend, k.advice.trend);
        EXPECT_EQ(a.advice, k.advice.advice);
        EXPECT_EQ(a.centred, k.advice.centred);
    }
    // At 40 the reason is still consulted, and a reason of 0 yields no text.
    c.prosperity_reason = 0;
    c.prosperity_rating = 40;
    EXPECT_EQ(rating_advice(RATING_PROSPERITY).advice, -1) << "no reason, only the trend";
}

TEST_F(RatingsAdvisor, AColumnClickKeepsTheChoiceInTheCityRecord)
{
    // The handler takes no argument and reads the clicked column from this global.
    button_param1 = RATING_MONUMENT;
    ratings_select();
    EXPECT_EQ(city().ratings_selected, RATING_MONUMENT);
    EXPECT_EQ(screen_redraw_request, 1);
}

} // namespace
