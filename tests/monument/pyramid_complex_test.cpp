// The complex walk from a ramp start: mortuary temple, causeway pieces towards +x, valley temple at water.
#include "monument/pyramid.h"
#include "records/map_grid.h"
#include "tests/map/map_fixture.h"

#include <gtest/gtest.h>

namespace
{

struct WalkCase {
    const char *name;
    int32_t water_column; // first column of the river (two columns wide), 0 none
    int32_t rock_column;  // a rock tile on row y + 1 at this column, 0 none
    int32_t expect_pieces;
    bool expect_end;
};

class PyramidComplexTrace : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        map_fixture_new(MAP_CLASS_56);
    }
    static void water_from(int32_t column)
    {
        for (int32_t y = 0; y < map_view_record.map_height; y++)
            for (int32_t x = column; x < map_view_record.map_width; x++)
                terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
    }
};

TEST_F(PyramidComplexTrace, TheWalkEndsAtTheWaterOrFails)
{
    const WalkCase cases[] = {
        {"causeway of four pieces to the river", 31, 0, 4, true},
        {"river right after the mortuary temple: no causeway, no valley temple", 23, 0, 0, false},
        {"rock under the third piece", 31, 25, 1, false},
        {"no water: the walk runs into the map's margin", 0, 0, 99, false},
    };
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.water_column)
            water_from(c.water_column);
        if (c.rock_column)
            terrain_grid[map_grid_offset(c.rock_column, 21)] |= TERRAIN_ROCK;
        pyramid_complex_trace(20, 20, PYRAMID_TRACE_TEST, 0);
        if (c.expect_pieces <= 20) {
            EXPECT_EQ(pyramid_complex_trace_state.causeway_pieces, c.expect_pieces);
        }
        EXPECT_EQ(pyramid_complex_trace_state.end_offset != 0, c.expect_end);
        if (c.expect_end) { // the valley temple stands where the river begins one column further
            EXPECT_EQ(pyramid_complex_trace_state.end_offset, map_grid_offset(30, 20));
        }
    }
}

TEST_F(PyramidComplexTrace, FindMissingNamesTheFirstFreePieceInOrder)
{
    water_from(31);
    // Mortuary temple and the first two causeway pieces stand; the third is the next missing piece.
    for (int32_t x : {20, 22, 24})
        building_grid[map_grid_offset(x, 20)] = 5;
    pyramid_complex_trace(20, 20, PYRAMID_TRACE_FIND_MISSING, 0);
    EXPECT_EQ(pyramid_complex_trace_result, 219);
    EXPECT_EQ(pyramid_complex_trace_state.found_offset, map_grid_offset(26, 20));

    for (int32_t x : {26, 28})
        building_grid[map_grid_offset(x, 20)] = 5;
    pyramid_complex_trace(20, 20, PYRAMID_TRACE_FIND_MISSING, 0);
    EXPECT_EQ(pyramid_complex_trace_result, 220) << "only the valley temple is left";

    building_grid[map_grid_offset(30, 20)] = 6;
    pyramid_complex_trace(20, 20, PYRAMID_TRACE_FIND_MISSING, 0);
    EXPECT_EQ(pyramid_complex_trace_result, 0) << "every piece stands";
}

} // namespace
