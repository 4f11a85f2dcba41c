// Figure drawing: sub-tile offsets, second images, the overlay filter and the on-top figure pass.
#include "cityview/figure_draw.h"

#include "cityview/city_frame.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_view.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "monument/monument_draw.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/gods.h"
#include "sim/temple_complex.h"

#include <algorithm>
#include <vector>

// Turns a figure's place on its tile into screen pixels and draws its one or more pictures there.
// city_view_draw_figure adds the walking, cross-country or monument offset to the cell position,
// applies the mode and then orders the pictures by figure type. Figures drawn on top get a pass of
// their own, city_view_figure_pass, which walks the cells collected between on_top_cells_begin and
// on_top_cells_end if they cover the same window, and otherwise scans the whole window. A
// collected list serves one pass.
FigureSpritePosition city_view_figure_sprite_position;

namespace
{

// The font of the map flags' numbers: the font whose first glyph is this image.
constexpr int32_t MAP_FLAG_FONT = 107;
constexpr uint16_t MAP_FLAG_NUMBER_COLOUR = 0xFFFF;
// Problem flag (drawn by the problem overlay) of a building whose walker cannot reach it.
constexpr int32_t PROBLEM_UNREACHABLE = 0x1000;
constexpr uint8_t FIGURE_ACTION_CART_WAITING = 8;

// Pixels moved per step of tile progress, indexed by view direction 0..7. Diagonal screen moves go
// two across for one down, following the isometric tiles.
constexpr ScreenOffset walker_step[8] = {{2, -1}, {4, 0},  {2, 1},   {0, 2},
                                         {-2, 1}, {-4, 0}, {-2, -1}, {0, -2}};

// Chooses the vertical base of the sprite in city_view_draw_figure: these types use 12, or 17 when
// mounted, and the others 10.
bool type_stands_taller(int32_t type)
{
    switch (type) {
    case FIG_IMMIGRANT:
    case FIG_LEG_MISS:
    case FIG_LEG_AUX:
    case FIG_LEG_HEAVY:
    case FIG_ENEMY_MISS:
    case FIG_ENEMY_AUX:
    case FIG_ENEMY_HEAVY:
    case FIG_EGYPT_AUX:
    case FIG_EGYPT_MISS:
    case FIG_EGYPT_HEAVY:
    case FIG_CROC:
    case FIG_HYENA:
    case FIG_HIPPO:
    case FIG_BEDOUIN:
        return true;
    default:
        return false;
    }
}

int32_t mod15(int32_t v)
{
    // The remainder of a negative number is negative in C++, so it is shifted up: -1 gives 14, not
    // -1.
    return ((v % 15) + 15) % 15;
}

int32_t image_height(int32_t image_id)
{
    return sprite_image_record(image_id)->height;
}

// The flag number shown by a map flag of this subtype; 0 for none.
bool map_flag_number(int32_t subtype, int32_t *number)
{
    // Subtypes 4..11 give 1..8, 14..21 again 1..8, 22..25 give 1..4, 26..29 count down from -1 to
    // -4, and 30..32 give 1..3. For other subtypes the result is false and number is left unset.
    if (subtype >= 4 && subtype <= 11)
        *number = subtype - 3;
    else if (subtype >= 14 && subtype <= 21)
        *number = subtype - 13;
    else if (subtype >= 22 && subtype <= 25)
        *number = subtype - 21;
    else if (subtype >= 26 && subtype <= 29)
        *number = 25 - subtype;
    else if (subtype >= 30 && subtype <= 32)
        *number = subtype - 29;
    else
        return false;
    return true;
}

void standard_draw(const Figure &f, int32_t mx, int32_t my)
{
    if (!formation_is_selectable(f.formation))
        return;
    // Formations count from 1, so formation 1 uses the first flag picture.
    const int32_t flag = sprite_group_first_image(LEGION_FLAG_GROUP) + f.formation - 1;
    const int32_t top_height = image_height(f.cart_image_id);
    if (formation_standard_top_only(f.formation)) {
        image_draw(flag, mx, my - top_height);
        return;
    }
    image_draw(f.image_id, mx, my);
    const int32_t strength = formation_standard_strength(f.formation);
    // Greater strength picks an earlier picture: strength 0 gives the group's first image + 20,
    // strength 20 gives + 16 and strength 100 gives + 0.
    image_draw(sprite_group_first_image(LEGION_STRENGTH_GROUP) - (strength + 3) / 5 + 20, mx, my);
    image_draw(f.cart_image_id, mx, my - top_height);
    // The pictures are stacked upwards, so the flag is lifted by the height of the top and by its
    // own height.
    image_draw(flag, mx, my - top_height - image_height(flag));
}

void map_flag_draw(const Figure &f, int32_t mx, int32_t my)
{
    if (f.tile_x < 0 || f.tile_y < 0)
        return;
    image_draw(f.image_id, mx, my);
    image_draw(f.cart_image_id, mx, my - image_height(f.cart_image_id));
    int32_t number;
    // For map flags the resource field carries the subtype that selects the number.
    if (map_flag_number(f.resource, &number))
        text_draw_number(number, ' ', " ", mx + 9, my + 4, MAP_FLAG_FONT, MAP_FLAG_NUMBER_COLOUR);
}

// A priest of a god whose temple complex stands with the given add-on.
bool priest_of_complex_with_addon(const Figure &f, int32_t addon)
{
    const CityRecord &city = city_current();
    if (!city.has_temple_complex)
        return false;
    const int32_t god = building_temple_god(city.temple_complex_id);
    // The test for a negative god keeps two buildings without one from counting as a match. Only
    // two pairs of god and add-on qualify, so asking with another add-on gives false.
    return god >= 0 && god == building_temple_god(f.home_building) &&
           temple_complex_has_addon(city.temple_complex_id, addon) &&
           ((god == 1 && addon == 1) || (god == 3 && addon == 2));
}

bool shown_by_military_overlay(const Figure &f)
{
    switch (f.type) {
    case FIG_LEG_MISS:
    case FIG_LEG_AUX:
    case FIG_LEG_HEAVY:
    case FIG_STANDARD:
    case FIG_TRANSPORT:
    case FIG_WARSHIP:
    case FIG_POLICEMAN:
    case FIG_ENEMY_TRANSPORT:
    case FIG_ENEMY_WARSHIP:
    case FIG_BEDOUIN:
    case FIG_EGYPT_WARSHIP:
    case FIG_EGYPT_TRANSPORT:
        return true;
    case FIG_PRIEST: {
        const CityRecord &city = city_current();
        const int32_t temple_type = building_get(f.home_building).type;
        return (temple_type == 63 || temple_type == 68) && city.has_temple_complex &&
               temple_complex_has_addon(city.temple_complex_id, 2);
    }
    default:
        // A range test on the type's numeric value, so the result depends on the order of the
        // figure type constants.
        return f.type >= FIG_BARBARIAN && f.type <= FIG_BALLISTA;
    }
}

// Whether image_draw(id, x, y) would leave every pixel as it is because the picture lies wholly outside
// the clip rectangle (a plain internal picture only; false when in doubt).
bool image_clipped_out(int32_t id, int32_t x, int32_t y)
{
    // The empire map screens draw one picture as a window copy whatever the clip.
    if (id <= 0 || id >= sprite_image_count || id >= SPRITE_IMAGE_MAX || image_draw_on_empire_screen())
        return false;
    const ImageRecord *r = &sprite_images[id];
    if (r->mirror) {
        // Computed in 64 bits so that a large delta cannot overflow before the range test.
        const int64_t mirror = static_cast<int64_t>(id) + r->mirror_delta;
        if (mirror <= 0 || mirror >= sprite_image_count || mirror >= SPRITE_IMAGE_MAX)
            return false;
        // The size is read from the picture the mirror entry refers to.
        r = &sprite_images[mirror];
    }
    if (r->type != IMAGE_TYPE_PLAIN || r->external || r->width <= 0 || r->height <= 0)
        return false;
    const ClipRect &c = draw_state.clip;
    // The right and bottom clip edges are exclusive. With left at 0, a picture 10 wide at x = -10
    // ends exactly on the edge and counts as outside, while at x = -9 one column still shows.
    return x + r->width <= c.left || x >= c.right || y + r->height <= c.top || y >= c.bottom;
}

// image_draw, without looking up the picture's pixels when it would draw nothing.
void figure_image_draw(int32_t id, int32_t x, int32_t y)
{
    // A skipped picture still updates image_last_draw, so that record does not depend on clipping.
    if (image_clipped_out(id, x, y))
        image_last_draw = {id, x, y};
    else
        image_draw(id, x, y);
}

} // namespace

ScreenOffset figure_walker_offset(int32_t v, int32_t p)
{
    const ScreenOffset u = walker_step[v & 7];
    // Progress 0..7 moves 1 to 8 steps ahead of the tile's centre. Progress 8..13 comes from
    // behind it, from -6 steps up to -1, and any other value stands on the centre. Direction 1 at
    // progress 2 gives 3 * (4, 0) = (12, 0).
    if (p >= 0 && p <= 7)
        return ScreenOffset{(p + 1) * u.x, (p + 1) * u.y};
    if (p >= 8 && p <= 13)
        return ScreenOffset{-(14 - p) * u.x, -(14 - p) * u.y};
    return ScreenOffset{0, 0};
}

ScreenOffset figure_cross_country_offset(int32_t precise_x, int32_t precise_y, int32_t orientation)
{
    // Precise coordinates have 15 units to a tile, and only the part within the tile matters here.
    // For (20, 3) that is 5 and 3, which gives (4, 8) in the default orientation and (16, -2) in
    // orientation 2.
    const int32_t cx = mod15(precise_x);
    const int32_t cy = mod15(precise_y);
    switch (orientation) {
    case 2:
        return ScreenOffset{2 * (cx + cy), cy - cx};
    case 4:
        return ScreenOffset{2 * (cy - cx), -(cx + cy)};
    case 6:
        return ScreenOffset{-2 * (cx + cy), cx - cy};
    default:
        return ScreenOffset{2 * (cx - cy), cx + cy};
    }
}

bool overlay_shows_figure(int32_t figure_id)
{
    const Figure &f = *figure_get(figure_id);
    const int32_t t = f.type;
    switch (overlay_id) {
    case 4:
        return t == FIG_PRIEST;
    case 8:
        return t == FIG_FIREMAN;
    case 9:
        return t == FIG_ENGINEER;
    case 10:
        // Priests join this overlay only through the temple complex; both add-ons are asked for
        // because each belongs to a different god.
        return t == FIG_SIMPLE_CRIME || t == FIG_THIEF || t == FIG_POLICEMAN || t == FIG_MAGISTRATE ||
               (t == FIG_PRIEST &&
                (priest_of_complex_with_addon(f, 1) || priest_of_complex_with_addon(f, 2)));
    case 11:
        return t == FIG_JUGGLER || t == FIG_MUSICIAN || t == FIG_DANCER || t == FIG_BULLFIGHTER;
    case 12:
        return t == FIG_JUGGLER;
    case 13:
        return t == FIG_MUSICIAN;
    case 14:
        return t == FIG_DANCER;
    case 15:
        return t == FIG_BULLFIGHTER;
    case 16:
        return t == FIG_TEACHER || t == FIG_LIBRARIAN;
    case 17:
        return t == FIG_TEACHER;
    case 18:
        return t == FIG_LIBRARIAN;
    case 20:
        return t == FIG_DENTIST;
    case 21:
        return t == FIG_PHYSICIAN;
    case 22:
    case 47:
        return t == FIG_APOTHECARY;
    case 23:
        return t == FIG_EMBALMER;
    case 24:
        return t == FIG_TAXMAN;
    case 25:
        return t == FIG_FISHING_BOAT || t == FIG_MARKET_GIRL || t == FIG_BUYER || t == FIG_GRANARY_BOY ||
               (t == FIG_CART && f.resource >= 1 && f.resource <= 8);
    case 30:
        // Two kinds of trouble show here: a waiting cart whose delivery is blocked, and a ghost
        // whose building carries the unreachable flag.
        return (t == FIG_CART && f.action_state == FIGURE_ACTION_CART_WAITING &&
                figure_delivery_blocked(f)) ||
               (t == FIG_GHOST && (building_problem_flags(f.home_building) & PROBLEM_UNREACHABLE));
    case 42:
        return t == FIG_PHYSICIAN || t == FIG_PLAGUE_DUDE;
    case 44:
        return t == FIG_WATER_CARRIER;
    case 48:
        return shown_by_military_overlay(f);
    case 49:
        return t == FIG_MAGISTRATE;
    // An overlay without a case of its own hides all figures.
    default:
        return false;
    }
}

void city_view_draw_figure(int32_t figure_id, int32_t x, int32_t y, int32_t mode)
{
    const Figure &f = *figure_get(figure_id);
    const CityViewGeometry &g = city_view_geometry;
    const int32_t orientation = map_view_record.orientation;
    const int32_t base = type_stands_taller(f.type) ? (figure_is_mounted(f) ? 17 : 12) : 10;
    // Values from 8 up are not compass directions, so the previous direction stands in, and 0 if
    // that is none either. Taking off the view orientation can go below zero: direction 1 in
    // orientation 6 gives -5, wrapped to 3.
    int32_t v = f.direction < 8 ? f.direction : f.previous_direction < 8 ? f.previous_direction : 0;
    v -= orientation;
    if (v < 0)
        v += 8;
    figure_relative_direction = v;

    int32_t dx = 2, dy = base;
    if (f.cross_country) {
        const ScreenOffset c = figure_cross_country_offset(f.precise_x, f.precise_y, orientation);
        dx += c.x;
        dy += c.y - f.flight_height;
        // For this missile home_building holds the id of the figure that launched it, hence the
        // check against MAX_FIGURES. A ballista's shot is raised by 18 plus the launcher's height.
        if (f.type == FIG_PLAYER_MISSILE && f.home_building > 0 && f.home_building < MAX_FIGURES) {
            const Figure &launcher = *figure_get(f.home_building);
            if (launcher.type == FIG_BALLISTA)
                dy -= 18 + launcher.height;
        }
    } else if (figure_monument_work(f) > 0) {
        // Replaces x and y themselves, so dx and dy keep their starting values.
        monument_figure_position(figure_id, &x, &y);
    } else {
        const ScreenOffset w = figure_walker_offset(v, f.tile_progress);
        dx += w.x;
        dy += w.y - f.height;
    }

    const ImageRecord *main = sprite_image_record(f.image_id);
    // Subtracting the picture's own offset puts its anchor point, not its corner, at the figure's
    // position.
    const int32_t mx = x + dx + g.half_tile_width - main->offset_x;
    const int32_t my = y + dy + g.half_tile_height - main->offset_y;
    const ImageRecord *second = sprite_image_record(f.cart_image_id);
    const int32_t sx = x + dx + g.half_tile_width - 2 - second->offset_x;
    const int32_t sy = y + dy + g.half_tile_height - 10 - second->offset_y;

    if (mode == FIGURE_MODE_OVERLAY) {
        if (!overlay_shows_figure(figure_id))
            return;
    } else if (mode != FIGURE_MODE_DRAW) {
        // Any other mode value is a figure id: just that figure is drawn, and its sprite position
        // is kept for the caller to read.
        if (figure_id != mode)
            return;
        city_view_figure_sprite_position = FigureSpritePosition{figure_id, mx, my};
    }

    if (f.cart_image_id == 0) {
        figure_image_draw(f.image_id, mx, my);
        return;
    }
    switch (f.type) {
    case FIG_CART:
    case FIG_WAREHOUSEMAN:
    case FIG_DOCKER: {
        int32_t d = f.direction + orientation;
        if (d >= 8)
            d -= 8;
        const int32_t cx = sx + f.draw_offset_x, cy = sy + f.draw_offset_y;
        // The later picture covers the earlier one, so the second picture lies in front at d = 3
        // and behind the figure for the other values in 0..7.
        if (d == 3 || d > 7) {
            figure_image_draw(f.image_id, mx, my);
            figure_image_draw(f.cart_image_id, cx, cy);
        } else {
            figure_image_draw(f.cart_image_id, cx, cy);
            figure_image_draw(f.image_id, mx, my);
        }
        break;
    }
    case FIG_IMMIGRANT:
    case FIG_EMMIGRANT:
    case FIG_LEG_HEAVY:
    case FIG_ENEMY_HEAVY:
    case FIG_EGYPT_HEAVY:
    case FIG_BARB_DONKEY: {
        const int32_t cx = mx + f.draw_offset_x, cy = my + f.draw_offset_y;
        // A second picture shifted upwards is further from the viewer and has to be drawn first.
        if (f.draw_offset_y < 0) {
            figure_image_draw(f.cart_image_id, cx, cy);
            figure_image_draw(f.image_id, mx, my);
        } else {
            figure_image_draw(f.image_id, mx, my);
            figure_image_draw(f.cart_image_id, cx, cy);
        }
        break;
    }
    case FIG_STANDARD:
        standard_draw(f, mx, my);
        break;
    case FIG_MAP_FLAG:
        map_flag_draw(f, mx, my);
        break;
    case FIG_HUNTER_SPEAR:
    case FIG_PLAYER_MISSILE:
    case FIG_ENEMY_MISSILE:
        figure_image_draw(f.cart_image_id, mx, my + 10);
        figure_image_draw(f.image_id, mx, my);
        break;
    case FIG_TRANSPORT:
    case FIG_WARSHIP:
        figure_image_draw(f.image_id, mx, my);
        figure_image_draw(f.cart_image_id, sx + f.draw_offset_x, sy + f.draw_offset_y - 24);
        break;
    default:
        // Types not listed above show the main picture alone, even though a second image is set.
        figure_image_draw(f.image_id, mx, my);
        break;
    }
}

namespace
{
struct OnTopCells {
    // Set once the collecting pass has finished; the figure pass ignores the list while this is
    // false.
    bool complete = false;
    int32_t first_row = 0;
    int32_t first_column = 0;
    int32_t column_count = 0;
    std::vector<OnTopCell> cells;
};
OnTopCells on_top;

// The figures of one cell's list drawn on top.
void cell_on_top_draw(int32_t grid_offset, int32_t x, int32_t y, int32_t mode)
{
    int32_t steps = 0;
    // The step limit ends the walk even if the links of a tile's list form a loop.
    for (int32_t id = figure_grid[grid_offset]; id > 0 && id < MAX_FIGURES && steps < MAX_FIGURES; steps++) {
        const Figure &f = *figure_get(id);
        if (figure_draws_on_top(f))
            city_view_draw_figure(id, x, y, mode);
        id = f.next_on_tile;
    }
}
} // namespace

void on_top_cells_begin(int32_t first_row, int32_t first_column, int32_t column_count)
{
    // Cleared first, so a collection that never reaches its end is not used.
    on_top.complete = false;
    on_top.first_row = first_row;
    on_top.first_column = first_column;
    on_top.column_count = column_count;
    on_top.cells.clear();
}

void on_top_cells_note(int32_t row_index, int32_t column)
{
    // The row is relative to the window's first row, whereas the column is an index into the view
    // table itself.
    on_top.cells.push_back(OnTopCell{row_index, column});
}

void on_top_cells_end()
{
    on_top.complete = true;
}

void on_top_cells_drop()
{
    on_top.complete = false;
}

void city_view_figure_pass(int32_t mode)
{
    const ViewPassWindow w = city_view_pass_window(VIEW_PASS_EXTRA_ROWS);
    // The list holds only if it was collected for this same window; after a scroll or resize the
    // full scan below runs instead.
    if (on_top.complete && on_top.first_row == w.first_row && on_top.first_column == w.first_column &&
        on_top.column_count == w.column_count) {
        // Marks the list as used, so the next pass needs a fresh collection or scans by itself.
        on_top.complete = false;
        // Noted row by row, but within a row the cells on uneven ground came first.
        std::sort(on_top.cells.begin(), on_top.cells.end(), [](const OnTopCell &a, const OnTopCell &b) {
            return a.row_index != b.row_index ? a.row_index < b.row_index : a.column < b.column;
        });
        for (const OnTopCell &c : on_top.cells) {
            // The cells are sorted by row, so the first one past the window ends the walk.
            if (c.row_index >= w.row_count)
                break;
            const int32_t row = w.first_row + c.row_index;
            int32_t x, y;
            city_view_cell_position(row, c.column, &x, &y);
            // The table is read without a bounds test here, so only cells inside it that hold a
            // map tile may be noted.
            cell_on_top_draw(view_tile_table[row][c.column], x, y, mode);
        }
        return;
    }
    for (int32_t i = 0; i < w.row_count; i++) {
        const int32_t row = w.first_row + i;
        if (row < 0 || row >= VIEW_TABLE_ROWS)
            continue;
        for (int32_t j = 0; j < w.column_count; j++) {
            const int32_t column = w.first_column + j;
            if (column < 0 || column >= VIEW_TABLE_COLUMNS)
                continue;
            const int32_t o = view_tile_table[row][column];
            // The tile test comes first because the cell's value is then used as an index into
            // figure_grid.
            if (!view_cell_is_tile(o) || figure_grid[o] <= 0)
                continue;
            int32_t x, y;
            city_view_cell_position(row, column, &x, &y);
            cell_on_top_draw(o, x, y, mode);
        }
    }
}
