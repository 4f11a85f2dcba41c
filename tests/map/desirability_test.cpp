// Desirability ring schedules and the ring adder.
#include "map/desirability.h"
#include "map/map_rings.h"
#include "map_fixture.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "sim/building_model.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>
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

namespace
{

// The daily recompute written out plainly: the grid cleared, every building in use by id, then the
// terrain sources tile by tile, every ring tile clamped after every add.
void reference_from_buildings()
{
    std::fill(std::begin(desirability_grid), std::end(desirability_grid), int8_t{0});
    for (int32_t id = 1; id <= std::min(highest_building_id, MAX_BUILDINGS - 1); id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        const BuildingModel &m = building_model_get(b.type);
        reference_add_rings(b.x, b.y, b.size, m.desirability_value, m.desirability_step_size,
                            m.desirability_step, m.desirability_range);
    }
}

void reference_model_rings(int32_t x, int32_t y, int32_t row)
{
    const BuildingModel &m = building_model_get(row);
    reference_add_rings(x, y, 1, m.desirability_value, m.desirability_step_size, m.desirability_step,
                        m.desirability_range);
}

void reference_from_terrain()
{
    for (int32_t y = 0; y < map_view_record.map_height; y++) {
        for (int32_t x = map_row_first_x[y]; x < map_row_end_x[y]; x++) {
            const int32_t o = map_row_first_offset[y] + (x - map_row_first_x[y]);
            const uint32_t t = terrain_grid[o];
            if (bitfields_grid[o] & 0x80) {
                if (t & TERRAIN_ROAD)
                    reference_model_rings(x, y, 38);
                else if (t & TERRAIN_ROCK)
                    reference_model_rings(x, y, 10);
                else
                    bitfields_grid[o] &= 0x7f;
            } else if (t & TERRAIN_PARK) {
                reference_model_rings(x, y, 39);
            } else if (t & TERRAIN_RUBBLE) {
                reference_add_rings(x, y, 1, -2, 1, 1, 2);
            }
        }
    }
}

struct Dice {
    uint32_t state;
    int32_t operator()(int32_t n)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(n));
    }
};

// A random town: model rows with values within +-spread (one in `huge` rows far beyond the clamp, 0 for
// none), buildings of every size 0..7 in use or not, some of them on or past the map edges, `stacked` of
// them piled on a few spots so that their rings saturate, and parks, rubble and plaza marks (also on
// tiles that are neither road nor rock, and on parks).
struct TownCase {
    const char *name;
    int32_t size_class;
    int32_t buildings;
    int32_t spread;
    int32_t huge;
    int32_t stacked;
    int32_t terrain_every;
};

void make_town(Dice &dice, const TownCase &c)
{
    const int32_t big[] = {101, -101, 255, -256, 100000, -100000, 2147483647, -2147483647 - 1};
    for (BuildingModel &m : g_building_models) {
        m = BuildingModel{};
        m.desirability_value = c.huge && dice(c.huge) == 0 ? big[dice(8)] : dice(2 * c.spread + 1) - c.spread;
        m.desirability_step = dice(7) - 3;
        m.desirability_step_size = dice(4);
        m.desirability_range = dice(9);
    }
    const int32_t w = map_view_record.map_width;
    const int32_t h = map_view_record.map_height;
    std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
    for (int32_t id = 1; id <= c.buildings; id++) {
        Building &b = g_buildings[id];
        b.state = dice(10) == 0 ? BUILDING_STATE_CREATED : BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(dice(240));
        b.size = static_cast<uint8_t>(dice(20) == 0 ? dice(8) : 1 + dice(4));
        const bool piled = id <= c.stacked;
        b.x = static_cast<int16_t>(piled ? 20 + 7 * dice(3) : dice(w + 16) - 8);
        b.y = static_cast<int16_t>(piled ? 20 + 7 * dice(3) : dice(h + 16) - 8);
    }
    highest_building_id = c.buildings;
    for (int32_t y = 0; y < h; y++) {
        for (int32_t x = 0; x < w; x++) {
            if (dice(c.terrain_every) != 0)
                continue;
            const int32_t o = map_grid_offset(x, y);
            const uint32_t kinds[] = {TERRAIN_PARK, TERRAIN_RUBBLE, TERRAIN_ROAD, TERRAIN_ROCK, TERRAIN_PARK};
            terrain_grid[o] |= kinds[dice(5)];
            if (dice(3) == 0)
                bitfields_grid[o] |= 0x80;
        }
    }
}

} // namespace

// The daily recompute against the plain one above, tile for tile: towns whose tiles never reach the clamp,
// towns where many do (piles of buildings, values far beyond it), sources across the map edges, model rows
// changed between two recomputes, and the terrain pass alone over a grid holding any byte. Sources are
// added in a fixed order and each add is clamped, so a tile that reaches the clamp depends on that order.
TEST(Desirability, RecomputeMatchesThePlainOrderedAdds)
{
    const TownCase cases[] = {
        {"within the clamp", MAP_CLASS_226, 3000, 4, 0, 0, 40},
        {"piles past the clamp", MAP_CLASS_226, 2500, 30, 0, 400, 25},
        {"huge values", MAP_CLASS_226, 1500, 12, 15, 0, 30},
        {"small map, edges", MAP_CLASS_56, 300, 20, 30, 60, 6},
    };
    const std::vector<BuildingModel> models(std::begin(g_building_models), std::end(g_building_models));
    for (const TownCase &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(c.size_class);
        Dice dice{static_cast<uint32_t>(c.buildings)};
        make_town(dice, c);
        for (int32_t round = 0; round < 3; round++) {
            SCOPED_TRACE(round);
            if (round == 1) {
                // The same rows with other values: nothing made for the old ones may be kept.
                // Negated in unsigned arithmetic: the lowest value stays itself instead of overflowing.
                for (BuildingModel &m : g_building_models)
                    m.desirability_value = static_cast<int32_t>(static_cast<uint32_t>(dice(3)) - 1u -
                                                                static_cast<uint32_t>(m.desirability_value));
            }
            const std::vector<uint8_t> marks(std::begin(bitfields_grid), std::end(bitfields_grid));
            std::vector<int8_t> start(MAP_GRID_CELLS);
            for (int8_t &d : start)
                d = static_cast<int8_t>(dice(256) - 128);
            const auto run = [&](bool plain) {
                std::copy(marks.begin(), marks.end(), std::begin(bitfields_grid));
                if (round == 2) {
                    // The terrain pass on its own, from any byte (as a damaged save might leave).
                    std::copy(start.begin(), start.end(), std::begin(desirability_grid));
                } else if (plain) {
                    reference_from_buildings();
                } else {
                    desirability_from_buildings();
                }
                if (plain)
                    reference_from_terrain();
                else
                    desirability_from_terrain();
                return std::make_pair(
                    std::vector<int8_t>(std::begin(desirability_grid), std::end(desirability_grid)),
                    std::vector<uint8_t>(std::begin(bitfields_grid), std::end(bitfields_grid)));
            };
            const auto expected = run(true);
            const auto got = run(false);
            for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
                ASSERT_EQ(got.first[o], expected.first[o]) << "grid offset " << o;
            ASSERT_TRUE(got.second == expected.second);
        }
    }
    std::copy(models.begin(), models.end(), std::begin(g_building_models));
    std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
    highest_building_id = 0;
}

// Three buildings on one tile add +100, +50 and -100 to their first ring: clamped after each add the ring
// ends at 0, where the plain sum would give 50; in the other order (-100 first) it ends at 50.
TEST(Desirability, RecomputeClampsInTheOrderOfTheBuildings)
{
    map_fixture_new(MAP_CLASS_56);
    const std::vector<BuildingModel> models(std::begin(g_building_models), std::end(g_building_models));
    const int32_t values[] = {100, 50, -100};
    for (int32_t i = 0; i < 3; i++)
        g_building_models[60 + i] = BuildingModel{0, values[i], 0, 1, 1, 0, 0, 0, 0, 0};
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        for (int32_t i = 0; i < 3; i++) {
            Building &b = g_buildings[reversed ? 3 - i : 1 + i];
            b.state = BUILDING_STATE_IN_USE;
            b.type = static_cast<int16_t>(60 + i);
            b.size = 1;
            b.x = 20;
            b.y = 20;
        }
        highest_building_id = 3;
        desirability_from_buildings();
        EXPECT_EQ(desirability_grid[map_grid_offset(21, 21)], reversed ? 50 : 0);
        EXPECT_EQ(desirability_grid[map_grid_offset(20, 20)], 0);
        EXPECT_EQ(desirability_grid[map_grid_offset(22, 20)], 0);
    }
    std::copy(models.begin(), models.end(), std::begin(g_building_models));
    std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
    highest_building_id = 0;
}
