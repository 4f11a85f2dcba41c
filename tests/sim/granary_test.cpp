// Granaries and the houses' food: what a granary stores and counts as delivered, and what each house eats
// at the month's end by its people and the kinds of food its level eats.
#include "figure/figure_store.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "scenario/goods_lists.h"
#include "sim/granary.h"
#include "sim/storage_yard.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <algorithm>
#include <array>
#include <functional>

namespace
{

// Checks how granaries store, book and pass on food, and how houses eat, by building a tiny town
// for each table row and calling the simulation once on it. GranaryTest gives an empty map and an
// empty food list; the tables then set stocks, modes and limits straight into the global building,
// storage and city records. Since those records are shared, the loops call SetUp and TearDown by
// hand around each row so that no row sees the last one's state. In a stock array slot 0 is the
// free space and the other slots are amounts by resource id.
class GranaryTest : public SimStateTest
{
  protected:
    // Must bear being run twice in a row: the framework calls it before the test body, and the
    // table loops call it again for their first row. TearDown likewise runs once more after the
    // last row.
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        // The list of foods is global, so it is emptied here and in TearDown; a test that needs
        // houses to eat fills it itself.
        foods_list_count = 0;
    }
    void TearDown() override
    {
        foods_list_count = 0;
        SimStateTest::TearDown();
    }
};

struct GranaryCase {
    const char *name;
    int32_t id_offset; // added to the granary's id: -100 names no building
    int32_t food;
    uint8_t mode;
    int16_t limit;
    // Stock before the call, the amount the cart brings, and the part of it the granary should
    // take.
    int32_t held, offered, stored;
};

// Each row makes one granary and one delivery, then compares the returned amount, the city's
// monthly count and the granary's own balance. With 3100 held and 300 offered, 100 fits, so the
// call returns 100 and the count rises from 7 to 107.
TEST_F(GranaryTest, AGranaryStoresFoodToItsLimitAndCountsOnlyWhatItTookAsDelivered)
{
    // Regression: the month's delivered food counted what the carts offered, and a missing granary
    // answered that it took a unit.
    const GranaryCase cases[] = {
        {"takes all", 0, RESOURCE_WHEAT, STORAGE_ACCEPT, 3200, 0, 300, 300},
        {"to its free space", 0, RESOURCE_WHEAT, STORAGE_ACCEPT, 3200, 3100, 300, 100},
        {"at its accept limit", 0, RESOURCE_WHEAT, STORAGE_ACCEPT, 400, 400, 100, 0},
        {"at its get limit", 0, RESOURCE_WHEAT, STORAGE_GET, 400, 400, 100, 0},
        {"not a food", 0, RESOURCE_POTTERY, STORAGE_ACCEPT, 3200, 0, 100, 0},
        {"no building", -100, RESOURCE_WHEAT, STORAGE_ACCEPT, 3200, 0, 100, 0},
    };
    for (const GranaryCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = goods_town_building(BUILD_GRANARY, 32, 26);
        Building &g = g_buildings[id];
        StorageRecord &s = *storage_record_get(g.storage_record);
        s.mode[c.food] = c.mode;
        // Both limits get the same number, so the accept and get rows differ by mode alone.
        s.accept_limit[c.food] = s.get_limit[c.food] = c.limit;
        g.granary.stock[RESOURCE_WHEAT] = static_cast<int16_t>(c.held);
        // Slot 0 has to be lowered by hand along with the stock, or the balance check below would
        // fail before any food was added.
        g.granary.stock[0] = static_cast<int16_t>(STORAGE_YARD_CAPACITY - c.held);
        // Starting at 7 and not 0 shows that the delivery is added to the month's count and does
        // not replace it.
        city_current().food_delivered_month = 7;
        // Only the sign of id_offset counts here: a negative one turns the target into id 0, for
        // which nothing may be stored or counted.
        const int32_t target = c.id_offset < 0 ? 0 : id;
        EXPECT_EQ(granary_add_food(target, c.food, 1, c.offered), c.stored);
        EXPECT_EQ(city_current().food_delivered_month, 7 + c.stored);
        EXPECT_EQ(g.granary.stock[0] + g.granary.stock[RESOURCE_WHEAT], STORAGE_YARD_CAPACITY)
            << "free space and stock add up";
        TearDown();
    }
}

// Each row feeds one house through a single houses_eat_food call. With 80 people and two kinds the
// need is 80 / 4 = 20, or 10 of each kind.
TEST_F(GranaryTest, EachHouseEatsItsPeoplesShareOfEachKindItsLevelEats)
{
    // A quarter of the people's number, split over the kinds of food the level eats.
    struct Case {
        const char *name;
        int16_t people;
        int16_t kinds;
        std::array<int16_t, 3> held; // wheat, figs, fish
        std::array<int16_t, 3> left;
        // The food level reached is the number of kinds the house found to eat. The amount eaten
        // is the need of those kinds, even where the stock fell short: 4 wheat and 20 figs against
        // 10 each count as 20, though only 14 leave the house.
        int32_t level_reached, eaten;
    };
    const Case cases[] = {
        {"one kind", 40, 1, {30, 50, 0}, {20, 50, 0}, 1, 10},
        {"one kind, the first food missing", 40, 1, {0, 15, 0}, {0, 5, 0}, 1, 10},
        {"two kinds, one short: emptied, the full need counted", 80, 2, {4, 20, 0}, {0, 10, 0}, 2, 20},
        {"two kinds, three held", 80, 2, {40, 40, 40}, {30, 30, 40}, 2, 20},
        {"nothing to eat", 80, 2, {0, 0, 0}, {0, 0, 0}, 0, 0},
        {"a level that eats nothing", 80, 0, {40, 0, 0}, {40, 0, 0}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        foods_list_count = 3;
        // The order matters: kinds are tried as listed until the level has enough of them, so a
        // house of two kinds holding all three eats wheat and figs and keeps its 40 fish.
        foods_list[0] = RESOURCE_WHEAT;
        foods_list[1] = RESOURCE_FIGS;
        foods_list[2] = RESOURCE_FISH;
        // The house type is BUILD_HOUSE1 plus the level, so this is level 2 and has to go with
        // entry 2 of the house models set below.
        Building &house = place(5, BUILD_HOUSE1 + 2, c.people);
        g_house_models[2].food_types = c.kinds;
        const int32_t foods[3] = {RESOURCE_WHEAT, RESOURCE_FIGS, RESOURCE_FISH};
        // A house's inventory has no slot for resource 0, so the index is the resource id less
        // one, unlike a granary's stock.
        for (size_t i = 0; i < 3; i++)
            house.inventory[foods[i] - 1] = c.held[i];
        // The call also closes the month for deliveries: these 300 must move to the last month's
        // figure and leave 0 behind.
        city_current().food_delivered_month = 300;
        houses_eat_food();
        for (size_t i = 0; i < 3; i++)
            EXPECT_EQ(house.inventory[foods[i] - 1], c.left[i]) << "food " << foods[i];
        EXPECT_EQ(house.house_food_level, c.level_reached);
        EXPECT_EQ(city_current().food_eaten_month, c.eaten);
        EXPECT_EQ(city_current().food_delivered_last, 300) << "the month's deliveries roll over";
        EXPECT_EQ(city_current().food_delivered_month, 0);
        TearDown();
    }
}

TEST_F(GranaryTest, WhereTheScenarioFeedsTheMarketsEachHouseGetsItsNeed)
{
    // No granary or market is placed and the house is given no food, so whatever it holds after
    // the call came from this flag.
    scenario_record.granary_flag = 1;
    foods_list_count = 1;
    foods_list[0] = RESOURCE_WHEAT;
    Building &house = place(5, BUILD_HOUSE1 + 2, 40);
    g_house_models[2].food_types = 1;
    houses_eat_food();
    // 40 people need 40 / 4 = 10 of the one kind, and that amount is in the house after the call.
    // Slot 0 is the wheat slot.
    EXPECT_EQ(house.inventory[0], 10);
    EXPECT_EQ(house.house_food_level, 1);
}

// A granary north of a road along row 28, staffed in full, connected and accepting wheat up to 3200; a cart
// stands on the road to the west.
class GranarySearch : public GranaryTest
{
  protected:
    // Builds the one situation in which the search succeeds; each row of the test then spoils or
    // shifts a single condition of it.
    void SetUp() override
    {
        GranaryTest::SetUp();
        figures_clear_all();
        for (int32_t x = 10; x <= 50; x++)
            terrain_grid[map_grid_offset(x, 28)] |= TERRAIN_ROAD;
        // Full staff is 20, so the row with 19 employees is one worker short. The model table is
        // shared by all granaries, which is why TearDown puts this back to 0.
        g_building_models[BUILD_GRANARY].laborers = 20;
        granary = goods_town_building(BUILD_GRANARY, 26, 24);
        Building &g = g_buildings[granary];
        g.storage_flag = 1;
        g.rome = 5;
        g.roadnet = 1;
        StorageRecord &orders = *storage_record_get(g.storage_record);
        orders.mode[RESOURCE_WHEAT] = STORAGE_ACCEPT;
        orders.accept_limit[RESOURCE_WHEAT] = orders.get_limit[RESOURCE_WHEAT] = 3200;
        // Has to follow the road and the granary, because the routing data is worked out from the
        // map as it stands at this moment.
        map_routing_update_land_all();
        cart = figure_create(CITY_PLAYER, FIG_CART, 14, 28, 0);
        // This load is what a successful search adds to the granary's amount on the way.
        figure_array[cart].load_amount = 100;
        cart_search_refusals = 0;
    }
    void TearDown() override
    {
        figures_clear_all();
        g_building_models[BUILD_GRANARY].laborers = 0;
        GranaryTest::TearDown();
    }

  public:
    // Public, as are the other helpers, because the rows' lambdas reach them through a
    // GranarySearch reference, which protected access from the derived test class would not allow.
    Building &g()
    {
        return g_buildings[granary];
    }
    StorageRecord &orders()
    {
        return *storage_record_get(g().storage_record);
    }
    // Keeps wheat and free space adding up to 3200, so hold(3101) leaves 99 free and hold(3100)
    // leaves 100, the two sides of the least room a search accepts.
    void hold(int16_t wheat)
    {
        g().granary.stock[RESOURCE_WHEAT] = wheat;
        g().granary.stock[0] = static_cast<int16_t>(3200 - wheat);
    }

    int32_t granary = 0, cart = 0;
};

// Which granary a food cart may deliver to: the conditions one at a time, and the booking of the load.
TEST_F(GranarySearch, AGranaryForACartsFood)
{
    struct Case {
        const char *name;
        // Runs after the granary has been given 300 wheat, so a row may call hold again to replace
        // that amount.
        std::function<void(GranarySearch &)> change;
        bool found;
        // Only the row short of staff counts as a refusal; the other failed searches leave the
        // counter at 0.
        int32_t refusals;
    };
    const Case cases[] = {
        {"a staffed granary with room", [](GranarySearch &) {}, true, 0},
        {"short of one worker", [](GranarySearch &t) { t.g().employees = 19; }, false, 1},
        {"without its road flag", [](GranarySearch &t) { t.g().storage_flag = 0; }, false, 0},
        {"not connected", [](GranarySearch &t) { t.g().rome = 0; }, false, 0},
        {"on another network", [](GranarySearch &t) { t.g().roadnet = 2; }, false, 0},
        {"at its accept limit", [](GranarySearch &t) { t.orders().accept_limit[RESOURCE_WHEAT] = 300; },
         false, 0},
        {"below its accept limit", [](GranarySearch &t) { t.orders().accept_limit[RESOURCE_WHEAT] = 301; },
         true, 0},
        {"getting, below its get limit",
         [](GranarySearch &t) {
             t.orders().mode[RESOURCE_WHEAT] = STORAGE_GET;
             // An accept limit of 0 would rule the granary out if it were consulted, so this row
             // shows that a getting granary is judged by its get limit: 300 held is below 301.
             t.orders().accept_limit[RESOURCE_WHEAT] = 0;
             t.orders().get_limit[RESOURCE_WHEAT] = 301;
         },
         true, 0},
        {"refusing", [](GranarySearch &t) { t.orders().mode[RESOURCE_WHEAT] = STORAGE_REFUSE; }, false, 0},
        {"emptying", [](GranarySearch &t) { t.orders().mode[RESOURCE_WHEAT] = STORAGE_EMPTY; }, false, 0},
        {"300 on the way to a limit of 500 at 250",
         [](GranarySearch &t) {
             // Stock and booked loads count together against the limit: 250 + 300 = 550 is past
             // 500, so the granary is passed over.
             t.orders().accept_limit[RESOURCE_WHEAT] = 500;
             t.hold(250);
             t.g().deliveries = 1;
             t.g().deliveries_2 = 300;
         },
         false, 0},
        {"300 on the way to a limit of 500 at 199",
         [](GranarySearch &t) {
             // Here 199 + 300 = 499 is still below 500. The searching cart's own 100 is not part
             // of the sum, so the limit may be overshot by one load.
             t.orders().accept_limit[RESOURCE_WHEAT] = 500;
             t.hold(199);
             t.g().deliveries = 1;
             t.g().deliveries_2 = 300;
         },
         true, 0},
        {"99 of free space", [](GranarySearch &t) { t.hold(3101); }, false, 0},
        {"100 of free space", [](GranarySearch &t) { t.hold(3100); }, true, 0},
        {"stockpiled wheat", [](GranarySearch &) { city_current().goods_stockpiled[RESOURCE_WHEAT] = 1; },
         false, 0},
        {"markets fed by the scenario", [](GranarySearch &) { scenario_record.granary_flag = 1; }, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        hold(300);
        c.change(*this);
        // Read after the row's change and before the search, since some rows start with a delivery
        // already booked; a failed search must leave both values as they were.
        const int16_t deliveries = g().deliveries, on_the_way = g().deliveries_2;
        // The first argument is 0 for a cart that respects the stockpile order; the call after the
        // loop passes 1. A search that finds nothing returns 0.
        EXPECT_EQ(granary_find_for_food_delivery(0, cart, RESOURCE_WHEAT, 1), c.found ? granary : 0);
        EXPECT_EQ(cart_search_refusals, c.refusals);
        EXPECT_EQ(g().deliveries, deliveries + (c.found ? 1 : 0)) << "the delivery is booked";
        EXPECT_EQ(g().deliveries_2, on_the_way + (c.found ? 100 : 0));
        TearDown();
    }
    // A stockpiled food still goes to a granary when the cart may ignore the stockpile.
    SetUp();
    // The same order made the search fail in the table. This last SetUp is matched by the
    // framework's own TearDown, which also clears the figures.
    city_current().goods_stockpiled[RESOURCE_WHEAT] = 1;
    EXPECT_EQ(granary_find_for_food_delivery(1, cart, RESOURCE_WHEAT, 1), granary);
}

// A getting granary's supplier: granaries of the list on its network that hold food it gets and they do
// not; a supplier offering 400 or less counts at twice its distance.
TEST_F(GranaryTest, TheSupplierOfAGettingGranary)
{
    struct Case {
        const char *name;
        int16_t near_offer, far_offer;
        int32_t chosen; // 1 the near supplier, 2 the far one, 0 none
    };
    const Case cases[] = {
        {"the nearer", 500, 500, 1},
        {"400 counts twice as far", 400, 500, 2},
        {"401 does not", 401, 500, 1},
        {"nothing offered", 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t getter = goods_town_building(BUILD_GRANARY, 16, 20);
        const int32_t near = goods_town_building(BUILD_GRANARY, 26, 20);
        const int32_t far = goods_town_building(BUILD_GRANARY, 34, 20);
        ASSERT_TRUE(getter && near && far);
        // All three share a road network and are connected, and their access points lie in one
        // row, so the distance between them is just the difference in x.
        for (int32_t id : {getter, near, far}) {
            Building &b = g_buildings[id];
            b.roadnet = 1;
            b.rome = 5;
            b.access_x = b.x;
            b.access_y = static_cast<int16_t>(b.y + 4);
        }
        storage_record_get(g_buildings[getter].storage_record)->mode[RESOURCE_WHEAT] = STORAGE_GET;
        g_buildings[near].granary.stock[RESOURCE_WHEAT] = c.near_offer;
        g_buildings[far].granary.stock[RESOURCE_WHEAT] = c.far_offer;
        // Distances 10 and 15: doubled, the near one's 20 loses.
        g_buildings[far].access_x = static_cast<int16_t>(g_buildings[getter].access_x + 15);
        // The list is filled by hand, without granary_list_update and its more than 100 rule, so
        // the last row can offer the search two listed granaries that hold nothing.
        granary_list_count = 2;
        granary_list[0] = near;
        granary_list[1] = far;
        const int32_t expected = c.chosen == 1 ? near : c.chosen == 2 ? far : 0;
        EXPECT_EQ(granary_find_supplier(getter), expected);
        TearDown();
    }
}

// What a getter takes from its supplier: the food it gets that the supplier holds most of, at most 800 and
// at most its own free space.
TEST_F(GranaryTest, WhatAGetterTakes)
{
    const struct {
        // The supplier's wheat and figs, and the getter's free space. Equal stocks of 300 go to
        // wheat.
        int16_t wheat, figs, free_space;
        int32_t food, amount;
    } cases[] = {
        {300, 500, 3200, RESOURCE_FIGS, 500},
        {900, 500, 3200, RESOURCE_WHEAT, 800},
        {300, 300, 3200, RESOURCE_WHEAT, 300},
        {900, 0, 250, RESOURCE_WHEAT, 250},
        {0, 0, 3200, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.wheat << " wheat, " << c.figs << " figs, " << c.free_space);
        SetUp();
        const int32_t getter = goods_town_building(BUILD_GRANARY, 16, 20);
        const int32_t supplier = goods_town_building(BUILD_GRANARY, 26, 20);
        ASSERT_TRUE(getter && supplier);
        StorageRecord &gets = *storage_record_get(g_buildings[getter].storage_record);
        gets.mode[RESOURCE_WHEAT] = gets.mode[RESOURCE_FIGS] = STORAGE_GET;
        // Only the free space of the getter is set, as it caps the amount: 900 wheat would give
        // 800, but with 250 free just 250 is taken.
        g_buildings[getter].granary.stock[0] = c.free_space;
        Building &s = g_buildings[supplier];
        s.granary.stock[RESOURCE_WHEAT] = c.wheat;
        s.granary.stock[RESOURCE_FIGS] = c.figs;
        s.granary.stock[0] = static_cast<int16_t>(3200 - c.wheat - c.figs);
        // Starts at a value that is no resource, so the 0 expected when there is nothing to take
        // proves that the call wrote it.
        int32_t food = -1;
        EXPECT_EQ(granary_take_food_for_granary(getter, supplier, &food), c.amount);
        EXPECT_EQ(food, c.food);
        // Without a food there is no stock to compare, and slot 0 would be the supplier's free
        // space.
        if (c.food) {
            EXPECT_EQ(s.granary.stock[c.food], (c.food == RESOURCE_WHEAT ? c.wheat : c.figs) - c.amount);
        }
        TearDown();
    }
}

// The granaries that can supply food: more than 100 of the foods they do not get themselves.
TEST_F(GranaryTest, TheListOfSupplyingGranaries)
{
    const struct {
        const char *name;
        int16_t wheat, figs;
        // Whether the granary gets figs itself, has its road flag and is connected. With figs on
        // get, 60 wheat and 60 figs count as 60 and not 120, so it is not listed.
        bool figs_got, flag, connected;
        bool listed;
    } cases[] = {
        {"101 held", 101, 0, false, true, true, true},
        {"100 held", 100, 0, false, true, true, false},
        {"food it gets does not count", 60, 60, true, true, true, false},
        {"without its road flag", 500, 0, false, false, true, false},
        {"not connected", 500, 0, false, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = goods_town_building(BUILD_GRANARY, 26, 24);
        ASSERT_GT(id, 0);
        Building &b = g_buildings[id];
        b.storage_flag = c.flag ? 1 : 0;
        b.rome = c.connected ? 5 : 0;
        b.granary.stock[RESOURCE_WHEAT] = c.wheat;
        b.granary.stock[RESOURCE_FIGS] = c.figs;
        storage_record_get(b.storage_record)->mode[RESOURCE_FIGS] = c.figs_got ? STORAGE_GET : STORAGE_ACCEPT;
        granary_list_update();
        EXPECT_EQ(granary_list_count, c.listed ? 1 : 0);
        TearDown();
    }
}

// The granary's daily task: nothing below half staff, a getter when it gets a food and one was chosen, the
// first food it empties that it holds.
TEST_F(GranaryTest, TheGranarysDailyTask)
{
    const struct {
        const char *name;
        int16_t employees;
        uint8_t wheat_mode, figs_mode;
        // The food chosen for getting, which the caller passes in; 0 means none was chosen.
        int32_t first_wanted;
        // The expected answer: -1 for nothing to do, 0 for going out as a getter, otherwise the
        // resource to empty.
        int32_t task;
    } cases[] = {
        {"below half staff", 9, STORAGE_EMPTY, STORAGE_ACCEPT, 0, -1},
        {"half staff empties", 10, STORAGE_EMPTY, STORAGE_ACCEPT, 0, RESOURCE_WHEAT},
        {"getting with a food chosen", 20, STORAGE_GET, STORAGE_EMPTY, RESOURCE_WHEAT, 0},
        {"getting without one", 20, STORAGE_GET, STORAGE_EMPTY, 0, RESOURCE_FIGS},
        {"nothing to do", 20, STORAGE_ACCEPT, STORAGE_ACCEPT, RESOURCE_WHEAT, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Half of 20 is 10, so 10 employees are enough and 9 are not.
        g_building_models[BUILD_GRANARY].laborers = 20;
        const int32_t id = goods_town_building(BUILD_GRANARY, 26, 24);
        ASSERT_GT(id, 0);
        Building &b = g_buildings[id];
        b.employees = c.employees;
        // Both foods are in stock, so an emptying order has something to act on. When wheat is on
        // get and figs on empty, the getter goes first, and figs are emptied only if no food was
        // chosen.
        b.granary.stock[RESOURCE_WHEAT] = 100;
        b.granary.stock[RESOURCE_FIGS] = 100;
        StorageRecord &s = *storage_record_get(b.storage_record);
        s.mode[RESOURCE_WHEAT] = c.wheat_mode;
        s.mode[RESOURCE_FIGS] = c.figs_mode;
        EXPECT_EQ(granary_task(id, c.first_wanted), c.task);
        g_building_models[BUILD_GRANARY].laborers = 0;
        TearDown();
    }
}

} // namespace
