// Pyramid-family sites: the layout of the part chain by kind and size, the placement test, the creation
// of the chain with its entrance building, and the part pictures.
#include "core/log.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "monument/monument_models.h"
#include "monument/pyramid_pictures.h"
#include "monument/pyramid_site.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "sim/building_lifecycle.h"

#include <algorithm>
#include <array>
#include <cstdlib>

// The lookups for standing parts read this one value too, so changing it while parts stand would
// change their shapes, counts and entrance position.
int32_t pyramid_kind = PYRAMID_KIND_PYRAMID;
int32_t pyramid_build_size;
// The chosen size. Snapping, the ghost and creation each copy it into pyramid_build_size, which
// the anchor search works from.
int32_t pyramid_size_index;

namespace
{

constexpr int32_t PYRAMID_SIZES = 5;
constexpr int32_t MASTABA_SIZES = 3;
// A size has size + 2 rings, which form a square of 2 * (size + 2) parts a side: size 0 has 4 * 4
// = 16 and size 4 has 12 * 12 = 144.
constexpr int32_t pyramid_part_counts[PYRAMID_SIZES] = {16, 36, 64, 100, 144};
// Columns times rows, (size + 2) * (2 * size + 5): 2 * 5, 3 * 7 and 4 * 9.
constexpr int32_t MASTABA_COUNTS[MASTABA_SIZES] = {10, 21, 36};
constexpr int32_t ANCHOR_RADIUS[PYRAMID_SIZES] = {4, 6, 8, 10, 12};
constexpr uint32_t PART_TERRAIN = TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING;

// Part positions of the pyramids, ring by ring from the centre: ring r is the outline of the square of
// part positions -2(r-1)..2r, taken by increasing dy, then dx. Larger sizes only add outer rings.
struct PyramidRings {
    std::array<PyramidPartLayout, PYRAMID_PARTS_MAX> parts{};
    // Kept beside the layout because the top layer depends on both ring and size.
    std::array<int8_t, PYRAMID_PARTS_MAX> ring{};
    PyramidRings()
    {
        int32_t n = 0;
        for (int32_t r = 1; r <= 6; r++) {
            // Ring 1 spans 0 to 2 and holds four parts; ring 2 spans -2 to 4 and adds twelve
            // around them.
            const int32_t lo = -2 * (r - 1);
            const int32_t hi = 2 * r;
            for (int32_t dy = lo; dy <= hi; dy += 2) {
                for (int32_t dx = lo; dx <= hi; dx += 2) {
                    if (dx != lo && dx != hi && dy != lo && dy != hi)
                        continue;
                    int32_t shape;
                    // Corners are numbered from (-x, -y) through (-x, +y) and (+x, +y) to (+x,
                    // -y), and edges from -x through +y and +x to -y. The drawing code turns a
                    // shape by adding to it, so this cyclic order has to stay.
                    if ((dx == lo || dx == hi) && (dy == lo || dy == hi))
                        shape = dx == lo ? (dy == lo ? 0 : 1) : (dy == lo ? 3 : 2);
                    else if (dy == lo)
                        shape = 7;
                    else if (dy == hi)
                        shape = 5;
                    else
                        shape = dx == lo ? 4 : 6;
                    // The top layer stays 0 in the shared table; pyramid_part_layout fills it in
                    // for the size asked for.
                    parts[n] = {static_cast<int8_t>(dx), static_cast<int8_t>(dy), static_cast<int8_t>(shape),
                                0};
                    ring[n] = static_cast<int8_t>(r);
                    n++;
                }
            }
        }
    }
};

const PyramidRings &rings()
{
    static const PyramidRings table;
    return table;
}

// Mastaba: the main part, then the parts each size adds, each group by increasing dy, then dx.
struct MastabaLayout {
    std::array<PyramidPartLayout, 36> parts{};
    MastabaLayout()
    {
        parts[0] = {0, 0, 9, 0};
        int32_t n = 1;
        for (int32_t s = 0; s < MASTABA_SIZES; s++) {
            for (int32_t dy = -2 * (s + 2); dy <= 2 * (s + 2); dy += 2) {
                for (int32_t dx = -2 * (s + 1); dx <= 0; dx += 2) {
                    // Skips the rectangle the previous size already covers, so a size only
                    // appends. The groups add 9, 11 and 15 parts to the main one, and the first
                    // 10, 21 or 36 entries are a complete layout.
                    const bool inner = s > 0 && dx >= -2 * s && std::abs(dy) <= 2 * (s + 1);
                    if ((dx == 0 && dy == 0) || inner)
                        continue;
                    parts[n++] = {static_cast<int8_t>(dx), static_cast<int8_t>(dy), 0, 0};
                }
            }
        }
    }
};

const MastabaLayout &mastaba()
{
    static const MastabaLayout table;
    return table;
}

// Mastaba shape and top layer by part and size: 9 the main part, 7 the -y end, 5 the +y end, 8 the body.
PyramidPartLayout mastaba_part(int32_t size, int32_t index)
{
    PyramidPartLayout p = mastaba().parts[index];
    if (index == 0)
        return p;
    const int32_t dy = p.dy;
    // For size 2 the outermost rows are at -8 and 8, and end_row is 6. Row 6 thus gets end shape 5
    // and top layer 1, while row 8 gets the same shape and stays at layer 0.
    const int32_t end = 2 * (size + 2);
    // Size 2 makes its two outermost rows at each end the ends, and raises all but the outermost.
    const int32_t end_row = size == 2 ? end - 2 : end;
    p.shape = dy <= -end_row ? 7 : dy >= end_row ? 5 : 8;
    if (size == 2 && std::abs(dy) < end)
        p.top_layer = 1;
    return p;
}

bool kind_valid(int32_t kind)
{
    // A range test, so it relies on BENT being the first and MASTABA the last of the kinds in the
    // enum.
    return kind >= PYRAMID_KIND_BENT && kind <= PYRAMID_KIND_MASTABA;
}

// Bent-layer table, one bit per layer by size.
constexpr uint8_t BENT_LAYERS[PYRAMID_SIZES] = {0x02, 0x06, 0x0c, 0x00, 0x00};

Building *part_record(int32_t id)
{
    if (!building_id_valid(id))
        return nullptr;
    Building &b = g_buildings[id];
    // A freed record may still hold the pyramid type, so the state is tested as well.
    if (b.type != BUILD_PYRAMID || b.state == BUILDING_STATE_FREE)
        return nullptr;
    return &b;
}

bool tile_outside_margin(int32_t x, int32_t y)
{
    const MapViewRecord &v = map_view_record;
    return !map_tile_in_rect(x, y) || map_in_edge_band(x + v.map_start_x, y + v.map_start_y, 3);
}

void part_setup(Building &b, int32_t index, int32_t size)
{
    const PyramidPartLayout l = pyramid_part_layout(pyramid_kind, size, index);
    // The index must equal the part's distance in ids from the main part; pyramid_main_of
    // subtracts it to find the main part.
    b.sub_type = static_cast<int16_t>(index);
    b.size = 2;
    b.pyramid.size_index = static_cast<uint8_t>(size);
    b.pyramid.stage = PYRAMID_STAGE_SURVEYED;
    b.pyramid.blocks_in_layer = 0;
    b.pyramid.layer = 0;
    b.pyramid.worker = 0;
    b.pyramid.top_layer = static_cast<uint8_t>(l.top_layer);
    b.pyramid.spot1_level = 0;
    b.pyramid.spot2_level = 0;
    b.pyramid.tile_mask = 15;
}

} // namespace

int32_t pyramid_part_count(int32_t kind, int32_t size)
{
    if (kind == PYRAMID_KIND_MASTABA)
        return size >= 0 && size < MASTABA_SIZES ? MASTABA_COUNTS[size] : 0;
    if (!kind_valid(kind))
        return 0;
    return size >= 0 && size < PYRAMID_SIZES ? pyramid_part_counts[size] : 0;
}

PyramidPartLayout pyramid_part_layout(int32_t kind, int32_t size, int32_t index)
{
    // An index out of range gives an all-zero layout, which reads as a corner at the anchor, so
    // callers keep within pyramid_part_count.
    if (index < 0 || index >= pyramid_part_count(kind, size))
        return {};
    if (kind == PYRAMID_KIND_MASTABA)
        return mastaba_part(size, index);
    PyramidPartLayout p = rings().parts[index];
    // The outer ring is one layer high and each ring inwards one more: at size 4, ring 6 has top
    // layer 0 and ring 1 has 5.
    p.top_layer = static_cast<int8_t>(size + 2 - rings().ring[index]);
    return p;
}

int32_t pyramid_anchor_radius(int32_t size)
{
    return size >= 0 && size < PYRAMID_SIZES ? ANCHOR_RADIUS[size] : 0;
}

bool pyramid_layer_is_bent(int32_t size, int32_t layer)
{
    // The bound of 8 matches the eight bits of an entry. Size 1 holds 0x06, which makes layers 1
    // and 2 bent; sizes 3 and 4 have none.
    return size >= 0 && size < PYRAMID_SIZES && layer >= 0 && layer < 8 && (BENT_LAYERS[size] >> layer & 1);
}

bool pyramid_kind_has_downward_pass(int32_t kind)
{
    return kind == PYRAMID_KIND_BENT || kind == PYRAMID_KIND_MUDBRICK || kind == PYRAMID_KIND_PYRAMID;
}

int32_t pyramid_layer_blocks(int32_t kind, int32_t size, int32_t index, int32_t layer)
{
    if (kind == PYRAMID_KIND_MASTABA && index == 0)
        return 1;
    if (kind == PYRAMID_KIND_BENT && pyramid_layer_is_bent(size, layer))
        return 3;
    return PYRAMID_LAYER_BLOCKS;
}

int32_t pyramid_blocks_needed(int32_t kind, int32_t size)
{
    const int32_t count = pyramid_part_count(kind, size);
    int32_t total = 0;
    for (int32_t i = 0; i < count; i++) {
        const int32_t top = pyramid_part_layout(kind, size, i).top_layer;
        // The top layer is itself a layer, so a part with top layer 1 fills two.
        for (int32_t layer = 0; layer <= top; layer++)
            total += pyramid_layer_blocks(kind, size, i, layer);
        // The downward pass takes the top layer's blocks once more. At size 0 the four centre
        // parts count 3 layers each and the twelve outer ones 2, together 36 layers' worth.
        if (pyramid_kind_has_downward_pass(kind))
            total += pyramid_layer_blocks(kind, size, i, top);
    }
    return total;
}

bool pyramid_has_complex(int32_t size)
{
    return pyramid_kind != PYRAMID_KIND_MASTABA && (size == 3 || size == 4);
}

void pyramid_entrance_tile(int32_t kind, int32_t size, int32_t *dx, int32_t *dy)
{
    if (kind == PYRAMID_KIND_MASTABA) {
        static constexpr int8_t tiles[MASTABA_SIZES][2] = {{-2, 6}, {-2, 8}, {-4, 10}};
        // The clamp keeps the table index in range for a size the mastaba does not have.
        const int32_t s = std::clamp(size, 0, MASTABA_SIZES - 1);
        *dx = tiles[s][0];
        *dy = tiles[s][1];
        return;
    }
    *dx = -2 * size;
    *dy = 2 * size + 6;
}

// The row lies directly beyond the +y side and spans the full width of the parts. For a size 0
// pyramid the parts cover -2 to 5 both ways, and the row is the eight tiles from dx -2 at dy 6.
// The entrance tile lies in it.
void pyramid_entrance_row(int32_t kind, int32_t size, int32_t *dx, int32_t *dy, int32_t *length)
{
    *dx = -2 * (size + 1);
    *dy = 2 * (size + 3);
    *length = kind == PYRAMID_KIND_MASTABA ? 2 * (size + 2) : 4 * (size + 2);
}

// ---- the chain --------------------------------------------------------------------------------------

int32_t pyramid_main_of(int32_t building_id)
{
    const Building *b = part_record(building_id);
    if (!b)
        return 0;
    // Parts hold consecutive ids, so part 37 with index 5 belongs to main part 32. The check below
    // rejects a result that is not the head of a chain.
    const int32_t main = building_id - b->sub_type;
    const Building *m = part_record(main);
    return m && m->sub_type == 0 && m->prev_part == 0 ? main : 0;
}

int32_t pyramid_parts_of(int32_t main_id, int32_t *ids)
{
    const Building *m = part_record(main_id);
    if (!m)
        return 0;
    const int32_t count = pyramid_part_count(pyramid_kind, m->pyramid.size_index);
    int32_t n = 0;
    // Stops at the first gap, freed record or index out of step, so the ids returned are an
    // unbroken run from the main part. The count also bounds the writes to ids, which needs room
    // for the whole chain.
    for (int32_t id = main_id; id && n < count; n++) {
        const Building *b = part_record(id);
        if (!b || b->sub_type != n)
            break;
        ids[n] = id;
        id = b->next_part;
    }
    return n;
}

int32_t pyramid_part_id(int32_t main_id, int32_t index)
{
    int32_t ids[PYRAMID_PARTS_MAX];
    const int32_t n = pyramid_parts_of(main_id, ids);
    return index >= 0 && index < n ? ids[index] : 0;
}

int32_t pyramid_part_level(const Building &part)
{
    return part.pyramid.layer * PYRAMID_LAYER_BLOCKS + part.pyramid.blocks_in_layer;
}

// ---- placement --------------------------------------------------------------------------------------

bool pyramid_placement_check(int32_t grid_offset, int32_t size, int32_t *flags)
{
    *flags = 0;
    const int32_t rel = grid_offset - map_view_record.map_first_tile;
    const int32_t x = rel % MAP_GRID_SIZE;
    const int32_t y = rel / MAP_GRID_SIZE;
    const int32_t count = pyramid_part_count(pyramid_kind, size);
    // An unknown size, like a part outside the margin below, fails with no block flag set. A false
    // result with flags 0 therefore means the site was ruled out before its terrain was judged in
    // full.
    if (count == 0)
        return false;
    for (int32_t i = 0; i < count; i++) {
        const PyramidPartLayout l = pyramid_part_layout(pyramid_kind, size, i);
        for (int32_t t = 0; t < 4; t++) {
            const int32_t tx = x + l.dx + (t & 1);
            const int32_t ty = y + l.dy + (t >> 1);
            if (tile_outside_margin(tx, ty))
                return false;
            // Blocked ground does not end the test, so the flags can report footprint, complex and
            // entrance together.
            if (terrain_grid[map_grid_offset(tx, ty)] & PYRAMID_FOOTPRINT_BLOCKING)
                *flags |= PYRAMID_BLOCKED_FOOTPRINT;
        }
    }
    if (pyramid_has_complex(size)) {
        const int32_t rx = x + pyramid_ramp_dx(size);
        pyramid_complex_trace(rx, y + 1, PYRAMID_TRACE_TEST, 0);
        // The test walk sets an end offset only when it reaches a site for the valley temple. It
        // overwrites the shared trace state, so results of an earlier walk must be read before
        // this call.
        if (pyramid_complex_trace_state.end_offset == 0)
            *flags |= PYRAMID_BLOCKED_COMPLEX;
    }
    int32_t ex, ey, length;
    pyramid_entrance_row(pyramid_kind, size, &ex, &ey, &length);
    for (int32_t k = 0; k < length; k++) {
        const int32_t o = map_grid_offset_checked(x + ex + k, y + ey);
        if (o < 0 || !map_tile_in_rect(x + ex + k, y + ey) || (terrain_grid[o] & PYRAMID_ENTRANCE_BLOCKING))
            *flags |= PYRAMID_BLOCKED_ENTRANCE;
    }
    return *flags == 0;
}

int32_t pyramid_site_test(int32_t grid_offset, int32_t size_index, int32_t *reason)
{
    int32_t flags = 0;
    const bool fits = pyramid_placement_check(grid_offset, size_index, &flags);
    *reason = flags;
    return fits ? 1 : 0;
}

void pyramid_anchor_search(int32_t x, int32_t y)
{
    const int32_t radius = pyramid_anchor_radius(pyramid_build_size);
    // Widens square by square, so the nearest fitting anchor wins; at equal distance the smaller
    // dy, then the smaller dx, comes first. If nothing fits, construction_tile stays as it was.
    for (int32_t r = 0; r <= radius; r++) {
        for (int32_t dy = -r; dy <= r; dy++) {
            for (int32_t dx = -r; dx <= r; dx++) {
                // Only the outline at distance r is tried, since the inside was covered by smaller
                // r. At r 1 that is eight tiles.
                if (std::max(std::abs(dx), std::abs(dy)) != r || !map_tile_in_rect(x + dx, y + dy))
                    continue;
                int32_t flags = 0;
                if (pyramid_placement_check(map_grid_offset(x + dx, y + dy), pyramid_build_size, &flags)) {
                    construction_tile.grid_offset = map_grid_offset(x + dx, y + dy);
                    construction_tile.x = x + dx;
                    construction_tile.y = y + dy;
                    return;
                }
            }
        }
    }
}

void pyramid_site_snap()
{
    pyramid_build_size = pyramid_size_index;
    pyramid_anchor_search(construction_tile.x, construction_tile.y);
}

// ---- creation ----------------------------------------------------------------------------------------

void pyramid_part_mark_tiles(int32_t part_id)
{
    Building *b = part_record(part_id);
    // Testing two opposite corners is enough for a part of two by two tiles, and nothing is
    // written unless both are on the map.
    if (!b || !map_tile_in_rect(b->x, b->y) || !map_tile_in_rect(b->x + 1, b->y + 1))
        return;
    for (int32_t t = 0; t < 4; t++) {
        const int32_t o = map_grid_offset(b->x + (t & 1), b->y + (t >> 1));
        terrain_grid[o] |= PART_TERRAIN;
        building_grid[o] = static_cast<int16_t>(part_id);
    }
}

void pyramid_create(int32_t city, int32_t x, int32_t y, int32_t, int32_t main_building_id)
{
    Building *main = part_record(main_building_id);
    if (!main)
        return;
    const int32_t size = pyramid_size_index;
    pyramid_build_size = size;
    const int32_t count = pyramid_part_count(pyramid_kind, size);
    main->prev_part = 0;
    main->next_part = 0;
    part_setup(*main, 0, size);
    // Only the main part carries the count for the whole pyramid. part_setup does not touch this
    // field.
    main->pyramid.blocks_remaining = static_cast<int16_t>(pyramid_blocks_needed(pyramid_kind, size));
    pyramid_part_mark_tiles(main_building_id);
    city_monument_slot_assign(main_building_id);
    int32_t previous = main_building_id;
    for (int32_t i = 1; i < count; i++) {
        const PyramidPartLayout l = pyramid_part_layout(pyramid_kind, size, i);
        // Placement reserved a free run of ids for the whole chain, so the wanted id is free; anything
        // else would break the chain that every part is found by, and ends the chain here.
        const int32_t id = building_create(city, BUILD_PYRAMID, x + l.dx, y + l.dy, 0, previous + 1);
        if (id != previous + 1) {
            log_writef("ERR:Pyramid part %d of %d could not take id %d", i, count, previous + 1);
            // A building made under another id is freed again. The parts linked so far remain as a
            // shorter chain.
            if (id > 0)
                g_buildings[id].state = BUILDING_STATE_FREE;
            break;
        }
        construction_undo_remember(id);
        Building &part = g_buildings[id];
        part.prev_part = static_cast<int16_t>(previous);
        part.next_part = 0;
        // The links are set both ways before the part becomes the previous one, because
        // pyramid_parts_of follows next_part.
        g_buildings[previous].next_part = static_cast<int16_t>(id);
        part_setup(part, i, size);
        pyramid_part_mark_tiles(id);
        previous = id;
    }
    // Both steps run after the loop, so the corners are marked with the parts already linked and
    // set up.
    pyramid_mark_corners(main_building_id);
    pyramid_entrance_create(main_building_id);
}

void pyramid_entrance_create(int32_t main_id)
{
    const Building *main = part_record(main_id);
    if (!main)
        return;
    int32_t dx, dy;
    pyramid_entrance_tile(pyramid_kind, main->pyramid.size_index, &dx, &dy);
    const int32_t ex = main->x + dx;
    const int32_t ey = main->y + dy;
    const int32_t id = building_create(main->owner, BUILD_THINGAMABOB, ex, ey, 1, 0);
    // A failed creation leaves the pyramid standing without this building; the caller is not told.
    if (id <= 0)
        return;
    construction_undo_remember(id);
    building_map_setup(main->owner, BUILD_THINGAMABOB, id, ex, ey, 1, 1);
    // The link back to the pyramid is kept in sub_type, where pyramid_of_entrance reads it. For
    // pyramid parts the same field holds the index in the chain.
    g_buildings[id].sub_type = static_cast<int16_t>(main_id);
}

int32_t pyramid_of_entrance(int32_t entrance_id)
{
    return building_get(entrance_id).type == BUILD_THINGAMABOB ? building_get(entrance_id).sub_type : 0;
}

int32_t monument_helper_owner(int32_t building_id)
{
    return building_get(building_id).type == BUILD_THINGAMABOB ? pyramid_of_entrance(building_id)
                                                               : building_id;
}

int32_t pyramid_entrance_remove(int32_t main_id, int32_t by_player)
{
    const Building *main = part_record(main_id);
    if (!main)
        return 0;
    int32_t dx, dy;
    pyramid_entrance_tile(pyramid_kind, main->pyramid.size_index, &dx, &dy);
    // The entrance is found by its place, worked out as at creation. The main part must therefore
    // still have its position and size when this is called.
    const int32_t o = map_grid_offset_checked(main->x + dx, main->y + dy);
    if (o < 0)
        return 0;
    const int32_t id = building_grid[o];
    if (id <= 0)
        return 0;
    Building &e = g_buildings[id];
    // Some other building stands on the tile: its id is returned, but its state is left alone.
    if (e.type != BUILD_THINGAMABOB)
        return id;
    // Removal by the player is entered for undo before the state changes; otherwise the building
    // goes straight to the removal state.
    if (by_player) {
        construction_undo_remember(id);
        e.state = BUILDING_STATE_CLEARED;
    } else {
        e.state = BUILDING_STATE_REMOVE;
    }
    return id;
}

void pyramid_entrance_release(int32_t building_id, int32_t undoable)
{
    const int32_t main = pyramid_main_of(building_id);
    if (main)
        pyramid_entrance_remove(main, undoable);
}

// ---- pictures ----------------------------------------------------------------------------------------

void pyramid_part_set_images(int32_t part_id)
{
    Building *b = part_record(part_id);
    if (!b)
        return;
    b->pyramid.deferred_part = 0;
    // Prepared ground has the higher stage numbers, so this one test separates it from parts being
    // built or finished.
    if (b->pyramid.stage >= PYRAMID_STAGE_SURVEYED) {
        pyramid_part_prep_images(part_id);
        return;
    }
    const int32_t image = pyramid_part_picture(*b);
    if (image == 0) {
        // No part picture yet: the four tiles show finished foundation ground.
        for (int32_t t = 0; t < 4; t++) {
            const int32_t tx = b->x + (t & 1);
            const int32_t ty = b->y + (t >> 1);
            const int32_t o = map_grid_offset(tx, ty);
            map_building_tiles_add(part_id, tx, ty, 1, 1,
                                   pyramid_prep_tile_image(o, pyramid_foundation_stage()), TERRAIN_BUILDING);
        }
        return;
    }
    // Worked out together with the part's picture, because draw_part_body only reads the stored
    // value. A picture of 0 means no spot is drawn.
    b->pyramid.spot_image = pyramid_spot_picture(*b);
    map_building_tiles_add(part_id, b->x, b->y, 2, 2, image, TERRAIN_BUILDING);
}

void pyramid_images_refresh(int32_t main_id)
{
    int32_t ids[PYRAMID_PARTS_MAX];
    const int32_t n = pyramid_parts_of(main_id, ids);
    for (int32_t i = 0; i < n; i++)
        pyramid_part_set_images(ids[i]);
    // Runs for any main part, but does nothing for a pyramid without a complex.
    pyramid_complex_run(main_id, PYRAMID_TRACE_RESTORE, 0);
}

void pyramid_place_images(int32_t main_building_id)
{
    pyramid_images_refresh(main_building_id);
}

void pyramid_images_refresh_all()
{
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        // Only heads of chains are taken, as the refresh follows the chain to the other parts;
        // without this each pyramid would be redone for every part.
        if (b.state == BUILDING_STATE_IN_USE && b.type == BUILD_PYRAMID && b.sub_type == 0 &&
            b.prev_part == 0)
            pyramid_images_refresh(id);
    }
}
