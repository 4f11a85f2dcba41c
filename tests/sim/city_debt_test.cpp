// The monthly debt rule: a year of debt costs kingdom rating by difficulty and years in debt.
#include "sim/city_debt.h"
#include "sim_state_fixture.h"

namespace
{

using CityDebt = SimStateTest;

TEST_F(CityDebt, TwelveMonthsInDebtApplyTheFirstYearOnce)
{
    CityRecord &city = city_current();
    city.treasury = -1;
    city.kingdom_rating = 50;
    settings_record.difficulty = 2;
    for (int month = 1; month <= 11; month++)
        city_debt_month_check();
    EXPECT_EQ(city.months_in_debt, 11);
    EXPECT_EQ(city.kingdom_rating, 50);
    EXPECT_TRUE(posted_messages().empty()) << "no debt message before the twelfth month";
    city_debt_month_check();
    EXPECT_EQ(city.years_in_debt, 1);
    EXPECT_EQ(city.kingdom_rating, 45);
    EXPECT_EQ(posted_messages(), (std::vector<std::pair<int32_t, uint8_t>>{{121, 1}}));
}

TEST_F(CityDebt, ATreasuryOfZeroClearsBothCounters)
{
    CityRecord &city = city_current();
    city.months_in_debt = 23;
    city.years_in_debt = 1;
    city.treasury = 0;
    city_debt_month_check();
    EXPECT_EQ(city.months_in_debt, 0);
    EXPECT_EQ(city.years_in_debt, 0);
    EXPECT_TRUE(posted_messages().empty());
}

TEST_F(CityDebt, PenaltyByDifficultyAndYears)
{
    const struct {
        int32_t difficulty;
        int32_t years_before; // years in debt before the twelfth month
        int32_t change;
    } cases[] = {
        {0, 0, -2},
        {0, 5, -20},
        {0, 9, -50},
        {1, 2, -12},
        {1, 7, -45},
        {2, 3, -35},
        {3, 0, -10},
        {3, 1, -25},
        {4, 0, -15},
        {4, 2, -50},
        {0, 10, -50}, // more than ten years keep the
                      // tenth column
        {0, 40, -50},
        {9, 0, -15}, // a difficulty out of range (from the settings file) takes the nearest row
        {-3, 1, -5},
        {2, -7, -5}, // a negative saved counter counts as the first year
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " years " << c.years_before);
        CityRecord &city = city_current();
        city.treasury = -100;
        city.months_in_debt = 11;
        city.years_in_debt = c.years_before;
        city.kingdom_rating = 80;
        settings_record.difficulty = c.difficulty;
        city_debt_month_check();
        EXPECT_EQ(city.kingdom_rating, 80 + c.change);
    }
}

// Every cell of the penalty table, reached through the month check: the row is the difficulty, the
// column the year of debt the twelfth month completes.
TEST_F(CityDebt, EveryPenaltyOfTheTable)
{
    // clang-format off
    const int32_t expected[5][10] = {
        { -2,  -5,  -7, -10, -15, -20, -27, -35, -47, -50},
        { -3,  -7, -12, -20, -30, -35, -40, -45, -50, -50},
        { -5, -10, -20, -35, -50, -50, -50, -50, -50, -50},
        {-10, -25, -40, -50, -50, -50, -50, -50, -50, -50},
        {-15, -35, -50, -50, -50, -50, -50, -50, -50, -50},
    };
    // clang-format on
    for (int32_t difficulty = 0; difficulty < 5; difficulty++) {
        for (int32_t year = 1; year <= 10; year++) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << " year " << year);
            CityRecord &city = city_current();
            city.treasury = -1;
            city.months_in_debt = 12 * year - 1;
            city.years_in_debt = year - 1;
            city.kingdom_rating = 80;
            settings_record.difficulty = difficulty;
            city_debt_month_check();
            EXPECT_EQ(city.years_in_debt, year);
            EXPECT_EQ(city.kingdom_rating, 80 + expected[difficulty][year - 1]);
        }
    }
}

} // namespace
