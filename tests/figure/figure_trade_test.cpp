// Caravans, trade ships and dockers: how long each waits at each step, when a ship may leave its dock,
// what the dock's activity shows, and the ship's pictures.
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_store.h"
#include "figure/figure_trade.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/scenario_record.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/distinct_sprite_groups.h"

namespace
{

// Index into g_buildings, and also the value that home_building and destination_building hold in
// these tests.
constexpr int32_t DOCK = 5;
constexpr int32_t YARD = 6;

// A staffed dock (building 5) and a storage yard (building 6) as records only, no map buildings.
class TradeFigures : public SimStateTest
{
  protected:
    // The table tests call this by hand for every row, on top of the call the test framework
    // makes, so it has to build the whole scene again from any state. A second call must not add
    // to the first: figures are cleared and both buildings are placed at the same indices.
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        figures_clear_all();
        Building &dock = place(DOCK, BUILD_DOCK);
        // Staffing matters to the code under test: rows that set workers to 0 expect a ship to be
        // released and a caravan to give up its yard.
        dock.workers = 5;
        dock.x = 20;
        dock.y = 20;
        dock.size = 3;
        // The same tile as the default position in make(), so a figure made without coordinates
        // stands at the dock's access point.
        dock.access_x = 21;
        dock.access_y = 19;
        Building &yard = place(YARD, BUILD_WAREHOUSE);
        yard.workers = 6;
        yard.x = 10;
        yard.y = 10;
        yard.size = 3;
    }
    void TearDown() override
    {
        figures_clear_all();
        SimStateTest::TearDown();
    }
    // Sets the action state directly, so a test can start a figure in the middle of its routine
    // without playing the steps before it. Fields that the state relies on, such as a destination,
    // are left for the caller to fill in.
    static int32_t make(int32_t type, uint8_t action, int32_t x = 21, int32_t y = 19)
    {
        const int32_t id = figure_create(CITY_PLAYER, type, x, y, 0);
        figure_array[id].action_state = action;
        return id;
    }
    // Links the docker both ways: the figure names the dock as its home, and the dock lists the
    // figure in its first free walker slot. Slots fill in call order, which is what lets a test
    // decide which docker counts as the first. With no slot free the docker would exist but stay
    // off the dock's list.
    static int32_t docker(uint8_t action)
    {
        const int32_t id = make(FIG_DOCKER, action);
        figure_array[id].home_building = DOCK;
        for (int16_t &slot : g_buildings[DOCK].walker_ids)
            if (!slot) {
                slot = static_cast<int16_t>(id);
                break;
            }
        return id;
    }
    // Runs one figure's handler once, through the table indexed by its type. The handler gets no
    // argument and finds its figure through the global current_figure_id, so that must be set
    // first. Other figures do not advance, which keeps tick counts exact.
    static void tick(int32_t id)
    {
        current_figure_id = id;
        figure_type_handlers[figure_array[id].type]();
        // Moves the global off the figure just run, so that later calls in the test do not find it
        // still selected.
        current_figure_id = MAX_FIGURES;
    }
};

// Dockers are looked at in slot order and the first busy one decides. States 9, 11, 14 and 15 give
// 1, and 10, 12, 13 and 16 give 2. So {9, 13} gives 1 while {13, 9} gives 2. State 8 is passed
// over, and so is 17: {17, 15} gives 1 because of the second docker.
TEST_F(TradeFigures, TheDocksActivityFollowsItsFirstBusyDocker)
{
    struct Case {
        uint8_t first, second;
        int32_t activity;
    };
    // clang-format off
    const Case cases[] = {
        {8, 8, 0},
        {9, 8, 1}, {11, 8, 1}, {14, 8, 1}, {15, 8, 1},
        {10, 8, 2}, {12, 8, 2}, {13, 8, 2}, {16, 8, 2},
        {8, 13, 2}, {9, 13, 1}, {13, 9, 2}, {17, 15, 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "dockers in " << int{c.first} << " and " << int{c.second});
        // A new scene for each row, since dockers left from the row before would hold the first
        // slots and decide the answer.
        SetUp();
        const int32_t ship = make(FIG_JUNK, 9);
        figure_array[ship].destination_building = DOCK;
        docker(c.first);
        docker(c.second);
        EXPECT_EQ(figure_dest_dock_activity(ship), c.activity);
        TearDown();
    }
    const int32_t ship = make(FIG_JUNK, 9);
    figure_array[ship].destination_building = YARD;
    EXPECT_EQ(figure_dest_dock_activity(ship), 1) << "heading for no dock";
}

// Only checks that find every docker idle are counted. Nine of them bring idle_checks to 9 and
// still hold the ship; the tenth lets it go.
TEST_F(TradeFigures, ADockedShipLeavesAfterItsTenthCheckWithEveryDockerIdle)
{
    const int32_t ship = make(FIG_JUNK, 10);
    figure_array[ship].destination_building = DOCK;
    g_buildings[DOCK].boat_id = static_cast<int16_t>(ship);
    const int32_t a = docker(8);
    docker(8);
    for (int32_t check = 1; check < 10; check++)
        EXPECT_FALSE(trade_ship_done_at_dock(ship)) << check;
    // A check that meets a busy docker neither adds to the count nor clears it: it stays at 9, so
    // a single idle check afterwards is enough.
    figure_array[a].action_state = 9;
    EXPECT_FALSE(trade_ship_done_at_dock(ship)) << "a busy docker holds the ship";
    EXPECT_EQ(figure_array[ship].idle_checks, 9);
    figure_array[a].action_state = 8;
    EXPECT_TRUE(trade_ship_done_at_dock(ship));
    // The check that releases the ship leaves the counter at 11, not 10.
    EXPECT_EQ(figure_array[ship].idle_checks, 11);

    g_buildings[DOCK].workers = 0;
    // Put back to zero so that the release below can come only from the missing workers and not
    // from the count reached above.
    figure_array[ship].idle_checks = 0;
    EXPECT_TRUE(trade_ship_done_at_dock(ship)) << "an unstaffed dock lets the ship go at once";
}

// The first two rows keep the dock, one for each building type accepted. Each later row breaks a
// single condition (state, type, staff or registered ship), so a failure points to the condition
// that is no longer checked.
TEST_F(TradeFigures, AShipHasLostItsDockWhenTheDockNoLongerHoldsIt)
{
    struct Case {
        const char *name;
        uint8_t state;
        int16_t type;
        int16_t workers;
        bool registered;
        bool lost;
    };
    const Case cases[] = {
        {"its dock", BUILDING_STATE_IN_USE, BUILD_DOCK, 5, true, false},
        {"the second kind of dock", BUILDING_STATE_IN_USE, 192, 5, true, false},
        {"the dock removed", BUILDING_STATE_REMOVE, BUILD_DOCK, 5, true, true},
        {"no dock", BUILDING_STATE_IN_USE, BUILD_FISHING_WHARF, 5, true, true},
        {"the dock unstaffed", BUILDING_STATE_IN_USE, BUILD_DOCK, 0, true, true},
        {"another ship registered", BUILDING_STATE_IN_USE, BUILD_DOCK, 5, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t ship = make(FIG_JUNK, 10);
        figure_array[ship].destination_building = DOCK;
        Building &dock = g_buildings[DOCK];
        dock.state = c.state;
        dock.type = c.type;
        dock.workers = c.workers;
        // Any id other than the ship's own will do; no figure has to exist under it.
        dock.boat_id = static_cast<int16_t>(c.registered ? ship : ship + 1);
        EXPECT_EQ(trade_ship_lost_dock(ship), c.lost);
        TearDown();
    }
}

// The wait has to go past 20, not just reach it: ticks 1 to 20 keep state 8 and the 21st moves the
// caravan on. With no yard to trade with, it takes the city's exit point as its destination and
// its wait starts again from 0.
TEST_F(TradeFigures, ACaravanStaysHiddenForTwentyTicksThenLeavesWithoutAYard)
{
    CityRecord &city = city_current();
    city.exit_x = 3;
    city.exit_y = 4;
    const int32_t id = make(FIG_CARAVAN, 8);
    Figure &f = figure_array[id];
    for (int32_t t = 1; t <= 20; t++) {
        tick(id);
        // An assertion that ends the test, because once the state has changed early the remaining
        // ticks would only repeat the failure.
        ASSERT_EQ(f.action_state, 8) << t;
        EXPECT_EQ(f.draw_apart, 1);
        EXPECT_EQ(f.anim_frame, 0);
    }
    tick(id);
    EXPECT_EQ(f.action_state, 11) << "no yard trades with it";
    EXPECT_EQ(f.destination_x, 3);
    EXPECT_EQ(f.destination_y, 4);
    EXPECT_EQ(f.wait_ticks, 0);
}

// A caravan in state 9 keeps going while its yard is staffed and falls back to state 8 when it is
// not.
TEST_F(TradeFigures, ACaravanWhoseYardClosesChoosesAgainNextTick)
{
    for (bool staffed : {true, false}) {
        SCOPED_TRACE(staffed);
        SetUp();
        const int32_t id = make(FIG_CARAVAN, 9);
        Figure &f = figure_array[id];
        f.destination_building = YARD;
        f.destination_x = 10;
        f.destination_y = 9;
        g_buildings[YARD].workers = staffed ? 6 : 0;
        tick(id);
        EXPECT_EQ(f.action_state, staffed ? 9 : 8);
        if (!staffed) {
            // State 8 acts once its wait passes 20, so starting it at 20 makes the very next tick
            // choose again. Starting from 0 would cost the caravan another full wait.
            EXPECT_EQ(f.wait_ticks, 20);
        }
        TearDown();
    }
}

TEST_F(TradeFigures, AShipWaitsTwentyTicksOnArrivalThenLeavesWithoutADock)
{
    // Differs from the tile the ship is made on, so finding 7, 8 as the destination shows that the
    // exit point was copied.
    scenario_record.river_exit_point = {7, 8};
    g_buildings[DOCK].state = BUILDING_STATE_FREE; // no dock in the city
    const int32_t id = make(FIG_JUNK, 8);
    Figure &f = figure_array[id];
    for (int32_t t = 1; t <= 20; t++)
        tick(id);
    EXPECT_EQ(f.action_state, 8);
    tick(id);
    EXPECT_EQ(f.action_state, 13);
    EXPECT_EQ(f.destination_x, 7);
    EXPECT_EQ(f.destination_y, 8);
    EXPECT_EQ(f.boat_kind, 1);
}

// The tick that changes the state is counted too, so unloading ends on the 80th tick, and loading
// on the 10th or the 20th. The time to load depends on whether another docker is named in the
// dock's dock_hold.
TEST_F(TradeFigures, ADockerUnloadsFor80TicksAndLoadsFor10WithTheCraneOr20Without)
{
    struct Case {
        const char *name;
        uint8_t action;
        bool crane_busy;
        int32_t ticks;
        uint8_t after;
    };
    const Case cases[] = {
        {"unloading", 9, false, 80, 11},
        {"loading with the crane", 10, false, 10, 8},
        {"loading without it", 10, true, 20, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        int32_t holder = 0;
        if (c.crane_busy) {
            // This docker is never ticked, so nothing it does can give up the hold while the other
            // one loads.
            holder = docker(9);
            g_buildings[DOCK].dock_hold = static_cast<int16_t>(holder);
        }
        const int32_t id = docker(c.action);
        Figure &f = figure_array[id];
        f.resource = 13;
        f.load_amount = 4;
        int32_t ticks = 0;
        // The limit of 200 is well above the longest expected wait of 80; it turns a docker that
        // never changes state into a failed check instead of an endless loop.
        while (f.action_state == c.action && ticks < 200) {
            tick(id);
            ticks++;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(f.action_state, c.after);
        // Left out for the row where another docker has the crane, since the docker being ticked
        // is not the one using it.
        if (!c.crane_busy) {
            EXPECT_EQ(g_buildings[DOCK].dock_activity, 120) << "the crane kept busy";
        }
        TearDown();
    }
}

// Ten ticks leave the docker in state 16 and the eleventh sends it off.
TEST_F(TradeFigures, ADockerWaitsElevenTicksAtTheYardForExports)
{
    const int32_t id = docker(16);
    Figure &f = figure_array[id];
    f.destination_building = YARD;
    // The source tile is where the docker came from; on turning back it becomes the destination,
    // which the last two checks confirm.
    f.source_x = 21;
    f.source_y = 19;
    for (int32_t t = 1; t <= 10; t++)
        tick(id);
    EXPECT_EQ(f.action_state, 16);
    tick(id);
    EXPECT_EQ(f.action_state, 14) << "nothing to collect: back to the dock";
    EXPECT_EQ(f.destination_x, 21);
    EXPECT_EQ(f.destination_y, 19);
}

// A docker with a ship's goods at a yard, after its eleven ticks there: a yard that takes them leaves it
// empty-handed; one that refuses them (the trade code puts the loads back aboard) or one that is gone sends
// it back to its dock with the goods, which are lost when it stands idle there. Loads whose yard was gone
// were once put back aboard by the docker, and a docker turned away walked back with an empty cart.
TEST_F(TradeFigures, ADockerTurnedAwayAtTheYardCarriesTheGoodsBackAndLosesThemAtTheDock)
{
    struct Case {
        const char *name;
        bool yard_gone;
        int32_t ship_loads_after; // the ship had 4 left and the docker carries 4
    };
    const Case cases[] = {
        {"the yard takes nothing: the loads go back aboard", false, 8},
        {"the yard is gone: the loads are lost", true, 4},
    };
    const DistinctSpriteGroups pictures;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t ship = make(FIG_JUNK, 10, 22, 23);
        figure_array[ship].load_amount = 4;
        g_buildings[DOCK].boat_id = static_cast<int16_t>(ship);
        // Wiping the record leaves the docker with a destination index that no longer leads to a
        // yard.
        if (c.yard_gone)
            g_buildings[YARD] = Building{};
        const int32_t id = docker(15);
        Figure &f = figure_array[id];
        f.destination_building = YARD;
        f.resource = 13;
        f.load_amount = 4;
        f.source_x = 21;
        f.source_y = 19;
        for (int32_t t = 1; t <= 11; t++)
            tick(id);
        EXPECT_EQ(f.action_state, 14) << "back to the dock";
        EXPECT_EQ(f.resource, 13) << "with the goods";
        EXPECT_NE(f.cart_image_id, 0) << "on its cart";
        // Refused goods are added to the ship's own, 4 + 4 = 8. With the yard gone the ship keeps
        // its 4.
        EXPECT_EQ(figure_array[ship].load_amount, c.ship_loads_after);
        // Sets the state by hand to skip the walk back; a single idle tick then clears the
        // resource.
        f.action_state = 8; // arrived: idle at the dock
        tick(id);
        EXPECT_EQ(f.resource, 0) << "lost when it stands idle";
        TearDown();
    }
}

// The home building's type decides whether the docker survives its tick. A surviving docker also
// takes one off the dock's activity count, here from 5 to 4.
TEST_F(TradeFigures, ADockerLivesOnlyAtADockOrWharfAndKeepsItsDocksRecords)
{
    struct Case {
        int16_t home_type;
        bool lives;
    };
    const Case cases[] = {
        {BUILD_DOCK, true}, {192, true}, {BUILD_FISHING_WHARF, true}, {BUILD_WAREHOUSE, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.home_type);
        SetUp();
        g_buildings[DOCK].type = c.home_type;
        g_buildings[DOCK].dock_activity = 5;
        const int32_t id = docker(12);
        figure_array[id].destination_building = YARD;
        tick(id);
        EXPECT_EQ(figure_array[id].state, c.lives ? FIGURE_STATE_ALIVE : FIGURE_STATE_DEAD);
        if (c.lives) {
            EXPECT_EQ(g_buildings[DOCK].dock_activity, 4);
        }
        TearDown();
    }
    // The docker's tick also looks at the registered ship: in state 13, which a ship enters when
    // it heads for the river exit, boat_id is cleared to 0, while a ship in state 10 stays
    // registered.
    for (uint8_t ship_action : {10, 13}) {
        SCOPED_TRACE(int{ship_action});
        SetUp();
        const int32_t ship = make(FIG_JUNK, ship_action);
        g_buildings[DOCK].boat_id = static_cast<int16_t>(ship);
        const int32_t id = docker(12);
        figure_array[id].destination_building = YARD;
        tick(id);
        EXPECT_EQ(g_buildings[DOCK].boat_id, ship_action == 13 ? 0 : ship) << "a leaving ship is let go";
        TearDown();
    }
}

// The rows sit on both sides of the change of picture group: a wait of 31 is still in the first
// group, at frame 10, and 32 starts the second at frame 0. A wait of 40 is 8 further on and shows
// frame 8. At 60 the same count would give 28, but the picture stops at 22 and is still there at
// 100.
TEST_F(TradeFigures, ShipPicturesByAction)
{
    DistinctSpriteGroups groups;
    struct Case {
        uint8_t action;
        int16_t wait; // before the tick
        int32_t group, frame;
    };
    const Case cases[] = {
        {4, 0, GROUP_SHIP_DYING, 0},    {4, 31, GROUP_SHIP_DYING, 10},   {4, 32, GROUP_SHIP_SINKING, 0},
        {4, 40, GROUP_SHIP_SINKING, 8}, {4, 60, GROUP_SHIP_SINKING, 22}, {4, 100, GROUP_SHIP_SINKING, 22},
        {12, 0, GROUP_SHIP_STILL, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << int{c.action} << " wait " << c.wait);
        SetUp();
        const int32_t id = make(FIG_JUNK, c.action);
        Figure &f = figure_array[id];
        f.wait_ticks = c.wait;
        f.direction = 0;
        tick(id);
        // With the distinct groups in place an image id reads as group * 1000 + frame, so division
        // gives the group and the remainder gives the frame.
        EXPECT_EQ(f.image_id / 1000, c.group);
        EXPECT_EQ(f.image_id % 1000, c.frame);
        TearDown();
    }
}

} // namespace
