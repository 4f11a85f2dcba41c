// One full game tick of the stress city: the largest map filled with houses, roads and service
// buildings up to the building limit, with its walkers on the roads. The baseline of the same run is one
// flood of the whole land grid (x_bfs).
#include "app/game_tick.h"
#include "core/random.h"
#include "map/route_search.h"
#include "platform/platform.h"
#include "tests/support/walker_city.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{

// Ticks run before timing, so that the walkers are out and the roads busy.
constexpr int32_t WARM_UP_TICKS = 600;

double seconds_of_whole_map_flood()
{
    const auto start = std::chrono::steady_clock::now();
    constexpr int32_t runs = 20;
    for (int32_t i = 0; i < runs; i++) {
        bool found =
            route_search_usage0(map_view_record.map_width / 2, map_view_record.map_height / 2, -2, -2);
        benchmark::DoNotOptimize(found);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void BM_GameTickStressCity(benchmark::State &state)
{
    random_seed();
    plat_srand(1);
    walker_city_build_stress();
    for (int32_t i = 0; i < WARM_UP_TICKS; i++)
        game_tick();
    int64_t figures = 0;
    for (const Figure &f : figure_array)
        figures += f.state != FIGURE_STATE_FREE;
    const auto start = std::chrono::steady_clock::now();
    int64_t ticks = 0;
    for (auto _ : state) {
        game_tick();
        ticks++;
    }
    const double tick_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(ticks ? ticks : 1);
    state.counters["avg_tick_us"] = tick_seconds * 1e6;
    state.counters["x_bfs"] = tick_seconds / seconds_of_whole_map_flood();
    state.counters["buildings"] = static_cast<double>(highest_building_id);
    state.counters["figures"] = static_cast<double>(figures);
}
BENCHMARK(BM_GameTickStressCity)->Iterations(2040)->Unit(benchmark::kMicrosecond);

} // namespace
