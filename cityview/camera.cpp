// The camera: bounds for the current table, the clamp, scrolling by direction, drawing the city at the
// camera, the viewport layouts and the view bookmarks.

#include "cityview/camera.h"

#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "shell/display_state.h"

#include <algorithm>

CameraBounds camera_bounds;
ViewBookmark view_bookmarks[VIEW_BOOKMARK_COUNT] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};

namespace
{
// The row and column the bounds scans run along: the middle of the table.
constexpr int32_t BOUNDS_SCAN_ROW = 228;
constexpr int32_t BOUNDS_SCAN_COLUMN = 115;

constexpr int32_t LAYOUT_MAP_SIZE = 228;
constexpr int32_t LAYOUT_VIEWPORT_X = 0;
constexpr int32_t LAYOUT_VIEWPORT_Y = 30;
constexpr int32_t LAYOUT_TILE_WIDTH = 58;
constexpr int32_t LAYOUT_TILE_HEIGHT = 30;

struct ViewLayout {
    int32_t screen_width;
    int32_t collapsed_columns;
    int32_t expanded_columns;
    int32_t rows;
};

// clang-format off
constexpr ViewLayout view_layouts[] = {
    {640,  10,  8, 31},
    {800,  12, 10, 39},
    {1024, 16, 14, 50},
};
// clang-format on
// Any other screen width.
constexpr ViewLayout view_layout_fallback = {0, 8, 8, 31};

const ViewLayout &view_layout_for_screen()
{
    for (const ViewLayout &l : view_layouts) {
        if (l.screen_width == display_state.width)
            return l;
    }
    return view_layout_fallback;
}

void city_view_layout_apply(int32_t columns, int32_t rows)
{
    city_view_set_geometry(LAYOUT_MAP_SIZE, LAYOUT_MAP_SIZE, LAYOUT_VIEWPORT_X, LAYOUT_VIEWPORT_Y, columns,
                           rows, LAYOUT_TILE_WIDTH, LAYOUT_TILE_HEIGHT);
}

// A cell is on the map when it holds a grid offset inside the playable diamond; an edge cell never is.
bool view_cell_on_map(int32_t row, int32_t column)
{
    int32_t value = view_tile_cell(row, column);
    return view_cell_is_tile(value) && !map_offset_is_offmap(value);
}

// Column and row steps of the eight scroll directions, 0 up and then clockwise.
// clang-format off
constexpr int32_t scroll_steps[8][2] = {
    { 0,                     -CAMERA_SCROLL_ROWS}, // 0 up
    { CAMERA_SCROLL_COLUMNS, -CAMERA_SCROLL_ROWS}, // 1 up-right
    { CAMERA_SCROLL_COLUMNS,  0},                  // 2 right
    { CAMERA_SCROLL_COLUMNS,  CAMERA_SCROLL_ROWS}, // 3 down-right
    { 0,                      CAMERA_SCROLL_ROWS}, // 4 down
    {-CAMERA_SCROLL_COLUMNS,  CAMERA_SCROLL_ROWS}, // 5 down-left
    {-CAMERA_SCROLL_COLUMNS,  0},                  // 6 left
    {-CAMERA_SCROLL_COLUMNS, -CAMERA_SCROLL_ROWS}, // 7 up-left
};
// clang-format on

// One scroll step, held at the integer limits: a camera read from a damaged file may sit next to them,
// and the clamp that follows brings it back.
int32_t camera_step(int32_t value, int32_t step)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + step, INT32_MIN, INT32_MAX));
}
} // namespace

void camera_bounds_compute()
{
    // A table without a single tile on the map (nothing built yet) leaves the whole table open; the
    // table reads stay guarded either way.
    CameraBounds b = {VIEW_TABLE_COLUMNS - 1, 0, VIEW_TABLE_ROWS - 1, 0};
    for (int32_t column = 0; column < VIEW_TABLE_COLUMNS; column++) {
        if (view_cell_on_map(BOUNDS_SCAN_ROW, column)) {
            b.min_column = column + 1;
            break;
        }
    }
    for (int32_t column = VIEW_TABLE_COLUMNS - 1; column >= 0; column--) {
        if (view_cell_on_map(BOUNDS_SCAN_ROW, column)) {
            b.max_column = column - 1;
            break;
        }
    }
    for (int32_t row = 0; row <= 454; row += 2) {
        if (view_cell_on_map(row, BOUNDS_SCAN_COLUMN)) {
            b.min_row = row;
            break;
        }
    }
    for (int32_t row = 454; row >= 2; row -= 2) {
        if (view_cell_on_map(row, BOUNDS_SCAN_COLUMN)) {
            b.max_row = row - 2;
            break;
        }
    }
    camera_bounds = b;
}

void camera_clamp()
{
    const CityViewGeometry &g = city_view_geometry;
    int32_t &column = map_view_record.camera_x;
    int32_t &row = map_view_record.camera_y;
    if (column < camera_bounds.min_column)
        column = camera_bounds.min_column;
    if (row < camera_bounds.min_row)
        row = camera_bounds.min_row;
    // Wide sums: a camera read from a damaged file may sit next to the integer limit.
    if (int64_t{column} + g.columns > camera_bounds.max_column)
        column = camera_bounds.max_column - g.columns;
    if (int64_t{row} + g.rows > camera_bounds.max_row)
        row = (camera_bounds.max_row - g.rows) & ~1;
    else
        row &= ~1;
}

void camera_scroll(int32_t direction)
{
    if (direction == CAMERA_SCROLL_NONE)
        return;
    if (direction >= 0 && direction < 8) {
        map_view_record.camera_x = camera_step(map_view_record.camera_x, scroll_steps[direction][0]);
        map_view_record.camera_y = camera_step(map_view_record.camera_y, scroll_steps[direction][1]);
    }
    camera_clamp();
}

void city_view_draw()
{
    // The frame draws from a copy of the camera; picking between frames reads the same copy.
    city_view_geometry.camera_column = map_view_record.camera_x;
    city_view_geometry.camera_row = map_view_record.camera_y;
    city_view_draw_frame(map_view_record.camera_x, map_view_record.camera_y, map_view_record.map_first_tile);
}

void city_view_layout_panel_collapsed()
{
    const ViewLayout &l = view_layout_for_screen();
    city_view_layout_apply(l.collapsed_columns, l.rows);
}

void city_view_layout_panel_expanded()
{
    const ViewLayout &l = view_layout_for_screen();
    city_view_layout_apply(l.expanded_columns, l.rows);
}

void city_view_layout_small()
{
    city_view_layout_apply(5, 15);
}

void view_bookmarks_clear()
{
    for (ViewBookmark &b : view_bookmarks) {
        b.grid_offset = -1;
        b.unused = -1;
    }
}

int32_t camera_grid_offset()
{
    int32_t value = city_view_centre_cell();
    return view_cell_is_tile(value) ? value : -1;
}
