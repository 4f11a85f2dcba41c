// Writing and reading the largest game the project builds: the stress city on the largest map, filled with
// buildings up to the limit and with its walkers out. The baselines of the same run are a plain implode
// (x_implode) and explode (x_explode) of the same chunk bytes, run in turn with the measured code and timed
// in CPU time of this thread; the game thread's stop for a save is timed against a memcpy (x_memcpy), and
// its longest stop at a month's end while the worker still writes against the same month's end without
// the autosave (x_no_autosave).
#include "app/game_tick.h"
#include "bench/bench_ratio.h"
#include "core/file_io.h"
#include "core/random.h"
#include "core/scratch_buffer.h"
#include "platform/platform.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/chunk_compression.h"
#include "scenario/save_game.h"
#include "sim/game_clock.h"
#include "tests/support/walker_city.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int32_t WARM_UP_TICKS = 600;

void stress_game()
{
    static bool built = false;
    if (built)
        return;
    if (!scratch_buffer)
        scratch_buffer_allocate(0, 0);
    random_seed();
    plat_srand(1);
    walker_city_build_stress();
    // What a mission's start gives a city and a load looks for: the map in the scenario record, the
    // player's city marked with its entry and exit tiles. Without them the file is no game and its read
    // is refused at once.
    scenario_record.map_width = map_view_record.map_width;
    scenario_record.map_height = map_view_record.map_height;
    scenario_record.map_first_tile = map_view_record.map_first_tile;
    scenario_record.map_row_skip = map_view_record.map_row_skip;
    CityRecord &city = city_current();
    city.player_city = 1;
    city.player_city_2 = 1;
    city.entry_offset = map_grid_offset(city.entry_x, city.entry_y);
    city.exit_offset = map_grid_offset(city.exit_x, city.exit_y);
    for (int32_t i = 0; i < WARM_UP_TICKS; i++)
        game_tick();
    built = true;
}

std::vector<uint8_t> saved_bytes()
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    save_game_write_to(out);
    std::fclose(out);
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t *>(buffer),
                               reinterpret_cast<uint8_t *>(buffer) + size);
    std::free(buffer);
    return bytes;
}

// The packed form of every compressed chunk of the game.
struct PackedChunks {
    std::vector<std::vector<uint8_t>> packed;
    std::vector<int32_t> lengths;
};

PackedChunks implode_all(const SaveGameImage &image)
{
    PackedChunks p;
    std::vector<uint8_t> out(CHUNK_MAX_LENGTH);
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++) {
        if (!save_chunk_table[row].compressed)
            continue;
        const std::vector<uint8_t> &bytes = image.rows[row];
        uint32_t crc = 0;
        int32_t packed = 0;
        const int32_t length = static_cast<int32_t>(bytes.size());
        if (!chunk_implode(&crc, &packed, bytes.data(), out.data(), length))
            packed = 0;
        p.packed.emplace_back(out.begin(), out.begin() + packed);
        p.lengths.push_back(length);
    }
    return p;
}

void explode_all(const PackedChunks &p)
{
    std::vector<uint8_t> out(CHUNK_MAX_LENGTH);
    for (size_t i = 0; i < p.packed.size(); i++) {
        uint32_t crc = 0;
        if (!p.packed[i].empty())
            chunk_explode(&crc, p.packed[i].data(), static_cast<int32_t>(p.packed[i].size()), out.data(),
                          p.lengths[i]);
    }
    benchmark::DoNotOptimize(out.data());
}

void BM_SaveGameWriteStressCity(benchmark::State &state)
{
    stress_game();
    SaveGameImage image;
    save_game_snapshot(image);
    size_t bytes = 0;
    bench_against(
        state, "x_implode", [&] { bytes = saved_bytes().size(); },
        [&] { benchmark::DoNotOptimize(implode_all(image).packed.size()); });
    state.counters["file_kb"] = static_cast<double>(bytes) / 1024.0;
    state.counters["buildings"] = static_cast<double>(highest_building_id);
}
BENCHMARK(BM_SaveGameWriteStressCity)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SaveGameReadStressCity(benchmark::State &state)
{
    stress_game();
    std::vector<uint8_t> bytes = saved_bytes();
    SaveGameImage image;
    save_game_snapshot(image);
    const PackedChunks packed = implode_all(image);
    bool read = false;
    bench_against(
        state, "x_explode",
        [&] {
            FILE *in = fmemopen(bytes.data(), bytes.size(), "rb");
            read = save_chunks_read(in);
            std::fclose(in);
            benchmark::DoNotOptimize(read);
        },
        [&] { explode_all(packed); });
    if (!read)
        state.SkipWithError("the stress city's file was refused: the read stopped early");
    state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_SaveGameReadStressCity)->Iterations(10)->Unit(benchmark::kMillisecond);

// The game thread's part of a save of the stress city: the chunks copied for the worker (with the
// temporary file created and the worker started); the packing and the disk are the worker's and are not
// counted, the time being this thread's CPU time. The baseline is a memcpy of the same chunk bytes
// (x_memcpy); game_thread_ms is the stop itself.
void BM_SaveGameStopStressCity(benchmark::State &state)
{
    stress_game();
    SaveGameImage image;
    save_game_snapshot(image);
    std::vector<uint8_t> chunks;
    for (const std::vector<uint8_t> &row : image.rows)
        chunks.insert(chunks.end(), row.begin(), row.end());
    std::vector<uint8_t> copy(chunks.size());
    const std::string path = (std::filesystem::temp_directory_path() / "mervask_bench_stop.sav").string();
    double stopped = 0;
    int64_t saves = 0;
    bench_against(
        state, "x_memcpy",
        [&] {
            const double start = bench_thread_seconds();
            save_game_write_start(path.c_str());
            stopped += bench_thread_seconds() - start;
            saves++;
            save_game_write_finish();
        },
        [&] {
            std::memcpy(copy.data(), chunks.data(), chunks.size());
            benchmark::DoNotOptimize(copy.data());
        });
    std::remove(path.c_str());
    state.counters["game_thread_ms"] = saves ? 1000.0 * stopped / static_cast<double>(saves) : 0.0;
    state.counters["chunks_kb"] = static_cast<double>(chunks.size()) / 1024.0;
}
BENCHMARK(BM_SaveGameStopStressCity)->Iterations(10)->Unit(benchmark::kMillisecond);

// ---- a month's end while the worker still writes ----------------------------------------------------------

// The worker's hold before its rename: a loaded machine (0.5 to 1.2 s and more were seen).
constexpr int32_t HOLD_MS = 300;
std::atomic<bool> hold_released;
std::atomic<bool> worker_holding;

bool worker_held_back()
{
    worker_holding = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(HOLD_MS);
    while (!hold_released && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    worker_holding = false;
    return false;
}

// The longest tick, by the wall clock, of the month's last day through its end (a wait for another thread
// takes none of this thread's CPU time, so only the wall clock sees it).
double longest_tick_through_month_end(bool autosave)
{
    game_day = GAME_DAYS_PER_MONTH - 1;
    game_tick_number = 0;
    settings_record.autosave = autosave ? 1 : 0;
    const int32_t month = game_month;
    double longest = 0;
    while (game_month == month) {
        const auto start = std::chrono::steady_clock::now();
        game_tick();
        longest = std::max(longest,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    settings_record.autosave = 0;
    return longest;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// The month's end of the stress city with the autosave on while the player's save before it is still on
// the worker, held back before its rename for HOLD_MS. longest_stop_ms is the game thread's longest stop
// from the month's last day through its end; x_hold that stop against the worker's hold (a month's end
// that waited for the worker comes near 1); x_no_autosave against the same span's longest tick with the
// autosave off, run in turn. The saves go to a folder of their own, the working folder meanwhile.
void BM_MonthEndWithTheWorkerHeldBack(benchmark::State &state)
{
    stress_game();
    char previous[4096];
    if (!plat_current_folder(previous, sizeof previous))
        previous[0] = 0;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mervask_bench_month_end";
    std::filesystem::create_directories(folder);
    plat_change_folder(folder.c_str());
    start_folder_take();
    std::vector<double> stops;
    std::vector<double> against_plain;
    for (auto _ : state) {
        hold_released = false;
        worker_holding = false;
        save_game_write_interrupt = worker_held_back;
        save_game_write_start("city.sav");
        while (!worker_holding)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const double stop = longest_tick_through_month_end(true);
        hold_released = true;
        save_game_write_finish();
        save_game_write_interrupt = nullptr;
        const double plain = longest_tick_through_month_end(false);
        stops.push_back(stop);
        against_plain.push_back(plain > 0 ? stop / plain : 0);
    }
    plat_change_folder(previous);
    start_folder_take();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["longest_stop_ms"] = 1000.0 * *std::max_element(stops.begin(), stops.end());
    state.counters["x_hold"] = median(stops) / (HOLD_MS / 1000.0);
    state.counters["x_no_autosave"] = median(against_plain);
}
BENCHMARK(BM_MonthEndWithTheWorkerHeldBack)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
