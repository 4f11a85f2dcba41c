// The walk over a pyramid's temple complex: the mortuary temple against the pyramid, the causeway
// pieces two tiles apart towards +x, and the valley temple at the water. The path is never stored; the
// walk is run again whenever a caller needs it.
#include "monument/pyramid.h"
#include "records/map_grid.h"

namespace
{

constexpr int32_t TYPE_MORTUARY_TEMPLE = 218;
constexpr int32_t TYPE_CAUSEWAY = 219;
constexpr int32_t TYPE_VALLEY_TEMPLE = 220;
constexpr int32_t MAX_CAUSEWAY_PIECES = 20;
constexpr uint32_t TERRAIN_WATER_BIT = 0x4;
// Before the monument stands (test, ghost, mark) and once it stands (buildings and the complex mark no
// longer block).
constexpr uint32_t BLOCK_MASK_BEFORE = 0xEEFFD76E, END_MASK_BEFORE = 0xFBFFFF7B;
constexpr uint32_t BLOCK_MASK_AFTER = 0xEEFFD766, END_MASK_AFTER = 0xEBFFFF73;

bool piece_inside_margin(int32_t x, int32_t y)
{
    const MapViewRecord &v = map_view_record;
    for (int32_t d = 0; d <= 1; d++)
        if (!map_tile_in_rect(x + d, y + d) ||
            map_in_edge_band(x + d + v.map_start_x, y + d + v.map_start_y, 3))
            return false;
    return true;
}

bool piece_blocked(int32_t f, uint32_t mask)
{
    return (terrain_grid[f + 1] & mask) || (terrain_grid[f + MAP_GRID_SIZE] & mask) ||
           (terrain_grid[f + MAP_GRID_SIZE + 1] & mask);
}

// Handles the piece at f in the trace's mode; true ends the walk.
bool piece_visit(int32_t mode, int32_t f, int32_t type, int32_t colour)
{
    if (mode == PYRAMID_TRACE_TEST)
        return false;
    if (mode == PYRAMID_TRACE_FIND_MISSING) {
        if (building_grid[f] != 0)
            return false;
        pyramid_complex_trace_state.found_offset = f;
        pyramid_complex_trace_state.found_type = type;
        pyramid_complex_trace_result = type;
        return true;
    }
    pyramid_complex_piece_act(mode, f, type, colour);
    return false;
}

} // namespace

int32_t pyramid_complex_trace_result;
PyramidComplexTrace pyramid_complex_trace_state;

void pyramid_complex_trace(int32_t x, int32_t y, int32_t mode, int32_t colour)
{
    pyramid_complex_trace_state = {};
    pyramid_complex_trace_result = 0;
    const bool standing = mode >= PYRAMID_TRACE_FIND_MISSING;
    const uint32_t block = standing ? BLOCK_MASK_AFTER : BLOCK_MASK_BEFORE;
    const uint32_t end = standing ? END_MASK_AFTER : END_MASK_BEFORE;
    if (!piece_inside_margin(x, y))
        return;
    int32_t f = map_grid_offset(x, y);
    if (piece_blocked(f, block))
        return;
    if (piece_visit(mode, f, TYPE_MORTUARY_TEMPLE, colour))
        return;
    if (y >= map_view_record.map_height - 1)
        return;
    int32_t px = x;
    int32_t pieces = 0;
    for (;;) {
        px += 2;
        if (!piece_inside_margin(px, y))
            return;
        f += 2;
        if (piece_blocked(f, block))
            break;
        if (piece_visit(mode, f, TYPE_CAUSEWAY, colour))
            return;
        pyramid_complex_trace_state.causeway_pieces = ++pieces;
        if (pieces > MAX_CAUSEWAY_PIECES)
            return;
    }
    const auto water_edge = [end](int32_t o) {
        return (terrain_grid[o] & TERRAIN_WATER_BIT) && !(terrain_grid[o] & end);
    };
    if (pieces < 1 || (terrain_grid[f + MAP_GRID_SIZE] & block) || !water_edge(f + 1) ||
        !water_edge(f + MAP_GRID_SIZE + 1))
        return;
    if (piece_visit(mode, f, TYPE_VALLEY_TEMPLE, colour))
        return;
    pyramid_complex_trace_state.end_offset = f;
}
