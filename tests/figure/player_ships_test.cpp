// The player's ships on the test river: a legion boarding a transport and landing on the far bank, the
// transport that waits for a late legion, a lost home, and the warship's fire, guard and attack order.
#include "figure/figure_action.h"
#include "figure/figure_reset.h"
#include "figure/figure_ship.h"
#include "figure/formation.h"
#include "figure/player_ships.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "map/water_routes.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "sim/model_files.h"
#include "tests/support/river_world.h"

#include <gtest/gtest.h>
#include <string>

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
    // The open water beside the ship's wharf, where its berth is.
    static std::pair<int32_t, int32_t> berth(int32_t id)
    {
        const Building &home = building_get(figure_array[id].home_building);
        EXPECT_TRUE(map_open_water_next_to(home.x, home.y, home.size));
        return {search_result_tile.x, search_result_tile.y};
    }
    // Gives the ship a wharf inside the map (the fixture's lies on the map's edge, where no boat sails)
    // and moves it onto that wharf's berth, with its destination there.
    static void to_berth(int32_t id)
    {
        const int32_t wharf = river_building(figure_array[id].type == FIG_TRANSPORT ? BUILD_TRANSPORT_WHARF
                                                                                    : BUILD_WARSHIP_WHARF,
                                             RIVER_WEST - 1, 40, 2);
        figure_array[id].home_building = static_cast<int16_t>(wharf);
        const auto [x, y] = berth(id);
        EXPECT_LT(water_routing_grid[map_grid_offset(x, y)], 128) << "a berth boats sail to";
        Figure &f = figure_array[id];
        figure_tile_list_remove(id);
        f.tile_x = f.destination_x = static_cast<int16_t>(x);
        f.tile_y = f.destination_y = static_cast<int16_t>(y);
        f.grid_offset = map_grid_offset(x, y);
        figure_tile_list_add(id);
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

// A transport at its pick-up point waits for its legion however long it takes, its count back at 0 on each
// tick it stands there, and takes the legion aboard on the tick its last member arrives.
TEST_F(PlayerShips, ATransportWaitsForItsLegionAsLongAsItTakes)
{
    const int32_t t = ship(FIG_TRANSPORT, BOAT_WEST, 30);
    legion(RIVER_WEST - 1, 30);
    Figure &late = figure_array[formation_array[LEGION].members[0]];
    late.direction = 2;
    Figure &f = figure_array[t];
    f.carried_formation = LEGION;
    f.action_state = TRANSPORT_ACTION_PICK_UP;
    f.wait_ticks = 7;
    run(t, 5000);
    EXPECT_EQ(f.action_state, TRANSPORT_ACTION_PICK_UP) << "still waiting";
    EXPECT_EQ(f.wait_ticks, 0);
    EXPECT_EQ(f.carried_formation, LEGION);
    EXPECT_EQ(f.tile_x, BOAT_WEST);
    EXPECT_EQ(f.tile_y, 30);
    late.direction = FIGURE_DIRECTION_ARRIVED;
    run(t, 1);
    EXPECT_EQ(f.troops_aboard, 1);
    EXPECT_EQ(f.action_state, TRANSPORT_ACTION_SAILING);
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
        {"guarding, enemy 9 tiles off the guard point", WARSHIP_ACTION_GUARD, 39, 1, 0, SHIP_SUB_ENGAGE},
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

// One tick of the transport's handler from each action state: the idle count to 50, the lookout in port
// every 75 ticks, the states that only wait, and every state not listed sinking it.
TEST_F(PlayerShips, TransportActionStates)
{
    struct Case {
        const char *name;
        uint8_t action;
        int32_t sub_state;
        int32_t wait_before;
        int32_t threat_dy; // an enemy warship that many rows off, 0 none
        uint8_t action_after;
        int32_t wait_after;
        int32_t sub_after;
    };
    const Case cases[] = {
        {"idle, 49th tick", SHIP_ACTION_IDLE, 0, 48, 0, SHIP_ACTION_IDLE, 49, 0},
        {"idle, 50th tick: to its berth", SHIP_ACTION_IDLE, 0, 49, 0, TRANSPORT_ACTION_SAILING, 0, 0},
        {"in port, 74th tick", TRANSPORT_ACTION_IN_PORT, SHIP_SUB_WAIT, 73, 3, TRANSPORT_ACTION_IN_PORT, 74,
         SHIP_SUB_WAIT},
        {"in port, 75th tick, a threat: flees", TRANSPORT_ACTION_IN_PORT, SHIP_SUB_WAIT, 74, 3,
         TRANSPORT_ACTION_IN_PORT, 0, SHIP_SUB_PURSUE},
        {"in port, 75th tick, no threat", TRANSPORT_ACTION_IN_PORT, SHIP_SUB_WAIT, 74, 0,
         TRANSPORT_ACTION_IN_PORT, 0, SHIP_SUB_WAIT},
        // The 18 x 18 square runs from 9 tiles before the ship to 8 beyond it.
        {"in port, a threat 9 rows north", TRANSPORT_ACTION_IN_PORT, SHIP_SUB_WAIT, 74, -9,
         TRANSPORT_ACTION_IN_PORT, 0, SHIP_SUB_PURSUE},
        {"in port, a threat 9 rows south", TRANSPORT_ACTION_IN_PORT, SHIP_SUB_WAIT, 74, 9,
         TRANSPORT_ACTION_IN_PORT, 0, SHIP_SUB_WAIT},
        {"waiting for repair", SHIP_ACTION_AWAITING_REPAIR, 0, 5, 0, SHIP_ACTION_AWAITING_REPAIR, 5, 0},
        {"away", 18, 0, 5, 0, 18, 5, 0},
        {"action 5", 5, 0, 5, 0, FIGURE_ACTION_DYING, 5, 0},
        {"action 6", 6, 0, 5, 0, FIGURE_ACTION_DYING, 5, 0},
        {"action 7", 7, 0, 5, 0, FIGURE_ACTION_DYING, 5, 0},
        {"action 16", 16, 0, 5, 0, FIGURE_ACTION_DYING, 5, 0},
        {"action 21", 21, 0, 5, 0, FIGURE_ACTION_DYING, 5, 0},
        {"sinking", FIGURE_ACTION_DYING, 0, 5, 0, FIGURE_ACTION_DYING, 6, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t t = ship(FIG_TRANSPORT, BOAT_WEST, 30);
        if (c.threat_dy)
            figure_create(0, FIG_ENEMY_WARSHIP, BOAT_WEST, 30 + c.threat_dy, 0);
        Figure &f = figure_array[t];
        f.action_state = c.action;
        f.sub_state = c.sub_state;
        f.wait_ticks = static_cast<int16_t>(c.wait_before);
        f.anim_frame = 5;
        run(t, 1);
        EXPECT_EQ(f.action_state, c.action_after);
        EXPECT_EQ(f.wait_ticks, c.wait_after);
        EXPECT_EQ(f.sub_state, c.sub_after);
        EXPECT_EQ(f.draw_apart, c.action == 18 ? 1 : 0);
        if (c.action_after == TRANSPORT_ACTION_SAILING) {
            EXPECT_EQ(building_get(f.home_building).ship_at_berth, t);
            EXPECT_EQ(f.destination_x, berth(t).first) << "the open water beside the wharf";
            EXPECT_EQ(f.destination_y, berth(t).second);
        }
    }
}

// Fault: the animation frame stepped on after the action, so that the idle transport setting out and the
// transport fleeing from its port showed frame 1 where they restart at 0, and every later frame ran one
// tick ahead.
TEST_F(PlayerShips, AnActionThatRestartsTheAnimationShowsItsFirstFrame)
{
    struct Case {
        const char *name;
        uint8_t action;
        int32_t wait_before;
        bool threat;
        int32_t anim_after;
    };
    const Case cases[] = {
        {"setting out", SHIP_ACTION_IDLE, 49, false, 0},
        {"fleeing from port", TRANSPORT_ACTION_IN_PORT, 74, true, 0},
        {"in port, no threat", TRANSPORT_ACTION_IN_PORT, 74, false, 6},
        {"the frame wraps at 12", SHIP_ACTION_AWAITING_REPAIR, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t t = ship(FIG_TRANSPORT, BOAT_WEST, 30);
        if (c.threat)
            figure_create(0, FIG_ENEMY_WARSHIP, BOAT_WEST, 33, 0);
        Figure &f = figure_array[t];
        f.action_state = c.action;
        f.sub_state = SHIP_SUB_WAIT;
        f.wait_ticks = static_cast<int16_t>(c.wait_before);
        f.anim_frame = c.action == SHIP_ACTION_AWAITING_REPAIR ? 11 : 5;
        run(t, 1);
        EXPECT_EQ(f.anim_frame, c.anim_after);
    }
}

// Fault: the transport's handler never moved it off a tile that had stopped being navigable; it waited
// for the flood's end, stranded.
TEST_F(PlayerShips, ATransportOnATileNoLongerNavigableMovesToFreeWater)
{
    const int32_t t = ship(FIG_TRANSPORT, BOAT_WEST, 30);
    Figure &f = figure_array[t];
    f.action_state = SHIP_ACTION_AWAITING_REPAIR;
    water_routing_grid[f.grid_offset] = 128;
    run(t, 1);
    EXPECT_FALSE(f.tile_x == BOAT_WEST && f.tile_y == 30);
    EXPECT_LT(water_routing_grid[f.grid_offset], 128);
    EXPECT_EQ(figure_grid[f.grid_offset], t) << "on the new tile's list";
    // On navigable water it stays where it is.
    const int32_t x = f.tile_x, y = f.tile_y;
    run(t, 1);
    EXPECT_EQ(f.tile_x, x);
    EXPECT_EQ(f.tile_y, y);
}

// A transport reaching its destination enters port (action 10, sub-state 16) when it is its wharf's
// berthed ship, unless it holds a point or heads for a shipyard.
TEST_F(PlayerShips, ATransportArrivingAtItsBerthEntersPort)
{
    struct Case {
        const char *name;
        uint8_t action;
        bool at_berth;
        uint8_t action_after;
    };
    const Case cases[] = {
        {"sailing, at its berth", TRANSPORT_ACTION_SAILING, true, TRANSPORT_ACTION_IN_PORT},
        {"sailing, elsewhere", TRANSPORT_ACTION_SAILING, false, TRANSPORT_ACTION_SAILING},
        {"holding, at its berth", TRANSPORT_ACTION_HOLD, true, TRANSPORT_ACTION_HOLD},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t t = ship(FIG_TRANSPORT, BOAT_EAST, 30);
        if (c.at_berth)
            to_berth(t);
        Figure &f = figure_array[t];
        f.action_state = c.action;
        run(t, 1);
        EXPECT_EQ(f.direction, FIGURE_DIRECTION_ARRIVED);
        EXPECT_EQ(f.action_state, c.action_after);
        if (c.action_after == TRANSPORT_ACTION_IN_PORT) {
            EXPECT_EQ(f.sub_state, SHIP_SUB_WAIT);
        }
    }
}

// One tick of the warship's handler from each state that does not fight: the idle count to 50, the
// states that only wait, and every state not listed sinking it.
TEST_F(PlayerShips, WarshipActionStates)
{
    struct Case {
        const char *name;
        uint8_t action;
        int32_t wait_before;
        uint8_t action_after;
        int32_t wait_after;
    };
    const Case cases[] = {
        {"idle, 49th tick", SHIP_ACTION_IDLE, 48, SHIP_ACTION_IDLE, 49},
        {"idle, 50th tick: home", SHIP_ACTION_IDLE, 49, WARSHIP_ACTION_GOING_HOME, 0},
        {"waiting for repair", SHIP_ACTION_AWAITING_REPAIR, 5, SHIP_ACTION_AWAITING_REPAIR, 5},
        {"action 5", 5, 5, FIGURE_ACTION_DYING, -1},
        {"action 6", 6, 5, FIGURE_ACTION_DYING, -1},
        {"action 7", 7, 5, FIGURE_ACTION_DYING, -1},
        {"action 14", 14, 5, FIGURE_ACTION_DYING, -1},
        {"action 16", 16, 5, FIGURE_ACTION_DYING, -1},
        {"action 21", 21, 5, FIGURE_ACTION_DYING, -1},
        {"action 22", 22, 5, FIGURE_ACTION_DYING, -1},
        {"its wharf gone", SHIP_ACTION_IDLE, 5, FIGURE_ACTION_DYING, 1},
        {"already sinking", FIGURE_ACTION_DYING, 5, FIGURE_ACTION_DYING, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t w = ship(FIG_WARSHIP, 22, 30);
        Figure &f = figure_array[w];
        f.action_state = c.action;
        f.wait_ticks = static_cast<int16_t>(c.wait_before);
        if (std::string(c.name) == "its wharf gone")
            building_get(f.home_building).state = 0;
        run(w, 1);
        EXPECT_EQ(f.action_state, c.action_after);
        // A warship taken to sinking starts its count at -1: before the action switch (its home gone) this
        // tick's dying tick counts from 0; in the switch (an action not listed) it starts next tick.
        EXPECT_EQ(f.wait_ticks, c.wait_after);
        if (c.action_after == WARSHIP_ACTION_GOING_HOME) {
            EXPECT_EQ(building_get(f.home_building).ship_at_berth, w);
        }
    }
}

// The reload and range of the warship's fire: a new search when the reload counter exceeds column 7,
// a shot at a known target only while it is closer than column 6; the firing phase runs to 100.
TEST_F(PlayerShips, WarshipFireByReloadAndRange)
{
    struct Case {
        const char *name;
        bool known; // a chase (sub-state 9) instead of the search of a waiting warship
        int32_t distance;
        int32_t timer_before;
        int32_t missiles;
        int32_t timer_after;
    };
    const Case cases[] = {
        {"search, reload not yet over", false, 4, 19, 0, 20},
        {"search, reload over", false, 4, 20, 1, 0},
        {"search, nothing to find", false, -1, 20, 0, 0},
        {"chase, reload not yet over", true, 5, 19, 0, 20},
        {"chase, 5 tiles", true, 5, 20, 1, 0},
        {"chase, 6 tiles", true, 6, 20, 0, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t w = ship(FIG_WARSHIP, 22, 30);
        const int32_t enemy =
            c.distance < 0 ? 0 : figure_create(0, FIG_ENEMY_WARSHIP, 22, 30 + c.distance, 0);
        if (enemy)
            figure_array[enemy].damage_capacity = figure_array[enemy].damage_capacity_max = 100;
        Figure &f = figure_array[w];
        f.action_timer = static_cast<uint8_t>(c.timer_before);
        if (c.known) {
            f.action_state = WARSHIP_ACTION_SEEK;
            f.sub_state = SHIP_SUB_PURSUE;
            f.target_figure = static_cast<int16_t>(enemy);
            f.direction = FIGURE_DIRECTION_ARRIVED;
            run(w, 1);
        } else {
            warship_fire(w);
        }
        EXPECT_EQ(missiles(), c.missiles);
        EXPECT_EQ(f.action_timer, c.timer_after);
        EXPECT_EQ(f.fight_timer, c.missiles ? 2 : 0);
    }
    const int32_t w = ship(FIG_WARSHIP, 22, 30);
    Figure &f = figure_array[w];
    for (const auto &[before, after] : {std::pair{99, 100}, std::pair{100, 0}, std::pair{0, 0}}) {
        f.fight_timer = static_cast<uint8_t>(before);
        f.action_timer = 0;
        warship_fire(w);
        EXPECT_EQ(f.fight_timer, after) << before;
    }
}

// Fault: the sub-states of the two fighting orders were set straight before acting, so a warship guarding
// with a seek sub-state guarded, and one seeking with a guard sub-state sought. Each sub-state first takes
// the other order's sub-state and then acts as itself this tick.
TEST_F(PlayerShips, EachCombatSubStateActsOnceUnderTheOtherOrder)
{
    struct Case {
        const char *name;
        uint8_t action;
        int32_t sub_state;
        int32_t enemy_y; // the ship is at row 30
        int32_t guard_y; // the guard point's row
        int32_t sub_after;
        bool targets_enemy; // target_figure names the enemy afterwards
    };
    const Case cases[] = {
        {"guard order, seek sub-state: a search over the map", WARSHIP_ACTION_GUARD, SHIP_SUB_WAIT, 54, 30,
         SHIP_SUB_PURSUE, true},
        {"guard order, seek sub-state, nothing found", WARSHIP_ACTION_GUARD, SHIP_SUB_WAIT, 0, 30,
         SHIP_SUB_GUARD, false},
        {"seek order, guard sub-state: engages near the guard point", WARSHIP_ACTION_SEEK, SHIP_SUB_GUARD, 36,
         30, SHIP_SUB_ENGAGE, true},
        {"seek order, guard sub-state, nothing near", WARSHIP_ACTION_SEEK, SHIP_SUB_GUARD, 54, 30,
         SHIP_SUB_WAIT, false},
        {"seek order, engage sub-state, far from the guard point", WARSHIP_ACTION_SEEK, SHIP_SUB_ENGAGE, 34,
         10, SHIP_SUB_GUARD, false},
        {"guard order, pursue sub-state", WARSHIP_ACTION_GUARD, SHIP_SUB_PURSUE, 34, 30, SHIP_SUB_WAIT,
         false},
        {"seek order, a sub-state of neither", WARSHIP_ACTION_SEEK, 0, 54, 30, SHIP_SUB_PURSUE, true},
        {"guard order, a sub-state of neither", WARSHIP_ACTION_GUARD, 11, 36, 30, SHIP_SUB_ENGAGE, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t w = ship(FIG_WARSHIP, 22, 30);
        int32_t enemy = 0;
        if (c.enemy_y) {
            enemy = figure_create(0, FIG_ENEMY_WARSHIP, 22, c.enemy_y, 0);
            figure_array[enemy].damage_capacity = figure_array[enemy].damage_capacity_max = 100;
        }
        Figure &f = figure_array[w];
        f.action_state = c.action;
        f.sub_state = c.sub_state;
        f.guard_x = 22;
        f.guard_y = static_cast<int16_t>(c.guard_y);
        f.target_figure = c.sub_state == SHIP_SUB_ENGAGE || c.sub_state == SHIP_SUB_PURSUE
                              ? static_cast<int16_t>(enemy)
                              : 0;
        f.direction = FIGURE_DIRECTION_ARRIVED;
        run(w, 1);
        EXPECT_EQ(f.action_state, c.action);
        EXPECT_EQ(f.sub_state, c.sub_after);
        if (c.targets_enemy) {
            EXPECT_EQ(f.target_figure, enemy);
        }
        if (c.sub_after == SHIP_SUB_GUARD && c.sub_state == SHIP_SUB_ENGAGE) {
            EXPECT_EQ(f.destination_y, c.guard_y) << "back to the guard point";
        }
    }
}

// Fault: a warship ending its chase (sub-state 9) on its destination was drawn standing; it is drawn
// moving on that tick, as only a search that finds nothing stops the ship's picture.
TEST_F(PlayerShips, AChaseThatEndsIsDrawnMovingThatTick)
{
    const SpriteGroupEntry kept_moving = sprite_group_table[WARSHIP_GROUPS.moving];
    const SpriteGroupEntry kept_standing = sprite_group_table[WARSHIP_GROUPS.standing];
    sprite_group_table[WARSHIP_GROUPS.moving].first_image = 2000;
    sprite_group_table[WARSHIP_GROUPS.standing].first_image = 3000;
    struct Case {
        const char *name;
        int32_t sub_state;
        bool moving;
    };
    const Case cases[] = {
        {"the chase ends", SHIP_SUB_PURSUE, true},
        {"a search that finds nothing", SHIP_SUB_WAIT, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t w = ship(FIG_WARSHIP, 22, 30);
        Figure &f = figure_array[w];
        f.action_state = WARSHIP_ACTION_SEEK;
        f.sub_state = c.sub_state;
        f.direction = FIGURE_DIRECTION_ARRIVED;
        run(w, 1);
        EXPECT_EQ(f.sub_state, SHIP_SUB_WAIT);
        if (c.moving) {
            EXPECT_GE(f.image_id, 2000);
            EXPECT_LT(f.image_id, 2032);
        } else {
            EXPECT_GE(f.image_id, 3000);
            EXPECT_LT(f.image_id, 3008);
        }
    }
    sprite_group_table[WARSHIP_GROUPS.moving] = kept_moving;
    sprite_group_table[WARSHIP_GROUPS.standing] = kept_standing;
}

// The engage sub-state holds while the ship is within 10 tiles of its guard point and closer than column 6
// to its target; otherwise it turns back to the guard point.
TEST_F(PlayerShips, EngagingWithinTheGuardRadius)
{
    struct Case {
        const char *name;
        int32_t guard_y; // the ship is at row 30
        int32_t enemy_y;
        bool holds;
    };
    const Case cases[] = {
        {"9 tiles from the guard point", 21, 33, true},
        {"10 tiles from the guard point", 20, 33, false},
        {"target 5 tiles off", 30, 35, true},
        {"target 6 tiles off", 30, 36, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t w = ship(FIG_WARSHIP, 22, 30);
        const int32_t enemy = figure_create(0, FIG_ENEMY_WARSHIP, 22, c.enemy_y, 0);
        figure_array[enemy].damage_capacity = figure_array[enemy].damage_capacity_max = 100;
        Figure &f = figure_array[w];
        f.action_state = WARSHIP_ACTION_GUARD;
        f.sub_state = SHIP_SUB_ENGAGE;
        f.target_figure = static_cast<int16_t>(enemy);
        f.guard_x = 22;
        f.guard_y = static_cast<int16_t>(c.guard_y);
        f.destination_x = 22;
        f.destination_y = static_cast<int16_t>(c.enemy_y);
        f.direction = 4;
        f.previous_direction = 4;
        run(w, 1);
        EXPECT_EQ(f.sub_state, c.holds ? SHIP_SUB_ENGAGE : SHIP_SUB_GUARD);
        EXPECT_EQ(f.destination_y, c.holds ? c.enemy_y : c.guard_y);
    }
}

// A warship reaching its destination guards it (action 23, sub-state 22) when it is its wharf's berthed
// ship, unless it holds a point; elsewhere it keeps its order.
TEST_F(PlayerShips, AWarshipArrivingAtItsBerthGuardsIt)
{
    struct Case {
        const char *name;
        uint8_t action;
        bool at_berth;
        uint8_t action_after;
    };
    const Case cases[] = {
        {"going home, at its berth", WARSHIP_ACTION_GOING_HOME, true, WARSHIP_ACTION_GUARD},
        {"going home, elsewhere", WARSHIP_ACTION_GOING_HOME, false, WARSHIP_ACTION_GOING_HOME},
        {"holding, at its berth", WARSHIP_ACTION_HOLDING, true, WARSHIP_ACTION_HOLDING},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t w = ship(FIG_WARSHIP, BOAT_EAST, 30);
        if (c.at_berth)
            to_berth(w);
        Figure &f = figure_array[w];
        f.action_state = c.action;
        f.direction = FIGURE_DIRECTION_ARRIVED;
        run(w, 1);
        EXPECT_EQ(f.action_state, c.action_after);
        if (c.action_after == WARSHIP_ACTION_GUARD) {
            EXPECT_EQ(f.sub_state, SHIP_SUB_GUARD);
            EXPECT_EQ(f.guard_x, f.tile_x);
            EXPECT_EQ(f.guard_y, f.tile_y);
        }
    }
}

// The attack order's chase is re-planned every 11th tick when the target has left the destination's row
// and column both.
TEST_F(PlayerShips, TheAttackChaseIsReplannedWhenTheTargetMoves)
{
    struct Case {
        const char *name;
        int32_t wait_before;
        int32_t dest_x, dest_y; // the target is at (22, 44)
        int32_t sub_after;
    };
    const Case cases[] = {
        {"10th tick", 9, 21, 40, SHIP_SUB_PURSUE},
        {"11th tick, both differ", 10, 21, 40, SHIP_SUB_WAIT},
        {"11th tick, same column", 10, 22, 40, SHIP_SUB_PURSUE},
        {"11th tick, same row", 10, 21, 44, SHIP_SUB_PURSUE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t w = ship(FIG_WARSHIP, 22, 30);
        const int32_t enemy = figure_create(0, FIG_ENEMY_WARSHIP, 22, 44, 0);
        figure_array[enemy].damage_capacity = figure_array[enemy].damage_capacity_max = 100;
        Figure &f = figure_array[w];
        f.action_state = WARSHIP_ACTION_ATTACK;
        f.sub_state = SHIP_SUB_PURSUE;
        f.target_figure = static_cast<int16_t>(enemy);
        f.destination_x = static_cast<int16_t>(c.dest_x);
        f.destination_y = static_cast<int16_t>(c.dest_y);
        f.wait_ticks = static_cast<int16_t>(c.wait_before);
        run(w, 1);
        EXPECT_EQ(f.sub_state, c.sub_after);
        EXPECT_EQ(f.wait_ticks, c.wait_before + 1 > 10 ? 0 : c.wait_before + 1);
    }
}

// A chase after an enemy on the bank has no route: only an arrival ends a chase, so the warship holds where
// it stands and shoots at the full rate, under each of its fighting orders. Fault: a chase that could
// neither sail nor shoot any more (its target dead or out of range) would hold a seeking warship there for
// good; it ends as an arrival does and the ship seeks again.
TEST_F(PlayerShips, AChaseThatCannotSailHoldsAndShootsWhileItsTargetIsInRange)
{
    struct Case {
        const char *name;
        uint8_t action;
        int32_t sub_state;
        int32_t target_y; // on the west bank; the ship is at row 30, two columns off
        bool target_dying;
        int32_t ticks;
        int32_t sub_after;
        int32_t missiles;
    };
    const Case cases[] = {
        {"seeking, pursuing a soldier in range", WARSHIP_ACTION_SEEK, SHIP_SUB_PURSUE, 30, false, 42,
         SHIP_SUB_PURSUE, 2},
        {"guarding, engaging a soldier in range", WARSHIP_ACTION_GUARD, SHIP_SUB_ENGAGE, 30, false, 42,
         SHIP_SUB_ENGAGE, 2},
        {"attack order, a soldier in range", WARSHIP_ACTION_ATTACK, SHIP_SUB_PURSUE, 30, false, 42,
         SHIP_SUB_PURSUE, 2},
        {"seeking, the soldier pursued is dying", WARSHIP_ACTION_SEEK, SHIP_SUB_PURSUE, 30, true, 1,
         SHIP_SUB_WAIT, 0},
        {"seeking, the soldier pursued is out of range", WARSHIP_ACTION_SEEK, SHIP_SUB_PURSUE, 37, false, 1,
         SHIP_SUB_WAIT, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t w = ship(FIG_WARSHIP, BOAT_WEST, 30);
        const int32_t soldier = figure_create(0, FIG_ENEMY_AUX, RIVER_WEST - 1, c.target_y, 0);
        if (c.target_dying)
            figure_array[soldier].action_state = FIGURE_ACTION_DYING;
        Figure &f = figure_array[w];
        f.action_state = c.action;
        f.sub_state = c.sub_state;
        f.saved_action = WARSHIP_ACTION_SEEK;
        f.target_figure = static_cast<int16_t>(soldier);
        f.destination_x = RIVER_WEST - 1;
        f.destination_y = static_cast<int16_t>(c.target_y);
        f.guard_x = BOAT_WEST;
        f.guard_y = 30;
        run(w, c.ticks);
        EXPECT_EQ(f.sub_state, c.sub_after);
        if (c.sub_after != SHIP_SUB_WAIT) {
            EXPECT_EQ(f.direction, FIGURE_DIRECTION_NO_ROUTE) << "no water route to the bank";
        }
        EXPECT_EQ(f.tile_x, BOAT_WEST) << "it stays where it is";
        EXPECT_EQ(missiles(), c.missiles);
        if (c.action == WARSHIP_ACTION_ATTACK) {
            EXPECT_EQ(f.wait_ticks, c.ticks % 11) << "the re-plan count runs on";
        }
    }
}

// Sent to a distant battle (order target 0 or more) a warship leaves for the river entry; -1 is no order.
TEST_F(PlayerShips, TheDistantBattleOrder)
{
    for (const int32_t order : {-1, 0, 2}) {
        SCOPED_TRACE(order);
        TearDown();
        SetUp();
        const int32_t w = ship(FIG_WARSHIP, 22, 30);
        Figure &f = figure_array[w];
        f.order_target = static_cast<int16_t>(order);
        f.action_state = WARSHIP_ACTION_HOLDING;
        run(w, 1);
        EXPECT_EQ(f.action_state, order >= 0 ? 17 : WARSHIP_ACTION_HOLDING);
    }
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
