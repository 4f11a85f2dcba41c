// Neighbour snapshots and the pattern matcher.
#include "map/map_directions.h"
#include "map/tile_match.h"
#include "map_fixture.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"

#include <gtest/gtest.h>
#include <vector>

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

// The system's own tables find their first fitting row through a table by snapshot; a copy of the same
// rows is matched row by row. Both give the same row, picture offset and extra for every snapshot.
TEST(TileMatch, OwnTablesMatchAsTheirRowsDo)
{
    const struct {
        const char *what;
        TilePatternRow *table;
        int32_t rows;
    } tables[] = {
        {"water edge", water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS},
        {"wall", wall_patterns.data(), WALL_PATTERN_ROWS},
        {"wall tower", wall_tower_patterns.data(), WALL_TOWER_PATTERN_ROWS},
        {"rock", rock_patterns.data(), ROCK_PATTERN_ROWS},
        {"groundwater edge", groundwater_edge_patterns.data(), GROUNDWATER_EDGE_PATTERN_ROWS},
        {"road", road_patterns.data(), ROAD_PATTERN_ROWS},
        {"paved road", paved_road_patterns.data(), PAVED_ROAD_PATTERN_ROWS},
        {"canal", canal_patterns.data(), CANAL_PATTERN_ROWS},
    };
    for (const auto &t : tables) {
        std::vector<TilePatternRow> copy(t.table, t.table + t.rows);
        for (int32_t mask = 0; mask < 256; mask++) {
            SCOPED_TRACE(testing::Message() << t.what << " snapshot " << mask);
            for (int d = 0; d < 8; d++)
                tile_neighbour_snapshot[d] = (mask >> d) & 1 ? 1 + d : 0;
            const int32_t own = match_at_orientation(t.table, t.rows, 2, 0);
            const int32_t own_offset = pattern_image_offset, own_extra = pattern_extra;
            EXPECT_EQ(match_at_orientation(copy.data(), t.rows, 2, 0), own);
            if (own) {
                EXPECT_EQ(pattern_image_offset, own_offset);
                EXPECT_EQ(pattern_extra, own_extra);
            }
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

// Rows that decide how a wall turns, how a shore meets land and how a flood-plain edge bends, each in all
// four orientations (the first row that fits wins, so a row moved or retyped shows here).
TEST(TileMatch, RowsThatShapeWallsShoresAndFloodPlainEdges)
{
    struct Case {
        const char *what;
        TilePatternRow *table;
        int32_t rows;
        const char *snapshot;
        int32_t position;
        int32_t offsets[4]; // orientation 0, 2, 4, 6
    };
    const Case cases[] = {
        {"wall alone", wall_patterns.data(), WALL_PATTERN_ROWS, "#.#.#.#.", 1, {26, 26, 26, 26}},
        {"wall in a diagonal run", wall_patterns.data(), WALL_PATTERN_ROWS, ".#...#..", 37, {17, 18, 17, 18}},
        {"wall end beside a corner", wall_patterns.data(), WALL_PATTERN_ROWS, "#....#..", 24, {25, 22, 1, 4}},
        {"wall with one gap turned", wall_patterns.data(), WALL_PATTERN_ROWS, "..#.#.#.", 3, {16, 15, 10, 5}},
        {"shore on three corners",
         water_edge_patterns.data(),
         WATER_EDGE_PATTERN_ROWS,
         ".#.#.#..",
         33,
         {60, 59, 58, 61}},
        {"shore on one side and a corner",
         water_edge_patterns.data(),
         WATER_EDGE_PATTERN_ROWS,
         "#..#....",
         20,
         {69, 66, 63, 72}},
        {"shore on two sides",
         water_edge_patterns.data(),
         WATER_EDGE_PATTERN_ROWS,
         "#.#.....",
         8,
         {32, 28, 24, 36}},
        {"flood-plain edge, two sides",
         groundwater_edge_patterns.data(),
         GROUNDWATER_EDGE_PATTERN_ROWS,
         "#.#.....",
         12,
         {1, 7, 5, 3}},
        {"flood-plain edge, two sides turned",
         groundwater_edge_patterns.data(),
         GROUNDWATER_EDGE_PATTERN_ROWS,
         "..#.#...",
         13,
         {3, 1, 7, 5}},
        {"flood-plain edge, one side",
         groundwater_edge_patterns.data(),
         GROUNDWATER_EDGE_PATTERN_ROWS,
         "#.......",
         16,
         {0, 6, 4, 2}},
        {"flood-plain edge, two corners",
         groundwater_edge_patterns.data(),
         GROUNDWATER_EDGE_PATTERN_ROWS,
         ".#...#..",
         20,
         {12, 13, 12, 13}},
        {"flood-plain edge, three sides",
         groundwater_edge_patterns.data(),
         GROUNDWATER_EDGE_PATTERN_ROWS,
         "#.#.#...",
         2,
         {14, 14, 14, 14}},
    };
    for (const Case &c : cases) {
        for (int32_t k = 0; k < 4; k++) {
            SCOPED_TRACE(testing::Message() << c.what << " orientation " << 2 * k);
            snapshot_set(c.snapshot);
            EXPECT_EQ(match_at_orientation(c.table, c.rows, 2 * k, 0), c.position);
            EXPECT_EQ(pattern_image_offset, c.offsets[k]);
        }
    }
    // The flood-plain rows of full edges have six variants, picked by the tile's random byte.
    snapshot_set("#.#.#...");
    map_tiles_match_pattern(groundwater_edge_patterns.data(), GROUNDWATER_EDGE_PATTERN_ROWS, 11, 0);
    EXPECT_EQ(pattern_step, 5);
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

namespace
{

int32_t put_building(int32_t id, int32_t type, int32_t x, int32_t y)
{
    Building &b = g_buildings[id];
    b = Building{};
    b.state = BUILDING_STATE_IN_USE;
    b.type = static_cast<int16_t>(type);
    b.x = static_cast<int16_t>(x);
    b.y = static_cast<int16_t>(y);
    b.grid_offset = map_grid_offset(x, y);
    building_grid[b.grid_offset] = static_cast<int16_t>(id);
    terrain_grid[b.grid_offset] |= TERRAIN_BUILDING;
    return id;
}

} // namespace

TEST(TileMatch, GatehousesAcrossTheLine)
{
    map_fixture_new(MAP_CLASS_56);
    map_current_tile = map_grid_offset(20, 20);
    int32_t north = put_building(1, BUILD_STONE_GATEHOUSE, 20, 19);
    int32_t east = put_building(2, BUILD_STONE_GATEHOUSE, 21, 20);
    int32_t south = put_building(3, 60, 20, 21); // a temple is no gatehouse
    for (int32_t id : {north, east, south})
        terrain_grid[g_buildings[id].grid_offset] |= TERRAIN_WALL_BUILDING;
    g_buildings[north].sub_type = 1;
    g_buildings[east].sub_type = 1; // runs north-south: does not join an east neighbour
    g_buildings[south].sub_type = 1;
    for (int32_t &e : tile_neighbour_snapshot)
        e = 0;
    tile_neighbour_snapshot[6] = 5;
    map_tile_snapshot_gatehouses();
    EXPECT_EQ(tile_neighbour_snapshot[0], 1);
    EXPECT_EQ(tile_neighbour_snapshot[2], 0);
    EXPECT_EQ(tile_neighbour_snapshot[4], 0);
    EXPECT_EQ(tile_neighbour_snapshot[6], 5); // left as it was
    EXPECT_TRUE(map_tile_snapshot_wall_buildings());
    EXPECT_NE(tile_neighbour_snapshot[2], 0);
    g_buildings[1] = g_buildings[2] = g_buildings[3] = Building{};
}

TEST(TileMatch, CanalLinks)
{
    map_fixture_new(MAP_CLASS_56);
    int32_t t = map_grid_offset(20, 20);
    map_current_tile = t;
    // Canal north and south; the south one is under a road, which cuts it off unless a diagonal road
    // on that side carries the canal past.
    terrain_grid[t - 228] = TERRAIN_CANAL;
    terrain_grid[t + 228] = TERRAIN_CANAL | TERRAIN_ROAD;
    map_tile_snapshot_canal_links();
    EXPECT_EQ(tile_neighbour_snapshot[0], 1);
    EXPECT_EQ(tile_neighbour_snapshot[4], 0);
    terrain_grid[t + 227] = TERRAIN_ROAD;
    map_tile_snapshot_canal_links();
    EXPECT_EQ(tile_neighbour_snapshot[4], 1);
    // The tile itself a road: a canal links only when not road-like and a road runs beside the line.
    terrain_grid[t] = TERRAIN_ROAD | TERRAIN_CANAL;
    map_tile_snapshot_canal_links();
    EXPECT_EQ(tile_neighbour_snapshot[0], 0);
    terrain_grid[t - 1] = TERRAIN_ROAD;
    map_tile_snapshot_canal_links();
    EXPECT_EQ(tile_neighbour_snapshot[0], 1);
    EXPECT_EQ(tile_neighbour_snapshot[4], 0);
    // Flood plain: orthogonal water counts.
    terrain_grid[t] = TERRAIN_FLOODPLAIN | TERRAIN_CANAL;
    terrain_grid[t + 1] = TERRAIN_WATER;
    map_tile_snapshot_canal_links();
    EXPECT_EQ(tile_neighbour_snapshot[2], 1);
    // A water lift east of the tile joins when its orientation byte is odd.
    terrain_grid[t] = TERRAIN_CANAL;
    terrain_grid[t + 1] = 0;
    int32_t lift = put_building(4, BUILD_WATERLIFT, 21, 20);
    g_buildings[lift].variant = 0;
    map_tile_snapshot_canal_links();
    EXPECT_EQ(tile_neighbour_snapshot[2], 0);
    g_buildings[lift].variant = 3;
    map_tile_snapshot_canal_links();
    EXPECT_EQ(tile_neighbour_snapshot[2], 1);
    // A road through the tile that goes on past it, on the side away from the lift, keeps the lift out;
    // a road on the tile alone, or on the far side alone, does not.
    const struct {
        uint32_t tile, far_side;
        int32_t linked;
    } roads[] = {{TERRAIN_ROAD, TERRAIN_ROAD, 0}, {TERRAIN_ROAD, 0, 1}, {0, TERRAIN_ROAD, 1}};
    for (const auto &r : roads) {
        SCOPED_TRACE(testing::Message() << "tile " << r.tile << " far side " << r.far_side);
        terrain_grid[t] = TERRAIN_CANAL | r.tile;
        terrain_grid[t - 1] = r.far_side;
        map_tile_snapshot_canal_links();
        EXPECT_EQ(tile_neighbour_snapshot[2], r.linked);
    }
    g_buildings[lift] = Building{};
}

// A canal under a road beside a tile without road links only through a road on one of the two diagonals
// on its own side; a road on a diagonal of the far side does not carry it.
TEST(TileMatch, CanalUnderARoadLinksThroughTheDiagonalsOnItsSide)
{
    const int32_t NE = 1, SE = 3, SW = 5, NW = 7;
    const struct {
        int side;     // direction of the canal under the road
        int diagonal; // direction of the one diagonal road
        int32_t linked;
    } cases[] = {
        {0, NW, 1}, {0, NE, 1}, {0, SE, 0}, {2, NE, 1}, {2, SE, 1}, {2, SW, 0},
        {4, SE, 1}, {4, SW, 1}, {4, NW, 0}, {6, SW, 1}, {6, NW, 1}, {6, NE, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " diagonal " << c.diagonal);
        map_fixture_new(MAP_CLASS_56);
        const int32_t t = map_grid_offset(20, 20);
        map_current_tile = t;
        terrain_grid[t] = TERRAIN_CANAL;
        terrain_grid[t + route_direction_offsets[static_cast<size_t>(c.side)]] = TERRAIN_CANAL | TERRAIN_ROAD;
        terrain_grid[t + route_direction_offsets[static_cast<size_t>(c.diagonal)]] = TERRAIN_ROAD;
        map_tile_snapshot_canal_links();
        EXPECT_EQ(tile_neighbour_snapshot[c.side], c.linked);
    }
}

TEST(TileMatch, RoadLinksCountFerriesAndNoAccess)
{
    map_fixture_new(MAP_CLASS_56);
    int32_t t = map_grid_offset(20, 20);
    terrain_grid[t - 228] = TERRAIN_ROAD;
    terrain_grid[t + 228] = TERRAIN_SUBMERGED_ROAD;
    put_building(5, BUILD_FERRY, 21, 20);
    put_building(6, 60, 19, 20);
    tile_neighbour_snapshot[1] = 9;
    EXPECT_EQ(map_road_links_orthogonal(t), 3);
    EXPECT_EQ(tile_neighbour_snapshot[2], 1);
    EXPECT_EQ(tile_neighbour_snapshot[6], 0);
    EXPECT_EQ(tile_neighbour_snapshot[1], 9);
    // A no-access tile in the west links like the ferry landing.
    g_buildings[6].type = BUILD_NO_ACCESS;
    EXPECT_EQ(map_road_links_orthogonal(t), 4);
    EXPECT_EQ(tile_neighbour_snapshot[6], 1);
    g_buildings[5] = g_buildings[6] = Building{};
}
