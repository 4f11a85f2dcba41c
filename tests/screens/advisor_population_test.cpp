// Tests of the population advisor: the graphs' scales, columns, dates and layouts, and the lines on food,
// granaries and migration.
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/screens/advisor_state_fixture.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <utility>

namespace
{

TEST(PopulationGraphs, TheScaleDoublesItsAxisUntilTheLargestValueFitsInTwoHundredPixels)
{
    struct Case {
        int32_t max;
        int32_t axis;
        int32_t shift;
        int32_t large; // the largest value's bar, large graph
        int32_t small; // and small graph: two shifts more
    };
    const Case cases[] = {
        {0, 100, -1, 0, 0},          {37, 100, -1, 74, 18},      {100, 100, -1, 200, 50},
        {101, 200, 0, 101, 25},      {200, 200, 0, 200, 50},     {201, 400, 1, 100, 25},
        {800, 800, 2, 200, 50},      {1601, 3200, 4, 100, 25},   {12800, 12800, 6, 200, 50},
        {25600, 25600, 7, 200, 50},  {25601, 51200, 8, 100, 25}, {51200, 51200, 8, 200, 50},
        {900000, 51200, 8, 200, 50}, // beyond the last axis the bars stop at the top
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.max);
        const GraphScale s = graph_scale(c.max);
        EXPECT_EQ(s.axis_max, c.axis);
        EXPECT_EQ(s.shift, c.shift);
        EXPECT_EQ(graph_bar_height(c.max, s.shift, 200), c.large);
        EXPECT_EQ(graph_bar_height(c.max, s.shift + 2, 50), c.small);
    }
    EXPECT_EQ(graph_bar_height(-40, -1, 200), 0) << "a negative count from a file draws no bar";
}

TEST(PopulationGraphs, TheHistoryShowsTwentyToFourHundredColumnsByTheMonthsRecorded)
{
    const int32_t cases[][3] = {
        // months recorded, large columns, small columns
        {0, 20, 20},     {20, 20, 20},    {21, 40, 20},    {40, 40, 20},    {41, 100, 100},
        {100, 100, 100}, {101, 200, 100}, {200, 200, 100}, {201, 400, 100}, {2400, 400, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(population_history_columns(c[0]), c[1]);
        EXPECT_EQ(population_history_small_columns(c[0]), c[2]);
    }
}

TEST(PopulationGraphs, TheDatesSpanTheColumnsFromTheMissionStartOrBackFromLastMonth)
{
    struct Case {
        const char *name;
        int32_t columns, recorded, month, year;
        GraphDate first, last;
    };
    const Case cases[] = {
        {"fewer months than columns", 40, 36, 0, 2101, {0, 2098}, {4, 2101}},
        {"as many months as columns", 20, 20, 8, 2099, {0, 2098}, {8, 2099}},
        {"more months, in January", 100, 130, 0, 2110, {7, 2101}, {11, 2109}},
        {"more months, borrowing a year", 20, 21, 5, 2100, {8, 2098}, {4, 2100}},
        {"before the era turn", 40, 50, 2, -1, {9, -5}, {1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GraphDate first{}, last{};
        population_history_dates(c.columns, c.recorded, c.month, c.year, 2098, &first, &last);
        EXPECT_EQ(std::tie(first.month, first.year), std::tie(c.first.month, c.first.year));
        EXPECT_EQ(std::tie(last.month, last.year), std::tie(c.last.month, c.last.year));
    }
}

TEST(PopulationGraphs, AClickedSmallGraphSwapsWithTheLargeOneAndASecondClickSwapsBack)
{
    for (int32_t mode = 0; mode < POPULATION_GRAPH_MODES; mode++) {
        for (int32_t slot = 0; slot < 2; slot++) {
            SCOPED_TRACE(mode * 10 + slot);
            const PopulationGraphLayout before = population_graph_layout(mode);
            const int32_t next = population_graph_next_mode(mode, slot);
            const PopulationGraphLayout after = population_graph_layout(next);
            const int32_t clicked = slot == 0 ? before.top : before.bottom;
            EXPECT_EQ(after.large, clicked);
            EXPECT_EQ(slot == 0 ? after.top : after.bottom, before.large);
            EXPECT_EQ(slot == 0 ? after.bottom : after.top, slot == 0 ? before.bottom : before.top);
            EXPECT_EQ(population_graph_next_mode(next, slot), mode);
        }
    }
}

using PopulationAdvisor = AdvisorStateTest;

TEST_F(PopulationAdvisor, TheFoodLineFollowsFoodPerPersonAndTheWayPeopleMove)
{
    struct Case {
        int32_t estimate;
        int32_t population;
        int32_t migration_rate;
        int32_t text;
        int32_t font;
    };
    const Case cases[] = {
        {100, 0, 0, 36, FONT_GROUP_BAD}, // no people
        {70, 100, 0, 36, FONT_GROUP_BAD},   {71, 100, -3, 40, FONT_GROUP_NEUTRAL},
        {86, 100, 5, 44, FONT_GROUP_GOOD},  {96, 100, 0, 45, FONT_GROUP_GOOD},
        {111, 100, 0, 48, FONT_GROUP_GOOD}, {151, 100, -1, 52, FONT_GROUP_GOOD},
        {150, 100, 1, 50, FONT_GROUP_GOOD}, {2000000000, 1000, 0, 51, FONT_GROUP_GOOD},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.estimate) + " for " + std::to_string(c.population));
        city().population = c.population;
        city().migration_rate = c.migration_rate;
        const PopulationLine line = population_food_line(city(), c.estimate);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.font, c.font);
    }
}

TEST_F(PopulationAdvisor, TheGranaryLineTellsWhatTheGranariesHold)
{
    struct Case {
        const char *name;
        bool market_food;
        int32_t months, stored, consumption, text;
    };
    const Case cases[] = {
        {"market food", true, 0, 0, 100, 11},
        {"months of food", false, 3, 900, 300, 12},
        {"over half a month", false, 0, 51, 100, 13},
        {"nothing stored", false, 0, 0, 100, 14},
        {"half a month or less", false, 0, 50, 100, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        city().food_months = c.months;
        city().food_total = c.stored;
        city().food_consumption = c.consumption;
        EXPECT_EQ(population_granary_text(city(), c.market_food), c.text);
    }
}

TEST_F(PopulationAdvisor, TheMigrationLinesTryEnemiesNewcomersRoomAndTheRateInTurn)
{
    struct Case {
        const char *name;
        int32_t state, enemies, this_month, refused, room, rate, reason;
        PopulationMigrationLines lines;
    };
    const Case cases[] = {
        {"enemies", 0, 4, 9, 0, 10, 90, 0, {26, false, 61, 43, false, 0, false}},
        {"three enemies do not count", 0, 3, 0, 0, 10, 0, 1, {26, false, 55, 22, false, 0, false}},
        {"many this month", 0, 0, 5, 1, 0, 0, 0, {25, false, 55, 18, true, 5, false}},
        {"turned away", 0, 0, 4, 1, 10, 90, 0, {25, false, 55, 20, false, 0, false}},
        {"no room", 0, 0, 0, 0, 0, 90, 0, {25, false, 55, 20, false, 0, false}},
        {"strong, one", 0, 0, 1, 0, 10, 80, 0, {25, false, 55, 19, true, 1, false}},
        {"strong, several", 0, 0, 3, 0, 10, 80, 0, {25, false, 55, 18, true, 3, false}},
        {"by reason 4", 0, 0, 0, 0, 10, 79, 4, {26, false, 55, 32, false, 0, false}},
        {"still, reason 5", 1, 0, 0, 0, 10, 0, 5, {26, false, 55, 33, false, 0, true}},
        {"still, reason from a file", 1, 0, 0, 0, 10, 0, 77, {26, false, 55, 33, false, 0, true}},
        {"leaving", 2, 9, 0, 0, 0, -20, 0, {30, true, -1, 0, false, 0, false}},
        {"other state", 5, 0, 0, 0, 0, 0, 0, {31, true, -1, 0, false, 0, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CityRecord &r = city();
        r.migration_state = c.state;
        r.enemy_soldiers = c.enemies / 2;
        r.enemy_heavy_soldiers = c.enemies - c.enemies / 2;
        r.migration_month = c.this_month;
        r.immigrants_refused = c.refused;
        r.housing_vacancies = c.room;
        r.migration_rate = c.rate;
        r.advice_sentiment = c.reason;
        const PopulationMigrationLines m = population_migration_lines(r);
        EXPECT_EQ(m.first, c.lines.first);
        EXPECT_EQ(m.wrapped, c.lines.wrapped);
        EXPECT_EQ(m.second_group, c.lines.second_group);
        if (c.lines.second_group >= 0) {
            EXPECT_EQ(m.second_text, c.lines.second_text);
            EXPECT_EQ(m.has_number, c.lines.has_number);
            if (c.lines.has_number) {
                EXPECT_EQ(m.number, c.lines.number);
            }
            EXPECT_EQ(m.after_first, c.lines.after_first);
        }
    }
}

TEST_F(PopulationAdvisor, AClickOnASmallGraphChangesTheLayoutAndHasTheFramesDrawnAgain)
{
    population_graph_hover = 1;
    button_param1 = 1;
    population_graph_swap();
    EXPECT_EQ(population_graph_mode, 5);
    EXPECT_EQ(population_graph_hover, -1);
    EXPECT_EQ(screen_redraw_request, 1);
    EXPECT_EQ(population_page_title(), 2) << "the housing graph is large: its title";
}

// The page drawn with the demo tree's pictures and fonts.
class PopulationAdvisorDrawn : public WidgetDemoTest
{
};

// The large graph's labels under it (the first and last month, the ages, the house levels) stand 10 pixels
// under the bars' base line. The demo's graph background reached 11 pixels below that line, and its frame
// ran through the labels.
TEST_F(PopulationAdvisorDrawn, TheLabelsUnderTheLargeGraphStandBelowItsBackground)
{
    const int32_t large_y = 64; // the large graph, from the panel's top
    const int32_t background_y = 60;
    int32_t h = 0;
    int32_t w = 0;
    image_get_size(advisor_group_image(POPULATION_GRAPH_BACKGROUND_GROUP, POPULATION_GRAPH_BACKGROUND_IMAGE),
                   &w, &h);
    ASSERT_GT(h, 0);
    const int32_t background_bottom = background_y + h - 1;
    EXPECT_GE(background_bottom, large_y + 200) << "the background holds the bars' base line";
    // The labels' highest inked row, for the tallest glyphs of the small font.
    TestBackBuffer b(width_, height_);
    text_draw("Jan 2800 BC 0 10 100 Huts Palaces", 8, large_y + 210, font_id(FONT_GROUP_SMALL), 0);
    int32_t label_top = -1;
    for (int32_t y = 0; y < height_ && label_top < 0; y++)
        for (int32_t x = 0; x < width_ && label_top < 0; x++)
            if (b.changed(x, y))
                label_top = y;
    ASSERT_GE(label_top, 0);
    EXPECT_LT(background_bottom, label_top - 1)
        << "a pixel of the page between the background and its labels";
}

// The food line reads the estimate of the food the city would have with every farm fully staffed (and its
// imports, fishers and hunters), not what it harvests: beside "0 working granaries" and farms without a
// worker it said "Food production is abundant". Each of its eighteen sentences says the estimate counts
// the farms fully staffed, and fits in the lines' box from the bullet's text column to the box's right
// edge in its font.
TEST_F(PopulationAdvisorDrawn, EveryFoodLineSaysItCountsTheFarmsFullyStaffedAndFitsItsBox)
{
    constexpr int32_t BOX_RIGHT = 48 + 34 * 16;
    constexpr int32_t TEXT_X = 75;
    for (int32_t band = 0; band < 6; band++)
        for (int32_t migration : {0, -1, 1}) {
            CityRecord c{};
            c.population = 100;
            c.migration_rate = migration;
            constexpr int32_t estimate_of_band[6] = {50, 80, 90, 100, 120, 200};
            const PopulationLine line = population_food_line(c, estimate_of_band[band]);
            const std::string text = text_get(POPULATION_TEXT_GROUP, line.text);
            SCOPED_TRACE(text);
            std::string lower = text;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            EXPECT_NE(lower.find("fully staffed"), std::string::npos);
            EXPECT_LE(TEXT_X + text_width(text.c_str(), font_id(line.font)), BOX_RIGHT - 8);
        }
}

// The ages 0 to 100 run across the whole large census graph, so its caption cannot share their row: the
// caption used to be drawn six pixels under the labels' row, over the numbers. It stands between the labels
// and the inset of the lines.
TEST_F(PopulationAdvisorDrawn, TheLargeGraphsCaptionHasARowOfItsOwnBetweenTheLabelsAndTheLines)
{
    // The inked rows of a text drawn at y in a font.
    const auto inked_rows = [this](const char *text, int32_t y, int32_t font) {
        TestBackBuffer b(width_, height_);
        text_draw(text, 8, y, font, 0);
        int32_t top = -1;
        int32_t bottom = -1;
        for (int32_t row = 0; row < height_; row++)
            for (int32_t x = 0; x < width_; x++)
                if (b.changed(x, row)) {
                    top = top < 0 ? row : top;
                    bottom = row;
                }
        return std::pair<int32_t, int32_t>{top, bottom};
    };
    const auto labels = inked_rows("Jan 2800 BC 0 10 100 Huts Palaces", POPULATION_LARGE_GRAPH_Y + 210,
                                   font_id(FONT_GROUP_SMALL));
    const auto caption =
        inked_rows("People by age in years", POPULATION_LARGE_CAPTION_Y, font_id(FONT_GROUP_BODY));
    ASSERT_GE(labels.first, 0);
    ASSERT_GE(caption.first, 0);
    EXPECT_LT(labels.second, caption.first) << "the caption's ink reaches into the labels' rows";
    EXPECT_LT(caption.second, POPULATION_LINES_INSET_Y) << "the caption runs into the inset of the lines";
}

} // namespace
