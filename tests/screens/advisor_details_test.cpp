// The chief advisor's detail text for each row: the text of group 61 and the advisor offered as a
// shortcut, from the city's figures, with the rows that show nothing.
#include "gfx/button_params.h"
#include "screens/advisor_chief.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_kingdom.h"
#include "screens/advisors.h"
#include "tests/screens/advisor_state_fixture.h"
#include "tests/screens/screen_run.h"

#include <functional>

namespace
{

using ChiefDetails = AdvisorStateTest;

TEST_F(ChiefDetails, EachRowGivesItsTextAndShortcutOrNothing)
{
    struct Case {
        const char *name;
        int32_t row;
        std::function<void(CityRecord &, ChiefInputs &)> set;
        int32_t text;
        int32_t advisor;
    };
    const auto moods = [](CityRecord &c, std::initializer_list<int32_t> m) {
        int32_t g = 0;
        for (int32_t v : m)
            c.god_moods[g++] = static_cast<int8_t>(v);
    };
    const Case cases[] = {
        {"everyone content", CHIEF_SENTIMENT, [](CityRecord &c, ChiefInputs &) { c.sentiment = 100; }, -1, 0},
        {"mostly content", CHIEF_SENTIMENT, [](CityRecord &c, ChiefInputs &) { c.sentiment = 50; }, 42, 0},
        {"unhappy about taxes", CHIEF_SENTIMENT,
         [](CityRecord &c, ChiefInputs &) {
             c.sentiment = 49;
             c.sentiment_complaint = 3;
         },
         40, 12},
        {"unemployment 18", CHIEF_WORK, [](CityRecord &c, ChiefInputs &) { c.unemployment_percent = 18; }, 85,
         1},
        {"unemployment 6", CHIEF_WORK, [](CityRecord &c, ChiefInputs &) { c.unemployment_percent = 6; }, 87,
         1},
        {"short of 11 workers", CHIEF_WORK, [](CityRecord &c, ChiefInputs &) { c.labor_shortfall = 11; }, 90,
         1},
        {"all at work", CHIEF_WORK, [](CityRecord &, ChiefInputs &) {}, 93, 1},
        {"no food left", CHIEF_FOOD_STOCKS, [](CityRecord &, ChiefInputs &) {}, 99, 7},
        {"no people to feed", CHIEF_FOOD_SUPPLY, [](CityRecord &, ChiefInputs &) {}, 212, 7},
        {"plenty of food", CHIEF_FOOD_SUPPLY,
         [](CityRecord &c, ChiefInputs &in) {
             c.population = 100;
             in.food_estimate = 151;
         },
         217, 7},
        {"health 57", CHIEF_HEALTH, [](CityRecord &c, ChiefInputs &) { c.city_health = 57; }, 119, 8},
        {"three gods pleased, none angry", CHIEF_RELIGION,
         [&](CityRecord &c, ChiefInputs &) {
             moods(c, {61, 70, 80, 50, 50});
         },
         -1, 11},
        {"two gods pleased", CHIEF_RELIGION,
         [&](CityRecord &c, ChiefInputs &) {
             moods(c, {61, 70, 50, 50, 50});
         },
         148, 11},
        {"one god furious", CHIEF_RELIGION,
         [&](CityRecord &c, ChiefInputs &) {
             moods(c, {19, 70, 50, 50, 50});
         },
         145, 11},
        {"four gods angry", CHIEF_RELIGION,
         [&](CityRecord &c, ChiefInputs &) {
             moods(c, {30, 30, 30, 30, 50});
         },
         138, 11},
        {"one theft", CHIEF_CRIME, [](CityRecord &c, ChiefInputs &) { c.thefts = 1; }, 168, 12},
        {"an invasion due", CHIEF_MILITARY, [](CityRecord &, ChiefInputs &in) { in.invasion_due = true; },
         179, 2},
        {"five open requests", CHIEF_REQUESTS, [](CityRecord &, ChiefInputs &in) { in.open_requests = 9; },
         188, 4},
        {"two open requests", CHIEF_REQUESTS, [](CityRecord &, ChiefInputs &in) { in.open_requests = 2; },
         190, 4},
        {"a perfect flood", CHIEF_FLOOD, [](CityRecord &, ChiefInputs &in) { in.flood_quality = 100; }, 203,
         7},
        {"no such row", 12, [](CityRecord &, ChiefInputs &) {}, -1, 0},
        {"a row from a stray click", -3, [](CityRecord &, ChiefInputs &) {}, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CityRecord city{};
        ChiefInputs in{};
        c.set(city, in);
        const ChiefDetail d = chief_detail(c.row, city, in);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.advisor, c.advisor);
    }
}

// The detail dialog's portrait is the advisor's own shortcut button: it once stood on an empty table, so
// a click on it opened nothing. With no advisor offered, or one that is not available, its place takes no
// click.
TEST_F(ChiefDetails, TheDetailsPortraitOpensItsAdvisor)
{
    const struct {
        const char *name;
        int32_t row;
        uint8_t available;
        int32_t offered;
        int32_t screen_after;
    } cases[] = {
        {"the work row offers the labour advisor", CHIEF_WORK, 1, 1, 7},
        {"the labour advisor not available", CHIEF_WORK, 0, 1, 79},
        {"a row that shows nothing", 99, 1, 0, 79},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        advisor_available_flags[1] = c.available;
        city().unemployment_percent = 18;
        current_screen_id = 79;
        button_param1 = c.row;
        dialog_79_draw();
        ASSERT_EQ(chief_detail_advisor(), c.offered);
        ButtonMouse m = mouse_at(advisor_panel_x + 32 + 13, advisor_panel_y + 272 + 13);
        m.left_pressed = 1;
        m.left_held = 1;
        run_screen(m);
        EXPECT_EQ(current_screen_id, c.screen_after);
        EXPECT_EQ(advisor_current, c.screen_after == 7 ? 1 : 0);
    }
}

} // namespace
