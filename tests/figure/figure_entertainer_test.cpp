// Entertainers: the walk from the school to a venue that wants the show, the street show round the school,
// and the trips that are given up.
#include "figure/figure_action.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_roam.h"
#include "gfx/sprite_archive.h"
#include "tests/support/walker_city.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// A road along row 28 from x 14 to 42; a juggling school at (16, 26) and a juggler venue at (36, 29).
class Entertainers : public ::testing::Test
{
  protected:
    int32_t school = 0;
    int32_t venue = 0;

    void SetUp() override
    {
        walker_city_road_town();
        school = walker_city_building(BUILD_JUGGLING_TRAIN, 16, 26);
        venue = walker_city_building(BUILD_JUGGLER, 36, 29);
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
    }
    int32_t entertainer(int32_t type, uint8_t action)
    {
        const int32_t id = figure_create(CITY_PLAYER, type, 17, 28, 0);
        figure_array[id].action_state = action;
        figure_array[id].home_building = static_cast<int16_t>(school);
        return id;
    }
};

TEST_F(Entertainers, AJugglerFromTheSchoolBooksTheVenueThatWantsItsShow)
{
    const int32_t id = entertainer(FIG_JUGGLER, 8);
    figure_action_all();
    EXPECT_EQ(figure_array[id].action_state, 9) << "the start delay is over: it steps out";
    int32_t seen_walking = 0;
    for (int32_t t = 0; t < 2000 && figure_array[id].state != FIGURE_STATE_FREE; t++) {
        figure_action_all();
        seen_walking += figure_array[id].action_state == 10;
    }
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_FREE) << "it ends at the venue";
    EXPECT_GT(seen_walking, 100);
    EXPECT_EQ(g_buildings[venue].show_days[0], VENUE_SHOW_DAYS);
}

TEST_F(Entertainers, WithNoVenueWantingTheShowTheEntertainerEnds)
{
    struct Case {
        const char *name;
        int32_t type;
        std::function<void(Building &)> venue_setup;
    };
    const Case cases[] = {
        {"a dancer has no dancer venue", FIG_DANCER, [](Building &) {}},
        {"an unstaffed venue wants no show", FIG_JUGGLER, [](Building &v) { v.employees = 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.venue_setup(g_buildings[venue]);
        const int32_t id = entertainer(c.type, 8);
        EXPECT_GE(walker_city_run_until_gone(id, 40), 0) << "once out on the road";
    }
}

TEST_F(Entertainers, TripsThatAreGivenUp)
{
    struct Case {
        const char *name;
        uint8_t action;
        int16_t roam_counter;
        std::function<void()> setup;
        int32_t gone_within; // ticks
    };
    const Case cases[] = {
        {"a trip to the venue of 3200 ticks is abandoned", 10, 3199, [] {}, 1},
        {"a street show without a road by the school ends at its length", 12, 511,
         [] {
             for (int32_t x = 14; x <= 19; x++)
                 terrain_grid[map_grid_offset(x, 28)] = 0;
         },
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup();
        const int32_t id = entertainer(FIG_DANCER, c.action);
        Figure &f = figure_array[id];
        f.destination_x = 40;
        f.destination_y = 28;
        f.roam_counter = c.roam_counter;
        f.roam_mode = 1;
        const int32_t gone = walker_city_run_until_gone(id, 5);
        EXPECT_GE(gone, 0);
        EXPECT_LT(gone, c.gone_within);
    }
}

// What one tick does on either side of the entertainer's edges: the trip limit, the start delay, the
// school's road within two tiles, and the walk home that finds no route.
TEST_F(Entertainers, OneTickEitherSideOfItsEdges)
{
    constexpr int32_t GONE = -1;
    struct Case {
        const char *name;
        uint8_t action;
        int16_t roam_counter;
        int16_t wait_ticks;
        int32_t school_y; // 0: the fixture's school, beside the road
        int16_t destination_y;
        int32_t expected; // action after the tick, or GONE
    };
    const Case cases[] = {
        {"a venue trip at 3198 ticks goes on", 10, 3198, 0, 0, 28, 10},
        {"a venue trip ends on its tick 3200", 10, 3199, 0, 0, 28, GONE},
        {"a start delay of 2 holds it one more tick", 8, 0, 2, 0, 28, 8},
        {"a start delay of 1 ends on this tick", 8, 0, 1, 0, 28, 9},
        {"a school two tiles from the road sends it out", 8, 0, 0, 25, 28, 9},
        {"a school three tiles from the road has no road for it", 8, 0, 0, 24, 28, GONE},
        {"walking home to a tile no road reaches ends it", 13, 0, 0, 0, 10, GONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = entertainer(FIG_JUGGLER, c.action);
        Figure &f = figure_array[id];
        if (c.school_y) { // a two-tile school whose row c.school_y + 1 is the nearest to the road on row 28
            f.home_building =
                static_cast<int16_t>(walker_city_building(BUILD_JUGGLING_TRAIN, 24, c.school_y));
            ASSERT_GT(f.home_building, 0);
        }
        f.roam_counter = c.roam_counter;
        f.wait_ticks = c.wait_ticks;
        f.destination_x = 40;
        f.destination_y = c.destination_y;
        figure_action_all();
        if (c.expected == GONE)
            EXPECT_EQ(f.state, FIGURE_STATE_FREE);
        else {
            EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
            EXPECT_EQ(f.action_state, c.expected);
        }
    }
}

TEST_F(Entertainers, AStreetShowTurnsBackToTheSchoolAfter512Ticks)
{
    const int32_t id = entertainer(FIG_JUGGLER, 12);
    figure_roam_start(id);
    figure_array[id].roam_mode = 1; // roaming freely from the start: no count restarts at the roam target
    int32_t turned = -1;
    for (int32_t t = 0; t < 600 && turned < 0; t++) {
        figure_action_all();
        if (figure_array[id].action_state == 13)
            turned = t;
    }
    EXPECT_EQ(turned, 511);
    EXPECT_GE(walker_city_run_until_gone(id, 1000), 0) << "it goes back to the school and ends there";
}

TEST_F(Entertainers, AMusicianWhoseVenueLosesItsRoadReplansAndEnds)
{
    g_buildings[venue].type = BUILD_MUSICIAN;
    const int32_t id = entertainer(FIG_MUSICIAN, 8);
    for (int32_t t = 0; t < 40 && figure_array[id].action_state != 10; t++)
        figure_action_all();
    ASSERT_EQ(figure_array[id].action_state, 10);
    for (int32_t t = 0; t < 30; t++)
        figure_action_all();
    // The road before the venue is flooded: the route is blocked, freed, and no new one is found.
    terrain_grid[map_grid_offset(30, 28)] = TERRAIN_WATER;
    walker_city_finish();
    EXPECT_GE(walker_city_run_until_gone(id, 400), 0);
    EXPECT_EQ(g_buildings[venue].show_days[1], 0) << "no show was booked";
}

// A road cut before the entertainer on its way to the venue blocks it; it plans again and takes the way
// round to the venue, where it books its show.
TEST_F(Entertainers, ABlockedEntertainerPlansAgainAndReachesTheVenue)
{
    for (int32_t y = 24; y < 28; y++) {
        walker_city_road(26, y);
        walker_city_road(32, y);
    }
    for (int32_t x = 27; x < 32; x++)
        walker_city_road(x, 24);
    walker_city_finish();
    const int32_t id = entertainer(FIG_JUGGLER, 8);
    for (int32_t t = 0; t < 40 && figure_array[id].action_state != 10; t++)
        figure_action_all();
    ASSERT_EQ(figure_array[id].action_state, 10);
    for (int32_t t = 0; t < 30; t++)
        figure_action_all();
    ASSERT_LT(figure_array[id].tile_x, 29) << "still before the cut";
    terrain_grid[map_grid_offset(29, 28)] = TERRAIN_WATER;
    walker_city_finish();
    bool blocked = false;
    for (int32_t t = 0; t < 2000 && figure_array[id].state == FIGURE_STATE_ALIVE; t++) {
        figure_action_all();
        blocked |= figure_array[id].direction == FIGURE_DIRECTION_BLOCKED;
    }
    EXPECT_TRUE(blocked);
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_FREE);
    EXPECT_EQ(g_buildings[venue].show_days[0], VENUE_SHOW_DAYS) << "the show was booked";
}

// A rider stays aboard until its boat sets it down: only a queued walker that no queue holds any more is
// let go, and the boat gives the rider its action back on the far bank.
TEST_F(Entertainers, AfterAFerryRideTheEntertainerSetsOutAgain)
{
    const int32_t id = entertainer(FIG_JUGGLER, FIGURE_ACTION_ON_FERRY);
    for (int32_t t = 0; t < 100; t++)
        figure_action_all();
    EXPECT_EQ(figure_array[id].wait_ticks, 100);
    figure_action_all();
    EXPECT_EQ(figure_array[id].wait_ticks, 0) << "past 100 the count starts again and the ferry is asked";
    for (int32_t t = 0; t < 101; t++)
        figure_action_all();
    EXPECT_EQ(figure_array[id].action_state, FIGURE_ACTION_ON_FERRY) << "a rider waits for its boat";
    EXPECT_EQ(figure_array[id].draw_apart, 1);
    EXPECT_TRUE(figure_is_waiting_for_ferry(id));
    figure_array[id].action_state = FIGURE_ACTION_FERRY_QUEUE;
    EXPECT_FALSE(figure_is_waiting_for_ferry(id)) << "no ferry queue holds it any more";
}

// Each kind walks and dies in its own picture group and pulls the cart of group 116; the corpse shows at
// most its eighth frame.
TEST_F(Entertainers, PicturesByKind)
{
    SpriteGroupEntry saved[SPRITE_GROUP_MAX];
    std::memcpy(saved, sprite_group_table, sizeof saved);
    for (int32_t g = 1; g < SPRITE_GROUP_MAX; g++)
        sprite_group_table[g].first_image = 1000 * g;
    struct Case {
        int32_t type, walk_group;
    };
    const Case cases[] = {{FIG_JUGGLER, 169}, {FIG_MUSICIAN, 230}, {FIG_DANCER, 167}, {FIG_BULLFIGHTER, 171}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const int32_t id = entertainer(c.type, 13);
        Figure &f = figure_array[id];
        f.destination_x = 40;
        f.destination_y = 28;
        current_figure_id = id;
        figure_entertainer_action();
        EXPECT_EQ(f.cart_image_id, 1000 * 116);
        EXPECT_EQ(f.image_id / 1000, c.walk_group);
        EXPECT_EQ(f.image_id % 1000,
                  f.anim_frame * 8 + figure_view_direction(f.direction, f.previous_direction));
        for (const int16_t wait : {int16_t{2}, int16_t{60}}) {
            f.action_state = FIGURE_ACTION_DYING;
            f.wait_ticks = wait;
            figure_entertainer_action();
            EXPECT_EQ(f.image_id / 1000, c.walk_group + 1);
            EXPECT_EQ(f.image_id % 1000, std::min<int32_t>(f.wait_ticks, 7));
        }
        figure_delete(id);
    }
    std::memcpy(sprite_group_table, saved, sizeof saved);
}

} // namespace
