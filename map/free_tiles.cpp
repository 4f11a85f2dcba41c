// Ring searches for the nearest free tile of a kind.
#include "map/free_tiles.h"

#include "records/map_grid.h"

namespace
{

// The search widens square rings around a start tile and puts each tile inside the map to a
// caller's predicate, stopping at the first yes; the boat search only supplies that predicate. Two
// cells of the 228-wide grid lie at most 227 apart on either axis, so this radius reaches
// everywhere.
constexpr int32_t RING_RADIUS_MAX = MAP_GRID_SIZE - 1;
// Water routing values from this one on keep boats out.
constexpr uint8_t WATER_ROUTE_FIRST_BLOCKED = 128;

bool free_boat_tile(int32_t o)
{
    // Indexes both grids unchecked, relying on the search to reject negative offsets first.
    return water_routing_grid[o] < WATER_ROUTE_FIRST_BLOCKED && figure_grid[o] == 0;
}

} // namespace

bool map_ring_search(int32_t *x, int32_t *y, bool (*qualifies)(int32_t grid_offset))
{
    const int32_t w = map_view_record.map_width;
    const int32_t h = map_view_record.map_height;
    const int32_t cx = *x;
    const int32_t cy = *y;
    auto test = [&](int32_t tx, int32_t ty) {
        if (tx < 0 || ty < 0 || tx >= w || ty >= h)
            return false;
        const int32_t o = map_grid_offset_checked(tx, ty);
        if (o < 0 || !qualifies(o))
            return false;
        *x = tx;
        *y = ty;
        return true;
    };
    if (test(cx, cy))
        return true;
    for (int32_t r = 1; r <= RING_RADIUS_MAX; r++) {
        const int32_t x0 = cx - r < 0 ? 0 : cx - r;
        const int32_t x1 = cx + r >= w ? w - 1 : cx + r;
        const int32_t y0 = cy - r < 0 ? 0 : cy - r;
        const int32_t y1 = cy + r >= h ? h - 1 : cy + r;
        // On a 100 x 100 map from (10, 20), ring 89 still scans column 99; ring 90 ends the
        // search.
        if (cx - r < 0 && cy - r < 0 && cx + r >= w && cy + r >= h)
            break; // the ring lies wholly outside the map, and so does every larger one
        // Rows go first, so at equal radius a diagonal tile above beats the one directly left.
        if (cy - r >= 0)
            for (int32_t tx = x0; tx <= x1; tx++)
                if (test(tx, cy - r))
                    return true;
        if (cy + r < h)
            for (int32_t tx = x0; tx <= x1; tx++)
                if (test(tx, cy + r))
                    return true;
        // The columns test the ring's corners again, which the rows already turned down.
        if (cx - r >= 0)
            for (int32_t ty = y0; ty <= y1; ty++)
                if (test(cx - r, ty))
                    return true;
        if (cx + r < w)
            for (int32_t ty = y0; ty <= y1; ty++)
                if (test(cx + r, ty))
                    return true;
    }
    return false;
}

bool map_find_free_tile_spiral(int32_t *x, int32_t *y)
{
    return map_ring_search(x, y, free_boat_tile);
}
