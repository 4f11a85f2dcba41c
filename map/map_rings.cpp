// Ring tables around footprints, ring queries and square area queries over the terrain grid.
#include "map/map_rings.h"

#include "records/map_grid.h"
#include "records/terrain_shape.h"

#include <algorithm>

// Zero until map_ring_tables_init has run, and an unfilled table raises no error: the counts are
// 0, so map_ring_size gives 0, map_ring_all_trees_or_rock answers true and map_ring_share gives 0.
// The square area queries further down clip a rectangle instead and do not use these tables.
FootprintRingTable footprint_rings[FOOTPRINT_RING_MAX_SIZE + 1];

namespace
{

int32_t max_ring_of_size(int32_t s)
{
    return s == 1 ? FOOTPRINT_RING_MAX_RING_1X1 : FOOTPRINT_RING_MAX_RING;
}

bool ring_exists(int32_t s, int32_t k)
{
    return s >= 1 && s <= FOOTPRINT_RING_MAX_SIZE && k >= 1 && k <= max_ring_of_size(s);
}

// n is the running write index shared by all rings of one table, and nothing here checks it
// against the size of entries. The narrow casts hold because steps stay within 12 tiles: the
// largest delta is 12 + 228 * 12 = 2748.
void ring_push(FootprintRingTable &t, int32_t &n, int32_t dx, int32_t dy)
{
    t.entries[n].dx = static_cast<int8_t>(dx);
    t.entries[n].dy = static_cast<int8_t>(dy);
    t.entries[n].delta = static_cast<int16_t>(dx + MAP_GRID_SIZE * dy);
    n++;
}

// Ring k of an s x s footprint, clockwise from (0, -k) round to (-1, -k).
void ring_build_clockwise(FootprintRingTable &t, int32_t &n, int32_t s, int32_t k)
{
    // For s = 2, k = 1 the ring runs from -1 to 2 on both axes. Each side starts one past the
    // corner the previous one ended on, so no tile is entered twice: 3 + 3 + 3 + 3 = 12 tiles. The
    // last loop is empty for k = 1, where the left side already ends the ring at (-1, -1).
    int32_t lo = -k;
    int32_t hi = s - 1 + k;
    for (int32_t x = 0; x <= hi; x++)
        ring_push(t, n, x, lo);
    for (int32_t y = lo + 1; y <= hi; y++)
        ring_push(t, n, hi, y);
    for (int32_t x = hi - 1; x >= lo; x--)
        ring_push(t, n, x, hi);
    for (int32_t y = hi - 1; y >= lo; y--)
        ring_push(t, n, lo, y);
    for (int32_t x = lo + 1; x <= -1; x++)
        ring_push(t, n, x, lo);
}

bool ring_entry_outside(int32_t x, int32_t y, const FootprintRingEntry &e)
{
    int64_t tx = int64_t{x} + e.dx;
    int64_t ty = int64_t{y} + e.dy;
    // Both limits are inclusive, so the cells at -1 and at map_width or map_height still count as
    // inside and their terrain is read.
    if (tx < -1 || ty < -1 || tx > map_view_record.map_width || ty > map_view_record.map_height)
        return true;
    // The band lies inside the square once the bounds are computed; a cell beyond it is never read.
    int64_t gx = tx + map_view_record.map_start_x;
    int64_t gy = ty + map_view_record.map_start_y;
    return gx < 0 || gy < 0 || gx >= MAP_GRID_SIZE || gy >= MAP_GRID_SIZE;
}

// Clipped area of (x, y, s, r); false when nothing of it lies on the map rectangle.
bool area_clip(int32_t x, int32_t y, int32_t s, int32_t r, int32_t &x0, int32_t &y0, int32_t &x1, int32_t &y1)
{
    // The sums are made in 64 bits so that a huge radius cannot overflow before clipping. With x =
    // 0, s = 2, r = 1 the columns -1..2 become 0..2.
    int64_t ax0 = std::max<int64_t>(0, int64_t{x} - r);
    int64_t ay0 = std::max<int64_t>(0, int64_t{y} - r);
    int64_t ax1 = std::min<int64_t>(map_view_record.map_width - 1, int64_t{x} + s + r - 1);
    int64_t ay1 = std::min<int64_t>(map_view_record.map_height - 1, int64_t{y} + s + r - 1);
    // A negative radius can end here too: s = 1, r = -1 gives x + 1 > x - 1. The output arguments
    // are then left unset.
    if (ax0 > ax1 || ay0 > ay1)
        return false;
    x0 = static_cast<int32_t>(ax0);
    y0 = static_cast<int32_t>(ay0);
    x1 = static_cast<int32_t>(ax1);
    y1 = static_cast<int32_t>(ay1);
    return true;
}

// Walks the area row by row with search_result_tile on the current tile; fn returns true to stop.
template <typename Fn> bool area_scan(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Fn fn)
{
    for (int32_t ty = y0; ty <= y1; ty++) {
        for (int32_t tx = x0; tx <= x1; tx++) {
            search_result_tile.x = tx;
            search_result_tile.y = ty;
            if (fn(map_grid_offset(tx, ty)))
                return true;
        }
    }
    return false;
}

// An empty area returns false without calling fn or moving search_result_tile, so "any" queries
// answer false and "all" queries answer true.
template <typename Fn> bool area_scan_around(int32_t x, int32_t y, int32_t s, int32_t r, Fn fn)
{
    int32_t x0, y0, x1, y1;
    if (!area_clip(x, y, s, r, x0, y0, x1, y1))
        return false;
    return area_scan(x0, y0, x1, y1, fn);
}

// r counts the centre tile: r = 1 is the tile alone, r = 3 a 5 x 5 square, and r = 0 is empty.
template <typename Fn> bool centred_scan(int32_t x, int32_t y, int32_t r, Fn fn)
{
    // The square from (x - r + 1) to (x + r - 1) is the area of a 1 x 1 footprint with radius r - 1.
    return area_scan_around(x, y, 1, r - 1, fn);
}

} // namespace

void map_ring_tables_init()
{
    // Must come first, because the size 1 lists below are copied from square_rings.
    map_square_rings_build();
    for (int32_t s = 1; s <= FOOTPRINT_RING_MAX_SIZE; s++) {
        FootprintRingTable &t = footprint_rings[s];
        t = FootprintRingTable{};
        int32_t n = 0;
        for (int32_t k = 1; k <= max_ring_of_size(s); k++) {
            // Rings lie back to back: for size 1, ring 1 starts at 0 with 8 entries, ring 2 at 8
            // with 16, ring 3 at 24.
            t.first[k] = static_cast<int16_t>(n);
            if (s == 1) {
                for (int32_t i = 0; i < 8 * k; i++)
                    ring_push(t, n, square_rings[k - 1][i].dx, square_rings[k - 1][i].dy);
            } else {
                ring_build_clockwise(t, n, s, k);
            }
            t.count[k] = static_cast<int16_t>(n - t.first[k]);
        }
    }
}

int32_t map_ring_size(int32_t s, int32_t k)
{
    return ring_exists(s, k) ? footprint_rings[s].count[k] : 0;
}

bool map_ring_tile_outside(int32_t x, int32_t y, int32_t s, int32_t k, int32_t i)
{
    // ring_exists has to be tested first, since it keeps s and k within the table before count is
    // read.
    if (!ring_exists(s, k) || i < 0 || i >= footprint_rings[s].count[k])
        return true;
    const FootprintRingTable &t = footprint_rings[s];
    return ring_entry_outside(x, y, t.entries[t.first[k] + i]);
}

// Tiles outside the band are skipped, so a ring wholly outside gives true. A k above 11 tests ring
// 11.
bool map_ring_all_trees_or_rock(int32_t x, int32_t y, int32_t k)
{
    if (k <= 0)
        return true;
    k = std::min(k, 11);
    const FootprintRingTable &t = footprint_rings[1];
    for (int32_t i = 0; i < t.count[k]; i++) {
        const FootprintRingEntry &e = t.entries[t.first[k] + i];
        if (ring_entry_outside(x, y, e))
            continue;
        if (!(terrain_grid[map_grid_offset(x + e.dx, y + e.dy)] & (TERRAIN_TREES | TERRAIN_ROCK)))
            return false;
    }
    return true;
}

// Each match adds its ring's weight and each miss subtracts it, so the result is not a plain
// percentage. With r = 1 and 6 of 8 tiles matching, score is 600 - 200 = 400 of 800, giving 50;
// half or fewer matching gives 0.
int32_t map_ring_share(int32_t x, int32_t y, int32_t r, uint32_t mask)
{
    r = std::min(r, FOOTPRINT_RING_MAX_RING_1X1);
    const FootprintRingTable &t = footprint_rings[1];
    int64_t total = 0;
    int64_t score = 0;
    for (int32_t level = r; level >= 1; level--) {
        // A ring has 8 * level tiles, so this weight makes whole rings count about equally: 8 *
        // 100, 16 * 50, 24 * 33.
        int32_t w = 100 / level;
        for (int32_t i = 0; i < t.count[level]; i++) {
            const FootprintRingEntry &e = t.entries[t.first[level] + i];
            if (ring_entry_outside(x, y, e))
                continue;
            total += w;
            if (terrain_grid[map_grid_offset(x + e.dx, y + e.dy)] & mask)
                score += w;
            else
                score -= w;
        }
    }
    if (score < 0)
        score = 0;
    // Reached when r is below 1 or every tile was outside; it prevents a division by zero.
    if (total == 0)
        return 0;
    return static_cast<int32_t>(score * 100 / total);
}

int32_t map_ring_percent_meadow(int32_t x, int32_t y, int32_t r)
{
    return map_ring_share(x, y, r, TERRAIN_MEADOW);
}

void map_set_bits_in_square(int32_t x, int32_t y, int32_t s, int32_t r, uint32_t mask)
{
    area_scan_around(x, y, s, r, [mask](int32_t o) {
        terrain_set(o, terrain_grid[o] | mask);
        return false;
    });
}

// keep names the bits that survive, not those to remove; to clear a bit, pass its complement.
void map_clear_bits_in_square(int32_t x, int32_t y, int32_t s, int32_t r, uint32_t keep)
{
    area_scan_around(x, y, s, r, [keep](int32_t o) {
        terrain_set(o, terrain_grid[o] & keep);
        return false;
    });
}

bool map_any_bit_around(int32_t x, int32_t y, int32_t s, int32_t r, uint32_t mask)
{
    return area_scan_around(x, y, s, r, [mask](int32_t o) { return (terrain_grid[o] & mask) != 0; });
}

bool map_any_tile_matches_around(int32_t x, int32_t y, int32_t s, int32_t r, TerrainTest test)
{
    if (!test)
        return false;
    return area_scan_around(x, y, s, r, [test](int32_t o) { return test(terrain_grid[o]); });
}

// Empty means the whole terrain word is 0, so a tile with any bit set does not count.
bool map_any_empty_tile_around(int32_t x, int32_t y, int32_t s, int32_t r, int32_t except_grid_offset)
{
    return area_scan_around(
        x, y, s, r, [except_grid_offset](int32_t o) { return o != except_grid_offset && !terrain_grid[o]; });
}

// Looks for a tile with none of the mask bits, so one bit of a wider mask is enough per tile. On
// false, search_result_tile names the first failing tile.
bool map_all_tiles_have_bit_around(int32_t x, int32_t y, int32_t s, int32_t r, uint32_t mask)
{
    return !area_scan_around(x, y, s, r, [mask](int32_t o) { return (terrain_grid[o] & mask) == 0; });
}

bool map_count_bit_around_at_least(int32_t x, int32_t y, int32_t s, int32_t r, uint32_t mask, int32_t n)
{
    if (n <= 0)
        return true;
    // Captured by reference because the scan helpers pass the lambda by value; the scan stops on
    // the n-th match.
    int32_t found = 0;
    return area_scan_around(x, y, s, r, [mask, n, &found](int32_t o) {
        if (terrain_grid[o] & mask)
            found++;
        return found >= n;
    });
}

bool map_any_bit_in_square(int32_t x, int32_t y, int32_t r, uint32_t mask)
{
    return centred_scan(x, y, r, [mask](int32_t o) { return (terrain_grid[o] & mask) != 0; });
}

// True when some tile has no bit of mask; an empty square gives false.
bool map_not_all_bit_in_square(int32_t x, int32_t y, int32_t r, uint32_t mask)
{
    return centred_scan(x, y, r, [mask](int32_t o) { return (terrain_grid[o] & mask) == 0; });
}
