// Map geometry: size classes, bounds, row spans, the diamond, the reset and refused targets.
#include "core/random.h"
#include "map/map_clear.h"
#include "records/map_grid.h"
#include "tests/map/map_fixture.h"

#include <gtest/gtest.h>
#include <set>

TEST(MapGrid, BoundsAndSpansOfTheSmallestAndLargestMaps)
{
    struct Case {
        int32_t size_class;
        int32_t margin, edge, centre;
        int32_t first_x0, end_x0; // top map row
    };
    const Case cases[] = {
        {MAP_CLASS_56, 86, 141, 113, 27, 29},
        {MAP_CLASS_226, 1, 226, 113, 112, 114},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size_class);
        map_fixture_new(c.size_class);
        const MapViewRecord &v = map_view_record;
        EXPECT_EQ(v.map_start_x, c.margin);
        EXPECT_EQ(v.map_start_y, c.margin);
        EXPECT_EQ(v.map_end_x, c.edge);
        EXPECT_EQ(v.map_end_y, c.edge);
        EXPECT_EQ(v.map_centre_x, c.centre);
        EXPECT_EQ(v.map_centre_y, c.centre);
        EXPECT_EQ(v.map_first_tile, map_size_classes[c.size_class].start_offset);
        EXPECT_EQ(map_row_first_x[0], c.first_x0);
        EXPECT_EQ(map_row_end_x[0], c.end_x0);
        EXPECT_EQ(map_row_first_offset[0], 228 * c.margin + c.margin + c.first_x0);
        int32_t middle = c.centre - c.margin;
        EXPECT_EQ(map_row_first_x[middle], 0);
        EXPECT_EQ(map_row_end_x[middle], v.map_width);
        EXPECT_EQ(map_row_first_x[v.map_height - 1], c.first_x0);
        EXPECT_EQ(map_row_end_x[v.map_height - 1], c.end_x0);
    }
}

// Every size class: the start offset is 228 * top margin + left margin, and the row spans hold exactly
// the cells that the diamond test accepts, so whole-map passes visit every playable tile once.
TEST(MapGrid, RowSpansHoldExactlyThePlayableCellsOfEveryClass)
{
    for (int32_t k = 0; k < MAP_SIZE_CLASS_COUNT; k++) {
        SCOPED_TRACE(k);
        map_fixture_new(k);
        const MapViewRecord &v = map_view_record;
        EXPECT_EQ(map_size_classes[k].start_offset, 228 * v.map_start_y + v.map_start_x);
        EXPECT_EQ(map_size_classes[k].row_skip, 228 - v.map_width);
        for (int32_t gy = 0; gy < MAP_GRID_SIZE; gy++) {
            for (int32_t gx = 0; gx < MAP_GRID_SIZE; gx++) {
                int32_t r = gy - v.map_start_y;
                int32_t x = gx - v.map_start_x;
                bool in_span = r >= 0 && r < v.map_height && x >= map_row_first_x[r] && x < map_row_end_x[r];
                ASSERT_EQ(in_span, map_inside_playable(gx, gy)) << gx << "," << gy;
                if (in_span && x == map_row_first_x[r]) {
                    ASSERT_EQ(map_row_first_offset[r], 228 * gy + gx);
                }
            }
        }
    }
}

TEST(MapGrid, ResetMarksEveryCellOutsideTheDiamondOffMap)
{
    map_fixture_new(MAP_CLASS_226);
    // Corners of the rectangle and the ring of cells around it.
    for (int32_t o : {0, 227, 228 * 227, 51983, 229, 229 + 225, 228 * 226 + 1, 228 * 226 + 226}) {
        EXPECT_EQ(terrain_grid[o], 0x80005u) << o;
    }
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        ASSERT_EQ(vegetation_growth_grid[o], 255);
        ASSERT_EQ(terrain_grid[o], map_offset_is_offmap(o) ? 0x80005u : 0u) << o;
    }
}

TEST(MapGrid, RandomGridHoldsOneDrawPerCell)
{
    map_fixture_new(MAP_CLASS_56);
    uint32_t a = random_state.reg_a;
    uint32_t b = random_state.reg_b;
    map_grids_clear_all();
    uint32_t after_a = random_state.reg_a;
    uint32_t after_b = random_state.reg_b;
    random_state.reg_a = a;
    random_state.reg_b = b;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        random_generate();
        ASSERT_EQ(random_grid[o], random_state.random_a_15 & 0xff) << o;
    }
    EXPECT_EQ(random_state.reg_a, after_a);
    EXPECT_EQ(random_state.reg_b, after_b);
}

// The band of n = 3 holds the edge diagonal and the two inside it, in each quadrant, and nothing off-map.
TEST(MapGrid, EdgeBandOfThreeDiagonals)
{
    map_fixture_new(MAP_CLASS_56);
    struct Case {
        int32_t x, y; // tile coordinates
        bool band;
    };
    const Case cases[] = {
        {27, 0, true},
        {28, 0, true},
        {26, 0, false},
        {29, 0, false}, // top corner; cells beside are
                        // off-map
        {27, 2, true},
        {27, 3, false}, // upper left, diagonals 2 and 3
        {0, 27, true},
        {2, 27, true},
        {3, 27, false}, // west corner
        {55, 27, true},
        {53, 27, true},
        {52, 27, false}, // east corner
        {27, 55, true},
        {27, 52, false},
        {28, 53, true}, // lower right, diagonals 2 and 3
        {28, 52, false},
        {53, 28, true},
        {52, 28, false},
        {0, 0, false},
        {55, 55, false},
        {27, 27, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(map_in_edge_band(c.x + 86, c.y + 86, 3), c.band);
    }
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        if (map_offset_is_offmap(o)) {
            ASSERT_FALSE(map_in_edge_band(o % 228, o / 228, 3)) << o;
        }
    }
}

// A target beyond the 228 x 228 square (the (-2, -2) target of the route searches on the largest map)
// must be refused, not turned into an offset before the grids.
TEST(MapGrid, TargetsOutsideTheSquareAreRefused)
{
    map_fixture_new(MAP_CLASS_226);
    EXPECT_EQ(map_grid_offset_checked(-2, -2), -1);
    EXPECT_EQ(map_grid_offset_checked(-1, -1), 0);
    EXPECT_EQ(map_grid_offset_checked(226, 226), 51983);
    EXPECT_EQ(map_grid_offset_checked(227, 0), -1);
    EXPECT_EQ(map_grid_offset_checked(0, 227), -1);
    EXPECT_TRUE(map_offset_is_offmap(-1));
    EXPECT_TRUE(map_offset_is_offmap(MAP_GRID_CELLS));
    EXPECT_FALSE(map_inside_playable(-1, 113));
    EXPECT_FALSE(map_inside_playable(113, 228));
    map_fixture_new(MAP_CLASS_56);
    EXPECT_EQ(map_grid_offset_checked(-2, -2), 228 * 84 + 84);
}

// A map size read from a corrupt file would put the spans and offsets outside the square.
TEST(MapGrid, CorruptMapSizeFallsBackToTheLargestMap)
{
    const int32_t bad[][2] = {{300, 300}, {0, 56}, {56, -4}, {228, 228}};
    for (const auto &wh : bad) {
        SCOPED_TRACE(testing::Message() << wh[0] << "x" << wh[1]);
        map_view_record = MapViewRecord{};
        map_view_record.map_width = wh[0];
        map_view_record.map_height = wh[1];
        map_view_record.map_first_tile = 12345;
        EXPECT_FALSE(map_compute_bounds());
        EXPECT_EQ(map_view_record.map_width, 226);
        EXPECT_EQ(map_view_record.map_height, 226);
        EXPECT_EQ(map_view_record.map_first_tile, 229);
    }
    // A start offset that disagrees with a valid size is replaced by the derived one.
    map_view_record = MapViewRecord{};
    map_view_record.map_width = map_view_record.map_height = 56;
    map_view_record.map_first_tile = 0;
    map_view_record.map_row_skip = 7;
    EXPECT_TRUE(map_compute_bounds());
    EXPECT_EQ(map_view_record.map_first_tile, 19694);
    EXPECT_EQ(map_view_record.map_row_skip, 172);
}

// Saves and map files take their grids from the layer table: each grid once, its width right, and a
// grid of the map file is always also in the saved game.
TEST(MapGrid, LayerTableCoversEachGridOnce)
{
    std::set<const void *> seen;
    for (const MapGridLayer &l : map_grid_layers) {
        SCOPED_TRACE(l.name);
        EXPECT_TRUE(seen.insert(l.cells).second);
        EXPECT_TRUE(l.element_size == 1 || l.element_size == 2 || l.element_size == 4);
        if (l.in_map_file) {
            EXPECT_TRUE(l.in_saved_game);
        }
    }
    EXPECT_EQ(map_grid_layers[0].cells, terrain_grid);
    EXPECT_EQ(map_grid_layers[0].element_size, int32_t(sizeof(terrain_grid[0])));
}

TEST(MapGrid, ImagesFillPlayableTouchesOnlyTheDiamond)
{
    map_fixture_new(MAP_CLASS_56);
    map_images_fill_playable();
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        ASSERT_EQ(image_grid[o], map_offset_is_offmap(o) ? 0 : 6) << o;
    }
}
