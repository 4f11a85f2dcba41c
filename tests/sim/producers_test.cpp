// Producers and consumers: the gatherers' workers and carts, the lodges' craftsmen, the producers' carts,
// the consumers' input capacities and counters, the search for a consumer with room, and deliveries.
#include "figure/figure_store.h"
#include "map/vegetation.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "sim/producers.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// The walker town: a road along row 28 from x 14 to 42, every building staffed by 12 of 12.
class Producers : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
        trees_reachable = 1;
        reeds_reachable = 1;
    }
    void TearDown() override
    {
        trees_reachable = 0;
        reeds_reachable = 0;
        walker_city_reset(MAP_CLASS_56);
    }
    static int32_t living(int32_t type, int32_t home)
    {
        int32_t n = 0;
        for (const Figure &f : figure_array)
            n += f.state == FIGURE_STATE_ALIVE && f.type == type && f.home_building == home;
        return n;
    }
    static const Figure *cart_of(int32_t home)
    {
        for (const Figure &f : figure_array)
            if (f.state == FIGURE_STATE_ALIVE && f.type == FIG_CART && f.home_building == home)
                return &f;
        return nullptr;
    }
};

// Workers a gatherer sends by its staffing band (of 12 workers: 12 = 100 %, 9 = 75 %, 6 = 50 %, 3 = 25 %,
// 1 = 8 %), then cut so that their yield fits the 500 it may hold.
TEST_F(Producers, GatherersSendWorkersByStaffingAndRoom)
{
    struct Case {
        int32_t type, worker;
        int16_t employees, goods;
        int32_t sent;
    };
    const Case cases[] = {
        {BUILD_LUMBER_MILL, FIG_LUMBERJACK, 12, 0, 3},   {BUILD_LUMBER_MILL, FIG_LUMBERJACK, 11, 0, 2},
        {BUILD_LUMBER_MILL, FIG_LUMBERJACK, 6, 0, 2},    {BUILD_LUMBER_MILL, FIG_LUMBERJACK, 5, 0, 1},
        {BUILD_LUMBER_MILL, FIG_LUMBERJACK, 1, 0, 1},    {BUILD_LUMBER_MILL, FIG_LUMBERJACK, 0, 0, 0},
        {BUILD_LUMBER_MILL, FIG_LUMBERJACK, 12, 450, 2}, {BUILD_LUMBER_MILL, FIG_LUMBERJACK, 12, 476, 0},
        {BUILD_REED_FARM, FIG_REED_CUTTER, 12, 0, 5},    {BUILD_REED_FARM, FIG_REED_CUTTER, 9, 0, 4},
        {BUILD_REED_FARM, FIG_REED_CUTTER, 8, 0, 2},     {BUILD_REED_FARM, FIG_REED_CUTTER, 3, 0, 1},
        {BUILD_REED_FARM, FIG_REED_CUTTER, 2, 0, 1},     {BUILD_REED_FARM, FIG_REED_CUTTER, 12, 50, 5},
        {BUILD_REED_FARM, FIG_REED_CUTTER, 12, 351, 2},  {BUILD_HUNTING_LODGE, FIG_HUNTER, 12, 0, 3},
        {BUILD_HUNTING_LODGE, FIG_HUNTER, 9, 0, 2},      {BUILD_HUNTING_LODGE, FIG_HUNTER, 6, 0, 1},
        {BUILD_HUNTING_LODGE, FIG_HUNTER, 3, 0, 1},      {BUILD_HUNTING_LODGE, FIG_HUNTER, 1, 0, 0},
        {BUILD_HUNTING_LODGE, FIG_HUNTER, 12, 301, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << building_type_name(c.type) << " with " << c.employees
                                        << " workers holding " << c.goods);
        SetUp();
        const int32_t b = walker_city_building(c.type, 20, 28 - building_properties_get(c.type).size);
        ASSERT_GT(b, 0);
        Building &g = g_buildings[b];
        g.employees = c.employees;
        g.acc = 200;
        g.goods = c.goods;
        g.agent = 1; // a cart slot held: no cart leaves
        figure_array[1].state = FIGURE_STATE_ALIVE;
        figure_array[1].type = FIG_CART;
        figure_array[1].home_building = static_cast<int16_t>(b);
        producer_generate_walkers(b);
        EXPECT_EQ(living(c.worker, b), c.sent);
        EXPECT_EQ(g.shows, c.sent);
    }
}

// A gatherer's cart leaves when it holds enough: a lumber mill from 100, a reed farm above 50, a hunting
// lodge above 0; it takes at most a load and never more than the building holds.
TEST_F(Producers, GatherersShipWhatTheyHold)
{
    struct Case {
        int32_t type;
        int16_t goods;
        int16_t load; // 0: no cart
        int32_t resource;
    };
    const Case cases[] = {
        {BUILD_LUMBER_MILL, 99, 0, RESOURCE_TIMBER},    {BUILD_LUMBER_MILL, 100, 100, RESOURCE_TIMBER},
        {BUILD_LUMBER_MILL, 250, 100, RESOURCE_TIMBER}, {BUILD_REED_FARM, 50, 0, RESOURCE_REED},
        {BUILD_REED_FARM, 51, 51, RESOURCE_REED},       {BUILD_HUNTING_LODGE, 0, 0, RESOURCE_GAME},
        {BUILD_HUNTING_LODGE, 1, 1, RESOURCE_GAME},     {BUILD_HUNTING_LODGE, 300, 100, RESOURCE_GAME},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << building_type_name(c.type) << " holding " << c.goods);
        SetUp();
        trees_reachable = reeds_reachable = 0;
        const int32_t b = walker_city_building(c.type, 20, 28 - building_properties_get(c.type).size);
        Building &g = g_buildings[b];
        g.acc = 200;
        g.goods = c.goods;
        producer_generate_walkers(b);
        const Figure *cart = cart_of(b);
        ASSERT_EQ(cart != nullptr, c.load > 0);
        if (!cart)
            continue;
        EXPECT_EQ(cart->load_amount, c.load);
        EXPECT_EQ(cart->resource, c.resource);
        EXPECT_EQ(cart->action_state, 8);
        EXPECT_EQ(cart->direction, 4);
        EXPECT_EQ(cart->wait_ticks, 30);
        EXPECT_EQ(g.goods, c.goods - c.load);
        EXPECT_EQ(g.output_resource, c.resource);
        if (c.type == BUILD_HUNTING_LODGE) {
            EXPECT_EQ(city_current().game_shipped, c.load);
        }
    }
}

// A producer's cart leaves when its output is ready: 200 without an input, 400 with one; the input it used
// is taken.
TEST_F(Producers, ProducersShipWhenTheirOutputIsReady)
{
    struct Case {
        int32_t type;
        int16_t progress;
        bool ships;
    };
    const Case cases[] = {
        {BUILD_CLAY_PIT, 199, false},
        {BUILD_CLAY_PIT, 200, true},
        {BUILD_POTTERY_WORKSHOP, 399, false},
        {BUILD_POTTERY_WORKSHOP, 400, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << building_type_name(c.type) << " at " << c.progress);
        SetUp();
        const int32_t b = walker_city_building(c.type, 20, 28 - building_properties_get(c.type).size);
        Building &p = g_buildings[b];
        p.acc = 200;
        p.production_progress = c.progress;
        p.goods = 150;
        producer_generate_walkers(b);
        const Figure *cart = cart_of(b);
        ASSERT_EQ(cart != nullptr, c.ships);
        if (!cart)
            continue;
        EXPECT_EQ(cart->load_amount, 100);
        EXPECT_EQ(cart->resource, p.output_resource);
        EXPECT_EQ(p.production_progress, 0);
        EXPECT_EQ(p.goods, p.sub_type ? 50 : 150);
    }
}

// Craftsmen a lodge sends by its staffing band; carpenters also at 1 to 24 %, and only with 400 of work
// done.
TEST_F(Producers, LodgesSendCraftsmenByStaffing)
{
    struct Case {
        int32_t type, craftsman;
        int16_t employees;
        int32_t wanted;
    };
    const Case cases[] = {
        {BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 12, 4}, {BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 9, 3},
        {BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 6, 2},  {BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 3, 1},
        {BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 2, 0},  {BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER, 12, 4},
        {BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER, 8, 2},  {BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << building_type_name(c.type) << " with " << c.employees);
        SetUp();
        const int32_t b = walker_city_building(c.type, 20, 28 - building_properties_get(c.type).size);
        Building &l = g_buildings[b];
        l.employees = c.employees;
        l.acc = 200;
        // One craftsman a pass, until the lodge has as many out as it wants.
        for (int32_t pass = 0; pass < 6; pass++) {
            l.production_progress = 400;
            producer_generate_walkers(b);
        }
        EXPECT_EQ(living(c.craftsman, b), c.wanted);
        EXPECT_EQ(l.shows, c.wanted);
    }
}

TEST_F(Producers, InputCapacitiesByType)
{
    const struct {
        int32_t type, capacity;
    } cases[] = {
        {BUILD_SENET_HOUSE, 300},   {BUILD_SCHOOL, 300},     {BUILD_MORTUARY, 500},   {BUILD_LIBRARY, 500},
        {BUILD_SENATE1, 100000},    {BUILD_SENATE2, 100000}, {BUILD_FORUM1, 100000},  {BUILD_FORUM2, 100000},
        {BUILD_COURTHOUSE, 100000}, {BUILD_PALACE1, 100000}, {BUILD_PALACE3, 100000}, {BUILD_BREWERY, 200},
        {BUILD_BRICK_MAKER, 200},   {BUILD_BARRACKS, 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(building_type_name(c.type));
        EXPECT_EQ(building_input_capacity(c.type), c.capacity);
    }
    for (int32_t type = 0; type < 223; type++) {
        const bool consumer = (type >= 110 && type <= 114) || type == BUILD_SENET_HOUSE ||
                              type == BUILD_MORTUARY || type == BUILD_SCHOOL || type == BUILD_LIBRARY ||
                              type == BUILD_SHIPYARD || type == BUILD_CARPENTER_LODGE ||
                              type == BUILD_BRICKLAYER_LODGE || (type >= 187 && type <= 189) ||
                              type == BUILD_MEAT_FARM || type == BUILD_PAPYRUS_WORKSHOP ||
                              type == BUILD_BRICK_MAKER || type == BUILD_CHARIOT_BUILDER;
        EXPECT_EQ(building_is_consumer(type), consumer) << "type " << type;
    }
}

// A cart's load goes to the least stocked consumer with room for it, once the loads on their way are
// counted; the delivery is booked.
TEST_F(Producers, AConsumerWithRoomForTheLoad)
{
    struct Case {
        const char *name;
        int16_t stock_a, loads_a, stock_b, loads_b;
        int32_t chosen; // 1 the first workshop, 2 the second, 0 none
    };
    const Case cases[] = {
        {"the least stocked", 100, 0, 0, 0, 2},
        {"100 of room takes a load", 100, 0, 101, 0, 1},
        {"a load on its way leaves no room at 100", 100, 1, 150, 0, 0},
        {"a load on its way leaves room at 99", 99, 1, 150, 0, 1},
        {"no room at 101", 101, 0, 120, 0, 0},
        {"equal stocks: the nearer", 0, 0, 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t a = walker_city_building(BUILD_POTTERY_WORKSHOP, 20, 26);
        const int32_t b = walker_city_building(BUILD_POTTERY_WORKSHOP, 30, 26);
        for (int32_t id : {a, b}) {
            g_buildings[id].storage_flag = 1;
            g_buildings[id].rome = 5;
            g_buildings[id].roadnet = 1;
        }
        g_buildings[a].goods = c.stock_a;
        g_buildings[a].deliveries = c.loads_a;
        g_buildings[b].goods = c.stock_b;
        g_buildings[b].deliveries = c.loads_b;
        const int32_t cart = figure_create(CITY_PLAYER, FIG_CART, 16, 28, 0);
        figure_array[cart].load_amount = 100;
        const int32_t chosen = workshop_find_with_room_for_raw(cart, RESOURCE_CLAY, 1);
        EXPECT_EQ(chosen, c.chosen == 1 ? a : c.chosen == 2 ? b : 0);
        if (chosen) {
            EXPECT_EQ(g_buildings[chosen].deliveries, (chosen == a ? c.loads_a : c.loads_b) + 1);
        }
    }
}

TEST_F(Producers, DeliveriesFillAnInputUpToItsCapacity)
{
    const int32_t workshop = walker_city_building(BUILD_BRICK_MAKER, 20, 26);
    Building &w = g_buildings[workshop];
    w.goods = 150;
    EXPECT_EQ(building_deliver_goods(workshop, 100, RESOURCE_CLAY), 50) << "up to 200";
    EXPECT_EQ(w.goods, 200);
    EXPECT_EQ(building_deliver_goods(workshop, 100, RESOURCE_CLAY), 0);
    EXPECT_EQ(building_deliver_goods(workshop, 100, RESOURCE_STRAW), 100) << "the second input";
    EXPECT_EQ(w.second_input_stock, 100);
    EXPECT_EQ(building_deliver_goods(workshop, 100, RESOURCE_WHEAT), 0) << "not an input of it";
    EXPECT_EQ(building_deliver_goods(0, 100, RESOURCE_CLAY), 0);
    const int32_t yard = walker_city_building(BUILD_WELL, 30, 27);
    EXPECT_EQ(building_deliver_goods(yard, 100, RESOURCE_CLAY), 0) << "not a consumer";
}

} // namespace
