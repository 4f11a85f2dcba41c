// The direction tables: steps, opposites and the four-direction order.
#include "map/map_directions.h"

#include <gtest/gtest.h>

TEST(MapDirections, OppositeDirectionsCancel)
{
    for (int dir = 0; dir < DIR_COUNT; dir++) {
        SCOPED_TRACE(dir);
        const int back = direction_opposite(dir);
        EXPECT_NE(back, dir);
        EXPECT_EQ(direction_opposite(back), dir);
        EXPECT_EQ(direction_grid_offset(dir) + direction_grid_offset(back), 0);
        const DirectionStep s = route_direction_steps[static_cast<size_t>(dir)];
        const DirectionStep b = route_direction_steps[static_cast<size_t>(back)];
        EXPECT_EQ(s.dx + b.dx, 0);
        EXPECT_EQ(s.dy + b.dy, 0);
    }
}

TEST(MapDirections, GridOffsetsMatchTheTileSteps)
{
    // A grid offset is 228 * y + x, so each step's offset follows from its (dx, dy).
    for (int dir = 0; dir < DIR_COUNT; dir++) {
        SCOPED_TRACE(dir);
        const DirectionStep s = route_direction_steps[static_cast<size_t>(dir)];
        EXPECT_EQ(route_direction_offsets[static_cast<size_t>(dir)], 228 * s.dy + s.dx);
        EXPECT_TRUE(s.dx != 0 || s.dy != 0);
    }
    // Clockwise from north: north is up (y falls), east is right (x grows).
    EXPECT_EQ(direction_grid_offset(DIR_NORTH), -228);
    EXPECT_EQ(direction_grid_offset(DIR_EAST), 1);
    EXPECT_EQ(direction_grid_offset(DIR_SOUTH_EAST), 229);
    EXPECT_EQ(direction_grid_offset(DIR_NORTH_WEST), -229);
}

TEST(MapDirections, FourDirectionsAreNorthEastSouthWest)
{
    const int expected_offsets[4] = {-228, 1, 228, -1};
    for (size_t i = 0; i < route_four_directions.size(); i++)
        EXPECT_EQ(direction_grid_offset(route_four_directions[i]), expected_offsets[i]) << i;
}

TEST(MapDirections, NoneAndBadValuesTakeNoStep)
{
    for (int dir : {DIR_NONE, -1, 9, 11, 255}) {
        SCOPED_TRACE(dir);
        EXPECT_FALSE(direction_is_step(dir));
        EXPECT_EQ(direction_grid_offset(dir), 0);
        EXPECT_EQ(direction_opposite(dir), DIR_NONE);
    }
}

// From (10, 10) toward (10 + dx, 10 + dy): by sign, by slope in 8 steps and in 16 steps. A slope step is
// straight once one difference is four (in 16 steps: five, or two for the half step) times the other.
TEST(MapDirections, DirectionsBetweenTiles)
{
    struct Case {
        int32_t dx, dy;
        int by_sign, by_slope_8, by_slope_16;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 8, 0, 0},    {0, -3, 0, 0, 0},   {0, 3, 4, 4, 8},    {3, 0, 2, 2, 4},   {-3, 0, 6, 6, 12},
        {1, -1, 1, 1, 2},   {4, -1, 1, 2, 3},   {5, -1, 1, 2, 4},   {2, -1, 1, 1, 3},  {3, -2, 1, 1, 2},
        {1, -2, 1, 1, 1},   {1, -4, 1, 0, 1},   {1, -5, 1, 0, 0},
        {1, 1, 3, 3, 6},    {4, 1, 3, 2, 5},    {1, 4, 3, 4, 7},    {1, 5, 3, 4, 8},
        {-1, 1, 5, 5, 10},  {-4, 1, 5, 6, 11},  {-1, 5, 5, 4, 8},   {-5, 1, 5, 6, 12},
        {-1, -1, 7, 7, 14}, {-5, -1, 7, 6, 12}, {-1, -4, 7, 0, 15}, {-1, -5, 7, 0, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(direction_8way(10, 10, 10 + c.dx, 10 + c.dy), c.by_sign);
        EXPECT_EQ(direction_8way_by_slope(10, 10, 10 + c.dx, 10 + c.dy), c.by_slope_8);
        EXPECT_EQ(direction_16way_by_slope(10, 10, 10 + c.dx, 10 + c.dy), c.by_slope_16);
    }
}

// The 32-step angle turns with the screen: east is 28, south 4, west 12; north comes out at 19, not 20,
// because the angle is taken with the rounded circle constants 3.1429 and 6.2858.
TEST(MapDirections, ThirtyTwoStepAngle)
{
    struct Case {
        int32_t dx, dy;
        int expected;
    };
    const Case cases[] = {{0, 0, 0},   {1, 0, 28},   {1, 1, 31},  {0, 1, 4},   {-1, 1, 8},
                          {-1, 0, 12}, {-1, -1, 15}, {0, -1, 19}, {1, -1, 24}, {2, -1, 25}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(direction_32way(50, 50, 50 + c.dx, 50 + c.dy), c.expected);
    }
    for (int32_t dy = -60; dy <= 60; dy += 7) {
        for (int32_t dx = -60; dx <= 60; dx += 3) {
            const int d = direction_32way(0, 0, dx, dy);
            EXPECT_GE(d, 0);
            EXPECT_LE(d, 32);
        }
    }
}
