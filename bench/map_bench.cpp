// Benchmarks of the map core: the daily whole-map desirability recompute and a footprint add/remove cycle,
// each against a plain pass over the tiles it writes (x_linear), and a house placed on the largest map
// far from water and reeds against one plain pass over the map's terrain (x_linear).
#include "bench/bench_ratio.h"
#include "map/building_footprint.h"
#include "map/desirability.h"
#include "map/map_rings.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "tests/map/map_fixture.h"
#include "tests/support/walker_city.h"

#include <algorithm>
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

// Ring tiles a source of size s at (x, y) writes with a schedule of this range.
int64_t ring_tiles(int32_t x, int32_t y, int32_t s, int32_t range)
{
    int64_t tiles = 0;
    for (int32_t k = 1; k <= std::clamp(range, 0, DESIRABILITY_MAX_RANGE); k++)
        for (int32_t i = 0; i < map_ring_size(s, k); i++)
            tiles += map_ring_tile_outside(x, y, s, k, i) ? 0 : 1;
    return tiles;
}

// Clamped ring-tile writes of one recompute of the bench city: every building in use, then every park,
// plaza and rubble tile.
int64_t recompute_ring_writes()
{
    int64_t writes = 0;
    for (int32_t id = 1; id <= highest_building_id; id++) {
        const Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_IN_USE)
            writes += ring_tiles(b.x, b.y, b.size, building_model_get(b.type).desirability_range);
    }
    for (int32_t y = 0; y < map_view_record.map_height; y++) {
        for (int32_t x = 0; x < map_view_record.map_width; x++) {
            const int32_t o = map_grid_offset(x, y);
            if (bitfields_grid[o] & 0x80)
                continue; // the bench city has no plazas
            if (terrain_grid[o] & TERRAIN_PARK)
                writes += ring_tiles(x, y, 1, building_model_get(39).desirability_range);
            else if (terrain_grid[o] & TERRAIN_RUBBLE)
                writes += ring_tiles(x, y, 1, 2);
        }
    }
    return writes;
}

// The plain clamped add: `writes` tiles in grid order, each clamped to -100..100 like a ring write.
void linear_clamped_add(int64_t writes)
{
    int32_t value = 7;
    for (int64_t left = writes; left > 0; left -= MAP_GRID_CELLS, value = -value) {
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(left, MAP_GRID_CELLS));
        for (int32_t o = 0; o < n; o++)
            desirability_grid[o] = static_cast<int8_t>(std::clamp(desirability_grid[o] + value, -100, 100));
    }
}

void BM_DesirabilityRecomputeWholeMap(benchmark::State &state)
{
    map_fixture_new(MAP_CLASS_226);
    bench_fill_city();
    const int64_t writes = recompute_ring_writes();
    bench_against(
        state, "x_linear",
        [] {
            desirability_from_buildings();
            desirability_from_terrain();
            benchmark::DoNotOptimize(desirability_grid[MAP_GRID_CELLS / 2]);
        },
        [writes] {
            linear_clamped_add(writes);
            benchmark::DoNotOptimize(desirability_grid[MAP_GRID_CELLS / 2]);
        });
    state.counters["buildings"] = highest_building_id;
    state.counters["ring_writes"] = static_cast<double>(writes);
}
BENCHMARK(BM_DesirabilityRecomputeWholeMap)->Unit(benchmark::kMicrosecond);

// The plain pass over a footprint: the grids a placement writes set on every tile, then cleared.
void linear_footprint_pass(int32_t size)
{
    const int32_t base = map_grid_offset(100, 100);
    for (int32_t i = 0; i < size; i++) {
        for (int32_t j = 0; j < size; j++) {
            const int32_t o = base + i * MAP_GRID_SIZE + j;
            terrain_grid[o] |= TERRAIN_BUILDING;
            building_grid[o] = 1;
            bitfields_grid[o] = static_cast<uint8_t>(size);
            image_grid[o] = 4000;
            edge_grid[o] = static_cast<uint8_t>(8 * i + j);
        }
    }
    for (int32_t i = 0; i < size; i++) {
        for (int32_t j = 0; j < size; j++) {
            const int32_t o = base + i * MAP_GRID_SIZE + j;
            terrain_grid[o] &= ~static_cast<uint32_t>(TERRAIN_BUILDING);
            building_grid[o] = 0;
            bitfields_grid[o] = 0;
            image_grid[o] = 0;
            edge_grid[o] = 0x40;
        }
    }
}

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
    bench_against(
        state, "x_linear",
        [&] {
            map_building_tiles_add(1, 100, 100, size, size, 4000, TERRAIN_BUILDING);
            map_building_tiles_remove(1, 100, 100);
            benchmark::DoNotOptimize(terrain_grid[b.grid_offset]);
        },
        [&] {
            linear_footprint_pass(size);
            benchmark::DoNotOptimize(terrain_grid[b.grid_offset]);
        });
}
BENCHMARK(BM_FootprintAddRemove)->Arg(1)->Arg(3)->Arg(6);

// A house made and deleted again on the largest map, where no water or reeds lie anywhere: its health
// set-up asks for the distance to the nearest of each. The baseline is one plain pass over the map's
// terrain words, what a search over the whole map costs at the least.
void BM_HouseCreatedFarFromWater(benchmark::State &state)
{
    walker_city_reset(MAP_CLASS_226);
    int32_t k = 0;
    bench_against(
        state, "x_linear",
        [&k] {
            const int32_t x = 20 + k % 180;
            const int32_t y = 20 + (k / 180) % 180;
            k++;
            const int32_t id = building_create(CITY_PLAYER, BUILD_HOUSE1, x, y, 1, 0);
            benchmark::DoNotOptimize(id);
            building_delete(id);
        },
        [] {
            uint32_t any = 0;
            for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
                any |= terrain_grid[o] & (TERRAIN_WATER | TERRAIN_REEDS);
            benchmark::DoNotOptimize(any);
        });
}
// A fixed count: the baseline costs many houses, and the ratio rounds run it as often as the body.
BENCHMARK(BM_HouseCreatedFarFromWater)->Iterations(5000);

} // namespace
