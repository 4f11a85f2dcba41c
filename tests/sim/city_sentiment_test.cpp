// City sentiment and crime: the terms that move house contentment, small cities, hunger, the city's mood
// with its complaint and warnings, and the daily crime counters.
#include "records/building_types.h"
#include "records/god_types.h"
#include "sim/city_sentiment.h"
#include "sim/city_warning.h"
#include "sim/model_files.h"
#include "sim_state_fixture.h"

#include <functional>

namespace
{

// Checks the sentiment and crime updates by setting up a city of one or two houses, running one
// update and comparing the exact result. City fields are filled in first, city_of then places the
// house with its people and starting contentment, and the update under test reads both. Records,
// buildings and warning slots are shared globals, so loops clear or overwrite what an earlier case
// left. Most cases keep the other terms at zero, for instance with 7 % unemployment, so that the
// change seen belongs to the term being tested.
class CitySentiment : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        // A zeroed table makes the tax term 0 unless a test writes the entry it wants to be read.
        std::memset(g_tax_sentiment_table, 0, sizeof g_tax_sentiment_table);
        city_warning_layout_reset();
        settings_record.difficulty = 2; // base 60
        settings_record.warnings_enabled = 1;
    }
    // Undoes the set-up in reverse, this class's part before the base's.
    void TearDown() override
    {
        city_warning_layout_reset();
        SimStateTest::TearDown();
    }

    // A city of `people` in the age table with one house of `housed` people at level 1 (no food needed).
    static Building &city_of(int32_t people, int16_t housed, uint8_t sentiment = 50)
    {
        CityRecord &c = city_current();
        // The age table and the total are given the same number so that the two agree, whichever
        // of them a calculation reads.
        c.population_by_age[30] = static_cast<int16_t>(people);
        c.population = people;
        // The house takes slot 1 on each call, so a loop that calls this again replaces the house.
        // With `housed` 0 it stands empty in a city that still has people.
        Building &h = place(1, BUILD_HOUSE2, housed);
        h.sentiment = sentiment;
        return h;
    }

    // Ids come in slot order, so comparing with a list checks the order of the warnings as well as
    // their presence.
    static std::vector<int16_t> warnings()
    {
        std::vector<int16_t> out;
        for (const CityWarningSlot &s : city_warning_slot)
            if (s.in_use)
                out.push_back(s.id);
        return out;
    }
};

TEST_F(CitySentiment, TermsMoveEveryHouseWithPeople)
{
    struct Case {
        const char *name;
        std::function<void(CityRecord &)> setup;
        // The difference from a house that starts at 50.
        int32_t change;
    };
    // The cases stand on both sides of the steps. Wages 1, 2, 5 and 8 above give 1, 2, 3 and 4,
    // and 4 and 7 still belong to the step below. Unemployment gives 1 at 4 %, 0 from 5 to 10, -1
    // from 11 to 17, -2 from 18 to 25 and -3 at 26.
    const Case cases[] = {
        {"nothing", [](CityRecord &) {}, 0},
        {"wages 8 above the kingdom's", [](CityRecord &c) { c.wage_rate = 38, c.kingdom_wage_rate = 30; }, 4},
        {"wages 5 above", [](CityRecord &c) { c.wage_rate = 35, c.kingdom_wage_rate = 30; }, 3},
        {"wages 1 above", [](CityRecord &c) { c.wage_rate = 31, c.kingdom_wage_rate = 30; }, 1},
        {"wages 3 below", [](CityRecord &c) { c.wage_rate = 27, c.kingdom_wage_rate = 30; }, -1},
        {"wages 1 below", [](CityRecord &c) { c.wage_rate = 29, c.kingdom_wage_rate = 30; }, -1},
        {"wages 9 below", [](CityRecord &c) { c.wage_rate = 21, c.kingdom_wage_rate = 30; }, -4},
        {"unemployment 4 %", [](CityRecord &c) { c.unemployment_percent = 4; }, 1},
        {"unemployment 10 %", [](CityRecord &c) { c.unemployment_percent = 10; }, 0},
        {"unemployment 25 %", [](CityRecord &c) { c.unemployment_percent = 25; }, -2},
        {"unemployment 26 %", [](CityRecord &c) { c.unemployment_percent = 26; }, -3},
        {"unemployment 5 %", [](CityRecord &c) { c.unemployment_percent = 5; }, 0},
        {"unemployment 11 %", [](CityRecord &c) { c.unemployment_percent = 11; }, -1},
        {"unemployment 17 %", [](CityRecord &c) { c.unemployment_percent = 17; }, -1},
        {"unemployment 18 %", [](CityRecord &c) { c.unemployment_percent = 18; }, -2},
        {"wages 7 above", [](CityRecord &c) { c.wage_rate = 37, c.kingdom_wage_rate = 30; }, 3},
        {"wages 4 above", [](CityRecord &c) { c.wage_rate = 34, c.kingdom_wage_rate = 30; }, 2},
        {"wages 2 above", [](CityRecord &c) { c.wage_rate = 32, c.kingdom_wage_rate = 30; }, 2},
        {"taxes by rate and people taxed",
         [](CityRecord &c) {
             c.tax_rate = 12;
             c.percent_taxed_all = 55; // column (55 + 10) / 10 = 6
             g_tax_sentiment_table[12][6] = -3;
         },
         -3},
        {"nobody taxed reads column 0",
         [](CityRecord &c) {
             // The share taxed is left at 0. The column sum used above would make that (0 + 10) /
             // 10 = 1, so reading column 0 is a case of its own.
             c.tax_rate = 12;
             g_tax_sentiment_table[12][0] = 2;
         },
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the fields set by the case before. The tax table is not wiped, but its leftover
        // entry is in column 6 and the last case reads column 0.
        std::memset(g_city_records, 0, sizeof g_city_records);
        CityRecord &city = city_current();
        // Set ahead of the case's own setup, which may replace it: 7 % lies in the band that
        // changes nothing.
        city.unemployment_percent = 7;
        city.housing_term_toggle = 1; // this update computes the housing term: none with 400 at level 1
        c.setup(city);
        Building &h = city_of(400, 400);
        city_sentiment_update();
        EXPECT_EQ(h.sentiment, 50 + c.change);
    }
}

// The base of an empty house's contentment by the difficulty, and the size at which a city stops being
// small.
TEST_F(CitySentiment, BaseByDifficultyAndTheSmallCitysEdge)
{
    // An empty house is set to the base plus 10 whatever it held before: 60 gives 70 at difficulty
    // 2.
    const int32_t bases[5] = {80, 70, 60, 55, 50};
    for (int32_t difficulty = 0; difficulty < 5; difficulty++) {
        SCOPED_TRACE(difficulty);
        std::memset(g_city_records, 0, sizeof g_city_records);
        settings_record.difficulty = difficulty;
        Building &h = city_of(400, 0);
        city_sentiment_update();
        EXPECT_EQ(h.sentiment, bases[difficulty] + 10) << "an empty house";
    }
    settings_record.difficulty = 2;
    // Below 200 people an occupied house gets the base plus 10, 70 here, and from 200 to 299 the
    // base, 60. At 300 the terms take over and 50 becomes 51.
    for (int32_t people : {199, 200, 299, 300}) {
        SCOPED_TRACE(people);
        std::memset(g_city_records, 0, sizeof g_city_records);
        city_current().unemployment_percent = 4; // +1 once the city is no longer small
        Building &h = city_of(people, static_cast<int16_t>(people), 50);
        city_sentiment_update();
        EXPECT_EQ(h.sentiment, people < 200 ? 70 : people < 300 ? 60 : 51);
    }
}

TEST_F(CitySentiment, SmallCitiesAndEmptyHouses)
{
    struct Case {
        int32_t people;
        int16_t housed;
        uint8_t sentiment;
    };
    // The third case has the population of the second but nobody in the house, and so gets the 70
    // of an empty house.
    const Case cases[] = {{150, 150, 70}, {250, 250, 60}, {250, 0, 70}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.people);
        std::memset(g_city_records, 0, sizeof g_city_records);
        // A tax term of -5 that must not show: were it applied, the house starting at 10 would end
        // at 5.
        city_current().tax_rate = 25;
        g_tax_sentiment_table[25][0] = -5;
        // Index 1 is the level of the house city_of places. A floor above 0 lets the check tell a
        // crime reset to 0 from one held at the floor.
        g_house_models[1].crime_floor = 40;
        Building &h = city_of(c.people, c.housed, 10);
        h.crime = 700;
        city_sentiment_update();
        EXPECT_EQ(h.sentiment, c.sentiment);
        if (c.housed > 0) {
            // Regression: the small city's houses were set to their level's floor instead of 0.
            EXPECT_EQ(h.crime, 0) << "a small city's houses start again from no crime";
        }
    }
    // Base 50 plus 10 for a city under 200.
    settings_record.difficulty = 4;
    city_of(150, 150, 10);
    city_sentiment_update();
    EXPECT_EQ(g_buildings[1].sentiment, 60) << "the hardest difficulty in a city of 150";
}

TEST_F(CitySentiment, HungerGrowsEveryUpdateWithoutFood)
{
    // Makes level 1 need one food, while the house starts with a food level of 0.
    g_house_models[1].food_types = 1;
    city_current().unemployment_percent = 7;
    Building &h = city_of(400, 400, 50);
    std::vector<int> sentiments;
    for (int i = 0; i < 5; i++) {
        city_sentiment_update();
        sentiments.push_back(h.sentiment);
    }
    // The loss grows with the months of hunger and stops growing at three: 1, 2, 3, 3, 3.
    EXPECT_EQ(sentiments, (std::vector<int>{49, 47, 44, 41, 38}));
    EXPECT_EQ(h.hunger_months, 3);
    EXPECT_EQ(city_current().sentiment_complaint, 1) << "food";
    h.house_food_level = 2;
    city_sentiment_update();
    EXPECT_EQ(h.sentiment, 40);
    // One update with food clears the hunger at once; it does not count back down month by month.
    EXPECT_EQ(h.hunger_months, 0);
}

TEST_F(CitySentiment, HousingTermByTheShareOfTheLowestHouses)
{
    struct Case {
        int32_t upto_1_percent;
        bool from_10, from_14;
        int32_t term;
    };
    // The share of the lowest houses costs 0 from 40 %, 1 below 40, 2 at 25 and below, and 3 below
    // 10. People at level 10 and up add 2 more, and those at level 14 and up make that 3, so 39 %
    // with both gives -1 - 3 = -4. At 57 % the term is 0 even with both.
    const Case cases[] = {
        {57, true, true, 0},    {56, true, true, -3},  {40, true, true, -3},  {39, true, true, -4},
        {26, true, true, -4},   {25, true, true, -5},  {10, true, true, -5},  {9, true, true, -6},
        {56, true, false, -2},  {9, true, false, -5},  {40, false, false, 0}, {39, false, false, -1},
        {10, false, false, -2}, {9, false, false, -3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.upto_1_percent << "% " << c.from_10 << c.from_14);
        CityRecord &city = city_current();
        // With 1000 people a percentage times ten is an exact head count, 570 for 57 %, so no
        // rounding blurs the edges.
        city.population = 1000;
        city.pop_level_upto_1 = c.upto_1_percent * 10;
        city.pop_level_from_10 = c.from_10 ? 100 : 0;
        city.pop_level_from_14 = c.from_14 ? 50 : 0;
        EXPECT_EQ(city_housing_term(), c.term);
    }
}

// Two terms equally low: the complaint is the first of them in the order food, jobs, taxes, wages,
// housing (a later term must be lower to take it).
TEST_F(CitySentiment, OfTwoEquallyLowTermsTheFirstIsTheComplaint)
{
    CityRecord &c = city_current();
    c.unemployment_percent = 12; // jobs -1
    c.kingdom_wage_rate = 30;
    // Complaint 2 is jobs and 4 is wages. At wage 29 both terms are -1 and jobs, the earlier,
    // keeps it; at 26 wages are at -2 and take it.
    for (const auto &[wage, complaint] : {std::pair{29, 2}, std::pair{26, 4}}) {
        SCOPED_TRACE(wage);
        c.wage_rate = wage; // 1 below the kingdom's: wages -1 as well; 4 below: -2
        city_of(400, 400, 50);
        city_sentiment_update();
        EXPECT_EQ(c.sentiment_complaint, complaint);
    }
}

TEST_F(CitySentiment, CityMoodComplaintAndWarnings)
{
    settings_record.campaign_mission = 2;
    CityRecord &c = city_current();
    c.unemployment_percent = 30;
    // The update compares tenths with this value: 55 to 42 goes from 5 to 4, which is a change
    // worth a warning.
    c.sentiment_last = 55;
    Building &h = city_of(400, 400, 45);
    city_sentiment_update();
    EXPECT_EQ(h.sentiment, 42);
    EXPECT_EQ(c.sentiment, 42);
    EXPECT_EQ(c.sentiment_complaint, 2) << "jobs";
    EXPECT_EQ(c.advice_sentiment, 1) << "the migration reason code of jobs";
    EXPECT_EQ(c.sentiment_last, 42);
    // The first id is 106 plus the tenth of the mood, 42 / 10 = 4, and the second is 116 plus the
    // complaint, 2 for jobs.
    EXPECT_EQ(warnings(), (std::vector<int16_t>{106 + 4, 116 + 2}));

    city_warning_layout_reset();
    // Jobs take 3 again and leave 41, still in the fourth tenth.
    h.sentiment = 44;
    city_sentiment_update();
    EXPECT_TRUE(warnings().empty()) << "the same tenth as the last update";

    settings_record.campaign_mission = 1;
    // Ends at 67, a different tenth, so the missing warning is due to the mission number and not
    // to an unchanged mood.
    h.sentiment = 70;
    city_sentiment_update();
    EXPECT_TRUE(warnings().empty()) << "no warnings in the first campaign missions";

    // Clears the house that `h` refers to as well, which leaves no one to average over; the mood
    // then reads 60.
    std::memset(g_buildings, 0, sizeof g_buildings);
    city_sentiment_update();
    EXPECT_EQ(c.sentiment, 60) << "no house with people";
}

// The mood warnings come only above 300 people, and the complaint joins them only below a mood of 50.
TEST_F(CitySentiment, WarningsAbove300PeopleAndTheComplaintBelowFifty)
{
    settings_record.campaign_mission = 2;
    struct Case {
        int32_t people;
        uint8_t house_sentiment; // jobs take 3 off it
        std::vector<int16_t> shown;
    };
    // With 3 taken off, 53 ends at 50 and shows the mood alone, while 52 ends at 49 and brings the
    // complaint too. The city of 300 moves like that of 301 but stays silent.
    const Case cases[] = {
        {300, 45, {}},
        {301, 45, {106 + 4, 116 + 2}},
        {400, 53, {106 + 5}},
        {400, 52, {106 + 4, 116 + 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.people << " people, house at " << int{c.house_sentiment});
        city_warning_layout_reset();
        CityRecord &city = city_current();
        city.unemployment_percent = 30;
        // Written for each case because the update stores its own result here. The tenth 7 differs
        // from the 4 and 5 reached below, so an unchanged tenth cannot be what hides a warning.
        city.sentiment_last = 75;
        city_of(c.people, static_cast<int16_t>(c.people), c.house_sentiment);
        city_sentiment_update();
        EXPECT_EQ(warnings(), c.shown);
    }
}

TEST_F(CitySentiment, BastComplexRaisesTheMood)
{
    // Slot 9 keeps the complex clear of the house in slot 1, and the city record has to name that
    // slot for it to be found.
    Building &complex = place(9, BUILD_TEMP_BAST_LARGE);
    complex.show_days[2] = 2;
    city_current().has_temple_complex = 1;
    city_current().temple_complex_id = 9;
    // With neutral unemployment the house would leave the mood at 95, so the rise to 100 comes
    // from the complex.
    city_of(400, 400, 95);
    city_current().unemployment_percent = 7;
    city_sentiment_update();
    EXPECT_EQ(city_current().sentiment, 100);
}

// Regression: the daily change was held at the level's crime floor; only the police visits keep to the
// floor, the daily change keeps to 0..1000.
TEST_F(CitySentiment, CrimeFollowsTheMoodWithinZeroAndAThousand)
{
    struct Case {
        int32_t sentiment;
        int32_t crime_before;
        int32_t floor;
        bool ra_addon;
        int32_t crime_after;
    };
    // The change is (80 - sentiment) / 5 with the fraction dropped: 20 gives +12, 75 gives +1, 76
    // and 84 give 0, 85 gives -1. The Ra complex takes 2 more off, so 60 gives 4 - 2 = +2. The
    // ends are cut: 995 + 16 becomes 1000 and 3 - 4 becomes 0.
    const Case cases[] = {
        {80, 100, 0, false, 100}, {20, 100, 0, false, 112}, {84, 100, 0, false, 100},
        {85, 100, 0, false, 99},  {100, 3, 0, false, 0},    {100, 27, 25, false, 23},
        {0, 995, 0, false, 1000}, {60, 100, 0, true, 102},  {100, 10, 1200, false, 6},
        {76, 100, 0, false, 100}, {75, 100, 0, false, 101}, {81, 100, 0, true, 98},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "sentiment " << c.sentiment << " crime " << c.crime_before);
        // Takes away the complex of an earlier case; the flag is cleared separately because it
        // lives in the city record.
        std::memset(g_buildings, 0, sizeof g_buildings);
        city_current().has_temple_complex = 0;
        if (c.ra_addon) {
            place(9, BUILD_TEMP_RA_LARGE).show_days[2] = 1;
            city_current().has_temple_complex = 1;
            city_current().temple_complex_id = 9;
        }
        // Index 3 is the level of BUILD_HOUSE4. A floor of 1200 with crime 10 still gives 6, which
        // shows that the floor plays no part here.
        g_house_models[3].crime_floor = c.floor;
        // The daily change follows the mood of the whole city, so it is set directly and the
        // house's own contentment is left alone.
        city_current().sentiment = c.sentiment;
        Building &h = place(1, BUILD_HOUSE4, 5);
        h.crime = c.crime_before;
        Building &empty = place(2, BUILD_HOUSE4, 0);
        empty.crime = 500;
        city_crime_update();
        EXPECT_EQ(h.crime, c.crime_after);
        EXPECT_EQ(empty.crime, 500) << "an empty house is left alone";
    }
}

TEST_F(CitySentiment, FestivalsAddToEveryHouse)
{
    place(1, BUILD_HOUSE4, 5).sentiment = 95;
    // Unlike the crime update, this also moves a house without people: 20 becomes 30.
    place(2, BUILD_HOUSE4, 0).sentiment = 20;
    houses_sentiment_add(10);
    EXPECT_EQ(g_buildings[1].sentiment, 100);
    EXPECT_EQ(g_buildings[2].sentiment, 30);
    // 30 - 50 stops at 0, as 95 + 10 stopped at 100 above.
    houses_sentiment_add(-50);
    EXPECT_EQ(g_buildings[2].sentiment, 0);
}

// The band picks one of five mood words: a sentiment of 100, or a damaged one outside 0..100, must still
// name one of them.
TEST_F(CitySentiment, MoodBandsByTwentiesStayWithinTheFiveWords)
{
    // The band is the sentiment divided by 20 plus 1, held within 1 to 5: 59 gives 2 + 1 = 3, and
    // 100 would give 6 but is held at 5.
    const std::pair<int32_t, int32_t> cases[] = {{-7, 1}, {0, 1},  {19, 1},  {20, 2}, {59, 3},
                                                 {79, 4}, {80, 5}, {100, 5}, {250, 5}};
    for (const auto &[sentiment, band] : cases) {
        SCOPED_TRACE(sentiment);
        city_current().sentiment = sentiment;
        EXPECT_EQ(city_sentiment_level(), band);
    }
}

} // namespace
