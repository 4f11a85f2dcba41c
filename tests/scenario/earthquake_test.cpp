// Earthquakes: their start in their month, one step per tick for 25 steps a unit of amount, cracks that
// keep out of rock and water, one quake at a time, and heads from a file that lie off the map.
#include "map/map_routing.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "scenario/event_effects.h"
#include "sim/building_lifecycle.h"
#include "tests/map/map_fixture.h"
#include "tests/scenario/event_fixture.h"

namespace
{

// Explosion pieces alive in the figure store.
int32_t explosions()
{
    int32_t n = 0;
    for (const Figure &f : figure_array)
        n += f.state == FIGURE_STATE_ALIVE && f.type == FIG_EXPLOSION ? 1 : 0;
    return n;
}

constexpr int16_t POINT_X = 20;
constexpr int16_t POINT_Y = 24;

class Earthquakes : public EventTest
{
  protected:
    void SetUp() override
    {
        EventTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        building_clear_all();
        scenario_record.earthquake_point = {POINT_X, POINT_Y};
    }
    void TearDown() override
    {
        building_clear_all();
        map_fixture_new(MAP_CLASS_56);
        EventTest::TearDown();
    }

    static ScenarioEvent &quake(int16_t amount)
    {
        ScenarioEvent &e = add(EVENT_EARTHQUAKE);
        e.amount = fixed(amount);
        scenario_event_randomise(e); // the heads start at the earthquake point
        e.year = fixed(0);
        return e;
    }

    // Ticks until the quake is done (at most limit).
    static int32_t ticks_until_done(const ScenarioEvent &e, int32_t limit)
    {
        int32_t ticks = 0;
        while (e.state != 2 && ticks < limit) {
            random_generate();
            scenario_events_map_event_tick();
            ticks++;
        }
        return ticks;
    }

    static bool cracked(int32_t x, int32_t y)
    {
        return (terrain_grid[map_grid_offset(x, y)] & 0x2) != 0;
    }
};

TEST_F(Earthquakes, AQuakeTakes25StepsAUnitOfItsAmountAndAtLeast25)
{
    struct Case {
        int16_t amount;
        int16_t step_period;
        int32_t ticks; // the start, then the steps
    };
    const Case cases[] = {
        {0, 0, 1 + 25},
        {1, 0, 1 + 25},
        {2, 0, 1 + 50},
        {-3, 0, 1 + 25},
        {1, 3, 1 + 25 * 3},
        // The steps are counted in 16 bits: a larger quake makes as many as they count, and ends.
        {32767, 0, 1 + INT16_MAX}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << " period " << c.step_period);
        clear();
        scenario_record.earthquake_point = {POINT_X, POINT_Y};
        ScenarioEvent &e = quake(c.amount);
        e.step_period = c.step_period;
        EXPECT_EQ(ticks_until_done(e, 2 * INT16_MAX), c.ticks);
        EXPECT_EQ(e.active, 0);
        EXPECT_TRUE(e.flags & EVENT_FIRED);
        EXPECT_TRUE(cracked(POINT_X, POINT_Y)) << "the first crack is at the point";
    }
}

TEST_F(Earthquakes, TheStartBurnsWhatStandsThereAndPostsTheQuakeWithItsPlace)
{
    const int32_t house = building_create(CITY_PLAYER, BUILD_HOUSE1, POINT_X, POINT_Y, 1, 0);
    ASSERT_GT(house, 0);
    building_grid[map_grid_offset(POINT_X, POINT_Y)] = static_cast<int16_t>(house);
    ScenarioEvent &e = quake(1);
    const int32_t explosions_before = explosions();
    random_generate();
    scenario_events_map_event_tick();
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(scenario_event_list.map_event_ran, 1);
    EXPECT_NE(building_get(house).type, BUILD_HOUSE1) << "the house burnt to ruins";
    // The ruin on the cracked tile goes at the next sweep, and the rock names no building: it named the
    // freed record, and so whatever building took its id later.
    EXPECT_EQ(building_get(house).state, BUILDING_STATE_FREE_ONLY);
    EXPECT_EQ(building_grid[map_grid_offset(POINT_X, POINT_Y)], 0);
    EXPECT_GT(explosions(), explosions_before) << "the burst over the first crack";
    ASSERT_NE(last_message(), nullptr);
    EXPECT_EQ(last_message()->type, MESSAGE_EARTHQUAKE);
    EXPECT_EQ(last_message()->param2, map_grid_offset(POINT_X, POINT_Y));
    EXPECT_EQ(last_message()->phrases.body_phrase, 216);
}

TEST_F(Earthquakes, CracksKeepOutOfRockWaterAndEdgesAndOneQuakeMovesAtATime)
{
    // Water all around the point: every branch waits.
    for (int32_t dy = -1; dy <= 1; dy++)
        for (int32_t dx = -1; dx <= 1; dx++)
            if (dx || dy)
                terrain_grid[map_grid_offset(POINT_X + dx, POINT_Y + dy)] = 0x4;
    ScenarioEvent &first = quake(1);
    ScenarioEvent &second = quake(1);
    random_generate();
    scenario_events_map_event_tick();
    EXPECT_EQ(first.state, 1);
    EXPECT_EQ(second.state, 0) << "the second quake waits for the first";
    ticks_until_done(first, 100);
    for (int32_t dy = -1; dy <= 1; dy++)
        for (int32_t dx = -1; dx <= 1; dx++)
            if (dx || dy) {
                EXPECT_EQ(terrain_grid[map_grid_offset(POINT_X + dx, POINT_Y + dy)], 0x4u);
            }
    for (int32_t k = 0; k < 4; k++) {
        EXPECT_EQ(first.crack_heads[2 * k], POINT_X);
        EXPECT_EQ(first.crack_heads[2 * k + 1], POINT_Y);
    }
    EXPECT_EQ(second.state, 0);
    random_generate();
    scenario_events_map_event_tick();
    EXPECT_EQ(second.state, 1);
}

// Each running step moves one branch's head by the step that the first register's 7-bit output mod 16
// picks; the other three heads stay.
TEST_F(Earthquakes, TheDrawPicksTheBranchAndTheStepOfEachCrack)
{
    struct Case {
        int32_t r, branch, dx, dy;
    };
    const Case cases[] = {
        {0, 0, 0, -1}, {4, 0, 0, -1},  {5, 0, -1, 0},  {6, 0, 1, 0},  {1, 1, 1, 0},      {7, 1, 1, 0},
        {8, 1, 0, -1}, {9, 1, 0, 1},   {2, 2, 0, 1},   {10, 2, 0, 1}, {11, 2, -1, 0},    {12, 2, 1, 0},
        {3, 3, -1, 0}, {13, 3, -1, 0}, {14, 3, 0, -1}, {15, 3, 0, 1}, {16 + 9, 1, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.r);
        map_fixture_new(MAP_CLASS_56);
        scenario_event_list_reset();
        ScenarioEvent &e = quake(1);
        e.state = 1;
        e.step_period = 1;
        e.tick_counter = 0;
        e.steps_done = 0;
        for (int32_t k = 0; k < 4; k++) {
            e.crack_heads[2 * k] = POINT_X;
            e.crack_heads[2 * k + 1] = POINT_Y;
        }
        random_state.random_a_7 = c.r;
        EXPECT_TRUE(earthquake_step(e));
        EXPECT_EQ(e.last_direction, c.r % 16);
        for (int32_t k = 0; k < 4; k++) {
            SCOPED_TRACE(k);
            EXPECT_EQ(e.crack_heads[2 * k], POINT_X + (k == c.branch ? c.dx : 0));
            EXPECT_EQ(e.crack_heads[2 * k + 1], POINT_Y + (k == c.branch ? c.dy : 0));
        }
        EXPECT_TRUE(cracked(POINT_X + c.dx, POINT_Y + c.dy));
    }
}

// The map's rectangle holds cells outside its playable diamond, marked off the map; a quake whose point or
// heads (from a file) name one left it cracked to rock without the mark, and every later save of the game
// was refused by its own load. Such a cell is no tile to crack; the quake goes on from it over the map.
TEST_F(Earthquakes, CellsOfTheRectangleOffTheDiamondAreNeverCracked)
{
    const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
    const ScenarioPoint corners[] = {{0, 0},
                                     {static_cast<int16_t>(w - 1), 0},
                                     {0, static_cast<int16_t>(h - 1)},
                                     {static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1)}};
    for (const ScenarioPoint &corner : corners) {
        SCOPED_TRACE(testing::Message() << corner.x << ", " << corner.y);
        clear();
        map_fixture_new(MAP_CLASS_56);
        ASSERT_TRUE(map_offset_is_offmap(map_grid_offset(corner.x, corner.y)));
        scenario_record.earthquake_point = corner;
        ScenarioEvent &e = quake(1);
        EXPECT_EQ(ticks_until_done(e, 1000), 26);
        int32_t unmarked = 0;
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
            unmarked += map_offset_is_offmap(o) && terrain_grid[o] != TERRAIN_OFFMAP_WORD;
        EXPECT_EQ(unmarked, 0);
    }
}

TEST_F(Earthquakes, WithoutAPointNoQuakeStartsAndHeadsOffTheMapCrackNothing)
{
    scenario_record.earthquake_point = {-1, POINT_Y};
    ScenarioEvent &e = quake(1);
    for (int32_t i = 0; i < 10; i++)
        scenario_events_map_event_tick();
    EXPECT_EQ(e.state, 0);
    EXPECT_EQ(scenario_event_list.map_event_ran, 0);
    month_passes();
    scenario_record.earthquake_point = {POINT_X, POINT_Y};
    scenario_events_map_event_tick();
    EXPECT_EQ(e.state, 0) << "its month passed: it never starts";

    // A saved game's heads far outside the map: the steps are kept on the map or crack nothing.
    clear();
    scenario_record.earthquake_point = {POINT_X, POINT_Y};
    ScenarioEvent &far = quake(1);
    for (int32_t k = 0; k < 4; k++) {
        far.crack_heads[2 * k] = 30000;
        far.crack_heads[2 * k + 1] = -30000;
    }
    EXPECT_FALSE(earthquake_tile_allowed(30000, -30000));
    earthquake_crack_tile(30000, -30000);
    EXPECT_EQ(ticks_until_done(far, 100), 26);
}

} // namespace
