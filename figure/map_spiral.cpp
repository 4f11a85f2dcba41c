// Ring searches round a tile.

#include "figure/map_spiral.h"

#include "records/figure.h"
#include "records/map_grid.h"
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

} // namespace

int32_t map_spiral_find_figure(int32_t x, int32_t y, int32_t type_count, const int32_t *types, uint32_t mask,
                               int32_t *out_x, int32_t *out_y, int32_t radius, int32_t self)
{
    if (types == nullptr)
        type_count = 0;
    const auto test = [&](int32_t tx, int32_t ty) -> int32_t {
        if (!inside_map(tx, ty))
            return 0;
        const int32_t o = map_grid_offset(tx, ty);
        if (o < 0 || o >= MAP_GRID_CELLS)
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
    for (int32_t k = 0; k <= radius; k++) {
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
    }
    return 0;
}
