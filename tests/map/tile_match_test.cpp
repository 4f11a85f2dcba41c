// Neighbour snapshots and the pattern matcher.
#include "map/map_grid.h"
#include "map/tile_match.h"
#include "map_fixture.h"

#include <gtest/gtest.h>

namespace
{

void snapshot_set(const char *states)
{
    for (int d = 0; d < 8; d++)
        tile_neighbour_snapshot[d] = states[d] == '#' ? 1 : 0;
}

int32_t match_at_orientation(TilePatternRow *table, int32_t rows, int32_t orientation, int32_t seed)
{
    map_view_record.orientation = orientation;
    int32_t pos = map_tiles_match_pattern(table, rows, seed, 0);
    map_view_record.orientation = 0;
    return pos;
}

} // namespace

// A road joined on one side only: each side takes its own turn of the base row, and each orientation
// its own column of that row.
TEST(TileMatch, OffsetsByOrientationFollowTheTurnedRows)
{
    struct Case {
        const char *snapshot;
        int32_t position;
        int32_t offsets[4]; // orientation 0, 2, 4, 6
    };
    const Case cases[] = {
        {"#.......", 12, {8, 11, 10, 9}},  {"..#.....", 13, {9, 8, 11, 10}},
        {"....#...", 14, {10, 9, 8, 11}},  {"......#.", 15, {11, 10, 9, 8}},
        {"#.#.....", 6, {4, 7, 6, 5}},     {"#...#...", 10, {0, 1, 0, 1}},
        {"..#...#.", 11, {1, 0, 1, 0}},    {"........", 16, {12, 12, 12, 12}},
        {"########", 1, {17, 17, 17, 17}},
    };
    for (const Case &c : cases) {
        for (int32_t k = 0; k < 4; k++) {
            SCOPED_TRACE(testing::Message() << c.snapshot << " orientation " << 2 * k);
            snapshot_set(c.snapshot);
            EXPECT_EQ(match_at_orientation(road_patterns.data(), ROAD_PATTERN_ROWS, 2 * k, 0), c.position);
            EXPECT_EQ(pattern_image_offset, c.offsets[k]);
        }
    }
}

TEST(TileMatch, WaterEdgeRowsAndVariants)
{
    map_fixture_new(MAP_CLASS_56);
    // Land on the four orthogonal sides, diagonals anything: the first row, offset 79.
    for (const char *s : {"#.#.#.#.", "########", "#?#?#?#?"}) {
        snapshot_set(s);
        for (int32_t o = 0; o < 8; o += 2) {
            EXPECT_EQ(match_at_orientation(water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS, o, 0), 1);
            EXPECT_EQ(pattern_image_offset, 79);
        }
    }
    // Water all round: the last row, 6 variants chosen by the tile's random byte, the same each time.
    snapshot_set("........");
    for (int32_t seed : {0, 5, 6, 200, 255}) {
        EXPECT_EQ(map_tiles_match_pattern(water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS, seed, 0), 47);
        EXPECT_EQ(pattern_step, seed % 6);
        map_tiles_match_pattern(water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS, seed, 0);
        EXPECT_EQ(pattern_step, seed % 6);
    }
}

TEST(TileMatch, NegativeSeedCyclesTheRowCounter)
{
    map_fixture_new(MAP_CLASS_56); // resets the counters
    snapshot_set("#.#.....");      // water row #?#?...? has 4 variants
    const int32_t expect[] = {1, 2, 3, 0, 1, 2};
    for (int32_t e : expect) {
        map_tiles_match_pattern(water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS, -1, 0);
        EXPECT_EQ(pattern_step, e);
    }
    map_pattern_counters_reset_for_new_map();
    map_tiles_match_pattern(water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS, -1, 0);
    EXPECT_EQ(pattern_step, 1);
}

TEST(TileMatch, BackwardsScanAndNoFit)
{
    snapshot_set("........");
    // The catch-all last row of the road table is the first met backwards.
    EXPECT_EQ(map_tiles_match_pattern(road_patterns.data(), ROAD_PATTERN_ROWS, 3, 1), 1);
    EXPECT_EQ(pattern_image_offset, 12);
    // No row of the wall tower table fits an empty snapshot: 0, results unchanged.
    pattern_image_offset = 77;
    pattern_extra = 5;
    EXPECT_EQ(map_tiles_match_pattern(wall_tower_patterns.data(), WALL_TOWER_PATTERN_ROWS, 0, 0), 0);
    EXPECT_EQ(pattern_image_offset, 77);
    EXPECT_EQ(pattern_extra, 5);
    // Canal extra values are the connection codes.
    snapshot_set("#.#.#.#.");
    EXPECT_EQ(map_tiles_match_pattern(canal_patterns.data(), CANAL_PATTERN_ROWS, 0, 0), 15);
    EXPECT_EQ(pattern_extra, 15);
    snapshot_set("........");
    EXPECT_EQ(map_tiles_match_pattern(canal_patterns.data(), CANAL_PATTERN_ROWS, 0, 0), 16);
    EXPECT_EQ(pattern_extra, 0);
}

// The paved road table turns its four base rows as one block: row 5 is the first base row turned once.
TEST(TileMatch, PavedRoadBlockTurnsTogether)
{
    const TilePatternRow &r = paved_road_patterns[5];
    const uint8_t states[8] = {0, 2, 1, 0, 1, 0, 1, 2};
    for (int d = 0; d < 8; d++) {
        EXPECT_EQ(r.states[d], states[d]) << d;
    }
    EXPECT_EQ(r.offsets[0], 14);
    EXPECT_EQ(r.offsets[1], 13);
    EXPECT_EQ(paved_road_patterns[2].offsets[0], 18); // second base row unturned
    EXPECT_EQ(paved_road_patterns[47].states[0], PATTERN_EITHER);
}

TEST(TileMatch, SnapshotsReadNeighboursAndTheSquareEdge)
{
    map_fixture_new(MAP_CLASS_56);
    map_current_tile = map_grid_offset(20, 20);
    terrain_grid[map_current_tile - 228] = TERRAIN_ROAD;
    terrain_grid[map_current_tile + 229] = TERRAIN_ROAD | TERRAIN_WATER;
    map_tile_snapshot_neighbours(TERRAIN_ROAD);
    EXPECT_EQ(map_tile_snapshot_count(), 2);
    EXPECT_EQ(tile_neighbour_snapshot[0], 1);
    EXPECT_EQ(tile_neighbour_snapshot[3], 1);
    map_tile_snapshot_neighbours_excluding(TERRAIN_ROAD, TERRAIN_WATER);
    EXPECT_EQ(map_tile_snapshot_count(), 1);
    map_tile_snapshot_or_bit(TERRAIN_WATER, 1);
    EXPECT_EQ(tile_neighbour_snapshot[3], 2);
    map_tile_snapshot_invert();
    EXPECT_EQ(map_tile_snapshot_count(), 6);
    map_tile_snapshot_add_walls();
    map_tile_snapshot_normalise();
    EXPECT_EQ(tile_neighbour_snapshot[1], 1);
    // A corner cell of the square: neighbours beyond it read as off-map cells.
    map_current_tile = 0;
    map_tile_snapshot_neighbours(TERRAIN_OFFMAP);
    EXPECT_EQ(map_tile_snapshot_count(), 8);
    map_current_tile = MAP_GRID_CELLS - 1;
    map_tile_snapshot_marked_rock();
    EXPECT_EQ(map_tile_snapshot_count(), 0);
}

TEST(TileMatch, RoadCrossing)
{
    map_fixture_new(MAP_CLASS_56);
    int32_t o = map_grid_offset(20, 20);
    terrain_grid[o - 228] = TERRAIN_ROAD;
    EXPECT_FALSE(map_road_crossing_at(o));
    terrain_grid[o + 1] = TERRAIN_SUBMERGED_ROAD;
    EXPECT_TRUE(map_road_crossing_at(o));
    EXPECT_FALSE(map_road_crossing_at(0));
}
