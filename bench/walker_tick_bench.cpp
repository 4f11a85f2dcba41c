// Whole game ticks of the stress city: the largest map filled with houses, roads and service buildings up
// to the building limit, with its walkers on the roads. One iteration is one game day (51 ticks), each
// tick timed on its own, then the baseline: floods of the whole land grid, as many as the day has ticks.
// Every time is CPU time of this thread. Counters: avg_tick_us, max_tick_us (the slowest single tick of
// all the days run, wherever in the day it fell, month ends included), day_max_us (the median over the
// days of each day's slowest tick: what a day costs at worst, without one odd day or the month end), and
// x_bfs (the average tick over one flood; the median of the days' ratios, each day beside its own
// floods).
#include "app/game_tick.h"
#include "bench/bench_ratio.h"
#include "core/random.h"
#include "map/route_search.h"
#include "platform/platform.h"
#include "sim/game_clock.h"
#include "tests/support/walker_city.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace
{

// Ticks run before timing, so that the walkers are out and the roads busy.
constexpr int32_t WARM_UP_TICKS = 600;

void whole_map_flood()
{
    bool found = route_search_usage0(map_view_record.map_width / 2, map_view_record.map_height / 2, -2, -2);
    benchmark::DoNotOptimize(found);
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
    double ticks_seconds = 0;
    double slowest = 0;
    int64_t ticks = 0;
    std::vector<double> ratios;
    std::vector<double> day_slowest;
    for (auto _ : state) {
        const double day_start = bench_thread_seconds();
        double before = day_start;
        double day_max = 0;
        for (int32_t t = 0; t < GAME_TICKS_PER_DAY; t++) {
            game_tick();
            const double after = bench_thread_seconds();
            day_max = std::max(day_max, after - before);
            before = after;
        }
        slowest = std::max(slowest, day_max);
        day_slowest.push_back(day_max);
        const double day = before - day_start;
        for (int32_t i = 0; i < GAME_TICKS_PER_DAY; i++)
            whole_map_flood();
        const double floods = bench_thread_seconds() - before;
        ticks_seconds += day;
        ticks += GAME_TICKS_PER_DAY;
        if (floods > 0)
            ratios.push_back(day / floods);
    }
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                         ratios.end());
        state.counters["x_bfs"] = ratios[ratios.size() / 2];
    }
    state.counters["avg_tick_us"] = ticks_seconds / static_cast<double>(ticks ? ticks : 1) * 1e6;
    state.counters["max_tick_us"] = slowest * 1e6;
    if (!day_slowest.empty()) {
        std::nth_element(day_slowest.begin(),
                         day_slowest.begin() + static_cast<std::ptrdiff_t>(day_slowest.size() / 2),
                         day_slowest.end());
        state.counters["day_max_us"] = day_slowest[day_slowest.size() / 2] * 1e6;
    }
    state.counters["buildings"] = static_cast<double>(highest_building_id);
    state.counters["figures"] = static_cast<double>(figures);
}
// 40 days, so that every tick of the day's schedule runs 40 times.
BENCHMARK(BM_GameTickStressCity)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
