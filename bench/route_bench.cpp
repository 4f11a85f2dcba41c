// Benchmarks of routing: a search and extraction across the largest map, the weighted invader search
// and the whole-map rebuild of the land and non-citizen grids after a placement. Searches are measured
// against textbook searches over the same map and tiles written here (x_bfs, x_heap), the rebuild
// against one plain pass over the grid (x_linear).
#include "bench/bench_ratio.h"
#include "map/map_routing.h"
#include "map/route_search.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "tests/map/map_fixture.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace
{

// The largest map with a road grid every fourth row and column and a one-tile building between, so that
// searches over roads, open land and buildings all have work.
void bench_city_map()
{
    map_fixture_new(MAP_CLASS_226);
    std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
    highest_building_id = 0;
    for (int32_t y = 0; y < 226; y++) {
        for (int32_t x = 0; x < 226; x++) {
            const int32_t o = map_grid_offset(x, y);
            if (terrain_grid[o] & TERRAIN_OFFMAP)
                continue;
            if (x % 4 == 0 || y % 4 == 0) {
                terrain_grid[o] = TERRAIN_ROAD;
            } else if (x % 4 == 2 && y % 4 == 2 && highest_building_id < MAX_BUILDINGS - 1) {
                const int32_t id = ++highest_building_id;
                g_buildings[id].state = BUILDING_STATE_IN_USE;
                g_buildings[id].type = 10;
                g_buildings[id].size = 1;
                building_grid[o] = static_cast<int16_t>(id);
                terrain_grid[o] = TERRAIN_BUILDING;
            }
        }
    }
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
}

// A textbook breadth-first search: a distance array cleared per search, a first-in first-out queue of
// tile coordinates, the four neighbours tested against the 228 x 228 square. Returns the number of
// tiles taken from the queue (the target included when reached).
struct TextbookSearch {
    struct Tile {
        int32_t x, y;
    };
    std::vector<int32_t> distance = std::vector<int32_t>(MAP_GRID_CELLS);
    std::vector<Tile> queue = std::vector<Tile>(MAP_GRID_CELLS);

    template <class Pass> int32_t bfs(int32_t source, int32_t target, Pass pass)
    {
        std::fill(distance.begin(), distance.end(), 0);
        int32_t head = 0;
        int32_t tail = 0;
        queue[tail++] = Tile{source % MAP_GRID_SIZE, source / MAP_GRID_SIZE};
        distance[source] = 1;
        static constexpr int32_t dx[4] = {0, 1, 0, -1};
        static constexpr int32_t dy[4] = {-1, 0, 1, 0};
        while (head < tail) {
            const Tile t = queue[head++];
            const int32_t offset = t.y * MAP_GRID_SIZE + t.x;
            if (offset == target)
                break;
            const int32_t d = distance[offset] + 1;
            for (int32_t k = 0; k < 4; k++) {
                const int32_t nx = t.x + dx[k];
                const int32_t ny = t.y + dy[k];
                if (nx < 0 || ny < 0 || nx >= MAP_GRID_SIZE || ny >= MAP_GRID_SIZE)
                    continue;
                const int32_t n = ny * MAP_GRID_SIZE + nx;
                if (distance[n] == 0 && pass(n)) {
                    distance[n] = d;
                    queue[tail++] = Tile{nx, ny};
                }
            }
        }
        return head;
    }

    // The same search over grid offsets on the bordered grid: the map's edge tiles never pass, so a
    // tile's four neighbours are its offset -228, +1, +228 and -1 without a test of the square's bounds.
    template <class Pass> int32_t bfs_offsets(int32_t source, Pass pass)
    {
        std::fill(distance.begin(), distance.end(), 0);
        int32_t *queued = offsets.data();
        int32_t head = 0;
        int32_t tail = 0;
        queued[tail++] = source;
        distance[source] = 1;
        while (head < tail) {
            const int32_t offset = queued[head++];
            const int32_t d = distance[offset] + 1;
            for (const int32_t n : {offset - MAP_GRID_SIZE, offset + 1, offset + MAP_GRID_SIZE, offset - 1}) {
                if (distance[n] == 0 && pass(n)) {
                    distance[n] = d;
                    queued[tail++] = n;
                }
            }
        }
        return head;
    }
    std::vector<int32_t> offsets = std::vector<int32_t>(MAP_GRID_CELLS);

    // Dijkstra's search on a binary heap with the weighted search's costs: a wall 41 steps, a building
    // 11, open ground, ramps and gates 1, forts and blocked tiles never.
    int32_t dijkstra(int32_t source, int32_t target)
    {
        std::fill(distance.begin(), distance.end(), 0);
        using Entry = std::pair<int32_t, int32_t>; // distance, grid offset
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
        distance[source] = 1;
        heap.push({1, source});
        int32_t taken = 0;
        static constexpr int32_t dx[4] = {0, 1, 0, -1};
        static constexpr int32_t dy[4] = {-1, 0, 1, 0};
        while (!heap.empty()) {
            const auto [d, offset] = heap.top();
            heap.pop();
            if (d != distance[offset])
                continue;
            taken++;
            if (offset == target)
                break;
            const int32_t x = offset % MAP_GRID_SIZE;
            const int32_t y = offset / MAP_GRID_SIZE;
            for (int32_t k = 0; k < 4; k++) {
                const int32_t nx = x + dx[k];
                const int32_t ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= MAP_GRID_SIZE || ny >= MAP_GRID_SIZE)
                    continue;
                const int32_t n = ny * MAP_GRID_SIZE + nx;
                int32_t cost;
                switch (noncitizen_routing_grid[n]) {
                case NONCITIZEN_ROUTE_WALL:
                    cost = 41;
                    break;
                case NONCITIZEN_ROUTE_BUILDING:
                    cost = 11;
                    break;
                case NONCITIZEN_ROUTE_OPEN:
                case NONCITIZEN_ROUTE_RAMP:
                case NONCITIZEN_ROUTE_GATE:
                    cost = 1;
                    break;
                default:
                    continue;
                }
                if (distance[n] == 0 || d + cost < distance[n]) {
                    distance[n] = d + cost;
                    heap.push({d + cost, n});
                }
            }
        }
        return taken;
    }
};

// The passability of carts and of walkers, as the searches of the game test it.
const auto pass_carts = [](int32_t n) { return land_routing_grid[n] <= 2; };
const auto pass_walkers = [](int32_t n) {
    return land_routing_grid[n] <= 4 ||
           (land_routing_grid[n] == LAND_ROUTE_BLOCKED && (terrain_grid[n] & TERRAIN_RUBBLE));
};

// Tiles the last search took from its queue: everything before the head, and the head itself when the
// search stopped at its target.
int32_t tiles_taken(int32_t target)
{
    const int32_t before_head = route_queue_head;
    return route_queue_head != route_queue_tail && route_queue[route_queue_head] == target ? before_head + 1
                                                                                           : before_head;
}

void BM_RouteSearchAcrossTheMap(benchmark::State &state)
{
    bench_city_map();
    TextbookSearch textbook;
    const int32_t source = map_grid_offset(113, 0);
    const int32_t target = map_grid_offset(113, 224);
    route_search_usage1(113, 0, 113, 224);
    const int32_t tiles = tiles_taken(target);
    if (textbook.bfs(source, target, pass_carts) != tiles)
        state.SkipWithError("the textbook search takes other tiles");
    bench_against(
        state, "x_bfs",
        [] {
            bool found = route_search_usage1(113, 0, 113, 224);
            benchmark::DoNotOptimize(found);
            int32_t steps = route_extract_path(4, 1, 113, 0, 113, 224);
            benchmark::DoNotOptimize(steps);
        },
        [&] { benchmark::DoNotOptimize(textbook.bfs(source, target, pass_carts)); });
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_RouteSearchAcrossTheMap);

void BM_FloodWholeMapOpenLand(benchmark::State &state)
{
    bench_city_map();
    TextbookSearch textbook;
    const int32_t source = map_grid_offset(113, 0);
    route_search_usage0(113, 0, -2, -2);
    const int32_t tiles = tiles_taken(-1);
    if (textbook.bfs(source, -1, pass_walkers) != tiles)
        state.SkipWithError("the textbook search takes other tiles");
    bench_against(
        state, "x_bfs",
        [] {
            bool found = route_search_usage0(113, 0, -2, -2);
            benchmark::DoNotOptimize(found);
        },
        [&] { benchmark::DoNotOptimize(textbook.bfs(source, -1, pass_walkers)); });
    // The stronger baseline: the same flood over grid offsets, as the game's search walks them.
    if (textbook.bfs_offsets(source, pass_walkers) != tiles)
        state.SkipWithError("the search over grid offsets takes other tiles");
    bench_ratio(
        state, "x_bfs_offsets",
        [] {
            bool found = route_search_usage0(113, 0, -2, -2);
            benchmark::DoNotOptimize(found);
        },
        [&] { benchmark::DoNotOptimize(textbook.bfs_offsets(source, pass_walkers)); });
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_FloodWholeMapOpenLand);

void BM_WeightedInvaderSearch(benchmark::State &state)
{
    bench_city_map();
    TextbookSearch textbook;
    const int32_t source = map_grid_offset(113, 0);
    const int32_t target = map_grid_offset(113, 224);
    bench_against(
        state, "x_heap",
        [] {
            bool found = route_search_usage2(113, 0, 113, 224, 0, ROUTE_STEP_LIMIT_PLANNER);
            benchmark::DoNotOptimize(found);
        },
        [&] { benchmark::DoNotOptimize(textbook.dijkstra(source, target)); });
    state.counters["tiles"] = tiles_taken(target);
}
BENCHMARK(BM_WeightedInvaderSearch);

// The least a rebuild does: one pass reading each tile's terrain word and writing both routing bytes.
void linear_routing_pass()
{
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        const uint32_t t = terrain_grid[o];
        land_routing_grid[o] = static_cast<uint8_t>(t & TERRAIN_ROAD ? 0 : 4);
        noncitizen_routing_grid[o] = static_cast<uint8_t>(t & TERRAIN_BUILDING ? 1 : 0);
    }
}

void BM_RoutingGridsWholeMapRebuild(benchmark::State &state)
{
    bench_city_map();
    bench_against(
        state, "x_linear",
        [] {
            map_routing_update_land_all();
            map_routing_update_noncitizen_all();
            benchmark::DoNotOptimize(land_routing_grid[MAP_GRID_CELLS / 2]);
        },
        [] {
            linear_routing_pass();
            benchmark::DoNotOptimize(land_routing_grid[MAP_GRID_CELLS / 2]);
        });
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
}
BENCHMARK(BM_RoutingGridsWholeMapRebuild);

} // namespace
