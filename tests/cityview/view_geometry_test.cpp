// The view tile table for every map size class and orientation, picking screen points back to tiles, the
// quarter turns and going to a tile.

#include "app/frame.h"
#include "cityview/camera.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "gfx/sprite_archive.h"
#include "map/tile_match.h"
#include "records/map_grid.h"
#include "shell/mouse.h"
#include "tests/cityview/view_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace
{
struct CellPos {
    int32_t row;
    int32_t column;
};

// Cell of every grid offset in the table; row -1 when the table does not hold it.
std::vector<CellPos> cells_by_offset()
{
    std::vector<CellPos> out(MAP_GRID_CELLS, CellPos{-1, -1});
    for (int32_t r = 0; r < VIEW_TABLE_ROWS; r++) {
        for (int32_t k = 0; k < VIEW_TABLE_COLUMNS; k++) {
            int32_t v = view_tile_table[r][k];
            if (view_cell_is_tile(v))
                out[v] = CellPos{r, k};
        }
    }
    return out;
}

int32_t count_tile_cells()
{
    int32_t n = 0;
    for (const auto &row : view_tile_table) {
        for (int32_t v : row)
            n += view_cell_is_tile(v) ? 1 : 0;
    }
    return n;
}

// Screen x, y of the top-left corner of the base diamond of the tile in cell (row, column).
void cell_screen_position(int32_t row, int32_t column, int32_t *x, int32_t *y)
{
    const CityViewGeometry &g = city_view_geometry;
    *x = g.viewport_x + (g.tile_width + 2) * (column - g.camera_column) -
         (row % 2 ? g.half_tile_width + 1 : 0);
    *y = g.viewport_y + g.half_tile_height * (row - g.camera_row - 1);
}

bool inside_viewport(int32_t x, int32_t y)
{
    const CityViewGeometry &g = city_view_geometry;
    return x >= g.viewport_x && x < g.viewport_x + city_view_width_pixels() && y >= g.viewport_y &&
           y < g.viewport_y + g.half_tile_height * g.rows;
}

void camera_set(int32_t column, int32_t row)
{
    map_view_record.camera_x = column;
    map_view_record.camera_y = row;
    city_view_geometry.camera_column = column;
    city_view_geometry.camera_row = row;
}
} // namespace

// ---- the table, by size class and orientation ------------------------------------------------------

class ViewTileTableTest : public ::testing::TestWithParam<std::tuple<int32_t, int32_t>>
{
};

TEST_P(ViewTileTableTest, EveryDrawnTileHasOneCellAndItsNeighboursInterlock)
{
    auto [size_class, orientation] = GetParam();
    view_fixture_new(size_class, orientation);
    const MapSizeClass &c = map_size_classes[size_class];

    int32_t drawn = 0;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        drawn += image_grid[o] >= VIEW_FIRST_DRAWN_IMAGE ? 1 : 0;
    ASSERT_GT(drawn, 0);
    // Each drawn tile exactly once: no two tiles share a cell and none is lost.
    EXPECT_EQ(count_tile_cells(), drawn);

    std::vector<CellPos> cells = cells_by_offset();
    const CityViewGeometry &g = city_view_geometry;
    int32_t min_row = VIEW_TABLE_ROWS, max_row = 0, min_col = VIEW_TABLE_COLUMNS, max_col = 0;
    // The grid step x + 1 as a (row, doubled column) step: turning the view turns it a quarter.
    const int32_t x_step[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const int32_t *xs = x_step[orientation / 2];
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        if (image_grid[o] < VIEW_FIRST_DRAWN_IMAGE) {
            EXPECT_EQ(cells[o].row, -1);
            continue;
        }
        CellPos p = cells[o];
        ASSERT_GE(p.row, 0) << "offset " << o;
        min_row = std::min(min_row, p.row);
        max_row = std::max(max_row, p.row);
        min_col = std::min(min_col, p.column);
        max_col = std::max(max_col, p.column);
        int32_t doubled = 2 * p.column + ((p.row + 1) % 2);
        int32_t x = o % MAP_GRID_SIZE;
        if (x + 1 < MAP_GRID_SIZE && image_grid[o + 1] >= VIEW_FIRST_DRAWN_IMAGE) {
            CellPos q = cells[o + 1];
            EXPECT_EQ(q.row - p.row, xs[0]) << "offset " << o;
            EXPECT_EQ(2 * q.column + ((q.row + 1) % 2) - doubled, xs[1]) << "offset " << o;
        }
        if (o + MAP_GRID_SIZE < MAP_GRID_CELLS && image_grid[o + MAP_GRID_SIZE] >= VIEW_FIRST_DRAWN_IMAGE) {
            // The step y + 1 is the x step turned a quarter clockwise.
            CellPos q = cells[o + MAP_GRID_SIZE];
            EXPECT_EQ(q.row - p.row, xs[1]) << "offset " << o;
            EXPECT_EQ(2 * q.column + ((q.row + 1) % 2) - doubled, -xs[0]) << "offset " << o;
        }
    }
    EXPECT_EQ(g.used_min_row, min_row);
    EXPECT_EQ(g.used_max_row, max_row);
    EXPECT_EQ(g.used_min_column, min_col);
    EXPECT_EQ(g.used_max_column, max_col);

    // The map's centre tile lands in the middle of the table whatever the orientation.
    int32_t centre = map_grid_offset_checked(c.width / 2, c.height / 2);
    ASSERT_GE(centre, 0);
    EXPECT_NEAR(cells[centre].row, 228, 2);
    EXPECT_NEAR(cells[centre].column, 115, 2);
}

INSTANTIATE_TEST_SUITE_P(SizeClassesAndOrientations, ViewTileTableTest,
                         ::testing::Combine(::testing::Range(0, MAP_SIZE_CLASS_COUNT),
                                            ::testing::Values(0, 2, 4, 6)));

TEST(ViewTileTable, ATileWithoutPictureDrawsTheEdgeAndIsNotPickable)
{
    view_fixture_new(MAP_CLASS_56, 0);
    const int32_t edge = VIEW_EDGE_BASE + sprite_group_first_image(VIEW_EDGE_SPRITE_GROUP);
    EXPECT_EQ(view_tile_table[0][0], edge);
    int32_t centre = city_view_centre_cell();
    ASSERT_TRUE(view_cell_is_tile(centre));
    ASSERT_TRUE(city_view_find_grid_offset(centre));
    CellPos p{search_result_tile.y, search_result_tile.x};
    int32_t x = 0, y = 0;
    cell_screen_position(p.row, p.column, &x, &y);
    const CityViewGeometry &g = city_view_geometry;
    EXPECT_EQ(city_view_tile_at(x + g.half_tile_width + 1, y + g.half_tile_height), centre);

    // Image ids 0..5 mean nothing to draw, even inside the playable map.
    image_grid[centre] = VIEW_FIRST_DRAWN_IMAGE - 1;
    city_view_build_tile_table(0);
    EXPECT_EQ(view_tile_table[p.row][p.column], edge);
    EXPECT_FALSE(city_view_find_grid_offset(centre));
    EXPECT_EQ(search_result_tile.x, 0);
    EXPECT_EQ(search_result_tile.y, 0);
    EXPECT_EQ(city_view_tile_at(x + g.half_tile_width + 1, y + g.half_tile_height), 0);
}

TEST(ViewTileTable, FillEdgeEmptiesTheUsedRange)
{
    view_fixture_new(MAP_CLASS_56, 0);
    city_view_fill_edge();
    EXPECT_EQ(count_tile_cells(), 0);
    EXPECT_EQ(city_view_geometry.used_min_column, 230);
    EXPECT_EQ(city_view_geometry.used_min_row, 456);
    EXPECT_EQ(city_view_geometry.used_max_column, 0);
    EXPECT_EQ(city_view_geometry.used_max_row, 0);
}

TEST(ViewTileTable, TheCornerTileOfRow457IsNotStored)
{
    // With every cell of the square drawn, orientations 2 and 6 lose exactly the corner that maps past
    // the table's last row; 0 and 4 keep everything.
    struct Case {
        int32_t orientation;
        int32_t lost_offset; // -1 none
    };
    const Case cases[] = {{0, -1}, {2, 227 * MAP_GRID_SIZE + 0}, {4, -1}, {6, 0 * MAP_GRID_SIZE + 227}};
    map_fixture_new(MAP_CLASS_226);
    for (int32_t &v : image_grid)
        v = VIEW_FIRST_DRAWN_IMAGE;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orientation);
        city_view_build_tile_table(c.orientation);
        EXPECT_EQ(count_tile_cells(), MAP_GRID_CELLS - (c.lost_offset >= 0 ? 1 : 0));
        if (c.lost_offset >= 0) {
            EXPECT_FALSE(city_view_find_grid_offset(c.lost_offset));
        }
        EXPECT_LE(city_view_geometry.used_max_row, VIEW_TABLE_ROWS - 1);
    }
}

// ---- picking ----------------------------------------------------------------------------------------

struct PickCase {
    int32_t size_class;
    int32_t orientation;
    int32_t screen_width;
};

class ViewPickTest : public ::testing::TestWithParam<PickCase>
{
};

TEST_P(ViewPickTest, EveryVisibleTilePicksBackToItself)
{
    const PickCase c = GetParam();
    view_fixture_new(c.size_class, c.orientation, c.screen_width);
    const CityViewGeometry &g = city_view_geometry;
    const int32_t p = g.half_tile_width + 1;
    const int32_t h = g.half_tile_height;
    // Points well inside a base diamond: its centre and four points towards its corners.
    const int32_t probes[5][2] = {{0, 0}, {-20, 0}, {19, 0}, {0, -8}, {0, 6}};
    // Cameras: the clamped middle and the four clamped extremes of the map.
    const int32_t cameras[5][2] = {{map_view_record.camera_x, map_view_record.camera_y},
                                   {-1000, map_view_record.camera_y},
                                   {1000, map_view_record.camera_y},
                                   {map_view_record.camera_x, -1000},
                                   {map_view_record.camera_x, 1000}};
    for (const auto &cam : cameras) {
        map_view_record.camera_x = cam[0];
        map_view_record.camera_y = cam[1];
        camera_clamp();
        camera_set(map_view_record.camera_x, map_view_record.camera_y);
        SCOPED_TRACE(testing::Message() << "camera " << g.camera_column << "," << g.camera_row);
        int32_t picked = 0;
        for (int32_t r = g.camera_row; r <= g.camera_row + g.rows + 1; r++) {
            for (int32_t k = g.camera_column - 1; k <= g.camera_column + g.columns; k++) {
                int32_t v = view_tile_cell(r, k);
                if (!view_cell_is_tile(v))
                    continue;
                int32_t x = 0, y = 0;
                cell_screen_position(r, k, &x, &y);
                for (const auto &d : probes) {
                    int32_t px = x + p + d[0];
                    int32_t py = y + h + d[1];
                    if (!inside_viewport(px, py))
                        continue;
                    EXPECT_EQ(city_view_tile_at(px, py), v)
                        << "cell " << r << "," << k << " probe " << d[0] << "," << d[1];
                    picked++;
                }
            }
        }
        EXPECT_GT(picked, g.columns);
    }
}

INSTANTIATE_TEST_SUITE_P(MapsOrientationsScreens, ViewPickTest,
                         ::testing::Values(PickCase{0, 0, 640}, PickCase{0, 2, 800}, PickCase{0, 4, 1024},
                                           PickCase{0, 6, 640}, PickCase{2, 2, 1024}, PickCase{3, 6, 800},
                                           PickCase{5, 0, 640}, PickCase{5, 2, 800}, PickCase{5, 4, 1024},
                                           PickCase{5, 6, 1024}));

TEST(ViewPick, DiagonalsLastRowAndOutsideTheViewport)
{
    view_fixture_new(MAP_CLASS_226, 0, 800);
    const CityViewGeometry &g = city_view_geometry;
    // Fill the table with a value naming its cell, so that the chosen cell can be read off the result.
    for (int32_t r = 0; r < VIEW_TABLE_ROWS; r++) {
        for (int32_t k = 0; k < VIEW_TABLE_COLUMNS; k++)
            view_tile_table[r][k] = r * 1000 + k;
    }
    camera_set(100, 200);
    const int32_t vx = g.viewport_x, vy = g.viewport_y;
    struct Case {
        int32_t dx, dy;
        int32_t row, column; // relative to the camera; row -1 = outside (result 0)
    };
    // p = 30, h = 15. Box (band 0, half 0) is even: on its diagonal fy == fx the point stays above.
    // Box (band 0, half 1) is odd: fy + fx == h - 1 already belongs below.
    const Case cases[] = {
        {0, 0, 0, 0},        {10, 5, 0, 0},           {10, 6, 1, 0},
        {30 + 10, 4, 0, 0},  {30 + 12, 7, 0, 0},      {30 + 12, 8, 1, 1},
        {30 + 20, 10, 1, 1}, {0, 15 * 39 - 1, 39, 0}, // the last pixel row can resolve to row `rows`
        {-1, 0, -1, 0},      {0, -1, -1, 0},          {720, 0, -1, 0},
        {0, 15 * 39, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        int32_t want = c.row < 0 ? 0 : (g.camera_row + c.row) * 1000 + g.camera_column + c.column;
        EXPECT_EQ(city_view_tile_at(vx + c.dx, vy + c.dy), want);
    }
    mouse_state.x = vx + 10;
    mouse_state.y = vy + 5;
    EXPECT_EQ(city_view_tile_under_mouse(), g.camera_row * 1000 + g.camera_column);
}

TEST(ViewPick, ACameraOutsideTheTableReadsNothingOutsideIt)
{
    view_fixture_new(MAP_CLASS_226, 2, 1024);
    const CityViewGeometry &g = city_view_geometry;
    // A camera as a corrupt file may hold it, before any clamp.
    const int32_t cameras[][2] = {{-500, -500}, {10000, 10000}, {225, 450}, {-3, 455}, {INT32_MAX / 2, 0}};
    for (const auto &cam : cameras) {
        SCOPED_TRACE(testing::Message() << cam[0] << "," << cam[1]);
        camera_set(cam[0], cam[1]);
        for (int32_t y = g.viewport_y; y < g.viewport_y + g.half_tile_height * g.rows; y += 7) {
            for (int32_t x = g.viewport_x; x < g.viewport_x + city_view_width_pixels(); x += 11) {
                int32_t v = city_view_tile_at(x, y);
                EXPECT_TRUE(v >= 0 && v < MAP_GRID_CELLS) << v;
            }
        }
        EXPECT_EQ(camera_grid_offset() >= 0, view_cell_is_tile(city_view_centre_cell()));
    }
}

// ---- turning and going to a tile ----------------------------------------------------------------------

namespace
{
// One quarter turn as the rotate buttons run it; false when the clamp held the camera at an edge of the
// map (more than making its row even), after which no turn can restore it exactly.
bool turn(bool next)
{
    if (next)
        city_view_orientation_next();
    else
        city_view_orientation_prev();
    map_view_record.orientation = view_orientation;
    camera_bounds_compute();
    int32_t column = map_view_record.camera_x;
    int32_t row = map_view_record.camera_y;
    camera_clamp();
    return map_view_record.camera_x == column && map_view_record.camera_y == (row & ~1);
}
} // namespace

class ViewTurnTest : public ::testing::TestWithParam<std::tuple<int32_t, int32_t>>
{
};

TEST_P(ViewTurnTest, ATurnAndItsOppositeOrFourTurnsRestoreTheCamera)
{
    auto [size_class, orientation] = GetParam();
    view_fixture_new(size_class, orientation, 1024);
    const CameraBounds b = camera_bounds;
    const CityViewGeometry &g = city_view_geometry;
    int32_t tested = 0;
    // Cameras inside the bounds (a clamp at the map's edge may hold a turned camera back).
    const int32_t slack_columns = (b.max_column - b.min_column - g.columns) / 2;
    const int32_t slack_rows = (b.max_row - b.min_row - g.rows) / 2;
    for (int32_t dc = -slack_columns / 2; dc <= slack_columns / 2; dc += std::max(1, slack_columns / 4)) {
        for (int32_t dr = -slack_rows / 2; dr <= slack_rows / 2; dr += std::max(2, slack_rows / 4)) {
            int32_t column = (b.min_column + b.max_column - g.columns) / 2 + dc;
            int32_t row = ((b.min_row + b.max_row - g.rows) / 2 + dr) & ~1;
            for (int32_t sequence = 0; sequence < 3; sequence++) {
                view_fixture_new(size_class, orientation, 1024);
                map_view_record.camera_x = column;
                map_view_record.camera_y = row;
                camera_clamp();
                if (map_view_record.camera_x != column || map_view_record.camera_y != row)
                    continue;
                int32_t centre = city_view_centre_cell();
                SCOPED_TRACE(testing::Message()
                             << "camera " << column << "," << row << " sequence " << sequence);
                bool free = true;
                if (sequence == 0) {
                    free = turn(true);
                    // The centre tile stays within half a tile of the centre cell.
                    ASSERT_TRUE(city_view_find_grid_offset(centre));
                    if (free) {
                        EXPECT_NEAR(search_result_tile.x, map_view_record.camera_x + g.columns / 2, 1);
                        EXPECT_NEAR(search_result_tile.y, map_view_record.camera_y + g.rows / 2, 2);
                    }
                    free = turn(false) && free;
                } else if (sequence == 1) {
                    free = turn(false);
                    free = turn(true) && free;
                } else {
                    for (int32_t i = 0; i < 4; i++)
                        free = turn(true) && free;
                }
                EXPECT_EQ(view_orientation, orientation);
                if (!free)
                    continue;
                EXPECT_EQ(map_view_record.camera_x, column);
                EXPECT_EQ(map_view_record.camera_y, row);
                tested++;
            }
        }
    }
    EXPECT_GE(tested, 10);
}

INSTANTIATE_TEST_SUITE_P(SizeClassesAndOrientations, ViewTurnTest,
                         ::testing::Combine(::testing::Values(MAP_CLASS_56, 3, MAP_CLASS_226),
                                            ::testing::Values(0, 2, 4, 6)));

TEST(ViewTurn, OrientationWrapsAndAnEdgeCentreLeavesTheCamera)
{
    view_fixture_new(MAP_CLASS_56, 6);
    camera_set(0, 0); // the centre cell shows the edge
    ASSERT_FALSE(view_cell_is_tile(city_view_centre_cell()));
    city_view_orientation_next();
    EXPECT_EQ(view_orientation, 0);
    EXPECT_EQ(map_view_record.camera_x, 0);
    EXPECT_EQ(map_view_record.camera_y, 0);
    city_view_orientation_prev();
    EXPECT_EQ(view_orientation, 6);
    EXPECT_EQ(map_view_record.camera_x, 0);
    EXPECT_EQ(map_view_record.camera_y, 0);
    // The table was rebuilt for the new orientation all the same.
    EXPECT_GT(count_tile_cells(), 0);
}

// Regression: a turn changed the city view's orientation but not the map-view record's, so the pattern
// matcher kept choosing the unturned column while the pickers had turned.
TEST(ViewTurn, PatternMatcherFollowsATurnedView)
{
    view_fixture_new(MAP_CLASS_56, 0);
    TilePatternRow row{};
    for (uint8_t &s : row.states)
        s = PATTERN_EITHER;
    const uint8_t offsets[4] = {10, 20, 30, 40};
    std::copy(offsets, offsets + 4, row.offsets);
    const int32_t expected_next[4] = {2, 4, 6, 0};
    for (int32_t k = 0; k < 4; k++) {
        city_view_orientation_next();
        SCOPED_TRACE(view_orientation);
        EXPECT_EQ(view_orientation, expected_next[k]);
        EXPECT_EQ(map_view_record.orientation, view_orientation);
        ASSERT_EQ(map_tiles_match_pattern(&row, 1, 0, 0), 1);
        EXPECT_EQ(pattern_image_offset, offsets[view_orientation / 2]);
    }
    city_view_orientation_prev();
    ASSERT_EQ(map_tiles_match_pattern(&row, 1, 0, 0), 1);
    EXPECT_EQ(pattern_image_offset, offsets[3]);
}

TEST(ViewGoTo, CentresTheTileWithAnEvenRowAndMarksTheViewMoved)
{
    view_fixture_new(MAP_CLASS_226, 4, 800);
    const CityViewGeometry &g = city_view_geometry;
    const int32_t tiles[][2] = {{113, 113}, {60, 100}, {150, 90}, {113, 1}, {1, 113}};
    for (const auto &t : tiles) {
        int32_t offset = map_grid_offset_checked(t[0], t[1]);
        SCOPED_TRACE(offset);
        view_scrolling = 0;
        city_view_go_to(offset);
        EXPECT_EQ(view_scrolling, 1);
        EXPECT_EQ(map_view_record.camera_y % 2, 0);
        ASSERT_TRUE(city_view_find_grid_offset(offset));
        int32_t row = search_result_tile.y, column = search_result_tile.x;
        // Centred unless the clamp held the camera back at an edge of the map.
        bool held = map_view_record.camera_x == camera_bounds.min_column ||
                    map_view_record.camera_x == camera_bounds.max_column - g.columns ||
                    map_view_record.camera_y == camera_bounds.min_row ||
                    map_view_record.camera_y == ((camera_bounds.max_row - g.rows) & ~1);
        if (!held) {
            EXPECT_EQ(column, map_view_record.camera_x + g.columns / 2);
            EXPECT_NEAR(row, map_view_record.camera_y + g.rows / 2, 1);
        }
    }
}

TEST(ViewGoTo, AnOffsetNoCellShowsLeavesTheCamera)
{
    view_fixture_new(MAP_CLASS_56, 0, 640);
    const int32_t column = map_view_record.camera_x, row = map_view_record.camera_y;
    // Off the 56 map's diamond, outside the grid, an edge value, and the grid's first cell.
    const int32_t offsets[] = {-1, 0, 229, MAP_GRID_CELLS, VIEW_EDGE_BASE + 5, INT32_MAX, INT32_MIN};
    for (int32_t offset : offsets) {
        SCOPED_TRACE(offset);
        view_scrolling = 0;
        city_view_go_to(offset);
        EXPECT_EQ(map_view_record.camera_x, column);
        EXPECT_EQ(map_view_record.camera_y, row);
        EXPECT_EQ(view_scrolling, 0);
    }
}
