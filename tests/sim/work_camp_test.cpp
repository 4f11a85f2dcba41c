// Work camps' laborers: which flood-plain farm a laborer goes to, and what its arrival gives the farm.
#include "figure/figure_store.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "sim/building_model.h"
#include "sim/work_camp.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/flood_phase.h"
#include "tests/support/goods_town.h"
#include "tools/demo_balance.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Runs the work camp code against small hand-built towns and checks the farm a laborer books, the
// state its arrival leaves, its search range and how often a camp sends one out. The tests drive
// laborer_find_work, laborer_arrive_at_farm and work_camp_spawn_laborer directly, without a
// running game loop. Results are read back from the global building and figure arrays, where a
// farm's boat_id holds the booked laborer's figure id and destination_building points the other
// way. As that state is global, the table-driven tests rebuild it for each case.
constexpr int32_t ROAD_Y = 27;

// Three flood-plain wheat farms south of an east-west road, at x 10, 20 and 30, and a work camp north of
// it at x 14.
class WorkCampTest : public SimStateTest
{
  protected:
    // Order matters: the map fixture comes before the terrain edits, the flood plain before the
    // farms that stand on it, and the routing update last, once road and buildings are in place.
    void SetUp() override
    {
        SimStateTest::SetUp();
        figures_clear_all();
        map_fixture_new(MAP_CLASS_56);
        std::memset(g_building_models, 0, sizeof g_building_models);
        // This is the full staff that an arriving laborer is expected to give a farm. The rest of
        // the table stays zero, so tests that staff a camp fill in its row themselves.
        g_building_models[BUILD_WHEAT_FARM].laborers = 10;
        for (int32_t x = 5; x <= 40; x++)
            terrain_grid[map_grid_offset(x, ROAD_Y)] |= TERRAIN_ROAD;
        for (int32_t i = 0; i < 3; i++) {
            const int32_t fx = 10 + 10 * i;
            // Walks the 3 x 3 footprint row by row: t = 5 gives column 2 of row 1, which for the
            // first farm is tile (12, 29).
            for (int32_t t = 0; t < 9; t++)
                terrain_grid[map_grid_offset(fx + t % 3, ROAD_Y + 1 + t / 3)] |= TERRAIN_FLOODPLAIN;
            farms[i] = goods_town_building(BUILD_WHEAT_FARM, fx, ROAD_Y + 1, TERRAIN_FLOODPLAIN);
            ASSERT_NE(farms[i], 0);
            g_buildings[farms[i]].rome = 1;
            // Starting from no staff means that employees found later can only come from a
            // laborer's arrival.
            g_buildings[farms[i]].employees = 0;
        }
        camp = goods_town_building(BUILD_PEASANT_HOUSE, 14, ROAD_Y - 3);
        ASSERT_NE(camp, 0);
        map_routing_update_land_all();
    }
    void TearDown() override
    {
        figures_clear_all();
        std::memset(g_building_models, 0, sizeof g_building_models);
        SimStateTest::TearDown();
    }

    // Puts a laborer on the road with the fixture's camp as its home, so that its arrival has a
    // camp to mark. The check is EXPECT_NE because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    int32_t laborer_at(int32_t x)
    {
        const int32_t id = figure_create(CITY_PLAYER, FIG_LABORER, x, ROAD_Y, 0);
        EXPECT_NE(id, 0);
        figure_array[id].home_building = static_cast<int16_t>(camp);
        return id;
    }

    // Building ids from west to east; days, taken and chosen in the case table use the same index.
    int32_t farms[3] = {};
    int32_t camp = 0;
};

TEST_F(WorkCampTest, ALaborerGoesToTheFarmWithTheLeastDistancePlusLabourDaysThatStillWantsOne)
{
    struct Case {
        const char *name;
        int32_t laborer_x;
        int32_t days[3];
        bool taken[3];
        // Flood phase during the search: the cases expect farm work in phase 6 and none in 1 or 3.
        int32_t phase;
        int32_t chosen; // farm index, -1 none
    };
    // By x alone, a laborer at 12 is 2 tiles from farm 0 and 8 from farm 1. With 12 labour days on
    // farm 0 the sums are 14 and 8, so farm 1 wins. From x 20, farms 0 and 2 are both 10 away
    // while farm 1 scores 0 + 47, so the tie goes to the lower index.
    const Case cases[] = {
        {"the nearest", 12, {0, 0, 0}, {false, false, false}, 6, 0},
        {"the nearest already has a laborer", 12, {0, 0, 0}, {true, false, false}, 6, 1},
        {"labour days count like distance", 12, {12, 0, 0}, {false, false, false}, 6, 1},
        {"a farm with 48 days of labour wants none", 21, {0, 48, 0}, {false, false, false}, 6, 2},
        {"a farm with 47 days still wants one", 21, {0, 47, 0}, {true, false, true}, 6, 1},
        {"farms 10 and 30 tie: the first", 20, {0, 47, 0}, {false, false, false}, 6, 0},
        {"no farm work while the flood comes", 12, {0, 0, 0}, {false, false, false}, 1, -1},
        {"nor at high water", 12, {0, 0, 0}, {false, false, false}, 3, -1},
        {"every farm taken", 12, {0, 0, 0}, {true, true, true}, 6, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once for the whole test; running it again here keeps one
        // case's bookings and labour days out of the next.
        SetUp();
        flood_put_in_phase(c.phase);
        const int32_t laborer = laborer_at(c.laborer_x);
        for (int32_t i = 0; i < 3; i++) {
            g_buildings[farms[i]].show_days[0] = static_cast<uint8_t>(c.days[i]);
            // A nonzero boat_id marks the farm as booked; 999 differs from the new laborer's id,
            // so the check below can tell a fresh booking from this one.
            g_buildings[farms[i]].boat_id = c.taken[i] ? 999 : 0;
        }
        laborer_find_work(laborer);
        const Figure &f = figure_array[laborer];
        if (c.chosen < 0) {
            EXPECT_EQ(f.state, FIGURE_STATE_DEAD) << "no farm and no monument work: it leaves";
        } else {
            const Building &farm = g_buildings[farms[c.chosen]];
            EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
            EXPECT_EQ(f.destination_building, farms[c.chosen]);
            EXPECT_EQ(farm.boat_id, laborer) << "the farm is booked for it";
            EXPECT_EQ(f.destination_y, ROAD_Y) << "a road tile beside the farm";
            // The farm covers x to x + 2, so each road tile directly above it passes; the test
            // leaves open which one is picked.
            EXPECT_LE(std::abs(f.destination_x - farm.x), 2);
        }
        TearDown();
    }
}

TEST_F(WorkCampTest, AnArrivingLaborerStaffsTheFarmForNinetySixDays)
{
    const int32_t laborer = laborer_at(12);
    laborer_find_work(laborer);
    ASSERT_EQ(figure_array[laborer].destination_building, farms[0]);
    laborer_arrive_at_farm(laborer);
    const Building &farm = g_buildings[farms[0]];
    EXPECT_EQ(farm.show_days[0], FARM_LABOUR_DAYS);
    EXPECT_EQ(farm.employees, 10) << "a full staff";
    EXPECT_EQ(farm.shows, 1);
    EXPECT_EQ(farm.boat_id, 0) << "free to book the next laborer";
    EXPECT_EQ(figure_array[laborer].state, FIGURE_STATE_DEAD);
    EXPECT_EQ(g_buildings[camp].show_days[0], 32) << "the camp shows a laborer at a farm";
    EXPECT_EQ(g_buildings[camp].show_days[1], 0);

    // A laborer whose farm is gone marks its camp instead of staffing whatever holds the id.
    const int32_t second = laborer_at(22);
    // Farm 0 now has its labour days, so this laborer is expected to book another farm; the test
    // reads back which one instead of assuming it.
    laborer_find_work(second);
    const int32_t target = figure_array[second].destination_building;
    ASSERT_NE(target, 0);
    // Changing the type after the booking leaves the laborer with a valid id that no longer
    // belongs to a farm.
    g_buildings[target].type = BUILD_PEASANT_HOUSE;
    laborer_arrive_at_farm(second);
    EXPECT_EQ(g_buildings[target].employees, 0);
    EXPECT_EQ(g_buildings[target].show_days[0], 0);
    EXPECT_EQ(g_buildings[camp].show_days[1], 32) << "the camp shows a laborer at other work";
}

// A laborer looks for farms within 40 tiles of it, not 41.
TEST_F(WorkCampTest, FarmsWithinFortyTiles)
{
    // The farm's x is 70, so the laborer stands at 110 or 111. Both spots are on the road, which
    // runs to 120, so only the distance differs between the two runs.
    for (int32_t distance : {40, 41}) {
        SCOPED_TRACE(distance);
        clear_all();
        figures_clear_all();
        map_fixture_new(MAP_CLASS_226);
        for (int32_t x = 60; x <= 120; x++)
            terrain_grid[map_grid_offset(x, 100)] |= TERRAIN_ROAD;
        for (int32_t t = 0; t < 9; t++)
            terrain_grid[map_grid_offset(70 + t % 3, 101 + t / 3)] |= TERRAIN_FLOODPLAIN;
        const int32_t farm = goods_town_building(BUILD_WHEAT_FARM, 70, 101, TERRAIN_FLOODPLAIN);
        ASSERT_GT(farm, 0);
        g_buildings[farm].rome = 1;
        map_routing_update_land_all();
        const int32_t laborer = figure_create(CITY_PLAYER, FIG_LABORER, 70 + distance, 100, 0);
        laborer_find_work(laborer);
        EXPECT_EQ(figure_array[laborer].destination_building, distance <= 40 ? farm : 0);
        EXPECT_EQ(g_buildings[farm].boat_id, distance <= 40 ? laborer : 0);
    }
}

// A camp sends a laborer one pass after its delay by the staffing band, and none while four are out.
TEST_F(WorkCampTest, TheCampsDelayByStaffing)
{
    const struct {
        int16_t employees; // of 100
        int32_t passes;    // until the first laborer, 0 never
    } cases[] = {{100, 4}, {99, 8},  {75, 8},  {74, 16}, {50, 16},
                 {49, 30}, {25, 30}, {24, 48}, {1, 48},  {0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.employees);
        SetUp();
        // With 100 as the full staff, the employees column reads directly as a percentage.
        g_building_models[BUILD_PEASANT_HOUSE].laborers = 100;
        // A camp beside the road.
        const int32_t size = building_properties_get(BUILD_PEASANT_HOUSE).size;
        // Subtracting the size puts the camp's bottom row at ROAD_Y - 1, touching the road.
        const int32_t beside = goods_town_building(BUILD_PEASANT_HOUSE, 30, ROAD_Y - size);
        ASSERT_GT(beside, 0);
        Building &b = g_buildings[beside];
        b.employees = c.employees;
        b.acc = 200;
        int32_t passes = 0;
        // Sixty passes outlast the longest expected wait of 48, so a result of 0 means that no
        // laborer came at all. The loop stops at the first one, seen as shows rising above 0.
        for (int32_t pass = 1; pass <= 60 && passes == 0; pass++) {
            work_camp_spawn_laborer(beside);
            if (b.shows > 0)
                passes = pass;
        }
        EXPECT_EQ(passes, c.passes);
        TearDown();
    }
    // With three out the camp sends its fourth (on its fourth pass); with four out it sends no fifth, and
    // its counter waits too.
    for (int16_t out : {3, 4}) {
        SCOPED_TRACE(out);
        SetUp();
        g_building_models[BUILD_PEASANT_HOUSE].laborers = 100;
        const int32_t beside = goods_town_building(
            BUILD_PEASANT_HOUSE, 30, ROAD_Y - building_properties_get(BUILD_PEASANT_HOUSE).size);
        ASSERT_GT(beside, 0);
        Building &b = g_buildings[beside];
        b.employees = 100;
        b.acc = 200;
        b.shows = out;
        // Ten passes cover two full waits of 4. If the counter kept running with four out, another
        // laborer would leave by pass 8 and the counter would not end at 0.
        for (int32_t pass = 0; pass < 10; pass++)
            work_camp_spawn_laborer(beside);
        EXPECT_EQ(b.shows, 4) << "never a fifth laborer";
        EXPECT_EQ(b.spawn_counter, 0) << "the counter waits while four are out";
        TearDown();
    }
}

// The demo balance once had no row for the work camp: no workers to hire meant a staffing of 0, the camp
// never sent a laborer and no flood-plain farm of a demo city ever grew anything.
TEST_F(WorkCampTest, AWorkCampOfTheDemoBalanceHiresAStaffAndSendsLaborers)
{
    // Each round refills the model table, so the camp below is staffed from the last difficulty's
    // row.
    for (int32_t difficulty = 0; difficulty < DIFFICULTY_COUNT; difficulty++) {
        SCOPED_TRACE(difficulty);
        demo_balance_buildings(difficulty, g_building_models);
        const BuildingModel &model = g_building_models[BUILD_PEASANT_HOUSE];
        EXPECT_GT(model.laborers, 0);
        EXPECT_GT(model.cost, 0) << "a camp is not free";
    }
    terrain_grid[map_grid_offset(14, ROAD_Y - 1)] |= TERRAIN_ROAD; // the camp's way to the road
    Building &c = g_buildings[camp];
    c.employees = static_cast<int16_t>(g_building_models[BUILD_PEASANT_HOUSE].laborers);
    c.acc = 100;
    int32_t laborers = 0;
    // A full staff sends its first laborer on the fourth pass, so eight leave room to spare.
    for (int32_t day = 0; day < 8 && laborers == 0; day++) {
        work_camp_spawn_laborer(camp);
        // Counts live laborers in the figure array itself, so the test needs a real figure and not
        // just a raised count on the camp.
        for (const Figure &f : figure_array)
            laborers += f.state == FIGURE_STATE_ALIVE && f.type == FIG_LABORER;
    }
    EXPECT_GT(laborers, 0) << "a fully staffed camp sends a laborer within days";
}

} // namespace
