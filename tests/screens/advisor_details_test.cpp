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
#include <vector>

namespace
{

using ChiefDetails = AdvisorStateTest;

// Each row's verdict is asked straight from chief_detail, with no screen drawn. A text of -1 means
// no line is shown and an advisor of 0 means no shortcut, and the two are independent: three
// pleased gods give no text yet still offer advisor 11.
TEST_F(ChiefDetails, EachRowGivesItsTextAndShortcutOrNothing)
{
    // The setter takes both records because some rows judge the saved city and others the inputs
    // worked out beside it, such as open_requests or flood_quality.
    struct Case {
        const char *name;
        int32_t row;
        std::function<void(CityRecord &, ChiefInputs &)> set;
        int32_t text;
        int32_t advisor;
    };
    // Fills the moods from slot 0 in the order listed, so the list must not be longer than
    // god_moods. The list is read within the call, so nothing has to be copied here.
    const auto moods = [](CityRecord &c, std::initializer_list<int32_t> m) {
        int32_t g = 0;
        for (int32_t v : m)
            c.god_moods[g++] = static_cast<int8_t>(v);
    };
    // A case sets only the figures its row needs and leaves the rest at zero, so an empty setter
    // is a case too: with no unemployment and no shortfall the work row gives 93. The last two
    // cases ask for rows outside the table, 12 and -3, which must give -1 and 0 instead of reading
    // past its ends.
    const Case cases[] = {
        {"everyone content", CHIEF_SENTIMENT, [](CityRecord &c, ChiefInputs &) { c.sentiment = 100; }, -1, 0},
        {"mostly content", CHIEF_SENTIMENT, [](CityRecord &c, ChiefInputs &) { c.sentiment = 50; }, 42, 0},
        {"unhappy about taxes", CHIEF_SENTIMENT,
         [](CityRecord &c, ChiefInputs &) {
             // 49 is one below the 50 that still gives text 42. Only then does the complaint
             // count, and complaint 3 picks text 40 and advisor 12.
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
             // The estimate is one above 150, which still gives 216 in the edge test below. The
             // population is set as well, because a city with no people gets 212.
             c.population = 100;
             in.food_estimate = 151;
         },
         217, 7},
        {"health 57", CHIEF_HEALTH, [](CityRecord &c, ChiefInputs &) { c.city_health = 57; }, 119, 8},
        {"three gods pleased, none angry", CHIEF_RELIGION,
         [&](CityRecord &c, ChiefInputs &) {
             // A mood of 61 counts as pleased, while 50 is neither pleased nor angry, so this is
             // three pleased and none angry, the case that needs no text.
             moods(c, {61, 70, 80, 50, 50});
         },
         -1, 11},
        {"two gods pleased", CHIEF_RELIGION,
         [&](CityRecord &c, ChiefInputs &) {
             // One pleased god fewer than the case above, and the text comes back as 148.
             moods(c, {61, 70, 50, 50, 50});
         },
         148, 11},
        {"one god furious", CHIEF_RELIGION,
         [&](CityRecord &c, ChiefInputs &) {
             // 19 is just under the furious limit: a lowest mood of 20 gives 144 in the edge test,
             // not 145. The pleased god at 70 does not soften the verdict.
             moods(c, {19, 70, 50, 50, 50});
         },
         145, 11},
        {"four gods angry", CHIEF_RELIGION,
         [&](CityRecord &c, ChiefInputs &) {
             // Four moods under 40 give 138, while three give 140 in the edge test, so the number
             // of angry gods matters as well as the lowest mood.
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
        // Both records are built anew and zeroed for each case, so no figure carries over from the
        // one before.
        CityRecord city{};
        ChiefInputs in{};
        c.set(city, in);
        const ChiefDetail d = chief_detail(c.row, city, in);
        // The checks are EXPECT, so a wrong text does not hide a wrong advisor and the remaining
        // cases still run.
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.advisor, c.advisor);
    }
}

// Each row's verdict turns at the figure its rule names: a case on each side of every edge, so a limit
// moved by one, a comparison made inclusive or a tie read the other way changes what the player is told.
TEST_F(ChiefDetails, EachVerdictTurnsExactlyAtItsEdge)
{
    // The four builders below all return a setter of this one shape, which lets a case name only
    // the figure that matters to it.
    struct Case {
        const char *name;
        int32_t row;
        std::function<void(CityRecord &, ChiefInputs &)> set;
        int32_t text;
        int32_t advisor;
    };
    // Migration with room in the city and nobody turned away, unless a case says otherwise.
    const auto migration = [](std::function<void(CityRecord &)> f) {
        // The setter is held by value because the returned lambda outlives the call that made it.
        return [f](CityRecord &c, ChiefInputs &) {
            // The vacancy is written before the case's own setter runs, so a case can still
            // overrule it. Left at zero, the row would answer 60, as the "no room" case shows.
            c.housing_vacancies = 1;
            f(c);
        };
    };
    // Wraps a setter that needs only the city and adds no figure of its own. The "no room" case
    // uses it instead of migration for that reason, so its vacancies stay at zero.
    const auto city = [](std::function<void(CityRecord &)> f) {
        return [f](CityRecord &c, ChiefInputs &) { f(c); };
    };
    const auto inputs = [](std::function<void(ChiefInputs &)> f) {
        return [f](CityRecord &, ChiefInputs &in) { f(in); };
    };
    // The moods are copied: an initializer list's values live only as long as the call that made it.
    const auto moods = [](std::initializer_list<int32_t> list) {
        return [m = std::vector<int32_t>(list)](CityRecord &c, ChiefInputs &) {
            int32_t g = 0;
            for (int32_t v : m)
                c.god_moods[g++] = static_cast<int8_t>(v);
        };
    };
    // The population stays at 100 so that only the estimate moves. The cases mark out the bands:
    // 70 gives 212, 71 to 85 give 213, 86 to 95 give 214, 96 to 110 give 215 and 111 to 150 give
    // 216.
    const auto supply = [](int32_t estimate) {
        return [estimate](CityRecord &c, ChiefInputs &in) {
            c.population = 100;
            in.food_estimate = estimate;
        };
    };
    // With consumption fixed at 100, the amount stored is also its percentage: 49 gives text 100
    // and 50 gives 102. With all these figures at zero the row gives 99, as the first test shows.
    const auto stocks = [](int32_t stored) {
        return [stored](CityRecord &c, ChiefInputs &) {
            c.food_months = 1;
            c.food_consumption = 100;
            c.food_total = stored;
        };
    };
    // The missed share is judged first: 2 missed against 1 collected gives 155 although the
    // treasury has grown. At exactly half, 2 against 2, or with no taxes at all, the treasury is
    // compared with the 1000 of the year's start: 1001 gives 156, 1000 gives 157 and 999 gives
    // 158.
    const auto finance = [](int32_t missed, int32_t collected, int32_t treasury) {
        return [=](CityRecord &c, ChiefInputs &) {
            c.taxes_missed_lower = missed;
            c.taxes_collected_lower = collected;
            c.treasury = treasury;
            c.treasury_year_start = 1000;
        };
    };
    // Neighbouring cases share a limit, so read them in pairs. Unemployment of 11 to 17 gives 86,
    // 10 gives 87, and 5 down to 1 gives 88. A shortfall of 21 gives 89, 20 gives 90, 10 down to 6
    // gives 91 and 5 gives 92. When changing a limit, change both cases beside it, and look in the
    // first test too, which holds some of the other sides, such as unemployment 18 and 6 or a
    // shortfall of 11.
    const Case cases[] = {
        {"sentiment 99", CHIEF_SENTIMENT, city([](CityRecord &c) { c.sentiment = 99; }), 42, 0},
        {"three enemy soldiers", CHIEF_MIGRATION, migration([](CityRecord &c) {
             // Both kinds of soldier are added together: 2 and 1 make 3, which still leaves the
             // ordinary migration verdict.
             c.enemy_soldiers = 2;
             c.enemy_heavy_soldiers = 1;
         }),
         61, 1},
        {"four enemy soldiers", CHIEF_MIGRATION, migration([](CityRecord &c) {
             // 3 and 1 make 4, and from there the row shows no text and offers no advisor.
             c.enemy_soldiers = 3;
             c.enemy_heavy_soldiers = 1;
         }),
         -1, 0},
        {"four turned away this month", CHIEF_MIGRATION,
         migration([](CityRecord &c) { c.migration_month = 4; }), 61, 1},
        {"five turned away this month", CHIEF_MIGRATION,
         migration([](CityRecord &c) { c.migration_month = 5; }), 68, 0},
        {"someone turned away", CHIEF_MIGRATION, migration([](CityRecord &c) { c.immigrants_refused = 1; }),
         60, 7},
        {"no room", CHIEF_MIGRATION, city([](CityRecord &) {}), 60, 7},
        {"migration rate 79", CHIEF_MIGRATION, migration([](CityRecord &c) { c.migration_rate = 79; }), 61,
         1},
        {"migration rate 80", CHIEF_MIGRATION, migration([](CityRecord &c) { c.migration_rate = 80; }), 68,
         0},
        {"migration rate 79, reason 3", CHIEF_MIGRATION, migration([](CityRecord &c) {
             // A rate below 80 lets the reason choose the answer. Reason 0 gives 61 with advisor 1
             // in the case above, and reason 3 gives 64 with advisor 7.
             c.migration_rate = 79;
             c.advice_sentiment = 3;
         }),
         64, 7},
        {"unemployment 17", CHIEF_WORK, city([](CityRecord &c) { c.unemployment_percent = 17; }), 86, 1},
        {"unemployment 11", CHIEF_WORK, city([](CityRecord &c) { c.unemployment_percent = 11; }), 86, 1},
        {"unemployment 10", CHIEF_WORK, city([](CityRecord &c) { c.unemployment_percent = 10; }), 87, 1},
        {"unemployment 5", CHIEF_WORK, city([](CityRecord &c) { c.unemployment_percent = 5; }), 88, 1},
        {"unemployment 1", CHIEF_WORK, city([](CityRecord &c) { c.unemployment_percent = 1; }), 88, 1},
        {"short of 21", CHIEF_WORK, city([](CityRecord &c) { c.labor_shortfall = 21; }), 89, 1},
        {"short of 20", CHIEF_WORK, city([](CityRecord &c) { c.labor_shortfall = 20; }), 90, 1},
        {"short of 10", CHIEF_WORK, city([](CityRecord &c) { c.labor_shortfall = 10; }), 91, 1},
        {"short of 6", CHIEF_WORK, city([](CityRecord &c) { c.labor_shortfall = 6; }), 91, 1},
        {"short of 5", CHIEF_WORK, city([](CityRecord &c) { c.labor_shortfall = 5; }), 92, 1},
        {"stocks at 49 percent", CHIEF_FOOD_STOCKS, stocks(49), 100, 7},
        {"stocks at 50 percent", CHIEF_FOOD_STOCKS, stocks(50), 102, 7},
        {"supply 150", CHIEF_FOOD_SUPPLY, supply(150), 216, 7},
        {"supply 111", CHIEF_FOOD_SUPPLY, supply(111), 216, 7},
        {"supply 110", CHIEF_FOOD_SUPPLY, supply(110), 215, 7},
        {"supply 96", CHIEF_FOOD_SUPPLY, supply(96), 215, 7},
        {"supply 95", CHIEF_FOOD_SUPPLY, supply(95), 214, 7},
        {"supply 86", CHIEF_FOOD_SUPPLY, supply(86), 214, 7},
        {"supply 85", CHIEF_FOOD_SUPPLY, supply(85), 213, 7},
        {"supply 71", CHIEF_FOOD_SUPPLY, supply(71), 213, 7},
        {"supply 70", CHIEF_FOOD_SUPPLY, supply(70), 212, 7},
        {"every god at 40, none at 60", CHIEF_RELIGION, moods({40, 40, 60, 60, 60}), 146, 11},
        {"two gods angry, the lowest at 20", CHIEF_RELIGION, moods({39, 20, 50, 50, 50}), 142, 11},
        {"one god at 20", CHIEF_RELIGION, moods({20, 50, 50, 50, 50}), 144, 11},
        {"three gods angry", CHIEF_RELIGION, moods({30, 30, 30, 50, 50}), 140, 11},
        {"one god pleased", CHIEF_RELIGION, moods({61, 60, 50, 50, 50}), 147, 11},
        {"taxes mostly missed", CHIEF_FINANCE, finance(2, 1, 2000), 155, 12},
        {"taxes half missed, richer", CHIEF_FINANCE, finance(2, 2, 1001), 156, 12},
        {"taxes half missed, as rich", CHIEF_FINANCE, finance(2, 2, 1000), 157, 12},
        {"no taxes owed, poorer", CHIEF_FINANCE, finance(0, 0, 999), 158, 12},
        {"ten thefts", CHIEF_CRIME, city([](CityRecord &c) { c.thefts = 10; }), 165, 12},
        {"nine thefts", CHIEF_CRIME, city([](CityRecord &c) { c.thefts = 9; }), 166, 12},
        {"five thefts", CHIEF_CRIME, city([](CityRecord &c) { c.thefts = 5; }), 166, 12},
        {"four thefts", CHIEF_CRIME, city([](CityRecord &c) { c.thefts = 4; }), 167, 12},
        {"two thefts", CHIEF_CRIME, city([](CityRecord &c) { c.thefts = 2; }), 167, 12},
        {"no theft", CHIEF_CRIME, city([](CityRecord &) {}), 169, 12},
        {"no request", CHIEF_REQUESTS, inputs([](ChiefInputs &) {}), 191, 4},
        {"one request", CHIEF_REQUESTS, inputs([](ChiefInputs &in) { in.open_requests = 1; }), 190, 4},
        {"three requests", CHIEF_REQUESTS, inputs([](ChiefInputs &in) { in.open_requests = 3; }), 189, 4},
        {"four requests", CHIEF_REQUESTS, inputs([](ChiefInputs &in) { in.open_requests = 4; }), 189, 4},
        {"five requests", CHIEF_REQUESTS, inputs([](ChiefInputs &in) { in.open_requests = 5; }), 188, 4},
        {"no flood", CHIEF_FLOOD, inputs([](ChiefInputs &) {}), 198, 7},
        {"flood quality 1", CHIEF_FLOOD, inputs([](ChiefInputs &in) { in.flood_quality = 1; }), 199, 7},
        {"flood quality 20", CHIEF_FLOOD, inputs([](ChiefInputs &in) { in.flood_quality = 20; }), 199, 7},
        {"flood quality 21", CHIEF_FLOOD, inputs([](ChiefInputs &in) { in.flood_quality = 21; }), 200, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Named rec because city is the setter builder in this test.
        CityRecord rec{};
        ChiefInputs in{};
        c.set(rec, in);
        const ChiefDetail d = chief_detail(c.row, rec, in);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.advisor, c.advisor);
    }
}

// The detail dialog's portrait is the advisor's own shortcut button: it once stood on an empty table, so
// a click on it opened nothing. With no advisor offered, or one that is not available, its place takes no
// click.
TEST_F(ChiefDetails, TheDetailsPortraitOpensItsAdvisor)
{
    // An unavailable advisor is still offered by the row, so offered stays 1 there, and it is the
    // click that must do nothing. Screen 7 means the advisor opened, while 79 means the dialog
    // stayed.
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
        // GoogleTest runs the set-up once for the whole test, so it is called again for each case.
        // The first case ends with advisor_current at 1, and the later ones expect 0.
        SetUp();
        advisor_available_flags[1] = c.available;
        // 18 percent makes the work row offer advisor 1, and row 99 ignores it.
        city().unemployment_percent = 18;
        current_screen_id = 79;
        // The dialog takes its row from button_param1, so this must be set before the draw.
        button_param1 = c.row;
        dialog_79_draw();
        // ASSERT ends the test here, since a click proves nothing if the wrong advisor is on
        // offer.
        ASSERT_EQ(chief_detail_advisor(), c.offered);
        // The point lies 45 across and 285 down from the panel's origin, which is inside the
        // portrait.
        ButtonMouse m = mouse_at(advisor_panel_x + 32 + 13, advisor_panel_y + 272 + 13);
        m.left_pressed = 1;
        m.left_held = 1;
        run_screen(m);
        EXPECT_EQ(current_screen_id, c.screen_after);
        // Checked along with the screen, so that a refused click leaves the chosen advisor alone
        // too.
        EXPECT_EQ(advisor_current, c.screen_after == 7 ? 1 : 0);
    }
}

} // namespace
