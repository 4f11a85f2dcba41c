// A loaded game is the game that was saved. The seeded valley town, a few years old with its walkers,
// flood-plain farms and a pyramid under way, is saved and loaded: every stored tile index is read against
// the loaded map (whatever map the game before had, or none), every chunk right after the load is what it
// was right before the save, and a run continued from the file in a fresh process matches the straight run.
#include "app/game_tick.h"
#include "cityview/view_hotkeys.h"
#include "core/random.h"
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "map/map_clear.h"
#include "map/service_visits.h"
#include "map/tile_setters.h"
#include "monument/monument_models.h"
#include "monument/monument_slots.h"
#include "monument/monument_tables.h"
#include "monument/pyramid.h"
#include "monument/pyramid_site.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "scenario/mission.h"
#include "scenario/mission_start.h"
#include "scenario/save_game.h"
#include "sim/building_lifecycle.h"
#include "sim/building_upkeep.h"
#include "sim/fire.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/mission_goals.h"
#include "tests/support/demo_mission.h"
#include "tests/support/valley_town.h"
#include "tools/demo_campaign.h"
#include "tools/demo_maps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Each chunk that differs, with its first differing byte and the bytes there: empty when the images are
// the same chunk for chunk, byte for byte.
std::string image_differences(const SaveGameImage &before, const SaveGameImage &after)
{
    std::ostringstream out;
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++) {
        const std::vector<uint8_t> &a = before.rows[row], &b = after.rows[row];
        if (a == b)
            continue;
        size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            at++;
        size_t differing = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); i++)
            differing += a[i] != b[i];
        const int32_t record = save_chunk_table[row].record_size;
        out << "chunk " << row << ": first difference at byte " << at << " (record " << at / record
            << ", byte " << at % record << "): " << (at < a.size() ? int{a[at]} : -1) << " became "
            << (at < b.size() ? int{b[at]} : -1) << "; " << differing << " bytes differ\n";
    }
    return out.str();
}

std::string file_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The log's lines from the byte offset on that begin with "ERR:".
std::vector<std::string> err_lines_since(size_t offset)
{
    std::vector<std::string> lines;
    const std::string log = file_text("status.txt");
    std::istringstream in(offset < log.size() ? log.substr(offset) : std::string());
    for (std::string line; std::getline(in, line);)
        if (line.find("ERR:") != std::string::npos)
            lines.push_back(line);
    return lines;
}

size_t log_size()
{
    return file_text("status.txt").size();
}

void run_ticks(int32_t ticks)
{
    for (int32_t t = 0; t < ticks; t++)
        game_tick();
}

void run_years(int32_t years)
{
    for (int32_t y = 0; y < years; y++) {
        const int32_t year = game_year;
        while (game_year == year && mission_result == MISSION_GOES_ON)
            game_tick();
    }
}

// Into the first day of the next month: the roads are drawn again at the month's end, beside the pyramid
// placed after them and with the paving the new houses' desirability gives.
void run_to_next_month()
{
    const int32_t month = game_month;
    while (game_month == month)
        game_tick();
}

// Where each figure stands and what its tile's list holds.
struct FigurePlaces {
    std::vector<int32_t> ids, x, y, offsets, next;
    std::vector<int16_t> grid;
};

FigurePlaces figure_places()
{
    FigurePlaces p;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_FREE)
            continue;
        p.ids.push_back(id);
        p.x.push_back(f.tile_x);
        p.y.push_back(f.tile_y);
        p.offsets.push_back(f.grid_offset);
        p.next.push_back(f.next_on_tile);
    }
    p.grid.assign(figure_grid, figure_grid + MAP_GRID_CELLS);
    return p;
}

// What a fresh process has before its first game: no figure, no building, empty grids, no map geometry.
void no_game_yet()
{
    figures_clear_all();
    building_clear_all();
    map_grids_clear_all();
    map_view_record = MapViewRecord{};
}

class LoadRebuildTest : public DemoMissionTest
{
  protected:
    // The demo tree's sprite archives, as the game has them before any game starts: the pictures a load
    // draws again are the real ones.
    void SetUp() override
    {
        DemoMissionTest::SetUp();
        sprite_manager_reset();
        ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names) &&
                    sprite_archives_load_remaining(sprite_startup_archive_names));
    }
    void TearDown() override
    {
        sprite_manager_reset();
        DemoMissionTest::TearDown();
    }

    ValleyTown town;
    int32_t pyramid = 0;

    // The valley town with a small pyramid whose site opens onto the entry road (row 112), a stonemason's
    // and a carpenter's lodge beside it, all placed with the player's construction.
    void start_town(int32_t years)
    {
        town.models_from_files = true;
        ASSERT_TRUE(town.start(NORMAL, years));
        scenario_record.monuments[0] = DEMO_PYRAMID_MODEL;
        pyramid_load_kind_sprites();
        pyramid_size_index = monument_model_size(DEMO_PYRAMID_MODEL);
        for (int32_t x = 58; x < 100 && !pyramid; x++) {
            int32_t flags = 0;
            if (!pyramid_placement_check(map_grid_offset(x, 105), pyramid_size_index, &flags))
                continue;
            town.place(BUILD_PYRAMID, x, 105);
            pyramid = g_city_records[CITY_PLAYER].monument_buildings[0];
        }
        ASSERT_GT(pyramid, 0) << testing::PrintToString(town.refused);
        EXPECT_TRUE(town.refused.empty()) << testing::PrintToString(town.refused);
        EXPECT_GE(valley_town_buildings_in_use(BUILD_HOUSE1), 100) << "the plots were laid";
    }
};

// The figures of a saved town come back on their own tiles, in the same tile lists, with no line in the
// log, whatever the game before had loaded: a map of another size, or none at all (a fresh process).
// Guards against the stored grid offsets being checked against the previous map's first tile, which
// "repaired" every walker onto another tile and rebuilt the tile lists around them.
TEST_F(LoadRebuildTest, AFigureComesBackOnItsStoredTileWhateverMapWasLoadedBefore)
{
    start_town(1);
    run_ticks(2 * GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY);
    const FigurePlaces saved = figure_places();
    ASSERT_GT(saved.ids.size(), 20u) << "walkers are out";
    ASSERT_EQ(save_game_write("town.sav"), SAVE_GAME_OK);

    struct Before {
        const char *name;
        void (*set_up)();
    };
    const Before cases[] = {
        {"another map of another size loaded",
         [] { ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED); }},
        {"no map loaded yet", no_game_yet},
    };
    for (const Before &c : cases) {
        SCOPED_TRACE(c.name);
        c.set_up();
        ASSERT_NE(map_view_record.map_first_tile, saved.offsets[0] - saved.x[0] - MAP_GRID_SIZE * saved.y[0]);
        const size_t log_at = log_size();
        ASSERT_EQ(save_game_load("town.sav"), SAVE_GAME_OK);
        const FigurePlaces loaded = figure_places();
        EXPECT_EQ(loaded.ids, saved.ids);
        EXPECT_EQ(loaded.x, saved.x);
        EXPECT_EQ(loaded.y, saved.y);
        EXPECT_EQ(loaded.offsets, saved.offsets) << "every figure on its stored tile";
        EXPECT_EQ(loaded.next, saved.next);
        EXPECT_TRUE(loaded.grid == saved.grid) << "the tile lists as they were";
        EXPECT_EQ(err_lines_since(log_at), std::vector<std::string>{});
    }
}

// A loaded game opens without an information overlay, whatever the game on screen before showed. The
// rebuild once left the overlay as it was, so the loaded city opened under the other game's overlay.
TEST_F(LoadRebuildTest, ALoadedGameOpensWithoutTheOverlayOfTheGameBefore)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    ASSERT_EQ(save_game_write("plain.sav"), SAVE_GAME_OK);
    for (int32_t shown : {8, 26, 44}) {
        SCOPED_TRACE(shown);
        overlay_id = shown;
        ASSERT_EQ(save_game_load("plain.sav"), SAVE_GAME_OK);
        EXPECT_EQ(overlay_id, 0);
    }
}

// Every demo map started as a custom map and every mission of the demo campaign started from the mission
// pack logs no error in a process that had no game before: the start positions of the pack are saved
// games whose walkers and tiles are read against their own map.
TEST_F(LoadRebuildTest, EveryDemoMapAndCampaignMissionStartsWithoutAnErrorLine)
{
    for (const DemoMap &map : demo_maps) {
        SCOPED_TRACE(map.name);
        no_game_yet();
        const size_t log_at = log_size();
        ASSERT_EQ(mission_start(map.name, 0), MISSION_STARTED);
        EXPECT_EQ(err_lines_since(log_at), std::vector<std::string>{});
    }
    for (int32_t mission = 0; mission < demo_campaign_mission_count(); mission++) {
        SCOPED_TRACE(mission);
        no_game_yet();
        settings_record.campaign_mission = static_cast<int8_t>(mission);
        const size_t log_at = log_size();
        ASSERT_EQ(mission_start("", 1), MISSION_STARTED);
        EXPECT_EQ(err_lines_since(log_at), std::vector<std::string>{});
        demo_mission_settings(NORMAL);
    }
}

// Right after a load every chunk holds what it held right before the save, byte for byte: whatever the load
// derives again comes out as it was. The town is saved in the middle of a day of its fourth year. Guards
// against the load drawing the ground blocks anew (picture ids 5 lower in 2,567 cells) and counting down a
// flood-plain farm's labour days a second time on the day of the load (70 became 69).
TEST_F(LoadRebuildTest, EveryChunkAfterALoadIsWhatItWasBeforeTheSave)
{
    start_town(4);
    run_years(3);
    run_ticks(5 * GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY + GAME_TICKS_PER_DAY / 2);
    ASSERT_EQ(mission_result, MISSION_GOES_ON);
    SaveGameImage before;
    save_game_snapshot(before);
    ASSERT_EQ(save_game_write("town.sav"), SAVE_GAME_OK);
    const size_t log_at = log_size();
    ASSERT_EQ(save_game_load("town.sav"), SAVE_GAME_OK);
    SaveGameImage after;
    save_game_snapshot(after);
    EXPECT_EQ(image_differences(before, after), "");
    EXPECT_EQ(err_lines_since(log_at), std::vector<std::string>{});
}

// Saves the running game and loads it again: the chunks that differ between right before the save and right
// after the load, and the load's error lines; both empty when the load changed nothing.
void expect_a_load_changes_nothing()
{
    SaveGameImage before;
    save_game_snapshot(before);
    ASSERT_EQ(save_game_write("town.sav"), SAVE_GAME_OK);
    const size_t log_at = log_size();
    ASSERT_EQ(save_game_load("town.sav"), SAVE_GAME_OK);
    SaveGameImage after;
    save_game_snapshot(after);
    EXPECT_EQ(image_differences(before, after), "");
    EXPECT_EQ(err_lines_since(log_at), std::vector<std::string>{});
}

// The ruins of the town's storage yard, burnt with its spaces, after one of them has burnt out and been
// freed. Guards against the ruins beside it keeping the freed record's id as their part link (the game
// wrote a file whose load cut those links and logged "ERR:building record repaired, part of a free
// record"), and against the load paving the road beside the yard anew by the desirability the ruins
// lowered since the month's end (the game repaves its roads at the next one).
TEST_F(LoadRebuildTest, TheRuinsOfABurntStorageYardComeBackAsSavedAfterOneBurntOut)
{
    start_town(1);
    run_to_next_month();
    const int32_t yard = building_grid[map_grid_offset(84, 113)];
    ASSERT_EQ(g_buildings[yard].type, BUILD_WAREHOUSE);
    const int32_t space = g_buildings[yard].next_part;
    const int32_t beside = g_buildings[space].next_part;
    ASSERT_GT(beside, 0) << "the yard's first two spaces";
    building_burn_to_ruins(yard, 0);
    building_parts_destroy(yard, 1);
    ASSERT_EQ(g_buildings[space].type, BUILD_RUIN);
    ASSERT_EQ(g_buildings[beside].prev_part, space) << "the ruins keep the links of the yard's parts";
    // The first space's ruin burns out at the next fire update, and the sweep of the day after frees it.
    g_buildings[space].fire_timer = 32;
    run_ticks(2 * GAME_TICKS_PER_DAY);
    ASSERT_EQ(g_buildings[space].state, BUILDING_STATE_FREE);
    ASSERT_EQ(g_buildings[beside].type, BUILD_RUIN);
    run_ticks(GAME_TICKS_PER_DAY / 2);
    expect_a_load_changes_nothing();
}

// A corner-marker part of the town's pyramid with its first tile levelled, which levels all four of its
// tiles. Guards against the load drawing surveyed ground over the three tiles still to be levelled at that
// stage (they showed levelled ground in the running game).
TEST_F(LoadRebuildTest, APyramidCornerLevelledWithItsFirstTileComesBackAsSaved)
{
    start_town(1);
    run_to_next_month();
    int32_t ids[PYRAMID_PARTS_MAX];
    const int32_t parts = pyramid_parts_of(pyramid, ids);
    int32_t corner = 0;
    for (int32_t i = 0; i < parts && !corner; i++)
        if (g_buildings[ids[i]].pyramid.stage == PYRAMID_STAGE_MARKER)
            corner = ids[i];
    ASSERT_GT(corner, 0) << "a corner-marker part still unworked";
    ASSERT_EQ(pyramid_prep_tile_done(g_buildings[corner].x, g_buildings[corner].y), corner);
    ASSERT_EQ(g_buildings[corner].pyramid.stage, PYRAMID_STAGE_LEVELLING);
    ASSERT_EQ(g_buildings[corner].pyramid.tile_mask, 1);
    run_ticks(GAME_TICKS_PER_DAY / 2);
    ASSERT_EQ(g_buildings[corner].pyramid.tile_mask, 1) << "no laborer levelled the other tiles meanwhile";
    expect_a_load_changes_nothing();
}

// The entry road beside the pyramid's entrance, which counts as road beside it, saved while the road still
// shows the piece it was drawn with before the entrance came or went: the game draws its roads again only
// at the month's end. Guards against the load drawing that road tile anew from the entrance of the day: a
// junction on the day the pyramid was placed (a straight piece in the running game), and a straight piece
// after the entrance was taken away with the monument's last block (a junction in the running game).
TEST_F(LoadRebuildTest, TheRoadBesideAPyramidEntranceComesBackAsLastDrawn)
{
    struct Case {
        const char *name;
        bool entrance_taken_away;
    };
    const Case cases[] = {
        {"saved on the day after the pyramid was placed", false},
        {"saved on the day after the entrance was taken away", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        town = ValleyTown{};
        pyramid = 0;
        start_town(1);
        int32_t dx, dy;
        pyramid_entrance_tile(pyramid_kind, g_buildings[pyramid].pyramid.size_index, &dx, &dy);
        const int32_t x = g_buildings[pyramid].x + dx, y = g_buildings[pyramid].y + dy;
        ASSERT_EQ(g_buildings[building_grid[map_grid_offset(x, y)]].type, BUILD_THINGAMABOB);
        if (c.entrance_taken_away) {
            run_to_next_month();
            pyramid_entrance_remove(pyramid, 0);
            run_ticks(GAME_TICKS_PER_DAY);
            ASSERT_EQ(building_grid[map_grid_offset(x, y)], 0) << "the daily sweep took the entrance away";
        }
        run_ticks(GAME_TICKS_PER_DAY / 2);
        // The road tile beside the entrance shows another piece than a redraw gives it now.
        const int32_t road = map_grid_offset(x, y + 1);
        ASSERT_TRUE(terrain_grid[road] & TERRAIN_ROAD);
        const int32_t drawn = image_grid[road];
        map_tiles_update_roads_in_area(x, y + 1, x, y + 1);
        ASSERT_NE(image_grid[road], drawn) << "the road was drawn before the entrance came or went";
        image_grid[road] = drawn;
        expect_a_load_changes_nothing();
        if (HasFatalFailure())
            return;
    }
}

// The same twelve times, a month and a week apart, so the saves meet the flood in each of its phases; each
// run goes on from the game it loaded. Guards against the load drawing dry flood plain over the flooded
// tiles at high water and while the water recedes (2,914 cells), redrawing the flood plain's drying steps
// and a flood-plain farm's fertility picture from the state of the day rather than as they were drawn,
// leaving the tiles of a house plot created on the day of the save without a picture, and running the
// day's road access pass a second time (a building's distance from the entry measured over roads the
// flood had covered since), and, at the save of month 1, against the load cutting the part links of a
// burnt storage yard's ruins to a ruin freed since and drawing surveyed ground over a pyramid corner's
// levelled tiles.
TEST_F(LoadRebuildTest, EveryChunkAfterALoadInAnyFloodPhaseIsWhatItWasBeforeTheSave)
{
    start_town(5);
    run_years(3);
    run_ticks(GAME_TICKS_PER_DAY / 2 + 3);
    for (int32_t save = 0; save < 12; save++) {
        run_ticks((GAME_DAYS_PER_MONTH + 7) * GAME_TICKS_PER_DAY);
        ASSERT_EQ(mission_result, MISSION_GOES_ON);
        SCOPED_TRACE("saved in month " + std::to_string(game_month) + ", day " + std::to_string(game_day) +
                     ", flood phase " + std::to_string(flood_phase()));
        expect_a_load_changes_nothing();
        if (HasFatalFailure())
            return;
    }
}

// The same late in a long game: the town's mission is set a century back, so the game runs in its 104th
// year, and it is saved and loaded four times a quarter of a year apart. The flood's clock in memory (each
// level's recede passes and cursor, the drying sweep's step, the phase) comes back as the running game had
// it, though the load replays only the flood's last years.
TEST_F(LoadRebuildTest, AGameLoadedLateInALongGameHasTheFloodClockOfTheStraightRun)
{
    start_town(105);
    scenario_record.start_year = static_cast<int16_t>(scenario_record.start_year - 100);
    run_years(1);
    for (int32_t save = 0; save < 4; save++) {
        run_ticks(3 * GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY + GAME_TICKS_PER_DAY / 3);
        ASSERT_EQ(mission_result, MISSION_GOES_ON);
        SCOPED_TRACE("saved in month " + std::to_string(game_month) + ", flood phase " +
                     std::to_string(flood_phase()));
        const FloodClockState straight = flood_clock_state();
        expect_a_load_changes_nothing();
        EXPECT_TRUE(flood_clock_state() == straight);
        if (HasFatalFailure())
            return;
    }
}

// What the running game keeps between ticks that no saved game holds and a load cannot derive from what
// it holds: the C library generator's state; the game generator's outputs and its history of the last
// 100 draws (the file holds its two registers); the days counted towards the next decay of the walkers'
// visit counters; the calls of the thief pass since it last acted. A run continued from a saved game
// takes them over from the run that saved it through these test hooks, so that the comparison sees what
// the load itself does.
struct UnsavedState {
    uint32_t c_rand;
    RandomState random;
    int32_t visit_decay_days;
    int32_t thief_pass_calls;
};

UnsavedState unsaved_take()
{
    return UnsavedState{plat_rand_state(), random_state, visit_decay_counter, house_crime_pass_calls};
}

void unsaved_put(const UnsavedState &u)
{
    plat_srand(u.c_rand);
    const RandomState loaded = random_state;
    random_state = u.random;
    // The registers are the file's.
    random_state.reg_a = loaded.reg_a;
    random_state.reg_b = loaded.reg_b;
    visit_decay_counter = u.visit_decay_days;
    house_crime_pass_calls = u.thief_pass_calls;
}

// The years a run is continued, and where the child process finds the saved game and writes its own.
constexpr int32_t YEARS_BEFORE_SAVE = 3;
constexpr int32_t YEARS_AFTER_SAVE = 2;
constexpr const char *CONTINUE_FOLDER = "MERVASK_TEST_CONTINUE_FOLDER";

// A seeded run saved in its fourth year, loaded in a fresh process and run on to the end of its fifth,
// ends as the straight run does: every chunk of the two games is the same. The test runs its own binary
// again for the second half (the child finds the folder in CONTINUE_FOLDER), so nothing the saved game
// does not hold can reach the loaded game from the first half's memory. Guards against the load posting
// the population milestones anew (no file holds which were reached: a fresh process posted the 500 and
// 1,000 messages again on the day after the load).
TEST_F(LoadRebuildTest, ARunContinuedFromItsSavedGameInAFreshProcessEndsAsTheStraightRun)
{
    if (const char *folder = std::getenv(CONTINUE_FOLDER)) {
        // The child: the program's start-up tables, then the saved game of the parent, loaded and run on.
        game_ui_reset();
        monument_offset_tables_init();
        monument_layout_tables_init();
        std::filesystem::copy_file(std::filesystem::path(folder) / "year.sav", "year.sav");
        const size_t log_at = log_size();
        ASSERT_EQ(save_game_load("year.sav"), SAVE_GAME_OK);
        ASSERT_EQ(err_lines_since(log_at), std::vector<std::string>{});
        // What no saved game holds is put back as the parent's run had it when it saved, through the test
        // hooks.
        UnsavedState unsaved{};
        std::ifstream in(std::filesystem::path(folder) / "unsaved.bin", std::ios::binary);
        ASSERT_TRUE(in.read(reinterpret_cast<char *>(&unsaved), sizeof unsaved));
        unsaved_put(unsaved);
        run_years(YEARS_AFTER_SAVE);
        ASSERT_EQ(save_game_write("continued.sav"), SAVE_GAME_OK);
        std::filesystem::copy_file("continued.sav", std::filesystem::path(folder) / "continued.sav");
        return;
    }
    start_town(YEARS_BEFORE_SAVE + YEARS_AFTER_SAVE);
    run_years(YEARS_BEFORE_SAVE);
    // In the middle of a day, after the day's counts were taken.
    run_ticks(GAME_TICKS_PER_DAY / 2 + 7);
    ASSERT_EQ(save_game_write("year.sav"), SAVE_GAME_OK);
    const UnsavedState unsaved = unsaved_take();
    {
        std::ofstream out("unsaved.bin", std::ios::binary);
        out.write(reinterpret_cast<const char *>(&unsaved), sizeof unsaved);
    }
    run_years(YEARS_AFTER_SAVE);
    ASSERT_EQ(mission_result, MISSION_GOES_ON);
    SaveGameImage straight;
    save_game_snapshot(straight);

    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string here = std::filesystem::current_path().string();
    setenv(CONTINUE_FOLDER, here.c_str(), 1);
    const std::string command = std::string("'") + self + "' --gtest_filter=" + test->test_suite_name() + "." +
                                test->name() + " > child.log 2>&1";
    const int status = std::system(command.c_str());
    unsetenv(CONTINUE_FOLDER);
    ASSERT_EQ(status, 0) << file_text("child.log");

    SaveGameImage continued;
    FILE *file = std::fopen("continued.sav", "rb");
    ASSERT_NE(file, nullptr) << file_text("child.log");
    const bool read = save_game_read(file, continued, "continued.sav");
    std::fclose(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(image_differences(straight, continued), "");
}

} // namespace

