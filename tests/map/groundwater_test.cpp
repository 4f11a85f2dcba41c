// Groundwater values by distance and climate, edge codes at the shore, and the open-water bit of rivers.
#include "map/groundwater.h"
#include "map/tile_match.h"
#include "map_fixture.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "sim/flood.h"

#include <gtest/gtest.h>

namespace
{

class Groundwater : public testing::Test
{
  protected:
    void SetUp() override
    {
        saved_climate_ = scenario_record.climate;
        map_fixture_new(MAP_CLASS_56);
    }
    void TearDown() override
    {
        scenario_record.climate = saved_climate_;
        map_view_record.orientation = 0;
    }
    static int32_t at(int32_t x, int32_t y)
    {
        return map_grid_offset(x, y);
    }
    static void column(int32_t x, uint32_t bits)
    {
        for (int32_t y = 0; y < map_view_record.map_height; y++)
            if (!(terrain_grid[at(x, y)] & TERRAIN_OFFMAP))
                terrain_grid[at(x, y)] |= bits;
    }
    static void rows(int32_t y0, int32_t count, uint32_t bits)
    {
        for (int32_t y = y0; y < y0 + count; y++)
            for (int32_t x = 0; x < map_view_record.map_width; x++)
                if (!(terrain_grid[at(x, y)] & TERRAIN_OFFMAP))
                    terrain_grid[at(x, y)] |= bits;
    }
    static void update_all()
    {
        map_groundwater_update(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
    }

  private:
    uint8_t saved_climate_ = 0;
};

TEST(GroundwaterFalloff, Formula)
{
    struct Case {
        int32_t a, b, expected;
    };
    const Case cases[] = {
        {0, 12, 95},  {4, 12, 63},  {11, 12, 7}, {12, 12, -1},
        {30, 12, -1}, {-5, 12, 95}, {0, 8, 63},  {2, 8, 47},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b);
        EXPECT_EQ(groundwater_falloff(c.a, c.b), c.expected);
    }
    EXPECT_EQ(groundwater_reach(0), 46);
    EXPECT_EQ(groundwater_reach(1), 16);
    EXPECT_EQ(groundwater_reach(2), 8);
    EXPECT_EQ(groundwater_reach(9), 16) << "an unknown climate byte from a file";
}

TEST_F(Groundwater, NearestRingSkipsOffMapAndHonoursTheCount)
{
    terrain_grid[at(31, 26)] |= TERRAIN_WATER; // ring 3 of (28, 28)
    EXPECT_EQ(map_nearest_ring_with(28, 28, TERRAIN_WATER, 16), 3);
    EXPECT_EQ(map_nearest_ring_with(28, 28, TERRAIN_WATER, 4), 3);
    EXPECT_EQ(map_nearest_ring_with(28, 28, TERRAIN_WATER, 3), -1) << "rings 1..count - 1 only";
    EXPECT_EQ(map_nearest_ring_with(28, 28, TERRAIN_WATER, 1), -1);
    EXPECT_EQ(map_nearest_ring_with(28, 28, TERRAIN_WATER, -7), -1);
    // Cells beyond the diamond carry the water bit but never count; the corner of the rectangle and the
    // cells around it stay inside the 228 x 228 square even on the largest map.
    EXPECT_EQ(map_nearest_ring_with(0, 0, TERRAIN_WATER, 3), -1);
    map_fixture_new(MAP_CLASS_226);
    EXPECT_EQ(map_nearest_ring_with(0, 0, TERRAIN_WATER, 40), -1);
    EXPECT_EQ(map_nearest_ring_with(225, 225, TERRAIN_WATER, 40), -1);
}

// Values by climate and distance from a straight water or flood-plain edge at column 10.
TEST_F(Groundwater, ValueByClimateAndDistance)
{
    struct Case {
        uint8_t climate;
        uint32_t feature;
        int32_t x;
        int32_t expected;
    };
    const Case cases[] = {
        {1, TERRAIN_WATER, 11, 95}, // the shore: above 90, no edge code
        {1, TERRAIN_WATER, 13, 95},      {1, TERRAIN_WATER, 20, 47},      {1, TERRAIN_WATER, 25, 7},
        {1, TERRAIN_WATER, 26, 0},       {7, TERRAIN_WATER, 20, 47}, // unknown climate: reach 16
        {2, TERRAIN_WATER, 12, 47},      {2, TERRAIN_WATER, 17, 7},       {2, TERRAIN_WATER, 18, 0},
        {0, TERRAIN_WATER, 40, 95},      {1, TERRAIN_FLOODPLAIN, 11, 63}, {1, TERRAIN_FLOODPLAIN, 12, 55},
        {1, TERRAIN_FLOODPLAIN, 17, 15}, {1, TERRAIN_FLOODPLAIN, 18, 0},  {1, TERRAIN_REEDS, 12, 55},
        {1, TERRAIN_FLOODPLAIN, 10, 0}, // the flood plain itself
        {1, TERRAIN_WATER, 10, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "climate " << int(c.climate) << " feature " << c.feature << " x " << c.x);
        map_fixture_new(MAP_CLASS_56);
        scenario_record.climate = c.climate;
        column(10, c.feature);
        int32_t o = at(c.x, 28);
        terrain_grid[o] |= TERRAIN_GROUNDWATER * (c.expected == 0); // a stale bit must go
        update_all();
        EXPECT_EQ(groundwater_grid[o], c.expected);
        EXPECT_EQ((terrain_grid[o] & TERRAIN_GROUNDWATER) != 0, c.expected != 0);
    }
}

// Land pinched between water (or flood-bank tiles) on opposite sides gets the full value.
TEST_F(Groundwater, PinchedLandIsFull)
{
    struct Case {
        const char *name;
        int32_t ax, ay, bx, by;
        bool bank;
    };
    const Case cases[] = {
        {"water north and south", 28, 27, 28, 29, false},
        {"water west and east", 27, 28, 29, 28, false},
        {"banks north and south", 28, 27, 28, 29, true},
        {"banks west and east", 27, 28, 29, 28, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        scenario_record.climate = 1;
        int32_t a = at(c.ax, c.ay);
        int32_t b = at(c.bx, c.by);
        flood_tiles_reset();
        if (c.bank) {
            terrain_grid[at(28, 33)] |= TERRAIN_FLOODPLAIN; // some groundwater to start from
            flood_tile_record_file(a, FLOOD_LEVELS, false);
            flood_tile_record_file(b, FLOOD_LEVELS, false);
        } else {
            terrain_grid[a] |= TERRAIN_WATER;
            terrain_grid[b] |= TERRAIN_WATER;
        }
        update_all();
        EXPECT_EQ(groundwater_grid[at(28, 28)], 100);
        flood_tiles_reset();
    }
}

// A tile of value 41..90 beside water takes an edge code, made as for view orientation 0; a tile beside
// such a code is not counted as wet by it.
TEST_F(Groundwater, EdgeCodesBesideWater)
{
    int32_t results[2] = {};
    for (int32_t orientation : {0, 2}) {
        SCOPED_TRACE(orientation);
        map_fixture_new(MAP_CLASS_56);
        map_view_record.orientation = orientation;
        scenario_record.climate = 2;
        column(10, TERRAIN_WATER);
        int32_t shore = at(11, 28);
        terrain_grid[shore] |= TERRAIN_MEADOW;
        terrain_grid[at(12, 28)] |= TERRAIN_MEADOW;
        update_all();
        EXPECT_GE(groundwater_grid[shore], 128) << "55 from the distance, then the edge code";
        EXPECT_LT(groundwater_grid[shore], 128 + 14);
        EXPECT_EQ(terrain_grid[shore] & TERRAIN_MEADOW, 0u);
        EXPECT_EQ(groundwater_grid[at(12, 28)], 47);
        EXPECT_NE(terrain_grid[at(12, 28)] & TERRAIN_MEADOW, 0u);
        EXPECT_EQ(map_view_record.orientation, orientation);
        results[orientation / 2] = groundwater_grid[shore];
    }
    EXPECT_EQ(results[0], results[1]) << "codes do not depend on the view";
}

// Regression: the pinched test took the map's border for water while the edge codes took it for dry
// ground, so a shore tile on the border became full groundwater. Now it gets the code an inner tile with
// the same water beside it gets.
TEST_F(Groundwater, TheMapBorderIsNoWater)
{
    scenario_record.climate = 2;
    column(1, TERRAIN_WATER);
    column(12, TERRAIN_WATER);
    const int32_t border = at(0, 28);
    const int32_t inner = at(11, 28);
    ASSERT_EQ(terrain_grid[border] & TERRAIN_OFFMAP, 0u);
    update_all();
    EXPECT_GE(groundwater_grid[border], 128) << "an edge code, not full groundwater";
    EXPECT_EQ(groundwater_grid[border], groundwater_grid[inner]);
}

// A clipped rectangle leaves everything outside it alone.
TEST_F(Groundwater, UpdateStaysInItsRectangle)
{
    scenario_record.climate = 1;
    column(10, TERRAIN_WATER);
    groundwater_grid[at(20, 20)] = 33;
    map_groundwater_update(15, 25, 100, 30);
    EXPECT_EQ(groundwater_grid[at(20, 20)], 33);
    EXPECT_EQ(groundwater_grid[at(20, 28)], 47);
    map_groundwater_update(-50, -50, 500, 500); // clipped, no read or write outside the grids
    EXPECT_EQ(groundwater_grid[at(20, 20)], 47);
}

// Rivers along rows 24.. (or columns 24.. running north-south): three tiles wide none stays open, four
// wide the two middle rows (columns) do, except where a 3 x 3 square holds flood plain.
TEST_F(Groundwater, OpenWaterOfRivers)
{
    struct Case {
        const char *name;
        int32_t width;
        bool plain;
        bool north_south;
    };
    const Case cases[] = {{"three wide", 3, false, false},
                          {"four wide", 4, false, false},
                          {"four wide, flood plain", 4, true, false},
                          {"three wide north-south", 3, false, true},
                          {"four wide north-south, flood plain", 4, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        // (across, along) as tile coordinates of the river's direction.
        const auto tile = [&c](int32_t across, int32_t along) {
            return c.north_south ? at(across, along) : at(along, across);
        };
        if (c.north_south) {
            for (int32_t x = 24; x < 24 + c.width; x++)
                column(x, TERRAIN_WATER);
        } else {
            rows(24, c.width, TERRAIN_WATER);
        }
        if (c.plain)
            terrain_grid[tile(24, 28)] |= TERRAIN_FLOODPLAIN;
        terrain_grid[at(28, 10)] |= TERRAIN_OPEN_WATER; // dry land loses a stale bit
        map_current_tile = 1234;
        map_open_water_update(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
        EXPECT_EQ(map_current_tile, 1234);
        EXPECT_EQ(terrain_grid[at(28, 10)] & TERRAIN_OPEN_WATER, 0u);
        for (int32_t across = 22; across <= 29; across++) {
            for (int32_t along = 18; along <= 38; along++) {
                bool middle = c.width == 4 && (across == 25 || across == 26);
                bool gap = c.plain && along >= 27 && along <= 29;
                SCOPED_TRACE(testing::Message() << across << " across, " << along << " along");
                EXPECT_EQ((terrain_grid[tile(across, along)] & TERRAIN_OPEN_WATER) != 0, middle && !gap);
            }
        }
    }
}

// Thinning keeps a 2 x 2 block and removes a tile whose row holds no other open water.
TEST_F(Groundwater, ThinRemovesSpursOnly)
{
    for (int32_t y = 28; y <= 29; y++)
        for (int32_t x = 28; x <= 29; x++)
            terrain_grid[at(x, y)] |= TERRAIN_WATER | TERRAIN_OPEN_WATER;
    terrain_grid[at(28, 27)] |= TERRAIN_WATER | TERRAIN_OPEN_WATER; // a spur sticking north
    map_open_water_thin(28, 28);
    EXPECT_EQ(terrain_grid[at(28, 27)] & TERRAIN_OPEN_WATER, 0u);
    for (int32_t y = 28; y <= 29; y++)
        for (int32_t x = 28; x <= 29; x++)
            EXPECT_NE(terrain_grid[at(x, y)] & TERRAIN_OPEN_WATER, 0u);
    map_open_water_thin(0, 0); // the corner: clipped at the rectangle
}

// Inside a wide stretch of open water, two dry tiles around a tile leave it two runs of open neighbours.
// Only a run of exactly two, closed by dry tiles on both ends, thins the tile away; runs of one or three
// keep it. Every tile keeps a full row and column here, so only the run test can decide.
TEST_F(Groundwater, ThinningDropsATileWithARunOfExactlyTwoOpenNeighbours)
{
    struct Case {
        const char *name;
        int32_t holes[2][2]; // offsets from the tile
        bool kept;
        bool tested_first = false; // the thinning's block starts at the tile, so it is tested before its
                                   // neighbours can change around it
    };
    const Case cases[] = {
        {"east and south-west dry: south-east and south run two", {{1, 0}, {-1, 1}}, false},
        {"north-east and south-west dry: runs of three", {{1, -1}, {-1, 1}}, true},
        {"north-east and south-east dry: east runs one", {{1, -1}, {1, 1}}, true},
        // The walk starts after north, the first dry direction, and runs on past it: the run of two
        // (west, north-west) is closed by north itself.
        {"north and south-west dry: west and north-west run two", {{0, -1}, {-1, 1}}, false, true},
    };
    constexpr int32_t X = 20, Y = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        for (int32_t y = 10; y <= 30; y++)
            for (int32_t x = 10; x <= 30; x++)
                terrain_grid[at(x, y)] |= TERRAIN_WATER | TERRAIN_OPEN_WATER;
        for (const auto &h : c.holes)
            terrain_grid[at(X + h[0], Y + h[1])] &= ~TERRAIN_OPEN_WATER;
        if (c.tested_first)
            map_open_water_thin(X + 1, Y + 1);
        else
            map_open_water_thin(X, Y);
        EXPECT_EQ((terrain_grid[at(X, Y)] & TERRAIN_OPEN_WATER) != 0, c.kept);
        EXPECT_NE(terrain_grid[at(12, 12)] & TERRAIN_OPEN_WATER, 0u) << "far from the holes nothing changes";
    }
}

// The whole-map recompute runs only when asked for, and consumes the request.
TEST_F(Groundwater, WholeMapRecomputeOnlyWhenDirty)
{
    scenario_record.climate = 1;
    rows(24, 4, TERRAIN_WATER);
    water_derived_dirty = 0;
    map_water_distance_update();
    EXPECT_EQ(groundwater_grid[at(28, 34)], 0);
    EXPECT_EQ(terrain_grid[at(28, 25)] & TERRAIN_OPEN_WATER, 0u);

    // Dry land pinched between two flood-plain tiles: the shape rules run with the recompute and fill it.
    terrain_grid[at(30, 39)] |= TERRAIN_FLOODPLAIN;
    terrain_grid[at(30, 41)] |= TERRAIN_FLOODPLAIN;
    water_derived_dirty = 1;
    map_water_distance_update();
    EXPECT_EQ(water_derived_dirty, 0);
    EXPECT_NE(terrain_grid[at(30, 40)] & TERRAIN_FLOODPLAIN, 0u);
    EXPECT_EQ(groundwater_grid[at(28, 34)], 71); // 7 tiles below the river: 8 x (16 - 7) - 1
    EXPECT_NE(terrain_grid[at(28, 25)] & TERRAIN_OPEN_WATER, 0u);
}

} // namespace
