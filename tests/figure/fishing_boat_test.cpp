// The fishing boat: how long it waits at its wharf by the wharf's staff, how long it fishes, what a failed
// route costs it, the catch it brings home, when it sinks, and its pictures.
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_store.h"
#include "map/map_routing.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "sim/building_model.h"
#include "sim/model_files.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/distinct_sprite_groups.h"

#include <cstring>

namespace
{

constexpr int32_t WHARF = 5;
// Values of action_state. Each test writes the one it is about straight into the boat instead of
// sailing it there. The changes checked below include NEW to TO_WHARF after the first wait,
// FISHING to BRINGING when the time is up, and BRINGING to AT_WHARF on arrival.
constexpr uint8_t NEW = 8, TO_FISHING_POINT = 9, FISHING = 10, TO_WHARF = 11, AT_WHARF = 12, BRINGING = 13;

// A wharf (building 5) at (20, 20) in a lake that fills x 16 to 40; its boat on the water at (23, 20).
class FishingBoat : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        figures_clear_all();
        // With all models zeroed but for the wharf's 10 laborers, the 10 employees given below
        // make a full staff; a test lowers the employees to get a percentage.
        std::memset(g_building_models, 0, sizeof g_building_models);
        g_building_models[BUILD_FISHING_WHARF].laborers = 10;
        for (int32_t y = 10; y <= 40; y++)
            for (int32_t x = 16; x <= 40; x++)
                terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
        // The building flag is added to the water flag, not put in its place.
        for (int32_t y = 20; y < 22; y++) // the wharf stands in the water
            for (int32_t x = 20; x < 22; x++)
                terrain_grid[map_grid_offset(x, y)] |= TERRAIN_BUILDING;
        terrain_grid[map_grid_offset(5, 5)] = TERRAIN_WATER; // a pond no boat reaches
        // Must follow the terrain writes above, as the water routing is worked out from the
        // terrain grid.
        map_routing_update_water_all();
        Building &wharf = place(WHARF, BUILD_FISHING_WHARF);
        wharf.x = 20;
        wharf.y = 20;
        wharf.size = 2;
        wharf.employees = 10;
        kept_speed = g_figure_type_properties[FIG_FISHING_BOAT].speed_class;
        g_figure_type_properties[FIG_FISHING_BOAT].speed_class = 6;
        boat = figure_create(CITY_PLAYER, FIG_FISHING_BOAT, 23, 20, 0);
        Figure &f = figure_array[boat];
        // Boat and wharf must name each other, here through home_building and below through
        // ship_at_berth. A boat whose wharf names another one sinks, as a later test shows.
        f.home_building = WHARF;
        f.damage_capacity = 10;
        f.source_x = 23;
        f.source_y = 20;
        wharf.ship_at_berth = static_cast<int16_t>(boat);
    }
    void TearDown() override
    {
        g_figure_type_properties[FIG_FISHING_BOAT].speed_class = kept_speed;
        std::memset(g_building_models, 0, sizeof g_building_models);
        figures_clear_all();
        SimStateTest::TearDown();
    }
    // Looks the boat up by id at each call, because a case that runs SetUp again gets a newly
    // created boat.
    Figure &f()
    {
        return figure_array[boat];
    }
    // The handler takes no argument and finds its figure through current_figure_id, so that is set
    // first and moved off the boat afterwards.
    void tick()
    {
        current_figure_id = boat;
        figure_type_handlers[FIG_FISHING_BOAT]();
        current_figure_id = MAX_FIGURES;
    }

    int32_t boat = 0;
    uint8_t kept_speed = 0;
};

TEST_F(FishingBoat, TheWaitAtTheWharfAfterTheLastCatchShrinksWithTheWharfsStaff)
{
    struct Case {
        int16_t employees; // of 10
        int32_t ticks;     // 0: never
    };
    // The times fit 10 ticks plus 5 for each percent of staff missing: 10 of 10 gives 10, 9 of 10
    // gives 10 + 5 * 10 = 60, and 5 of 10 gives 10 + 5 * 50 = 260. Without any staff the wait does
    // not even begin.
    const Case cases[] = {{10, 10}, {5, 260}, {9, 60}, {0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.employees);
        SetUp();
        g_buildings[WHARF].employees = c.employees;
        f().action_state = AT_WHARF;
        // Stops one tick short of the end, so that the next tick alone decides. For the case that
        // never ends, 600 ticks are more than the longest wait checked here, the 505 of a 1 %
        // staff.
        const int32_t run = c.ticks ? c.ticks - 1 : 600;
        for (int32_t t = 0; t < run; t++)
            tick();
        EXPECT_EQ(f().wait_ticks, c.ticks ? run : 0) << "still waiting";
        if (c.ticks) {
            tick();
            EXPECT_EQ(f().wait_ticks, 0) << "its time is up";
        }
        TearDown();
    }
    // A staff of 1 % waits 505 ticks.
    SetUp();
    // With 10 laborers one employee would be 10 %; 100 laborers make that same one 1 %, and the
    // wait 10 + 5 * 99 = 505.
    g_building_models[BUILD_FISHING_WHARF].laborers = 100;
    g_buildings[WHARF].employees = 1;
    f().action_state = AT_WHARF;
    // Skips most of the wait: the next tick makes it 504 and the one after is the 505th, which
    // sets it back to 0.
    f().wait_ticks = 503;
    tick();
    EXPECT_EQ(f().wait_ticks, 504);
    tick();
    EXPECT_EQ(f().wait_ticks, 0);
}

TEST_F(FishingBoat, ABoatWaitsWhileTheWharfStillHasACatch)
{
    g_buildings[WHARF].industry.wharf_catch = 1;
    f().action_state = AT_WHARF;
    // A full staff would end the wait on tick 10, so 20 ticks with wait_ticks still at 0 show that
    // the catch holds the count back and does not just lengthen it.
    for (int32_t t = 0; t < 20; t++)
        tick();
    EXPECT_EQ(f().wait_ticks, 0);
    EXPECT_EQ(f().action_state, AT_WHARF);
}

TEST_F(FishingBoat, ANewBoatSetsOffForItsWharfOnItsFiftiethTick)
{
    f().action_state = NEW;
    // The berth is emptied so that the boat has to claim it; the fixture had already entered the
    // boat there.
    g_buildings[WHARF].ship_at_berth = 0;
    for (int32_t t = 1; t < 50; t++)
        tick();
    EXPECT_EQ(f().action_state, NEW);
    tick();
    EXPECT_EQ(f().action_state, TO_WHARF);
    EXPECT_EQ(g_buildings[WHARF].ship_at_berth, boat);
    // The source tile is set to the berth the boat is heading for. It is kept as the way home: a
    // boat done fishing takes its destination from it, as the next test shows.
    EXPECT_EQ(f().source_x, f().destination_x);
    EXPECT_EQ(f().source_y, f().destination_y);
}

TEST_F(FishingBoat, ABoatFishes200TicksThenBringsItsCatchHome)
{
    f().action_state = FISHING;
    // The first tick makes this 199 and the boat goes on fishing; the second reaches 200 and ends
    // it.
    f().wait_ticks = 198;
    // Differs from the fixture's 23, so a destination of 24 can only have come from the source
    // tile.
    f().source_x = 24;
    tick();
    EXPECT_EQ(f().action_state, FISHING);
    tick();
    EXPECT_EQ(f().action_state, BRINGING);
    EXPECT_EQ(f().destination_x, 24);
    EXPECT_EQ(f().destination_y, 20);

    // Home: the wharf counts the catch and sees it arrive.
    f().source_x = 23;
    // The destination is the tile the boat is on, and with tile_progress at 14 one tick is enough
    // for it to find that it has arrived.
    f().destination_x = 23;
    f().tile_progress = 14;
    tick();
    EXPECT_EQ(f().action_state, AT_WHARF);
    EXPECT_EQ(g_buildings[WHARF].industry.wharf_catch, 1);
    EXPECT_EQ(g_buildings[WHARF].spawn_counter, 1);
}

TEST_F(FishingBoat, AFailedTripCostsHullAndAFailedWayHomeSinksTheBoat)
{
    struct Case {
        uint8_t action;
        uint8_t after;
        int32_t damage_after;
    };
    // Only the way out costs hull, 10 down to 9, and the boat is back at its wharf. When the way
    // home fails the hull stays at 10, but the boat sinks at once.
    const Case cases[] = {
        {TO_FISHING_POINT, AT_WHARF, 9},
        {TO_WHARF, FIGURE_ACTION_DYING, 10},
        {BRINGING, FIGURE_ACTION_DYING, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int{c.action});
        SetUp();
        f().action_state = c.action;
        // The pond is water like the lake, so the route fails for want of a connection and not
        // because of the tile itself.
        f().destination_x = 5; // the pond
        f().destination_y = 5;
        f().tile_progress = 14;
        tick();
        // Makes sure that the route really failed; without this the states below could have come
        // about in another way.
        ASSERT_EQ(f().direction, FIGURE_DIRECTION_NO_ROUTE);
        EXPECT_EQ(f().action_state, c.after);
        EXPECT_EQ(f().damage_capacity, c.damage_after);
        TearDown();
    }
}

TEST_F(FishingBoat, ABoatWithoutHullOrWharfSinks)
{
    struct Case {
        const char *name;
        int32_t hull;
        bool wharf_in_use;
        bool another_wharf;
        bool sinks;
        bool wharf_took_another = false;
    };
    const Case cases[] = {
        {"whole", 10, true, false, false},
        {"no hull left", 0, true, false, true},
        {"the wharf gone", 10, false, false, true},
        {"the wharf gone, another free", 10, false, true, false},
        {"the wharf took another boat", 10, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        f().damage_capacity = c.hull;
        f().action_state = FISHING;
        if (!c.wharf_in_use)
            g_buildings[WHARF].state = BUILDING_STATE_REMOVE;
        // The wharf stands and the boat still names it as home, but its berth holds a different
        // id. That broken link alone is enough to sink the boat.
        if (c.wharf_took_another)
            g_buildings[WHARF].ship_at_berth = static_cast<int16_t>(boat + 1);
        if (c.another_wharf) {
            Building &other = place(6, BUILD_FISHING_WHARF);
            other.x = 20;
            other.y = 24;
            other.size = 2;
            other.employees = 10;
        }
        tick();
        EXPECT_EQ(f().action_state == FIGURE_ACTION_DYING, c.sinks);
        // Being taken on by another wharf means three things together: a new home, the berth
        // entered in the boat's name, and fishing broken off to sail there.
        if (c.another_wharf) {
            EXPECT_EQ(f().home_building, 6);
            EXPECT_EQ(g_buildings[6].ship_at_berth, boat);
            EXPECT_EQ(f().action_state, TO_WHARF);
        }
        TearDown();
    }
}

TEST_F(FishingBoat, PicturesByAction)
{
    DistinctSpriteGroups groups;
    struct Case {
        uint8_t action;
        int16_t wait; // after the tick
        uint8_t direction;
        int32_t group, frame;
    };
    // Fishing pictures come in steps of eight directions. Direction 4 turned back by two is 2,
    // which gives 5 * 8 + 2 = 42; direction 1 wraps round to 7, which gives 3 * 8 + 7 = 31. At the
    // wharf the frame is the direction itself, and a sinking boat changes to another group between
    // ticks 31 and 40.
    const Case cases[] = {
        {FISHING, 5, 4, 174, 5 * 8 + 2}, // fishing pictures are turned back by two
        {FISHING, 12, 1, 174, 3 * 8 + 7},      {AT_WHARF, 0, 3, 176, 3},
        {FIGURE_ACTION_DYING, 31, 0, 175, 10}, {FIGURE_ACTION_DYING, 40, 0, 600, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << int{c.action} << " wait " << c.wait);
        SetUp();
        g_buildings[WHARF].industry.wharf_catch = 1;
        f().action_state = c.action;
        // A tick adds one to the wait before the picture is checked, so the case starts one lower.
        // At the wharf the catch set above keeps the wait at 0, and nothing is taken off.
        f().wait_ticks = static_cast<int16_t>(c.wait - (c.action == AT_WHARF ? 0 : 1));
        f().direction = c.direction;
        tick();
        ASSERT_EQ(f().wait_ticks, c.wait);
        // The distinct groups lie 1000 pictures apart, so image 174042 reads as group 174, frame
        // 42.
        EXPECT_EQ(f().image_id / 1000, c.group);
        EXPECT_EQ(f().image_id % 1000, c.frame);
        TearDown();
    }
}

} // namespace
