// The market buyer's purchase at a granary or storage yard and the porters that carry it home: nothing is
// bought that the source does not hold, and a load reaches only the market that sent for it.
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_market_buyer.h"
#include "figure/figure_store.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "sim/market.h"
#include "sim/storage_yard.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <vector>

namespace
{

class MarketBuyerTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        figures_clear_all();
        map_fixture_new(MAP_CLASS_56);
        market = goods_town_building(BUILD_MARKET, 20, 27);
        granary = goods_town_building(BUILD_GRANARY, 26, 27);
        yard = goods_town_storage_yard(32, 27);
        ASSERT_TRUE(market && granary && yard);
        g_buildings[yard].employees = 6;
        StorageRecord &s = *storage_record_get(g_buildings[yard].storage_record);
        s.mode[RESOURCE_POTTERY] = STORAGE_ACCEPT;
        s.accept_limit[RESOURCE_POTTERY] = STORAGE_YARD_CAPACITY;
    }
    void TearDown() override
    {
        figures_clear_all();
        SimStateTest::TearDown();
    }

    // A buyer of the market shopping for one entry.
    int32_t buyer_for(int32_t entry)
    {
        const int32_t id = figure_create(CITY_PLAYER, FIG_BUYER, 24, 26, 0);
        Figure &f = figure_array[id];
        f.home_building = static_cast<int16_t>(market);
        f.home_sequence = g_buildings[market].creation_sequence;
        for (int32_t &slot : f.buyer_slots)
            slot = -1;
        f.buyer_slots[0] = entry;
        g_buildings[market].second_agent = static_cast<int16_t>(id);
        return id;
    }

    // A road along the buildings' north side (row 26 from x 18 to last_x) by which the market reaches the
    // granary and the yard, all three connected.
    void connect_by_road(int32_t last_x)
    {
        for (int32_t x = 18; x <= last_x; x++)
            terrain_grid[map_grid_offset(x, 26)] = TERRAIN_ROAD;
        map_routing_update_land_all();
        for (const int32_t id : {market, granary, yard}) {
            Building &b = g_buildings[id];
            goods_town_set_access(b);
            b.roadnet = 1;
            b.storage_flag = 1;
            b.rome = 1;
        }
    }

    static std::vector<int32_t> porter_loads()
    {
        std::vector<int32_t> loads;
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            if (figure_array[id].state == FIGURE_STATE_ALIVE && figure_array[id].type == FIG_GRANARY_BOY)
                loads.push_back(figure_array[id].load_amount);
        return loads;
    }

    int32_t market = 0, granary = 0, yard = 0;
};

// Regression: a buyer at a source holding less than a load was handed a whole load, and the source's
// stock went below zero.
TEST_F(MarketBuyerTest, TheBuyerTakesWhatTheMarketLacksUpToWhatTheSourceHolds)
{
    struct Case {
        const char *name;
        bool food;
        int16_t market_stock;
        int32_t source_stock;
        std::vector<int32_t> porters;
        int32_t source_left;
    };
    const Case cases[] = {
        {"wheat, less than a load", true, 0, 50, {50}, 0},
        {"wheat, two and a half loads", true, 0, 250, {100, 100}, 50},
        {"wheat, up to the market's 800 and a load",
         true,
         0,
         1200,
         {100, 100, 100, 100, 100, 100, 100, 100},
         400},
        {"wheat, the market nearly full", true, 750, 1200, {100}, 1100},
        {"wheat, the market full", true, 800, 1200, {}, 1200},
        {"pottery, less than a load", false, 0, 30, {30}, 0},
        {"pottery, up to four loads", false, 0, 1000, {100, 100, 100, 100}, 600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t r = c.food ? RESOURCE_WHEAT : RESOURCE_POTTERY;
        const int32_t entry = market_resource_entry(r);
        const int32_t source = c.food ? granary : yard;
        if (c.food) {
            g_buildings[granary].granary.stock[r] = static_cast<int16_t>(c.source_stock);
            g_buildings[granary].granary.stock[0] =
                static_cast<int16_t>(STORAGE_YARD_CAPACITY - c.source_stock);
        } else {
            ASSERT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, r, c.source_stock), c.source_stock);
        }
        g_buildings[market].market.stock[entry] = c.market_stock;
        const int32_t buyer = buyer_for(entry);

        buyer_at_source(buyer, market, source);
        EXPECT_EQ(porter_loads(), c.porters);
        const int32_t left = c.food ? g_buildings[granary].granary.stock[r] : storage_yard_amount(yard, r);
        EXPECT_EQ(left, c.source_left);
        int32_t carried = 0;
        for (int32_t load : c.porters)
            carried += load;
        EXPECT_EQ(figure_array[buyer].buyer_bought[0], carried);
        TearDown();
    }
}

// The loads bought of one slot: the loads wanted (the shortfall under the slot's cap, 800 for the first
// food, 600 for the other foods, 400 for goods, / 100 + 1) against the loads the source gives (a load a
// hundred units, one for any stock below 200, at most 8 of a food and 4 of a good); a good the city holds
// back is not bought.
TEST_F(MarketBuyerTest, LoadsByTheSlotsCapAndTheSourcesStock)
{
    struct Case {
        const char *name;
        int32_t r;
        int16_t market_stock;
        int32_t source_stock;
        int32_t loads;
        bool held_back = false;
    };
    const Case cases[] = {
        {"first food, empty market, 800 in the granary", RESOURCE_WHEAT, 0, 800, 8},
        {"first food, 850 in the granary", RESOURCE_WHEAT, 0, 850, 8},
        {"first food, 799 in the granary", RESOURCE_WHEAT, 0, 799, 7},
        {"first food, 200 in the granary", RESOURCE_WHEAT, 0, 200, 2},
        {"first food, 199 in the granary", RESOURCE_WHEAT, 0, 199, 1},
        {"first food, nothing in the granary", RESOURCE_WHEAT, 0, 0, 0},
        {"first food, market at 700", RESOURCE_WHEAT, 700, 1000, 2},
        {"first food, market at 799", RESOURCE_WHEAT, 799, 1000, 1},
        {"first food, market at 800", RESOURCE_WHEAT, 800, 1000, 0},
        {"another food, market at 500", RESOURCE_MEAT, 500, 1000, 2},
        {"another food, market at 599", RESOURCE_MEAT, 599, 1000, 1},
        {"another food, market at 600", RESOURCE_MEAT, 600, 1000, 0},
        {"a good, empty market, 1000 in the yard", RESOURCE_POTTERY, 0, 1000, 4},
        {"a good, 399 in the yard", RESOURCE_POTTERY, 0, 399, 3},
        {"a good, market at 300", RESOURCE_POTTERY, 300, 1000, 2},
        {"a good, market at 350", RESOURCE_POTTERY, 350, 1000, 1},
        {"a good, market at 400", RESOURCE_POTTERY, 400, 1000, 0},
        {"the first goods slot (beer), 1000 in the yard", RESOURCE_BEER, 0, 1000, 4},
        {"the first goods slot, market at 300", RESOURCE_BEER, 300, 1000, 2},
        {"a food held back", RESOURCE_WHEAT, 0, 800, 0, true},
        {"a good held back", RESOURCE_POTTERY, 0, 1000, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const bool food = c.r != RESOURCE_POTTERY && c.r != RESOURCE_BEER;
        const int32_t entry = market_resource_entry(c.r);
        const int32_t source = food ? granary : yard;
        StorageRecord &s = *storage_record_get(g_buildings[yard].storage_record);
        s.mode[RESOURCE_BEER] = STORAGE_ACCEPT;
        s.accept_limit[RESOURCE_BEER] = STORAGE_YARD_CAPACITY;
        if (food) {
            g_buildings[granary].granary.stock[c.r] = static_cast<int16_t>(c.source_stock);
        } else if (c.source_stock) {
            ASSERT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, c.r, c.source_stock), c.source_stock);
        }
        city_current().goods_stockpiled[c.r] = c.held_back ? 1 : 0;
        g_buildings[market].market.stock[entry] = c.market_stock;
        const int32_t buyer = buyer_for(entry);
        buyer_at_source(buyer, market, source);
        EXPECT_EQ(static_cast<int32_t>(porter_loads().size()), c.loads);
        city_current().goods_stockpiled[c.r] = 0;
        TearDown();
    }
}

// Without a next source (none found, or three visited) the buyer goes home when it bought anything and is
// gone when it bought nothing. Regression: after its third visit a buyer that bought nothing went home
// instead of ending there.
TEST_F(MarketBuyerTest, WithoutANextSourceTheBuyerGoesHomeOnlyWithSomethingBought)
{
    struct Case {
        const char *name;
        uint8_t visits_before;
        int32_t bought_before;
        bool dead;
        uint8_t action; // when alive
    };
    const Case cases[] = {
        {"third visit, nothing bought", 2, 0, true, 0},
        {"third visit, something bought", 2, 100, false, BUYER_ACTION_GOING_HOME},
        {"second visit, no source, nothing bought", 1, 0, true, 0},
        {"second visit, no source, something bought", 1, 100, false, BUYER_ACTION_GOING_HOME},
    };
    const int32_t entry = market_resource_entry(RESOURCE_POTTERY);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t buyer = buyer_for(entry);
        figure_array[buyer].buyer_visits = c.visits_before;
        figure_array[buyer].buyer_bought[0] = c.bought_before;
        buyer_at_source(buyer, market, granary); // the granary holds no pottery
        EXPECT_EQ(figure_array[buyer].buyer_visits, c.visits_before + 1);
        EXPECT_EQ(figure_array[buyer].state == FIGURE_STATE_DEAD, c.dead);
        if (!c.dead) {
            EXPECT_EQ(figure_array[buyer].action_state, c.action);
        }
        TearDown();
    }
}

// A buyer with visits left goes on to the best source of what it lacks; after its third visit it looks for
// none.
TEST_F(MarketBuyerTest, TheThirdVisitIsTheLast)
{
    connect_by_road(36);
    g_buildings[granary].granary.stock[RESOURCE_WHEAT] = 500;
    const int32_t entry = market_resource_entry(RESOURCE_WHEAT);
    for (const uint8_t visits_before : {0, 1, 2}) {
        SCOPED_TRACE(visits_before);
        figures_clear_all();
        const int32_t buyer = buyer_for(entry);
        figure_array[buyer].buyer_visits = visits_before;
        buyer_at_source(buyer, market, yard); // the yard has no wheat
        if (visits_before < 2) {
            EXPECT_EQ(figure_array[buyer].state, FIGURE_STATE_ALIVE);
            EXPECT_EQ(figure_array[buyer].action_state, BUYER_ACTION_TO_SOURCE);
            EXPECT_EQ(figure_array[buyer].destination_building, granary);
        } else {
            EXPECT_EQ(figure_array[buyer].state, FIGURE_STATE_DEAD) << "nothing bought on the last visit";
        }
    }
}

// Regression: a porter whose market was pulled down while it walked home poured its load into whatever
// building had taken the market's id since.
TEST_F(MarketBuyerTest, APorterDeliversOnlyToTheMarketThatSentIt)
{
    enum Fate { SAME, REMOVED, REPLACED_BY_MARKET, REPLACED_BY_OTHER };
    struct Case {
        const char *name;
        Fate fate;
        int32_t delivered;
    };
    const Case cases[] = {
        {"its market", SAME, 100},
        {"the market removed", REMOVED, 0},
        {"a new market under the same id", REPLACED_BY_MARKET, 0},
        {"another building under the same id", REPLACED_BY_OTHER, 0},
    };
    const int32_t entry = market_resource_entry(RESOURCE_WHEAT);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t buyer = buyer_for(entry);
        g_buildings[granary].granary.stock[RESOURCE_WHEAT] = 100;
        buyer_at_source(buyer, market, granary);
        ASSERT_EQ(porter_loads(), std::vector<int32_t>{100});
        int32_t porter = 0;
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            if (figure_array[id].type == FIG_GRANARY_BOY)
                porter = id;
        figure_array[buyer].state = FIGURE_STATE_DEAD; // the trip is over

        Building &m = g_buildings[market];
        if (c.fate == REMOVED) {
            m.state = BUILDING_STATE_FREE;
        } else if (c.fate == REPLACED_BY_MARKET) {
            m.creation_sequence++;
        } else if (c.fate == REPLACED_BY_OTHER) {
            m.type = BUILD_POTTERY_WORKSHOP;
            m.creation_sequence++;
        }
        m.market.stock[entry] = 7;
        current_figure_id = porter;
        porter_action();
        EXPECT_EQ(figure_array[porter].state, FIGURE_STATE_DEAD);
        EXPECT_EQ(m.market.stock[entry], 7 + c.delivered);
        TearDown();
    }
}

// A porter follows a living leader; a leader lying dying takes the load with it, a leader gone (the trip
// over) lets the porter hand its load to the market.
TEST_F(MarketBuyerTest, APorterDeliversOnlyWhenItsLeaderIsGoneNotDying)
{
    struct Case {
        const char *name;
        uint8_t leader_state;
        uint8_t leader_action;
        bool porter_alive;
        int32_t delivered;
    };
    const Case cases[] = {
        {"the buyer walking", FIGURE_STATE_ALIVE, BUYER_ACTION_TO_SOURCE, true, 0},
        {"the buyer dying", FIGURE_STATE_ALIVE, FIGURE_ACTION_DYING, false, 0},
        {"the buyer gone", FIGURE_STATE_DEAD, BUYER_ACTION_GOING_HOME, false, 100},
    };
    const int32_t entry = market_resource_entry(RESOURCE_WHEAT);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t buyer = buyer_for(entry);
        g_buildings[granary].granary.stock[RESOURCE_WHEAT] = 100;
        buyer_at_source(buyer, market, granary);
        int32_t porter = 0;
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            if (figure_array[id].type == FIG_GRANARY_BOY)
                porter = id;
        ASSERT_NE(porter, 0);
        figure_array[buyer].state = c.leader_state;
        figure_array[buyer].action_state = c.leader_action;
        g_buildings[market].market.stock[entry] = 0;
        current_figure_id = porter;
        porter_action();
        EXPECT_EQ(figure_array[porter].state == FIGURE_STATE_ALIVE, c.porter_alive);
        EXPECT_EQ(g_buildings[market].market.stock[entry], c.delivered);
        TearDown();
    }
}

// The market keeps its buyer in its second or its third walker slot; a buyer it names in neither is gone.
TEST_F(MarketBuyerTest, TheBuyerLivesWhileItsMarketNamesIt)
{
    struct Case {
        const char *name;
        bool second, third;
        bool alive;
    };
    const Case cases[] = {
        {"second slot", true, false, true},
        {"third slot", false, true, true},
        {"neither", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t buyer = buyer_for(market_resource_entry(RESOURCE_WHEAT));
        Building &m = g_buildings[market];
        m.second_agent = static_cast<int16_t>(c.second ? buyer : 0);
        m.agent_4 = static_cast<int16_t>(c.third ? buyer : 0);
        figure_array[buyer].action_state = FIGURE_ACTION_ON_FERRY; // it stands still
        current_figure_id = buyer;
        market_buyer_action();
        EXPECT_EQ(figure_array[buyer].state == FIGURE_STATE_ALIVE, c.alive);
        TearDown();
    }
}

// The next source serves the slot short by the most whole loads (the earlier slot of two equally short),
// a shortfall below one load sends the buyer nowhere, and once a food slot was seen every slot is measured
// against 600 (800 for the first food), goods slots too. The granary sells figs, the yard wheat and
// pottery; the buyer starts at an empty granary.
TEST_F(MarketBuyerTest, TheNextSourceServesTheSlotShortByTheMostWholeLoads)
{
    constexpr int32_t NONE = -1, WHEAT = 0, FIGS = 5, POTTERY = 9;
    struct Case {
        const char *name;
        int32_t slots[2];
        int16_t wheat, figs, pottery; // the market's stock
        int32_t goes_to;              // 0 granary, 1 yard, -1 none (the buyer is gone)
    };
    const Case cases[] = {
        {"50 short of a good: nowhere", {POTTERY, NONE}, 0, 0, 350, -1},
        {"100 short of a good: the yard", {POTTERY, NONE}, 0, 0, 300, 1},
        {"equal shortfalls: the earlier slot's source", {FIGS, WHEAT}, 200, 0, 0, 0},
        {"equal shortfalls the other way round", {WHEAT, FIGS}, 200, 0, 0, 1},
        {"with a food seen a good counts against 600", {WHEAT, POTTERY}, 800, 0, 450, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t empty = goods_town_building(BUILD_GRANARY, 38, 27);
        ASSERT_NE(empty, 0);
        connect_by_road(42);
        g_buildings[granary].granary.stock[RESOURCE_FIGS] = 500;
        StorageRecord &s = *storage_record_get(g_buildings[yard].storage_record);
        s.mode[RESOURCE_WHEAT] = STORAGE_ACCEPT;
        s.accept_limit[RESOURCE_WHEAT] = STORAGE_YARD_CAPACITY;
        city_current().trade_state[RESOURCE_WHEAT] = 1;
        storage_yard_add_resource(CITY_PLAYER, yard, RESOURCE_WHEAT, 400);
        storage_yard_add_resource(CITY_PLAYER, yard, RESOURCE_POTTERY, 400);
        Building &m = g_buildings[market];
        for (int16_t &slot : m.links)
            slot = 10;
        m.market.stock[WHEAT] = c.wheat;
        m.market.stock[FIGS] = c.figs;
        m.market.stock[POTTERY] = c.pottery;
        const int32_t buyer = buyer_for(c.slots[0]);
        figure_array[buyer].buyer_slots[1] = c.slots[1];
        buyer_at_source(buyer, market, empty);
        if (c.goes_to < 0) {
            EXPECT_EQ(figure_array[buyer].state, FIGURE_STATE_DEAD);
        } else {
            EXPECT_EQ(figure_array[buyer].action_state, BUYER_ACTION_TO_SOURCE);
            EXPECT_EQ(figure_array[buyer].destination_building, c.goes_to ? yard : granary);
        }
        TearDown();
    }
}

} // namespace
