// The walk over a pyramid's temple complex: the mortuary temple against the pyramid, the causeway
// pieces two tiles apart towards +x, and the valley temple at the water. The path is never stored; the
// walk is run again whenever a caller needs it.
#include "cityview/city_frame.h"
#include "cityview/construction_ghost.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_setup.h"
#include "map/construction_undo.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "monument/monument_models.h"
#include "monument/pyramid.h"
#include "monument/pyramid_pictures.h"
#include "monument/pyramid_site.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/terrain_shape.h"
#include "sim/building_lifecycle.h"

namespace
{

// The count is tested after a piece has been visited: with 20 pieces the walk still goes on to
// look for water, and a 21st ends it without an end offset.
constexpr int32_t MAX_CAUSEWAY_PIECES = 20;
constexpr uint32_t TERRAIN_WATER_BIT = 0x4;
// The terrain bits a cleared free piece keeps (ground kinds, water, flood plain and the like).
constexpr uint32_t CLEARED_PIECE_KEEP = 0x3052E84;
// Ticks of one mason's work that raise a piece.
constexpr int32_t PIECE_WORK_TICKS = 200;
constexpr int32_t PIECE_SIZE = 2;
// The building the owner walk (mode 6) looks for on the pieces.
int32_t owner_searched;
// Before the monument stands (test, ghost, mark) and once it stands (buildings and the complex mark no
// longer block).
constexpr uint32_t BLOCK_MASK_BEFORE = 0xEEFFD76E, END_MASK_BEFORE = 0xFBFFFF7B;
// Both block masks hold the water bit 0x4, so the causeway stops at the river, and both end masks
// leave it out, so water can pass the shore test. The later pair drops 0x8 from both masks and
// 0x10000000 from the end mask.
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
    // Reads the three tiles beside and below f; a mask bit on f alone does not stop the walk.
    return (terrain_grid[f + 1] & mask) || (terrain_grid[f + MAP_GRID_SIZE] & mask) ||
           (terrain_grid[f + MAP_GRID_SIZE + 1] & mask);
}

// The four tiles of the piece at f.
constexpr int32_t PIECE_TILES[4] = {0, 1, MAP_GRID_SIZE, MAP_GRID_SIZE + 1};

int32_t tile_x(int32_t f)
{
    return (f - map_view_record.map_first_tile) % MAP_GRID_SIZE;
}

int32_t tile_y(int32_t f)
{
    return (f - map_view_record.map_first_tile) / MAP_GRID_SIZE;
}

int32_t marker_image()
{
    return sprite_group_first_image(PYRAMID_GROUND_GROUP) + PYRAMID_PIC_MARKER;
}

// The marker on a piece site: all four tiles of a temple or causeway piece, the first tile of the valley
// temple (its other tiles are the river's).
void piece_mark_images(int32_t f, int32_t type)
{
    const int32_t tiles = type == BUILD_VALLEY_TEMPLE ? 1 : 4;
    for (int32_t t = 0; t < tiles; t++)
        image_grid[f + PIECE_TILES[t]] = marker_image();
}

// Handles the piece at f in the trace's mode; true ends the walk.
bool piece_visit(int32_t mode, int32_t f, int32_t type, int32_t colour)
{
    if (mode == PYRAMID_TRACE_TEST)
        return false;
    if (mode == PYRAMID_TRACE_FIND_MISSING) {
        // Any building on the first tile counts as the piece being there. The first bare site
        // stops the walk, so the pieces go up in walk order, mortuary temple first and valley
        // temple last.
        if (building_grid[f] != 0)
            return false;
        pyramid_complex_trace_state.found_offset = f;
        pyramid_complex_trace_state.found_type = type;
        pyramid_complex_trace_result = type;
        return true;
    }
    return pyramid_complex_piece_act(mode, f, type, colour);
}

} // namespace

bool pyramid_complex_piece_act(int32_t mode, int32_t f, int32_t type, int32_t colour)
{
    switch (mode) {
    case PYRAMID_TRACE_GHOST: {
        const int32_t mask = sprite_group_first_image(GHOST_MASK_GROUP);
        for (int32_t t : PIECE_TILES) {
            int32_t sx, sy;
            city_view_tile_to_screen(tile_x(f + t), tile_y(f + t), &sx, &sy);
            image_draw_mask(mask, sx, sy, static_cast<uint16_t>(colour));
        }
        return false;
    }
    case PYRAMID_TRACE_MARK:
        for (int32_t t : PIECE_TILES)
            terrain_grid[f + t] |= TERRAIN_MONUMENT_SITE;
        piece_mark_images(f, type);
        return false;
    case PYRAMID_TRACE_RESTORE:
        if (building_grid[f] == 0)
            piece_mark_images(f, type);
        return false;
    case PYRAMID_TRACE_CLEAR: {
        // A bare site loses its terrain bits at once, while a building is only flagged here. The
        // walk has already tested this piece and moves two tiles on, so the change does not
        // disturb the tests ahead.
        const int32_t id = building_grid[f];
        if (id == 0) {
            for (int32_t t : PIECE_TILES)
                terrain_set(f + t, terrain_grid[f + t] & CLEARED_PIECE_KEEP);
            return false;
        }
        Building &b = building_get(id);
        if (b.state == BUILDING_STATE_IN_USE) {
            construction_undo_remember(id);
            b.state = BUILDING_STATE_CLEARED;
            b.marked_for_removal = 1;
        }
        return false;
    }
    case PYRAMID_TRACE_OWNER:
        if (building_grid[f] != 0 && building_grid[f] == owner_searched) {
            pyramid_complex_trace_state.owner_found = 1;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool pyramid_ramp_start(int32_t main_id, int32_t *x, int32_t *y)
{
    // Any part of the chain will do as main_id. On false, x and y are left unset, so callers test
    // the result before using them.
    const int32_t main = pyramid_main_of(main_id);
    if (!main || !pyramid_has_complex(g_buildings[main].pyramid.size_index))
        return false;
    const Building &m = g_buildings[main];
    *x = m.x + pyramid_ramp_dx(m.pyramid.size_index);
    *y = m.y + 1;
    return true;
}

void pyramid_complex_run(int32_t main_id, int32_t mode, int32_t colour)
{
    int32_t x, y;
    // Without a complex no walk runs, and the trace result and state keep what an earlier walk
    // left.
    if (pyramid_ramp_start(main_id, &x, &y))
        pyramid_complex_trace(x, y, mode, colour);
}

int32_t pyramid_complex_next_piece(int32_t main_id, int32_t *grid_offset)
{
    *grid_offset = 0;
    int32_t x, y;
    if (!pyramid_ramp_start(main_id, &x, &y))
        return 0;
    pyramid_complex_trace(x, y, PYRAMID_TRACE_FIND_MISSING, 0);
    if (!pyramid_complex_trace_result)
        return 0;
    *grid_offset = pyramid_complex_trace_state.found_offset;
    return pyramid_complex_trace_result;
}

void pyramid_build_complex_piece(int32_t part_id, int32_t worker_id, uint8_t action)
{
    Figure *w = figure_get(worker_id);
    if (!w)
        return;
    int32_t offset = 0;
    const int32_t type = pyramid_complex_next_piece(part_id, &offset);
    // The site is looked up afresh on each call. If the next missing piece is no longer the
    // worker's destination, the worker goes on to the given action without building.
    if (!type || offset == 0 || offset != w->destination_grid_offset) {
        w->action_state = action;
        return;
    }
    // Counting from 0, calls 1 to 199 only wait and call 200 builds.
    if (++w->wait_ticks < PIECE_WORK_TICKS)
        return;
    const int32_t x = tile_x(offset), y = tile_y(offset);
    const int32_t city = building_get(pyramid_main_of(part_id)).owner;
    const int32_t id = building_create(city, type, x, y, 1, 0);
    // Set before the id is tested, so a failed creation also releases the worker; the site stays
    // bare and the next search finds it again.
    w->action_state = action;
    if (!id)
        return;
    Building &b = g_buildings[id];
    b.variant = 2;
    building_map_setup(city, type, id, x, y, PIECE_SIZE, 1);
    map_tiles_update_all_roads();
    map_routing_update_land(x - PIECE_SIZE, y - PIECE_SIZE, x + PIECE_SIZE, y + PIECE_SIZE, 0);
    map_routing_update_noncitizen(x - PIECE_SIZE, y - PIECE_SIZE, x + PIECE_SIZE, y + PIECE_SIZE);
    building_map_setup(city, type, id, x, y, PIECE_SIZE, 0);
}

int32_t pyramid_owner_of(int32_t building_id)
{
    for (int32_t id = 1; id < MAX_BUILDINGS && id <= highest_building_id; id++) {
        const Building &m = g_buildings[id];
        if (m.state != BUILDING_STATE_IN_USE || m.type != BUILD_PYRAMID || m.sub_type != 0 ||
            m.prev_part != 0)
            continue;
        int32_t x, y;
        if (!pyramid_ramp_start(id, &x, &y))
            continue;
        // The walk compares against this static, so it has to be set before the trace. owner_found
        // starts at 0 in each trace, so the value read below belongs to this pyramid.
        owner_searched = building_id;
        pyramid_complex_trace(x, y, PYRAMID_TRACE_OWNER, 0);
        owner_searched = 0;
        if (pyramid_complex_trace_state.owner_found)
            return id;
    }
    // No walk met the building: the caller gets its own id back, not 0.
    return building_id;
}

void pyramid_complex_clear(int32_t building_id)
{
    int32_t x, y;
    if (!pyramid_ramp_start(building_id, &x, &y))
        return;
    pyramid_complex_trace(x, y, PYRAMID_TRACE_CLEAR, 0);
    // With the temple at x 40 and five causeway pieces, the valley temple is at 52 and the region
    // ends at 54. If the walk did not reach it, end is 0 and the region covers only the first
    // piece.
    const int32_t end = pyramid_complex_trace_state.end_offset;
    const int32_t x1 = end ? tile_x(end) + 2 : x + 2;
    const int32_t y1 = end ? tile_y(end) + 2 : y + 2;
    map_tiles_update_region_buildings(x, y, x1, y1, 0, 0);
    map_tiles_update_region_trees(x, y, x1, y1);
    map_tiles_update_region_meadow(x, y, x1, y1);
    map_tiles_update_region_floodplain(x, y, x1, y1);
    map_tiles_update_region_water(x, y, x1, y1, 0);
    map_tiles_update_region_reeds(x, y, x1, y1);
    map_tiles_update_region_rubble(x, y, x1, y1);
}

int32_t pyramid_complex_trace_result;
PyramidComplexTrace pyramid_complex_trace_state;

void pyramid_complex_trace(int32_t x, int32_t y, int32_t mode, int32_t colour)
{
    // Reset on each run, so every early return below leaves end_offset at 0.
    pyramid_complex_trace_state = {};
    pyramid_complex_trace_result = 0;
    // This depends on the order of the mode enum: modes from FIND_MISSING on use the masks for a
    // standing monument.
    const bool standing = mode >= PYRAMID_TRACE_FIND_MISSING;
    const uint32_t block = standing ? BLOCK_MASK_AFTER : BLOCK_MASK_BEFORE;
    const uint32_t end = standing ? END_MASK_AFTER : END_MASK_BEFORE;
    if (!piece_inside_margin(x, y))
        return;
    int32_t f = map_grid_offset(x, y);
    if (piece_blocked(f, block))
        return;
    if (piece_visit(mode, f, BUILD_MORTUARY_TEMPLE, colour))
        return;
    if (y >= map_view_record.map_height - 1)
        return;
    int32_t px = x;
    int32_t pieces = 0;
    for (;;) {
        px += 2;
        if (!piece_inside_margin(px, y))
            return;
        // px serves the margin test and f the grids, so both must step by two together.
        f += 2;
        // A blocked piece leaves the loop with f on the valley temple's candidate site. Running
        // out of map returns instead, since there is no site left to try.
        if (piece_blocked(f, block))
            break;
        if (piece_visit(mode, f, BUILD_CAUSEWAY, colour))
            return;
        pyramid_complex_trace_state.causeway_pieces = ++pieces;
        if (pieces > MAX_CAUSEWAY_PIECES)
            return;
    }
    const auto water_edge = [end](int32_t o) {
        return (terrain_grid[o] & TERRAIN_WATER_BIT) && !(terrain_grid[o] & end);
    };
    // The shore must lie towards +x: the lower left tile has to be free of block bits, water
    // included, and both right-hand tiles have to be water. At least one causeway piece must come
    // before it.
    if (pieces < 1 || (terrain_grid[f + MAP_GRID_SIZE] & block) || !water_edge(f + 1) ||
        !water_edge(f + MAP_GRID_SIZE + 1))
        return;
    if (piece_visit(mode, f, BUILD_VALLEY_TEMPLE, colour))
        return;
    // Set only when the whole path was walked, so a mode that stops at a piece leaves it 0 even on
    // a good site.
    pyramid_complex_trace_state.end_offset = f;
}
