// Ship mechanics: the ram by angle and straight run, its cool-down, a weak enemy ram on a holding warship,
// the rowers' fatigue cycle, the flight from a threat, the repair decision, and the water routes boats
// take (edge tiles last, bridges, ferry margins, the straight approach, the farthest water on a line).
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_movement.h"
#include "figure/figure_ship.h"
#include "map/water_routes.h"
#include "records/building_types.h"
#include "records/figure_types.h"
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
        EXPECT_EQ(figure_array[rammer].ram_cooldown, SHIP_RAM_COOLDOWN);
        EXPECT_EQ(figure_array[rammer].action_state, SHIP_ACTION_RAMMED);
        // No second ram within the cool-down.
        for (int32_t t = 0; t < SHIP_RAM_COOLDOWN; t++)
            ship_ram(rammer, target);
        EXPECT_EQ(figure_array[target].damage_capacity, 100 - c.damage);
        EXPECT_EQ(figure_array[rammer].ram_cooldown, 0);
    }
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
    const int32_t id = ship(FIG_WARSHIP, 22, 50, 0);
    Figure &f = figure_array[id];
    f.destination_x = 22;
    f.destination_y = 5;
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

} // namespace
