// The city view's geometry, the view tile table, picking a screen point to a tile, and the quarter turns.

#include "cityview/view_geometry.h"

#include "cityview/camera.h"
#include "cityview/view_hotkeys.h"
#include "gfx/sprite_archive.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "shell/frame.h"
#include "shell/mouse.h"

int32_t view_tile_table[VIEW_TABLE_ROWS][VIEW_TABLE_COLUMNS];
CityViewGeometry city_view_geometry;
// The map-view record's field is the one orientation; every reader and writer goes through it.
int32_t &view_orientation = map_view_record.orientation;

namespace
{
// Row R and doubled column M of grid tile (x, y) for an orientation; R + M is always odd, so the tile's
// screen x is M - 1 half pitches from the table's left edge whatever its row.
void view_cell_of_tile(int32_t orientation, int32_t x, int32_t y, int32_t *row, int32_t *doubled_column)
{
    switch (orientation) {
    case 2:
        *row = 230 - x + y;
        *doubled_column = 1 + x + y;
        break;
    case 4:
        *row = 455 - x - y;
        *doubled_column = 230 - x + y;
        break;
    case 6:
        *row = 230 + x - y;
        *doubled_column = 455 - x - y;
        break;
    default:
        *row = 1 + x + y;
        *doubled_column = 230 + x - y;
        break;
    }
}

// Turns the view to the new orientation and puts the old centre tile back in the centre cell. The
// corrections for orientations 0 and 4 undo the half-tile drift of the turn once the caller has clamped
// (which makes the row even), so that a turn and its opposite, or four turns one way, restore the camera.
void city_view_turn(int32_t new_orientation, bool next)
{
    int32_t centre = city_view_centre_cell();
    view_orientation = new_orientation;
    city_view_build_tile_table(view_orientation);
    if (!view_cell_is_tile(centre) || !city_view_find_grid_offset(centre))
        return;
    const CityViewGeometry &g = city_view_geometry;
    map_view_record.camera_x = search_result_tile.x - g.columns / 2;
    map_view_record.camera_y = search_result_tile.y - g.rows / 2;
    if (view_orientation == 0 || view_orientation == 4) {
        if (next)
            map_view_record.camera_x += 1;
        else
            map_view_record.camera_y += 2;
    }
}
} // namespace

void city_view_set_geometry(int32_t map_width, int32_t map_height, int32_t viewport_x, int32_t viewport_y,
                            int32_t columns, int32_t rows, int32_t tile_width, int32_t tile_height)
{
    CityViewGeometry &g = city_view_geometry;
    g.viewport_x = viewport_x;
    g.viewport_y = viewport_y;
    g.columns = columns;
    g.rows = rows;
    g.tile_width = tile_width;
    g.tile_height = tile_height;
    g.half_tile_width = tile_width / 2;
    g.tile_width_x1_5 = tile_width + tile_width / 2;
    g.tile_width_x2 = 2 * tile_width;
    g.half_tile_height = tile_height / 2;
    g.tile_height_x1_5 = tile_height + tile_height / 2;
    g.tile_height_x2 = 2 * tile_height;
    g.clip_left = viewport_x;
    g.clip_top = viewport_y;
    g.clip_right = viewport_x + (tile_width + 2) * columns - 2;
    g.clip_bottom = viewport_y + g.half_tile_height * (rows - 1);
    g.camera_column = map_width / 2;
    g.camera_row = map_height;
}

void city_view_fill_edge()
{
    int32_t edge = VIEW_EDGE_BASE + sprite_group_first_image(VIEW_EDGE_SPRITE_GROUP);
    for (auto &row : view_tile_table) {
        for (int32_t &cell : row)
            cell = edge;
    }
    CityViewGeometry &g = city_view_geometry;
    g.used_min_column = VIEW_TABLE_COLUMNS - 1;
    g.used_min_row = VIEW_TABLE_ROWS - 1;
    g.used_max_column = 0;
    g.used_max_row = 0;
}

void city_view_build_tile_table(int32_t orientation)
{
    city_view_fill_edge();
    int32_t o = orientation & 6;
    CityViewGeometry &g = city_view_geometry;
    for (int32_t y = 0; y < MAP_GRID_SIZE; y++) {
        for (int32_t x = 0; x < MAP_GRID_SIZE; x++) {
            int32_t row = 0;
            int32_t doubled = 0;
            view_cell_of_tile(o, x, y, &row, &doubled);
            int32_t column = doubled / 2;
            // The one corner tile of orientations 2 and 6 that falls in row 457 (never playable).
            if (row < 0 || row >= VIEW_TABLE_ROWS || column < 0 || column >= VIEW_TABLE_COLUMNS)
                continue;
            int32_t offset = MAP_GRID_SIZE * y + x;
            // The fill left the edge value in cells without a picture.
            if (image_grid[offset] < VIEW_FIRST_DRAWN_IMAGE)
                continue;
            view_tile_table[row][column] = offset;
            if (column < g.used_min_column)
                g.used_min_column = column;
            if (column > g.used_max_column)
                g.used_max_column = column;
            if (row < g.used_min_row)
                g.used_min_row = row;
            if (row > g.used_max_row)
                g.used_max_row = row;
        }
    }
}

int32_t view_tile_cell(int64_t row, int64_t column)
{
    if (row < 0 || row >= VIEW_TABLE_ROWS || column < 0 || column >= VIEW_TABLE_COLUMNS)
        return VIEW_EDGE_BASE;
    return view_tile_table[row][column];
}

bool city_view_find_grid_offset(int32_t grid_offset)
{
    search_result_tile.x = 0;
    search_result_tile.y = 0;
    if (!view_cell_is_tile(grid_offset))
        return false;
    for (int32_t row = 0; row < VIEW_TABLE_ROWS; row++) {
        for (int32_t column = 0; column < VIEW_TABLE_COLUMNS; column++) {
            if (view_tile_table[row][column] == grid_offset) {
                search_result_tile.x = column;
                search_result_tile.y = row;
                return true;
            }
        }
    }
    return false;
}

int32_t city_view_tile_at(int32_t x, int32_t y)
{
    const CityViewGeometry &g = city_view_geometry;
    int32_t p = g.half_tile_width + 1; // half the column pitch
    int32_t h = g.half_tile_height;
    if (p <= 0 || h <= 0)
        return 0;
    if (x < g.viewport_x || x >= g.viewport_x + (g.tile_width + 2) * g.columns || y < g.viewport_y ||
        y >= g.viewport_y + h * g.rows)
        return 0;
    int32_t dx = x - g.viewport_x;
    int32_t dy = y - g.viewport_y;
    int32_t band = dy / h;
    int32_t fy = dy % h;
    int32_t half = dx / p;
    int32_t fx = (dx % p) / 2;
    int32_t row = band;
    if ((band + half) % 2 == 0) {
        // Edge from the box's top-left to its bottom-right corner; a point on it stays above.
        if (fy > fx)
            row = band + 1;
    } else if (fy + fx >= h - 1) {
        // Edge from the bottom-left to the top-right corner; a point on it goes below.
        row = band + 1;
    }
    int32_t column = half / 2;
    if (half % 2 == 1 && row % 2 == 1)
        column++;
    int32_t value = view_tile_cell(int64_t{g.camera_row} + row, int64_t{g.camera_column} + column);
    return view_cell_is_tile(value) ? value : 0;
}

int32_t city_view_tile_under_mouse()
{
    return city_view_tile_at(mouse_state.x, mouse_state.y);
}

int32_t city_view_centre_cell()
{
    const CityViewGeometry &g = city_view_geometry;
    return view_tile_cell(int64_t{map_view_record.camera_y} + g.rows / 2,
                          int64_t{map_view_record.camera_x} + g.columns / 2);
}

void city_view_orientation_next()
{
    city_view_turn(((view_orientation & 6) + 2) & 6, true);
}

void city_view_orientation_prev()
{
    city_view_turn(((view_orientation & 6) + 6) & 6, false);
}

void city_view_go_to(int32_t grid_offset)
{
    // A bookmark or message place that no cell shows (corrupt, or off the map) leaves the camera alone
    // rather than sending it to the table's corner.
    if (!city_view_find_grid_offset(grid_offset))
        return;
    const CityViewGeometry &g = city_view_geometry;
    map_view_record.camera_x = search_result_tile.x - g.columns / 2;
    map_view_record.camera_y = (search_result_tile.y - g.rows / 2) & ~1;
    view_scrolling = 1;
    camera_clamp();
}

int32_t city_view_columns()
{
    return city_view_geometry.columns;
}

int32_t city_view_rows()
{
    return city_view_geometry.rows;
}

int32_t city_view_width_pixels()
{
    return (city_view_geometry.tile_width + 2) * city_view_geometry.columns;
}
