// Spans over water: the bridge scan, builder and clearing, the ferry pairing with its path, and the canal
// previewed between two water lifts.
#include "map/map_spans.h"

#include "core/calc.h"
#include "map/building_footprint.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "map/map_destinations.h"
#include "map/map_routing.h"
#include "map/placement_path.h"
#include "map/tile_setters.h"
#include "map/water_routes.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/building_model.h"
#include "sim/city_warning.h"

#include <cstdlib>

// Works out and lays the ways across water. A bridge takes two calls in order: map_bridge_scan
// leaves start, direction, step and length in bridge_scan, and map_bridge_build lays tiles from
// that record. Ferries keep their progress in ferry_pairing_state and ferry_first_landing, shared
// by link, step, cancel and preview; ferry_route_plan_at judges a site by simple geometry before
// it searches a route. Once two landings name each other as partner, ferry_path_mark writes their
// crossing into the terrain and land routing grids. The water lift preview floods distances from
// one end and tries pairs of connection tiles for the shortest canal.
BridgeScan bridge_scan;
int32_t ferry_pairing_state;
// Keeps its last id when a pairing ends, so read it together with ferry_pairing_state.
int32_t ferry_first_landing;
int32_t ferry_site_ok;
// Set to 1 when ferry_pairing_preview takes up an existing landing under the cursor, and back to 0
// at the start of the next preview.
int32_t ferry_click_taken;
// Reset at the start of each facing scan, including the one ferry_route_plan_at runs for the first
// landing, so read it straight after the scan wanted.
FerryFacingScan ferry_facing;

namespace
{

constexpr int32_t WARNING_FERRY_SECOND_LANDING = 67;
constexpr int32_t WATER_LIFT_TYPE = 90;
constexpr int32_t CANAL_TYPE = 8;
// A span holds at most this many water tiles past its first before it fails.
constexpr int32_t BRIDGE_MAX_INNER_WATER = 3;
// First piece, ramp, middle, ramp, last piece. A scan gives 5 tiles at most, so the minimum test
// in map_bridge_build comes to exactly 5.
constexpr int32_t ROAD_BRIDGE_LENGTH = 5;
constexpr int32_t FERRY_FACING_MAX = 40;
// Sideways limit for a second landing; nearer than 5 tiles ahead, the distance ahead is the limit
// instead.
constexpr int32_t FERRY_BAND_MAX_SIDE = 5;

// Up, right, down, left. Even entries are vertical and odd ones horizontal, which
// bridge_walk_start relies on.
constexpr int32_t ORTHOGONAL[4] = {-MAP_GRID_SIZE, 1, MAP_GRID_SIZE, -1};
constexpr int32_t DIAGONAL[4] = {-MAP_GRID_SIZE + 1, MAP_GRID_SIZE + 1, MAP_GRID_SIZE - 1,
                                 -MAP_GRID_SIZE - 1};
constexpr int32_t EIGHT[8] = {-MAP_GRID_SIZE, -MAP_GRID_SIZE + 1, 1,  MAP_GRID_SIZE + 1,
                              MAP_GRID_SIZE,  MAP_GRID_SIZE - 1,  -1, -MAP_GRID_SIZE - 1};

// Bounds of the grid arrays only; whether a tile belongs to the playable map is the question of
// map_tile_in_rect.
bool in_square(int32_t o)
{
    return o >= 0 && o < MAP_GRID_CELLS;
}

// Outside the arrays the off-map word stands in, so neighbour tests can pass raw offsets without a
// bounds check.
uint32_t terrain_at(int32_t o)
{
    return in_square(o) ? terrain_grid[o] : TERRAIN_OFFMAP_WORD;
}

bool water_at(int32_t o)
{
    return (terrain_at(o) & TERRAIN_WATER) != 0;
}

int32_t count_water_orthogonal(int32_t o)
{
    return map_count_bit_orthogonal(o, TERRAIN_WATER);
}

bool floodplain_beside(int32_t o)
{
    return map_count_bit_orthogonal(o, TERRAIN_FLOODPLAIN) > 0;
}

// Bridge pieces by d = direction - orientation (0, 2, 4, 6): first, middle, last; the road bridge's
// second and second-last pieces are 13.
// clang-format off
constexpr uint8_t foot_first[4]  = {4, 1, 6, 3};
constexpr uint8_t foot_middle[4] = {5, 2, 5, 2};
// The last piece equals the first piece of a bridge running the opposite way: foot_last[0] is
// foot_first[2]. The road tables keep the same rule.
constexpr uint8_t foot_last[4]   = {6, 3, 4, 1};
constexpr uint8_t road_first[4]  = {7, 8, 9, 10};
constexpr uint8_t road_middle[4] = {11, 12, 11, 12};
constexpr uint8_t road_last[4]   = {9, 10, 7, 8};
constexpr uint8_t ROAD_BRIDGE_RAMP = 13;
// clang-format on

// The first tile of the bridge holding o and its step along the bridge; false when o carries none.
bool bridge_walk_start(int32_t o, int32_t &first, int32_t &step)
{
    // Bridge tiles keep their water bit, since map_bridge_build only adds the road bit.
    if (!in_square(o) || bridge_grid[o] == 0 || !water_at(o))
        return false;
    int32_t vertical = 0;
    int32_t horizontal = 0;
    // The axis is not stored with the bridge, so it is found by counting bridge neighbours on each
    // axis. A tie, also with no neighbour at all, counts as horizontal.
    for (int32_t k = 0; k < 4; k++) {
        int32_t n = o + ORTHOGONAL[k];
        if (in_square(n) && water_at(n) && bridge_grid[n] != 0)
            (k % 2 == 0 ? vertical : horizontal)++;
    }
    step = vertical > horizontal ? MAP_GRID_SIZE : 1;
    first = o;
    // Walks back against the step to the end with the lowest offset. Eight turns are more than a
    // span of 5 tiles needs and bound the loop.
    for (int32_t k = 0; k < 8; k++) {
        int32_t p = first - step;
        if (!in_square(p) || bridge_grid[p] == 0)
            break;
        first = p;
    }
    return true;
}

// Calls visit on the tiles from the first one on, 8 at most, and returns how many there were. A
// tile's piece code is tested before visit runs, so visit may clear it without stopping the walk.
template <typename Visit> int32_t bridge_walk(int32_t o, Visit visit)
{
    int32_t first = 0;
    int32_t step = 0;
    if (!bridge_walk_start(o, first, step))
        return 0;
    int32_t tiles = 0;
    for (int32_t p = first; in_square(p) && bridge_grid[p] != 0 && tiles < 8; p += step) {
        visit(p);
        tiles++;
    }
    return tiles;
}

int32_t offset_x(int32_t o)
{
    // The remainder takes the sign of the dividend, so an offset before the first map tile gives
    // no positive column.
    return (o - map_view_record.map_first_tile) % MAP_GRID_SIZE;
}

int32_t offset_y(int32_t o)
{
    return (o - map_view_record.map_first_tile) / MAP_GRID_SIZE;
}

int32_t landing_size(const Building &b)
{
    // A size outside 1..6 is taken as the 2 x 2 landing.
    return b.size >= 1 && b.size <= 6 ? b.size : 2;
}

bool landing_unpaired(int32_t id)
{
    const Building &b = building_get(id);
    return b.type == BUILD_FERRY && b.partner_id <= 0;
}

} // namespace

// A tile counts once when at least one bit of the mask is set, so a mask of several bits still
// gives 0 to 4.
int32_t map_count_bit_orthogonal(int32_t grid_offset, uint32_t mask)
{
    int32_t count = 0;
    for (int32_t d : ORTHOGONAL)
        count += (terrain_at(grid_offset + d) & mask) != 0;
    return count;
}

int32_t map_count_bit_diagonal(int32_t grid_offset, uint32_t mask)
{
    int32_t count = 0;
    for (int32_t d : DIAGONAL)
        count += (terrain_at(grid_offset + d) & mask) != 0;
    return count;
}

bool map_bit_left_or_right(int32_t grid_offset, uint32_t mask)
{
    return (terrain_at(grid_offset - 1) & mask) || (terrain_at(grid_offset + 1) & mask);
}

bool map_bit_up_or_down(int32_t grid_offset, uint32_t mask)
{
    return (terrain_at(grid_offset - MAP_GRID_SIZE) & mask) ||
           (terrain_at(grid_offset + MAP_GRID_SIZE) & mask);
}

bool map_water_on_four_sides(int32_t grid_offset)
{
    return count_water_orthogonal(grid_offset) == 4;
}

// The offset must be the lift's top left tile. From its right column, for example, the tile one
// further right no longer holds the same id and the answer is false.
bool map_is_water_lift_at(int32_t grid_offset)
{
    if (!in_square(grid_offset) || !in_square(grid_offset + MAP_GRID_SIZE + 1))
        return false;
    int32_t id = building_grid[grid_offset];
    if (id <= 0 || building_get(id).type != WATER_LIFT_TYPE)
        return false;
    return building_grid[grid_offset + 1] == id && building_grid[grid_offset + MAP_GRID_SIZE] == id &&
           building_grid[grid_offset + MAP_GRID_SIZE + 1] == id;
}

int32_t map_is_ferry_landing_at(int32_t grid_offset)
{
    int32_t x = offset_x(grid_offset);
    int32_t y = offset_y(grid_offset);
    // Moves the cursor tile to the block's top left tile in map terms: with orientation 4, cursor
    // (10, 10) asks for the block starting at (9, 9).
    switch (map_view_record.orientation & 6) {
    case 2:
        x--;
        break;
    case 4:
        x--;
        y--;
        break;
    case 6:
        y--;
        break;
    default:
        break;
    }
    // Both corners are tested before the grid is read; 999 keeps a block leaving the map apart
    // from 0, no landing.
    if (!map_tile_in_rect(x, y) || !map_tile_in_rect(x + 1, y + 1))
        return 999;
    int32_t o = map_grid_offset(x, y);
    int32_t id = building_grid[o];
    if (id <= 0 || building_get(id).type != BUILD_FERRY)
        return 0;
    // All four tiles must carry the same id, so a cursor that is off by one tile on a landing
    // finds nothing.
    if (building_grid[o + 1] != id || building_grid[o + MAP_GRID_SIZE] != id ||
        building_grid[o + MAP_GRID_SIZE + 1] != id)
        return 0;
    return id;
}

// Walks from the shore tile straight away from the land until the far shore, and leaves the result
// in bridge_scan for map_bridge_build. The record is reset first, so an early return leaves
// end_offset and length at 0.
int32_t map_bridge_scan(int32_t x, int32_t y)
{
    bridge_scan = BridgeScan{};
    if (!map_tile_in_rect(x, y))
        return 0;
    int32_t start = map_grid_offset(x, y);
    bridge_scan.start_offset = start;
    uint32_t t = terrain_grid[start];
    // Exactly three water neighbours mean one dry side, which fixes the direction. Tiles in a
    // corner of the shore or in open water are refused.
    if (!(t & TERRAIN_WATER) || (t & (TERRAIN_ROAD | TERRAIN_BUILDING)) ||
        count_water_orthogonal(start) != 3 || floodplain_beside(start))
        return 0;
    // The span runs away from the dry side: a dry tile above gives a step of one row down and
    // direction 4.
    if (!water_at(start - MAP_GRID_SIZE)) {
        bridge_scan.step = MAP_GRID_SIZE;
        bridge_scan.direction = 4;
    } else if (!water_at(start + 1)) {
        bridge_scan.step = -1;
        bridge_scan.direction = 6;
    } else if (!water_at(start + MAP_GRID_SIZE)) {
        bridge_scan.step = -MAP_GRID_SIZE;
        bridge_scan.direction = 0;
    } else {
        bridge_scan.step = 1;
        bridge_scan.direction = 2;
    }
    bridge_scan.length = 1;
    int32_t current = start;
    int32_t inner_water = 0;
    // Water 3 tiles wide: the first turn makes length 2 and finds water ahead, the second makes
    // length 3, finds land ahead and returns 3. Five tiles use up the 3 inner ones; a sixth fails.
    for (;;) {
        bridge_scan.length++;
        current += bridge_scan.step;
        int32_t next = current + bridge_scan.step;
        if (!in_square(current) || !in_square(next) || (terrain_at(next) & TERRAIN_TREES) ||
            ((terrain_at(current) & TERRAIN_OPEN_WATER) && (terrain_at(current) & TERRAIN_ROAD)))
            break;
        // Water next to a marked ferry crossing, staffed or idle, cannot be bridged; the diagonal
        // neighbours count too.
        bool ferry_beside = false;
        for (int32_t d : EIGHT) {
            int32_t n = current + d;
            if (in_square(n) && (land_routing_grid[n] == LAND_ROUTE_FERRY_STAFFED ||
                                 land_routing_grid[n] == LAND_ROUTE_FERRY_IDLE))
                ferry_beside = true;
        }
        if (ferry_beside)
            break;
        // With more water ahead the current tile is an inner one: its four diagonals must be water
        // as well, so the span keeps clear of shore corners.
        if (water_at(next)) {
            if ((terrain_at(next) & (TERRAIN_ROAD | TERRAIN_BUILDING)) ||
                map_count_bit_diagonal(current, TERRAIN_WATER) != 4 || ++inner_water > BRIDGE_MAX_INNER_WATER)
                break;
            continue;
        }
        // The far end must meet the same shore rule as the start: three water neighbours and no
        // floodplain beside it.
        if (water_at(current) && count_water_orthogonal(current) == 3 && !floodplain_beside(current)) {
            bridge_scan.end_offset = current;
            return bridge_scan.length;
        }
        break;
    }
    // A failed walk leaves length and step filled in, so success is told by end_offset or the
    // return value, not by length.
    bridge_scan.end_offset = 0;
    return 0;
}

// Needs a successful map_bridge_scan first and takes step, direction and length from it; (x, y)
// should be the tile that was scanned.
int32_t map_bridge_build(int32_t x, int32_t y, int32_t road)
{
    if (bridge_scan.end_offset == 0 || bridge_scan.length <= 1 ||
        (road && bridge_scan.length < ROAD_BRIDGE_LENGTH) || !map_tile_in_rect(x, y)) {
        bridge_scan.length = 0;
        return 0;
    }
    // Turns the map direction into a table index for the current view. The added 8 lifts a
    // negative remainder: direction 2 with orientation 6 gives -4, then 4, then index 2.
    int32_t d = ((bridge_scan.direction - map_view_record.orientation) % 8 + 8) % 8 / 2;
    int32_t o = map_grid_offset(x, y);
    int32_t length = bridge_scan.length;
    for (int32_t i = 0; i < length && in_square(o); i++, o += bridge_scan.step) {
        terrain_grid[o] |= TERRAIN_ROAD;
        uint8_t piece;
        // A road bridge of 5 gets first, ramp, middle, ramp, last. A foot bridge of 2 has just its
        // first and last piece.
        if (i == 0)
            piece = road ? road_first[d] : foot_first[d];
        else if (i == length - 1)
            piece = road ? road_last[d] : foot_last[d];
        else if (road && (i == 1 || i == length - 2))
            piece = ROAD_BRIDGE_RAMP;
        else
            piece = road ? road_middle[d] : foot_middle[d];
        bridge_grid[o] = piece;
    }
    // The routing grids are refreshed once, after the whole span stands in the terrain and bridge
    // grids.
    map_routing_update_water_all();
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    return length;
}

// Bit 0x40 is the preview mark that map_bridge_figures_on takes off again. The other branch clears
// both road bit and piece code, but leaves the routing grids as they are.
int32_t map_bridge_remove_at(int32_t grid_offset, int32_t count_only)
{
    return bridge_walk(grid_offset, [count_only](int32_t p) {
        if (count_only) {
            bitfields_grid[p] |= 0x40;
        } else {
            terrain_grid[p] &= ~static_cast<uint32_t>(TERRAIN_ROAD);
            bridge_grid[p] = 0;
        }
    });
}

// Does two jobs in one walk: it clears the 0x40 marks and counts tiles, not figures, so a tile
// with several figures adds 1.
int32_t map_bridge_figures_on(int32_t grid_offset)
{
    int32_t with_figures = 0;
    bridge_walk(grid_offset, [&with_figures](int32_t p) {
        bitfields_grid[p] &= static_cast<uint8_t>(~0x40);
        if (figure_grid[p] != 0)
            with_figures++;
    });
    return with_figures;
}

// Must run before ferry_pairing_step for the same landing, because the step changes the state that
// is read here.
void ferry_pairing_link(int32_t landing_id)
{
    if (ferry_pairing_state == FERRY_PAIRING_NONE) {
        ferry_first_landing = landing_id;
        return;
    }
    // The first landing may have found a partner meanwhile or be this very landing; in both cases
    // no link is made. Otherwise the two ids are always written together.
    if (landing_unpaired(ferry_first_landing) && ferry_first_landing != landing_id) {
        building_get(landing_id).partner_id = ferry_first_landing;
        building_get(ferry_first_landing).partner_id = landing_id;
    }
}

// With no pairing open it starts one and waits; in the other states it closes the pairing.
void ferry_pairing_step(int32_t landing_id)
{
    if (ferry_pairing_state == FERRY_PAIRING_NONE) {
        ferry_first_landing = landing_id;
        city_warning_show(WARNING_FERRY_SECOND_LANDING);
        ferry_pairing_state = FERRY_PAIRING_WAITING;
        return;
    }
    construction_undo_remember(ferry_first_landing);
    ferry_pairing_state = FERRY_PAIRING_NONE;
}

// Only the waiting state removes a landing. In the hover state the first landing is one that
// already stood, so it stays and just the state is dropped.
void ferry_pairing_cancel()
{
    if (ferry_pairing_state == FERRY_PAIRING_WAITING && building_id_valid(ferry_first_landing) &&
        building_get(ferry_first_landing).type == BUILD_FERRY)
        building_get(ferry_first_landing).state = BUILDING_STATE_CLEARED;
    ferry_pairing_state = FERRY_PAIRING_NONE;
}

// Walks from the block's water side until the first tile that is not water. On failure length
// stays 0, even where step and direction are already set.
int32_t ferry_facing_scan_block(int32_t x, int32_t y, int32_t side)
{
    ferry_facing = FerryFacingScan{};
    if (side < 0 || side > 3)
        return 0;
    static constexpr int32_t steps[4] = {-MAP_GRID_SIZE, 1, MAP_GRID_SIZE, -1};
    static constexpr int32_t directions[4] = {0, 2, 4, 6};
    // The water side of the block: the row or column the side names.
    int32_t sx = x + (side == 1 ? 1 : 0);
    int32_t sy = y + (side == 2 ? 1 : 0);
    if (!map_tile_in_rect(sx, sy))
        return 0;
    ferry_facing.step = steps[side];
    ferry_facing.direction = directions[side];
    int32_t o = map_grid_offset(sx, sy);
    // The length counts the closing tile too: 3 water tiles and then land give 4, with end_offset
    // on the land tile. Forty water tiles in a row give 0.
    for (int32_t length = 1; length <= FERRY_FACING_MAX; length++) {
        o += ferry_facing.step;
        uint32_t t = terrain_at(o);
        if ((t & TERRAIN_TREES) || (in_square(o) && bridge_grid[o] != 0))
            return 0;
        if (!(t & TERRAIN_WATER)) {
            ferry_facing.length = length;
            ferry_facing.end_offset = o;
            return length;
        }
        // While a pairing is open, a crossing marked by ferry_path_mark also blocks the line,
        // since it carries the road bit on water.
        if (ferry_pairing_state != FERRY_PAIRING_NONE && (t & (TERRAIN_ROAD | TERRAIN_BUILDING)))
            return 0;
    }
    return 0;
}

int32_t ferry_facing_scan(int32_t x, int32_t y)
{
    // The pattern is read on the block behind the cursor, and the walk starts from that same block.
    int32_t side = map_shore_orientation_2x2(x, y);
    anchor_by_orientation(map_view_record.orientation, 2, x, y);
    if (side == 999) {
        ferry_facing = FerryFacingScan{};
        return 0;
    }
    return ferry_facing_scan_block(x, y, side);
}

bool ferry_route_plan(int32_t x, int32_t y, int32_t side, int32_t first_landing)
{
    const Building &first = building_get(first_landing);
    if (first.type != BUILD_FERRY)
        return false;
    // The first landing faces the water on the side its orientation byte keeps, in every view.
    return ferry_route_plan_at(x, y, side, first.x, first.y, landing_size(first), first.variant);
}

// Cheap tests come first and each failure ends the plan. It overwrites the shared ferry_facing and
// search_result_tile, so callers must not expect older values there.
bool ferry_route_plan_at(int32_t x, int32_t y, int32_t side, int32_t first_x, int32_t first_y,
                         int32_t first_size, int32_t first_side)
{
    // The band in front of the first landing and the facing first: they are cheap, the route search is
    // not, and the city view asks this of many candidate sites every frame.
    if (first_side < 0 || first_side > 3 || side != (first_side + 2) % 4)
        return false;
    // A site may lie up to twice the scanned length ahead: a scan of 4 allows 8 tiles. A failed
    // scan gives 0 and refuses the site.
    int32_t reach = 2 * ferry_facing_scan_block(first_x, first_y, first_side);
    if (reach <= 0)
        return false;
    // Distance ahead of the first landing along its facing, and sideways from its axis.
    int32_t ahead = 0;
    int32_t side_offset = 0;
    switch (first_side) {
    case 0:
        ahead = first_y - y;
        side_offset = x - first_x;
        break;
    case 1:
        ahead = x - first_x;
        side_offset = y - first_y;
        break;
    case 2:
        ahead = y - first_y;
        side_offset = x - first_x;
        break;
    default:
        ahead = first_x - x;
        side_offset = y - first_y;
        break;
    }
    // The band widens with distance up to 5. For a first landing at (10, 20) facing side 1, site
    // (16, 23) is 6 ahead and 3 sideways, inside the band of 5; site (12, 23) is 2 ahead and 3
    // sideways, and refused.
    int32_t band = ahead < FERRY_BAND_MAX_SIDE ? ahead : FERRY_BAND_MAX_SIDE;
    if (ahead <= 0 || ahead > reach || std::abs(side_offset) > band)
        return false;
    if (!map_open_water_next_to(first_x, first_y, first_size))
        return false;
    // Both water tiles come back through the shared search_result_tile, so the first is copied out
    // before the second call.
    SearchResultTile from = search_result_tile;
    if (!map_open_water_next_to(x, y, 2))
        return false;
    SearchResultTile to = search_result_tile;
    int32_t path[FERRY_PATH_CAPACITY] = {};
    // The extraction follows the search it depends on, so the order matters; a path without steps
    // counts as no route.
    return route_search_ferry(from.x, from.y, to.x, to.y) &&
           route_extract_path_ferry(FERRY_PATH_CAPACITY, from.x, from.y, to.x, to.y, 0, path,
                                    FERRY_PATH_CAPACITY) > 0;
}

// While no landing waits for a partner the shore fit alone decides; otherwise the route plan must
// agree as well.
void ferry_site_update(int32_t x, int32_t y)
{
    int32_t fit = map_shore_fit_2x2(x, y, 1, 0);
    ferry_site_ok = fit == 0;
    if (ferry_site_ok && ferry_pairing_state == FERRY_PAIRING_WAITING) {
        // The side is kept before the cursor tile is moved to the start of its block, which is
        // what ferry_route_plan expects.
        const int32_t side = shore_fit_pattern;
        anchor_by_orientation(map_view_record.orientation, 2, x, y);
        ferry_site_ok = ferry_route_plan(x, y, side, ferry_first_landing);
    }
}

// The click flag and the verdict are renewed on every call, even when no landing lies under the
// cursor.
void ferry_pairing_preview(int32_t x, int32_t y)
{
    ferry_click_taken = 0;
    ferry_site_update(x, y);
    if (!map_tile_in_rect(x, y))
        return;
    int32_t landing = map_is_ferry_landing_at(map_grid_offset(x, y));
    // 999 is the off-map answer and must be sorted out before the value is used as a building id.
    if (landing <= 0 || landing == 999 || !landing_unpaired(landing))
        return;
    // Hovering may move on from one unpaired landing to another; the first landing follows the
    // cursor until a pairing waits.
    if (ferry_pairing_state == FERRY_PAIRING_NONE || ferry_pairing_state == FERRY_PAIRING_HOVER) {
        ferry_first_landing = landing;
        ferry_pairing_state = FERRY_PAIRING_HOVER;
        ferry_click_taken = 1;
    } else if (ferry_pairing_state == FERRY_PAIRING_WAITING && landing != ferry_first_landing) {
        // An existing landing has to pass the same route plan as a new site, with its own block
        // start and the side kept in variant.
        const Building &b = building_get(landing);
        if (!ferry_route_plan(b.x, b.y, b.variant, ferry_first_landing))
            return;
        ferry_pairing_state = FERRY_PAIRING_JOINED;
        ferry_click_taken = 1;
        building_get(landing).partner_id = ferry_first_landing;
        building_get(ferry_first_landing).partner_id = landing;
        // The state is not FERRY_PAIRING_NONE here, so the step closes the pairing instead of
        // opening a new one with this landing.
        ferry_pairing_step(landing);
    }
}

// The path is not stored: marking and clearing each search it anew, so clearing reaches the marked
// tiles as long as the search gives the same route.
void ferry_path_mark(int32_t landing_id, int32_t set, int32_t staffed_value)
{
    const Building &b = building_get(landing_id);
    if (b.type != BUILD_FERRY || !building_id_valid(b.partner_id))
        return;
    const Building &partner = building_get(b.partner_id);
    if (partner.type != BUILD_FERRY || !map_open_water_next_to(b.x, b.y, landing_size(b)))
        return;
    SearchResultTile from = search_result_tile;
    if (!map_open_water_next_to(partner.x, partner.y, landing_size(partner)))
        return;
    SearchResultTile to = search_result_tile;
    int32_t path[FERRY_PATH_CAPACITY] = {};
    if (!route_search_ferry(from.x, from.y, to.x, to.y))
        return;
    int32_t steps = route_extract_path_ferry(FERRY_PATH_CAPACITY, from.x, from.y, to.x, to.y, 0, path,
                                             FERRY_PATH_CAPACITY);
    if (steps <= 0 || steps > FERRY_PATH_CAPACITY)
        return;
    auto mark = [set, staffed_value](int32_t o) {
        if (!in_square(o))
            return;
        if (set) {
            terrain_grid[o] |= TERRAIN_ROAD;
            // Values other than LAND_ROUTE_FERRY_STAFFED are written as idle.
            land_routing_grid[o] =
                staffed_value == LAND_ROUTE_FERRY_STAFFED ? LAND_ROUTE_FERRY_STAFFED : LAND_ROUTE_FERRY_IDLE;
        } else {
            terrain_grid[o] &= ~static_cast<uint32_t>(TERRAIN_ROAD);
            // Clearing writes the blocked value; what the grid held before the marking is not
            // kept.
            land_routing_grid[o] = LAND_ROUTE_BLOCKED;
        }
    };
    // The path holds steps, not tiles, so the origin is marked on its own: 5 straight steps mark 6
    // tiles.
    int32_t o = map_grid_offset(from.x, from.y);
    mark(o);
    for (int32_t i = 0; i < steps; i++) {
        // Codes 0, 2, 4 and 6 move one tile up, right, down or left. Other codes move nothing and
        // mark nothing.
        switch (path[i]) {
        case 0:
            o -= MAP_GRID_SIZE;
            break;
        case 2:
            o += 1;
            break;
        case 4:
            o += MAP_GRID_SIZE;
            break;
        case 6:
            o -= 1;
            break;
        default:
            continue;
        }
        mark(o);
    }
}

namespace
{

// The water lift end at (x, y): 2 an existing lift's block at (x - 1, y - 1), 1 a free site for a new
// one, -1 neither.
int32_t water_lift_end(int32_t x, int32_t y)
{
    // The existing lift is tested first, because the answer 2 keeps it out of the lift cost, while
    // 1 adds one lift.
    if (map_tile_in_rect(x - 1, y - 1) && map_is_water_lift_at(map_grid_offset(x - 1, y - 1)))
        return 2;
    if (map_footprint_is_free(x - 1, y - 1, 3, 3, 0xffff, 0, 1))
        return 1;
    return -1;
}

constexpr int32_t connection_offsets[9][2] = {{0, -2}, {2, 0}, {0, 2},   {-2, 0}, {-1, 1},
                                              {1, -1}, {1, 1}, {-1, -1}, {1, -1}};

} // namespace

// Lays the shortest canal found onto the terrain as a preview and leaves its price in
// preview_cost. Returns on a bad end or a failed flood leave the price at 0.
void water_lift_route_preview(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!count_only)
        return;
    preview_cost = 0;
    // The preview writes canal tiles into the terrain, so each call starts by restoring it.
    undo_restore_terrain_and_canals();
    // The drag length is the larger of the two axis distances. Zero, or no drag in progress,
    // prices a single lift.
    int32_t h = std::abs(x1 - x0) > std::abs(y1 - y0) ? std::abs(x1 - x0) : std::abs(y1 - y0);
    if (!construction_in_progress)
        h = 0;
    int32_t lift_cost = building_model_get(WATER_LIFT_TYPE).cost;
    if (h == 0) {
        preview_cost = lift_cost;
        return;
    }
    int32_t start_end = water_lift_end(x0, y0);
    int32_t far_end = water_lift_end(x1, y1);
    // Two new lifts take 3 x 3 tiles around their ends: at a distance of 2 these squares overlap,
    // at 3 they lie side by side.
    if (start_end < 0 || far_end < 0 || (start_end == 1 && far_end == 1 && h < 3))
        return;
    if (!placement_path_flood_whole_map(x0, y0, PLACEMENT_PATH_CANAL))
        return;
    map_footprint_clear_distances(0, x0 - 1, y0 - 1, 3, 3);
    map_footprint_clear_distances(0, x1 - 1, y1 - 1, 3, 3);
    construction_footprint_check_floodplain(3, x0 - 1, y0 - 1, 0xffffffffu, 1, 1);
    construction_footprint_check_floodplain(3, x1 - 1, y1 - 1, 0xffffffffu, 1, 1);
    int32_t best = 0;
    int32_t best_start = -1;
    int32_t best_end = -1;
    // Tries the pairs of connection tiles with the counting walk, which lays nothing, so one flood
    // serves the whole search.
    for (int32_t s = 0; s < 9; s++) {
        for (int32_t e = 0; e < 9; e++) {
            int32_t sx = x0 + connection_offsets[s][0];
            int32_t sy = y0 + connection_offsets[s][1];
            int32_t ex = x1 + connection_offsets[e][0];
            int32_t ey = y1 + connection_offsets[e][1];
            if (!placement_path_build(sx, sy, ex, ey, PLACEMENT_WALK_COUNT))
                continue;
            // The strict comparison keeps the earliest pair among equally short ones, so the order
            // of connection_offsets decides ties.
            if (construction_tiles_placed > 0 && (best == 0 || construction_tiles_placed < best)) {
                best = construction_tiles_placed;
                best_start = s;
                best_end = e;
            }
        }
    }
    int64_t cost = 0;
    if (best > 0) {
        // Walks the winning pair again, this time laying the canal.
        placement_path_build(x0 + connection_offsets[best_start][0], y0 + connection_offsets[best_start][1],
                             x1 + connection_offsets[best_end][0], y1 + connection_offsets[best_end][1],
                             PLACEMENT_WALK_CANAL);
        cost += int64_t{building_model_get(CANAL_TYPE).cost} * best;
    }
    // Only new lifts are paid for: one existing end, one new end and 7 canal tiles cost one lift
    // and 7 canals. Without a path the lifts alone are priced.
    cost += int64_t{lift_cost} * ((start_end == 1) + (far_end == 1));
    // The sum is built in 64 bits and then limited, so a high price cannot wrap to a negative one.
    preview_cost = calc_saturate_i32(cost);
}
