// Groundwater values and edge codes next to water and flood plain, and the open-water bit of deep water.

#include "map/groundwater.h"

#include "map/floodplain_rules.h"
#include "map/tile_match.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "sim/flood.h"

#include <algorithm>
#include <vector>

int32_t water_derived_dirty;

namespace
{

// Groundwater value of a tile at the water's edge; edge codes start at GROUNDWATER_EDGE_CODE.
constexpr uint8_t GROUNDWATER_FULL = 100;
constexpr uint8_t GROUNDWATER_EDGE_CODE = 128;
// The pattern offset that means "wet all round": the tile takes the full value instead of a code.
constexpr int32_t GROUNDWATER_EDGE_ALL_WET = 14;
// Flood plain and reeds feed groundwater within this many rings.
constexpr int32_t FLOODPLAIN_REACH = 8;

int32_t map_width()
{
    return map_view_record.map_width;
}

int32_t map_height()
{
    return map_view_record.map_height;
}

// Terrain of (x, y), relative to the map rectangle; a cell outside the 228 x 228 square reads as off-map.
uint32_t terrain_xy(int32_t x, int32_t y)
{
    int32_t o = map_grid_offset_checked(x, y);
    return o < 0 ? TERRAIN_OFFMAP_WORD : terrain_grid[o];
}

bool bank_xy(int32_t x, int32_t y)
{
    int32_t o = map_grid_offset_checked(x, y);
    return o >= 0 && !(terrain_grid[o] & TERRAIN_OFFMAP) && flood_tile_is_bank(o);
}

// Water, or flood-bank tiles, on both sides north-south or west-east. Off-map cells carry the water bit in
// their terrain word but are no water here, as they are not wet for the edge codes nor found by the ring
// search: a land tile on the map's border is not pinched by the border.
bool tile_pinched(int32_t x, int32_t y)
{
    auto water = [](int32_t tx, int32_t ty) {
        uint32_t t = terrain_xy(tx, ty);
        return (t & TERRAIN_WATER) && !(t & TERRAIN_OFFMAP);
    };
    if (water(x, y - 1) && water(x, y + 1))
        return true;
    if (water(x - 1, y) && water(x + 1, y))
        return true;
    if (bank_xy(x, y - 1) && bank_xy(x, y + 1))
        return true;
    return bank_xy(x - 1, y) && bank_xy(x + 1, y);
}

// Neighbour (x + dx, y + dy) by direction 0..7: north first, clockwise.
constexpr int8_t DIR_DX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int8_t DIR_DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

bool neighbour_wet(int32_t x, int32_t y)
{
    int32_t o = map_grid_offset_checked(x, y);
    if (o < 0 || (terrain_grid[o] & TERRAIN_OFFMAP))
        return false;
    // A neighbour that already holds an edge code is dry ground, whatever lies around it.
    if (groundwater_grid[o] >= GROUNDWATER_EDGE_CODE)
        return false;
    if (groundwater_grid[o] == GROUNDWATER_FULL)
        return true;
    if (terrain_grid[o] & (TERRAIN_WATER | TERRAIN_REEDS))
        return true;
    if (flood_tile_is_bank(o))
        return true;
    return tile_pinched(x, y);
}

void groundwater_value(int32_t x, int32_t y, int32_t reach)
{
    int32_t o = map_grid_offset(x, y);
    uint32_t t = terrain_grid[o];
    if (t & (TERRAIN_WATER | TERRAIN_FLOODPLAIN | TERRAIN_REEDS | TERRAIN_OFFMAP)) {
        groundwater_grid[o] = 0;
        terrain_grid[o] &= ~TERRAIN_GROUNDWATER;
        return;
    }
    int32_t h = map_nearest_ring_with(x, y, TERRAIN_WATER, reach);
    int32_t f = map_nearest_ring_with(x, y, TERRAIN_FLOODPLAIN | TERRAIN_REEDS, FLOODPLAIN_REACH);
    if (h < 0 && f < 0) {
        groundwater_grid[o] = 0;
        terrain_grid[o] &= ~TERRAIN_GROUNDWATER;
        return;
    }
    int32_t from_water = 0;
    if (h >= 0)
        from_water = h < reach - 12 ? 95 : groundwater_falloff(h - reach + 12, 12);
    int32_t from_plain = f < 0 ? 0 : groundwater_falloff(std::max(f - 1, 0), FLOODPLAIN_REACH);
    groundwater_grid[o] = static_cast<uint8_t>(std::clamp(std::max(from_water, from_plain), 1, 95));
    terrain_grid[o] |= TERRAIN_GROUNDWATER;
}

void groundwater_edge(int32_t x, int32_t y)
{
    int32_t o = map_grid_offset(x, y);
    if (!(terrain_grid[o] & TERRAIN_GROUNDWATER))
        return;
    if (tile_pinched(x, y)) {
        groundwater_grid[o] = GROUNDWATER_FULL;
        return;
    }
    if (groundwater_grid[o] < 41 || groundwater_grid[o] > 90)
        return;
    bool any = false;
    for (int32_t d = 0; d < 8; d++) {
        bool wet = neighbour_wet(x + DIR_DX[d], y + DIR_DY[d]);
        tile_neighbour_snapshot[d] = wet ? 1 : 0;
        any = any || wet;
    }
    if (!any)
        return;
    terrain_grid[o] &= ~TERRAIN_MEADOW;
    // Codes are stored for view orientation 0; the ground pass turns them.
    int32_t saved_orientation = map_view_record.orientation;
    map_view_record.orientation = 0;
    int32_t found =
        map_tiles_match_pattern(groundwater_edge_patterns.data(), GROUNDWATER_EDGE_PATTERN_ROWS, -1, 0);
    map_view_record.orientation = saved_orientation;
    // An arrangement no row describes keeps its value rather than the offset of an unrelated tile.
    if (!found)
        return;
    groundwater_grid[o] = pattern_image_offset == GROUNDWATER_EDGE_ALL_WET
                              ? GROUNDWATER_FULL
                              : static_cast<uint8_t>(GROUNDWATER_EDGE_CODE + pattern_image_offset);
}

bool open_water_xy(int32_t x, int32_t y)
{
    return map_tile_in_rect(x, y) && (terrain_grid[map_grid_offset(x, y)] & TERRAIN_OPEN_WATER);
}

// A run of exactly two open-water directions between dry ones makes a spur too thin to keep.
bool open_water_runs_pass(int32_t x, int32_t y)
{
    bool open[8];
    for (int32_t d = 0; d < 8; d++)
        open[d] = open_water_xy(x + DIR_DX[d], y + DIR_DY[d]);
    int32_t start = -1;
    for (int32_t d = 0; d < 8 && start < 0; d++)
        if (!open[d])
            start = d;
    if (start < 0)
        return true;
    int32_t run = 0;
    for (int32_t k = 1; k <= 10; k++) {
        if (open[(start + k) % 8]) {
            run++;
            continue;
        }
        if (run == 2)
            return false;
        run = 0;
    }
    return true;
}

bool open_water_keeps(int32_t x, int32_t y)
{
    int32_t column = 1 + open_water_xy(x, y - 1) + open_water_xy(x, y + 1);
    int32_t row = 1 + open_water_xy(x - 1, y) + open_water_xy(x + 1, y);
    return column >= 2 && row >= 2 && open_water_runs_pass(x, y);
}

} // namespace

int32_t groundwater_reach(int32_t climate)
{
    switch (climate) {
    case 0:
        return 46;
    case 2:
        return 8;
    default:
        return 16;
    }
}

int32_t groundwater_falloff(int32_t a, int32_t b)
{
    int32_t near = std::min(b, std::max(b - a, 0));
    return near * 96 / std::max(b, 12) - 1;
}

int32_t map_nearest_ring_with(int32_t x, int32_t y, uint32_t mask, int32_t count)
{
    int32_t w = map_width();
    int32_t h = map_height();
    auto test = [&](int32_t tx, int32_t ty) {
        if (tx < 0 || ty < 0 || tx > w || ty > h)
            return false;
        uint32_t t = terrain_xy(tx, ty);
        return (t & mask) != 0 && !(t & TERRAIN_OFFMAP);
    };
    for (int32_t i = 1; i < count; i++) {
        // From the top-left corner clockwise; the corner itself is tested last.
        for (int32_t k = 1; k <= 2 * i; k++)
            if (test(x - i + k, y - i))
                return i;
        for (int32_t k = 1; k <= 2 * i; k++)
            if (test(x + i, y - i + k))
                return i;
        for (int32_t k = 1; k <= 2 * i; k++)
            if (test(x + i - k, y + i))
                return i;
        for (int32_t k = 1; k <= 2 * i; k++)
            if (test(x - i, y + i - k))
                return i;
    }
    return -1;
}

void map_groundwater_update(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, map_width() - 1);
    y1 = std::min(y1, map_height() - 1);
    int32_t reach = groundwater_reach(scenario_record.climate);
    for (int32_t y = y0; y <= y1; y++)
        for (int32_t x = x0; x <= x1; x++)
            groundwater_value(x, y, reach);
    for (int32_t y = y0; y <= y1; y++)
        for (int32_t x = x0; x <= x1; x++)
            groundwater_edge(x, y);
}

void map_open_water_thin(int32_t x, int32_t y)
{
    // Depth-first like a recursive walk, but on the heap: a long river can unravel tile by tile.
    struct Frame {
        int32_t x;
        int32_t y;
        int32_t next; // 0..8 within the 3 x 3 block
    };
    std::vector<Frame> stack;
    stack.push_back({x, y, 0});
    while (!stack.empty()) {
        Frame &f = stack.back();
        if (f.next >= 9) {
            stack.pop_back();
            continue;
        }
        int32_t qx = f.x - 1 + f.next % 3;
        int32_t qy = f.y - 1 + f.next / 3;
        f.next++;
        if (!open_water_xy(qx, qy) || open_water_keeps(qx, qy))
            continue;
        terrain_grid[map_grid_offset(qx, qy)] &= ~TERRAIN_OPEN_WATER;
        stack.push_back({qx, qy, 0});
    }
}

void map_open_water_update(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, map_width() - 1);
    y1 = std::min(y1, map_height() - 1);
    for (int32_t y = y0; y <= y1; y++) {
        for (int32_t x = x0; x <= x1; x++) {
            uint32_t &t = terrain_grid[map_grid_offset(x, y)];
            if (t & TERRAIN_OFFMAP)
                continue;
            bool open = (t & TERRAIN_WATER) != 0;
            for (int32_t dy = -1; dy <= 1 && open; dy++) {
                for (int32_t dx = -1; dx <= 1 && open; dx++) {
                    if (!map_tile_in_rect(x + dx, y + dy))
                        continue;
                    uint32_t n = terrain_grid[map_grid_offset(x + dx, y + dy)];
                    open = (n & TERRAIN_WATER) && !(n & TERRAIN_FLOODPLAIN);
                }
            }
            // A tile that is no longer water loses the bit as well.
            if (open)
                t |= TERRAIN_OPEN_WATER;
            else
                t &= ~TERRAIN_OPEN_WATER;
        }
    }
    for (int32_t y = y0; y <= y1; y++)
        for (int32_t x = x0; x <= x1; x++)
            if (terrain_grid[map_grid_offset(x, y)] & TERRAIN_OPEN_WATER)
                map_open_water_thin(x, y);
}

void map_water_distance_update()
{
    if (!water_derived_dirty)
        return;
    int32_t x1 = map_view_record.map_width - 1;
    int32_t y1 = map_view_record.map_height - 1;
    map_terrain_context_refresh_all();
    map_groundwater_update(0, 0, x1, y1);
    map_open_water_update(0, 0, x1, y1);
    water_derived_dirty = 0;
}
