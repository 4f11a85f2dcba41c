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
