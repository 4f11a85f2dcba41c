// Benchmarks of routing: a search and extraction across the largest map, the weighted invader search
// and the whole-map rebuild of the land and non-citizen grids after a placement.
#include "map/map_routing.h"
#include "map/route_search.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "tests/map/map_fixture.h"

#include <benchmark/benchmark.h>
#include <cstring>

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

void BM_RouteSearchAcrossTheMap(benchmark::State &state)
{
    bench_city_map();
    for (auto _ : state) {
        bool found = route_search_usage1(113, 0, 113, 224);
        benchmark::DoNotOptimize(found);
        int32_t steps = route_extract_path(4, 1, 113, 0, 113, 224);
        benchmark::DoNotOptimize(steps);
    }
}
BENCHMARK(BM_RouteSearchAcrossTheMap);

void BM_FloodWholeMapOpenLand(benchmark::State &state)
{
    bench_city_map();
    for (auto _ : state) {
        bool found = route_search_usage0(113, 0, -2, -2);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FloodWholeMapOpenLand);

void BM_WeightedInvaderSearch(benchmark::State &state)
{
    bench_city_map();
    for (auto _ : state) {
        bool found = route_search_usage2(113, 0, 113, 224, 0, ROUTE_STEP_LIMIT_PLANNER);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_WeightedInvaderSearch);

void BM_RoutingGridsWholeMapRebuild(benchmark::State &state)
{
    bench_city_map();
    for (auto _ : state) {
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        benchmark::DoNotOptimize(land_routing_grid[MAP_GRID_CELLS / 2]);
    }
}
BENCHMARK(BM_RoutingGridsWholeMapRebuild);

} // namespace
