// Flood-plain shape rules: the fill, removal and trim around changed tiles, the whole-map pass and the
// picture refresh of a changed tile's square. The cascades run on explicit stacks: a cascade can walk
// every tile of the map, far deeper than the call stack should go.
#include "map/floodplain_rules.h"

#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "records/map_grid.h"
#include "records/terrain_shape.h"

#include <vector>

namespace
{
constexpr int32_t N = -MAP_GRID_SIZE;
constexpr int32_t NE = -MAP_GRID_SIZE + 1;
constexpr int32_t E = 1;
constexpr int32_t SE = MAP_GRID_SIZE + 1;
constexpr int32_t S = MAP_GRID_SIZE;
constexpr int32_t SW = MAP_GRID_SIZE - 1;
constexpr int32_t W = -1;
constexpr int32_t NW = -MAP_GRID_SIZE - 1;

// The order in which the trim weighs the neighbours.
constexpr int32_t trim_order[8] = {N, E, S, W, NE, SE, SW, NW};

bool has(int32_t grid_offset, uint32_t mask)
{
    return grid_offset >= 0 && grid_offset < MAP_GRID_CELLS && (terrain_grid[grid_offset] & mask) != 0;
}

int32_t tile_x(int32_t grid_offset)
{
    return (grid_offset - map_view_record.map_first_tile) % MAP_GRID_SIZE;
}

int32_t tile_y(int32_t grid_offset)
{
    return (grid_offset - map_view_record.map_first_tile) / MAP_GRID_SIZE;
}

// A walk over the 3 x 3 square around a tile, clipped to the map, in row order.
struct SquareWalk {
    int32_t x;
    int32_t y;
    int32_t next = 0; // 0..8, the square's tile to look at next

    // The next tile of the square inside the map; false when the square is done.
    bool step(int32_t &ux, int32_t &uy)
    {
        while (next < 9) {
            ux = x - 1 + next % 3;
            uy = y - 1 + next / 3;
            next++;
            if (map_tile_in_rect(ux, uy))
                return true;
        }
        return false;
    }
};

// Runs a rule whose every change may restart the rule around the changed tile: change(u) tells whether u
// was changed, and recurse(u) whether the rule runs around it before the walk of the square goes on.
template <typename Change, typename Recurse>
bool cascade(int32_t x, int32_t y, Change change, Recurse recurse)
{
    bool changed = false;
    std::vector<SquareWalk> stack{SquareWalk{x, y}};
    while (!stack.empty()) {
        int32_t ux = 0, uy = 0;
        if (!stack.back().step(ux, uy)) {
            stack.pop_back();
            continue;
        }
        if (!change(ux, uy))
            continue;
        changed = true;
        if (recurse(ux, uy))
            stack.push_back(SquareWalk{ux, uy});
    }
    return changed;
}
} // namespace

bool editor_tile_not_pinched(int32_t grid_offset, uint32_t mask, int32_t strict)
{
    const auto any = [grid_offset, mask](int32_t a, int32_t b, int32_t c) {
        return has(grid_offset + a, mask) || has(grid_offset + b, mask) || has(grid_offset + c, mask);
    };
    if (any(W, NW, N) && any(N, NE, E) && any(W, SW, S) && any(S, SE, E))
        return false;
    if (strict && ((has(grid_offset + NW, mask) && has(grid_offset + SE, mask)) ||
                   (has(grid_offset + NE, mask) && has(grid_offset + SW, mask))))
        return false;
    return true;
}

bool editor_floodplain_fill(int32_t x, int32_t y)
{
    constexpr uint32_t wet = TERRAIN_FLOODPLAIN | TERRAIN_WATER;
    return cascade(
        x, y,
        [](int32_t ux, int32_t uy) {
            const int32_t u = map_grid_offset(ux, uy);
            if (has(u, wet) || editor_tile_not_pinched(u, wet, 1))
                return false;
            terrain_set(u, (terrain_grid[u] & ~(TERRAIN_WATER | TERRAIN_OPEN_WATER)) | TERRAIN_FLOODPLAIN);
            editor_refresh_square(ux, uy, 2);
            return true;
        },
        [](int32_t, int32_t) { return true; });
}

bool editor_floodplain_clear_around(int32_t x, int32_t y)
{
    return cascade(
        x, y,
        [](int32_t ux, int32_t uy) {
            const int32_t u = map_grid_offset(ux, uy);
            if (!has(u, TERRAIN_FLOODPLAIN))
                return false;
            terrain_grid[u] &= ~TERRAIN_FLOODPLAIN;
            editor_refresh_square(ux, uy, 1);
            return true;
        },
        [](int32_t ux, int32_t uy) { return has(map_grid_offset(ux, uy), FLOODPLAIN_BLOCKING_KINDS); });
}

int32_t editor_floodplain_pick_neighbour(int32_t grid_offset, uint32_t mask)
{
    if (editor_tile_not_pinched(grid_offset, mask, 1))
        return 0;
    int32_t best_score = 0;
    int32_t best_step = 0;
    for (int32_t step : trim_order) {
        const int32_t n = grid_offset + step;
        if (!has(n, mask))
            continue;
        const int32_t score = 8 - map_count_neighbours_with(mask, n);
        if (score > best_score) {
            best_score = score;
            best_step = step;
        }
    }
    return best_step;
}

bool editor_floodplain_trim(int32_t x, int32_t y)
{
    const int32_t start = map_grid_offset(x, y);
    if (has(start, TERRAIN_FLOODPLAIN))
        return false;
    // Each frame trims its tile's neighbours one at a time; a trimmed neighbour is trimmed around in turn
    // before its own square is redrawn and the frame chooses again.
    struct Frame {
        int32_t tile;
        int32_t trimmed; // the neighbour whose own trim just ran, 0 none
    };
    bool changed = false;
    std::vector<Frame> stack{Frame{start, 0}};
    while (!stack.empty()) {
        Frame &f = stack.back();
        if (f.trimmed) {
            editor_refresh_square(tile_x(f.trimmed), tile_y(f.trimmed), 1);
            f.trimmed = 0;
        }
        const int32_t step = editor_floodplain_pick_neighbour(f.tile, TERRAIN_FLOODPLAIN);
        if (step == 0) {
            stack.pop_back();
            continue;
        }
        const int32_t n = f.tile + step;
        terrain_grid[n] = (terrain_grid[n] & ~TERRAIN_FLOODPLAIN) | TERRAIN_GROUNDWATER;
        changed = true;
        f.trimmed = n;
        stack.push_back(Frame{n, 0});
    }
    return changed;
}

void editor_terrain_context_pass(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    map_clip_rect(x0, y0, x1, y1);
    for (int32_t y = y0; y <= y1; y++) {
        for (int32_t x = x0; x <= x1; x++) {
            const uint32_t terrain = terrain_grid[map_grid_offset(x, y)];
            if (terrain & TERRAIN_WATER)
                continue;
            if (terrain & TERRAIN_FLOODPLAIN)
                editor_floodplain_fill(x, y);
            else if (terrain & FLOODPLAIN_BLOCKING_KINDS)
                editor_floodplain_clear_around(x, y);
            else
                editor_floodplain_trim(x, y);
        }
    }
}

void map_terrain_context_refresh_all()
{
    editor_terrain_context_pass(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
}

void editor_refresh_square(int32_t x, int32_t y, int32_t r)
{
    int32_t x0 = x - r < 0 ? 0 : x - r;
    int32_t y0 = y - r < 0 ? 0 : y - r;
    int32_t x1 = x + r > map_view_record.map_width ? map_view_record.map_width : x + r;
    int32_t y1 = y + r > map_view_record.map_height ? map_view_record.map_height : y + r;
    map_tiles_update_region_water(x0, y0, x1, y1, 1);
    map_tiles_update_region_reeds(x0, y0, x1, y1);
    map_tiles_update_region_rock(x0, y0, x1, y1);
    map_tiles_update_rock_all();
    map_tiles_update_region_dunes(x0, y0, x1, y1);
    map_tiles_update_region_ground(x0, y0, x1, y1, 0, 1);
    map_tiles_update_region_floodplain(x0, y0, x1, y1);
    map_tiles_update_roads_in_area(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    map_tiles_update_region_canals(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    map_tiles_update_region_meadow(x0, y0, x1, y1);
}
