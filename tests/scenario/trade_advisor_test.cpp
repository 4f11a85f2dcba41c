// The trade advisor's figures: the goods list's scrollbar, the food producers' month and the food supply
// estimate the advisors and the housing warning read.
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "records/trade_city.h"
#include "scenario/trade.h"
#include "scenario/trade_advisor.h"
#include "scenario/trade_permissions.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "tests/sim/sim_state_fixture.h"

#include <cstring>

namespace
{

TEST(TradeAdvisorScroll, ThumbAndDragFollowTheFirstRow)
{
    struct Thumb {
        const char *what;
        int32_t first, count, percent;
    };
    const Thumb thumbs[] = {
        {"top", 1, 30, 0},
        {"a row below 1 from an old save", 0, 30, 0},
        {"the list end visible", 16, 30, 100},
        {"half way: 7 of 15 rows scrolled", 8, 30, 46},
        {"one row past the top of 20 goods", 2, 20, 20},
    };
    for (const Thumb &t : thumbs) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(trade_advisor_scroll_percent(t.first, t.count), t.percent);
    }

    struct Drag {
        const char *what;
        int32_t count, x, y, first;
    };
    const Drag drags[] = {
        {"15 goods fit: no drag", 15, 600, 200, 3},
        {"left of the bar", 30, 591, 200, 3},
        {"right of the bar", 30, 621, 200, 3},
        {"above the bar", 30, 600, 77, 3},
        {"below the bar", 30, 600, 367, 3},
        {"top of the bar", 30, 600, 78, 1},
        {"half the travel", 30, 600, 78 + 128, 8},
        {"the travel's end", 30, 600, 78 + 256, 16},
        {"past the travel, still on the bar", 30, 600, 366, 16},
        {"16 goods: the last row in reach", 16, 620, 334, 2},
    };
    for (const Drag &d : drags) {
        SCOPED_TRACE(d.what);
        EXPECT_EQ(trade_advisor_scroll_drag(3, d.count, d.x, d.y), d.first);
    }
}

class FoodSupplyTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        std::memset(trade_cities, 0, sizeof trade_cities);
        std::memset(route_quotas, 0, sizeof route_quotas);
        std::memset(industry_working_by_resource, 0, sizeof industry_working_by_resource);
    }

    void TearDown() override
    {
        std::memset(trade_cities, 0, sizeof trade_cities);
        std::memset(route_quotas, 0, sizeof route_quotas);
        std::memset(industry_working_by_resource, 0, sizeof industry_working_by_resource);
        SimStateTest::TearDown();
    }

    // A partner on route 1 selling wheat with a year's quota of 24 loads.
    static TradeCity &wheat_seller(uint8_t role, uint8_t open)
    {
        TradeCity &t = trade_cities[1];
        t.in_use = 1;
        t.role = role;
        t.route_id = 1;
        t.route_open = open;
        t.sells[RESOURCE_WHEAT] = 1;
        route_quotas[1][RESOURCE_WHEAT] = 24;
        return t;
    }
};

TEST_F(FoodSupplyTest, ImportsCountByTheOpenRoutesQuotaOnlyWhileTheCityImports)
{
    struct Case {
        const char *what;
        uint8_t role, open;
        int16_t state;
        int32_t estimate;
    };
    // 24 loads a year: 24 x 100 / 12 = 200 units a month; x 100 / 25 = 800.
    const Case cases[] = {
        {"import", 1, 1, TRADE_STATE_IMPORT, 800},
        {"import to the automatic level", 1, 1, TRADE_STATE_IMPORT_AUTO, 800},
        {"not imported", 1, 1, TRADE_STATE_NONE, 0},
        {"exported", 1, 1, TRADE_STATE_EXPORT, 0},
        {"route not opened", 1, 0, TRADE_STATE_IMPORT, 0},
        {"not a trading role", 2, 1, TRADE_STATE_IMPORT, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        wheat_seller(c.role, c.open);
        city_current().trade_state[RESOURCE_WHEAT] = c.state;
        EXPECT_EQ(food_supply_estimate(), c.estimate);
    }
}

TEST_F(FoodSupplyTest, FishAndGameCountAtLastMonthsRatePerProducerWorkingNow)
{
    CityRecord &c = city_current();
    // Game (slot 0): 3 hunters brought 90 last month, 2 hunt now: 60. Fish (slot 1): 2 wharves landed
    // 50, 4 work now: 100.
    c.food_producers_last_month[0] = 3;
    c.food_amount_last_month[0] = 90;
    c.food_producers_last_month[1] = 2;
    c.food_amount_last_month[1] = 50;
    industry_working_by_resource[RESOURCE_GAME] = 2;
    industry_working_by_resource[RESOURCE_FISH] = 4;
    EXPECT_EQ(food_supply_estimate(), (60 + 100) * 100 / 25);
    c.food_producers_last_month[0] = 0; // no hunter last month: game counts nothing (no division by 0)
    EXPECT_EQ(food_supply_estimate(), 100 * 100 / 25);
}

TEST_F(FoodSupplyTest, TheMonthRollOverMovesTheAmountsAndCountsTheWorkingProducers)
{
    CityRecord &c = city_current();
    c.food_amount_this_month[0] = 40;
    c.food_amount_this_month[1] = 70;
    industry_working_by_resource[RESOURCE_GAME] = 1;
    industry_working_by_resource[RESOURCE_FISH] = 3;
    trade_income_month_rollover();
    EXPECT_EQ(c.food_producers_last_month[0], 1);
    EXPECT_EQ(c.food_producers_last_month[1], 3);
    EXPECT_EQ(c.food_amount_last_month[0], 40);
    EXPECT_EQ(c.food_amount_last_month[1], 70);
    EXPECT_EQ(c.food_amount_this_month[0], 0);
    EXPECT_EQ(c.food_amount_this_month[1], 0);
}

} // namespace
