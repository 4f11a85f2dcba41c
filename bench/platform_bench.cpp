// Benchmarks of the platform layer's hot helpers.
#include "platform/platform.h"

#include <benchmark/benchmark.h>

static void BM_PlatRand(benchmark::State &state)
{
    plat_srand(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(plat_rand());
}
BENCHMARK(BM_PlatRand);
