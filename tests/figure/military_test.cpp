// Tower sentries, legions and warships at distant battles, and the orders given on the map.
#include "app/screen_dispatch.h"
#include "cityview/camera.h"
#include "cityview/view_geometry.h"
#include "figure/distant_battle.h"
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/figure_wallguy.h"
#include "figure/formation.h"
#include "figure/formation_legion.h"
#include "figure/legion_soldier.h"
#include "figure/military_orders.h"
#include "map/construction_state.h"
#include "map/map_routing.h"
#include "map/water_routes.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/scenario_event.h"
#include "records/trade_route.h"
#include "scenario/requests.h"
#include "shell/mouse.h"
#include "sim/walker_spawn.h"
#include "tests/cityview/view_fixture.h"
#include "tests/support/sound_spy.h"
#include "tests/support/test_legion.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

constexpr int32_t ROAD = WALKER_TOWN_ROAD_ROW;

void run_handler(int32_t id, void (*handler)())
{
    current_figure_id = id;
    handler();
}

int32_t enemy_at(int32_t x, int32_t y)
{
    const int32_t id = figure_create(0, FIG_ENEMY_AUX, x, y, 0);
    figure_get(id)->action_state = 9;
    return id;
}

// ---- sentries -----------------------------------------------------------------------------------

class WallSentry : public ::testing::Test
{
  protected:
    int32_t tower = 0, barracks = 0;
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        tower = walker_city_building(BUILD_STONE_TOWER, 20, ROAD - 2);
        barracks = walker_city_building(BUILD_BARRACKS, 30, ROAD + 1);
        for (int32_t dy = 0; dy < 2; dy++)
            for (int32_t dx = 0; dx < 2; dx++)
                terrain_grid[map_grid_offset(20 + dx, ROAD - 2 + dy)] |= TERRAIN_WALL_BUILDING;
        // A wall three tiles thick west of the tower.
        for (int32_t y = ROAD - 5; y <= ROAD - 1; y++)
            for (int32_t x = 14; x <= 19; x++)
                terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WALL;
        map_routing_update_walls_all();
        map_road_access_for_building(30, ROAD + 1, 3);
        auto &p = g_figure_type_properties[FIG_WALLGUY];
        p.missile_range = 14;
        p.reload_ticks = 2;
        p.combat_category = 3;
        g_figure_type_properties[FIG_ENEMY_AUX].combat_category = 7;
        g_figure_type_properties[FIG_ENEMY_AUX].max_damage = 20;
    }
    int32_t sentry_on(int32_t x, int32_t y, uint8_t action)
    {
        const int32_t id = figure_create(CITY_PLAYER, FIG_WALLGUY, x, y, 0);
        Figure &f = *figure_get(id);
        f.action_state = action;
        f.home_building = static_cast<int16_t>(tower);
        f.source_x = 20;
        f.source_y = ROAD - 2;
        g_buildings[tower].agent = static_cast<int16_t>(id);
        return id;
    }
    // A sentry on the wall that has taken aim at a hardy enemy below it (the enemy's id in *enemy*).
    int32_t shooting_sentry(int32_t &enemy)
    {
        army_formation_count = 1;
        const int32_t id = sentry_on(16, ROAD - 2, 8);
        enemy = enemy_at(16, ROAD + 4);
        g_figure_type_properties[FIG_ENEMY_AUX].max_damage = 1000;
        for (int32_t t = 0; t < 40; t++)
            wallguy_enemy_check(id);
        return id;
    }
};

TEST_F(WallSentry, OnlyAStaffedStoneTowerWithoutASentryGetsOne)
{
    struct Case {
        const char *name;
        int32_t wanted, type, employees, agent;
        bool sent;
        bool other_road_network = false;
    };
    const Case cases[] = {
        {"sent", 1, BUILD_STONE_TOWER, 6, 0, true},
        {"not wanted", 0, BUILD_STONE_TOWER, 6, 0, false},
        {"another tower type", 1, BUILD_STONE_TOWER - 1, 6, 0, false},
        {"no workers", 1, BUILD_STONE_TOWER, 0, 0, false},
        {"already guarded", 1, BUILD_STONE_TOWER, 6, 77, false},
        {"on another road network", 1, BUILD_STONE_TOWER, 6, 0, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Building &t = g_buildings[tower];
        t.type = static_cast<int16_t>(c.type);
        t.employees = static_cast<int16_t>(c.employees);
        t.agent = static_cast<int16_t>(c.agent);
        t.road_network =
            static_cast<uint8_t>(g_buildings[barracks].road_network + (c.other_road_network ? 1 : 0));
        sentries_wanted = c.wanted;
        search_result_tile = {31, ROAD};
        EXPECT_EQ(wallguy_send_to_tower(barracks), c.sent);
        if (!c.sent)
            continue;
        const Figure &f = *figure_get(t.agent);
        EXPECT_EQ(f.type, FIG_WALLGUY);
        EXPECT_EQ(f.action_state, 12);
        EXPECT_EQ(f.home_building, tower);
        EXPECT_EQ(f.tile_x, 31);
        EXPECT_EQ(f.destination_y, ROAD) << "the tower's road tile";
        figure_delete(t.agent);
    }
}

TEST_F(WallSentry, WalksFromTheRecruiterOntoItsTowerThenPatrolsTheWall)
{
    sentries_wanted = 1;
    search_result_tile = {31, ROAD};
    ASSERT_TRUE(wallguy_send_to_tower(barracks));
    const int32_t id = g_buildings[tower].agent;
    for (int32_t t = 0; t < 400 && figure_get(id)->action_state == 12; t++)
        run_handler(id, figure_wallguy_action);
    const Figure &f = *figure_get(id);
    ASSERT_EQ(f.state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(f.action_state, 8);
    EXPECT_EQ(f.tile_x, 20);
    EXPECT_EQ(f.tile_y, ROAD - 2);
    EXPECT_GT(f.in_building_ticks, 0) << "inside its tower";
    bool on_wall = false;
    for (int32_t t = 0; t < 300; t++) {
        run_handler(id, figure_wallguy_action);
        on_wall |= (terrain_grid[f.grid_offset] & TERRAIN_WALL) != 0 && f.height == 18;
    }
    EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
    EXPECT_TRUE(on_wall) << "the patrol walks out on the wall";
}

TEST_F(WallSentry, GroundUnderTheSentry)
{
    struct Case {
        const char *name;
        int32_t x, y;
        uint8_t action;
        bool alive;
    };
    const Case cases[] = {
        {"on the tower", 20, ROAD - 2, 8, true},
        {"on the wall", 16, ROAD - 4, 11, true},
        {"open ground", 24, ROAD - 4, 11, false},
        {"open ground on the way to the tower", 24, ROAD, 12, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = sentry_on(c.x, c.y, c.action);
        figure_get(id)->destination_x = figure_get(id)->tile_x;
        figure_get(id)->destination_y = figure_get(id)->tile_y;
        run_handler(id, figure_wallguy_action);
        EXPECT_EQ(figure_get(id)->state == FIGURE_STATE_ALIVE, c.alive);
        figure_delete(id);
    }
}

TEST_F(WallSentry, StartsShootingOnlyAtEnemiesWithinTenTiles)
{
    army_formation_count = 1;
    for (const auto &[distance, shoots] : {std::pair{12, false}, std::pair{9, true}}) {
        SCOPED_TRACE(distance);
        const int32_t id = sentry_on(16, ROAD - 2, 8);
        const int32_t enemy = enemy_at(16, ROAD - 2 + distance);
        for (int32_t t = 0; t < 40; t++)
            wallguy_enemy_check(id);
        EXPECT_EQ(figure_get(id)->action_state == 10, shoots);
        if (shoots) {
            int32_t missiles = 0;
            for (int32_t t = 0; t < 10; t++)
                run_handler(id, figure_wallguy_action);
            for (const Figure &f : figure_array)
                missiles += f.state == FIGURE_STATE_ALIVE && f.type == FIG_PLAYER_MISSILE;
            EXPECT_GT(missiles, 0);
        }
        figure_delete(id);
        figure_delete(enemy);
    }
    army_formation_count = 0;
}

// A sentry left off the wall steps onto a free wall tile within two tiles and heads back to its tower;
// with none that near it is put on the tower itself.
TEST_F(WallSentry, ASentryOffTheWallStepsBackOntoItWithinTwoTiles)
{
    struct Case {
        int32_t x;
        int32_t expected_x;
        uint8_t expected_action;
    };
    // From row ROAD - 4 the nearest free wall tile is (21, ROAD - 2), on the tower's row: two tiles from
    // x 23, three from x 24.
    const Case cases[] = {{23, 21, 11}, {24, 20, 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        const int32_t id = sentry_on(c.x, ROAD - 4, 9);
        figure_wallguys_relocate();
        EXPECT_EQ(figure_get(id)->tile_x, c.expected_x);
        EXPECT_EQ(figure_get(id)->action_state, c.expected_action);
        figure_delete(id);
    }
}

// A shooting sentry looses a missile once its timer has passed the reload ticks: every reload + 1 ticks.
TEST_F(WallSentry, ShootsOnceEveryReloadTicksPlusOne)
{
    int32_t enemy = 0;
    const int32_t id = shooting_sentry(enemy);
    ASSERT_EQ(figure_get(id)->action_state, 10);
    auto missiles = [] {
        int32_t n = 0;
        for (const Figure &f : figure_array)
            n += f.state == FIGURE_STATE_ALIVE && f.type == FIG_PLAYER_MISSILE;
        return n;
    };
    std::vector<int32_t> shots;
    for (int32_t t = 0; t < 12; t++) {
        const int32_t before = missiles();
        run_handler(id, figure_wallguy_action);
        if (missiles() > before)
            shots.push_back(t);
    }
    ASSERT_GE(shots.size(), 3u);
    EXPECT_EQ(shots[1] - shots[0], 3) << "reload ticks 2";
    EXPECT_EQ(shots[2] - shots[1], 3);
    figure_delete(id);
    figure_delete(enemy);
    army_formation_count = 0;
}

// A sentry plays its fight sound (kind 6, the attack) with each missile it looses, and on every tick of a
// melee; the ticks between its shots are silent.
TEST_F(WallSentry, ASentrySoundsItsFightWithEachShotAndInMelee)
{
    int32_t enemy = 0;
    const int32_t id = shooting_sentry(enemy);
    ASSERT_EQ(figure_get(id)->action_state, 10);
    SoundSpy spy(16, ROAD - 2);
    int32_t shots = 0;
    for (int32_t t = 0; t < 9; t++) {
        SCOPED_TRACE(t);
        int32_t missiles = 0;
        for (const Figure &f : figure_array)
            missiles -= f.state == FIGURE_STATE_ALIVE && f.type == FIG_PLAYER_MISSILE;
        spy.arm();
        run_handler(id, figure_wallguy_action);
        for (const Figure &f : figure_array)
            missiles += f.state == FIGURE_STATE_ALIVE && f.type == FIG_PLAYER_MISSILE;
        shots += missiles;
        EXPECT_EQ(spy.played(), missiles == 1);
        if (spy.played()) {
            EXPECT_EQ(spy.kind(), 6);
            EXPECT_EQ(spy.action(), 2);
        }
    }
    EXPECT_EQ(shots, 3);

    // In melee with the enemy on its tile.
    Figure &f = *figure_get(id);
    const int32_t foe = enemy_at(16, ROAD - 2);
    f.action_state = FIGURE_ACTION_FIGHTING;
    f.opponent_count = 1;
    f.opponent_1 = f.current_opponent = static_cast<int16_t>(foe);
    f.fight_timer = 0;
    spy.arm();
    run_handler(id, figure_wallguy_action);
    ASSERT_EQ(f.action_state, FIGURE_ACTION_FIGHTING);
    ASSERT_TRUE(spy.played());
    EXPECT_EQ(spy.kind(), 6);
    EXPECT_EQ(spy.action(), 2);
    figure_delete(id);
    figure_delete(enemy);
    figure_delete(foe);
    army_formation_count = 0;
}

TEST_F(WallSentry, RemovedNearADestroyedWallAndPatrolSpotsTurnAroundTheTower)
{
    const int32_t near = sentry_on(16, ROAD - 4, 11);
    const int32_t far = sentry_on(14, ROAD - 4, 11);
    wallguys_remove_near(17, ROAD - 3);
    EXPECT_EQ(figure_get(near)->state, FIGURE_STATE_DEAD);
    EXPECT_EQ(figure_get(far)->state, FIGURE_STATE_ALIVE);

    // West of the tower (direction 6) lies the wall: found at once, the direction turns on to 0.
    g_buildings[tower].tile_variant_even = 6;
    ASSERT_TRUE(wallguy_patrol_spot(far));
    EXPECT_EQ(g_buildings[tower].tile_variant_even, 0);
    EXPECT_LE(search_result_tile.x, 19);
    // North (0), 8 tiles away, finds nothing; the near searches from 0 on find the wall on the way round.
    ASSERT_TRUE(wallguy_patrol_spot(far));
    EXPECT_EQ(wall_routing_grid[map_grid_offset(search_result_tile.x, search_result_tile.y)],
              WALL_ROUTE_OPEN);
}

// A sentry's patrol spot is a free wall tile within 6 of the point 8 tiles from its tower in the tower's
// patrol direction; failing that, within 6 of the points 3 tiles away in the four directions from that one
// on. With one free wall tile, at the edge of each reach and one tile past it:
TEST_F(WallSentry, ThePatrolSpotLiesWithinReachOfTheTower)
{
    struct Case {
        const char *name;
        int32_t dx, dy; // the free wall tile from the tower's origin
        bool found;
        uint8_t direction_after;
    };
    const Case cases[] = {
        {"east, 8 + 6 tiles away", 14, 0, true, 4},
        {"east, 15 tiles away: out of reach", 15, 0, false, 2},
        {"north, 3 + 6 tiles away: found on the fourth near search", 0, -9, true, 2},
        {"north, 10 tiles away: out of reach", 0, -10, false, 2},
    };
    const int32_t id = sentry_on(20, ROAD - 2, 8);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(wall_routing_grid, WALL_ROUTE_BLOCKED, sizeof wall_routing_grid);
        wall_routing_grid[map_grid_offset(20 + c.dx, ROAD - 2 + c.dy)] = WALL_ROUTE_OPEN;
        g_buildings[tower].tile_variant_even = 2;
        EXPECT_EQ(wallguy_patrol_spot(id), c.found);
        EXPECT_EQ(g_buildings[tower].tile_variant_even, c.direction_after);
        if (c.found) {
            EXPECT_EQ(search_result_tile.x, 20 + c.dx);
            EXPECT_EQ(search_result_tile.y, ROAD - 2 + c.dy);
        }
    }
}

// A sentry on its tower sets out on the 41st tick; the enemy check looks on every 40th call and starts
// shooting at an enemy up to 10 tiles away, not 11.
TEST_F(WallSentry, TheTowerWaitAndTheEnemyCheckCountTheirTicks)
{
    const int32_t id = sentry_on(20, ROAD - 2, 8);
    int32_t set_out = 0;
    for (int32_t t = 1; t <= 60 && !set_out; t++) {
        run_handler(id, figure_wallguy_action);
        if (figure_get(id)->action_state == 9)
            set_out = t;
    }
    EXPECT_EQ(set_out, 41);
    figure_delete(id);

    army_formation_count = 1;
    for (const auto &[distance, shoots] : {std::pair{10, true}, std::pair{11, false}}) {
        SCOPED_TRACE(distance);
        const int32_t watcher = sentry_on(16, ROAD - 2, 8);
        const int32_t enemy = enemy_at(16, ROAD - 2 + distance);
        int32_t shooting_from = 0;
        for (int32_t t = 1; t <= 60 && !shooting_from; t++) {
            wallguy_enemy_check(watcher);
            if (figure_get(watcher)->action_state == 10)
                shooting_from = t;
        }
        EXPECT_EQ(shooting_from, shoots ? 40 : 0);
        figure_delete(watcher);
        figure_delete(enemy);
    }
    army_formation_count = 0;
}

TEST_F(WallSentry, ADestroyedWallTakesTheSentriesWithinOneTile)
{
    struct Case {
        int32_t x, y;
        bool removed;
    };
    const Case cases[] = {{17, ROAD - 3, true},
                          {16, ROAD - 4, true},
                          {18, ROAD - 2, true},
                          {15, ROAD - 3, false},
                          {17, ROAD - 5, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const int32_t id = sentry_on(c.x, c.y, 11);
        wallguys_remove_near(17, ROAD - 3);
        EXPECT_EQ(figure_get(id)->state == FIGURE_STATE_DEAD, c.removed);
        figure_delete(id);
    }
}

// ---- distant battles ----------------------------------------------------------------------------

class DistantBattle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        scenario_event_list.count = 1;
        scenario_event_list.events[0] = ScenarioEvent{};
        scenario_event_list.events[0].id = 0;
        scenario_event_list.events[0].route.value = 3;
        trade_routes[3].kind = TRADE_ROUTE_KIND_LAND;
    }
    void TearDown() override
    {
        trade_routes[3] = TradeRoute{};
        scenario_event_list.count = 0;
    }
    static int32_t legion(int32_t type, int32_t n, int32_t experience, uint8_t action = LEGION_ACTION_AT_FORT)
    {
        return test_legion(type, n, experience, action, 20, ROAD);
    }
    static int32_t warship(int32_t hull, int32_t battle)
    {
        const int32_t id = figure_create(current_city_index, FIG_WARSHIP, 30, 30, 0);
        figure_get(id)->damage_capacity = hull;
        figure_get(id)->order_target = static_cast<int16_t>(battle);
        figure_get(id)->action_state = 17;
        return id;
    }
    static int32_t living(int32_t formation)
    {
        int32_t n = 0;
        for (int16_t m : formation_array[formation].members)
            n += m > 0 && figure_get(m)->state == FIGURE_STATE_ALIVE;
        return n;
    }
};

TEST_F(DistantBattle, StrengthOfLegionsAndShips)
{
    struct Case {
        int32_t type, members, experience, strength;
    };
    const Case cases[] = {
        {FIG_LEG_HEAVY, 10, 50, 25},
        {FIG_LEG_MISS, 10, 50, 15},
        {FIG_LEG_AUX, 16, 0, 16},
        {FIG_LEG_AUX, 3, 33, 3}, // 3 * 133 / 100 truncates
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        formations_clear_all();
        const int32_t id = legion(c.type, c.members, c.experience);
        formation_array[id].distant_battle = 0;
        EXPECT_EQ(formation_legions_strength(0, nullptr, nullptr), c.strength);
        EXPECT_EQ(formation_legions_strength(-1, nullptr, nullptr), 0);
    }
    warship(255, 0);
    warship(300, 1);
    int32_t ships = 0, legions = 0;
    EXPECT_EQ(formation_legions_strength(0, &ships, &legions), 25 + 3);
    EXPECT_EQ(ships, 25);
    EXPECT_EQ(legions, 3);
}

TEST_F(DistantBattle, LossesKillMembersDissolveLegionsAndSinkShips)
{
    struct Case {
        int32_t percent, living_left, hull_left;
        bool dissolved;
    };
    // 10 soldiers, one warship of 400 hull points (strength 40).
    const Case cases[] = {{0, 10, 400, false}, {50, 5, 200, false}, {70, 3, 120, false}, {100, 0, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        figures_clear_all();
        formations_clear_all();
        const int32_t id = legion(FIG_LEG_AUX, 10, 0, LEGION_ACTION_AWAY);
        formation_array[id].distant_battle = 0;
        const int32_t ship = warship(400, 0);
        formation_legions_apply_losses(c.percent, 0);
        EXPECT_EQ(living(id), c.living_left);
        EXPECT_EQ(figure_get(ship)->damage_capacity, c.hull_left);
        EXPECT_EQ(figure_get(ship)->action_state == 4, c.hull_left == 0);
        EXPECT_EQ(formation_array[id].distant_battle, c.dissolved ? -1 : 0);
    }
    // Hull points of 19 count as strength 1 each: the 30 points lost run out before the third ship, which
    // sinks all the same at 100 %.
    figures_clear_all();
    const int32_t ships[3] = {warship(19, 0), warship(19, 0), warship(19, 0)};
    formation_legions_apply_losses(100, 0);
    for (int32_t ship : ships)
        EXPECT_EQ(figure_get(ship)->action_state, 4);
}

// The hull points lost fall on the warships in id order: a ship that loses at most its hull stays afloat,
// even with nothing left, and the loss stops there; one that would lose more sinks and passes on the rest.
TEST_F(DistantBattle, WarshipLossesFallInIdOrder)
{
    struct Case {
        int32_t percent;
        int32_t first_hull, second_hull;
        bool first_sinks;
    };
    // Hulls of 100 and 300: strength 40, so a loss of p % is 4 p hull points.
    const Case cases[] = {{24, 4, 300, false}, {25, 0, 300, false}, {26, 0, 296, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        figures_clear_all();
        const int32_t first = warship(100, 0);
        const int32_t second = warship(300, 0);
        formation_legions_apply_losses(c.percent, 0);
        EXPECT_EQ(figure_get(first)->damage_capacity, c.first_hull);
        EXPECT_EQ(figure_get(first)->action_state == 4, c.first_sinks);
        EXPECT_EQ(figure_get(second)->damage_capacity, c.second_hull);
        EXPECT_NE(figure_get(second)->action_state, 4);
    }
}

// Soldiers already dying are neither counted nor killed again: the losses fall on the living.
TEST_F(DistantBattle, LossesFallOnTheLivingNotOnTheDying)
{
    const int32_t id = legion(FIG_LEG_AUX, 10, 0, LEGION_ACTION_AWAY);
    formation_array[id].distant_battle = 0;
    for (int32_t k = 0; k < 2; k++)
        figure_get(formation_array[id].members[k])->action_state = FIGURE_ACTION_DYING;
    formation_legions_apply_losses(50, 0); // half of the 8 living
    int32_t standing = 0;
    for (int16_t m : formation_array[id].members)
        standing += m > 0 && figure_get(m)->state == FIGURE_STATE_ALIVE &&
                    figure_get(m)->action_state != FIGURE_ACTION_DYING;
    EXPECT_EQ(standing, 4);
}

// To a battle by sea only the warships marked ready go; on the recall they leave the battle and sail home.
TEST_F(DistantBattle, OnlyMarkedWarshipsSailToASeaBattleAndAllComeBack)
{
    const int32_t aboard = legion(FIG_LEG_MISS, 4, 0, LEGION_ACTION_ABOARD);
    const int32_t transport = figure_create(current_city_index, FIG_TRANSPORT, 30, 30, 0);
    figure_get(transport)->carried_formation = static_cast<uint8_t>(aboard);
    const int32_t marked = warship(200, -1);
    figure_get(marked)->order_mark = 1;
    figure_get(marked)->action_state = 8;
    const int32_t unmarked = warship(200, -1);
    figure_get(unmarked)->action_state = 8;
    trade_routes[3].kind = TRADE_ROUTE_KIND_SEA;
    formation_legions_send_away(0);
    EXPECT_EQ(figure_get(marked)->order_target, 0);
    EXPECT_EQ(figure_get(marked)->action_state, 17);
    EXPECT_EQ(figure_get(unmarked)->order_target, -1);
    EXPECT_EQ(figure_get(unmarked)->action_state, 8);

    formation_legions_recall(0);
    EXPECT_EQ(figure_get(marked)->order_target, -1);
    EXPECT_EQ(figure_get(marked)->action_state, 19);
}

TEST_F(DistantBattle, SeaBattlesTakeLegionsAboardLandBattlesTheOnesOnLand)
{
    const int32_t on_land = legion(FIG_LEG_AUX, 4, 0);
    const int32_t aboard = legion(FIG_LEG_MISS, 4, 0, LEGION_ACTION_ABOARD);
    const int32_t transport = figure_create(current_city_index, FIG_TRANSPORT, 30, 30, 0);
    figure_get(transport)->carried_formation = static_cast<uint8_t>(aboard);
    const int32_t marked = warship(200, -1);
    figure_get(marked)->order_mark = 1;
    figure_get(marked)->action_state = 8;

    trade_routes[3].kind = TRADE_ROUTE_KIND_SEA;
    formation_legions_send_away(0);
    EXPECT_EQ(formation_array[on_land].distant_battle, -1);
    EXPECT_EQ(formation_array[aboard].distant_battle, 0);
    EXPECT_EQ(figure_get(transport)->action_state, 17);
    EXPECT_EQ(figure_get(marked)->order_target, 0);

    scenario_event_list.events[1] = scenario_event_list.events[0];
    scenario_event_list.events[1].id = 1;
    scenario_event_list.events[1].route.value = 4;
    scenario_event_list.count = 2;
    trade_routes[4].kind = TRADE_ROUTE_KIND_LAND;
    formation_legions_send_away(1);
    EXPECT_EQ(formation_array[on_land].distant_battle, 1);
    EXPECT_EQ(formation_array[on_land].destination_x, city_current().exit_x);
    EXPECT_EQ(figure_get(formation_array[on_land].members[0])->action_state, LEGION_ACTION_TO_BATTLE);

    formation_legions_recall(1);
    EXPECT_EQ(formation_array[on_land].distant_battle, -1);
    EXPECT_EQ(figure_get(formation_array[on_land].members[3])->action_state, LEGION_ACTION_BACK_FROM_BATTLE);
    EXPECT_EQ(formation_array[aboard].distant_battle, 0) << "another battle's legion stays away";
    trade_routes[4] = TradeRoute{};

    scenario_event_list.events[0].route.value = 60;
    formation_array[on_land].distant_battle = -1;
    formation_legions_send_away(0);
    EXPECT_EQ(formation_array[on_land].distant_battle, -1) << "a route outside the list sends nobody";
}

TEST_F(DistantBattle, ResolvedByTheMarginOverTheStrengthNeeded)
{
    struct Case {
        int32_t needed;
        bool blessed, won;
        int32_t left;
    };
    // 10 infantry of strength 10.
    const Case cases[] = {
        {10, false, true, 3},  // margin 0: 70 % lost
        {11, false, false, 0}, // too weak: all lost
        {11, true, true, 10},  // the god's shield: won without loss
        {4, false, true, 9},   // margin 60: 15 % lost, 1 of 10
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.needed);
        figures_clear_all();
        formations_clear_all();
        const int32_t id = legion(FIG_LEG_AUX, 10, 0, LEGION_ACTION_AWAY);
        formation_array[id].distant_battle = 0;
        city_current().god_army_shield = c.blessed;
        scenario_event_list.events[0].amount.value = static_cast<int16_t>(c.needed);
        EXPECT_EQ(distant_battle_resolve(scenario_event_list.events[0]), c.won);
        EXPECT_EQ(living(id), c.left);
        EXPECT_EQ(city_current().god_army_shield, 0);
    }
}

TEST_F(DistantBattle, ShipCountsOfTheCurrentCity)
{
    warship(100, -1);
    figure_get(warship(100, -1))->order_mark = 1;
    figure_create(current_city_index, FIG_TRANSPORT, 30, 31, 0);
    figure_create(0, FIG_WARSHIP, 30, 32, 0);
    city_count_ships();
    EXPECT_EQ(ship_counts.warships, 2);
    EXPECT_EQ(ship_counts.warships_marked, 1);
    EXPECT_EQ(ship_counts.transports, 1);
    EXPECT_EQ(city_warship_count(), 2);
}

// ---- orders on the map --------------------------------------------------------------------------

TEST(LineSearch, FarthestLandTileOnTheLine)
{
    walker_city_road_town();
    // A lake at x 30..34 on rows 10..14 with a causeway (road) on row 12.
    for (int32_t y = 10; y <= 14; y++)
        for (int32_t x = 30; x <= 34; x++)
            terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
    for (int32_t x = 30; x <= 34; x++)
        terrain_grid[map_grid_offset(x, 12)] |= TERRAIN_ROAD;
    struct Case {
        const char *name;
        int32_t sx, sy, tx, ty, x, y;
    };
    const Case cases[] = {
        {"the source itself", 20, 20, 20, 20, 20, 20},
        {"straight along x", 20, 20, 25, 20, 25, 20},
        {"straight along y, backwards", 20, 20, 20, 16, 20, 16},
        {"a diagonal", 20, 20, 23, 23, 23, 23},
        {"stops short of the shore", 20, 11, 32, 11, 28, 11},
        {"the causeway carries on", 20, 12, 32, 12, 32, 12},
        {"a shallow slope", 20, 20, 23, 22, 23, 22},
        {"into water from the shore: the first dry neighbour, north first", 29, 13, 32, 13, 29, 12},
        {"a tile touching the water at its corner stays short of it", 24, 4, 29, 9, 28, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int32_t x = -1, y = -1;
        route_farthest_land_tile_on_line(c.sx, c.sy, c.tx, c.ty, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// A legion ordered into water from the shore steps onto the first dry neighbour of its tile, tried north,
// north-east, south, north-west, east, south-east, west, south-west: the first k of them in water, it takes
// the next one.
TEST(LineSearch, FromTheShoreTheFirstDryNeighbourInItsOrder)
{
    constexpr int32_t SX = 20, SY = 20;
    constexpr int32_t order[8][2] = {{0, -1}, {1, -1}, {0, 1}, {-1, -1}, {1, 0}, {1, 1}, {-1, 0}, {-1, 1}};
    for (int32_t k = 0; k <= 8; k++) {
        SCOPED_TRACE(k);
        walker_city_road_town();
        // Water below the south neighbour keeps the one tile on the line from qualifying.
        terrain_grid[map_grid_offset(SX, SY + 2)] |= TERRAIN_WATER;
        for (int32_t d = 0; d < k; d++)
            terrain_grid[map_grid_offset(SX + order[d][0], SY + order[d][1])] |= TERRAIN_WATER;
        int32_t x = -1, y = -1;
        route_farthest_land_tile_on_line(SX, SY, SX, SY + 1, &x, &y);
        EXPECT_EQ(x, k < 8 ? SX + order[k][0] : SX);
        EXPECT_EQ(y, k < 8 ? SY + order[k][1] : SY) << "with every neighbour in water it stays";
    }
}

class MapOrders : public ::testing::Test
{
  protected:
    int32_t fort = 0, legion = 0;
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        view_fixture_view(0, 1024);
        construction_type = 0;
        settings_record.paused = 0;
        fort = walker_city_building(BUILD_FORT, 24, ROAD + 1);
        g_buildings[fort].sub_type = FIG_LEG_AUX;
        legion = formation_create_legion(fort);
        g_buildings[fort].formation_id = static_cast<int16_t>(legion);
        for (int32_t k = 0; k < 4; k++) {
            const int32_t m = figure_create(CITY_PLAYER, FIG_LEG_AUX, 22 + k, ROAD - 3, 0);
            figure_get(m)->formation = static_cast<int16_t>(legion);
            figure_get(m)->action_state = LEGION_ACTION_ON_SPOT;
        }
        // The standard stands with its soldiers: orders are planned from its tile.
        const int32_t standard = formation_array[legion].standard_figure;
        figure_tile_list_remove(standard);
        figure_get(standard)->tile_x = 22;
        figure_get(standard)->tile_y = ROAD - 3;
        figure_get(standard)->grid_offset = map_grid_offset(22, ROAD - 3);
        figure_tile_list_add(standard);
        formations_recount_members();
        formation_array[legion].anchor_x = 22;
        formation_array[legion].anchor_y = ROAD - 3;
        formation_array[legion].at_rest = 0;
        current_screen_id = 1;
    }
    void TearDown() override
    {
        mouse_state.x = mouse_state.y = 0;
        current_screen_id = 0;
    }
    static bool mouse_over(int32_t x, int32_t y)
    {
        return view_fixture_mouse_over(x, y);
    }
};

TEST_F(MapOrders, AClickSelectsTheLegionAndTheNextOneOrdersIt)
{
    construction_type = BUILD_MAP_ROAD;
    ASSERT_TRUE(mouse_over(22, ROAD - 3));
    EXPECT_EQ(military_select_legion_at_cursor(), 0) << "not while building";
    construction_type = 0;
    ASSERT_TRUE(mouse_over(30, ROAD - 6));
    EXPECT_EQ(military_select_legion_at_cursor(), 0) << "nobody there";
    ASSERT_TRUE(mouse_over(23, ROAD - 3));
    ASSERT_EQ(military_select_legion_at_cursor(), 1);
    EXPECT_EQ(selected_legion, legion);
    EXPECT_EQ(current_screen_id, 30);

    ASSERT_TRUE(mouse_over(30, ROAD - 6));
    military_order_legion_at_cursor();
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(formation_array[legion].destination_x, 30);
    EXPECT_EQ(formation_array[legion].destination_y, ROAD - 6);

    // The own fort wins over an enemy standing on it.
    current_screen_id = 30;
    enemy_at(25, ROAD + 2);
    ASSERT_TRUE(mouse_over(25, ROAD + 2));
    military_order_legion_at_cursor();
    EXPECT_EQ(formation_array[legion].at_rest, 1) << "sent home";
    EXPECT_EQ(current_screen_id, 1);
}

TEST_F(MapOrders, LegionsAwayOrWhilePausedTakeNoOrders)
{
    selected_legion = legion;
    current_screen_id = 30;
    settings_record.paused = 1;
    ASSERT_TRUE(mouse_over(30, ROAD - 6));
    military_order_legion_at_cursor();
    EXPECT_EQ(current_screen_id, 30);
    settings_record.paused = 0;
    formation_array[legion].distant_battle = 2;
    military_order_legion_at_cursor();
    EXPECT_EQ(current_screen_id, 30) << "refused silently, the mode stays";
    EXPECT_NE(formation_array[legion].destination_x, 30);
    ASSERT_TRUE(mouse_over(23, ROAD - 3));
    current_screen_id = 1;
    EXPECT_EQ(military_select_legion_at_cursor(), 0) << "a legion away cannot be selected";
    formation_array[legion].distant_battle = -1;
}

TEST_F(MapOrders, ATransportThatCannotFetchTheLegionStaysInPort)
{
    for (int32_t y = ROAD - 9; y <= ROAD - 7; y++)
        for (int32_t x = 14; x <= 40; x++)
            terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
    const int32_t ship = figure_create(CITY_PLAYER, FIG_TRANSPORT, 30, ROAD - 8, 0);
    figure_get(ship)->action_state = 12;
    ASSERT_TRUE(mouse_over(30, ROAD - 8));
    ASSERT_EQ(military_select_transport_at_cursor(), 1);
    EXPECT_EQ(current_screen_id, 31);
    EXPECT_EQ(transport_order_armed, 1);

    // The legion already stands where the order would send it: refused.
    ASSERT_TRUE(mouse_over(23, ROAD - 3));
    int32_t wx, wy, lx, ly;
    route_farthest_water_tile_on_line(30, ROAD - 8, 23, ROAD - 3, &wx, &wy);
    route_farthest_land_tile_on_line(23, ROAD - 3, wx, wy, &lx, &ly);
    formation_array[legion].anchor_x = static_cast<int16_t>(lx);
    formation_array[legion].anchor_y = static_cast<int16_t>(ly);
    military_order_transport_at_cursor();
    EXPECT_EQ(figure_get(ship)->action_state, 8);
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(transport_order_armed, 0);
}

// A band of river north of the legion, rows ROAD - 9 to ROAD - 7, and a ship of the type on it.
int32_t ship_on_the_river(int32_t type, uint8_t action)
{
    for (int32_t y = ROAD - 9; y <= ROAD - 7; y++)
        for (int32_t x = 14; x <= 40; x++)
            terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
    const int32_t ship = figure_create(CITY_PLAYER, type, 30, ROAD - 8, 0);
    Figure &f = *figure_get(ship);
    f.action_state = action;
    f.sub_state = 5;
    f.destination_x = 1;
    f.destination_y = 1;
    return ship;
}

// A warship's order at a tile follows what the ship is doing; one in port or away at a battle takes none,
// and an enemy on the tile is attacked, with what the ship was doing kept for afterwards.
TEST_F(MapOrders, AWarshipsOrderFollowsWhatItIsDoing)
{
    struct Case {
        const char *name;
        uint8_t action;
        int16_t order_target;
        bool enemy_there;
        uint8_t expected_action;
        int16_t expected_sub_state;
        int32_t expected_screen, expected_armed;
        bool sails;
    };
    const Case cases[] = {
        {"guarding: it guards the new water and the mode ends", 10, -1, false, 10, 16, 1, 0, true},
        {"patrolling: it patrols from there and the mode stays", 23, -1, false, 23, 22, 32, 1, true},
        {"sailing: it sails there and the mode stays", 9, -1, false, 9, 5, 32, 1, true},
        {"in port: no order", 8, -1, false, 8, 5, 1, 1, false},
        {"away at battle 0: no order", 10, 0, false, 10, 5, 1, 1, false},
        {"an enemy on the tile is attacked", 23, -1, true, 24, 16, 1, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t ship = ship_on_the_river(FIG_WARSHIP, c.action);
        Figure &f = *figure_get(ship);
        f.order_target = c.order_target;
        const int32_t enemy = c.enemy_there ? enemy_at(20, ROAD - 8) : 0;
        warship_order_ship = ship;
        warship_order_armed = 1;
        current_screen_id = 32;
        ASSERT_TRUE(mouse_over(20, ROAD - 8));
        military_order_warship_at_cursor();
        EXPECT_EQ(f.action_state, c.expected_action);
        EXPECT_EQ(f.sub_state, c.expected_sub_state);
        EXPECT_EQ(current_screen_id, c.expected_screen);
        EXPECT_EQ(warship_order_armed, c.expected_armed);
        EXPECT_EQ(f.destination_x, c.sails ? 20 : 1);
        if (c.enemy_there) {
            EXPECT_EQ(f.target_figure, enemy);
            EXPECT_EQ(f.saved_action, c.action);
        }
    }
}

// A transport's order follows what it is doing and the cursor the order was armed with: the pick-up and
// landing cursors turn the order into a pick-up or a landing; troops are never landed on water.
TEST_F(MapOrders, ATransportsOrderFollowsWhatItIsDoingAndItsCursor)
{
    constexpr int32_t CURSOR_LANDING = 5, CURSOR_PICK_UP = 6; // cursor resources 145 and 146
    struct Case {
        const char *name;
        uint8_t action;
        int32_t cursor;
        int32_t click_y;
        uint8_t expected_action;
        int16_t expected_sub_state;
        int32_t expected_screen, expected_armed;
        bool landing_spot;
    };
    const Case cases[] = {
        {"guarding: it sails there and the mode ends", 10, -1, ROAD - 8, 10, 9, 1, 0, false},
        {"the pick-up cursor: it goes to pick up", 9, CURSOR_PICK_UP, ROAD - 8, 12, 5, 1, 0, false},
        {"the landing cursor: it lands its troops on the shore", 9, CURSOR_LANDING, ROAD - 6, 13, 5, 1, 0,
         true},
        {"landing on water: refused", 13, -1, ROAD - 8, 13, 5, 1, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t ship = ship_on_the_river(FIG_TRANSPORT, c.action);
        Figure &f = *figure_get(ship);
        f.troops_aboard = 1;
        transport_order_ship = ship;
        transport_order_armed = 1;
        cursor_current = c.cursor;
        current_screen_id = 31;
        ASSERT_TRUE(mouse_over(20, c.click_y));
        military_order_transport_at_cursor();
        cursor_current = -1;
        EXPECT_EQ(f.action_state, c.expected_action);
        EXPECT_EQ(f.sub_state, c.expected_sub_state);
        EXPECT_EQ(current_screen_id, c.expected_screen);
        EXPECT_EQ(transport_order_armed, c.expected_armed);
        EXPECT_EQ(f.formation_spot_x, c.landing_spot ? 20 : 0);
    }
}

// What a click can select: not a warship away at a battle, not a legion with a soldier aboard a ship.
TEST_F(MapOrders, AShipAwayOrALegionAboardCannotBeSelected)
{
    const int32_t ship = ship_on_the_river(FIG_WARSHIP, 10);
    ASSERT_TRUE(mouse_over(30, ROAD - 8));
    for (const int16_t target : {int16_t{0}, int16_t{-1}}) {
        SCOPED_TRACE(target);
        figure_get(ship)->order_target = target;
        EXPECT_EQ(military_select_warship_at_cursor(), target < 0 ? 1 : 0);
    }
    ASSERT_TRUE(mouse_over(23, ROAD - 3));
    figure_get(formation_array[legion].members[0])->action_state = LEGION_ACTION_ABOARD;
    current_screen_id = 1;
    EXPECT_EQ(military_select_legion_at_cursor(), 0);
    EXPECT_EQ(current_screen_id, 1);
}

// A click beside a ship selects it: the clicked tile first, then its eight neighbours from north clockwise.
// Of two ships on neighbours next to each other in that order, the earlier one is taken.
TEST_F(MapOrders, AClickBesideShipsTakesTheClickedTileThenTheNeighboursClockwise)
{
    constexpr int32_t CX = 30, CY = ROAD - 8;
    constexpr int32_t clockwise[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                         {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    for (int32_t d = -1; d < 7; d++) {
        SCOPED_TRACE(d);
        SetUp();
        const int32_t first = ship_on_the_river(FIG_TRANSPORT, 9);
        figure_place_on_tile(first, d < 0 ? CX : CX + clockwise[d][0], d < 0 ? CY : CY + clockwise[d][1]);
        const int32_t second =
            figure_create(CITY_PLAYER, FIG_TRANSPORT, CX + clockwise[d + 1][0], CY + clockwise[d + 1][1], 0);
        ASSERT_TRUE(mouse_over(CX, CY));
        ASSERT_EQ(military_select_transport_at_cursor(), 1);
        EXPECT_EQ(transport_order_ship, first);
        figure_delete(first);
        figure_delete(second);
    }
}

// An order to attack an enemy soldier names its formation; an enemy ship has none to name.
TEST_F(MapOrders, AnAttackOnAnEnemyShipNamesNoFormation)
{
    struct Case {
        int32_t type;
        int32_t expected_target;
    };
    const Case cases[] = {{FIG_ENEMY_AUX, 5}, {FIG_ENEMY_WARSHIP, -1}, {FIG_EGYPT_TRANSPORT, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(figure_type_name(c.type));
        SetUp();
        const int32_t enemy = figure_create(0, c.type, 30, ROAD - 5, 0);
        figure_get(enemy)->action_state = 9;
        figure_get(enemy)->formation = 5;
        selected_legion = legion;
        current_screen_id = 30;
        ASSERT_TRUE(mouse_over(30, ROAD - 5));
        military_order_legion_at_cursor();
        EXPECT_EQ(formation_array[legion].attack_target, c.expected_target);
    }
}

} // namespace
