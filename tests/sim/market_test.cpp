// Markets: the demand of nearby houses, the sources a buyer may use, the choice of what to fetch, and the
// market's step of the daily walker pass (its market girls, its buyers' days, the fancy market).
#include "figure/figure_store.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "scenario/goods_lists.h"
#include "sim/market.h"
#include "sim/walker_spawn.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

// A road along row 28 from x 10 to 50; the market stands north of it at (20, 26), its sources beside it.
class MarketTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        figures_clear_all();
        map_fixture_new(MAP_CLASS_56);
        for (int32_t x = 10; x <= 50; x++)
            terrain_grid[map_grid_offset(x, 28)] |= TERRAIN_ROAD;
        for (BuildingModel &m : g_building_models)
            m.laborers = 20;
        market = goods_town_building(BUILD_MARKET, 20, 26);
        ASSERT_GT(market, 0);
        connect(market);
        foods_list_count = 0;
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
    }
    void TearDown() override
    {
        figures_clear_all();
        foods_list_count = 0;
        SimStateTest::TearDown();
    }

    // The values the daily road check gives a building on the one road.
    static void connect(int32_t id)
    {
        Building &b = g_buildings[id];
        b.storage_flag = 1;
        b.rome = 5;
        b.roadnet = 1;
    }

    // The city's food list. A storage record made for a new building lists the city's goods again, so
    // the list is set once the buildings stand.
    static void foods(std::initializer_list<int32_t> list)
    {
        foods_list_count = 0;
        for (int32_t f : list)
            foods_list[foods_list_count++] = f;
    }

    // A connected 4 x 4 granary at (x, 24) holding the foods.
    int32_t granary_at(int32_t x, std::initializer_list<std::pair<int32_t, int16_t>> stock)
    {
        const int32_t id = goods_town_building(BUILD_GRANARY, x, 24);
        connect(id);
        for (const auto &[food, amount] : stock)
            g_buildings[id].granary.stock[food] = amount;
        return id;
    }

    // A connected storage yard over (x, 25) to (x + 2, 27) whose first space holds the amount of r.
    int32_t yard_at(int32_t x, int32_t r, int16_t amount)
    {
        const int32_t id = goods_town_storage_yard(x, 25);
        connect(id);
        // The road below its 3 x 3 area, as the daily road check finds it.
        g_buildings[id].access_x = static_cast<int16_t>(x);
        g_buildings[id].access_y = 28;
        Building &space = g_buildings[storage_yard_space(id, 0)];
        space.sub_type = static_cast<int16_t>(r);
        space.goods = amount;
        return id;
    }

    int16_t *stock()
    {
        return g_buildings[market].market.stock;
    }

    int32_t choose(int32_t kind, int32_t wanted[4])
    {
        bool flooded = false;
        return market_choose_purchase(market, kind, wanted, &flooded);
    }

    static int32_t living(int32_t type, int32_t home)
    {
        int32_t n = 0;
        for (const Figure &f : figure_array)
            n += f.state == FIGURE_STATE_ALIVE && f.type == type && f.home_building == home;
        return n;
    }

    int32_t market = 0;
};

// A house's next level names the goods the market keeps buying: each need sets its demand slot to 10,
// within 10 tiles of the market's origin.
TEST_F(MarketTest, HousesWithinTenTilesSetTheDemandOfTheirNextLevel)
{
    const struct {
        int32_t dx;
        int16_t people;
        int32_t level;
        int32_t need; // 0 pottery, 1 luxury goods, 2 linen, 3 beer; -1 none
        int16_t demand[4];
    } cases[] = {
        {10, 5, 3, 0, {10, 0, 0, 0}}, {10, 5, 3, 1, {0, 10, 0, 0}},  {10, 5, 3, 2, {0, 0, 10, 0}},
        {10, 5, 3, 3, {0, 0, 0, 10}}, {11, 5, 3, 0, {0, 0, 0, 0}},   {-10, 5, 3, 0, {10, 0, 0, 0}},
        {10, 0, 3, 0, {0, 0, 0, 0}},  {10, 5, 19, 0, {10, 0, 0, 0}}, {10, 5, 3, -1, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " level " << c.level << " need " << c.need);
        std::memset(g_house_models, 0, sizeof g_house_models);
        // The need stands in the row of the next level (the top level uses its own row).
        HouseModel &row = g_house_models[c.level == 19 ? 19 : c.level + 1];
        if (c.need == 0)
            row.pottery = 1;
        if (c.need == 1)
            row.luxury_goods = 1;
        if (c.need == 2)
            row.linen = 1;
        if (c.need == 3)
            row.beer = 1;
        g_house_models[c.level].pottery = 1; // its own level's needs do not count
        Building &house = place(50, static_cast<int16_t>(BUILD_HOUSE1 + c.level), c.people);
        house.x = static_cast<int16_t>(g_buildings[market].x + c.dx);
        house.y = g_buildings[market].y;
        for (int16_t &slot : g_buildings[market].links)
            slot = 0;
        market_update_demand(market, 10);
        for (int32_t i = 0; i < 4; i++)
            EXPECT_EQ(g_buildings[market].links[i], c.demand[i]) << "slot " << i;
        house.state = BUILDING_STATE_FREE;
    }
}

// The food a buyer goes for: an empty entry first, else the lowest below 50, else the last of the city's
// list below 600; the wanted list takes the empty entries, then those below 600.
TEST_F(MarketTest, FoodChoiceByTheMarketsStock)
{
    struct Case {
        const char *name;
        int16_t wheat, figs, game; // market entries of foods 1, 6 and 8
        int32_t source_food;       // 0: no source
        std::vector<int32_t> wanted;
    };
    const Case cases[] = {
        {"an empty entry comes first", 40, 0, 700, 6, {5, 0}},
        {"the lowest below 50", 40, 30, 700, 6, {0, 5}},
        {"below 50 beats the order of the list", 40, 700, 45, 1, {0, 7}},
        {"49 is below 50", 49, 599, 700, 1, {0, 5}},
        {"without one below 50, the last below 600", 50, 599, 700, 6, {0, 5}},
        {"600 is not wanted", 600, 600, 600, 0, {}},
        {"equal lows keep the first", 20, 20, 700, 1, {0, 5}},
    };
    // One granary for each food, so that the source names the food chosen.
    const int32_t wheat = granary_at(26, {{RESOURCE_WHEAT, 500}});
    const int32_t figs = granary_at(31, {{RESOURCE_FIGS, 500}});
    const int32_t game = granary_at(36, {{RESOURCE_GAME, 500}});
    map_routing_update_land_all();
    foods({RESOURCE_WHEAT, RESOURCE_FIGS, RESOURCE_GAME});
    const auto granary_of = [&](int32_t food) {
        return food == RESOURCE_WHEAT ? wheat : food == RESOURCE_FIGS ? figs : food ? game : 0;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        stock()[0] = c.wheat;
        stock()[5] = c.figs;
        stock()[7] = c.game;
        int32_t wanted[4];
        EXPECT_EQ(choose(0, wanted), granary_of(c.source_food));
        std::vector<int32_t> listed;
        for (int32_t w : wanted)
            if (w >= 0)
                listed.push_back(w);
        EXPECT_EQ(listed, c.wanted);
    }
}

// Goods in the order beer, pottery, linen, luxury goods: an empty entry first, else the lowest below 100.
TEST_F(MarketTest, GoodsChoiceByTheMarketsStock)
{
    struct Case {
        const char *name;
        int16_t beer, pottery, linen, luxury; // entries 8, 9, 10, 11
        int32_t chosen;                       // resource whose yard is returned, 0 none
        std::vector<int32_t> wanted;
    };
    const Case cases[] = {
        {"empty pottery before low beer", 50, 0, 200, 200, RESOURCE_POTTERY, {9, 8}},
        {"two empty: beer first", 0, 0, 200, 200, RESOURCE_BEER, {8, 9}},
        {"the lowest below 100", 99, 60, 200, 200, RESOURCE_POTTERY, {8, 9}},
        {"100 is not wanted", 100, 100, 100, 100, 0, {}},
        {"luxury goods last", 200, 200, 200, 0, RESOURCE_LUXURY_GOODS, {11}},
        {"equal lows keep the first", 200, 50, 50, 200, RESOURCE_POTTERY, {9, 10}},
    };
    const int32_t beer_yard = yard_at(26, RESOURCE_BEER, 400);
    const int32_t pottery_yard = yard_at(30, RESOURCE_POTTERY, 400);
    const int32_t linen_yard = yard_at(34, RESOURCE_LINEN, 400);
    const int32_t luxury_yard = yard_at(38, RESOURCE_LUXURY_GOODS, 400);
    map_routing_update_land_all();
    const auto yard_of = [&](int32_t r) {
        return r == RESOURCE_BEER      ? beer_yard
               : r == RESOURCE_POTTERY ? pottery_yard
               : r == RESOURCE_LINEN   ? linen_yard
               : r                     ? luxury_yard
                                       : 0;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        stock()[8] = c.beer;
        stock()[9] = c.pottery;
        stock()[10] = c.linen;
        stock()[11] = c.luxury;
        for (int16_t &slot : g_buildings[market].links)
            slot = 10; // every good wanted nearby
        int32_t wanted[4];
        EXPECT_EQ(choose(1, wanted), yard_of(c.chosen));
        std::vector<int32_t> listed;
        for (int32_t w : wanted)
            if (w >= 0)
                listed.push_back(w);
        EXPECT_EQ(listed, c.wanted);
    }
}

// Which granaries and yards a market may buy from: the conditions of each source, one at a time.
TEST_F(MarketTest, SourcesAMarketMayBuyFrom)
{
    struct Case {
        const char *name;
        std::function<void(Building &source)> change;
        bool granary; // a granary of wheat, else a yard of pottery
        bool found;
    };
    const Case cases[] = {
        {"a connected granary", [](Building &) {}, true, true},
        {"a granary without its road flag", [](Building &g) { g.storage_flag = 0; }, true, false},
        {"a granary not connected", [](Building &g) { g.rome = 0; }, true, false},
        {"a granary on another network", [](Building &g) { g.roadnet = 2; }, true, false},
        {"a granary 39 tiles away", [](Building &g) { g.x = static_cast<int16_t>(g.x + 33); }, true, true},
        {"a granary 40 tiles away", [](Building &g) { g.x = static_cast<int16_t>(g.x + 34); }, true, false},
        {"a granary under the market-food flag", [](Building &) { scenario_record.granary_flag = 1; }, true,
         false},
        {"stockpiled wheat", [](Building &) { city_current().goods_stockpiled[RESOURCE_WHEAT] = 1; }, true,
         false},
        {"a market full of wheat", [](Building &) {}, true, false},
        {"a yard of pottery", [](Building &) {}, false, true},
        {"a yard on another network", [](Building &y) { y.roadnet = 2; }, false, true},
        {"a yard not connected", [](Building &y) { y.rome = 0; }, false, false},
        {"a yard the market refuses", [](Building &) {}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t source =
            c.granary ? granary_at(26, {{RESOURCE_WHEAT, 500}}) : yard_at(26, RESOURCE_POTTERY, 400);
        map_routing_update_land_all();
        foods({RESOURCE_WHEAT});
        c.change(g_buildings[source]);
        if (std::string(c.name) == "a market full of wheat")
            stock()[0] = 20000;
        if (std::string(c.name) == "a yard the market refuses")
            storage_record_get(g_buildings[market].storage_record)->mode[RESOURCE_POTTERY] = STORAGE_REFUSE;
        for (int16_t &slot : g_buildings[market].links)
            slot = 10;
        int32_t wanted[4];
        EXPECT_EQ(choose(c.granary ? 0 : 1, wanted), c.found ? source : 0);
    }
}

// A good no house nearby needs any more is bought for ten more searches, then no longer.
TEST_F(MarketTest, DemandRunsOutAfterTenSearches)
{
    yard_at(26, RESOURCE_POTTERY, 400);
    map_routing_update_land_all();
    g_buildings[market].links[0] = 10; // pottery
    for (int32_t search = 1; search <= 11; search++) {
        SCOPED_TRACE(search);
        int32_t wanted[4];
        const int32_t source = choose(1, wanted);
        EXPECT_EQ(source != 0, search <= 10);
        EXPECT_EQ(g_buildings[market].links[0], std::max(0, 10 - search));
    }
}

// The market girl leaves at the delay of the staffing band when the market has stock; the buyers on the
// market's day of eight; a fancy market (desirability above 30) sends a second girl.
TEST_F(MarketTest, MarketGirlDelaysByStaffing)
{
    const struct {
        int16_t workers; // of 20
        int32_t passes;  // until the girl leaves
    } cases[] = {{20, 3}, {19, 4}, {15, 4}, {14, 5}, {10, 5}, {9, 6}, {5, 6}, {4, 11}, {1, 11}, {0, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.workers);
        SetUp();
        Building &m = g_buildings[market];
        m.employees = c.workers;
        m.acc = 200;
        m.market.stock[0] = 10;
        foods({RESOURCE_WHEAT});
        int32_t passes = -1;
        for (int32_t pass = 1; pass <= 12 && passes < 0; pass++) {
            game_day = 0; // not the buyers' day of the first market
            market_pass_start();
            market_generate_walkers(market);
            if (living(FIG_MARKET_GIRL, market))
                passes = pass;
        }
        EXPECT_EQ(passes, c.passes);
    }
}

TEST_F(MarketTest, BuyersGoOnTheMarketsDayOfEight)
{
    granary_at(34, {{RESOURCE_WHEAT, 500}});
    // A second market: the pass numbers markets in id order, so it is the second of the pass.
    const int32_t second = goods_town_building(BUILD_MARKET, 40, 26);
    connect(second);
    map_routing_update_land_all();
    foods({RESOURCE_WHEAT});
    for (int32_t id : {market, second})
        g_buildings[id].acc = 200;
    std::vector<int32_t> days_first, days_second;
    for (int32_t day = 0; day < 16; day++) {
        game_day = day;
        market_pass_start();
        market_generate_walkers(market);
        market_generate_walkers(second);
        if (g_buildings[market].second_agent) {
            days_first.push_back(day);
            figure_delete(g_buildings[market].second_agent);
            g_buildings[market].second_agent = 0;
        }
        if (g_buildings[second].second_agent) {
            days_second.push_back(day);
            figure_delete(g_buildings[second].second_agent);
            g_buildings[second].second_agent = 0;
        }
    }
    EXPECT_EQ(days_first, (std::vector<int32_t>{1, 9}));
    EXPECT_EQ(days_second, (std::vector<int32_t>{2, 10}));
}

TEST_F(MarketTest, AFancyMarketSendsASecondGirl)
{
    for (int8_t desirability : {int8_t{30}, int8_t{31}}) {
        SCOPED_TRACE(int{desirability});
        SetUp();
        Building &m = g_buildings[market];
        m.acc = 200;
        m.market.stock[0] = 10;
        foods({RESOURCE_WHEAT});
        desirability_grid[m.grid_offset] = desirability;
        EXPECT_EQ(market_update_image(market), desirability > 30);
        // The third pass sends the first girl (delay 2 at full staff), and only a pass that gets that far
        // reaches the fancy market's second.
        for (int32_t pass = 0; pass < 3; pass++) {
            game_day = 0;
            market_pass_start();
            market_generate_walkers(market);
        }
        EXPECT_EQ(m.boat_id != 0, desirability > 30);
        EXPECT_EQ(living(FIG_MARKET_GIRL, market), desirability > 30 ? 2 : 1);
    }
}

TEST_F(MarketTest, LargestFoodAndGoodsStocks)
{
    foods({RESOURCE_WHEAT, RESOURCE_FIGS});
    Building &m = g_buildings[market];
    m.market.stock[0] = 30;
    m.market.stock[5] = 70;
    m.market.stock[7] = 900; // game, not in the city's list
    m.market.stock[9] = 40;
    m.market.stock[11] = 60;
    EXPECT_EQ(market_max_food_stock(market), 70);
    EXPECT_EQ(market_max_goods_stock(market), 60);
    place(60, BUILD_GRANARY);
    EXPECT_EQ(market_max_food_stock(60), 0);
    EXPECT_EQ(market_max_goods_stock(60), 0);
    EXPECT_EQ(market_max_food_stock(0), 0);
}

// Of two sources equally far along the roads the first in the list of storage records wins, whichever
// side of the market it stands on.
TEST_F(MarketTest, OfTwoSourcesEquallyFarTheFirstListedWins)
{
    for (const int32_t side : {-6, 6}) {
        SCOPED_TRACE(side);
        SetUp();
        const int32_t ax = g_buildings[market].access_x;
        const int32_t first = yard_at(ax + side, RESOURCE_POTTERY, 400);
        yard_at(ax - side, RESOURCE_POTTERY, 400);
        map_routing_update_land_all();
        for (int16_t &slot : g_buildings[market].links)
            slot = 10;
        int32_t wanted[4];
        EXPECT_EQ(choose(1, wanted), first);
    }
}

// A storage yard offers the market its food only while the city's trade state of that food is 1 or 3.
TEST_F(MarketTest, AYardOffersFoodOnlyInTradeStatesOneAndThree)
{
    for (const int16_t state : {0, 1, 2, 3}) {
        SCOPED_TRACE(state);
        SetUp();
        const int32_t yard = yard_at(26, RESOURCE_WHEAT, 400);
        map_routing_update_land_all();
        foods({RESOURCE_WHEAT});
        city_current().trade_state[RESOURCE_WHEAT] = state;
        int32_t wanted[4];
        EXPECT_EQ(choose(0, wanted), state == 1 || state == 3 ? yard : 0);
    }
}

} // namespace
