// Camera layouts, bounds and the clamp at every edge and resolution, scrolling, drawing at the camera and
// the view bookmarks.

#include "app/screen_dispatch.h"
#include "app/window.h"
#include "cityview/camera.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "tests/cityview/view_fixture.h"
#include "tests/support/byte_round_trip.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Writes straight into map_view_record with no clamp, so a test can start from a camera outside
// the bounds. A test that needs a legal camera must call camera_clamp afterwards.
void camera_put(int32_t column, int32_t row)
{
    map_view_record.camera_x = column;
    map_view_record.camera_y = row;
}

// A clamped camera in the middle of the bounds.
void camera_middle()
{
    const CityViewGeometry &g = city_view_geometry;
    // The camera is the top-left cell of the view, so the view's size comes off before halving.
    // With columns 59..170 and a 10-column view, (59 + 170 - 10) / 2 = 109.
    camera_put((camera_bounds.min_column + camera_bounds.max_column - g.columns) / 2,
               (camera_bounds.min_row + camera_bounds.max_row - g.rows) / 2);
    // The halved row can come out odd, and the clamp makes it even: with rows 116..338 and a
    // 39-row view, 207 becomes 206. Without this, a scroll from here would also change the row by
    // the rounding.
    camera_clamp();
}
} // namespace

TEST(CityViewLayout, ColumnsAndRowsByScreenWidthAndSidePanel)
{
    struct Case {
        int32_t width;
        bool collapsed;
        int32_t columns, rows, width_pixels;
    };
    // A column is 60 pixels wide, so width_pixels is columns * 60, for example 14 * 60 = 840.
    // Widths 1280 and 0 both end in the fallback of 8 by 31, and at 1280 the side panel makes no
    // difference.
    const Case cases[] = {
        {640, true, 10, 31, 600},  {640, false, 8, 31, 480},  {800, true, 12, 39, 720},
        {800, false, 10, 39, 600}, {1024, true, 16, 50, 960}, {1024, false, 14, 50, 840},
        {1280, true, 8, 31, 480},  {1280, false, 8, 31, 480}, {0, true, 8, 31, 480},
    };
    // A reference, not a copy, so each round of the loop reads the values its own layout call has
    // just set.
    const CityViewGeometry &g = city_view_geometry;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.collapsed ? " collapsed" : " expanded"));
        view_fixture_layout(c.width, c.collapsed);
        EXPECT_EQ(city_view_columns(), c.columns);
        EXPECT_EQ(city_view_rows(), c.rows);
        EXPECT_EQ(city_view_width_pixels(), c.width_pixels);
        EXPECT_EQ(g.viewport_x, 0);
        EXPECT_EQ(g.viewport_y, 30);
        EXPECT_EQ(g.clip_right, c.width_pixels - 2);
        // Rows are 15 pixels apart and start at y 30: 31 rows give 30 + 15 * 30 = 480, and 50 rows
        // give 765.
        EXPECT_EQ(g.clip_bottom, 30 + 15 * (c.rows - 1));
        // The geometry keeps a camera of its own, apart from the one in map_view_record. It must
        // read 114, 228 after each of these layouts, whatever the width.
        EXPECT_EQ(g.camera_column, 114);
        EXPECT_EQ(g.camera_row, 228);
    }
    // The sizes derived from the tile must agree with one another: a half width of 29 means a
    // 58-pixel tile, so 87 at one and a half and 116 at double. Heights follow from 30 in the same
    // way.
    city_view_layout_small();
    EXPECT_EQ(city_view_columns(), 5);
    EXPECT_EQ(city_view_rows(), 15);
    EXPECT_EQ(g.half_tile_width, 29);
    EXPECT_EQ(g.tile_width_x1_5, 87);
    EXPECT_EQ(g.tile_width_x2, 116);
    EXPECT_EQ(g.half_tile_height, 15);
    EXPECT_EQ(g.tile_height_x1_5, 45);
    EXPECT_EQ(g.tile_height_x2, 60);
}

TEST(CameraBounds, LargestMapInTheFirstOrientation)
{
    // Row 228 holds the tiles with x + y = 227; its on-map cells run over x - y = -113..113, columns
    // 58..171. Column 115 holds x - y = 1 on even rows; x + y runs 115..339 there, rows 116..340.
    view_fixture_new(MAP_CLASS_226, 0);
    // The bounds sit slightly inside the cells worked out above: one column comes off each side
    // (58 to 59, 171 to 170), the top row stays at 116, and two rows come off the bottom (340 to
    // 338).
    EXPECT_EQ(camera_bounds.min_column, 59);
    EXPECT_EQ(camera_bounds.max_column, 170);
    EXPECT_EQ(camera_bounds.min_row, 116);
    EXPECT_EQ(camera_bounds.max_row, 338);
}

struct ClampCase {
    int32_t size_class;
    int32_t orientation;
    int32_t screen_width;
    bool collapsed;
};

class CameraClampTest : public ::testing::TestWithParam<ClampCase>
{
};

TEST_P(CameraClampTest, EachEdgeStopsTheCameraWithAnEvenRow)
{
    const ClampCase c = GetParam();
    view_fixture_new(c.size_class, c.orientation, c.screen_width);
    // The fixture is given only the screen width, so the layout is applied again with the side
    // panel's state. The view size is then final before the bounds and the expected limits are
    // taken.
    view_fixture_layout(c.screen_width, c.collapsed);
    camera_bounds_compute();
    const CameraBounds b = camera_bounds;
    const CityViewGeometry &g = city_view_geometry;
    // The expected values hold only if the map is larger than the view on both axes. Otherwise the
    // left limit lies beyond the right one, the case that
    // AMapSmallerThanTheViewPinsTheRightAndBottomLimits covers.
    ASSERT_LT(b.min_column, b.max_column - g.columns);
    ASSERT_LT(b.min_row, b.max_row - g.rows);
    const int32_t mid_column = (b.min_column + b.max_column - g.columns) / 2;
    // Clearing the lowest bit rounds down to an even row, 207 to 206. The clamp leaves only even
    // rows, so an odd mid_row could never be the expected result.
    const int32_t mid_row = ((b.min_row + b.max_row - g.rows) / 2) & ~1;
    struct Edge {
        const char *name;
        int32_t column, row;
        int32_t want_column, want_row;
    };
    // The bottom limit is rounded down because rounding up would pass it: 338 - 39 = 299 gives
    // 298. The top limit is expected unrounded, so min_row itself has to be even for every
    // parameter set.
    const Edge edges[] = {
        {"left", -1000, mid_row, b.min_column, mid_row},
        {"right", 1000, mid_row, b.max_column - g.columns, mid_row},
        {"top", mid_column, -1000, mid_column, b.min_row},
        {"bottom", mid_column, 1000, mid_column, (b.max_row - g.rows) & ~1},
        {"top-left", -5, -5, b.min_column, b.min_row},
        {"bottom-right", 999, 999, b.max_column - g.columns, (b.max_row - g.rows) & ~1},
        {"inside, odd row", mid_column, mid_row + 1, mid_column, mid_row},
    };
    for (const Edge &e : edges) {
        SCOPED_TRACE(e.name);
        camera_put(e.column, e.row);
        camera_clamp();
        EXPECT_EQ(map_view_record.camera_x, e.want_column);
        EXPECT_EQ(map_view_record.camera_y, e.want_row);
        EXPECT_EQ(map_view_record.camera_y % 2, 0);
        // A clamped camera is a fixed point.
        camera_clamp();
        EXPECT_EQ(map_view_record.camera_x, e.want_column);
        EXPECT_EQ(map_view_record.camera_y, e.want_row);
    }
}

// Size classes 0 and 5 run in all four orientations, and classes 1 to 4 once each. The three
// supported widths and both panel states are spread over the twelve cases.
INSTANTIATE_TEST_SUITE_P(MapsOrientationsScreens, CameraClampTest,
                         ::testing::Values(ClampCase{0, 0, 640, true}, ClampCase{0, 2, 800, false},
                                           ClampCase{0, 4, 1024, true}, ClampCase{0, 6, 1024, false},
                                           ClampCase{1, 2, 640, false}, ClampCase{2, 4, 800, true},
                                           ClampCase{3, 6, 1024, true}, ClampCase{4, 0, 800, false},
                                           ClampCase{5, 0, 640, true}, ClampCase{5, 2, 1024, true},
                                           ClampCase{5, 4, 800, true}, ClampCase{5, 6, 640, false}));

TEST(CameraClamp, AMapSmallerThanTheViewPinsTheRightAndBottomLimits)
{
    // The map is set up by hand to get an 8 by 8 size. The order matters: the grids are filled
    // before the tile table is built from them, and the camera bounds are computed last, from that
    // table.
    map_view_record = MapViewRecord{};
    map_view_record.map_width = 8;
    map_view_record.map_height = 8;
    map_compute_bounds();
    map_grids_clear_all();
    map_images_fill_playable();
    view_fixture_layout(1024, true);
    view_orientation = 0;
    city_view_build_tile_table(0);
    camera_bounds_compute();
    const CameraBounds b = camera_bounds;
    const CityViewGeometry &g = city_view_geometry;
    ASSERT_GT(g.columns, b.max_column - b.min_column);
    ASSERT_GT(g.rows, b.max_row - b.min_row);
    const int32_t starts[][2] = {{-1000, -1000}, {1000, 1000}, {b.min_column, b.min_row}, {0, 0}};
    for (const auto &s : starts) {
        camera_put(s[0], s[1]);
        camera_clamp();
        // The right and bottom limits win when the two limits cross. Since the view is wider than
        // the bounds, max_column - columns is less than min_column, so even a start at min_column
        // is moved left to it.
        EXPECT_EQ(map_view_record.camera_x, b.max_column - g.columns);
        EXPECT_EQ(map_view_record.camera_y, (b.max_row - g.rows) & ~1);
    }
}

TEST(CameraBounds, ATableWithoutTilesKeepsTheCameraInsideTheTable)
{
    view_fixture_new(MAP_CLASS_56, 0);
    // Leaves the table without a single tile, so the bounds have nothing to measure. The camera
    // must still stay where the whole view lies inside the table, or drawing would index past its
    // ends.
    city_view_fill_edge();
    camera_bounds_compute();
    // Too small on one axis and too large on the other, so one clamp tests the low limit for
    // columns and the high limit for rows.
    camera_put(-50, 5000);
    camera_clamp();
    EXPECT_GE(map_view_record.camera_x, 0);
    EXPECT_GE(map_view_record.camera_y, 0);
    EXPECT_LE(map_view_record.camera_x + city_view_columns(), VIEW_TABLE_COLUMNS);
    EXPECT_LE(map_view_record.camera_y + city_view_rows(), VIEW_TABLE_ROWS);
}

TEST(CameraScroll, EachDirectionMovesOneStepAndClamps)
{
    view_fixture_new(MAP_CLASS_226, 0, 800);
    struct Case {
        int32_t direction;
        int32_t columns, rows;
    };
    // Directions run clockwise from 0, up, with the odd numbers as diagonals. A step is one column
    // or four rows, and four keeps an even row even. 8, 9 and -1 must not move the camera.
    const Case cases[] = {{0, 0, -4}, {1, 1, -4},  {2, 1, 0}, {3, 1, 4}, {4, 0, 4}, {5, -1, 4},
                          {6, -1, 0}, {7, -1, -4}, {8, 0, 0}, {9, 0, 0}, {-1, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.direction);
        // Starts each direction from the middle again, so no limit shortens a step and earlier
        // moves do not add up.
        camera_middle();
        int32_t column = map_view_record.camera_x, row = map_view_record.camera_y;
        camera_scroll(c.direction);
        EXPECT_EQ(map_view_record.camera_x, column + c.columns);
        EXPECT_EQ(map_view_record.camera_y, row + c.rows);
    }

    // Direction 8 returns before the clamp: an unclamped camera stays as it is.
    camera_put(-7, -7);
    camera_scroll(CAMERA_SCROLL_NONE);
    EXPECT_EQ(map_view_record.camera_x, -7);
    EXPECT_EQ(map_view_record.camera_y, -7);
}

TEST(CameraScroll, ACameraAtTheIntegerLimitsComesBackWithoutOverflow)
{
    // The camera of a damaged saved game or settings file.
    view_fixture_new(MAP_CLASS_226, 0, 640);
    const CityViewGeometry &g = city_view_geometry;
    // Adding a step to INT32_MAX or taking one from INT32_MIN overflows a signed integer, which is
    // undefined in C++. The mixed pair puts the two axes at opposite limits at once.
    const int32_t cameras[][2] = {{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}};
    for (const auto &cam : cameras) {
        for (int32_t direction = 0; direction < 8; direction++) {
            camera_put(cam[0], cam[1]);
            // Finding the centre cell adds half a view to the camera and then reads the table, so
            // a wild camera must give a value that is no tile, without reading out of range.
            EXPECT_FALSE(view_cell_is_tile(city_view_centre_cell()));
            camera_scroll(direction);
            EXPECT_GE(map_view_record.camera_x, camera_bounds.min_column);
            EXPECT_LE(map_view_record.camera_x, camera_bounds.max_column - g.columns);
            EXPECT_GE(map_view_record.camera_y, camera_bounds.min_row);
            EXPECT_LE(map_view_record.camera_y, camera_bounds.max_row - g.rows);
        }
        // Picking works from the geometry's camera rather than map_view_record's, so the extreme
        // values are put there directly. The pick must then answer 0.
        city_view_geometry.camera_column = cam[0];
        city_view_geometry.camera_row = cam[1];
        EXPECT_EQ(city_view_tile_at(g.viewport_x + 100, g.viewport_y + 100), 0);
    }
}

TEST(CameraScroll, UpPastTheTopStopsAndRightAtTheEdgeStays)
{
    view_fixture_new(2, 2, 1024);
    const CityViewGeometry &g = city_view_geometry;
    // Six rows below the top leaves room for one full step: 6 - 4 = 2. The next would reach -2 and
    // is cut to min_row. Column 0 is clamped to min_column, which puts the later up-left scroll at
    // both limits.
    camera_put(0, camera_bounds.min_row + 6);
    camera_clamp();
    camera_scroll(0);
    EXPECT_EQ(map_view_record.camera_y, camera_bounds.min_row + 2);
    camera_scroll(0);
    EXPECT_EQ(map_view_record.camera_y, camera_bounds.min_row);
    camera_scroll(7);
    EXPECT_EQ(map_view_record.camera_y, camera_bounds.min_row);
    EXPECT_EQ(map_view_record.camera_x, camera_bounds.min_column);

    // The axes are clamped separately: at the right edge a down-right scroll keeps its column but
    // still moves four rows, from 20 to 24.
    camera_put(camera_bounds.max_column - g.columns, camera_bounds.min_row + 20);
    camera_scroll(2);
    EXPECT_EQ(map_view_record.camera_x, camera_bounds.max_column - g.columns);
    camera_scroll(3);
    EXPECT_EQ(map_view_record.camera_x, camera_bounds.max_column - g.columns);
    EXPECT_EQ(map_view_record.camera_y, camera_bounds.min_row + 24);
}

TEST(CityViewDraw, DrawsTheFrameAtTheCameraAndPicksFromIt)
{
    view_fixture_new(MAP_CLASS_56, 0, 640);
    camera_middle();
    // Cleared first, so the comparison after the draw passes only if city_view_draw copied the
    // camera over from map_view_record.
    city_view_geometry.camera_column = 0;
    city_view_geometry.camera_row = 0;
    // With an overlay on, the frame draws through the overlay's passes at the same camera.
    overlay_id = 5;
    city_view_draw();
    overlay_id = 0;
    EXPECT_EQ(city_view_geometry.camera_column, map_view_record.camera_x);
    EXPECT_EQ(city_view_geometry.camera_row, map_view_record.camera_y);
}

// ---- bookmarks ----------------------------------------------------------------------------------

class ViewBookmarkTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        view_fixture_new(MAP_CLASS_226, 0, 1024);
        current_screen_id = SCREEN_ID_CITY;
        screen_redraw_request = 0;
        view_bookmarks_clear();
    }
};

TEST_F(ViewBookmarkTest, StoredViewsComeBackAfterScrollingAway)
{
    // Indexed by bookmark number, so it needs at least VIEW_BOOKMARK_COUNT entries. The row
    // offsets are even, so the clamp does not round them, and the places differ so that a mixed-up
    // slot shows.
    const int32_t places[][2] = {{0, 0}, {6, -20}, {-9, 16}, {3, 8}};
    int32_t cameras[VIEW_BOOKMARK_COUNT][2];
    for (int32_t i = 0; i < VIEW_BOOKMARK_COUNT; i++) {
        camera_middle();
        camera_put(map_view_record.camera_x + places[i][0], map_view_record.camera_y + places[i][1]);
        camera_clamp();
        cameras[i][0] = map_view_record.camera_x;
        cameras[i][1] = map_view_record.camera_y;
        // A bookmark keeps the grid offset of the centre tile, not the camera. The recall has to
        // work back from that tile, so the exact camera compared below proves the whole round
        // trip.
        view_bookmark_store(i);
        EXPECT_EQ(view_bookmarks[i].grid_offset, city_view_centre_cell());
    }
    for (int32_t i = VIEW_BOOKMARK_COUNT - 1; i >= 0; i--) {
        SCOPED_TRACE(i);
        // Alternates down and down-right, up to 40 rows and 5 columns, so the camera has left the
        // stored view before each recall.
        for (int32_t s = 0; s < 10; s++)
            camera_scroll(s % 2 ? 3 : 4);
        screen_redraw_request = 0;
        view_bookmark_go(i);
        EXPECT_EQ(map_view_record.camera_x, cameras[i][0]);
        EXPECT_EQ(map_view_record.camera_y, cameras[i][1]);
        EXPECT_EQ(city_view_centre_cell(), view_bookmarks[i].grid_offset);
        EXPECT_EQ(screen_redraw_request, 1);
    }
}

TEST_F(ViewBookmarkTest, EmptyOrCorruptBookmarksDoNothing)
{
    camera_middle();
    const int32_t column = map_view_record.camera_x, row = map_view_record.camera_y;
    // -1 is empty; the others are what a damaged saved game could hold.
    const int32_t values[] = {-1, INT32_MIN, MAP_GRID_CELLS, 0, VIEW_EDGE_BASE + 3, INT32_MAX};
    for (int32_t v : values) {
        SCOPED_TRACE(v);
        view_bookmarks[1].grid_offset = v;
        screen_redraw_request = 0;
        view_bookmark_go(1);
        EXPECT_EQ(map_view_record.camera_x, column);
        EXPECT_EQ(map_view_record.camera_y, row);
    }
}

TEST_F(ViewBookmarkTest, AViewCentredOnTheEdgeKeepsTheBookmark)
{
    camera_middle();
    view_bookmark_store(0);
    const int32_t stored = view_bookmarks[0].grid_offset;
    // Makes sure the first store really worked. If the slot still held -1, the last comparison
    // would pass without testing anything.
    ASSERT_GE(stored, 0);
    // The centre of the table's corner shows no tile; storing there must not record the edge value,
    // which a recall would take for a tile.
    camera_put(0, 0);
    ASSERT_FALSE(view_cell_is_tile(city_view_centre_cell()));
    view_bookmark_store(0);
    EXPECT_EQ(view_bookmarks[0].grid_offset, stored);
}

TEST_F(ViewBookmarkTest, ClearEmptiesBothIntsAndTheBlockIsThirtyTwoBytes)
{
    // Neither value is -1, so a clear that misses one of the two ints is caught.
    for (ViewBookmark &b : view_bookmarks)
        b = ViewBookmark{1234, 5};
    view_bookmarks_clear();
    for (const ViewBookmark &b : view_bookmarks) {
        EXPECT_EQ(b.grid_offset, -1);
        EXPECT_EQ(b.unused, -1);
    }
    expect_byte_round_trip(view_bookmarks, 32);
}
