// Ship mechanics: the ram by angle and straight run, its cool-down, a weak enemy ram on a holding warship,
// the rowers' fatigue cycle, the flight from a threat, the repair decision, and the water routes boats
// take (edge tiles last, bridges, ferry margins, the straight approach, the farthest water on a line).
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_movement.h"
#include "figure/figure_reset.h"
#include "figure/figure_ship.h"
#include "figure/player_ships.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "map/water_routes.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "sim/building_pools.h"
#include "sim/model_files.h"
#include "tests/support/river_world.h"

#include <gtest/gtest.h>

namespace
{

class Ships : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        river_world_new(0, false);
        for (int32_t type : {FIG_WARSHIP, FIG_ENEMY_WARSHIP}) {
            kept_[type == FIG_WARSHIP ? 0 : 1] = g_figure_type_properties[type];
            FigureTypeProperties &p = g_figure_type_properties[type];
            p.attack = 50;
            p.straight_run_tiles = 4;
            p.rowing_endurance = 30;
            p.speed_class = 8;
        }
    }
    void TearDown() override
    {
        g_figure_type_properties[FIG_WARSHIP] = kept_[0];
        g_figure_type_properties[FIG_ENEMY_WARSHIP] = kept_[1];
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
    }
    int32_t ship(int32_t type, int32_t x, int32_t y, int32_t direction)
    {
        const int32_t id = figure_create(1, type, x, y, direction);
        Figure &f = figure_array[id];
        f.damage_capacity = f.damage_capacity_max = 100;
        f.ram_damage_full = 50;
        f.ram_damage_low = 10;
        return id;
    }
    // A warship in the river's middle rowing north for the tile (22, 5).
    int32_t warship_rowing_north()
    {
        const int32_t id = ship(FIG_WARSHIP, 22, 50, 0);
        figure_array[id].destination_x = 22;
        figure_array[id].destination_y = 5;
        return id;
    }
    FigureTypeProperties kept_[2];
};

TEST_F(Ships, RamDamageByAngleAndRun)
{
    struct Case {
        const char *name;
        int32_t target_dir;
        int32_t straight_run;
        int32_t damage;
    };
    const Case cases[] = {
        {"broadside after a straight run", 2, 4, 50},
        {"from behind after a straight run", 0, 4, 10},
        {"broadside at the start of a run", 2, 0, 10},
        {"from behind at the start of a run", 0, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t rammer = ship(FIG_WARSHIP, 22, 20, 0);
        const int32_t target = ship(FIG_ENEMY_WARSHIP, 22, 19, c.target_dir);
        figure_array[rammer].straight_run = c.straight_run;
        ship_ram(rammer, target);
        EXPECT_EQ(figure_array[target].damage_capacity, 100 - c.damage);
        EXPECT_EQ(figure_array[rammer].ram_cooldown, 15);
        EXPECT_EQ(figure_array[rammer].action_state, SHIP_ACTION_RAMMED);
        // No second ram within the 15 ticks of the cool-down.
        for (int32_t t = 0; t < 15; t++)
            ship_ram(rammer, target);
        EXPECT_EQ(figure_array[target].damage_capacity, 100 - c.damage);
        EXPECT_EQ(figure_array[rammer].ram_cooldown, 0);
    }
}

// A ram bursts the small burst of size 0 from the rammed ship's tile: four pieces starting on the tile's
// own corner, with no fine offset (a size of 1 would start them 7/15 of a tile further on).
TEST_F(Ships, ARamBurstsFourPiecesFromTheTargetsTile)
{
    const int32_t rammer = ship(FIG_WARSHIP, 22, 20, 0);
    const int32_t target = ship(FIG_ENEMY_WARSHIP, 22, 19, 2);
    ship_ram(rammer, target);
    int32_t pieces = 0;
    for (const Figure &f : figure_array) {
        if (f.state != FIGURE_STATE_ALIVE || f.type != FIG_EXPLOSION)
            continue;
        pieces++;
        EXPECT_EQ(f.tile_x, 22);
        EXPECT_EQ(f.tile_y, 19);
        EXPECT_EQ(f.precise_x, 15 * 22);
        EXPECT_EQ(f.precise_y, 15 * 19);
    }
    EXPECT_EQ(pieces, 4);
}

// Regression: an enemy's weak ram on a warship holding its position went below zero and mended the hull
// beyond its maximum.
TEST_F(Ships, AWeakRamNeverMendsItsTarget)
{
    const int32_t rammer = ship(FIG_ENEMY_WARSHIP, 22, 20, 0);
    const int32_t target = ship(FIG_WARSHIP, 22, 19, 2);
    figure_array[target].action_state = WARSHIP_ACTION_HOLDING;
    ship_ram(rammer, target);
    EXPECT_EQ(figure_array[target].damage_capacity, 100);
    EXPECT_LE(figure_array[target].damage_capacity, figure_array[target].damage_capacity_max);
}

// Fault: the knock of a ram turned a ship in the first half of a step, so that at the step's middle it
// entered the tile of its new direction unchecked: an enemy warship was pushed onto shore water that no
// boat route leaves, and neither ship could sail or ram again. Such a knock now leaves the course alone;
// a knock in open water, or past the step's middle, turns the ship as before.
TEST_F(Ships, ARamNeverKnocksAShipOntoWaterItCannotLeave)
{
    struct Case {
        const char *name;
        int32_t random_a_7; // bit 1 set: the rammer turns clockwise, the rammed ship the other way
        int32_t rammer_x, rammer_progress, rammer_dir_after;
        int32_t target_x, target_dir, target_progress, target_dir_after;
    };
    // The rammer heads north at (x, 34), the rammed ship stands on the tile ahead, (x, 33); open water
    // runs over columns 21 to 23, column 24 is shore water.
    const Case cases[] = {
        {"rammed ship towards the shore: holds its course", 0, 23, 0, 0, 23, 0, 6, 0},
        {"rammed ship in open water: turned", 0, 22, 0, 0, 22, 0, 6, 1},
        {"the rammer towards the shore: holds its course", 2, 23, 3, 0, 23, 4, 15, 3},
        {"past the step's middle: turned", 2, 23, 9, 1, 23, 4, 15, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t rammer = ship(FIG_WARSHIP, c.rammer_x, 34, 0);
        const int32_t target = ship(FIG_ENEMY_WARSHIP, c.target_x, 33, c.target_dir);
        figure_array[rammer].tile_progress = static_cast<uint8_t>(c.rammer_progress);
        figure_array[target].tile_progress = static_cast<uint8_t>(c.target_progress);
        random_state.random_a_7 = c.random_a_7;
        ship_ram(rammer, target);
        ASSERT_LT(figure_array[target].damage_capacity, 100) << "the ram struck";
        EXPECT_EQ(figure_array[rammer].direction, c.rammer_dir_after);
        EXPECT_EQ(figure_array[target].direction, c.target_dir_after);
        for (const int32_t id : {rammer, target}) {
            Figure &f = figure_array[id];
            if (f.tile_progress < 8)
                figure_move_ticks(id, 8 - f.tile_progress);
            EXPECT_EQ(water_routing_grid[f.grid_offset], WATER_ROUTE_OPEN)
                << "figure " << id << " at (" << f.tile_x << ", " << f.tile_y << ")";
        }
    }
}

// Rowing for the endurance, resting 200 ticks without moving, 200 ticks tired, then rowing again.
TEST_F(Ships, TheRowersFatigueCycle)
{
    const int32_t id = warship_rowing_north();
    Figure &f = figure_array[id];
    std::vector<uint8_t> modes;
    for (int32_t t = 0; t < 30 + 200 + 200 + 5; t++) {
        ship_move(id, true);
        if (modes.empty() || modes.back() != f.fatigue_mode)
            modes.push_back(f.fatigue_mode);
        if (t == 29) {
            EXPECT_EQ(f.fatigue_mode, SHIP_RESTING) << "the endurance is used up";
        }
    }
    EXPECT_EQ(modes, (std::vector<uint8_t>{SHIP_ROWING, SHIP_RESTING, SHIP_TIRED, SHIP_ROWING}));
}

// The count of a phase comes from a saved game too: at the top of its width the phase is over, where its
// next tick overflowed.
TEST_F(Ships, AFatigueCountAtTheTopOfItsWidthEndsItsPhase)
{
    for (const uint8_t mode : {SHIP_ROWING, SHIP_RESTING, SHIP_TIRED}) {
        SCOPED_TRACE(int{mode});
        TearDown();
        SetUp();
        const int32_t id = warship_rowing_north();
        Figure &f = figure_array[id];
        f.fatigue_mode = mode;
        f.fatigue_ticks = INT32_MAX;
        ship_move(id, true);
        EXPECT_NE(f.fatigue_mode, mode);
    }
}

TEST_F(Ships, ADamagedShipHeadsForRepairOnlyBelowSixteenPercent)
{
    for (const int32_t hull : {15, 16}) {
        SCOPED_TRACE(hull);
        SetUp();
        const int32_t id = ship(FIG_WARSHIP, 22, 20, 0);
        figure_array[id].damage_capacity = hull;
        figure_array[id].action_state = SHIP_ACTION_IDLE;
        const int32_t yard = river_building(BUILD_SHIPYARD, RIVER_WEST - 2, 20, 3);
        building_get(yard).employees = 10;
        shipyard_repair_queue_assign(yard);
        EXPECT_FALSE(ship_damage_check(id));
        EXPECT_EQ(figure_array[id].action_state, hull == 15 ? WARSHIP_ACTION_TO_SHIPYARD : SHIP_ACTION_IDLE);
        if (hull == 15) {
            EXPECT_EQ(figure_array[id].destination_building, yard);
        }
    }
}

// The load of a repair queue and the shipyard a damaged ship is sent to: the shortest queue, then the
// nearer yard, then the lower id; a queue of 200 or an unstaffed yard is never chosen.
TEST_F(Ships, RepairQueueLoadAndTheShipyardChosen)
{
    shipyard_repair_queues_clear();
    const int32_t id = ship(FIG_WARSHIP, 22, 20, 0);
    const int32_t far_north = river_building(BUILD_SHIPYARD, RIVER_WEST - 2, 10, 3);
    const int32_t far_south = river_building(BUILD_SHIPYARD, RIVER_WEST - 2, 30, 3);
    const int32_t wharf = river_building(BUILD_WARSHIP_WHARF, RIVER_WEST - 2, 40, 3);
    for (int32_t yard : {far_north, far_south}) {
        building_get(yard).employees = 10;
        shipyard_repair_queue_assign(yard);
    }
    const auto wait = [](int32_t yard, int32_t ships) {
        for (int32_t k = 0; k < ships; k++)
            repair_queue_push(&repair_queues[building_get(yard).repair_queue - 1], 100 + k);
    };
    EXPECT_EQ(shipyard_repair_queue_load(wharf), -1) << "not a shipyard";
    EXPECT_EQ(shipyard_repair_queue_load(0), -1);
    EXPECT_EQ(shipyard_repair_queue_load(far_north), 0);
    EXPECT_EQ(ship_find_repair_shipyard(id), far_north) << "equal load and distance: the lower id";
    const int32_t near = river_building(BUILD_SHIPYARD, RIVER_WEST - 2, 24, 3);
    building_get(near).employees = 10;
    shipyard_repair_queue_assign(near);
    EXPECT_EQ(ship_find_repair_shipyard(id), near) << "equal load: the nearer";
    wait(near, 1);
    EXPECT_EQ(shipyard_repair_queue_load(near), 1);
    EXPECT_EQ(ship_find_repair_shipyard(id), far_north) << "the shorter queue";
    wait(far_north, 1);
    wait(far_south, 1);
    EXPECT_EQ(ship_find_repair_shipyard(id), near);
    building_get(near).employees = 0;
    EXPECT_EQ(ship_find_repair_shipyard(id), far_north) << "unstaffed";
    wait(far_north, 199);
    wait(far_south, 199);
    EXPECT_EQ(shipyard_repair_queue_load(far_north), 200);
    EXPECT_EQ(ship_find_repair_shipyard(id), 0) << "full queues";

    // A yard out of use, without a queue, or with a queue byte from a save that names none.
    building_get(far_north).state = BUILDING_STATE_DESTROYED;
    EXPECT_EQ(shipyard_repair_queue_load(far_north), -1);
    for (const uint8_t queue : {uint8_t{0}, uint8_t{REPAIR_QUEUE_COUNT + 1}}) {
        building_get(far_south).repair_queue = queue;
        EXPECT_EQ(shipyard_repair_queue_load(far_south), -1);
    }
    shipyard_repair_queues_clear();
}

TEST_F(Ships, WaterRoutes)
{
    // Edge tiles are flooded last and dearer; bridges only by the drifting flood.
    const int32_t x = 22, y = 30;
    water_routing_grid[map_grid_offset(x, y - 1)] = WATER_ROUTE_MAP_EDGE;
    water_routing_grid[map_grid_offset(x + 1, y)] = WATER_ROUTE_UNDER_BRIDGE;
    ASSERT_TRUE(route_search_water(x, y));
    EXPECT_EQ(route_distance_grid[map_grid_offset(x, y - 1)], 6);
    EXPECT_EQ(water_edge_wait[map_grid_offset(x, y - 1)], WATER_EDGE_REQUEUES);
    EXPECT_EQ(route_distance_grid[map_grid_offset(x + 1, y)], 0);
    ASSERT_TRUE(route_search_water_from_entry(x, y));
    EXPECT_EQ(route_distance_grid[map_grid_offset(x + 1, y)], 2);
    EXPECT_FALSE(route_search_water(5, 5)) << "dry land is no start";

    // A boat that is its own destination has no steps; the straight approach leaves on the line.
    river_routing_rebuild();
    route_search_water(22, 40);
    EXPECT_EQ(route_extract_path_boat(1, 22, 40, 22, 40, 0), 0);
    const int32_t steps = route_extract_path_boat_limited(1, 22, 40, 22, 30, 0);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(route_extract_path_boat(1, 22, 40, 22, 30, 0), 10);

    // The ferry flood runs down the river, and keeps off a road beside its way.
    ASSERT_TRUE(route_search_ferry(22, 25, 22, 35));
    int32_t path[WATER_PATH_LIST_CODE] = {};
    EXPECT_EQ(route_extract_path_ferry(WATER_PATH_LIST_CODE, 22, 25, 22, 35, 0, path, WATER_PATH_LIST_CODE),
              10);
    EXPECT_EQ(path[0], 4) << "south, in walking order";
    EXPECT_EQ(route_extract_path_ferry(WATER_PATH_LIST_CODE, 22, 25, 22, 35, 0, path, 5), 0)
        << "a list too short is refused";
    terrain_grid[map_grid_offset(23, 30)] |= TERRAIN_ROAD;
    ASSERT_TRUE(route_search_ferry(22, 25, 22, 35));
    EXPECT_EQ(route_distance_grid[map_grid_offset(22, 35)], 0);
}

// The farthest water on a line: -1 and the source itself when no tile qualifies, which a flight reads as
// "none" while an order reads the tile.
TEST_F(Ships, FarthestWaterOnALine)
{
    int32_t x = 0, y = 0;
    EXPECT_EQ(route_farthest_water_tile_on_line(22, 30, 22, 20, &x, &y), 100);
    EXPECT_EQ(x, 22);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(route_farthest_water_tile_on_line(22, 30, 22, 30, &x, &y), -1) << "the same tile";
    EXPECT_EQ(route_farthest_water_tile_on_line(10, 30, 5, 30, &x, &y), -1) << "dry land only";
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 30);
    // A ship with water only behind it flees along the river.
    const int32_t boat = ship(FIG_WARSHIP, 22, 30, 0);
    const int32_t threat = ship(FIG_ENEMY_WARSHIP, 22, 31, 0);
    const ShipTile t = ship_flee_target(boat, threat);
    EXPECT_EQ(t.x, 22);
    EXPECT_LT(t.y, 30);
}

// Ties: of two enemy boats equally near, the first met row by row from the north-west is the nearest; of
// two flight lines equally long, the last in the table is taken.
TEST_F(Ships, TiesGoToTheFirstBoatAndTheLastFlightLine)
{
    const int32_t s = ship(FIG_TRANSPORT, 22, 25, 0);
    const int32_t south = ship(FIG_ENEMY_WARSHIP, 22, 28, 0);
    const int32_t north = ship(FIG_ENEMY_WARSHIP, 22, 22, 0);
    EXPECT_EQ(ship_nearest_boat_in_square(s, 18, BOATS_ENEMY), north);
    figure_delete(north);
    EXPECT_EQ(ship_nearest_boat_in_square(s, 18, BOATS_ENEMY), south);

    // Open water all round (nothing else on it): fleeing east, the lines north-east and south-east are
    // equally long.
    for (int32_t y = 10; y <= 40; y++)
        for (int32_t x = 30; x <= 54; x++)
            terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
    river_routing_rebuild();
    const int32_t boat = ship(FIG_WARSHIP, 38, 25, 0);
    const int32_t threat = ship(FIG_ENEMY_WARSHIP, 36, 25, 0);
    const ShipTile t = ship_flee_target(boat, threat);
    EXPECT_EQ(t.x, 48);
    EXPECT_EQ(t.y, 35) << "south-east, the last of the three lines";
}

// Every cell of the angle table through the ram itself: a full blow of 60 divided by the cell.
TEST_F(Ships, EveryCellOfTheRamAngleTable)
{
    // clang-format off
    const int32_t divisor[8][8] = {
        {5, 3, 1, 2, 4, 2, 1, 3},
        {3, 5, 3, 1, 2, 4, 2, 1},
        {1, 3, 5, 3, 1, 2, 4, 2},
        {2, 1, 3, 5, 3, 1, 2, 4},
        {4, 2, 1, 3, 5, 3, 1, 2},
        {2, 4, 2, 1, 3, 5, 3, 1},
        {1, 2, 4, 2, 1, 3, 4, 3},
        {3, 1, 2, 4, 3, 1, 3, 5},
    };
    // clang-format on
    for (int32_t rammed = 0; rammed < 8; rammed++) {
        for (int32_t rammer_dir = 0; rammer_dir < 8; rammer_dir++) {
            SCOPED_TRACE(testing::Message() << "rammed " << rammed << ", rammer " << rammer_dir);
            TearDown();
            SetUp();
            const int32_t rammer = ship(FIG_WARSHIP, 22, 20, rammer_dir);
            const int32_t target = ship(FIG_ENEMY_WARSHIP, 22, 20, rammed);
            figure_array[rammer].ram_damage_full = 60;
            figure_array[rammer].straight_run = 4;
            ship_ram(rammer, target);
            EXPECT_EQ(figure_array[target].damage_capacity, 100 - 60 / divisor[rammed][rammer_dir]);
        }
    }
}

// The blow: full damage from a straight run of column 10 tiles on, a fifth of it before; an enemy's blow
// on a player warship holding its position loses 20 first; a standing target is struck by its last
// direction; four explosions burst from the target's tile.
TEST_F(Ships, TheRamBlow)
{
    struct Case {
        const char *name;
        int32_t rammer_type, target_type;
        uint8_t target_action;
        int32_t target_dir, target_previous;
        int32_t straight_run; // column 10 is 4
        int32_t damage;
    };
    const Case cases[] = {
        {"one tile short of the run", FIG_WARSHIP, FIG_ENEMY_WARSHIP, 0, 2, 0, 3, 10},
        {"the run's full length", FIG_WARSHIP, FIG_ENEMY_WARSHIP, 0, 2, 0, 4, 50},
        {"an enemy on a holding warship", FIG_ENEMY_WARSHIP, FIG_WARSHIP, WARSHIP_ACTION_HOLDING, 2, 0, 4,
         30},
        {"an enemy on a guarding warship", FIG_ENEMY_WARSHIP, FIG_WARSHIP, 23, 2, 0, 4, 50},
        {"an enemy on a holding transport", FIG_ENEMY_WARSHIP, FIG_TRANSPORT, 20, 2, 0, 4, 50},
        {"the player on a holding enemy", FIG_WARSHIP, FIG_ENEMY_WARSHIP, 20, 2, 0, 4, 50},
        {"a standing target, last facing broadside", FIG_WARSHIP, FIG_ENEMY_WARSHIP, 0, 8, 2, 4, 50},
        {"a standing target, last facing away", FIG_WARSHIP, FIG_ENEMY_WARSHIP, 0, 8, 0, 4, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t rammer = ship(c.rammer_type, 22, 20, 0);
        const int32_t target = ship(c.target_type, 22, 20, c.target_dir);
        figure_array[target].previous_direction = static_cast<uint8_t>(c.target_previous);
        figure_array[target].action_state = c.target_action;
        figure_array[rammer].straight_run = c.straight_run;
        figure_array[rammer].target_figure = static_cast<int16_t>(target);
        ship_ram(rammer, target);
        EXPECT_EQ(figure_array[target].damage_capacity, 100 - c.damage);
        EXPECT_EQ(figure_array[rammer].action_state, SHIP_ACTION_RAMMED);
        EXPECT_EQ(figure_array[rammer].target_figure, 0);
        int32_t explosions = 0;
        for (const Figure &f : figure_array)
            explosions += f.state == FIGURE_STATE_ALIVE && f.type == FIG_EXPLOSION;
        EXPECT_EQ(explosions, 4);
    }
}

// The knock: bit 1 of the generator turns the rammer one step clockwise (set) or back (clear) and the
// rammed ship the other way, each held within 0..7, never wrapped.
TEST_F(Ships, TheKnockOfARam)
{
    struct Case {
        int32_t random_a_7;
        int32_t rammer_dir, target_dir;
        int32_t rammer_after, target_after;
    };
    const Case cases[] = {
        {2, 3, 5, 4, 4}, {0, 3, 5, 2, 6}, {2, 7, 0, 7, 0}, {0, 0, 7, 0, 7}, {6, 3, 5, 4, 4}, {1, 3, 5, 2, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.random_a_7 << " " << c.rammer_dir << " " << c.target_dir);
        TearDown();
        SetUp();
        const int32_t rammer = ship(FIG_WARSHIP, 22, 20, c.rammer_dir);
        const int32_t target = ship(FIG_ENEMY_WARSHIP, 22, 20, c.target_dir);
        // Past the step's middle the knock is never held back by the shore.
        figure_array[rammer].tile_progress = figure_array[target].tile_progress = 8;
        random_state.random_a_7 = c.random_a_7;
        ship_ram(rammer, target);
        EXPECT_EQ(figure_array[rammer].direction, c.rammer_after);
        EXPECT_EQ(figure_array[target].direction, c.target_after);
    }
}

// The speed of a ship's tick, against a twin moved at a known speed class: the sprint is twice the class
// (at most 18), a tired ship rows at 40 % of it, a long straight run at the class itself.
TEST_F(Ships, RowingSpeeds)
{
    struct Case {
        const char *name;
        bool use_fatigue;
        uint8_t mode;
        int32_t straight_run;           // column 10 is 4
        int32_t speed;                  // of the twin
        bool counted_elsewhere = false; // the last count was on another tile: the first tick counts one more
    };
    const Case cases[] = {
        {"without fatigue: the sprint", false, SHIP_ROWING, 10, 16},
        {"rowing, a short run: the sprint", true, SHIP_ROWING, 2, 16},
        {"rowing, the run's last sprint tile", true, SHIP_ROWING, 3, 16},
        {"rowing, the run done: the class", true, SHIP_ROWING, 4, 8},
        {"rowing, a saved run at the top of its width: the class", true, SHIP_ROWING, INT32_MAX, 8, true},
        {"tired: 40 %", true, SHIP_TIRED, 0, 3},
        {"tired without fatigue: 40 %", false, SHIP_TIRED, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t a = ship(FIG_WARSHIP, 22, 40, 0);
        const int32_t b = ship(FIG_WARSHIP, 23, 40, 0);
        for (const int32_t id : {a, b}) {
            Figure &f = figure_array[id];
            f.destination_x = f.tile_x;
            f.destination_y = 20;
            f.fatigue_mode = c.mode;
            f.straight_run = c.straight_run;
            // The tile of the last count is the ship's own: the run grows only with a new tile.
            f.formation_spot_x = static_cast<int16_t>(f.tile_x + (c.counted_elsewhere ? 1 : 0));
            f.formation_spot_y = f.tile_y;
            f.boat_kind = 1;
        }
        for (int32_t t = 0; t < 4; t++) {
            ship_move(a, c.use_fatigue);
            figure_move_by_speed(b, c.speed);
            SCOPED_TRACE(t);
            ASSERT_EQ(figure_array[a].tile_y, figure_array[b].tile_y);
            ASSERT_EQ(figure_array[a].tile_progress, figure_array[b].tile_progress);
        }
        EXPECT_TRUE(figure_array[a].tile_y < 40 || figure_array[a].tile_progress != 15) << "the ship sailed";
    }
    // A speed class of 10 sprints at 18, not 20: the fastest pattern either way, so only the class below
    // the cap is told apart; a class of 9 sprints at 18.
    g_figure_type_properties[FIG_WARSHIP].speed_class = 9;
    const int32_t a = ship(FIG_WARSHIP, 22, 40, 0);
    const int32_t b = ship(FIG_WARSHIP, 23, 40, 0);
    for (const int32_t id : {a, b}) {
        figure_array[id].destination_x = figure_array[id].tile_x;
        figure_array[id].destination_y = 20;
        figure_array[id].boat_kind = 1;
    }
    for (int32_t t = 0; t < 4; t++) {
        ship_move(a, false);
        figure_move_by_speed(b, 18);
        ASSERT_EQ(figure_array[a].tile_y, figure_array[b].tile_y) << t;
        ASSERT_EQ(figure_array[a].tile_progress, figure_array[b].tile_progress) << t;
    }
    EXPECT_LT(figure_array[a].tile_y, 40) << "the ship sailed";
}

// The phase changes of the rowers' cycle at their exact tick counts: column 11 ticks of rowing, 200 of
// rest, 200 tired; a ship on its destination, arrived, counts nothing.
TEST_F(Ships, FatiguePhaseEdges)
{
    struct Case {
        const char *name;
        uint8_t mode;
        int32_t ticks_before; // fatigue_ticks before the call
        uint8_t mode_after;
        int32_t ticks_after;
    };
    const Case cases[] = {
        {"rowing, one short of the endurance", SHIP_ROWING, 28, SHIP_ROWING, 29},
        {"rowing, the endurance reached", SHIP_ROWING, 29, SHIP_RESTING, 0},
        {"resting, one short", SHIP_RESTING, 198, SHIP_RESTING, 199},
        {"resting, done", SHIP_RESTING, 199, SHIP_TIRED, 0},
        {"tired, one short", SHIP_TIRED, 198, SHIP_TIRED, 199},
        {"tired, done", SHIP_TIRED, 199, SHIP_ROWING, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t id = warship_rowing_north();
        Figure &f = figure_array[id];
        f.fatigue_mode = c.mode;
        f.fatigue_ticks = c.ticks_before;
        const uint8_t progress = f.tile_progress;
        ship_move(id, true);
        EXPECT_EQ(f.fatigue_mode, c.mode_after);
        EXPECT_EQ(f.fatigue_ticks, c.ticks_after);
        if (c.mode_after == SHIP_RESTING || c.mode == SHIP_RESTING) {
            EXPECT_EQ(f.tile_progress, progress)
                << "no stroke on the tick the rest begins, nor while resting";
        }
    }
    const int32_t id = ship(FIG_WARSHIP, 22, 40, 0);
    Figure &f = figure_array[id];
    f.destination_x = 22;
    f.destination_y = 40;
    f.direction = FIGURE_DIRECTION_ARRIVED;
    f.fatigue_ticks = 5;
    ship_move(id, true);
    EXPECT_EQ(f.fatigue_ticks, 5);
}

// Boat groups, the tile scans and the square scan with its bounds: an n x n square from (x - n/2, y - n/2).
TEST_F(Ships, BoatScans)
{
    struct Group {
        int32_t type;
        bool player, enemy;
    };
    const Group groups[] = {
        {FIG_TRANSPORT, true, false},       {FIG_WARSHIP, true, false},
        {FIG_FISHING_BOAT, true, false},    {FIG_ENEMY_TRANSPORT, false, true},
        {FIG_ENEMY_WARSHIP, false, true},   {FIG_EGYPT_WARSHIP, false, true},
        {FIG_EGYPT_TRANSPORT, false, true}, {FIG_FERRY_BOAT, false, false},
        {FIG_LEG_AUX, false, false},
    };
    for (const Group &g : groups) {
        SCOPED_TRACE(g.type);
        EXPECT_EQ(boat_in_group(g.type, BOATS_PLAYER), g.player);
        EXPECT_EQ(boat_in_group(g.type, BOATS_ENEMY), g.enemy);
    }

    struct Square {
        int32_t dx, dy; // of the enemy boat from the ship
        bool found;
    };
    // n = 18: the square runs from -9 to +8 about the ship.
    const Square squares[] = {
        {-9, -9, true}, {8, 8, true}, {-10, 0, false}, {9, 0, false}, {0, -10, false}, {0, 9, false},
    };
    for (const Square &q : squares) {
        SCOPED_TRACE(testing::Message() << q.dx << ", " << q.dy);
        TearDown();
        SetUp();
        const int32_t s = ship(FIG_TRANSPORT, 22, 25, 0);
        const int32_t e = ship(FIG_ENEMY_WARSHIP, 22 + q.dx, 25 + q.dy, 0);
        EXPECT_EQ(ship_nearest_boat_in_square(s, 18, BOATS_ENEMY), q.found ? e : 0);
    }
    TearDown();
    SetUp();
    const int32_t s = ship(FIG_TRANSPORT, 22, 25, 0);
    ship(FIG_ENEMY_WARSHIP, 22, 31, 0);
    const int32_t nearer = ship(FIG_ENEMY_TRANSPORT, 23, 21, 0);
    ship(FIG_WARSHIP, 22, 26, 0);
    EXPECT_EQ(ship_nearest_boat_in_square(s, 18, BOATS_ENEMY), nearer) << "the nearest";
    EXPECT_EQ(tile_enemy_boat(map_grid_offset(23, 21), 0), nearer);
    EXPECT_EQ(tile_enemy_boat(map_grid_offset(23, 21), nearer), 0) << "itself does not count";
    EXPECT_EQ(tile_player_boat(map_grid_offset(23, 21), 0), 0);
    figure_array[s].direction = 4;
    EXPECT_NE(ship_boat_ahead(s, BOATS_PLAYER), 0) << "the warship on the tile ahead, south";
    figure_array[s].direction = 0;
    EXPECT_EQ(ship_boat_ahead(s, BOATS_PLAYER), 0);
    figure_array[s].direction = FIGURE_DIRECTION_ARRIVED;
    EXPECT_EQ(ship_boat_ahead(s, BOATS_PLAYER), 0) << "a ship that does not move";
}

// The three candidates of each flee direction, in the order tried.
TEST(FleeOffsets, EveryRow)
{
    // clang-format off
    const int32_t rows[8][6] = {
        {0, -10, 10, -10, -10, -10},
        {0, -10, 10, -10, 10, 0},
        {10, -10, 10, 0, 10, 10},
        {10, 0, 10, 10, 0, 10},
        {10, 10, 0, 10, -10, 10},
        {0, 10, -10, 0, -10, 10},
        {-10, 0, -10, 10, -10, -10},
        {-10, 0, -10, -10, 0, -10},
    };
    // clang-format on
    for (int32_t d = 0; d < 8; d++)
        for (int32_t k = 0; k < 3; k++) {
            SCOPED_TRACE(testing::Message() << "direction " << d << ", candidate " << k);
            EXPECT_EQ(flee_offsets[d][k].dx, rows[d][2 * k]);
            EXPECT_EQ(flee_offsets[d][k].dy, rows[d][2 * k + 1]);
        }
}

// Every 20th call a ship turns to the nearest living enemy warship closer than 5 tiles; a resting
// warship does not, a transport pays no heed to its rowers.
TEST_F(Ships, FacingTheNearestEnemyWarship)
{
    struct Case {
        const char *name;
        int32_t type;
        uint8_t mode;
        int32_t wait_before;
        int32_t distance; // south of the ship
        int32_t enemy_type;
        bool dying;
        bool turns;
    };
    const Case cases[] = {
        {"the 20th call, 4 tiles off", FIG_WARSHIP, SHIP_ROWING, 19, 4, FIG_ENEMY_WARSHIP, false, true},
        {"the 19th call", FIG_WARSHIP, SHIP_ROWING, 18, 4, FIG_ENEMY_WARSHIP, false, false},
        {"5 tiles off", FIG_WARSHIP, SHIP_ROWING, 19, 5, FIG_ENEMY_WARSHIP, false, false},
        {"a resting warship", FIG_WARSHIP, SHIP_RESTING, 19, 4, FIG_ENEMY_WARSHIP, false, false},
        {"a tired warship", FIG_WARSHIP, SHIP_TIRED, 19, 4, FIG_ENEMY_WARSHIP, false, true},
        {"a resting transport", FIG_TRANSPORT, SHIP_RESTING, 19, 4, FIG_ENEMY_WARSHIP, false, true},
        {"a sinking enemy", FIG_WARSHIP, SHIP_ROWING, 19, 4, FIG_ENEMY_WARSHIP, true, false},
        {"an Egyptian warship", FIG_WARSHIP, SHIP_ROWING, 19, 4, FIG_EGYPT_WARSHIP, false, false},
        {"an enemy transport", FIG_WARSHIP, SHIP_ROWING, 19, 4, FIG_ENEMY_TRANSPORT, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t id = ship(c.type, 22, 20, 0);
        const int32_t enemy = ship(c.enemy_type, 22, 20 + c.distance, 0);
        if (c.dying)
            figure_array[enemy].action_state = FIGURE_ACTION_DYING;
        Figure &f = figure_array[id];
        f.previous_direction = 0;
        f.fatigue_mode = c.mode;
        f.wait_ticks = static_cast<int16_t>(c.wait_before);
        ship_face_nearest_enemy_warship(id);
        EXPECT_EQ(f.previous_direction, c.turns ? 4 : 0);
        EXPECT_EQ(f.wait_ticks, c.wait_before + 1 >= 20 ? 0 : c.wait_before + 1);
    }
}

// The damage check by hull percentage and action: 1 % to 15 % sends a ship for repair unless it is
// sinking, on its way or waiting there; 0 or less sinks it.
TEST_F(Ships, TheDamageCheck)
{
    struct Case {
        const char *name;
        int32_t type;
        int32_t hull, max;
        uint8_t action;
        bool sinks;
        uint8_t action_after;
    };
    const Case cases[] = {
        {"15 %", FIG_WARSHIP, 15, 100, SHIP_ACTION_IDLE, false, WARSHIP_ACTION_TO_SHIPYARD},
        {"1 %", FIG_WARSHIP, 1, 100, SHIP_ACTION_IDLE, false, WARSHIP_ACTION_TO_SHIPYARD},
        {"below 1 %", FIG_WARSHIP, 1, 1000, SHIP_ACTION_IDLE, false, SHIP_ACTION_IDLE},
        {"16 %", FIG_WARSHIP, 16, 100, SHIP_ACTION_IDLE, false, SHIP_ACTION_IDLE},
        {"nothing left", FIG_WARSHIP, 0, 100, SHIP_ACTION_IDLE, true, FIGURE_ACTION_DYING},
        {"below nothing", FIG_TRANSPORT, -5, 100, 9, true, FIGURE_ACTION_DYING},
        {"a warship on its way", FIG_WARSHIP, 10, 100, WARSHIP_ACTION_TO_SHIPYARD, false,
         WARSHIP_ACTION_TO_SHIPYARD},
        {"a warship waiting", FIG_WARSHIP, 10, 100, SHIP_ACTION_AWAITING_REPAIR, false,
         SHIP_ACTION_AWAITING_REPAIR},
        {"a warship going home", FIG_WARSHIP, 10, 100, 11, false, WARSHIP_ACTION_TO_SHIPYARD},
        {"a transport on its way", FIG_TRANSPORT, 10, 100, TRANSPORT_ACTION_TO_SHIPYARD, false,
         TRANSPORT_ACTION_TO_SHIPYARD},
        {"a transport landing troops", FIG_TRANSPORT, 10, 100, 13, false, TRANSPORT_ACTION_TO_SHIPYARD},
        {"a sinking transport", FIG_TRANSPORT, 10, 100, FIGURE_ACTION_DYING, false, FIGURE_ACTION_DYING},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t yard = river_building(BUILD_SHIPYARD, RIVER_WEST - 2, 20, 3);
        building_get(yard).employees = 10;
        shipyard_repair_queue_assign(yard);
        const int32_t id = ship(c.type, 22, 20, 0);
        Figure &f = figure_array[id];
        f.damage_capacity = c.hull;
        f.damage_capacity_max = c.max;
        f.action_state = c.action;
        f.destination_building = 999;
        EXPECT_EQ(ship_damage_check(id), c.sinks);
        EXPECT_EQ(f.action_state, c.action_after);
        const bool sent = c.action_after != c.action && !c.sinks && c.action_after != SHIP_ACTION_IDLE;
        EXPECT_EQ(f.destination_building, sent ? yard : 999);
    }
}

// Arrival at the shipyard: the queue is joined (action 15) unless the chosen yard is busy and another
// is better now; without a route a warship sinks and a transport keeps trying.
TEST_F(Ships, TheRepairTripArrival)
{
    struct Case {
        const char *name;
        int32_t type;
        int32_t chosen_load;
        bool other_yard;
        bool no_route;
        uint8_t action_after;
        bool chosen_after; // still bound for the chosen yard
    };
    const Case cases[] = {
        {"an idle yard", FIG_WARSHIP, 0, true, false, SHIP_ACTION_AWAITING_REPAIR, true},
        {"a busy yard, a better one", FIG_WARSHIP, 1, true, false, WARSHIP_ACTION_TO_SHIPYARD, false},
        {"a busy yard, no other", FIG_WARSHIP, 1, false, false, SHIP_ACTION_AWAITING_REPAIR, true},
        {"a transport, busy yard, a better one", FIG_TRANSPORT, 1, true, false, TRANSPORT_ACTION_TO_SHIPYARD,
         false},
        {"a warship without a route", FIG_WARSHIP, 0, false, true, FIGURE_ACTION_DYING, true},
        {"a transport without a route", FIG_TRANSPORT, 0, false, true, TRANSPORT_ACTION_TO_SHIPYARD, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t chosen = river_building(BUILD_SHIPYARD, RIVER_WEST - 2, 20, 3);
        building_get(chosen).employees = 10;
        shipyard_repair_queue_assign(chosen);
        for (int32_t k = 0; k < c.chosen_load; k++)
            repair_queue_push(&repair_queues[building_get(chosen).repair_queue - 1], 500 + k);
        if (c.other_yard) {
            const int32_t other = river_building(BUILD_SHIPYARD, RIVER_WEST - 2, 40, 3);
            building_get(other).employees = 10;
            shipyard_repair_queue_assign(other);
        }
        ASSERT_TRUE(map_open_water_next_to(RIVER_WEST - 2, 20, 3));
        const int32_t id = ship(c.type, search_result_tile.x, search_result_tile.y, 0);
        Figure &f = figure_array[id];
        f.action_state = c.type == FIG_TRANSPORT ? TRANSPORT_ACTION_TO_SHIPYARD : WARSHIP_ACTION_TO_SHIPYARD;
        f.destination_building = static_cast<int16_t>(chosen);
        f.destination_x = static_cast<int16_t>(c.no_route ? 5 : f.tile_x);
        f.destination_y = static_cast<int16_t>(c.no_route ? 5 : f.tile_y);
        f.wait_ticks = 7;
        const FigureTypeProperties kept = g_figure_type_properties[FIG_TRANSPORT];
        g_figure_type_properties[FIG_TRANSPORT].speed_class = 8;
        for (int32_t t = 0; t < 40; t++) {
            ship_repair_trip_step(id);
            if (f.direction >= FIGURE_DIRECTION_ARRIVED || f.destination_building != chosen)
                break;
        }
        g_figure_type_properties[FIG_TRANSPORT] = kept;
        EXPECT_EQ(f.action_state, c.action_after);
        EXPECT_EQ(f.destination_building == chosen, c.chosen_after);
        if (!c.no_route) {
            EXPECT_EQ(f.wait_ticks, 0);
        }
        shipyard_repair_queues_clear();
    }
}

// The soldiers aboard a sinking player transport drown on its second dying tick, not before.
TEST_F(Ships, TroopsDrownOnTheSecondSinkingTick)
{
    formations_clear_all();
    const int32_t id = ship(FIG_TRANSPORT, 22, 20, 0);
    Formation &legion = formation_array[1];
    legion.in_use = 1;
    legion.is_legion = 1;
    for (int32_t i = 0; i < 3; i++) {
        legion.members[i] = static_cast<int16_t>(figure_create(1, FIG_LEG_AUX, 10, 10 + i, 0));
        figure_array[legion.members[i]].formation = 1;
    }
    legion.member_count = 3;
    legion.transport_figure = static_cast<int16_t>(id);
    Figure &f = figure_array[id];
    f.carried_formation = 1;
    f.troops_aboard = 1;
    f.action_state = FIGURE_ACTION_DYING;
    f.wait_ticks = 0;
    transport_sink_tick(id);
    EXPECT_EQ(f.wait_ticks, 1);
    EXPECT_EQ(figure_array[legion.members[0]].state, FIGURE_STATE_ALIVE);
    transport_sink_tick(id);
    for (int32_t i = 0; i < 3; i++)
        EXPECT_NE(figure_array[legion.members[i]].state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(legion.transport_figure, 0);
    formations_clear_all();
}

// The pictures of a sinking ship: its own group's first 11 for 33 ticks (3 each), then the 23 ripples.
TEST_F(Ships, SinkingAndMovingPictures)
{
    const SpriteGroupEntry kept_sinking = sprite_group_table[WARSHIP_GROUPS.sinking];
    const SpriteGroupEntry kept_drowning = sprite_group_table[SHIP_DROWNING_GROUP];
    sprite_group_table[WARSHIP_GROUPS.sinking].first_image = 1000;
    sprite_group_table[SHIP_DROWNING_GROUP].first_image = 5000;
    struct Case {
        int32_t wait;
        int32_t image;
    };
    const Case cases[] = {{0, 1000},  {2, 1000},  {3, 1001},  {32, 1010}, {33, 5000},
                          {34, 5001}, {55, 5022}, {56, 5022}, {127, 5022}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wait);
        EXPECT_EQ(boat_sinking_image(WARSHIP_GROUPS.sinking, c.wait), c.image);
    }
    sprite_group_table[WARSHIP_GROUPS.sinking] = kept_sinking;
    sprite_group_table[SHIP_DROWNING_GROUP] = kept_drowning;
}

} // namespace
