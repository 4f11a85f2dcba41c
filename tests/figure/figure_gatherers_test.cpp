// Hunters, spears and the gatherers' lodges: the prey a hunter may go for, whom a spear's kill is
// reported to, and the carts that take the lodges' gathered goods away.
#include "figure/figure_action.h"
#include "figure/figure_gatherers.h"
#include "figure/figure_handlers.h"
#include "figure/figure_store.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "sim/building_model.h"
#include "sim/producers.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <cstring>

namespace
{

class GatherersTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        figures_clear_all();
        map_fixture_new(MAP_CLASS_56);
        map_routing_update_land_all();
    }
    void TearDown() override
    {
        figures_clear_all();
        std::memset(g_building_models, 0, sizeof g_building_models);
        SimStateTest::TearDown();
    }
};

// Regression: the prey search compared the reach with a distance left over from an earlier route
// search, not with the way to the prey it found.
TEST_F(GatherersTest, AHunterGoesOnlyForPreyWithinItsReach)
{
    struct Case {
        const char *name;
        int32_t prey_x;
        bool found;
    };
    const Case cases[] = {
        {"near prey", 24, true},
        {"prey at the reach", 30, true},
        {"prey just beyond it", 31, false},
        {"far prey", 40, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t hunter = figure_create(CITY_PLAYER, FIG_HUNTER, 20, 28, 0);
        const int32_t prey = figure_create(CITY_PLAYER, FIG_ANTELOPE, c.prey_x, 28, 0);
        ASSERT_TRUE(hunter && prey);
        EXPECT_EQ(hunter_find_prey(hunter, 20, 28, 10), c.found ? prey : 0);
        TearDown();
    }
}

TEST_F(GatherersTest, PreyKilledOrClaimedByAnotherLodgeIsNotHunted)
{
    const int32_t hunter = figure_create(CITY_PLAYER, FIG_HUNTER, 20, 28, 0);
    figure_array[hunter].home_building = 5;
    const int32_t claimed = figure_create(CITY_PLAYER, FIG_ANTELOPE, 22, 28, 0);
    figure_array[claimed].hunting_lodge = 6;
    const int32_t killed = figure_create(CITY_PLAYER, FIG_ANTELOPE, 23, 28, 0);
    figure_array[killed].action_state = PREY_ACTION_KILLED;
    const int32_t free_prey = figure_create(CITY_PLAYER, FIG_OSTRICH, 26, 28, 0);
    EXPECT_EQ(hunter_find_prey(hunter, 20, 28, 10), free_prey);
    figure_array[claimed].hunting_lodge = 5;
    EXPECT_EQ(hunter_find_prey(hunter, 20, 28, 10), claimed) << "its own lodge's claim";
}

// Regression: a spear reported its kill to whatever figure held its thrower's id, so a figure created
// after the hunter died was sent off to collect the prey.
TEST_F(GatherersTest, ASpearReportsItsKillOnlyToTheHunterThatThrewIt)
{
    for (const bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "the id reused" : "the thrower");
        SetUp();
        const int32_t hunter = figure_create(CITY_PLAYER, FIG_HUNTER, 20, 28, 0);
        figure_array[hunter].action_state = HUNTER_ACTION_THROWING;
        // The spear as a throw leaves it: flying from the hunter's tile, naming its thrower.
        const int32_t spear = figure_create(CITY_PLAYER, FIG_HUNTER_SPEAR, 20, 28, 0);
        ASSERT_GT(spear, 0);
        Figure &s = figure_array[spear];
        s.home_building = static_cast<int16_t>(hunter);
        s.home_sequence = figure_array[hunter].creation_sequence;
        s.destination_x = 20;
        s.destination_y = 28;
        if (reused) {
            figure_delete(hunter);
            ASSERT_EQ(figure_create(CITY_PLAYER, FIG_HUNTER, 30, 28, 0), hunter) << "the id comes back";
            figure_array[hunter].action_state = HUNTER_ACTION_LOOKING;
        }
        const int32_t prey = figure_create(CITY_PLAYER, FIG_ANTELOPE, 20, 28, 0);
        current_figure_id = spear;
        hunter_spear_action();
        EXPECT_EQ(figure_array[prey].action_state, PREY_ACTION_KILLED);
        EXPECT_EQ(figure_array[hunter].action_state, reused ? HUNTER_ACTION_LOOKING : HUNTER_ACTION_TO_KILL);
        EXPECT_EQ(figure_array[hunter].destination_building, reused ? 0 : prey);
        TearDown();
    }
}

// Regression: a reed farm holding less than a load sent a full cart, taking its stock below zero.
TEST_F(GatherersTest, ALodgesCartTakesAtMostWhatTheLodgeHolds)
{
    struct Case {
        int32_t type;
        int16_t stock;
        int32_t cart_load; // 0: no cart
        int16_t left;
    };
    const Case cases[] = {
        {BUILD_REED_FARM, 40, 0, 40},   {BUILD_REED_FARM, 75, 75, 0},      {BUILD_REED_FARM, 150, 100, 50},
        {BUILD_LUMBER_MILL, 90, 0, 90}, {BUILD_LUMBER_MILL, 130, 100, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " holding " << c.stock);
        SetUp();
        for (int32_t x = 15; x <= 30; x++)
            terrain_grid[map_grid_offset(x, 27)] |= TERRAIN_ROAD;
        const int32_t lodge = goods_town_building(c.type, 20, 28);
        ASSERT_NE(lodge, 0);
        Building &b = g_buildings[lodge];
        b.goods = c.stock;
        b.acc = 100; // no labour seeker
        producer_generate_walkers(lodge);
        int32_t load = 0;
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            if (figure_array[id].state == FIGURE_STATE_ALIVE && figure_array[id].type == FIG_CART)
                load += figure_array[id].load_amount;
        EXPECT_EQ(load, c.cart_load);
        EXPECT_EQ(b.goods, c.left);
        TearDown();
    }
}

} // namespace
