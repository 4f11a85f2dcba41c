// The player's ships on the test river: a legion boarding a transport and landing on the far bank, the
// transport that waits for a legion in vain, a lost home, and the warship's fire, guard and attack order.
#include "figure/figure_action.h"
#include "figure/figure_reset.h"
#include "figure/figure_ship.h"
#include "figure/formation.h"
#include "figure/player_ships.h"
#include "map/water_routes.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "sim/model_files.h"
#include "tests/support/river_world.h"

#include <gtest/gtest.h>

namespace
{

constexpr int32_t LEGION = 1;
constexpr int32_t SOLDIERS = 4;
// Boats keep off the tiles that touch land: they sail in these columns.
constexpr int32_t BOAT_WEST = RIVER_WEST + 1;
constexpr int32_t BOAT_EAST = RIVER_EAST - 1;

class PlayerShips : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        river_world_new(0, false);
        formations_clear_all();
        kept_transport_ = g_figure_type_properties[FIG_TRANSPORT];
        kept_warship_ = g_figure_type_properties[FIG_WARSHIP];
        g_figure_type_properties[FIG_TRANSPORT].speed_class = 8;
        FigureTypeProperties &w = g_figure_type_properties[FIG_WARSHIP];
        w.speed_class = 8;
        w.missile_range = 6;
        w.reload_ticks = 20;
        w.straight_run_tiles = 4;
        w.rowing_endurance = 1000;
    }
    void TearDown() override
    {
        g_figure_type_properties[FIG_TRANSPORT] = kept_transport_;
        g_figure_type_properties[FIG_WARSHIP] = kept_warship_;
        formations_clear_all();
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
    }
    // A ship on the river with its wharf standing in the water at the west bank.
    int32_t ship(int32_t type, int32_t x, int32_t y)
    {
        const int32_t wharf = river_building(
            type == FIG_TRANSPORT ? BUILD_TRANSPORT_WHARF : BUILD_WARSHIP_WHARF, RIVER_WEST, 4, 2);
        const int32_t id = figure_create(1, type, x, y, 0);
        Figure &f = figure_array[id];
        f.home_building = static_cast<int16_t>(wharf);
        f.damage_capacity = f.damage_capacity_max = 100;
        f.ram_damage_full = 50;
        f.ram_damage_low = 10;
        f.order_target = -1;
        f.destination_x = static_cast<int16_t>(x);
        f.destination_y = static_cast<int16_t>(y);
        return id;
    }
    // A legion of SOLDIERS infantry standing arrived on the west bank at (x, y + i).
    void legion(int32_t x, int32_t y)
    {
        Formation &l = formation_array[LEGION];
        l = Formation{};
        l.in_use = 1;
        l.is_legion = 1;
        l.member_type = FIG_LEG_AUX;
        l.member_count = SOLDIERS;
        for (int32_t i = 0; i < SOLDIERS; i++) {
            const int32_t id = figure_create(1, FIG_LEG_AUX, x, y + i, 0);
            Figure &s = figure_array[id];
            s.formation = LEGION;
            s.action_state = 10;
            s.direction = FIGURE_DIRECTION_ARRIVED;
            l.members[i] = static_cast<int16_t>(id);
        }
        l.standard_figure = l.members[0];
    }
    void run(int32_t id, int32_t ticks)
    {
        for (int32_t t = 0; t < ticks; t++) {
            current_figure_id = id;
            if (figure_array[id].type == FIG_TRANSPORT)
                transport_action();
            else
                warship_action();
        }
    }
    int32_t missiles() const
    {
        int32_t n = 0;
        for (const Figure &f : figure_array)
            n += f.state == FIGURE_STATE_ALIVE && f.type == FIG_PLAYER_MISSILE;
        return n;
    }
    FigureTypeProperties kept_transport_{};
    FigureTypeProperties kept_warship_{};
};

TEST_F(PlayerShips, BoardingWaitsForTheWholeLegion)
{
    struct Case {
        const char *name;
        int32_t walking; // member slot still on its way, -1 none
        int32_t dying;   // member slot dying, -1 none
        int32_t carried; // the legion the ship waits for
        bool boards;
    };
    const Case cases[] = {
        {"every member arrived", -1, -1, LEGION, true},
        {"one member still walking", 2, -1, LEGION, false},
        {"a dying member is not aboard yet", -1, 1, LEGION, false},
        {"no legion named", -1, -1, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t t = ship(FIG_TRANSPORT, BOAT_WEST, 30);
        legion(RIVER_WEST - 1, 30);
        if (c.walking >= 0)
            figure_array[formation_array[LEGION].members[c.walking]].direction = 2;
        if (c.dying >= 0)
            figure_array[formation_array[LEGION].members[c.dying]].action_state = FIGURE_ACTION_DYING;
        Figure &f = figure_array[t];
        f.carried_formation = static_cast<uint8_t>(c.carried);
        f.action_state = TRANSPORT_ACTION_PICK_UP;
        run(t, 1);
        EXPECT_EQ(f.troops_aboard, c.boards ? 1 : 0);
        EXPECT_EQ(f.action_state, c.boards ? TRANSPORT_ACTION_SAILING : TRANSPORT_ACTION_PICK_UP);
        EXPECT_EQ(formation_array[LEGION].transport_figure, c.boards ? t : 0);
        EXPECT_EQ(formation_has_member_in_action_18(LEGION), c.boards);
        for (int32_t i = 0; i < SOLDIERS && c.boards; i++) {
            const Figure &s = figure_array[formation_array[LEGION].members[i]];
            EXPECT_EQ(s.action_state, 18);
            EXPECT_EQ(s.saved_action, 10) << "the action to return to ashore";
            EXPECT_NE(figure_grid[map_grid_offset(RIVER_WEST - 1, 30 + i)],
                      formation_array[LEGION].members[i])
                << "off the tile lists";
        }
    }
}

// A legion that never arrives whole held its transport at the pick-up point for good.
TEST_F(PlayerShips, ATransportGivesUpOnALegionThatNeverComes)
{
    const int32_t t = ship(FIG_TRANSPORT, BOAT_WEST, 30);
    legion(RIVER_WEST - 1, 30);
    figure_array[formation_array[LEGION].members[0]].direction = 2;
    Figure &f = figure_array[t];
    f.carried_formation = LEGION;
    f.action_state = TRANSPORT_ACTION_PICK_UP;
    run(t, TRANSPORT_PICKUP_WAIT_MAX);
    EXPECT_EQ(f.action_state, TRANSPORT_ACTION_PICK_UP) << "still waiting within the bound";
    run(t, 1);
    EXPECT_EQ(f.action_state, TRANSPORT_ACTION_SAILING);
    EXPECT_EQ(f.carried_formation, 0);
    EXPECT_LE(f.destination_y, 7) << "back to the water by its wharf";
    EXPECT_EQ(f.troops_aboard, 0);
}

TEST_F(PlayerShips, LandingPutsTheLegionOnTheFarBankAndOrdersItOn)
{
    struct Case {
        const char *name;
        int32_t spot_x, spot_y; // the landing point, (0, 0) none
        bool lands;
        int32_t shore_x; // where the soldiers step ashore
    };
    const Case cases[] = {
        {"landing point inland on the east bank", 34, 30, true, RIVER_EAST + 2},
        {"no landing point: the troops stay aboard", 0, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t t = ship(FIG_TRANSPORT, BOAT_WEST, 30);
        legion(RIVER_WEST - 1, 30);
        Figure &f = figure_array[t];
        f.carried_formation = LEGION;
        f.action_state = TRANSPORT_ACTION_PICK_UP;
        run(t, 1);
        ASSERT_EQ(f.troops_aboard, 1);
        f.destination_x = BOAT_EAST;
        f.destination_y = 30;
        f.formation_spot_x = static_cast<int16_t>(c.spot_x);
        f.formation_spot_y = static_cast<int16_t>(c.spot_y);
        f.action_state = TRANSPORT_ACTION_LAND;
        for (int32_t tick = 0; tick < 300 && f.troops_aboard; tick++)
            run(t, 1);
        EXPECT_EQ(f.tile_x, BOAT_EAST) << "sailed across";
        EXPECT_EQ(f.troops_aboard, c.lands ? 0 : 1);
        EXPECT_EQ(formation_has_member_in_action_18(LEGION), !c.lands);
        if (!c.lands)
            continue;
        EXPECT_EQ(f.action_state, TRANSPORT_ACTION_SAILING);
        EXPECT_EQ(f.carried_formation, 0);
        EXPECT_EQ(formation_array[LEGION].transport_figure, 0);
        for (int32_t i = 0; i < SOLDIERS; i++) {
            const Figure &s = figure_array[formation_array[LEGION].members[i]];
            EXPECT_EQ(s.tile_x, c.shore_x);
            EXPECT_FALSE(terrain_grid[s.grid_offset] & TERRAIN_WATER) << "ashore";
            EXPECT_NE(s.action_state, 18);
        }
        EXPECT_EQ(formation_array[LEGION].destination_x, c.spot_x) << "ordered on to the landing point";
    }
}

TEST_F(PlayerShips, ATransportWithoutItsWharfSinksAndDrownsItsTroops)
{
    const int32_t t = ship(FIG_TRANSPORT, BOAT_WEST, 30);
    legion(RIVER_WEST - 1, 30);
    Figure &f = figure_array[t];
    f.carried_formation = LEGION;
    f.action_state = TRANSPORT_ACTION_PICK_UP;
    run(t, 1);
    building_get(f.home_building).state = 0;
    run(t, 4);
    EXPECT_EQ(f.action_state, FIGURE_ACTION_DYING);
    for (int32_t i = 0; i < SOLDIERS; i++)
        EXPECT_EQ(figure_array[i + 2].state, FIGURE_STATE_DEAD) << "drowned with the ship";
}

TEST_F(PlayerShips, WarshipFightsByRangeGuardPointAndOrder)
{
    struct Case {
        const char *name;
        uint8_t action;
        int32_t enemy_y; // the enemy warship's row; the player's ship is at row 30
        int32_t ticks;
        int32_t missiles;  // launched in those ticks
        uint8_t sub_after; // the warship's sub-state at the end
    };
    const Case cases[] = {
        // Range 6 and reload 20: a shot every 21 ticks while the target stays in range.
        {"holding, target in range", WARSHIP_ACTION_HOLDING, 34, 63, 3, 0},
        {"holding, target far off", WARSHIP_ACTION_HOLDING, 54, 63, 0, 0},
        {"guarding, enemy near the guard point", WARSHIP_ACTION_GUARD, 36, 1, 0, SHIP_SUB_ENGAGE},
        {"guarding, enemy 10 tiles off the guard point", WARSHIP_ACTION_GUARD, 40, 1, 0, SHIP_SUB_GUARD},
        {"seeking over the whole map", WARSHIP_ACTION_SEEK, 54, 1, 0, SHIP_SUB_PURSUE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t w = ship(FIG_WARSHIP, 22, 30);
        const int32_t enemy = figure_create(0, FIG_ENEMY_WARSHIP, 22, c.enemy_y, 0);
        figure_array[enemy].damage_capacity = figure_array[enemy].damage_capacity_max = 100;
        Figure &f = figure_array[w];
        f.action_state = c.action;
        f.sub_state = c.action == WARSHIP_ACTION_GUARD ? SHIP_SUB_GUARD : SHIP_SUB_WAIT;
        f.guard_x = 22;
        f.guard_y = 30;
        run(w, c.ticks);
        EXPECT_EQ(missiles(), c.missiles);
        if (c.sub_after) {
            EXPECT_EQ(f.sub_state, c.sub_after);
        }
        if (c.sub_after == SHIP_SUB_ENGAGE || c.sub_after == SHIP_SUB_PURSUE) {
            EXPECT_EQ(f.target_figure, enemy);
        }
    }
}

// An attack order whose target is gone goes back to the order before it, from where the ship stands.
TEST_F(PlayerShips, AnAttackWithoutTargetReturnsToTheFormerOrder)
{
    const int32_t w = ship(FIG_WARSHIP, 22, 30);
    Figure &f = figure_array[w];
    f.action_state = WARSHIP_ACTION_ATTACK;
    f.saved_action = WARSHIP_ACTION_GUARD;
    f.target_figure = 0;
    run(w, 1);
    EXPECT_EQ(f.action_state, WARSHIP_ACTION_GUARD);
    EXPECT_EQ(f.sub_state, SHIP_SUB_GUARD);
    EXPECT_EQ(f.guard_x, 22);
    EXPECT_EQ(f.guard_y, 30);
}

// Away at a distant battle a warship neither counts as a soldier of the city nor acts.
TEST_F(PlayerShips, AWarshipAwayCountsForNothing)
{
    const int32_t w = ship(FIG_WARSHIP, 22, 30);
    Figure &f = figure_array[w];
    f.order_target = 3;
    f.action_state = 18;
    city_current().own_soldiers = 0;
    run(w, 5);
    EXPECT_EQ(city_current().own_soldiers, 0);
    EXPECT_EQ(f.draw_apart, 1);
    f.action_state = WARSHIP_ACTION_GUARD;
    run(w, 1);
    EXPECT_EQ(f.action_state, 17) << "sent away: it sails for the river entry";
    EXPECT_EQ(city_current().own_soldiers, 1);
}

TEST(FarthestLand, TheDryTileOnTheLineTowardsTheShip)
{
    river_world_new(0, false);
    int32_t x = 0, y = 0;
    route_farthest_land_tile_on_line(34, 30, RIVER_EAST, 30, &x, &y);
    EXPECT_EQ(x, RIVER_EAST + 2) << "the last tile with no water among its neighbours";
    EXPECT_EQ(y, 30);
    route_farthest_land_tile_on_line(34, 30, 34, 30, &x, &y);
    EXPECT_EQ(x, 34) << "the same tile";
}

} // namespace
