// The whole program on the demo tree, as a player leaves it: a demo map started from the new-game list,
// the city screen shown and the game paused, the view moved over the river (its water moves a step every
// 61 ms, and each step is drawn and shown; the game opens on the road's bend, above the river). Headless, or
// in a real window when DISPLAY names a display (game_width: the game's frame; window_width: the window it is
// stretched to). The message loop runs on the real clock; over a few seconds of that the process's CPU time
// is measured against the time that passed (cpu_share_pct, the share of one core; the game runs on one
// thread, the audio driver may add one: game_thread_pct is the game's thread alone). The start-up videos are
// left out of the tree, so the run goes straight on to the title picture.
#include "app/app_main.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "core/file_io.h"
#include "core/log.h"
#include "platform/platform.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "shell/display_state.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/new_game_script.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{

constexpr const char *DEMO_MAP = "River Bend";
// Frames on the paused city before measuring (the screen settles, the first redraws are done), and the
// measured time.
constexpr int32_t SETTLE_FRAMES = 40;
constexpr double MEASURED_SECONDS = 4.0;

double process_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double thread_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wall_seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct PausedRun {
    NewGameScript start;
    int32_t step = 0;
    int32_t settle = 0;
    double cpu_start = 0;
    double thread_start = 0;
    double wall_start = 0;
    double share = -1;
    double thread_share = -1;
    int64_t frames = 0;
    int32_t game_width = 0;   // the game's frame, drawn at its size
    int32_t window_width = 0; // and the window it is stretched to
};
PausedRun run;

void close_program()
{
    PlatMessage close{};
    close.type = PLAT_MSG_CLOSE;
    plat_post_message(close);
}

void frame_hook()
{
    PausedRun &r = run;
    switch (r.step) {
    case 0: // the title picture, the main menu and the new-game list, until the map's city shows
        if (!new_game_script_step(r.start, DEMO_MAP))
            return;
        // The city: its opening message closed, the game paused, the view on a fishing point of the river.
        settings_record.message_flash_always = 1;
        current_screen_id = 1;
        screen_redraw_request = 1;
        settings_record.paused = 1;
        city_camera_on(scenario_record.fishing_points_x[0], scenario_record.fishing_points_y[0]);
        r.step++;
        return;
    case 1:
        if (++r.settle < SETTLE_FRAMES)
            return;
        r.cpu_start = process_cpu_seconds();
        r.thread_start = thread_cpu_seconds();
        r.wall_start = wall_seconds();
        r.frames = 0;
        r.step++;
        return;
    case 2: {
        r.frames++;
        const double wall = wall_seconds() - r.wall_start;
        if (wall < MEASURED_SECONDS)
            return;
        r.game_width = display_state.width;
        r.window_width = display_state.window_rect.width;
        r.share = (process_cpu_seconds() - r.cpu_start) / wall;
        r.thread_share = (thread_cpu_seconds() - r.thread_start) / wall;
        r.frames = static_cast<int64_t>(r.frames / wall);
        close_program();
        r.step++;
        return;
    }
    default:
        return;
    }
}

// A fresh working folder holding the demo tree without its videos; the lock files in a folder beside it.
struct RunFolder {
    std::filesystem::path previous;
    std::filesystem::path folder;
    bool ready = false;

    RunFolder()
    {
        previous = std::filesystem::current_path();
        folder =
            std::filesystem::temp_directory_path() / ("mervask_paused_bench_" + std::to_string(getpid()));
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        std::filesystem::create_directories(folder, error);
        std::filesystem::create_directories(folder.string() + "_locks", error);
        if (error || demo_tree_copy_to(folder) != 0)
            return;
        std::filesystem::remove_all(folder / "smk", error);
        plat_instance_lock_folder_set((folder.string() + "_locks").c_str());
        std::filesystem::current_path(folder);
        start_folder_take();
        log_started = 0;
        ready = true;
    }
    ~RunFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        start_folder[0] = '\0';
        log_started = 0;
        plat_instance_lock_folder_set(nullptr);
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::remove_all(folder.string() + "_locks", ignored);
    }
};

void BM_PausedCityCpuShare(benchmark::State &state)
{
    // Headless unless a display is named: with DISPLAY set the city is shown in a real window.
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RunFolder folder;
    if (!folder.ready) {
        state.SkipWithError("the demo tree could not be written");
        return;
    }
    for (auto _ : state) {
        run = PausedRun{};
        app_frame_hook = frame_hook;
        const int exit_code = app_main();
        app_frame_hook = nullptr;
        benchmark::DoNotOptimize(exit_code);
    }
    if (run.share < 0) {
        state.SkipWithError("the run did not reach a paused city");
        return;
    }
    state.counters["cpu_share_pct"] = 100 * run.share;
    state.counters["game_thread_pct"] = 100 * run.thread_share;
    state.counters["frames_per_s"] = static_cast<double>(run.frames);
    state.counters["game_width"] = run.game_width;
    state.counters["window_width"] = run.window_width;
}
BENCHMARK(BM_PausedCityCpuShare)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
