// The breadth-first route searches, the weighted search of invaders and the route extraction.
#include "map/route_search.h"

#include "map/map_directions.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/route_pool.h"

#include <cstring>
#include <utility>

int32_t route_queue[ROUTE_QUEUE_SIZE];
int32_t route_queue_head;
int32_t route_queue_tail;
int32_t route_search_source;
int32_t route_search_count;
int32_t route_search_count_noncitizen;
uint8_t route_path_scratch[ROUTE_PATH_SCRATCH_STEPS];

namespace
{

// Figure.yields_tile of the two sides whose fights close a tile.
constexpr uint8_t SIDE_ENEMY = 0;
constexpr uint8_t SIDE_CITIZEN = 1;
enum class FightCheck { None, Citizen, Enemy };

// Terrain bits a blocked neighbour must carry for route_search_open_blocker to open it, and the ground
// bits it keeps.
constexpr uint32_t OPENABLE_BLOCKER_MASK = TERRAIN_WALL | TERRAIN_CANAL | TERRAIN_PARK;
constexpr uint32_t GROUND_BITS_MASK = 0x3052e80;

int32_t queue_next(int32_t index)
{
    return index + 1 == ROUTE_QUEUE_SIZE ? 0 : index + 1;
}

void queue_append(int32_t offset, int32_t distance)
{
    route_distance_grid[offset] = distance;
    route_queue[route_queue_tail] = offset;
    route_queue_tail = queue_next(route_queue_tail);
}

// A figure of this side fights on the tile. The walk stops at a figure that names itself as the next
// one, and after MAX_FIGURES figures so that a corrupt list cannot loop.
bool tile_has_fight(int32_t offset, uint8_t side)
{
    int32_t id = figure_grid[offset];
    for (int32_t walked = 0; id > 0 && id < MAX_FIGURES && walked < MAX_FIGURES; walked++) {
        const Figure &f = figure_array[id];
        if (f.yields_tile == side && f.action_state == ROUTE_FIGHTING_ACTION)
            return true;
        if (f.next_on_tile == id)
            break;
        id = f.next_on_tile;
    }
    return false;
}

bool closed_by_fight(int32_t offset, FightCheck check)
{
    if (check == FightCheck::None || figure_grid[offset] == 0)
        return false;
    return tile_has_fight(offset, check == FightCheck::Citizen ? SIDE_CITIZEN : SIDE_ENEMY);
}

// Step 1 of every search: the grid cleared, the counter raised.
void search_clear(bool counted)
{
    std::memset(route_distance_grid, 0, sizeof(route_distance_grid));
    if (counted)
        route_search_count++;
    route_queue_head = 0;
    route_queue_tail = 0;
}

// The source alone in the queue; false when it lies outside the square and nothing is to be searched.
bool search_start(int32_t sx, int32_t sy)
{
    const int32_t source = map_grid_offset_checked(sx, sy);
    route_search_source = source;
    if (source < 0)
        return false;
    route_distance_grid[source] = 1;
    route_queue[0] = source;
    route_queue_head = 0;
    route_queue_tail = 1;
    return true;
}

// Expands the queue in order. taken(offset) ends the search when it answers true; visit(n, d) sees each
// in-square neighbour north, east, south, west with the distance it would get, and ends the search when
// it answers true. Neighbours outside the 228 x 228 square are never read.
template <typename Taken, typename Visit> void search_loop(Taken &&taken, Visit &&visit)
{
    if (route_queue_head == route_queue_tail)
        return;
    do {
        const int32_t offset = route_queue[route_queue_head];
        if (taken(offset))
            return;
        const int32_t d = route_distance_grid[offset] + 1;
        const int32_t column = offset % MAP_GRID_SIZE;
        if (offset >= MAP_GRID_SIZE && visit(offset - MAP_GRID_SIZE, d))
            return;
        if (column != MAP_GRID_SIZE - 1 && visit(offset + 1, d))
            return;
        if (offset < MAP_GRID_CELLS - MAP_GRID_SIZE && visit(offset + MAP_GRID_SIZE, d))
            return;
        if (column != 0 && visit(offset - 1, d))
            return;
        route_queue_head = queue_next(route_queue_head);
    } while (route_queue_head != route_queue_tail);
}

// The visit of the plain searches: an unreached neighbour that passes and is not closed by a fight.
template <typename Pass> auto plain_visit(FightCheck check, Pass &pass)
{
    return [check, &pass](int32_t n, int32_t d) {
        if (route_distance_grid[n] == 0 && pass(n) && !closed_by_fight(n, check))
            queue_append(n, d);
        return false;
    };
}

template <typename Pass>
bool search_to_target(int32_t sx, int32_t sy, int32_t tx, int32_t ty, FightCheck check, Pass &&pass)
{
    search_clear(true);
    if (!search_start(sx, sy))
        return false;
    const int32_t target = map_grid_offset_checked(tx, ty);
    search_loop([target](int32_t offset) { return offset == target; }, plain_visit(check, pass));
    return target >= 0 && route_distance_grid[target] != 0;
}

template <typename Pass> void flood(int32_t x, int32_t y, bool counted, Pass &&pass)
{
    search_clear(counted);
    if (search_start(x, y))
        search_loop([](int32_t) { return false; }, plain_visit(FightCheck::None, pass));
}

// 1-based index of the last list entry equal to offset, 0 when none.
int32_t list_find(const int32_t *list, int32_t count, int32_t offset)
{
    for (int32_t i = count - 1; i >= 0; i--)
        if (list[i] == offset)
            return i + 1;
    return 0;
}

template <typename Pass>
int32_t search_nearest(int32_t sx, int32_t sy, const int32_t *list, int32_t count, FightCheck check,
                       Pass &&pass)
{
    search_clear(true);
    if (!search_start(sx, sy))
        return 0;
    if (list == nullptr)
        count = 0;
    int32_t found = 0;
    search_loop(
        [&](int32_t offset) {
            found = list_find(list, count, offset);
            return found != 0;
        },
        plain_visit(check, pass));
    return found;
}

// ---- passability by terrain usage -------------------------------------------------------------------

bool blocked_rubble(int32_t n)
{
    return land_routing_grid[n] == LAND_ROUTE_BLOCKED && (terrain_grid[n] & TERRAIN_RUBBLE);
}

bool pass_usage0(int32_t n)
{
    return land_routing_grid[n] <= 4 || blocked_rubble(n);
}

bool pass_usage1(int32_t n)
{
    return land_routing_grid[n] <= 2;
}

bool pass_usage3(int32_t n)
{
    const uint8_t v = land_routing_grid[n];
    return v <= 2 || v == 4 || blocked_rubble(n);
}

bool pass_usage5(int32_t n)
{
    const uint8_t v = land_routing_grid[n];
    return v < 250 && v != LAND_ROUTE_FERRY_STAFFED && v != LAND_ROUTE_FERRY_IDLE;
}

bool pass_usage6(int32_t n)
{
    const uint8_t v = land_routing_grid[n];
    if (v < 250)
        return true;
    return v == LAND_ROUTE_BLOCKED && (terrain_grid[n] & (TERRAIN_WATER | TERRAIN_FLOODPLAIN)) &&
           building_grid[n] == 0;
}

bool pass_usage7(int32_t n)
{
    const uint8_t v = land_routing_grid[n];
    return v <= 2 || v == LAND_ROUTE_MONUMENT_SITE;
}

bool pass_usage7_fallback(int32_t n)
{
    const uint8_t v = land_routing_grid[n];
    return v < 250 && v != LAND_ROUTE_FERRY_IDLE;
}

bool pass_usage9(int32_t n)
{
    const uint8_t v = land_routing_grid[n];
    return v == 0 || v == 2 || v == 4 || v == 6 || blocked_rubble(n);
}

bool pass_usage10(int32_t n)
{
    const uint8_t v = land_routing_grid[n];
    return v <= 4 || v == 6 || blocked_rubble(n);
}

bool pass_land_below_250(int32_t n)
{
    return land_routing_grid[n] < 250;
}

bool pass_wall(int32_t n)
{
    return wall_routing_grid[n] <= 2;
}

bool pass_usage2_fallback(int32_t n)
{
    return noncitizen_routing_grid[n] < 128;
}

// ---- the non-citizen search ---------------------------------------------------------------------------

// The queue as a priority list: when the head's distance rose above the last one expanded, the entry of
// smallest distance (the first of equal ones; any entry not above last ends the scan) is swapped to the
// head. Entries keep the distance they got when appended.
void weighted_pick_head(int32_t &last)
{
    const int32_t head = route_queue_head;
    int32_t best = route_distance_grid[route_queue[head]];
    if (best <= last)
        return;
    int32_t best_index = head;
    for (int32_t i = queue_next(head); i != route_queue_tail; i = queue_next(i)) {
        const int32_t d = route_distance_grid[route_queue[i]];
        if (d < best) {
            best = d;
            best_index = i;
            if (best <= last)
                break;
        }
    }
    std::swap(route_queue[head], route_queue[best_index]);
    last = best;
}

template <typename Taken> void weighted_search(Taken &&taken, int32_t step_limit)
{
    if (route_queue_head == route_queue_tail)
        return;
    int32_t last = 0;
    int32_t expanded = 0;
    do {
        weighted_pick_head(last);
        const int32_t offset = route_queue[route_queue_head];
        if (taken(offset))
            return;
        if (++expanded > step_limit)
            return;
        const int32_t d = route_distance_grid[offset] + 1;
        const int32_t column = offset % MAP_GRID_SIZE;
        const auto visit = [d](int32_t n) {
            if (route_distance_grid[n] != 0 || closed_by_fight(n, FightCheck::Enemy))
                return;
            switch (noncitizen_routing_grid[n]) {
            case NONCITIZEN_ROUTE_WALL:
                queue_append(n, d + 40);
                break;
            case NONCITIZEN_ROUTE_BUILDING:
                queue_append(n, d + 10);
                break;
            case NONCITIZEN_ROUTE_OPEN:
            case NONCITIZEN_ROUTE_RAMP:
            case NONCITIZEN_ROUTE_GATE:
                queue_append(n, d);
                break;
            default:
                break;
            }
        };
        if (offset >= MAP_GRID_SIZE)
            visit(offset - MAP_GRID_SIZE);
        if (column != MAP_GRID_SIZE - 1)
            visit(offset + 1);
        if (offset < MAP_GRID_CELLS - MAP_GRID_SIZE)
            visit(offset + MAP_GRID_SIZE);
        if (column != 0)
            visit(offset - 1);
        route_queue_head = queue_next(route_queue_head);
    } while (route_queue_head != route_queue_tail);
}

// Runs the non-citizen search of either kind with the given stop rule on the tile taken.
template <typename Taken> void noncitizen_search(int32_t through_building, int32_t step_limit, Taken &&taken)
{
    if (through_building == 0) {
        weighted_search(taken, step_limit);
        return;
    }
    const auto pass = [through_building](int32_t n) {
        const uint8_t v = noncitizen_routing_grid[n];
        return v == NONCITIZEN_ROUTE_OPEN || v == NONCITIZEN_ROUTE_RAMP ||
               (v == NONCITIZEN_ROUTE_BUILDING && building_grid[n] == through_building);
    };
    search_loop(taken, plain_visit(FightCheck::Enemy, pass));
}

} // namespace

// ---- searches to a target -----------------------------------------------------------------------------

bool route_search_usage0(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::Citizen, pass_usage0);
}

bool route_search_usage1(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::None, pass_usage1);
}

bool route_search_usage3_fallback(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::Citizen, pass_usage3);
}

// Animals cross fights: no fight closes a tile to them.
bool route_search_usage5(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::None, pass_usage5);
}

bool route_search_usage6(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::None, pass_usage6);
}

bool route_search_usage7(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::Citizen, pass_usage7);
}

bool route_search_usage7_fallback(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::Citizen, pass_usage7_fallback);
}

bool route_search_usage9(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::Citizen, pass_usage9);
}

bool route_search_usage10(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::Citizen, pass_usage10);
}

bool route_flood_land(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::None, pass_land_below_250);
}

bool route_search_open_blocker(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    search_clear(true);
    if (!search_start(sx, sy))
        return false;
    const int32_t target = map_grid_offset_checked(tx, ty);
    bool opened = false;
    search_loop([target](int32_t offset) { return offset == target; },
                [&opened](int32_t n, int32_t d) {
                    if (route_distance_grid[n] != 0)
                        return false;
                    if (land_routing_grid[n] < 250) {
                        queue_append(n, d);
                        return false;
                    }
                    if (!(terrain_grid[n] & OPENABLE_BLOCKER_MASK))
                        return false;
                    edge_grid[n] = 0x40;
                    terrain_grid[n] &= GROUND_BITS_MASK;
                    bitfields_grid[n] &= 0xf0;
                    opened = true;
                    return true;
                });
    return !opened && target >= 0 && route_distance_grid[target] != 0;
}

bool route_search_usage4(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::None, pass_wall);
}

bool route_search_usage2(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t through_building,
                         int32_t step_limit)
{
    search_clear(true);
    route_search_count_noncitizen++;
    if (!search_start(sx, sy))
        return false;
    const int32_t target = map_grid_offset_checked(tx, ty);
    noncitizen_search(through_building, step_limit, [target](int32_t offset) { return offset == target; });
    return target >= 0 && route_distance_grid[target] != 0;
}

bool route_search_usage2_fallback(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target(sx, sy, tx, ty, FightCheck::None, pass_usage2_fallback);
}

// ---- floods ---------------------------------------------------------------------------------------------

void route_flood_from_tile(int32_t x, int32_t y)
{
    flood(x, y, true, pass_usage1);
}

void route_flood_open_land(int32_t x, int32_t y)
{
    flood(x, y, false, [](int32_t n) { return land_routing_grid[n] == LAND_ROUTE_OPEN; });
}

// ---- searches for the nearest of a list -----------------------------------------------------------------

int32_t route_nearest_usage0(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    return search_nearest(sx, sy, list, count, FightCheck::Citizen, pass_usage0);
}

int32_t route_nearest_usage1(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    return search_nearest(sx, sy, list, count, FightCheck::None, pass_usage1);
}

int32_t route_nearest_usage4(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    return search_nearest(sx, sy, list, count, FightCheck::None, pass_wall);
}

int32_t route_nearest_usage9(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    return search_nearest(sx, sy, list, count, FightCheck::Citizen, pass_usage9);
}

int32_t route_nearest_usage10(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    return search_nearest(sx, sy, list, count, FightCheck::Citizen, pass_usage10);
}

int32_t route_nearest_usage2(int32_t sx, int32_t sy, const int32_t *list, int32_t count,
                             int32_t through_building, int32_t step_limit)
{
    search_clear(true);
    route_search_count_noncitizen++;
    if (!search_start(sx, sy))
        return 0;
    if (list == nullptr)
        count = 0;
    int32_t found = 0;
    noncitizen_search(through_building, step_limit, [&](int32_t offset) {
        found = list_find(list, count, offset);
        return found != 0;
    });
    return found;
}

int32_t route_nearest_usage2_fallback(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    return search_nearest(sx, sy, list, count, FightCheck::None, pass_usage2_fallback);
}

int32_t route_nearest_usage3(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    search_clear(false);
    if (count <= 0 || list == nullptr)
        return 0;
    route_search_count++;
    // Each entry's tile is marked -1 - index (a later entry wins a shared tile); entries outside the
    // square are left out. The source's distance then overwrites any mark, so it is never found.
    for (int32_t i = 0; i < count; i++)
        if (list[i] >= 0 && list[i] < MAP_GRID_CELLS)
            route_distance_grid[list[i]] = -1 - i;
    if (!search_start(sx, sy))
        return 0;
    int32_t found = 0;
    search_loop([](int32_t) { return false; },
                [&found](int32_t n, int32_t d) {
                    const int32_t old = route_distance_grid[n];
                    if (old > 0 || !pass_usage3(n) || closed_by_fight(n, FightCheck::Citizen))
                        return false;
                    queue_append(n, d);
                    if (old < 0) {
                        found = -old;
                        return true;
                    }
                    return false;
                });
    return found;
}

// ---- path extraction ------------------------------------------------------------------------------------

namespace
{

// Grid offset of the neighbour in direction dir, or -1 when it lies outside the 228 x 228 square.
int32_t neighbour_in_square(int32_t offset, int dir)
{
    const DirectionStep step = route_direction_steps[static_cast<std::size_t>(dir)];
    const int32_t gx = offset % MAP_GRID_SIZE + step.dx;
    const int32_t gy = offset / MAP_GRID_SIZE + step.dy;
    if (gx < 0 || gy < 0 || gx >= MAP_GRID_SIZE || gy >= MAP_GRID_SIZE)
        return -1;
    return MAP_GRID_SIZE * gy + gx;
}

} // namespace

int32_t route_extract_path(int32_t directions, int32_t route_slot, int32_t sx, int32_t sy, int32_t tx,
                           int32_t ty)
{
    int32_t current = map_grid_offset_checked(tx, ty);
    route_search_source = current;
    if (current < 0)
        return 0;
    int32_t distance = route_distance_grid[current];
    if (distance <= 1)
        return 0;
    const int dir_step = directions == 8 ? 1 : 2;
    int32_t x = tx;
    int32_t y = ty;
    int skip = -1;
    int32_t steps = 0;
    while (distance > 1) {
        const int toward_source = direction_8way(x, y, sx, sy);
        int32_t best = distance;
        int chosen = -1;
        int32_t chosen_offset = -1;
        for (int dir = 0; dir < DIR_COUNT; dir += dir_step) {
            if (dir == skip)
                continue;
            const int32_t n = neighbour_in_square(current, dir);
            if (n < 0)
                continue;
            // Negative values are marks of list and placement searches, not distances: never a step.
            const int32_t d = route_distance_grid[n];
            if (d <= 0)
                continue;
            if (d < best || (d == best && (dir == toward_source || chosen < 0))) {
                best = d;
                chosen = dir;
                chosen_offset = n;
            }
        }
        if (chosen < 0)
            return 0;
        current = chosen_offset;
        distance = best;
        x += route_direction_steps[static_cast<std::size_t>(chosen)].dx;
        y += route_direction_steps[static_cast<std::size_t>(chosen)].dy;
        skip = direction_opposite(chosen);
        route_path_scratch[steps++] = static_cast<uint8_t>(skip);
        if (steps >= ROUTE_PATH_SCRATCH_STEPS)
            return 0;
    }
    uint8_t *route = route_pool_steps(route_slot);
    for (int32_t i = 0; i < steps; i++)
        route[i] = route_path_scratch[steps - 1 - i];
    return steps;
}
