// Tests of the entertainment and religion advisors and the festival dialog: the advice and verdict texts,
// the festival status line, the chosen god kept among the worshipped gods, and the dialog's controls.
#include "buildinginfo/building_info.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "records/god_types.h"
#include "screens/advisor_religion.h"
#include "sim/gods.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/screens/advisor_state_fixture.h"

#include <algorithm>
#include <vector>

namespace
{

TEST(EntertainmentAdvisor, VerdictsRunByTenthsAndTheAdviceNamesTheScarcestShow)
{
    const int32_t verdicts[][2] = {{-5, 35}, {0, 35},  {1, 36},   {9, 36},  {10, 37},
                                   {45, 40}, {99, 45}, {100, 46}, {180, 46}};
    for (const auto &v : verdicts)
        EXPECT_EQ(entertainment_verdict_text(v[0]), v[1]) << v[0];

    struct Case {
        int32_t short_of;
        int32_t lacking;
        int32_t most_missing;
        int32_t text;
    };
    const Case cases[] = {
        {2, 5, 3, 10}, {0, 0, 0, 7},  {0, 0, 2, 8},  {4, 1, 0, 9},
        {4, 1, 1, 11}, {4, 4, 2, 12}, {4, 1, 3, 13}, {4, 1, 4, 14},
    };
    for (const Case &c : cases) {
        CityRecord city{};
        city.houses_short_of_entertainment = c.short_of;
        city.houses_lacking_entertainment = c.lacking;
        city.show_most_missing = c.most_missing;
        EXPECT_EQ(entertainment_advice_text(city), c.text)
            << c.short_of << " " << c.lacking << " " << c.most_missing;
    }
}

TEST(ReligionAdvisor, AnAngryGodIsNamedBeforeTheAdviceCode)
{
    struct Case {
        int32_t warned;
        int32_t anger;
        int32_t code;
        int32_t houses_served;
        int32_t text;
    };
    const Case cases[] = {
        {3, 5, 1, 10, 17}, // Ptah's anger of 5 comes first
        {3, 4, 1, 10, 10}, // too little anger: the advice code
        {0, 0, 1, 0, 9},   {0, 0, 2, 0, 11},
        {0, 0, 3, 4, 12},  {0, 0, 0, 0, 13}, // no house has its religion need met
        {0, 0, 0, 7, 14},                    // all is well
        {5, 2, 0, 7, 19},                    // Bast, a little put out
        {9, 50, 0, 7, 19},                   // a warning past the five gods is kept within them
    };
    for (const Case &c : cases) {
        CityRecord city{};
        if (c.warned >= 1 && c.warned <= GOD_COUNT)
            city.god_curse_points[c.warned - 1] = static_cast<int8_t>(c.anger);
        city.advice_religion = c.code;
        city.houses_with_religion = c.houses_served;
        EXPECT_EQ(religion_advice_text(city, c.warned), c.text) << c.warned << " " << c.code;
    }
}

TEST(ReligionAdvisor, AGodsMoodIsToldByTenths)
{
    const int32_t moods[][2] = {{0, 20}, {9, 20}, {10, 21}, {39, 23}, {40, 24}, {99, 29}, {100, 30}};
    for (const auto &m : moods)
        EXPECT_EQ(god_mood_text(m[0]), m[1]) << m[0];
}

TEST(ReligionAdvisor, TheFestivalStatusCountsDownThePlannedFestivalOrTheMonthsSinceTheLast)
{
    struct Case {
        int32_t size;
        int32_t months_left;
        int32_t repeat_a;
        int32_t repeat_b;
        int32_t since;
        FestivalStatus status;
    };
    const Case cases[] = {
        {1, 2, 12, 0, 5, {34, 11}},
        {1, 3, 12, 12, 5, {53, 12}},
        {2, 1, 0, 0, 5, {34, 20}},
        {3, 4, 0, 0, 5, {34, 34}},
        {3, 5, 0, 0, 5, {53, 35}},
        {0, 0, 3, 9, 1, {52, 7}},
        {0, 0, 3, 9, 6, {52, 8}},
        {0, 0, 3, 9, 7, {52, 9}},
        {0, 0, 3, 0, 1, {16, 0}},
        {0, 0, 0, 0, 12, {16, 2}},
        {0, 0, 0, 0, 13, {16, 3}},
        {0, 0, 0, 0, 31, {16, 6}},
        // Both sides of each edge of the months since the last festival.
        {0, 0, 0, 0, 2, {16, 1}},
        {0, 0, 0, 0, 6, {16, 1}},
        {0, 0, 0, 0, 7, {16, 2}},
        {0, 0, 0, 0, 18, {16, 3}},
        {0, 0, 0, 0, 19, {16, 4}},
        {0, 0, 0, 0, 24, {16, 4}},
        {0, 0, 0, 0, 25, {16, 5}},
        {0, 0, 0, 0, 30, {16, 5}},
        {0, 0, 3, 9, 2, {52, 8}},
    };
    for (const Case &c : cases) {
        CityRecord city{};
        city.festival_planned_size = c.size;
        city.festival_months_left = c.months_left;
        city.festival_repeat_a = c.repeat_a;
        city.festival_repeat_b = c.repeat_b;
        city.months_since_festival = c.since;
        const FestivalStatus s = festival_status(city);
        EXPECT_EQ(s.text, c.status.text) << c.size << " " << c.months_left << " " << c.since;
        EXPECT_EQ(s.advice, c.status.advice) << c.size << " " << c.months_left << " " << c.since;
    }
}

using FestivalDialog = AdvisorStateTest;

TEST_F(FestivalDialog, AnAbsentChosenGodMovesOnToTheNextWorshippedOneNeverPastTheFive)
{
    struct Case {
        const char *name;
        int16_t known[GOD_COUNT];
        int32_t chosen;
        int32_t settled;
    };
    const Case cases[] = {
        {"worshipped stays", {1, 1, 0, 0, 0}, 1, 1},
        {"to the next", {1, 0, 0, 2, 0}, 1, 3},
        // A stale choice of the last god wraps round instead of becoming god 5.
        {"the last god wraps round", {0, 1, 0, 0, 0}, 4, 1},
        {"out of range", {0, 0, 1, 0, 0}, 7, 2},
        {"negative", {1, 0, 0, 0, 0}, -3, 0},
        {"no god at all", {0, 0, 0, 0, 0}, 4, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t g = 0; g < GOD_COUNT; g++)
            scenario_record.gods_known[g] = c.known[g];
        city().festival_chosen_god = c.chosen;
        festival_chosen_god_settle();
        EXPECT_EQ(city().festival_chosen_god, c.settled);
        EXPECT_GE(city().festival_chosen_god, 0);
        EXPECT_LT(city().festival_chosen_god, GOD_COUNT);
    }
    // Choosing an absent god is refused.
    scenario_record.gods_known[2] = 0;
    city().festival_chosen_god = 0;
    button_param1 = 2;
    festival_god_choose();
    EXPECT_EQ(city().festival_chosen_god, 0);
}

TEST_F(FestivalDialog, TheButtonOpensTheDialogOnlyWithASquareMoneyAndNoFestivalPlanned)
{
    struct Case {
        const char *name;
        int16_t square;
        int32_t treasury;
        int32_t planned;
        int32_t param1;
        int32_t screen;
        int32_t popup;
    };
    const Case cases[] = {
        {"from the advisor", 1, 100, 0, 0, FESTIVAL_SCREEN, 0},
        {"from the festival square", 1, 100, 0, 1, FESTIVAL_WINDOW_SCREEN, 0},
        {"no square", 0, 100, 0, 0, ADVISOR_SCREEN, FESTIVAL_POPUP_NO_SQUARE},
        {"broke", 1, -5000, 0, 0, ADVISOR_SCREEN, FESTIVAL_POPUP_NO_MONEY},
        {"just enough", 1, -4999, 0, 0, FESTIVAL_SCREEN, 0},
        {"one planned already", 1, 100, 2, 0, ADVISOR_SCREEN, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        scenario_record.gods_known[GOD_RA] = GOD_STATUS_LOCAL;
        current_screen_id = ADVISOR_SCREEN;
        confirm_popup_message = 0;
        city().has_festival_square = c.square;
        city().treasury = c.treasury;
        city().festival_planned_size = c.planned;
        button_param1 = c.param1;
        festival_dialog_open();
        EXPECT_EQ(confirm_popup_message, c.popup);
        if (!c.popup) {
            EXPECT_EQ(current_screen_id, c.screen);
        }
    }
}

TEST_F(FestivalDialog, HoldingPlansTheChosenFestivalChargesItAndReturnsToItsPage)
{
    scenario_record.gods_known[GOD_SETH] = GOD_STATUS_LOCAL;
    CityRecord &c = city();
    c.treasury = 1000;
    c.festival_cost_small = 30;
    c.festival_cost_large = 60;
    c.festival_cost_grand = 90;
    c.festival_square_x = c.festival_square_y = -1;
    c.festival_chosen_god = GOD_SETH;
    c.festival_chosen_size = 0;

    // No size yet and no square: choosing a size is refused and holding does nothing.
    button_param1 = 2;
    festival_size_choose();
    EXPECT_EQ(c.festival_chosen_size, 0);
    button_param2 = 0;
    current_screen_id = FESTIVAL_SCREEN;
    festival_hold();
    EXPECT_EQ(c.festival_planned_size, 0);
    EXPECT_EQ(c.treasury, 1000);
    EXPECT_EQ(current_screen_id, FESTIVAL_SCREEN);

    // One coordinate unset is no square either.
    c.festival_square_x = 12;
    festival_size_choose();
    EXPECT_EQ(c.festival_chosen_size, 0);

    c.festival_square_x = c.festival_square_y = 12;
    c.festival_grand_blocked = 1;
    button_param1 = 3;
    festival_size_choose();
    EXPECT_EQ(c.festival_chosen_size, 0) << "the grand festival is locked";
    button_param1 = 2;
    festival_size_choose();
    EXPECT_EQ(c.festival_chosen_size, 2);

    // From the festival square's window (parameter 2 = 1) the festival is planned and it goes back to the
    // building information window.
    button_param2 = 1;
    current_screen_id = FESTIVAL_WINDOW_SCREEN;
    festival_hold();
    EXPECT_EQ(c.festival_planned_size, 2);
    EXPECT_EQ(c.festival_god, GOD_SETH);
    EXPECT_EQ(c.festival_months_left, 3);
    EXPECT_EQ(c.treasury, 940);
    EXPECT_EQ(current_screen_id, BUILDING_INFO_SCREEN);

    // With the treasury at the floor nothing happens.
    c.festival_planned_size = 0;
    c.treasury = -5000;
    button_param2 = 0;
    current_screen_id = FESTIVAL_SCREEN;
    festival_hold();
    EXPECT_EQ(c.festival_planned_size, 0);
    EXPECT_EQ(current_screen_id, FESTIVAL_SCREEN);
    button_param1 = 1;
    festival_size_choose();
    EXPECT_EQ(c.festival_chosen_size, 2);

    // One above the floor a size is chosen and the festival held.
    c.treasury = -4999;
    festival_size_choose();
    EXPECT_EQ(c.festival_chosen_size, 1);
    festival_hold();
    EXPECT_EQ(c.festival_planned_size, 1);
    EXPECT_EQ(c.festival_months_left, 2);
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);

    // Closing returns to the page that opened the dialog.
    for (int32_t kind : {0, 1}) {
        button_param2 = kind;
        festival_dialog_close();
        EXPECT_EQ(current_screen_id, kind ? BUILDING_INFO_SCREEN : ADVISOR_SCREEN);
    }
}

// The festival dialog drawn on the demo pictures and fonts.
class FestivalDialogDrawn : public WidgetDemoTest
{
  protected:
    void TearDown() override
    {
        std::memset(g_city_records, 0, sizeof g_city_records);
        WidgetDemoTest::TearDown();
    }
    std::vector<uint16_t> sizes_drawn(int32_t treasury)
    {
        std::memset(g_city_records, 0, sizeof g_city_records);
        current_city_index = CITY_PLAYER;
        city_current().treasury = treasury;
        advisor_panel_x = 0;
        advisor_panel_y = 0;
        hovered_button_index = 0;
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
        festival_dialog_draw();
        return std::vector<uint16_t>(buffer_->pixels(), buffer_->pixels() + width_ * height_);
    }
};

// The size rows are greyed while the treasury is at -5000 or less; one above it they are not.
TEST_F(FestivalDialogDrawn, TheSizesAreGreyedFromATreasuryOfMinus5000)
{
    const std::vector<uint16_t> plain = sizes_drawn(100);
    EXPECT_EQ(sizes_drawn(-4999), plain);
    EXPECT_NE(sizes_drawn(-5000), plain);
}

// The festival window over the building information greys a size the treasury cannot pay: a treasury
// equal to the cost pays it, one below does not.
TEST_F(FestivalDialogDrawn, TheWindowGreysASizeWhoseCostIsAboveTheTreasury)
{
    const auto small_row = [this](int32_t treasury) {
        std::memset(g_city_records, 0, sizeof g_city_records);
        current_city_index = CITY_PLAYER;
        CityRecord &c = city_current();
        c.treasury = treasury;
        c.festival_cost_small = 100;
        c.festival_cost_large = 200;
        c.festival_cost_grand = 300;
        building_info.x = 0;
        building_info.y = 0;
        hovered_button_index = 0;
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
        festival_window_draw();
        std::vector<uint16_t> row;
        for (int32_t y = 248; y < 270; y++)
            row.insert(row.end(), buffer_->pixels() + y * width_ + 134, buffer_->pixels() + y * width_ + 560);
        return row;
    };
    const std::vector<uint16_t> paid = small_row(1000);
    EXPECT_EQ(small_row(100), paid) << "a treasury of the cost";
    EXPECT_NE(small_row(99), paid) << "one below";
}

} // namespace
