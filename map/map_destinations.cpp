// Tiles around buildings that walkers, carts and boats head for, and area tests around buildings.
#include "map/map_destinations.h"

#include "map/map_rings.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "sim/city_coverage.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace
{

// Finds tiles for walkers, carts and boats by testing candidates around a footprint, a point or a
// figure. Candidates come from ring tables walked by ring_scan, from squares clamped to the map,
// or from short step lists, and a tile off the grid is passed over. The ranked road searches keep
// the lowest network rank with a strict comparison, so the first tile met wins a tie. Searches
// that report a tile through result_set share search_result_tile, which the next search may
// overwrite, so a caller must read it at once.
constexpr FootprintRingOffset ring_entry(int32_t dx, int32_t dy)
{
    // The largest step, dx 5 and dy 6 in the ring of size 6, is 5 + 228 * 6 = 1373, so delta fits
    // int16_t.
    return FootprintRingOffset{static_cast<int16_t>(dx + MAP_GRID_SIZE * dy), static_cast<int8_t>(dx),
                               static_cast<int8_t>(dy)};
}

// Each of the four loops adds n tiles. For n = 2 the row reads (0,-1) (1,-1) (2,0) (2,1) (1,2)
// (0,2) (-1,1) (-1,0), then zeros. Size 6 fills 24 of the 25 entries, which still leaves one for
// the end mark.
constexpr FootprintRingTables::value_type ring_of_size(int32_t n)
{
    FootprintRingTables::value_type row{};
    int32_t k = 0;
    for (int32_t dx = 0; dx < n; dx++)
        row[k++] = ring_entry(dx, -1);
    for (int32_t dy = 0; dy < n; dy++)
        row[k++] = ring_entry(n, dy);
    for (int32_t dx = n - 1; dx >= 0; dx--)
        row[k++] = ring_entry(dx, n);
    for (int32_t dy = n - 1; dy >= 0; dy--)
        row[k++] = ring_entry(-1, dy);
    return row; // the entry after the last stays {0, 0, 0}
}

// Row 0 stays zero, so a size can index the table directly without subtracting 1.
constexpr FootprintRingTables ring_tables()
{
    FootprintRingTables t{};
    for (int32_t n = 1; n <= 6; n++)
        t[n] = ring_of_size(n);
    return t;
}

// Worse than any listed index (0..9) but better than RANK_NONE, so a road on an unlisted network
// is still accepted when nothing better turns up.
constexpr int32_t RANK_UNLISTED = 11;
constexpr int32_t RANK_NONE = 12; // above every rank a tile can have

// Offset of tile (x, y) when it lies in the 228 x 228 square, else -1.
int32_t tile_at(int32_t x, int32_t y)
{
    return map_grid_offset_checked(x, y);
}

void result_set(int32_t x, int32_t y)
{
    search_result_tile.x = x;
    search_result_tile.y = y;
}

bool tile_in_excluded_building(int32_t o)
{
    if (!(terrain_grid[o] & TERRAIN_BUILDING))
        return false;
    int32_t type = building_get(building_grid[o]).type;
    return type == BUILD_FERRY || type == BUILD_NO_ACCESS;
}

// The road test of the footprint ring and of the large temple's frame. The other searches differ:
// the radius searches do not look at the building, and map_road_access_2x2 does not look at the
// water bit, so a change here does not reach them.
bool road_usable(int32_t o)
{
    uint32_t t = terrain_grid[o];
    return (t & TERRAIN_ROAD) && !(t & TERRAIN_WATER) && !tile_in_excluded_building(o);
}

// A size outside 1..6 gives 0, so ring_scan takes no step, never indexes outside the table, and
// the search ends as not found.
int32_t ring_length(int32_t size)
{
    return size >= 1 && size <= 6 ? 4 * size : 0;
}

// Calls fn(o, x, y) on each ring tile inside the square, in ring order, until it returns true.
template <typename Fn> bool ring_scan(int32_t x, int32_t y, int32_t size, Fn fn)
{
    int32_t n = ring_length(size);
    for (int32_t i = 0; i < n; i++) {
        const FootprintRingOffset &e = footprint_ring_offsets[size][i];
        int32_t tx = x + e.dx;
        int32_t ty = y + e.dy;
        // Built from the coordinates and not by adding e.delta, which could wrap round a row: from
        // (0, 5), offset 1140, a step of -1 would land on 1139, tile (227, 4). Here x = -1 gives
        // -1 and the tile is passed over.
        int32_t o = tile_at(tx, ty);
        if (o >= 0 && fn(o, tx, ty))
            return true;
    }
    return false;
}

// Best road tile by rank over one ring; best_rank and the tile carry across calls so several rings can
// compete (the first met wins a tie).
template <typename Pred>
void ring_best_road(int32_t x, int32_t y, int32_t size, Pred pred, int32_t &best_rank, int32_t &best_o,
                    int32_t &bx, int32_t &by)
{
    // The callback returns false on each path so that the whole ring is visited; stopping at the
    // first road would miss a better rank further on.
    ring_scan(x, y, size, [&](int32_t o, int32_t tx, int32_t ty) {
        if (!pred(o))
            return false;
        int32_t rank = map_road_network_rank(o, 10);
        // Strictly lower, so with ranks 3, 1, 1 the second tile is kept.
        if (rank < best_rank) {
            best_rank = rank;
            best_o = o;
            bx = tx;
            by = ty;
        }
        return false;
    });
}

// Square x0..x1, y0..y1 clamped to the map rectangle; false when nothing is left.
bool clamp_square(int32_t &x0, int32_t &y0, int32_t &x1, int32_t &y1)
{
    // The bounds are changed even when the result is false: x0 = -5, x1 = -2 becomes 0 and -2,
    // which is empty. A caller must not use them after a false return.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, map_view_record.map_width - 1);
    y1 = std::min(y1, map_view_record.map_height - 1);
    return x0 <= x1 && y0 <= y1;
}

// Grid offset + 1 of the best tile over the rings at the given origins, 0 when none (see the header).
int32_t road_access_reached(const int32_t *origins_x, int32_t count, int32_t y, int32_t size, bool water_test)
{
    int32_t best_rank = RANK_NONE, best_o = -1, bx = 0, by = 0;
    for (int32_t i = 0; i < count; i++) {
        ring_best_road(
            origins_x[i], y, size,
            [&](int32_t o) {
                // A distance above 0 is what counts as reached, here and in the second pass. A
                // road on water is refused only when water_test is set, as it is for the single
                // ring but not for the three rings.
                uint32_t t = terrain_grid[o];
                return (t & TERRAIN_ROAD) && !(water_test && (t & TERRAIN_WATER)) &&
                       route_distance_grid[o] > 0;
            },
            best_rank, best_o, bx, by);
    }
    // One is added so that a find at grid offset 0 stays apart from the 0 that means none.
    if (best_o >= 0)
        return best_o + 1;
    // No reached road on any ring, so the reached tile with the smallest distance is taken
    // whatever its terrain. best_o is still -1 here, which lets the first such tile in despite the
    // starting distance of 0.
    int32_t best_distance = 0;
    for (int32_t i = 0; i < count; i++) {
        ring_scan(origins_x[i], y, size, [&](int32_t o, int32_t, int32_t) {
            int32_t d = route_distance_grid[o];
            if (d > 0 && (best_o < 0 || d < best_distance)) {
                best_distance = d;
                best_o = o;
            }
            return false;
        });
    }
    // With nothing reached, best_o is -1 and this gives 0.
    return best_o + 1;
}

// All eight neighbours must be on the grid and hold water, so a tile on the grid's border fails.
// The centre is not tested; the caller does that.
bool water_all_around(int32_t x, int32_t y)
{
    for (int32_t dy = -1; dy <= 1; dy++) {
        for (int32_t dx = -1; dx <= 1; dx++) {
            if (dx == 0 && dy == 0)
                continue;
            int32_t o = tile_at(x + dx, y + dy);
            if (o < 0 || !(terrain_grid[o] & TERRAIN_WATER))
                return false;
        }
    }
    return true;
}

// Scans the square around the figure's tile grown by 1..5 row by row; fn(o) true stops with the tile.
template <typename Fn> bool boat_square_scan(const Figure &f, Fn fn)
{
    // Each square contains the smaller ones, whose tiles were already refused, so a hit comes from
    // the smallest r that has one, the topmost row first. The square of r = 1 also includes the
    // figure's own tile.
    for (int32_t r = 1; r <= 5; r++) {
        int32_t x0 = f.tile_x - r, y0 = f.tile_y - r, x1 = f.tile_x + r, y1 = f.tile_y + r;
        if (!clamp_square(x0, y0, x1, y1))
            continue;
        for (int32_t ty = y0; ty <= y1; ty++) {
            for (int32_t tx = x0; tx <= x1; tx++) {
                int32_t o = tile_at(tx, ty);
                if (o >= 0 && fn(o, tx, ty)) {
                    result_set(tx, ty);
                    return true;
                }
            }
        }
    }
    return false;
}

// Calls fn(o) on every tile of the square around building b's origin within r, clamped to the map.
template <typename Fn> void building_area_scan(int32_t building_id, int32_t r, Fn fn)
{
    const Building &b = building_get(building_id);
    // Measured from the origin tile, without the building's size: with b.x = 10 and r = 2 the
    // columns are 8..12, however large the building is.
    int32_t x0 = b.x - r, y0 = b.y - r, x1 = b.x + r, y1 = b.y + r;
    if (!clamp_square(x0, y0, x1, y1))
        return;
    for (int32_t ty = y0; ty <= y1; ty++) {
        for (int32_t tx = x0; tx <= x1; tx++) {
            int32_t o = tile_at(tx, ty);
            // Here false from fn ends the scan, the reverse of ring_scan and boat_square_scan,
            // where true ends it.
            if (o >= 0 && !fn(o))
                return;
        }
    }
}

// The rank of a tile's road network among the city's first `limit` (at most 10) largest networks, the
// list read once for all the tiles a caller asks about.
class NetworkRanks
{
  public:
    // The clamp keeps count_ within top_. A limit of 0 leaves the list empty, and each tile is
    // then unlisted.
    explicit NetworkRanks(int32_t limit) : count_(std::clamp(limit, 0, 10))
    {
        const CityRecord &c = city_current();
        // The ids are copied, so an object describes the list as it stood when built; make a new
        // one after the networks are ranked again or the current city changes.
        for (int32_t i = 0; i < count_; i++)
            top_[i] = c.road_network_top[i].network_id;
    }
    int32_t of(int32_t grid_offset) const
    {
        if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
            return RANK_UNLISTED;
        const int32_t id = road_network_grid[grid_offset];
        for (int32_t i = 0; i < count_; i++) {
            if (top_[i] == id)
                return i;
        }
        return RANK_UNLISTED;
    }

  private:
    int32_t count_;
    int32_t top_[10] = {};
};

} // namespace

// Built by constexpr functions, so the table is ready before any code runs at start-up.
const FootprintRingTables footprint_ring_offsets = ring_tables();

// Reads the city's list again on each call. A loop over many tiles does better with one
// NetworkRanks, as in road_of_lowest_rank.
int32_t map_road_network_rank(int32_t grid_offset, int32_t limit)
{
    return NetworkRanks(limit).of(grid_offset);
}

// Compares the whole ring before choosing. When no road qualifies, search_result_tile is left as
// it was.
bool map_road_access_for_building(int32_t x, int32_t y, int32_t size)
{
    int32_t best_rank = RANK_NONE, best_o = -1, bx = 0, by = 0;
    ring_best_road(x, y, size, road_usable, best_rank, best_o, bx, by);
    if (best_o < 0)
        return false;
    result_set(bx, by);
    return true;
}

namespace
{

// A rectangle of tiles, empty when x0 > x1.
struct TileSquare {
    int32_t x0, y0, x1, y1;
};

// The square of radius r around the area, clamped to the map: x0 > x1 when nothing is left.
TileSquare radius_square(int32_t x, int32_t y, int32_t size, int32_t r)
{
    // For x = 10, size 3 and r = 2 the columns are 8..14: the footprint 10..12 and two more on
    // each side.
    TileSquare s{x - r, y - r, x + size + r - 1, y + size + r - 1};
    // The square can be empty in y alone, while road_of_lowest_rank looks at x0 > x1, so any empty
    // result is turned into one fixed form that this test catches.
    if (!clamp_square(s.x0, s.y0, s.x1, s.y1))
        s = {1, 1, 0, 0};
    return s;
}

// The road tile (without water) of lowest network rank over the square, the first in scan order among
// equals, into SearchResultTile. The tiles of `inner` were scanned before and hold no such tile: they are
// passed over. A tile of rank 0 cannot be beaten by any later one, so the scan ends there.
bool road_of_lowest_rank(const TileSquare &square, const TileSquare &inner)
{
    if (square.x0 > square.x1)
        return false;
    // The five largest networks read once: the day's road access update asks this of every building.
    const NetworkRanks ranks(5);
    int32_t best_rank = RANK_NONE, bx = 0, by = 0;
    // The break below leaves just the current row; the test on best_rank is what ends the outer
    // loop after a rank 0 tile.
    for (int32_t ty = square.y0; ty <= square.y1 && best_rank > 0; ty++) {
        const bool inner_row = ty >= inner.y0 && ty <= inner.y1;
        for (int32_t tx = square.x0; tx <= square.x1; tx++) {
            if (inner_row && tx >= inner.x0 && tx <= inner.x1) {
                // Jumps to the last inner column and lets tx++ step past it: with columns 8..14
                // and inner 9..13, it reads 8, jumps at 9 and goes on at 14. The empty inner {1,
                // 1, 0, 0} matches no row, so nothing is skipped.
                tx = inner.x1;
                continue;
            }
            int32_t o = tile_at(tx, ty);
            if (o < 0 || !(terrain_grid[o] & TERRAIN_ROAD) || (terrain_grid[o] & TERRAIN_WATER))
                continue;
            // With five networks read, one at index 5..9 counts as unlisted (11) here, though the
            // ring searches, which read ten, would still prefer it to an unlisted one.
            int32_t rank = ranks.of(o);
            if (rank < best_rank) {
                best_rank = rank;
                bx = tx;
                by = ty;
                if (rank == 0)
                    break;
            }
        }
    }
    if (best_rank == RANK_NONE)
        return false;
    result_set(bx, by);
    return true;
}

} // namespace

// Stops at the first radius that has a road, so nearness counts before rank: an unlisted road at
// radius 1 wins over a rank 0 road at radius 2. The footprint's own tiles belong to the first
// square and are tested too.
bool map_road_access_in_radius(int32_t x, int32_t y, int32_t size, int32_t max_radius)
{
    // Each radius's square holds the one before, which held no road tile: only the new ring is read.
    TileSquare inner{1, 1, 0, 0};
    for (int32_t r = 1; r <= max_radius; r++) {
        const TileSquare square = radius_square(x, y, size, r);
        if (road_of_lowest_rank(square, inner))
            return true;
        inner = square;
    }
    return false;
}

// With an empty inner square the whole area up to r is read, not just its outer edge, so rank
// counts before nearness here.
bool map_road_access_at_radius(int32_t x, int32_t y, int32_t size, int32_t r)
{
    return road_of_lowest_rank(radius_square(x, y, size, r), TileSquare{1, 1, 0, 0});
}

bool map_road_access_2x2(int32_t x, int32_t y)
{
    static constexpr int8_t steps[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0},
                                           {0, -2}, {2, 0}, {0, 2}, {-2, 0}};
    int32_t best_rank = RANK_NONE, bx = 0, by = 0;
    // Near and far tiles compete by rank; coming first helps the near ones only in a tie. A near
    // road of rank 4 loses to a far one of rank 1.
    for (const auto &s : steps) {
        int32_t tx = x + s[0], ty = y + s[1];
        int32_t o = tile_at(tx, ty);
        if (o < 0 || !(terrain_grid[o] & TERRAIN_ROAD) || tile_in_excluded_building(o))
            continue;
        int32_t rank = map_road_network_rank(o, 10);
        if (rank < best_rank) {
            best_rank = rank;
            bx = tx;
            by = ty;
        }
    }
    if (best_rank == RANK_NONE)
        return false;
    result_set(bx, by);
    return true;
}

bool map_road_access_long(int32_t x, int32_t y, int32_t orientation)
{
    bool wide = orientation == 0 || orientation == 4;
    int32_t columns = wide ? 15 : 9;
    int32_t rows = wide ? 9 : 15;
    // For the wide form the frame spans x - 1 .. x + 13 and y - 3 .. y + 5, enclosing 13 x 7
    // tiles. The other form swaps the roles of x and y.
    int32_t x0 = wide ? x - 1 : x - 3;
    int32_t y0 = wide ? y - 3 : y - 1;
    int32_t best_rank = RANK_NONE, bx = 0, by = 0;
    for (int32_t c = 0; c < columns; c++) {
        // The end columns are read in full and the others at their top and bottom tiles only,
        // which gives the frame with its corners, unlike the footprint rings. Going column by
        // column, a tie falls to the leftmost column.
        bool whole = c == 0 || c == columns - 1;
        for (int32_t row = 0; row < rows; row++) {
            if (!whole && row != 0 && row != rows - 1)
                continue;
            int32_t tx = x0 + c, ty = y0 + row;
            int32_t o = tile_at(tx, ty);
            if (o < 0 || !road_usable(o))
                continue;
            int32_t rank = map_road_network_rank(o, 10);
            if (rank < best_rank) {
                best_rank = rank;
                bx = tx;
                by = ty;
            }
        }
    }
    if (best_rank == RANK_NONE)
        return false;
    result_set(bx, by);
    return true;
}

bool map_road_access_fixed(int32_t x, int32_t y)
{
    // One tile beside each side of a 4 x 4 square at (x, y): above, right, below, left. The order
    // is the priority; network rank plays no part, and the road bit alone is tested.
    static constexpr int8_t steps[4][2] = {{2, -1}, {4, 2}, {1, 4}, {-1, 1}};
    for (const auto &s : steps) {
        int32_t o = tile_at(x + s[0], y + s[1]);
        if (o >= 0 && (terrain_grid[o] & TERRAIN_ROAD)) {
            result_set(x + s[0], y + s[1]);
            return true;
        }
    }
    return false;
}

// Depends on what the last flood left in route_distance_grid, so the caller must run its own flood
// first. The tile comes back as the return value; search_result_tile is not written.
int32_t map_road_access_reached(int32_t x, int32_t y, int32_t size)
{
    return road_access_reached(&x, 1, y, size, true);
}

int32_t map_road_access_reached_long(int32_t x, int32_t y, int32_t size)
{
    // With size 3 these are three squares side by side. The right column of the first ring, x + 3,
    // lies inside the second square, so tiles of the block itself are candidates as well.
    const int32_t origins[3] = {x, x + 3, x + 6};
    return road_access_reached(origins, 3, y, size, false);
}

bool map_open_water_next_to(int32_t x, int32_t y, int32_t size)
{
    return ring_scan(x, y, size, [](int32_t o, int32_t tx, int32_t ty) {
        uint32_t t = terrain_grid[o];
        // A ring tile touches the footprint, so at least one of its eight neighbours is a
        // footprint tile, and that one must carry the water bit too.
        if (!(t & TERRAIN_WATER) || (t & TERRAIN_BUILDING) || !water_all_around(tx, ty))
            return false;
        result_set(tx, ty);
        return true;
    });
}

bool map_free_tile_around(int32_t x, int32_t y, int32_t size)
{
    return ring_scan(x, y, size, [](int32_t o, int32_t tx, int32_t ty) {
        uint32_t t = terrain_grid[o];
        // A road tile passes whatever other bits it has; any other tile must have none of the
        // mask's bits.
        if (!(t & TERRAIN_ROAD) && (t & 0xeefed77fu) != 0)
            return false;
        result_set(tx, ty);
        return true;
    });
}

// This test and the two after it give a plain yes or no and leave search_result_tile alone. A
// match that touches just a corner of the footprint is not seen, since the ring has no corners.
bool map_has_wall_around(int32_t x, int32_t y, int32_t size)
{
    return ring_scan(x, y, size,
                     [](int32_t o, int32_t, int32_t) { return (terrain_grid[o] & TERRAIN_WALL) != 0; });
}

bool map_has_water_around(int32_t x, int32_t y, int32_t size)
{
    return ring_scan(x, y, size,
                     [](int32_t o, int32_t, int32_t) { return (terrain_grid[o] & TERRAIN_WATER) != 0; });
}

bool map_water_reached_around(int32_t x, int32_t y, int32_t size)
{
    return ring_scan(x, y, size, [](int32_t o, int32_t, int32_t) {
        return (terrain_grid[o] & TERRAIN_WATER) && route_distance_grid[o] != 0;
    });
}

bool map_free_wall_tile_at_radius(int32_t x, int32_t y, int32_t size, int32_t r)
{
    int32_t x0 = x - r, y0 = y - r, x1 = x + size + r - 1, y1 = y + size + r - 1;
    if (!clamp_square(x0, y0, x1, y1))
        return false;
    for (int32_t ty = y0; ty <= y1; ty++) {
        for (int32_t tx = x0; tx <= x1; tx++) {
            // Written before the test, so after a scan that finds nothing it holds the last tile,
            // (x1, y1). The tile means something only when the result is true.
            result_set(tx, ty);
            int32_t o = tile_at(tx, ty);
            if (o >= 0 && wall_routing_grid[o] == 0)
                return true;
        }
    }
    return false;
}

bool map_free_tile_in_radius(int32_t x, int32_t y, int32_t size, int32_t max_radius)
{
    // Growing one step at a time makes the smallest radius win; the inner tiles are read again but
    // have already failed.
    for (int32_t r = 1; r <= max_radius; r++) {
        if (map_free_wall_tile_at_radius(x, y, size, r))
            return true;
    }
    return false;
}

int32_t dock_index_of(int32_t building_id)
{
    if (building_count_by_type[BUILD_DOCK] <= 0)
        return -1;
    const CityRecord &c = city_current();
    for (int32_t i = 0; i < DOCK_SLOT_COUNT; i++) {
        // The test above 0 keeps an empty slot from matching a building_id of 0.
        if (c.dock_slots[i] > 0 && c.dock_slots[i] == building_id)
            return i;
    }
    return -1;
}

namespace
{

// Offsets from a dock's origin by its orientation 0..3 (any other value as 3).
struct DockOffsets {
    int8_t dx[4];
    int8_t dy[4];
};
// The middle tile beside each side of a 3 x 3 square: above, right, below, left. A dock at (20,
// 30) with orientation 1 has its berth at (23, 31).
constexpr DockOffsets DOCK_BERTH = {{1, 3, 1, -1}, {-1, 1, 3, 1}};
// One tile further out than the berth and one along the side, so a waiting ship does not stand on
// the berth tile.
constexpr DockOffsets DOCK_WAIT_NEAR = {{2, 4, 2, -2}, {-2, 2, 4, 2}};
// One tile further out again than the near place.
constexpr DockOffsets DOCK_WAIT_FAR = {{2, 5, 2, -3}, {-3, 2, 5, 2}};

int32_t dock_facing(const Building &b)
{
    return b.variant < 3 ? b.variant : 3;
}

// The dock slots from the ship's own slot on; nullptr when the city has no dock or the slot is past them.
const Figure *ship_for_dock_search(int32_t figure_id)
{
    // Checks the dock count and the id range, and gives back the ship's own record. A dock_slot of
    // 10 or more is not refused here; it makes the callers' loops run zero times, so they return
    // 0.
    if (building_count_by_type[BUILD_DOCK] <= 0 || figure_id <= 0 || figure_id >= MAX_FIGURES)
        return nullptr;
    return &figure_array[figure_id];
}

} // namespace

void dock_berth_tile(const Building &dock, int32_t *x, int32_t *y)
{
    const int32_t k = dock_facing(dock);
    *x = dock.x + DOCK_BERTH.dx[k];
    *y = dock.y + DOCK_BERTH.dy[k];
}

int32_t dock_reserve_for_ship(int32_t figure_id)
{
    const Figure *ship = ship_for_dock_search(figure_id);
    if (!ship)
        return 0;
    CityRecord &c = city_current();
    for (int32_t i = ship->dock_slot; i < DOCK_SLOT_COUNT; i++) {
        const int32_t id = c.dock_slots[i];
        if (id <= 0 || id >= MAX_BUILDINGS)
            continue;
        Building &dock = building_get(id);
        // A dock already held by this ship passes, so a ship that asks again is not turned away by
        // its own reservation.
        if (dock.boat_id != 0 && dock.boat_id != figure_id)
            continue;
        // This write is the whole reservation: other ships pass the dock over for as long as
        // boat_id names this one.
        dock.boat_id = static_cast<int16_t>(figure_id);
        int32_t x = 0;
        int32_t y = 0;
        dock_berth_tile(dock, &x, &y);
        result_set(x, y);
        return id;
    }
    return 0;
}

int32_t dock_find_free(int32_t figure_id)
{
    const Figure *ship = ship_for_dock_search(figure_id);
    if (!ship)
        return 0;
    const CityRecord &c = city_current();
    // The pass is the outer loop, so a free near place at a later dock wins over the far place of
    // an earlier one. The dock's boat_id is not looked at, as a ship may wait beside a dock in
    // use.
    for (const DockOffsets *pass : {&DOCK_WAIT_NEAR, &DOCK_WAIT_FAR}) {
        for (int32_t i = ship->dock_slot; i < DOCK_SLOT_COUNT; i++) {
            const int32_t id = c.dock_slots[i];
            if (id <= 0 || id >= MAX_BUILDINGS)
                continue;
            const Building &dock = building_get(id);
            const int32_t k = dock_facing(dock);
            const int32_t x = dock.x + pass->dx[k];
            const int32_t y = dock.y + pass->dy[k];
            const int32_t o = tile_at(x, y);
            // A waiting place off the grid is no place to wait.
            if (o < 0 || figure_grid[o] != 0)
                continue;
            result_set(x, y);
            return id;
        }
    }
    return 0;
}

int32_t building_find_wharf_for_boat(int32_t figure_id)
{
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = building_get(id);
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        if (b.type != BUILD_FISHING_WHARF && b.type != BUILD_TRANSPORT_WHARF && b.type != BUILD_WARSHIP_WHARF)
            continue;
        // Nothing is written to the wharf, unlike in dock_reserve_for_ship, so until the caller
        // sets boat_id another boat can be given the same one.
        if (b.boat_id != 0 && b.boat_id != figure_id)
            continue;
        // The mooring tile lies beside one side of a 2 x 2 square: a wharf at (20, 30) with
        // variant 1 gives (22, 31). The tile is not checked for water or for the map's edge.
        switch (b.variant) {
        case 0:
            result_set(b.x + 1, b.y - 1);
            break;
        case 1:
            result_set(b.x + 2, b.y + 1);
            break;
        case 2:
            result_set(b.x + 1, b.y + 2);
            break;
        default:
            result_set(b.x - 1, b.y + 1);
            break;
        }
        return id;
    }
    return 0;
}

bool map_fishing_point_choose(int32_t figure_id)
{
    const Figure &f = *figure_get(figure_id);
    int32_t best = -1;
    // Larger than any distance between two tiles of the 228 x 228 grid, so the first set point is
    // always taken.
    int32_t best_distance = 10000;
    for (int32_t i = 0; i < 8; i++) {
        // An x of 0 or less marks an unused entry; y is not tested.
        if (scenario_record.fishing_points_x[i] <= 0)
            continue;
        int32_t d = std::max(std::abs(f.tile_x - scenario_record.fishing_points_x[i]),
                             std::abs(f.tile_y - scenario_record.fishing_points_y[i]));
        // Among equally near points the lowest index is kept.
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    if (best < 0)
        return false;
    result_set(scenario_record.fishing_points_x[best] & 0xff, scenario_record.fishing_points_y[best] & 0xff);
    return true;
}

bool figure_boat_free_water_tile(int32_t figure_id)
{
    const Figure &f = *figure_get(figure_id);
    int32_t here = tile_at(f.tile_x, f.tile_y);
    if (here >= 0 && figure_grid[here] == figure_id)
        return true;
    bool found = boat_square_scan(f, [](int32_t o, int32_t, int32_t) {
        return (terrain_grid[o] & TERRAIN_WATER) && figure_grid[o] == 0;
    });
    // The sense is turned round: true means stay, and false means move to search_result_tile.
    // figure_wreck_free_water_tile answers the other way, with true for a move.
    return !found;
}

bool figure_wreck_free_water_tile(int32_t figure_id)
{
    const Figure &f = *figure_get(figure_id);
    int32_t here = tile_at(f.tile_x, f.tile_y);
    // The wreck stays only if its tile is water and figure_grid names it there. A false result can
    // therefore mean either no need to move or no suitable tile found.
    if (here >= 0 && (terrain_grid[here] & TERRAIN_WATER) && figure_grid[here] == figure_id)
        return false;
    return boat_square_scan(f, [figure_id](int32_t o, int32_t tx, int32_t ty) {
        if (!(terrain_grid[o] & TERRAIN_WATER))
            return false;
        if (figure_grid[o] != 0 && figure_grid[o] != figure_id)
            return false;
        // The tiles two steps away in the four directions must be water too: for (10, 10) these
        // are (10, 8), (12, 10), (10, 12) and (8, 10). The tiles between are not tested.
        static constexpr int8_t steps[4][2] = {{0, -2}, {2, 0}, {0, 2}, {-2, 0}};
        for (const auto &s : steps) {
            int32_t n = tile_at(tx + s[0], ty + s[1]);
            if (n < 0 || !(terrain_grid[n] & TERRAIN_WATER))
                return false;
        }
        return true;
    });
}

void buildings_mark_in_area(int32_t building_id, int32_t r)
{
    building_area_scan(building_id, r, [](int32_t o) {
        int32_t id = building_grid[o];
        // A building that covers several tiles is marked once per tile, which changes nothing. The
        // mark is only set here, so clearing old marks is up to the caller.
        if (building_id_valid(id))
            building_get(id).well_sup = 1;
        return true;
    });
}

int32_t building_area_all_have_flag(int32_t building_id, int32_t r)
{
    // Stays 2 unless a house tile is met. Tiles whose building has house_class 0 are passed over
    // and do not affect the answer.
    int32_t result = 2;
    building_area_scan(building_id, r, [&result](int32_t o) {
        const Building &h = building_get(building_grid[o]);
        if (h.house_class == 0)
            return true;
        if (h.service_access[SERVICE_WATER_CARRIER] == 0) {
            // One house without access settles the answer, so returning false ends the scan; going
            // on would let a later house put the result back to 1.
            result = 0;
            return false;
        }
        result = 1;
        return true;
    });
    return result;
}
