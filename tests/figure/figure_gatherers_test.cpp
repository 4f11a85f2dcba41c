// Hunters, spears, woodcutters and reed cutters: the prey a hunter may go for, the steps of a hunt and of a
// cutting trip with their timings and yields, whom a spear's kill is reported to, and the carts that take
// the lodges' gathered goods away.
#include "figure/figure_action.h"
#include "figure/figure_gatherers.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_store.h"
#include "map/map_directions.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "sim/building_model.h"
#include "sim/model_files.h"
#include "sim/producers.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <cstring>

namespace
{

// Runs hunters, spears, woodcutters, reed cutters and the lodges' cart step on a small open map
// and checks the state that single ticks leave behind. One fixture sets up the bare world for
// tests that call a search or a handler directly; the one derived from it adds a home building and
// a helper that runs one figure's handler by its type. Everything passes through global arrays and
// grids, so a test writes a figure's action, counters and destination straight into its record,
// ticks, and reads the same record back. Loops over cases call SetUp and TearDown themselves, so
// that figures of one case cannot be found by the next.
class GatherersTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        figures_clear_all();
        map_fixture_new(MAP_CLASS_56);
        // Land routing is worked out from the terrain, so this has to follow the creation of the
        // map.
        map_routing_update_land_all();
    }
    void TearDown() override
    {
        figures_clear_all();
        // The table is a true array, so sizeof covers all of it; a test that needs a model value
        // has to set it after this.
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
    // The hunter stands at x 20 with a reach of 10, and the limit itself still counts: prey at x
    // 30 is 10 steps away and is found, prey at x 31 is 11 away and is not.
    const Case cases[] = {
        {"near prey", 24, true},
        {"prey at the reach", 30, true},
        {"prey just beyond it", 31, false},
        {"far prey", 40, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp before the body and runs TearDown after it, so both
        // must bear being called again.
        SetUp();
        const int32_t hunter = figure_create(CITY_PLAYER, FIG_HUNTER, 20, 28, 0);
        const int32_t prey = figure_create(CITY_PLAYER, FIG_ANTELOPE, c.prey_x, 28, 0);
        ASSERT_TRUE(hunter && prey);
        // The last argument is the reach, and a result of 0 means no prey, which works because
        // figure ids start at 1.
        EXPECT_EQ(hunter_find_prey(hunter, 20, 28, 10), c.found ? prey : 0);
        TearDown();
    }
}

TEST_F(GatherersTest, PreyKilledOrClaimedByAnotherLodgeIsNotHunted)
{
    const int32_t hunter = figure_create(CITY_PLAYER, FIG_HUNTER, 20, 28, 0);
    // The lodge ids 5 and 6 serve only to be compared with the prey's claim; no building is set up
    // behind them.
    figure_array[hunter].home_building = 5;
    const int32_t claimed = figure_create(CITY_PLAYER, FIG_ANTELOPE, 22, 28, 0);
    figure_array[claimed].hunting_lodge = 6;
    const int32_t killed = figure_create(CITY_PLAYER, FIG_ANTELOPE, 23, 28, 0);
    figure_array[killed].action_state = PREY_ACTION_KILLED;
    // This is the farthest of the three, 6 steps against 2 and 3, so it can be the answer only if
    // both nearer animals are passed over.
    const int32_t free_prey = figure_create(CITY_PLAYER, FIG_OSTRICH, 26, 28, 0);
    EXPECT_EQ(hunter_find_prey(hunter, 20, 28, 10), free_prey);
    // Once the claim names the hunter's own lodge, the antelope 2 steps away is allowed again and
    // wins over the ostrich at 6.
    figure_array[claimed].hunting_lodge = 5;
    EXPECT_EQ(hunter_find_prey(hunter, 20, 28, 10), claimed) << "its own lodge's claim";
}

// Regression: a spear reported its kill to whatever figure held its thrower's id, so a figure created
// after the hunter died was sent off to collect the prey.
TEST_F(GatherersTest, ASpearReportsItsKillOnlyToTheHunterThatThrewIt)
{
    // The spear knows its thrower by id and by creation sequence. The first case leaves both
    // matching; the second keeps the id but gives it to a new figure with another sequence.
    for (const bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "the id reused" : "the thrower");
        SetUp();
        const int32_t hunter = figure_create(CITY_PLAYER, FIG_HUNTER, 20, 28, 0);
        figure_array[hunter].action_state = HUNTER_ACTION_THROWING;
        // The spear as a throw leaves it: flying from the hunter's tile, naming its thrower.
        const int32_t spear = figure_create(CITY_PLAYER, FIG_HUNTER_SPEAR, 20, 28, 0);
        ASSERT_GT(spear, 0);
        Figure &s = figure_array[spear];
        // For a spear, home_building holds the id of the figure that threw it, not of a building.
        s.home_building = static_cast<int16_t>(hunter);
        // Ids are used again after a figure is deleted, so the sequence number is what tells the
        // thrower from a later figure in the same slot.
        s.home_sequence = figure_array[hunter].creation_sequence;
        s.destination_x = 20;
        s.destination_y = 28;
        if (reused) {
            figure_delete(hunter);
            // The case means something only if the new hunter gets the old id, so the test stops
            // here if the store hands out another one.
            ASSERT_EQ(figure_create(CITY_PLAYER, FIG_HUNTER, 30, 28, 0), hunter) << "the id comes back";
            // A wrongly delivered report would change this to HUNTER_ACTION_TO_KILL, so the
            // starting action must be a different one.
            figure_array[hunter].action_state = HUNTER_ACTION_LOOKING;
        }
        // The prey shares the spear's tile, so a single tick of the spear is enough for the hit.
        const int32_t prey = figure_create(CITY_PLAYER, FIG_ANTELOPE, 20, 28, 0);
        current_figure_id = spear;
        hunter_spear_action();
        EXPECT_EQ(figure_array[prey].action_state, PREY_ACTION_KILLED);
        // The prey dies in both cases; only the report differs. The true thrower is sent to the
        // kill with the prey's id as its destination, while the newcomer keeps looking and its
        // destination stays 0.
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
    // Load and remainder add up to the stock in each row, for example 100 + 50 = 150. A reed farm
    // already sends a part load of 75, while a lumber mill holding 90 sends nothing, and no cart
    // takes more than 100.
    const Case cases[] = {
        {BUILD_REED_FARM, 40, 0, 40},   {BUILD_REED_FARM, 75, 75, 0},      {BUILD_REED_FARM, 150, 100, 50},
        {BUILD_LUMBER_MILL, 90, 0, 90}, {BUILD_LUMBER_MILL, 130, 100, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " holding " << c.stock);
        SetUp();
        // The road runs along row 27, right beside the building placed at row 28, so that a cart
        // has somewhere to step out.
        for (int32_t x = 15; x <= 30; x++)
            terrain_grid[map_grid_offset(x, 27)] |= TERRAIN_ROAD;
        const int32_t lodge = goods_town_building(c.type, 20, 28);
        ASSERT_NE(lodge, 0);
        Building &b = g_buildings[lodge];
        b.goods = c.stock;
        b.acc = 100; // no labour seeker
        producer_generate_walkers(lodge);
        int32_t load = 0;
        // Adding up the loads of all live carts gives 0 when none was sent, and would also show a
        // second cart as too large a total.
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            if (figure_array[id].state == FIGURE_STATE_ALIVE && figure_array[id].type == FIG_CART)
                load += figure_array[id].load_amount;
        EXPECT_EQ(load, c.cart_load);
        EXPECT_EQ(b.goods, c.left);
        TearDown();
    }
}

// A gatherer of a building in use at (20, 30) (home id 7 of the type), standing at (20, 28) on open
// ground; one tick of its handler at a time.
class GathererTrip : public GatherersTest
{
  protected:
    void SetUp() override
    {
        GatherersTest::SetUp();
        kept_climate = scenario_record.climate;
        for (int32_t type : {FIG_HUNTER, FIG_LUMBERJACK, FIG_REED_CUTTER}) {
            kept_speed[type] = g_figure_type_properties[type].speed_class;
            g_figure_type_properties[type].speed_class = 6; // one sub-step a tick
        }
    }
    void TearDown() override
    {
        scenario_record.climate = kept_climate;
        for (int32_t type : {FIG_HUNTER, FIG_LUMBERJACK, FIG_REED_CUTTER})
            g_figure_type_properties[type].speed_class = kept_speed[type];
        GatherersTest::TearDown();
    }
    // Puts the figure straight into the wanted action, without playing the steps before it. The
    // home's access tile (20, 29) is one row from the figure's tile (20, 28), so a destination_y
    // of 29 in the tests means it is on its way to its own door.
    int32_t make(int32_t type, int32_t home_type, uint8_t action)
    {
        Building &home = place(HOME, static_cast<int16_t>(home_type));
        home.x = 20;
        home.y = 30;
        home.size = 2;
        home.access_x = 20;
        home.access_y = 29;
        const int32_t id = figure_create(CITY_PLAYER, type, 20, 28, 0);
        Figure &f = figure_array[id];
        f.home_building = HOME;
        f.action_state = action;
        return id;
    }
    static void tick(int32_t id)
    {
        // Handlers take no argument and work on the figure named by current_figure_id, so it must
        // be set before the call. Afterwards it is parked at MAX_FIGURES, one past the last usable
        // id, so that it names no figure between ticks.
        current_figure_id = id;
        figure_type_handlers[figure_array[id].type]();
        current_figure_id = MAX_FIGURES;
    }
    // The figure stands on its destination one sub-step before the tile centre, so that its next move
    // arrives.
    static void about_to_arrive(int32_t id)
    {
        Figure &f = figure_array[id];
        f.destination_x = f.tile_x;
        f.destination_y = f.tile_y;
        // This depends on the single sub-step a tick chosen in SetUp: 14 becomes 15, a whole tile,
        // and the handler sees the arrival within that same tick.
        f.tile_progress = 14;
    }

    // The building slot of the home; a hunter's claim writes the same number into the prey's
    // hunting_lodge.
    static constexpr int32_t HOME = 7;
    uint8_t kept_climate = 0;
    uint8_t kept_speed[FIG_TYPE_COUNT] = {};
};

TEST_F(GathererTrip, AGathererWhoseHomeIsGoneEnds)
{
    struct Case {
        int32_t type, home_type;
        uint8_t action;
    };
    const Case cases[] = {{FIG_HUNTER, BUILD_HUNTING_LODGE, HUNTER_ACTION_STALKING},
                          {FIG_LUMBERJACK, BUILD_LUMBER_MILL, GATHERER_ACTION_CUTTING},
                          {FIG_REED_CUTTER, BUILD_REED_FARM, GATHERER_ACTION_CUTTING}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        const int32_t id = make(c.type, c.home_type, c.action);
        // The first tick, with the home still in use, shows that the action alone does not end the
        // figure, so the death after the next tick comes from the building's state.
        tick(id);
        EXPECT_EQ(figure_array[id].state, FIGURE_STATE_ALIVE);
        g_buildings[HOME].state = BUILDING_STATE_REMOVE;
        tick(id);
        EXPECT_EQ(figure_array[id].state, FIGURE_STATE_DEAD);
        TearDown();
    }
}

TEST_F(GathererTrip, AHunterLeavesTheLodgeWhenItsDelayRunsOut)
{
    const int32_t id = make(FIG_HUNTER, BUILD_HUNTING_LODGE, HUNTER_ACTION_IN_LODGE);
    Figure &f = figure_array[id];
    // A delay of 2 holds the hunter for one tick and lets it out on the second.
    f.wait_ticks = 2;
    tick(id);
    EXPECT_EQ(f.action_state, HUNTER_ACTION_IN_LODGE);
    EXPECT_EQ(f.draw_apart, 1);
    EXPECT_EQ(f.image_id, 0) << "not drawn inside";
    tick(id);
    EXPECT_EQ(f.action_state, HUNTER_ACTION_LOOKING);
    EXPECT_EQ(f.anim_frame, 0);
}

TEST_F(GathererTrip, AHunterWithoutPreyWalksHomeAndEndsAtItsDoor)
{
    // No prey exists in either case. With the door moved to row 28 the hunter already stands on
    // it, so the tick that turns it homeward also ends it; with the door at row 29 it still has a
    // tile to walk and stays alive.
    for (bool at_door : {false, true}) {
        SCOPED_TRACE(at_door);
        SetUp();
        const int32_t id = make(FIG_HUNTER, BUILD_HUNTING_LODGE, HUNTER_ACTION_LOOKING);
        Figure &f = figure_array[id];
        if (at_door)
            g_buildings[HOME].access_y = 28;
        f.wait_ticks = 2;
        tick(id);
        EXPECT_EQ(f.action_state, HUNTER_ACTION_LOOKING) << "it looks once its wait runs below 1";
        tick(id);
        EXPECT_EQ(f.action_state, HUNTER_ACTION_GOING_HOME);
        EXPECT_EQ(f.destination_x, 20);
        EXPECT_EQ(f.destination_y, at_door ? 28 : 29);
        EXPECT_EQ(f.state, at_door ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        TearDown();
    }
}

TEST_F(GathererTrip, AStalkingHunterThrowsOnlyFromWithinTwoTiles)
{
    // Prey at all three distances is chosen and claimed for the lodge, but only 1 and 2 tiles are
    // close enough to throw; at 3 the hunter goes on stalking.
    for (int32_t dx : {1, 2, 3}) {
        SCOPED_TRACE(dx);
        SetUp();
        const int32_t id = make(FIG_HUNTER, BUILD_HUNTING_LODGE, HUNTER_ACTION_STALKING);
        const int32_t prey = figure_create(CITY_PLAYER, FIG_ANTELOPE, 20 + dx, 28, 0);
        Figure &f = figure_array[id];
        // Arriving at its target tile is what makes the hunter decide between throwing and
        // stalking on, so one tick shows the choice.
        about_to_arrive(id);
        tick(id);
        EXPECT_EQ(f.destination_building, prey);
        EXPECT_EQ(figure_array[prey].hunting_lodge, HOME);
        EXPECT_EQ(f.action_state, dx < 3 ? HUNTER_ACTION_THROWING : HUNTER_ACTION_STALKING);
        if (dx < 3) {
            // The prey is at a higher x on the same row, so the hunter must have turned east to
            // face it before the throw.
            EXPECT_EQ(f.direction, DIR_EAST);
        }
        TearDown();
    }
}

// While stalking, the hunter looks again on each frame wrap, and takes prey only within 6 steps.
TEST_F(GathererTrip, AStalkingHunterTakesPreyWithinSixSteps)
{
    for (const auto &[steps, found] : {std::pair{6, true}, std::pair{7, false}}) {
        SCOPED_TRACE(steps);
        SetUp();
        const int32_t id = make(FIG_HUNTER, BUILD_HUNTING_LODGE, HUNTER_ACTION_STALKING);
        const int32_t prey = figure_create(CITY_PLAYER, FIG_ANTELOPE, 20 + steps, 28, 0);
        Figure &f = figure_array[id];
        f.terrain_usage = 3;
        f.destination_x = 20;
        // Eight tiles off, so the hunter cannot arrive on this tick and the frame wrap is the only
        // thing that makes it look.
        f.destination_y = 20; // still on its way elsewhere
        f.anim_frame = 11;    // wraps on this tick
        tick(id);
        // Both checks compare a bool with found, so at 7 steps they demand that the prey was
        // neither taken as destination nor claimed.
        EXPECT_EQ(f.destination_building == prey, found);
        EXPECT_EQ(figure_array[prey].hunting_lodge == HOME, found) << "claimed for the lodge";
        TearDown();
    }
}

// The throw's wait counter starts at 0: nine ticks pass without a spear and the tenth releases it.
TEST_F(GathererTrip, TheSpearLeavesOnTheTenthTickOfTheThrowAndTheHunterGivesUpAfter300)
{
    const int32_t id = make(FIG_HUNTER, BUILD_HUNTING_LODGE, HUNTER_ACTION_THROWING);
    Figure &f = figure_array[id];
    f.destination_x = 22;
    f.destination_y = 28;
    // Counts the live spears in the whole store, so two thrown at once would fail the test as
    // surely as none.
    auto spears = [] {
        int32_t n = 0;
        for (int32_t i = 1; i < MAX_FIGURES; i++)
            n += figure_array[i].state == FIGURE_STATE_ALIVE && figure_array[i].type == FIG_HUNTER_SPEAR;
        return n;
    };
    for (int32_t t = 0; t < 9; t++)
        tick(id);
    EXPECT_EQ(spears(), 0);
    tick(id);
    EXPECT_EQ(spears(), 1) << "thrown at wait 9";
    // Jumps to the limit instead of playing the ticks out; the next tick passes it and the hunter
    // looks for prey again.
    f.wait_ticks = 300;
    tick(id);
    EXPECT_EQ(f.action_state, HUNTER_ACTION_LOOKING);
}

TEST_F(GathererTrip, TheKillIsCollectedOnlyWhereItLies)
{
    struct Case {
        const char *name;
        int32_t prey_x;
        uint8_t prey_action;
        uint8_t action;
        int16_t wait;
    };
    // Only a killed animal on the hunter's own tile is taken. In the other two rows the hunter
    // goes back to looking with a wait of 20, so it does not search again at once.
    const Case cases[] = {
        {"the kill on the hunter's tile", 20, PREY_ACTION_KILLED, HUNTER_ACTION_BUTCHERING, 0},
        {"the prey alive", 20, 1, HUNTER_ACTION_LOOKING, 20},
        {"the kill elsewhere", 21, PREY_ACTION_KILLED, HUNTER_ACTION_LOOKING, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = make(FIG_HUNTER, BUILD_HUNTING_LODGE, HUNTER_ACTION_TO_KILL);
        const int32_t prey = figure_create(CITY_PLAYER, FIG_OSTRICH, c.prey_x, 28, 0);
        figure_array[prey].action_state = c.prey_action;
        Figure &f = figure_array[id];
        f.destination_building = static_cast<int16_t>(prey);
        // The destination becomes the hunter's own tile (20, 28), so in the last case it arrives
        // there while the kill lies one tile away at x 21.
        about_to_arrive(id);
        tick(id);
        EXPECT_EQ(f.action_state, c.action);
        EXPECT_EQ(f.wait_ticks, c.wait);
        // The prey's figure ends when butchering begins, not when it is finished, so the carcass
        // cannot be collected twice.
        EXPECT_EQ(figure_array[prey].state,
                  c.action == HUNTER_ACTION_BUTCHERING ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        TearDown();
    }
}

TEST_F(GathererTrip, ButcheringTakesOneTickInTheFirstClimateAndNineteenInTheOthers)
{
    for (uint8_t climate : {0, 1, 2}) {
        SCOPED_TRACE(int{climate});
        SetUp();
        scenario_record.climate = climate;
        const int32_t id = make(FIG_HUNTER, BUILD_HUNTING_LODGE, HUNTER_ACTION_BUTCHERING);
        int32_t ticks = 0;
        // The bound of 50 ends the loop even if the action never changes. The tick that changes
        // the action is counted too, which makes the totals 1 and 19.
        while (figure_array[id].action_state == HUNTER_ACTION_BUTCHERING && ticks < 50) {
            tick(id);
            ticks++;
        }
        EXPECT_EQ(ticks, climate == 0 ? 1 : 19);
        EXPECT_EQ(figure_array[id].action_state, HUNTER_ACTION_CARRYING);
        EXPECT_EQ(figure_array[id].destination_y, 29) << "to the lodge's door";
        TearDown();
    }
}

TEST_F(GathererTrip, EachGathererBringsItsYieldHome)
{
    struct Case {
        int32_t type, home_type;
        uint8_t carrying;
        int16_t yield;
    };
    const Case cases[] = {{FIG_HUNTER, BUILD_HUNTING_LODGE, HUNTER_ACTION_CARRYING, 100},
                          {FIG_LUMBERJACK, BUILD_LUMBER_MILL, GATHERER_ACTION_CARRYING, 25},
                          {FIG_REED_CUTTER, BUILD_REED_FARM, GATHERER_ACTION_CARRYING, 50}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        const int32_t id = make(c.type, c.home_type, c.carrying);
        // Starting from 10 shows that the yield is added to the stock and does not replace it: 110
        // for the hunter, 35 for the woodcutter, 60 for the reed cutter.
        g_buildings[HOME].goods = 10;
        // The figure arrives on its own tile, not at the door: reaching the destination while
        // carrying is enough to deliver the load and end the trip.
        about_to_arrive(id);
        tick(id);
        EXPECT_EQ(figure_array[id].state, FIGURE_STATE_DEAD);
        EXPECT_EQ(g_buildings[HOME].goods, 10 + c.yield);
        TearDown();
    }
}

TEST_F(GathererTrip, CuttingTakes301TicksThenTheTileIsBareAndTheCutterCarriesHome)
{
    for (int32_t type : {FIG_LUMBERJACK, FIG_REED_CUTTER}) {
        SCOPED_TRACE(type);
        SetUp();
        const int32_t id =
            make(type, type == FIG_LUMBERJACK ? BUILD_LUMBER_MILL : BUILD_REED_FARM, GATHERER_ACTION_CUTTING);
        Figure &f = figure_array[id];
        vegetation_growth_grid[f.grid_offset] = 255;
        // Starts near the end of the count: the first tick makes it 300 and the cutter goes on,
        // the second makes it 301 and the cut is done. From 0 that is 301 ticks.
        f.wait_ticks = 299;
        tick(id);
        EXPECT_EQ(f.action_state, GATHERER_ACTION_CUTTING);
        EXPECT_EQ(vegetation_growth_grid[f.grid_offset], 255);
        tick(id);
        EXPECT_EQ(f.action_state, GATHERER_ACTION_CARRYING);
        // The growth drops from 255 to 0 only when the cut completes, so a cutter that ends
        // earlier leaves the tile fully grown.
        EXPECT_EQ(vegetation_growth_grid[f.grid_offset], 0);
        EXPECT_EQ(f.destination_x, 20);
        EXPECT_EQ(f.destination_y, 29);
        TearDown();
    }
}

TEST_F(GathererTrip, ACutterStartsOnlyOnAFullyGrownTileNobodyCuts)
{
    struct Case {
        const char *name;
        uint8_t growth;
        bool other_cutting;
        bool cuts;
    };
    // 255 is the highest value a growth byte can hold, and 254 is already refused. A full-grown
    // tile is refused as well while another figure of the same type is cutting on it.
    const Case cases[] = {
        {"fully grown", 255, false, true},
        {"not quite grown", 254, false, false},
        {"someone cutting there", 255, true, false},
    };
    for (int32_t type : {FIG_LUMBERJACK, FIG_REED_CUTTER}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << type << " " << c.name);
            SetUp();
            int32_t other = 0;
            if (c.other_cutting) {
                other = figure_create(CITY_PLAYER, type, 20, 28, 0);
                figure_array[other].action_state = GATHERER_ACTION_CUTTING;
            }
            const int32_t id = make(type, type == FIG_LUMBERJACK ? BUILD_LUMBER_MILL : BUILD_REED_FARM,
                                    GATHERER_ACTION_WALKING);
            Figure &f = figure_array[id];
            vegetation_growth_grid[f.grid_offset] = c.growth;
            // The tile is judged on arrival, not when the trip was planned, so a cutter can find
            // its target taken and has to look again.
            about_to_arrive(id);
            tick(id);
            EXPECT_EQ(f.action_state, c.cuts ? GATHERER_ACTION_CUTTING : GATHERER_ACTION_LOOKING);
            EXPECT_EQ(f.wait_ticks, 0);
            TearDown();
        }
    }
}

TEST_F(GathererTrip, AWoodcutterWithoutARouteCollapsesAndAReedCutterEnds)
{
    for (int32_t type : {FIG_LUMBERJACK, FIG_REED_CUTTER}) {
        for (uint8_t action : {GATHERER_ACTION_WALKING, GATHERER_ACTION_CARRYING}) {
            SCOPED_TRACE(testing::Message() << type << " in action " << int{action});
            SetUp();
            const int32_t id =
                make(type, type == FIG_LUMBERJACK ? BUILD_LUMBER_MILL : BUILD_REED_FARM, action);
            Figure &f = figure_array[id];
            // The water fills row 40 across all 56 columns, between the figure on row 28 and its
            // destination on row 50, so there is no way round.
            for (int32_t x = 0; x < 56; x++)
                terrain_grid[map_grid_offset(x, 40)] = TERRAIN_WATER; // cuts the map in two
            // Without this rebuild the route search would still see the land as it was before the
            // water.
            map_routing_update_land_all();
            f.destination_x = 20;
            f.destination_y = 50;
            // The last sub-step of a tile: the next move reaches the centre, where the figure
            // needs a route for its next step and finds none.
            f.tile_progress = 14;
            tick(id);
            // Makes sure the missing route is really what the figure met; the checks below would
            // otherwise prove nothing about it.
            ASSERT_EQ(f.direction, FIGURE_DIRECTION_NO_ROUTE);
            if (type == FIG_LUMBERJACK) {
                // The woodcutter stays in the store, alive but in its dying action, whereas the
                // reed cutter is marked dead within the same tick.
                EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
                EXPECT_EQ(f.action_state, FIGURE_ACTION_DYING);
            } else {
                EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
            }
            TearDown();
        }
    }
}

TEST_F(GathererTrip, TheCuttersLookForWorkOnTheirOwnClocks)
{
    // The woodcutter counts its wait down and looks below 1; the reed cutter counts up and looks above
    // 10. With nothing grown anywhere both end when they look.
    const int32_t jack = make(FIG_LUMBERJACK, BUILD_LUMBER_MILL, GATHERER_ACTION_LOOKING);
    // Counting down, 2 becomes 1 and the woodcutter waits on; the next tick makes it 0, below 1,
    // and it looks.
    figure_array[jack].wait_ticks = 2;
    tick(jack);
    EXPECT_EQ(figure_array[jack].state, FIGURE_STATE_ALIVE);
    tick(jack);
    EXPECT_EQ(figure_array[jack].state, FIGURE_STATE_DEAD);

    SetUp();
    const int32_t reed = make(FIG_REED_CUTTER, BUILD_REED_FARM, GATHERER_ACTION_LOOKING);
    // Counting up, 9 becomes 10, which is not yet above 10; the next tick makes it 11 and the reed
    // cutter looks.
    figure_array[reed].wait_ticks = 9;
    tick(reed);
    EXPECT_EQ(figure_array[reed].state, FIGURE_STATE_ALIVE);
    tick(reed);
    EXPECT_EQ(figure_array[reed].state, FIGURE_STATE_DEAD);

    SetUp();
    const int32_t restarted = make(FIG_LUMBERJACK, BUILD_LUMBER_MILL, 3);
    tick(restarted);
    EXPECT_EQ(figure_array[restarted].action_state, GATHERER_ACTION_LOOKING);
    EXPECT_EQ(figure_array[restarted].wait_ticks, 10) << "a woodcutter in an unknown action waits 10";
}

TEST_F(GathererTrip, TheReedCuttersCuttingAnimationHasFifteenFrames)
{
    const int32_t id = make(FIG_REED_CUTTER, BUILD_REED_FARM, GATHERER_ACTION_CUTTING);
    Figure &f = figure_array[id];
    // Frames run from 0 to 14 while cutting, so 13 goes to 14 and then back to 0.
    f.anim_frame = 13;
    tick(id);
    EXPECT_EQ(f.anim_frame, 14);
    tick(id);
    EXPECT_EQ(f.anim_frame, 0);
    f.action_state = GATHERER_ACTION_CARRYING;
    // The frame limit depends on the action: 11 would go on to 12 while cutting, but it is the
    // last frame of the walk.
    f.anim_frame = 11;
    f.destination_x = 20;
    f.destination_y = 29;
    tick(id);
    EXPECT_EQ(f.anim_frame, 0) << "walking frames wrap after 11";
}

TEST_F(GathererTrip, ASpearFliesThreeSubStepsATickFor104TicksAtMost)
{
    const int32_t spear = figure_create(CITY_PLAYER, FIG_HUNTER_SPEAR, 20, 28, 0);
    Figure &s = figure_array[spear];
    // The target is 400 fine units away, and 104 ticks of 3 units cover only 312, so the spear is
    // ended by its time limit and not by arriving.
    figure_set_cross_country_target(spear, s.precise_x, s.precise_y, s.precise_x + 400, s.precise_y, true);
    const int16_t x0 = s.precise_x;
    tick(spear);
    EXPECT_EQ(s.precise_x, x0 + 3);
    // For a spear, tile_progress counts the ticks of flight: this tick makes it 104, which is
    // still allowed, and the next makes it 105 and ends the spear.
    s.tile_progress = 103;
    tick(spear);
    EXPECT_EQ(s.state, FIGURE_STATE_ALIVE);
    tick(spear);
    EXPECT_EQ(s.state, FIGURE_STATE_DEAD) << "past 104 ticks of flight";
}

TEST_F(GathererTrip, ASpearHitsTheAntelopeBeforeTheBirdsAndTheOstrich)
{
    // The antelope is created last of the three and has the highest id, so a search that simply
    // took the lowest id would hit the ostrich instead.
    const int32_t ostrich = figure_create(CITY_PLAYER, FIG_OSTRICH, 20, 28, 0);
    const int32_t birds = figure_create(CITY_PLAYER, FIG_BIRDS, 20, 28, 0);
    const int32_t antelope = figure_create(CITY_PLAYER, FIG_ANTELOPE, 20, 28, 0);
    const int32_t spear = figure_create(CITY_PLAYER, FIG_HUNTER_SPEAR, 20, 28, 0);
    Figure &s = figure_array[spear];
    figure_set_cross_country_target(spear, s.precise_x, s.precise_y, s.precise_x + 1, s.precise_y, true);
    tick(spear);
    EXPECT_EQ(figure_array[antelope].action_state, PREY_ACTION_KILLED);
    // One spear kills one animal: the others on the tile are untouched, and the spear ends with
    // its hit.
    EXPECT_NE(figure_array[birds].action_state, PREY_ACTION_KILLED);
    EXPECT_NE(figure_array[ostrich].action_state, PREY_ACTION_KILLED);
    EXPECT_EQ(s.state, FIGURE_STATE_DEAD);
}

TEST_F(GathererTrip, ASpearThatMissesSendsItsHunterBackToLooking)
{
    const int32_t hunter = make(FIG_HUNTER, BUILD_HUNTING_LODGE, HUNTER_ACTION_THROWING);
    const int32_t spear = figure_create(CITY_PLAYER, FIG_HUNTER_SPEAR, 20, 28, 0);
    Figure &s = figure_array[spear];
    s.home_building = static_cast<int16_t>(hunter);
    // The sequence must match the hunter's, or the spear's report of the miss would not be
    // accepted as meant for this figure.
    s.home_sequence = figure_array[hunter].creation_sequence;
    // A target 3 units away is exactly one tick of flight, and with no prey on the map the spear
    // can only miss.
    figure_set_cross_country_target(spear, s.precise_x, s.precise_y, s.precise_x + 3, s.precise_y, true);
    tick(spear);
    EXPECT_EQ(s.state, FIGURE_STATE_ALIVE) << "three sub-steps reach the target, the report comes after";
    tick(spear);
    EXPECT_EQ(s.state, FIGURE_STATE_DEAD);
    EXPECT_EQ(figure_array[hunter].action_state, HUNTER_ACTION_LOOKING);
}

} // namespace
