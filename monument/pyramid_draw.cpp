// Pictures of pyramid parts and prepared ground, and what the city view draws of a pyramid site: the
// parts lifted by their layers, the placement ghost, and the workers standing on the monument.
#include "cityview/city_frame.h"
#include "cityview/construction_ghost.h"
#include "cityview/view_geometry.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction_state.h"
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
    return map_view_record.orientation / 2;
}

int32_t turned(int32_t shape)
{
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

} // namespace

int32_t pyramid_layer_lift(int32_t size, int32_t layer)
{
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

int32_t pyramid_part_picture(const Building &part)
{
    const PyramidPart &pp = part.pyramid;
    const int32_t shape = turned(shape_of(part));
    const int32_t blocks = pp.blocks_in_layer;
    const bool mastaba = pyramid_kind == PYRAMID_KIND_MASTABA;
    if (pp.stage == PYRAMID_STAGE_LAYING || (mastaba && pp.stage == PYRAMID_STAGE_TOP)) {
        if (blocks == 0) {
            if (!mastaba && part.sub_type < 4)
                return part_base() + PYRAMID_PIC_CORNER + view() * 4 + part.sub_type;
            return 0;
        }
        if (pp.layer < pp.top_layer || shape >= 8) {
            if (mastaba && pp.stage == PYRAMID_STAGE_TOP)
                return part_base() + PYRAMID_PIC_MASTABA + (part.sub_type == 0 ? 1 : 0);
            const int32_t variant = random_grid[part.grid_offset & 0xffff] & 1;
            return part_base() + PYRAMID_PIC_ROUGH + std::min(blocks, 6) - 1 + 6 * variant;
        }
        return part_base() + PYRAMID_PIC_TOP + shape + (std::min(blocks, 6) - 1) * 8;
    }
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
    // Neighbours that belong to a part, turned with the view: N, E, S, W.
    static constexpr int32_t STEPS[4] = {-MAP_GRID_SIZE, 1, MAP_GRID_SIZE, -1};
    int32_t bits = 0;
    for (int32_t k = 0; k < 4; k++) {
        const int32_t n = o + STEPS[(k + view()) % 4];
        if (n >= 0 && n < MAP_GRID_CELLS && pyramid_tile_stage(n) >= 0)
            bits |= 1 << k;
    }
    // N+E 0, E+S 1, S+W 2, W+N 3, N+E+S 4, E+S+W 5, N+S+W 6, N+E+W 7, all 8, any other 13.
    static constexpr int8_t PATTERN[16] = {13, 13, 13, 0, 13, 13, 1, 4, 13, 3, 13, 7, 2, 6, 5, 8};
    int32_t pattern = PATTERN[bits];
    if (stage == PYRAMID_STAGE_COURSE && bits == 15)
        pattern += random_grid[o] % 8;
    const int32_t s = std::clamp(stage, PYRAMID_STAGE_COURSE, PYRAMID_STAGE_FOUNDATION_LAST);
    return ground_base() + PYRAMID_PIC_COURSES + (s - PYRAMID_STAGE_COURSE) * 24 + pattern;
}

void pyramid_part_prep_images(int32_t part_id)
{
    Building *b = part_of(part_id);
    if (!b)
        return;
    const PyramidPart &pp = b->pyramid;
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
    if (!part_of(building_id) || stage < PYRAMID_STAGE_MARKER || stage > PYRAMID_STAGE_FOUNDATION_LAST)
        return false;
    image_grid[grid_offset] = pyramid_prep_tile_image(grid_offset, stage);
    return true;
}

void pyramid_redraw_queue_add(int32_t building_id)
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

void pyramid_redraw_queued()
{
    const int32_t count = redraw_queue_count;
    redraw_queue_count = 0;
    for (int32_t i = 0; i < count; i++) {
        const Building &m = g_buildings[redraw_queue[i]];
        if (pyramid_has_complex(m.pyramid.size_index))
            pyramid_complex_trace(m.x + (m.pyramid.size_index == 3 ? 12 : 14), m.y + 1, 4, 0);
    }
}

// ---- the city view -------------------------------------------------------------------------------------

bool pyramid_part_covers_ground(int32_t building_id)
{
    const Building *b = part_of(building_id);
    return b && b->pyramid.stage <= PYRAMID_STAGE_TOP && b->prev_part != 0 && b->pyramid.layer <= 3;
}

void pyramid_part_draw(int32_t image, int32_t x, int32_t y, int32_t building_id)
{
    const Building *b = part_of(building_id);
    if (!b || b->pyramid.stage > PYRAMID_STAGE_TOP)
        return; // prepared ground: the terrain pass drew it
    int32_t dx = 0, dy = 0;
    if (b->grid_offset >= 0 && b->grid_offset < MAP_GRID_CELLS)
        city_view_footprint_offset(bitfields_grid[b->grid_offset] & 0x0f, &dx, &dy);
    const PyramidPart &pp = b->pyramid;
    const int32_t size = pp.size_index;
    // The full layers below the current one, then the current one lifted onto them.
    for (int32_t layer = 0; layer < pp.layer; layer++)
        image_draw(part_base() + PYRAMID_PIC_BODY, x + dx, y - dy - pyramid_layer_lift(size, layer));
    const int32_t lift = pyramid_layer_lift(size, pp.layer);
    if (image)
        image_draw(image, x + dx, y - dy - lift);
    if (pp.spot_image && pp.spot1_level)
        image_draw(pp.spot_image, x + dx + 10,
                   y - dy - pyramid_layer_lift(size, (pp.spot1_level - 1) / 6) - 20);
}

void pyramid_ghost_draw()
{
    const int32_t size = pyramid_size_index;
    pyramid_build_size = size;
    const int32_t count = pyramid_part_count(pyramid_kind, size);
    const int32_t mask = sprite_group_first_image(GHOST_MASK_GROUP);
    const bool poor = g_city_records[CITY_PLAYER].treasury < -4999;
    int32_t flags = 0;
    const bool fits =
        map_tile_in_rect(construction_tile.x, construction_tile.y) &&
        pyramid_placement_check(map_grid_offset(construction_tile.x, construction_tile.y), size, &flags);
    for (int32_t i = 0; i < count; i++) {
        const PyramidPartLayout l = pyramid_part_layout(pyramid_kind, size, i);
        for (int32_t t = 0; t < 4; t++) {
            const int32_t tx = construction_tile.x + l.dx + (t & 1);
            const int32_t ty = construction_tile.y + l.dy + (t >> 1);
            const int32_t o = map_grid_offset_checked(tx, ty);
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
        if (o >= 0 && map_tile_in_rect(tx, ty) && !(terrain_grid[o] & PYRAMID_ENTRANCE_BLOCKING))
            continue;
        int32_t sx, sy;
        city_view_tile_to_screen(tx, ty, &sx, &sy);
        image_draw_mask(mask, sx, sy, GHOST_RED);
    }
    (void)fits;
}

void pyramid_worker_screen_position(int32_t figure_id, int32_t *x, int32_t *y)
{
    const Figure *f = figure_get(figure_id);
    const Building *to = f ? part_of(f->site_to_part) : nullptr;
    if (!to) {
        *x = *y = 0;
        return;
    }
    auto point = [](const Building &p, int32_t level, int32_t *px, int32_t *py) {
        city_view_tile_to_screen(p.x, p.y, px, py);
        const int32_t layer = level > 0 ? (level - 1) / 6 : 0;
        *py -=
            pyramid_layer_lift(p.pyramid.size_index, layer) - (level > 0 ? 15 * (((level - 1) % 6) + 1) : 0);
    };
    int32_t tx, ty;
    point(*to, f->site_to_level, &tx, &ty);
    const Building *from = part_of(f->site_from_part);
    if (from && f->site_step_length > 0 && f->site_step < f->site_step_length) {
        int32_t fx, fy;
        point(*from, f->site_from_level, &fx, &fy);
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
