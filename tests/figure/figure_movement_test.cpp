// Walker movement: speed classes, steps across tile edges, the stop at a destination, the test of the tile
// ahead, ferry landings on the way, bridge climbs, cross-country lines and following.
#include "figure/figure_movement.h"
#include "figure/figure_route.h"
#include "map/map_routing.h"
#include "sim/game_clock.h"
#include "tests/support/walker_city.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

// A 56 x 56 map with an east-west road along row 28 from x 18 to 38.
class WalkerMovement : public ::testing::Test
{
  protected:
    static constexpr int32_t ROW = 28;

    // Several tests call this again at the start of each pass of a loop, without TearDown between,
    // so it has to rebuild the whole city by itself. The road lies on row 28, while the tests of
    // single tiles work on row 40 and set the terrain ahead themselves.
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        for (int32_t x = 18; x <= 38; x++)
            walker_city_road(x, ROW);
        walker_city_finish();
    }
    // The grids, figures and buildings are globals that outlive the fixture, so the city is reset
    // here too and the next test does not start with this one's leftovers.
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
    }

    // Creates a figure that belongs to the city and gives it a destination, but neither a route
    // nor a direction. Tests that call figure_check_next_tile directly set the direction
    // themselves, and those that need another terrain usage overwrite the one for roads.
    static int32_t walker(int32_t type, int32_t x, int32_t y, int32_t dest_x, int32_t dest_y)
    {
        const int32_t id = figure_create(CITY_PLAYER, type, x, y, 0);
        Figure &f = figure_array[id];
        f.terrain_usage = TERRAIN_USAGE_ROADS;
        f.destination_x = static_cast<int16_t>(dest_x);
        f.destination_y = static_cast<int16_t>(dest_y);
        return id;
    }
    static int32_t offset(int32_t x, int32_t y)
    {
        return map_grid_offset(x, y);
    }
};

// Position is counted in sub-steps, 15 to a tile, so a walker made on tile 18 starts at precise_x
// 270. The longest case moves 33 sub-steps, a little over two tiles, so the destination 20 tiles
// away cannot cut a count short.
TEST_F(WalkerMovement, SpeedClassesMoveTheirSubStepsPerTick)
{
    struct Case {
        int32_t speed_class;
        int32_t ticks;
        int32_t sub_steps;
    };
    // The totals follow from each class's pattern: class 7 moves 1, 1, 1, 2, which is 5 in four
    // ticks and 15 in twelve. Classes 20 and -1 lie outside the range 0 to 18 and both move 3 a
    // tick, as class 18 does.
    const Case cases[] = {
        {0, 12, 0},  {1, 4, 1},   {1, 12, 3},  {2, 12, 4},   {3, 12, 6},   {5, 12, 9}, {6, 15, 15},
        {7, 12, 15}, {9, 12, 18}, {12, 6, 12}, {15, 12, 30}, {17, 12, 33}, {20, 1, 3}, {-1, 4, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed_class);
        // A new figure for each case starts on tile 18 with no sub-steps carried over from the
        // class before.
        figures_clear_all();
        const int32_t id = walker(FIG_CART, 18, ROW, 38, ROW);
        for (int32_t t = 0; t < c.ticks; t++)
            figure_move_by_speed(id, c.speed_class);
        EXPECT_EQ(figure_array[id].precise_x - 15 * 18, c.sub_steps);
    }
}

// Each speed class's sub-steps tick by tick over three of its longest cycles.
TEST_F(WalkerMovement, EachSpeedClassRunsItsPatternOfSubSteps)
{
    // The index is the speed class and the entries are the sub-steps of successive ticks. Where
    // the slow or fast tick falls within the cycle is part of the check: class 1 waits three ticks
    // and then moves, while class 5 moves three times and then waits.
    const std::vector<std::vector<int32_t>> patterns = {
        {0},          {0, 0, 0, 1}, {0, 0, 1}, {1, 0},       {1, 1, 0},    {1, 1, 1, 0}, {1},
        {1, 1, 1, 2}, {1, 1, 2},    {1, 2},    {2, 2, 1},    {2, 2, 2, 1}, {2},          {2, 2, 2, 3},
        {2, 2, 3},    {3, 2},       {3, 3, 2}, {3, 3, 3, 2}, {3},
    };
    for (int32_t speed_class = 0; speed_class < static_cast<int32_t>(patterns.size()); speed_class++) {
        SCOPED_TRACE(speed_class);
        figures_clear_all();
        const int32_t id = walker(FIG_CART, 18, ROW, 38, ROW);
        const std::vector<int32_t> &p = patterns[speed_class];
        // Twelve ticks hold a whole number of cycles for each pattern length used here, 1, 2, 3
        // and 4, so t % p.size() walks through each pattern evenly. The figure must be new, since
        // tick 0 is compared with the first entry.
        for (int32_t t = 0; t < 12; t++) {
            const int32_t x = figure_array[id].precise_x;
            figure_move_by_speed(id, speed_class);
            EXPECT_EQ(figure_array[id].precise_x - x, p[t % p.size()]) << "tick " << t;
        }
    }
}

// The first sub-step from a standstill leaves the progress at 0, so after n sub-steps it is (n -
// 1) % 15. The tile changes when the progress reaches 8, that is on sub-steps 9 and 24, while
// precise_x grows by one each time without a jump at the edge.
TEST_F(WalkerMovement, StepsChangeTileHalfwayAndCrossATileIn15SubSteps)
{
    const int32_t id = walker(FIG_CART, 20, ROW, 30, ROW);
    Figure &f = figure_array[id];
    struct Expect {
        int32_t sub_steps; // from the start
        int32_t tile_x;
        int32_t progress;
    };
    const Expect path[] = {{1, 20, 0}, {8, 20, 7}, {9, 21, 8}, {15, 21, 14}, {16, 21, 0}, {24, 22, 8}};
    int32_t done = 0;
    for (const Expect &e : path) {
        SCOPED_TRACE(e.sub_steps);
        // The table counts from the start of the walk, so each pass moves the difference alone:
        // from 9 to 15 it moves 6.
        figure_move_ticks(id, e.sub_steps - done);
        done = e.sub_steps;
        EXPECT_EQ(f.tile_x, e.tile_x);
        EXPECT_EQ(f.tile_progress, e.progress);
        EXPECT_EQ(f.precise_x, 15 * 20 + e.sub_steps);
        EXPECT_EQ(f.direction, 2) << "east";
    }
    EXPECT_EQ(f.previous_tile_x, 21);
    // The grid holds the id of a figure on each tile, with 0 for an empty one. Crossing an edge
    // must update both tiles, or the figure would be found where it no longer stands.
    EXPECT_EQ(figure_grid[offset(22, ROW)], id) << "the figure joined the list of its new tile";
    EXPECT_EQ(figure_grid[offset(21, ROW)], 0) << "and left the old one";
    EXPECT_EQ(f.on_road, 1);
}

// Two tiles take 30 sub-steps, and the 31st finds no further step and turns the walker to arrived.
// That sub-step does not move it, which is why precise_x ends at 330 and not at 331.
TEST_F(WalkerMovement, AWalkerAtItsDestinationStopsAtTheCentreAndServesEachCall)
{
    const int32_t id = walker(FIG_ENGINEER, 20, ROW, 22, ROW);
    Figure &f = figure_array[id];
    figure_move_ticks(id, 31); // tile centres at sub-steps 1, 16 and 31
    EXPECT_EQ(f.tile_x, 22);
    EXPECT_EQ(f.tile_progress, 15);
    EXPECT_EQ(f.direction, FIGURE_DIRECTION_ARRIVED);
    EXPECT_EQ(f.route_slot, 0) << "the used-up route is freed";
    const int32_t kind = service_kind_of_figure_type(FIG_ENGINEER);
    EXPECT_EQ(service_visits_get(kind, offset(22, ROW)), 1);
    // One call of five ticks and one call of one tick add one visit each, taking the count from 1
    // to 3. Visits therefore follow the calls and not the ticks inside them.
    figure_move_ticks(id, 5);
    figure_move_ticks(id, 1);
    EXPECT_EQ(f.tile_x, 22);
    EXPECT_EQ(f.precise_x, 15 * 22);
    EXPECT_EQ(service_visits_get(kind, offset(22, ROW)), 3) << "served once per call while it stays";
}

// figure_check_next_tile answers through the figure's direction: it leaves the 2 when the step
// east may be taken and otherwise replaces it, with 9 for blocked or 11 for an attack. The outcome
// depends on the figure type, its terrain usage and the roaming flag as well as on the tile.
TEST_F(WalkerMovement, TheTileAheadDecidesWhetherTheStepIsTaken)
{
    struct Case {
        const char *name;
        int32_t type;
        int32_t usage;
        std::function<void(int32_t ahead)> setup;
        bool roaming_phase;
        int32_t expected_direction; // 2 (east): the step is taken
    };
    // This overwrites the terrain with the building flag alone. Cases that also need a road or a
    // monument site must therefore set the terrain after calling it, or their flag would be lost.
    auto building = [](int32_t ahead, int32_t type) {
        const int32_t id = 50;
        g_buildings[id].state = BUILDING_STATE_IN_USE;
        g_buildings[id].type = static_cast<int16_t>(type);
        building_grid[ahead] = id;
        terrain_grid[ahead] = TERRAIN_BUILDING;
    };
    // Several tiles come in pairs where one input differs: the training ground stops usage 0 and
    // lets usage 1 pass, the pyramid lets usage 7 pass and stops usage 1, and the gatehouse on a
    // road stops the taxman in the roaming phase and no other time.
    const Case cases[] = {
        {"road", FIG_CART, 1, [](int32_t a) { terrain_grid[a] = TERRAIN_ROAD; }, false, 2},
        {"open land", FIG_CART, 1, [](int32_t a) { terrain_grid[a] = TERRAIN_MEADOW; }, false, 2},
        {"water", FIG_CART, 1, [](int32_t a) { terrain_grid[a] = TERRAIN_WATER; }, false, 9},
        {"wall", FIG_CART, 1, [](int32_t a) { terrain_grid[a] = TERRAIN_WALL; }, false, 9},
        {"a house", FIG_CART, 1, [&](int32_t a) { building(a, BUILD_HOUSE1); }, false, 9},
        {"an arch", FIG_CART, 1, [&](int32_t a) { building(a, BUILD_ARCH); }, false, 2},
        {"a festival square", FIG_CART, 1, [&](int32_t a) { building(a, BUILD_FESTIVAL); }, false, 2},
        {"a training ground for usage 0", FIG_CART, 0, [&](int32_t a) { building(a, BUILD_TRAINING_GROUND); },
         false, 9},
        {"a training ground for usage 1", FIG_CART, 1, [&](int32_t a) { building(a, BUILD_TRAINING_GROUND); },
         false, 2},
        {"a pyramid for usage 7", FIG_CART, 7, [&](int32_t a) { building(a, BUILD_PYRAMID); }, false, 2},
        {"a pyramid for usage 1", FIG_CART, 1, [&](int32_t a) { building(a, BUILD_PYRAMID); }, false, 9},
        {"a monument site tile", FIG_CART, 1,
         [&](int32_t a) {
             building(a, BUILD_HOUSE1);
             terrain_grid[a] |= TERRAIN_MONUMENT_SITE;
         },
         false, 2},
        {"a gatehouse on the road while heading for the roam target", FIG_TAXMAN, 1,
         [&](int32_t a) {
             building(a, BUILD_STONE_GATEHOUSE);
             terrain_grid[a] = TERRAIN_ROAD | TERRAIN_BUILDING;
         },
         true, 9},
        {"a gatehouse on the road otherwise", FIG_TAXMAN, 1,
         [&](int32_t a) {
             building(a, BUILD_STONE_GATEHOUSE);
             terrain_grid[a] = TERRAIN_ROAD | TERRAIN_BUILDING;
         },
         false, 2},
        {"a ferry landing while heading for the roam target", FIG_TAXMAN, 1,
         [&](int32_t a) { building(a, BUILD_FERRY); }, true, 9},
        {"a ferry landing for a walker that never rides", FIG_TAXMAN, 1,
         [&](int32_t a) { building(a, BUILD_FERRY); }, false, 9},
        {"a ferry landing for a migrant", FIG_IMMIGRANT, 0, [&](int32_t a) { building(a, BUILD_FERRY); },
         false, 2},
        {"a ferry path for a migrant", FIG_IMMIGRANT, 0,
         [](int32_t a) {
             terrain_grid[a] = TERRAIN_WATER;
             land_routing_grid[a] = LAND_ROUTE_FERRY_STAFFED;
         },
         false, 2},
        {"a ferry path for a cart", FIG_CART, 1,
         [](int32_t a) {
             terrain_grid[a] = TERRAIN_WATER;
             land_routing_grid[a] = LAND_ROUTE_FERRY_IDLE;
         },
         false, 9},
        {"walls usage on a walkable wall", FIG_WALLGUY, 4, [](int32_t a) { wall_routing_grid[a] = 0; }, false,
         2},
        {"walls usage off the wall", FIG_WALLGUY, 4, [](int32_t a) { wall_routing_grid[a] = 255; }, false, 9},
        {"usage 6 over flooded plain", FIG_CART, 6,
         [](int32_t a) {
             land_routing_grid[a] = LAND_ROUTE_BLOCKED;
             terrain_grid[a] = TERRAIN_FLOODPLAIN;
         },
         false, 2},
        {"usage 6 over a blocked dry tile", FIG_CART, 6,
         [](int32_t a) { land_routing_grid[a] = LAND_ROUTE_BLOCKED; }, false, 9},
        {"an enemy on open ground", FIG_ENEMY_AUX, 2, [](int32_t a) { noncitizen_routing_grid[a] = 0; },
         false, 2},
        {"an enemy before a blocked tile", FIG_ENEMY_AUX, 2,
         [](int32_t a) { noncitizen_routing_grid[a] = 255; }, false, 9},
        {"an enemy on a ramp", FIG_ENEMY_AUX, 2,
         [](int32_t a) {
             noncitizen_routing_grid[a] = NONCITIZEN_ROUTE_RAMP;
             terrain_grid[a] = TERRAIN_RAMP;
         },
         false, 2},
        {"an enemy before a building", FIG_ENEMY_AUX, 2,
         [](int32_t a) { noncitizen_routing_grid[a] = NONCITIZEN_ROUTE_BUILDING; }, false, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh city for each case, because the setups write to the same tile in several grids
        // and to the same building slot.
        SetUp();
        const int32_t id = walker(c.type, 30, 40, 31, 40);
        const int32_t ahead = offset(31, 40);
        c.setup(ahead);
        Figure &f = figure_array[id];
        f.terrain_usage = static_cast<uint8_t>(c.usage);
        // No route is laid, so the direction is set by hand as if the next step of a route led
        // east onto the tile ahead.
        f.direction = 2;
        figure_roaming_route_phase = c.roaming_phase;
        figure_check_next_tile(id);
        // The flag is a global that the check reads, so it is cleared right after the call and
        // cannot reach the next case.
        figure_roaming_route_phase = false;
        EXPECT_EQ(f.direction, c.expected_direction);
        // This picks out the cart before an idle ferry path. Being blocked is not enough there:
        // the figure must also stand on a land tile, read through its current grid_offset, with
        // its progress at 15, a completed step.
        if (c.expected_direction == 9 && land_routing_grid[ahead] == LAND_ROUTE_FERRY_IDLE) {
            const uint8_t land = land_routing_grid[f.grid_offset];
            EXPECT_TRUE(land == LAND_ROUTE_ROAD || land == LAND_ROUTE_ROUGH || land == LAND_ROUTE_OPEN)
                << "put back on land";
            EXPECT_EQ(f.tile_progress, 15);
        }
    }
}

TEST_F(WalkerMovement, AnEnemyBeforeAHouseStrikesItEveryFourthTick)
{
    const int32_t id = walker(FIG_ENEMY_AUX, 30, 40, 31, 40);
    // The test puts no building on the tile. The non-citizen routing value alone makes the enemy
    // attack, and the strikes are read from the damage grid.
    noncitizen_routing_grid[offset(31, 40)] = NONCITIZEN_ROUTE_BUILDING;
    Figure &f = figure_array[id];
    f.terrain_usage = TERRAIN_USAGE_ENEMY;
    std::vector<int32_t> struck;
    // The loop counts with the global clock itself, so each check sees its own tick. In the nine
    // ticks 0 to 8 the strikes fall on 0, 4 and 8.
    for (game_tick_number = 0; game_tick_number < 9; game_tick_number++) {
        const int16_t damage = damage_grid[offset(31, 40)];
        // The call before turned the direction to attacking, so the step east has to be asked for
        // again each tick. The side being struck stays readable in attack_direction.
        f.direction = 2;
        figure_check_next_tile(id);
        EXPECT_EQ(f.direction, FIGURE_DIRECTION_ATTACKING);
        EXPECT_EQ(f.attack_direction, 2);
        if (damage_grid[offset(31, 40)] > damage)
            struck.push_back(game_tick_number);
    }
    // The damage and the clock are globals; the loop leaves the clock at 9, so both are put back
    // to zero.
    damage_grid[offset(31, 40)] = 0;
    game_tick_number = 0;
    EXPECT_EQ(struck, (std::vector<int32_t>{0, 4, 8}));
}

// The tile an enemy strikes falls once its damage passes the limit of its kind: 10 for buildings, 200 for
// walls, 400 for gates and above.
TEST_F(WalkerMovement, AStruckTileFallsOncePastTheLimitOfItsKind)
{
    struct Case {
        uint8_t kind;
        int16_t limit;
    };
    // Kind 5 is not among the attacked kinds: AnEnemyPassesAttacksOrIsBlockedByTheNonCitizenValue
    // has an enemy walk over it.
    const Case cases[] = {{1, 10}, {2, 10}, {3, 200}, {4, 400}, {6, 400}};
    for (const Case &c : cases) {
        // One strike on each side of the limit. For kind 1, damage 9 becomes 10 and the building
        // stands, while 10 becomes 11 and it falls, so reaching the limit is not yet enough.
        for (int16_t before : {static_cast<int16_t>(c.limit - 1), c.limit}) {
            SCOPED_TRACE(testing::Message() << "kind " << int{c.kind} << " damage " << before);
            SetUp();
            // Tick 0 is a tick on which enemies strike; on ticks 1 to 3 the damage would not
            // change and nothing could fall.
            game_tick_number = 0;
            const int32_t target = walker_city_building(BUILD_WELL, 31, 40);
            ASSERT_NE(target, 0);
            const int32_t id = walker(FIG_ENEMY_AUX, 30, 40, 31, 40);
            // The building is a well in each case. The kind written here, and not the building's
            // type, selects the limit, so it has to be set after the well is placed.
            noncitizen_routing_grid[offset(31, 40)] = c.kind;
            damage_grid[offset(31, 40)] = before;
            Figure &f = figure_array[id];
            f.terrain_usage = TERRAIN_USAGE_ENEMY;
            f.direction = 2;
            figure_check_next_tile(id);
            ASSERT_EQ(f.direction, FIGURE_DIRECTION_ATTACKING);
            EXPECT_EQ(g_buildings[target].state == BUILDING_STATE_IN_USE, before < c.limit);
        }
    }
}

// On a ferry path only the migrants and the funeral walker walk on; anyone else is put back on land.
TEST_F(WalkerMovement, OnlyMigrantsWalkOverAFerryPath)
{
    // The cart and the soldier do use ferries, but by queueing at a landing, as the FerryCrossing
    // tests show. Meeting the path on the water itself blocks them like the taxman, even when the
    // ferry is staffed and their usage allows any terrain.
    for (int32_t type :
         {FIG_IMMIGRANT, FIG_EMMIGRANT, FIG_VAGRANT, FIG_FUNERAL_WALKER, FIG_CART, FIG_TAXMAN, FIG_LEG_AUX}) {
        SCOPED_TRACE(type);
        SetUp();
        const int32_t id = walker(type, 30, 40, 31, 40);
        terrain_grid[offset(31, 40)] = TERRAIN_WATER;
        land_routing_grid[offset(31, 40)] = LAND_ROUTE_FERRY_STAFFED;
        Figure &f = figure_array[id];
        f.terrain_usage = TERRAIN_USAGE_ANY;
        f.direction = 2;
        figure_check_next_tile(id);
        const bool migrant = type == FIG_IMMIGRANT || type == FIG_EMMIGRANT || type == FIG_VAGRANT ||
                             type == FIG_FUNERAL_WALKER;
        EXPECT_EQ(f.direction, migrant ? 2 : FIGURE_DIRECTION_BLOCKED);
    }
}

// While a roamer heads for its roam target the gatehouses and the no-access marker on the road stop it.
TEST_F(WalkerMovement, GatehousesAndTheNoAccessMarkerStopARoamerOnItsWayOut)
{
    // The passing types 57, 169, 172, 199 and 203 lie directly beside the stopping ones, so a
    // range that is one too wide or starts too early fails here.
    const int16_t stopping[] = {58, 170, 171, 200, 201, 202, BUILD_NO_ACCESS};
    const int16_t passing[] = {57, 169, 172, 199, 203, BUILD_HOUSE1};
    for (bool stops : {true, false}) {
        // The two arrays differ in length, so both are copied into vectors to give the conditional
        // one common type.
        for (int16_t type : stops ? std::vector<int16_t>(std::begin(stopping), std::end(stopping))
                                  : std::vector<int16_t>(std::begin(passing), std::end(passing))) {
            SCOPED_TRACE(type);
            SetUp();
            const int32_t id = walker(FIG_TAXMAN, 30, 40, 31, 40);
            const int32_t ahead = offset(31, 40);
            g_buildings[50].state = BUILDING_STATE_IN_USE;
            g_buildings[50].type = type;
            building_grid[ahead] = 50;
            // The road flag lets the house type pass here, although a house without a road blocks
            // a walker. What remains to stop the roamer is the building type together with the
            // roaming phase.
            terrain_grid[ahead] = TERRAIN_ROAD | TERRAIN_BUILDING;
            Figure &f = figure_array[id];
            f.direction = 2;
            figure_roaming_route_phase = true;
            figure_check_next_tile(id);
            figure_roaming_route_phase = false;
            EXPECT_EQ(f.direction, stops ? FIGURE_DIRECTION_BLOCKED : 2);
        }
    }
}

// The count goes down once per call and not once per sub-step: the first call moves two sub-steps
// and takes it from 3 to 2. A call that ends on a building sets it to 8, and the next one that
// ends off it leaves 7.
TEST_F(WalkerMovement, ACrossCountryStepOnABuildingKeepsTheFigureApartForEightSteps)
{
    const int32_t well = walker_city_building(BUILD_WELL, 31, 40);
    ASSERT_NE(well, 0);
    const int32_t id = walker(FIG_EXPLOSION, 30, 40, 30, 40);
    Figure &f = figure_array[id];
    f.in_building_ticks = 3;
    figure_set_cross_country_target(id, f.precise_x, f.precise_y, f.precise_x + 45, f.precise_y, false);
    figure_move_cross_country(id, 2);
    EXPECT_EQ(f.tile_x, 30);
    EXPECT_EQ(f.in_building_ticks, 2) << "off a building it counts down";
    // From 450 the two calls add 2 and 13, which gives 465, exactly 15 * 31. On a cross-country
    // line the tile is precise_x / 15, so it changes there and not halfway as on a route.
    figure_move_cross_country(id, 13);
    EXPECT_EQ(f.tile_x, 31);
    EXPECT_EQ(f.in_building_ticks, 8);
    figure_move_cross_country(id, 15);
    EXPECT_EQ(f.tile_x, 32);
    EXPECT_EQ(f.in_building_ticks, 7);
}

// Two staffed landings on either side of the water at x 31 and 33, the cart's route across both.
class FerryCrossing : public WalkerMovement
{
  protected:
    int32_t landing_a = 0;
    int32_t landing_b = 0;

    // The base must run first because it wipes the buildings and grids. The landings are linked
    // after both exist, since each one stores the other's id, and the tile between them is turned
    // to water.
    void SetUp() override
    {
        WalkerMovement::SetUp();
        landing_a = place_landing(31);
        landing_b = place_landing(33);
        g_buildings[landing_a].ferry_partner = landing_b;
        g_buildings[landing_b].ferry_partner = landing_a;
        terrain_grid[offset(32, 40)] = TERRAIN_WATER;
    }
    // The id comes from the column, giving 91 and 93, so the two landings cannot share a slot.
    // Each gets five workers, which counts as staffed, and a queue of its own.
    int32_t place_landing(int32_t x)
    {
        const int32_t id = 60 + x;
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = BUILD_FERRY;
        b.employees = 5;
        b.ferry_queue = static_cast<uint8_t>(ferry_queue_alloc(id));
        building_grid[offset(x, 40)] = static_cast<int16_t>(id);
        terrain_grid[offset(x, 40)] = TERRAIN_BUILDING;
        return id;
    }
    // A figure at (30, 40) facing east with a route of five steps east in slot 5.
    int32_t crosser(int32_t type)
    {
        // The route is written straight into the pool, so no path search has to find the ferry.
        // Its steps lead over the landing at 31, the water at 32 and the landing at 33 to the
        // destination at 35. Slot, length and owner must agree for the figure to own the route.
        const int32_t id = walker(type, 30, 40, 35, 40);
        Figure &f = figure_array[id];
        // Action 10 marks the state before the landing. Tests tell from it whether the figure was
        // left as it was, still 10, or sent elsewhere, and a queued figure keeps it in
        // saved_action.
        f.action_state = 10;
        for (int32_t i = 0; i < 5; i++)
            route_pool_steps(5)[i] = 2;
        f.route_slot = 5;
        f.route_length = 5;
        route_pool_owners[5] = static_cast<int16_t>(id);
        f.direction = 2;
        return id;
    }
};

// A walker already queued (action 7) that meets the landing again is left as it is, even at a full queue:
// it keeps its step. Fault: at a full queue it was refused like a newcomer, which removed a queued soldier.
TEST_F(FerryCrossing, ACartQueuesAtAStaffedLandingOrTakesUpItsWayAgain)
{
    struct Case {
        const char *name;
        int32_t type;
        uint8_t action; // before the landing
        bool queue_full;
        int32_t partner_workers;
        int32_t expected_action;
        uint8_t expected_state;
        bool pushed; // its id joins the queue now
    };
    // What a refusal at a full queue does depends on the type: the cart, reed cutter and caravan
    // go to action 8, the buyer to 9 and the hunter to 14, while the soldier and the wall sentry
    // end. With an unstaffed partner the cart is just blocked and keeps its action.
    const Case cases[] = {
        {"queued with both landings staffed", FIG_CART, 10, false, 5, FIGURE_ACTION_FERRY_QUEUE,
         FIGURE_STATE_ALIVE, true},
        {"a full queue sends the cart back to its start", FIG_CART, 10, true, 5, 8, FIGURE_STATE_ALIVE,
         false},
        {"a legion soldier refused ends", FIG_LEG_AUX, 10, true, 5, 10, FIGURE_STATE_DEAD, false},
        {"a buyer refused goes back to buying", FIG_BUYER, 10, true, 5, 9, FIGURE_STATE_ALIVE, false},
        {"a hunter refused goes back into its lodge", FIG_HUNTER, 10, true, 5, 14, FIGURE_STATE_ALIVE, false},
        {"a wall sentry refused ends", FIG_WALLGUY, 10, true, 5, 10, FIGURE_STATE_DEAD, false},
        {"a reed cutter refused starts again", FIG_REED_CUTTER, 10, true, 5, 8, FIGURE_STATE_ALIVE, false},
        {"a caravan refused starts again", FIG_CARAVAN, 10, true, 5, 8, FIGURE_STATE_ALIVE, false},
        {"an unstaffed partner blocks", FIG_CART, 10, false, 0, 10, FIGURE_STATE_ALIVE, false},
        {"a cart already queued is not queued again", FIG_CART, FIGURE_ACTION_FERRY_QUEUE, false, 5,
         FIGURE_ACTION_FERRY_QUEUE, FIGURE_STATE_ALIVE, false},
        {"a soldier already queued waits at a full queue", FIG_LEG_AUX, FIGURE_ACTION_FERRY_QUEUE, true, 5,
         FIGURE_ACTION_FERRY_QUEUE, FIGURE_STATE_ALIVE, false},
        {"a cart already queued waits at a full queue", FIG_CART, FIGURE_ACTION_FERRY_QUEUE, true, 5,
         FIGURE_ACTION_FERRY_QUEUE, FIGURE_STATE_ALIVE, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_buildings[landing_b].employees = static_cast<int16_t>(c.partner_workers);
        IntQueue &queue = ferry_queues[g_buildings[landing_a].ferry_queue];
        // Pushes until the queue reports no more room, so the test does not depend on its
        // capacity. The push in the condition does the work and the body stays empty.
        if (c.queue_full)
            while (int_queue_push(&queue, 999)) {
            }
        // Taken after the filling, so the later comparison sees the walker's own entry and nothing
        // else.
        const int32_t queued_before = int_queue_size(&queue);
        const int32_t id = crosser(c.type);
        Figure &f = figure_array[id];
        f.action_state = c.action;
        figure_check_next_tile(id);
        EXPECT_EQ(f.action_state, c.expected_action);
        EXPECT_EQ(f.state, c.expected_state);
        if (c.action == FIGURE_ACTION_FERRY_QUEUE)
            EXPECT_EQ(f.direction, 2) << "nothing changes for a walker already queued";
        else
            EXPECT_GE(f.direction, FIGURE_DIRECTION_ARRIVED) << "no step onto the landing";
        EXPECT_EQ(f.tile_x, 30);
        EXPECT_EQ(int_queue_size(&queue), queued_before + (c.pushed ? 1 : 0));
        if (c.pushed) {
            EXPECT_EQ(f.saved_action, 10);
            EXPECT_EQ(f.route_slot, 0) << "the route is freed";
            EXPECT_TRUE(int_queue_contains(&queue, id));
        }
    }
}

// Twenty walker types ride the ferry; every other type is stopped by the landing.
TEST_F(FerryCrossing, OnlyTheFerryUsersQueueAtALanding)
{
    const std::set<int32_t> users = {FIG_CART,        FIG_WAREHOUSEMAN, FIG_LEG_MISS,   FIG_LEG_AUX,
                                     FIG_LEG_HEAVY,   FIG_JUGGLER,      FIG_MUSICIAN,   FIG_DANCER,
                                     FIG_BULLFIGHTER, FIG_CARAVAN,      FIG_DOCKER,     FIG_BUYER,
                                     FIG_WALLGUY,     FIG_HUNTER,       FIG_LUMBERJACK, FIG_CARPENTER,
                                     FIG_BRICK_LAYER, FIG_STONE_MASON,  FIG_LABORER,    FIG_REED_CUTTER};
    // The funeral walker is left out: OnlyMigrantsWalkOverAFerryPath lists it with the types that
    // walk on over the water.
    for (int32_t type = 4; type < FIG_TYPE_COUNT; type++) {
        if (type == FIG_FUNERAL_WALKER)
            continue;
        SCOPED_TRACE(type);
        SetUp();
        const int32_t id = crosser(type);
        figure_check_next_tile(id);
        const Figure &f = figure_array[id];
        EXPECT_EQ(f.action_state, users.count(type) ? FIGURE_ACTION_FERRY_QUEUE : 10);
        // Joining the queue also halts the step, so the direction is the same for users and
        // others. The action is what tells them apart.
        EXPECT_EQ(f.direction, FIGURE_DIRECTION_BLOCKED);
    }
}

// A single check takes the cart over the landing at 31, the water at 32 and the landing at 33. The
// route index moves along by the same three, so the two steps left still lead from 33 to 35.
TEST_F(FerryCrossing, ARouteThatOnlyPassesALandingStepsOverIt)
{
    g_buildings[landing_a].ferry_partner = 0; // no partner: the route never reaches one
    const int32_t id = crosser(FIG_CART);
    Figure &f = figure_array[id];
    figure_check_next_tile(id);
    EXPECT_EQ(f.tile_x, 33) << "three tiles stepped at once";
    EXPECT_EQ(f.route_index, 3);
    EXPECT_EQ(f.direction, 2);
}

// Stepping onto the piece starts an 18 sub-step climb towards height 27. The climb ends before
// that height is reached: one of the 18 sub-steps adds nothing, so it stops at 17, and the next
// one lowers it to 16.
TEST_F(WalkerMovement, ABridgePieceRaisesTheWalkerWhileItClimbs)
{
    const int32_t bridge = offset(31, 40);
    terrain_grid[bridge] = TERRAIN_ROAD | TERRAIN_WATER;
    bridge_grid[bridge] = 2;
    const int32_t id = walker(FIG_CART, 30, 40, 32, 40);
    Figure &f = figure_array[id];
    f.direction = 2;
    figure_advance_tile(id);
    EXPECT_EQ(f.height_ticks, 18);
    EXPECT_EQ(f.height_target, 27);
    int32_t apart = 0;
    for (int32_t i = 0; i < 18; i++) {
        figure_advance_precise(id);
        apart += f.draw_apart;
    }
    EXPECT_EQ(apart, 17) << "drawn apart while climbing, back in the tile pass on the last sub-step";
    EXPECT_EQ(f.draw_apart, 0);
    EXPECT_EQ(f.height, 17) << "one unit a sub-step towards the piece's height";
    figure_advance_precise(id);
    EXPECT_EQ(f.height, 16) << "off the climb the height sinks again";
}

// The wall walkers and the boats read their own grids: a value of 128 or more blocks.
TEST_F(WalkerMovement, WallAndWaterGridsBlockFrom128)
{
    struct Case {
        bool boat;
        uint8_t value;
        bool water;
        uint8_t direction;
    };
    // The value 127 passes and 128 blocks in both grids. The last case shows that a free value is
    // not enough for a boat, since the tile must also be water.
    const Case cases[] = {{false, 127, false, 2},
                          {false, 128, false, 9},
                          {true, 127, true, 2},
                          {true, 128, true, 9},
                          {true, 0, false, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.boat ? "boat " : "wall ") << int{c.value});
        SetUp();
        const int32_t id = walker(c.boat ? FIG_FISHING_BOAT : FIG_WALLGUY, 30, 40, 31, 40);
        const int32_t ahead = offset(31, 40);
        Figure &f = figure_array[id];
        if (c.boat) {
            f.boat_kind = 1;
            water_routing_grid[ahead] = c.value;
            terrain_grid[ahead] = c.water ? static_cast<uint32_t>(TERRAIN_WATER) : 0u;
        } else {
            f.terrain_usage = TERRAIN_USAGE_WALLS;
            wall_routing_grid[ahead] = c.value;
        }
        f.direction = 2;
        figure_check_next_tile(id);
        EXPECT_EQ(f.direction, c.direction);
    }
}

TEST_F(WalkerMovement, EachBridgePieceHasItsClimbHeight)
{
    // The index is the value in the bridge grid. Value 0 starts no climb, so both its ticks and
    // its target stay 0, yet the tile still counts as road.
    const int32_t heights[15] = {0, 15, 27, 14, 15, 30, 14, 14, 14, 14, 14, 36, 36, 30, 36};
    for (int32_t piece = 0; piece < 15; piece++) {
        SCOPED_TRACE(piece);
        SetUp();
        const int32_t bridge = offset(31, 40);
        terrain_grid[bridge] = TERRAIN_ROAD | TERRAIN_WATER;
        bridge_grid[bridge] = static_cast<uint8_t>(piece);
        const int32_t id = walker(FIG_CART, 30, 40, 32, 40);
        Figure &f = figure_array[id];
        f.direction = 2;
        figure_advance_tile(id);
        EXPECT_EQ(f.height_ticks, piece ? 18 : 0);
        EXPECT_EQ(f.height_target, heights[piece]);
        EXPECT_EQ(f.on_road, 1);
    }
}

TEST_F(WalkerMovement, AnEnemyPassesAttacksOrIsBlockedByTheNonCitizenValue)
{
    struct Case {
        uint8_t value;
        bool ramp;
        uint8_t direction;
    };
    // Values 0 and 5 let the enemy pass, and 2 does so when the terrain is a ramp; without the
    // ramp it is attacked like 1, 3, 4 and 127. From 128 on the tile blocks.
    const Case cases[] = {
        {0, false, 2},  {5, false, 2},  {2, true, 2},     {2, false, 11},  {1, false, 11},
        {3, false, 11}, {4, false, 11}, {127, false, 11}, {128, false, 9}, {255, false, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.value} << (c.ramp ? " on a ramp" : ""));
        SetUp();
        // Attacking turns the direction on ticks without a strike too, so the expected 11 does not
        // need damage to be dealt.
        game_tick_number = 1; // no strike this tick
        const int32_t id = walker(FIG_ENEMY_AUX, 30, 40, 31, 40);
        noncitizen_routing_grid[offset(31, 40)] = c.value;
        terrain_grid[offset(31, 40)] = c.ramp ? static_cast<uint32_t>(TERRAIN_RAMP) : 0u;
        Figure &f = figure_array[id];
        f.terrain_usage = TERRAIN_USAGE_ENEMY;
        f.direction = 2;
        figure_check_next_tile(id);
        EXPECT_EQ(f.direction, c.direction);
        game_tick_number = 0;
    }
}

TEST_F(WalkerMovement, CrossCountryLinesReachTheirTargetExactly)
{
    struct Case {
        int32_t x0, y0, x1, y1;
        int32_t sub_steps; // until the target is reached
        int32_t direction;
    };
    // The number of sub-steps is the longer of the two distances: 20 across and 10 down takes 20.
    // A line of 5 across and 30 down faces due south, while 20 by 10 keeps the diagonal direction
    // 3.
    const Case cases[] = {
        {450, 450, 480, 450, 30, 2}, // due east
        {450, 450, 430, 470, 20, 5}, // south-west diagonal: both axes move each step
        {450, 450, 470, 460, 20, 3}, // shallow: x every step, y every other
        {450, 450, 455, 480, 30, 4}, // steep: snapped to south
        {450, 450, 450, 450, 0, 8},  // already there
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x1 * 1000 + c.y1);
        figures_clear_all();
        const int32_t id = figure_create(CITY_PLAYER, FIG_EXPLOSION, c.x0 / 15, c.y0 / 15, 0);
        Figure &f = figure_array[id];
        figure_set_cross_country_target(id, c.x0, c.y0, c.x1, c.y1, false);
        EXPECT_EQ(f.direction, c.direction);
        int32_t calls = 0;
        // Counts the calls that return false. A line of 30 sub-steps gives 30 of them and true on
        // the 31st, and a figure already at its target gives true at once. The bound of 200 ends
        // the loop if the target is missed.
        while (!figure_move_cross_country(id, 1) && calls < 200)
            calls++;
        EXPECT_EQ(calls, c.sub_steps) << "true on the call after the last sub-step";
        EXPECT_EQ(f.precise_x, c.x1);
        EXPECT_EQ(f.precise_y, c.y1);
        EXPECT_EQ(f.tile_x, c.x1 / 15);
        EXPECT_EQ(f.tile_y, c.y1 / 15);
        EXPECT_EQ(figure_grid[f.grid_offset], id);
    }
}

TEST_F(WalkerMovement, AFollowerWalksToItsLeadersPreviousTile)
{
    // The leader is not moved in this test, so its previous tile is written by hand and stays 24
    // throughout.
    const int32_t leader = walker(FIG_CARAVAN, 25, ROW, 38, ROW);
    figure_array[leader].previous_tile_x = 24;
    figure_array[leader].previous_tile_y = ROW;
    const int32_t follower = walker(FIG_VAN_FOLLOWER, 22, ROW, 22, ROW);
    Figure &f = figure_array[follower];
    EXPECT_EQ(f.draw_apart, 0);
    figure_follow_step(follower, leader, 1);
    EXPECT_EQ(f.draw_apart, 1) << "on its source tile it is drawn apart";
    // From 22 to 24 is two tiles, 30 sub-steps, and one more is needed to notice the arrival. The
    // single sub-step before and these 30 make exactly 31.
    figure_follow_step(follower, leader, 30);
    EXPECT_EQ(f.tile_x, 24);
    EXPECT_EQ(f.direction, FIGURE_DIRECTION_ARRIVED);
    EXPECT_EQ(f.tile_progress, 15);
}

// The corpse shows frames 0 to 3 for its first 8 ticks, then holds frame 4 to tick 31, frame 5 to tick
// 71 and frame 6 after.
TEST(DyingFrames, TheCorpseFrameFollowsHalfTheDyingTicks)
{
    struct Case {
        int32_t wait_ticks, frame;
    };
    // The ticks are halved before the frame is chosen, so 6 and 7 share frame 3. The pairs 7 and
    // 8, 31 and 32, and 71 and 72 sit on both sides of each change to a held frame, and a negative
    // count gives frame 0.
    const Case cases[] = {{0, 0},  {1, 0},  {2, 1},  {5, 2},  {6, 3},  {7, 3},   {8, 4}, {31, 4},
                          {32, 5}, {33, 5}, {71, 5}, {72, 6}, {73, 6}, {127, 6}, {-3, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wait_ticks);
        EXPECT_EQ(figure_dying_frame(c.wait_ticks), c.frame);
    }
}

} // namespace
