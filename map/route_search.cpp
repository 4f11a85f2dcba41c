// The breadth-first route searches, the weighted search of invaders and the route extraction.
#include "map/route_search.h"

#include "map/map_directions.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/terrain_shape.h"

#include <array>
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

// Which of its four neighbours each cell of the 228 x 228 square has inside the square: bit 0 north,
// 1 east, 2 south, 3 west. Every cell off the square's border has all four, so the searches need no
// column arithmetic per step.
constexpr uint8_t HAS_NORTH = 1;
constexpr uint8_t HAS_EAST = 2;
constexpr uint8_t HAS_SOUTH = 4;
constexpr uint8_t HAS_WEST = 8;
constexpr uint8_t HAS_ALL = HAS_NORTH | HAS_EAST | HAS_SOUTH | HAS_WEST;

constexpr std::array<uint8_t, MAP_GRID_CELLS> make_square_neighbours()
{
    std::array<uint8_t, MAP_GRID_CELLS> table{};
    for (int32_t y = 0; y < MAP_GRID_SIZE; y++) {
        for (int32_t x = 0; x < MAP_GRID_SIZE; x++) {
            uint8_t has = 0;
            has |= y > 0 ? HAS_NORTH : 0;
            has |= x < MAP_GRID_SIZE - 1 ? HAS_EAST : 0;
            has |= y < MAP_GRID_SIZE - 1 ? HAS_SOUTH : 0;
            has |= x > 0 ? HAS_WEST : 0;
            table[static_cast<std::size_t>(y * MAP_GRID_SIZE + x)] = has;
        }
    }
    return table;
}
constexpr std::array<uint8_t, MAP_GRID_CELLS> square_neighbours = make_square_neighbours();

// The search's queue of grid offsets, held in locals while it runs and published to route_queue_head and
// route_queue_tail when it ends. Every search starts at the front of the queue and appends a tile once at
// most, so the queue never runs past its end and needs no wrap while the search runs; a search that
// appended every cell publishes a tail of 0, as a ring come round full.
struct Frontier {
    int32_t head = 0;
    int32_t tail = 0;

    void append(int32_t offset, int32_t distance)
    {
        route_distance_grid[offset] = distance;
        route_queue[tail++] = offset;
    }
    void advance()
    {
        head++;
    }
    void publish() const
    {
        route_queue_head = head == ROUTE_QUEUE_SIZE ? 0 : head;
        route_queue_tail = tail == ROUTE_QUEUE_SIZE ? 0 : tail;
    }
};

// A figure of this side fights on the tile. The walk stops at a figure that names itself as the next
// one, and after MAX_FIGURES figures so that a corrupt list cannot loop. Kept out of line and cold: the
// searches' loops, which call it only for a tile with figures, stay tight without it.
[[gnu::noinline, gnu::cold]] bool tile_has_fight(int32_t offset, uint8_t side)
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

template <FightCheck Check> bool closed_by_fight(int32_t offset)
{
    if constexpr (Check == FightCheck::None) {
        return false;
    } else {
        if (figure_grid[offset] == 0)
            return false;
        return tile_has_fight(offset, Check == FightCheck::Citizen ? SIDE_CITIZEN : SIDE_ENEMY);
    }
}

// Where route_distance_grid may hold non-zero cells. When known, only at route_queue[0..count): the last
// search was a plain one, which appends every cell it marks to the queue once, and nothing wrote to the
// grid or the queue since (other writers go through route_distance_grid_clear). Else anywhere.
struct DistanceMarks {
    bool known = false;
    int32_t count = 0;
};
DistanceMarks distance_marks;

// Up to this many marked cells are cleared one by one; more, and the whole grid is cleared at once.
constexpr int32_t SPARSE_CLEAR_LIMIT = MAP_GRID_CELLS / 8;

// The grid all zero again: the cells of the last plain search alone when they are known and few, which
// leaves the grid as a whole clear would (a busy city's walkers search short routes many times a day).
void distance_grid_zero()
{
    if (distance_marks.known && distance_marks.count <= SPARSE_CLEAR_LIMIT) {
        for (int32_t i = 0; i < distance_marks.count; i++)
            route_distance_grid[route_queue[i]] = 0;
    } else {
        std::memset(route_distance_grid, 0, sizeof(route_distance_grid));
    }
    distance_marks = {};
}

// The end of a plain search (search_loop with plain_visit, or a source outside the square): every cell it
// marked is in route_queue[0..route_queue_tail). A tail of 0 after a search that started means the ring
// came round full; the next clear then clears everything.
void plain_search_done(bool started)
{
    if (!started)
        distance_marks = {true, 0};
    else if (route_queue_tail > 0)
        distance_marks = {true, route_queue_tail};
}

// Step 1 of every search: the grid cleared, the counter raised.
void search_clear(bool counted)
{
    distance_grid_zero();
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

// Calls visit(n) for each in-square neighbour of offset, north, east, south, west, until one answers
// true; true then. Neighbours outside the 228 x 228 square are never read.
template <typename Visit> bool for_each_neighbour(int32_t offset, Visit &&visit)
{
    const uint8_t has = square_neighbours[static_cast<std::size_t>(offset)];
    if (has == HAS_ALL)
        return visit(offset - MAP_GRID_SIZE) || visit(offset + 1) || visit(offset + MAP_GRID_SIZE) ||
               visit(offset - 1);
    return ((has & HAS_NORTH) && visit(offset - MAP_GRID_SIZE)) || ((has & HAS_EAST) && visit(offset + 1)) ||
           ((has & HAS_SOUTH) && visit(offset + MAP_GRID_SIZE)) || ((has & HAS_WEST) && visit(offset - 1));
}

// Expands the queue in order. taken(offset) ends the search when it answers true; visit(frontier, n, d)
// sees each in-square neighbour north, east, south, west with the distance it would get, and ends the
// search when it answers true.
template <typename Taken, typename Visit> void search_loop(Taken &&taken, Visit &&visit)
{
    Frontier f{route_queue_head, route_queue_tail};
    while (f.head != f.tail) {
        const int32_t offset = route_queue[f.head];
        if (taken(offset))
            break;
        const int32_t d = route_distance_grid[offset] + 1;
        if (for_each_neighbour(offset, [&](int32_t n) { return visit(f, n, d); }))
            break;
        f.advance();
    }
    f.publish();
}

// The visit of the plain searches: an unreached neighbour that passes and is not closed by a fight.
template <FightCheck Check, typename Pass> auto plain_visit(Pass pass)
{
    return [pass](Frontier &f, int32_t n, int32_t d) {
        if (route_distance_grid[n] == 0 && pass(n) && !closed_by_fight<Check>(n))
            f.append(n, d);
        return false;
    };
}

template <FightCheck Check, typename Pass>
bool search_to_target(int32_t sx, int32_t sy, int32_t tx, int32_t ty, Pass pass)
{
    search_clear(true);
    if (!search_start(sx, sy)) {
        plain_search_done(false);
        return false;
    }
    const int32_t target = map_grid_offset_checked(tx, ty);
    search_loop([target](int32_t offset) { return offset == target; }, plain_visit<Check>(pass));
    plain_search_done(true);
    return target >= 0 && route_distance_grid[target] != 0;
}

template <typename Pass> void flood(int32_t x, int32_t y, bool counted, Pass pass)
{
    search_clear(counted);
    const bool started = search_start(x, y);
    if (started)
        search_loop([](int32_t) { return false; }, plain_visit<FightCheck::None>(pass));
    plain_search_done(started);
}

// 1-based index of the last list entry equal to offset, 0 when none.
int32_t list_find(const int32_t *list, int32_t count, int32_t offset)
{
    for (int32_t i = count - 1; i >= 0; i--)
        if (list[i] == offset)
            return i + 1;
    return 0;
}

template <FightCheck Check, typename Pass>
int32_t search_nearest(int32_t sx, int32_t sy, const int32_t *list, int32_t count, Pass pass)
{
    search_clear(true);
    if (!search_start(sx, sy)) {
        plain_search_done(false);
        return 0;
    }
    if (list == nullptr)
        count = 0;
    int32_t found = 0;
    search_loop(
        [&](int32_t offset) {
            found = list_find(list, count, offset);
            return found != 0;
        },
        plain_visit<Check>(pass));
    plain_search_done(true);
    return found;
}

// ---- passability by terrain usage -------------------------------------------------------------------
// Closures rather than functions, so that every search is built with its test inlined.

bool blocked_rubble(int32_t n)
{
    return land_routing_grid[n] == LAND_ROUTE_BLOCKED && (terrain_grid[n] & TERRAIN_RUBBLE);
}

constexpr auto pass_usage0 = [](int32_t n) { return land_routing_grid[n] <= 4 || blocked_rubble(n); };

constexpr auto pass_usage1 = [](int32_t n) { return land_routing_grid[n] <= 2; };

constexpr auto pass_usage3 = [](int32_t n) {
    const uint8_t v = land_routing_grid[n];
    return v <= 2 || v == 4 || blocked_rubble(n);
};

constexpr auto pass_usage5 = [](int32_t n) {
    const uint8_t v = land_routing_grid[n];
    return v < 250 && v != LAND_ROUTE_FERRY_STAFFED && v != LAND_ROUTE_FERRY_IDLE;
};

constexpr auto pass_usage6 = [](int32_t n) {
    const uint8_t v = land_routing_grid[n];
    if (v < 250)
        return true;
    return v == LAND_ROUTE_BLOCKED && (terrain_grid[n] & (TERRAIN_WATER | TERRAIN_FLOODPLAIN)) &&
           building_grid[n] == 0;
};

constexpr auto pass_usage7 = [](int32_t n) {
    const uint8_t v = land_routing_grid[n];
    return v <= 2 || v == LAND_ROUTE_MONUMENT_SITE;
};

constexpr auto pass_usage7_fallback = [](int32_t n) {
    const uint8_t v = land_routing_grid[n];
    return v < 250 && v != LAND_ROUTE_FERRY_IDLE;
};

constexpr auto pass_usage9 = [](int32_t n) {
    const uint8_t v = land_routing_grid[n];
    return v == 0 || v == 2 || v == 4 || v == 6 || blocked_rubble(n);
};

constexpr auto pass_usage10 = [](int32_t n) {
    const uint8_t v = land_routing_grid[n];
    return v <= 4 || v == 6 || blocked_rubble(n);
};

constexpr auto pass_land_below_250 = [](int32_t n) { return land_routing_grid[n] < 250; };

constexpr auto pass_wall = [](int32_t n) { return wall_routing_grid[n] <= 2; };

constexpr auto pass_usage2_fallback = [](int32_t n) { return noncitizen_routing_grid[n] < 128; };

// ---- the non-citizen search ---------------------------------------------------------------------------

// The weighted search serves its queue as a priority list: the next tile expanded is the one of
// smallest distance, the first in queue order of equal ones, swapped with the head (so the head's
// tile moves to the taken one's place, and route_queue keeps that order). The entries waiting (those
// from the head to the tail) sit in a binary heap keyed by distance, then queue index; slot_of_index finds
// an entry's place in the heap by its queue index. Entries keep the distance they got when appended.
// The ring never wraps while the heap is in use: every tile is appended once at most, so queue order is
// index order.
struct WeightedHeap {
    uint64_t keys[ROUTE_QUEUE_SIZE];
    int32_t slot_of_index[ROUTE_QUEUE_SIZE];
    int32_t size;
};
WeightedHeap weighted_heap;

uint64_t heap_key(int32_t distance, int32_t index)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(distance)) << 32 | static_cast<uint32_t>(index);
}

int32_t heap_key_index(uint64_t key)
{
    return static_cast<int32_t>(key & 0xFFFFFFFFu);
}

void heap_place(WeightedHeap &h, int32_t slot, uint64_t key)
{
    h.keys[slot] = key;
    h.slot_of_index[heap_key_index(key)] = slot;
}

void heap_sift_up(WeightedHeap &h, int32_t slot, uint64_t key)
{
    while (slot > 0) {
        const int32_t parent = (slot - 1) / 2;
        if (h.keys[parent] <= key)
            break;
        heap_place(h, slot, h.keys[parent]);
        slot = parent;
    }
    heap_place(h, slot, key);
}

void heap_sift_down(WeightedHeap &h, int32_t slot, uint64_t key)
{
    for (;;) {
        int32_t child = 2 * slot + 1;
        if (child >= h.size)
            break;
        if (child + 1 < h.size && h.keys[child + 1] < h.keys[child])
            child++;
        if (key <= h.keys[child])
            break;
        heap_place(h, slot, h.keys[child]);
        slot = child;
    }
    heap_place(h, slot, key);
}

void heap_push(WeightedHeap &h, uint64_t key)
{
    heap_sift_up(h, h.size++, key);
}

void heap_pop(WeightedHeap &h)
{
    const uint64_t last = h.keys[--h.size];
    if (h.size > 0)
        heap_sift_down(h, 0, last);
}

// Moves the first entry of smallest distance to the head (swapping it with the head's entry) and takes
// it out of the heap.
void weighted_take_head(WeightedHeap &h, int32_t head)
{
    const int32_t best = heap_key_index(h.keys[0]);
    heap_pop(h);
    if (best == head)
        return;
    // The head's entry moves to the taken entry's place in the queue: same distance, later index.
    const int32_t slot = h.slot_of_index[head];
    const uint64_t moved = heap_key(static_cast<int32_t>(h.keys[slot] >> 32), best);
    heap_sift_down(h, slot, moved);
    std::swap(route_queue[head], route_queue[best]);
}

template <typename Taken> void weighted_search(Taken &&taken, int32_t step_limit)
{
    Frontier f{route_queue_head, route_queue_tail};
    WeightedHeap &h = weighted_heap;
    h.size = 0;
    for (int32_t i = f.head; i != f.tail; i++)
        heap_push(h, heap_key(route_distance_grid[route_queue[i]], i));
    int32_t expanded = 0;
    while (f.head != f.tail) {
        weighted_take_head(h, f.head);
        const int32_t offset = route_queue[f.head];
        if (taken(offset) || ++expanded > step_limit)
            break;
        const int32_t d = route_distance_grid[offset] + 1;
        for_each_neighbour(offset, [&](int32_t n) {
            if (route_distance_grid[n] != 0)
                return false;
            int32_t cost;
            switch (noncitizen_routing_grid[n]) {
            case NONCITIZEN_ROUTE_WALL:
                cost = 40;
                break;
            case NONCITIZEN_ROUTE_BUILDING:
                cost = 10;
                break;
            case NONCITIZEN_ROUTE_OPEN:
            case NONCITIZEN_ROUTE_RAMP:
            case NONCITIZEN_ROUTE_GATE:
                cost = 0;
                break;
            default:
                return false;
            }
            if (closed_by_fight<FightCheck::Enemy>(n))
                return false;
            heap_push(h, heap_key(d + cost, f.tail));
            f.append(n, d + cost);
            return false;
        });
        f.advance();
    }
    f.publish();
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
    search_loop(taken, plain_visit<FightCheck::Enemy>(pass));
}

} // namespace

// ---- searches to a target -----------------------------------------------------------------------------

bool route_search_usage0(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::Citizen>(sx, sy, tx, ty, pass_usage0);
}

bool route_search_usage1(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::None>(sx, sy, tx, ty, pass_usage1);
}

bool route_search_usage3_fallback(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::Citizen>(sx, sy, tx, ty, pass_usage3);
}

// Animals cross fights: no fight closes a tile to them.
bool route_search_usage5(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::None>(sx, sy, tx, ty, pass_usage5);
}

bool route_search_usage6(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::None>(sx, sy, tx, ty, pass_usage6);
}

bool route_search_usage7(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::Citizen>(sx, sy, tx, ty, pass_usage7);
}

bool route_search_usage7_fallback(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::Citizen>(sx, sy, tx, ty, pass_usage7_fallback);
}

bool route_search_usage9(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::Citizen>(sx, sy, tx, ty, pass_usage9);
}

bool route_search_usage10(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::Citizen>(sx, sy, tx, ty, pass_usage10);
}

bool route_flood_land(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::None>(sx, sy, tx, ty, pass_land_below_250);
}

bool route_search_open_blocker(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    search_clear(true);
    if (!search_start(sx, sy))
        return false;
    const int32_t target = map_grid_offset_checked(tx, ty);
    bool opened = false;
    search_loop([target](int32_t offset) { return offset == target; },
                [&opened](Frontier &f, int32_t n, int32_t d) {
                    if (route_distance_grid[n] != 0)
                        return false;
                    if (land_routing_grid[n] < 250) {
                        f.append(n, d);
                        return false;
                    }
                    if (!(terrain_grid[n] & OPENABLE_BLOCKER_MASK))
                        return false;
                    edge_grid[n] = 0x40;
                    terrain_set(n, terrain_grid[n] & GROUND_BITS_MASK);
                    bitfields_grid[n] &= 0xf0;
                    opened = true;
                    return true;
                });
    return !opened && target >= 0 && route_distance_grid[target] != 0;
}

bool route_search_usage4(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    return search_to_target<FightCheck::None>(sx, sy, tx, ty, pass_wall);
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
    return search_to_target<FightCheck::None>(sx, sy, tx, ty, pass_usage2_fallback);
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
    return search_nearest<FightCheck::Citizen>(sx, sy, list, count, pass_usage0);
}

int32_t route_nearest_usage1(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    return search_nearest<FightCheck::None>(sx, sy, list, count, pass_usage1);
}

int32_t route_nearest_usage4(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    return search_nearest<FightCheck::None>(sx, sy, list, count, pass_wall);
}

int32_t route_nearest_usage9(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    return search_nearest<FightCheck::Citizen>(sx, sy, list, count, pass_usage9);
}

int32_t route_nearest_usage10(int32_t sx, int32_t sy, const int32_t *list, int32_t count)
{
    return search_nearest<FightCheck::Citizen>(sx, sy, list, count, pass_usage10);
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
    return search_nearest<FightCheck::None>(sx, sy, list, count, pass_usage2_fallback);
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
                [&found](Frontier &f, int32_t n, int32_t d) {
                    const int32_t old = route_distance_grid[n];
                    if (old > 0 || !pass_usage3(n) || closed_by_fight<FightCheck::Citizen>(n))
                        return false;
                    f.append(n, d);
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
} // namespace

int32_t route_grid_neighbour(int32_t offset, int dir)
{
    const DirectionStep step = route_direction_steps[static_cast<std::size_t>(dir)];
    const int32_t gx = offset % MAP_GRID_SIZE + step.dx;
    const int32_t gy = offset / MAP_GRID_SIZE + step.dy;
    if (gx < 0 || gy < 0 || gx >= MAP_GRID_SIZE || gy >= MAP_GRID_SIZE)
        return -1;
    return MAP_GRID_SIZE * gy + gx;
}

int route_step_toward_source(int32_t current, int skip, int dir_step, int toward_source, int32_t *best,
                             int32_t *chosen_offset)
{
    int chosen = -1;
    for (int dir = 0; dir < DIR_COUNT; dir += dir_step) {
        if (dir == skip)
            continue;
        const int32_t n = route_grid_neighbour(current, dir);
        if (n < 0)
            continue;
        // Negative values are marks of list and placement searches, not distances: never a step.
        const int32_t d = route_distance_grid[n];
        if (d <= 0)
            continue;
        if (d < *best || (d == *best && (dir == toward_source || chosen < 0))) {
            *best = d;
            chosen = dir;
            *chosen_offset = n;
        }
    }
    return chosen;
}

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
        int32_t best = distance;
        int32_t chosen_offset = -1;
        const int chosen = route_step_toward_source(current, skip, dir_step, direction_8way(x, y, sx, sy),
                                                    &best, &chosen_offset);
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

void route_distance_grid_clear()
{
    std::memset(route_distance_grid, 0, sizeof(route_distance_grid));
    distance_marks = {};
}
