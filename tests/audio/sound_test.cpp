// Sound start-up and the tables, user-interface effects and their switch, the walker sounds' pan and
// off-screen rule, the ambient categories and the ambient loop with its fade-in.
#include "cityview/city_frame.h"
#include "cityview/view_geometry.h"
#include "figure/figure_explosion.h"
#include "figure/figure_store.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "screens/city_chrome.h"
#include "shell/display_state.h"
#include "tests/audio/audio_fixture.h"

#include <cstring>

namespace
{

// Shared set-up for the sound tests: a few short files on disk, the sound tables built from them,
// and a fixed view. The tests call the sound functions and then read what reached the engine,
// either the last sample request or the state of the ambient stream. The tables, grids, figures
// and view are globals, so a test that changes them has to put them back.
class SoundTest : public AudioTest
{
  protected:
    void SetUp() override
    {
        // The base set-up comes first, and the files must exist before sound_startup, because a
        // table entry is filled only if its file is there at that moment. A test that adds a file
        // later has to call sound_startup again.
        AudioTest::SetUp();
        put_wav("audio\\wavs\\button.wav", 300);
        put_wav("audio\\wavs\\arch_atk.wav", 300);
        put_wav("audio\\wavs\\hyenaatk.wav", 300);
        // One file for each loop the ambient categories can choose. Each gets the .mp3 name that
        // the loop code asks for, although put_wav writes it.
        for (const char *loop : {"housing1", "meadow", "desert", "water"})
            put_wav(std::string("audio\\ambient\\") + loop + ".mp3", 1000);
        ASSERT_TRUE(sound_startup());
        // The edge cases rely on these numbers: the city view is 640 wide, up to the side panel,
        // and 600 high.
        display_state.width = 800;
        display_state.height = 600;
        side_panel_collapsed = 0;
        side_panel_x = 640;
    }
    // Undoes the view and figure 1, which the tests share, before the base class takes down its
    // own part.
    void TearDown() override
    {
        display_state.width = 0;
        display_state.height = 0;
        side_panel_x = 0;
        figure_array[1] = Figure{};
        AudioTest::TearDown();
    }
    // The sample the last request named, -1 when none was made.
    int32_t requested()
    {
        // The request stays in the engine after a call, so the caller must set it to -1 first.
        // Otherwise an older request would pass for a new one.
        return sound_engine.request.sample;
    }
};

TEST_F(SoundTest, StartUpFillsTheTablesWithTheFilesThatExist)
{
    EXPECT_GE(ui_effect_sounds[0], 0);
    EXPECT_STREQ(sound_engine.sample_name(ui_effect_sounds[0]), "audio\\wavs\\button.wav");
    EXPECT_EQ(ui_effect_sounds[1], -1) << "a missing file leaves its entry empty";
    EXPECT_EQ(figure_action_sounds[8][2], figure_action_sounds[15][2]) << "one file, one index";
    EXPECT_GE(figure_action_sounds[0][2], 0);
    // One building type for each category. Type 100 gives 0 although its neighbour 101 gives 3, so
    // categories cannot be guessed from nearby numbers.
    EXPECT_EQ(ambient_category_of_building(10), 1);
    EXPECT_EQ(ambient_category_of_building(71), 2);
    EXPECT_EQ(ambient_category_of_building(101), 3);
    EXPECT_EQ(ambient_category_of_building(183), 4);
    EXPECT_EQ(ambient_category_of_building(100), 0);
    // -1 means that no loop has been chosen. It differs from 0, which is a category of its own.
    EXPECT_EQ(ambient_current, -1);
}

TEST_F(SoundTest, EffectsFollowTheirSwitchAndStayInTheirTable)
{
    for (uint8_t on : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(on));
        settings_record.effects_enabled = on;
        // Cleared before each call, so that with the switch off a -1 afterwards proves that the
        // call made no request.
        sound_engine.request.sample = -1;
        sound_play_effect(0);
        EXPECT_EQ(requested(), on ? ui_effect_sounds[0] : -1);
        sound_engine.request.sample = -1;
        // Type 43 is heard off screen as well as on it, so only the switch decides the result,
        // wherever figure 1 stands.
        figure_array[1].type = 43;
        sound_play_figure_action(1, 0, 2);
        EXPECT_EQ(requested(), on ? figure_action_sounds[0][2] : -1);
    }
    // With the switch on again, silence below can come only from the number that is passed.
    settings_record.effects_enabled = 1;
    sound_engine.request.sample = -1;
    // 19 is the first number past the last entry, 18, which is played further down.
    for (int32_t n : {-1, 19, 99, 1000})
        sound_play_effect(n);
    EXPECT_EQ(requested(), -1);
    // The last entry of the table plays.
    put_wav("audio\\wavs\\fire.wav", 300);
    // The new file reaches entry 18 only when the tables are built again.
    ASSERT_TRUE(sound_startup());
    ASSERT_GE(ui_effect_sounds[18], 0);
    sound_play_effect(18);
    EXPECT_EQ(requested(), ui_effect_sounds[18]);
    sound_engine.request.sample = -1;
    // Each call has one argument out of range: row 30, column 5, row -1, then a figure id of
    // MAX_FIGURES, where the last valid id is one less. All must leave the request at -1.
    sound_play_figure_action(1, 30, 0);
    sound_play_figure_action(1, 0, 5);
    sound_play_figure_action(1, -1, 0);
    sound_play_figure_action(MAX_FIGURES, 0, 2);
    EXPECT_EQ(requested(), -1);
}

// The burst of a large building's collapse is heard; a small one's is silent.
TEST_F(SoundTest, OnlyALargeBurstIsHeard)
{
    // The explosion entry needs this file, which the common set-up does not write. Without it the
    // entry would be -1 and the two cases could not be told apart.
    put_wav("audio\\wavs\\crash.wav", 300);
    ASSERT_TRUE(sound_startup());
    ASSERT_GE(ui_effect_sounds[SOUND_EFFECT_EXPLOSION], 0);
    for (const int32_t large : {0, 1}) {
        SCOPED_TRACE(large);
        sound_engine.request.sample = -1;
        figure_spawn_explosions(20, 20, 2, large);
        EXPECT_EQ(requested(), large ? ui_effect_sounds[SOUND_EFFECT_EXPLOSION] : -1);
        // The explosion figures are removed after each case, so that the next one starts without
        // them and none is left for later tests. Free slots are skipped, and ids start at 1.
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            if (figure_array[id].state != FIGURE_STATE_FREE && figure_array[id].type == FIG_EXPLOSION)
                figure_delete(id);
    }
}

// On screen a figure sounds at the full effects volume, with a pan of a fifth of its x position:
// 320 gives 64 and 640 gives 128. The edges themselves count as on screen, so 0 and 640 are heard
// while -1 and 641 are not. The pan is not clamped for those heard off screen: -20 gives -4 and
// 700 gives 140.
TEST_F(SoundTest, FigureSoundsArePannedAndOnlySoldiersAndBoatsAreHeardOffScreen)
{
    struct Case {
        const char *name;
        uint8_t type;
        int32_t screen_x;
        bool heard;
        // Volume and pan are compared only when the sound is heard; the zeros in the silent cases
        // are fillers.
        int32_t volume;
        int32_t pan;
        int32_t screen_y = 100;
    };
    const Case cases[] = {
        {"walker in the middle", 4, 320, true, 80, 64},
        {"walker at the left edge", 4, 0, true, 80, 0},
        {"walker off the left edge", 4, -20, false, 0, 0},
        {"walker just off the left edge", 4, -1, false, 0, 0},
        {"walker at the right edge", 4, 640, true, 80, 128},
        {"walker just beyond the right edge", 4, 641, false, 0, 0},
        {"walker at the top edge", 4, 320, true, 80, 64, 0},
        {"walker just above the top edge", 4, 320, false, 0, 0, -1},
        {"walker at the bottom edge", 4, 320, true, 80, 64, 600},
        {"walker just below the bottom edge", 4, 320, false, 0, 0, 601},
        {"soldier off the left edge", 43, -20, true, 20, -4},
        {"soldier just below the bottom edge", 43, 320, true, 20, 64, 601},
        {"boat beyond the right edge", 78, 700, true, 20, 140},
        {"animal off screen", 83, 900, false, 0, 0},
    };
    // The volumes in the table derive from this value: 80 on screen, and 80 / 4 = 20 off screen.
    settings_record.effects_volume = 80;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        figure_array[1].type = c.type;
        figure_array[1].state = FIGURE_STATE_ALIVE;
        figure_array[1].tile_x = 10;
        figure_array[1].tile_y = 10;
        // The view is moved so that the figure's tile stands at the case's screen position.
        const CityViewGeometry saved = city_view_geometry;
        int32_t x, y;
        city_view_tile_to_screen(10, 10, &x, &y);
        // Moving the viewport moves the tile by the same amount. If the tile stands at x 400 and
        // the case wants 320, the viewport shifts by -80.
        city_view_geometry.viewport_x += c.screen_x - x;
        city_view_geometry.viewport_y += c.screen_y - y;
        sound_engine.request = SoundRequest{-1, -1, -1, -1, -1};
        // The same table entry is used for all the figure types, so the outcome depends only on
        // the type and the position.
        sound_play_figure_action(1, 8, 2);
        // Put back before the checks, because a failed ASSERT leaves the test at once and would
        // leave the moved view to later tests.
        city_view_geometry = saved;
        ASSERT_EQ(requested() >= 0, c.heard);
        if (c.heard) {
            EXPECT_EQ(sound_engine.request.volume, c.volume);
            EXPECT_EQ(sound_engine.request.pan, c.pan);
        }
    }
    // Off screen only soldiers and boats are heard (types 11-13, 43-45, 54-56, 77, 78, 92, 93, 99-101),
    // at a quarter of the volume.
    const CityViewGeometry saved = city_view_geometry;
    int32_t x, y;
    city_view_tile_to_screen(10, 10, &x, &y);
    // Places the tile at x -50, left of the view, and leaves its height alone.
    city_view_geometry.viewport_x += -50 - x;
    for (const uint8_t type :
         {10, 11, 13, 14, 42, 43, 45, 46, 53, 54, 56, 57, 76, 77, 78, 79, 91, 92, 93, 94, 98, 99, 101}) {
        // The last condition can be open-ended because the list holds no type above 101.
        const bool heard = (type >= 11 && type <= 13) || (type >= 43 && type <= 45) ||
                           (type >= 54 && type <= 56) || type == 77 || type == 78 || type == 92 ||
                           type == 93 || type >= 99;
        figure_array[1].type = type;
        sound_engine.request = SoundRequest{-1, -1, -1, -1, -1};
        sound_play_figure_action(1, 8, 2);
        EXPECT_EQ(requested() >= 0, heard) << "type " << int{type};
    }
    city_view_geometry = saved;
}

// The ambient category every building type counts for: 1 the town's sounds, 2 industry, 3 farmland, 4 the
// monument sites, 0 none.
TEST_F(SoundTest, EachBuildingTypeCountsForItsAmbientCategory)
{
    // Both ends belong to the range.
    struct Range {
        int32_t first, last, category;
    };
    // clang-format off
    const Range ranges[] = {
        {6, 6, 1},     {10, 45, 1},   {47, 47, 1},   {49, 49, 1},   {51, 51, 1},   {53, 53, 1},
        {55, 55, 1},   {58, 59, 1},   {70, 70, 1},   {77, 79, 1},   {81, 81, 1},   {90, 90, 1},
        {92, 92, 1},   {94, 95, 1},   {135, 135, 1}, {140, 145, 1}, {151, 160, 1}, {167, 173, 1},
        {184, 184, 1}, {206, 206, 1},
        {71, 76, 2},   {106, 115, 2}, {136, 136, 2}, {161, 162, 2}, {177, 179, 2}, {181, 182, 2},
        {204, 205, 2}, {217, 217, 2}, {221, 221, 2},
        {86, 87, 3},   {101, 104, 3},
        {183, 183, 4}, {210, 210, 4},
    };
    // clang-format on
    for (int32_t type = 0; type <= 222; type++) {
        // A type that lies in no range must give 0. Type 105, between 101-104 and 106-115, is one
        // such gap, and 222 checks the number after the last range.
        int32_t expected = 0;
        for (const Range &r : ranges)
            if (type >= r.first && type <= r.last)
                expected = r.category;
        EXPECT_EQ(ambient_category_of_building(type), expected) << "type " << type;
    }
}

// A random sound of the ground comes from the first of its kinds in the order trees, rock, water (not off
// the map), meadow, flood plain; a fort sounds by its kind.
TEST_F(SoundTest, RandomAmbienceTakesTheGroundsFirstKindAndAFortsKind)
{
    struct Row {
        const char *name;
        uint32_t terrain;
        int32_t category;
    };
    // Each pair of neighbouring kinds checks one step of the order, and the category numbers do
    // not follow that order. Reeds give no random sound here, although the area count puts them
    // with the flood plain.
    const Row rows[] = {
        {"trees and rock", TERRAIN_TREES | TERRAIN_ROCK, 5},
        {"rock and water", TERRAIN_ROCK | TERRAIN_WATER, 2},
        {"water and meadow", TERRAIN_WATER | TERRAIN_MEADOW, 1},
        {"water off the map", TERRAIN_WATER | TERRAIN_OFFMAP, -1},
        {"meadow and flood plain", TERRAIN_MEADOW | TERRAIN_FLOODPLAIN, 3},
        {"flood plain", TERRAIN_FLOODPLAIN, 4},
        {"plain land", 0, -1},
        {"reeds", TERRAIN_REEDS, -1},
    };
    for (const Row &r : rows)
        EXPECT_EQ(ambient_terrain_sound_category(r.terrain), r.category) << r.name;
    // For building type 57 the second argument picks the row. Type 56 with the same argument, 13,
    // keeps the row of its own number.
    EXPECT_EQ(ambient_building_sound_row(57, 13), 40);
    EXPECT_EQ(ambient_building_sound_row(57, 11), 44);
    EXPECT_EQ(ambient_building_sound_row(57, 12), 45);
    EXPECT_EQ(ambient_building_sound_row(56, 13), 56);
}

// A file named for a range of building types sounds for each of them and for none beside the range.
TEST_F(SoundTest, AFileForSeveralTypesSoundsForEachOfThem)
{
    const struct {
        const char *name;
        int32_t first, last;
    } rows[] = {{"housing", 10, 29}, {"taxfarm", 86, 87}, {"gate1", 170, 171}};
    for (const auto &r : rows)
        put_wav(std::string("audio\\wavs\\") + r.name + ".wav", 300);
    ASSERT_TRUE(sound_startup());
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // Registering a known name returns the index it already has, so this finds the index that
        // start-up gave the file.
        const int32_t sample =
            sound_engine.register_sample((std::string("audio\\wavs\\") + r.name + ".wav").c_str(), 1);
        // Runs from one type before the range to one after it: for gate1, types 169 to 172, of
        // which only 170 and 171 may match.
        for (int32_t type = r.first - 1; type <= r.last + 1; type++) {
            const AmbientSoundRow &row = building_ambient_sounds[type];
            // The count is tested first, so that an empty row cannot match through whatever its
            // first sample holds.
            const bool listed = row.count > 0 && row.samples[0] == sample;
            EXPECT_EQ(listed, type >= r.first && type <= r.last) << "type " << type;
        }
    }
}

// What the view shows most picks the loop: equal counts go to the lower entry, and a view that counts
// nothing plays none.
TEST_F(SoundTest, TheLargestCountPicksTheLoopAndTiesGoToTheLowerEntry)
{
    struct Case {
        const char *name;
        int32_t meadow, water; // entries 7 and 10
        int32_t category;
    };
    const Case cases[] = {
        {"equal counts", 5, 5, 7},
        {"more water", 4, 5, 10},
        {"more meadow", 5, 4, 7},
        {"nothing counted", 0, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ambient_current = 2; // a loop of another category plays
        // With a stream already running, the case that counts nothing has to stop it, not merely
        // avoid starting one.
        sound_engine.play_stream("audio\\ambient\\housing1.mp3", SOUND_CHANNEL_AMBIENT, 0);
        ambient_counts_reset();
        ambient_area_counts[7] = c.meadow;
        ambient_area_counts[10] = c.water;
        ambient_loop_update();
        EXPECT_EQ(ambient_current, c.category);
        EXPECT_EQ(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT), c.category >= 0);
    }
}

// Each category plays its own loop (only the loop's file is there: it plays; every file but it: silence).
TEST_F(SoundTest, EachCategoryPlaysItsOwnLoop)
{
    struct Row {
        int32_t category;
        const char *loop; // nullptr: the loop stops
    };
    // Several categories share a file: 1 and 2, then 3, 7 and 11, then 6 and 9, then 8 and 10.
    // Categories 0, 4 and 5 have none.
    const Row rows[] = {{0, nullptr}, {1, "housing1"}, {2, "housing1"}, {3, "meadow"},
                        {4, nullptr}, {5, nullptr},    {6, "desert"},   {7, "meadow"},
                        {8, "water"}, {9, "desert"},   {10, "water"},   {11, "meadow"}};
    const char *const loops[] = {"housing1", "meadow", "desert", "water"};
    for (const Row &r : rows) {
        // The first pass shows that the category's own file is enough, the second that no other
        // file stands in for it. For a category without a loop, the first pass removes all four
        // files and the second writes all four, and both must be silent.
        for (const bool only_its_own : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "category " << r.category << (only_its_own ? ", its file" : ", the others"));
            for (const char *loop : loops) {
                const std::string path = std::string("audio\\ambient\\") + loop + ".mp3";
                // The null check has to come first, since strcmp needs two valid strings.
                const bool its_own = r.loop && std::strcmp(loop, r.loop) == 0;
                if (its_own == only_its_own)
                    put_wav(path, 1000);
                else
                    std::remove(host(path).c_str());
            }
            // Each pass starts with no stream and no current category, so the update must make a
            // fresh choice instead of carrying on with the last one.
            sound_engine.stop_stream(SOUND_CHANNEL_AMBIENT);
            ambient_current = -1;
            ambient_counts_reset();
            ambient_area_counts[r.category] = 3;
            ambient_loop_update();
            // The category becomes current even when its file is missing or it has no loop at all.
            EXPECT_EQ(ambient_current, r.category);
            EXPECT_EQ(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT), r.loop != nullptr && only_its_own);
        }
    }
}

// The terrain pass counts a tile in one entry: a building by its category (farmland buildings and the
// others of category 0 not at all), a tile without one by the first of its terrain kinds in the order
// water (not off the map), rock, meadow, flood plain or reeds, trees, ground water, plain land.
TEST_F(SoundTest, EachTileCountsInItsEntry)
{
    struct Row {
        const char *name;
        uint32_t terrain;
        int32_t building_type; // 0: none
        int32_t entry;         // -1: not counted
    };
    // A farm is not counted although its category is 3, while the other categories above 0 count
    // in the entry of the same number.
    const Row rows[] = {
        {"water", TERRAIN_WATER, 0, 10},
        {"water off the map", TERRAIN_WATER | TERRAIN_OFFMAP, 0, 6},
        {"water and rock", TERRAIN_WATER | TERRAIN_ROCK, 0, 10},
        {"rock and meadow", TERRAIN_ROCK | TERRAIN_MEADOW, 0, 9},
        {"meadow and flood plain", TERRAIN_MEADOW | TERRAIN_FLOODPLAIN, 0, 7},
        {"flood plain and trees", TERRAIN_FLOODPLAIN | TERRAIN_TREES, 0, 8},
        {"reeds", TERRAIN_REEDS, 0, 8},
        {"trees and ground water", TERRAIN_TREES | TERRAIN_GROUNDWATER, 0, 11},
        {"ground water", TERRAIN_GROUNDWATER, 0, 7},
        {"plain land", 0, 0, 6},
        {"a house", 0, 10, 1},
        {"a granary", 0, 71, 2},
        {"a farm", 0, 101, -1},
        {"a pyramid", 0, 183, 4},
        {"a barley farm (no category)", 0, 100, -1},
    };
    // One tile and building 5 serve all the rows, so each row rewrites the terrain, the building
    // type and the building grid. A 0 in the building grid means no building.
    const int32_t tile = map_grid_offset(100, 100);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        terrain_grid[tile] = r.terrain;
        building_get(5).type = static_cast<int16_t>(r.building_type);
        building_grid[tile] = r.building_type ? 5 : 0;
        ambient_counts_reset();
        ambient_count_tile(tile);
        // Going through all the entries also catches a tile counted twice or in a second entry.
        // For an expected entry of -1 nothing matches, so all counts must be 0.
        for (int32_t e = 0; e < AMBIENT_AREA_ENTRIES; e++)
            EXPECT_EQ(ambient_area_counts[e], e == r.entry ? 1 : 0) << "entry " << e;
    }
    terrain_grid[tile] = 0;
    building_grid[tile] = 0;
    building_get(5).type = 0;
}

TEST_F(SoundTest, TheLoopFollowsWhatTheViewShowsMostAndFadesIn)
{
    settings_record.ambient_volume = 30;
    ambient_counts_reset();
    // A view of open water: ten water tiles against five meadow tiles.
    const int32_t water = map_grid_offset(100, 100);
    const int32_t meadow = map_grid_offset(101, 100);
    terrain_grid[water] = TERRAIN_WATER;
    terrain_grid[meadow] = TERRAIN_MEADOW;
    // The count keeps no record of tiles already seen, so counting one tile ten times stands for
    // ten water tiles.
    for (int i = 0; i < 10; i++)
        ambient_count_tile(water);
    for (int i = 0; i < 5; i++)
        ambient_count_tile(meadow);
    EXPECT_EQ(ambient_area_counts[10], 10);
    EXPECT_EQ(ambient_area_counts[7], 5);
    EXPECT_EQ(ambient_tiles_counted, 15);
    ambient_loop_update();
    EXPECT_EQ(ambient_current, 10);
    ASSERT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT), 0) << "starts silent";
    std::vector<int32_t> volumes;
    // The volume rises by 5 with each update, so 30 is reached at the sixth; the last two show
    // that it stays there.
    for (int i = 0; i < 8; i++) {
        ambient_loop_update();
        volumes.push_back(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT));
    }
    EXPECT_EQ(volumes, (std::vector<int32_t>{5, 10, 15, 20, 25, 30, 30, 30})) << "up to the ambience volume";
    // Raising the limit while the loop plays resumes the fade from 30 instead of starting over,
    // and 50 is reached after four more steps.
    settings_record.ambient_volume = 50;
    volumes.clear();
    for (int i = 0; i < 5; i++) {
        ambient_loop_update();
        volumes.push_back(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT));
    }
    EXPECT_EQ(volumes, (std::vector<int32_t>{35, 40, 45, 50, 50})) << "up to a raised ambience volume";

    // A pyramid site (category 4) stops the loop.
    ambient_counts_reset();
    // The tile still has water terrain, but the building on it decides the entry, so the three
    // counts go to 4 and none to 10.
    building_get(5).type = 183;
    building_grid[water] = 5;
    for (int i = 0; i < 3; i++)
        ambient_count_tile(water);
    // The grids can be cleared before the update, since it works from the counts already taken.
    building_grid[water] = 0;
    building_get(5).type = 0;
    terrain_grid[water] = 0;
    terrain_grid[meadow] = 0;
    EXPECT_EQ(ambient_area_counts[4], 3);
    ambient_loop_update();
    EXPECT_EQ(ambient_current, 4);
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));

    // Ambience off: nothing moves.
    settings_record.ambient_enabled = 0;
    // With ambience on, an empty count would set the current category to -1. That it stays 4 shows
    // that the update did nothing.
    ambient_counts_reset();
    ambient_loop_update();
    EXPECT_EQ(ambient_current, 4);
}

// A loaded game or a new one must not keep the last city's loop; the switch must stop a loop that plays.
TEST_F(SoundTest, ANewCityRestartsTheLoopAndTheSwitchStopsIt)
{
    settings_record.ambient_volume = 30;
    const int32_t water = map_grid_offset(100, 100);
    terrain_grid[water] = TERRAIN_WATER;
    // Clears the counts before adding four water tiles, so each call stands for a fresh view and
    // not an addition to the last.
    const auto view_water = [water] {
        ambient_counts_reset();
        for (int i = 0; i < 4; i++)
            ambient_count_tile(water);
    };
    view_water();
    // The first update starts the loop at 0, the next six raise it to 30, and the eighth holds it
    // there.
    for (int i = 0; i < 8; i++)
        ambient_loop_update();
    ASSERT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT), 30);

    // Both values are set away from 0, so that the checks below can see them being cleared.
    ambient_channel_counter = 5;
    stream_fade_request[SOUND_CHANNEL_AMBIENT] = 1;
    // The two calls are checked as a pair; the test does not tell which of them clears what.
    ambient_channels_init();
    ambient_channels_reset();
    EXPECT_EQ(ambient_current, -1);
    EXPECT_EQ(ambient_area_counts[10], 0);
    EXPECT_EQ(ambient_channel_counter, 0);
    EXPECT_EQ(stream_fade_request[SOUND_CHANNEL_AMBIENT], 0);
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    // The reset emptied the counts, so the view must be counted again before the update can choose
    // a loop.
    view_water();
    ambient_loop_update();
    ASSERT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT), 0) << "the same track starts silent again";

    // Three steps bring the volume from 0 to 15, so the first fade step below lands on 10.
    for (int i = 0; i < 3; i++)
        ambient_loop_update();
    stream_fade_request[SOUND_CHANNEL_AMBIENT] = 1;
    ambient_channels_update();
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT), 10) << "a requested fade steps down by 5";
    // From 10 the volume passes 5 and 0, and by the third call at the latest the stream has ended.
    ambient_channels_update();
    ambient_channels_update();
    ambient_channels_update();
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    EXPECT_EQ(stream_fade_request[SOUND_CHANNEL_AMBIENT], 0) << "the request ends with the stream";

    // The counts still hold the water view, so one update starts the loop again without a new
    // count.
    ambient_loop_update();
    ASSERT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    settings_record.ambient_enabled = 0;
    // Stopping a loop that plays is the work of this call. With ambience off, ambient_loop_update
    // leaves the current category as it is.
    ambient_channels_update();
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT)) << "ambience switched off";
    EXPECT_EQ(ambient_current, -1) << "switched on again, the loop starts afresh";
    terrain_grid[water] = 0;
}

} // namespace
