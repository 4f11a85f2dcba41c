// Route slots and route planning by terrain usage, reading a route step by step, and the ferry check.
#include "figure/figure_route.h"

#include "map/map_directions.h"
#include "map/route_search.h"
#include "map/water_routes.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"

#include <cstring>

namespace
{

// Warships sent after a target or ordered to attack keep their approach within their range.
constexpr uint8_t WARSHIP_ACTION_ATTACK = 9;
constexpr int32_t WARSHIP_ORDER_ATTACK = 9;
// Drifting figures flood from the river entry and break path ties at random.
constexpr uint8_t BOAT_KIND_DRIFTING = 2;

// Id 0 stands for no figure, so it is refused along with ids outside the array.
bool figure_id_ok(int32_t id)
{
    return id > 0 && id < MAX_FIGURES;
}

// Slot 0 means no route, so the usable slots start at 1.
bool slot_ok(int32_t slot)
{
    return slot > 0 && slot < ROUTE_POOL_SLOTS;
}

// How the path of a found route is extracted.
enum class Extract { None, Eight, FourThenEight };

// The search of the usage to one target; true when reached. extract tells how to take the path.
bool search_to_target(int32_t usage, int32_t sx, int32_t sy, int32_t tx, int32_t ty, Extract &extract)
{
    // Eight-direction steps are the default; the cases that search along roads, walls or monument
    // ways switch to four directions first. The extraction gets only the end points, so it must
    // follow the search before another one runs.
    extract = Extract::Eight;
    switch (usage) {
    case TERRAIN_USAGE_ANY:
        return route_search_usage0(sx, sy, tx, ty);
    case TERRAIN_USAGE_ROADS:
        extract = Extract::FourThenEight;
        return route_search_usage1(sx, sy, tx, ty);
    case TERRAIN_USAGE_ENEMY:
        // The fallback runs only when the search with the step limit fails.
        return route_search_usage2(sx, sy, tx, ty, 0, ROUTE_STEP_LIMIT_PLANNER) ||
               route_search_usage2_fallback(sx, sy, tx, ty);
    case TERRAIN_USAGE_PREFER_ROADS:
        extract = Extract::FourThenEight;
        if (route_search_usage1(sx, sy, tx, ty))
            return true;
        // The road search failed, so the path now comes from the fallback and is taken in eight
        // directions from the start.
        extract = Extract::Eight;
        return route_search_usage3_fallback(sx, sy, tx, ty);
    case TERRAIN_USAGE_WALLS:
        extract = Extract::FourThenEight;
        return route_search_usage4(sx, sy, tx, ty);
    case TERRAIN_USAGE_ANIMAL:
        return route_search_usage5(sx, sy, tx, ty);
    case TERRAIN_USAGE_FLOODPLAIN:
        // Without a floodplain route the figure falls back to the search for any terrain.
        return route_search_usage6(sx, sy, tx, ty) || route_search_usage0(sx, sy, tx, ty);
    case TERRAIN_USAGE_MONUMENT:
        extract = Extract::FourThenEight;
        if (route_search_usage7(sx, sy, tx, ty))
            return true;
        extract = Extract::Eight;
        return route_search_usage7_fallback(sx, sy, tx, ty);
    case TERRAIN_USAGE_LEGION:
        return route_search_usage9(sx, sy, tx, ty);
    case TERRAIN_USAGE_TRAINING:
        return route_search_usage10(sx, sy, tx, ty);
    default:
        extract = Extract::None;
        return false;
    }
}

// The search of the usage to the nearest of a list: the 1-based index reached first, 0 for none.
int32_t search_to_nearest(int32_t usage, int32_t sx, int32_t sy, const int32_t *list, int32_t count,
                          Extract &extract)
{
    // Floodplain and monument usages have no case here and end in the default with 0, although
    // search_to_target serves them.
    extract = Extract::Eight;
    int32_t found = 0;
    switch (usage) {
    case TERRAIN_USAGE_ANY:
    case TERRAIN_USAGE_ANIMAL:
        return route_nearest_usage0(sx, sy, list, count);
    case TERRAIN_USAGE_ROADS:
        extract = Extract::FourThenEight;
        return route_nearest_usage1(sx, sy, list, count);
    case TERRAIN_USAGE_ENEMY:
        found = route_nearest_usage2(sx, sy, list, count, 0, ROUTE_STEP_LIMIT_PLANNER);
        return found ? found : route_nearest_usage2_fallback(sx, sy, list, count);
    case TERRAIN_USAGE_PREFER_ROADS:
        extract = Extract::FourThenEight;
        found = route_nearest_usage1(sx, sy, list, count);
        if (found)
            return found;
        extract = Extract::Eight;
        return route_nearest_usage3(sx, sy, list, count);
    case TERRAIN_USAGE_WALLS:
        extract = Extract::FourThenEight;
        return route_nearest_usage4(sx, sy, list, count);
    case TERRAIN_USAGE_LEGION:
        return route_nearest_usage9(sx, sy, list, count);
    case TERRAIN_USAGE_TRAINING:
        return route_nearest_usage10(sx, sy, list, count);
    default:
        extract = Extract::None;
        return 0;
    }
}

// Returns the number of steps written to the slot. A four-direction path of 0 steps is retried in
// eight directions before the route is given up.
int32_t extract_path(Extract extract, int32_t slot, const Figure &f)
{
    switch (extract) {
    case Extract::Eight:
        return route_extract_path(8, slot, f.tile_x, f.tile_y, f.destination_x, f.destination_y);
    case Extract::FourThenEight: {
        const int32_t steps =
            route_extract_path(4, slot, f.tile_x, f.tile_y, f.destination_x, f.destination_y);
        return steps ? steps
                     : route_extract_path(8, slot, f.tile_x, f.tile_y, f.destination_x, f.destination_y);
    }
    default:
        return 0;
    }
}

// The water is flooded from the boat's tile first and the path is then read from that flood, so
// the order is fixed.
int32_t boat_path(int32_t slot, const Figure &f)
{
    if (f.boat_kind == BOAT_KIND_DRIFTING)
        route_search_water_from_entry(f.tile_x, f.tile_y);
    else
        route_search_water(f.tile_x, f.tile_y);
    if (f.type == FIG_WARSHIP &&
        (f.action_state == WARSHIP_ACTION_ATTACK || f.order_mode == WARSHIP_ORDER_ATTACK)) {
        // When the approach limited by ship_range yields no steps, the warship falls through to
        // the ordinary boat path.
        const int32_t steps = route_extract_path_boat_limited(slot, f.tile_x, f.tile_y, f.destination_x,
                                                              f.destination_y, f.ship_range);
        if (steps)
            return steps;
    }
    return route_extract_path_boat(slot, f.tile_x, f.tile_y, f.destination_x, f.destination_y,
                                   f.boat_kind == BOAT_KIND_DRIFTING ? 1 : 0);
}

// Ties figure and slot together only for a usable path. On 0 steps or more than ROUTE_MAX_STEPS
// nothing is written, so the slot stays unowned and the figure keeps route_slot 0.
void store_route(int32_t id, Figure &f, int32_t slot, int32_t steps)
{
    if (steps <= 0 || steps > ROUTE_MAX_STEPS)
        return;
    f.route_slot = static_cast<int16_t>(slot);
    f.route_length = static_cast<int16_t>(steps);
    f.route_index = 0;
    // The owner entry and the figure's route_slot must name each other; the allocator and the
    // validation treat a one-sided link as stale.
    route_pool_owners[slot] = static_cast<int16_t>(id);
}

// The route is read only while slot, index and length are inside the pool; a saved game may hold anything.
bool route_readable(const Figure &f)
{
    // An index at or past the length still passes, and the readers take it as arrived.
    return slot_ok(f.route_slot) && f.route_index >= 0 && f.route_length <= ROUTE_MAX_STEPS;
}

} // namespace

// Hands out a slot without claiming it: the owner entry is left 0 until store_route writes it. A
// caller that finds no route therefore has nothing to give back, but a second allocation before
// storing can return the same slot.
bool route_slot_alloc(int32_t figure_id, int32_t *slot)
{
    *slot = 0;
    if (!figure_id_ok(figure_id))
        return false;
    Figure &f = figure_array[figure_id];
    if (f.route_slot) {
        const int32_t own = f.route_slot;
        f.route_slot = 0;
        // The figure's own claim counts only if the pool agrees, because the slot may have passed
        // to another figure.
        if (slot_ok(own) && route_pool_owners[own] == figure_id) {
            route_pool_owners[own] = 0;
            *slot = own;
            return true;
        }
    }
    for (int32_t s = 1; s < ROUTE_POOL_SLOTS; s++) {
        const int32_t owner = route_pool_owners[s];
        if (owner == 0) {
            *slot = s;
            return true;
        }
        // The range tests come first, as the owner is then used as an index. This also reclaims
        // slots whose figure has since dropped or changed its route_slot.
        if (owner < 0 || owner >= MAX_FIGURES || figure_array[owner].route_slot != s) {
            route_pool_owners[s] = 0;
            *slot = s;
            return true;
        }
        // The figure still names the slot but is no longer alive, so both sides of the link are
        // cleared before reuse.
        if (figure_array[owner].state != FIGURE_STATE_ALIVE) {
            figure_array[owner].route_slot = 0;
            route_pool_owners[s] = 0;
            *slot = s;
            return true;
        }
    }
    return false;
}

// Drops the old route first, so every early return leaves the figure without one. On success
// store_route sets slot, length and index together.
void figure_route_compute(int32_t figure_id)
{
    if (!figure_id_ok(figure_id))
        return;
    Figure &f = figure_array[figure_id];
    // The slot held before is left stale; a later allocation reclaims it.
    f.route_slot = 0;
    f.route_index = 0;
    f.route_length = 0;
    int32_t slot;
    if (!route_slot_alloc(figure_id, &slot))
        return;
    // Any boat kind takes the water path and ignores terrain_usage.
    if (f.boat_kind) {
        store_route(figure_id, f, slot, boat_path(slot, f));
        return;
    }
    Extract extract;
    // An unreachable target needs no clean-up, since the slot was never claimed.
    if (!search_to_target(f.terrain_usage, f.tile_x, f.tile_y, f.destination_x, f.destination_y, extract))
        return;
    store_route(figure_id, f, slot, extract_path(extract, slot, f));
}

// Works as figure_route_compute does, but the search picks the target. The old route is gone even
// when 0 is returned, while the destination changes only once a candidate is found.
int32_t figure_route_compute_to_any(int32_t figure_id, const int32_t *grid_offsets, int32_t count)
{
    if (!figure_id_ok(figure_id) || !grid_offsets || count <= 0)
        return 0;
    Figure &f = figure_array[figure_id];
    f.route_slot = 0;
    f.route_index = 0;
    f.route_length = 0;
    int32_t slot;
    if (!route_slot_alloc(figure_id, &slot))
        return 0;
    Extract extract;
    const int32_t index =
        search_to_nearest(f.terrain_usage, f.tile_x, f.tile_y, grid_offsets, count, extract);
    // The index is checked against the list because it is used to read it just below.
    if (index <= 0 || index > count)
        return 0;
    // Taken from the map's first tile, the offset splits into column and row: 3 * MAP_GRID_SIZE +
    // 5 gives x 5 and y 3.
    const int32_t relative = grid_offsets[index - 1] - map_view_record.map_first_tile;
    f.destination_x = static_cast<int16_t>(relative % MAP_GRID_SIZE);
    f.destination_y = static_cast<int16_t>(relative / MAP_GRID_SIZE);
    // The destination has to be set by now, because extract_path reads it from the figure.
    store_route(figure_id, f, slot, extract_path(extract, slot, f));
    // The index tells which candidate was chosen, not that a route was stored: a path of no steps
    // still returns it with route_slot 0.
    return index;
}

void figure_route_free(int32_t figure_id)
{
    if (!figure_id_ok(figure_id))
        return;
    Figure &f = figure_array[figure_id];
    // The owner entry is cleared only if it is this figure's; a stale route_slot must not release
    // another figure's route. The figure's own field is cleared either way.
    if (slot_ok(f.route_slot) && route_pool_owners[f.route_slot] == figure_id)
        route_pool_owners[f.route_slot] = 0;
    f.route_slot = 0;
}

// Only the pool is emptied; the route_slot fields of the figures are not touched.
void figure_routes_clear()
{
    std::memset(route_pool_directions, 0, sizeof route_pool_directions);
    std::memset(route_pool_owners, 0, sizeof route_pool_owners);
}

void figure_routes_validate()
{
    // Only the pool side is repaired, and a figure's own route_slot stays as it is. The id is
    // checked before it is used as an index.
    for (int32_t s = 1; s < ROUTE_POOL_SLOTS; s++) {
        const int32_t owner = route_pool_owners[s];
        if (owner == 0)
            continue;
        if (!figure_id_ok(owner) || figure_array[owner].state != FIGURE_STATE_ALIVE ||
            figure_array[owner].route_slot != s)
            route_pool_owners[s] = 0;
    }
}

// Stale entries are not counted, so route_slot_alloc can still find a slot when this returns 0.
int32_t figure_routes_count_free()
{
    int32_t free = 0;
    for (int32_t s = 1; s < ROUTE_POOL_SLOTS; s++)
        free += route_pool_owners[s] == 0;
    return free;
}

// Reads the step at route_index without advancing it, so repeated calls give the same direction
// until the index is moved. With length 3, indices 0 to 2 give steps and 3 gives arrived.
void figure_route_next_direction(int32_t figure_id)
{
    if (!figure_id_ok(figure_id))
        return;
    Figure &f = figure_array[figure_id];
    // A route that cannot be read is dropped here, and the figure is then handled as one without a
    // slot.
    if (f.route_slot && !route_readable(f))
        figure_route_free(figure_id);
    if (f.route_slot) {
        if (f.route_index < f.route_length) {
            f.direction = route_pool_steps(f.route_slot)[f.route_index];
        } else {
            figure_route_free(figure_id);
            f.direction = FIGURE_DIRECTION_ARRIVED;
        }
        return;
    }
    // Without a route, standing on the destination is the only way to count as arrived.
    const int dir = direction_8way(f.tile_x, f.tile_y, f.destination_x, f.destination_y);
    f.direction = dir == DIR_NONE ? FIGURE_DIRECTION_ARRIVED : FIGURE_DIRECTION_NO_ROUTE;
}

// Gives the same answer as figure_route_next_direction, but leaves a used-up or unreadable route
// in place.
int32_t figure_route_peek_direction(int32_t figure_id)
{
    const Figure &f = *figure_get(figure_id);
    if (f.route_slot && route_readable(f))
        return f.route_index < f.route_length ? route_pool_steps(f.route_slot)[f.route_index]
                                              : FIGURE_DIRECTION_ARRIVED;
    const int dir = direction_8way(f.tile_x, f.tile_y, f.destination_x, f.destination_y);
    return dir == DIR_NONE ? FIGURE_DIRECTION_ARRIVED : FIGURE_DIRECTION_NO_ROUTE;
}

// Replays the remaining steps tile by tile from the figure's position and looks for the partner
// landing on the way. The first tile that belongs to it decides the result.
int32_t figure_route_ferry_check(int32_t figure_id, int32_t landing_id)
{
    const Figure &f = *figure_get(figure_id);
    const Building &landing = building_get(landing_id);
    const int32_t partner = landing.ferry_partner;
    // A figure without a route also ends here, since slot 0 is not readable.
    if (!route_readable(f) || partner <= 0 || partner >= MAX_BUILDINGS)
        return 2;
    const uint8_t *steps = route_pool_steps(f.route_slot);
    int32_t offset = f.grid_offset;
    for (int32_t i = f.route_index; i < f.route_length; i++) {
        // Each step is added before the tile is looked at, so the figure's present tile is not
        // tested.
        offset += direction_grid_offset(steps[i]);
        if (offset < 0 || offset >= MAP_GRID_CELLS)
            return 2;
        const int32_t id = building_grid[offset];
        // The type is checked as well as the id, so a partner record that is not a ferry does not
        // count.
        if (id == partner && building_get(id).type == BUILD_FERRY)
            return landing.employees > 0 && building_get(partner).employees > 0 ? 1 : 0;
    }
    return 2;
}
