// Benchmarks of the platform layer's hot helpers: the rand stand-in against the same generator step
// written inline (x_lcg), and the DCL expansion against a memcpy of its output (x_memcpy).
#include "bench/bench_ratio.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

static void BM_PlatRand(benchmark::State &state)
{
    plat_srand(1);
    uint32_t inline_state = 1;
    bench_against(
        state, "x_lcg", [] { benchmark::DoNotOptimize(plat_rand()); },
        [&inline_state] {
            inline_state = inline_state * 214013u + 2531011u;
            benchmark::DoNotOptimize(static_cast<int32_t>((inline_state >> 16) & 0x7FFF));
        });
}
BENCHMARK(BM_PlatRand);

// A saved game's largest chunks are exploded whole on every load.
static void BM_PlatDclExplode(benchmark::State &state)
{
    std::vector<uint8_t> plain(static_cast<size_t>(state.range(0)));
    plat_srand(3);
    for (size_t i = 0; i < plain.size(); i++)
        plain[i] = static_cast<uint8_t>(i % 7 == 0 ? plat_rand() : i / 64);
    std::vector<uint8_t> packed(plain.size() * 2 + 64);
    int32_t packed_size = plat_dcl_implode(plain.data(), static_cast<int32_t>(plain.size()), packed.data(),
                                           static_cast<int32_t>(packed.size()), PLAT_DCL_BINARY, 4096);
    std::vector<uint8_t> out(plain.size());
    bench_against(
        state, "x_memcpy",
        [&] {
            benchmark::DoNotOptimize(
                plat_dcl_explode(packed.data(), packed_size, out.data(), static_cast<int32_t>(out.size())));
        },
        [&] { std::memcpy(out.data(), plain.data(), plain.size()); });
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlatDclExplode)->Arg(51984)->Arg(207936);
