// The city view's geometry: the viewport in screen cells, the table of which grid tile each cell shows
// for the current orientation, picking a screen point to a tile, and the quarter turns of the view.
#pragma once

#include "cityview/city_view.h"

#include <cstdint>
#include <type_traits>

// Screen cells: rows half a tile high, columns one column pitch (tile width + 2) wide. Row R of the
// table holds the tiles whose base diamond starts in half-row R - 1; odd rows sit half a pitch left.
constexpr int32_t VIEW_TABLE_ROWS = 457;
constexpr int32_t VIEW_TABLE_COLUMNS = 231;
constexpr int32_t VIEW_TABLE_CELLS = VIEW_TABLE_ROWS * VIEW_TABLE_COLUMNS;
// A cell value at or above this holds no tile: it is this base plus the image drawn there instead.
constexpr int32_t VIEW_EDGE_BASE = 0xFFF0000;
// Sprite group of the off-map edge picture.
constexpr int32_t VIEW_EDGE_SPRITE_GROUP = 498;
// Image ids 0..5 in the image grid mean that a tile has nothing to draw.
constexpr int32_t VIEW_FIRST_DRAWN_IMAGE = 6;

// Row-major, row stride VIEW_TABLE_COLUMNS: a grid offset (228 y + x) or an edge value.
extern int32_t view_tile_table[VIEW_TABLE_ROWS][VIEW_TABLE_COLUMNS];

// All fields signed 32-bit, in this order.
struct CityViewGeometry {
    int32_t viewport_x; // screen pixel of the viewport's top-left corner
    int32_t viewport_y;
    int32_t columns;     // visible cells across
    int32_t rows;        // visible half-tile rows down
    int32_t tile_width;  // one-tile base diamond: 58
    int32_t tile_height; // 30
    int32_t half_tile_width;
    int32_t tile_width_x1_5;
    int32_t tile_width_x2;
    int32_t half_tile_height;
    int32_t tile_height_x1_5;
    int32_t tile_height_x2;
    int32_t clip_left;
    int32_t clip_top;
    int32_t clip_right;
    int32_t clip_bottom;
    int32_t camera_column; // top-left visible cell of the frame being drawn (a copy of the camera)
    int32_t camera_row;
    int32_t cell_column; // the cell the current drawing pass is at
    int32_t cell_row;
    int32_t cell_value;
    int32_t used_min_column; // cells that hold map tiles after the last table build
    int32_t used_max_column;
    int32_t used_min_row;
    int32_t used_max_row;
    int32_t anim_step_due;
    int32_t anim_step_time;
    int32_t minimap_x;
    int32_t minimap_y;
    int32_t minimap_width;
    int32_t minimap_height;
    int32_t minimap_origin;
};
static_assert(sizeof(CityViewGeometry) == 32 * 4);
static_assert(std::is_trivially_copyable_v<CityViewGeometry>);

extern CityViewGeometry city_view_geometry;

// Stores the viewport and tile size, derives the multiples and the clip rectangle, and seeds the frame's
// camera copy with (map_width / 2, map_height).
void city_view_set_geometry(int32_t map_width, int32_t map_height, int32_t viewport_x, int32_t viewport_y,
                            int32_t columns, int32_t rows, int32_t tile_width, int32_t tile_height);
// Every cell to the edge value; the used range to its empty state (min 230/456, max 0/0).
void city_view_fill_edge();
// Rebuilds the table and the used range for orientation 0, 2, 4 or 6 from the image grid.
void city_view_build_tile_table(int32_t orientation);
// The cell at (row, column); the plain edge value for a cell outside the table, so that a camera not yet
// clamped (or read from a file) never reads outside it.
// Wide arguments, so that camera + offset cannot overflow for a camera read from a damaged file.
int32_t view_tile_cell(int64_t row, int64_t column);
// Whether a cell value names a grid tile.
inline bool view_cell_is_tile(int32_t value)
{
    return value >= 0 && value < VIEW_EDGE_BASE;
}
// First cell (row by row, columns left to right) holding the offset: its column into search_result_tile.x
// and its row into .y; both 0 when absent (row 0 never holds a tile). Returns whether it was found.
bool city_view_find_grid_offset(int32_t grid_offset);
// Grid offset of the tile under the screen point, using the frame's camera copy; 0 outside the viewport
// or on an edge cell.
int32_t city_view_tile_at(int32_t x, int32_t y);
// The same under the mouse of this frame.
int32_t city_view_tile_under_mouse();
// Quarter turns that keep the tile in the view's centre cell; the caller clamps the camera afterwards.
void city_view_orientation_next();
void city_view_orientation_prev();
// The value of the view's centre cell at the camera (map_view_record camera column and row).
int32_t city_view_centre_cell();

int32_t city_view_columns();
int32_t city_view_rows();
// (tile_width + 2) x columns.
int32_t city_view_width_pixels();
