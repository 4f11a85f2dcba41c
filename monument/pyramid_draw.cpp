// Pictures of pyramid parts and prepared ground, and what the city view draws of a pyramid site: the
// parts lifted by their layers, the placement ghost, and the workers standing on the monument.
#include "cityview/city_frame.h"
#include "cityview/construction_ghost.h"
#include "cityview/view_geometry.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction_state.h"
#include "map/map_directions.h"
#include "map/view_rotation.h"
#include "monument/monument_draw.h"
#include "monument/monument_models.h"
#include "monument/pyramid_pictures.h"
#include "monument/pyramid_site.h"
#include "monument/pyramid_workers.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/settings_record.h"

#include <algorithm>

namespace
{

constexpr uint16_t GHOST_GREEN = 0x1FE3;
constexpr uint16_t GHOST_RED = 0xF863;
// The queue holds distinct main part ids; once four are waiting, further ones are dropped.
constexpr int32_t REDRAW_QUEUE_MAX = 4;
int32_t redraw_queue[REDRAW_QUEUE_MAX];
int32_t redraw_queue_count;

int32_t part_base()
{
    return sprite_group_first_image(PYRAMID_PART_GROUP);
}

int32_t ground_base()
{
    return sprite_group_first_image(PYRAMID_GROUND_GROUP);
}

int32_t view()
{
    // Halves the orientation into a count of quarter turns, the unit the picture offsets and shape
    // turns below work in.
    return map_view_record.orientation / 2;
}

int32_t turned(int32_t shape)
{
    // Corners 0 to 3 and edges 4 to 7 each cycle within their own group, so a corner stays a
    // corner. At view 1, shape 3 becomes 0, 7 becomes 4 and 9 becomes 10; shape 8 looks the same
    // from all sides.
    const int32_t v = view();
    if (shape < 4)
        return (shape + v) % 4;
    if (shape < 8)
        return 4 + (shape - 4 + v) % 4;
    return shape == 9 ? 9 + v : shape;
}

int32_t shape_of(const Building &b)
{
    return pyramid_part_layout(pyramid_kind, b.pyramid.size_index, b.sub_type).shape;
}

Building *part_of(int32_t id)
{
    if (!building_id_valid(id) || g_buildings[id].type != BUILD_PYRAMID)
        return nullptr;
    return &g_buildings[id];
}

// The eight neighbours of a prepared tile, turned with the view, as bits from N clockwise (N 0x01, NE 0x02,
// E 0x04, SE 0x08, S 0x10, SW 0x20, W 0x40, NW 0x80): set where the neighbour belongs to a part, on the
// first foundation course only where that part is laying blocks or has reached the courses too.
int32_t neighbour_bits(int32_t o, int32_t stage)
{
    static constexpr int32_t STEPS[8] = {-MAP_GRID_SIZE, -MAP_GRID_SIZE + 1, 1,  MAP_GRID_SIZE + 1,
                                         MAP_GRID_SIZE,  MAP_GRID_SIZE - 1,  -1, -MAP_GRID_SIZE - 1};
    int32_t bits = 0;
    for (int32_t k = 0; k < 8; k++) {
        // A quarter turn moves two places round the ring: at view 1, bit 0 reads STEPS[2], the
        // tile at +1. The pattern tables can then stay in screen directions.
        const int32_t n = o + STEPS[(k + 2 * view()) % 8];
        if (n < 0 || n >= MAP_GRID_CELLS)
            continue;
        const int32_t s = pyramid_tile_stage(n);
        const bool in =
            stage == PYRAMID_STAGE_COURSE ? s == PYRAMID_STAGE_LAYING || s >= PYRAMID_STAGE_COURSE : s >= 0;
        if (in)
            bits |= 1 << k;
    }
    return bits;
}

// The first course's picture by all eight neighbours: outer corners 0..3 (N+E, E+S, S+W, W+N with the
// diagonal between), edges 4..7 (N+E+S, E+S+W, N+S+W, N+E+W with their diagonals), inner corners 8..11
// (all but the NE, SE, SW or NW diagonal), all eight 12; 13 for patterns a prepared site never shows.
int32_t course_pattern(int32_t bits)
{
    // clang-format off
    static constexpr struct { uint8_t bits; int8_t pattern; } TABLE[] = {
        {0x01 | 0x02 | 0x04, 0}, {0x04 | 0x08 | 0x10, 1}, {0x10 | 0x20 | 0x40, 2}, {0x40 | 0x80 | 0x01, 3},
        {0x01 | 0x02 | 0x04 | 0x08 | 0x10, 4}, {0x04 | 0x08 | 0x10 | 0x20 | 0x40, 5},
        {0x10 | 0x20 | 0x40 | 0x80 | 0x01, 6}, {0x40 | 0x80 | 0x01 | 0x02 | 0x04, 7},
        {0xFF & ~0x02, 8}, {0xFF & ~0x08, 9}, {0xFF & ~0x20, 10}, {0xFF & ~0x80, 11}, {0xFF, 12},
    };
    // clang-format on
    for (const auto &row : TABLE)
        if (row.bits == bits)
            return row.pattern;
    return 13;
}

} // namespace

int32_t pyramid_layer_lift(int32_t size, int32_t layer)
{
    // Counts the layers below the given one, so layer 0 gives 0. For a bent pyramid of size 0 only
    // layer 1 is bent, so layer 3 stands on two normal lifts and one bent lift.
    int32_t lift = 0;
    for (int32_t l = 0; l < layer; l++)
        lift += pyramid_kind == PYRAMID_KIND_BENT && pyramid_layer_is_bent(size, l) ? PYRAMID_BENT_LAYER_LIFT
                                                                                    : PYRAMID_LAYER_LIFT;
    return lift;
}

int32_t pyramid_foundation_stage()
{
    return pyramid_kind == PYRAMID_KIND_MASTABA ? PYRAMID_STAGE_COURSE : PYRAMID_STAGE_FOUNDATION_LAST;
}

// Returning 0 means the part has no picture of its own; pyramid_part_set_images then shows
// finished foundation ground on its tiles.
int32_t pyramid_part_picture(const Building &part)
{
    const PyramidPart &pp = part.pyramid;
    const int32_t shape = turned(shape_of(part));
    const int32_t blocks = pp.blocks_in_layer;
    const bool mastaba = pyramid_kind == PYRAMID_KIND_MASTABA;
    if (pp.stage == PYRAMID_STAGE_LAYING || (mastaba && pp.stage == PYRAMID_STAGE_TOP)) {
        // With no block in the current layer, only the four centre parts of a non-mastaba have a
        // picture, taken from a set of four for each view.
        if (blocks == 0) {
            if (!mastaba && part.sub_type < 4)
                return part_base() + PYRAMID_PIC_CORNER + view() * 4 + part.sub_type;
            return 0;
        }
        // Rough pictures serve layers still to be built over, and also mastaba shapes 8 and up,
        // which the eight-column top set has no room for.
        if (pp.layer < pp.top_layer || shape >= 8) {
            if (mastaba && pp.stage == PYRAMID_STAGE_TOP)
                return part_base() + PYRAMID_PIC_MASTABA + (part.sub_type == 0 ? 1 : 0);
            // The variant comes from the part's own cell, not a fresh random number. Four blocks
            // with variant 1 give 4 - 1 + 6 = picture 9 of the rough set.
            const int32_t variant = random_grid[part.grid_offset & 0xffff] & 1;
            return part_base() + PYRAMID_PIC_ROUGH + std::min(blocks, 6) - 1 + 6 * variant;
        }
        // Eight shapes to a row, one row per block count: shape 5 with three blocks is 5 + 2 * 8 =
        // 21.
        return part_base() + PYRAMID_PIC_TOP + shape + (std::min(blocks, 6) - 1) * 8;
    }
    // Here the rows run the other way: six blocks use row 0 and two blocks row 4, so the picture
    // moves forward as the count falls.
    if (pp.stage == PYRAMID_STAGE_TOP)
        return part_base() + PYRAMID_PIC_DESCEND + shape + (6 - std::min<int32_t>(blocks, 6)) * 8;
    return 0;
}

int32_t pyramid_spot_picture(const Building &part)
{
    if (!part.pyramid.spot1_level && !part.pyramid.spot2_level)
        return 0;
    const int32_t shape = turned(shape_of(part));
    if (shape == 5)
        return part_base() + PYRAMID_PIC_SPOT;
    if (shape == 6)
        return part_base() + PYRAMID_PIC_SPOT + 1;
    if (pyramid_kind == PYRAMID_KIND_STEPPED && shape >= 1 && shape <= 3)
        return part_base() + PYRAMID_PIC_SPOT + 2;
    return 0;
}

int32_t pyramid_prep_tile_image(int32_t grid_offset, int32_t stage)
{
    const int32_t o = grid_offset;
    if (o < 0 || o >= MAP_GRID_CELLS)
        return 0;
    if (stage == PYRAMID_STAGE_MARKER)
        return ground_base() + PYRAMID_PIC_MARKER;
    if (stage <= PYRAMID_STAGE_LEVELLING)
        return ground_base() + PYRAMID_PIC_LEVELLED + (random_grid[o] & 7);
    const int32_t bits = neighbour_bits(o, stage);
    int32_t pattern;
    if (stage == PYRAMID_STAGE_COURSE) {
        pattern = course_pattern(bits);
        // A fully surrounded tile has eight variants, pictures 12 to 19 of its stage; the other
        // patterns have one picture each.
        if (bits == 0xFF)
            pattern += random_grid[o] % 8;
    } else {
        // N+E 0, E+S 1, S+W 2, W+N 3, N+E+S 4, E+S+W 5, N+S+W 6, N+E+W 7, all 8, any other 13.
        static constexpr int8_t PATTERN[16] = {13, 13, 13, 0, 13, 13, 1, 4, 13, 3, 13, 7, 2, 6, 5, 8};
        // Packs N, E, S and W into bits 0 to 3 and drops the diagonals. E and S are 0x04 and 0x10,
        // which pack to 2 + 4 = 6, and PATTERN[6] is 1.
        pattern = PATTERN[(bits & 1) | ((bits >> 1) & 2) | ((bits >> 2) & 4) | ((bits >> 3) & 8)];
    }
    // Stages 6 and 8 lay the same ground, so they share one set of pictures.
    int32_t s = std::clamp(stage, PYRAMID_STAGE_COURSE, PYRAMID_STAGE_FOUNDATION_LAST);
    if (s == 8)
        s = 6;
    return ground_base() + PYRAMID_PIC_COURSES + (s - PYRAMID_STAGE_COURSE) * 24 + pattern;
}

void pyramid_part_prep_images(int32_t part_id)
{
    Building *b = part_of(part_id);
    if (!b)
        return;
    const PyramidPart &pp = b->pyramid;
    // The cornerstone stage has one picture across all four tiles; the other stages are drawn tile
    // by tile, because each tile has its own stage and neighbours.
    if (pp.stage == PYRAMID_STAGE_CORNERSTONE) {
        map_building_tiles_add(part_id, b->x, b->y, 2, 2,
                               part_base() + PYRAMID_PIC_CORNER + view() * 4 + (b->sub_type & 3),
                               TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING);
        return;
    }
    for (int32_t t = 0; t < 4; t++) {
        const int32_t tx = b->x + (t & 1);
        const int32_t ty = b->y + (t >> 1);
        const int32_t o = map_grid_offset(tx, ty);
        const int32_t stage = pyramid_tile_stage(o);
        if (stage < PYRAMID_STAGE_MARKER) {
            // Surveyed ground keeps the ground picture the ground pass gives it.
            building_grid[o] = static_cast<int16_t>(part_id);
            terrain_grid[o] |= TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING;
            continue;
        }
        map_building_tiles_add(part_id, tx, ty, 1, 1, pyramid_prep_tile_image(o, stage),
                               TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING);
    }
}

bool pyramid_stage_picture(int32_t building_id, int32_t grid_offset, int32_t stage, int32_t)
{
    // On false nothing is written to image_grid. Surveyed ground falls below the range, as it has
    // no picture here.
    if (!part_of(building_id) || stage < PYRAMID_STAGE_MARKER || stage > PYRAMID_STAGE_FOUNDATION_LAST)
        return false;
    image_grid[grid_offset] = pyramid_prep_tile_image(grid_offset, stage);
    return true;
}

void pyramid_region_remember(int32_t building_id)
{
    const int32_t main = pyramid_main_of(building_id);
    if (!main)
        return;
    for (int32_t i = 0; i < redraw_queue_count; i++)
        if (redraw_queue[i] == main)
            return;
    if (redraw_queue_count < REDRAW_QUEUE_MAX)
        redraw_queue[redraw_queue_count++] = main;
}

void pyramid_region_restore_complexes()
{
    const int32_t count = redraw_queue_count;
    // Emptied before the walks run; the loop works from the saved count. Each walk repaints only
    // sites without a building.
    redraw_queue_count = 0;
    for (int32_t i = 0; i < count; i++) {
        pyramid_complex_run(redraw_queue[i], PYRAMID_TRACE_RESTORE, 0);
    }
}

// ---- the city view -------------------------------------------------------------------------------------

bool pyramid_part_covers_ground(int32_t building_id)
{
    const Building *b = part_of(building_id);
    // The main part is ruled out by its missing prev_part, prepared ground by its stage, and parts
    // above layer 3 by height.
    return b && b->pyramid.stage <= PYRAMID_STAGE_TOP && b->prev_part != 0 && b->pyramid.layer <= 3;
}

namespace
{

// The part lifted onto its full layers, with its work spot.
void draw_part_body(const Building &b, int32_t image, int32_t x, int32_t y)
{
    int32_t dx = 0, dy = 0;
    if (b.grid_offset >= 0 && b.grid_offset < MAP_GRID_CELLS)
        city_view_footprint_offset(bitfields_grid[b.grid_offset] & 0x0f, &dx, &dy);
    const PyramidPart &pp = b.pyramid;
    const int32_t size = pp.size_index;
    // One body picture per full layer, from the bottom up, so each covers the top of the one
    // below. The current layer's picture follows on top of them.
    for (int32_t layer = 0; layer < pp.layer; layer++)
        image_draw(part_base() + PYRAMID_PIC_BODY, x + dx, y - dy - pyramid_layer_lift(size, layer));
    const int32_t lift = pyramid_layer_lift(size, pp.layer);
    if (image)
        image_draw(image, x + dx, y - dy - lift);
    // Levels count blocks from 1, six to a layer, so level 13 is the first block of layer 2. A
    // level of 0 means no spot, and the test must come before the subtraction.
    if (pp.spot_image && pp.spot1_level)
        image_draw(pp.spot_image, x + dx + 10,
                   y - dy - pyramid_layer_lift(size, (pp.spot1_level - 1) / 6) - 20);
}

// A side part carrying a high work spot would be overdrawn by its neighbour in front: it is drawn in that
// neighbour's turn instead.
bool part_drawn_late(const Building &b)
{
    const int32_t level = b.pyramid.spot1_level;
    if (level <= 6)
        return false;
    const bool stepped = pyramid_kind == PYRAMID_KIND_STEPPED;
    // Stepped pyramids put off the first three levels of a layer, such as 7 to 9 and 13 to 15; the
    // other kinds put off only the first, such as 7, 13 and 19.
    if (stepped ? (level - 1) % 6 >= 3 : level % 6 != 1)
        return false;
    const int32_t s = turned(shape_of(b));
    return s == 5 || s == 6 || (stepped && s >= 1 && s <= 3);
}

// The part two tiles towards the viewer (drawn later) that draws a late part; 0 when there is none.
int32_t late_part_host(int32_t building_id, const Building &b)
{
    const int32_t main = pyramid_main_of(building_id);
    for (int32_t dir : {DIR_EAST, DIR_SOUTH}) {
        // Parts are two tiles wide, so two steps reach the next part. The directions are turned
        // with the view, as the side towards the viewer changes.
        const DirectionStep st = route_direction_steps[(dir + map_view_record.orientation) % DIR_COUNT];
        const int32_t o = map_grid_offset_checked(b.x + 2 * st.dx, b.y + 2 * st.dy);
        if (o < 0)
            continue;
        const int32_t host = building_grid[o];
        const Building *h = part_of(host);
        // The host must be past prepared ground, or pyramid_part_draw returns before drawing what
        // was handed to it. It must not be late itself, or its own drawing would also depend on
        // another part.
        if (h && host != building_id && pyramid_main_of(host) == main &&
            h->pyramid.stage <= PYRAMID_STAGE_TOP && !part_drawn_late(*h))
            return host;
    }
    return 0;
}

} // namespace

void pyramid_part_draw(int32_t image, int32_t x, int32_t y, int32_t building_id)
{
    Building *b = part_of(building_id);
    if (!b || b->pyramid.stage > PYRAMID_STAGE_TOP)
        return; // prepared ground: the terrain pass drew it
    if (part_drawn_late(*b)) {
        if (const int32_t host = late_part_host(building_id, *b)) {
            // The screen position and picture are stored with the host because they are known only
            // during this part's turn. Without a host the part is drawn at once below.
            PyramidPart &hp = g_buildings[host].pyramid;
            hp.deferred_part = building_id;
            hp.deferred_coords[0] = x;
            hp.deferred_coords[1] = y;
            hp.deferred_coords[2] = image;
            hp.deferred_coords[3] = 0;
            return;
        }
    }
    draw_part_body(*b, image, x, y);
    PyramidPart &pp = b->pyramid;
    // The late part goes over the host's body, so the host is drawn first. The slot is emptied
    // afterwards, as a late part enters itself again at each draw.
    if (pp.deferred_part) {
        if (const Building *late = part_of(pp.deferred_part))
            draw_part_body(*late, pp.deferred_coords[2], pp.deferred_coords[0], pp.deferred_coords[1]);
        pp.deferred_part = 0;
    }
}

void pyramid_draw_placement_ghost()
{
    const int32_t size = pyramid_size_index;
    pyramid_build_size = size;
    const int32_t count = pyramid_part_count(pyramid_kind, size);
    const int32_t mask = sprite_group_first_image(GHOST_MASK_GROUP);
    // A treasury of -5000 or less turns the whole ghost red, whatever the ground is like.
    const bool poor = g_city_records[CITY_PLAYER].treasury < -4999;
    int32_t flags = 0;
    // The map test comes first, so the offset is worked out only for a tile on the map. The flags
    // are not used here; only the overall answer colours the complex.
    const bool fits =
        map_tile_in_rect(construction_tile.x, construction_tile.y) &&
        pyramid_placement_check(map_grid_offset(construction_tile.x, construction_tile.y), size, &flags);
    for (int32_t i = 0; i < count; i++) {
        const PyramidPartLayout l = pyramid_part_layout(pyramid_kind, size, i);
        for (int32_t t = 0; t < 4; t++) {
            const int32_t tx = construction_tile.x + l.dx + (t & 1);
            const int32_t ty = construction_tile.y + l.dy + (t >> 1);
            const int32_t o = map_grid_offset_checked(tx, ty);
            // Each tile is judged alone, so the player sees which tiles block the site while the
            // rest stay green.
            const bool red =
                poor || o < 0 || !map_tile_in_rect(tx, ty) || (terrain_grid[o] & PYRAMID_FOOTPRINT_BLOCKING);
            int32_t sx, sy;
            city_view_tile_to_screen(tx, ty, &sx, &sy);
            image_draw_mask(mask, sx, sy, red ? GHOST_RED : GHOST_GREEN);
        }
    }
    int32_t ex, ey, length;
    pyramid_entrance_row(pyramid_kind, size, &ex, &ey, &length);
    for (int32_t k = 0; k < length; k++) {
        const int32_t tx = construction_tile.x + ex + k, ty = construction_tile.y + ey;
        const int32_t o = map_grid_offset_checked(tx, ty);
        // Free tiles of the entrance row get no mask at all; only blocked ones are shown.
        if (o >= 0 && map_tile_in_rect(tx, ty) && !(terrain_grid[o] & PYRAMID_ENTRANCE_BLOCKING))
            continue;
        int32_t sx, sy;
        city_view_tile_to_screen(tx, ty, &sx, &sy);
        image_draw_mask(mask, sx, sy, GHOST_RED);
    }
    // The temple complex the placement would lay out, green only when the whole placement passes.
    if (pyramid_has_complex(size))
        pyramid_complex_trace(construction_tile.x + pyramid_ramp_dx(size), construction_tile.y + 1,
                              PYRAMID_TRACE_GHOST, fits && !poor ? GHOST_GREEN : GHOST_RED);
}

void pyramid_worker_offset(int32_t part_id, int32_t level, int32_t *dx, int32_t *dy)
{
    const Building *p = part_of(part_id);
    // Level 0 means standing on the ground beside the part, so no layer lift applies.
    if (!p || level <= 0) {
        *dx = 0;
        *dy = 15;
        return;
    }
    // Level 1 is the first block of layer 0: a level stands on the layers below its own.
    const int32_t layer = (level - 1) / 6;
    *dx = city_view_geometry.half_tile_width + 1;
    *dy = -pyramid_layer_lift(p->pyramid.size_index, layer) + 19;
}

void pyramid_worker_screen_position(int32_t figure_id, int32_t *x, int32_t *y)
{
    const Figure *f = figure_get(figure_id);
    const Building *to = f ? part_of(f->site_to_part) : nullptr;
    if (!to) {
        *x = *y = 0;
        return;
    }
    // A part's picture stands on the corner of its footprint that the view draws it from.
    auto point = [](int32_t part_id, const Building &p, int32_t level, int32_t *px, int32_t *py) {
        int32_t cx, cy;
        map_footprint_draw_tile(map_view_record.orientation, p.x, p.y, p.size, p.size, &cx, &cy);
        city_view_tile_to_screen(cx, cy, px, py);
        int32_t dx, dy;
        pyramid_worker_offset(part_id, level, &dx, &dy);
        *px += dx;
        *py += dy;
    };
    int32_t tx, ty;
    point(f->site_to_part, *to, f->site_to_level, &tx, &ty);
    const Building *from = part_of(f->site_from_part);
    // At step 0 the worker is at the starting part, and from the last step on at the target. The
    // length test also guards the division. Multiplying first keeps the fraction: from 100 to 140,
    // step 3 of 8 gives 100 + 120 / 8 = 115.
    if (from && f->site_step_length > 0 && f->site_step < f->site_step_length) {
        int32_t fx, fy;
        point(f->site_from_part, *from, f->site_from_level, &fx, &fy);
        tx = fx + (tx - fx) * f->site_step / f->site_step_length;
        ty = fy + (ty - fy) * f->site_step / f->site_step_length;
    }
    *x = tx;
    *y = ty;
}

void monument_figure_position(int32_t figure_id, int32_t *x, int32_t *y)
{
    pyramid_worker_screen_position(figure_id, x, y);
}
