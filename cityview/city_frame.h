// One frame of the city view: the window of table cells every pass walks, the animation step, the terrain
// pass with the water animation, and the counts of what lies around the view centre for the ambient sound.
#pragma once

#include "cityview/view_geometry.h"
#include "gfx/image_draw.h"

#include <cstdint>

// Colour masks: a building being removed is drawn red; the construction ghost is green where it may be
// placed. The same values serve both pixel formats.
constexpr uint16_t DRAW_TINT_RED = 0xF863;
constexpr uint16_t DRAW_TINT_GREEN = 0x1FE3;
// Terrain bits that make a tile more than plain ground: every bit but 0x80, 0x800, 0x2000, 0x10000,
// 0x1000000 and 0x10000000. Placement is blocked by the same bits.
constexpr uint32_t TERRAIN_NOT_PLAIN = 0xEEFED77F;

// The water animation moves on when more than this many milliseconds passed since its last step.
constexpr int32_t CITY_ANIM_STEP_MS = 60;

// Sprite groups the terrain pass draws from.
constexpr int32_t WATER_ANIM_GROUP = 516;      // six frames, step 1
constexpr int32_t OPEN_WATER_ANIM_GROUP = 558; // six frames of 15 variants, step 15
constexpr int32_t PREVIEW_MARK_GROUP = 517;
constexpr int32_t WATER_ANIM_FRAMES = 6;

// The rows and columns of view_tile_table a pass walks: rows from camera_row - 8, columns
// camera_column - 4 .. camera_column + columns + 2. Cells outside the table are skipped.
constexpr int32_t VIEW_PASS_ROWS_ABOVE = 8;
constexpr int32_t VIEW_PASS_COLUMNS_LEFT = 4;
// Rows beyond the visible ones: terrain and figures, the tops, and the tops once a pyramid part was drawn.
constexpr int32_t VIEW_PASS_EXTRA_ROWS = 14;
constexpr int32_t VIEW_TOPS_EXTRA_ROWS = 18;
constexpr int32_t VIEW_TOPS_EXTRA_ROWS_PYRAMID = 46;

struct ViewPassWindow {
    int32_t first_row;
    int32_t row_count;
    int32_t first_column;
    int32_t column_count;
};
// The window of the frame's camera with rows + extra_rows rows.
ViewPassWindow city_view_pass_window(int32_t extra_rows);
// Screen position of the top-left corner of the base diamond of cell (row, column) for the frame's camera.
void city_view_cell_position(int32_t row, int32_t column, int32_t *x, int32_t *y);
// Offset (x + dx, y - dy) from a draw tile's cell position to where the footprint picture of size code
// 1..5 stands; false (draw nothing) for larger codes.
bool city_view_footprint_offset(int32_t size_code, int32_t *dx, int32_t *dy);
// Whether one of the two cells of the row above that touch cell (row, column) holds a pyramid part that
// covers the ground or a visible heavy soldier: the upper part of a plain-ground tile is then drawn by the
// terrain pass, under them, and the tops pass leaves it alone.
bool city_view_top_drawn_early(int32_t row, int32_t column);

// Starts a frame at the camera: the frame's camera copy and the viewport clip.
void city_view_frame_begin(int32_t camera_column, int32_t camera_row);
// Sets anim_step_due for this frame: a step is due when more than CITY_ANIM_STEP_MS passed since the last
// one, or when the clock went backwards.
void city_view_anim_step_update(int32_t now_ms);
// The next picture of an animated water tile: plain water steps through six frames, open water through
// six rows of fifteen variants, each wrapping to its first; any other picture comes back unchanged.
int32_t water_image_next(int32_t image, uint32_t terrain);

// Walks the cells of the pass window (rows + extra_rows rows) row by row: draws the edge picture of every
// edge cell and hands every tile cell to visit(grid_offset, row, column, i, j, x, y), where (i, j) is the
// cell's place in the window and (x, y) its screen position.
template <typename Visit> void city_view_window_walk(int32_t extra_rows, Visit visit)
{
    const ViewPassWindow w = city_view_pass_window(extra_rows);
    for (int32_t i = 0; i < w.row_count; i++) {
        const int32_t row = w.first_row + i;
        if (row < 0 || row >= VIEW_TABLE_ROWS)
            continue;
        for (int32_t j = 0; j < w.column_count; j++) {
            const int32_t column = w.first_column + j;
            if (column < 0 || column >= VIEW_TABLE_COLUMNS)
                continue;
            const int32_t value = view_tile_table[row][column];
            int32_t x, y;
            city_view_cell_position(row, column, &x, &y);
            if (view_cell_is_tile(value))
                visit(value, row, column, i, j, x, y);
            else if (value >= VIEW_EDGE_BASE)
                image_draw(value - VIEW_EDGE_BASE, x, y);
        }
    }
}

// The base diamonds of every tile and building, water animation, early upper parts and ambient counts.
void city_view_terrain_pass();
// The small view of the building information window: terrain, tops with figure_mode and figures, without
// overlay, construction ghost or animation step.
void city_view_draw_at(int32_t camera_column, int32_t camera_row, int32_t first_tile_offset,
                       int32_t figure_mode);
// Screen position of the picture of tile (x, y) (map coordinates) for the view orientation and the
// frame's camera.
void city_view_tile_to_screen(int32_t x, int32_t y, int32_t *screen_x, int32_t *screen_y);
void city_view_offset_to_screen(int32_t grid_offset, int32_t *screen_x, int32_t *screen_y);
