// Benchmarks of the map core: the daily whole-map desirability recompute and a footprint add/remove cycle.
#include "map/building_footprint.h"
#include "map/desirability.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "sim/building_model.h"
#include "tests/map/map_fixture.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace
{

// A city of about 3000 buildings of sizes 1 to 4 spread over the largest map, plus parks and rubble.
void bench_fill_city()
{
    std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
    for (int32_t t = 0; t < BUILDING_MODEL_ROWS; t++)
        g_building_models[t] =
            BuildingModel{0, (t % 13) - 4, (t % 3) - 1, 1 + t % 2, 2 + t % 5, 0, 0, 0, 0, 0};
    int32_t id = 1;
    for (int32_t y = 10; y < 216 && id < MAX_BUILDINGS - 1; y += 4) {
        for (int32_t x = 10; x < 216 && id < MAX_BUILDINGS - 1; x += 4, id++) {
            Building &b = g_buildings[id];
            b.state = BUILDING_STATE_IN_USE;
            b.type = static_cast<int16_t>(10 + id % 200);
            b.size = static_cast<uint8_t>(1 + id % 4);
            b.x = static_cast<int16_t>(x);
            b.y = static_cast<int16_t>(y);
            b.grid_offset = map_grid_offset(x, y);
        }
    }
    highest_building_id = id - 1;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o += 37) {
        if (!map_offset_is_offmap(o))
            terrain_grid[o] |= (o & 1) ? TERRAIN_PARK : TERRAIN_RUBBLE;
    }
}

void BM_DesirabilityRecomputeWholeMap(benchmark::State &state)
{
    map_fixture_new(MAP_CLASS_226);
    bench_fill_city();
    for (auto _ : state) {
        desirability_from_buildings();
        desirability_from_terrain();
        benchmark::DoNotOptimize(desirability_grid[MAP_GRID_CELLS / 2]);
    }
    state.counters["buildings"] = highest_building_id;
}
BENCHMARK(BM_DesirabilityRecomputeWholeMap)->Unit(benchmark::kMicrosecond);

void BM_FootprintAddRemove(benchmark::State &state)
{
    map_fixture_new(MAP_CLASS_226);
    std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
    int32_t size = static_cast<int32_t>(state.range(0));
    Building &b = g_buildings[1];
    b.state = BUILDING_STATE_IN_USE;
    b.type = 60;
    b.size = static_cast<uint8_t>(size);
    b.x = 100;
    b.y = 100;
    b.grid_offset = map_grid_offset(100, 100);
    for (auto _ : state) {
        map_building_tiles_add(1, 100, 100, size, size, 4000, TERRAIN_BUILDING);
        map_building_tiles_remove(1, 100, 100);
        benchmark::DoNotOptimize(terrain_grid[b.grid_offset]);
    }
}
BENCHMARK(BM_FootprintAddRemove)->Arg(1)->Arg(3)->Arg(6);

} // namespace
