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

// Walks ring k round (x, y) in ring order (corners twice) and returns the first nonzero answer of test.
template <typename Test> int32_t ring_walk(int32_t x, int32_t y, int32_t k, Test &&test)
{
    const int32_t left = x - k, right = x + k, top = y - k, bottom = y + k;
    for (int32_t tx = left; tx <= right; tx++)
        if (int32_t r = test(tx, top))
            return r;
    for (int32_t ty = top; ty <= bottom; ty++)
        if (int32_t r = test(right, ty))
            return r;
    for (int32_t tx = right; tx >= left; tx--)
        if (int32_t r = test(tx, bottom))
            return r;
    for (int32_t ty = bottom; ty >= top; ty--)
        if (int32_t r = test(left, ty))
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

} // namespace

int32_t map_spiral_find_figure(int32_t x, int32_t y, int32_t type_count, const int32_t *types, uint32_t mask,
                               int32_t *out_x, int32_t *out_y, int32_t radius, int32_t self)
{
    if (types == nullptr)
        type_count = 0;
    const auto test = [&](int32_t tx, int32_t ty) -> int32_t {
        const int32_t o = map_offset(tx, ty);
        if (o < 0)
            return 0;
        int32_t found = type_count > 0 ? figure_on_tile(o, type_count, types, self) : 0;
        if (!found && !(terrain_grid[o] & TERRAIN_OFFMAP) && (terrain_grid[o] & mask))
            found = type_count + 1;
        if (found) {
            *out_x = tx;
            *out_y = ty;
        }
        return found;
    };
    for (int32_t k = 0; k <= radius; k++)
        if (int32_t r = ring_walk(x, y, k, test))
            return r;
    return 0;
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
    for (int32_t k = 0; k <= radius; k++)
        if (int32_t r = ring_walk(x, y, k, test))
            return r;
    return 0;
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
    for (int32_t k = 0; k <= radius; k++)
        if (int32_t r = ring_walk(x, y, k, test))
            return r;
    return 0;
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
    for (int32_t k = radius; k >= 0; k--)
        if (ring_walk(x, y, k, test))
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
