// Regrowth of cut trees and reeds, their pictures, the reachability flags and the harvest search.
#include "core/random.h"
#include "map/vegetation.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "terrain_fixture.h"

#include <cstring>

namespace
{

constexpr int32_t CX = 28;
constexpr int32_t CY = 28;

class Vegetation : public TerrainMapTest
{
  protected:
    void SetUp() override
    {
        TerrainMapTest::SetUp();
        std::memset(g_city_records, 0, sizeof(g_city_records));
        current_city_index = 0;
        std::memset(static_cast<void *>(figure_array), 0, sizeof(figure_array));
        std::memset(land_routing_grid, 0, sizeof(land_routing_grid));
        trees_reachable = 0;
        reeds_reachable = 0;
        random_seed();
    }
    void TearDown() override
    {
        std::memset(g_city_records, 0, sizeof(g_city_records));
        std::memset(static_cast<void *>(figure_array), 0, sizeof(figure_array));
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        TerrainMapTest::TearDown();
    }
    static void square(int32_t cx, int32_t cy, int32_t r, uint32_t bits)
    {
        for (int32_t y = cy - r; y <= cy + r; y++)
            for (int32_t x = cx - r; x <= cx + r; x++)
                terrain_grid[at(x, y)] = bits;
    }
    static Building &place(int32_t id, int type, int32_t ax, int32_t ay, int16_t workers)
    {
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.access_x = static_cast<int16_t>(ax);
        b.access_y = static_cast<int16_t>(ay);
        b.workers = workers;
        return b;
    }
};

// Pictures by growth, groundwater and the forest around a tree; reeds by their eight neighbours.
TEST_F(Vegetation, PicturesFromGrowthGroundwaterAndSurroundings)
{
    struct Case {
        const char *name;
        uint32_t around; // what fills the square around the tile
        int32_t radius;
        uint32_t tile;
        uint8_t growth;
        uint8_t groundwater;
        int32_t group;
        int32_t offset; // before the random byte & 7
    };
    const Case cases[] = {
        {"lone grown tree, dry", 0, 0, TERRAIN_TREES, 255, 0, 501, 0},
        {"lone grown tree, groundwater 33", 0, 0, TERRAIN_TREES, 255, 33, 501, 0},
        {"lone grown tree, groundwater 34", 0, 0, TERRAIN_TREES, 255, 34, 501, 16},
        {"lone grown tree, groundwater 40", 0, 0, TERRAIN_TREES, 255, 40, 501, 16},
        {"lone grown tree, groundwater 67", 0, 0, TERRAIN_TREES, 255, 67, 501, 16},
        {"lone grown tree, groundwater 68", 0, 0, TERRAIN_TREES, 255, 68, 501, 32},
        {"lone grown tree, groundwater 95", 0, 0, TERRAIN_TREES, 255, 95, 501, 32},
        {"grown tree, ring 1 trees", TERRAIN_TREES, 1, TERRAIN_TREES, 255, 40, 501, 16 + 8},
        {"grown tree, rings to 2", TERRAIN_TREES, 2, TERRAIN_TREES, 255, 95, 501, 48},
        {"grown tree, rings to 3", TERRAIN_TREES, 3, TERRAIN_TREES, 255, 0, 501, 56},
        {"grown tree, rock to 3", TERRAIN_ROCK, 3, TERRAIN_TREES, 255, 0, 501, 56},
        {"growing tree, dry", 0, 0, TERRAIN_TREES, 254, 0, 509, 0},
        {"growing tree, groundwater 70", TERRAIN_TREES, 3, TERRAIN_TREES, 0, 70, 509, 16},
        {"growing tree, edge code", 0, 0, TERRAIN_TREES, 10, 133, 509, 16},
        {"grown reeds all round", TERRAIN_REEDS, 1, TERRAIN_REEDS, 255, 0, 529, 0},
        {"growing reeds all round", TERRAIN_REEDS, 1, TERRAIN_REEDS, 7, 0, 508, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        square(CX, CY, c.radius, c.around);
        int32_t o = at(CX, CY);
        terrain_grid[o] = c.tile;
        vegetation_growth_grid[o] = c.growth;
        groundwater_grid[o] = c.groundwater;
        vegetation_pick_image(o);
        EXPECT_EQ(image_grid[o], picture(c.group, c.offset + (random_grid[o] & 7)));
    }
}

TEST_F(Vegetation, PicturesLeaveOtherTilesAlone)
{
    int32_t o = at(CX, CY);
    square(CX, CY, 1, TERRAIN_REEDS);
    terrain_grid[at(CX + 1, CY + 1)] = TERRAIN_WATER;
    image_grid[o] = 4321; // the shore picture of the reed setter
    vegetation_pick_image(o);
    EXPECT_EQ(image_grid[o], 4321);
    terrain_grid[o] = 0;
    vegetation_pick_image(o);
    EXPECT_EQ(image_grid[o], 4321);
    int32_t off = 0; // the corner of the grid lies outside the diamond
    image_grid[off] = 5;
    vegetation_pick_image(off);
    vegetation_pick_image(-1);
    vegetation_pick_image(MAP_GRID_CELLS);
    EXPECT_EQ(image_grid[off], 5);
}

// A cut tile gains base + 0..9 a day (a quarter more with god 0's complex and its add-on 2), stops at 255
// and shows its grown picture on that day.
TEST_F(Vegetation, DailyGrowthUntilGrown)
{
    struct Case {
        const char *name;
        uint32_t bits;
        bool bonus;
        int32_t low, high, grown_group;
    };
    const Case cases[] = {
        {"tree", TERRAIN_TREES, false, 35, 44, 501},
        {"tree, complex bonus", TERRAIN_TREES, true, 43, 55, 501},
        {"reeds", TERRAIN_REEDS, false, 25, 34, 529},
        {"reeds, complex bonus", TERRAIN_REEDS, true, 31, 42, 529},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        CityRecord &city = city_current();
        city.has_temple_complex = 0;
        if (c.bonus) {
            city.has_temple_complex = 1;
            city.temple_complex_id = 3;
            place(3, BUILD_TEMPLE_COMPLEX_FIRST, 0, 0, 0).show_days[2] = 2;
        }
        square(CX, CY, 1, c.bits);
        int32_t o = at(CX, CY);
        vegetation_growth_grid[o] = 0;
        int32_t days = 0;
        while (vegetation_growth_grid[o] < 255 && days < 20) {
            int32_t before = vegetation_growth_grid[o];
            vegetation_grow();
            days++;
            int32_t gain = vegetation_growth_grid[o] - before;
            if (vegetation_growth_grid[o] < 255) {
                EXPECT_GE(gain, c.low);
                EXPECT_LE(gain, c.high);
                EXPECT_NE(image_grid[o] / TERRAIN_GROUP_SPACING, c.grown_group);
            }
        }
        EXPECT_EQ(vegetation_growth_grid[o], 255);
        EXPECT_EQ(image_grid[o] / TERRAIN_GROUP_SPACING, c.grown_group) << "grown on the day it reaches 255";
        EXPECT_LE(days, 255 / c.low + 1);
    }
    // Add-on or god wrong: no bonus.
    CityRecord &city = city_current();
    city.has_temple_complex = 1;
    city.temple_complex_id = 3;
    for (int type : {BUILD_TEMPLE_COMPLEX_FIRST + 1, BUILD_TEMPLE_COMPLEX_FIRST}) {
        place(3, type, 0, 0, 0).show_days[2] = type == BUILD_TEMPLE_COMPLEX_FIRST ? 1 : 2;
        int32_t o = at(CX, CY);
        terrain_grid[o] = TERRAIN_TREES;
        vegetation_growth_grid[o] = 0;
        vegetation_grow();
        EXPECT_LE(vegetation_growth_grid[o], 44);
    }
}

// Each growing tile, in row order, takes one draw of the game generator and grows by its random_a_15;
// grown tiles draw nothing. The complex bonus needs add-on 2, which a complex with both add-ons has too.
TEST_F(Vegetation, GrowthTakesOneGameDrawPerGrowingTile)
{
    const struct {
        uint8_t addons;
        int32_t multiplier;
    } cases[] = {{0, 100}, {1, 100}, {2, 125}, {3, 125}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "add-ons " << int(c.addons));
        map_fixture_new(MAP_CLASS_56);
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        CityRecord &city = city_current();
        city.has_temple_complex = 1;
        city.temple_complex_id = 3;
        place(3, BUILD_TEMPLE_COMPLEX_FIRST, 0, 0, 0).show_days[2] = c.addons;
        // Row order: a growing tree, a grown tree, a growing reed tile, on three rows.
        const int32_t tree = at(CX, CY - 4), grown = at(CX, CY), reed = at(CX, CY + 4);
        terrain_grid[tree] = TERRAIN_TREES;
        terrain_grid[grown] = TERRAIN_TREES;
        terrain_grid[reed] = TERRAIN_REEDS;
        vegetation_growth_grid[tree] = 10;
        vegetation_growth_grid[reed] = 20;
        for (int32_t i = 0; i < 7; i++) // any state of the generator
            random_generate();
        const RandomState before = random_state;
        random_generate();
        const int32_t tree_gain = (random_state.random_a_15 % 10 + 35) * c.multiplier / 100;
        random_generate();
        const int32_t reed_gain = (random_state.random_a_15 % 10 + 25) * c.multiplier / 100;
        const RandomState after = random_state;
        random_state = before;

        vegetation_grow();
        EXPECT_EQ(vegetation_growth_grid[tree], 10 + tree_gain);
        EXPECT_EQ(vegetation_growth_grid[reed], 20 + reed_gain);
        EXPECT_EQ(vegetation_growth_grid[grown], 255);
        EXPECT_EQ(random_state.reg_a, after.reg_a) << "two draws, no more";
        EXPECT_EQ(random_state.reg_b, after.reg_b);
    }
}

// The pass sets a flag only for a working mill or farm with a route to a grown tile of its kind.
TEST_F(Vegetation, ReachabilityByWorkingBuildings)
{
    struct Case {
        const char *name;
        int type;
        uint8_t state;
        int16_t workers;
        bool walled;
        uint8_t trees, reeds;
    };
    const Case cases[] = {
        {"working lumber mill", BUILD_LUMBER_MILL, BUILDING_STATE_IN_USE, 4, false, 1, 0},
        {"mill without workers", BUILD_LUMBER_MILL, BUILDING_STATE_IN_USE, 0, false, 0, 0},
        {"mill not in use", BUILD_LUMBER_MILL, BUILDING_STATE_CREATED, 4, false, 0, 0},
        {"mill walled off", BUILD_LUMBER_MILL, BUILDING_STATE_IN_USE, 4, true, 0, 0},
        {"working reed farm", BUILD_REED_FARM, BUILDING_STATE_IN_USE, 4, false, 0, 1},
        {"no building", 0, 0, 0, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        std::memset(land_routing_grid, 0, sizeof(land_routing_grid));
        trees_reachable = 1;
        reeds_reachable = 1;
        terrain_grid[at(32, CY)] = TERRAIN_TREES;
        square(CX, CY - 6, 1, TERRAIN_REEDS);
        if (c.type != 0)
            place(7, c.type, 22, CY, c.workers).state = c.state;
        if (c.walled) // the whole grid column, margins included
            for (int32_t o = at(25, 0) % MAP_GRID_SIZE; o < MAP_GRID_CELLS; o += MAP_GRID_SIZE)
                land_routing_grid[o] = 255;
        vegetation_grow();
        EXPECT_EQ(trees_reachable, c.trees);
        EXPECT_EQ(reeds_reachable, c.reeds);
    }
}

// On the largest map full of grown trees the list is searched in batches; the one tree the mill reaches
// lies in the last batch.
TEST_F(Vegetation, ReachabilityAcrossListBatches)
{
    map_fixture_new(MAP_CLASS_226);
    fill_playable(TERRAIN_TREES);
    std::memset(land_routing_grid, 255, sizeof(land_routing_grid));
    land_routing_grid[at(113, 200)] = 0;
    land_routing_grid[at(114, 200)] = 0;
    place(2, BUILD_LUMBER_MILL, 113, 200, 5);
    vegetation_grow();
    EXPECT_EQ(trees_reachable, 1);
    land_routing_grid[at(114, 200)] = 255;
    vegetation_grow();
    EXPECT_EQ(trees_reachable, 0);
}

// The nearest grown tile of the kind, skipping growing tiles, tiles whose first figure already harvests
// them and shore reeds; nothing found clears the flag.
TEST_F(Vegetation, HarvestSearch)
{
    terrain_grid[at(24, CY)] = TERRAIN_TREES;
    terrain_grid[at(30, CY)] = TERRAIN_TREES;
    terrain_grid[at(21, CY)] = TERRAIN_TREES;
    vegetation_growth_grid[at(21, CY)] = 200;
    EXPECT_FALSE(vegetation_update_images(22, CY, TERRAIN_TREES)) << "flag not set";

    trees_reachable = 1;
    ASSERT_TRUE(vegetation_update_images(22, CY, TERRAIN_TREES));
    EXPECT_EQ(search_result_tile.x, 24);
    EXPECT_EQ(search_result_tile.y, CY);

    figure_array[5].type = FIG_LUMBERJACK;
    figure_grid[at(24, CY)] = 5;
    ASSERT_TRUE(vegetation_update_images(22, CY, TERRAIN_TREES));
    EXPECT_EQ(search_result_tile.x, 30);
    figure_array[5].type = FIG_REED_CUTTER; // another kind of figure does not claim the tree
    ASSERT_TRUE(vegetation_update_images(22, CY, TERRAIN_TREES));
    EXPECT_EQ(search_result_tile.x, 24);

    EXPECT_FALSE(vegetation_find_harvest_tile(22, CY, TERRAIN_TREES, 0, 0, 24, 56)) << "x1 is exclusive";
    EXPECT_EQ(trees_reachable, 0);

    reeds_reachable = 1;
    square(40, CY, 1, TERRAIN_REEDS);
    vegetation_growth_grid[at(40, CY)] = 255;
    ASSERT_TRUE(vegetation_update_images(22, CY, TERRAIN_REEDS)) << "the one reed with eight reed neighbours";
    EXPECT_EQ(search_result_tile.x, 40);
    terrain_grid[at(41, CY + 1)] = 0;
    EXPECT_FALSE(vegetation_update_images(22, CY, TERRAIN_REEDS));
    EXPECT_EQ(reeds_reachable, 0);
    reeds_reachable = 1;
    EXPECT_FALSE(vegetation_find_harvest_tile(22, CY, TERRAIN_REEDS, -100, -100, 1000, 1000))
        << "bounds are clipped to the map";
}

} // namespace
