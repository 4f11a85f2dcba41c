// Canal fills, water lifts, wells, farm irrigation and road network labels on small hand-made maps.
#include "gfx/sprite_archive.h"
#include "map/map_routing.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "sim/water_supply.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int32_t CANAL_WET = 1000; // first image of the canal group in these tests

// Tests that loop over cases call SetUp and TearDown themselves so that each case starts on a
// fresh map. Tiles begin blocked for routing, and a test opens, wets or builds on just those it
// needs.
class WaterSupplyTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        // memset fills bytes, not cells, so this relies on LAND_ROUTE_BLOCKED being the same in
        // every byte of a cell. It runs after the map is made so that the blocked state is the one
        // the tests start from.
        std::memset(land_routing_grid, LAND_ROUTE_BLOCKED, sizeof(land_routing_grid));
        saved_group = sprite_group_table[CANAL_IMAGE_GROUP];
        sprite_group_table[CANAL_IMAGE_GROUP].first_image = CANAL_WET;
    }
    void TearDown() override
    {
        sprite_group_table[CANAL_IMAGE_GROUP] = saved_group;
        SimStateTest::TearDown();
    }

    static int32_t at(int32_t x, int32_t y)
    {
        return map_grid_offset(x, y);
    }
    // With several bits in the mask, one set bit is enough for true, so EXPECT_FALSE on a combined
    // mask proves that all of them are clear.
    static bool has(int32_t x, int32_t y, uint32_t bit)
    {
        return (terrain_grid[at(x, y)] & bit) != 0;
    }
    // A dry canal tile.
    static void canal(int32_t x, int32_t y)
    {
        terrain_grid[at(x, y)] |= TERRAIN_CANAL;
        image_grid[at(x, y)] = CANAL_WET + CANAL_DRY_IMAGE_SHIFT;
    }
    // Picture and water flag must agree. A tile with a locked picture is therefore not wet here
    // even when water has filled it, and such tiles have to be checked grid by grid.
    static bool wet(int32_t x, int32_t y)
    {
        return image_grid[at(x, y)] == CANAL_WET && canal_water_grid[at(x, y)] == 1;
    }
    // Places a square building whose origin is its top left tile: size 2 at (20, 20) covers x and
    // y 20..21. Terrain bits are added, not replaced, so a canal laid earlier stays under the
    // building.
    static Building &put(int32_t id, int16_t type, int32_t x, int32_t y, int32_t size)
    {
        Building &b = place(id, type);
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.size = static_cast<uint8_t>(size);
        b.grid_offset = at(x, y);
        for (int32_t dy = 0; dy < size; dy++)
            for (int32_t dx = 0; dx < size; dx++) {
                building_grid[at(x + dx, y + dy)] = static_cast<int16_t>(id);
                terrain_grid[at(x + dx, y + dy)] |= TERRAIN_BUILDING;
            }
        return b;
    }
    // A water lift facing up (orientation 0): it draws from the two tiles above and pours below.
    static Building &lift(int32_t id, int32_t x, int32_t y, int16_t employees)
    {
        Building &b = put(id, BUILD_WATERLIFT, x, y, 2);
        b.variant = 0;
        b.employees = employees;
        return b;
    }

    SpriteGroupEntry saved_group{};
};

// Follows one fill through a straight canal with a branch. Each canal tile after the start marks a
// square reaching two tiles every way, and the cases probe the last marked tile and the first
// unmarked one on each side.
TEST_F(WaterSupplyTest, CanalFillWetsTheNetworkAndMarksTheGroundAroundIt)
{
    for (int32_t x = 10; x <= 20; x++)
        canal(x, 20);
    canal(15, 21); // a branch
    // The lock holds back only the picture. Water still passes through this tile, which is why
    // tiles 19 and 20 beyond it must fill too.
    bitfields_grid[at(18, 20)] |= CANAL_IMAGE_LOCKED;
    canal(30, 20); // not connected

    canal_fill_from(at(10, 20));

    for (int32_t x = 10; x <= 20; x++) {
        SCOPED_TRACE(x);
        EXPECT_EQ(canal_water_grid[at(x, 20)], 1);
        // The locked tile keeps the dry picture that canal() gave it, 48 after the wet one,
        // although its water flag is 1.
        EXPECT_EQ(image_grid[at(x, 20)], x == 18 ? CANAL_WET + 48 : CANAL_WET);
    }
    EXPECT_TRUE(wet(15, 21));
    EXPECT_FALSE(wet(30, 20));
    // The row at y 20 marks rows 18..22 and columns up to 20 + 2 = 22. The branch at (15, 21) adds
    // row 23, but only for x 13..17, so (15, 23) is marked and (12, 23) is not.
    struct Case {
        int32_t x, y;
        bool reach;
    };
    // The start tile's own square is not marked: its neighbour's square begins one column later.
    const Case cases[] = {{8, 20, false}, {9, 20, true},   {22, 20, true},  {23, 20, false},
                          {15, 18, true}, {15, 17, false}, {15, 23, true},  {15, 24, false},
                          {12, 22, true}, {12, 23, false}, {30, 20, false}, {32, 20, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(has(c.x, c.y, TERRAIN_WATER_SUPPLY_REACH), c.reach);
    }
}

// Three starts that must mark nothing: a negative offset, the first offset past the end of the
// grid, and a valid tile that holds no canal.
TEST_F(WaterSupplyTest, CanalFillIgnoresTilesOffTheGridAndNonCanals)
{
    canal_fill_from(-5);
    canal_fill_from(MAP_GRID_CELLS);
    canal_fill_from(at(5, 5));
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        ASSERT_EQ(terrain_grid[o] & TERRAIN_WATER_SUPPLY_REACH, 0u) << o;
}

TEST_F(WaterSupplyTest, CanalAtTheMapEdgeMarksOnlyInsideTheMap)
{
    // This map replaces the small one from SetUp, so the routing grid is blocked again for it.
    map_fixture_new(MAP_CLASS_226);
    std::memset(land_routing_grid, LAND_ROUTE_BLOCKED, sizeof(land_routing_grid));
    // Down from the top corner of the playable diamond: the squares reach past the rectangle's top edge.
    const int32_t x0 = map_row_first_x[0];
    for (int32_t y = 0; y < 4; y++)
        canal(x0, y);
    canal_fill_from(at(x0, 0));
    EXPECT_TRUE(wet(x0, 3));
    // The lowest canal tile is at y 3, so its square ends at row 3 + 2 = 5.
    EXPECT_TRUE(has(x0, 5, TERRAIN_WATER_SUPPLY_REACH));
    EXPECT_TRUE(has(x0 + 2, 0, TERRAIN_WATER_SUPPLY_REACH));
    // One grid row less than the tile at y 0 is the cell straight above the map, where an
    // unclipped square would have left its mark.
    EXPECT_FALSE(terrain_grid[at(x0, 0) - MAP_GRID_SIZE] & TERRAIN_WATER_SUPPLY_REACH);
}

// Picture and water flag are reset under separate conditions, so each case expects them
// separately. A locked picture or a no-access building loses the water but keeps its image;
// another building or flooding keeps both.
TEST_F(WaterSupplyTest, MarkDryResetsOnlyCanalsWhosePictureFollowsTheWater)
{
    struct Case {
        const char *name;
        uint32_t extra_terrain;
        uint8_t bitfields;
        int16_t building_type; // 0 none
        int32_t image_after;
        uint8_t filled_after;
    };
    const Case cases[] = {
        {"bare canal", 0, 0, 0, CANAL_WET + 48, 0},
        {"locked picture", 0, CANAL_IMAGE_LOCKED, 0, CANAL_WET, 0},
        {"under a no-access building", 0, 0, BUILD_NO_ACCESS, CANAL_WET, 0},
        {"under another building", 0, 0, BUILD_WELL, CANAL_WET, 1},
        {"flooded", TERRAIN_WATER, 0, 0, CANAL_WET, 1},
    };
    // Cases sit two columns apart so that none touches the next, and the checking loop below walks
    // the same columns again.
    int32_t x = 10;
    for (const Case &c : cases) {
        int32_t o = at(x, 20);
        terrain_grid[o] |= TERRAIN_CANAL | c.extra_terrain;
        image_grid[o] = CANAL_WET;
        canal_water_grid[o] = 1;
        bitfields_grid[o] = c.bitfields;
        // The column doubles as the building id, which keeps ids distinct and above 0. The
        // building goes on after the canal bit is set, and both bits remain.
        if (c.building_type)
            put(x, c.building_type, x, 20, 1);
        x += 2;
    }
    canals_mark_dry();
    x = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image_grid[at(x, 20)], c.image_after);
        EXPECT_EQ(canal_water_grid[at(x, 20)], c.filled_after);
        x += 2;
    }
}

TEST_F(WaterSupplyTest, WaterLiftPumpsOnlyWithWorkers)
{
    for (int16_t employees : {int16_t{0}, int16_t{4}}) {
        SCOPED_TRACE(employees);
        SetUp();
        // The lift covers x and y 20..21, so these two tiles in row 19 are its whole intake side.
        terrain_grid[at(20, 19)] |= TERRAIN_WATER;
        terrain_grid[at(21, 19)] |= TERRAIN_WATER;
        lift(1, 20, 20, employees);
        for (int32_t y = 22; y <= 26; y++)
            canal(20, y);

        city_water_update();

        const bool pumps = employees > 0;
        // A lift's water_sup has three values in these tests: 1 while it pumps, 2 when it has
        // water but no workers, and 0 when no water reaches it, as for the third lift of the chain
        // test.
        EXPECT_EQ(g_buildings[1].water_sup, pumps ? 1 : 2);
        EXPECT_EQ(wet(20, 22), pumps);
        EXPECT_EQ(wet(20, 26), pumps);
        EXPECT_EQ(has(18, 20, TERRAIN_WATER_SUPPLY_REACH), pumps); // two left of the footprint
        EXPECT_FALSE(has(17, 20, TERRAIN_WATER_SUPPLY_REACH)) << "three left of it";
        // The canal ends at y 26, and its last tile marks two rows further, to 28.
        EXPECT_EQ(has(20, 28, TERRAIN_WATER_SUPPLY_REACH), pumps);
        TearDown();
    }
    // The loop has already torn down its last case, and the framework calls TearDown once more
    // after the body, so a state must be set up for it.
    SetUp();
}

// Each facing of a lift pours past its own side of the footprint: water on the other three sides, and a
// canal on the outlet side only.
TEST_F(WaterSupplyTest, EachLiftFacingPoursOnItsOwnSide)
{
    struct Side {
        int32_t x[2], y[2]; // the two tiles along one side of the footprint at (20, 20)
    };
    const Side below = {{20, 21}, {22, 22}}, left = {{19, 19}, {20, 21}}, above = {{20, 21}, {19, 19}},
               right = {{22, 22}, {20, 21}};
    struct Case {
        uint8_t variant;
        Side outlet;
        std::vector<Side> water;
    };
    // The outlet moves from below to left, above and right as the variant goes from 0 to 3. With
    // water on the three other sides the lift can draw whichever of them it uses, so a failure
    // points to the outlet.
    const Case cases[] = {
        {0, below, {left, above, right}},
        {1, left, {below, above, right}},
        {2, above, {below, left, right}},
        {3, right, {below, left, above}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int{c.variant});
        SetUp();
        for (const Side &w : c.water)
            for (int32_t k = 0; k < 2; k++)
                terrain_grid[at(w.x[k], w.y[k])] |= TERRAIN_WATER;
        Building &b = lift(1, 20, 20, 4);
        // lift() always sets variant 0, so the facing has to be written after it and before the
        // update.
        b.variant = c.variant;
        canal(c.outlet.x[1], c.outlet.y[1]); // the second outlet tile, reached by no other offset
        city_water_update();
        EXPECT_EQ(b.water_sup, 1);
        EXPECT_TRUE(wet(c.outlet.x[1], c.outlet.y[1]));
        TearDown();
    }
    SetUp();
}

// The second lift has no water until the first one's canal has filled down to (20, 29), right
// above it. A single update must therefore look at the lifts again after a fill instead of judging
// each one once.
TEST_F(WaterSupplyTest, ChainedWaterLiftStartsInTheSameUpdate)
{
    terrain_grid[at(20, 19)] |= TERRAIN_WATER;
    terrain_grid[at(21, 19)] |= TERRAIN_WATER;
    lift(1, 20, 20, 3);
    // The first lift's canal runs down to the second lift's top side.
    for (int32_t y = 22; y <= 29; y++)
        canal(20, y);
    lift(2, 20, 30, 3);
    // This canal starts under the right half of the second lift, at (21, 32), so the water must
    // leave by the second of its two outlet tiles.
    for (int32_t y = 32; y <= 35; y++)
        canal(21, y);
    // A dry lift elsewhere stays dry.
    lift(3, 40, 20, 3);

    city_water_update();

    EXPECT_EQ(g_buildings[1].water_sup, 1);
    EXPECT_EQ(g_buildings[2].water_sup, 1);
    // It has workers but no water beside it, hence 0 and not the 2 of an unstaffed lift.
    EXPECT_EQ(g_buildings[3].water_sup, 0);
    EXPECT_TRUE(wet(21, 35));
    // The list counts every lift, including the one that stays dry.
    EXPECT_EQ(water_lift_list_count, 3);
}

TEST_F(WaterSupplyTest, UpdateClearsOldReachAndWellsMarkTheirGround)
{
    // Marks left from an earlier state, far from both wells, so nothing in this update can set
    // them again.
    terrain_grid[at(5, 5)] |= TERRAIN_WATER_SUPPLY_REACH | TERRAIN_WELL_REACH;
    put(1, BUILD_WELL, 30, 30, 1);
    Building &large = put(2, BUILD_LARGE_WELL, 10, 30, 2);
    // Cleared so that the 1 expected below can only come from the update.
    large.water_sup = 0;

    city_water_update();

    EXPECT_FALSE(has(5, 5, TERRAIN_WATER_SUPPLY_REACH | TERRAIN_WELL_REACH));
    // The well at (30, 30) marks two tiles every way, 28..32 on both axes, so x 33 is the first
    // column outside.
    EXPECT_TRUE(has(28, 28, TERRAIN_WELL_REACH));
    EXPECT_TRUE(has(32, 32, TERRAIN_WELL_REACH));
    EXPECT_FALSE(has(33, 30, TERRAIN_WELL_REACH));
    EXPECT_FALSE(has(10, 28, TERRAIN_WELL_REACH)); // large wells serve through walkers only
    EXPECT_EQ(g_buildings[1].water_sup, 1);
    EXPECT_EQ(g_buildings[2].water_sup, 1);
    // The far corner of the 2 x 2 footprint must still carry the building's id after the update
    // has set the large well's picture.
    EXPECT_EQ(building_grid[at(11, 31)], 2);
}

// A large well shows its grander picture from a desirability of 30 at its origin.
TEST_F(WaterSupplyTest, TheLargeWellsPictureByDesirability)
{
    for (int8_t desirability : {int8_t{29}, int8_t{30}}) {
        SCOPED_TRACE(int{desirability});
        put(2, BUILD_LARGE_WELL, 10, 30, 2);
        // Only the origin tile gets a value; the other three tiles of the well play no part in the
        // choice.
        desirability_grid[at(10, 30)] = desirability;
        city_water_update();
        EXPECT_EQ(image_grid[at(10, 30)],
                  sprite_group_first_image(LARGE_WELL_IMAGE_GROUP) + (desirability >= 30 ? 2 : 0));
    }
}

TEST_F(WaterSupplyTest, FarmIsWateredWhenItsSquareTouchesReach)
{
    // A 3 x 3 farm at (30, 30) looks at x, y = 28..32.
    struct Case {
        int32_t x, y;
        uint8_t watered;
    };
    const Case cases[] = {{28, 28, 1}, {32, 32, 1}, {27, 30, 0}, {30, 33, 0}, {31, 31, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Wipes the reach mark of the case before, which could otherwise water this farm. It must
        // come before put(), which writes the building bits into the same grid.
        std::memset(terrain_grid, 0, sizeof(terrain_grid));
        Building &farm = put(1, BUILD_BARLEY_FARM, 30, 30, 3);
        // Starting at 1 makes the two dry cases prove that the update takes water away as well as
        // giving it.
        farm.water_sup = 1;
        terrain_grid[at(c.x, c.y)] |= TERRAIN_WATER_SUPPLY_REACH;
        // Only the wells step runs here, because city_water_update() clears reach marks first and
        // would remove the one set by hand.
        city_wells_update();
        EXPECT_EQ(g_buildings[1].water_sup, c.watered);
    }
}

TEST_F(WaterSupplyTest, FarmTwoTilesFromAWetCanalIsWatered)
{
    for (int32_t x = 40; x <= 44; x++)
        canal(x, 20);
    terrain_grid[at(40, 19)] |= TERRAIN_WATER; // the river end of the canal
    put(1, BUILD_BARLEY_FARM, 44, 23, 3);      // square 42..46, 21..25
    // The canal in row 20 marks rows 18..22 and the farm looks at rows 21..25, so they meet in
    // rows 21 and 22. The start tile marks no square of its own; its neighbours do.
    canal_fill_from(at(40, 20));
    city_wells_update();
    EXPECT_EQ(g_buildings[1].water_sup, 1);
}

TEST_F(WaterSupplyTest, HousesTakeWaterFromCarriersAndOnlyListedWells)
{
    // The well that matters has the highest id. In the first run it takes the last place in the
    // list, in the second it is one too many and its house must lose the supply.
    for (int32_t wells : {WELL_LIST_MAX, WELL_LIST_MAX + 1}) {
        SCOPED_TRACE(wells);
        // The second run reuses ids for other buildings, so records and footprints of the first
        // must go.
        std::memset(g_buildings, 0, sizeof(g_buildings));
        std::memset(building_grid, 0, sizeof(building_grid));
        // All but the last well stand far from the houses.
        for (int32_t i = 1; i < wells; i++)
            put(i, BUILD_WELL, 5, 30, 1);
        put(wells, BUILD_WELL, 30, 30, 1);
        // Two tiles from the last well, just within its reach. Both flags start at 1, so the
        // update has to clear water_sup, which a well does not give.
        Building &near = put(wells + 1, static_cast<int16_t>(BUILD_HOUSE_FIRST), 32, 30, 1);
        near.well_sup = 1;
        near.water_sup = 1;
        Building &served = put(wells + 2, static_cast<int16_t>(BUILD_HOUSE_FIRST), 20, 20, 1);
        // Carrier access alone gives water_sup. This house is far from every well, so its well_sup
        // must drop to 0.
        served.service_access[SERVICE_WATER_CARRIER] = 96;
        served.well_sup = 1;
        put(wells + 3, static_cast<int16_t>(BUILD_HOUSE_FIRST), 33, 30, 1).well_sup = 1;

        city_wells_update();

        EXPECT_EQ(g_buildings[wells + 1].well_sup, wells <= WELL_LIST_MAX ? 1 : 0);
        EXPECT_EQ(g_buildings[wells + 1].water_sup, 0);
        EXPECT_EQ(g_buildings[wells + 2].water_sup, 1);
        EXPECT_EQ(g_buildings[wells + 2].well_sup, 0);
        EXPECT_EQ(g_buildings[wells + 3].well_sup, 0) << "three tiles from the well";
        // Exactly full in the first run and capped in the second.
        EXPECT_EQ(well_list_count, WELL_LIST_MAX);
    }
}

// ---- road networks ------------------------------------------------------------------------------

class RoadNetworkTest : public WaterSupplyTest
{
  protected:
    // '#' road, 'R' ramp, 'x' rough ground without a ramp, 'F' a staffed ferry crossing, 'f' an idle one,
    // anything else blocked. Row 0 is at y0.
    static void draw(const std::vector<std::string> &rows, int32_t x0 = 25, int32_t y0 = 25)
    {
        for (size_t r = 0; r < rows.size(); r++)
            for (size_t c = 0; c < rows[r].size(); c++) {
                int32_t o = at(x0 + static_cast<int32_t>(c), y0 + static_cast<int32_t>(r));
                switch (rows[r][c]) {
                case '#':
                    terrain_grid[o] |= TERRAIN_ROAD;
                    land_routing_grid[o] = LAND_ROUTE_ROAD;
                    break;
                case 'R':
                    // A ramp differs from plain rough ground only by this terrain bit, which is
                    // what lets the fill cross it.
                    terrain_grid[o] |= TERRAIN_RAMP;
                    land_routing_grid[o] = LAND_ROUTE_ROUGH;
                    break;
                case 'x':
                    land_routing_grid[o] = LAND_ROUTE_ROUGH;
                    break;
                case 'F':
                    land_routing_grid[o] = LAND_ROUTE_FERRY_STAFFED;
                    break;
                case 'f':
                    land_routing_grid[o] = LAND_ROUTE_FERRY_IDLE;
                    break;
                // Other characters leave the tile untouched: blocked from SetUp, unless an earlier
                // draw opened it.
                default:
                    break;
                }
            }
    }
    // Pairs of network id and tile count in the order of the city's table, without empty entries,
    // so comparing the result checks the ranking too.
    static std::vector<std::pair<int32_t, int32_t>> top()
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const RoadNetworkEntry &e : city_current().road_network_top)
            if (e.tile_count)
                out.push_back({e.network_id, e.tile_count});
        return out;
    }
};

// The fill's stamp, shown by a developer overlay, rises after every 31 steps straight on.
TEST_F(RoadNetworkTest, TheStampRisesAfterThirtyOneStepsStraightOn)
{
    // The road runs from x 10 to 49. Step 31 lands on x 41, still with stamp 1, and step 32 on x
    // 42 is the first with 2.
    draw({std::string(40, '#')}, 10, 28);
    map_road_networks_update();
    EXPECT_EQ(road_network_pass_grid[at(10, 28)], 1);
    EXPECT_EQ(road_network_pass_grid[at(41, 28)], 1);
    EXPECT_EQ(road_network_pass_grid[at(42, 28)], 2);
    EXPECT_EQ(road_network_pass_grid[at(49, 28)], 2);
}

TEST_F(RoadNetworkTest, LayoutsAreLabelledAndRankedBySize)
{
    using Top = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        const char *name;
        std::vector<std::string> rows;
        Top expected;
    };
    // Ids follow the scan order while the list is sorted by size, so the longer second road comes
    // first as {2, 5}. Ramp and staffed ferry tiles count towards the size, giving 5 and not 4,
    // and the loop counts each of its 8 tiles once although the fill can arrive from two sides.
    const std::vector<Case> cases = {
        {"single tile", {"#"}, {{1, 1}}},
        {"larger second", {"###..", ".....", "#####"}, {{2, 5}, {1, 3}}},
        {"equal sizes keep scan order", {"##.##"}, {{1, 2}, {2, 2}}},
        {"ramp joins", {"##R##"}, {{1, 5}}},
        {"rough ground without a ramp splits", {"##x##"}, {{1, 2}, {2, 2}}},
        {"a staffed ferry joins", {"##F##"}, {{1, 5}}},
        {"an idle ferry splits", {"##f##"}, {{1, 2}, {2, 2}}},
        {"loop", {"###", "#.#", "###"}, {{1, 8}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        draw(c.rows);
        map_road_networks_update();
        EXPECT_EQ(top(), c.expected);
        for (size_t r = 0; r < c.rows.size(); r++) {
            for (size_t k = 0; k < c.rows[r].size(); k++) {
                if (c.rows[r][k] == '#') {
                    EXPECT_NE(
                        road_network_grid[at(25 + static_cast<int32_t>(k), 25 + static_cast<int32_t>(r))], 0);
                }
            }
        }
        TearDown();
    }
    SetUp();
}

TEST_F(RoadNetworkTest, KeepsTheTenLargestOfTwelve)
{
    // Twelve vertical roads of lengths 1..12 in scan order, each two columns apart.
    for (int32_t i = 0; i < 12; i++)
        for (int32_t y = 0; y <= i; y++)
            draw({"#"}, 18 + 2 * i, 24 + y);
    // All twelve roads begin in row 24, so the scan meets them from left to right and road i gets
    // id i + 1, the same number as its length.
    map_road_networks_update();
    std::vector<std::pair<int32_t, int32_t>> expected;
    // From {12, 12} down to {3, 3}; the roads of length 1 and 2 do not fit in the ten places.
    for (int32_t i = 11; i >= 2; i--)
        expected.push_back({i + 1, i + 1});
    EXPECT_EQ(top(), expected);
}

TEST_F(RoadNetworkTest, FillStaysInsideThePlayableMap)
{
    // Everything outside the diamond reads as open road to the router here; the fill must not leak.
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        if (terrain_grid[o] & TERRAIN_OFFMAP)
            land_routing_grid[o] = LAND_ROUTE_ROAD;
    // The first tile of the first playable row, and the one below it.
    int32_t first = map_row_first_offset[0];
    for (int32_t o : {first, first + MAP_GRID_SIZE}) {
        terrain_grid[o] |= TERRAIN_ROAD;
        land_routing_grid[o] = LAND_ROUTE_ROAD;
    }
    map_road_networks_update();
    // Any leak past the edge would join off-map tiles to this network and raise its size above 2.
    EXPECT_EQ(top(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
}

TEST_F(RoadNetworkTest, IdsWrapPastTwoHundredFiftyFiveAreasAndTheLargestIsStillFound)
{
    map_fixture_new(MAP_CLASS_226);
    std::memset(land_routing_grid, LAND_ROUTE_BLOCKED, sizeof(land_routing_grid));
    int32_t singles = 0;
    // Steps of two keep the roads from touching. Each row holds 50, so the 300 singles fill six
    // rows, y 60 to 70.
    for (int32_t y = 60; y < 160 && singles < 300; y += 2)
        for (int32_t x = 60; x < 160 && singles < 300; x += 2, singles++)
            draw({"#"}, x, y);
    draw({"#####"}, 100, 200); // the 301st area, the largest
    map_road_networks_update();
    const RoadNetworkEntry &best = city_current().road_network_top[0];
    EXPECT_EQ(best.tile_count, 5);
    // Ids run from 1 to 255 and start again at 1. The 301st area gets 300 % 255 + 1 = 46, an id
    // that the 46th single road also has.
    EXPECT_EQ(best.network_id, 300 % 255 + 1);
    EXPECT_EQ(road_network_grid[at(104, 200)], best.network_id);
    // The runner-up is a single tile: areas that share an id are ranked on their own counts, not
    // added together.
    EXPECT_EQ(city_current().road_network_top[1].tile_count, 1);
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        if (terrain_grid[o] & TERRAIN_ROAD) {
            // A label of 0 on a road tile would mean no network, so the wrap has to skip it.
            ASSERT_NE(road_network_grid[o], 0) << o;
        }
    }
}

} // namespace
