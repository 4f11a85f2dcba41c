// Baseline counters: each benchmark reports, beside its own time, the ratio of its time to a baseline
// run in the same process (x_memcpy, x_bfs, x_heap, x_linear ...), so that figures from a shared or
// noisy machine can be compared.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <ctime>
#include <vector>

// Seconds of CPU time this thread has used: time spent waiting for a core does not count.
inline double bench_thread_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The ratio alone, after the benchmark loop has run: rounds that each run body and then baseline the
// same number of times, timed in thread CPU time; state.counters[name] is the median of the rounds'
// (time of body) / (time of baseline). Interleaving keeps a change of load on the machine from falling
// on one side only. A benchmark may measure its body against more than one baseline this way.
template <class Body, class Baseline>
void bench_ratio(benchmark::State &state, const char *name, Body &&body, Baseline &&baseline)
{
    constexpr int64_t ROUNDS = 7;
    const int64_t per_round = std::max<int64_t>(1, static_cast<int64_t>(state.iterations()) / ROUNDS);
    std::vector<double> ratios;
    for (int64_t round = 0; round < ROUNDS; round++) {
        const double start = bench_thread_seconds();
        for (int64_t i = 0; i < per_round; i++) {
            body();
            benchmark::ClobberMemory();
        }
        const double middle = bench_thread_seconds();
        for (int64_t i = 0; i < per_round; i++) {
            baseline();
            benchmark::ClobberMemory();
        }
        const double end = bench_thread_seconds();
        if (end > middle)
            ratios.push_back((middle - start) / (end - middle));
    }
    if (ratios.empty())
        return;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                     ratios.end());
    state.counters[name] = ratios[ratios.size() / 2];
}

// Runs body in the benchmark loop, then measures its ratio to baseline (bench_ratio).
template <class Body, class Baseline>
void bench_against(benchmark::State &state, const char *name, Body &&body, Baseline &&baseline)
{
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    bench_ratio(state, name, body, baseline);
}
