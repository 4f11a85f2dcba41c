// Storage yards and granaries as stores: the orders and limits that decide what a store takes from the
// city, how a yard fills and empties its spaces, and that what a store reports taken is what it took.
#include "records/resource_types.h"
#include "records/trade_city.h"
#include "scenario/goods_lists.h"
#include "scenario/trade_permissions.h"
#include "sim/storage_yard.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <array>
#include <functional>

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

// A yard takes up its tasks from half staffing: 4 workers of 10 leave it idle, 5 send its goods out.
TEST_F(StorageYardTest, AYardWorksFromHalfStaffing)
{
    const struct {
        int16_t employees;
        int32_t task;
    } cases[] = {{0, -1}, {4, -1}, {5, R}, {10, R}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.employees << " of 10 workers");
        SetUp();
        const int32_t yard = yard_with(STORAGE_EMPTY, 3200, 0);
        g_building_models[BUILD_WAREHOUSE].laborers = 10;
        fill(yard, 2, R, 300);
        g_buildings[yard].employees = c.employees;
        EXPECT_EQ(storage_yard_task(yard, 0), c.task);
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

// The treasury may stand at the top of its range (the finance holds it there) and a saved game's price
// anywhere in its own: an import paid from them (a whole load or part of one) stays within the treasury's
// and the year's line's range instead of overflowing.
TEST_F(StorageYardTest, ImportsPaidAtTheEndsOfTheTreasuryAndThePricesStayInRange)
{
    const struct {
        const char *name;
        int32_t treasury, imports, price, units;
        int32_t treasury_after, imports_after;
    } cases[] = {
        {"the largest price from the lowest treasury", INT32_MIN + 5, 0, INT32_MAX, 100, INT32_MIN,
         INT32_MAX},
        {"a part of a load at the largest price", 0, INT32_MAX - 1, INT32_MAX, 99, -2126008810, INT32_MAX},
        {"the lowest price into the highest treasury", INT32_MAX - 5, INT32_MIN, INT32_MIN, 100, INT32_MAX,
         INT32_MIN},
    };
    const TradePrice saved_price = trade_prices[R];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CityRecord &city = city_current();
        city.treasury = c.treasury;
        city.imports_this_year = c.imports;
        trade_prices[R].buy = c.price;
        storage_pay_import(CITY_PLAYER, R, c.units);
        EXPECT_EQ(city.treasury, c.treasury_after);
        EXPECT_EQ(city.imports_this_year, c.imports_after);
    }
    trade_prices[R] = saved_price;
}

// How many getters go and for what, by the number of goods chosen and the first one's fill.
TEST(StorageGetDecision, WalkersByTheChosenGoodsAndTheirFill)
{
    const struct {
        int32_t pct1, n;
        int32_t walkers;
        bool second, first_only;
    } cases[] = {
        {0, 0, 0, false, false},  {49, 1, 2, true, true},    {50, 1, 1, false, false},
        {99, 1, 1, false, false}, {100, 1, 0, false, false}, {80, 2, 2, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " chosen, the first at " << c.pct1 << " %");
        bool second = true, first_only = true;
        int32_t walkers = -1;
        storage_get_decision(c.pct1, 100, c.n, &second, &first_only, &walkers);
        EXPECT_EQ(walkers, c.walkers);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(first_only, c.first_only);
    }
    EXPECT_EQ(storage_count_wanted(0, 0), 0);
    EXPECT_EQ(storage_count_wanted(R, 0), 1);
    EXPECT_EQ(storage_count_wanted(R, OTHER), 2);
    EXPECT_EQ(building_distance(10, 10, 13, 8, 5, 9), 3 + 4);
    EXPECT_EQ(building_distance(10, 10, 13, 8, -1, 9), 3) << "no entry term without an entry distance";
}

// A space's picture by its fill, and a yard's fullness.
TEST_F(StorageYardTest, SpacePicturesAndFullness)
{
    const int32_t yard = yard_with(STORAGE_ACCEPT, 3200, 3200);
    Building &space = g_buildings[storage_yard_space(yard, 0)];
    const int32_t base = storage_space_fill_image(space);
    const struct {
        int16_t amount;
        int32_t step; // -1 the empty picture
    } cases[] = {{0, -1}, {1, 0}, {199, 0}, {200, 1}, {299, 1}, {300, 2}, {399, 2}, {400, 3}};
    int32_t empty_picture = base;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        space.sub_type = static_cast<int16_t>(c.amount ? R : RESOURCE_NONE);
        space.goods = c.amount;
        const int32_t picture = storage_space_fill_image(space);
        if (c.step < 0) {
            EXPECT_EQ(picture, empty_picture);
            continue;
        }
        space.goods = 1;
        const int32_t first = storage_space_fill_image(space);
        space.goods = c.amount;
        EXPECT_EQ(picture, first + c.step);
        space.sub_type = OTHER;
        EXPECT_EQ(storage_space_fill_image(space) - picture, 4 * (OTHER - R)) << "four pictures a good";
    }
    // Fullness: 0 with an empty space, 1 when every space holds goods and the whole is 3200, else 2.
    for (int32_t i = 0; i < STORAGE_YARD_SPACES; i++)
        fill(yard, i, R, STORAGE_SPACE_CAPACITY);
    EXPECT_EQ(storage_yard_fullness(yard), 1);
    fill(yard, 7, R, 399);
    EXPECT_EQ(storage_yard_fullness(yard), 2);
    fill(yard, 7, RESOURCE_NONE, 0);
    EXPECT_EQ(storage_yard_fullness(yard), 0);
    // The limit of the record's mode against the amount held plus the load.
    fill(yard, 7, R, 400);
    StorageRecord &orders = *storage_record_get(g_buildings[yard].storage_record);
    orders.accept_limit[R] = 3300;
    EXPECT_FALSE(storage_exceeds_limit(yard, 100, R));
    EXPECT_TRUE(storage_exceeds_limit(yard, 101, R));
    orders.mode[R] = STORAGE_GET;
    orders.get_limit[R] = 3200;
    EXPECT_TRUE(storage_exceeds_limit(yard, 1, R)) << "the get limit in any other mode";
}

// Where a building finds a resource: yards holding at least 1 (400 when a full load is needed) that do not
// get it themselves, granaries of a food holding 400; the nearest by tiles and entry distances.
TEST_F(StorageYardTest, TheSourceOfAResource)
{
    struct Case {
        const char *name;
        std::function<void(int32_t near, int32_t far)> change;
        bool need_full;
        int32_t chosen; // 1 the near yard, 2 the far one, 0 none
    };
    const Case cases[] = {
        {"the nearer", [](int32_t, int32_t) {}, false, 1},
        {"a whole load needed", [](int32_t near, int32_t) { fill(near, 0, R, 399); }, true, 2},
        {"a yard getting it itself",
         [](int32_t near, int32_t) {
             storage_record_get(g_buildings[near].storage_record)->mode[R] = STORAGE_GET;
         },
         false, 2},
        {"getting does not matter for a whole load",
         [](int32_t near, int32_t) {
             storage_record_get(g_buildings[near].storage_record)->mode[R] = STORAGE_GET;
         },
         true, 1},
        {"on another network", [](int32_t near, int32_t) { g_buildings[near].roadnet = 2; }, false, 2},
        {"far by its entry distance", [](int32_t near, int32_t) { g_buildings[near].rome = 40; }, false, 2},
        {"stockpiled", [](int32_t, int32_t) { city_current().goods_stockpiled[R] = 1; }, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t asking = goods_town_building(BUILD_POTTERY_WORKSHOP, 16, 22);
        const int32_t near = goods_town_storage_yard(22, 22);
        const int32_t far = goods_town_storage_yard(36, 22);
        ASSERT_TRUE(asking && near && far);
        for (int32_t id : {asking, near, far}) {
            g_buildings[id].roadnet = 1;
            g_buildings[id].rome = 5;
        }
        fill(near, 0, R, 400);
        fill(far, 0, R, 400);
        c.change(near, far);
        const int32_t expected = c.chosen == 1 ? near : c.chosen == 2 ? far : 0;
        EXPECT_EQ(storage_find_source(asking, R, c.need_full), expected);
        TearDown();
    }
    // A yard getting the resource itself looks on every network, a granary finds 400 of a food.
    SetUp();
    const int32_t getter = goods_town_storage_yard(16, 30);
    const int32_t granary = goods_town_building(BUILD_GRANARY, 24, 30);
    ASSERT_TRUE(getter && granary);
    g_buildings[getter].roadnet = 1;
    g_buildings[granary].roadnet = 2;
    storage_record_get(g_buildings[getter].storage_record)->mode[RESOURCE_WHEAT] = STORAGE_GET;
    g_buildings[granary].granary.stock[RESOURCE_WHEAT] = 399;
    EXPECT_EQ(storage_find_source(getter, RESOURCE_WHEAT, false), 0);
    g_buildings[granary].granary.stock[RESOURCE_WHEAT] = 400;
    EXPECT_EQ(storage_find_source(getter, RESOURCE_WHEAT, false), granary);
    storage_record_get(g_buildings[getter].storage_record)->mode[RESOURCE_WHEAT] = STORAGE_ACCEPT;
    EXPECT_EQ(storage_find_source(getter, RESOURCE_WHEAT, false), 0)
        << "an accepting yard keeps to its network";
}

// The goods a yard goes to get: of those in get mode with a source, the two least filled.
TEST_F(StorageYardTest, TheGoodsToGet)
{
    const int32_t yard = yard_with(STORAGE_GET, 3200, 800);
    const int32_t source = goods_town_storage_yard(34, 30);
    ASSERT_GT(source, 0);
    g_buildings[source].roadnet = g_buildings[yard].roadnet;
    fill(source, 0, R, 400);
    fill(source, 1, OTHER, 400);
    fill(source, 2, RESOURCE_LINEN, 400);
    StorageRecord &orders = *storage_record_get(g_buildings[yard].storage_record);
    orders.mode[OTHER] = STORAGE_GET;
    orders.get_limit[OTHER] = 400;
    orders.mode[RESOURCE_LINEN] = STORAGE_GET;
    orders.get_limit[RESOURCE_LINEN] = 400;
    fill(yard, 0, R, 200);             // 25 %
    fill(yard, 1, OTHER, 100);         // 25 %: the first of equal ones stays first
    fill(yard, 2, RESOURCE_LINEN, 40); // 10 %
    goods_list_count = 3;
    goods_list[0] = R;
    goods_list[1] = OTHER;
    goods_list[2] = RESOURCE_LINEN;
    int32_t r1 = 0, r2 = 0, pct1 = 100, pct2 = 100, src1 = 0, src2 = 0;
    storage_choose_goods_to_get(yard, &r1, &r2, &pct1, &pct2, &src1, &src2);
    EXPECT_EQ(r1, RESOURCE_LINEN);
    EXPECT_EQ(pct1, 10);
    EXPECT_EQ(r2, R);
    EXPECT_EQ(pct2, 25);
    EXPECT_EQ(src1, source);
    // At its get limit a good is full.
    fill(yard, 2, RESOURCE_LINEN, 400);
    r1 = r2 = 0, pct1 = pct2 = 100;
    storage_choose_goods_to_get(yard, &r1, &r2, &pct1, &pct2, &src1, &src2);
    EXPECT_EQ(r1, R);
    EXPECT_EQ(r2, OTHER);
    goods_list_count = 0;
}

} // namespace
