// The city frame benchmark: one full frame of the city view at 1024 x 768 over the busiest part of the
// largest map (the test scene crowded with houses and walkers, on the demo pictures), beside a memcpy of
// the same back buffer (the "x_memcpy" counter is the frame time divided by the memcpy time).
#include "app/frame.h"
#include "cityview/city_view.h"
#include "cityview/minimap.h"
#include "cityview/view_hotkeys.h"
#include "core/file_io.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "shell/anim_timers.h"
#include "shell/display_state.h"
#include "sim/city_coverage.h"
#include "tests/cityview/city_scene.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int32_t SCREEN_W = 1024;
constexpr int32_t SCREEN_H = 768;
constexpr size_t FRAME_PIXELS = static_cast<size_t>(SCREEN_W) * SCREEN_H;

struct CityBench {
    std::filesystem::path folder;
    std::vector<uint16_t> back_buffer = std::vector<uint16_t>(FRAME_PIXELS);
    std::vector<uint16_t> memcpy_source = std::vector<uint16_t>(FRAME_PIXELS, 0x3DEF);
    std::vector<uint8_t> scratch = std::vector<uint8_t>(2 * FRAME_PIXELS * 2);
    bool ready = false;

    ~CityBench()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

CityBench &city_bench()
{
    static CityBench b;
    if (b.ready)
        return b;
    // The archives are read from "data\" under the working folder.
    b.folder = std::filesystem::temp_directory_path() / ("mervask_city_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(b.folder);
    std::filesystem::current_path(b.folder);
    start_folder_take();
    b.ready = city_scene_load_sprites(b.folder.string());
    image_scratch_set(b.scratch.data(), static_cast<int32_t>(b.scratch.size()));
    display_state.width = SCREEN_W;
    display_state.height = SCREEN_H;
    city_scene_build(MAP_CLASS_226, 600);
    city_scene_crowd(16);
    city_scene_view(SCREEN_W, 0);
    view_scrolling = 0;
    frame_time_ms = 1000;
    anim_timers_reset();
    return b;
}

double memcpy_seconds_per_frame(CityBench &b, int64_t iterations)
{
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < iterations; i++) {
        std::memcpy(b.back_buffer.data(), b.memcpy_source.data(), FRAME_PIXELS * 2);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / static_cast<double>(iterations);
}

void BM_CityFrame(benchmark::State &state)
{
    CityBench &b = city_bench();
    if (!b.ready) {
        state.SkipWithError("the demo archives could not be written or loaded");
        return;
    }
    draw_state_set_buffer(b.back_buffer.data(), SCREEN_W, SCREEN_H);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // 16 ms a frame: the water and the buildings animate as they do in play.
        frame_time_ms += 16;
        anim_timers_update();
        city_view_draw();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double frame = took.count() / static_cast<double>(state.iterations());
    state.counters["x_memcpy"] = frame / memcpy_seconds_per_frame(b, state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FRAME_PIXELS * 2));
}
BENCHMARK(BM_CityFrame);

// The same frame under an information overlay (the argument is its id), with the minimap drawn beside it:
// the problems overlay recomputes every building's flags, the water and desirability overlays draw their
// own tiles, the others flatten buildings and raise columns.
void BM_OverlayFrame(benchmark::State &state)
{
    CityBench &b = city_bench();
    if (!b.ready) {
        state.SkipWithError("the demo archives could not be written or loaded");
        return;
    }
    draw_state_set_buffer(b.back_buffer.data(), SCREEN_W, SCREEN_H);
    for (int32_t type = 0; type < BUILDING_COUNT_TYPES; type++)
        building_working_by_type[type] = 1;
    overlay_id = static_cast<int32_t>(state.range(0));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame_time_ms += 16;
        anim_timers_update();
        city_view_draw();
        minimap_draw(SCREEN_W - 149, 59, 73, 111);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    overlay_id = 0;
    const double frame = took.count() / static_cast<double>(state.iterations());
    state.counters["x_memcpy"] = frame / memcpy_seconds_per_frame(b, state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FRAME_PIXELS * 2));
}
BENCHMARK(BM_OverlayFrame)->Arg(8)->Arg(26)->Arg(30)->Arg(44);

} // namespace
