// The market buyer's purchase at a granary or storage yard and the porters that carry it home: nothing is
// bought that the source does not hold, and a load reaches only the market that sent for it.
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_market_buyer.h"
#include "figure/figure_store.h"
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

} // namespace
