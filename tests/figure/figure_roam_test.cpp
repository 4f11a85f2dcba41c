// Roaming: roam targets by the building's turning roam direction, the choice at junctions, corridors and
// dead ends by the visit counters, re-aiming, and the shared roam action's end.
#include "figure/figure_action.h"
#include "figure/figure_roam.h"
#include "map/map_directions.h"
#include "tests/support/walker_city.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

// A 56 x 56 map with a plus of roads through (28, 28): row 28 and column 28 from 12 to 44.
class Roaming : public ::testing::Test
{
  protected:
    // Both the row and the column of the crossing. Tests write their tiles relative to it, so C +
    // 1 is the first tile beyond the road.
    static constexpr int32_t C = 28;

    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        for (int32_t i = 12; i <= 44; i++) {
            walker_city_road(i, C);
            walker_city_road(C, i);
        }
        walker_city_finish();
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
    }

    // A free roamer of the type on (x, y), one sub-step before the tile centre, having walked in direction
    // `came`.
    static int32_t roamer(int32_t type, int32_t x, int32_t y, int32_t came)
    {
        // The figure is set up by hand instead of through figure_roam_start, so the tests can
        // choose the way it came. The progress of 14 means a single step reaches 15, the tile
        // centre, where the next direction is picked. A roam turn of 2 is a quarter turn
        // clockwise, as directions run from 0 to 7.
        const int32_t id = figure_create(CITY_PLAYER, type, x, y, came);
        Figure &f = figure_array[id];
        f.roam_mode = 1;
        f.roam_length = 100;
        f.roam_turn = 2;
        f.roam_countdown = 100;
        f.previous_direction = static_cast<uint8_t>(came);
        f.direction = static_cast<uint8_t>(came);
        f.tile_progress = 14;
        return id;
    }
    static void visits(int32_t type, int32_t x, int32_t y, int32_t n)
    {
        // Visits are counted by service kind, so they must be added for the same figure type that
        // will roam, or the walker would not see them.
        for (int32_t i = 0; i < n; i++)
            service_visits_add(service_kind_of_figure_type(type), map_grid_offset(x, y));
    }
};

TEST_F(Roaming, FourWalkersFromOneBuildingAimAtTheFourSidesInTurn)
{
    const int32_t home = walker_city_building(BUILD_DENTIST, C + 1, C + 1);
    ASSERT_GT(home, 0);
    // The direction lives in the building and carries over from walker to walker, which is why it
    // is set once, before the loop, and the walkers run in a fixed order.
    g_buildings[home].tile_variant_even = 0;
    struct Aim {
        int32_t tx, ty; // the roam target
        uint8_t next_direction;
    };
    // The home is at (29, 29) and the targets lie 8 tiles from it: north (29, 21), east (37, 29),
    // south (29, 37), west (21, 29). The direction moves on by 2 after each start, so the walker
    // that used 6 leaves 0, and the fifth aims north again.
    const Aim aims[] = {
        {C + 1, C - 7, 2}, {C + 9, C + 1, 4}, {C + 1, C + 9, 6}, {C - 7, C + 1, 0}, {C + 1, C - 7, 2}};
    for (const Aim &a : aims) {
        SCOPED_TRACE(a.next_direction);
        const int32_t id = figure_create(CITY_PLAYER, FIG_DENTIST, C, C, 0);
        figure_array[id].home_building = static_cast<int16_t>(home);
        figure_roam_start(id);
        const Figure &f = figure_array[id];
        EXPECT_EQ(g_buildings[home].tile_variant_even, a.next_direction);
        EXPECT_EQ(f.roam_mode, 0);
        EXPECT_EQ(f.roam_countdown, ROAM_COUNTDOWN_AIM_AT_ONCE);
        // The target itself is not a road tile, so the walker gets a road tile close by. For (29,
        // 21) the road at (28, 21) is one tile away, well within the 2 allowed.
        EXPECT_LE(std::abs(f.destination_x - a.tx) + std::abs(f.destination_y - a.ty), 2)
            << "the road tile nearest the target";
        EXPECT_TRUE(terrain_grid[map_grid_offset(f.destination_x, f.destination_y)] & TERRAIN_ROAD);
    }
}

TEST_F(Roaming, WithoutARoadNearTheTargetTheWalkerRoamsFreelyAtOnce)
{
    const int32_t home = walker_city_building(BUILD_DENTIST, 40, 40);
    ASSERT_GT(home, 0);
    g_buildings[home].tile_variant_even = 2; // east: (48, 40), no road within 6
    // The nearest road to (48, 40) is the end of row 28 at (44, 28), 12 rows off, so the search
    // for a target finds nothing and the mode goes straight to free roaming.
    const int32_t id = figure_create(CITY_PLAYER, FIG_DENTIST, 40, 41, 0);
    figure_array[id].home_building = static_cast<int16_t>(home);
    figure_roam_start(id);
    EXPECT_EQ(figure_array[id].roam_mode, 1);
}

TEST_F(Roaming, AtTheJunctionTheLeastServedWayWins)
{
    struct Case {
        const char *name;
        int32_t came;                     // direction walked onto the junction
        int32_t north, east, south, west; // visit counts of the four exits
        int32_t expected;
    };
    // In the last case east and west tie at 1, so counts cannot decide. The walker came south,
    // direction 4; the turn of 2 makes that 6, west. In the second case the way back south has the
    // lowest count, 0, and is taken because no other exit shares it.
    const Case cases[] = {
        {"north was visited least", DIR_EAST, 0, 3, 3, 3, DIR_NORTH},
        {"the least-served way is the way back: the only one left open is taken", DIR_NORTH, 3, 3, 0, 3,
         DIR_SOUTH},
        {"two least-served ways: the corridor turn from the closed way ahead", DIR_SOUTH, 5, 1, 5, 1,
         DIR_WEST},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases use the same four exits, so counts left from one case would add to those of
        // the next.
        std::memset(service_visit_grid, 0, sizeof service_visit_grid);
        visits(FIG_TEACHER, C, C - 1, c.north);
        visits(FIG_TEACHER, C + 1, C, c.east);
        visits(FIG_TEACHER, C, C + 1, c.south);
        visits(FIG_TEACHER, C - 1, C, c.west);
        const int32_t id = roamer(FIG_TEACHER, C, C, c.came);
        figure_roam_step(id, 1);
        EXPECT_EQ(figure_array[id].direction, c.expected);
        EXPECT_EQ(figure_array[id].previous_direction, c.expected);
        // The progress starts again from 0 because the walker has chosen a way and is leaving the
        // centre. A walker that finds no way stays at 15 instead.
        EXPECT_EQ(figure_array[id].tile_progress, 0);
        figure_delete(id);
    }
}

TEST_F(Roaming, CorridorsAndDeadEnds)
{
    struct Case {
        const char *name;
        int32_t x, y, came;
        int32_t expected;
    };
    const Case cases[] = {
        {"a straight corridor keeps its way", C + 5, C, DIR_EAST, DIR_EAST},
        {"the dead end at the road's end turns back", 44, C, DIR_EAST, DIR_WEST},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = roamer(FIG_TEACHER, c.x, c.y, c.came);
        figure_roam_step(id, 1);
        EXPECT_EQ(figure_array[id].direction, c.expected);
        figure_delete(id);
    }
    // The bend of an L: east along row 40 from x 20, then north up column 30 back to the plus.
    for (int32_t x = 20; x <= 30; x++)
        walker_city_road(x, 40);
    // The column stops at row 29, just below the existing road on row 28, so the bend joins the
    // plus.
    for (int32_t y = 29; y <= 40; y++)
        walker_city_road(30, y);
    const int32_t id = roamer(FIG_TEACHER, 30, 40, DIR_EAST);
    // Walking east, a turn of 2 points south, where there is no road, and west is the way it came.
    // North is all that is left at the bend.
    figure_roam_step(id, 1);
    EXPECT_EQ(figure_array[id].direction, DIR_NORTH) << "a corridor turns by its roam turn to the open way";
}

TEST_F(Roaming, WithNoOpenWayTheWalkerHeadsHome)
{
    const int32_t id = roamer(FIG_TEACHER, 40, 40, DIR_EAST); // off the roads
    Figure &f = figure_array[id];
    figure_roam_step(id, 1);
    // Raising the counter to the full length is how the step asks for the way home: the shared
    // roam action takes a used-up length as the end of the roam.
    EXPECT_EQ(f.roam_counter, f.roam_length);
    EXPECT_EQ(f.tile_progress, 15) << "the walker stays at the tile centre";
}

TEST_F(Roaming, ReAimingPicksTheNearerRoadExitAndItsTurn)
{
    struct Case {
        const char *name;
        int32_t x, y;
        int32_t dest_x, dest_y;
        int32_t expected_direction;
        int32_t expected_turn;
    };
    // A diagonal aim lies halfway between two roads. North-east is 1, one step from both north 0
    // and east 2, and the tie goes to east. On the column, east is closed and the next way
    // clockwise is south, three steps off, so north wins at one step and the turn becomes -2.
    const Case cases[] = {
        {"north-east of the junction: a tie goes clockwise, east", C, C, C + 5, C - 5, DIR_EAST, 2},
        {"north-west of the junction: a tie goes clockwise, north", C, C, C - 5, C - 5, DIR_NORTH, 2},
        {"due south", C, C, C, C + 9, DIR_SOUTH, 2},
        {"on its target: aims north", C, C, C, C, DIR_NORTH, 2},
        {"on the column, target north-east: anticlockwise is nearer", C, C + 5, C + 5, C, DIR_NORTH, -2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = roamer(FIG_TEACHER, c.x, c.y, DIR_EAST);
        Figure &f = figure_array[id];
        f.destination_x = static_cast<int16_t>(c.dest_x);
        f.destination_y = static_cast<int16_t>(c.dest_y);
        figure_roam_choose_turn(id);
        EXPECT_EQ(f.direction, c.expected_direction);
        EXPECT_EQ(f.roam_turn, c.expected_turn);
        EXPECT_EQ(f.roam_countdown, ROAM_COUNTDOWN_AFTER_AIM);
        figure_delete(id);
    }
}

TEST_F(Roaming, TheRoamEndsWhereNoRoadLeadsHome)
{
    struct Case {
        const char *name;
        int32_t home_x, home_y;
        uint8_t expected_state;
        uint8_t expected_action;
    };
    const Case cases[] = {
        {"a road beside the home: the walker turns home", C + 1, C + 1, FIGURE_STATE_ALIVE, 2},
        {"no road within 2 tiles of the home: the walker ends at once", 36, 36, FIGURE_STATE_DEAD, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t home = walker_city_building(BUILD_SCHOOL, c.home_x, c.home_y);
        ASSERT_GT(home, 0);
        const int32_t id = roamer(FIG_TEACHER, C + 3, C, DIR_EAST);
        Figure &f = figure_array[id];
        f.home_building = static_cast<int16_t>(home);
        f.action_state = 1;
        // One short of the full length, so that a single call of the action ends the roam.
        f.roam_counter = f.roam_length - 1;
        // The roam action takes no argument and works on the current figure, which must be set
        // before the call. Afterwards it is moved off the record, as that is about to be deleted.
        current_figure_id = id;
        figure_roam_action();
        current_figure_id = MAX_FIGURES;
        EXPECT_EQ(f.state, c.expected_state);
        EXPECT_EQ(f.action_state, c.expected_action);
        // Only a walker that turns home has a new destination to check. The other one ends with
        // its action still 1.
        if (c.expected_action == 2) {
            EXPECT_EQ(f.roam_counter, 0);
            EXPECT_TRUE(terrain_grid[map_grid_offset(f.destination_x, f.destination_y)] & TERRAIN_ROAD);
        }
        figure_delete(id);
    }
}

} // namespace
