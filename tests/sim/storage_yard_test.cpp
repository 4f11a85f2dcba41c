// Storage yards and granaries as stores: the orders and limits that decide what a store takes from the
// city, how a yard fills and empties its spaces, and that what a store reports taken is what it took.
#include "records/resource_types.h"
#include "records/trade_city.h"
#include "scenario/trade_permissions.h"
#include "sim/storage_yard.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <array>

namespace
{

constexpr int32_t R = RESOURCE_POTTERY;
constexpr int32_t OTHER = RESOURCE_CLAY;

class StorageYardTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
    }

    // A yard in use with workers, a road and the given orders for R.
    int32_t yard_with(uint8_t mode, int16_t accept_limit, int16_t get_limit)
    {
        const int32_t id = goods_town_storage_yard(26, 26);
        EXPECT_NE(id, 0);
        Building &b = g_buildings[id];
        b.employees = 6;
        b.storage_flag = 1;
        b.rome = 5;
        StorageRecord &s = *storage_record_get(b.storage_record);
        s.mode[R] = mode;
        s.accept_limit[R] = accept_limit;
        s.get_limit[R] = get_limit;
        return id;
    }

    static void fill(int32_t yard, int32_t space, int32_t r, int32_t amount)
    {
        Building &s = g_buildings[storage_yard_space(yard, space)];
        s.sub_type = static_cast<int16_t>(r);
        s.goods = static_cast<int16_t>(amount);
    }

    static std::array<int32_t, STORAGE_YARD_SPACES> amounts(int32_t yard)
    {
        std::array<int32_t, STORAGE_YARD_SPACES> out{};
        for (int32_t i = 0; i < STORAGE_YARD_SPACES; i++) {
            const Building &s = g_buildings[storage_yard_space(yard, i)];
            out[static_cast<size_t>(i)] = s.sub_type == RESOURCE_NONE ? 0 : s.goods;
        }
        return out;
    }
};

TEST_F(StorageYardTest, TheOrdersAndLimitsDecideWhatTheCityStoresInAYardOrAGranary)
{
    struct Case {
        const char *name;
        bool granary;
        int32_t resource;
        uint8_t mode;
        int16_t accept_limit, get_limit;
        int32_t held, offered, stored;
    };
    const Case cases[] = {
        {"yard accepts", false, R, STORAGE_ACCEPT, 3200, 0, 0, 500, 500},
        {"yard accepts up to its accept limit", false, R, STORAGE_ACCEPT, 800, 3200, 500, 500, 300},
        {"yard at its accept limit", false, R, STORAGE_ACCEPT, 800, 3200, 800, 100, 0},
        {"yard refuses", false, R, STORAGE_REFUSE, 3200, 3200, 0, 500, 0},
        {"yard gets up to its get limit", false, R, STORAGE_GET, 3200, 600, 400, 500, 200},
        {"yard empties", false, R, STORAGE_EMPTY, 3200, 3200, 0, 500, 0},
        {"yard fills to its 3200", false, R, STORAGE_ACCEPT, 3200, 3200, 3000, 500, 200},
        {"granary accepts food", true, RESOURCE_WHEAT, STORAGE_ACCEPT, 3200, 0, 0, 500, 500},
        {"granary up to its accept limit", true, RESOURCE_WHEAT, STORAGE_ACCEPT, 1000, 0, 900, 500, 100},
        {"granary gets up to its get limit", true, RESOURCE_WHEAT, STORAGE_GET, 0, 700, 200, 800, 500},
        {"granary refuses", true, RESOURCE_WHEAT, STORAGE_REFUSE, 3200, 3200, 0, 500, 0},
        {"granary takes no goods", true, R, STORAGE_ACCEPT, 3200, 3200, 0, 500, 0},
        {"granary to its free space", true, RESOURCE_WHEAT, STORAGE_ACCEPT, 3200, 0, 3000, 500, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A granary keeps entries for the foods only: a good's case looks at (empty) wheat.
        const int32_t food_slot = resource_is_food(c.resource) ? c.resource : RESOURCE_WHEAT;
        int32_t id = 0;
        if (c.granary) {
            id = goods_town_building(BUILD_GRANARY, 32, 26);
            Building &g = g_buildings[id];
            g.employees = 10;
            g.storage_flag = 1;
            g.rome = 5;
            g.granary.stock[food_slot] = static_cast<int16_t>(c.held);
            g.granary.stock[0] = static_cast<int16_t>(STORAGE_YARD_CAPACITY - c.held);
        } else {
            id = yard_with(c.mode, c.accept_limit, c.get_limit);
            for (int32_t i = 0, left = c.held; left > 0; i++, left -= STORAGE_SPACE_CAPACITY)
                fill(id, i, c.resource, std::min(left, STORAGE_SPACE_CAPACITY));
        }
        StorageRecord &s = *storage_record_get(g_buildings[id].storage_record);
        s.mode[c.resource] = c.mode;
        s.accept_limit[c.resource] = c.accept_limit;
        s.get_limit[c.resource] = c.get_limit;

        EXPECT_EQ(storage_store_citywide(c.resource, c.offered, true), c.stored) << "the count agrees";
        EXPECT_EQ(storage_store_citywide(c.resource, c.offered, false), c.stored);
        const int32_t now =
            c.granary ? g_buildings[id].granary.stock[food_slot] : storage_yard_amount(id, c.resource);
        EXPECT_EQ(now, c.held + c.stored) << "what is reported stored is in the store";
        TearDown();
    }
}

TEST_F(StorageYardTest, AYardWithoutWorkersOrOnFireOrWithABrokenChainStoresNothing)
{
    const int32_t yard = yard_with(STORAGE_ACCEPT, 3200, 3200);
    g_buildings[yard].employees = 0;
    EXPECT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, R, 100), 0);
    g_buildings[yard].employees = 6;
    g_buildings[yard].fire_timer = 3;
    EXPECT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, R, 100), 0);
    g_buildings[yard].fire_timer = 0;
    g_buildings[storage_yard_space(yard, 6)].next_part = 0;
    EXPECT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, R, 100), 0);
    EXPECT_EQ(city_current().goods_stock[R], 0);
}

// Regression: a yard whose spaces ran out part-way through a load reported 0 stored, so the cart kept
// (and delivered again) units that were already in the yard.
TEST_F(StorageYardTest, AddingReportsTheUnitsStoredWhenTheSpacesRunOutPartWay)
{
    const int32_t yard = yard_with(STORAGE_ACCEPT, 3200, 3200);
    for (int32_t i = 0; i < 7; i++)
        fill(yard, i, OTHER, STORAGE_SPACE_CAPACITY);
    fill(yard, 7, R, 300);
    EXPECT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, R, 250), 100);
    EXPECT_EQ(storage_yard_amount(yard, R), 400);
    EXPECT_EQ(city_current().goods_stock[R], 100);
    EXPECT_EQ(city_current().storage_room[R], -100) << "the room counter falls by what went in";
    EXPECT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, R, 50), 0) << "a full yard takes nothing";
}

TEST_F(StorageYardTest, UnitsGoToTheFullestSpaceThatTakesThemAndLeaveTheLeastFilledFirst)
{
    const int32_t yard = yard_with(STORAGE_ACCEPT, 3200, 3200);
    fill(yard, 1, R, 150);
    fill(yard, 3, R, 250);
    fill(yard, 4, OTHER, 50);
    EXPECT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, R, 450), 450);
    EXPECT_EQ(amounts(yard), (std::array<int32_t, 8>{50, 400, 0, 400, 50, 0, 0, 0}))
        << "the 250 space fills first, then the 150 one; the last 50 go to the first empty space";
    EXPECT_EQ(g_buildings[storage_yard_space(yard, 0)].sub_type, R);
    EXPECT_EQ(image_grid[g_buildings[storage_yard_space(yard, 1)].grid_offset],
              storage_space_fill_image(g_buildings[storage_yard_space(yard, 1)]))
        << "a space's picture follows its amount";

    EXPECT_EQ(storage_yard_remove_resource(CITY_PLAYER, yard, R, 120), 0);
    EXPECT_EQ(amounts(yard), (std::array<int32_t, 8>{0, 330, 0, 400, 50, 0, 0, 0}));
    EXPECT_EQ(g_buildings[storage_yard_space(yard, 0)].sub_type, RESOURCE_NONE)
        << "the emptied space is free";
    EXPECT_EQ(storage_yard_amount(yard, R), 730);
    EXPECT_EQ(storage_yard_remove_resource(CITY_PLAYER, yard, R, 1000), 270) << "what was not there";
    EXPECT_EQ(storage_yard_amount(yard, R), 0);
    EXPECT_EQ(storage_yard_amount(yard, OTHER), 50) << "other goods stay";
    EXPECT_EQ(city_current().goods_stock[R], 450 - 120 - 730);
}

TEST_F(StorageYardTest, TheYardsTaskFollowsItsOrders)
{
    struct Case {
        const char *name;
        uint8_t mode;
        int16_t get_limit;
        int32_t held, wanted, task;
    };
    const Case cases[] = {
        {"accepting, nothing to send", STORAGE_ACCEPT, 0, 300, 0, -1},
        {"emptying sends the good out", STORAGE_EMPTY, 0, 300, 0, R},
        {"emptying but nothing held", STORAGE_EMPTY, 0, 0, 0, -1},
        {"getting below the limit fetches", STORAGE_GET, 800, 300, R, 0},
        {"getting, nothing to fetch", STORAGE_GET, 800, 300, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t yard = yard_with(c.mode, 3200, c.get_limit);
        g_building_models[BUILD_WAREHOUSE].laborers = 6;
        if (c.held)
            fill(yard, 2, R, c.held);
        EXPECT_EQ(storage_yard_task(yard, c.wanted), c.task);
        g_building_models[BUILD_WAREHOUSE].laborers = 0;
        TearDown();
    }
}

// Regression: a trader was paid for a whole load that a yard without workers (or on fire) never took.
TEST_F(StorageYardTest, ATraderIsPaidOnlyForWhatTheYardTook)
{
    struct Case {
        const char *name;
        int16_t employees;
        int32_t room_taken; // units of other goods filling the yard first
        int32_t bought, stored, paid;
    };
    const Case cases[] = {
        {"a working yard", 6, 0, R, 100, 80},
        {"a yard without workers", 0, 0, 0, 0, 0},
        {"room for less than a load: nothing bought", 6, 7 * 400 + 340, 0, 0, 0},
    };
    const TradePrice saved_price = trade_prices[R];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t yard = yard_with(STORAGE_ACCEPT, 3200, 3200);
        g_buildings[yard].employees = c.employees;
        for (int32_t i = 0, left = c.room_taken; left > 0; i++, left -= STORAGE_SPACE_CAPACITY)
            fill(yard, i, OTHER, std::min(left, STORAGE_SPACE_CAPACITY));
        TradeCity &partner = trade_cities[1];
        partner.sells[R] = 1;
        route_quotas[trade_quota_row(partner.route_id)][R] = 1000;
        CityRecord &city = city_current();
        city.trade_state[R] = TRADE_STATE_IMPORT;
        city.trade_level[R] = 10;
        city.treasury = 1000;
        city.import_cursor = R;
        city.import_cursor_2 = R;
        trade_prices[R].buy = 80;

        EXPECT_EQ(storage_yard_buy_from_trader(CITY_PLAYER, yard, 1), c.bought);
        EXPECT_EQ(storage_yard_amount(yard, R), c.stored);
        EXPECT_EQ(city.treasury, 1000 - c.paid);
        EXPECT_EQ(city.imports_this_year, c.paid);
        TearDown();
    }
    // Part of a load is paid pro rata.
    city_current().treasury = 0;
    trade_prices[R].buy = 80;
    storage_pay_import(CITY_PLAYER, R, 40);
    EXPECT_EQ(city_current().treasury, -32);
    trade_prices[R] = saved_price;
}

} // namespace
