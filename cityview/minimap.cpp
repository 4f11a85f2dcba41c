// The minimap: terrain colours, buildings by kind or by the active overlay's level, figures as dots and
// the frame of what the city view shows.
#include "cityview/minimap.h"

#include "cityview/camera.h"
#include "cityview/figure_draw.h"
#include "cityview/overlay_levels.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_view.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "shell/window.h"

#include <algorithm>
#include <iterator>

namespace
{

constexpr uint16_t BURNING_TINT = 0xF863;
constexpr uint16_t DOT_BLACK = 0;
// Rows and cells walked around the visible ones, as the picking walk does.
constexpr int32_t MINIMAP_MARGIN = 4;

// The minimap class of each build type; -1 none.
struct ClassRange {
    // Both ends are inclusive. No two ranges overlap, so the order of the entries does not affect
    // the class found; k times five is the class's first image in the building group.
    int16_t first;
    int16_t last;
    int8_t k;
};
// clang-format off
constexpr ClassRange class_ranges[] = {
    {5, 5, 0}, {82, 83, 0}, {137, 137, 0},
    {7, 8, 1}, {70, 71, 1}, {76, 76, 1}, {90, 90, 1}, {102, 105, 1}, {115, 115, 1}, {190, 194, 1},
    {196, 196, 1}, {199, 199, 1},
    {72, 75, 2}, {100, 101, 2}, {106, 111, 2}, {113, 114, 2}, {161, 162, 2}, {177, 179, 2}, {195, 195, 2},
    {203, 204, 2}, {216, 217, 2}, {221, 221, 2},
    {30, 36, 3},
    {60, 69, 4}, {140, 160, 4}, {209, 209, 4}, {211, 212, 4},
    {51, 51, 5}, {53, 53, 5},
    {46, 47, 6}, {49, 49, 6}, {180, 180, 6}, {206, 206, 6},
    {55, 55, 7}, {81, 81, 7}, {136, 136, 7}, {167, 167, 7},
    {77, 79, 8}, {84, 87, 8}, {184, 184, 8}, {187, 189, 8}, {210, 210, 8},
    {40, 40, 9}, {44, 45, 9}, {54, 54, 9}, {57, 59, 9}, {94, 95, 9}, {112, 112, 9}, {172, 173, 9},
    {181, 182, 9}, {185, 186, 9}, {200, 202, 9}, {205, 205, 9},
    {38, 39, 10}, {41, 43, 10}, {92, 92, 10},
    {183, 183, 11}, {207, 208, 11}, {213, 213, 11}, {215, 215, 11}, {218, 220, 11}, {222, 222, 11},
    {6, 6, 12}, {168, 171, 12},
    {10, 29, 13},
};
// clang-format on

int32_t group_image(int32_t group, int32_t index)
{
    return sprite_group_first_image(group) + index;
}

int32_t origin_clamp(int32_t v, int32_t low, int32_t high)
{
    return std::max(low, std::min(v, high));
}

uint16_t own_colour()
{
    // The same red in both layouts: five bits of value 30, placed one bit lower in 555.
    return display_state.pixel_format_mode == PIXEL_FORMAT_565 ? 0xF000 : 0x7800;
}

uint16_t enemy_colour()
{
    static const uint16_t c565[3] = {0x181F, 0x7800, 0x080F};
    static const uint16_t c555[3] = {0x3C00, 0x0C1F, 0x041F};
    const int32_t climate = std::min<int32_t>(scenario_record.climate, 2);
    return display_state.pixel_format_mode == PIXEL_FORMAT_565 ? c565[climate] : c555[climate];
}

// A two-pixel mark at (x, y) when both pixels lie inside the minimap.
bool inside(int32_t x, int32_t y)
{
    const CityViewGeometry &g = city_view_geometry;
    // minimap_width and minimap_height are the right and bottom edges, not sizes. With edges 100
    // and 246, x may run from 100 to 244; the first pair of an odd row starts at 99 and is left
    // out.
    return x >= g.minimap_x && x + 2 <= g.minimap_width && y >= g.minimap_y && y < g.minimap_height;
}

void pair_draw(int32_t image, int32_t x, int32_t y)
{
    if (inside(x, y))
        image_draw_pixel_pair(image, x, y);
}

void dot_draw(uint16_t colour, int32_t x, int32_t y)
{
    if (inside(x, y))
        fill_rect(x, y, 2, 1, colour);
}

bool outside_camera_bounds(int32_t row, int32_t column)
{
    const CameraBounds &b = camera_bounds;
    // The last row is lowered to an even one: a max_row of 100 admits rows up to 98, and 101
    // admits up to 100.
    return column < b.min_column || column > b.max_column || row < b.min_row || row > ((b.max_row - 1) & ~1);
}

// The dot of a building's draw tile; false when the building has no mark of its own.
bool building_dot_draw(int32_t building_id, int32_t o, int32_t px, int32_t py)
{
    const Building &b = building_get(building_id);
    int32_t base;
    if (overlay_has_minimap_level(overlay_id)) {
        // Each level owns five images, from which s picks below. Levels are capped at 10, so level
        // 3 starts at image 15 and level 12 at 50.
        base = group_image(MINIMAP_LEVEL_GROUP, std::min(overlay_minimap_level(building_id, o), 10) * 5);
    } else if (b.house_class != 0) {
        base = sprite_group_first_image(MINIMAP_HOUSE_GROUP);
    } else if (b.type == BUILD_WATERLIFT) {
        // One less than the first image because s is added below: an s of 1 then gives the group's
        // first image.
        base = sprite_group_first_image(MINIMAP_CANAL_GROUP) - 1;
    } else {
        const int32_t k = minimap_building_class(b.type);
        if (k < 0)
            return false;
        base = group_image(MINIMAP_BUILDING_GROUP, 5 * k);
    }
    // These types on a road tile take the road's image, whatever the overlay or class chose above.
    if ((b.type == BUILD_MUSICIAN || b.type == BUILD_JUGGLER || b.type == BUILD_DANCER ||
         b.type == BUILD_FESTIVAL) &&
        (terrain_grid[o] & TERRAIN_ROAD))
        base = sprite_group_first_image(MINIMAP_ROAD_GROUP);
    // The tint is shared drawing state, so it is set after the early return and cleared once the
    // mark is drawn; left set, it would carry over to later drawing.
    if (!overlay_has_minimap_level(overlay_id) && b.fire_timer != 0)
        draw_state.colour_mask = BURNING_TINT;
    const int32_t s = bitfields_grid[o] & 0x0f;
    // s picks the image and how far up it starts: 0 is a single pixel pair, 3 is image base + 3
    // three rows above the tile. The larger images bypass inside() and rely on the clip rectangle
    // set by minimap_draw.
    if (s == 0) {
        pair_draw(base, px, py);
    } else if (s <= 4) {
        image_draw(base + s, px, py - s);
    } else if (s == 5) {
        // Four copies of the image for an s of 2 form a diamond: top, bottom, left and right. A
        // larger s draws nothing yet still returns true.
        image_draw(base + 2, px + 3, py - 5);
        image_draw(base + 2, px + 3, py + 1);
        image_draw(base + 2, px, py - 2);
        image_draw(base + 2, px + 6, py - 2);
    }
    draw_state.colour_mask = 0;
    return true;
}

// A tile can carry several flags, so the order of the tests is their priority; the bridge test,
// for one, must precede the water test. The stored random value picks the variant, which keeps a
// tile's look steady between redraws: 13 gives variant 1 of 4, or 5 of 8 for bare ground.
int32_t terrain_image(int32_t o)
{
    const uint32_t t = terrain_grid[o];
    const int32_t r = random_grid[o];
    if ((t & TERRAIN_WATER) && (t & TERRAIN_ROAD) && bridge_grid[o] != 0)
        return sprite_group_first_image(MINIMAP_ROAD_GROUP);
    // Images 50, 55 and 60 are the first ones of building classes 10, 11 and 12, at five images a
    // class.
    if (t & TERRAIN_MONUMENT_SITE)
        return group_image(MINIMAP_BUILDING_GROUP, 55);
    if (t & TERRAIN_PARK)
        return group_image(MINIMAP_BUILDING_GROUP, 50);
    if (t & TERRAIN_WATER)
        return group_image(MINIMAP_WATER_GROUP, r % 4);
    if (t & (0x10 | TERRAIN_TREES))
        return group_image(MINIMAP_TREES_GROUP, r % 4);
    if (t & TERRAIN_ROCK)
        return group_image(MINIMAP_ROCK_GROUP, r % 4);
    if (t & TERRAIN_DUNES)
        return group_image(MINIMAP_DUNE_GROUP, r % 4);
    if (t & TERRAIN_ELEVATION)
        return group_image(MINIMAP_ROCK_GROUP, r % 4);
    if (t & TERRAIN_ROAD)
        return sprite_group_first_image(MINIMAP_ROAD_GROUP);
    if (t & TERRAIN_CANAL)
        return sprite_group_first_image(MINIMAP_CANAL_GROUP);
    if (t & TERRAIN_WALL)
        return group_image(MINIMAP_BUILDING_GROUP, 60);
    if (t & (TERRAIN_MEADOW | TERRAIN_FLOODPLAIN))
        return group_image(MINIMAP_MEADOW_GROUP, r % 4);
    if (t & TERRAIN_REEDS)
        return group_image(MINIMAP_TREES_GROUP, r & 4);
    return group_image(MINIMAP_TERRAIN_GROUP, r % 8);
}

void cell_draw(int32_t row, int32_t column, int32_t px, int32_t py)
{
    const int32_t value = view_tile_table[row][column];
    // The cell test comes first because value may index terrain_grid only when it is a tile.
    // dev_display_flag lifts the camera limits.
    if (!view_cell_is_tile(value) || (terrain_grid[value] & TERRAIN_OFFMAP) ||
        (!dev_display_flag && outside_camera_bounds(row, column))) {
        pair_draw(sprite_group_first_image(MINIMAP_OFFMAP_GROUP), px, py);
        return;
    }
    const int32_t o = value;
    // Figures have priority: a shown dot ends the cell, and neither building nor terrain is drawn
    // for it.
    const MinimapFigureDot dot = minimap_figure_dot(o);
    if (dot.shown) {
        dot_draw(dot.colour, px, py);
        return;
    }
    const uint32_t t = terrain_grid[o];
    const int32_t building_id = building_grid[o];
    if ((t & TERRAIN_BUILDING) && building_id > 0) {
        // One image stands for the whole building, so its other tiles draw nothing.
        if (!(edge_grid[o] & 0x40))
            return;
        if (!building_dot_draw(building_id, o, px, py))
            pair_draw(group_image(MINIMAP_BUILDING_GROUP, (t & TERRAIN_MONUMENT_SITE) ? 55 : 60), px, py);
        return;
    }
    if ((t & (TERRAIN_WALL | TERRAIN_WALL_KIND)) && overlay_id == 48) {
        pair_draw(group_image(MINIMAP_LEVEL_GROUP, 5), px, py);
        return;
    }
    pair_draw(terrain_image(o), px, py);
}

// Stores edges rather than sizes: a cell is two pixels wide and a row one high, so x 10 with 73
// cells gives a right edge of 156.
void rectangle_record(int32_t x, int32_t y, int32_t cells, int32_t rows)
{
    CityViewGeometry &g = city_view_geometry;
    g.minimap_x = x;
    g.minimap_y = y;
    g.minimap_width = x + 2 * cells;
    g.minimap_height = y + rows;
}

} // namespace

MinimapOrigin minimap_origin_for(int32_t cells, int32_t rows)
{
    const CityViewGeometry &g = city_view_geometry;
    // Centred in the table, which stands when the used area fits the window. The row is kept even
    // so that a window row has the parity of its table row; that parity decides the one-pixel
    // shift in drawing and picking.
    MinimapOrigin o{(VIEW_TABLE_COLUMNS - cells) / 2, ((VIEW_TABLE_ROWS - rows) / 2) & ~1};
    // A wider used area follows the middle of the camera's view. With 80 cells, a camera at 50
    // showing 30 columns and used columns 20 to 130, 50 + 15 - 40 gives 25, within the limits 20
    // and 50.
    if (g.used_max_column - g.used_min_column + 1 > cells)
        o.column = origin_clamp(map_view_record.camera_x + g.columns / 2 - cells / 2, g.used_min_column,
                                g.used_max_column - cells);
    if (g.used_max_row - g.used_min_row + 1 > rows)
        o.row = origin_clamp(map_view_record.camera_y + g.rows / 2 - rows / 2, g.used_min_row,
                             g.used_max_row - rows) &
                ~1;
    return o;
}

void minimap_set_origin(int32_t cells, int32_t rows)
{
    const MinimapOrigin o = minimap_origin_for(cells, rows);
    // Packs both coordinates into one number that minimap_origin splits again; this holds while
    // the column lies in 0 to VIEW_TABLE_COLUMNS - 1 and the row is not negative.
    city_view_geometry.minimap_origin = o.row * VIEW_TABLE_COLUMNS + o.column;
}

MinimapOrigin minimap_origin()
{
    const int32_t v = city_view_geometry.minimap_origin;
    return MinimapOrigin{v % VIEW_TABLE_COLUMNS, v / VIEW_TABLE_COLUMNS};
}

int32_t minimap_building_class(int32_t type)
{
    for (const ClassRange &r : class_ranges)
        if (type >= r.first && type <= r.last)
            return r.k;
    return -1;
}

// Gathers what the tile's figures are, then reduces it to one dot. A colour is filled in even when
// shown is false, so callers must test shown first.
MinimapFigureDot minimap_figure_dot(int32_t grid_offset)
{
    int32_t cls = 0;
    int32_t boat = 0;
    bool overlay_shown = false;
    bool crime = false;
    int32_t steps = 0;
    // An id of 0 ends the list, and steps bounds the walk so that a list linked into a circle
    // still ends.
    for (int32_t id = figure_grid[grid_offset]; id > 0 && id < MAX_FIGURES && steps < MAX_FIGURES; steps++) {
        const Figure &f = *figure_get(id);
        const int32_t t = f.type;
        if (t == FIG_LEG_MISS || t == FIG_LEG_AUX || t == FIG_LEG_HEAVY) {
            // The first soldier of a player legion decides the class alone.
            cls = formation_is_selectable(f.formation) ? 1 : 0;
            // Figures after the soldier are not looked at, but a boat or overlay figure met before
            // it still counts.
            break;
        }
        if ((t >= 43 && t <= 57) || (t == FIG_BARBARIAN && f.action_state == 11) || t == FIG_BEDOUIN)
            cls = 2;
        else if (t == FIG_CROC || t == FIG_HYENA || t == FIG_HIPPO)
            cls = 3;
        if (t == FIG_JUNK || t == FIG_FISHING_BOAT || (t >= 76 && t <= 78))
            boat = 1;
        else if (t == 92 || t == 93 || t == 100 || t == 101)
            boat = 2;
        if (overlay_id != 0 && overlay_shows_figure(id))
            overlay_shown = true;
        if (t == FIG_SIMPLE_CRIME || t == FIG_THIEF)
            crime = true;
        id = f.next_on_tile;
    }
    const bool shown = cls != 0 || boat != 0 || overlay_shown || (overlay_id == 0 && crime);
    // The enemy colour wins over black, and black over the own colour, which also serves overlay
    // figures and crime.
    const uint16_t colour = (cls == 2 || boat == 2) ? enemy_colour() : cls == 3 ? DOT_BLACK : own_colour();
    return MinimapFigureDot{shown, colour};
}

void minimap_draw(int32_t x, int32_t y, int32_t cells, int32_t rows)
{
    // inside() and the clip rectangle use the recorded edges and the cell loop uses the stored
    // origin, so both are set before any drawing.
    rectangle_record(x, y, cells, rows);
    minimap_set_origin(cells, rows);
    const CityViewGeometry &g = city_view_geometry;
    const MinimapOrigin origin = minimap_origin();
    clip_rect_set(g.minimap_x, g.minimap_y, g.minimap_width, g.minimap_height);
    for (int32_t i = 0; i < rows; i++) {
        const int32_t row = origin.row + i;
        if (row < 0 || row >= VIEW_TABLE_ROWS)
            continue;
        for (int32_t j = 0; j < cells; j++) {
            const int32_t column = origin.column + j;
            if (column < 0 || column >= VIEW_TABLE_COLUMNS)
                continue;
            // Odd rows sit half a cell, one pixel, to the left. With x 10 and y 20, i 1 and j 3
            // land at (15, 21).
            cell_draw(row, column, x + 2 * j - (i & 1), y + i);
        }
    }
    const int32_t camera_column = map_view_record.camera_x;
    const int32_t camera_row = map_view_record.camera_y;
    // Drawn last so that the cells do not cover it, at their scale: a camera 25 columns right of
    // the origin puts the frame 50 pixels in. A camera left of the origin is held at the minimap's
    // left edge.
    draw_rect(std::max(g.minimap_x, g.minimap_x + 2 * (camera_column - origin.column)),
              g.minimap_y + camera_row - origin.row, 2 * g.columns, g.rows, MINIMAP_FRAME_COLOUR);
    clip_rect_reset();
}

// Reverses the placement of minimap_draw from the rectangle and origin last recorded. A miss and a
// cell without a tile both give 0.
int32_t minimap_tile_at_point(int32_t mx, int32_t my, int32_t cells, int32_t rows)
{
    const CityViewGeometry &g = city_view_geometry;
    const MinimapOrigin origin = minimap_origin();
    for (int32_t i = -MINIMAP_MARGIN; i < rows + MINIMAP_MARGIN; i++) {
        const int32_t row = origin.row + i;
        if (row < 0 || row >= VIEW_TABLE_ROWS || my != g.minimap_y + i)
            continue;
        for (int32_t j = -MINIMAP_MARGIN; j < cells; j++) {
            const int32_t column = origin.column + j;
            if (column < 0 || column >= VIEW_TABLE_COLUMNS)
                continue;
            // Must stay the same formula as in minimap_draw. With a left edge of 10, an mx of 15
            // or 16 on window row 1 finds j 3.
            const int32_t cx = g.minimap_x + 2 * j - (i & 1);
            if (mx == cx || mx == cx + 1) {
                const int32_t value = view_tile_table[row][column];
                return view_cell_is_tile(value) ? value : 0;
            }
        }
    }
    return 0;
}

// Records the rectangle and origin anew, so the pick follows the current camera even if the
// minimap has not been redrawn since it moved.
int32_t minimap_tile_at(int32_t x, int32_t y, int32_t cells, int32_t rows)
{
    rectangle_record(x, y, cells, rows);
    minimap_set_origin(cells, rows);
    return minimap_tile_at_point(mouse_state.x, mouse_state.y, cells, rows);
}
