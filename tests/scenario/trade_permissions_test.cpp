// Trade permissions by state, stock, quota and partner, and the automatic stock targets with their caps.
#include "records/building.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/trade_city.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_permissions.h"
#include "sim/model_files.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{

// Fixture for the permission and target tests. Every test starts from zeroed global tables holding
// one trade partner, index 1 in trade_cities, and adds just the state it needs. The tables are
// program-wide globals, so they are cleared after each test as well as before it.
class TradePermissionsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Has to come first: it zeroes the same tables that the lines below fill, and it puts
        // current_city_index back to the player's city before city_current() is asked for the
        // record.
        clear();
        // The gods leave every quota as it is.
        CityRecord &city = city_current();
        city.god_trade_favour = city.god_trade_disfavour = city.god_trade_wrath = 0;
        // Trade city 1 on route 2 sells beer and buys linen, 15 loads a year each.
        TradeCity &t = trade_cities[1];
        t.in_use = 1;
        // The route number differs on purpose from the partner's index 1. Quotas and traded
        // amounts are kept by route, so a lookup by partner index would land in row 1, which is
        // all zero.
        t.route_id = 2;
        t.sells[RESOURCE_BEER] = 1;
        t.buys[RESOURCE_LINEN] = 1;
        // Resource 27 gets a seller, a buyer and a quota like the other goods, so when trade in it
        // is refused, neither the partner's wishes nor a missing quota can be the cause.
        t.sells[27] = 1;
        t.buys[27] = 1;
        route_quotas[2][RESOURCE_BEER] = 15;
        route_quotas[2][RESOURCE_LINEN] = 15;
        route_quotas[2][27] = 15;
        // In stock units, not loads. The automatic states compare the stock with these: linen at
        // 900 may be exported, at 800 it may not.
        trade_stock_targets[RESOURCE_BEER] = 800;
        trade_stock_targets[RESOURCE_LINEN] = 800;
    }
    void TearDown() override
    {
        clear();
    }
    static void clear()
    {
        std::memset(g_city_records, 0, sizeof(g_city_records));
        std::memset(trade_cities, 0, sizeof(trade_cities));
        std::memset(route_quotas, 0, sizeof(route_quotas));
        std::memset(route_traded_amounts, 0, sizeof(route_traded_amounts));
        std::memset(trade_stock_targets, 0, sizeof(trade_stock_targets));
        std::memset(g_buildings, 0, sizeof(g_buildings));
        std::memset(trade_recommendations, 0, sizeof(trade_recommendations));
        // The event list and the scenario record are reset through their own defaults rather than
        // by zeroing the bytes.
        scenario_event_list_defaults(scenario_event_list);
        scenario_record = ScenarioRecord{};
        current_city_index = CITY_PLAYER;
    }
};

TEST_F(TradePermissionsTest, ExportAndImport)
{
    struct Case {
        const char *name;
        int16_t state;
        // The player's level in loads of 100 units, while stock is in units. Level 3 means 300: a
        // stock of 400 is exported, and one of exactly 300 is neither exported nor imported.
        int16_t level;
        int32_t stock;
        // Matters to imports: at -5000 they stop, at -4999 they still go through.
        int32_t treasury;
        // Loads already traded on route 2, set against the quota of 15. Reaching 15 uses it up.
        int32_t traded;
        // Index into trade_cities. With 0 there is no partner: an export is then judged by state
        // and stock alone, while an import is refused.
        int32_t t;
        int32_t r;
        bool exports;
        bool imports;
    };
    // In the rows refused for partner, quota or resource, the stock lies well clear of the level
    // (900 against 0 for exports, 0 against 400 or 900 for imports), so the refusal comes from the
    // named cause.
    const Case cases[] = {
        {"export above the player's level", TRADE_STATE_EXPORT, 3, 400, 0, 0, 1, RESOURCE_LINEN, true, false},
        {"export at the level", TRADE_STATE_EXPORT, 3, 300, 0, 0, 1, RESOURCE_LINEN, false, false},
        {"export above the target", TRADE_STATE_EXPORT_AUTO, 0, 900, 0, 0, 1, RESOURCE_LINEN, true, false},
        {"export at the target", TRADE_STATE_EXPORT_AUTO, 0, 800, 0, 0, 1, RESOURCE_LINEN, false, false},
        {"the partner does not buy it", TRADE_STATE_EXPORT, 0, 900, 0, 0, 1, RESOURCE_BEER, false, false},
        {"the quota is used up", TRADE_STATE_EXPORT, 0, 900, 0, 15, 1, RESOURCE_LINEN, false, false},
        {"no partner: neither quota nor wish", TRADE_STATE_EXPORT, 0, 900, 0, 15, 0, RESOURCE_LINEN, true,
         false},
        {"import below the level", TRADE_STATE_IMPORT, 4, 300, 0, 0, 1, RESOURCE_BEER, false, true},
        {"import at the level", TRADE_STATE_IMPORT, 3, 300, 0, 0, 1, RESOURCE_BEER, false, false},
        {"import below the target", TRADE_STATE_IMPORT_AUTO, 0, 700, 0, 0, 1, RESOURCE_BEER, false, true},
        {"import at the debt limit", TRADE_STATE_IMPORT, 4, 0, -5000, 0, 1, RESOURCE_BEER, false, false},
        {"import above the debt limit", TRADE_STATE_IMPORT, 4, 0, -4999, 0, 1, RESOURCE_BEER, false, true},
        {"import without a partner", TRADE_STATE_IMPORT, 4, 0, 0, 0, 0, RESOURCE_BEER, false, false},
        {"import past the quota", TRADE_STATE_IMPORT, 4, 0, 0, 15, 1, RESOURCE_BEER, false, false},
        {"nothing the partner does not sell", TRADE_STATE_IMPORT, 4, 0, 0, 0, 1, RESOURCE_LINEN, false,
         false},
        {"resource 27 is never traded (out)", TRADE_STATE_EXPORT, 0, 900, 0, 0, 1, 27, false, false},
        {"resource 27 is never traded (in)", TRADE_STATE_IMPORT, 9, 0, 0, 0, 1, 27, false, false},
        {"no state", TRADE_STATE_NONE, 9, 900, 0, 0, 1, RESOURCE_LINEN, false, false},
        {"a partner index past the table", TRADE_STATE_IMPORT, 9, 0, 0, 0, 61, RESOURCE_BEER, false, false},
        {"a resource past the goods", TRADE_STATE_IMPORT, 9, 0, 0, 0, 1, 31, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CityRecord &city = city_current();
        // The rows share one city record, so the state set by the row before must go. A row
        // rewrites the other values it depends on for its own resource.
        std::memset(city.trade_state, 0, sizeof city.trade_state);
        city.trade_state[c.r] = c.state;
        city.trade_level[c.r] = c.level;
        city.goods_stock[c.r] = c.stock;
        city.treasury = c.treasury;
        route_traded_amounts[2][c.r] = c.traded;
        // Both directions are checked in every row, so an import state must also refuse the
        // export, and the reverse.
        EXPECT_EQ(trade_export_allowed(city, c.t, c.r), c.exports);
        EXPECT_EQ(trade_import_allowed(city, c.t, c.r), c.imports);
    }
}

TEST_F(TradePermissionsTest, StockTargets)
{
    // The cap holds a target between 0 and a limit set by resource. Bricks at 29000 come back
    // unchanged, so their limit lies above the 15000 of beer.
    EXPECT_EQ(trade_stock_target_cap(RESOURCE_BEER, -1), 0);
    EXPECT_EQ(trade_stock_target_cap(RESOURCE_BEER, 20000), 15000);
    EXPECT_EQ(trade_stock_target_cap(RESOURCE_WEAPONS, 20000), 10000);
    EXPECT_EQ(trade_stock_target_cap(RESOURCE_CHARIOTS, 20000), 10000);
    EXPECT_EQ(trade_stock_target_cap(RESOURCE_STONE, 40000), 30000);
    EXPECT_EQ(trade_stock_target_cap(RESOURCE_BRICKS, 29000), 29000);

    // Recommendations by population band: foods in column 0, pottery 1, beer 2, linen 3, papyrus 4,
    // luxury goods 5.
    for (int32_t band = 0; band < TRADE_RECOMMEND_ROWS; band++)
        for (int32_t column = 0; column < TRADE_RECOMMEND_COLUMNS; column++)
            trade_recommendations[band][column] = 100 * (band + 1) + column;
    // Row 2 holds 300 to 305, so the last digit of a target below tells which column it was taken
    // from.
    city_current().population = 2600; // band 2
    // A working brewery takes barley.
    Building &brewery = g_buildings[5];
    brewery.state = BUILDING_STATE_IN_USE;
    brewery.type = 113;
    brewery.workers = 4;
    brewery.subtype = 9;
    // An open request for 6 loads of beer, one already sent for 9, and a goods goal of linen.
    scenario_event_list.count = 9;
    // Slots 3 and 8 both lie inside the count of 9, so the second request is passed over for its
    // state and not for its place. Were it counted, beer would come to 1802 instead of 902.
    ScenarioEvent &open = scenario_event_list.events[3];
    open.type = EVENT_REQUEST;
    open.active = 1;
    open.state = REQUEST_WAITING;
    open.item.value = RESOURCE_BEER;
    open.amount.value = 6;
    ScenarioEvent &closed = scenario_event_list.events[8];
    closed.type = EVENT_REQUEST;
    closed.active = 1;
    closed.state = REQUEST_SENT;
    closed.item.value = RESOURCE_BEER;
    closed.amount.value = 9;
    // Goals are in loads: 20 wanted less 5 reached leaves 15, or 1500 units on top of the
    // recommended 303.
    scenario_record.goods_goal[RESOURCE_LINEN] = 20;
    scenario_record.goods_goal_reached[RESOURCE_LINEN] = 5;
    scenario_record.goods_goal[RESOURCE_GOLD] = 0;
    scenario_record.goods_goal_reached[RESOURCE_GOLD] = 40; // more than asked: below zero, held at 0
    scenario_record.monuments[0] = 8; // a stepped pyramid not yet placed: 4800 stone still to come
    // Rebuilds the targets from the current state, so it must follow all the setup above. The 800
    // that the fixture stored for beer and linen is replaced, not added to.
    trade_stock_targets_update();
    EXPECT_EQ(trade_stock_targets[RESOURCE_WHEAT], 300);
    EXPECT_EQ(trade_stock_targets[RESOURCE_GAME], 300);
    EXPECT_EQ(trade_stock_targets[RESOURCE_POTTERY], 301);
    EXPECT_EQ(trade_stock_targets[RESOURCE_BEER], 600 + 302);
    EXPECT_EQ(trade_stock_targets[RESOURCE_LINEN], 1500 + 303);
    EXPECT_EQ(trade_stock_targets[RESOURCE_PAPYRUS], 304);
    EXPECT_EQ(trade_stock_targets[RESOURCE_LUXURY_GOODS], 305);
    EXPECT_EQ(trade_stock_targets[RESOURCE_BARLEY], 400) << "200 x (one working brewery + 1)";
    // No working industry takes flax, so the formula used for barley gives 200 x (0 + 1).
    EXPECT_EQ(trade_stock_targets[RESOURCE_FLAX], 200);
    EXPECT_EQ(trade_stock_targets[RESOURCE_STONE], 500 + 4800);
    EXPECT_EQ(trade_stock_targets[RESOURCE_GRANITE], 500);
    EXPECT_EQ(trade_stock_targets[RESOURCE_GOLD], 0);
    EXPECT_EQ(trade_stock_targets[RESOURCE_WEAPONS], 1000);
    EXPECT_EQ(trade_workshop_count_for_resource(RESOURCE_BARLEY), 1);
    // The count is taken from the buildings at each call, so no target update is needed in
    // between.
    brewery.workers = 0;
    EXPECT_EQ(trade_workshop_count_for_resource(RESOURCE_BARLEY), 0) << "only working industries";
    EXPECT_EQ(trade_workshop_count_for_resource(RESOURCE_BEER), 0) << "no industry takes beer in";
}

// The industries whose raw materials raise the stock targets: each listed type with workers counts for the
// material of its first input, and of its second; a type off the list counts for nothing.
TEST_F(TradePermissionsTest, EachListedIndustryCountsForItsRawMaterials)
{
    const int16_t listed[] = {32,  47,  51,  53,  74,  110, 111, 112, 113, 114,
                              177, 178, 187, 188, 189, 194, 203, 204, 205};
    for (int16_t type : listed) {
        SCOPED_TRACE(type);
        Building &b = g_buildings[5];
        // The same slot serves each type in turn and is emptied first, so the count stays at 1.
        b = Building{};
        b.state = BUILDING_STATE_IN_USE;
        b.type = type;
        b.workers = 1;
        b.subtype = 9;  // barley
        b.input_2 = 13; // straw
        EXPECT_EQ(trade_workshop_count_for_resource(RESOURCE_BARLEY), 1);
        EXPECT_EQ(trade_workshop_count_for_resource(RESOURCE_STRAW), 1);
    }
    // Workers and both inputs stay as the last pass left them; the type alone brings the count to
    // 0.
    g_buildings[5].type = 115;
    EXPECT_EQ(trade_workshop_count_for_resource(RESOURCE_BARLEY), 0) << "a hunting lodge takes nothing in";
    g_buildings[5] = Building{};
}

// The recommended stock comes from the row of the city's population band: below 1000, below 2500, below
// 5000, and from 5000 on; each edge on both sides.
TEST_F(TradePermissionsTest, PopulationBandsPickTheRecommendationRow)
{
    for (int32_t band = 0; band < TRADE_RECOMMEND_ROWS; band++)
        trade_recommendations[band][4] = 100 * (band + 1); // papyrus
    const struct {
        int32_t population, band;
    } cases[] = {{0, 0}, {999, 0}, {1000, 1}, {2499, 1}, {2500, 2}, {4999, 2}, {5000, 3}, {40000, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.population);
        city_current().population = c.population;
        // Targets are stored values, so a change of population shows only after an update. With no
        // requests or goals set, papyrus gets the table's figure alone: 2499 people give 200, 2500
        // give 300.
        trade_stock_targets_update();
        EXPECT_EQ(trade_stock_targets[RESOURCE_PAPYRUS], 100 * (c.band + 1));
    }
}

} // namespace
