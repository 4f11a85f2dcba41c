// Walker service visits: the ten counters of a tile and their decay, the exits a roamer may take, and what
// each service operation does to the buildings around a walker's tile.
#include "map/service_visits.h"
#include "map/tile_match.h"
#include "scenario/goods_lists.h"
#include "tests/support/walker_city.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Each test gets a freshly reset city before it runs and another reset afterwards, because the
// service code works on global grids, building records and model tables. The tests place buildings
// or roads around tile (28, 28), run one service operation there, then check its return value
// together with the globals it changed.
class ServiceVisits : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
        // The market tests write the global food list directly, so its count is cleared here to
        // keep a filled list from reaching the next test.
        foods_list_count = 0;
    }
    // Reads the counters of one tile in kind order, so that a test can compare the whole tile with
    // one literal and also notice a change in a kind it did not touch.
    static std::vector<int32_t> counters(int32_t offset)
    {
        std::vector<int32_t> out;
        for (int32_t k = 0; k < SERVICE_KIND_COUNT; k++)
            out.push_back(service_visits_get(k, offset));
        return out;
    }
    // Places a house and returns a reference to its record in the global table, so later service
    // calls show through it. EXPECT is used because the ASSERT macros need a function returning
    // void; a failed placement is reported but does not stop the test.
    static Building &house(int32_t x, int32_t y, int16_t people, int32_t type = BUILD_HOUSE1)
    {
        const int32_t id = walker_city_building(type, x, y, people);
        EXPECT_GT(id, 0);
        return g_buildings[id];
    }
};

TEST_F(ServiceVisits, CountersSaturateAtSevenAndDecayEveryTwentiethDay)
{
    const int32_t o = map_grid_offset(28, 28);
    // Kind k receives start[k] visits. The values differ between neighbouring kinds, so a visit
    // that spilled into the next counter would show up.
    const int32_t start[] = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3};
    for (int32_t k = 0; k < SERVICE_KIND_COUNT; k++)
        for (int32_t i = 0; i < start[k]; i++)
            service_visits_add(k, o);
    // Kind 3 has room and goes from 4 to 5, while kind 6 already stands at 7 and must stay there
    // rather than carry into kind 7.
    service_visits_add(3, o);
    service_visits_add(6, o);
    service_visits_add(-1, o); // a walker without a kind
    EXPECT_EQ(counters(o), (std::vector<int32_t>{1, 2, 3, 5, 5, 6, 7, 1, 2, 3}));
    // Ten counters with a maximum of 7 take three bits each, 30 bits in all, which leaves bits 30
    // and 31 unused.
    EXPECT_EQ(service_visit_grid[o] >> 30, 0u) << "the two top bits stay clear";
    for (int32_t day = 1; day < 20; day++)
        service_visits_decay();
    EXPECT_EQ(counters(o), (std::vector<int32_t>{1, 2, 3, 5, 5, 6, 7, 1, 2, 3})) << "19 days change nothing";
    // The twentieth call takes one from each counter, so 7 becomes 6 and 1 becomes 0, and the day
    // counter starts again from 0.
    service_visits_decay();
    EXPECT_EQ(counters(o), (std::vector<int32_t>{0, 1, 2, 4, 4, 5, 6, 0, 1, 2}));
    EXPECT_EQ(visit_decay_counter, 0);
}

TEST_F(ServiceVisits, ARoamerReadsTheOpenExitsOfItsTile)
{
    // A junction at (28, 28) with roads north, east and south; west is open land.
    const int32_t c = map_grid_offset(28, 28);
    for (int32_t y = 27; y <= 29; y++)
        walker_city_road(28, y);
    walker_city_road(29, 28);
    // Neighbouring rows lie MAP_GRID_SIZE apart in the flat grid. In the slot numbers used below,
    // north is 0, east is 2 and south is 4.
    const int32_t north = c - MAP_GRID_SIZE;
    const int32_t east = c + 1;
    const int32_t south = c + MAP_GRID_SIZE;
    // The three walkers differ in what matters to the exit rules: the teacher has a service kind,
    // the cart has none, and the plague walker may pass a no-access tile.
    const int32_t teacher = figure_create(CITY_PLAYER, FIG_TEACHER, 28, 28, 0);
    const int32_t plague = figure_create(CITY_PLAYER, FIG_PLAGUE_DUDE, 28, 28, 0);
    const int32_t cart = figure_create(CITY_PLAYER, FIG_CART, 28, 28, 0);
    const int32_t kind = service_kind_of_figure_type(FIG_TEACHER);
    // Puts a building of the given type on a road tile by writing record 90 and the grids
    // directly. The road bit is kept, so the tile would still be an exit if the building type did
    // not close it.
    auto block = [](int32_t offset, int32_t type) {
        g_buildings[90].state = BUILDING_STATE_IN_USE;
        g_buildings[90].type = static_cast<int16_t>(type);
        building_grid[offset] = 90;
        terrain_grid[offset] |= TERRAIN_BUILDING;
    };
    struct Case {
        const char *name;
        std::function<void()> setup;
        int32_t figure;
        // The expected return value is the number of exits left open, so it equals the length of
        // the open list.
        int32_t expected;
        std::vector<int32_t> open; // slots left open
    };
    const Case cases[] = {
        {"three equal exits stay open", [] {}, teacher, 3, {0, 2, 4}},
        {"the more visited exit closes",
         [&] {
             // North now has 2 visits against 0 for east and south, so it drops out and slots 2
             // and 4 remain.
             service_visits_add(kind, north);
             service_visits_add(kind, north);
         },
         teacher,
         2,
         {2, 4}},
        {"another kind's visits do not count",
         [&] { service_visits_add(kind + 1, east); },
         teacher,
         3,
         {0, 2, 4}},
        {"a walker without a kind closes nothing",
         [&] { service_visits_add(kind, east); },
         cart,
         3,
         {0, 2, 4}},
        {"with two exits the counters are not read",
         [&] {
             // Removing the south road leaves north and east. North stays open despite its extra
             // visit, because the comparison of counters applies to the three-exit cases and not
             // to this one.
             terrain_grid[south] = 0;
             service_visits_add(kind, north);
         },
         teacher,
         2,
         {0, 2}},
        {"a ferry landing closes its exit", [&] { block(east, BUILD_FERRY); }, teacher, 2, {0, 4}},
        {"a stone gatehouse closes its exit",
         [&] { block(east, BUILD_STONE_GATEHOUSE); },
         teacher,
         2,
         {0, 4}},
        {"no-access closes its exit", [&] { block(east, BUILD_NO_ACCESS); }, teacher, 2, {0, 4}},
        {"no-access lets the plague walker pass",
         [&] { block(east, BUILD_NO_ACCESS); },
         plague,
         3,
         {0, 2, 4}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        // The cases share one city, so visits, road terrain and the east building are put back
        // before each setup. Otherwise a blocked or removed exit would carry over into the next
        // case.
        std::memset(service_visit_grid, 0, sizeof service_visit_grid);
        for (int32_t o : {north, east, south})
            terrain_grid[o] = TERRAIN_ROAD;
        building_grid[east] = 0;
        t.setup();
        // Besides returning the count, the call leaves the surviving exits in
        // tile_neighbour_snapshot, which the loop below turns into a list of slots.
        EXPECT_EQ(service_visits_read_area(c, t.figure), t.expected);
        std::vector<int32_t> open;
        for (int32_t slot = 0; slot < 8; slot++)
            if (tile_neighbour_snapshot[slot])
                open.push_back(slot);
        EXPECT_EQ(open, t.open);
    }
}

TEST_F(ServiceVisits, TheSquareIsClippedToTheMapAndEveryTileCounts)
{
    // A 2 x 2 house with people wholly inside the square counts four times; an empty house not at all.
    house(27, 27, 8, BUILD_HOUSE11);
    // This house lies inside the square, two tiles east of the centre, so its absence from the
    // count is due to its having no people.
    house(30, 28, 0);
    EXPECT_EQ(service_teacher_visit(28, 28), 4);
    const Building &h = g_buildings[building_grid[map_grid_offset(27, 27)]];
    // The house is met on four tiles, yet its access byte is 96, the same as after a single visit;
    // repeated visits do not add up.
    EXPECT_EQ(h.service_access[SERVICE_TEACHER], 96);
    EXPECT_EQ(h.service_access[SERVICE_JUGGLER], 0);
    // At the map's corner the square shrinks to columns and rows 0..2.
    map_view_record.map_width = 56;
    // A reach of two around (0, 0) would run from -2 to 2, and clipping leaves 0 to 2 on both
    // axes.
    service_ghost_count_houses(0, 0);
    EXPECT_EQ(search_result_tile.x, 2) << "the scan ends on the last tile of the clipped square";
    EXPECT_EQ(search_result_tile.y, 2);
}

TEST_F(ServiceVisits, RepairsAndRisksFallButNotBelowTheirFloor)
{
    // The engineer and fireman take their reductions from the building models, whereas the police,
    // apothecary and physician calls receive theirs as an argument.
    g_building_models[BUILD_ENG_POST].visit_reduction = 50;
    g_building_models[BUILD_FIREHOUSE].visit_reduction = 30;
    g_house_models[0].crime_floor = 70;
    Building &h = house(28, 27, 5);
    h.damage = 30;
    h.fire_risk = 100;
    h.crime = 100;
    h.malaria_risk = 15;
    h.disease_risk = 40;
    h.disease_struck = 1;
    // The wall has no building record here; its damage is kept per tile in damage_grid.
    const int32_t wall = map_grid_offset(29, 29);
    terrain_grid[wall] = TERRAIN_WALL;
    damage_grid[wall] = 45;
    // The result is 1 although two things are repaired: the house is counted and the wall is not.
    EXPECT_EQ(service_engineer_visit(28, 28), 1);
    EXPECT_EQ(h.damage, 0) << "30 less 50 stops at 0";
    EXPECT_EQ(damage_grid[wall], 0) << "a bare wall tile is repaired the same way";
    EXPECT_EQ(service_max_damage_seen, 45) << "the highest damage met before the repair";
    EXPECT_EQ(service_fireman_visit(28, 28), 1);
    EXPECT_EQ(h.fire_risk, 70);
    // The return value is 0 even though a house is reached and changed, so it does not count
    // houses as the engineer's does. The crime would fall to 60 but is held at the floor of 70.
    EXPECT_EQ(service_police_visit(28, 28, 40), 0);
    EXPECT_EQ(h.crime, 70) << "100 less 40 stops at the level's floor";
    EXPECT_EQ(service_max_crime_seen, 100);
    h.crime = 1500;
    // A reduction of 0 isolates the upper limit: 1500 comes down to 1000 by the cap alone.
    service_police_visit(28, 28, 0);
    EXPECT_EQ(h.crime, 1000) << "crime is capped";
    EXPECT_EQ(service_apothecary_clear_risk(28, 28, 20), 0);
    EXPECT_EQ(h.malaria_risk, 0);
    service_physician_clear_risk(28, 28, 25);
    EXPECT_EQ(h.disease_risk, 15);
    service_priest_clear_flag(28, 28);
    EXPECT_EQ(h.disease_struck, 0);
}

TEST_F(ServiceVisits, TheMissionaryReachesFourTilesTheOthersTwo)
{
    // The hut stands three tiles east of the centre, outside a reach of two and inside a reach of
    // four.
    const int32_t hut = walker_city_building(BUILD_NATIVE_HUT, 31, 28);
    ASSERT_GT(hut, 0);
    g_buildings[hut].sentiment = 100;
    service_ghost_count_houses(28, 28);
    service_police_visit(28, 28, 10);
    EXPECT_EQ(g_buildings[hut].sentiment, 100);
    EXPECT_EQ(service_missionary_visit(28, 28), 1);
    EXPECT_EQ(g_buildings[hut].sentiment, 0);
}

TEST_F(ServiceVisits, TheTaxmanMarksHousesAndNotesTheHighestMultiplier)
{
    g_house_models[0].tax_multiplier = 2;
    // The houses are of levels 0 and 3, so the walker meets multipliers 2 and 5 and has to keep
    // the larger one.
    g_house_models[3].tax_multiplier = 5;
    house(27, 28, 4);
    house(29, 28, 4, BUILD_HOUSE4);
    EXPECT_EQ(service_taxman_visit(28, 28), 2);
    EXPECT_EQ(service_max_tax_multiplier_seen, 5);
    EXPECT_EQ(g_buildings[building_grid[map_grid_offset(27, 28)]].tax_cvr, 50);
}

TEST_F(ServiceVisits, AMarketGirlHandsOutFoodAndGoodsForTheNextLevel)
{
    Building &h = house(28, 28, 10, BUILD_HOUSE3); // level 2; level 3 needs two food kinds
    g_house_models[3].food_types = 2;
    g_house_models[3].pottery = 1;
    // The house starts with 25 of food 1, so there is room for 35 up to 60 and the limit of 20 per
    // visit decides.
    h.inventory[0] = 25;
    const int32_t market_id = walker_city_building(BUILD_MARKET, 30, 30);
    Building &market = g_buildings[market_id];
    market.market.stock[0] = 100; // food 1
    market.market.stock[1] = 100; // food 2
    market.market.stock[2] = 100; // food 3
    market.market.stock[3] = 100; // food 4, a fourth kind the house does not take
    foods_list_count = 4;
    // Food n is kept in slot n - 1, both in the market's stock and in the house's inventory.
    for (int32_t i = 0; i < 4; i++)
        foods_list[i] = i + 1;
    EXPECT_EQ(service_market_girl_visit(market_id, 28, 28), 1);
    EXPECT_EQ(h.inventory[0], 45) << "food 1: min(100, min(60 - 25, 20))";
    EXPECT_EQ(h.inventory[1], 10) << "food 2 at half measure";
    EXPECT_EQ(h.inventory[2], 10) << "two kinds raised to three";
    EXPECT_EQ(h.inventory[3], 0);
    // What the house gains the market loses: 100 less the 20 handed over.
    EXPECT_EQ(market.market.stock[0], 80);
    EXPECT_EQ(market.links[0], 10) << "pottery demand is raised though the market has none";
    EXPECT_EQ(h.inventory[9], 0);
    EXPECT_EQ(market.links[1], 0) << "no demand for luxuries the level does not need";
    // A bad market id hands out nothing and leaves the inert record alone.
    EXPECT_EQ(service_market_girl_visit(0, 28, 28), 1);
    EXPECT_EQ(g_buildings[0].links[0], 0);
}

// One market-girl visit to a house of 10 people (level 2 unless given) whose next level needs the given
// number of food kinds, from a market holding 100 of each listed food and of pottery.
TEST_F(ServiceVisits, MarketGirlKindsStaplesAndGoodsByCase)
{
    struct Case {
        const char *name;
        int32_t house_type;
        int32_t level; // the house's sub_type
        int32_t food_kinds;
        std::vector<int32_t> foods; // the city's food list
        std::vector<int16_t> start; // the house's food slots 0..7 before the visit
        std::vector<int16_t> got;   // its food slots 0..7 after
        int32_t pottery_need;       // of the next level
        int16_t pottery;            // the house's pottery after the visit
    };
    const std::vector<int16_t> none(8, 0);
    // The first food rows show the number of kinds served: a need of 1 becomes 2, 3 becomes 4, and
    // 4 stays 4. Foods already full are passed over, so with food 1 at 60 and a need of 1, foods 2
    // and 3 are the two kinds served. For pottery, a need of 1 gives 2 in a one-tile house and 2 x
    // 4 = 8 in the four-tile house.
    const std::vector<Case> cases = {
        {"three kinds are raised to four",
         BUILD_HOUSE1,
         0,
         3,
         {1, 2, 3, 4, 5},
         none,
         {20, 10, 10, 10, 0, 0, 0, 0},
         0,
         0},
        {"four kinds stay four",
         BUILD_HOUSE1,
         0,
         4,
         {1, 2, 3, 4, 5},
         none,
         {20, 10, 10, 10, 0, 0, 0, 0},
         0,
         0},
        {"foods 1 and 7 in full measure, the others at half",
         BUILD_HOUSE1,
         0,
         4,
         {6, 7, 8, 1},
         none,
         {20, 0, 0, 0, 0, 10, 20, 10},
         0,
         0},
        {"a full food uses no kind",
         BUILD_HOUSE1,
         0,
         1,
         {1, 2, 3},
         {60, 0, 0, 0, 0, 0, 0, 0},
         {60, 10, 10, 0, 0, 0, 0, 0},
         0,
         0},
        {"a top level takes its own row",
         BUILD_HOUSE1,
         19,
         1,
         {1, 2, 3},
         none,
         {20, 10, 0, 0, 0, 0, 0, 0},
         0,
         0},
        {"the level below the top takes the top's row",
         BUILD_HOUSE1,
         18,
         1,
         {1, 2, 3},
         none,
         {20, 10, 0, 0, 0, 0, 0, 0},
         0,
         0},
        {"pottery up to twice the need", BUILD_HOUSE1, 0, 0, {}, none, none, 1, 2},
        {"a large house needs four times as much", BUILD_HOUSE11, 0, 0, {}, none, none, 1, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test and not per case, so the city is reset here to clear the
        // previous case's house, market and model rows.
        walker_city_reset(MAP_CLASS_56);
        // The needs are written to the row the visit is expected to read. Level 19 is the last, so
        // it uses its own row; level 18 uses row 19 as usual.
        const int32_t next = c.level < 19 ? c.level + 1 : c.level;
        g_house_models[next].food_types = c.food_kinds;
        g_house_models[next].pottery = c.pottery_need;
        Building &h = house(28, 28, 10, static_cast<int32_t>(c.house_type));
        // The level is set by hand, so that the one-tile house type can stand for levels 18 and 19
        // as well.
        h.sub_type = static_cast<int16_t>(c.level);
        for (int32_t e = 0; e < 8; e++)
            h.inventory[e] = c.start[static_cast<size_t>(e)];
        const int32_t market_id = walker_city_building(BUILD_MARKET, 32, 32);
        Building &market = g_buildings[market_id];
        // All eight foods are in stock, including those missing from the city's list, so a food
        // left at its old amount was held back by the list, the kind limit or a full store.
        for (int32_t e = 0; e < 8; e++)
            market.market.stock[e] = 100;
        market.market.stock[9] = 100; // pottery
        foods_list_count = static_cast<int32_t>(c.foods.size());
        for (size_t i = 0; i < c.foods.size(); i++)
            foods_list[i] = c.foods[i];
        // A large house lies wholly in the square: every one of its four tiles is a visit.
        const int32_t visits = h.size > 1 ? 4 : 1;
        EXPECT_EQ(service_market_girl_visit(market_id, 28, 28), visits);
        for (int32_t e = 0; e < 8; e++)
            EXPECT_EQ(h.inventory[e], c.got[static_cast<size_t>(e)]) << "food " << e + 1;
        EXPECT_EQ(h.inventory[9], c.pottery);
    }
}

// The missionary calms native huts and chiefs up to four tiles away; the other services reach two.
TEST_F(ServiceVisits, TheServiceSquaresReachExactlyTheirRadius)
{
    // The rows pair the last tile in reach with the first one beyond it to the east and north. A
    // hut that is reached drops from 100 to 0 and one out of reach keeps its 100.
    const struct {
        const char *name;
        int32_t type;
        int32_t dx, dy;
        bool reached;
    } huts[] = {
        {"hut four east", BUILD_NATIVE_HUT, 4, 0, true},
        {"hut four west", BUILD_NATIVE_HUT, -4, 0, true},
        {"hut four north", BUILD_NATIVE_HUT, 0, -4, true},
        {"hut five east", BUILD_NATIVE_HUT, 5, 0, false},
        {"hut five north", BUILD_NATIVE_HUT, 0, -5, false},
        {"chief four south", BUILD_NATIVE_CHEIF, 0, 4, true},
    };
    for (const auto &c : huts) {
        SCOPED_TRACE(c.name);
        walker_city_reset(MAP_CLASS_56);
        const int32_t id = walker_city_building(c.type, 28 + c.dx, 28 + c.dy);
        ASSERT_GT(id, 0);
        g_buildings[id].sentiment = 100;
        service_missionary_visit(28, 28);
        EXPECT_EQ(g_buildings[id].sentiment, c.reached ? 0 : 100);
    }
    // The same boundary for a reach of two, tested on all four sides: distance 2 counts the house
    // and distance 3 does not.
    const struct {
        int32_t dx, dy;
        int32_t houses;
    } squares[] = {{-2, 0, 1}, {2, 0, 1}, {0, -2, 1}, {0, 2, 1},
                   {-3, 0, 0}, {3, 0, 0}, {0, -3, 0}, {0, 3, 0}};
    for (const auto &c : squares) {
        SCOPED_TRACE(testing::Message() << "house at " << c.dx << "," << c.dy);
        walker_city_reset(MAP_CLASS_56);
        // The house needs people, since an empty one would not be counted at any distance.
        house(28 + c.dx, 28 + c.dy, 5);
        EXPECT_EQ(service_teacher_visit(28, 28), c.houses);
    }
    // The apothecary lowers the malaria risk of a house record in use, not of a freed one the grid
    // still names.
    for (const bool freed : {false, true}) {
        SCOPED_TRACE(freed);
        walker_city_reset(MAP_CLASS_56);
        Building &h = house(28, 28, 5);
        h.malaria_risk = 50;
        // The state alone changes; the grid still leads to this record, so the state check has to
        // stop the update. For a house in use the risk falls from 50 to 30.
        if (freed)
            h.state = BUILDING_STATE_FREE;
        service_apothecary_clear_risk(28, 28, 20);
        EXPECT_EQ(h.malaria_risk, freed ? 50 : 30);
    }
}

// A priest marks the access byte of his own god, 0 to 4; any other god marks nothing.
TEST_F(ServiceVisits, PriestsMarkTheByteOfTheirGod)
{
    // The range runs one past each end of the valid gods, so -1 and 5 must leave all five bytes at
    // 0.
    for (int32_t god = -1; god <= 5; god++) {
        SCOPED_TRACE(god);
        walker_city_reset(MAP_CLASS_56);
        Building &h = house(28, 28, 5);
        // The house is counted even for a god outside the range; it is the marking that is
        // skipped.
        EXPECT_EQ(service_priest_visit(28, 28, god), 1);
        for (int32_t g = 0; g < 5; g++)
            EXPECT_EQ(h.service_access[SERVICE_PRIEST_GOD0 + g], g == god ? 96 : 0) << "god " << g;
    }
}

TEST_F(ServiceVisits, EdgeMarksCoverTheGrownFootprintClipped)
{
    // Growing the footprint from (1, 1) puts its far edge at 1 + 2 + 3 - 1 = 5. The near edge
    // would fall below 0 and is clipped to the map, so (0, 0) and (5, 5) are marked and column 6
    // is not.
    map_edge_mark_square(1, 1, 2, 3);
    EXPECT_TRUE(edge_grid[map_grid_offset(0, 0)] & 0x80);
    EXPECT_TRUE(edge_grid[map_grid_offset(5, 5)] & 0x80);
    EXPECT_FALSE(edge_grid[map_grid_offset(6, 5)] & 0x80);
    // Unmarking takes the same arguments as marking, so that it covers the same clipped square and
    // clears the bit at its far corner.
    map_edge_unmark_square(1, 1, 2, 3);
    EXPECT_FALSE(edge_grid[map_grid_offset(5, 5)] & 0x80);
}

} // namespace
