// The tops pass: upper parts, monument parts and extras, animations, bridges, piles and the figures of
// each row.
#include "cityview/building_tops.h"

#include "cityview/building_animation.h"
#include "cityview/city_frame.h"
#include "cityview/figure_draw.h"
#include "cityview/view_geometry.h"
#include "figure/figure_view.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "monument/monument_draw.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "scenario/goods_lists.h"
#include "sim/farm.h"
#include "sim/gatehouse.h"

#include <algorithm>
#include <cstddef>

namespace
{

// Types without a system name.
constexpr int32_t BUILD_DOCK2 = 192;

// Non-negative remainder of a division by 4: picture offsets below a group's first image still give a side.
int32_t mod4(int32_t v)
{
    return ((v % 4) + 4) % 4;
}

int32_t group_image(int32_t group, int32_t index)
{
    return sprite_group_first_image(group) + index;
}

// g:f, the frame f (1-based) of sprite group g, drawn by the frame placement rule.
void frame_draw(int32_t group, int32_t f, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    building_anim_draw(group_image(group, f - 1), x, y, dx, dy);
}

bool figure_alive(int32_t figure_id)
{
    return figure_id > 0 && figure_id < MAX_FIGURES && figure_get(figure_id)->state == FIGURE_STATE_ALIVE;
}

// The lines of a figure record that the figure drawing reads: its first 122 bytes and its second picture.
void figure_prefetch(int32_t figure_id)
{
    const char *f = reinterpret_cast<const char *>(figure_get(figure_id));
    __builtin_prefetch(f);
    __builtin_prefetch(f + 64);
    __builtin_prefetch(f + offsetof(Figure, height_target));
    __builtin_prefetch(f + offsetof(Figure, cart_image_id));
}

// A tile's figure list walked ahead of its drawing, each record and its picture's asked for; the walk stops
// early on a long list (a damaged one may even loop), which only leaves the rest to be read when drawn.
void figure_list_prefetch(int32_t grid_offset)
{
    int32_t steps = 0;
    for (int32_t id = figure_grid[grid_offset]; id > 0 && id < MAX_FIGURES && steps < 64; steps++) {
        const Figure &f = *figure_get(id);
        figure_prefetch(id);
        __builtin_prefetch(sprite_image_record(f.image_id));
        id = f.next_on_tile;
    }
}

// The figures of one tile's list that the per-tile pass draws; a list holding a figure drawn on top is noted
// for the figure pass (row_index and column place the cell in the window).
void tile_figures_draw(int32_t grid_offset, int32_t x, int32_t y, int32_t figure_mode, int32_t row_index,
                       int32_t column)
{
    int32_t steps = 0;
    bool on_top = false;
    for (int32_t id = figure_grid[grid_offset]; id > 0 && id < MAX_FIGURES && steps < MAX_FIGURES; steps++) {
        const Figure &f = *figure_get(id);
        // The next record of the list is on its way while this figure is drawn.
        figure_prefetch(f.next_on_tile);
        on_top = on_top || figure_draws_on_top(f);
        if (!figure_is_hidden(f) && figure_monument_work(f) == 0)
            city_view_draw_figure(id, x, y, figure_mode);
        id = f.next_on_tile;
    }
    if (on_top)
        on_top_cells_note(row_index, column);
}

// Frame image of the generic animation: the tile picture + f at the picture's own offsets, raised by its
// height and lowered by the footprint's depth.
void generic_anim_draw(int32_t image, int32_t f, int32_t size_code, int32_t x, int32_t y)
{
    const CityViewGeometry &g = city_view_geometry;
    int32_t k;
    switch (size_code) {
    case 0:
        k = 30;
        break;
    case 1:
        k = 60 - g.half_tile_height;
        break;
    case 2:
        k = 90 - g.tile_height;
        break;
    case 3:
        k = 120 - g.tile_height_x1_5;
        break;
    case 4:
        k = 150 - g.tile_height_x2;
        break;
    case 5:
        k = 180 - g.tile_height_x2 - g.half_tile_height;
        break;
    default:
        return;
    }
    const ImageRecord *r = sprite_image_record(image);
    image_draw(image + f, x + r->offset_x, y + r->offset_y - r->height + k);
}

void storage_yard_roof_draw(int32_t x, int32_t y)
{
    image_draw(group_image(STORAGE_YARD_GROUP, STORAGE_YARD_ROOF_IMAGE), x - 4, y - 42);
}

void waterlift_anim_draw(int32_t image, int32_t f, int32_t x, int32_t y)
{
    static const int32_t nudge[4][2] = {{4, 0}, {3, -2}, {12, 0}, {15, 6}};
    const CityViewGeometry &g = city_view_geometry;
    const int32_t v = mod4(image - sprite_group_first_image(547));
    frame_draw(590 + v, f, x, y, 2 * g.half_tile_width - 8 + nudge[v][0], g.half_tile_height + nudge[v][1]);
}

void shipyard_anim_draw(const Building &b, int32_t image, int32_t f, int32_t x, int32_t y)
{
    static const int32_t offsets[4][2] = {{110, 20}, {85, 20}, {85, 20}, {100, 10}};
    const int32_t r = b.shipyard_state;
    int32_t group;
    if (r == 0)
        return;
    if (r >= 0x1000 && r < 0x2000) {
        const int32_t type = r - 0x1000;
        group = type == FIG_FISHING_BOAT ? 643 : type == FIG_TRANSPORT ? 641 : 634;
    } else if (r >= 0x2000 && r < 0x3000) {
        const int32_t id = r - 0x2000;
        if (!figure_alive(id) || figure_get(id)->action_state == 4)
            return;
        group = figure_get(id)->type == FIG_TRANSPORT ? 641 : 634;
    } else {
        group = 634;
    }
    const int32_t v = image - sprite_group_first_image(523);
    if (v < 0 || v > 3)
        return;
    frame_draw(group, f, x, y, offsets[v][0], offsets[v][1]);
}

void dock_anim_draw(const Building &b, int32_t image, int32_t f, int32_t x, int32_t y)
{
    static const int32_t offsets[8][2] = {{132, -7},  {115, 25}, {60, 20}, {49, -4},
                                          {152, -13}, {123, 16}, {65, 14}, {38, -12}};
    const int32_t v = mod4(image - sprite_group_first_image(546));
    int32_t group = 644;
    int32_t index = v;
    if (figure_alive(b.boat_id) && figure_get(b.boat_id)->action_state == 10) {
        group = 645;
        f = std::min(f, 20);
        index = v + 4;
    }
    const int32_t frame = sprite_group_first_image(group) + 4 * f + mod4(v - 1) - 4;
    building_anim_draw(frame, x, y, offsets[index][0], offsets[index][1]);
}

void fishing_wharf_anim_draw(const Building &b, int32_t image, int32_t f, int32_t x, int32_t y)
{
    static const int32_t offsets[4][2] = {{75, 10}, {78, 7}, {62, 18}, {48, 8}};
    const int32_t v = image - sprite_group_first_image(515);
    if (v < 0 || v > 3)
        return;
    const bool fishing = figure_alive(b.boat_id) && figure_get(b.boat_id)->action_state == 12;
    const int32_t frame = sprite_group_first_image(fishing ? 635 : 644) + 4 * f + mod4(v - 1) - 4;
    building_anim_draw(frame, x, y, offsets[v][0], offsets[v][1]);
}

} // namespace

void building_anim_frame_draw(int32_t building_id, int32_t image, int32_t f, int32_t size_code, int32_t x,
                              int32_t y)
{
    const Building &b = building_get(building_id);
    switch (building_id > 0 ? b.type : 0) {
    case BUILD_GRANARY:
    case BUILD_GRANARY2:
        frame_draw(636, f, x, y, 113, 3);
        break;
    case BUILD_WAREHOUSE:
    case BUILD_WAREHOUSE2:
        frame_draw(640, f, x, y, 22, 24);
        storage_yard_roof_draw(x, y);
        break;
    case BUILD_WATERLIFT:
        waterlift_anim_draw(image, f, x, y);
        break;
    case BUILD_SHIPYARD:
        shipyard_anim_draw(b, image, f, x, y);
        break;
    case BUILD_DOCK:
    case BUILD_DOCK2:
        dock_anim_draw(b, image, f, x, y);
        break;
    case BUILD_FISHING_WHARF:
        fishing_wharf_anim_draw(b, image, f, x, y);
        break;
    case BUILD_GOLD_MINE:
    case BUILD_GEM_MINE:
    case BUILD_COPPER_MINE:
        frame_draw(637, f, x, y, 54, 15);
        break;
    case BUILD_QUARRY:
    case BUILD_SPECIAL_QUARRY:
    case BUILD_GRANITE_QUARRY:
    case BUILD_SANDSTONE_QUARRY:
        frame_draw(638, f, x, y, 90, 17);
        frame_draw(639, f, x, y, 40, 20);
        break;
    case BUILD_MUSICIAN:
        if (image == sprite_group_first_image(361))
            frame_draw(598, f, x, y, 52, -3);
        else
            frame_draw(599, f, x, y, 20, 0);
        break;
    case BUILD_JUGGLER:
        frame_draw(596, f, x, y, 29, 14);
        break;
    case BUILD_DANCER:
        frame_draw(595, f, x, y, 64, 0);
        break;
    case BUILD_MUSICIAN_TRAIN:
        frame_draw(599, f, x, y, 82, 14);
        break;
    case BUILD_DANCER_TRAIN:
        frame_draw(595, f, x, y, 108, 1);
        break;
    default:
        generic_anim_draw(image, f, size_code, x, y);
        break;
    }
}

namespace
{

// What the sub-passes read of a cell's grids and building, gathered for a whole row before any of it is
// drawn: the loads of neighbouring cells then overlap instead of each waiting behind the drawing of the
// cell before. Drawing changes none of it.
struct CellBuilding {
    int32_t building_id;
    int32_t image;
    int16_t type; // 0 without a building
    uint8_t bits;
    bool marked;   // being removed: drawn red
    bool diseased; // a house struck by disease
    bool has_top;  // image_has_top(image)
    int16_t frame_count; // of the picture's record: animated when above 0
};

// The lines of a cell's building and picture records that cell_building reads, asked for ahead.
void cell_building_prefetch(int32_t o)
{
    const int32_t building_id = building_grid[o];
    if (building_id > 0) {
        const char *b = reinterpret_cast<const char *>(&building_get(building_id));
        __builtin_prefetch(b);
        __builtin_prefetch(b + offsetof(Building, type));
        __builtin_prefetch(b + offsetof(Building, disease_struck));
        __builtin_prefetch(b + offsetof(Building, marked_for_removal));
    }
    __builtin_prefetch(sprite_image_record(image_grid[o]));
}

CellBuilding cell_building(int32_t o)
{
    const int32_t building_id = building_grid[o];
    const Building &b = building_get(building_id);
    const bool real = building_id > 0;
    const int32_t image = image_grid[o];
    return CellBuilding{building_id,
                        image,
                        static_cast<int16_t>(real ? b.type : 0),
                        bitfields_grid[o],
                        real && b.marked_for_removal != 0,
                        real && b.house_class != 0 && b.disease_struck != 0,
                        sprite_image_has_top(image),
                        sprite_image_record(image)->frame_count};
}

// First sub-pass, one draw tile: its upper part, or the monument code's whole pyramid part.
// Returns true when a pyramid part was drawn.
bool upper_part_draw(int32_t row, int32_t column, bool not_plain, int32_t x, int32_t y, const CellBuilding &c)
{
    const int32_t building_id = c.building_id;
    const Building &b = building_get(building_id);
    const int32_t image = c.image;
    const int32_t type = c.type;
    if (c.marked)
        draw_state.colour_mask = DRAW_TINT_RED;
    bool pyramid = false;
    if (type == BUILD_PYRAMID) {
        pyramid_part_draw(image, x, y, building_id);
        pyramid = true;
    } else {
        const int32_t size_code = c.bits & 0x0f;
        if (size_code == 0) {
            // Most ground tiles have no upper part: the look at the row above is spared for them.
            if (c.has_top && (not_plain || !city_view_top_drawn_early(row, column)))
                image_draw_top(image, x, y);
        } else {
            int32_t dx, dy;
            if (city_view_footprint_offset(size_code, &dx, &dy)) {
                image_draw_top(image, x + dx, y - dy);
                if (size_code == 2 && building_type_is_farm(type))
                    farm_update_images(building_id, x + dx, y - dy, 1);
            }
        }
        if (c.diseased)
            image_draw(sprite_group_first_image(DISEASE_MARK_GROUP), x + 18, y - 32);
    }
    const int32_t orientation = map_view_record.orientation;
    switch (type) {
    case BUILD_SPHINX: {
        const int32_t sub = b.subtype;
        const bool across = (orientation == 2 || orientation == 4) && (sub == 0 || sub == 3);
        const bool along = (orientation == 0 || orientation == 6) && (sub == 2 || sub == 5);
        if (across || along)
            sphinx_jobs_draw(x, y);
        break;
    }
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        obelisk_draw_extras(building_id, x, y);
        break;
    case BUILD_SUN_TEMPLE:
        if (b.subtype == 0) {
            sun_temple_draw_scaffolds(building_id, x, y);
            sun_temple_jobs_draw(x, y);
        }
        break;
    default:
        break;
    }
    draw_state.colour_mask = 0;
    return pyramid;
}

bool input_piles_possible(int32_t type);

// Whether extras_draw has anything to do for a draw tile without a bridge piece: most of them are houses,
// which have no animation, no fixed extras and no piles.
bool extras_possible(const CellBuilding &c)
{
    const int32_t type = c.type;
    return c.frame_count > 0 || type == BUILD_FORT || type == BUILD_LARGE_STONE_GATEHOUSE ||
           type == BUILD_GRANARY || type == BUILD_GRANARY2 || (c.building_id > 0 && input_piles_possible(type));
}

// Third sub-pass, one cell: bridges, animations and fixed extras, then workshop piles. `bridge`: the cell
// holds a bridge piece (bridge_piece_draw's test).
void extras_draw(int32_t o, int32_t x, int32_t y, bool draw_tile, bool bridge, const CellBuilding &c)
{
    if (bridge) {
        bridge_piece_draw(o, x, y);
        return;
    }
    const int32_t building_id = c.building_id;
    const Building &b = building_get(building_id);
    const int32_t type = c.type;
    const int32_t image = c.image;
    const bool granary = type == BUILD_GRANARY || type == BUILD_GRANARY2;
    if (c.frame_count > 0) {
        if (!draw_tile)
            return;
        if (c.marked)
            draw_state.colour_mask = DRAW_TINT_RED;
        if (granary)
            granary_piles_draw(building_id, o, x, y);
        if (type == BUILD_WAREHOUSE || type == BUILD_WAREHOUSE2)
            storage_yard_roof_draw(x, y);
        int32_t f = building_anim_advance(image, o);
        if (f > 0 && !(building_type_is_farm(type) && building_is_floodplain_farm(building_id))) {
            f = std::min<int32_t>(f, c.frame_count);
            building_anim_frame_draw(building_id, image, f, bitfields_grid[o] & 0x0f, x, y);
        }
        draw_state.colour_mask = 0;
    } else if (draw_tile) {
        if (type == BUILD_FORT) {
            const int32_t banner = b.subtype == 13 ? 3 : b.subtype == 12 ? 4 : b.subtype == 11 ? 2 : -1;
            if (banner >= 0)
                image_draw(group_image(FORT_GROUP, banner), x + 93, y - 20);
        } else if (type == BUILD_LARGE_STONE_GATEHOUSE) {
            gatehouse_draw_upper(building_id, x, y);
        } else if (granary) {
            granary_piles_draw(building_id, o, x, y);
        }
    }
    if (draw_tile && building_id > 0 && input_piles_possible(type))
        building_input_piles_draw(building_id, x, y);
}

// One input pile of the table below: the stock's pile picture of group g at (x + dx, y + dy).
void pile_draw(int32_t stock, int32_t group, int32_t cap, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    const int32_t n = input_pile_index(stock, cap);
    if (n >= 0)
        image_draw(group_image(group, n), x + dx, y + dy);
}

struct InputPile {
    int32_t type;
    int32_t group;
    int32_t cap;
    int32_t dx;
    int32_t dy;
};

// Workshops with one pile of their first input.
// clang-format off
constexpr InputPile input_piles[] = {
    {BUILD_SENET_HOUSE,        467, 2, 107,   5},
    {BUILD_MORTUARY,           468, 4,  49,  16},
    {BUILD_SCHOOL,             329, 2,  28,  15},
    {BUILD_LIBRARY,            329, 2,  61, -13},
    {BUILD_LUMBER_MILL,        471, 4,  65,   3},
    {BUILD_BREWERY,            477, 2,  43,  -1},
    {BUILD_LINEN_WORKSHOP,     479, 1,  41,   1},
    {BUILD_WEAPONS_WORKSHOP,   472, 1,  69,  19},
    {BUILD_LUX_GOODS_WORKSHOP, 469, 1,  63,  -1},
    {BUILD_POTTERY_WORKSHOP,   476, 1,  65,  20},
    {BUILD_HUNTING_LODGE,      474, 4,  61,  13},
    {BUILD_CARPENTER_LODGE,    471, 4,  41,   8},
    {BUILD_MEAT_FARM,          473, 1,  38,   7},
    {BUILD_REED_FARM,          475, 4,  34,  17},
    {BUILD_PAPYRUS_WORKSHOP,   475, 4,  35,   4},
    {BUILD_CHARIOT_BUILDER,    471, 4, 166, -23},
};
// clang-format on

// Types below this have no input piles but those of the table and the switch below: most buildings on
// screen are houses, which are told apart without the table's search.
constexpr int32_t PILE_TYPE_LIMIT = 256;
struct PileTypes {
    bool any[PILE_TYPE_LIMIT] = {};
    constexpr PileTypes()
    {
        for (const InputPile &p : input_piles)
            if (p.type >= 0 && p.type < PILE_TYPE_LIMIT)
                any[p.type] = true;
        for (const int32_t t : {BUILD_SHIPYARD, BUILD_BARRACKS, BUILD_BRICK_MAKER})
            if (t >= 0 && t < PILE_TYPE_LIMIT)
                any[t] = true;
    }
};
constexpr PileTypes pile_types;

// False for a type building_input_piles_draw draws nothing for (most buildings on screen).
bool input_piles_possible(int32_t type)
{
    return type < 0 || type >= PILE_TYPE_LIMIT || pile_types.any[type];
}

} // namespace

bool bridge_piece_draw(int32_t grid_offset, int32_t x, int32_t y)
{
    const uint32_t terrain = terrain_grid[grid_offset];
    if (!(terrain & TERRAIN_WATER) || !(terrain & TERRAIN_ROAD) || bridge_grid[grid_offset] == 0)
        return false;
    image_draw(group_image(BRIDGE_PIECE_GROUP, bridge_grid[grid_offset] - 1), x,
               y - city_view_geometry.tile_height);
    return true;
}

int32_t granary_pile_count(int32_t stock)
{
    for (int32_t j = 0; j < GRANARY_PILE_PLACES; j++)
        if (stock > 0 && stock <= std::min(600 + 400 * j, 3200))
            return j + 1;
    return 0;
}

int32_t input_pile_index(int32_t stock, int32_t cap)
{
    const int32_t n = (stock - 100) / 100; // C++ division truncates toward zero: 1..199 give 0
    if (n < 0)
        return -1;
    return std::min(n, cap);
}

void building_anim_draw(int32_t image_id, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    const ImageRecord *r = sprite_image_record(image_id);
    image_draw(image_id, x + dx - r->offset_x, y + dy - r->offset_y);
}

void granary_piles_draw(int32_t building_id, int32_t grid_offset, int32_t x, int32_t y)
{
    static const int32_t places[GRANARY_PILE_PLACES][2] = {{110, -73}, {126, -64}, {145, -55}, {161, -47},
                                                           {94, -66},  {111, -57}, {130, -47}, {147, -38}};
    if (!(edge_grid[grid_offset] & 0x40))
        return;
    const Building &b = building_get(building_id);
    int32_t foods[FOODS_LIST_MAX];
    const int32_t count = foods_list_present(foods);
    const int32_t first_pile = sprite_group_first_image(GRANARY_PILE_GROUP);
    int32_t place = 0;
    for (int32_t i = 0; i < count && place < GRANARY_PILE_PLACES; i++) {
        const int32_t kind = foods[i];
        if (kind < 1 || kind > FOODS_LIST_MAX)
            continue;
        const int32_t piles = granary_pile_count(b.granary.stock[kind]);
        for (int32_t p = 0; p < piles && place < GRANARY_PILE_PLACES; p++, place++)
            image_draw(first_pile + kind - 1, x + places[place][0], y + places[place][1]);
    }
}

void building_input_piles_draw(int32_t building_id, int32_t x, int32_t y)
{
    const Building &b = building_get(building_id);
    if (!input_piles_possible(b.type))
        return;
    switch (b.type) {
    case BUILD_SHIPYARD: {
        static const int32_t offsets[4][2] = {{70, 25}, {120, -25}, {90, 10}, {40, -5}};
        int32_t i = b.variant - map_view_record.orientation / 2;
        if (i < 0)
            i += 4;
        if (i >= 0 && i < 4)
            pile_draw(b.goods, 471, 4, x, y, offsets[i][0], offsets[i][1]);
        return;
    }
    case BUILD_BARRACKS:
        pile_draw(b.goods, 470, 1, x, y, 131, 2);
        pile_draw(b.second_input_stock, 478, 1, x, y, 74, 10);
        return;
    case BUILD_BRICK_MAKER:
        pile_draw(b.second_input_stock, 473, 1, x, y, 91, 2);
        pile_draw(b.goods, 476, 1, x, y, 52, -17);
        return;
    default:
        for (const InputPile &p : input_piles)
            if (p.type == b.type)
                pile_draw(b.goods, p.group, p.cap, x, y, p.dx, p.dy);
        return;
    }
}

namespace
{
// A cell of a row that one of the four sub-passes has work on; the others hold nothing for them: no draw
// tile, no figure, no bridge piece. Nothing a sub-pass draws changes the grids it reads, so the cells
// are gathered once per row.
struct TopsCell {
    int32_t column;
    int32_t grid_offset;
    int32_t x;
    uint8_t what;
    CellBuilding building;
};
constexpr uint8_t CELL_DRAW_TILE = 1;
constexpr uint8_t CELL_FIGURES = 2;
constexpr uint8_t CELL_NOT_PLAIN = 4;
constexpr uint8_t CELL_BRIDGE = 8;
constexpr uint8_t CELL_EXTRAS = 16; // extras_draw has work on the cell
} // namespace

namespace
{
// Asks ahead for what gathering the cells of a row reads: the grids, and the records of its draw tiles and
// first figures.
void row_prefetch(const int32_t *cells, int32_t first_column, int32_t end_column)
{
    for (int32_t column = first_column; column < end_column; column++) {
        const int32_t o = cells[column];
        if (!view_cell_is_tile(o))
            continue;
        __builtin_prefetch(&terrain_grid[o]);
        __builtin_prefetch(&bitfields_grid[o]);
        figure_list_prefetch(o);
        if (edge_grid[o] & 0x40)
            cell_building_prefetch(o);
    }
}
} // namespace

void city_view_tops_pass(int32_t figure_mode)
{
    const CityViewGeometry &g = city_view_geometry;
    const ViewPassWindow w = city_view_pass_window(VIEW_TOPS_EXTRA_ROWS);
    int32_t row_count = w.row_count;
    const int32_t first_column = std::max(w.first_column, 0);
    const int32_t end_column = std::min(w.first_column + w.column_count, VIEW_TABLE_COLUMNS);
    TopsCell cells_of_row[VIEW_TABLE_COLUMNS];
    on_top_cells_begin(w.first_row, w.first_column, w.column_count);
    for (int32_t i = 0; i < row_count; i++) {
        const int32_t row = w.first_row + i;
        if (row < 0 || row >= VIEW_TABLE_ROWS)
            continue;
        const int32_t *cells = view_tile_table[row];
        int32_t x0, y;
        city_view_cell_position(row, first_column, &x0, &y);
        const int32_t pitch = g.tile_width + 2;
        // First the cells with work, with the records they will read asked for ahead: the building's,
        // the picture's and the first figure's lie apart in memory, and asked for together they arrive
        // together.
        int32_t count = 0;
        for (int32_t column = first_column, x = x0; column < end_column; column++, x += pitch) {
            const int32_t o = cells[column];
            if (!view_cell_is_tile(o))
                continue;
            const uint32_t terrain = terrain_grid[o];
            uint8_t what = (edge_grid[o] & 0x40) ? CELL_DRAW_TILE : 0;
            const int32_t figure_id = figure_grid[o];
            if (figure_id > 0) {
                what |= CELL_FIGURES;
                figure_prefetch(figure_id);
            }
            if (terrain & TERRAIN_NOT_PLAIN)
                what |= CELL_NOT_PLAIN;
            if ((terrain & TERRAIN_WATER) && (terrain & TERRAIN_ROAD) && bridge_grid[o] != 0)
                what |= CELL_BRIDGE;
            if (what & (CELL_DRAW_TILE | CELL_BRIDGE))
                cell_building_prefetch(o);
            if (what)
                cells_of_row[count++] = TopsCell{column, o, x, what, CellBuilding{}};
        }
        for (int32_t k = 0; k < count; k++) {
            TopsCell &c = cells_of_row[k];
            if (c.what & (CELL_DRAW_TILE | CELL_BRIDGE)) {
                c.building = cell_building(c.grid_offset);
                if ((c.what & CELL_BRIDGE) || extras_possible(c.building))
                    c.what |= CELL_EXTRAS;
            }
        }
        // The next row's grids and records come in while this one is drawn.
        if (row + 1 < VIEW_TABLE_ROWS)
            row_prefetch(view_tile_table[row + 1], first_column, end_column);
        const TopsCell *const end = cells_of_row + count;
        for (const TopsCell *c = cells_of_row; c < end; c++)
            if ((c->what & CELL_DRAW_TILE) &&
                upper_part_draw(row, c->column, (c->what & CELL_NOT_PLAIN) != 0, c->x, y, c->building))
                row_count = g.rows + VIEW_TOPS_EXTRA_ROWS_PYRAMID;
        for (const TopsCell *c = cells_of_row; c < end; c++)
            if ((c->what & (CELL_FIGURES | CELL_NOT_PLAIN)) == (CELL_FIGURES | CELL_NOT_PLAIN))
                tile_figures_draw(c->grid_offset, c->x, y, figure_mode, i, c->column);
        for (const TopsCell *c = cells_of_row; c < end; c++)
            if (c->what & CELL_EXTRAS)
                extras_draw(c->grid_offset, c->x, y, (c->what & CELL_DRAW_TILE) != 0, (c->what & CELL_BRIDGE) != 0,
                            c->building);
        for (const TopsCell *c = cells_of_row; c < end; c++)
            if ((c->what & (CELL_FIGURES | CELL_NOT_PLAIN)) == CELL_FIGURES)
                tile_figures_draw(c->grid_offset, c->x, y, figure_mode, i, c->column);
    }
    on_top_cells_end();
}
