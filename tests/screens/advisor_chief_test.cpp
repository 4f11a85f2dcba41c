// Tests of the chief advisor: the verdict each row draws from the city's figures, the rows that open no
// detail, and the requests and invasions it asks the scenario about.
#include "gfx/button_params.h"
#include "records/flood_state.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "screens/advisor_chief.h"
#include "sim/game_clock.h"
#include "tests/screens/advisor_state_fixture.h"

#include <functional>
#include <string>

namespace
{

using ChiefAdvisor = AdvisorStateTest;

// What a case expects of a ChiefVerdict. The table fills it by position, so a new field belongs at
// the end, or every longer initialiser shifts. Fields left out keep the defaults, where -1 stands
// for no text: {20, BAD} also demands that no follow-up, unit or second line is given.
struct Expected {
    int32_t text;
    int32_t font;
    // Text that goes with the main one, used by the sentiment cases: sentiment 29 with complaint 1
    // expects text 23 followed by 32.
    int32_t follow = -1;
    bool has_number = false;
    int32_t number = 0;
    std::string suffix = "";
    // Group and text of the unit that goes with the number. Labour shortages use 8 and 13, months
    // of food 8 and 5, and stolen funds 61 and 164; percentages and Db amounts use the suffix
    // instead.
    int32_t unit_group = -1;
    int32_t unit_text = -1;
    // Set only by the flood cases, whose forecast date is a text of its own. The expected values
    // fit 194 plus two for each month, plus one in the month's second half: month 6 with start 184
    // is day 4 of that month, so 194 + 12 = 206, while start 199 is day 19 and gives 207. Month 40
    // is held to 11, which gives 216.
    int32_t second_line = -1;
};

// One line of the verdict table. The function in set changes just the figures the case is about,
// in the city record, in the gathered inputs or in both; everything else stays as the fixture and
// an empty ChiefInputs leave it.
struct VerdictCase {
    const char *name;
    int32_t row;
    std::function<void(CityRecord &, ChiefInputs &)> set;
    Expected verdict;
};

// Short names that keep a table line readable. They stand for fonts and not for a ranking of the
// texts: three angry gods still expect GOOD.
constexpr int32_t GOOD = FONT_GROUP_GOOD;
constexpr int32_t WARN = FONT_GROUP_NEUTRAL;
constexpr int32_t BAD = FONT_GROUP_BAD;

// Most limits are tested from both sides, so a comparison that slips by one fails a named case.
// Food supply per 100 people changes its text between 70 and 71, 85 and 86, 95 and 96, 110 and
// 111, and 150 and 151. A god counts as angry below 30, furious below 20 and pleased above 70,
// which is why moods of exactly 30 and 70 still expect the calm text 133.
TEST_F(ChiefAdvisor, EachRowsVerdictFollowsItsThresholds)
{
    using C = CityRecord;
    using I = ChiefInputs;
    // clang-format off
    const VerdictCase cases[] = {
        {"sentiment 0 with a reason", CHIEF_SENTIMENT, [](C &c, I &) { c.sentiment = 0; c.sentiment_complaint = 2; }, {20, BAD, 34}},
        {"sentiment 0 without one", CHIEF_SENTIMENT, [](C &c, I &) { c.sentiment = 0; }, {20, BAD}},
        {"sentiment 1 with a reason", CHIEF_SENTIMENT, [](C &c, I &) { c.sentiment = 1; c.sentiment_complaint = 1; }, {21, BAD, 32}},
        {"sentiment 29", CHIEF_SENTIMENT, [](C &c, I &) { c.sentiment = 29; c.sentiment_complaint = 1; }, {23, BAD, 32}},
        {"sentiment 30", CHIEF_SENTIMENT, [](C &c, I &) { c.sentiment = 30; }, {24, WARN}},
        {"sentiment 49 with a reason", CHIEF_SENTIMENT, [](C &c, I &) { c.sentiment = 49; c.sentiment_complaint = 2; }, {25, WARN, 33}},
        {"sentiment 50 keeps its reason to itself", CHIEF_SENTIMENT, [](C &c, I &) { c.sentiment = 50; c.sentiment_complaint = 3; }, {26, GOOD}},
        {"sentiment 99", CHIEF_SENTIMENT, [](C &c, I &) { c.sentiment = 99; }, {30, GOOD}},
        {"sentiment 100", CHIEF_SENTIMENT, [](C &c, I &) { c.sentiment = 100; }, {31, GOOD}},
        {"migration: enemies", CHIEF_MIGRATION, [](C &c, I &) { c.enemy_soldiers = 2; c.enemy_heavy_soldiers = 2; }, {43, BAD}},
        {"migration: three enemies are no threat yet", CHIEF_MIGRATION, [](C &c, I &) { c.enemy_soldiers = 2; c.enemy_heavy_soldiers = 1; c.housing_vacancies = 9; }, {46, BAD}},
        {"migration: four turned away are not many", CHIEF_MIGRATION, [](C &c, I &) { c.migration_month = 4; c.housing_vacancies = 9; }, {46, BAD}},
        {"migration: many arrive", CHIEF_MIGRATION, [](C &c, I &) { c.migration_month = 5; }, {44, GOOD}},
        {"migration: no room", CHIEF_MIGRATION, [](C &c, I &) { c.housing_vacancies = 0; }, {45, BAD}},
        {"migration: strong", CHIEF_MIGRATION, [](C &c, I &) { c.housing_vacancies = 9; c.migration_rate = 80; }, {44, GOOD}},
        {"migration: rate 79", CHIEF_MIGRATION, [](C &c, I &) { c.housing_vacancies = 9; c.migration_rate = 79; }, {46, BAD}},
        {"migration: by reason", CHIEF_MIGRATION, [](C &c, I &) { c.housing_vacancies = 9; c.advice_sentiment = 3; }, {49, BAD}},
        {"migration still, room", CHIEF_MIGRATION, [](C &c, I &) { c.migration_state = 1; c.housing_vacancies = 9; c.advice_sentiment = 2; }, {55, BAD}},
        {"migration still, no room", CHIEF_MIGRATION, [](C &c, I &) { c.migration_state = 1; }, {52, BAD}},
        {"people leave", CHIEF_MIGRATION, [](C &c, I &) { c.migration_state = 2; }, {59, GOOD}},
        {"work: 3% out, 2 short", CHIEF_WORK, [](C &c, I &) { c.unemployment_percent = 3; c.labor_shortfall = 2; }, {84, GOOD}},
        {"work: 5% out, 5 short", CHIEF_WORK, [](C &c, I &) { c.unemployment_percent = 5; c.labor_shortfall = 5; }, {84, GOOD}},
        {"work: 17% out", CHIEF_WORK, [](C &c, I &) { c.unemployment_percent = 17; }, {77, WARN, -1, true, 17, "%"}},
        {"work: 10% out", CHIEF_WORK, [](C &c, I &) { c.unemployment_percent = 10; }, {78, GOOD, -1, true, 10, "%"}},
        {"work: 1% out, 6 short", CHIEF_WORK, [](C &c, I &) { c.unemployment_percent = 1; c.labor_shortfall = 6; }, {79, GOOD, -1, true, 1, "%"}},
        {"work: 20 short", CHIEF_WORK, [](C &c, I &) { c.labor_shortfall = 20; }, {81, WARN, -1, true, 20, "", 8, 13}},
        {"work: 10 short", CHIEF_WORK, [](C &c, I &) { c.labor_shortfall = 10; }, {82, GOOD, -1, true, 10, "", 8, 13}},
        {"work: 18% out", CHIEF_WORK, [](C &c, I &) { c.unemployment_percent = 18; }, {76, BAD, -1, true, 18, "%"}},
        {"work: 11% out", CHIEF_WORK, [](C &c, I &) { c.unemployment_percent = 11; }, {77, WARN, -1, true, 11, "%"}},
        {"work: 6% out", CHIEF_WORK, [](C &c, I &) { c.unemployment_percent = 6; }, {78, GOOD, -1, true, 6, "%"}},
        {"work: 2% out, 30 short", CHIEF_WORK, [](C &c, I &) { c.unemployment_percent = 2; c.labor_shortfall = 30; }, {79, GOOD, -1, true, 2, "%"}},
        {"work: 21 short", CHIEF_WORK, [](C &c, I &) { c.labor_shortfall = 21; }, {80, BAD, -1, true, 21, "", 8, 13}},
        {"work: 11 short", CHIEF_WORK, [](C &c, I &) { c.labor_shortfall = 11; }, {81, WARN, -1, true, 11, "", 8, 13}},
        {"work: 6 short", CHIEF_WORK, [](C &c, I &) { c.labor_shortfall = 6; }, {82, GOOD, -1, true, 6, "", 8, 13}},
        {"food stocks: market food", CHIEF_FOOD_STOCKS, [](C &, I &in) { in.market_food = true; }, {94, GOOD}},
        {"food stocks: none", CHIEF_FOOD_STOCKS, [](C &c, I &) { c.food_total = 500; }, {95, BAD}},
        {"food stocks: low", CHIEF_FOOD_STOCKS, [](C &c, I &) { c.food_months = 1; c.food_total = 49; c.food_consumption = 100; }, {96, WARN}},
        {"food stocks: months", CHIEF_FOOD_STOCKS, [](C &c, I &) { c.food_months = 4; c.food_total = 50; c.food_consumption = 100; }, {98, GOOD, -1, true, 4, "", 8, 5}},
        {"food stocks: nothing eaten yet", CHIEF_FOOD_STOCKS, [](C &c, I &) { c.food_months = 2; c.food_total = 10; }, {98, GOOD, -1, true, 2, "", 8, 5}},
        {"food supply: no people", CHIEF_FOOD_SUPPLY, [](C &, I &in) { in.food_estimate = 500; }, {18, BAD}},
        {"food supply: 71 per 100", CHIEF_FOOD_SUPPLY, [](C &c, I &in) { c.population = 100; in.food_estimate = 71; }, {17, WARN}},
        {"food supply: 151 per 100", CHIEF_FOOD_SUPPLY, [](C &c, I &in) { c.population = 100; in.food_estimate = 151; }, {13, GOOD}},
        {"food supply: 150 per 100", CHIEF_FOOD_SUPPLY, [](C &c, I &in) { c.population = 100; in.food_estimate = 150; }, {14, GOOD}},
        {"food supply: 111 per 100", CHIEF_FOOD_SUPPLY, [](C &c, I &in) { c.population = 100; in.food_estimate = 111; }, {14, GOOD}},
        {"food supply: 110 per 100", CHIEF_FOOD_SUPPLY, [](C &c, I &in) { c.population = 100; in.food_estimate = 110; }, {15, GOOD}},
        {"food supply: 96 per 100", CHIEF_FOOD_SUPPLY, [](C &c, I &in) { c.population = 100; in.food_estimate = 96; }, {15, GOOD}},
        {"food supply: 95 per 100", CHIEF_FOOD_SUPPLY, [](C &c, I &in) { c.population = 100; in.food_estimate = 95; }, {16, GOOD}},
        {"food supply: 86 per 100", CHIEF_FOOD_SUPPLY, [](C &c, I &in) { c.population = 100; in.food_estimate = 86; }, {16, GOOD}},
        {"food supply: 85 per 100", CHIEF_FOOD_SUPPLY, [](C &c, I &in) { c.population = 100; in.food_estimate = 85; }, {17, WARN}},
        {"food supply: 70 per 100", CHIEF_FOOD_SUPPLY, [](C &c, I &in) { c.population = 100; in.food_estimate = 70; }, {18, BAD}},
        {"health 19", CHIEF_HEALTH, [](C &c, I &) { c.city_health = 19; }, {104, BAD}},
        {"health 20", CHIEF_HEALTH, [](C &c, I &) { c.city_health = 20; }, {105, WARN}},
        {"health 29", CHIEF_HEALTH, [](C &c, I &) { c.city_health = 29; }, {105, WARN}},
        {"health 30", CHIEF_HEALTH, [](C &c, I &) { c.city_health = 30; }, {106, GOOD}},
        {"health 100", CHIEF_HEALTH, [](C &c, I &) { c.city_health = 100; }, {113, GOOD}},
        {"health past 100 from a file", CHIEF_HEALTH, [](C &c, I &) { c.city_health = 250; }, {113, GOOD}},
        {"gods calm", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 50; }, {133, GOOD}},
        {"gods: one at 30 is not angry", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 50; c.god_target_mood[4] = 30; }, {133, GOOD}},
        {"gods: one at 70 is not pleased", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 50; c.god_target_mood[1] = 70; }, {133, GOOD}},
        {"gods: one at 71 is pleased", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 50; c.god_target_mood[1] = 71; }, {134, GOOD}},
        {"gods: three pleased", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 71; c.god_target_mood[0] = c.god_target_mood[1] = 50; }, {136, GOOD}},
        {"gods: four pleased", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 71; c.god_target_mood[0] = 50; }, {137, GOOD}},
        {"gods: two pleased", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 50; c.god_target_mood[0] = c.god_target_mood[3] = 71; }, {135, GOOD}},
        {"gods: all pleased", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 90; }, {137, GOOD}},
        {"gods: one angry", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 50; c.god_target_mood[2] = 25; }, {131, GOOD}},
        {"gods: one angry at 20", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 50; c.god_target_mood[2] = 20; }, {131, GOOD}},
        {"gods: one furious", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 50; c.god_target_mood[2] = 19; }, {132, WARN}},
        {"gods: three angry", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 29; c.god_target_mood[0] = c.god_target_mood[1] = 50; }, {127, GOOD}},
        {"gods: all furious", CHIEF_RELIGION, [](C &c, I &) { for (auto &m : c.god_target_mood) m = 0; }, {126, WARN}},
        {"finance: many taxes missed", CHIEF_FINANCE, [](C &c, I &) { c.taxes_missed_lower = 60; c.taxes_collected_upper = 50; }, {151, WARN}},
        {"finance: grown", CHIEF_FINANCE, [](C &c, I &) { c.taxes_missed_upper = 50; c.taxes_collected_lower = 50; c.treasury = 700; c.treasury_year_start = 500; }, {152, GOOD, -1, true, 200, "Db"}},
        {"finance: shrunk", CHIEF_FINANCE, [](C &c, I &) { c.treasury = -100; c.treasury_year_start = 500; }, {154, WARN, -1, true, 600, "Db"}},
        {"finance: steady", CHIEF_FINANCE, [](C &c, I &) { c.treasury = 500; c.treasury_year_start = 500; }, {153, GOOD}},
        {"crime: none", CHIEF_CRIME, [](C &, I &) {}, {163, GOOD}},
        {"crime: one", CHIEF_CRIME, [](C &c, I &) { c.thefts = 1; c.robbed_funds = 30; }, {162, GOOD, -1, true, 30, "", 61, 164}},
        {"crime: two", CHIEF_CRIME, [](C &c, I &) { c.thefts = 2; c.robbed_funds = 40; }, {161, GOOD, -1, true, 40, "", 61, 164}},
        {"crime: four", CHIEF_CRIME, [](C &c, I &) { c.thefts = 4; c.robbed_funds = 90; }, {161, GOOD, -1, true, 90, "", 61, 164}},
        {"crime: five", CHIEF_CRIME, [](C &c, I &) { c.thefts = 5; }, {160, WARN, -1, true, 0, "", 61, 164}},
        {"crime: nine", CHIEF_CRIME, [](C &c, I &) { c.thefts = 9; }, {160, WARN, -1, true, 0, "", 61, 164}},
        {"crime: ten", CHIEF_CRIME, [](C &c, I &) { c.thefts = 10; }, {159, BAD, -1, true, 0, "", 61, 164}},
        {"army: heavy enemies", CHIEF_MILITARY, [](C &c, I &in) { c.enemy_heavy_soldiers = 1; c.enemy_soldiers = 1; in.invasion_due = true; }, {174, BAD}},
        {"army: enemies", CHIEF_MILITARY, [](C &c, I &in) { c.enemy_soldiers = 1; in.invasion_due = true; }, {173, BAD}},
        {"army: invasion due", CHIEF_MILITARY, [](C &, I &in) { in.invasion_due = true; in.troop_request_open = true; }, {172, BAD}},
        {"army: troops sent", CHIEF_MILITARY, [](C &, I &in) { in.troop_request_sent = true; in.troop_request_open = true; }, {176, GOOD}},
        {"army: troops asked for", CHIEF_MILITARY, [](C &, I &in) { in.troop_request_open = true; }, {175, GOOD}},
        {"army: quiet", CHIEF_MILITARY, [](C &, I &) {}, {171, GOOD}},
        {"requests: none", CHIEF_REQUESTS, [](C &, I &) {}, {187, GOOD}},
        {"requests: one", CHIEF_REQUESTS, [](C &, I &in) { in.open_requests = 1; }, {186, GOOD}},
        {"requests: two", CHIEF_REQUESTS, [](C &, I &in) { in.open_requests = 2; }, {186, GOOD}},
        {"requests: three", CHIEF_REQUESTS, [](C &, I &in) { in.open_requests = 3; }, {185, GOOD}},
        {"requests: four", CHIEF_REQUESTS, [](C &, I &in) { in.open_requests = 4; }, {185, GOOD}},
        {"requests: five", CHIEF_REQUESTS, [](C &, I &in) { in.open_requests = 5; }, {184, GOOD}},
        {"flood: none", CHIEF_FLOOD, [](C &, I &) {}, {192, BAD}},
        {"flood: quality 20, the month's first half", CHIEF_FLOOD, [](C &, I &in) { in.flood_quality = 20; in.flood_forecast_start = 14; }, {193, WARN, -1, false, 0, "", -1, -1, 194}},
        {"flood: quality 21, the month's second half", CHIEF_FLOOD, [](C &, I &in) { in.flood_quality = 21; in.flood_forecast_start = 15; }, {194, GOOD, -1, false, 0, "", -1, -1, 195}},
        {"flood: poor, early in the month", CHIEF_FLOOD, [](C &, I &in) { in.flood_quality = 1; in.flood_forecast_start = 184; in.flood_month = 6; }, {193, WARN, -1, false, 0, "", -1, -1, 206}},
        {"flood: perfect, late in the month", CHIEF_FLOOD, [](C &, I &in) { in.flood_quality = 100; in.flood_forecast_start = 199; in.flood_month = 6; }, {197, GOOD, -1, false, 0, "", -1, -1, 207}},
        {"flood: a month from a file", CHIEF_FLOOD, [](C &, I &in) { in.flood_quality = 60; in.flood_forecast_start = -45; in.flood_month = 40; }, {195, GOOD, -1, false, 0, "", -1, -1, 216}},
    };
    // clang-format on
    for (const VerdictCase &k : cases) {
        // Adds the case's name to any failure below, since all cases share the same expectation
        // lines.
        SCOPED_TRACE(k.name);
        // The framework runs SetUp once for the whole test, so each case has to call it again. The
        // second sentiment case shows the need: it expects no follow-up text, but the case before
        // it has set sentiment_complaint to 2.
        SetUp();
        // Built anew for each case for the same reason: "army: quiet" expects no troop request
        // right after a case that opened one.
        ChiefInputs in{};
        k.set(city(), in);
        // The inputs are passed in by hand, so no scenario events are needed here; gathering them
        // has its own test below. Several cases set more than one cause to fix which one wins.
        // With heavy enemies, other enemies and a due invasion together the army row expects 174,
        // without the heavy ones 173, and with only the invasion and an open troop request 172.
        const ChiefVerdict v = chief_verdict(k.row, city(), in);
        // Where the text is picked by tens, the numbers can be worked out: sentiment 29 gives 21 +
        // 2 = 23, sentiment 30 gives 24 and 100 gives 31, with 0 set apart as 20. Health follows
        // 103 plus its tens, so 19 gives 104 and 100 gives 113. A health of 250 must also give
        // 113, or the text would run past the health range.
        EXPECT_EQ(v.text, k.verdict.text);
        // The font has limits of its own, apart from the text's. Sentiment turns from BAD to WARN
        // between 29 and 30 and from WARN to GOOD between 49 and 50, although the text changes
        // more often than that.
        EXPECT_EQ(v.font, k.verdict.font);
        // A complaint alone is not enough for a follow-up: at sentiment 49 complaint 2 expects 33,
        // but at 50 complaint 3 expects -1.
        EXPECT_EQ(v.follow, k.verdict.follow);
        EXPECT_EQ(v.has_number, k.verdict.has_number);
        // Number and suffix are compared only when the case expects a number. Without one, their
        // contents in the verdict are left open.
        if (k.verdict.has_number) {
            // The finance row gives the size of the change without a sign, because the text
            // already tells growth from loss: from 500 to -100 is 600. In the work row
            // unemployment comes before a shortage, so 1% out with 6 short expects the number 1
            // and not 6.
            EXPECT_EQ(v.number, k.verdict.number);
            // Making a std::string of the suffix compares the characters themselves.
            EXPECT_EQ(std::string(v.suffix), k.verdict.suffix);
        }
        // Checked even without a number, so a unit left on a plain sentence also fails.
        EXPECT_EQ(v.unit_group, k.verdict.unit_group);
        EXPECT_EQ(v.unit_text, k.verdict.unit_text);
        EXPECT_EQ(v.second_line, k.verdict.second_line);
    }
}

// Tests which rows chief_row_open refuses. Full sentiment leaves nothing to explain, and enemies
// block the migration row from four upwards, the same limit at which its verdict turns to 43
// above. The block does not hold while people leave.
TEST_F(ChiefAdvisor, AContentCityAndAnArmyAtTheGatesOpenNoDetail)
{
    struct Case {
        const char *name;
        int32_t row;
        std::function<void(CityRecord &)> set;
        // Whether the detail screen is expected; if not, the advisor screen has to stay.
        bool opens;
    };
    const Case cases[] = {
        {"sentiment 100", CHIEF_SENTIMENT, [](CityRecord &c) { c.sentiment = 100; }, false},
        {"sentiment 99", CHIEF_SENTIMENT, [](CityRecord &c) { c.sentiment = 99; }, true},
        {"four enemies while people arrive", CHIEF_MIGRATION, [](CityRecord &c) { c.enemy_soldiers = 4; },
         false},
        {"three enemies while people arrive", CHIEF_MIGRATION, [](CityRecord &c) { c.enemy_soldiers = 3; },
         true},
        {"four enemies while people leave", CHIEF_MIGRATION,
         [](CityRecord &c) {
             c.enemy_soldiers = 4;
             // State 2 is the one the verdict table calls "people leave". With it the same four
             // enemies no longer keep the detail closed.
             c.migration_state = 2;
         },
         true},
        {"the flood", CHIEF_FLOOD, [](CityRecord &) {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case, so that enemies or a migration state from an earlier one cannot
        // decide a later one.
        SetUp();
        // A case that opens the detail changes this global. Without the reset, the next refused
        // row would start on the detail screen and fail.
        current_screen_id = ADVISOR_SCREEN;
        c.set(city());
        // The handler takes no arguments and learns from this global which row was clicked.
        button_param1 = c.row;
        chief_row_open();
        EXPECT_EQ(current_screen_id, c.opens ? CHIEF_DETAIL_SCREEN : ADVISOR_SCREEN);
    }
}

TEST_F(ChiefAdvisor, OpenRequestsAreCountedUpToFiveAndTroopRequestsAreTold)
{
    // Requests 3, 5, 8, 9, 11, 12, 14 are active: all open except 5 (sent); 8 names no item, 9 troops.
    scenario_event_list.count = 15;
    // Seven active requests, of which two must not count: 5 because it is already sent and 8
    // because its item is 0. That leaves 7 - 2 = 5. The gaps between the indices show that the
    // whole list is searched, past entries of no interest.
    for (int32_t e : {3, 5, 8, 9, 11, 12, 14}) {
        ScenarioEvent &r = scenario_event_list.events[e];
        r.type = EVENT_REQUEST;
        r.active = 1;
        r.state = e == 5 ? REQUEST_SENT : REQUEST_WAITING;
        // Item 4 serves as an ordinary request. Only event 9 asks for troops, so it alone decides
        // the two troop flags, and it counts among the open requests as well.
        r.item.value = static_cast<int16_t>(e == 8 ? 0 : e == 9 ? EVENT_ITEM_TROOPS : 4);
    }
    // A request that is not active is not the kingdom's business yet.
    scenario_event_list.events[6].type = EVENT_REQUEST;
    // Type and item are set as for an open request, so only the missing active mark keeps event 6
    // out. The second count below proves it: it would be 5 instead of 4 if event 6 were included.
    scenario_event_list.events[6].item.value = 4;
    // The flood state is global and not part of this test's own data, so it is saved here and put
    // back as soon as the inputs have been gathered.
    const FloodState kept = flood_state;
    flood_state.quality = 77;
    const ChiefInputs in = chief_inputs_gather();
    flood_state = kept;
    // Reads from the gathered inputs, as do the lines after it. They are a snapshot: flood_quality
    // still shows 77 although flood_state has been restored by then.
    EXPECT_EQ(in.open_requests, 5) << "3, 9, 11, 12 and 14 are open with an item; the count stops at 5";
    EXPECT_TRUE(in.troop_request_open);
    EXPECT_FALSE(in.troop_request_sent);
    // No invasion event has been added yet, which makes the later true value the work of event 2
    // alone.
    EXPECT_FALSE(in.invasion_due);
    EXPECT_EQ(in.flood_quality, 77);

    // Troops away on request 9, and an invasion dated this month.
    scenario_event_list.events[9].state = REQUEST_TROOPS_WON;
    // Event 2 is free, as the requests begin at 3, and lies within the list's count of 15.
    ScenarioEvent &invasion = scenario_event_list.events[2];
    invasion.type = EVENT_INVASION;
    invasion.flags = 0;
    invasion.month = static_cast<uint8_t>(game_month);
    // An event keeps its year as a distance from the scenario's start year. If the game is three
    // years in, the value stored is 3; the plain game year would date the invasion far in the
    // future.
    invasion.year.value = static_cast<int16_t>(game_year - scenario_record.start_year);
    // Gathered again, because the first inputs do not follow changes to the events.
    const ChiefInputs again = chief_inputs_gather();
    // Request 9 is no longer open, which leaves 3, 11, 12 and 14.
    EXPECT_EQ(again.open_requests, 4);
    // One change of state on event 9 turns both troop flags round: the request now counts as sent
    // and no longer as open.
    EXPECT_TRUE(again.troop_request_sent);
    EXPECT_FALSE(again.troop_request_open);
    EXPECT_TRUE(again.invasion_due);
}

} // namespace
