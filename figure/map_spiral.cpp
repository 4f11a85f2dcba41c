// Ring searches round a tile.

#include "figure/map_spiral.h"

#include "figure/figure_action.h"
#include "figure/herd_tables.h"
#include "map/construction_state.h"
#include "map/route_search.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/terrain_shape.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{

bool inside_map(int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < map_view_record.map_width && y < map_view_record.map_height;
}

// The first figure of the listed types on the tile, in list order, other than self; 0 when none.
int32_t figure_on_tile(int32_t grid_offset, int32_t type_count, const int32_t *types, int32_t self)
{
    for (int32_t t = 0; t < type_count; t++) {
        int32_t id = figure_grid[grid_offset];
        for (int32_t links = 0; id > 0 && id < MAX_FIGURES && links < MAX_FIGURES; links++) {
            const Figure &f = figure_array[id];
            if (f.type == types[t] && id != self)
                return id;
            if (f.next_on_tile == id)
                break;
            id = f.next_on_tile;
        }
    }
    return 0;
}

// The map rectangle the ring walks are cut to.
struct MapRect {
    int32_t width;
    int32_t height;
};

MapRect map_rect()
{
    return MapRect{map_view_record.map_width, map_view_record.map_height};
}

// The last ring round (x, y) that still holds a tile of the map: every ring beyond it lies wholly outside.
int32_t last_ring_on_map(int32_t x, int32_t y, MapRect m)
{
    return std::max({x, m.width - 1 - x, y, m.height - 1 - y});
}

// Walks ring k round (x, y) in ring order (corners twice), only over its tiles inside the map, and
// returns the first nonzero answer of test. The tiles outside are those the full walk would pass over
// without an answer, so the first answer is the same.
template <typename Test> int32_t ring_walk(int32_t x, int32_t y, int32_t k, MapRect m, Test &&test)
{
    const int32_t left = x - k, right = x + k, top = y - k, bottom = y + k;
    const int32_t row_first = std::max(left, 0), row_last = std::min(right, m.width - 1);
    const int32_t column_first = std::max(top, 0), column_last = std::min(bottom, m.height - 1);
    if (top >= 0 && top < m.height)
        for (int32_t tx = row_first; tx <= row_last; tx++)
            if (int32_t r = test(tx, top))
                return r;
    if (right >= 0 && right < m.width)
        for (int32_t ty = column_first; ty <= column_last; ty++)
            if (int32_t r = test(right, ty))
                return r;
    if (bottom >= 0 && bottom < m.height)
        for (int32_t tx = row_last; tx >= row_first; tx--)
            if (int32_t r = test(tx, bottom))
                return r;
    if (left >= 0 && left < m.width)
        for (int32_t ty = column_last; ty >= column_first; ty--)
            if (int32_t r = test(left, ty))
                return r;
    return 0;
}

// Rings from..to round (x, y), nearest first, stopping after the last ring that holds a tile of the map.
template <typename Test> int32_t rings_walk(int32_t x, int32_t y, int32_t from, int32_t to, Test &&test)
{
    const MapRect m = map_rect();
    to = std::min(to, last_ring_on_map(x, y, m));
    for (int32_t k = from; k <= to; k++)
        if (int32_t r = ring_walk(x, y, k, m, test))
            return r;
    return 0;
}

// The grid offset of a tile inside the map, or -1.
int32_t map_offset(int32_t x, int32_t y)
{
    if (!inside_map(x, y))
        return -1;
    const int32_t o = map_grid_offset(x, y);
    return o >= 0 && o < MAP_GRID_CELLS ? o : -1;
}

// A tile a search by terrain bits stops at: inside the grid, not off the map, with a bit of mask.
bool terrain_tile_matches(int32_t o, uint32_t mask)
{
    return o >= 0 && !(terrain_grid[o] & TERRAIN_OFFMAP) && (terrain_grid[o] & mask);
}

// Per searched mask, a bit per map tile that matches it, row by row: made while the terrain is frozen for
// any mask, and for a mask of tracked bits alone (water, reeds, off-map) at any time, kept until those
// bits change anywhere (terrain_shape_revision) or the map's size does.
constexpr int32_t INDEX_WORDS = (MAP_GRID_SIZE + 63) / 64;
constexpr int32_t INDEX_MASKS = 4;

struct TerrainIndex {
    uint32_t mask = 0;
    bool built = false;
    int32_t tiles = 0;
    uint32_t revision = 0;
    MapRect size{0, 0};
    uint64_t rows[MAP_GRID_SIZE][INDEX_WORDS];
};

int32_t freeze_depth = 0;
TerrainIndex terrain_indexes[INDEX_MASKS];

bool tracked_mask(uint32_t mask)
{
    return (mask & ~TERRAIN_SHAPE_BITS) == 0;
}

bool index_current(const TerrainIndex &index, uint32_t mask, MapRect m)
{
    if (!index.built || index.mask != mask)
        return false;
    // An index of tracked bits serves while they have not changed on the map of today's size; another
    // only while the terrain is frozen (made since the freeze).
    if (tracked_mask(mask))
        return index.revision == terrain_shape_revision && index.size.width == m.width &&
               index.size.height == m.height;
    return freeze_depth > 0;
}

TerrainIndex *terrain_index_for(uint32_t mask)
{
    const MapRect m = map_rect();
    if (m.width <= 0 || m.height <= 0 || m.width > MAP_GRID_SIZE || m.height > MAP_GRID_SIZE)
        return nullptr;
    if (freeze_depth == 0 && !tracked_mask(mask))
        return nullptr;
    TerrainIndex *slot = nullptr;
    for (TerrainIndex &index : terrain_indexes) {
        if (index_current(index, mask, m))
            return &index;
        // An old index of the same mask is made anew in its place, else the first free slot is taken.
        if (index.mask == mask || (!index.built && !slot))
            slot = &index;
    }
    if (!slot)
        return nullptr;
    slot->mask = mask;
    slot->revision = terrain_shape_revision;
    slot->size = m;
    slot->tiles = 0;
    for (int32_t y = 0; y < m.height; y++) {
        uint64_t *row = slot->rows[y];
        std::fill(row, row + INDEX_WORDS, 0);
        for (int32_t x = 0; x < m.width; x++) {
            if (terrain_tile_matches(map_offset(x, y), mask)) {
                row[x / 64] |= uint64_t{1} << (x % 64);
                slot->tiles++;
            }
        }
    }
    slot->built = true;
    return slot;
}

// The smallest |column - x| of a set bit of the row, or -1 when the row has none.
int32_t row_nearest_column(const uint64_t *row, int32_t x)
{
    int32_t best = -1;
    // At or right of x.
    if (x < INDEX_WORDS * 64) {
        int32_t from = std::max(x, 0);
        for (int32_t w = from / 64; w < INDEX_WORDS; w++) {
            uint64_t bits = row[w];
            if (w == from / 64)
                bits &= ~uint64_t{0} << (from % 64);
            if (bits) {
                best = w * 64 + __builtin_ctzll(bits) - x;
                break;
            }
        }
    }
    // At or left of x.
    if (x >= 0) {
        const int32_t to = std::min(x, INDEX_WORDS * 64 - 1);
        for (int32_t w = to / 64; w >= 0; w--) {
            uint64_t bits = row[w];
            if (w == to / 64 && to % 64 != 63)
                bits &= (uint64_t{1} << (to % 64 + 1)) - 1;
            if (bits) {
                const int32_t d = x - (w * 64 + 63 - __builtin_clzll(bits));
                if (best < 0 || d < best)
                    best = d;
                break;
            }
        }
    }
    return best;
}

// The ring of the nearest indexed tile round (x, y) (its larger distance on the two axes), or -1 when
// no tile lies within radius rings.
int32_t index_nearest_ring(const TerrainIndex &index, int32_t x, int32_t y, int32_t radius)
{
    if (index.tiles == 0)
        return -1;
    const MapRect m = map_rect();
    int32_t best = -1;
    for (int32_t d = 0; d <= radius && (best < 0 || d < best); d++) {
        if (y - d < 0 && y + d >= m.height)
            break;
        for (int32_t row : {y - d, y + d}) {
            if (row >= 0 && row < m.height) {
                const int32_t dx = row_nearest_column(index.rows[row], x);
                if (dx >= 0 && (best < 0 || std::max(d, dx) < best))
                    best = std::max(d, dx);
            }
            if (d == 0)
                break;
        }
    }
    return best <= radius ? best : -1;
}

// A search by the index answered otherwise than the full walk: some code changed water, reeds or the
// off-map bit without telling terrain_shape_note.
[[noreturn]] void index_mismatch(int32_t x, int32_t y, uint32_t mask)
{
    std::fprintf(stderr,
                 "map_spiral: the terrain index of mask 0x%x answers otherwise than the walk from "
                 "(%d, %d): a terrain change was not told\n",
                 mask, x, y);
    std::abort();
}

} // namespace

bool map_spiral_index_checked = false;

void map_spiral_terrain_freeze()
{
    if (freeze_depth++ == 0)
        for (TerrainIndex &index : terrain_indexes)
            if (!tracked_mask(index.mask))
                index.built = false;
}

void map_spiral_terrain_thaw()
{
    if (freeze_depth > 0 && --freeze_depth == 0)
        for (TerrainIndex &index : terrain_indexes)
            if (!tracked_mask(index.mask))
                index.built = false;
}

int32_t map_spiral_find_figure(int32_t x, int32_t y, int32_t type_count, const int32_t *types, uint32_t mask,
                               int32_t *out_x, int32_t *out_y, int32_t radius, int32_t self)
{
    if (types == nullptr)
        type_count = 0;
    if (type_count <= 0 && mask == 0)
        return 0;
    const auto test = [&](int32_t tx, int32_t ty) -> int32_t {
        const int32_t o = map_offset(tx, ty);
        if (o < 0)
            return 0;
        int32_t found = type_count > 0 ? figure_on_tile(o, type_count, types, self) : 0;
        if (!found && terrain_tile_matches(o, mask))
            found = type_count + 1;
        if (found) {
            *out_x = tx;
            *out_y = ty;
        }
        return found;
    };
    if (type_count <= 0) {
        // By terrain alone: no ring nearer than the nearest matching tile's can answer, and within that
        // ring the walk finds the first in ring order.
        if (const TerrainIndex *index = terrain_index_for(mask)) {
            const int32_t k = index_nearest_ring(*index, x, y, radius);
            int32_t found = k < 0 ? 0 : rings_walk(x, y, k, k, test);
            if (map_spiral_index_checked) {
                int32_t walk_x = 0, walk_y = 0;
                const int32_t walked = rings_walk(x, y, 0, radius, [&](int32_t tx, int32_t ty) -> int32_t {
                    if (!terrain_tile_matches(map_offset(tx, ty), mask))
                        return 0;
                    walk_x = tx;
                    walk_y = ty;
                    return 1;
                });
                if (walked != found || (found && (walk_x != *out_x || walk_y != *out_y)))
                    index_mismatch(x, y, mask);
            }
            if (found || k < 0)
                return found;
        }
    }
    return rings_walk(x, y, 0, radius, test);
}

int32_t map_spiral_find_figure_in_action(int32_t x, int32_t y, int32_t type_count, const int32_t *types,
                                         int32_t *out_x, int32_t *out_y, int32_t radius, int32_t self,
                                         int32_t action)
{
    if (types == nullptr || type_count <= 0)
        return 0;
    const auto test = [&](int32_t tx, int32_t ty) -> int32_t {
        const int32_t o = map_offset(tx, ty);
        if (o < 0)
            return 0;
        for (int32_t t = 0; t < type_count; t++) {
            int32_t id = figure_grid[o];
            for (int32_t links = 0; id > 0 && id < MAX_FIGURES && links < MAX_FIGURES; links++) {
                const Figure &f = figure_array[id];
                if (f.type == types[t] && id != self && f.action_state == action) {
                    *out_x = tx;
                    *out_y = ty;
                    return id;
                }
                if (f.next_on_tile == id)
                    break;
                id = f.next_on_tile;
            }
        }
        return 0;
    };
    return rings_walk(x, y, 0, radius, test);
}

int32_t map_spiral_visit(int32_t x, int32_t y, int32_t *out_x, int32_t *out_y, int32_t radius,
                         int32_t argument, SpiralVisitor callback)
{
    const auto test = [&](int32_t tx, int32_t ty) -> int32_t {
        const int32_t o = map_offset(tx, ty);
        if (o < 0 || (terrain_grid[o] & TERRAIN_OFFMAP))
            return 0;
        const int32_t r = callback(o, argument);
        if (r) {
            *out_x = tx;
            *out_y = ty;
        }
        return r;
    };
    return rings_walk(x, y, 0, radius, test);
}

int32_t map_spiral_find_herd_tile(int32_t x, int32_t y, int32_t radius, int32_t *out_x, int32_t *out_y,
                                  int32_t prey)
{
    const auto test = [&](int32_t tx, int32_t ty) -> int32_t {
        const int32_t o = map_offset(tx, ty);
        if (o < 0 || desirability_grid[o] != 0 || (terrain_grid[o] & TERRAIN_OFFMAP) ||
            !terrain_passable_for_climate(terrain_grid[o], prey) || !route_search_usage5(x, y, tx, ty))
            return 0;
        *out_x = tx;
        *out_y = ty;
        return 1;
    };
    const MapRect m = map_rect();
    for (int32_t k = std::min(radius, last_ring_on_map(x, y, m)); k >= 0; k--)
        if (ring_walk(x, y, k, m, test))
            return 1;
    return 0;
}

bool terrain_passable_for_climate(uint32_t terrain, int32_t prey)
{
    // Rock and its kinds, parks, rubble, walls, the edge and monument sites hold no animal.
    constexpr uint32_t BLOCKING = 0x1038d022u;
    // The terrain classes an animal's table row may allow.
    constexpr uint32_t CLASSES = 0x6351277u;
    const uint32_t allowed = static_cast<uint32_t>(herd_row(prey)[HERD_FIELD_TERRAIN]);
    if (terrain & BLOCKING)
        return false;
    const uint32_t c = terrain & CLASSES;
    if (allowed == 0 && c == 0)
        return true;
    if (editor_mode)
        return (c & allowed) != 0;
    if ((terrain & TERRAIN_WATER) && !(allowed & TERRAIN_WATER))
        return false;
    if ((terrain & TERRAIN_REEDS) && !(allowed & TERRAIN_REEDS))
        return false;
    return true;
}

bool herd_points_passable()
{
    const auto passes = [](int32_t x, int32_t y, int32_t prey) {
        if (x < 0 || y < 0)
            return true;
        const int32_t o = map_offset(x, y);
        return o >= 0 && terrain_passable_for_climate(terrain_grid[o], prey);
    };
    for (int32_t i = 0; i < 4; i++)
        if (!passes(scenario_record.predator_points_x[i], scenario_record.predator_points_y[i], 0))
            return false;
    for (int32_t i = 0; i < 4; i++)
        if (!passes(scenario_record.prey_points_x[i], scenario_record.prey_points_y[i], 1))
            return false;
    return true;
}
