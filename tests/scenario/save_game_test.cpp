// Saved games: a played demo map saves, loads and saves again to the same bytes; every chunk reads back as
// written; a failed write keeps the old file and a failed load keeps the running game; older files are
// converted at their version thresholds; the job animations keep their path kinds; a save written on the
// worker is the same bytes, and whatever reads saved games waits for it.
#include "app/game_tick.h"
#include "cityview/camera.h"
#include "core/random.h"
#include "gfx/message_box.h"
#include "map/view_rotation.h"
#include "platform/platform.h"
#include "platform/platform_files.h"
#include "records/ambient_channel.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_message_record.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/flood_state.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/saved_values.h"
#include "records/scenario_event.h"
#include "records/settings_record.h"
#include "records/trader_stats.h"
#include "records/worker_animation.h"
#include "scenario/campaign.h"
#include "scenario/chunk_compression.h"
#include "scenario/file_lists.h"
#include "scenario/load_rebuild.h"
#include "scenario/mission_start.h"
#include "scenario/save_game.h"
#include "screens/continue_menu.h"
#include "screens/file_dialog.h"
#include "sim/city_message.h"
#include "sim/fire.h"
#include "sim/game_clock.h"
#include "sim/health.h"
#include "sim/model_files.h"
#include "tests/support/chunk_rows.h"
#include "tests/support/city_warnings.h"
#include "tests/support/custom_map_settings.h"
#include "tests/support/demo_tree_test.h"
#include "tests/support/walker_city.h"
#include "tools/demo_maps.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <strings.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace
{

int32_t message_boxes;

std::string box_texts;

int32_t count_box(const char *title, const char *text, int32_t)
{
    message_boxes++;
    box_texts += std::string(title ? title : "") + ": " + (text ? text : "") + "\n";
    return 0;
}

std::vector<uint8_t> file_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void file_put(const std::string &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The chunks of a saved game in memory; false when they cannot be read, or (judged) make no game.
bool image_of(const std::vector<uint8_t> &bytes, SaveGameImage &image, bool judged = true)
{
    FILE *f = fmemopen(const_cast<uint8_t *>(bytes.data()), bytes.size(), "rb");
    if (!f)
        return false;
    bool shown = false;
    const bool read =
        judged ? save_game_read(f, image, "test bytes") : save_game_decode(f, image, "test bytes", &shown);
    std::fclose(f);
    return read;
}

// The rows whose bytes differ between two images.
std::vector<int32_t> differing_rows(const SaveGameImage &a, const SaveGameImage &b)
{
    std::vector<int32_t> rows;
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
        if (a.rows[row] != b.rows[row])
            rows.push_back(row);
    return rows;
}

// Each differing row with its first differing byte: "row@offset ".
std::string rows_text(const std::vector<int32_t> &rows, const SaveGameImage &a, const SaveGameImage &b)
{
    std::string text;
    for (int32_t row : rows) {
        size_t at = 0;
        while (at < a.rows[row].size() && at < b.rows[row].size() && a.rows[row][at] == b.rows[row][at])
            at++;
        text += std::to_string(row) + "@" + std::to_string(at) + " ";
    }
    return text;
}

// A saved game written from the rows of an image, with a table of the writer's own (its rows compressed or
// not as the table says): how older programs wrote their files. Packed rows listed in absent are written
// as the bare word 0, the form that stands for a chunk of zeros.
std::vector<uint8_t> file_from_rows(const SaveGameImage &image, const SaveChunkDescriptor *table,
                                    const std::vector<int32_t> &absent = {})
{
    return chunk_file_from_rows(image.rows, SAVE_CHUNK_COUNT, table, absent);
}

void put_i32(std::vector<uint8_t> &bytes, int32_t value)
{
    bytes.assign(4, 0);
    std::memcpy(bytes.data(), &value, 4);
}

// A building of the type in use at (x, y) on open land (meadow and groundwater allowed); 0 when the land
// is taken.
int32_t place(int32_t type, int32_t x, int32_t y)
{
    constexpr uint32_t open_land = TERRAIN_GROUNDWATER | TERRAIN_MEADOW | TERRAIN_WATER_SUPPLY_REACH;
    const int32_t size = building_properties_get(type).size;
    for (int32_t dy = 0; dy < size; dy++)
        for (int32_t dx = 0; dx < size; dx++) {
            const int32_t o = map_grid_offset_checked(x + dx, y + dy);
            if (o < 0 || !map_tile_in_rect(x + dx, y + dy) || (terrain_grid[o] & ~open_land))
                return 0;
        }
    for (int32_t dy = 0; dy < size; dy++)
        for (int32_t dx = 0; dx < size; dx++)
            terrain_grid[map_grid_offset(x + dx, y + dy)] = 0;
    return walker_city_building(type, x, y, type == BUILD_HOUSE1 ? 10 : 0);
}

class SaveGameTest : public DemoTreeTest
{
  protected:
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        message_boxes = 0;
        message_box_set_answer_hook(count_box);
        custom_map_settings_set();
        random_seed();
        plat_srand(3);
    }
    void TearDown() override
    {
        message_box_set_answer_hook(nullptr);
        DemoTreeTest::TearDown();
    }

    // The first demo map started as a custom map, with plots, a well and an engineer along its road, run
    // for the given months.
    void play_demo_map(size_t map, int32_t months, bool with_city = false)
    {
        ASSERT_EQ(mission_start(demo_maps[map].name, 0), MISSION_STARTED);
        ASSERT_TRUE(building_model_load());
        ASSERT_TRUE(figure_model_load());
        ASSERT_TRUE(tax_sentiment_model_load());
        int32_t placed = with_city ? 0 : 24;
        // Away from the edges, where the entry and exit markers take their tiles.
        const int32_t margin = 10;
        for (int32_t y = margin; y + margin < map_view_record.map_height && placed < 24; y++)
            for (int32_t x = margin; x + margin < map_view_record.map_width && placed < 24; x++) {
                const int32_t o = map_grid_offset(x, y);
                if (!(terrain_grid[o] & TERRAIN_ROAD))
                    continue;
                // No well: without the sprite archives its daily picture would be image 0, which a load draws
                // anew.
                const int32_t type = placed % 8 == 5 ? BUILD_ENG_POST : BUILD_HOUSE1;
                if (place(type, x, y - 1) || place(type, x, y + 1))
                    placed++;
            }
        walker_city_finish();
        if (with_city) {
            // People of working age, so that the buildings find their workers.
            CityRecord &city = city_current();
            for (int32_t age = 20; age < 40; age++)
                city.population_by_age[age] = WALKER_CITY_PEOPLE_PER_AGE;
            city.population = 20 * WALKER_CITY_PEOPLE_PER_AGE;
        }
        const int32_t ticks = months * GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY;
        for (int32_t t = 0; t < ticks; t++)
            game_tick();
    }
};

// Saves the running game, loads it and saves it again: both files must be the same bytes. Returns the
// rows that differ (with their first differing byte) and the file's size.
std::string save_load_save(size_t *bytes)
{
    if (save_game_write("first.sav") != SAVE_GAME_OK || save_game_load("first.sav") != SAVE_GAME_OK ||
        save_game_write("second.sav") != SAVE_GAME_OK)
        return "not saved or loaded";
    const std::vector<uint8_t> first = file_bytes("first.sav");
    const std::vector<uint8_t> second = file_bytes("second.sav");
    SaveGameImage a, b;
    if (!image_of(first, a) || !image_of(second, b))
        return "not read back";
    *bytes = first.size();
    const std::string rows = rows_text(differing_rows(a, b), a, b);
    return rows.empty() && first != second ? "the files differ outside the chunks" : rows;
}

int32_t figures_alive()
{
    int32_t n = 0;
    for (const Figure &f : figure_array)
        n += f.state == FIGURE_STATE_ALIVE;
    return n;
}

int32_t buildings_in_use()
{
    int32_t n = 0;
    for (const Building &b : g_buildings)
        n += b.state == BUILDING_STATE_IN_USE;
    return n;
}

TEST_F(SaveGameTest, APlayedDemoMapSavesLoadsAndSavesAgainToTheSameBytes)
{
    for (size_t map = 0; map < demo_maps.size(); map++) {
        SCOPED_TRACE(demo_maps[map].name);
        play_demo_map(map, 3);
        const int32_t day = game_total_days;
        size_t bytes = 0;
        EXPECT_EQ(save_load_save(&bytes), "");
        EXPECT_EQ(game_total_days, day);
        std::printf("%s: %d days played, %zu bytes saved\n", demo_maps[map].name, day, bytes);
    }
    EXPECT_EQ(message_boxes, 0);
}

TEST_F(SaveGameTest, ACityPlayedForMonthsSavesLoadsAndSavesAgainToTheSameBytes)
{
    play_demo_map(0, 4, true);
    // A house on fire: its ruins still burn a month later, and the fire fighters' list holds them.
    int32_t house = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS && !house; id++)
        if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type == BUILD_HOUSE1)
            house = id;
    ASSERT_NE(house, 0);
    building_burn_all_parts(house);
    // A first load brings everything the test placed by hand to what a load makes of it; a month more of
    // play, then the saved game that must come back the same.
    ASSERT_EQ(save_game_write("start.sav"), SAVE_GAME_OK);
    ASSERT_EQ(save_game_load("start.sav"), SAVE_GAME_OK);
    for (int32_t t = 0; t < GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY; t++)
        game_tick();
    const int32_t ruins = burning_ruins_count();
    ASSERT_GT(ruins, 0);
    const std::vector<int16_t> ruin_list(burning_ruin_list, burning_ruin_list + BURNING_RUINS_MAX);
    const int32_t buildings = buildings_in_use();
    const int32_t figures = figures_alive();
    EXPECT_GT(buildings, 10);
    EXPECT_GT(figures, 0) << "walkers and immigrants are part of what must come back";
    size_t bytes = 0;
    EXPECT_EQ(save_load_save(&bytes), "");
    EXPECT_EQ(buildings_in_use(), buildings);
    EXPECT_EQ(figures_alive(), figures);
    // The fire fighters' list of burning ruins comes from the file, not from the game that ran before it.
    burning_ruin_count = 0;
    std::memset(burning_ruin_list, 0, sizeof burning_ruin_list);
    ASSERT_EQ(save_game_load("second.sav"), SAVE_GAME_OK);
    EXPECT_EQ(burning_ruins_count(), ruins);
    EXPECT_TRUE(std::equal(ruin_list.begin(), ruin_list.end(), burning_ruin_list));
    std::printf("city: %d buildings, %d figures, %d burning ruins, %zu bytes saved\n", buildings, figures,
                ruins, bytes);
    EXPECT_EQ(message_boxes, 0);
}

// Random bytes in a buffer, the same for every run.
void scramble(void *data, size_t size, uint32_t seed)
{
    std::mt19937 rng(seed);
    auto *bytes = static_cast<uint8_t *>(data);
    for (size_t i = 0; i < size; i++)
        bytes[i] = static_cast<uint8_t>(rng());
}

std::vector<uint8_t> written_bytes()
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    const bool ok = save_game_write_to(out);
    std::fclose(out);
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t *>(buffer),
                               reinterpret_cast<uint8_t *>(buffer) + size);
    std::free(buffer);
    return ok ? bytes : std::vector<uint8_t>{};
}

// Every chunk, whatever it holds, reads back as the writer wrote it: the records of every subsystem and
// the stand-ins of those not built yet alike. (The trade routes are checked and rebuilt after writing.)
TEST_F(SaveGameTest, EveryChunkReadsBackAsItWasWritten)
{
    SaveGameImage kept;
    save_game_snapshot(kept);
    map_edge_markers_forget();
    SaveGameImage noise;
    save_game_snapshot(noise);
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
        scramble(noise.rows[row].data(), noise.rows[row].size(), 1000u + static_cast<uint32_t>(row));
    save_game_snapshot_restore(noise);
    const std::vector<uint8_t> bytes = written_bytes();
    ASSERT_FALSE(bytes.empty());
    SaveGameImage live, read;
    save_game_snapshot(live);
    // Noise is no game: the chunks are read as they are, not judged.
    ASSERT_TRUE(image_of(bytes, read, false));
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++) {
        SCOPED_TRACE(row);
        if (row != 143) {
            EXPECT_TRUE(read.rows[row] == live.rows[row]);
        }
    }
    save_game_snapshot_restore(kept);
}

// The records whose subsystems are not built yet are carried through a whole load: read, upgraded,
// checked and rebuilt, they come back byte for byte; only the job animations' path kinds are the
// program's own.
TEST_F(SaveGameTest, RecordsOfSubsystemsNotBuiltYetComeBackThroughALoad)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    scramble(&saved_values, sizeof saved_values, 1);
    // The alignment words are no chunk's.
    std::memset(saved_values.unused_warning_states, 0, sizeof saved_values.unused_warning_states);
    saved_values.unused_invasion_key = 0;
    scramble(trader_stats, sizeof trader_stats, 2);
    trader_stats_next = 42;
    scramble(ambient_channel_records, sizeof ambient_channel_records, 3);
    scramble(sphinx_job_animations, sizeof sphinx_job_animations, 4);
    scramble(large_obelisk_job_animations, sizeof large_obelisk_job_animations, 5);
    const SavedValues values = saved_values;
    std::vector<uint8_t> stats(reinterpret_cast<uint8_t *>(trader_stats),
                               reinterpret_cast<uint8_t *>(trader_stats) + sizeof trader_stats);
    std::vector<uint8_t> ambient(reinterpret_cast<uint8_t *>(ambient_channel_records),
                                 reinterpret_cast<uint8_t *>(ambient_channel_records) +
                                     sizeof ambient_channel_records);
    WorkerAnimation sphinx[SPHINX_JOB_COUNT];
    std::memcpy(sphinx, sphinx_job_animations, sizeof sphinx);

    ASSERT_EQ(save_game_write("stand-ins.sav"), SAVE_GAME_OK);
    std::memset(&saved_values, 0, sizeof saved_values);
    std::memset(trader_stats, 0, sizeof trader_stats);
    std::memset(ambient_channel_records, 0, sizeof ambient_channel_records);
    worker_animations_clear();
    ASSERT_EQ(save_game_load("stand-ins.sav"), SAVE_GAME_OK);

    EXPECT_EQ(std::memcmp(&saved_values, &values, sizeof values), 0);
    EXPECT_EQ(std::memcmp(trader_stats, stats.data(), stats.size()), 0);
    EXPECT_EQ(trader_stats_next, 42);
    EXPECT_EQ(std::memcmp(ambient_channel_records, ambient.data(), ambient.size()), 0);
    for (int32_t i = 0; i < SPHINX_JOB_COUNT; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sphinx_job_animations[i].path_kind, sphinx_job_path_kinds[i]);
        EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t *>(&sphinx_job_animations[i]) + 4,
                              reinterpret_cast<uint8_t *>(&sphinx[i]) + 4, sizeof sphinx[i] - 4),
                  0);
    }
    for (int32_t i = 0; i < LARGE_OBELISK_JOB_COUNT; i++)
        EXPECT_EQ(large_obelisk_job_animations[i].path_kind, large_obelisk_job_path_kinds[i]);
}

// The writer fails part-way: the disk refuses to let the file grow (a size-limited process), or the folder
// does not exist. Failure is reported and the previous save is kept byte for byte, with no temporary file
// left beside it.
TEST_F(SaveGameTest, AWriteThatFailsPartWayKeepsThePreviousSaveWhole)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    ASSERT_EQ(save_game_write("city.sav"), SAVE_GAME_OK);
    const std::vector<uint8_t> before = file_bytes("city.sav");
    ASSERT_GT(before.size(), 100000u);
    city_current().treasury += 777;

    struct rlimit old_limit {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    small.rlim_cur = 60000; // the first chunks fit, the building records do not
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int32_t result = save_game_write("city.sav");
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(result, SAVE_GAME_FAILED);
    EXPECT_TRUE(file_bytes("city.sav") == before);
    EXPECT_FALSE(std::filesystem::exists("city.sav.tmp"));
    EXPECT_EQ(save_game_write("no such folder\\city.sav"), SAVE_GAME_FAILED);
    // The running game is as it was, routes and all: the next save succeeds.
    EXPECT_EQ(save_game_write("city.sav"), SAVE_GAME_OK);
    EXPECT_FALSE(file_bytes("city.sav") == before);
}

// A link planted at the name a fixed temporary file would have, leading to a file elsewhere: the save
// neither overwrites that file nor renames the link into the saved game's place.
TEST_F(SaveGameTest, ASaveNeverWritesThroughALinkAtATemporaryName)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    std::filesystem::create_directories("save/Nebet");
    std::ofstream("bystander.txt", std::ios::binary) << "bystander";
    std::filesystem::create_symlink(std::filesystem::absolute("bystander.txt"), "save/Nebet/city.sav.tmp");
    ASSERT_EQ(save_game_write("save\\Nebet\\city.sav"), SAVE_GAME_OK);
    EXPECT_EQ(std::filesystem::file_size("bystander.txt"), 9u);
    EXPECT_FALSE(std::filesystem::is_symlink("save/Nebet/city.sav"));
    EXPECT_GT(std::filesystem::file_size("save/Nebet/city.sav"), 100000u);
    int32_t beside = 0;
    for (const auto &entry : std::filesystem::directory_iterator("save/Nebet"))
        beside += entry.path().filename() != "city.sav" && entry.path().filename() != "city.sav.tmp";
    EXPECT_EQ(beside, 0) << "no temporary file is left";
}

struct BadFile {
    const char *name;
    std::function<void(std::vector<uint8_t> &)> spoil;
};

void put_at(std::vector<uint8_t> &bytes, size_t at, int32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// Offsets in a saved game: rows 0..3 are one byte each, the version and the chunk count follow, then the
// writer's table of 20-byte rows, whose size and count words are at 8 and 12.
constexpr size_t VERSION_AT = 4;
constexpr size_t TABLE_AT = 12;
size_t stored_count_at(int32_t row)
{
    return TABLE_AT + 20 * static_cast<size_t>(row) + 12;
}

// The packed rows of the saved-game table.
std::vector<int32_t> packed_rows()
{
    std::vector<int32_t> rows;
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
        if (save_chunk_table[row].compressed)
            rows.push_back(row);
    return rows;
}

// Hollow files, made from the bytes of a sound one: chunks that are not in the file or cannot hold what
// this program's table reads into them.
void hollow_file(
    std::vector<uint8_t> &bytes,
    const std::function<void(SaveGameImage &, SaveChunkDescriptor *, std::vector<int32_t> &)> &hollow)
{
    SaveGameImage image;
    ASSERT_TRUE(image_of(bytes, image));
    SaveChunkDescriptor table[SAVE_CHUNK_COUNT];
    std::memcpy(table, save_chunk_table, sizeof table);
    std::vector<int32_t> absent;
    hollow(image, table, absent);
    std::memcpy(image.rows[6].data(), table, sizeof table);
    bytes = file_from_rows(image, table, absent);
}

// A file that cannot be read whole leaves the running game exactly as it was: the chunks are read into
// staging memory first, and only a whole file reaches the live arrays. Every refusal is shown to the player
// with the box of a file that cannot be loaded, once.
TEST_F(SaveGameTest, AFileThatCannotBeReadWholeLeavesTheRunningGameAsItWas)
{
    ASSERT_EQ(mission_start(demo_maps[1].name, 0), MISSION_STARTED);
    ASSERT_EQ(save_game_write("good.sav"), SAVE_GAME_OK);
    const std::vector<uint8_t> good = file_bytes("good.sav");
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    city_current().treasury = 31337;
    SaveGameImage before;
    save_game_snapshot(before);

    const BadFile cases[] = {
        {"cut in half", [](std::vector<uint8_t> &b) { b.resize(b.size() / 2); }},
        {"cut in its last chunk", [](std::vector<uint8_t> &b) { b.resize(b.size() - 2); }},
        {"empty", [](std::vector<uint8_t> &b) { b.clear(); }},
        {"packed bytes that do not unpack",
         [](std::vector<uint8_t> &b) {
             for (size_t i = 7000; i < 7400; i++)
                 b[i] = static_cast<uint8_t>(i * 131);
         }},
        {"a stored count whose chunk would overflow",
         [](std::vector<uint8_t> &b) { put_at(b, stored_count_at(32), 0x7fffffff); }},
        {"a negative stored size", [](std::vector<uint8_t> &b) { put_at(b, stored_count_at(21) - 4, -388); }},
        {"a stored chunk longer than the compression buffer",
         [](std::vector<uint8_t> &b) { put_at(b, stored_count_at(23), 1200001); }},
        {"version 123, before the 36-resource records",
         [](std::vector<uint8_t> &b) { put_at(b, VERSION_AT, 123); }},
        {"version 114", [](std::vector<uint8_t> &b) { put_at(b, VERSION_AT, 114); }},
        // A later version's records may be laid out in ways this program cannot know.
        {"the version after this program's",
         [](std::vector<uint8_t> &b) { put_at(b, VERSION_AT, SAVE_FILE_VERSION + 1); }},
        {"a far later version", [](std::vector<uint8_t> &b) { put_at(b, VERSION_AT, 1 << 24); }},
        // A hollow table reads every chunk it zeroes as nothing: an empty game over the running one.
        {"the figures' row of the writer's table zeroed",
         [](std::vector<uint8_t> &b) { std::memset(b.data() + TABLE_AT + 20 * 21, 0, 20); }},
        {"the writer's table zeroed after its own rows, the file cut after it",
         [](std::vector<uint8_t> &b) {
             std::memset(b.data() + TABLE_AT + 20 * 7, 0, 20 * (SAVE_DESCRIPTOR_ROWS - 7));
             b.resize(TABLE_AT + 20 * SAVE_DESCRIPTOR_ROWS);
         }},
        {"a writer's chunk count beyond its table",
         [](std::vector<uint8_t> &b) { put_at(b, VERSION_AT + 4, SAVE_DESCRIPTOR_ROWS + 1); }},
        // Hollow files: each would replace the running game with an empty one.
        {"zeros carrying only a version: no chunk count, no table, packed words 0",
         [](std::vector<uint8_t> &b) {
             hollow_file(b, [](SaveGameImage &image, SaveChunkDescriptor *, std::vector<int32_t> &absent) {
                 for (std::vector<uint8_t> &row : image.rows)
                     std::fill(row.begin(), row.end(), 0);
                 put_i32(image.rows[4], SAVE_FILE_VERSION);
                 absent = packed_rows();
             });
             // No writer's table either: the chunks lie as this program's table lays them out.
             std::memset(b.data() + TABLE_AT, 0, 20 * SAVE_DESCRIPTOR_ROWS);
         }},
        {"a sound header and table over chunks of zeros whose packed words are 0",
         [](std::vector<uint8_t> &b) {
             hollow_file(b, [](SaveGameImage &image, SaveChunkDescriptor *, std::vector<int32_t> &absent) {
                 for (int32_t row = 7; row < SAVE_CHUNK_COUNT; row++)
                     std::fill(image.rows[row].begin(), image.rows[row].end(), 0);
                 absent = packed_rows();
             });
         }},
        {"the building records left out, their packed word 0",
         [](std::vector<uint8_t> &b) {
             hollow_file(b, [](SaveGameImage &, SaveChunkDescriptor *, std::vector<int32_t> &absent) {
                 absent = {32};
             });
         }},
        {"a table of 1-byte records after its own rows",
         [](std::vector<uint8_t> &b) {
             hollow_file(b, [](SaveGameImage &image, SaveChunkDescriptor *table, std::vector<int32_t> &) {
                 for (int32_t row = 7; row < SAVE_CHUNK_COUNT; row++) {
                     table[row].record_size = 1;
                     table[row].record_count = 1;
                     image.rows[row].resize(1);
                 }
             });
         }},
        {"the building grid stored as 1-byte entries",
         [](std::vector<uint8_t> &b) {
             hollow_file(b, [](SaveGameImage &image, SaveChunkDescriptor *table, std::vector<int32_t> &) {
                 table[9].record_size = 1;
                 image.rows[9].resize(MAP_GRID_CELLS);
             });
         }},
    };
    for (const BadFile &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        file_put("bad.sav", bytes);
        message_boxes = 0;
        EXPECT_EQ(save_game_load("bad.sav"), SAVE_GAME_FAILED);
        EXPECT_EQ(message_boxes, 1) << "the refusal is shown";
        SaveGameImage after;
        save_game_snapshot(after);
        EXPECT_EQ(rows_text(differing_rows(before, after), before, after), "");
        EXPECT_EQ(city_current().treasury, 31337);
    }
    EXPECT_EQ(save_game_load("missing.sav"), SAVE_GAME_FAILED);
    EXPECT_EQ(save_game_load("good.sav"), SAVE_GAME_OK);
    EXPECT_EQ(map_view_record.map_width, map_size_classes[demo_maps[1].size_class].width);
}

// Hollow games: files whose header, table and chunks are sound, every chunk present and whole, but whose
// chunks hold no game this program could have written. The load's repairs (a register at 0 seeded again,
// a map of 0 x 0 taken for the largest, tile lists naming nothing dropped) made a blank game of each and
// put it in place of the running one, with no more than a log line to tell. Rows of another layout are
// refused too where the writer's table gives a row another record size and another count: the same bytes
// read as other records (the scenario record as 1592 records of 1 byte is one byte and zeros).
TEST_F(SaveGameTest, AFileHoldingNoGameIsRefusedAndTheRunningGameKept)
{
    play_demo_map(0, 1, true);
    ASSERT_GT(buildings_in_use(), 0);
    ASSERT_GT(figures_alive(), 0);
    ASSERT_EQ(save_game_write("good.sav"), SAVE_GAME_OK);
    const std::vector<uint8_t> good = file_bytes("good.sav");
    ASSERT_EQ(mission_start(demo_maps[1].name, 0), MISSION_STARTED);
    city_current().treasury = 31337;
    SaveGameImage before;
    save_game_snapshot(before);

    using Hollow = std::function<void(SaveGameImage &, SaveChunkDescriptor *)>;
    auto zero_rows = [](std::vector<int32_t> rows) -> Hollow {
        return [rows](SaveGameImage &image, SaveChunkDescriptor *) {
            for (int32_t row : rows)
                std::fill(image.rows[row].begin(), image.rows[row].end(), 0);
        };
    };
    std::vector<int32_t> packed, all_but_grids;
    for (int32_t row = 7; row < SAVE_CHUNK_COUNT; row++) {
        if (save_chunk_table[row].compressed)
            packed.push_back(row);
        if (save_chunk_table[row].record_count != MAP_GRID_CELLS)
            all_but_grids.push_back(row);
    }
    // The table gives a row another record size and another count over the same bytes.
    auto relaid = [](int32_t row, int32_t size, int32_t count) -> Hollow {
        return [row, size, count](SaveGameImage &, SaveChunkDescriptor *table) {
            table[row].record_size = size;
            table[row].record_count = count;
        };
    };
    // The table gives a row of the game records another record size over as many records, the bytes
    // shortened to match.
    auto shortened = [](int32_t row, int32_t size) -> Hollow {
        return [row, size](SaveGameImage &image, SaveChunkDescriptor *table) {
            table[row].record_size = size;
            image.rows[row].resize(static_cast<size_t>(size) * static_cast<size_t>(table[row].record_count));
        };
    };
    struct Case {
        const char *name;
        Hollow hollow;
    };
    const Case cases[] = {
        {"every packed chunk a stream that unpacks to zeros", zero_rows(packed)},
        {"every chunk but the grids zero", zero_rows(all_but_grids)},
        {"the city records zero", zero_rows({28})},
        {"the figures zero", zero_rows({21})},
        {"the building records zero", zero_rows({32})},
        {"the picture grid zero", zero_rows({7})},
        {"the terrain grid zero", zero_rows({10})},
        {"the scenario record zero", zero_rows({75})},
        {"random register A zero", zero_rows({41})},
        {"random register B zero", zero_rows({42})},
        {"the current city 0", zero_rows({31})},
        {"a map of 227 tiles",
         [](SaveGameImage &image, SaveChunkDescriptor *) {
             put_at(image.rows[75], offsetof(ScenarioRecord, map_width), MAP_MAX_SIZE + 1);
         }},
        {"the grids of the map under a record of the largest size",
         [](SaveGameImage &image, SaveChunkDescriptor *) {
             put_at(image.rows[75], offsetof(ScenarioRecord, map_width), MAP_MAX_SIZE);
             put_at(image.rows[75], offsetof(ScenarioRecord, map_height), MAP_MAX_SIZE);
         }},
        {"the city records zero but the player's marks",
         [](SaveGameImage &image, SaveChunkDescriptor *) {
             std::vector<uint8_t> &cities = image.rows[28];
             std::fill(cities.begin(), cities.end(), 0);
             cities[sizeof(CityRecord) * CITY_PLAYER + offsetof(CityRecord, player_city)] = 1;
             cities[sizeof(CityRecord) * CITY_PLAYER + offsetof(CityRecord, player_city_2)] = 1;
         }},
        {"the scenario record as 1592 records of 1 byte", relaid(75, 1, 1592)},
        {"the prices as 18 records of 16 bytes", relaid(53, 16, 18)},
        {"the city messages' size and count swapped", relaid(77, 1000, 48)},
        {"the figures as 1000 records of 776 bytes", relaid(21, 776, 1000)},
        {"the figures as 2000 records of 1 byte", shortened(21, 1)},
        {"the building records as 4000 records of 2 bytes", shortened(32, 2)},
        {"the scenario record as 60 bytes", shortened(75, 60)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        hollow_file(bytes, [&c](SaveGameImage &image, SaveChunkDescriptor *table, std::vector<int32_t> &) {
            c.hollow(image, table);
        });
        file_put("hollow.sav", bytes);
        message_boxes = 0;
        const size_t log_before = read("status.txt").size();
        EXPECT_EQ(save_game_load("hollow.sav"), SAVE_GAME_FAILED);
        EXPECT_EQ(message_boxes, 1) << "the refusal is shown";
        EXPECT_NE(read("status.txt").find("ERR:", log_before), std::string::npos) << "and logged";
        SaveGameImage after;
        save_game_snapshot(after);
        EXPECT_EQ(rows_text(differing_rows(before, after), before, after), "");
        EXPECT_EQ(city_current().treasury, 31337);
    }
    // The same file with its rows as written loads.
    std::vector<uint8_t> rewritten = good;
    hollow_file(rewritten, [](SaveGameImage &, SaveChunkDescriptor *, std::vector<int32_t> &) {});
    file_put("rewritten.sav", rewritten);
    message_boxes = 0;
    EXPECT_EQ(save_game_load("rewritten.sav"), SAVE_GAME_OK);
    EXPECT_EQ(message_boxes, 0);
    EXPECT_GT(buildings_in_use(), 0);
}

// One record of a row of an image changed in place.
template <typename T>
void edit(std::vector<uint8_t> &row, size_t index, const std::function<void(T &)> &change)
{
    T record;
    std::memcpy(&record, row.data() + index * sizeof record, sizeof record);
    change(record);
    std::memcpy(row.data() + index * sizeof record, &record, sizeof record);
}

void edit_city(SaveGameImage &image, const std::function<void(CityRecord &)> &change)
{
    edit<CityRecord>(image.rows[28], CITY_PLAYER, change);
}

// The first building in use of the image, its id.
int32_t first_building(const SaveGameImage &image)
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++)
        if (image.rows[32][static_cast<size_t>(id) * sizeof(Building)] == BUILDING_STATE_IN_USE)
            return id;
    return 0;
}

// A tile of the image's map whose terrain has all the bits, none of the others given; its grid offset, -1
// when there is none.
int32_t tile_with(const SaveGameImage &image, uint32_t bits, uint32_t not_bits)
{
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        uint32_t t;
        std::memcpy(&t, image.rows[10].data() + 4 * static_cast<size_t>(o), 4);
        if ((t & bits) == bits && !(t & not_bits))
            return o;
    }
    return -1;
}

// Games whose values no game reaches: every chunk present and whole, the map and the player's city sound,
// but a number that the game never holds, or two chunks that contradict each other. The old load put each
// in place of the running game without a box or an ERR line; the game then divided by zero (a city with -1
// years of population records, due to age: within a day), overflowed its clock (a year or a day count at
// the end of its range; a flood starting at 0x7f7f7f7f, already in the load's flood replay), sent its
// migrants from the river or from a corner of the square that is no tile of the map, overflowed a count of
// months (the months since a god's last festival at INT32_MAX, raised when the next month begins), or drew
// and cleared tiles of buildings off their footprints. Each is refused for the class it belongs to, named in
// its ERR line; the running game stays as it was.
TEST_F(SaveGameTest, AGameHoldingValuesNoGameReachesIsRefusedAndTheRunningGameKept)
{
    play_demo_map(0, 1, true);
    ASSERT_EQ(save_game_write("good.sav"), SAVE_GAME_OK);
    const std::vector<uint8_t> good = file_bytes("good.sav");
    ASSERT_EQ(mission_start(demo_maps[1].name, 0), MISSION_STARTED);
    city_current().treasury = 31337;
    SaveGameImage before;
    save_game_snapshot(before);
    SaveGameImage sound;
    ASSERT_TRUE(image_of(good, sound));
    const int32_t building = first_building(sound);
    ASSERT_GT(building, 0);
    const int32_t water = tile_with(sound, TERRAIN_WATER, TERRAIN_OFFMAP | TERRAIN_FLOODPLAIN);
    ASSERT_GE(water, 0);
    // A figure on a route of its own, and another figure.
    int32_t walker = 0, other = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure f;
        std::memcpy(&f, sound.rows[21].data() + id * sizeof f, sizeof f);
        if (f.state != FIGURE_STATE_ALIVE)
            continue;
        if (!walker && f.route_slot > 0)
            walker = id;
        else if (!other)
            other = id;
    }
    ASSERT_GT(walker, 0);
    ASSERT_GT(other, 0);
    Figure walking;
    std::memcpy(&walking, sound.rows[21].data() + walker * sizeof walking, sizeof walking);
    auto route_of = [other](int32_t slot) {
        return [other, slot](SaveGameImage &image) {
            edit<Figure>(image.rows[21], static_cast<size_t>(other),
                         [slot](Figure &f) { f.route_slot = static_cast<int16_t>(slot); });
        };
    };
    ScenarioRecord scenario;
    std::memcpy(&scenario, sound.rows[75].data(), sizeof scenario);
    const int32_t first_tile = MAP_GRID_SIZE * ((MAP_GRID_SIZE - scenario.map_height) / 2) +
                               (MAP_GRID_SIZE - scenario.map_width) / 2;
    auto i32_row = [](int32_t row, int32_t value) {
        return [row, value](SaveGameImage &image) { put_i32(image.rows[row], value); };
    };
    auto entry_at = [first_tile](int32_t offset) {
        return [first_tile, offset](SaveGameImage &image) {
            edit_city(image, [first_tile, offset](CityRecord &c) {
                c.entry_x = static_cast<int16_t>((offset - first_tile) % MAP_GRID_SIZE);
                c.entry_y = static_cast<int16_t>((offset - first_tile) / MAP_GRID_SIZE);
                c.entry_offset = offset;
            });
        };
    };
    auto flood = [](const std::function<void(FloodState &)> &change) {
        return [change](SaveGameImage &image) { edit<FloodState>(image.rows[147], 0, change); };
    };
    auto a_building = [building](const std::function<void(Building &)> &change) {
        return [building, change](SaveGameImage &image) {
            edit<Building>(image.rows[32], static_cast<size_t>(building), change);
        };
    };
    struct Case {
        const char *name;
        const char *logged; // a word of the ERR line: the class of the refusal
        std::function<void(SaveGameImage &)> change;
    };
    const Case cases[] = {
        {"-1 years of population records, due to age", "years of population records",
         [](SaveGameImage &image) {
             edit_city(image, [](CityRecord &c) {
                 c.population_years = -1;
                 c.ageing_due = 1;
             });
         }},
        {"population records of more years than were played", "years of population records",
         [](SaveGameImage &image) { edit_city(image, [](CityRecord &c) { c.population_years = 5; }); }},
        {"a sum of yearly populations below zero", "population add up",
         [](SaveGameImage &image) { edit_city(image, [](CityRecord &c) { c.population_sum_years = -7; }); }},
        {"people of an age below zero", "people aged",
         [](SaveGameImage &image) { edit_city(image, [](CityRecord &c) { c.population_by_age[30] = -3; }); }},
        {"INT32_MAX months since the last festival", "months since its last festival",
         [](SaveGameImage &image) {
             edit_city(image, [](CityRecord &c) { c.months_since_festival = INT32_MAX; });
         }},
        {"INT32_MAX months since a god's last festival", "since god 2's last festival",
         [](SaveGameImage &image) {
             edit_city(image, [](CityRecord &c) { c.god_months_since_festival[2] = INT32_MAX; });
         }},
        {"more months in debt than were played", "months in debt",
         [](SaveGameImage &image) { edit_city(image, [](CityRecord &c) { c.months_in_debt = 40; }); }},
        {"INT32_MAX robberies, raised at the next theft", "robberies",
         [](SaveGameImage &image) { edit_city(image, [](CityRecord &c) { c.robberies = INT32_MAX; }); }},
        {"thefts below zero", "thefts this month",
         [](SaveGameImage &image) { edit_city(image, [](CityRecord &c) { c.thefts = -1; }); }},
        {"years of tribute unpaid below zero", "tribute unpaid",
         [](SaveGameImage &image) { edit_city(image, [](CityRecord &c) { c.tribute_years_unpaid = -1; }); }},
        {"the year INT32_MAX", "whose year", i32_row(37, INT32_MAX)},
        {"the year INT32_MIN", "whose year", i32_row(37, INT32_MIN)},
        {"a year before the mission's first", "whose year", i32_row(37, scenario.start_year - 1)},
        {"INT32_MAX days counted", "days counted", i32_row(38, INT32_MAX)},
        {"days counted below zero", "days counted", i32_row(38, -1)},
        {"tick 51 of the day", "past its day", i32_row(34, GAME_TICKS_PER_DAY)},
        {"day 16 of the month", "past its day", i32_row(35, GAME_DAYS_PER_MONTH)},
        {"month -1", "past its day", i32_row(36, -1)},
        {"a tutorial countdown below zero", "countdown", i32_row(173, -1)},
        {"a tutorial countdown beyond its start", "countdown",
         i32_row(173, TUTORIAL_MONUMENT_COUNTDOWN_START + 1)},
        {"a flood starting at 0x7f7f7f7f", "outside its year",
         flood([](FloodState &f) { f.start = 0x7f7f7f7f; })},
        {"a forecast flood lasting INT32_MAX", "outside its year",
         flood([](FloodState &f) { f.next_duration = INT32_MAX; })},
        {"a flood of quality 101", "quality", flood([](FloodState &f) { f.quality_target = 101; })},
        {"the entry on the river", "no land tile", entry_at(water)},
        {"the entry on the map's first tile", "no land tile", entry_at(first_tile)},
        {"the exit's tile and cell apart", "no land tile",
         [](SaveGameImage &image) { edit_city(image, [](CityRecord &c) { c.exit_offset += 1; }); }},
        {"a size-3 building whose footprint leaves the map", "footprint", a_building([&](Building &b) {
             b.size = 3;
             b.x = static_cast<int16_t>(scenario.map_width - 2);
             b.grid_offset = first_tile + b.x + MAP_GRID_SIZE * b.y;
         })},
        {"a building of no size", "footprint", a_building([](Building &b) { b.size = 0; })},
        {"a building whose cell is another tile", "footprint",
         a_building([](Building &b) { b.grid_offset += 1; })},
        {"a building of type 223", "outside their tables", a_building([](Building &b) { b.type = 223; })},
        {"a disease risk past its top, raised at the month's end", "disease risk",
         a_building([](Building &b) { b.disease_risk = INT32_MAX; })},
        {"a malaria risk below zero", "malaria risk", a_building([](Building &b) { b.malaria_risk = -1; })},
        {"a disease risk one past the strike", "disease risk",
         a_building([](Building &b) { b.disease_risk = HEALTH_RISK_MAX + 1; })},
        {"a figure walking another figure's route", "not its own", route_of(walking.route_slot)},
        {"a figure walking a route beyond the pool", "not its own", route_of(ROUTE_POOL_SLOTS)},
        {"a tile naming a building far from its footprint", "names building",
         [building, water](SaveGameImage &image) {
             const int16_t id = static_cast<int16_t>(building);
             std::memcpy(image.rows[9].data() + 2 * static_cast<size_t>(water), &id, 2);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SaveGameImage image;
        ASSERT_TRUE(image_of(good, image));
        c.change(image);
        file_put("strange.sav", file_from_rows(image, save_chunk_table));
        message_boxes = 0;
        const size_t log_before = read("status.txt").size();
        EXPECT_EQ(save_game_load("strange.sav"), SAVE_GAME_FAILED);
        EXPECT_EQ(message_boxes, 1) << "the refusal is shown";
        const std::string log = read("status.txt").substr(log_before);
        EXPECT_NE(log.find("ERR:"), std::string::npos) << "and logged";
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        SaveGameImage after;
        save_game_snapshot(after);
        EXPECT_EQ(rows_text(differing_rows(before, after), before, after), "");
        EXPECT_EQ(city_current().treasury, 31337);
    }
    // The same rows unchanged load.
    file_put("unchanged.sav", file_from_rows(sound, save_chunk_table));
    message_boxes = 0;
    EXPECT_EQ(save_game_load("unchanged.sav"), SAVE_GAME_OK);
    EXPECT_EQ(message_boxes, 0);
}

// The 44-byte city message of files up to version 136, written from a 48-byte one.
void message_to_v136(const uint8_t *record, uint8_t *old)
{
    std::memset(old, 0, 44);
    std::memcpy(old + 0, record + 0, 4); // parameter 1
    std::memcpy(old + 4, record + 8, 2); // year
    std::memcpy(old + 6, record + 4, 2); // parameter 2, 16 bits
    std::memcpy(old + 8, record + 10, 2);
    std::memcpy(old + 10, record + 12, 2);
    old[12] = record[14];
    old[13] = record[15];
    std::memcpy(old + 14, record + 16, 30);
}

// The 15628-byte event list of files up to version 130: 150 events of 104 bytes.
std::vector<uint8_t> events_to_v130(const std::vector<uint8_t> &list)
{
    std::vector<uint8_t> old(15628, 0);
    std::memcpy(old.data(), list.data(), 4);
    for (size_t i = 0; i < SCENARIO_EVENT_SLOTS; i++)
        std::memcpy(old.data() + 4 + 104 * i, list.data() + 4 + 124 * i, 104);
    std::memcpy(old.data() + 15604, list.data() + 18604, 10);
    return old;
}

// A file of an older version in the older layouts of the two converted chunks, built from the running game.
std::vector<uint8_t> older_file(int32_t version, bool old_messages, bool old_events)
{
    SaveGameImage image;
    if (!image_of(written_bytes(), image))
        return {};
    SaveChunkDescriptor table[SAVE_CHUNK_COUNT];
    std::memcpy(table, save_chunk_table, sizeof table);
    put_i32(image.rows[4], version);
    if (old_messages) {
        std::vector<uint8_t> old(44 * MAX_CITY_MESSAGES);
        for (size_t i = 0; i < MAX_CITY_MESSAGES; i++)
            message_to_v136(image.rows[77].data() + 48 * i, old.data() + 44 * i);
        image.rows[77] = old;
        table[77].record_size = 44;
    }
    if (old_events) {
        image.rows[136] = events_to_v130(image.rows[136]);
        table[136].record_size = 15628;
    }
    std::memcpy(image.rows[6].data(), table, sizeof table);
    return file_from_rows(image, table);
}

// City messages are converted from the 44-byte layout for files of version 136 and older only; the event
// list from its 104-byte events for files of version 130 and older only. A newer file with the old layout
// is read by size alone: the fields stay where they were.
TEST_F(SaveGameTest, OlderFilesAreConvertedUpToTheirConvertersVersionAndNoFurther)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    city_message_post(101, 7, 4321, nullptr);
    city_message_post(102, 9, 1234, nullptr);
    const CityMessage first = city_message_array[0];
    const CityMessage second = city_message_array[1];
    scenario_event_list.events[1].amount.low = 77;
    scenario_event_list.events[1].link_comply = 5;
    const ScenarioEvent event = scenario_event_list.events[1];
    const int32_t year = game_year;

    struct Case {
        int32_t version;
        bool messages_old;
        bool events_old;
        bool messages_converted;
        bool events_converted;
    };
    const Case cases[] = {
        {136, true, false, true, false},
        {137, true, false, false, false},
        {130, true, true, true, true},
        {131, true, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        file_put("old.sav", older_file(c.version, c.messages_old, c.events_old));
        ASSERT_EQ(save_game_load("old.sav"), SAVE_GAME_OK);
        const CityMessage &m = city_message_array[0];
        EXPECT_EQ(m.param1 == first.param1 && m.param2 == first.param2 && m.year == year &&
                      m.type == first.type && city_message_array[1].param2 == second.param2,
                  c.messages_converted);
        const ScenarioEvent &e = scenario_event_list.events[1];
        EXPECT_EQ(e.amount.low == event.amount.low && e.link_comply == event.link_comply,
                  c.events_converted || !c.events_old);
        ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
        city_message_post(101, 7, 4321, nullptr);
        city_message_post(102, 9, 1234, nullptr);
        scenario_event_list.events[1] = event;
    }
}

// Each upgrade step runs for files older than its version and not for files of that version: the step's
// effect on a mark set in the game, at the version just below and at the version itself. Files of the
// oldest readable version load without a word.
TEST_F(SaveGameTest, EachUpgradeStepRunsForFilesOlderThanItsVersionOnly)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    SaveGameImage base;
    save_game_snapshot(base);
    constexpr int32_t FREE_FIGURE = MAX_FIGURES - 3;
    constexpr int32_t FREE_BUILDING = MAX_BUILDINGS - 3;
    struct Step {
        const char *name;
        int32_t version;
        std::function<void()> mark;
        std::function<bool()> upgraded;
    };
    const Step steps[] = {
        {"flood defaults", 125, [] { flood_state.next_duration = 55; },
         [] { return flood_state.next_duration == 70; }},
        {"flood target", 132,
         [] {
             flood_state.next_quality = 33;
             flood_state.quality_target = 44;
         },
         [] { return flood_state.quality_target == 33; }},
        {"figure orders", 127,
         [] {
             figure_array[FREE_FIGURE].order_mark = 5;
             figure_array[FREE_FIGURE].order_target = 9;
         },
         [] {
             return figure_array[FREE_FIGURE].order_mark == 0 && figure_array[FREE_FIGURE].order_target == -1;
         }},
        {"service visits", 128, [] { service_visit_grid[5000] = 3; },
         [] { return service_visit_grid[5000] == 0; }},
        {"message types", 129,
         [] {
             std::memset(city_message_array, 0, sizeof city_message_array);
             city_message_array[0].type = 50;
             city_message_array[1].type = 51;
             city_message_array[3].type = 7; // after the first empty message: left alone
         },
         [] {
             EXPECT_EQ(city_message_array[3].type, 7);
             return city_message_array[0].type == 149 && city_message_array[1].type == 250;
         }},
        {"start mode", 133, [] { mission_start_mode = 3; }, [] { return mission_start_mode == 0; }},
        {"city difficulty", 134,
         [] {
             city_current().difficulty = 1;
             settings_record.difficulty = 3;
         },
         [] { return city_current().difficulty == 3; }},
        {"bookmarks", 143, [] { view_bookmarks[1].grid_offset = 4321; },
         [] { return view_bookmarks[1].grid_offset == -1; }},
        {"event reasons", 144, [] { scenario_event_list.events[3].reason_mode[2] = 1; },
         [] { return scenario_event_list.events[3].reason_mode[2] == 6; }},
        {"formation marks", 146, [] { reinterpret_cast<uint8_t *>(&formation_array[5])[104] = 9; },
         [] { return reinterpret_cast<uint8_t *>(&formation_array[5])[104] == 0; }},
        {"flood effective quality", 147,
         [] {
             flood_state.quality = 61;
             flood_state.effective_quality = 5;
         },
         [] { return flood_state.effective_quality == 61; }},
        {"formation transports", 148,
         [] {
             formation_array[4].transport_figure = FREE_FIGURE;
             figure_array[FREE_FIGURE].type = FIG_IMMIGRANT;
         },
         [] { return formation_array[4].transport_figure == 0; }},
        {"queue bytes", 149,
         [] {
             g_buildings[FREE_BUILDING].type = BUILD_FERRY;
             reinterpret_cast<uint8_t *>(&g_buildings[FREE_BUILDING])[193] = 4;
         },
         [] { return reinterpret_cast<uint8_t *>(&g_buildings[FREE_BUILDING])[202] == 4; }},
        {"city fields of version 150", 150, [] { city_current().v150_i32_0x298c = 5; },
         [] { return city_current().v150_i32_0x298c == 0; }},
    };
    for (const Step &step : steps)
        for (int32_t version : {step.version - 1, step.version}) {
            SCOPED_TRACE(testing::Message() << step.name << ", version " << version);
            save_game_snapshot_restore(base);
            step.mark();
            SaveGameImage image;
            save_game_snapshot(image);
            image.state.version = version;
            save_game_image_apply(image);
            EXPECT_EQ(step.upgraded(), version < step.version);
        }

    save_game_snapshot_restore(base);
    std::vector<uint8_t> bytes = written_bytes();
    put_at(bytes, VERSION_AT, SAVE_OLDEST_READABLE_VERSION);
    file_put("oldest.sav", bytes);
    message_boxes = 0;
    EXPECT_EQ(save_game_load("oldest.sav"), SAVE_GAME_OK);
    EXPECT_EQ(message_boxes, 0);
    EXPECT_EQ(SAVE_OLDEST_READABLE_VERSION, 124);
}

// A native hut names its chief's hut in its sub-type. A game saved while huts named it in their
// previous-part field loads with the link in the sub-type and the part field clear; a hut linked the way
// huts are now keeps its link, and a hut whose part field names no chief's hut is not linked by it.
TEST_F(SaveGameTest, NativeHutsLinkedThroughTheirPartFieldLoadLinkedThroughTheirSubType)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    constexpr int32_t CHIEF = MAX_BUILDINGS - 9, OLD_WAY = CHIEF + 1, NEW_WAY = CHIEF + 2, ODD = CHIEF + 3;
    constexpr int32_t HOUSE = CHIEF + 4;
    const auto put = [](int32_t id, int32_t type, int32_t x) -> Building & {
        Building &b = g_buildings[id];
        b = Building{};
        b.state = BUILDING_STATE_IN_USE;
        b.owner = CITY_PLAYER;
        b.type = static_cast<int16_t>(type);
        b.size = 1;
        b.x = static_cast<int16_t>(x);
        b.y = 5;
        b.grid_offset = map_grid_offset(x, 5);
        b.labor_category = -1;
        return b;
    };
    put(CHIEF, BUILD_NATIVE_CHEIF, 5);
    put(OLD_WAY, BUILD_NATIVE_HUT, 7).prev_part = CHIEF;
    put(NEW_WAY, BUILD_NATIVE_HUT, 9).sub_type = CHIEF;
    put(HOUSE, BUILD_HOUSE1, 13);
    put(ODD, BUILD_NATIVE_HUT, 11).prev_part = HOUSE;
    SaveGameImage image;
    save_game_snapshot(image);
    save_game_image_apply(image);
    EXPECT_EQ(g_buildings[OLD_WAY].sub_type, CHIEF);
    EXPECT_EQ(g_buildings[OLD_WAY].prev_part, 0);
    EXPECT_EQ(g_buildings[NEW_WAY].sub_type, CHIEF);
    EXPECT_EQ(g_buildings[NEW_WAY].prev_part, 0);
    EXPECT_EQ(g_buildings[ODD].sub_type, 0);
    for (int32_t id = CHIEF; id <= HOUSE; id++)
        g_buildings[id] = Building{};
}

// The file names the path kinds of the job animations too; a load keeps the program's.
TEST_F(SaveGameTest, TheJobAnimationsPathKindsNeverChangeThroughALoad)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    for (WorkerAnimation *table : {sphinx_job_animations, sun_temple_job_animations,
                                   small_obelisk_job_animations, large_obelisk_job_animations})
        for (int32_t i = 0; i < 10; i++) {
            table[i].path_kind = 99;
            table[i].work_left = 300 + i;
        }
    ASSERT_EQ(save_game_write("kinds.sav"), SAVE_GAME_OK);
    ASSERT_EQ(save_game_load("kinds.sav"), SAVE_GAME_OK);
    for (int32_t i = 0; i < 10; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sphinx_job_animations[i].path_kind, sphinx_job_path_kinds[i]);
        EXPECT_EQ(sun_temple_job_animations[i].path_kind, sun_temple_job_path_kinds[i]);
        EXPECT_EQ(small_obelisk_job_animations[i].path_kind, small_obelisk_job_path_kinds[i]);
        EXPECT_EQ(large_obelisk_job_animations[i].path_kind, large_obelisk_job_path_kinds[i]);
        EXPECT_EQ(large_obelisk_job_animations[i].work_left, 300 + i) << "the other fields are the file's";
    }
}

TEST_F(SaveGameTest, DeletingASavedGameRefillsTheDialogsList)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    std::filesystem::create_directories("save/Tamit");
    ASSERT_EQ(save_game_write("save\\Tamit\\one.sav"), SAVE_GAME_OK);
    ASSERT_EQ(save_game_write("save\\Tamit\\two.sav"), SAVE_GAME_OK);
    EXPECT_EQ(save_game_delete("save\\Tamit\\one.sav"), SAVE_GAME_OK);
    EXPECT_FALSE(std::filesystem::exists("save/Tamit/one.sav"));
    ASSERT_EQ(file_list.count, 1);
    EXPECT_STREQ(file_list.name(0), "two.sav");
    EXPECT_EQ(save_game_delete("save\\Tamit\\one.sav"), SAVE_GAME_FAILED);
}

// ---- the save written on the worker ----------------------------------------------------------------------

// The lines of the log so far.
std::string log_text()
{
    const std::vector<uint8_t> bytes = file_bytes("status.txt");
    return std::string(bytes.begin(), bytes.end());
}

// The worker packs and writes from its own copy the bytes a save on the game thread writes, while the game
// goes on: a month of play and a richer treasury change nothing in the file.
TEST_F(SaveGameTest, ASaveWrittenByTheWorkerHoldsTheBytesOfOneWrittenOnTheGameThread)
{
    play_demo_map(0, 2, true);
    const std::vector<uint8_t> expected = written_bytes();
    ASSERT_GT(expected.size(), 100000u);
    ASSERT_EQ(save_game_write_start("city.sav"), SAVE_GAME_OK);
    for (int32_t t = 0; t < GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY; t++)
        game_tick();
    city_current().treasury += 1000;
    EXPECT_EQ(save_game_write_finish(), SAVE_GAME_OK);
    EXPECT_TRUE(file_bytes("city.sav") == expected);
    EXPECT_EQ(save_game_write_finish(), SAVE_GAME_OK) << "nothing left in flight";
}

std::vector<uint8_t> bytes_at_the_cut;

// A save cut off after its last byte and before its rename, as by a kill: the previous save is whole at
// that moment and afterwards, and the failure reaches the log on the game thread.
TEST_F(SaveGameTest, ASaveCutOffBeforeItsRenameLeavesThePreviousSaveWhole)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    ASSERT_EQ(save_game_write("city.sav"), SAVE_GAME_OK);
    const std::vector<uint8_t> before = file_bytes("city.sav");
    city_current().treasury += 777;
    bytes_at_the_cut.clear();
    save_game_write_interrupt = [] {
        bytes_at_the_cut = file_bytes("city.sav");
        return true;
    };
    ASSERT_EQ(save_game_write_start("city.sav"), SAVE_GAME_OK);
    const int32_t result = save_game_write_finish();
    save_game_write_interrupt = nullptr;
    EXPECT_EQ(result, SAVE_GAME_FAILED);
    EXPECT_TRUE(bytes_at_the_cut == before);
    EXPECT_TRUE(file_bytes("city.sav") == before);
    EXPECT_NE(log_text().find("ERR:Saved game city.sav could not be written; the previous file is kept"),
              std::string::npos);
}

// A slow disk: the worker waits before its rename, so that a reader that did not wait for the save would
// find no file yet.
bool slow_disk()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return false;
}

bool listed(const char *name)
{
    for (int32_t i = 0; i < file_list.count; i++)
        if (strcasecmp(file_list.name(i), name) == 0)
            return true;
    return false;
}

// Whatever reads or removes saved games waits for the save in flight and finds it whole under its name.
TEST_F(SaveGameTest, WhatReadsOrRemovesSavedGamesWaitsForTheSaveInFlight)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "%s", "Tamit");
    std::filesystem::create_directories("save/Tamit");
    struct Reader {
        const char *name;
        const char *path;
        std::function<bool()> finds_the_save;
    };
    const Reader readers[] = {
        {"a load", "save\\Tamit\\loaded.sav",
         [] {
             city_current().treasury = 0;
             return save_game_load("save\\Tamit\\loaded.sav") == SAVE_GAME_OK &&
                    city_current().treasury == 4321;
         }},
        {"the saved-game dialog's list", "save\\Tamit\\listed.sav",
         [] {
             file_dialog_open(FILE_DIALOG_LOAD, SCREEN_CONTINUE_MENU);
             return listed("listed");
         }},
        {"the continue menu", "save\\Tamit\\last.sav",
         [] {
             std::snprintf(campaign_record.last_saved_game, sizeof campaign_record.last_saved_game, "%s",
                           "save\\Tamit\\last.sav");
             continue_menu_open();
             return last_game_exists == 1 && saves_exist == 1;
         }},
        {"a deletion", "save\\Tamit\\deleted.sav",
         [] {
             const bool deleted = save_game_delete("save\\Tamit\\deleted.sav") == SAVE_GAME_OK;
             save_game_write_finish();
             return deleted && !std::filesystem::exists("save/Tamit/deleted.sav");
         }},
    };
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        std::filesystem::remove_all("save/Tamit");
        std::filesystem::create_directories("save/Tamit");
        city_current().treasury = 4321;
        save_game_write_interrupt = slow_disk;
        ASSERT_EQ(save_game_write_start(reader.path), SAVE_GAME_OK);
        EXPECT_TRUE(reader.finds_the_save());
        save_game_write_interrupt = nullptr;
        EXPECT_EQ(save_game_write_finish(), SAVE_GAME_OK);
    }
}

// A save that ends while the game runs on is reported by the frame's poll: the warning that the game was
// saved.
TEST_F(SaveGameTest, TheFramesPollReportsASaveThatEnded)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    settings_record.warnings_enabled = 1;
    city_warning_layout_reset();
    const std::vector<int32_t> saved = {SAVE_WARNING_SAVED};
    ASSERT_EQ(save_game_write_start("city.sav"), SAVE_GAME_OK);
    for (int32_t wait = 0; wait < 1000 && city_warnings_in_slots() != saved; wait++) {
        save_game_write_poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(city_warnings_in_slots(), saved);
    EXPECT_TRUE(std::filesystem::exists("city.sav"));
}

// ---- the folders, the disk and what a save cut short leaves ---------------------------------------------

namespace fs = std::filesystem;

// The names in a folder, in name order.
std::vector<std::string> names_in(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool any_temporary_file_under(const fs::path &folder)
{
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".tmp")
            return true;
    return false;
}

// A player's folder or the save folder that is a link leads out of the data folder: a save went through
// it and landed wherever it led, with no line and nothing shown (the continue menu later refused that game
// as lying outside the player's folder). Such a save is refused, with its line, the reason and the box,
// and nothing appears outside; so is one into a folder that is a file, or missing.
TEST_F(SaveGameTest, ASaveIsRefusedWhereItsFolderIsALinkOrNoFolder)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    // The log has begun, as in a running game: the lines below are appended with their details.
    log_write("OK :Saving", nullptr, 0);
    const fs::path outside = fs::absolute("outside");
    struct Shape {
        const char *name;
        std::function<void()> plant;
        const char *reason;
    };
    const Shape shapes[] = {
        {"the player's folder a link to a folder outside",
         [&] {
             fs::create_directories("save");
             fs::create_directory_symlink(outside, "save/Nebet");
         },
         "save/Nebet is a link"},
        {"the save folder a link to a folder outside",
         [&] {
             fs::create_directories(outside / "Nebet");
             fs::create_directory_symlink(outside, "save");
         },
         "save is a link"},
        {"the player's folder a file",
         [] {
             fs::create_directories("save");
             std::ofstream("save/Nebet") << "not a folder";
         },
         "save/Nebet is not a folder"},
        {"the player's folder missing", [] { fs::create_directories("save"); }, "save/Nebet does not exist"},
    };
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        fs::remove_all("save");
        fs::remove_all(outside);
        fs::create_directories(outside);
        shape.plant();
        message_boxes = 0;
        box_texts.clear();
        EXPECT_EQ(save_game_write("save\\Nebet\\city.sav"), SAVE_GAME_FAILED);
        EXPECT_EQ(message_boxes, 1);
        EXPECT_NE(box_texts.find(shape.reason), std::string::npos) << box_texts;
        EXPECT_NE(log_text().find(std::string("ERR:Saved game save\\Nebet\\city.sav could not be created (") +
                                  shape.reason + ")"),
                  std::string::npos)
            << log_text();
        EXPECT_FALSE(exists("outside/city.sav"));
        EXPECT_FALSE(exists("outside/Nebet/city.sav"));
        EXPECT_FALSE(any_temporary_file_under(outside));
    }
}

fs::path swap_target;

// The player's folder moved away and a link to the folder outside put in its place.
bool folder_swapped_for_a_link()
{
    fs::rename("save/Nebet", "save/Nebet.moved");
    fs::create_directory_symlink(swap_target, "save/Nebet");
    return false;
}

// The player's folder is moved away and a link put in its place while the worker writes: the save, renamed
// by its path, followed the new link, failed there and left its temporary file in the moved folder (and a
// swap before the file was made carried the whole save outside). The folder checked is held open from the
// check to the rename: the save lands whole in it, under whatever name it now has, and nothing outside.
TEST_F(SaveGameTest, AFolderSwappedForALinkDuringASaveCannotCarryItOutside)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    fs::create_directories("save/Nebet");
    swap_target = fs::absolute("outside");
    fs::create_directories(swap_target);
    const std::vector<uint8_t> expected = written_bytes();
    save_game_write_interrupt = folder_swapped_for_a_link;
    const int32_t result = save_game_write("save\\Nebet\\city.sav");
    save_game_write_interrupt = nullptr;
    EXPECT_EQ(result, SAVE_GAME_OK);
    EXPECT_TRUE(fs::is_empty(swap_target));
    EXPECT_TRUE(file_bytes("save/Nebet.moved/city.sav") == expected);
    EXPECT_FALSE(any_temporary_file_under("save"));
}

// A kill while a save is written leaves its temporary file (some 340 KB) beside the saved games, and
// nothing took such files away. The next save in that folder takes away every file of the program's own
// pattern ("<name>.sav.<hex digits>.tmp"), of any saved game there; other files stay.
TEST_F(SaveGameTest, TheNextSaveInAFolderTakesAwayWhatSavesCutShortLeft)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    fs::create_directories("save/Nebet");
    save_game_write_interrupt = [] { return true; };
    EXPECT_EQ(save_game_write("save\\Nebet\\city.sav"), SAVE_GAME_FAILED);
    save_game_write_interrupt = nullptr;
    const std::vector<std::string> left = names_in("save/Nebet");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind("city.sav.", 0), 0u);
    EXPECT_GT(fs::file_size("save/Nebet/" + left[0]), 100000u);
    for (const char *name : {"other.sav.1a2b3c.tmp", "notes.txt", "city.sav.tmp", "keep.dat.1a2b.tmp",
                             "shout.sav.1A2B.tmp", "city.sav.1a2b.tmp.txt"})
        std::ofstream("save/Nebet/" + std::string(name)) << "x";
    EXPECT_EQ(save_game_write("save\\Nebet\\second.sav"), SAVE_GAME_OK);
    const std::vector<std::string> kept = {
        "city.sav.1a2b.tmp.txt", "city.sav.tmp", "keep.dat.1a2b.tmp", "notes.txt", "second.sav",
        "shout.sav.1A2B.tmp"};
    EXPECT_EQ(names_in("save/Nebet"), kept);
    // A saved game deleted takes its own leftovers with it.
    std::ofstream("save/Nebet/second.sav.77aa.tmp") << "x";
    EXPECT_EQ(save_game_delete("save\\Nebet\\second.sav"), SAVE_GAME_OK);
    EXPECT_FALSE(exists("save/Nebet/second.sav.77aa.tmp"));
    EXPECT_FALSE(exists("save/Nebet/second.sav"));
}

// Run until the month changes, with the month's autosave on, and report what the frame's poll reports.
void month_end_with_autosave()
{
    settings_record.autosave = 1;
    const int32_t month = game_month;
    while (game_month == month)
        game_tick();
    settings_record.autosave = 0;
    for (int32_t wait = 0; wait < 1000 && message_boxes == 0; wait++) {
        save_game_write_poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A full disk or a read-only data folder: every save (the player's, waited for or written on the worker,
// and the month's autosave) kept the previous file and wrote its "ERR:" line, but showed the player
// nothing; on a read-only folder not even the line could be written. Each now shows the box of a game not
// saved, once, with the reason; the line is written where the log can be.
TEST_F(SaveGameTest, ASaveThatFailsOnTheDiskTellsThePlayer)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    // The log has begun, as in a running game: a full disk still takes lines appended to it.
    log_write("OK :Saving", nullptr, 0);
    struct Disk {
        const char *name;
        PlatTestDisk disk;
        const char *reason;
    };
    PlatTestDisk full;
    full.new_file_room = 150000; // the first chunks fit, the building records do not
    PlatTestDisk read_only;
    read_only.read_only = true;
    const Disk disks[] = {
        {"a full disk", full, "the disk is full"},
        {"a read-only data folder", read_only, "may not be written (a read-only disk or folder)"},
    };
    struct Way {
        const char *name;
        const char *path;
        std::function<void()> save;
    };
    const Way ways[] = {
        {"the player's save, waited for", "city.sav", [] { save_game_write("city.sav"); }},
        {"the player's save on the worker, reported by the frame's poll", "city.sav",
         [] {
             save_game_write_start("city.sav");
             for (int32_t wait = 0; wait < 1000 && message_boxes == 0; wait++) {
                 save_game_write_poll();
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
             }
         }},
        {"the month's autosave", "last.sav", month_end_with_autosave},
    };
    for (const Way &way : ways)
        for (const Disk &disk : disks) {
            SCOPED_TRACE(std::string(way.name) + " on " + disk.name);
            ASSERT_EQ(save_game_write(way.path), SAVE_GAME_OK);
            const std::vector<uint8_t> before = file_bytes(way.path);
            city_current().treasury += 777;
            message_boxes = 0;
            box_texts.clear();
            plat_test_disk_set(disk.disk);
            way.save();
            plat_test_disk_set(PlatTestDisk{});
            EXPECT_EQ(message_boxes, 1);
            EXPECT_NE(box_texts.find(disk.reason), std::string::npos) << box_texts;
            EXPECT_TRUE(file_bytes(way.path) == before);
            EXPECT_FALSE(any_temporary_file_under("."));
            if (disk.disk.read_only)
                continue;
            EXPECT_NE(log_text().find(std::string("ERR:Saved game ") + way.path), std::string::npos);
            EXPECT_NE(log_text().find(std::string("(") + disk.reason + ")"), std::string::npos);
        }
}

std::atomic<bool> worker_released;
std::atomic<bool> worker_holding;
std::atomic<bool> hold_ran_out;

// A worker on a loaded machine: it holds before its rename until the test lets it go (5 s at most; a
// month's end that waited for it would have it run out).
bool worker_held_back()
{
    worker_holding = true;
    for (int32_t wait = 0; wait < 500 && !worker_released; wait++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    hold_ran_out = hold_ran_out || !worker_released;
    worker_holding = false;
    return false;
}

// A save still being written at a month's end (0.5 to 1.2 s and more on a loaded machine): the month's
// autosave first waited for it, and the game stood still that long. The month's end leaves its snapshot
// in the worker's waiting place and goes on; a second month's end while the worker is still held puts its
// newer snapshot in that place, and the autosave on the disk is the newest month's.
TEST_F(SaveGameTest, AMonthsEndNeverWaitsForASaveStillBeingWritten)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    worker_released = false;
    worker_holding = false;
    hold_ran_out = false;
    save_game_write_interrupt = worker_held_back;
    ASSERT_EQ(save_game_write_start("city.sav"), SAVE_GAME_OK);
    for (int32_t wait = 0; wait < 500 && !worker_holding; wait++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(worker_holding);
    settings_record.autosave = 1;
    for (int32_t month_end = 0; month_end < 2; month_end++) {
        const int32_t month = game_month;
        while (game_month == month)
            game_tick();
    }
    settings_record.autosave = 0;
    const int32_t saved_month = game_month;
    EXPECT_FALSE(hold_ran_out) << "a month's end waited for the save being written";
    EXPECT_TRUE(worker_holding);
    worker_released = true;
    EXPECT_EQ(save_game_write_finish(), SAVE_GAME_OK);
    save_game_write_interrupt = nullptr;
    EXPECT_TRUE(exists("city.sav"));
    SaveGameImage autosave;
    ASSERT_TRUE(image_of(file_bytes("last.sav"), autosave));
    int32_t month_saved = -1;
    ASSERT_EQ(autosave.rows[36].size(), sizeof month_saved);
    std::memcpy(&month_saved, autosave.rows[36].data(), sizeof month_saved);
    EXPECT_EQ(month_saved, saved_month);
    EXPECT_NE(log_text().find("OK :Saved game last.sav, not yet begun, gives way to a newer one"),
              std::string::npos);
}

} // namespace
