// Desirability ring schedules and the ring adder.
#include "map/desirability.h"
#include "map/map_rings.h"
#include "map_fixture.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "sim/building_model.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace
{

int32_t ring_of(int32_t x, int32_t y, int32_t s, int32_t tx, int32_t ty)
{
    int32_t dx = tx < x ? x - tx : (tx > x + s - 1 ? tx - (x + s - 1) : 0);
    int32_t dy = ty < y ? y - ty : (ty > y + s - 1 ? ty - (y + s - 1) : 0);
    return std::max(dx, dy);
}

} // namespace

TEST(Desirability, ScheduleStepsEveryNRings)
{
    struct Case {
        int32_t value, step_every, step, range;
        int32_t n;
        int32_t expect[6];
    };
    const Case cases[] = {
        {10, 2, -3, 5, 5, {10, 10, 7, 7, 4}},
        {8, 0, -2, 4, 4, {8, 6, 4, 2}},       // step_every <= 0: after every ring
        {5, 1, -1, 9, 6, {5, 4, 3, 2, 1, 0}}, // at most 6 rings
        {5, 1, -1, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        int32_t out[6] = {};
        ASSERT_EQ(desirability_schedule(c.value, c.step_every, c.step, c.range, out), c.n);
        for (int32_t k = 0; k < c.n; k++) {
            EXPECT_EQ(out[k], c.expect[k]) << k;
        }
    }
}

// A 1x1 and a 3x3 source on a small map: every tile gets the value of its ring, nothing beyond range.
TEST(Desirability, RingsAroundFootprints)
{
    struct Case {
        int32_t s;
        int32_t expect_by_ring[8]; // ring 0 is the footprint itself
    };
    const Case cases[] = {
        {1, {0, 10, 10, 7, 7, 4, 0, 0}},
        {3, {0, 10, 10, 7, 7, 4, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.s);
        map_fixture_new(MAP_CLASS_56);
        int32_t x = 25, y = 25;
        desirability_add_rings(x, y, c.s, 10, 2, -3, 5);
        for (int32_t ty = y - 7; ty < y + c.s + 7; ty++) {
            for (int32_t tx = x - 7; tx < x + c.s + 7; tx++) {
                int32_t k = ring_of(x, y, c.s, tx, ty);
                ASSERT_EQ(desirability_grid[map_grid_offset(tx, ty)], c.expect_by_ring[k]) << tx << "," << ty;
            }
        }
    }
    desirability_add_rings(25, 25, 0, 50, 1, 0, 6); // size 0: nothing
    EXPECT_EQ(desirability_grid[map_grid_offset(25, 24)], 10);
}

TEST(Desirability, ClampsAtBothEndsAlsoPastTheMapEdge)
{
    map_fixture_new(MAP_CLASS_226);
    const int32_t spots[][2] = {{100, 100}, {0, 0}, {225, 225}};
    for (const auto &p : spots) {
        SCOPED_TRACE(testing::Message() << p[0] << "," << p[1]);
        int32_t o = map_grid_offset(p[0], p[1]);
        desirability_grid[o] = 90;
        desirability_add_ring(p[0] - 1, p[1] - 1, 1, 1, 30);
        EXPECT_EQ(desirability_grid[o], 100);
        desirability_grid[o] = -90;
        desirability_add_ring(p[0] - 1, p[1] - 1, 1, 1, -30);
        EXPECT_EQ(desirability_grid[o], -100);
    }
    // A ring reaching past the corner touches the one-cell band and nothing beyond the square.
    std::fill(std::begin(desirability_grid), std::end(desirability_grid), 0);
    desirability_add_rings(0, 0, 2, 40, 1, 0, 6);
    EXPECT_EQ(desirability_grid[0], 40); // cell (-1, -1)
    EXPECT_EQ(desirability_grid[229 + 7], 40);
    EXPECT_EQ(desirability_grid[229 + 8], 0);
    int32_t changed = 0;
    for (int8_t d : desirability_grid)
        changed += d != 0;
    EXPECT_EQ(changed, 9 * 9 - 4 + 0); // rows/cols -1..7 minus the 2x2 footprint
}

TEST(Desirability, TerrainSources)
{
    map_fixture_new(MAP_CLASS_56);
    int32_t rubble = map_grid_offset(20, 20);
    terrain_grid[rubble] = TERRAIN_RUBBLE;
    int32_t plain_plaza = map_grid_offset(40, 40);
    bitfields_grid[plain_plaza] = 0x80;
    int32_t park = map_grid_offset(30, 20);
    terrain_grid[park] = TERRAIN_PARK;
    g_building_models[39].desirability_value = 6;
    g_building_models[39].desirability_step_size = 1;
    g_building_models[39].desirability_step = -3;
    g_building_models[39].desirability_range = 2;
    desirability_from_terrain();
    EXPECT_EQ(desirability_grid[map_grid_offset(21, 20)], -2);
    EXPECT_EQ(desirability_grid[map_grid_offset(22, 22)], -1);
    EXPECT_EQ(desirability_grid[map_grid_offset(23, 20)], 0);
    EXPECT_EQ(desirability_grid[map_grid_offset(30, 21)], 6);
    EXPECT_EQ(desirability_grid[map_grid_offset(32, 20)], 3);
    EXPECT_EQ(bitfields_grid[plain_plaza], 0); // a plaza mark off road and rock is dropped
    g_building_models[39] = BuildingModel{};
}

// The daily recompute starts from a clear grid and takes only buildings in use, each with its type's row.
TEST(Desirability, FromBuildingsUsesLiveBuildingsOnly)
{
    map_fixture_new(MAP_CLASS_56);
    std::fill(std::begin(desirability_grid), std::end(desirability_grid), int8_t{50});
    auto put = [](int32_t id, uint8_t state, int16_t type, int16_t x, int16_t y, uint8_t size) {
        Building &b = g_buildings[id];
        b = Building{};
        b.state = state;
        b.type = type;
        b.x = x;
        b.y = y;
        b.size = size;
        b.grid_offset = map_grid_offset(x, y);
        highest_building_id = std::max(highest_building_id, id);
    };
    g_building_models[60] = BuildingModel{0, 8, -2, 1, 3, 0, 0, 0, 0, 0};
    g_building_models[61] = BuildingModel{0, -6, 2, 2, 4, 0, 0, 0, 0, 0};
    put(1, BUILDING_STATE_IN_USE, 60, 10, 10, 2);
    put(2, BUILDING_STATE_IN_USE, 61, 30, 30, 1);
    put(3, BUILDING_STATE_CREATED, 60, 40, 10, 1);  // not live until the sweep
    put(4, BUILDING_STATE_IN_USE, 60, -20, 500, 6); // position from a damaged save: nothing on the map
    desirability_from_buildings();
    EXPECT_EQ(desirability_grid[map_grid_offset(10, 10)], 0);
    EXPECT_EQ(desirability_grid[map_grid_offset(12, 11)], 8);
    EXPECT_EQ(desirability_grid[map_grid_offset(13, 13)], 6);
    EXPECT_EQ(desirability_grid[map_grid_offset(14, 7)], 4);
    EXPECT_EQ(desirability_grid[map_grid_offset(15, 10)], 0);
    EXPECT_EQ(desirability_grid[map_grid_offset(31, 31)], -6);
    EXPECT_EQ(desirability_grid[map_grid_offset(32, 30)], -6);
    EXPECT_EQ(desirability_grid[map_grid_offset(33, 30)], -4);
    EXPECT_EQ(desirability_grid[map_grid_offset(34, 34)], -4);
    EXPECT_EQ(desirability_grid[map_grid_offset(40, 9)], 0);
    for (int32_t id = 1; id <= 4; id++)
        g_buildings[id] = Building{};
    highest_building_id = 0;
    g_building_models[60] = g_building_models[61] = BuildingModel{};
}

namespace
{

// The rings of a source as the ring tables list them, one tile at a time: the reference for the adder,
// which writes all rings of a source inside the map row by row.
void reference_add_rings(int32_t x, int32_t y, int32_t s, int32_t value, int32_t step_every, int32_t step,
                         int32_t range)
{
    int32_t values[DESIRABILITY_MAX_RANGE];
    const int32_t n = s > 0 ? desirability_schedule(value, step_every, step, range, values) : 0;
    for (int32_t k = 1; k <= n; k++) {
        for (int32_t i = 0; i < map_ring_size(s, k); i++) {
            if (map_ring_tile_outside(x, y, s, k, i))
                continue;
            const FootprintRingEntry &e = footprint_rings[s].entries[footprint_rings[s].first[k] + i];
            int8_t &tile = desirability_grid[map_grid_offset(x + e.dx, y + e.dy)];
            tile = static_cast<int8_t>(std::clamp<int64_t>(int64_t{tile} + values[k - 1], -100, 100));
        }
    }
}

} // namespace

// Seeded random sources of every size and range, inside the map and across its edges, with values far
// beyond the clamp and a grid holding any byte (as a damaged save might): the adder must leave exactly
// the grid the ring tables give, tile for tile, source after source.
TEST(Desirability, AllRingsOfASourceMatchTheRingTables)
{
    map_fixture_new(MAP_CLASS_226);
    std::vector<int8_t> reference(MAP_GRID_CELLS);
    uint32_t dice = 7;
    const auto next = [&dice](int32_t n) {
        dice = dice * 1103515245u + 12345u;
        return static_cast<int32_t>((dice >> 8) % static_cast<uint32_t>(n));
    };
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        desirability_grid[o] = static_cast<int8_t>(next(256) - 128);
    std::copy(std::begin(desirability_grid), std::end(desirability_grid), reference.begin());
    const int32_t big_values[] = {300, -300, 100000, -100000, 2147483647, -2147483647 - 1};
    for (int32_t source = 0; source < 3000; source++) {
        const int32_t s = 1 + next(7); // 7: no ring table, nothing written
        const int32_t x = next(240) - 8;
        const int32_t y = next(240) - 8;
        const int32_t value = next(10) == 0 ? big_values[next(6)] : next(61) - 30;
        const int32_t step_every = next(4);
        const int32_t step = next(21) - 10;
        const int32_t range = next(9);
        SCOPED_TRACE(testing::Message() << "source " << source << " size " << s << " at " << x << "," << y
                                        << " value " << value << " range " << range);
        std::copy(reference.begin(), reference.end(), std::begin(desirability_grid));
        desirability_add_rings(x, y, s, value, step_every, step, range);
        std::vector<int8_t> got(std::begin(desirability_grid), std::end(desirability_grid));
        std::copy(reference.begin(), reference.end(), std::begin(desirability_grid));
        reference_add_rings(x, y, s, value, step_every, step, range);
        reference.assign(std::begin(desirability_grid), std::end(desirability_grid));
        ASSERT_TRUE(got == reference);
    }
}
