// Map files: the demo maps written back byte for byte, the upgrades of older files, the chunk migration
// of a changed row, and a table of damaged files that must be refused (or, where the file cannot tell,
// loaded with their values repaired) without touching the game or reading outside a buffer.
#include "core/random.h"
#include "gfx/message_box.h"
#include "gfx/sprite_archive.h"
#include "records/empire.h"
#include "records/flood_state.h"
#include "records/map_grid.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "scenario/chunk_compression.h"
#include "scenario/map_file.h"
#include "scenario/mission_start.h"
#include "sim/terrain_buildings.h"
#include "tests/support/byte_round_trip.h"
#include "tests/support/chunk_rows.h"
#include "tests/support/demo_tree_test.h"
#include "tools/demo_events.h"
#include "tools/demo_maps.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

int32_t message_boxes;

int32_t count_box(const char *, const char *, int32_t)
{
    message_boxes++;
    return 0;
}

// Where each chunk of an encoded map file starts; the last entry is the file's end.
std::vector<size_t> chunk_starts(const std::vector<uint8_t> &bytes)
{
    std::vector<size_t> starts;
    size_t at = 0;
    for (int32_t row = 0; row < MAP_CHUNK_COUNT; row++) {
        starts.push_back(at);
        const SaveChunkDescriptor &d = map_chunk_table[row];
        const size_t length = static_cast<size_t>(d.record_size) * static_cast<size_t>(d.record_count);
        if (!d.compressed) {
            at += length;
            continue;
        }
        uint32_t word = 0;
        std::memcpy(&word, bytes.data() + at, 4);
        at += 4 + (word == CHUNK_WORD_STORED ? length : word);
    }
    starts.push_back(at);
    return starts;
}

// The live state a map load may change, as bytes.
std::vector<uint8_t> live_state()
{
    std::vector<uint8_t> out;
    auto add = [&out](const void *p, size_t n) {
        const auto *b = static_cast<const uint8_t *>(p);
        out.insert(out.end(), b, b + n);
    };
    add(&scenario_record, sizeof scenario_record);
    add(terrain_grid, sizeof terrain_grid);
    add(image_grid, sizeof image_grid);
    add(edge_grid, sizeof edge_grid);
    add(groundwater_grid, sizeof groundwater_grid);
    add(fertility_grid, sizeof fertility_grid);
    add(vegetation_growth_grid, sizeof vegetation_growth_grid);
    add(empire_objects, sizeof empire_objects);
    add(empire_descriptors, sizeof empire_descriptors);
    add(trade_routes, sizeof trade_routes);
    add(&scenario_event_list, sizeof scenario_event_list);
    add(&flood_state, sizeof flood_state);
    add(trade_prices, sizeof trade_prices);
    add(&map_view_record, sizeof map_view_record);
    add(&current_empire, sizeof current_empire);
    uint32_t a = 0, b = 0;
    random_registers_get(&a, &b);
    add(&a, sizeof a);
    add(&b, sizeof b);
    return out;
}

class MapFileTest : public DemoTreeTest
{
  protected:
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        message_boxes = 0;
        message_box_set_answer_hook(count_box);
        // No map set up yet, as in a program that has shown none: a map loaded on its own leaves the live
        // geometry alone, and the writer's refresh over a geometry an earlier test's city left would redraw
        // the loaded map's flood-plain pictures.
        saved_view_ = map_view_record;
        map_view_record = MapViewRecord{};
    }
    void TearDown() override
    {
        map_view_record = saved_view_;
        message_box_set_answer_hook(nullptr);
        DemoTreeTest::TearDown();
    }

    static std::string map_path(size_t i)
    {
        return std::string("maps\\") + demo_maps[i].name + ".map";
    }
    std::vector<uint8_t> map_bytes(size_t i) const
    {
        const std::string s = read(std::string("maps/") + demo_maps[i].name + ".map");
        return std::vector<uint8_t>(s.begin(), s.end());
    }

  private:
    MapViewRecord saved_view_{};
};

// The index of the demo map that carries the scripted event list.
size_t event_map_index()
{
    size_t i = 0;
    while (i + 1 < demo_maps.size() && std::string(demo_maps[i].name) != DEMO_EVENT_MAP_NAME)
        i++;
    return i;
}

TEST_F(MapFileTest, ALoadedMapWrittenBackGivesTheSameBytes)
{
    for (size_t i = 0; i < demo_maps.size(); i++) {
        SCOPED_TRACE(demo_maps[i].name);
        std::vector<uint8_t> original = map_bytes(i);
        // The writer stores the native buildings' pictures as the sprites loaded now number them.
        const int32_t hut = sprite_group_first_image(IMAGE_GROUP_NATIVE_HUT);
        const int32_t pictures[3] = {hut, hut + 2, sprite_group_first_image(IMAGE_GROUP_NATIVE_FIELD)};
        std::memcpy(original.data() + chunk_starts(original)[14] +
                        offsetof(ScenarioRecord, terrain_building_images),
                    pictures, sizeof pictures);
        ASSERT_EQ(map_file_load(map_path(i).c_str(), 1), MAP_FILE_LOADED);
        EXPECT_EQ(current_empire, demo_maps[i].empire);
        std::vector<uint8_t> written;
        ASSERT_TRUE(map_file_encode(written));
        EXPECT_TRUE(written == original)
            << written.size() << " bytes written, " << original.size() << " read";
        // Through the file as well: the writer's file is the same.
        ASSERT_EQ(map_file_write("maps\\copy.map"), 0);
        EXPECT_TRUE(read("maps/copy.map") == std::string(original.begin(), original.end()));
    }
    EXPECT_EQ(message_boxes, 0);
}

// The magic word is a string of up to four characters compared without regard to case.
TEST_F(MapFileTest, TheMagicWordIgnoresCase)
{
    struct Case {
        const char *magic;
        bool loads;
    };
    const Case cases[] = {
        {"maps", true}, {"MaPs", true}, {"MAPX", false}, {"MAP\0", false}, {"\0APS", false}};
    const std::vector<uint8_t> good = map_bytes(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.magic, 4));
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data(), c.magic, 4);
        put_bytes("maps/magic.map", bytes);
        message_boxes = 0;
        EXPECT_EQ(map_file_load("maps\\magic.map", 1) == MAP_FILE_LOADED, c.loads);
        EXPECT_EQ(message_boxes, c.loads ? 0 : 1);
    }
}

struct Damage {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The map file's rows read, changed (with the writer's table they are written under) and written again:
// every chunk present and whole, the packed ones through the chunk writer.
std::vector<uint8_t> map_rewritten(const std::vector<uint8_t> &good,
                                   const std::function<void(MapFileImage &, SaveChunkDescriptor *)> &change)
{
    MapFileImage image;
    FILE *f = fmemopen(const_cast<uint8_t *>(good.data()), good.size(), "rb");
    const int32_t read = f ? map_file_read_from(f, "good map", image) : MAP_FILE_NOT_OPENED;
    if (f)
        std::fclose(f);
    if (read != MAP_FILE_LOADED) {
        ADD_FAILURE() << "the good map does not read";
        return {};
    }
    SaveChunkDescriptor table[MAP_CHUNK_COUNT];
    std::memcpy(table, map_chunk_table, sizeof table);
    change(image, table);
    std::memcpy(image.rows[3].data(), table, sizeof table);
    return chunk_file_from_rows(image.rows, MAP_CHUNK_COUNT, table);
}

// Every way of breaking a file the loader must catch: cut at and inside every chunk, a bad magic word,
// rows of the writer's table too long for a chunk, packed words past the buffer, random bytes over every
// packed chunk.
std::vector<Damage> refused_damages(const std::vector<uint8_t> &good)
{
    std::vector<Damage> out;
    const std::vector<size_t> starts = chunk_starts(good);
    for (int32_t row = 0; row < MAP_CHUNK_COUNT; row++) {
        const size_t begin = starts[static_cast<size_t>(row)];
        const size_t end = starts[static_cast<size_t>(row) + 1];
        out.push_back(
            {"cut before chunk " + std::to_string(row), {good.begin(), good.begin() + long(begin)}});
        out.push_back({"cut inside chunk " + std::to_string(row),
                       {good.begin(), good.begin() + long((begin + end) / 2)}});
        if (map_chunk_table[row].compressed) {
            std::vector<uint8_t> noisy = good;
            const std::vector<uint8_t> noise = pattern_bytes(end - begin - 4, 1000u + unsigned(row));
            std::memcpy(noisy.data() + begin + 4, noise.data(), noise.size());
            out.push_back({"random bytes over packed chunk " + std::to_string(row), noisy});
            std::vector<uint8_t> huge = good;
            const uint32_t word = 0x7ffffff0u;
            std::memcpy(huge.data() + begin, &word, 4);
            out.push_back({"packed length past the buffer in chunk " + std::to_string(row), huge});
            std::vector<uint8_t> odd = good;
            const uint32_t bad_word = 0x80000007u;
            std::memcpy(odd.data() + begin, &bad_word, 4);
            out.push_back({"a word that is no length in chunk " + std::to_string(row), odd});
        }
    }
    std::vector<uint8_t> magic = good;
    std::memcpy(magic.data(), "PAMS", 4);
    out.push_back({"bad magic", magic});
    // The writer's table (chunk 3) lists chunk 16 with a count that no chunk may hold.
    const size_t table = starts[3];
    for (int32_t count : {1000000, -5}) {
        std::vector<uint8_t> big = good;
        std::memcpy(big.data() + table + 16 * sizeof(SaveChunkDescriptor) + 12, &count, 4);
        out.push_back({"writer's chunk 16 of " + std::to_string(count) + " records", big});
    }
    // Versions this program cannot read: before the oldest it upgrades, and after its own, whose layouts
    // it cannot know.
    for (int32_t version : {100, SAVE_FILE_VERSION + 3}) {
        std::vector<uint8_t> other = good;
        std::memcpy(other.data() + 4, &version, 4);
        out.push_back({"version " + std::to_string(version), other});
    }
    // A hollow table: the writer's row of chunk 9 gives it no records, so it would read as nothing and the
    // chunks after it from the wrong bytes.
    std::vector<uint8_t> hollow = good;
    std::memset(hollow.data() + table + 9 * sizeof(SaveChunkDescriptor), 0, sizeof(SaveChunkDescriptor));
    out.push_back({"writer's row of chunk 9 zeroed", hollow});
    // Hollow maps, each of which would load as an empty map over the one in place: a body all zero after
    // the magic word and the version (no chunk count, no table, packed words 0), a packed chunk left out
    // (its word 0), a table of 1-byte records, and a grid of entries narrower than its own.
    std::vector<uint8_t> zeros(good.size(), 0);
    std::memcpy(zeros.data(), good.data(), 8);
    out.push_back({"all zero after the magic word and the version", zeros});
    std::vector<uint8_t> absent(good.begin(), good.begin() + long(starts[18]));
    absent.insert(absent.end(), 4, 0);
    absent.insert(absent.end(), good.begin() + long(starts[19]), good.end());
    out.push_back({"packed chunk 18 left out, its word 0", absent});
    std::vector<uint8_t> one_byte(good.begin(), good.begin() + long(starts[4]));
    for (int32_t row = 4; row < MAP_CHUNK_COUNT; row++) {
        const int32_t one = 1;
        std::memcpy(one_byte.data() + table + size_t(row) * sizeof(SaveChunkDescriptor) + 8, &one, 4);
        std::memcpy(one_byte.data() + table + size_t(row) * sizeof(SaveChunkDescriptor) + 12, &one, 4);
        const uint8_t record = good[starts[static_cast<size_t>(row)] + 4];
        if (map_chunk_table[row].compressed) {
            const uint32_t stored = CHUNK_WORD_STORED;
            one_byte.insert(one_byte.end(), reinterpret_cast<const uint8_t *>(&stored),
                            reinterpret_cast<const uint8_t *>(&stored) + 4);
        }
        one_byte.push_back(record);
    }
    out.push_back({"a table of 1-byte records", one_byte});
    std::vector<uint8_t> narrow(good.begin(), good.begin() + long(starts[6] + MAP_GRID_CELLS));
    narrow.insert(narrow.end(), good.begin() + long(starts[7]), good.end());
    const int32_t narrow_size = 1;
    std::memcpy(narrow.data() + table + 6 * sizeof(SaveChunkDescriptor) + 8, &narrow_size, 4);
    out.push_back({"the terrain grid stored as 1-byte entries", narrow});
    // Hollow maps: header, table and chunks sound, every chunk present and whole, but no map this program
    // could have written in them. Each loaded without a box: the map size 0 x 0 taken for the largest map,
    // the registers at 0 seeded again, zero grids read as an empty land.
    auto zeroed = [&good](const std::vector<int32_t> &rows) {
        return map_rewritten(good, [&rows](MapFileImage &image, SaveChunkDescriptor *) {
            for (int32_t row : rows)
                std::fill(image.rows[row].begin(), image.rows[row].end(), 0);
        });
    };
    std::vector<int32_t> grids, body;
    for (int32_t row = 4; row < MAP_CHUNK_COUNT; row++) {
        body.push_back(row);
        if (map_chunk_table[row].record_count == MAP_GRID_CELLS)
            grids.push_back(row);
    }
    out.push_back({"every grid zero", zeroed(grids)});
    out.push_back({"the scenario record zero", zeroed({14})});
    out.push_back({"every row after the table stored as zeros", zeroed(body)});
    out.push_back({"the terrain grid zero", zeroed({6})});
    out.push_back({"the picture grid zero", zeroed({4})});
    out.push_back({"random register A zero", zeroed({10})});
    out.push_back({"random register B zero", zeroed({11})});
    out.push_back({"a map of 0 x 226", map_rewritten(good, [](MapFileImage &image, SaveChunkDescriptor *) {
                       std::memset(image.rows[14].data() + offsetof(ScenarioRecord, map_width), 0, 4);
                   })});
    // The grids of the map under a scenario record of another size: its off-map marks lie elsewhere.
    for (const int32_t size : {56, MAP_MAX_SIZE}) {
        out.push_back({"the map's grids under a size of " + std::to_string(size),
                       map_rewritten(good, [size](MapFileImage &image, SaveChunkDescriptor *) {
                           std::memcpy(image.rows[14].data() + offsetof(ScenarioRecord, map_width), &size, 4);
                           std::memcpy(image.rows[14].data() + offsetof(ScenarioRecord, map_height), &size,
                                       4);
                       })});
    }
    // Rows of another record size and another count over the same bytes: no version laid them out so.
    auto relaid = [&good](int32_t row, int32_t size, int32_t count) {
        return map_rewritten(good, [=](MapFileImage &, SaveChunkDescriptor *t) {
            t[row].record_size = size;
            t[row].record_count = count;
        });
    };
    out.push_back({"the scenario record as 1592 records of 1 byte", relaid(14, 1, 1592)});
    out.push_back({"the prices as 18 records of 16 bytes", relaid(22, 16, 18)});
    out.push_back({"the empire objects' size and count swapped", relaid(18, 200, 76)});
    return out;
}

TEST_F(MapFileTest, DamagedFilesAreRefusedAndLeaveTheGameAsItWas)
{
    const std::vector<uint8_t> good = map_bytes(0);
    ASSERT_EQ(map_file_load(map_path(1).c_str(), 1), MAP_FILE_LOADED); // the game as it stands
    const std::vector<uint8_t> before = live_state();
    for (const Damage &d : refused_damages(good)) {
        SCOPED_TRACE(d.name);
        put_bytes("maps/damaged.map", d.bytes);
        message_boxes = 0;
        const size_t log_before = read("status.txt").size();
        EXPECT_EQ(map_file_load("maps\\damaged.map", 1), MAP_FILE_REFUSED);
        EXPECT_EQ(message_boxes, 1) << "the refusal is shown";
        EXPECT_NE(read("status.txt").find("ERR:", log_before), std::string::npos) << "and logged";
        EXPECT_TRUE(live_state() == before);
    }
    EXPECT_EQ(map_file_load("maps\\missing.map", 1), MAP_FILE_NOT_OPENED);
    EXPECT_TRUE(live_state() == before);
    // The rows read and written again unchanged make the map: the hollow cases above differ in their rows.
    put_bytes("maps/rewritten.map", map_rewritten(good, [](MapFileImage &, SaveChunkDescriptor *) {}));
    message_boxes = 0;
    EXPECT_EQ(map_file_load("maps\\rewritten.map", 1), MAP_FILE_LOADED);
    EXPECT_EQ(message_boxes, 0);
}

// The map's flood forecast becomes the first flood of every mission started from it (its effective quality
// stands until that flood is prepared). A forecast no year holds (a start past the year's last month, a
// flood longer than the year, a quality outside 0..100) loaded without a word before; the flood clock
// then added the start to the year's units and overflowed. Maps older than version 125 are given the
// default flood, whatever their bytes hold.
TEST_F(MapFileTest, AMapWhoseFloodNoYearHoldsIsRefused)
{
    const std::vector<uint8_t> good = map_bytes(0);
    ASSERT_EQ(map_file_load(map_path(1).c_str(), 1), MAP_FILE_LOADED); // the game as it stands
    const std::vector<uint8_t> before = live_state();
    auto flood = [&good](const std::function<void(FloodState &)> &change,
                         int32_t version = MAP_FILE_VERSION) {
        return map_rewritten(good, [&change, version](MapFileImage &image, SaveChunkDescriptor *) {
            FloodState f;
            std::memcpy(&f, image.rows[21].data(), sizeof f);
            change(f);
            std::memcpy(image.rows[21].data(), &f, sizeof f);
            std::memcpy(image.rows[1].data(), &version, 4);
        });
    };
    const Damage refused[] = {
        {"a forecast starting at 0x7f7f7f7f", flood([](FloodState &f) { f.next_start = 0x7f7f7f7f; })},
        {"a forecast starting before the year", flood([](FloodState &f) { f.next_start = -1; })},
        {"a forecast starting in month 12", flood([](FloodState &f) { f.next_start = 360; })},
        {"a forecast lasting longer than the year", flood([](FloodState &f) { f.next_duration = 392; })},
        {"a forecast of quality 101", flood([](FloodState &f) { f.next_quality = 101; })},
        {"an effective quality below zero", flood([](FloodState &f) { f.effective_quality = -1; })},
    };
    for (const Damage &d : refused) {
        SCOPED_TRACE(d.name);
        put_bytes("maps/flooded.map", d.bytes);
        message_boxes = 0;
        const size_t log_before = read("status.txt").size();
        EXPECT_EQ(map_file_load("maps\\flooded.map", 1), MAP_FILE_REFUSED);
        EXPECT_EQ(message_boxes, 1) << "the refusal is shown";
        EXPECT_NE(read("status.txt").find("flood", log_before), std::string::npos) << "and logged";
        EXPECT_TRUE(live_state() == before);
    }
    // The year's edges are floods of a year; a map of version 124 gets the default flood.
    const Damage loaded[] = {
        {"a forecast starting on the year's last day and lasting the year", flood([](FloodState &f) {
             f.next_start = 359;
             f.next_duration = 391;
             f.next_quality = 0;
         })},
        {"version 124 with a forecast at 0x7f7f7f7f",
         flood([](FloodState &f) { f.next_start = 0x7f7f7f7f; }, 124)},
    };
    for (const Damage &d : loaded) {
        SCOPED_TRACE(d.name);
        put_bytes("maps/flooded.map", d.bytes);
        message_boxes = 0;
        EXPECT_EQ(map_file_load("maps\\flooded.map", 1), MAP_FILE_LOADED);
        EXPECT_EQ(message_boxes, 0);
    }
    EXPECT_EQ(flood_state.next_start, 180) << "the default flood";
}

// A map file has no checksum: random bytes over an unpacked chunk read as values. Those that later code
// uses as indices or counts are repaired, and the map then starts and runs its set-up without fault. Noise
// that leaves no map this program could have written is refused instead: over the terrain grid the cells
// outside the map lose their off-map mark, over the scenario record the map loses its size.
TEST_F(MapFileTest, RandomBytesOverAnUnpackedChunkLoadRepairedAndStart)
{
    const std::vector<uint8_t> good = map_bytes(0);
    const std::vector<size_t> starts = chunk_starts(good);
    settings_record.custom_map_flag = 1;
    for (int32_t row = 4; row < MAP_CHUNK_COUNT; row++) {
        if (map_chunk_table[row].compressed)
            continue;
        SCOPED_TRACE(row);
        std::vector<uint8_t> noisy = good;
        const size_t begin = starts[static_cast<size_t>(row)];
        const std::vector<uint8_t> noise =
            pattern_bytes(starts[static_cast<size_t>(row) + 1] - begin, 77u + row);
        std::memcpy(noisy.data() + begin, noise.data(), noise.size());
        put_bytes("maps/noisy.map", noisy);
        message_boxes = 0;
        if (row == 6 || row == 14) {
            EXPECT_EQ(map_file_load("maps\\noisy.map", 1), MAP_FILE_REFUSED);
            EXPECT_EQ(message_boxes, 1);
            continue;
        }
        ASSERT_EQ(map_file_load("maps\\noisy.map", 1), MAP_FILE_LOADED);
        EXPECT_GE(current_empire, 0);
        EXPECT_LT(current_empire, EMPIRE_COUNT);
        EXPECT_GE(scenario_record.map_width, 1);
        EXPECT_LE(scenario_record.map_width, MAP_MAX_SIZE);
        EXPECT_LE(scenario_event_list.count, SCENARIO_EVENT_MAX_COUNT);
        EXPECT_GE(scenario_event_list.count, 0);
        for (const EmpireObject &o : empire_objects)
            EXPECT_LT(o.subkind, EMPIRE_SUBKIND_COUNT);
        EXPECT_EQ(mission_start("noisy", 0), MISSION_STARTED);
    }
}

// Map files of older versions are brought up to date after reading.
// Regression: the editor's new map kept the event list of the map open before it.
TEST_F(MapFileTest, TheEditorsNewMapKeepsNoEventsOfTheMapBefore)
{
    const size_t events_map = event_map_index();
    ASSERT_EQ(map_file_load(map_path(events_map).c_str(), 1), MAP_FILE_LOADED);
    ASSERT_GT(scenario_event_count(), 0);
    editor_new_map(1);
    EXPECT_EQ(scenario_event_count(), 0);
    EXPECT_EQ(scenario_event_list.selected, -1);
}

TEST_F(MapFileTest, OlderVersionsAreUpgraded)
{
    demo_map_build(0);
    flood_state.next_start = 99;
    std::vector<uint8_t> good;
    ASSERT_TRUE(map_file_encode(good));
    ASSERT_EQ(scenario_record.allowed_buildings[48], 0);
    struct Case {
        int32_t version;
        bool events_reset;   // event bytes 106..109 become 6
        bool allowed_reset;  // allowed buildings 0..49 on, 50..99 off
        bool roles_remapped; // city roles of the old numbering
        bool flood_defaults;
    };
    const Case cases[] = {
        {116, true, true, true, true},     {117, true, false, true, true},
        {118, true, false, false, true},   {124, true, false, false, true},
        {125, true, false, false, false},  {143, true, false, false, false},
        {144, false, false, false, false}, {150, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + 4, &c.version, 4);
        put_bytes("maps/old.map", bytes);
        ASSERT_EQ(map_file_load("maps\\old.map", 1), MAP_FILE_LOADED);
        EXPECT_EQ(chunk_file_version, c.version);
        EXPECT_EQ(scenario_event_list.events[0].reason_mode[0] == 6, c.events_reset);
        EXPECT_EQ(scenario_event_list.events[149].reason_mode[3] == 6, c.events_reset);
        EXPECT_EQ(scenario_record.allowed_buildings[48], c.allowed_reset ? 1 : 0);
        EXPECT_EQ(scenario_record.allowed_buildings[50], 0);
        // The demo's own city (role 0) read in the old numbering is a city that does not trade; its
        // unique trading city (role 1) is the own city.
        EXPECT_EQ(empire_objects[0].role, c.roles_remapped ? EMPIRE_ROLE_NOT_TRADING : EMPIRE_ROLE_OWN);
        EXPECT_EQ(empire_objects[3].role, c.roles_remapped ? EMPIRE_ROLE_OWN : EMPIRE_ROLE_UNIQUE_TRADING);
        EXPECT_EQ(flood_state.next_start, c.flood_defaults ? 180 : 99);
    }
}

// The writer's table gives a chunk's records another size or count: the records are moved into this
// table's layout, extra records dropped, missing ones left zero. A row that gives both another size and
// another count describes no layout a version wrote and is refused.
TEST_F(MapFileTest, AChunkOfAnotherLayoutIsMovedIntoPlace)
{
    struct Case {
        const char *name;
        int32_t stored_size;
        int32_t stored_count;
        bool refused = false;
    };
    const Case cases[] = {
        {"more records than the table", 8, 40},
        {"fewer records", 8, 30},
        {"longer records", 12, 36},
        {"shorter records", 4, 36},
        {"longer and fewer records", 16, 20, true},
    };
    // Chunk 22, the prices: 36 records of {buy, sell}.
    std::vector<uint8_t> stored_prices(16 * 40);
    for (size_t k = 0; k < stored_prices.size() / 4; k++) {
        const int32_t v = static_cast<int32_t>(k + 1);
        std::memcpy(stored_prices.data() + 4 * k, &v, 4);
    }
    const std::vector<uint8_t> good = map_bytes(0);
    const std::vector<size_t> starts = chunk_starts(good);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t length = static_cast<size_t>(c.stored_size) * static_cast<size_t>(c.stored_count);
        std::vector<uint8_t> bytes(good.begin(), good.begin() + long(starts[22]));
        bytes.insert(bytes.end(), stored_prices.begin(), stored_prices.begin() + long(length));
        bytes.insert(bytes.end(), good.begin() + long(starts[23]), good.end());
        std::memcpy(bytes.data() + starts[3] + 22 * sizeof(SaveChunkDescriptor) + 8, &c.stored_size, 4);
        std::memcpy(bytes.data() + starts[3] + 22 * sizeof(SaveChunkDescriptor) + 12, &c.stored_count, 4);
        put_bytes("maps/moved.map", bytes);
        if (c.refused) {
            message_boxes = 0;
            EXPECT_EQ(map_file_load("maps\\moved.map", 1), MAP_FILE_REFUSED);
            EXPECT_EQ(message_boxes, 1);
            continue;
        }
        ASSERT_EQ(map_file_load("maps\\moved.map", 1), MAP_FILE_LOADED);
        const int32_t words = c.stored_size / 4;
        for (int32_t r = 0; r < RESOURCE_COUNT; r++) {
            SCOPED_TRACE(r);
            const int32_t first = r * words + 1; // the stored record's first word
            if (r >= c.stored_count) {
                EXPECT_EQ(trade_prices[r].buy, 0);
                EXPECT_EQ(trade_prices[r].sell, 0);
                continue;
            }
            EXPECT_EQ(trade_prices[r].buy, first);
            EXPECT_EQ(trade_prices[r].sell, words >= 2 ? first + 1 : 0);
        }
    }
}

// Event lists of files before version 131 held 104-byte events: each is moved to its 124-byte place,
// the bytes it did not have keep their defaults, and the four fields after the events move with them.
TEST_F(MapFileTest, AnEventListOfVersion130IsConverted)
{
    const size_t events_map = event_map_index();
    const std::vector<uint8_t> good = map_bytes(events_map);
    const std::vector<size_t> starts = chunk_starts(good);
    std::vector<uint8_t> old_list(15628, 0);
    const int32_t count = 3;
    std::memcpy(old_list.data(), &count, 4);
    for (int32_t i = 0; i < SCENARIO_EVENT_SLOTS; i++) {
        uint8_t *event = old_list.data() + 4 + 104 * i;
        const int16_t id = static_cast<int16_t>(i);
        std::memcpy(event, &id, 2);
        event[2] = static_cast<uint8_t>(i % 20); // type
        std::memset(event + 100, 0x55, 4);       // reason phrase, and what became the parent item
    }
    const int32_t selected = 7, scroll = 2;
    std::memcpy(old_list.data() + 15604, &selected, 4);
    std::memcpy(old_list.data() + 15608, &scroll, 4);
    old_list[15612] = 1;
    old_list[15613] = 1;
    std::vector<uint8_t> bytes(good.begin(), good.begin() + long(starts[16]));
    bytes.insert(bytes.end(), old_list.begin(), old_list.end());
    bytes.insert(bytes.end(), good.begin() + long(starts[17]), good.end());
    const int32_t version = 130, old_size = 15628;
    std::memcpy(bytes.data() + 4, &version, 4);
    std::memcpy(bytes.data() + starts[3] + 16 * sizeof(SaveChunkDescriptor) + 8, &old_size, 4);
    put_bytes("maps/v130.map", bytes);
    ASSERT_EQ(map_file_load("maps\\v130.map", 1), MAP_FILE_LOADED);
    const ScenarioEventList &list = scenario_event_list;
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.events[5].id, 5);
    EXPECT_EQ(list.events[5].type, 5);
    EXPECT_EQ(list.events[149].type, 149 % 20);
    EXPECT_EQ(list.events[5].reason_phrase, 0x5555);
    EXPECT_EQ(list.events[5].parent_item, 0);
    EXPECT_EQ(list.events[5].parent_amount, 0);
    EXPECT_EQ(list.selected, 7);
    EXPECT_EQ(list.scroll_top, 2);
    EXPECT_EQ(list.map_event_ran, 1);
    EXPECT_EQ(list.map_event_flag_2, 1);
    // Version 131 reads the list as it is.
    std::vector<uint8_t> newer = good;
    const int32_t v131 = 131;
    std::memcpy(newer.data() + 4, &v131, 4);
    put_bytes("maps/v131.map", newer);
    ASSERT_EQ(map_file_load("maps\\v131.map", 1), MAP_FILE_LOADED);
    EXPECT_EQ(scenario_event_list.events[5].id, 5);
    EXPECT_EQ(scenario_event_list.count, DEMO_EVENT_COUNT) << "the event map's scripted list";
}

} // namespace
