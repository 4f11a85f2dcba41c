// The minimap: where its window of the view table starts, what each cell shows (off-map, figure dots,
// building marks by kind or overlay level, terrain), the view frame and picking a tile with the mouse.
#include "app/window.h"
#include "cityview/camera.h"
#include "cityview/minimap.h"
#include "cityview/overlay_levels.h"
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

#include <cstring>
#include <gtest/gtest.h>

namespace
{

// Draws the minimap into a test back buffer over a small, hand-filled map and compares single
// pixels with the markers its picture groups were pointed at. The fixture loads raw pictures whose
// colour names the marker, so a pixel's value tells which picture a cell got. The map comes first,
// through view_fixture_new, then grid, building or figure data, then minimap_draw. Only after that
// do cell_position and minimap_tile_at_point have an origin to work from. The dot and class rules
// are also asked directly, without drawing.
constexpr int32_t CELLS = 73;
constexpr int32_t ROWS = 111;
constexpr int32_t MX = 100;
constexpr int32_t MY = 50;

// Markers as plain pictures: the minimap copies a picture's first two pixels as they are stored.
class MinimapTest : public MarkerSpriteTest
{
  protected:
    // The base fixture runs first; the raw archive is then written and loaded over slot 0. The
    // groups are redirected last, because group_to_markers needs the loaded pictures in place.
    void SetUp() override
    {
        MarkerSpriteTest::SetUp();
        DemoSpriteArchive archive;
        // Picture k is filled with the single colour MARKER_COLOUR_BASE + k, so whichever two
        // pixels the minimap copies, the value identifies the marker.
        for (int32_t k = 1; k <= MARKER_COUNT; k++)
            archive.images.push_back(
                demo_image_raw(MARKER_SIZE, MARKER_SIZE,
                               std::vector<uint16_t>(MARKER_SIZE * MARKER_SIZE,
                                                     static_cast<uint16_t>(MARKER_COLOUR_BASE + k))));
        // Every group from 1 up starts at picture 1 for now; the groups under test are moved to
        // their own markers below.
        for (int32_t g = 1; g < sprite_group_count_table[0]; g++)
            archive.group_first.push_back(1);
        ASSERT_EQ(demo_sprite_archive_write(root(), "RawMarkers", archive), 0);
        ASSERT_TRUE(sprite_archive_load("RawMarkers", 0));
        // Asked for after the load, so that it refers to the archive just written.
        first_marker_ = sprite_group_first_image(1);
        std::memset(static_cast<void *>(g_buildings), 0, sizeof g_buildings);
        figures_clear_all();
        overlay_id = 0;
        dev_display_flag = 0;
        group_to_markers(MINIMAP_TERRAIN_GROUP, 1); // plain land: markers 1..8
        group_to_markers(MINIMAP_OFFMAP_GROUP, 20);
        group_to_markers(MINIMAP_HOUSE_GROUP, 30);
        group_to_markers(MINIMAP_LEVEL_GROUP, 100); // level L: marker 100 + 5 L
        group_to_markers(MINIMAP_BUILDING_GROUP, 200);
    }
    // The buildings, figures, overlay and display flag are globals that outlive the test object,
    // so they are reset here before the base fixture ends.
    void TearDown() override
    {
        std::memset(static_cast<void *>(g_buildings), 0, sizeof g_buildings);
        figures_clear_all();
        overlay_id = 0;
        dev_display_flag = 0;
        MarkerSpriteTest::TearDown();
    }
    // The screen position of table cell (row, column) on the minimap last drawn.
    static MarkerHit cell_position(int32_t row, int32_t column)
    {
        // A cell is two pixels wide and one high, and odd rows are shifted one pixel left. With
        // the origin at row 172, column 40, cell (175, 50) has i = 3 and lies at x = 100 + 20 - 1
        // = 119, y = 53. The origin is that of the last draw, so minimap_draw must have run.
        const MinimapOrigin o = minimap_origin();
        const int32_t i = row - o.row;
        return MarkerHit{MX + 2 * (column - o.column) - (i & 1), MY + i};
    }
    // A cell of the middle of the map that holds a tile, with its grid offset.
    static void middle_cell(int32_t *row, int32_t *column, int32_t *offset)
    {
        // The row is made even, which matches the even origin row and keeps the cell free of the
        // odd-row shift. Results go out through pointers because ASSERT_TRUE may only stand in a
        // function that returns void.
        const CityViewGeometry &g = city_view_geometry;
        *row = (g.used_min_row + g.used_max_row) / 2 & ~1;
        *column = (g.used_min_column + g.used_max_column) / 2;
        *offset = view_tile_table[*row][*column];
        ASSERT_TRUE(view_cell_is_tile(*offset));
    }
    static uint16_t pixel(const TestBackBuffer &b, MarkerHit h)
    {
        return b.at(h.x, h.y);
    }
};

TEST_F(MinimapTest, ASmallMapStaysCentredWhateverTheCameraAndALargeOneFollowsIt)
{
    // The small map fits the window, so the origin depends on the table size alone: moving the
    // camera by 6 columns must leave it unchanged.
    view_fixture_new(MAP_CLASS_56, 0, 1024);
    const MinimapOrigin centred = minimap_origin_for(CELLS, ROWS);
    EXPECT_EQ(centred.column, (VIEW_TABLE_COLUMNS - CELLS) / 2);
    EXPECT_EQ(centred.row, 172) << "the middle row (457 - 111) / 2 = 173, lowered to an even row";
    map_view_record.camera_x += 6;
    EXPECT_EQ(minimap_origin_for(CELLS, ROWS).column, centred.column) << "no sideways scroll with the camera";

    view_fixture_new(MAP_CLASS_226, 0, 1024);
    const CityViewGeometry &g = city_view_geometry;
    // The three columns try the low end, an inner position and the high end; the odd camera row
    // 151 shows that the origin row is still made even.
    for (int32_t camera_column : {0, 60, 500}) {
        map_view_record.camera_x = camera_column;
        map_view_record.camera_y = 151;
        const MinimapOrigin o = minimap_origin_for(CELLS, ROWS);
        EXPECT_GE(o.column, g.used_min_column);
        EXPECT_LE(o.column, g.used_max_column - CELLS);
        EXPECT_EQ(o.row % 2, 0) << "rows start even";
    }
    // Without the clamp the window is centred on the camera: its column plus half the view's
    // columns, less 73 / 2 = 36 cells.
    map_view_record.camera_x = 60;
    EXPECT_EQ(minimap_origin_for(CELLS, ROWS).column,
              std::clamp(60 + g.columns / 2 - CELLS / 2, g.used_min_column, g.used_max_column - CELLS));
}

TEST_F(MinimapTest, ACellOutsideTheCameraBoundsIsOffMapUnlessAllIsShown)
{
    view_fixture_new(MAP_CLASS_56, 0, 1024);
    // A tile cell just left of the camera bounds.
    int32_t row = -1, column = -1;
    // Steps over every second row and stops at the first hit, since row stays -1 until a tile is
    // found. The cell must hold a tile, or the off-map picture would prove nothing about the
    // bounds.
    for (int32_t r = camera_bounds.min_row; r < camera_bounds.max_row && row < 0; r += 2)
        if (view_cell_is_tile(view_tile_table[r][camera_bounds.min_column - 1])) {
            row = r;
            column = camera_bounds.min_column - 1;
        }
    ASSERT_GE(row, 0) << "the fixture map has a tile outside the camera bounds";
    {
        // The back buffer is not passed to minimap_draw, so it has to exist before the call. Each
        // draw gets a new one in its own scope, so no pixel of an earlier draw is read.
        TestBackBuffer b(400, 300);
        minimap_draw(MX, MY, CELLS, ROWS);
        EXPECT_EQ(pixel(b, cell_position(row, column)), colour_of(20));
    }
    // With the flag set the same cell must show terrain. Any of markers 1 to 8 will do, because
    // the picture chosen among the plain land ones does not matter here.
    dev_display_flag = 1;
    {
        TestBackBuffer b(400, 300);
        minimap_draw(MX, MY, CELLS, ROWS);
        const uint16_t p = pixel(b, cell_position(row, column));
        EXPECT_NE(p, colour_of(20));
        EXPECT_GE(p, colour_of(1));
        EXPECT_LE(p, colour_of(8)) << "plain land";
    }
}

// The last row of the camera bounds that the minimap draws is the even row below the bound's last row; the
// rows after it are drawn as off the map though they hold tiles.
TEST_F(MinimapTest, TheLastRowDrawnIsTheEvenRowBelowTheCameraBound)
{
    view_fixture_new(MAP_CLASS_56, 0, 1024);
    // A max_row of 200 gives 199 & ~1 = 198, and 201 gives 200: always an even row below the
    // bound.
    const int32_t last = (camera_bounds.max_row - 1) & ~1;
    int32_t column = -1;
    // All three cells must hold tiles, so that the off-map pictures on the two lower rows can come
    // only from the bound.
    for (int32_t c = camera_bounds.min_column; c <= camera_bounds.max_column && column < 0; c++)
        if (view_cell_is_tile(view_tile_table[last][c]) && view_cell_is_tile(view_tile_table[last + 1][c]) &&
            view_cell_is_tile(view_tile_table[last + 2][c]))
            column = c;
    ASSERT_GE(column, 0) << "the rows below the bound hold tiles";
    TestBackBuffer b(400, 300);
    minimap_draw(MX, MY, CELLS, ROWS);
    // A row past the window would be read below the minimap, where no cell is drawn.
    ASSERT_LT(last + 2 - minimap_origin().row, ROWS) << "the rows lie inside the minimap";
    const uint16_t drawn = pixel(b, cell_position(last, column));
    EXPECT_GE(drawn, colour_of(1));
    EXPECT_LE(drawn, colour_of(8)) << "plain land";
    EXPECT_EQ(pixel(b, cell_position(last + 1, column)), colour_of(20));
    EXPECT_EQ(pixel(b, cell_position(last + 2, column)), colour_of(20));
}

// Living figures of the given types, ids 1, 2, ..., stacked on the tile in that order.
void stack_figures_on_tile(int32_t o, const std::vector<int32_t> &types)
{
    // 0 stands for no figure, so the ids start at 1. With an empty list the grid is not written at
    // all, which is why callers zero the tile first.
    int32_t previous = 0;
    for (int32_t t : types) {
        const int32_t id = previous + 1;
        Figure &f = *figure_get(id);
        // Resetting the whole record also drops a next_on_tile link from an earlier stack.
        f = Figure{};
        f.state = FIGURE_STATE_ALIVE;
        f.type = static_cast<uint8_t>(t);
        // The first figure goes into the grid and each later one is linked from the one before:
        // for two types the grid holds 1, and figure 1 points to 2.
        if (previous)
            figure_get(previous)->next_on_tile = static_cast<int16_t>(id);
        else
            figure_grid[o] = static_cast<int16_t>(id);
        previous = id;
    }
}

TEST_F(MinimapTest, FigureDotsByClass)
{
    view_fixture_new(MAP_CLASS_56, 0, 1024);
    int32_t row, column, o;
    middle_cell(&row, &column, &o);
    struct Case {
        const char *what;
        std::vector<int32_t> types; // first in the tile's list first
        // Kept apart from the colour because 0 is a real dot colour: the crocodile is shown with
        // colour 0.
        bool shown;
        uint16_t colour;
    };
    const Case cases[] = {
        {"nobody", {}, false, 0},
        {"a soldier of a legion that cannot be chosen decides before the enemy",
         {FIG_LEG_HEAVY, 45},
         false,
         0},
        {"an enemy", {45}, true, 0x3C00},
        {"a crocodile", {FIG_CROC}, true, 0},
        {"an own fishing boat", {FIG_FISHING_BOAT}, true, 0x7800},
        {"an enemy warship beside an own boat", {FIG_JUNK, 93}, true, 0x3C00},
        {"a thief without an overlay", {FIG_THIEF}, true, 0x7800},
    };
    for (const Case &c : cases) {
        // The list is rebuilt for each case, so that a shorter one does not inherit figures from
        // the case before.
        SCOPED_TRACE(c.what);
        figures_clear_all();
        figure_grid[o] = 0;
        stack_figures_on_tile(o, c.types);
        const MinimapFigureDot dot = minimap_figure_dot(o);
        EXPECT_EQ(dot.shown, c.shown);
        // The colour has a meaning only when a dot is shown.
        if (c.shown) {
            EXPECT_EQ(dot.colour, c.colour);
        }
    }
    figures_clear_all();
    figure_grid[o] = 0;
}

// The last type of each figure range still counts: the last enemy walker type and the last enemy ship
// type give the enemy dot; a thief has a dot of its own only while no overlay is shown.
TEST_F(MinimapTest, TheLastTypeOfEachFigureRangeCountsAndThievesHideUnderAnOverlay)
{
    view_fixture_new(MAP_CLASS_56, 0, 1024);
    int32_t row, column, o;
    middle_cell(&row, &column, &o);
    const struct {
        const char *what;
        // Type 57 stands alone, while 101 lies second in the list behind an own boat, so the
        // search must go past the boat to reach it.
        std::vector<int32_t> types;
        int32_t overlay;
        bool shown;
        uint16_t colour;
    } cases[] = {
        {"the last enemy type", {57}, 0, true, 0x3C00},
        {"the last enemy ship beside an own boat", {FIG_JUNK, 101}, 0, true, 0x3C00},
        {"a thief under the fire overlay", {FIG_THIEF}, 8, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        figures_clear_all();
        // Set before the dot is asked for, since the thief's answer depends on the overlay: shown
        // under 0, hidden under 8.
        overlay_id = c.overlay;
        figure_grid[o] = 0;
        stack_figures_on_tile(o, c.types);
        const MinimapFigureDot dot = minimap_figure_dot(o);
        EXPECT_EQ(dot.shown, c.shown);
        if (c.shown) {
            EXPECT_EQ(dot.colour, c.colour);
        }
    }
    overlay_id = 0;
    figures_clear_all();
    figure_grid[o] = 0;
    // Pairs of building type and class at both edges of a range: 102 and 105 give class 1, while
    // their neighbours 101 and 106 give 2.
    const int32_t classes[][2] = {{100, 2}, {101, 2}, {102, 1}, {105, 1}, {106, 2}};
    for (const auto &c : classes)
        EXPECT_EQ(minimap_building_class(c[0]), c[1]) << "type " << c[0];
}

TEST_F(MinimapTest, BuildingsShowTheirKindOrTheOverlayLevel)
{
    view_fixture_new(MAP_CLASS_56, 0, 1024);
    int32_t row, column, o;
    middle_cell(&row, &column, &o);
    // One record serves both draws: without an overlay its type picks the picture, under overlay 8
    // its fire risk does.
    Building &b = building_get(1);
    b.state = BUILDING_STATE_IN_USE;
    b.type = BUILD_PREFECTURE;
    b.fire_risk = 730;
    building_grid[o] = 1;
    terrain_grid[o] |= TERRAIN_BUILDING;
    edge_grid[o] = 0x40;
    {
        TestBackBuffer buf(400, 300);
        minimap_draw(MX, MY, CELLS, ROWS);
        // Classes and levels are five pictures apart, so class 7 begins at marker 235.
        EXPECT_EQ(pixel(buf, cell_position(row, column)), colour_of(200 + 5 * 7)) << "class 7";
    }
    overlay_id = 8;
    {
        TestBackBuffer buf(400, 300);
        minimap_draw(MX, MY, CELLS, ROWS);
        // Fire risk 730 is level 7, marker 135. It is the same 7 as the class, but from another
        // group, so the colours differ.
        EXPECT_EQ(pixel(buf, cell_position(row, column)), colour_of(100 + 5 * 7)) << "fire level 7";
    }
    // -1 means the type has no class. The pairs sit on range edges: 9 has none, 10 and 29 give 13,
    // 30 and 36 give 3, and 37 has none again.
    const int32_t classes[][2] = {{5, 0},  {10, 13}, {29, 13},  {30, 3},   {36, 3},         {37, -1},
                                  {9, -1}, {92, 10}, {183, 11}, {222, 11}, {BUILD_RUIN, -1}};
    for (const auto &c : classes)
        EXPECT_EQ(minimap_building_class(c[0]), c[1]) << "type " << c[0];
    building_grid[o] = 0;
    terrain_grid[o] &= ~TERRAIN_BUILDING;
}

TEST_F(MinimapTest, TheFrameNeverStartsLeftOfTheMinimapAndPickingFindsTheDrawnCell)
{
    view_fixture_new(MAP_CLASS_226, 0, 1024);
    // A camera left of every used column: the window stops at the first one, the frame at its edge.
    map_view_record.camera_x = city_view_geometry.used_min_column - 10;
    TestBackBuffer b(600, 400);
    minimap_draw(MX, MY, CELLS, ROWS);
    const MinimapOrigin origin = minimap_origin();
    // Makes sure the window was really stopped at the first used column; otherwise the frame
    // checks below would not test the edge.
    ASSERT_GT(origin.column, map_view_record.camera_x);
    int32_t frame_at_edge = 0;
    for (int32_t y = 0; y < 400; y++) {
        for (int32_t x = 0; x < MX; x++)
            ASSERT_NE(b.at(x, y), MINIMAP_FRAME_COLOUR) << "frame left of the minimap at " << x << "," << y;
        // The comparison adds 1 for each frame pixel in the minimap's first column.
        frame_at_edge += b.at(MX, y) == MINIMAP_FRAME_COLOUR;
    }
    EXPECT_GT(frame_at_edge, 0) << "the frame's left side stands on the minimap's edge";

    int32_t row, column, o;
    middle_cell(&row, &column, &o);
    // The window follows the camera, which stands at the far left, so the middle cell need not be
    // inside it.
    if (row < origin.row || row >= origin.row + ROWS || column < origin.column ||
        column >= origin.column + CELLS)
        GTEST_SKIP() << "the middle cell is outside the minimap's window";
    // Both pixels of the two-pixel cell must pick the same tile. The pick is given no minimap
    // position, so it relies on the one from the last draw.
    const MarkerHit h = cell_position(row, column);
    EXPECT_EQ(minimap_tile_at_point(h.x, h.y, CELLS, ROWS), o);
    EXPECT_EQ(minimap_tile_at_point(h.x + 1, h.y, CELLS, ROWS), o);
    // 0 is the answer for no tile.
    EXPECT_EQ(minimap_tile_at_point(MX - 50, MY, CELLS, ROWS), 0) << "left of the minimap";
    EXPECT_EQ(minimap_tile_at_point(MX, MY + ROWS + 10, CELLS, ROWS), 0) << "below it";
}

} // namespace
