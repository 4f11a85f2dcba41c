// The empire: the library file's length repair (once, never again), loading, selecting and saving
// blocks, damaged library files, and the queries and editor checks on the objects.
#include "app/screen_dispatch.h"
#include "records/empire.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "scenario/empire_objects.h"
#include "scenario/trade_routes.h"
#include "shell/display_state.h"
#include "tests/scenario/empire_city.h"
#include "tests/support/byte_round_trip.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_maps.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

class EmpireTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        clear();
    }
    void TearDown() override
    {
        clear();
        TempFolderTest::TearDown();
    }
    static void clear()
    {
        std::memset(empire_objects, 0, sizeof(empire_objects));
        std::memset(empire_descriptors, 0, sizeof(empire_descriptors));
        for (TradeRoute &r : trade_routes)
            r = TradeRoute{};
        trade_routes_release_paths();
        current_empire = 0;
        scenario_record = ScenarioRecord{};
    }
    int64_t length() const
    {
        return static_cast<int64_t>(read(EMPIRE_FILE_NAME).size());
    }
};

// A library file cut to a length.
struct LibraryLength {
    const char *name;
    size_t length;
};

// A short library grows as its own steps go: zeros up to the end of the 40 object blocks, then 2000
// default routes (the 40 empires' route blocks); at that length a later load pads it to the next step of
// the object blocks and adds 2000 routes more, and a file of full length never grows. What the file held
// is kept, and an empire it held no objects for loads empty with default routes.
TEST_F(EmpireTest, AShortLibraryGrowsByItsStepsAndAFullOneNever)
{
    const std::vector<uint8_t> full = demo_empire_file_bytes();
    ASSERT_EQ(full.size(), size_t(EMPIRE_FILE_SIZE));
    const struct {
        const char *name;
        size_t length;
        int64_t first, second; // after one load, after another
    } cases[] = {
        {"empty", 0, 1257280, 1910880},
        {"the header alone", EMPIRE_FILE_HEADER_SIZE, 1257280, 1910880},
        {"cut inside the object blocks", 300000, 1257280, 1910880},
        {"the header and 40 object blocks", 609280, 1257280, 1910880},
        {"as a first repair leaves it", 1257280, 1910880, 1910880},
        {"one byte short of full", EMPIRE_FILE_SIZE - 1, 2078080, 2078080},
        {"complete", EMPIRE_FILE_SIZE, EMPIRE_FILE_SIZE, EMPIRE_FILE_SIZE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(EMPIRE_FILE_NAME, std::vector<uint8_t>(full.begin(), full.begin() + long(c.length)));
        current_empire = 0;
        EXPECT_TRUE(empire_load());
        EXPECT_EQ(length(), c.first);
        EXPECT_EQ(empire_file_repaired_length(int64_t(c.length)), c.first);
        const std::string once = read(EMPIRE_FILE_NAME);
        EXPECT_EQ(std::memcmp(full.data(), once.data(), c.length), 0) << "what the file held is kept";
        EXPECT_TRUE(empire_load());
        EXPECT_EQ(length(), c.second);
        for (const TradeRoute &r : trade_routes) {
            EXPECT_GE(r.step, 1);
            EXPECT_LE(r.step, 50);
        }
        EXPECT_EQ(trade_routes[0].waypoint_count, 0);
        if (c.length < size_t(EMPIRE_FILE_HEADER_SIZE + EMPIRE_FILE_OBJECT_BLOCK)) {
            for (const EmpireObject &o : empire_objects)
                EXPECT_EQ(o.in_use, 0) << "empire 0 held no objects";
        }
    }
}

// A library cut inside the route blocks of its 40 empires has the cut record completed with zeros, and the
// default routes follow record by record: padded to the object blocks' step, they would be read shifted,
// as routes pieced together from parts of several.
TEST_F(EmpireTest, ALibraryCutInsideARouteRecordGetsWholeDefaultRecordsAfterIt)
{
    const std::vector<uint8_t> full = demo_empire_file_bytes();
    const size_t record = sizeof(TradeRoute);
    const size_t cut = EMPIRE_FILE_ROUTES_AT + record * 7 + 100;
    put_bytes(EMPIRE_FILE_NAME, std::vector<uint8_t>(full.begin(), full.begin() + long(cut)));
    current_empire = 0;
    EXPECT_TRUE(empire_load());
    const std::string bytes = read(EMPIRE_FILE_NAME);
    ASSERT_EQ(bytes.size(), EMPIRE_FILE_ROUTES_AT + record * 8 + 2000 * record);
    const TradeRoute fresh{};
    for (size_t k = 8; k < 2008; k++) {
        SCOPED_TRACE(k);
        ASSERT_EQ(std::memcmp(bytes.data() + EMPIRE_FILE_ROUTES_AT + k * record, &fresh, record), 0);
    }
    for (size_t k = 7 * record + 100; k < 8 * record; k++)
        ASSERT_EQ(bytes[EMPIRE_FILE_ROUTES_AT + k], 0) << "the cut record completed with zeros";
    for (int32_t k = 8; k < MAX_TRADE_ROUTES; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(trade_routes[k].step, fresh.step);
        EXPECT_EQ(trade_routes[k].waypoint_count, 0);
    }
}

// A link at the library's name, to a short library elsewhere: the repair that brings a short file up to
// its length appended some 700 KB to whatever the link led to. Nothing is written through it; the repair
// is refused with its line.
TEST_F(EmpireTest, TheRepairOfAShortLibraryNeverAppendsThroughALink)
{
    const std::vector<uint8_t> full = demo_empire_file_bytes();
    const size_t short_length = 609280;
    put_bytes("elsewhere/library.emp", std::vector<uint8_t>(full.begin(), full.begin() + long(short_length)));
    std::filesystem::create_symlink(folder_ / "elsewhere/library.emp", folder_ / EMPIRE_FILE_NAME);
    current_empire = 0;
    empire_load();
    EXPECT_EQ(std::filesystem::file_size(folder_ / "elsewhere/library.emp"), short_length);
    EXPECT_NE(read("status.txt").find("could not be extended"), std::string::npos) << read("status.txt");
}

// A choice of empire reads the library as it is: a file without the header and the objects of all 40
// empires is refused with an "ERR:" line; the empire in place and the file stay as they were.
TEST_F(EmpireTest, AChoiceOfEmpireRefusesALibraryShortOfItsObjectBlocks)
{
    const std::vector<uint8_t> full = demo_empire_file_bytes();
    const LibraryLength cases[] = {
        {"empty", 0},
        {"cut inside the header", 700},
        {"the header alone", EMPIRE_FILE_HEADER_SIZE},
        {"cut inside the object blocks", 300000},
        {"one byte short of the 40 object blocks", EMPIRE_FILE_ROUTES_AT - 1},
    };
    empire_objects[3] = empire_city(EMPIRE_ROLE_TRADING, 0, {RESOURCE_BEER});
    empire_descriptors[0].scroll_x = 77;
    trade_routes[4].waypoint_count = 2;
    trade_routes[4].waypoints[1] = {30, 40, {}};
    trade_routes_rebuild_all();
    auto live = [] {
        std::string bytes(reinterpret_cast<const char *>(empire_objects), sizeof empire_objects);
        bytes.append(reinterpret_cast<const char *>(empire_descriptors), sizeof empire_descriptors);
        bytes.append(reinterpret_cast<const char *>(trade_routes), sizeof trade_routes);
        return bytes;
    };
    const std::string before = live();
    for (const LibraryLength &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> cut(full.begin(), full.begin() + long(c.length));
        put_bytes(EMPIRE_FILE_NAME, cut);
        const size_t log_before = exists("status.txt") ? read("status.txt").size() : 0;
        current_empire = 0;
        EXPECT_FALSE(empire_select(2));
        EXPECT_TRUE(live() == before);
        EXPECT_TRUE(read(EMPIRE_FILE_NAME) == std::string(cut.begin(), cut.end())) << "the file is kept";
        EXPECT_NE(read("status.txt").find("ERR:", log_before), std::string::npos) << "and it is logged";
    }
}

TEST_F(EmpireTest, LoadTakesTheCurrentEmpiresBlocks)
{
    put_bytes(EMPIRE_FILE_NAME, demo_empire_file_bytes());
    current_empire = 5;
    empire_load();
    demo_empire_build(5);
    empire_objects_set_images();
    empire_city_icons_set();
    const std::vector<uint8_t> expected_objects(reinterpret_cast<uint8_t *>(empire_objects),
                                                reinterpret_cast<uint8_t *>(empire_objects) +
                                                    sizeof empire_objects);
    clear();
    current_empire = 5;
    empire_load();
    EXPECT_TRUE(std::memcmp(empire_objects, expected_objects.data(), sizeof empire_objects) == 0);
    EXPECT_EQ(empire_descriptors[5].own_city_flag, 1);
    // The routes come with their paths and end cities.
    int32_t points = 0;
    trade_route_path_points(1, &points);
    EXPECT_GT(points, 0);
    EXPECT_EQ(trade_routes[1].start_city, 0);
    EXPECT_EQ(trade_routes[1].end_city, 1);
    EXPECT_EQ(trade_routes[2].kind, TRADE_ROUTE_KIND_SEA);
}

TEST_F(EmpireTest, AMissingFileClearsTheObjectsAndKeepsDescriptorsAndRoutes)
{
    empire_objects[3] = empire_city(EMPIRE_ROLE_TRADING, 0, {RESOURCE_BEER});
    empire_descriptors[0].scroll_x = 77;
    trade_routes[4].waypoint_count = 2;
    trade_routes[4].waypoints[1] = {30, 40, {}};
    empire_load();
    EXPECT_EQ(empire_objects[3].in_use, 0);
    EXPECT_EQ(empire_descriptors[0].scroll_x, 77);
    EXPECT_EQ(trade_routes[4].waypoint_count, 2);
    EXPECT_GT(trade_routes[4].point_count, 0) << "the kept routes are rebuilt";
    EXPECT_FALSE(exists(EMPIRE_FILE_NAME)) << "a missing library is not created by loading";
}

// Library files whose routes and objects hold values no code may use as they are.
TEST_F(EmpireTest, DamagedLibraryRecordsAreRepairedOnLoad)
{
    std::vector<uint8_t> file = demo_empire_file_bytes();
    auto route_at = [&file](int32_t e, int32_t r) {
        return reinterpret_cast<TradeRoute *>(file.data() + EMPIRE_FILE_ROUTES_AT +
                                              e * EMPIRE_FILE_ROUTE_BLOCK +
                                              r * static_cast<int32_t>(sizeof(TradeRoute)));
    };
    auto object_at = [&file](int32_t e, int32_t i) {
        return reinterpret_cast<EmpireObject *>(file.data() + EMPIRE_FILE_HEADER_SIZE +
                                                e * EMPIRE_FILE_OBJECT_BLOCK +
                                                i * static_cast<int32_t>(sizeof(EmpireObject)));
    };
    route_at(0, 1)->step = 0;
    route_at(0, 2)->step = 51;
    route_at(0, 3)->kind = 3;
    route_at(0, 4)->waypoint_count = 51;
    route_at(0, 5)->point_buffer = 0xdeadbeef;
    route_at(0, 6)->capacity = 12;
    route_at(0, 0)->waypoint_count = 5; // route 0 is always empty
    object_at(0, 1)->subkind = 200;
    object_at(0, 1)->sells[0] = 250;
    object_at(0, 2)->buys[7] = 36;
    put_bytes(EMPIRE_FILE_NAME, file);
    current_empire = 0;
    empire_load();
    for (int32_t r = 1; r <= 6; r++) {
        SCOPED_TRACE(r);
        EXPECT_EQ(trade_routes[r].step, 5) << "reset to the defaults";
        EXPECT_EQ(trade_routes[r].waypoint_count, 0);
        EXPECT_EQ(trade_routes[r].point_buffer, 0u);
        EXPECT_EQ(trade_routes[r].capacity, 0);
    }
    EXPECT_EQ(trade_routes[0].waypoint_count, 0);
    EXPECT_EQ(empire_objects[1].subkind, 0);
    EXPECT_EQ(empire_objects[1].sells[0], 0);
    EXPECT_EQ(empire_objects[2].buys[7], 0);
    EXPECT_NE(read("status.txt").find("ERR:"), std::string::npos);
    // An empire number from a file outside 0..39 reads empire 0.
    current_empire = 300;
    empire_load();
    EXPECT_EQ(current_empire, 0);
}

// Random bytes over the header, the current empire's object block or its route block: the library has
// no checksum, so the values are read, and each one later code uses as an index is brought into range.
TEST_F(EmpireTest, RandomBytesOverEachBlockAreReadWithTheirIndicesInRange)
{
    const std::vector<uint8_t> good = demo_empire_file_bytes();
    struct Block {
        const char *name;
        int32_t at;
        int32_t length;
    };
    const int32_t e = 3;
    const Block blocks[] = {
        {"descriptors", 0, EMPIRE_FILE_HEADER_SIZE},
        {"objects", EMPIRE_FILE_HEADER_SIZE + e * EMPIRE_FILE_OBJECT_BLOCK, EMPIRE_FILE_OBJECT_BLOCK},
        {"routes", EMPIRE_FILE_ROUTES_AT + e * EMPIRE_FILE_ROUTE_BLOCK, EMPIRE_FILE_ROUTE_BLOCK},
    };
    for (const Block &b : blocks) {
        SCOPED_TRACE(b.name);
        std::vector<uint8_t> file = good;
        const std::vector<uint8_t> noise = pattern_bytes(static_cast<size_t>(b.length), 31u + unsigned(b.at));
        std::memcpy(file.data() + b.at, noise.data(), noise.size());
        put_bytes(EMPIRE_FILE_NAME, file);
        current_empire = e;
        empire_load();
        for (const EmpireObject &o : empire_objects) {
            EXPECT_LT(o.subkind, EMPIRE_SUBKIND_COUNT);
            for (uint8_t r : o.sells)
                EXPECT_LT(r, RESOURCE_COUNT);
            for (uint8_t r : o.buys)
                EXPECT_LT(r, RESOURCE_COUNT);
        }
        for (int32_t r = 0; r < MAX_TRADE_ROUTES; r++) {
            const TradeRoute &route = trade_routes[r];
            EXPECT_GE(route.step, 1);
            EXPECT_LE(route.step, 50);
            EXPECT_LE(route.kind, TRADE_ROUTE_KIND_SEA);
            EXPECT_LE(route.waypoint_count, TRADE_ROUTE_MAX_WAYPOINTS);
            int32_t points = 0;
            trade_route_path_points(r, &points);
            EXPECT_EQ(points, route.point_count);
        }
        // What the game does with a loaded empire runs on these values.
        trade_city_table_build();
        for (int32_t t = 1; t < MAX_TRADE_CITIES; t++)
            EXPECT_LT(trade_cities[t].route_id, TRADE_QUOTA_ROUTES);
        for (int32_t r = 1; r <= RESOURCE_GOODS_LAST; r++) {
            empire_resource_available(r);
            trade_resource_obtainable(r);
        }
        empire_map_scroll_x = empire_descriptors[e].scroll_x;
        empire_map_scroll_y = empire_descriptors[e].scroll_y;
        empire_map_clamp_scroll();
        EXPECT_GE(empire_map_scroll_x, 0);
        EXPECT_GE(empire_map_scroll_y, 0);
    }
}

TEST_F(EmpireTest, SelectCopiesAnEmpireIntoTheCurrentSlotAndSaves)
{
    const std::vector<uint8_t> file = demo_empire_file_bytes();
    put_bytes(EMPIRE_FILE_NAME, file);
    current_empire = 2;
    empire_select(40);
    empire_select(-1);
    EXPECT_TRUE(read(EMPIRE_FILE_NAME) == std::string(file.begin(), file.end())) << "outside 0..39: nothing";
    empire_select(7);
    EXPECT_EQ(current_empire, 2);
    const std::string saved = read(EMPIRE_FILE_NAME);
    ASSERT_EQ(saved.size(), file.size());
    auto block = [](const std::string &bytes, int32_t at, int32_t n) {
        return bytes.substr(size_t(at), size_t(n));
    };
    const std::string source(file.begin(), file.end());
    // Empire 7's objects, with the icons of their roles, now stand in slot 2 of the file.
    EXPECT_EQ(std::memcmp(saved.data() + EMPIRE_FILE_HEADER_SIZE + 2 * EMPIRE_FILE_OBJECT_BLOCK,
                          empire_objects, EMPIRE_FILE_OBJECT_BLOCK),
              0);
    const auto *source_objects = reinterpret_cast<const EmpireObject *>(
        file.data() + EMPIRE_FILE_HEADER_SIZE + 7 * EMPIRE_FILE_OBJECT_BLOCK);
    for (int32_t i = 0; i < 9; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(empire_objects[i].x, source_objects[i].x);
        EXPECT_EQ(std::memcmp(empire_objects[i].sells, source_objects[i].sells, EMPIRE_OBJECT_SELLS), 0);
    }
    EXPECT_TRUE(block(saved, 2 * 32, 32) == block(source, 7 * 32, 32)) << "descriptor 7 over descriptor 2";
    // Other empires' blocks are kept; the saved routes hold no buffer words.
    EXPECT_TRUE(block(saved, EMPIRE_FILE_HEADER_SIZE, EMPIRE_FILE_OBJECT_BLOCK) ==
                block(source, EMPIRE_FILE_HEADER_SIZE, EMPIRE_FILE_OBJECT_BLOCK));
    const auto *route = reinterpret_cast<const TradeRoute *>(
        saved.data() + EMPIRE_FILE_ROUTES_AT + 2 * EMPIRE_FILE_ROUTE_BLOCK + sizeof(TradeRoute));
    EXPECT_EQ(route->waypoint_count, 3);
    EXPECT_EQ(route->point_buffer, 0u);
    EXPECT_EQ(route->capacity, 0);
}

TEST_F(EmpireTest, WhatCanBeHadInTheEmpire)
{
    scenario_record.allowed_buildings[41] = 1; // weapons
    empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {RESOURCE_WHEAT, RESOURCE_CLAY, RESOURCE_FLAX});
    empire_objects[1] =
        empire_city(EMPIRE_ROLE_TRADING, 0, {RESOURCE_COPPER, RESOURCE_GEMS}, {RESOURCE_LINEN});
    empire_objects[2] = empire_city(EMPIRE_ROLE_NOT_TRADING, 0, {RESOURCE_TIMBER}, {RESOURCE_BEER});
    struct Case {
        int32_t r;
        bool available;
    };
    const Case cases[] = {
        {RESOURCE_WHEAT, true},        // the own city lists it
        {RESOURCE_STRAW, true},        // from wheat at home
        {RESOURCE_BRICKS, true},       // straw and clay can be had
        {RESOURCE_POTTERY, true},      // clay at home
        {RESOURCE_LINEN, true},        // flax at home
        {RESOURCE_LUXURY_GOODS, true}, // a trading partner sells gems
        {RESOURCE_WEAPONS, true},      // copper sold, the weapons workshop allowed
        {RESOURCE_CHARIOTS, true},     // timber is sold somewhere, but the chariot maker is not allowed...
        {RESOURCE_BEER, false},        // no barley anywhere
        {RESOURCE_PAPYRUS, false},     // no reed
        {RESOURCE_TIMBER, true},       // sold by a city that does not trade
        {RESOURCE_MEAT, false},        // no straw for sale and the own city lists none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.r);
        if (c.r == RESOURCE_CHARIOTS) {
            EXPECT_FALSE(empire_resource_available(c.r));
            scenario_record.allowed_buildings[42] = 1;
        }
        EXPECT_EQ(empire_resource_available(c.r), c.available);
    }
    EXPECT_TRUE(empire_own_city_sells(RESOURCE_CLAY));
    EXPECT_FALSE(empire_own_city_sells(RESOURCE_COPPER));
    EXPECT_TRUE(empire_trading_city_sells(RESOURCE_COPPER));
    EXPECT_FALSE(empire_trading_city_sells(RESOURCE_TIMBER));
    EXPECT_TRUE(empire_resource_sold_anywhere(RESOURCE_TIMBER));
    EXPECT_TRUE(empire_resource_bought_anywhere(RESOURCE_BEER));
    EXPECT_FALSE(empire_object_sells(-1, RESOURCE_WHEAT));
    EXPECT_FALSE(empire_object_buys(MAX_EMPIRE_OBJECTS, RESOURCE_BEER));
    EXPECT_FALSE(empire_object_sells(0, 0)) << "an empty slot names no resource";
}

// Each good is had from its own raw material: with only that raw material at home the good can be had, and
// with every other one of the table's raw materials at home it cannot.
TEST_F(EmpireTest, EachGoodIsHadFromItsOwnRawMaterial)
{
    scenario_record.allowed_buildings[41] = 1; // weapons
    scenario_record.allowed_buildings[42] = 1; // chariots
    struct Pair {
        uint8_t good, raw;
    };
    const Pair pairs[] = {
        {RESOURCE_MEAT, RESOURCE_STRAW},        {RESOURCE_STRAW, RESOURCE_WHEAT},
        {RESOURCE_WEAPONS, RESOURCE_COPPER},    {RESOURCE_POTTERY, RESOURCE_CLAY},
        {RESOURCE_BEER, RESOURCE_BARLEY},       {RESOURCE_LINEN, RESOURCE_FLAX},
        {RESOURCE_LUXURY_GOODS, RESOURCE_GEMS}, {RESOURCE_PAPYRUS, RESOURCE_REED},
        {RESOURCE_CHARIOTS, RESOURCE_TIMBER},
    };
    for (const Pair &p : pairs) {
        SCOPED_TRACE(int{p.good});
        empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {p.raw});
        EXPECT_TRUE(empire_resource_available(p.good));
        EmpireObject others = empire_city(EMPIRE_ROLE_OWN, 0, {});
        int32_t k = 0;
        for (const Pair &q : pairs)
            if (q.raw != p.raw && q.raw != p.good)
                others.sells[k++] = q.raw;
        empire_objects[0] = others;
        EXPECT_FALSE(empire_resource_available(p.good));
    }
}

// A finished good counts as found at home when a trading partner sells its raw material or the own city lists
// that; the good listed at home in its place does not count. Any other resource counts when the own city
// lists it.
TEST_F(EmpireTest, AFinishedGoodIsFoundAtHomeByItsRawMaterial)
{
    struct Case {
        uint8_t good, raw;
    };
    const Case cases[] = {
        {RESOURCE_WEAPONS, RESOURCE_COPPER},    {RESOURCE_POTTERY, RESOURCE_CLAY},
        {RESOURCE_BEER, RESOURCE_BARLEY},       {RESOURCE_LINEN, RESOURCE_FLAX},
        {RESOURCE_LUXURY_GOODS, RESOURCE_GEMS}, {RESOURCE_CHARIOTS, RESOURCE_TIMBER},
        {RESOURCE_PAPYRUS, RESOURCE_REED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int{c.good});
        empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {});
        empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING, 0, {c.raw});
        EXPECT_TRUE(empire_raw_material_local(c.good)) << "sold by a partner";
        empire_objects[1] = EmpireObject{};
        EXPECT_FALSE(empire_raw_material_local(c.good));
        empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {c.good});
        EXPECT_FALSE(empire_raw_material_local(c.good)) << "the good itself at home";
        empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {c.raw});
        EXPECT_TRUE(empire_raw_material_local(c.good)) << "its raw material at home";
    }
    empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {RESOURCE_WHEAT});
    EXPECT_TRUE(empire_raw_material_local(RESOURCE_WHEAT));
    empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {});
    empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING, 0, {RESOURCE_WHEAT});
    EXPECT_FALSE(empire_raw_material_local(RESOURCE_WHEAT)) << "only what the own city lists";
}

// The editor takes back each allowed building whose goods cannot be had, with the notice of its row; the
// same building stays allowed while its goods can be had.
TEST_F(EmpireTest, EachAllowedBuildingNeedsItsOwnGoods)
{
    struct Row {
        int16_t entry;
        uint8_t makes_it_possible; // resource listed at home; 0: the building needs entry 36 instead
        int32_t caption;
    };
    const Row rows[] = {
        {22, RESOURCE_FLAX, 178},
        {14, RESOURCE_BARLEY, 179},
        {16, RESOURCE_REED, 180},
        {17, RESOURCE_REED, 181},
        {41, RESOURCE_COPPER, 182},
        {42, RESOURCE_TIMBER, 183},
        {38, 0, 185},
        {40, 0, 187},
    };
    for (const Row &r : rows) {
        for (const bool possible : {false, true}) {
            SCOPED_TRACE(testing::Message() << "entry " << r.entry << (possible ? " possible" : ""));
            std::memset(scenario_record.allowed_buildings, 0, sizeof scenario_record.allowed_buildings);
            scenario_record.allowed_buildings[r.entry] = 1;
            if (r.makes_it_possible)
                empire_objects[0] =
                    empire_city(EMPIRE_ROLE_OWN, 0, {possible ? r.makes_it_possible : uint8_t{0}});
            else
                scenario_record.allowed_buildings[36] = possible ? 1 : 0;
            editor_notice_caption = 0;
            empire_editor_object_validate(0);
            EXPECT_EQ(scenario_record.allowed_buildings[r.entry], possible ? 1 : 0);
            EXPECT_EQ(editor_notice_caption, possible ? 0 : r.caption);
        }
    }
    // The weapons and chariot yards need entry 36 and, unless the workshop of their own goods is allowed,
    // the goods themselves.
    struct Yard {
        int16_t entry, other_workshop;
        uint8_t goods, other_raw;
        int32_t caption_without_36, caption_without_goods;
    };
    for (const Yard &y : {Yard{37, 42, RESOURCE_WEAPONS, RESOURCE_TIMBER, 184, 188},
                          Yard{39, 41, RESOURCE_CHARIOTS, RESOURCE_COPPER, 186, 189}}) {
        SCOPED_TRACE(y.entry);
        std::memset(scenario_record.allowed_buildings, 0, sizeof scenario_record.allowed_buildings);
        empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {});
        scenario_record.allowed_buildings[y.entry] = 1;
        editor_notice_caption = 0;
        empire_editor_object_validate(0);
        EXPECT_EQ(editor_notice_caption, y.caption_without_36);
        scenario_record.allowed_buildings[y.entry] = 1;
        scenario_record.allowed_buildings[36] = 1;
        editor_notice_caption = 0;
        empire_editor_object_validate(0);
        EXPECT_EQ(editor_notice_caption, y.caption_without_goods);
        EXPECT_EQ(scenario_record.allowed_buildings[y.entry], 0);
        // The other goods' workshop allowed, with its raw material at home, does not stand in.
        scenario_record.allowed_buildings[y.entry] = 1;
        scenario_record.allowed_buildings[y.other_workshop] = 1;
        empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {y.other_raw});
        editor_notice_caption = 0;
        empire_editor_object_validate(0);
        EXPECT_EQ(editor_notice_caption, y.caption_without_goods);
        EXPECT_EQ(scenario_record.allowed_buildings[y.entry], 0);
        EXPECT_EQ(scenario_record.allowed_buildings[y.other_workshop], 1);
        empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {});
        scenario_record.allowed_buildings[y.other_workshop] = 0;
        scenario_record.allowed_buildings[y.entry] = 1;
        empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING, 0, {y.goods});
        editor_notice_caption = 0;
        empire_editor_object_validate(0);
        EXPECT_EQ(editor_notice_caption, 0) << "the goods are sold";
        EXPECT_EQ(scenario_record.allowed_buildings[y.entry], 1);
        empire_objects[1] = EmpireObject{};
    }
}

TEST_F(EmpireTest, TradeLevelsAndTheirNormalisation)
{
    empire_objects[0] = empire_city(EMPIRE_ROLE_TRADING, 0, {RESOURCE_BEER, RESOURCE_GEMS}, {RESOURCE_FLAX});
    empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING, 0, {RESOURCE_BEER});
    empire_objects[2] = empire_objects[0];
    empire_objects[2].kind = EMPIRE_OBJECT_PICTURE;
    empire_object_set_trade_level(0, RESOURCE_BEER, 3);
    empire_object_set_trade_level(0, RESOURCE_BEER, 1);
    EXPECT_EQ(empire_object_trade_level(0, RESOURCE_BEER), 1) << "a new level replaces the old";
    empire_object_set_trade_level(1, RESOURCE_WHEAT, 3);
    empire_object_set_trade_level(2, RESOURCE_BEER, 3);
    EXPECT_EQ(empire_object_trade_level(2, RESOURCE_BEER), 0) << "only an in-use city has levels";
    empire_object_set_trade_level(0, 40, 2);
    EXPECT_EQ(empire_object_trade_level(0, 40), 0);
    empire_objects_normalise_trade_levels();
    // City 0 had a level: only what it neither sells nor buys is cleared.
    EXPECT_EQ(empire_object_trade_level(0, RESOURCE_BEER), 1);
    EXPECT_EQ(empire_object_trade_level(0, RESOURCE_GEMS), 0);
    // City 1 had one too (wheat, which it does not trade): cleared; beer stays at 0.
    EXPECT_EQ(empire_object_trade_level(1, RESOURCE_WHEAT), 0);
    EXPECT_EQ(empire_object_trade_level(1, RESOURCE_BEER), 0);
    empire_objects[3] = empire_city(EMPIRE_ROLE_TRADING, 0, {RESOURCE_CLAY}, {RESOURCE_REED});
    empire_objects_normalise_trade_levels();
    EXPECT_EQ(empire_object_trade_level(3, RESOURCE_CLAY), 2) << "a city without levels trades at level 2";
    EXPECT_EQ(empire_object_trade_level(3, RESOURCE_REED), 2);
    EXPECT_EQ(empire_object_trade_level(3, RESOURCE_WHEAT), 0);
}

TEST_F(EmpireTest, EditorChecks)
{
    // Own city: of two own cities the one just edited stays; the other becomes a quiet city.
    empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {});
    empire_objects[1] = empire_city(EMPIRE_ROLE_OWN, 0, {});
    empire_objects[1].edit_timer = 10;
    empire_editor_own_city_check();
    EXPECT_EQ(empire_objects[0].role, EMPIRE_ROLE_NOT_TRADING);
    EXPECT_EQ(empire_objects[1].role, EMPIRE_ROLE_OWN);
    EXPECT_EQ(empire_objects[1].edit_timer, 9);
    EXPECT_EQ(empire_descriptors[0].own_city_flag, 1);
    // Unique cities likewise.
    empire_objects[2] = empire_city(EMPIRE_ROLE_UNIQUE_TRADING, 0, {});
    empire_objects[3] = empire_city(EMPIRE_ROLE_UNIQUE, 0, {});
    empire_objects[3].edit_timer = 3;
    empire_editor_trade_role_check();
    EXPECT_EQ(empire_objects[2].role, EMPIRE_ROLE_TRADING);
    EXPECT_EQ(empire_objects[3].role, EMPIRE_ROLE_UNIQUE);

    // Validation: an own city offering meat without straw loses it; the slots are sorted and unique.
    empire_objects[4] = empire_city(EMPIRE_ROLE_OWN, 0, {0, RESOURCE_MEAT, 20, 5, 20, 0, 3}, {9, 0, 9, 2});
    current_screen_id = 21;
    empire_editor_object_validate(4);
    const uint8_t sells[EMPIRE_OBJECT_SELLS] = {3, 5, 20};
    const uint8_t buys[EMPIRE_OBJECT_BUYS] = {2, 9};
    EXPECT_EQ(std::memcmp(empire_objects[4].sells, sells, sizeof sells), 0);
    EXPECT_EQ(std::memcmp(empire_objects[4].buys, buys, sizeof buys), 0);
    EXPECT_EQ(current_screen_id, 71) << "the refusal is shown as the editor's notice";

    // Buildings whose goods cannot be had are no longer allowed, one notice at a time.
    std::memset(empire_objects, 0, sizeof empire_objects);
    empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {RESOURCE_WHEAT});
    scenario_record.allowed_buildings[22] = 1;
    scenario_record.allowed_buildings[14] = 1;
    empire_editor_object_validate(0);
    EXPECT_EQ(scenario_record.allowed_buildings[22], 0);
    EXPECT_EQ(scenario_record.allowed_buildings[14], 1) << "only while no notice is showing";
    empire_editor_object_validate(0);
    EXPECT_EQ(scenario_record.allowed_buildings[14], 0);

    // The food count stops at four.
    empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING, 0, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(empire_count_food_offered(), 4);
    std::memset(empire_objects, 0, sizeof empire_objects);
    empire_objects[0] =
        empire_city(EMPIRE_ROLE_OWN, 0, {10, 11, 12, 13, 14, 15, 16, 17, 1, 2}); // foods past slot 8
    empire_objects[1] = empire_city(EMPIRE_ROLE_NOT_TRADING, 0, {3});
    EXPECT_EQ(empire_count_food_offered(), 0);
}

TEST_F(EmpireTest, RemovingAnObjectMovesTheFollowingOnesDown)
{
    for (int32_t i = 0; i < 5; i++) {
        empire_objects[i] = empire_city(EMPIRE_ROLE_TRADING, 0, {static_cast<uint8_t>(i + 1)});
        empire_objects[i].in_use = 2;
    }
    EXPECT_EQ(empire_count_objects(), 5);
    empire_remove_object(1);
    EXPECT_EQ(empire_objects[1].sells[0], 3);
    EXPECT_EQ(empire_objects[3].sells[0], 5);
    EXPECT_EQ(empire_objects[4].in_use, 0);
    EXPECT_EQ(empire_count_objects(), 4);
    empire_remove_object(MAX_EMPIRE_OBJECTS);
    empire_remove_object(-1);
    // The last slot is cleared without a move past the array.
    empire_objects[MAX_EMPIRE_OBJECTS - 1] = empire_city(EMPIRE_ROLE_TRADING, 0, {});
    empire_remove_object(MAX_EMPIRE_OBJECTS - 1);
    EXPECT_EQ(empire_objects[MAX_EMPIRE_OBJECTS - 1].in_use, 0);
}

// The count once took only objects still being placed (in-use 2), so every placed object (1) was missed.
TEST_F(EmpireTest, TheObjectCountTakesPlacedAndPlacingObjectsUpToTheFirstFreeSlot)
{
    struct Case {
        const char *what;
        std::vector<uint8_t> states; // in-use bytes of the leading slots
        int32_t count;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"placed objects", {1, 1, 1}, 3},
        {"one still being placed among placed ones", {1, 2, 1}, 3},
        {"a free slot ends the count", {1, 1, 0, 1}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(empire_objects, 0, sizeof empire_objects);
        for (size_t i = 0; i < c.states.size(); i++)
            empire_objects[i].in_use = c.states[i];
        EXPECT_EQ(empire_count_objects(), c.count);
        EXPECT_EQ(empire_object_count, c.count);
    }
    for (int32_t i = 0; i < MAX_EMPIRE_OBJECTS; i++)
        empire_objects[i].in_use = 1;
    EXPECT_EQ(empire_count_objects(), EMPIRE_EDITOR_MAX_OBJECTS) << "held to the editor's limit";
}

TEST_F(EmpireTest, IconsAndScroll)
{
    empire_objects[0] = empire_city(9, 0, {}); // a role no table knows
    empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING_PICTURE, 0, {});
    empire_objects[1].subkind = 60; // as a damaged file could hold it
    EXPECT_EQ(empire_object_image(0), 0);
    EXPECT_EQ(empire_object_image(-3), 0);
    empire_object_image(1); // the subkind is checked against its table
    empire_map_scroll_x = 5000;
    empire_map_scroll_y = -40;
    empire_map_clamp_scroll();
    EXPECT_GE(empire_map_scroll_x, 0);
    EXPECT_LT(empire_map_scroll_x, EMPIRE_MAP_WIDTH + 32);
    EXPECT_EQ(empire_map_scroll_y, 0);
    const int32_t x = empire_map_scroll_x;
    empire_map_scroll(6);
    EXPECT_EQ(empire_map_scroll_x, x - EMPIRE_MAP_SCROLL_STEP);
    empire_map_scroll(8);
    EXPECT_EQ(empire_map_scroll_x, x - EMPIRE_MAP_SCROLL_STEP);
}

// A good made from raw materials can be had only when every one of them can: bricks need straw as well as
// clay, and papyrus is had from reed a trading partner sells even when the own city lists none.
TEST_F(EmpireTest, AGoodMadeFromRawMaterialsNeedsEachOfThem)
{
    empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {RESOURCE_CLAY});
    empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING, 0, {RESOURCE_REED});
    EXPECT_FALSE(empire_resource_available(RESOURCE_STRAW));
    EXPECT_FALSE(empire_resource_available(RESOURCE_BRICKS)) << "clay without straw";
    EXPECT_TRUE(empire_resource_available(RESOURCE_PAPYRUS)) << "reed bought from a partner";
    empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, {RESOURCE_CLAY, RESOURCE_WHEAT});
    EXPECT_TRUE(empire_resource_available(RESOURCE_BRICKS)) << "straw from wheat at home";
}

// The map scrolls no further than its last position: one step past it is pulled back, the last one kept.
TEST_F(EmpireTest, TheMapScrollStopsAtItsLastPosition)
{
    empire_map_scroll_x = 5000;
    empire_map_clamp_scroll();
    const int32_t last = empire_map_scroll_x;
    ASSERT_GT(last, 0);
    for (const int32_t x : {last + 1, last, last - 1}) {
        empire_map_scroll_x = x;
        empire_map_clamp_scroll();
        EXPECT_EQ(empire_map_scroll_x, std::min(x, last)) << x;
    }
}

// The last scroll position leaves the 1200 x 1600 map, its 16-pixel frames and the 130-pixel panel below
// filling the screen: at 640 x 480 x stops at 591 and y at 1265, at 1024 x 768 at 207 and 977.
TEST_F(EmpireTest, TheLastScrollPositionFollowsTheScreenSize)
{
    const DisplayState saved = display_state;
    struct Case {
        int32_t width, height, last_x, last_y;
    };
    for (const Case &c : {Case{640, 480, 591, 1265}, Case{1024, 768, 207, 977}}) {
        SCOPED_TRACE(c.width);
        display_state.width = c.width;
        display_state.height = c.height;
        for (const int32_t step : {1, 0, -1}) {
            empire_map_scroll_x = c.last_x + step;
            empire_map_scroll_y = c.last_y + step;
            empire_map_clamp_scroll();
            EXPECT_EQ(empire_map_scroll_x, c.last_x + std::min(step, 0));
            EXPECT_EQ(empire_map_scroll_y, c.last_y + std::min(step, 0));
        }
    }
    display_state = saved;
    empire_map_scroll_x = empire_map_scroll_y = 0;
}

} // namespace
