// The city frame and its terrain pass: the animation step, the water animation written back into the
// image grid, the footprint offsets, the early upper parts under pyramid parts and heavy soldiers, the
// ambient counts around the view centre, tints and marks.
#include "app/frame.h"
#include "audio/sound.h"
#include "cityview/city_frame.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_store.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "tests/cityview/marker_sprites.h"
#include "tests/cityview/view_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

TEST(CityFrameAnimStep, AStepIsDueAfterMoreThanSixtyMillisecondsOrWhenTheClockWentBack)
{
    struct Case {
        int32_t last;
        int32_t now;
        bool due;
    };
    // The gap must exceed 60, so 1060 is not yet due and 1061 is. In the last case only 96 ms have
    // really passed across the wrap, but now is less than last, and that alone makes the step due.
    const Case cases[] = {
        {1000, 1059, false},
        {1000, 1060, false},
        {1000, 1061, true},
        {1000, 999, true},
        {2147483600, -2147483600, true}, // the 32-bit clock wrapped: it went "back"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " -> " << c.now);
        city_view_geometry.anim_step_time = c.last;
        city_view_anim_step_update(c.now);
        EXPECT_EQ(city_view_geometry.anim_step_due, c.due ? 1 : 0);
        // The stored time moves only when a step is due, so short frames add up: after frames at
        // 1030 and 1060 it is still 1000, and a frame at 1061 steps.
        EXPECT_EQ(city_view_geometry.anim_step_time, c.due ? c.now : c.last);
    }
}

// Gives the tests a bare map on which every tile shows the same marker picture. Markers are
// numbered, and hits(buffer, n) returns where marker n was drawn, so a test changes a few cells,
// runs the pass and looks for their numbers.
class TerrainPassTest : public MarkerSpriteTest
{
  protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, since the marker pictures are used
        // by everything in between.
        MarkerSpriteTest::SetUp();
        view_fixture_new(MAP_CLASS_56, 0, 800); // 12 columns x 39 rows
        std::memset(static_cast<void *>(g_buildings), 0, sizeof g_buildings);
        figures_clear_all();
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
            if (!(terrain_grid[o] & TERRAIN_OFFMAP)) {
                // Bit 0x40 marks the cell a picture is drawn from, so every on-map cell becomes a
                // draw tile of its own. Cells flagged off-map are skipped and keep that flag,
                // which the table needs.
                edge_grid[o] = 0x40;
                image_grid[o] = marker(10);
                terrain_grid[o] = 0;
            }
        // Built again because the grids it is made from have just been overwritten.
        city_view_build_tile_table(0);
        // The groups start far enough apart that a marker number names its group: plain water's
        // six frames take 100 to 105 and open water's ninety pictures 200 to 289, clear of the
        // preview mark at 400.
        group_to_markers(WATER_ANIM_GROUP, 100);
        group_to_markers(OPEN_WATER_ANIM_GROUP, 200);
        group_to_markers(PREVIEW_MARK_GROUP, 400);
        // Water stands still unless a test sets this itself, so pictures placed in image_grid are
        // the ones drawn.
        city_view_geometry.anim_step_due = 0;
    }
    void TearDown() override
    {
        std::memset(static_cast<void *>(g_buildings), 0, sizeof g_buildings);
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        MarkerSpriteTest::TearDown();
    }
    // The grid offset and screen position of the cell at window row i, window column j.
    static int32_t cell(int32_t i, int32_t j, int32_t *x = nullptr, int32_t *y = nullptr)
    {
        const CityViewGeometry &g = city_view_geometry;
        // The pass starts above and to the left of the visible view, so window cell (0, 0) is its
        // first cell and not the one at the camera. The camera is the geometry's, the one the pass
        // draws from.
        const int32_t row = g.camera_row - VIEW_PASS_ROWS_ABOVE + i;
        const int32_t column = g.camera_column - VIEW_PASS_COLUMNS_LEFT + j;
        int32_t sx, sy;
        city_view_cell_position(row, column, &sx, &sy);
        if (x)
            *x = sx;
        if (y)
            *y = sy;
        // May be an edge value rather than a grid offset, so a caller unsure of the cell must test
        // it with view_cell_is_tile before indexing a grid with it.
        return view_tile_table[row][column];
    }
};

TEST_F(TerrainPassTest, WaterStepsThroughItsSixFramesAndWrapsItsRow)
{
    const int32_t plain = marker(100), open = marker(200);
    struct Case {
        const char *what;
        int32_t image;
        uint32_t terrain;
        int32_t next;
    };
    // Plain water advances by 1 modulo 6. Open water advances by 15 modulo 90, which keeps the
    // column: 89 + 15 = 104, less 90 is 14. A picture outside the range of the group its terrain
    // selects is returned unchanged.
    const Case cases[] = {
        {"plain water moves one frame", plain + 2, TERRAIN_WATER, plain + 3},
        {"its last frame wraps to the first", plain + 5, TERRAIN_WATER, plain},
        {"a shore picture after the frames stays", plain + 6, TERRAIN_WATER, plain + 6},
        {"open water moves a row of 15", open + 14, TERRAIN_WATER | TERRAIN_OPEN_WATER, open + 29},
        {"its last row wraps, keeping the column", open + 89, TERRAIN_WATER | TERRAIN_OPEN_WATER, open + 14},
        {"a picture past the rows stays", open + 90, TERRAIN_WATER | TERRAIN_OPEN_WATER, open + 90},
        {"plain water's frames are not open water's", plain + 1, TERRAIN_WATER | TERRAIN_OPEN_WATER,
         plain + 1},
        {"below the group stays", plain - 1, TERRAIN_WATER, plain - 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(water_image_next(c.image, c.terrain), c.next) << c.what;

    // The pass writes the next frame into the image grid, but only on frames with a step due.
    int32_t x, y;
    const int32_t o = cell(20, 6, &x, &y);
    ASSERT_TRUE(view_cell_is_tile(o));
    terrain_grid[o] = TERRAIN_WATER;
    // The last frame is used so that the step has to wrap: the grid goes from plain + 5 to plain,
    // and a mere increment would show.
    image_grid[o] = plain + 5;
    {
        TestBackBuffer buffer(800, 600);
        city_view_terrain_pass();
        EXPECT_EQ(image_grid[o], plain + 5);
        EXPECT_EQ(hits(buffer, 100 + 5).size(), 1u);
    }
    // Set directly instead of through city_view_anim_step_update, so the test does not depend on a
    // clock. The second buffer starts fresh, and hits from the first pass cannot be counted again.
    city_view_geometry.anim_step_due = 1;
    TestBackBuffer buffer(800, 600);
    city_view_terrain_pass();
    EXPECT_EQ(image_grid[o], plain);
    const std::vector<MarkerHit> at = hits(buffer, 100);
    ASSERT_EQ(at.size(), 1u) << "the new frame is the one drawn";
    EXPECT_EQ(at[0].x, x);
    EXPECT_EQ(at[0].y, y);
}

TEST_F(TerrainPassTest, FootprintsStandAtTheirSizeOffsetAndLargerCodesDrawNothing)
{
    const CityViewGeometry &g = city_view_geometry;
    // Size code n moves the picture right by n half tiles plus n pixels and up by n half heights.
    // With half sizes of 29 and 15, code 2 gives 58 + 2 = 60 right and 30 up, and code 5 gives 150
    // right and 75 up.
    const int32_t dx[6] = {0,
                           g.half_tile_width + 1,
                           g.tile_width + 2,
                           g.tile_width_x1_5 + 3,
                           g.tile_width_x2 + 4,
                           g.tile_width_x2 + g.half_tile_width + 5};
    const int32_t dy[6] = {0,
                           g.half_tile_height,
                           g.tile_height,
                           g.tile_height_x1_5,
                           g.tile_height_x2,
                           g.tile_height_x2 + g.half_tile_height};
    // Runs past the last valid code on purpose: 6 and 7 have no entry in dx and dy, and the pass
    // must skip them instead of drawing at a made-up offset.
    for (int32_t code = 0; code <= 7; code++) {
        SCOPED_TRACE(testing::Message() << "size code " << code);
        int32_t x, y;
        const int32_t o = cell(24, 8, &x, &y);
        bitfields_grid[o] = static_cast<uint8_t>(code);
        image_grid[o] = marker(50);
        TestBackBuffer buffer(800, 600);
        city_view_terrain_pass();
        const std::vector<MarkerHit> at = hits(buffer, 50);
        if (code > 5) {
            EXPECT_TRUE(at.empty());
        } else {
            ASSERT_EQ(at.size(), 1u);
            EXPECT_EQ(at[0].x, x + dx[code]);
            EXPECT_EQ(at[0].y, y - dy[code]);
        }
        bitfields_grid[o] = 0;
        image_grid[o] = marker(10);
    }
}

TEST_F(TerrainPassTest, EdgeCellsPreviewMarksAndBuildingsBeingRemoved)
{
    int32_t x, y;
    const int32_t o = cell(22, 6, &x, &y);
    // A preview mark shows the mark's picture in place of the tile's.
    bitfields_grid[o] = 0x10;
    // A building being removed is tinted red.
    int32_t bx, by;
    const int32_t b = cell(22, 8, &bx, &by);
    building_get(1).state = BUILDING_STATE_IN_USE;
    building_get(1).marked_for_removal = 1;
    building_grid[b] = 1;
    image_grid[b] = marker(60);
    // An edge cell draws the picture its value names.
    const CityViewGeometry &g = city_view_geometry;
    const int32_t edge_row = g.camera_row - VIEW_PASS_ROWS_ABOVE + 22;
    const int32_t edge_column = g.camera_column - VIEW_PASS_COLUMNS_LEFT + 10;
    // Edge cells have no grid offset; the table stores VIEW_EDGE_BASE plus the picture number. The
    // value is planted in the table because no grid could supply it.
    view_tile_table[edge_row][edge_column] = VIEW_EDGE_BASE + marker(70);
    int32_t ex, ey;
    city_view_cell_position(edge_row, edge_column, &ex, &ey);
    TestBackBuffer buffer(800, 600);
    city_view_terrain_pass();
    // Removes the planted edge cell before any ASSERT can leave the test early. The checks below
    // read the buffer, which is already drawn.
    city_view_build_tile_table(0);
    ASSERT_EQ(hits(buffer, 400).size(), 1u);
    EXPECT_EQ(hits(buffer, 400)[0].x, x);
    // The tint is an AND with 0xF863, which keeps the top five bits, the red ones, and little of
    // the rest: 0xFFFF would become 0xF863.
    EXPECT_EQ(buffer.at(bx, by), static_cast<uint16_t>(colour_of(60) & 0xF863));
    ASSERT_EQ(hits(buffer, 70).size(), 1u);
    EXPECT_EQ(hits(buffer, 70)[0].x, ex);
    EXPECT_EQ(hits(buffer, 70)[0].y, ey);
    EXPECT_EQ(draw_state.colour_mask, 0) << "the tint ends with its building";
}

TEST_F(TerrainPassTest, AmbientCountsCoverFiveByFiveCellsAtTheViewCentre)
{
    // With 12 columns and 39 rows the block is window columns 7..11 and rows 24..28.
    for (int32_t i = 0; i < 54; i++)
        for (int32_t j = 0; j < 19; j++) {
            const int32_t o = cell(i, j);
            if (view_cell_is_tile(o))
                terrain_grid[o] = TERRAIN_MEADOW;
        }
    // Cells (24, 7) and (28, 11) are opposite corners of the block, and the water just outside it
    // would raise counter 10 above 1. A block shifted or enlarged by one cell therefore shows.
    terrain_grid[cell(24, 7)] = TERRAIN_WATER;
    terrain_grid[cell(24, 8)] = TERRAIN_WATER | TERRAIN_OFFMAP; // off-map water is not water here
    terrain_grid[cell(25, 7)] = TERRAIN_ROCK | TERRAIN_TREES;   // rock comes first
    terrain_grid[cell(26, 9)] = TERRAIN_REEDS;
    terrain_grid[cell(27, 10)] = TERRAIN_GROUNDWATER;
    terrain_grid[cell(28, 11)] = TERRAIN_FROM_FILE_10;
    terrain_grid[cell(26, 10)] = TERRAIN_DUNES; // bare land
    terrain_grid[cell(23, 9)] = TERRAIN_WATER;  // one row above the block
    terrain_grid[cell(26, 12)] = TERRAIN_WATER; // one column right of it
    // Buildings count by their ambient category: 1, 2 and 4 only.
    building_get(1).state = BUILDING_STATE_IN_USE;
    building_get(1).type = BUILD_GRANARY;
    building_get(2).state = BUILDING_STATE_IN_USE;
    // A building's cell counts by the building and not by the meadow under it, so this one adds to
    // no counter at all.
    building_get(2).type = 86; // category 3: not counted
    building_grid[cell(27, 8)] = 1;
    building_grid[cell(28, 8)] = 2;
    TestBackBuffer buffer(800, 600);
    city_view_terrain_pass();
    int32_t expected[AMBIENT_AREA_ENTRIES] = {};
    expected[2] = 1;          // the granary
    expected[10] = 1;         // water
    expected[9] = 1;          // rock
    expected[8] = 1;          // reeds
    // Nine of the 25 cells were given something else, which leaves 16 of meadow, and the
    // ground-water tile makes 17. All counters add up to 24; the missing cell is the building of
    // category 3.
    expected[7] = 25 - 9 + 1; // meadow, and the ground-water tile
    expected[11] = 1;         // terrain bit 0x10 counts as trees
    expected[6] = 2;          // bare land: the dunes and the off-map water
    for (int32_t k = 0; k < 12; k++)
        EXPECT_EQ(ambient_area_counts[k], expected[k]) << "counter " << k;
    // Every draw tile of the frame is counted once, the 25 at the centre with the others.
    int32_t draw_tiles = 0;
    for (int32_t i = 0; i < 53; i++)
        for (int32_t j = 0; j < 19; j++)
            draw_tiles += view_cell_is_tile(cell(i, j)) && (edge_grid[cell(i, j)] & 0x40);
    EXPECT_EQ(ambient_tiles_counted, draw_tiles);
}

TEST_F(TerrainPassTest, PlainGroundUnderAHeavySoldierOrACoveringPyramidPartTopsEarly)
{
    const CityViewGeometry &g = city_view_geometry;
    // Cells in alternate rows are shifted by half a tile, so the two upper neighbours depend on
    // the row's parity: column and column + 1 for this even row, column - 1 and column for the odd
    // row below it.
    const int32_t row = g.camera_row + 10; // even: unshifted
    const int32_t column = g.camera_column + 5;
    struct Case {
        const char *what;
        int32_t row;
        int32_t above_column; // column of the cell above that holds the soldier
        int32_t type;
        uint8_t hidden;
        bool early;
    };
    // clang-format off
    const Case cases[] = {
        {"heavy soldier up-left of an unshifted row",  row,     column,     FIG_LEG_HEAVY,       0, true},
        {"heavy soldier up-right of an unshifted row", row,     column + 1, FIG_ENEMY_LEG_HEAVY, 0, true},
        {"up-left of a shifted row",                   row + 1, column - 1, FIG_BARB_HEAVY,      0, true},
        {"up-right of a shifted row",                  row + 1, column,     FIG_EGYPT_HEAVY,     0, true},
        {"not touching",                               row,     column - 1, FIG_LEG_HEAVY,       0, false},
        {"a hidden heavy soldier",                     row,     column,     FIG_ENEMY_HEAVY,     1, false},
        {"a light soldier",                            row,     column,     FIG_LEG_AUX,         0, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both the figures and the grid that points at them are cleared, or a soldier from an
        // earlier case could decide this one.
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        const int32_t above = view_tile_table[c.row - 1][c.above_column];
        ASSERT_TRUE(view_cell_is_tile(above));
        Figure &f = *figure_get(1);
        f = Figure{};
        f.state = FIGURE_STATE_ALIVE;
        f.type = static_cast<uint8_t>(c.type);
        f.draw_apart = c.hidden;
        // Must be set before figure_tile_list_add, which files the figure under the tile it stands
        // on. The check finds soldiers through that tile.
        f.grid_offset = above;
        figure_tile_list_add(1);
        EXPECT_EQ(city_view_top_drawn_early(c.row, column), c.early);
    }
    figures_clear_all();
    // A pyramid part above covers the ground while it is low and not the main part.
    const int32_t above = view_tile_table[row - 1][column];
    Building &part = building_get(3);
    part.state = BUILDING_STATE_IN_USE;
    part.type = BUILD_PYRAMID;
    part.pyramid.stage = 0;
    building_grid[above] = 3;
    for (int32_t covers : {0, 1}) {
        // A prev_part of 0 makes this the main part, which does not count as covering. Any other
        // value makes it a following part, which does.
        part.prev_part = static_cast<int16_t>(covers ? 2 : 0);
        EXPECT_EQ(city_view_top_drawn_early(row, column), covers == 1);
    }
    // The loop ended with prev_part at 2, so the part still counts as a following one and the
    // layer alone turns the answer to false.
    part.pyramid.layer = 4;
    EXPECT_FALSE(city_view_top_drawn_early(row, column)) << "a part raised past layer 3";
}

TEST_F(TerrainPassTest, TileToScreenAgreesWithTheTableInEveryOrientation)
{
    for (int32_t orientation : {0, 2, 4, 6}) {
        SCOPED_TRACE(orientation);
        view_orientation = orientation;
        // The table holds cells for one orientation only, so it has to be rebuilt after
        // view_orientation changes, or the search would find the tile at its old place.
        city_view_build_tile_table(orientation);
        for (int32_t y : {20, 28, 35}) {
            for (int32_t x : {18, 27, 36}) {
                const int32_t o = map_grid_offset(x, y);
                // Leaves the table position in search_result_tile, with x as the column and y as
                // the row. That gives the position by way of the table, to compare with the one
                // computed directly from the tile's coordinates.
                ASSERT_TRUE(city_view_find_grid_offset(o));
                int32_t ex, ey, sx, sy;
                city_view_cell_position(search_result_tile.y, search_result_tile.x, &ex, &ey);
                city_view_tile_to_screen(x, y, &sx, &sy);
                EXPECT_EQ(sx, ex);
                EXPECT_EQ(sy, ey);
            }
        }
    }
    // The orientation and the table are globals, so both are put back for whatever runs next in
    // the same process.
    view_orientation = 0;
    city_view_build_tile_table(0);
}

} // namespace
