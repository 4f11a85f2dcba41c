// The boat floods over the water routing grid, the ferry flood with its margin of open water, the boat and
// ferry path extractions and the farthest-water line search of the ship orders.
#include "map/water_routes.h"

#include "core/random.h"
#include "map/map_directions.h"
#include "map/map_routing.h"
#include "map/route_search.h"
#include "records/map_grid.h"
#include "records/route_pool.h"

#include <cstdlib>
#include <cstring>

uint8_t water_edge_wait[MAP_GRID_CELLS];

namespace
{

// The eight-direction flood takes its neighbours in this order.
constexpr int FLOTSAM_DIRECTIONS[8] = {DIR_NORTH,      DIR_EAST,       DIR_SOUTH,      DIR_WEST,
                                       DIR_NORTH_EAST, DIR_SOUTH_EAST, DIR_SOUTH_WEST, DIR_NORTH_WEST};

// The queue of a flood: route_queue as a ring, published when the flood ends.
struct WaterQueue {
    int32_t head = 0;
    int32_t tail = 0;

    bool empty() const
    {
        return head == tail;
    }
    void push(int32_t offset)
    {
        route_queue[tail] = offset;
        tail = tail + 1 == ROUTE_QUEUE_SIZE ? 0 : tail + 1;
    }
    int32_t pop()
    {
        const int32_t offset = route_queue[head];
        head = head + 1 == ROUTE_QUEUE_SIZE ? 0 : head + 1;
        return offset;
    }
    void publish() const
    {
        route_queue_head = head;
        route_queue_tail = tail;
    }
};

// Clears the distances and names the source; -1 when the tile is outside the square or not navigable.
int32_t flood_start(int32_t x, int32_t y)
{
    route_distance_grid_clear();
    route_queue_head = 0;
    route_queue_tail = 0;
    const int32_t source = map_grid_offset_checked(x, y);
    route_search_source = source;
    if (source < 0 || water_routing_grid[source] == WATER_ROUTE_BLOCKED)
        return -1;
    route_distance_grid[source] = 1;
    return source;
}

// A tile the ferry flood may not run beside: blocked water, flood plain.
bool ferry_margin_blocked(int32_t offset)
{
    return water_routing_grid[offset] == WATER_ROUTE_BLOCKED || (terrain_grid[offset] & TERRAIN_FLOODPLAIN);
}

// Whether the ferry flood takes the neighbour n: the source and target always; otherwise it must be
// navigable dry-land-free water whose ring of eight holds no road, flood plain or blocked water before a
// tile of the ring that is the source or the target.
bool ferry_accepts(int32_t n, int32_t source, int32_t target)
{
    if (n == source || n == target)
        return true;
    if (ferry_margin_blocked(n) || (terrain_grid[n] & TERRAIN_ROAD))
        return false;
    for (int dir = 0; dir < DIR_COUNT; dir++) {
        const int32_t ring = route_grid_neighbour(n, dir);
        if (ring < 0)
            return false;
        if (terrain_grid[ring] & TERRAIN_ROAD)
            return false;
        if (ring == source || ring == target)
            return true;
        if (ferry_margin_blocked(ring))
            return false;
    }
    return true;
}

// How an equal neighbour may replace the one taken before during a walk back.
enum class TieRule { Boat, Ferry };

// Walks back from the target over decreasing distances of the last flood and stores the steps, source
// first, into out_steps (slot or list): their number, 0 when the target was not reached, is the source,
// or the walk would take ROUTE_PATH_SCRATCH_STEPS steps or more.
int32_t walk_back(int32_t tx, int32_t ty, int32_t random_ties, int dir_step, TieRule rule)
{
    int32_t current = map_grid_offset_checked(tx, ty);
    route_search_source = current;
    if (current < 0)
        return 0;
    int32_t distance = route_distance_grid[current];
    if (distance <= 1)
        return 0;
    const int32_t r = random_state.random_a_7 & 3;
    int skip = -1;
    int32_t steps = 0;
    while (distance > 1) {
        const int32_t tie = random_ties == 1 ? (random_grid[current] & 3) : r;
        int32_t best = distance;
        bool floodplain = (terrain_grid[current] & TERRAIN_FLOODPLAIN) != 0;
        int chosen = -1;
        int32_t chosen_offset = -1;
        for (int dir = 0; dir < DIR_COUNT; dir += dir_step) {
            if (dir == skip)
                continue;
            const int32_t n = route_grid_neighbour(current, dir);
            if (n < 0)
                continue;
            const int32_t d = route_distance_grid[n];
            if (d <= 0)
                continue;
            const bool n_floodplain = (terrain_grid[n] & TERRAIN_FLOODPLAIN) != 0;
            bool take = d < best;
            if (!take && d == best)
                take = r == tie || (rule == TieRule::Boat && floodplain && !n_floodplain);
            if (take) {
                best = d;
                floodplain = n_floodplain;
                chosen = dir;
                chosen_offset = n;
            }
        }
        if (chosen < 0)
            return 0;
        current = chosen_offset;
        distance = best;
        skip = direction_opposite(chosen);
        route_path_scratch[steps++] = static_cast<uint8_t>(skip);
        if (steps >= ROUTE_PATH_SCRATCH_STEPS)
            return 0;
    }
    return steps;
}

// The steps of route_path_scratch (target first) into a route slot, source first.
int32_t store_in_slot(int32_t route_slot, int32_t steps)
{
    uint8_t *route = route_pool_steps(route_slot);
    for (int32_t i = 0; i < steps; i++)
        route[i] = route_path_scratch[steps - 1 - i];
    return steps;
}

bool line_tile_qualifies(int32_t x, int32_t y)
{
    const int32_t o = map_grid_offset_checked(x, y);
    if (o < 0 || !map_tile_in_rect(x, y))
        return false;
    if (!(terrain_grid[o] & TERRAIN_WATER) || water_routing_grid[o] == WATER_ROUTE_BLOCKED ||
        route_distance_grid[o] <= 0)
        return false;
    for (int dir : route_four_directions) {
        const int32_t n = route_grid_neighbour(o, dir);
        if (n < 0 || !(terrain_grid[n] & TERRAIN_WATER))
            return false;
    }
    return true;
}

} // namespace

bool route_search_water(int32_t x, int32_t y)
{
    const int32_t source = flood_start(x, y);
    if (source < 0)
        return false;
    std::memset(water_edge_wait, 0, sizeof water_edge_wait);
    WaterQueue queue;
    queue.push(source);
    for (int32_t taken = 0; !queue.empty() && taken < WATER_FLOOD_TILE_LIMIT; taken++) {
        const int32_t t = queue.pop();
        if (water_routing_grid[t] == WATER_ROUTE_MAP_EDGE && water_edge_wait[t] < WATER_EDGE_REQUEUES) {
            water_edge_wait[t]++;
            queue.push(t);
            continue;
        }
        for (int dir : route_four_directions) {
            const int32_t n = route_grid_neighbour(t, dir);
            if (n < 0 || route_distance_grid[n] != 0)
                continue;
            const uint8_t v = water_routing_grid[n];
            if (v == WATER_ROUTE_BLOCKED || v == WATER_ROUTE_UNDER_BRIDGE)
                continue;
            route_distance_grid[n] =
                route_distance_grid[t] + 1 + (v == WATER_ROUTE_MAP_EDGE ? WATER_EDGE_EXTRA_COST : 0);
            queue.push(n);
        }
    }
    queue.publish();
    return true;
}

bool route_search_water_from_entry(int32_t x, int32_t y)
{
    const int32_t source = flood_start(x, y);
    if (source < 0)
        return false;
    WaterQueue queue;
    queue.push(source);
    for (int32_t taken = 0; !queue.empty() && taken < WATER_FLOOD_TILE_LIMIT; taken++) {
        const int32_t t = queue.pop();
        for (int dir : FLOTSAM_DIRECTIONS) {
            const int32_t n = route_grid_neighbour(t, dir);
            if (n < 0 || route_distance_grid[n] != 0 || water_routing_grid[n] == WATER_ROUTE_BLOCKED)
                continue;
            route_distance_grid[n] = route_distance_grid[t] + 1;
            queue.push(n);
        }
    }
    queue.publish();
    return true;
}

bool route_search_ferry(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    const int32_t source = flood_start(sx, sy);
    if (source < 0)
        return false;
    const int32_t target = map_grid_offset_checked(tx, ty);
    WaterQueue queue;
    queue.push(source);
    for (int32_t taken = 0; !queue.empty() && taken < WATER_FLOOD_TILE_LIMIT; taken++) {
        const int32_t t = queue.pop();
        for (int dir : route_four_directions) {
            const int32_t n = route_grid_neighbour(t, dir);
            if (n < 0 || route_distance_grid[n] != 0 || !ferry_accepts(n, source, target))
                continue;
            route_distance_grid[n] = route_distance_grid[t] + 1;
            queue.push(n);
        }
    }
    queue.publish();
    return true;
}

int32_t route_extract_path_boat(int32_t route_slot, int32_t, int32_t, int32_t tx, int32_t ty, int32_t flag)
{
    const int32_t steps = walk_back(tx, ty, flag, 1, TieRule::Boat);
    return steps ? store_in_slot(route_slot, steps) : 0;
}

int32_t route_extract_path_boat_limited(int32_t route_slot, int32_t sx, int32_t sy, int32_t tx, int32_t ty,
                                        int32_t limit)
{
    int32_t current = map_grid_offset_checked(tx, ty);
    route_search_source = current;
    if (current < 0)
        return 0;
    int32_t distance = route_distance_grid[current];
    if (distance <= 1)
        return 0;
    // The approach keeps the heading from the destination towards the source.
    const int approach_dir = direction_8way(tx, ty, sx, sy);
    int32_t x = tx;
    int32_t y = ty;
    int skip = -1;
    int32_t steps = 0;
    while (distance > 1) {
        int chosen = -1;
        int32_t chosen_offset = -1;
        int32_t best = distance;
        if (steps <= limit) {
            const int32_t n =
                direction_is_step(approach_dir) ? route_grid_neighbour(current, approach_dir) : -1;
            if (n < 0 || route_distance_grid[n] <= 0 || route_distance_grid[n] > distance)
                return 0;
            chosen = approach_dir;
            chosen_offset = n;
            best = route_distance_grid[n];
        } else {
            chosen = route_step_toward_source(current, skip, 1, direction_8way(x, y, sx, sy), &best,
                                              &chosen_offset);
            if (chosen < 0)
                return 0;
        }
        current = chosen_offset;
        distance = best;
        x += route_direction_steps[static_cast<size_t>(chosen)].dx;
        y += route_direction_steps[static_cast<size_t>(chosen)].dy;
        skip = direction_opposite(chosen);
        route_path_scratch[steps++] = static_cast<uint8_t>(skip);
        if (steps >= ROUTE_PATH_SCRATCH_STEPS)
            return 0;
    }
    return store_in_slot(route_slot, steps);
}

int32_t route_extract_path_ferry(int32_t slot_or_code, int32_t, int32_t, int32_t tx, int32_t ty,
                                 int32_t random_ties, int32_t *out, int32_t capacity)
{
    const int32_t steps = walk_back(tx, ty, random_ties, 2, TieRule::Ferry);
    if (!steps)
        return 0;
    if (slot_or_code < WATER_PATH_LIST_CODE)
        return store_in_slot(slot_or_code, steps);
    if (!out)
        return steps;
    if (steps > capacity)
        return 0;
    for (int32_t i = 0; i < steps; i++)
        out[i] = route_path_scratch[steps - 1 - i];
    return steps;
}

namespace
{

// The walk of both line searches: |dy| steps in y, then |dx| steps in x, each point truncated towards zero.
template <typename Consider> void walk_line(int32_t sx, int32_t sy, int32_t tx, int32_t ty, Consider consider)
{
    const int32_t dx = tx - sx;
    const int32_t dy = ty - sy;
    if (dy != 0) {
        const int32_t sign = dy > 0 ? 1 : -1;
        for (int32_t y = sy + sign, i = 0; i < std::abs(dy); i++, y += sign)
            consider((y - sy) * dx / dy + sx, y);
    }
    if (dx != 0) {
        const int32_t sign = dx > 0 ? 1 : -1;
        for (int32_t x = sx + sign, i = 0; i < std::abs(dx); i++, x += sign)
            consider(x, (x - sx) * dy / dx + sy);
    }
}

bool water_at(int32_t x, int32_t y)
{
    const int32_t o = map_grid_offset_checked(x, y);
    return o >= 0 && map_tile_in_rect(x, y) && (terrain_grid[o] & TERRAIN_WATER);
}

// Dry ground a legion can step onto from a boat: a road (a bridge or a landing), or land with no water in
// any of its eight neighbours.
bool land_line_tile_qualifies(int32_t x, int32_t y)
{
    const int32_t o = map_grid_offset_checked(x, y);
    if (o < 0 || !map_tile_in_rect(x, y))
        return false;
    if (terrain_grid[o] & TERRAIN_ROAD)
        return true;
    for (int32_t ny = y - 1; ny <= y + 1; ny++)
        for (int32_t nx = x - 1; nx <= x + 1; nx++)
            if (water_at(nx, ny))
                return false;
    return true;
}

} // namespace

int32_t route_farthest_water_tile_on_line(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t *out_x,
                                          int32_t *out_y)
{
    *out_x = sx;
    *out_y = sy;
    route_search_water(sx, sy);
    int32_t best = -1;
    walk_line(sx, sy, tx, ty, [&](int32_t x, int32_t y) {
        if (!line_tile_qualifies(x, y))
            return;
        const int32_t d = (x - sx) * (x - sx) + (y - sy) * (y - sy);
        if (d >= best) {
            best = d;
            *out_x = x;
            *out_y = y;
        }
    });
    return best;
}

void route_farthest_land_tile_on_line(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t *out_x,
                                      int32_t *out_y)
{
    *out_x = sx;
    *out_y = sy;
    if (sx == tx && sy == ty)
        return;
    int32_t best = -1;
    walk_line(sx, sy, tx, ty, [&](int32_t x, int32_t y) {
        if (!land_line_tile_qualifies(x, y))
            return;
        const int32_t d = (x - sx) * (x - sx) + (y - sy) * (y - sy);
        if (d >= best) {
            best = d;
            *out_x = x;
            *out_y = y;
        }
    });
    if (*out_x != sx || *out_y != sy)
        return;
    // North, north-east, south, north-west, east, south-east, west, south-west.
    constexpr int8_t step[8][2] = {{0, -1}, {1, -1}, {0, 1}, {-1, -1}, {1, 0}, {1, 1}, {-1, 0}, {-1, 1}};
    for (const auto &s : step) {
        if (!water_at(sx + s[0], sy + s[1]) && map_tile_in_rect(sx + s[0], sy + s[1])) {
            *out_x = sx + s[0];
            *out_y = sy + s[1];
            return;
        }
    }
}
