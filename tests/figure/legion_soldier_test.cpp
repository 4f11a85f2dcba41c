// Legion soldiers and their standard: the flooded flood plain, the charge clock, the charge's sprint, the
// spread spots of an unreachable field spot, when an archer walks back to its spot, the ferry wait, and the
// standard's pole and flag pictures.
#include "cityview/city_view.h"
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_store.h"
#include "figure/legion_soldier.h"
#include "records/formation.h"
#include "sim/model_files.h"
#include "tests/support/distinct_sprite_groups.h"
#include "tests/support/test_legion.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

class LegionSoldier : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        walker_city_finish();
    }
    // A legion of one soldier of the type at (20, 30) in the action; its formation id in *legion.
    static int32_t soldier(int32_t type, uint8_t action, int32_t *legion = nullptr)
    {
        const int32_t l = test_legion(type, 1, 0, action, 20, 30);
        Formation &f = formation_array[l];
        f.home_x = 20;
        f.home_y = 30;
        f.destination_x = 20;
        f.destination_y = 30;
        f.at_rest = 1;
        if (legion)
            *legion = l;
        return f.members[0];
    }
    static void tick(int32_t id)
    {
        current_figure_id = id;
        figure_type_handlers[figure_array[id].type]();
        current_figure_id = MAX_FIGURES;
    }
};

TEST_F(LegionSoldier, ASoldierOnTheFloodedFloodPlainDies)
{
    struct Case {
        uint32_t terrain;
        bool dies;
    };
    const Case cases[] = {{TERRAIN_WATER | TERRAIN_FLOODPLAIN, true},
                          {TERRAIN_WATER, false},
                          {TERRAIN_FLOODPLAIN, false},
                          {0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.terrain);
        SetUp();
        const int32_t id = soldier(FIG_LEG_AUX, LEGION_ACTION_AT_FORT);
        terrain_grid[figure_array[id].grid_offset] = c.terrain;
        tick(id);
        EXPECT_EQ(figure_array[id].state, c.dies ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        TearDown();
    }
}

TEST_F(LegionSoldier, TheChargeEndsWhenItsClockPasses2000)
{
    struct Case {
        int32_t timer;
        bool still_charging;
    };
    const Case cases[] = {{1999, true}, {2000, true}, {2001, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.timer);
        SetUp();
        int32_t legion = 0;
        const int32_t id = soldier(FIG_LEG_HEAVY, LEGION_ACTION_AT_FORT, &legion);
        Formation &f = formation_array[legion];
        f.charge_flag = 1;
        f.charge_timer = c.timer;
        tick(id);
        EXPECT_EQ(f.charge_timer, c.timer + 1);
        EXPECT_EQ(f.charge_flag != 0, c.still_charging);
        TearDown();
    }
}

// In a charge the soldier runs at twice its speed from its sixth tile to its nineteenth.
TEST_F(LegionSoldier, AChargingSoldierSprintsFromItsSixthToItsNineteenthTile)
{
    struct Case {
        int32_t tiles;
        int32_t sub_steps;
    };
    const Case cases[] = {{0, 1}, {5, 1}, {6, 2}, {19, 2}, {20, 1}, {30, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tiles);
        SetUp();
        int32_t legion = 0;
        const int32_t id = soldier(FIG_LEG_AUX, LEGION_ACTION_CHARGE, &legion);
        formation_array[legion].destination_x = 40;
        formation_array[legion].layout = 0;
        Figure &f = figure_array[id];
        f.run_tiles = c.tiles;
        f.run_last_x = f.tile_x;
        f.run_last_y = f.tile_y;
        tick(id); // plans its route and takes the first sub-step
        const int32_t x0 = f.precise_x;
        f.run_tiles = c.tiles;
        tick(id);
        EXPECT_EQ(f.precise_x - x0, c.sub_steps);
        TearDown();
    }
}

TEST_F(LegionSoldier, ASoldierWhoseSpotAndAllSpreadSpotsAreUnreachableLeaves)
{
    for (int32_t tried : {0, 167, 168}) {
        SCOPED_TRACE(tried);
        SetUp();
        int32_t legion = 0;
        const int32_t id = soldier(FIG_LEG_AUX, LEGION_ACTION_TO_SPOT, &legion);
        for (int32_t x = 0; x < 56; x++)
            terrain_grid[map_grid_offset(x, 40)] = TERRAIN_WATER;
        walker_city_finish();
        formation_array[legion].destination_y = 50; // beyond the water
        Figure &f = figure_array[id];
        f.spot_offset = static_cast<uint8_t>(tried);
        f.tile_progress = 14;
        tick(id);
        ASSERT_EQ(f.direction, FIGURE_DIRECTION_NO_ROUTE);
        EXPECT_EQ(f.spot_offset, tried + 1 > 168 ? 169 : tried + 1);
        EXPECT_EQ(f.state, tried == 168 ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        TearDown();
    }
}

TEST_F(LegionSoldier, AnArcherOffItsSpotWalksBackOnlyWhenTheLegionIsQuiet)
{
    struct Case {
        int16_t shooting, engaged, shot_at;
        bool walks_back;
    };
    const Case cases[] = {
        {0, 0, 0, true}, {1, 0, 0, false}, {0, 1, 0, false}, {0, 0, 1, false}, {-2, -1, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.shooting << " " << c.engaged << " " << c.shot_at);
        SetUp();
        int32_t legion = 0;
        const int32_t id = soldier(FIG_LEG_MISS, LEGION_ACTION_ON_SPOT, &legion);
        Formation &f = formation_array[legion];
        f.destination_x = 25; // its spot is elsewhere
        f.layout = 0;
        f.shooting_timer = c.shooting;
        f.engaged_timer = c.engaged;
        f.shot_at_timer = c.shot_at;
        figure_array[id].spot_offset = 3;
        tick(id);
        EXPECT_EQ(figure_array[id].action_state,
                  c.walks_back ? LEGION_ACTION_TO_SPOT : LEGION_ACTION_ON_SPOT);
        if (c.walks_back) {
            EXPECT_EQ(figure_array[id].spot_offset, 0) << "its own spot again";
        }
        TearDown();
    }
}

// Regression: a soldier queued at a ferry landing never asked again whether a queue held it, so one left
// out of every queue stood at the landing for ever; it leaves the map instead.
TEST_F(LegionSoldier, ASoldierNoFerryQueueHoldsLeavesAfter101Ticks)
{
    const int32_t id = soldier(FIG_LEG_AUX, FIGURE_ACTION_FERRY_QUEUE);
    Figure &f = figure_array[id];
    f.wait_ticks = 99;
    tick(id);
    EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(f.terrain_usage, 10);
    tick(id);
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
}

TEST_F(LegionSoldier, TheStandardShowsTheMoraleAndWhetherTheLegionStands)
{
    DistinctSpriteGroups groups;
    struct Case {
        int16_t type;
        int16_t morale;
        bool all_arrived;
        int32_t pole, flag;
    };
    const Case cases[] = {
        {FIG_LEG_AUX, 100, true, 0, 8},   {FIG_LEG_AUX, 0, false, 20, 3},
        {FIG_LEG_MISS, 57, true, 9, 17},  {FIG_LEG_MISS, 54, false, 10, 12},
        {FIG_LEG_HEAVY, 5, true, 19, 26}, {FIG_LEG_HEAVY, 4, false, 20, 21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " morale " << c.morale);
        SetUp();
        int32_t legion = 0;
        soldier(c.type, LEGION_ACTION_AT_FORT, &legion);
        Formation &f = formation_array[legion];
        f.morale = c.morale;
        f.all_arrived = c.all_arrived;
        const int32_t standard = figure_create(CITY_PLAYER, FIG_STANDARD, 20, 30, 0);
        figure_array[standard].formation = static_cast<int16_t>(legion);
        figure_array[standard].anim_frame = 6; // advances to 7: moving frame 3
        tick(standard);
        EXPECT_EQ(figure_array[standard].image_id, 1000 * LEGION_GROUP_STANDARD + c.pole);
        EXPECT_EQ(figure_array[standard].cart_image_id, 1000 * LEGION_GROUP_FLAG + c.flag);
        TearDown();
    }
}

// Aboard a transport the standard takes the ship's precise position, tile progress and direction, so it is
// drawn where the ship is between two tiles; ashore again it stands at its tile's centre.
TEST_F(LegionSoldier, TheStandardStandsOnTheHomePointAtRestElseOnTheLegionsDestination)
{
    struct Case {
        const char *name;
        bool at_rest;
        bool aboard;
        int32_t x, y;
    };
    const Case cases[] = {
        {"at rest", true, false, 20, 30},
        {"in the field", false, false, 33, 34},
        {"aboard a transport", false, true, 40, 41},
        {"at rest, the ship it came on still named", true, true, 20, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        int32_t legion = 0;
        soldier(FIG_LEG_AUX, LEGION_ACTION_AT_FORT, &legion);
        Formation &f = formation_array[legion];
        f.at_rest = c.at_rest;
        f.destination_x = 33;
        f.destination_y = 34;
        const int32_t ship = figure_create(CITY_PLAYER, FIG_TRANSPORT, 40, 41, 0);
        Figure &t = figure_array[ship];
        t.precise_x = 40 * 15 + 3;
        t.precise_y = 41 * 15 + 12;
        t.tile_progress = 4;
        t.direction = 3;
        if (c.aboard)
            f.transport_figure = static_cast<int16_t>(ship);
        const int32_t standard = figure_create(CITY_PLAYER, FIG_STANDARD, 1, 1, 0);
        Figure &s = figure_array[standard];
        s.formation = static_cast<int16_t>(legion);
        s.tile_progress = 9; // left between two tiles by a voyage
        s.direction = 5;
        tick(standard);
        EXPECT_EQ(s.tile_x, c.x);
        EXPECT_EQ(s.tile_y, c.y);
        const bool sailing = c.aboard && !c.at_rest;
        EXPECT_EQ(s.precise_x, sailing ? t.precise_x : s.tile_x * 15 + 7);
        EXPECT_EQ(s.precise_y, sailing ? t.precise_y : s.tile_y * 15 + 7);
        EXPECT_EQ(s.tile_progress, sailing ? 4 : 15);
        if (sailing) {
            EXPECT_EQ(s.direction, 3);
        }
        bool listed = false;
        for (int32_t i = figure_grid[s.grid_offset]; i > 0 && !listed; i = figure_array[i].next_on_tile)
            listed = i == standard;
        EXPECT_TRUE(listed) << "in its tile's list";
        TearDown();
    }
}

// A heavy soldier draws a second picture in step with its own frame, set off from it by its facing relative
// to the view; none while it lies dying or rides a ship, and none for the other soldiers.
TEST_F(LegionSoldier, AHeavySoldierDrawsItsSecondPictureBesideIt)
{
    DistinctSpriteGroups groups;
    struct Case {
        const char *name;
        int32_t type;
        uint8_t action;
        uint8_t direction, previous;
        int32_t orientation;
        int32_t facing; // -1: no second picture
        int32_t dx, dy;
    };
    const Case cases[] = {
        {"facing 0", FIG_LEG_HEAVY, LEGION_ACTION_AT_FORT, 0, 0, 0, 0, 22, -18},
        {"facing 1 in a turned view", FIG_LEG_HEAVY, LEGION_ACTION_AT_FORT, 3, 0, 2, 1, 27, -3},
        {"facing 4", FIG_LEG_HEAVY, LEGION_ACTION_AT_FORT, 4, 0, 0, 4, -21, 17},
        {"standing, its last facing 6", FIG_LEG_HEAVY, LEGION_ACTION_AT_FORT, FIGURE_DIRECTION_ARRIVED, 6, 0,
         6, -23, -17},
        {"facing 7 in a turned view", FIG_LEG_HEAVY, LEGION_ACTION_AT_FORT, 1, 0, 2, 7, 0, -12},
        {"dying", FIG_LEG_HEAVY, FIGURE_ACTION_DYING, 0, 0, 0, -1, 0, 0},
        {"aboard a transport", FIG_LEG_HEAVY, LEGION_ACTION_ABOARD, 0, 0, 0, -1, 0, 0},
        {"an infantryman", FIG_LEG_AUX, LEGION_ACTION_AT_FORT, 0, 0, 0, -1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = soldier(c.type, c.action);
        Figure &f = figure_array[id];
        f.direction = c.direction;
        f.previous_direction = c.previous;
        f.cart_image_id = 1; // left from the tick before
        view_orientation = c.orientation;
        tick(id);
        view_orientation = 0;
        if (c.facing < 0) {
            EXPECT_EQ(f.cart_image_id, 0);
        } else {
            EXPECT_EQ(f.cart_image_id - 1000 * LEGION_GROUP_HEAVY_SECOND,
                      f.image_id - 1000 * LEGION_GROUP_HEAVY)
                << "the same frame and facing as its own picture";
            EXPECT_EQ(f.cart_image_id % 8, c.facing);
            EXPECT_EQ(f.draw_offset_x, c.dx);
            EXPECT_EQ(f.draw_offset_y, c.dy);
        }
        TearDown();
    }
}

// An archer's shot phase starts at 1 when its reload counter passes the reload time and a target is taken;
// the arrow leaves at phase 7, the phase wraps to 0 after 100 and runs on while the target stays in range.
// Regression: the phase stopped at 0 after its first wrap, so an archer shot once at a target and never
// again while that target lived.
TEST_F(LegionSoldier, AnArcherShootsAtPhase7OfEach101TickRound)
{
    auto &p = g_figure_type_properties[FIG_LEG_MISS];
    const FigureTypeProperties saved = p;
    p.missile_range = 10;
    p.reload_ticks = 2;
    int32_t legion = 0;
    const int32_t id = soldier(FIG_LEG_MISS, LEGION_ACTION_ON_SPOT, &legion);
    formation_array[legion].layout = 0;
    const int32_t enemy = figure_create(0, FIG_ENEMY_AUX, 24, 30, 0);
    figure_array[enemy].action_state = 9;
    std::vector<int32_t> shots;
    for (int32_t t = 1; t <= 120; t++) {
        tick(id);
        for (int32_t m = 1; m < MAX_FIGURES; m++) {
            if (figure_array[m].state == FIGURE_STATE_ALIVE && figure_array[m].type == FIG_PLAYER_MISSILE) {
                shots.push_back(t);
                EXPECT_EQ(formation_array[legion].shooting_timer, 6);
                formation_array[legion].shooting_timer = 0;
                figure_delete(m);
            }
        }
    }
    EXPECT_EQ(shots, (std::vector<int32_t>{9, 110}));
    p = saved;
}

} // namespace
