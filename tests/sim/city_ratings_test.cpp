// City ratings: the culture bands, the quarterly prosperity with its cap and explanation, the monument
// score, the kingdom's yearly rules, gifts and advice.
#include "records/building_types.h"
#include "sim/city_coverage.h"
#include "sim/city_ratings.h"
#include "sim_state_fixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Checks the city ratings by writing inputs straight into the current city's record, the scenario
// record, the building array and the coverage table, running one rating function, and reading the
// rating, advice, reason or trend back from the same record. These globals are shared by the
// tests, so table-driven cases wipe the records they use before setting up the next case. The
// fixture adds city_coverage to what SimStateTest prepares and clears it on both sides of a test,
// so coverage set by one test cannot raise or lower the culture of another.
class CityRatings : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        std::memset(city_coverage, 0, sizeof city_coverage);
    }
    void TearDown() override
    {
        std::memset(city_coverage, 0, sizeof city_coverage);
        SimStateTest::TearDown();
    }

    // Every coverage of the culture table at 100: the services by the slots, the health ones through a
    // house whose people have every health mark.
    static void full_coverage()
    {
        // These seven slots are read as stored percentages, whereas the health rows come from
        // people living in marked houses, so this loop alone cannot bring the culture rating to
        // 100.
        for (int slot : {COVERAGE_JUGGLER, COVERAGE_MUSICIAN, COVERAGE_DANCER, COVERAGE_SENET,
                         COVERAGE_RELIGION, COVERAGE_SCHOOL, COVERAGE_LIBRARY})
            city_coverage[slot] = 100;
        // One house with 10 people is enough: all the housed people have the mark, so each of the
        // three health percentages is 100. The apothecary mark stays unset, and the culture rating
        // still reaches 100 without it.
        Building &h = place(1, BUILD_HOUSE5, 10);
        h.service_access[SERVICE_DENTIST] = 1;
        h.service_access[SERVICE_PHYSICIAN] = 1;
        h.service_access[SERVICE_EMBALMER] = 1;
    }
};

TEST_F(CityRatings, CultureScoresByBands)
{
    // Pairs around a band edge carry the test: in row 0 coverage 19 scores 15 and 20 scores 25.
    // Rows 7 and 8 already give 100 from coverage 90, and row 9 from 80, while row 3 scores 50
    // even with no coverage at all.
    const struct {
        int row, coverage, score;
    } cases[] = {
        {0, 0, 5},  {0, 19, 15}, {0, 20, 25},  {0, 99, 75},  {0, 100, 100}, {3, 0, 50},
        {4, 1, 10}, {7, 89, 65}, {7, 90, 100}, {8, 90, 100}, {9, 80, 100},  {9, 79, 85},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " coverage " << c.coverage);
        EXPECT_EQ(city_culture_score(c.row, c.coverage), c.score);
    }
}

// The rating is the minimum of the row scores, not their mean, and the advice is the index of the
// row that gave the minimum. One missing service therefore decides the whole rating.
TEST_F(CityRatings, CultureIsTheLowestRowAndNamesIt)
{
    CityRecord &c = city_current();
    full_coverage();
    // Preset to a row number other than 0, so that an advice left alone can be told from one
    // written as row 0.
    c.culture_advice = 7;
    city_culture_rating_update();
    EXPECT_EQ(c.culture_rating, 100);
    EXPECT_EQ(c.culture_advice, 7) << "nothing below 100 keeps the advice";

    // Row 0 drops to its score for zero coverage, 5, while the other rows stay at 100, so both the
    // rating and the advice come from row 0.
    city_coverage[COVERAGE_JUGGLER] = 0;
    city_culture_rating_update();
    EXPECT_EQ(c.culture_rating, 5);
    EXPECT_EQ(c.culture_advice, 0);

    city_coverage[COVERAGE_JUGGLER] = 100;
    city_coverage[COVERAGE_LIBRARY] = 30; // 70
    city_coverage[COVERAGE_SCHOOL] = 50;  // 60: lower
    // Row 5 scores 60 for schools at 50 and row 6 scores 70 for libraries at 30, so the advice
    // becomes 5. A full update would also have raised the rating from 5 to 60.
    city_culture_advice_refresh();
    EXPECT_EQ(c.culture_advice, 5);
    EXPECT_EQ(c.culture_rating, 5) << "the refresh moves only the advice";
}

// The cap is the sum of house value times people, divided by the people, in integers: (300 + 400)
// / 40 = 17, with the half dropped. The value for house type N is at index N - 1 of
// g_house_models.
TEST_F(CityRatings, ProsperityCapIsThePeopleWeightedHouseValue)
{
    g_house_models[1].prosperity = 10;
    g_house_models[5].prosperity = 40;
    place(1, BUILD_HOUSE2, 30);
    place(2, BUILD_HOUSE6, 10);
    // An empty house has weight 0 and must move neither the sum nor the divisor, although its
    // model has the higher value.
    place(3, BUILD_HOUSE6, 0);
    city_prosperity_cap_update();
    EXPECT_EQ(city_current().prosperity_cap, (10 * 30 + 40 * 10) / 40);
    // With no houses the divisor would be 0; the update has to give a cap of 0 instead of
    // dividing.
    std::memset(g_buildings, 0, sizeof g_buildings);
    city_prosperity_cap_update();
    EXPECT_EQ(city_current().prosperity_cap, 0);
}

TEST_F(CityRatings, QuarterlyProsperityChangeAndReason)
{
    // The change is relative to the starting rating of 30, before the cap. The trend is 0 for a
    // rise, 1 for a fall and 2 for no change or a rise stopped by the cap. This coding differs
    // from kingdom_trend, where 2 is rising and 0 falling.
    struct Case {
        const char *name;
        std::function<void(CityRecord &)> setup;
        int32_t change;
        int32_t reason;
        int32_t trend;
    };
    // The base city changes nothing: income 100 = expenses 100, no construction, no trade, 7 %
    // unemployment, two food kinds, wages at the kingdom's. Trade that is not above the imports is the
    // first reason it gives.
    const auto exports_above = [](CityRecord &c) { c.exports_last_year = 10, c.wages_last_year = 110; };
    // Effects add up, so a combined case can be traced from the single ones: 20 % unemployment
    // with exports above imports is -3 + 1 = -2. The reason is chosen separately from the sign of
    // the sum, so a rising rating can still carry the reason for something that held it back.
    const Case cases[] = {
        {"balanced", [](CityRecord &) {}, 0, 0, 2},
        {"profit", [](CityRecord &c) { c.taxes_last_year = 150; }, 5, 11, 0},
        {"a loss covered by half the construction",
         [](CityRecord &c) {
             // Income 120 against wages 100 and construction 30 is a loss of 10. That is within
             // half the construction, 15, so the rating gains 3 instead of losing the 8 of a plain
             // loss.
             c.construction_last_year = 30, c.construction_this_year = 30, c.taxes_last_year = 120;
         },
         3, 11, 0},
        {"a loss", [](CityRecord &c) { c.wages_last_year = 150; }, -8, 4, 1},
        {"even, with negative construction",
         [](CityRecord &c) {
             // Wages 110 and construction -10 make expenses of 100, equal to the income. Half of a
             // negative construction covers nothing, so this even year gets -5 and the loss reason
             // 4, unlike the balanced case with no construction.
             c.construction_last_year = -10, c.construction_this_year = -10, c.wages_last_year = 110;
         },
         -5, 4, 1},
        {"exports above imports", exports_above, 1, 5, 0},
        {"imports above exports", [](CityRecord &c) { c.imports_last_year = 10, c.taxes_last_year = 110; },
         -1, 11, 1},
        {"workers lacking",
         [&](CityRecord &c) { exports_above(c), c.labor_shortfall = 3, c.house_food_kinds_eaten_max = 1; },
         -1, 10, 1},
        {"full employment", [](CityRecord &c) { c.unemployment_percent = 4; }, 2, 11, 0},
        {"unemployment 15 %", [&](CityRecord &c) { exports_above(c), c.unemployment_percent = 15; }, -1, 5,
         1},
        {"unemployment 20 %", [&](CityRecord &c) { exports_above(c), c.unemployment_percent = 20; }, -2, 5,
         1},
        {"one food kind", [](CityRecord &c) { c.house_food_kinds_eaten_max = 1; }, -1, 11, 1},
        {"wages 6 above", [](CityRecord &c) { c.wage_rate_sum_last_year = 12 * 36; }, 2, 11, 0},
        {"wages 6 below", [&](CityRecord &c) { exports_above(c), c.wage_rate_sum_last_year = 12 * 24; }, -1,
         6, 1},
        {"wages 11 below", [&](CityRecord &c) { exports_above(c), c.wage_rate_sum_last_year = 12 * 19; }, -2,
         6, 1},
        {"the lowest houses",
         [&](CityRecord &c) {
             // The parts are +1 for exports, +2 for employment, -1 for a single food kind and -1
             // for 960 of 1000 people, 96 %, in the lowest houses: +1 in all. Reason 7 wins over
             // the trade reason 5.
             exports_above(c);
             c.unemployment_percent = 4;
             c.house_food_kinds_eaten_max = 1;
             c.pop_level_upto_3 = 960;
         },
         1, 7, 0},
        {"the highest houses", [](CityRecord &c) { c.pop_level_from_14 = 110; }, 2, 11, 0},
        {"tribute unpaid",
         [&](CityRecord &c) { exports_above(c), c.unemployment_percent = 4, c.tribute_unpaid = 1; }, 2, 8, 0},
        {"a game of senet", [](CityRecord &c) { c.shows_playing_d = 1; }, 1, 11, 0},
        {"held by the housing", [](CityRecord &c) { c.taxes_last_year = 150, c.prosperity_cap = 32; }, 5, 3,
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Setups only change the fields they are about, so everything else must return to zero and
        // then to the base city before each case.
        std::memset(g_city_records, 0, sizeof g_city_records);
        CityRecord &city = city_current();
        city.taxes_last_year = 100;
        city.wages_last_year = 100;
        city.unemployment_percent = 7;
        city.house_food_kinds_eaten_max = 2;
        city.kingdom_wage_rate = 30;
        // The record holds a sum over twelve months, so 12 * 30 averages to the kingdom's wage of
        // 30 and the margin is 0. The case with 12 * 36 is then 6 above.
        city.wage_rate_sum_last_year = 12 * 30;
        city.population = 1000;
        // Starting at 30 under a cap of 100 leaves room for the largest loss, -8, and the largest
        // gain, +5, so only the case that lowers the cap is clipped.
        city.prosperity_rating = 30;
        city.prosperity_cap = 100;
        c.setup(city);
        // Read after the setup because a case may lower the cap: with 32 the expected rating is
        // min(30 + 5, 32) = 32.
        const int32_t cap = city.prosperity_cap;
        city_prosperity_quarter_update();
        EXPECT_EQ(city.prosperity_rating, std::min(30 + c.change, cap));
        EXPECT_EQ(city.prosperity_reason, c.reason);
        EXPECT_EQ(city.prosperity_trend, c.trend);
    }
}

TEST_F(CityRatings, ProsperityStaysWithinItsCapAndRange)
{
    CityRecord &c = city_current();
    // The profit would add 5, but the cap also applies to a rating already above it, so 40 falls
    // straight to 15 in a single quarter, with the cap as the reason.
    c.taxes_last_year = 1000;
    c.prosperity_cap = 15;
    c.prosperity_rating = 40; // above a cap that fell
    c.house_food_kinds_eaten_max = 2;
    c.unemployment_percent = 7;
    city_prosperity_quarter_update();
    EXPECT_EQ(c.prosperity_rating, 15);
    EXPECT_EQ(c.prosperity_reason, 3);
    // From 2, a loss worth -8 would reach -6; the rating has to stop at 0.
    c.prosperity_rating = 2;
    c.taxes_last_year = 0;
    c.wages_last_year = 50;
    city_prosperity_quarter_update();
    EXPECT_EQ(c.prosperity_rating, 0);
    // The penalty cannot push the rating below 0 either, but it still records reason 8, the same
    // code the quarterly update gives for unpaid tribute.
    city_prosperity_penalty();
    EXPECT_EQ(c.prosperity_rating, 0);
    EXPECT_EQ(c.prosperity_reason, 8);
}

// The parts of the score are summed to S, and the rating is 6.32 x sqrt(S) + 0.5 with the fraction
// dropped. For S = 3 that is 11.45, so 11; for S = 65 it is 51.45, so 51.
TEST_F(CityRatings, MonumentScore)
{
    struct Case {
        const char *name;
        std::function<void()> setup;
        // 1 asks city_monument_rating for the best the scenario permits and checks its return
        // value; 0 runs the daily update and checks what it stored in the city record.
        int32_t full;
        int32_t rating;
    };
    // Weights of the catalogue: model 23 (large obelisk) 3, model 13 (pyramid size 0) 4, model 21 (sphinx)
    // 10, models 5 and 7 (mudbrick pyramids sizes 2 and 4) 26 and 80.
    const Case cases[] = {
        {"no monument asked for", [] { scenario_record.goods_goal[1] = 3200; }, 0, 0},
        {"a finished obelisk of weight 3",
         [] {
             // A monument counts through three linked places: the scenario asks for the model, the
             // city lists that model, and the same index of monument_buildings gives the building
             // whose progress is read. At progress 100 the full weight of 3 counts.
             scenario_record.monuments[0] = 23;
             Building &o = place(7, BUILD_OBELISK5x5);
             o.obelisk_progress = 100;
             city_current().monument_models[0] = 23;
             city_current().monument_buildings[0] = 7;
         },
         0, 11}, // S = 3
        {"half a pyramid of weight 4",
         [] {
             scenario_record.monuments[1] = 13;
             Building &p = place(8, BUILD_PYRAMID);
             // 113 of its 216 blocks left: (216 - 113) * 95 / 216 + 5 = 50 %.
             p.pyramid.blocks_remaining = 113;
             city_current().monument_models[1] = 13;
             city_current().monument_buildings[1] = 8;
         },
         0, 9}, // S = 2
        {"a sphinx in stage 8 and goods",
         [] {
             scenario_record.monuments[0] = 21;
             place(9, BUILD_SPHINX);
             city_current().sphinx_stage = 8;
             // The city's index is 2 while the scenario asks for the sphinx at index 0, so the two
             // lists are matched by model and not by position.
             city_current().monument_models[2] = 21;
             city_current().monument_buildings[2] = 9;
             // Goods are added to the same S as the monuments: 800 / 16 = 50 for pottery and 320 /
             // 32 = 10 for stone, beside the 5 that stage 8 earns of the sphinx's 10.
             scenario_record.goods_goal[13] = 1000; // pottery, by 16
             scenario_record.goods_goal_reached[13] = 800;
             scenario_record.goods_goal[24] = 1000; // stone, by 32
             scenario_record.goods_goal_reached[24] = 320;
             scenario_record.goods_goal_reached[2] = 9999; // not a goal resource
         },
         0, 51}, // S = 5 + 50 + 10 = 65
        {"the highest the scenario allows",
         [] {
             // Nothing is built and the city lists no monuments, so the 106 comes from the
             // scenario alone: 6.32 x sqrt(106) + 0.5 = 65.57, which gives 65.
             scenario_record.monuments[0] = 5;
             scenario_record.monuments[2] = 7;
         },
         1, 65}, // S = 26 + 80
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases fill the scenario, the city's monument lists and the buildings, so all three
        // are wiped; a leftover obelisk or goods goal would add to the next S.
        std::memset(&scenario_record, 0, sizeof scenario_record);
        std::memset(g_city_records, 0, sizeof g_city_records);
        std::memset(g_buildings, 0, sizeof g_buildings);
        c.setup();
        if (c.full) {
            EXPECT_EQ(static_cast<int32_t>(city_monument_rating(1)), c.rating);
        } else {
            // A non-zero advice beforehand shows that the daily update really writes the 0
            // expected below.
            city_current().monument_advice = 4;
            city_ratings_day();
            EXPECT_EQ(city_current().monument_rating, c.rating);
            EXPECT_EQ(city_current().monument_advice, 0);
        }
    }
}

// The goods that count towards the monument score, and what each is worth: 320 counted of a finished good
// is 20 points (by 16), of any other goal good 10 (by 32), of any other resource nothing.
TEST_F(CityRatings, MonumentScoreOfEachGood)
{
    // Every entry of by_16 is also in this list, so a resource falls into exactly one of three
    // groups: not counted, counted by 32, or counted by 16.
    const std::vector<int32_t> counted = {1, 8, 10, 13, 15, 17, 18, 19, 20, 23, 24, 25, 26, 28, 30};
    const std::vector<int32_t> by_16 = {10, 13, 15, 17, 19, 23, 28};
    for (int32_t r = 1; r <= 35; r++) {
        SCOPED_TRACE(r);
        std::memset(&scenario_record, 0, sizeof scenario_record);
        std::memset(g_city_records, 0, sizeof g_city_records);
        // Needed for any score at all: with no monument asked for the rating stays 0 whatever
        // goods were sent. Being unbuilt, it adds nothing to S itself.
        scenario_record.monuments[0] = 23; // a monument asked for, none built
        scenario_record.goods_goal[r] = 3200;
        scenario_record.goods_goal_reached[r] = 320;
        city_ratings_day();
        const bool in_goal = std::find(counted.begin(), counted.end(), r) != counted.end();
        const bool finished = std::find(by_16.begin(), by_16.end(), r) != by_16.end();
        // 6.32 x sqrt(20) + 0.5 = 28.76, 6.32 x sqrt(10) + 0.5 = 20.49, 0.5 alone.
        EXPECT_EQ(city_current().monument_rating, !in_goal ? 0 : finished ? 28 : 20);
    }
    // S = 196: 6.32 x 14 + 0.5 = 88.98.
    std::memset(&scenario_record, 0, sizeof scenario_record);
    scenario_record.monuments[0] = 23;
    scenario_record.goods_goal[13] = 3200;
    // 3136 units stay below the goal of 3200 and give a perfect square, 196. The result of 88.98
    // becomes 88, which shows that the fraction is cut off after the 0.5 is added.
    scenario_record.goods_goal_reached[13] = 196 * 16;
    city_ratings_day();
    EXPECT_EQ(city_current().monument_rating, 88);
}

TEST_F(CityRatings, GiftsToTheKing)
{
    CityRecord &c = city_current();
    c.kingdom_rating = 50;
    c.personal_savings = 1000;
    c.gift_costs[0] = 100;
    c.gift_costs[2] = 5000;
    c.gift_size_chosen = 0;
    std::vector<int32_t> ratings;
    // Each gift costs 100 and is worth less than the one before, +3, +1 and then 0, because
    // gifts_lately rises with every gift. The cost is taken even when the rating gains nothing.
    for (int i = 0; i < 3; i++) {
        city_send_gift_to_king();
        ratings.push_back(c.kingdom_rating);
    }
    EXPECT_EQ(ratings, (std::vector<int32_t>{53, 54, 54}));
    EXPECT_EQ(c.personal_savings, 700);
    EXPECT_EQ(c.gifts_lately, 3);
    EXPECT_EQ(c.gifts_by_size[0], 3);
    city_send_gift_to_king();
    EXPECT_EQ(c.gifts_by_size[0], 0) << "the counter goes back to 0 on reaching 4";

    // Twelve monthly updates without the year-end flag clear the count of recent gifts but leave
    // the rating at 54, so the next gift of the smallest size brings it to 54 + 3 = 57.
    for (int month = 0; month < 12; month++)
        city_kingdom_update(0);
    city_send_gift_to_king();
    EXPECT_EQ(c.kingdom_rating, 57) << "a year without gifts: the next one counts fully again";

    c.gift_size_chosen = 2;
    // The last gift set this to 0; a value of 5 makes it visible if a refused gift were to restart
    // the count.
    c.months_since_gift = 5;
    city_send_gift_to_king();
    EXPECT_EQ(c.kingdom_rating, 57) << "a gift beyond the savings changes nothing";
    EXPECT_EQ(c.months_since_gift, 5);
    // A size of 7 lies past the three gift costs, so it must be turned down before it is used as
    // an index.
    c.gift_size_chosen = 7;
    city_send_gift_to_king();
    EXPECT_EQ(c.personal_savings, 500) << "a size outside the three from a saved game gives nothing";
}

TEST_F(CityRatings, KingdomAtTheYearEnd)
{
    struct Case {
        const char *name;
        std::function<void(CityRecord &)> setup;
        int32_t rating;
        int32_t advice;
    };
    // Start from 50. Unpaid tribute costs 3, 5 or 8 for one, two or three years, and from mission
    // 2 on a year without profit costs 1 where the first mission costs nothing. A salary 2 above
    // the rank costs 2 at rank 3 and at rank 0 alike, but the advice differs, 7 against 9.
    const Case cases[] = {
        {"a profitable year", [](CityRecord &c) { c.income_last_year = 10; }, 51, 12},
        {"a year without profit", [](CityRecord &) {}, 50, 13},
        {"past the first missions", [](CityRecord &) { settings_record.campaign_mission = 2; }, 49, 0},
        {"tribute unpaid a year", [](CityRecord &c) { c.tribute_unpaid = 1, c.tribute_years_unpaid = 1; }, 47,
         8},
        {"tribute unpaid two years", [](CityRecord &c) { c.tribute_unpaid = 1, c.tribute_years_unpaid = 2; },
         45, 5},
        {"tribute unpaid three years",
         [](CityRecord &c) { c.tribute_unpaid = 1, c.tribute_years_unpaid = 3; }, 42, 2},
        {"salary 2 above the rank", [](CityRecord &c) { c.rank = 3, c.salary_level = 5; }, 48, 7},
        {"salary 2 above rank 0", [](CityRecord &c) { c.salary_level = 2; }, 48, 9},
        {"salary below the rank", [](CityRecord &c) { c.rank = 3, c.salary_level = 1; }, 51, 12},
        {"milestone met",
         [](CityRecord &c) {
             // Due one year after the start, which is now. A culture of 20 against a goal of 40 is
             // enough at index 1, and meeting the milestone adds 5.
             scenario_record.milestone_years[1] = 1;
             scenario_record.rating_goals_enabled[0] = 1;
             scenario_record.rating_goals[0] = 40;
             c.culture_rating = 20;
         },
         55, 12},
        {"milestone missed",
         [](CityRecord &c) {
             // At index 0 a quarter of the goal is due: 4000 / 4 = 1000. With 999 people the city
             // is one short and loses 2.
             scenario_record.milestone_years[0] = 1;
             scenario_record.goal_population_enabled = 1;
             scenario_record.goal_population = 4000;
             c.population = 999;
         },
         48, 10},
        {"no win or lose test", [](CityRecord &c) { scenario_record.open_play = 1, c.kingdom_rating = 90; },
         50, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_city_records, 0, sizeof g_city_records);
        std::memset(&scenario_record, 0, sizeof scenario_record);
        // The mission lives outside the two records wiped above and one case sets it to 2, so it
        // needs its own reset.
        settings_record.campaign_mission = 0;
        // Makes exactly one year pass since the start, so that a milestone year of 1 falls due in
        // this update.
        scenario_record.start_year = static_cast<int16_t>(game_year - 1);
        CityRecord &city = city_current();
        city.kingdom_rating = 50;
        // Equal to the current rating, so the advice for rising, steady or falling reflects this
        // one update.
        city.kingdom_rating_previous = 50;
        c.setup(city);
        city_kingdom_update(1);
        EXPECT_EQ(city.kingdom_rating, c.rating);
        EXPECT_EQ(city.kingdom_advice, c.advice);
    }
}

TEST_F(CityRatings, MonthEndRunsTheQuarterOnItsMonths)
{
    CityRecord &c = city_current();
    c.taxes_last_year = 500;
    c.prosperity_cap = 100;
    c.house_food_kinds_eaten_max = 2;
    c.unemployment_percent = 7;
    place(1, BUILD_HOUSE5, 10);
    g_house_models[4].prosperity = 60;
    std::vector<int32_t> prosperity;
    // The global month is the loop variable itself because city_ratings_month takes the month from
    // it and not from an argument. The profit's +5 arrives in months 3 and 6 and nothing changes
    // in between.
    for (game_month = 1; game_month <= 6; game_month++) {
        city_ratings_month(0);
        prosperity.push_back(c.prosperity_rating);
    }
    EXPECT_EQ(prosperity, (std::vector<int32_t>{0, 0, 5, 5, 5, 10}));
    // The preset cap of 100 is replaced by the value of the only occupied house, 60, so the month
    // end also recomputes the cap.
    EXPECT_EQ(c.prosperity_cap, 60);
}

// Every band of every row of the culture table, at both ends of each band.
TEST_F(CityRatings, CultureTableEveryRowAndBand)
{
    // clang-format off
    const int32_t scores[10][7] = {
        { 5, 15, 25, 40, 55,  75, 100},
        {10, 20, 30, 45, 60,  80, 100},
        {15, 25, 35, 50, 65,  85, 100},
        {50, 55, 65, 75, 85,  95, 100},
        { 0, 10, 25, 40, 60,  85, 100},
        {40, 45, 50, 60, 75,  85, 100},
        {60, 65, 70, 75, 80,  90, 100},
        {15, 20, 25, 35, 50,  65, 100},
        {20, 25, 30, 40, 55,  70, 100},
        {35, 45, 55, 70, 85, 100, 100},
    };
    // clang-format on
    for (int32_t row = 0; row < 10; row++) {
        // Rows 7 and 8 enter their top band at 90; the other rows need the full 100.
        const int32_t last = row == 7 || row == 8 ? 90 : 100;
        const int32_t bounds[6] = {0, 20, 40, 60, 80, last};
        // Band k holds the coverages from bounds[k - 1] to bounds[k] - 1 (band 1 from 1), band 0 only 0.
        for (int32_t k = 0; k < 7; k++) {
            std::vector<int32_t> coverages;
            if (k == 0) {
                coverages = {0};
            } else {
                // Coverage 0 has a band of its own, so band 1 begins at 1 and not at bounds[0].
                const int32_t low = k == 1 ? 1 : bounds[k - 1];
                // The top band ends at 100. For row 7, band 5 is tested at 80 and 89 and band 6 at
                // 90 and 100; where the top band starts at 100 both ends are the same value.
                const int32_t high = k < 6 ? bounds[k] - 1 : 100;
                coverages = {low, high};
            }
            for (int32_t coverage : coverages) {
                SCOPED_TRACE(testing::Message() << "row " << row << " coverage " << coverage);
                EXPECT_EQ(city_culture_score(row, coverage), scores[row][k]);
            }
        }
    }
}

// The quarterly change from the employment, the wages and the shares of the lowest and highest houses,
// on both sides of each band's edge.
TEST_F(CityRatings, QuarterlyProsperityBands)
{
    struct Case {
        const char *name;
        int32_t unemployment, wage_margin, lowest_share, highest_share;
        int32_t change;
    };
    // Each case moves one input away from a base that changes nothing, so the expected number is
    // that input's effect alone. The shares count only beyond their edge: 95 % in the lowest
    // houses costs nothing, 96 % costs 1.
    const Case cases[] = {
        {"unemployment 4", 4, 0, 0, 0, 2},
        {"unemployment 5", 5, 0, 0, 0, 0},
        {"unemployment 9", 9, 0, 0, 0, 0},
        {"unemployment 10", 10, 0, 0, 0, -1},
        {"unemployment 14", 14, 0, 0, 0, -1},
        {"unemployment 15", 15, 0, 0, 0, -2},
        {"unemployment 19", 19, 0, 0, 0, -2},
        {"unemployment 20", 20, 0, 0, 0, -3},
        {"wages 6 above", 7, 6, 0, 0, 2},
        {"wages 5 above", 7, 5, 0, 0, 1},
        {"wages 1 above", 7, 1, 0, 0, 1},
        {"wages 1 below", 7, -1, 0, 0, -1},
        {"wages 5 below", 7, -5, 0, 0, -1},
        {"wages 6 below", 7, -6, 0, 0, -2},
        {"wages 10 below", 7, -10, 0, 0, -2},
        {"wages 11 below", 7, -11, 0, 0, -3},
        {"95 % in the lowest houses", 7, 0, 95, 0, 0},
        {"96 % in the lowest houses", 7, 0, 96, 0, -1},
        {"10 % in the highest houses", 7, 0, 0, 10, 0},
        {"11 % in the highest houses", 7, 0, 0, 11, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_city_records, 0, sizeof g_city_records);
        CityRecord &city = city_current();
        city.taxes_last_year = 100;
        city.wages_last_year = 100;
        city.house_food_kinds_eaten_max = 2;
        city.kingdom_wage_rate = 30;
        // The margin is per month, so it is added before multiplying by 12: for -11 the sum is 12
        // * 19 = 228.
        city.wage_rate_sum_last_year = 12 * (30 + c.wage_margin);
        city.unemployment_percent = c.unemployment;
        city.population = 1000;
        // With 1000 people, ten times the share is the number of people who make that percentage,
        // so 96 becomes 960.
        city.pop_level_upto_3 = 10 * c.lowest_share;
        city.pop_level_from_14 = 10 * c.highest_share;
        city.prosperity_rating = 50;
        city.prosperity_cap = 100;
        city_prosperity_quarter_update();
        EXPECT_EQ(city.prosperity_rating, 50 + c.change);
    }
}

// The kingdom change of a gift by the gifts given lately and the size, and the advice codes in their
// order of precedence.
TEST_F(CityRatings, GiftTableAndKingdomAdvice)
{
    // clang-format off
    const int32_t gift_change[5][3] = {{3, 5, 10}, {1, 3, 5}, {0, 1, 3}, {0, 0, 1}, {0, 0, 0}};
    // clang-format on
    for (int32_t lately = 0; lately < 5; lately++) {
        // Five counts by three sizes cover the whole table. A large gift keeps its worth longer:
        // the fourth in a row still adds 1 at size 2 but nothing at the smaller sizes.
        for (int32_t size = 0; size < 3; size++) {
            SCOPED_TRACE(testing::Message() << "gifts lately " << lately << " size " << size);
            std::memset(g_city_records, 0, sizeof g_city_records);
            CityRecord &c = city_current();
            c.kingdom_rating = 50;
            c.personal_savings = 100;
            c.gift_costs[size] = 10;
            c.gift_size_chosen = size;
            c.gifts_lately = lately;
            c.months_since_gift = 3;
            city_send_gift_to_king();
            EXPECT_EQ(c.kingdom_rating, 50 + gift_change[lately][size]);
            // The count stops at 4, the last row of the table, so it remains a valid row however
            // many gifts follow.
            EXPECT_EQ(c.gifts_lately, std::min(lately + 1, 4));
            EXPECT_EQ(c.months_since_gift, 0);
            EXPECT_EQ(c.personal_savings, 90);
        }
    }
    struct Advice {
        const char *name;
        int32_t salary_excess, years_unpaid, failed_request, tribute_unpaid, missed, trend;
        int32_t advice;
    };
    // The salary excess is recomputed from the salary level over rank 0 (d) before the table is read.
    const Advice advice[] = {
        {"salary 8 above", 8, 3, 5, 1, 2, 2, 1},  {"unpaid 3 years", 7, 3, 5, 1, 2, 2, 2},
        {"request 5", 7, 2, 5, 1, 2, 2, 3},       {"salary 5 above", 5, 2, 4, 1, 2, 2, 4},
        {"unpaid 2 years", 4, 2, 4, 1, 2, 2, 5},  {"request 3", 4, 1, 3, 1, 2, 2, 6},
        {"salary 3 above", 3, 1, 2, 1, 2, 2, 7},  {"unpaid", 2, 1, 2, 1, 2, 2, 8},
        {"salary 2 above", 2, 1, 2, 0, 2, 2, 9},  {"milestone missed", 1, 0, 0, 0, 2, 2, 10},
        {"salary 1 above", 1, 0, 0, 0, 0, 2, 11}, {"rising", 0, 0, 0, 0, 0, 2, 12},
        {"steady", 0, 0, 0, 0, 0, 1, 13},         {"falling", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Advice &a : advice) {
        SCOPED_TRACE(a.name);
        std::memset(g_city_records, 0, sizeof g_city_records);
        CityRecord &c = city_current();
        c.rank = 0;
        // At rank 0 the level equals the excess, so the update's own recomputation arrives at the
        // number in the table.
        c.salary_level = a.salary_excess;
        c.tribute_years_unpaid = a.years_unpaid;
        c.failed_request_penalty = a.failed_request;
        c.tribute_unpaid = a.tribute_unpaid;
        c.missed_milestone = a.missed;
        c.kingdom_trend = a.trend;
        city_kingdom_advice_update();
        EXPECT_EQ(c.kingdom_advice, a.advice);
    }
}

} // namespace
