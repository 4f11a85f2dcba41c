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
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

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

// The terms of the estimate are summed as they are and the sum rounded down once: a fifth of a unit from
// each of five terms is a whole one. The farms count by their weights, 48 tenths on the flood plain and 64
// elsewhere; with no farm model staff each farm grows its least, 1 a tick. A sum that is a whole number,
// or falls just short of one, shows a weight a tenth off.
TEST_F(FoodSupplyTest, TheSumOfTheTermsIsRoundedDownOnce)
{
    struct Case {
        const char *what;
        bool floodplain_farm, dry_farm;
        int32_t meat_laborers; // of a working meat farm, 0 none
        int32_t wheat_quota;   // loads a year from an open partner the city imports from
        int32_t hunted;        // game and fish each: this many units last month from 3 producers, 1 now
        int32_t supply;        // before the consumption factor
    };
    const Case cases[] = {
        {"a farm on the flood plain: 4.8", true, false, 0, 0, 0, 4},
        {"a farm off the flood plain: 6.4", false, true, 0, 0, 0, 6},
        {"both farms: 11.2", true, true, 0, 0, 0, 11},
        {"a meat farm at 80 % of 4 x 2 laborers: 6.4", false, false, 2, 0, 0, 6},
        {"a year's quota of 1 load: 8.33", false, false, 0, 1, 0, 8},
        {"game and fish, 10 from 3 producers, 1 working: 3.33 each", false, false, 0, 0, 10, 6},
        {"imports, game and fish: 15 exactly", false, false, 0, 1, 10, 15},
        {"all of them: 11.2 + 6.4 + 15 = 32.6", true, true, 2, 1, 10, 32},
        {"a flood plain farm and a meat farm of 1 laborer: 4.8 + 3.2 = 8 exactly", true, false, 1, 0, 0, 8},
        {"a dry farm, game and fish of 1 from 3 producers: 6.4 + 0.67 = 7.07", false, true, 0, 0, 1, 7},
        {"both farms, a meat farm and 1 load: 11.2 + 6.4 + 8.33 = 25.93", true, true, 2, 1, 0, 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        map_fixture_new(MAP_CLASS_56);
        g_building_models[BUILD_MEAT_FARM].laborers = c.meat_laborers;
        g_building_models[BUILD_WHEAT_FARM].laborers = 0;
        if (c.floodplain_farm) {
            for (int32_t t = 0; t < 9; t++)
                terrain_grid[map_grid_offset(10 + t % 3, 28 + t / 3)] |= TERRAIN_FLOODPLAIN;
            ASSERT_GT(goods_town_building(BUILD_WHEAT_FARM, 10, 28, TERRAIN_FLOODPLAIN), 0);
        }
        if (c.dry_farm) {
            ASSERT_GT(goods_town_building(BUILD_WHEAT_FARM, 20, 28), 0);
        }
        if (c.meat_laborers) {
            const int32_t meat = goods_town_building(BUILD_MEAT_FARM, 30, 28);
            ASSERT_GT(meat, 0);
            g_buildings[meat].production_progress = 1;
        }
        if (c.wheat_quota) {
            wheat_seller(1, 1);
            route_quotas[1][RESOURCE_WHEAT] = c.wheat_quota;
            city_current().trade_state[RESOURCE_WHEAT] = TRADE_STATE_IMPORT;
        }
        CityRecord &city = city_current();
        for (int32_t i = 0; i < 2; i++) {
            city.food_producers_last_month[i] = c.hunted ? 3 : 0;
            city.food_amount_last_month[i] = c.hunted;
        }
        industry_working_by_resource[RESOURCE_GAME] = c.hunted ? 1 : 0;
        industry_working_by_resource[RESOURCE_FISH] = c.hunted ? 1 : 0;
        EXPECT_EQ(food_supply_estimate(), c.supply * 100 / 25);
        g_building_models[BUILD_MEAT_FARM].laborers = 0;
        TearDown();
    }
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
