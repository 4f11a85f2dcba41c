// Boat and ferry routes over the water routing grid: which of two equal ways a boat or a ferry takes (the
// tie value, the tile's random byte, a boat's dislike of flood plain), the straight approach of a
// warship's move order, and the margin of open water a ferry crossing keeps.
#include "core/random.h"
#include "map/map_directions.h"
#include "map/map_routing.h"
#include "map/route_search.h"
#include "map/water_routes.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "tests/map/map_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

class WaterRoutes : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        map_fixture_new(MAP_CLASS_56);
        std::memset(water_routing_grid, WATER_ROUTE_BLOCKED, sizeof water_routing_grid);
        saved_random_ = random_state;
    }
    void TearDown() override
    {
        random_state = saved_random_;
        map_fixture_new(MAP_CLASS_56);
    }
    static int32_t at(int32_t x, int32_t y)
    {
        return map_grid_offset(x, y);
    }
    // The first n steps of route slot 1, source first.
    static std::vector<int> steps(int32_t n)
    {
        const uint8_t *r = route_pool_steps(1);
        return std::vector<int>(r, r + n);
    }
    RandomState saved_random_{};
};

// Two ways of equal length from the target (20, 22) back to the source (20, 20): through (21, 21), the
// first direction tried (north-east), and through (19, 21), the last (north-west). A boat takes the later
// equal way when the tie value (the generator's last low bits, or with random ties the tile's random byte)
// matches the generator's, and also when the way taken so far lies on flood plain and the later one does
// not; a ferry (four directions) knows no flood plain.
TEST_F(WaterRoutes, OfTwoEqualWaysTheTieValueAndTheFloodPlainChoose)
{
    const int32_t T = at(20, 22);
    const std::vector<int> by_west = {DIR_SOUTH_WEST, DIR_SOUTH_EAST};
    const std::vector<int> by_east = {DIR_SOUTH_EAST, DIR_SOUTH_WEST};
    struct Case {
        const char *what;
        int32_t random_ties;
        int32_t generator; // random_a_7
        uint8_t tile_byte; // of the target
        bool east_on_flood_plain;
        std::vector<int> route;
    };
    const Case cases[] = {
        {"plain ties: the later way", 0, 1, 2, false, by_west},
        {"random ties, the byte differs: the first way", 1, 0, 2, false, by_east},
        {"random ties, the byte's low two bits match", 1, 2, 6, false, by_west},
        {"random ties, the first way on flood plain", 1, 0, 2, true, by_west},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(route_distance_grid, 0, sizeof route_distance_grid);
        std::memset(terrain_grid, 0, sizeof terrain_grid);
        route_distance_grid[at(20, 20)] = 1;
        route_distance_grid[at(21, 21)] = 2;
        route_distance_grid[at(19, 21)] = 2;
        route_distance_grid[T] = 3;
        random_grid[T] = c.tile_byte;
        random_state.random_a_7 = c.generator;
        if (c.east_on_flood_plain)
            terrain_grid[at(21, 21)] |= TERRAIN_FLOODPLAIN;
        ASSERT_EQ(route_extract_path_boat(1, 20, 20, 20, 22, c.random_ties), 2);
        EXPECT_EQ(steps(2), c.route);
    }

    // A ferry from (20, 20) to (21, 21) by north or west of it, the north one first: the later (west)
    // way only when the tie value matches; flood plain under the north way changes nothing.
    for (const bool flood_plain : {false, true}) {
        SCOPED_TRACE(flood_plain);
        std::memset(route_distance_grid, 0, sizeof route_distance_grid);
        std::memset(terrain_grid, 0, sizeof terrain_grid);
        route_distance_grid[at(20, 20)] = 1;
        route_distance_grid[at(21, 20)] = 2;
        route_distance_grid[at(20, 21)] = 2;
        route_distance_grid[at(21, 21)] = 3;
        if (flood_plain)
            terrain_grid[at(21, 20)] |= TERRAIN_FLOODPLAIN;
        random_grid[at(21, 21)] = 2;
        random_state.random_a_7 = 0;
        int32_t path[4] = {};
        ASSERT_EQ(route_extract_path_ferry(WATER_PATH_LIST_CODE, 20, 20, 21, 21, 1, path, 4), 2);
        EXPECT_EQ(std::vector<int32_t>(path, path + 2), (std::vector<int32_t>{DIR_EAST, DIR_SOUTH}));
        random_state.random_a_7 = 2;
        ASSERT_EQ(route_extract_path_ferry(WATER_PATH_LIST_CODE, 20, 20, 21, 21, 1, path, 4), 2);
        EXPECT_EQ(std::vector<int32_t>(path, path + 2), (std::vector<int32_t>{DIR_SOUTH, DIR_EAST}));
    }
}

// A warship's move order leaves its destination (22, 22) straight toward the source (20, 20) for the
// approach plus one steps, even over a tile no nearer by the flood than the destination; a straight tile
// farther than the one it stands on gives no route.
TEST_F(WaterRoutes, TheApproachLeavesTheDestinationStraightTowardTheSource)
{
    struct Case {
        const char *what;
        int32_t straight; // distance of (21, 21), the tile straight toward the source
        int32_t approach;
        int32_t steps;
    };
    const Case cases[] = {
        {"approach 0 over an equal distance", 3, 0, 2},
        {"the straight tile farther", 4, 0, 0},
        {"the straight tile nearer", 2, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(route_distance_grid, 0, sizeof route_distance_grid);
        route_distance_grid[at(20, 20)] = 1;
        route_distance_grid[at(21, 20)] = 2;
        route_distance_grid[at(22, 21)] = 2;
        route_distance_grid[at(21, 21)] = c.straight;
        route_distance_grid[at(22, 22)] = 3;
        EXPECT_EQ(route_extract_path_boat_limited(1, 20, 20, 22, 22, c.approach), c.steps);
        if (c.steps) {
            EXPECT_EQ(steps(2), (std::vector<int>{DIR_SOUTH_EAST, DIR_SOUTH_EAST}));
        }
    }
    // Without the approach the boat takes the nearer tile north of the destination first.
    std::memset(route_distance_grid, 0, sizeof route_distance_grid);
    route_distance_grid[at(20, 20)] = 1;
    route_distance_grid[at(21, 20)] = 2;
    route_distance_grid[at(22, 21)] = 2;
    route_distance_grid[at(21, 21)] = 3;
    route_distance_grid[at(22, 22)] = 3;
    ASSERT_EQ(route_extract_path_boat(1, 20, 20, 22, 22, 0), 3);
    EXPECT_EQ(steps(3), (std::vector<int>{DIR_EAST, DIR_SOUTH_EAST, DIR_SOUTH}));
}

// A ferry crossing keeps one tile of open water around it: a tile beside flood plain, dry land or a road
// is refused, unless its ring of eight meets the source or the target before the land or flood plain
// (north first, then clockwise).
TEST_F(WaterRoutes, TheFerryFloodKeepsAMarginOfOpenWater)
{
    for (int32_t y = 10; y <= 40; y++)
        for (int32_t x = 10; x <= 40; x++) {
            water_routing_grid[at(x, y)] = WATER_ROUTE_OPEN;
            terrain_grid[at(x, y)] = TERRAIN_WATER;
        }
    // Flood plain under water at (25, 25); dry land at (19, 30) and (22, 31).
    terrain_grid[at(25, 25)] |= TERRAIN_FLOODPLAIN;
    for (const auto &[x, y] : {std::pair{19, 30}, std::pair{22, 31}}) {
        water_routing_grid[at(x, y)] = WATER_ROUTE_BLOCKED;
        terrain_grid[at(x, y)] = 0;
    }
    ASSERT_TRUE(route_search_ferry(20, 20, 20, 30));
    EXPECT_EQ(route_distance_grid[at(25, 25)], 0) << "flood plain";
    EXPECT_EQ(route_distance_grid[at(24, 25)], 0) << "beside flood plain";
    EXPECT_GT(route_distance_grid[at(23, 25)], 0) << "two tiles from it";
    EXPECT_GT(route_distance_grid[at(20, 29)], 0)
        << "the target south in its ring before the land south-west";
    EXPECT_EQ(route_distance_grid[at(21, 31)], 0) << "the land east in its ring before the target north-west";
    EXPECT_GT(route_distance_grid[at(20, 30)], 0) << "the target itself";

    // A road in the ring refuses the tile even where it lies on the target.
    terrain_grid[at(20, 30)] |= TERRAIN_ROAD;
    ASSERT_TRUE(route_search_ferry(20, 20, 20, 30));
    EXPECT_EQ(route_distance_grid[at(20, 29)], 0) << "the target south in its ring, with a road";
}

} // namespace
