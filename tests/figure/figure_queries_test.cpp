// Figure queries over tile lists and the store, and the store-wide operations: wrecks, the recounts after a
// load and the enemy nation's properties.
#include "figure/figure_action.h"
#include "figure/figure_cargo.h"
#include "figure/figure_queries.h"
#include "records/resource_types.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// The figures, buildings and grids these tests touch are globals, so the map is reset both before
// and after each test. A test may therefore write straight into the arrays without undoing it, as
// long as it stays with what the reset covers.
class FigureQueries : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
    }
    // Puts a figure of the city on a tile and sets its action state afterwards, because
    // figure_create takes no action. The action matters to the queries: a dying figure or a
    // barbarian at home is judged differently from one that is up and about.
    static int32_t at(int32_t type, int32_t x, int32_t y, uint8_t action = 1)
    {
        const int32_t id = figure_create(CITY_PLAYER, type, x, y, 0);
        figure_array[id].action_state = action;
        return id;
    }
};

TEST_F(FigureQueries, TileQueriesWalkTheTilesList)
{
    const int32_t dying_enemy = at(FIG_ENEMY_HEAVY, 20, 20, FIGURE_ACTION_DYING);
    const int32_t enemy = at(FIG_ENEMY_AUX, 20, 20);
    const int32_t citizen = at(FIG_TEACHER, 20, 20);
    const int32_t o = map_grid_offset(20, 20);
    EXPECT_EQ(figure_count_on_tile(o), 3);
    EXPECT_EQ(figure_find_enemy_on_tile(o), enemy) << "the dying one is passed over";
    // The own-tile queries take a figure id and search the list of the tile that figure stands on.
    // The figure asked about only supplies the tile: here a citizen finds an enemy, and the dying
    // enemy still finds the citizen.
    EXPECT_EQ(figure_first_enemy_on_own_tile(citizen), enemy);
    EXPECT_EQ(figure_first_citizen_on_own_tile(dying_enemy), citizen);
    EXPECT_EQ(figure_first_of_type_on_own_tile(citizen, FIG_ENEMY_HEAVY), dying_enemy) << "dying or not";

    struct Case {
        const char *name;
        int32_t type;
        uint8_t action;
        bool enemy;
        bool citizen;
    };
    // The two flags are not opposites. A map flag, an explosion and a barbarian with action 10
    // belong to neither side, so both queries must return 0 for them. The two barbarian rows
    // differ in the action alone, which shows that type is not enough to decide.
    const Case cases[] = {
        {"a barbarian on the raid", FIG_BARBARIAN, 11, true, false},
        {"a barbarian at home", FIG_BARBARIAN, 10, false, false},
        {"a hyena", FIG_HYENA, 1, true, false},
        {"a bedouin", FIG_BEDOUIN, 1, true, false},
        {"a hostile Egyptian warship", FIG_EGYPT_WARSHIP, 1, true, false},
        {"a cart", FIG_CART, 1, false, true},
        {"a warship of the city", FIG_WARSHIP, 1, false, true},
        {"a map flag", FIG_MAP_FLAG, 1, false, false},
        {"an explosion", FIG_EXPLOSION, 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = at(c.type, 30, 30, c.action);
        const int32_t tile = map_grid_offset(30, 30);
        EXPECT_EQ(figure_find_enemy_on_tile(tile), c.enemy ? id : 0);
        EXPECT_EQ(figure_first_citizen_on_own_tile(id), c.citizen ? id : 0);
        // The cases share tile (30, 30), so the figure must go before the next one is made.
        // Otherwise a leftover hyena would still be found as the enemy in the cart's case.
        figure_delete(id);
    }
    const int32_t legion = at(FIG_LEG_AUX, 25, 25);
    // The legion query answers with the formation number, 4 here, and not with the figure id as
    // the warship query below does.
    figure_array[legion].formation = 4;
    EXPECT_EQ(figure_tile_find_legion(map_grid_offset(25, 25)), 4);
    const int32_t ship = at(FIG_WARSHIP, 26, 26);
    EXPECT_EQ(figure_find_warship_on_tile(map_grid_offset(26, 26)), ship);
    EXPECT_EQ(figure_find_transport_on_tile(map_grid_offset(26, 26)), 0);
    EXPECT_EQ(figure_count_on_tile(-4), 0) << "an offset outside the grid";
}

// An enemy missile strikes the first figure of the own side on its tile: types 1 to 5, 7 to 13, 15 to 35,
// 38 to 40, 77 and 78, each range checked at both ends and one type past each.
TEST_F(FigureQueries, TheOwnSideIsItsTypeRanges)
{
    const int32_t own[] = {1, 5, 7, 13, 15, 35, 38, 40, 77, 78};
    const int32_t other[] = {6, 14, 36, 37, 41, 76, 79, 101};
    for (const bool is_own : {true, false}) {
        // Both arms of the conditional must have one type, and the arrays differ in length, so
        // each is copied into a vector. The loop keeps that temporary vector alive until it ends.
        for (const int32_t type : is_own ? std::vector<int32_t>(std::begin(own), std::end(own))
                                         : std::vector<int32_t>(std::begin(other), std::end(other))) {
            SCOPED_TRACE(type);
            const int32_t id = at(type, 30, 30);
            // A failed creation has to stop the test here. The types outside the ranges expect 0
            // as the answer, so an id of 0 could let them pass without a figure ever standing on
            // the tile.
            ASSERT_GT(id, 0);
            EXPECT_EQ(figure_first_citizen_on_own_tile(id), is_own ? id : 0);
            figure_delete(id);
        }
    }
}

TEST_F(FigureQueries, AFortOrTrainingGroundNamesItsFormation)
{
    struct Case {
        int32_t type;
        uint8_t state;
        int32_t expected;
    };
    // The formation number is 3 in each row, so an expected 0 can only come from the checks on
    // type and state. A fort that is merely created, and a house in use, both carry the 3 and must
    // not hand it out.
    const Case cases[] = {{BUILD_FORT, BUILDING_STATE_IN_USE, 3},
                          {BUILD_TRAINING_GROUND, BUILDING_STATE_IN_USE, 3},
                          {BUILD_FORT, BUILDING_STATE_CREATED, 0},
                          {BUILD_HOUSE1, BUILDING_STATE_IN_USE, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        g_buildings[40] = Building{};
        g_buildings[40].state = c.state;
        g_buildings[40].type = static_cast<int16_t>(c.type);
        g_buildings[40].formation_id = 3;
        // The query starts from a tile offset and reaches the building through the grid, so the
        // record alone would not be found.
        building_grid[map_grid_offset(22, 22)] = 40;
        EXPECT_EQ(building_fort_formation_at(map_grid_offset(22, 22)), c.expected);
    }
}

TEST_F(FigureQueries, EnemiesNearAPointWithinTwelveTilesEachWay)
{
    struct Case {
        int32_t type;
        int32_t dx, dy;
        uint8_t state;
        int32_t expected;
    };
    // The limit is inclusive and taken for each axis on its own: (40, 40) is 12 away both ways and
    // counts, while (41, 28) is 13 away on one axis and does not. The hyena is left out even at
    // one tile, although the tile query above treats it as an enemy.
    const Case cases[] = {
        {FIG_ENEMY_AUX, 12, 12, FIGURE_STATE_ALIVE, 1}, {FIG_ENEMY_AUX, 13, 0, FIGURE_STATE_ALIVE, 0},
        {FIG_BEDOUIN, -12, 5, FIGURE_STATE_ALIVE, 1},   {FIG_HYENA, 1, 1, FIGURE_STATE_ALIVE, 0},
        {FIG_ENEMY_AUX, 1, 1, FIGURE_STATE_DEAD, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dx * 100 + c.dy);
        figures_clear_all();
        const int32_t id = at(c.type, 28 + c.dx, 28 + c.dy);
        figure_array[id].state = c.state;
        // The unused point (0, 0) cannot add a hit of its own. The smallest coordinate a figure
        // gets here is 28 - 12 = 16, which is more than 12 tiles from it.
        EXPECT_EQ(figure_enemy_near_points(0, 0, 28, 28), c.expected);
        EXPECT_EQ(figure_enemy_near_points(28, 28, 0, 0), c.expected) << "either point";
    }
}

TEST_F(FigureQueries, TheNthWarshipOfTheCity)
{
    const int32_t first = at(FIG_WARSHIP, 20, 20);
    at(FIG_TRANSPORT, 20, 20);
    const int32_t foreign = at(FIG_WARSHIP, 20, 20);
    // The foreign ship has the right type and stands between the two warships of the city, so only
    // its owner can make the count skip it. Ships are numbered from 1, and asking past the last
    // one gives 0.
    figure_array[foreign].owner = 0;
    const int32_t second = at(FIG_WARSHIP, 20, 20);
    EXPECT_EQ(figure_nth_warship(1), first);
    EXPECT_EQ(figure_nth_warship(2), second);
    EXPECT_EQ(figure_nth_warship(3), 0);
}

TEST_F(FigureQueries, ShipsBecomeWrecksAndLetGoOfTheirWharf)
{
    const int32_t wharf = 30;
    g_buildings[wharf].state = BUILDING_STATE_IN_USE;
    const int32_t boat = at(FIG_FISHING_BOAT, 20, 20);
    g_buildings[wharf].boat_id = static_cast<int16_t>(boat);
    // The boat and its wharf name each other. Both ends of the link must be cleared, or the wharf
    // would go on counting a wreck as its boat.
    figure_array[boat].home_building = wharf;
    // A non-zero wait makes the reset visible; with 0 the check below would prove nothing.
    figure_array[boat].wait_ticks = 40;
    const int32_t cart = at(FIG_CART, 20, 20);
    figure_ships_to_wrecks();
    EXPECT_EQ(figure_array[boat].type, FIG_SHIPWRECK);
    EXPECT_EQ(figure_array[boat].home_building, 0);
    EXPECT_EQ(figure_array[boat].wait_ticks, 0);
    EXPECT_EQ(g_buildings[wharf].boat_id, 0);
    EXPECT_EQ(figure_array[cart].type, FIG_CART);
}

TEST_F(FigureQueries, AShipSentHomeKeepsTheCallersSearchResult)
{
    const int32_t wharf = 30;
    g_buildings[wharf].x = 20;
    g_buildings[wharf].y = 20;
    g_buildings[wharf].size = 2;
    // Water covers 15 to 27 both ways, which takes in the ship and the surroundings of the wharf,
    // so the search for open water has something to find.
    for (int32_t y = 15; y < 28; y++)
        for (int32_t x = 15; x < 28; x++)
            terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
    const int32_t ship = at(FIG_WARSHIP, 25, 25);
    figure_array[ship].home_building = wharf;
    // The slot is entered on both sides, in the figure and in the pool, so that the test can see
    // both of them released when the ship turns home.
    figure_array[ship].route_slot = 9;
    route_pool_owners[9] = static_cast<int16_t>(ship);
    // The search result is a global that a caller may still be reading. The marker (3, 4) lies
    // outside the water square, so a search made for the ship that was not undone would show up as
    // another tile.
    search_result_tile = {3, 4};
    figure_ship_go_home(ship);
    EXPECT_EQ(search_result_tile.x, 3);
    EXPECT_EQ(search_result_tile.y, 4);
    EXPECT_EQ(figure_array[ship].action_state, 11);
    EXPECT_EQ(figure_array[ship].source_x, 25);
    EXPECT_NE(figure_array[ship].destination_x, 25) << "the open water beside the wharf";
    EXPECT_EQ(figure_array[ship].route_slot, 0);
    EXPECT_EQ(route_pool_owners[9], 0);
}

TEST_F(FigureQueries, RecountsAfterALoadAgreeWithTheFiguresUnderWay)
{
    // The counters start at a wrong 9 on purpose. A recount that forgot to zero them would give
    // the granary 11 instead of 2, and a building that is not recounted at all keeps its 9.
    auto building = [](int32_t id, int32_t type) -> Building & {
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.deliveries = 9;
        b.deliveries_2 = 9;
        return b;
    };
    Building &granary = building(10, BUILD_GRANARY);
    Building &brick = building(11, BUILD_BRICK_MAKER);
    Building &barracks = building(12, BUILD_BARRACKS);
    Building &market = building(13, BUILD_MARKET);
    auto carrier = [&](int32_t dest, int32_t resource, int16_t load) {
        const int32_t id = at(FIG_CART, 20, 20);
        figure_array[id].destination_building = static_cast<int16_t>(dest);
        figure_array[id].resource = static_cast<uint8_t>(resource);
        figure_array[id].load_amount = load;
    };
    // A granary books carts in deliveries and their loads in deliveries_2: two loaded carts make
    // 2, and 400 + 300 make 700.
    carrier(10, 1, 400);
    carrier(10, 1, 300);
    carrier(10, 1, 0); // an empty cart books nothing
    // A workshop with two raw materials splits its carts by resource and counts carts, not loads:
    // a load of 100 adds 1. The barracks does the same with weapons and chariots.
    carrier(11, RESOURCE_STRAW, 100);
    carrier(11, RESOURCE_CLAY, 100);
    carrier(11, RESOURCE_CLAY, 100);
    carrier(12, RESOURCE_WEAPONS, 100);
    carrier(12, RESOURCE_CHARIOTS, 100);
    carrier(13, 1, 100);
    const int32_t enemy_ship = at(FIG_ENEMY_WARSHIP, 20, 20);
    at(FIG_EGYPT_WARSHIP, 20, 20);
    at(FIG_WARSHIP, 20, 20);
    // A dead ship still occupies its record, so it is counted. Together with the Egyptian ship
    // that makes 2, while the city's own warship stays out.
    figure_array[enemy_ship].state = FIGURE_STATE_DEAD;

    buildings_recount_incoming_goods();
    EXPECT_EQ(granary.deliveries, 2);
    EXPECT_EQ(granary.deliveries_2, 700);
    EXPECT_EQ(brick.deliveries, 2) << "clay";
    EXPECT_EQ(brick.deliveries_2, 1) << "straw";
    EXPECT_EQ(barracks.deliveries, 1) << "weapons";
    EXPECT_EQ(barracks.deliveries_2, 1) << "chariots";
    EXPECT_EQ(market.deliveries, 9) << "a market is not recounted";
    figures_recount_warships();
    EXPECT_EQ(city_current().enemy_ships, 2) << "enemy and Egyptian warships in use";
}

// The buildings whose incoming carts are recounted by one a cart: the listed kinds and the workshops from
// the brewery to the potter's, not the industries on either side of that range.
TEST_F(FigureQueries, TheRecountKnowsWhichBuildingsCountTheirCarts)
{
    struct Case {
        const char *name;
        int32_t type;
        int16_t expected;
    };
    // An expected 2 is one for each of the two carts; an expected 9 means that the stale starting
    // count was left alone.
    const Case cases[] = {
        {"the clay pit, just before the workshops", BUILD_CLAY_PIT, 9},
        {"the brewery, first of the workshops", BUILD_BREWERY, 2},
        {"the potter, last of the workshops", BUILD_POTTERY_WORKSHOP, 2},
        {"the hunting lodge, just after them", BUILD_HUNTING_LODGE, 9},
        {"the papyrus maker", BUILD_PAPYRUS_WORKSHOP, 2},
        {"the chariot maker", BUILD_CHARIOT_BUILDER, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the carts of the previous case. They are bound for building 10 as well, so
        // without this the brewery would count 4 instead of 2.
        SetUp();
        Building &b = g_buildings[10];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(c.type);
        b.deliveries = 9;
        for (int32_t k = 0; k < 2; k++) {
            const int32_t id = at(FIG_CART, 20, 20);
            figure_array[id].destination_building = 10;
            figure_array[id].resource = RESOURCE_CLAY;
            figure_array[id].load_amount = 100;
        }
        buildings_recount_incoming_goods();
        EXPECT_EQ(b.deliveries, c.expected);
    }
}

// The nation number comes from a file; below 0 it used to index before the enemy rows.
TEST_F(FigureQueries, TheEnemyNationIsHeldWithinTheEightNations)
{
    struct Case {
        int16_t stored;
        int16_t expected;
    };
    const Case cases[] = {{3, 3}, {9, 7}, {-3, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Each row's attack is its own index, so the value that arrives tells which row was
        // copied. Each nation has five rows: nation 3 uses 15 to 19, a stored 9 is held to 7 and
        // uses 35 to 39, and a stored -3 becomes 0 and uses 0 to 4.
        for (int32_t row = 0; row < ENEMY_MODEL_ROWS; row++)
            g_enemy_type_properties[row].attack = row;
        scenario_record.enemy_nation = c.stored;
        enemy_nation_load();
        EXPECT_EQ(scenario_record.enemy_nation, c.expected);
        EXPECT_EQ(g_figure_type_properties[FIG_ENEMY_AUX].attack, c.expected * 5);
        EXPECT_EQ(g_figure_type_properties[FIG_ENEMY_MISS].attack, c.expected * 5 + 1);
        EXPECT_EQ(g_figure_type_properties[FIG_ENEMY_HEAVY].attack, c.expected * 5 + 2);
        EXPECT_EQ(g_figure_type_properties[FIG_ENEMY_WARSHIP].attack, c.expected * 5 + 3);
        EXPECT_EQ(g_figure_type_properties[FIG_ENEMY_TRANSPORT].attack, c.expected * 5 + 4);
    }
    // The attack values above are made up, so the table is zeroed to keep them from reaching a
    // later test.
    std::memset(g_enemy_type_properties, 0, sizeof g_enemy_type_properties);
}

} // namespace
