// One frame of the city view: the pass window, the animation step, the terrain pass and the ambient counts.
#include "cityview/city_frame.h"

#include "audio/sound.h"
#include "cityview/building_tops.h"
#include "cityview/city_view.h"
#include "cityview/construction_ghost.h"
#include "cityview/figure_draw.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_view.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/iso_ground.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "monument/monument_draw.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "shell/display_state.h"
#include "shell/frame.h"

#include <algorithm>

namespace
{

bool is_heavy_soldier(int32_t type)
{
    return type == FIG_LEG_HEAVY || type == FIG_ENEMY_HEAVY || type == FIG_BARB_HEAVY ||
           type == FIG_EGYPT_HEAVY || type == FIG_ENEMY_LEG_HEAVY;
}

bool cell_covers_tile_below(int32_t row, int32_t column)
{
    int32_t value = view_tile_cell(row, column);
    if (!view_cell_is_tile(value))
        return false;
    int32_t building_id = building_grid[value];
    if (building_id > 0 && building_get(building_id).type == BUILD_PYRAMID &&
        pyramid_part_covers_ground(building_id))
        return true;
    // A list longer than the figure array can only be a loop in a damaged file.
    int32_t steps = 0;
    for (int32_t id = figure_grid[value]; id > 0 && id < MAX_FIGURES && steps < MAX_FIGURES; steps++) {
        const Figure &f = *figure_get(id);
        if (is_heavy_soldier(f.type) && !figure_is_hidden(f))
            return true;
        id = f.next_on_tile;
    }
    return false;
}

// Whether the frame drew a water tile that moves with the animation steps.
bool water_animates;

// Draws a water tile's next frame into the image grid when a step is due.
int32_t animate_water(int32_t grid_offset, int32_t image, uint32_t terrain)
{
    if (!(terrain & TERRAIN_WATER))
        return image;
    const int32_t next = water_image_next(image, terrain);
    if (next == image)
        return image;
    water_animates = true;
    if (!city_view_geometry.anim_step_due)
        return image;
    image_grid[grid_offset] = next;
    return next;
}

} // namespace

ViewPassWindow city_view_pass_window(int32_t extra_rows)
{
    const CityViewGeometry &g = city_view_geometry;
    return ViewPassWindow{g.camera_row - VIEW_PASS_ROWS_ABOVE, g.rows + extra_rows,
                          g.camera_column - VIEW_PASS_COLUMNS_LEFT, g.columns + VIEW_PASS_COLUMNS_LEFT + 3};
}

void city_view_cell_position(int32_t row, int32_t column, int32_t *x, int32_t *y)
{
    const CityViewGeometry &g = city_view_geometry;
    *x = g.viewport_x + (g.tile_width + 2) * (column - g.camera_column) -
         ((row & 1) ? g.half_tile_width + 1 : 0);
    *y = g.viewport_y + g.half_tile_height * (row - g.camera_row - 1);
}

bool city_view_footprint_offset(int32_t size_code, int32_t *dx, int32_t *dy)
{
    const CityViewGeometry &g = city_view_geometry;
    switch (size_code) {
    case 1:
        *dx = g.half_tile_width + 1;
        *dy = g.half_tile_height;
        return true;
    case 2:
        *dx = g.tile_width + 2;
        *dy = g.tile_height;
        return true;
    case 3:
        *dx = g.tile_width_x1_5 + 3;
        *dy = g.tile_height_x1_5;
        return true;
    case 4:
        *dx = g.tile_width_x2 + 4;
        *dy = g.tile_height_x2;
        return true;
    case 5:
        *dx = g.tile_width_x2 + g.half_tile_width + 5;
        *dy = g.tile_height_x2 + g.half_tile_height;
        return true;
    default:
        *dx = 0;
        *dy = 0;
        return false;
    }
}

bool city_view_top_drawn_early(int32_t row, int32_t column)
{
    // The row above is shifted the other way: its two cells touching this one sit half a column left and
    // right of it.
    int32_t left = (row & 1) ? column - 1 : column;
    return cell_covers_tile_below(row - 1, left) || cell_covers_tile_below(row - 1, left + 1);
}

void city_view_frame_begin(int32_t camera_column, int32_t camera_row)
{
    CityViewGeometry &g = city_view_geometry;
    g.camera_column = camera_column;
    g.camera_row = camera_row;
    clip_rect_set(g.clip_left, g.clip_top, g.clip_right, g.clip_bottom);
    on_top_cells_drop();
}

void city_view_anim_step_update(int32_t now_ms)
{
    CityViewGeometry &g = city_view_geometry;
    g.anim_step_due = 0;
    // The difference is taken in 64 bits: a clock that wrapped or went back counts as "negative".
    int64_t elapsed = static_cast<int64_t>(now_ms) - g.anim_step_time;
    if (elapsed > CITY_ANIM_STEP_MS || elapsed < 0) {
        g.anim_step_time = now_ms;
        g.anim_step_due = 1;
    }
}

int32_t water_image_next(int32_t image, uint32_t terrain)
{
    const bool open = (terrain & TERRAIN_OPEN_WATER) != 0;
    const int32_t base = sprite_group_first_image(open ? OPEN_WATER_ANIM_GROUP : WATER_ANIM_GROUP);
    const int32_t step = open ? 15 : 1;
    const int32_t last = base + WATER_ANIM_FRAMES * step - 1;
    if (base <= 0 || image < base || image > last)
        return image;
    image += step;
    if (image > last)
        image -= WATER_ANIM_FRAMES * step;
    return image;
}

namespace
{
// A cell of a terrain pass row, read before any of the row is drawn (as the tops pass does): the loads
// of neighbouring cells then overlap. Drawing a row changes nothing read here but the animated water
// picture of the cell being drawn, which is read first.
struct TerrainCell {
    int32_t value; // the table value: a grid offset or an edge picture
    int32_t column;
    int32_t j;
    int32_t image;
    uint32_t terrain;
    uint8_t bits;
    bool marked;
};

// Asks ahead for what the terrain pass reads of a row's cells: the grids, the building's removal mark and
// the picture's record.
void terrain_row_prefetch(const int32_t *cells, int32_t first_column, int32_t column_count)
{
    const int32_t begin = std::max(first_column, 0);
    const int32_t end = std::min(first_column + column_count, VIEW_TABLE_COLUMNS);
    for (int32_t column = begin; column < end; column++) {
        const int32_t o = cells[column];
        if (!view_cell_is_tile(o))
            continue;
        __builtin_prefetch(&terrain_grid[o]);
        __builtin_prefetch(&bitfields_grid[o]);
        __builtin_prefetch(&edge_grid[o]);
        const int32_t building_id = building_grid[o];
        if (building_id > 0)
            __builtin_prefetch(&building_get(building_id).marked_for_removal);
        const int32_t image = image_grid[o];
        if (image > 0 && image < SPRITE_IMAGE_MAX)
            __builtin_prefetch(&sprite_images[image]);
    }
}
} // namespace

void city_view_terrain_pass()
{
    ambient_counts_reset();
    const CityViewGeometry &g = city_view_geometry;
    const int32_t centre_column = (g.columns + 6) / 2;
    const int32_t centre_row = (g.rows + 14) / 2;
    const int32_t preview_image = sprite_group_first_image(PREVIEW_MARK_GROUP);
    const ViewPassWindow w = city_view_pass_window(VIEW_PASS_EXTRA_ROWS);
    TerrainCell cells_of_row[VIEW_TABLE_COLUMNS];
    for (int32_t i = 0; i < w.row_count; i++) {
        const int32_t row = w.first_row + i;
        if (row < 0 || row >= VIEW_TABLE_ROWS)
            continue;
        int32_t count = 0;
        for (int32_t j = 0; j < w.column_count; j++) {
            const int32_t column = w.first_column + j;
            if (column < 0 || column >= VIEW_TABLE_COLUMNS)
                continue;
            const int32_t value = view_tile_table[row][column];
            TerrainCell c{value, column, j, 0, 0, 0, false};
            if (view_cell_is_tile(value)) {
                const int32_t o = value;
                if (!(edge_grid[o] & 0x40))
                    continue;
                const int32_t building_id = building_grid[o];
                c.image = image_grid[o];
                c.terrain = terrain_grid[o];
                c.bits = bitfields_grid[o];
                c.marked = building_id > 0 && building_get(building_id).marked_for_removal;
                // The picture's record, read first thing when it is drawn.
                if (c.image > 0 && c.image < SPRITE_IMAGE_MAX)
                    __builtin_prefetch(&sprite_images[c.image]);
            } else if (value < VIEW_EDGE_BASE) {
                continue;
            }
            cells_of_row[count++] = c;
        }
        // The next row's grids and records come in while this one is drawn.
        if (row + 1 < VIEW_TABLE_ROWS)
            terrain_row_prefetch(view_tile_table[row + 1], w.first_column, w.column_count);
        for (int32_t k = 0; k < count; k++) {
            const TerrainCell &c = cells_of_row[k];
            int32_t x, y;
            city_view_cell_position(row, c.column, &x, &y);
            if (!view_cell_is_tile(c.value)) {
                iso_ground_draw(c.value - VIEW_EDGE_BASE, x, y);
                continue;
            }
            const int32_t o = c.value;
            const int32_t j = c.j;
            int32_t image = c.image;
            if (c.marked)
                draw_state.colour_mask = DRAW_TINT_RED;
            // The tiles of the 5 x 5 cells at the view centre are counted by what they show; every other
            // draw tile only adds to the count of all of them.
            if (i >= centre_row - 2 && i <= centre_row + 2 && j >= centre_column - 2 &&
                j <= centre_column + 2)
                ambient_count_tile(o);
            else
                ambient_tiles_counted++;
            if (c.bits & 0x10)
                image = preview_image;
            const int32_t size_code = c.bits & 0x0f;
            if (size_code == 0) {
                image = animate_water(o, image, c.terrain);
                iso_ground_draw(image, x, y);
                if (!(c.terrain & TERRAIN_NOT_PLAIN) && sprite_image_has_top(image) &&
                    city_view_top_drawn_early(row, c.column))
                    image_draw_top(image, x, y);
            } else {
                int32_t dx, dy;
                if (city_view_footprint_offset(size_code, &dx, &dy))
                    image_draw(image, x + dx, y - dy);
            }
            draw_state.colour_mask = 0;
        }
    }
}

void city_view_draw_frame(int32_t camera_column, int32_t camera_row, int32_t)
{
    city_view_frame_begin(camera_column, camera_row);
    city_view_anim_step_update(frame_time_ms);
    water_animates = false;
    if (overlay_id == 0) {
        city_view_terrain_pass();
        city_view_tops_pass(0);
        construction_ghost_draw();
        city_view_figure_pass(0);
    } else {
        overlay_footprint_pass();
        overlay_tops_pass();
        construction_ghost_draw();
        city_view_figure_pass(FIGURE_MODE_OVERLAY);
    }
    clip_rect_reset();
    // Water in view moves at the next step.
    if (water_animates)
        frame_wake_after(static_cast<int64_t>(city_view_geometry.anim_step_time) + CITY_ANIM_STEP_MS + 1 -
                         frame_time_ms);
}

void city_view_draw_at(int32_t camera_column, int32_t camera_row, int32_t, int32_t figure_mode)
{
    city_view_frame_begin(camera_column, camera_row);
    city_view_terrain_pass();
    city_view_tops_pass(figure_mode);
    city_view_figure_pass(0);
    clip_rect_reset();
}

namespace
{

// The cell of grid tile (gx, gy) for the orientation, as the table build places it.
void grid_tile_to_screen(int32_t gx, int32_t gy, int32_t *screen_x, int32_t *screen_y)
{
    int32_t row, doubled_column;
    switch (view_orientation) {
    case 2:
        row = 230 - gx + gy;
        doubled_column = 1 + gx + gy;
        break;
    case 4:
        row = 455 - gx - gy;
        doubled_column = 230 - gx + gy;
        break;
    case 6:
        row = 230 + gx - gy;
        doubled_column = 455 - gx - gy;
        break;
    default:
        row = 1 + gx + gy;
        doubled_column = 230 + gx - gy;
        break;
    }
    city_view_cell_position(row, doubled_column / 2, screen_x, screen_y);
}

} // namespace

void city_view_tile_to_screen(int32_t x, int32_t y, int32_t *screen_x, int32_t *screen_y)
{
    grid_tile_to_screen(map_view_record.map_start_x + x, map_view_record.map_start_y + y, screen_x, screen_y);
}

void city_view_offset_to_screen(int32_t grid_offset, int32_t *screen_x, int32_t *screen_y)
{
    grid_tile_to_screen(grid_offset % MAP_GRID_SIZE, grid_offset / MAP_GRID_SIZE, screen_x, screen_y);
}
