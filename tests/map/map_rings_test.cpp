// Ring tables, ring queries and the square area queries.
#include "map/map_rings.h"
#include "map_fixture.h"
#include "records/map_grid.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

// Every ring is the perimeter of its square, each tile once; size 1 in row-major order, larger sizes
// clockwise from (0, -k) to (-1, -k).
TEST(MapRings, RingsArePerimetersInTheirOrder)
{
    map_fixture_new(MAP_CLASS_56);
    for (int32_t s = 1; s <= 6; s++) {
        int32_t max_k = s == 1 ? 12 : 6;
        for (int32_t k = 1; k <= max_k; k++) {
            SCOPED_TRACE(testing::Message() << "size " << s << " ring " << k);
            const FootprintRingTable &t = footprint_rings[s];
            ASSERT_EQ(map_ring_size(s, k), 4 * s + 8 * k - 4);
            std::set<std::pair<int, int>> seen;
            for (int32_t i = 0; i < t.count[k]; i++) {
                const FootprintRingEntry &e = t.entries[t.first[k] + i];
                bool on_edge = e.dx == -k || e.dy == -k || e.dx == s - 1 + k || e.dy == s - 1 + k;
                EXPECT_TRUE(on_edge && e.dx >= -k && e.dy >= -k && e.dx <= s - 1 + k && e.dy <= s - 1 + k);
                EXPECT_EQ(e.delta, e.dx + 228 * e.dy);
                EXPECT_TRUE(seen.insert({e.dx, e.dy}).second);
                if (s > 1 && i > 0) {
                    const FootprintRingEntry &p = t.entries[t.first[k] + i - 1];
                    EXPECT_EQ(std::abs(p.dx - e.dx) + std::abs(p.dy - e.dy), 1); // walked step by step
                }
            }
        }
    }
    EXPECT_EQ(map_ring_size(1, 13), 0);
    EXPECT_EQ(map_ring_size(2, 7), 0);
    EXPECT_EQ(map_ring_size(7, 1), 0);
    const FootprintRingTable &two = footprint_rings[2];
    EXPECT_EQ(two.count[1], 12);
    EXPECT_EQ(two.entries[two.first[1]].dx, 0);
    EXPECT_EQ(two.entries[two.first[1]].dy, -1);
    EXPECT_EQ(two.entries[two.first[1] + 11].dx, -1);
    EXPECT_EQ(two.entries[two.first[1] + 11].dy, -1);
    EXPECT_EQ(footprint_rings[6].count[6], 68);
    EXPECT_EQ(footprint_rings[1].entries[0].dx, -1); // row-major: first the top row from the left
    EXPECT_EQ(footprint_rings[1].entries[0].dy, -1);
}

// Tiles up to one cell beyond the rectangle count; farther ones, and cells beyond the square on the
// largest map, do not.
TEST(MapRings, OutsideTestKeepsTheOneCellBand)
{
    map_fixture_new(MAP_CLASS_226);
    const FootprintRingTable &t = footprint_rings[1];
    for (int32_t k = 1; k <= 3; k++) {
        for (int32_t i = 0; i < t.count[k]; i++) {
            const FootprintRingEntry &e = t.entries[t.first[k] + i];
            bool expect_outside = e.dx < -1 || e.dy < -1;
            EXPECT_EQ(map_ring_tile_outside(0, 0, 1, k, i), expect_outside) << k << " " << i;
        }
    }
    EXPECT_TRUE(map_ring_tile_outside(0, 0, 1, 1, 8)); // no entry 8 in ring 1
    EXPECT_TRUE(map_ring_tile_outside(0, 0, 1, 0, 0));
}

TEST(MapRings, AllTreesOrRock)
{
    map_fixture_new(MAP_CLASS_56);
    int32_t x = 27, y = 27;
    EXPECT_TRUE(map_ring_all_trees_or_rock(x, y, 0));
    EXPECT_FALSE(map_ring_all_trees_or_rock(x, y, 1));
    map_set_bits_in_square(x - 1, y - 1, 3, 0, TERRAIN_TREES);
    terrain_grid[map_grid_offset(x + 1, y + 1)] = TERRAIN_ROCK;
    EXPECT_TRUE(map_ring_all_trees_or_rock(x, y, 1));
    EXPECT_FALSE(map_ring_all_trees_or_rock(x, y, 2));
    // Near the corner only the tiles that are not outside count; the off-map cells have the tree bit.
    EXPECT_TRUE(map_ring_all_trees_or_rock(-5, -5, 1));
}

TEST(MapRings, MeadowShareIsWeightedNetShare)
{
    map_fixture_new(MAP_CLASS_56);
    int32_t x = 27, y = 27;
    EXPECT_EQ(map_ring_percent_meadow(x, y, 4), 0);
    map_set_bits_in_square(x - 4, y - 4, 9, 0, TERRAIN_MEADOW);
    EXPECT_EQ(map_ring_percent_meadow(x, y, 4), 100);
    // Ring 1 only: 6 of 8 with meadow nets 4 of 8.
    map_clear_bits_in_square(x, y, 1, 1, ~TERRAIN_MEADOW);
    map_set_bits_in_square(x - 1, y - 1, 3, 0, 0);
    for (int32_t dx = -1; dx <= 1; dx++)
        terrain_grid[map_grid_offset(x + dx, y - 1)] |= TERRAIN_MEADOW;
    for (int32_t dx : {-1, 1})
        terrain_grid[map_grid_offset(x + dx, y)] |= TERRAIN_MEADOW;
    terrain_grid[map_grid_offset(x - 1, y + 1)] |= TERRAIN_MEADOW;
    EXPECT_EQ(map_ring_share(x, y, 1, TERRAIN_MEADOW), 50);
    // Half the weight with meadow gives 0.
    terrain_grid[map_grid_offset(x - 1, y + 1)] &= ~TERRAIN_MEADOW;
    terrain_grid[map_grid_offset(x + 1, y)] &= ~TERRAIN_MEADOW;
    EXPECT_EQ(map_ring_share(x, y, 1, TERRAIN_MEADOW), 0);
}

// Ring k weighs 100 / k per tile: an outer ring of meadow counts for less than an inner one of the same
// share, as a farm's field thins out away from it.
TEST(MapRings, MeadowShareWeighsInnerRingsMore)
{
    const struct {
        std::vector<int32_t> meadow_rings;
        int32_t r;
        int32_t share;
    } cases[] = {
        {{2}, 2, 0},        // 16 x 50 with against 8 x 100 without: even
        {{1, 2}, 3, 33},    // (800 + 800 - 24 x 33) x 100 / 2392
        {{2, 3, 4}, 4, 49}, // (-800 + 800 + 792 + 800) x 100 / 3192
        {{1}, 3, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.r);
        map_fixture_new(MAP_CLASS_56);
        const int32_t x = 27, y = 27;
        for (int32_t k : c.meadow_rings)
            for (int32_t i = 0; i < 8 * k; i++)
                terrain_grid[map_grid_offset(x + square_rings[k - 1][i].dx, y + square_rings[k - 1][i].dy)] |=
                    TERRAIN_MEADOW;
        EXPECT_EQ(map_ring_share(x, y, c.r, TERRAIN_MEADOW), c.share);
    }
}

TEST(MapRings, AreaQueriesLeaveTheDecidingTile)
{
    map_fixture_new(MAP_CLASS_56);
    terrain_grid[map_grid_offset(30, 29)] |= TERRAIN_WATER;
    EXPECT_TRUE(map_any_bit_around(28, 28, 2, 1, TERRAIN_WATER));
    EXPECT_EQ(search_result_tile.x, 30);
    EXPECT_EQ(search_result_tile.y, 29);
    EXPECT_FALSE(map_any_bit_around(28, 28, 1, 1, TERRAIN_WATER));

    map_set_bits_in_square(10, 10, 2, 0, TERRAIN_MEADOW);
    EXPECT_TRUE(map_all_tiles_have_bit_around(10, 10, 2, 0, TERRAIN_MEADOW));
    EXPECT_FALSE(map_all_tiles_have_bit_around(10, 10, 2, 1, TERRAIN_MEADOW));
    EXPECT_EQ(search_result_tile.x, 9); // the first tile of the scan lacks it
    EXPECT_EQ(search_result_tile.y, 9);
    EXPECT_TRUE(map_count_bit_around_at_least(10, 10, 2, 1, TERRAIN_MEADOW, 4));
    EXPECT_FALSE(map_count_bit_around_at_least(10, 10, 2, 1, TERRAIN_MEADOW, 5));

    // Off the map: nothing to scan.
    EXPECT_TRUE(map_count_bit_around_at_least(-50, -50, 1, 2, TERRAIN_MEADOW, 0));
    EXPECT_TRUE(map_all_tiles_have_bit_around(-50, -50, 1, 2, TERRAIN_MEADOW));
    EXPECT_FALSE(map_any_bit_around(-50, -50, 1, 2, ~0u));

    int32_t except = map_grid_offset(40, 40);
    EXPECT_TRUE(map_any_empty_tile_around(40, 40, 1, 0, -1));
    EXPECT_FALSE(map_any_empty_tile_around(40, 40, 1, 0, except));
    EXPECT_TRUE(
        map_any_tile_matches_around(28, 28, 2, 1, [](uint32_t t) { return (t & TERRAIN_WATER) != 0; }));

    EXPECT_TRUE(map_any_bit_in_square(31, 29, 2, TERRAIN_WATER));
    EXPECT_FALSE(map_any_bit_in_square(32, 29, 2, TERRAIN_WATER));
    EXPECT_FALSE(map_not_all_bit_in_square(10, 10, 1, TERRAIN_MEADOW));
    EXPECT_TRUE(map_not_all_bit_in_square(10, 10, 2, TERRAIN_MEADOW));
}

// Bit setters clip to the map rectangle: the cells around it keep their off-map word.
TEST(MapRings, BitSettersStayInsideTheRectangle)
{
    map_fixture_new(MAP_CLASS_226);
    map_set_bits_in_square(0, 0, 1, 5, TERRAIN_MEADOW);
    EXPECT_EQ(terrain_grid[0], 0x80005u);
    EXPECT_EQ(terrain_grid[229] & TERRAIN_MEADOW, TERRAIN_MEADOW);
    map_clear_bits_in_square(0, 0, 1, 5, 0);
    EXPECT_EQ(terrain_grid[0], 0x80005u);
    EXPECT_EQ(terrain_grid[229], 0u);
    EXPECT_EQ(terrain_grid[229 + 5 * 228 + 6], 0x80005u & ~0u); // outside the area: untouched
}
