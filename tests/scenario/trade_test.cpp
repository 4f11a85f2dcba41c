// Traders: the daily choice of who sends a trader, the yard a caravan or docker picks, the loads a ship's
// trade moves with their money, the docks a ship reserves, and the dockers' share of a ship's loads.
#include "app/screen_dispatch.h"
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_store.h"
#include "figure/figure_trade.h"
#include "map/map_destinations.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "records/trader_stats.h"
#include "scenario/trade.h"
#include "sim/city_coverage.h"
#include "sim/city_message.h"
#include "sim/city_records.h"
#include "sim/storage_yard.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace
{

constexpr int32_t SELLER = 1; // a trade city that sells pottery and buys linen
constexpr int32_t POTTERY = RESOURCE_POTTERY;
constexpr int32_t LINEN = RESOURCE_LINEN;

class TradeTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        figures_clear_all();
        std::memset(trade_cities, 0, sizeof trade_cities);
        std::memset(route_quotas, 0, sizeof route_quotas);
        std::memset(route_traded_amounts, 0, sizeof route_traded_amounts);
        trade_prices_reset();
        trader_stats_clear_all();
        TradeCity &t = trade_cities[SELLER];
        t.in_use = 1;
        t.role = 1;
        t.route_id = 1;
        t.route_open = 1;
        t.sells[POTTERY] = 1;
        t.buys[LINEN] = 1;
        route_quotas[1][POTTERY] = 25;
        route_quotas[1][LINEN] = 25;
        CityRecord &c = city_current();
        c.treasury = 5000;
        c.trade_state[POTTERY] = TRADE_STATE_IMPORT;
        c.trade_level[POTTERY] = 30;
        c.trade_state[LINEN] = TRADE_STATE_EXPORT;
        c.trade_level[LINEN] = 0;
    }

    int32_t yard_at(int32_t x, int32_t y)
    {
        const int32_t id = goods_town_storage_yard(x, y);
        EXPECT_NE(id, 0);
        Building &b = g_buildings[id];
        b.employees = 6;
        b.storage_flag = 1;
        b.rome = 5;
        b.access_x = static_cast<int16_t>(x);
        b.access_y = static_cast<int16_t>(y - 1);
        StorageRecord &s = *storage_record_get(b.storage_record);
        for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++) {
            s.mode[r] = STORAGE_ACCEPT;
            s.accept_limit[r] = 10000; // above any amount the yard can hold
        }
        return id;
    }

    static void fill(int32_t yard, int32_t space, int32_t r, int32_t amount)
    {
        Building &s = g_buildings[storage_yard_space(yard, space)];
        s.sub_type = static_cast<int16_t>(r);
        s.goods = static_cast<int16_t>(amount);
        city_current().goods_stock[r] += amount;
    }

    static int32_t ship(int16_t loads_to_sell, uint8_t bought)
    {
        const int32_t id = figure_create(CITY_PLAYER, FIG_JUNK, 10, 10, 0);
        figure_array[id].load_amount = loads_to_sell;
        figure_array[id].trade_state = bought;
        figure_array[id].trade_city = SELLER;
        return id;
    }
};

TEST_F(TradeTest, AYardTakesTheLoadsItsRoomItsLimitsAndTheStockTargetAllow)
{
    struct Case {
        const char *name;
        int32_t held_other; // units of clay over the spaces
        int32_t stock;      // pottery already in the city
        int32_t amount;
        int32_t loads;
    };
    const Case cases[] = {
        {"room for all four", 0, 0, 400, 4},
        {"a full yard takes nothing", 3200, 0, 400, 0},
        {"room of 50 is less than a load", 3150, 0, 400, 0},
        {"room of 250 takes two", 2950, 0, 400, 2},
        {"cut to the loads that reach the level", 0, 2800, 400, 2},
        {"nothing once the level is reached", 0, 3000, 400, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t yard = yard_at(26, 26);
        int32_t left = c.held_other;
        for (int32_t k = 0; k < STORAGE_YARD_SPACES && left > 0; k++) {
            fill(yard, k, RESOURCE_CLAY, std::min(left, STORAGE_SPACE_CAPACITY));
            left -= STORAGE_SPACE_CAPACITY;
        }
        city_current().goods_stock[POTTERY] = c.stock;
        city_current().goods_stock[RESOURCE_CLAY] = 0;
        EXPECT_EQ(storage_yard_import_loads(yard, POTTERY, c.amount), c.loads);
    }
}

TEST_F(TradeTest, ACaravanChoosesTheYardThatTradesMostWithItAndTheNearerOnATie)
{
    struct Case {
        const char *name;
        bool imports; // the city imports pottery from the caravan's city
        bool near_has_linen, far_has_linen;
        bool near_staffed;
        int32_t winner; // 0 none, 1 near, 2 far
    };
    const Case cases[] = {
        {"both can take imports: the nearer", true, false, false, true, 1},
        {"only the far yard has an export", false, false, true, true, 2},
        {"both have exports: the nearer", false, true, true, true, 1},
        {"an unstaffed yard is no choice", true, false, false, false, 2},
        {"nothing to buy or sell: no yard", false, false, false, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t near = yard_at(26, 26);
        const int32_t far = yard_at(36, 36);
        if (c.near_has_linen)
            fill(near, 0, LINEN, 400);
        if (c.far_has_linen)
            fill(far, 0, LINEN, 400);
        g_buildings[near].employees = c.near_staffed ? 6 : 0;
        if (!c.imports)
            city_current().trade_state[POTTERY] = TRADE_STATE_NONE;
        const int32_t caravan = figure_create(CITY_PLAYER, FIG_CARAVAN, 10, 10, 0);
        figure_array[caravan].trade_city = SELLER;
        const int32_t got = trader_storage_yard_choose(caravan, 10, 10, SELLER, 0);
        EXPECT_EQ(got, c.winner == 1 ? near : c.winner == 2 ? far : 0);
        if (got) {
            EXPECT_EQ(search_result_tile.x, g_buildings[got].access_x);
        }
    }
}

// The dockers' searches take any yard in use that is usable, connected and on their road network, staffed
// or not (only a caravan needs a staffed yard). Regression: an unstaffed yard was refused to the dockers.
TEST_F(TradeTest, DockersTakeAnyUsableConnectedYardOnTheirNetwork)
{
    struct Case {
        const char *name;
        std::function<void(Building &)> change_near;
        int32_t winner; // 1 near, 2 far
    };
    const Case cases[] = {
        {"both alike: the nearer", [](Building &) {}, 1},
        {"the nearer unstaffed", [](Building &b) { b.employees = 0; }, 1},
        {"the nearer on another network", [](Building &b) { b.road_network = 2; }, 2},
        {"the nearer not connected", [](Building &b) { b.entry_distance = 0; }, 2},
        {"the nearer unusable", [](Building &b) { b.usable = 0; }, 2},
        {"the nearer not in use", [](Building &b) { b.state = BUILDING_STATE_REMOVE; }, 2},
    };
    for (const bool imports : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << (imports ? "import: " : "export: ") << c.name);
            SetUp();
            const int32_t near = yard_at(26, 26);
            const int32_t far = yard_at(36, 36);
            fill(near, 0, LINEN, 400);
            fill(far, 0, LINEN, 400);
            c.change_near(g_buildings[near]);
            CityRecord &city = city_current();
            city.docker_import_cursor = POTTERY - 1;
            city.docker_export_cursor = LINEN - 1;
            const int32_t got = imports ? trader_import_target_choose(10, 10, SELLER, 0, 0)
                                        : trader_export_target_choose(10, 10, SELLER, 0, 0);
            EXPECT_EQ(got, c.winner == 1 ? near : far);
            EXPECT_EQ(imports ? city.docker_import_cursor : city.docker_export_cursor,
                      imports ? POTTERY : LINEN);
        }
    }
}

// How the dockers' searches score a yard's spaces, at the edges: for an import a space of the resource
// counts only below 400 units, and a yard whose spaces all count nothing is no choice; for an export a
// yard needs a whole load of the resource. Equal scores and distances go to the lower id.
TEST_F(TradeTest, DockerYardsByTheirSpacesAtTheEdgesAndTheLowerIdOnATie)
{
    auto yards = [&](int32_t near_pottery, int32_t far_pottery) {
        SetUp();
        const int32_t near = yard_at(26, 26), far = yard_at(36, 36);
        for (int32_t k = 1; k < STORAGE_YARD_SPACES; k++) {
            fill(near, k, LINEN, 300);
            fill(far, k, LINEN, 300);
        }
        fill(near, 0, POTTERY, near_pottery);
        fill(far, 0, POTTERY, far_pottery);
        city_current().docker_import_cursor = POTTERY - 1;
        return std::pair{near, far};
    };
    {
        SCOPED_TRACE("a full space of pottery counts nothing");
        const auto [near, far] = yards(400, 399);
        EXPECT_EQ(trader_import_target_choose(10, 10, SELLER, 0, 0), far);
    }
    {
        SCOPED_TRACE("399 units still count: the nearer");
        const auto [near, far] = yards(399, 399);
        EXPECT_EQ(trader_import_target_choose(10, 10, SELLER, 0, 0), near);
    }
    for (const int32_t held : {99, 100}) {
        SCOPED_TRACE(testing::Message() << "export from a yard of " << held << " linen");
        SetUp();
        const int32_t near = yard_at(26, 26), far = yard_at(36, 36);
        fill(near, 0, LINEN, held);
        fill(far, 0, LINEN, 400);
        city_current().docker_export_cursor = LINEN - 1;
        EXPECT_EQ(trader_export_target_choose(10, 10, SELLER, 0, 0), held >= 100 ? near : far);
    }
    for (const bool imports : {true, false}) {
        SCOPED_TRACE(imports ? "import tie" : "export tie");
        SetUp();
        const int32_t first = yard_at(26, 26), second = yard_at(34, 26);
        for (const int32_t id : {first, second}) {
            fill(id, 0, LINEN, 400);
            g_buildings[id].entry_distance = 5;
        }
        CityRecord &city = city_current();
        city.docker_import_cursor = POTTERY - 1;
        city.docker_export_cursor = LINEN - 1;
        ASSERT_LT(first, second);
        EXPECT_EQ(imports ? trader_import_target_choose(30, 30, SELLER, 0, 0)
                          : trader_export_target_choose(30, 30, SELLER, 0, 0),
                  first);
    }
}

// A caravan's yard by its spaces, with the yards refusing all but pottery so that the import cursor
// stops at pottery for every space: an empty space counts 16, a space of pottery below 400 units 8 and a
// full one nothing, a space of a good the caravan buys (linen) 4; the lowest score with the distance wins.
TEST_F(TradeTest, ACaravansYardByItsEmptyAndPotterySpaces)
{
    struct Case {
        const char *name;
        std::vector<int32_t> near, far; // per space: -1 empty, -2 linen, else units of pottery; the rest clay
        bool near_wins;
    };
    const Case cases[] = {
        {"two empty spaces outweigh ten tiles", {-1}, {-1, -1}, false},
        {"a full space of pottery counts nothing", {400, -1}, {399, -1, 399}, false},
        {"399 units count", {399, -1}, {399, -1, 399}, true},
        {"two spaces of linen the caravan buys", {-1, -2, -2}, {-1, -1}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t near = yard_at(26, 26), far = yard_at(36, 36);
        for (const auto &[id, spaces] : {std::pair{near, c.near}, std::pair{far, c.far}}) {
            g_buildings[id].entry_distance = 5;
            StorageRecord &s = *storage_record_get(g_buildings[id].storage_record);
            for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++)
                s.mode[r] = r == POTTERY ? STORAGE_ACCEPT : STORAGE_REFUSE;
            for (int32_t k = 0; k < STORAGE_YARD_SPACES; k++) {
                const int32_t given = k < static_cast<int32_t>(spaces.size()) ? spaces[k] : 0;
                if (given == -2)
                    fill(id, k, LINEN, 400);
                else if (given >= 0)
                    fill(id, k, given ? POTTERY : RESOURCE_CLAY, given ? given : 400);
            }
        }
        const int32_t caravan = figure_create(CITY_PLAYER, FIG_CARAVAN, 10, 10, 0);
        figure_array[caravan].trade_city = SELLER;
        EXPECT_EQ(trader_storage_yard_choose(caravan, 10, 10, SELLER, 0), c.near_wins ? near : far);
    }
}

TEST_F(TradeTest, AShipBuysAtMostTwelveLoadsAndTheCityIsPaidForEach)
{
    struct Case {
        const char *name;
        uint8_t bought_before;
        int32_t held;
        int32_t keep_level; // loads kept for the city
        int32_t bonus_months;
        int32_t loads; // taken now
        bool ship_gone = false;
    };
    // A docker that reached the yard after its ship sailed used to sell the loads to nobody: the city was
    // paid, the goods vanished and no route counted them.
    const Case cases[] = {
        {"four from a full space", 0, 400, 0, 0, 4},
        {"three from a space short of four loads", 0, 399, 0, 0, 3},
        {"at most four from a yard holding more", 0, 800, 0, 0, 4},
        {"none below a load", 0, 99, 0, 0, 0},
        {"the twelfth load is the last", 11, 400, 0, 0, 1},
        {"the city keeps its level", 0, 400, 3, 0, 1},
        {"the export bonus pays half as much again", 0, 200, 0, 2, 2},
        {"the ship has sailed", 0, 400, 0, 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t yard = yard_at(26, 26);
        fill(yard, 0, LINEN, c.held);
        CityRecord &city = city_current();
        city.trade_level[LINEN] = static_cast<int16_t>(c.keep_level);
        city.god_export_bonus = c.bonus_months;
        const int32_t s = ship(12, c.bought_before);
        const int32_t treasury = city.treasury;
        // The docker names no ship and no trade city once its dock has no ship registered.
        EXPECT_EQ(trader_collect_exports(yard, LINEN, c.ship_gone ? 0 : SELLER, c.ship_gone ? 0 : s),
                  c.loads > 0);
        const int32_t price = trade_prices[LINEN].sell * (c.bonus_months ? 150 : 100) / 100;
        EXPECT_EQ(figure_array[s].trade_state, c.bought_before + c.loads);
        EXPECT_EQ(city.treasury - treasury, c.loads * price);
        EXPECT_EQ(city.exports_this_year, c.loads * price);
        EXPECT_EQ(storage_yard_amount(yard, LINEN), c.held - 100 * c.loads);
        EXPECT_EQ(route_traded_amounts[1][LINEN], c.loads);
        EXPECT_EQ(trader_stats[figure_array[s].trader_id].loads_sold, c.loads);
    }
}

// A docker carried the loads off the ship; what the yard refuses used to vanish.
TEST_F(TradeTest, ImportsAYardRefusesGoBackAboardAndOnlyTakenLoadsArePaid)
{
    struct Case {
        const char *name;
        int32_t held; // pottery units in the yard beforehand
        int32_t carried;
        int32_t taken;
        int32_t clay_spaces = 0; // spaces holding 50 clay, before those of pottery
    };
    // The yard's room is counted over all its spaces; loads the spaces of pottery cannot take used to be
    // paid for and lost.
    const Case cases[] = {
        {"all four taken", 0, 4, 4},
        {"room for two: two go back aboard", 2950, 4, 2},
        {"a full yard: all go back", 3200, 4, 0},
        {"the docker carried only the ship's last load", 0, 1, 1},
        {"room, but every space holds clay: all go back", 0, 4, 0, 8},
        {"one space with room for 150: one load in, the rest back", 250, 4, 1, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t yard = yard_at(26, 26);
        city_current().trade_level[POTTERY] = 60;
        for (int32_t k = 0; k < c.clay_spaces; k++)
            fill(yard, k, RESOURCE_CLAY, 50);
        int32_t left = c.held;
        for (int32_t k = c.clay_spaces; k < STORAGE_YARD_SPACES && left > 0; k++) {
            fill(yard, k, POTTERY, std::min(left, STORAGE_SPACE_CAPACITY));
            left -= STORAGE_SPACE_CAPACITY;
        }
        const int32_t s = ship(static_cast<int16_t>(8 - c.carried), 0);
        const int32_t treasury = city_current().treasury;
        EXPECT_EQ(trader_deliver_imports(yard, POTTERY, SELLER, s, c.carried), c.taken > 0);
        EXPECT_EQ(storage_yard_amount(yard, POTTERY), c.held + 100 * c.taken);
        EXPECT_EQ(treasury - city_current().treasury, c.taken * trade_prices[POTTERY].buy);
        EXPECT_EQ(figure_array[s].load_amount, 8 - c.taken) << "refused loads are back aboard";
        EXPECT_EQ(route_traded_amounts[1][POTTERY], c.taken);
    }
}

TEST_F(TradeTest, ADockerNeverTakesMoreThanTheShipHasLeft)
{
    const int32_t yard = yard_at(26, 26);
    (void)yard;
    const int32_t dock = building_create(CITY_PLAYER, BUILD_DOCK, 30, 10, 1, 0);
    Building &d = g_buildings[dock];
    d.state = BUILDING_STATE_IN_USE;
    d.employees = 12;
    d.road_network = g_buildings[yard].road_network;
    const int32_t s = ship(2, 0);
    figure_array[s].action_state = 10; // docked
    d.boat_id = static_cast<int16_t>(s);
    const int32_t docker = figure_create(CITY_PLAYER, FIG_DOCKER, 26, 25, 0);
    figure_array[docker].home_building = static_cast<int16_t>(dock);
    current_figure_id = docker;
    ASSERT_TRUE(docker_take_import(dock));
    EXPECT_EQ(figure_array[docker].load_amount, 2);
    EXPECT_EQ(figure_array[s].load_amount, 0) << "the ship's count never goes below zero";
    EXPECT_EQ(figure_array[docker].resource, POTTERY);
    EXPECT_FALSE(docker_take_import(dock)) << "an empty ship gives no more work";
}

// A caravan at a yard trades once every eleven ticks, a load each way where it can: it stays while either
// way traded in a step, and counts what it sold and what it bought.
TEST_F(TradeTest, ACaravanTradesEveryEleventhTickAndStaysWhileEitherWayTrades)
{
    struct Case {
        const char *name;
        bool linen_held, pottery_wanted;
        int32_t sold, bought;
    };
    const Case cases[] = {
        {"the yard sells it linen only", true, false, 1, 0},
        {"the yard buys its pottery only", false, true, 0, 1},
        {"both ways", true, true, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t yard = yard_at(26, 26);
        if (c.linen_held)
            fill(yard, 1, LINEN, 400);
        if (!c.pottery_wanted)
            city_current().trade_state[POTTERY] = 0;
        const int32_t id = figure_create(CITY_PLAYER, FIG_CARAVAN, 26, 25, 0);
        Figure &f = figure_array[id];
        f.trade_city = SELLER;
        f.action_state = 10; // trading
        f.destination_building = static_cast<int16_t>(yard);
        const auto ticks = [id](int32_t n) {
            for (int32_t t = 0; t < n; t++) {
                current_figure_id = id;
                figure_type_handlers[FIG_CARAVAN]();
            }
            current_figure_id = MAX_FIGURES;
        };
        ticks(10);
        EXPECT_EQ(f.trade_state + f.load_amount, 0) << "nothing before the eleventh tick";
        ticks(1);
        EXPECT_EQ(f.trade_state, c.sold);
        EXPECT_EQ(f.load_amount, c.bought);
        EXPECT_EQ(f.action_state, 10) << "it traded: it stays";
    }
}

// A docked ship gives its dockers import work while it has a load left to sell and the city has bought at
// most 11 loads from it, and export work while it has bought at most 11 loads from the city.
TEST_F(TradeTest, DockersWorkAShipOnlyWithinItsTwelveLoadsEachWay)
{
    struct Case {
        const char *name;
        int16_t loads_to_sell;
        int32_t city_bought;
        uint8_t ship_bought;
        bool import_work, export_work;
    };
    const Case cases[] = {
        {"one load left, 11 bought each way", 1, 11, 11, true, true},
        {"eight loads left", 8, 0, 0, true, true},
        {"nothing left to sell", 0, 0, 0, false, true},
        {"the city bought 12 from it", 4, 12, 0, false, true},
        {"it bought 12 from the city", 4, 0, 12, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t yard = yard_at(26, 26);
        fill(yard, 1, LINEN, 400);
        const int32_t dock = building_create(CITY_PLAYER, BUILD_DOCK, 30, 10, 1, 0);
        Building &d = g_buildings[dock];
        d.state = BUILDING_STATE_IN_USE;
        d.employees = 12;
        d.road_network = g_buildings[yard].road_network;
        const int32_t s = ship(c.loads_to_sell, c.ship_bought);
        figure_array[s].action_state = 10; // docked
        figure_array[s].trader_id = 3;
        trader_stats[3].loads_bought = static_cast<decltype(trader_stats[3].loads_bought)>(c.city_bought);
        d.boat_id = static_cast<int16_t>(s);
        for (const bool imports : {true, false}) {
            const int32_t docker = figure_create(CITY_PLAYER, FIG_DOCKER, 26, 25, 0);
            figure_array[docker].home_building = static_cast<int16_t>(dock);
            current_figure_id = docker;
            EXPECT_EQ(imports ? docker_take_import(dock) : docker_fetch_export(dock),
                      imports ? c.import_work : c.export_work)
                << (imports ? "imports" : "exports");
            if (imports && c.import_work) {
                const int32_t taken = std::min<int32_t>(4, c.loads_to_sell);
                EXPECT_EQ(figure_array[docker].load_amount, taken) << "up to four loads a docker";
                EXPECT_EQ(figure_array[s].load_amount, c.loads_to_sell - taken);
            }
        }
        current_figure_id = MAX_FIGURES;
    }
}

TEST_F(TradeTest, ShipsReserveTheFirstFreeDockFromTheirSlotAndWaitBesideABusyOne)
{
    building_count_by_type[BUILD_DOCK] = 2;
    const int32_t a = building_create(CITY_PLAYER, BUILD_DOCK, 20, 20, 1, 0);
    const int32_t b = building_create(CITY_PLAYER, BUILD_DOCK, 40, 20, 1, 0);
    g_buildings[a].variant = 0;
    g_buildings[b].variant = 1;
    city_current().dock_slots[0] = static_cast<int16_t>(a);
    city_current().dock_slots[1] = static_cast<int16_t>(b);
    const int32_t s = ship(12, 0);
    const int32_t other = ship(12, 0);

    EXPECT_EQ(dock_reserve_for_ship(s), a);
    EXPECT_EQ(g_buildings[a].boat_id, s);
    EXPECT_EQ(search_result_tile.x, 21);
    EXPECT_EQ(search_result_tile.y, 19);
    EXPECT_EQ(dock_reserve_for_ship(other), b) << "the first dock is held";
    EXPECT_EQ(search_result_tile.x, 43);
    EXPECT_EQ(search_result_tile.y, 21);

    const int32_t third = ship(12, 0);
    EXPECT_EQ(dock_reserve_for_ship(third), 0);
    EXPECT_EQ(g_buildings[a].boat_id, s) << "nothing is reserved when every dock is held";
    EXPECT_EQ(g_buildings[b].boat_id, other);
    figure_array[third].dock_slot = 1;
    g_buildings[a].boat_id = 0;
    EXPECT_EQ(dock_reserve_for_ship(third), 0) << "a ship looks only from its own slot on";
    g_buildings[a].boat_id = static_cast<int16_t>(s);

    // Waiting places: the near tile of each dock first, then the far ones.
    EXPECT_EQ(dock_find_free(third), b);
    EXPECT_EQ(search_result_tile.x, 44);
    EXPECT_EQ(search_result_tile.y, 22);
    figure_grid[map_grid_offset(44, 22)] = static_cast<int16_t>(other);
    EXPECT_EQ(dock_find_free(third), b);
    EXPECT_EQ(search_result_tile.x, 45);
    EXPECT_EQ(search_result_tile.y, 22);
    figure_grid[map_grid_offset(44, 22)] = 0;
}

TEST_F(TradeTest, APartnerSendsTradersByItsQuotasAndCountdownAndOnlyOneADay)
{
    CityRecord &c = city_current();
    c.entry_x = 5;
    c.entry_y = 5;
    struct Case {
        const char *name;
        int32_t quota;
        int32_t traders; // kept on the way at most
    };
    const Case cases[] = {{"quotas above 25 keep three", 40, 3}, {"a quota of 15 keeps one", 15, 1}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        city_current().entry_x = 5;
        city_current().entry_y = 5;
        route_quotas[1][POTTERY] = k.quota;
        route_quotas[1][LINEN] = k.quota;
        int32_t days = 0;
        int32_t sent = 0;
        std::vector<int32_t> send_days;
        for (; days < 40; days++) {
            const int32_t before = highest_figure_id;
            trade_traders_spawn_daily();
            if (highest_figure_id != before) {
                sent++;
                send_days.push_back(days);
            }
        }
        EXPECT_EQ(sent, k.traders);
        EXPECT_EQ(city_current().land_routes_today, 1);
        if (send_days.size() >= 2) {
            EXPECT_EQ(send_days[1] - send_days[0], 5) << "a land partner waits out its 4-day countdown";
        }
        int32_t followers = 0;
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            followers +=
                figure_array[id].state == FIGURE_STATE_ALIVE && figure_array[id].type == FIG_VAN_FOLLOWER;
        EXPECT_EQ(followers, 2 * k.traders);
    }

    // Two partners due on the same day: only one trader comes.
    SetUp();
    trade_cities[2] = trade_cities[SELLER];
    trade_cities[SELLER].trader_countdown = 0;
    trade_cities[2].trader_countdown = 0;
    trade_traders_spawn_daily();
    EXPECT_NE(trade_cities[SELLER].traders[0], 0);
    EXPECT_EQ(trade_cities[2].traders[0], 0);
}

// Regression: when the due partner's trader could not be created (the figure store full), the pass went
// on to the next partner; the day's spawning ends there.
TEST_F(TradeTest, ATraderThatCannotBeCreatedEndsTheDaysSpawning)
{
    city_current().entry_x = 5;
    city_current().entry_y = 5;
    trade_cities[2] = trade_cities[SELLER];
    trade_cities[SELLER].trader_countdown = 0;
    trade_cities[2].trader_countdown = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++)
        figure_array[id].state = FIGURE_STATE_ALIVE;
    trade_traders_spawn_daily();
    EXPECT_EQ(trade_cities[SELLER].traders[0], 0);
    EXPECT_EQ(trade_cities[SELLER].trader_countdown, 4) << "the partner's turn was taken";
    EXPECT_EQ(trade_cities[2].trader_countdown, 0) << "the next partner was not reached";
    figures_clear_all();
    trade_traders_spawn_daily();
    EXPECT_EQ(trade_cities[SELLER].trader_countdown, 3);
    EXPECT_NE(trade_cities[2].traders[0], 0) << "the next day the next partner sends one";
}

// A partner keeps on the way as many traders as its weight: by traded resource with quota left, 3 for a
// quota above 25, 2 above 15, 1 above 0, rounded up over the resources.
TEST_F(TradeTest, TradersKeptOnTheWayByTheWeightOfTheQuotas)
{
    struct Case {
        int32_t pottery_quota, linen_quota; // -1: the resource is not traded
        int32_t traders;
    };
    const Case cases[] = {
        {26, -1, 3}, {25, -1, 2}, {16, -1, 2}, {15, -1, 1}, {1, -1, 1}, {0, -1, 0},
        {26, 1, 2},  {26, 16, 3}, {16, 1, 2},  {1, 1, 1},   {26, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pottery_quota << " and " << c.linen_quota);
        SetUp();
        city_current().entry_x = 5;
        city_current().entry_y = 5;
        route_quotas[1][POTTERY] = c.pottery_quota;
        route_quotas[1][LINEN] = std::max(c.linen_quota, 0);
        trade_cities[SELLER].buys[LINEN] = c.linen_quota >= 0;
        int32_t sent = 0;
        for (int32_t day = 0; day < 40; day++) {
            const int32_t before = highest_figure_id;
            trade_traders_spawn_daily();
            sent += highest_figure_id != before;
        }
        EXPECT_EQ(sent, c.traders);
    }
}

// A sea partner with a dock and a river entry sends a ship at most every 31st day; without a river entry
// it sends none and is not counted.
TEST_F(TradeTest, ASeaPartnerSendsAShipEvery31stDay)
{
    trade_cities[SELLER].sea_route = 1;
    route_quotas[1][POTTERY] = route_quotas[1][LINEN] = 40; // three ships may be on the way
    building_count_by_type[BUILD_DOCK] = 1;
    scenario_record.river_entry_point = {-1, -1};
    trade_traders_spawn_daily();
    EXPECT_EQ(highest_figure_id, 0);
    EXPECT_EQ(city_current().sea_routes_today, 0);
    scenario_record.river_entry_point = {2, 20};
    std::vector<int32_t> days;
    for (int32_t day = 0; day < 70; day++) {
        const int32_t before = highest_figure_id;
        trade_traders_spawn_daily();
        if (highest_figure_id != before)
            days.push_back(day);
    }
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[1] - days[0], 31);
    EXPECT_EQ(days[2] - days[1], 31);
    EXPECT_EQ(figure_array[trade_cities[SELLER].traders[0]].type, FIG_JUNK);
    EXPECT_EQ(figure_array[trade_cities[SELLER].traders[0]].load_amount, 12);
    EXPECT_EQ(city_current().sea_routes_today, 1);
    building_count_by_type[BUILD_DOCK] = 0;
}

TEST_F(TradeTest, ASeaPartnerWithoutADockPostsTheMessageEvery385Days)
{
    city_message_clear_all();
    settings_record.message_flash_always = 0;
    current_screen_id = 0;
    trade_cities[SELLER].sea_route = 1;
    trade_missing_dock_countdown = 0;
    building_count_by_type[BUILD_DOCK] = 0;
    int32_t posts = 0;
    std::vector<int32_t> days;
    for (int32_t day = 0; day < 800; day++) {
        const int32_t before = trade_missing_dock_countdown;
        trade_traders_spawn_daily();
        if (trade_missing_dock_countdown > before) {
            posts++;
            days.push_back(day);
        }
    }
    ASSERT_EQ(posts, 3);
    EXPECT_EQ(city_message_array[city_message_last_posted].type, 316);
    EXPECT_NE(city_message_popup_queue[0], 0) << "the message pops up";
    EXPECT_EQ(days[0], 0);
    EXPECT_EQ(days[1], 385);
    EXPECT_EQ(city_current().sea_routes_today, 0);
    EXPECT_EQ(highest_figure_id, 0) << "no ship comes without a dock";
}

// A partner whose countdown has run out is due: its countdown starts again at 30 days for a sea partner and
// 4 for a land partner, also when a stoppage keeps its trader away; a waiting partner counts down by one.
TEST_F(TradeTest, ADuePartnerWaitsThirtyDaysBySeaAndFourByLand)
{
    struct Case {
        const char *name;
        uint8_t sea;
        int16_t countdown_before;
        int16_t countdown_after;
    };
    const Case cases[] = {
        {"sea, due", 1, 0, 30},
        {"land, due", 0, 0, 4},
        {"sea, waiting", 1, 30, 29},
        {"land, waiting", 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        route_quotas[1][POTTERY] = 40;
        building_count_by_type[BUILD_DOCK] = 1;
        scenario_record.river_entry_point = {3, 3};
        CityRecord &city = city_current();
        city.sea_trade_stoppage = 5;
        city.land_trade_stoppage = 5;
        TradeCity &t = trade_cities[SELLER];
        t.sea_route = c.sea;
        t.trader_countdown = c.countdown_before;
        trade_traders_spawn_daily();
        EXPECT_EQ(t.trader_countdown, c.countdown_after);
        EXPECT_EQ(highest_figure_id, 0) << "the stoppage keeps the trader away";
    }
    building_count_by_type[BUILD_DOCK] = 0;
}

} // namespace
