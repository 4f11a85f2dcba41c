// Migrants: immigrants arriving at a house and moving in, emigrants leaving for the entry, vagrants looking
// for a house with room, and how they are drawn on a ferry path.
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "gfx/sprite_archive.h"
#include "sim/house_evolution.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

// A road along row 28 from x 14 to 42, the entry at its west end; houses stand north of the road.
class Migrants : public ::testing::Test
{
  protected:
    // Tests that loop over cases call this themselves at the head of each round, on top of the
    // call gtest makes, so it has to lay out the whole town again without a TearDown in between.
    void SetUp() override
    {
        walker_city_road_town();
        CityRecord &city = city_current();
        city.entry_x = 14;
        city.entry_y = 28;
        city.exit_x = 42;
        city.exit_y = 28;
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
        // SetUp leaves this global alone, so without this line a freeze set by one test would
        // carry over into the next.
        house_level_freeze = 0;
    }
    // Places a house in row 27, directly north of the road, and returns its building id. Tests
    // change fields of the record after this call, once walker_city_finish has run.
    static int32_t house(int32_t x, int16_t people)
    {
        const int32_t id = walker_city_building(BUILD_HOUSE1, x, 27, people);
        walker_city_finish();
        return id;
    }
};

TEST_F(Migrants, AnImmigrantFamilyMovesInUpToTheRoomLeft)
{
    struct Case {
        const char *name;
        int32_t house_type;
        int16_t people_before;
        uint8_t family;
        uint8_t disease;
        int32_t freeze;
        int16_t people_after;
        int32_t type_after;
        int16_t capacity; // of the level the family found
    };
    // Level 0 houses hold 20 people, level 2 houses 30.
    const Case cases[] = {
        {"a family of 8 into a house with 3 places left", BUILD_HOUSE1, 17, 8, 0, 0, 20, BUILD_HOUSE1, 20},
        {"a family into an emptied house makes it the first level", BUILD_HOUSE3, 0, 4, 0, 0, 4, BUILD_HOUSE1,
         30},
        {"an emptied house kept at its level", BUILD_HOUSE3, 0, 4, 0, 1, 4, BUILD_HOUSE3, 30},
        {"a house struck by disease takes nobody in", BUILD_HOUSE1, 5, 4, 1, 0, 5, BUILD_HOUSE1, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        house_level_freeze = c.freeze;
        const int32_t h = walker_city_building(c.house_type, 30, 27, c.people_before);
        walker_city_finish();
        g_buildings[h].disease_struck = c.disease;
        // Read after the house is placed, so that only the change made by the arriving family is
        // compared.
        const int32_t population = city_current().population;
        const int32_t id = walker_city_immigrant(h, c.family, 5);
        EXPECT_GE(walker_city_run_until_gone(id, 600), 0);
        EXPECT_EQ(g_buildings[h].pop, c.people_after);
        EXPECT_EQ(g_buildings[h].type, c.type_after);
        EXPECT_EQ(g_buildings[h].immigrant, 0) << "the house no longer waits for it";
        // The city gains only those who found room: a family of 8 reaching a house of 17 adds 3,
        // not 8.
        EXPECT_EQ(city_current().population, population + c.people_after - c.people_before);
        if (c.people_after != c.people_before) {
            // Room is counted against the level found on arrival, even when the house changes
            // level in the same move. The emptied BUILD_HOUSE3 ends as BUILD_HOUSE1 but shows 30 -
            // 4 = 26 places, not 16. The diseased house is skipped because nobody moved in.
            EXPECT_EQ(g_buildings[h].spare_room, c.capacity - c.people_after);
        }
    }
}

// A merged house holds four times the people of its level.
TEST_F(Migrants, AMergedHouseHoldsFourTimesItsLevel)
{
    for (const uint8_t merged : {0, 1}) {
        SCOPED_TRACE(merged);
        SetUp();
        const int32_t h = house(30, 18);
        g_buildings[h].house_merged = merged;
        const int32_t id = walker_city_immigrant(h, 8, 5);
        EXPECT_GE(walker_city_run_until_gone(id, 600), 0);
        // Unmerged, 18 + 8 = 26 is cut to the 20 places of level 0. Merged, the limit is 4 * 20 =
        // 80, so the whole family fits and 54 places remain.
        EXPECT_EQ(g_buildings[h].pop, merged ? 26 : 20);
        EXPECT_EQ(g_buildings[h].spare_room, merged ? 80 - 26 : 0);
    }
}

TEST_F(Migrants, AnImmigrantEndsAtOnceWhenItsHouseNoLongerWaitsForIt)
{
    const int32_t h = house(30, 0);
    const int32_t id = walker_city_immigrant(h, 4, 50);
    // Only the house's side of the link is cut; the figure itself is untouched and has to notice
    // the loss on its next action.
    g_buildings[h].immigrant = 0;
    figure_action_all();
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_FREE);
}

TEST_F(Migrants, ABlockedImmigrantReplansAndOneWithoutRouteCutsItsHouseOff)
{
    const int32_t h = house(30, 0);
    // A nonzero start value, so that the 0 expected at the end can only come from the immigrant
    // giving up.
    g_buildings[h].entry_distance = 12;
    const int32_t id = walker_city_immigrant(h, 4, 1);
    Figure &f = figure_array[id];
    // Walks the immigrant along the road to x 20 or beyond, still short of the house at x 30, so
    // that the water lands on the route it is following. The limit of 40 ticks keeps a stuck
    // walker from hanging the test.
    for (int32_t t = 0; t < 40 && f.tile_x < 20; t++)
        figure_action_all();
    ASSERT_EQ(f.action_state, 9);
    // Water ahead: the walker is blocked, waits a tick and plans again.
    terrain_grid[map_grid_offset(f.tile_x + 1, 28)] = TERRAIN_WATER;
    // State 8 is sampled after every tick because the walker may have set out again by the end of
    // the loop.
    int32_t replanned = 0;
    for (int32_t t = 0; t < 40; t++) {
        figure_action_all();
        replanned += f.action_state == 8;
    }
    EXPECT_GT(replanned, 0) << "back to waiting with its route freed";
    // Water all round: no route at all.
    for (int32_t x = 0; x < 56; x++)
        for (int32_t y : {26, 29, 30})
            if (map_grid_offset_checked(x, y) >= 0 && x != 30)
                terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
    // The column is taken from the tile where the walker stands now, since it may have moved
    // during the 40 ticks above.
    for (int32_t y = 20; y < 40; y++)
        terrain_grid[map_grid_offset(f.tile_x + 1, y)] = TERRAIN_WATER;
    walker_city_finish();
    EXPECT_GE(walker_city_run_until_gone(id, 200), 0);
    EXPECT_EQ(g_buildings[h].immigrant, 0);
    EXPECT_EQ(g_buildings[h].entry_distance, 0) << "the house counts as cut off";
}

TEST_F(Migrants, AnEmigrantStepsOutToTheRoadAndLeavesByTheEntry)
{
    const int32_t h = house(30, 10);
    // The emigrant starts on the house's own tile, one row off the road, which is why it first has
    // to step out in state 9.
    const int32_t id = figure_create(CITY_PLAYER, FIG_EMMIGRANT, 30, 27, 0);
    Figure &f = figure_array[id];
    f.action_state = 8;
    f.people = 4;
    for (int32_t t = 0; t < 4; t++)
        figure_action_all();
    EXPECT_EQ(f.action_state, 8);
    figure_action_all();
    EXPECT_EQ(f.action_state, 9) << "after 5 ticks it steps out";
    for (int32_t t = 0; t < 30 && f.action_state == 9; t++)
        figure_action_all();
    EXPECT_EQ(f.action_state, 10);
    // This is the entry_x given in SetUp, so the emigrant heads for the entry and not for the exit
    // at x 42.
    EXPECT_EQ(f.destination_x, 14);
    figure_action_all();
    EXPECT_NE(f.draw_offset_x, 0) << "the cart is drawn beside it";
    EXPECT_GE(walker_city_run_until_gone(id, 600), 0);
    EXPECT_EQ(f.state, FIGURE_STATE_FREE);
    EXPECT_EQ(g_buildings[h].pop, 10) << "the house already gave up its people";
}

TEST_F(Migrants, AVagrantLooksForAHouseOnIts52ndTickAndThenEvery31)
{
    const int32_t h = house(30, 5);
    Building &house = g_buildings[h];
    house.spare_room = 0; // no room yet
    // Matches the 3 people of the vagrant below, so that settling them brings the count to exactly
    // 0.
    city_current().homeless = 3;
    const int32_t id = figure_create(CITY_PLAYER, FIG_VAGRANT, 20, 28, 0);
    Figure &f = figure_array[id];
    f.action_state = 8;
    f.people = 3;
    for (int32_t t = 0; t < 51; t++)
        figure_action_all();
    EXPECT_EQ(f.action_state, 8);
    figure_action_all();
    EXPECT_EQ(f.action_state, 11) << "at its 52nd tick it found no house and walks off the map";
    figure_action_all();
    house.spare_room = 15; // room now: the vagrant notices at its next search, 31 ticks on
    int32_t found_at = -1;
    // One tick already ran between the failed search and this loop, so finding the house at t = 30
    // means 1 + 30 = 31 ticks after that search, the 83rd tick overall.
    for (int32_t t = 1; t < 40 && found_at < 0; t++) {
        figure_action_all();
        if (f.action_state == 9)
            found_at = t;
    }
    EXPECT_EQ(found_at, 30) << "31 ticks after the first search";
    EXPECT_EQ(house.immigrant, id);
    EXPECT_EQ(f.immigrant_registered, h);
    EXPECT_GE(walker_city_run_until_gone(id, 600), 0);
    EXPECT_EQ(house.pop, 8);
    EXPECT_EQ(house.immigrant, 0);
    EXPECT_EQ(city_current().homeless, 0) << "housed again";
}

// A vagrant arriving at its house moves in and clears the house's incoming-migrant field only when the
// house is still a house and not struck by disease. Regression: the field was cleared in every case.
TEST_F(Migrants, AVagrantSettlesOnlyInAHouseFreeOfDisease)
{
    struct Case {
        const char *name;
        uint8_t disease;
        int16_t type_on_arrival;
        int16_t people_after;
        bool field_cleared;
    };
    const Case cases[] = {
        {"a house", 0, BUILD_HOUSE1, 8, true},
        {"struck by disease on the way", 1, BUILD_HOUSE1, 5, false},
        {"no longer a house", 0, BUILD_WELL, 5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t h = house(30, 5);
        Building &house = g_buildings[h];
        house.spare_room = 15;
        const int32_t id = figure_create(CITY_PLAYER, FIG_VAGRANT, 20, 28, 0);
        Figure &f = figure_array[id];
        f.action_state = 8;
        f.people = 3;
        // Starting the wait at 51 makes the next tick the 52nd, so the vagrant searches at once.
        f.wait_ticks = 51;
        figure_action_all();
        ASSERT_EQ(f.action_state, 9) << "on its way to the house";
        ASSERT_EQ(house.immigrant, id);
        // Disease and type change only after the vagrant has claimed the house; set earlier, they
        // could keep it from being chosen at all.
        house.disease_struck = c.disease;
        house.type = c.type_on_arrival;
        for (int32_t t = 0; t < 600 && f.action_state != 10; t++)
            figure_action_all();
        ASSERT_EQ(f.action_state, 10) << "entering the house";
        // The arrival itself, before the figure loop deletes the vagrant (which lets go of the house too).
        for (int32_t t = 0; t < 100 && f.state == FIGURE_STATE_ALIVE; t++) {
            // The handler finds its figure through current_figure_id, so this must be set before
            // each direct call.
            current_figure_id = id;
            figure_vagrant_action();
        }
        ASSERT_EQ(f.state, FIGURE_STATE_DEAD);
        EXPECT_EQ(house.pop, c.people_after);
        // A refused vagrant leaves its own id in the field, which tells this case apart from a
        // settled one.
        EXPECT_EQ(house.immigrant, c.field_cleared ? 0 : id);
    }
}

TEST_F(Migrants, AMigrantOnAFerryPathIsDrawnAsTheBoat)
{
    // The sprite table is global, so it is copied here and put back at the end for the tests that
    // follow.
    SpriteGroupEntry saved[SPRITE_GROUP_MAX];
    std::memcpy(saved, sprite_group_table, sizeof saved);
    // Numbers each group's images from 1000 times its index, so that dividing an image id by 1000
    // gives back the group: 177000 to 177999 all yield 177.
    for (int32_t g = 1; g < SPRITE_GROUP_MAX; g++)
        sprite_group_table[g].first_image = 1000 * g;
    const int32_t h = house(30, 0);
    const int32_t id = walker_city_immigrant(h, 4, 100);
    terrain_grid[figure_array[id].grid_offset] = TERRAIN_WATER;
    figure_action_all();
    EXPECT_EQ(figure_array[id].image_id / 1000, 177);
    // Back on road the same figure must lose the boat on its next tick, so the picture follows the
    // tile and is not kept.
    terrain_grid[figure_array[id].grid_offset] = TERRAIN_ROAD;
    figure_action_all();
    EXPECT_EQ(figure_array[id].image_id / 1000, 53);
    // The checks above are EXPECT, which let the test run on after a failure, so this restore is
    // still reached.
    std::memcpy(sprite_group_table, saved, sizeof saved);
}

} // namespace
