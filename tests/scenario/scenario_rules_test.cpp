// The scenario record: its byte round trip as a chunk, the new-map defaults, the entry and end-year rules,
// the editor's cycling buttons, and the repair of out-of-range fields read from a file.
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "scenario/chunk_compression.h"
#include "scenario/save_chunk.h"
#include "scenario/scenario_rules.h"
#include "tests/support/byte_round_trip.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{

// Starts every test from a record of a noisy pattern, so that defaults and rules must write what they
// claim and leave the rest.
class ScenarioRecordTest : public TempFolderTest
{
  protected:
    // The shared records are saved before the noise is written over the scenario record, since
    // TearDown has to put back what was there before the test.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        saved_ = scenario_record;
        saved_view_ = map_view_record;
        std::vector<uint8_t> noise = pattern_bytes(sizeof(ScenarioRecord), 1592);
        std::memcpy(&scenario_record, noise.data(), sizeof(ScenarioRecord));
    }

    // The records are shared by the whole test program, so a test that left its noise behind could
    // change the outcome of later ones.
    void TearDown() override
    {
        scenario_record = saved_;
        map_view_record = saved_view_;
        TempFolderTest::TearDown();
    }

    // A record every check accepts: a 140 x 140 map and fields in range.
    static ScenarioRecord valid_record()
    {
        // Fields not set below keep pattern bytes, so a test that compares whole records also
        // notices changes to fields it never names.
        std::vector<uint8_t> noise = pattern_bytes(sizeof(ScenarioRecord), 7);
        ScenarioRecord s;
        std::memcpy(&s, noise.data(), sizeof s);
        s.map_width = 140;
        s.map_height = 140;
        // Class 3 is the 140 x 140 map. The first tile and row skip must match the size, or the
        // validation would repair them and the record would no longer count as valid.
        s.map_first_tile = map_size_classes[3].start_offset;
        s.map_row_skip = map_size_classes[3].row_skip;
        s.enemy_nation = 7;
        s.climate = 2;
        s.picture = 18;
        s.rank = 10;
        // The values cycle through 0, 1 and 2, the three states that the god button steps through.
        for (int g = 0; g < SCENARIO_GOD_COUNT; g++)
            s.gods_known[g] = static_cast<int16_t>(g % 3);
        // The pattern need not contain a zero byte, so both texts are given an end. Without one
        // the validation would report and change them.
        s.name[SCENARIO_NAME_SIZE - 1] = '\0';
        s.description[10] = '\0';
        return s;
    }

    ScenarioRecord saved_{};
    MapViewRecord saved_view_{};
};

TEST(ScenarioRecord, RoundTripsAsItsSaveChunk)
{
    // The size comes from row 75 of the chunk table and not from sizeof, so the record is held to
    // the layout that the save code uses.
    const SaveChunkDescriptor &chunk = save_chunk_table[75];
    expect_byte_round_trip(scenario_record, size_t(chunk.record_size) * size_t(chunk.record_count));
}

// A record read from a file and written again keeps every byte, the unused stretches included, and the
// repair pass leaves a valid record alone.
TEST_F(ScenarioRecordTest, FileRoundTripKeepsEveryByte)
{
    // The reserved stretches get marks of their own, so that losing them on the way through the
    // file shows up in the comparison.
    ScenarioRecord original = valid_record();
    std::memset(original.reserved_624, 0xC3, sizeof original.reserved_624);
    original.reserved_999 = 0x5B;
    FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(chunk_write_compressed(file, &original, sizeof original), 1);
    // The same stream is used for writing and then reading, and C requires a repositioning between
    // the two.
    std::rewind(file);
    // Clearing the target makes sure that the bytes compared below came from the file.
    std::memset(&scenario_record, 0, sizeof scenario_record);
    ASSERT_EQ(chunk_read_compressed(file, &scenario_record, sizeof scenario_record), 1);
    std::fclose(file);
    // Zero means that nothing needed repair. The validation runs before the comparison, so the
    // memcmp covers both the reading and the repair pass.
    EXPECT_EQ(scenario_record_validate(), 0);
    EXPECT_EQ(std::memcmp(&scenario_record, &original, sizeof original), 0);
}

TEST_F(ScenarioRecordTest, NewMapDefaults)
{
    // The noisy record is copied first, so that fields without a default can be checked against
    // what they held.
    ScenarioRecord before = scenario_record;
    scenario_record_new_map_defaults(3);
    const ScenarioRecord &s = scenario_record;
    EXPECT_EQ(s.map_width, 140);
    EXPECT_EQ(s.map_height, 140);
    // Rows of the map grid are 228 tiles long. A 140 x 140 map is centred with (228 - 140) / 2 =
    // 44 tiles on each side, so it starts at 228 * 44 + 44 = 10076 and skips 228 - 140 = 88 tiles
    // between rows.
    EXPECT_EQ(s.map_first_tile, 10076);
    EXPECT_EQ(s.map_row_skip, 88);
    EXPECT_EQ(s.start_year, -500);
    EXPECT_EQ(s.funds, 1000);
    EXPECT_EQ(s.rescue_funds, 500);
    EXPECT_EQ(s.milestone_years[0], 10);
    EXPECT_EQ(s.milestone_years[1], 20);
    EXPECT_EQ(s.milestone_years[2], 30);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(s.rating_goals[i], 10);
        EXPECT_EQ(s.rating_goals_enabled[i], 1);
    }
    EXPECT_EQ(s.granary_flag, 0);
    EXPECT_EQ(s.goal_houses_count, 0);
    EXPECT_EQ(s.time_limit_enabled, 0);
    EXPECT_EQ(s.time_limit_years, 0);
    EXPECT_EQ(s.survival_enabled, 0);
    EXPECT_EQ(s.survival_years, 0);
    EXPECT_EQ(s.goal_population_enabled, 0);
    EXPECT_EQ(s.goal_population, 0);
    // A coordinate of -1 marks a point as not placed. Zero cannot serve for that, because it is a
    // real map position.
    for (const ScenarioPoint *p :
         {&s.earthquake_point, &s.entry_point, &s.exit_point, &s.river_entry_point, &s.river_exit_point}) {
        EXPECT_EQ(p->x, -1);
        EXPECT_EQ(p->y, -1);
    }
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(s.predator_points_x[i], -1);
        EXPECT_EQ(s.predator_points_y[i], -1);
        EXPECT_EQ(s.prey_points_x[i], -1);
        EXPECT_EQ(s.prey_points_y[i], -1);
    }
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(s.fishing_points_x[i], -1);
        EXPECT_EQ(s.fishing_points_y[i], -1);
    }
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(s.invasion_points_x[i], -1);
        EXPECT_EQ(s.invasion_points_y[i], -1);
    }
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(s.landing_points_x[i], -1);
        EXPECT_EQ(s.landing_points_y[i], -1);
    }
    for (int i = 0; i < SCENARIO_ALLOWED_BUILDINGS; i++) {
        SCOPED_TRACE(i);
        // Only the first 47 entries are switched on; the rest keep their noise. The defaults must
        // therefore not fill the whole array.
        EXPECT_EQ(s.allowed_buildings[i], i < 47 ? 1 : before.allowed_buildings[i]);
    }
    // The texts are only required to end somewhere inside their buffers; what they say is not
    // checked.
    EXPECT_NE(std::memchr(s.name, 0, sizeof s.name), nullptr);
    EXPECT_NE(std::memchr(s.description, 0, sizeof s.description), nullptr);

    // Fields without a new-map value keep what the record held.
    EXPECT_EQ(s.empire_id, before.empire_id);
    EXPECT_EQ(s.goal_houses_level, before.goal_houses_level);
    EXPECT_EQ(s.climate, before.climate);
    EXPECT_EQ(s.debt_interest, before.debt_interest);
    EXPECT_EQ(std::memcmp(s.gods_known, before.gods_known, sizeof s.gods_known), 0);
    EXPECT_EQ(std::memcmp(s.goods_goal, before.goods_goal, sizeof s.goods_goal), 0);
    EXPECT_EQ(std::memcmp(s.reserved_916, before.reserved_916, sizeof s.reserved_916), 0);
}

TEST_F(ScenarioRecordTest, NewMapSizeClassIsHeldToTheTable)
{
    // Classes 0 and 5 are the ends of the table. -3 is held to 0, while 6 and 1000 are held to 5,
    // so no size class can index outside it.
    for (int32_t size_class : {-3, 0, 5, 6, 1000}) {
        SCOPED_TRACE(size_class);
        scenario_record_new_map_defaults(size_class);
        const MapSizeClass &c = map_size_classes[size_class < 0 ? 0 : size_class > 5 ? 5 : size_class];
        EXPECT_EQ(scenario_record.map_width, c.width);
        EXPECT_EQ(scenario_record.map_first_tile, c.start_offset);
    }
}

TEST_F(ScenarioRecordTest, EntryAndExitDefaults)
{
    struct Case {
        const char *name;
        ScenarioPoint entry, exit;
        ScenarioPoint entry_after, exit_after;
        int16_t height;
    };
    // A 140 x 84 map: the default entry is (139, 42).
    const Case cases[] = {
        {"neither placed", {-1, -1}, {-1, -1}, {139, 42}, {139, 42}, 84},
        {"entry half placed", {5, -1}, {10, 11}, {139, 42}, {10, 11}, 84},
        {"exit half placed", {3, 4}, {-1, 9}, {3, 4}, {3, 4}, 84},
        {"both placed", {3, 4}, {7, 8}, {3, 4}, {7, 8}, 84},
        {"entry at zero is placed", {0, 0}, {-1, -1}, {0, 0}, {0, 0}, 84},
        // An odd height rounds down: 85 / 2 = 42.
        {"odd height", {-1, -1}, {-1, -1}, {139, 42}, {139, 42}, 85},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scenario_record.map_width = 140;
        scenario_record.map_height = c.height;
        scenario_record.entry_point = c.entry;
        scenario_record.exit_point = c.exit;
        scenario_entry_exit_defaults();
        EXPECT_EQ(scenario_record.entry_point.x, c.entry_after.x);
        EXPECT_EQ(scenario_record.entry_point.y, c.entry_after.y);
        EXPECT_EQ(scenario_record.exit_point.x, c.exit_after.x);
        EXPECT_EQ(scenario_record.exit_point.y, c.exit_after.y);
    }
}

TEST_F(ScenarioRecordTest, EndYearByTheGoalThatIsOn)
{
    struct Case {
        const char *name;
        int16_t start;
        int32_t limit_on, limit_years, survival_on, survival_years;
        int32_t end_year;
    };
    // The time limit is asked first: -500 + 12 = -488 even though survival is on as well. Survival
    // alone gives -500 + 30 = -470, and with neither goal the end lies 1,000,000 years after the
    // start. Sums that do not fit in 32 bits stop at the nearest limit.
    const Case cases[] = {
        {"time limit", -500, 1, 12, 1, 30, -488},
        {"survival", -500, 0, 12, 1, 30, -470},
        {"neither", -2000, 0, 12, 0, 30, 998000},
        {"huge limit held in range", 32767, 1, std::numeric_limits<int32_t>::max(), 0, 0,
         std::numeric_limits<int32_t>::max()},
        {"huge negative limit held in range", -32768, 1, std::numeric_limits<int32_t>::min(), 0, 0,
         std::numeric_limits<int32_t>::min()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scenario_record.start_year = c.start;
        scenario_record.time_limit_enabled = c.limit_on;
        scenario_record.time_limit_years = c.limit_years;
        scenario_record.survival_enabled = c.survival_on;
        scenario_record.survival_years = c.survival_years;
        EXPECT_EQ(scenario_end_year(), c.end_year);
    }
}

TEST(ScenarioMonthsLeft, TimeLimitRule)
{
    struct Case {
        int32_t end_year, year, month, months_left;
    };
    // The result is 12 times the years left, less the current month, with the years held to at
    // least one. So -500 to -488 in month 11 gives 12 * 12 - 11 = 133, and eight years past the
    // end in month 3 still gives 12 - 3 = 9. In the last case the year difference alone exceeds 32
    // bits, and the result stops at the maximum.
    const Case cases[] = {
        {-488, -500, 0, 144},  // twelve whole years ahead
        {-488, -500, 11, 133}, // late in the start year
        {-488, -489, 0, 12},   // the last year
        {-488, -489, 11, 1},
        {-488, -488, 0, 12}, // in the end year the year term stays at one
        {-488, -488, 5, 7},
        {-488, -480, 3, 9}, // past the end
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 0,
         std::numeric_limits<int32_t>::max()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.end_year << " " << c.year << " " << c.month);
        EXPECT_EQ(scenario_months_left(c.end_year, c.year, c.month), c.months_left);
    }
}

TEST_F(ScenarioRecordTest, GodButtonCyclesAndClearsTheLargeTemple)
{
    // The state goes 0, 1, 2 and back to 0. The large temple permission is dropped only on the
    // step to 0, so it has to last through the first two presses.
    scenario_record.gods_known[2] = 0;
    scenario_record.large_temples_allowed[2] = 1;
    scenario_god_known_cycle(2);
    EXPECT_EQ(scenario_record.gods_known[2], 1);
    scenario_god_known_cycle(2);
    EXPECT_EQ(scenario_record.gods_known[2], 2);
    EXPECT_EQ(scenario_record.large_temples_allowed[2], 1) << "kept while the god is known";
    scenario_god_known_cycle(2);
    EXPECT_EQ(scenario_record.gods_known[2], 0);
    EXPECT_EQ(scenario_record.large_temples_allowed[2], 0);

    scenario_record.gods_known[4] = 77; // from a bad file: the next press starts again at 0
    scenario_record.large_temples_allowed[4] = 1;
    scenario_god_known_cycle(4);
    EXPECT_EQ(scenario_record.gods_known[4], 0);
    EXPECT_EQ(scenario_record.large_temples_allowed[4], 0);

    // Indexes on either side of the gods 0 to 4 must do nothing. The whole record is compared,
    // because a stray write would land in a neighbouring field.
    ScenarioRecord before = scenario_record;
    scenario_god_known_cycle(-1);
    scenario_god_known_cycle(5);
    EXPECT_EQ(std::memcmp(&before, &scenario_record, sizeof before), 0);
}

TEST_F(ScenarioRecordTest, PictureButtonCyclesThroughNineteen)
{
    scenario_record.picture = 0;
    // There are 19 pictures, 0 to 18, so 19 presses lead back to the start.
    for (int press = 1; press <= 19; press++)
        scenario_picture_cycle();
    EXPECT_EQ(scenario_record.picture, 0);
    scenario_record.picture = 17;
    scenario_picture_cycle();
    EXPECT_EQ(scenario_record.picture, 18);
    scenario_picture_cycle();
    EXPECT_EQ(scenario_record.picture, 0);
    // A negative number from a file restarts at 0 and does not climb through -3, -2 and -1.
    scenario_record.picture = -4;
    scenario_picture_cycle();
    EXPECT_EQ(scenario_record.picture, 0);
}

TEST_F(ScenarioRecordTest, InvasionPointsOutsideThePlayableMapAreDropped)
{
    // The bounds are worked out from the view record, so its size must be set before
    // map_compute_bounds is called. The test stops if that fails, since the points would have
    // nothing valid to be checked against.
    map_view_record.map_width = 56;
    map_view_record.map_height = 56;
    map_view_record.map_first_tile = 0;
    map_view_record.map_row_skip = 0;
    ASSERT_TRUE(map_compute_bounds());
    struct Case {
        int16_t x, y;
        bool kept;
    };
    // The playable area of a map is a diamond inside its rectangle: its corners lie outside.
    const Case cases[] = {
        {28, 28, true},  {0, 28, true},   {55, 28, true}, {28, 0, true},   {0, 0, false},
        {55, 55, false}, {-1, -1, false}, {-1, 5, false}, {56, 28, false}, {300, 300, false},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        scenario_record.invasion_points_x[i] = cases[i].x;
        scenario_record.invasion_points_y[i] = cases[i].y;
    }
    scenario_invasion_points_drop_outside();
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(testing::Message() << cases[i].x << "," << cases[i].y);
        // A dropped point loses both coordinates: (-1, 5) becomes (-1, -1), so no half-placed
        // point remains.
        EXPECT_EQ(scenario_record.invasion_points_x[i], cases[i].kept ? cases[i].x : -1);
        EXPECT_EQ(scenario_record.invasion_points_y[i], cases[i].kept ? cases[i].y : -1);
    }
}

// Fields of a corrupt file that other code indexes with or prints are brought into range, each with a
// log line; the rest of the record stays as read.
TEST_F(ScenarioRecordTest, ValidateRepairsFieldsOutOfRange)
{
    struct Case {
        const char *name;
        // Plain function pointers are enough because the lambdas below capture nothing. The
        // corruption is kept as a function so that it can be applied a second time after the
        // repair.
        void (*corrupt)(ScenarioRecord &);
        bool (*repaired)(const ScenarioRecord &);
        const char *log;
        bool derived_fields_follow = false; // the first tile and row skip follow a repaired size
    };
    // Enemy nation, rank and god go to the nearest end of their range, so 12 becomes 7 and -3
    // becomes 0. Climate and picture go to a fixed value instead: 200 becomes 1 and 19 becomes 0.
    const Case cases[] = {
        {"map too wide", [](ScenarioRecord &s) { s.map_width = 100000; },
         [](const ScenarioRecord &s) {
             // Only the width was bad, so the map becomes 226 wide and stays 140 high. Centred in
             // the 228-tile grid it starts (228 - 140) / 2 = 44 rows down and (228 - 226) / 2 = 1
             // tile in, and the row skip is 228 - 226 = 2.
             return s.map_width == 226 && s.map_first_tile == 228 * 44 + 1 && s.map_row_skip == 2;
         },
         "ERR:Scenario map width 100000", true},
        {"map height zero", [](ScenarioRecord &s) { s.map_height = 0; },
         [](const ScenarioRecord &s) { return s.map_height == 226; }, "ERR:Scenario map height 0", true},
        {"first tile off", [](ScenarioRecord &s) { s.map_first_tile = 51983; },
         [](const ScenarioRecord &s) { return s.map_first_tile == 10076; },
         "ERR:Scenario map first tile 51983"},
        {"row skip off", [](ScenarioRecord &s) { s.map_row_skip = -5; },
         [](const ScenarioRecord &s) { return s.map_row_skip == 88; }, "ERR:Scenario map row skip -5"},
        {"enemy nation high", [](ScenarioRecord &s) { s.enemy_nation = 12; },
         [](const ScenarioRecord &s) { return s.enemy_nation == 7; }, "ERR:Scenario enemy nation 12"},
        {"enemy nation negative", [](ScenarioRecord &s) { s.enemy_nation = -3; },
         [](const ScenarioRecord &s) { return s.enemy_nation == 0; }, "ERR:Scenario enemy nation -3"},
        {"climate", [](ScenarioRecord &s) { s.climate = 200; },
         [](const ScenarioRecord &s) { return s.climate == 1; }, "ERR:Scenario climate 200"},
        {"picture", [](ScenarioRecord &s) { s.picture = 19; },
         [](const ScenarioRecord &s) { return s.picture == 0; }, "ERR:Scenario picture 19"},
        {"rank high", [](ScenarioRecord &s) { s.rank = 11; },
         [](const ScenarioRecord &s) { return s.rank == 10; }, "ERR:Scenario rank 11"},
        {"rank negative", [](ScenarioRecord &s) { s.rank = -1; },
         [](const ScenarioRecord &s) { return s.rank == 0; }, "ERR:Scenario rank -1"},
        {"god", [](ScenarioRecord &s) { s.gods_known[3] = 9; },
         [](const ScenarioRecord &s) { return s.gods_known[3] == 2; }, "ERR:Scenario god 9"},
        {"name without end", [](ScenarioRecord &s) { std::memset(s.name, 'A', sizeof s.name); },
         [](const ScenarioRecord &s) { return s.name[63] == '\0' && s.name[62] == 'A'; },
         "ERR:Scenario name has no end"},
        {"description without end",
         [](ScenarioRecord &s) { std::memset(s.description, 'B', sizeof s.description); },
         [](const ScenarioRecord &s) { return s.description[499] == '\0' && s.description[0] == 'B'; },
         "ERR:Scenario description has no end"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log starts afresh for each case, so that a line written for an earlier one cannot
        // satisfy the search below.
        std::remove("status.txt");
        log_started = 0;
        ScenarioRecord bad = valid_record();
        c.corrupt(bad);
        scenario_record = bad;
        // The count is only bounded from below, because repairing a size can bring further repairs
        // with it.
        EXPECT_GE(scenario_record_validate(), 1);
        EXPECT_TRUE(c.repaired(scenario_record));
        EXPECT_NE(read("status.txt").find(c.log), std::string::npos) << read("status.txt");
        // Only the repaired field changed.
        c.corrupt(scenario_record);
        // Applying the same corruption again undoes the repair of that field. If nothing else was
        // touched, the record then equals the bad one byte for byte. After a size repair the first
        // tile and row skip have rightly changed too, so they are put back by hand first.
        if (c.derived_fields_follow) {
            scenario_record.map_first_tile = bad.map_first_tile;
            scenario_record.map_row_skip = bad.map_row_skip;
        }
        EXPECT_EQ(std::memcmp(&scenario_record, &bad, sizeof bad), 0);
    }
}

} // namespace
