// Tests of the building information window: the opening on a tile, the tile classes, the walkers around
// it, the window's place, the frame's exit, and the derived lines of the pages.

#include "app/screen_dispatch.h"
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_pages.h"
#include "figure/figure_store.h"
#include "gfx/button_params.h"
#include "gfx/draw_state.h"
#include "gfx/font.h"
#include "gfx/sprite_archive.h"
#include "map/construction_state.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "records/storage_record.h"
#include "records/trade_city.h"
#include "records/trader_stats.h"
#include "scenario/campaign_screens.h"
#include "scenario/goods_lists.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "sim/city_warning.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/walker_spawn.h"
#include "tests/support/walker_city.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Fixture shared by the tests of the window. They either click a tile through open_at, which runs
// the real opening, or fill the record with show and ask one page rule directly. The window, the
// city and the grids are globals, so state outlives a test unless it is reset in SetUp, TearDown
// or the test itself.
class BuildingInfoTest : public ::testing::Test
{
  protected:
    // Leaves the game in a state where opening can succeed: a finished town, a zeroed window
    // record, no editor, no warnings on screen and screen 1 current. A derived fixture must run
    // this before it places buildings of its own.
    void SetUp() override
    {
        walker_city_road_town();
        walker_city_finish();
        // The copy is taken after the town is built, so TearDown brings back the table as the test
        // body first saw it, whatever the test wrote into it.
        saved_models_.assign(std::begin(g_building_models), std::end(g_building_models));
        building_info = {};
        settings_record.resolution_mode = 1;
        // The editor and warnings on screen both make building_info_open return 0, so both are
        // cleared here; a leftover value would turn a later ASSERT on the opening into a failure
        // that has nothing to do with its test.
        editor_mode = 0;
        city_warnings_shown = 0;
        // Screen 1 is the baseline: a refused opening must leave it at 1, an accepted one moves it
        // to 9, and the last exit brings it back to 1.
        current_screen_id = 1;
    }

    // Undoes the shared edits: models, window record, goods and food lists, screen state.
    // Formations, trade cities, trader statistics and the display are not covered here, so a test
    // that changes those cleans up in its own body.
    void TearDown() override
    {
        std::copy(saved_models_.begin(), saved_models_.end(), g_building_models);
        building_info = {};
        goods_list_count = 0;
        foods_list_count = 0;
        current_screen_id = 0;
        screen_redraw_request = 0;
    }

    // The window opened on tile (x, y) as a right click does.
    static int32_t open_at(int32_t x, int32_t y)
    {
        // The opening takes no arguments; it finds its tile through the cursor in the map view, so
        // the cursor must be set first. The result is 1 when the window opened and 0 when it was
        // refused.
        map_view_record.cursor_x = x;
        map_view_record.cursor_y = y;
        return building_info_open();
    }

    // Shows building id in the window without opening it (the page rules read the context).
    static void show(int32_t id)
    {
        // Sets only kind, building and size. The staffing percentage, formation, recruit places
        // and walker list keep their old values, which is why tests assign worker_percent and the
        // like after calling this.
        building_info.kind = INFO_KIND_BUILDING;
        building_info.building_id = id;
        building_info.width_tiles = BUILDING_INFO_WIDTH_TILES;
        building_info.height_tiles = 22;
    }

    // Puts one legion soldier on the map and returns its figure id. A distant_battle of -1 stands
    // for a legion at home, while the opening test uses 3 for one that is away.
    static int32_t legion_soldier(int32_t x, int32_t y, int16_t distant_battle)
    {
        // The legion is slot 1 on each call, so a second call overwrites the first legion's state,
        // and a test can edit formation_array[1] afterwards to change what the soldier's legion is
        // doing.
        Formation &m = formation_array[1];
        m.in_use = 1;
        m.member_count = 1;
        m.distant_battle = distant_battle;
        const int32_t id = figure_create(CITY_PLAYER, FIG_LEG_MISS, x, y, 0);
        // The figure points back to its legion by slot number; it must be the same slot as above,
        // since the window's formation_id is expected to come out as 1.
        figure_get(id)->formation = 1;
        return id;
    }

    // Whole copy of the building model table, filled in SetUp and written back in TearDown, so
    // tests may change laborers or desirability without restoring them.
    std::vector<BuildingModel> saved_models_;
};

// Buildings on ROAD - 1 and ROAD + 1 border the road, and a walker placed on ROAD beside them is
// within the ring of neighbour tiles that the opening searches.
constexpr int32_t ROAD = WALKER_TOWN_ROAD_ROW;

// The rows with two or more marks pin down which check comes first; reordering the checks in
// building_info_terrain_subtype breaks those rows while the single-mark rows still pass.
TEST_F(BuildingInfoTest, TilesAreClassedInTheirOrder)
{
    // One tile as the classifier sees it: its three grid values and the building id passed in,
    // then the subtype it must give. Subtype 0 is the answer for a building.
    struct Case {
        const char *what;
        uint32_t terrain;
        uint8_t bitfields;
        uint8_t bridge;
        int32_t building;
        int32_t subtype;
    };
    // Where marks compete, one wins. A marked dune on a road gives 22 although road plus 0x80
    // alone gives plaza 13; trees with rock give 1, not 17; water on a flood plain gives 20,
    // neither 3 nor 19. A bridge turns water from 3 into 11, but a bridge end on a road gives 10,
    // the same as empty ground, not 6.
    const Case cases[] = {
        {"empty ground", 0, 0, 0, 0, 10},
        {"plaza", TERRAIN_ROAD, 0x80, 0, 0, 13},
        {"marked rock", TERRAIN_ROCK, 0x80, 0, 0, 5},
        {"marked dune over a road", TERRAIN_ROAD | TERRAIN_DUNES, 0x80, 0, 0, 22},
        {"trees before rock", TERRAIN_TREES | TERRAIN_ROCK, 0, 0, 0, 1},
        {"ordinary rock", TERRAIN_ROCK, 0, 0, 0, 17},
        {"gold rock", TERRAIN_ROCK | 0x100000, 0, 0, 0, 16},
        {"gem rock", TERRAIN_ROCK | 0x200000, 0, 0, 0, 2},
        {"water", TERRAIN_WATER, 0, 0, 0, 3},
        {"flooded plain is not open water", TERRAIN_WATER | TERRAIN_FLOODPLAIN, 0, 0, 0, 20},
        {"road", TERRAIN_ROAD, 0, 0, 0, 6},
        {"canal", TERRAIN_CANAL, 0, 0, 0, 7},
        {"rubble", TERRAIN_RUBBLE, 0, 0, 0, 8},
        {"reeds", TERRAIN_REEDS, 0, 0, 0, 21},
        {"mud wall", TERRAIN_WALL, 0, 0, 0, 9},
        {"brick wall", TERRAIN_WALL | 0x400000, 0, 0, 0, 23},
        {"stone wall", TERRAIN_WALL | 0x800000, 0, 0, 0, 24},
        {"dry flood plain", TERRAIN_FLOODPLAIN, 0, 0, 0, 19},
        {"meadow", TERRAIN_MEADOW, 0, 0, 0, 25},
        {"park", TERRAIN_PARK, 0, 0, 0, 12},
        {"bridge over water", TERRAIN_WATER, 0, 1, 0, 11},
        {"bridge end on land", TERRAIN_ROAD, 0, 1, 0, 10},
        {"a building", TERRAIN_BUILDING, 0, 0, 5, 0},
        {"a road under a building counts as the building", TERRAIN_ROAD | TERRAIN_BUILDING, 0, 0, 5, 0},
    };
    // One tile serves the whole table. That works because the loop overwrites all three grids on
    // each pass, so no mark from one row reaches the next.
    const int32_t offset = map_grid_offset(20, 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        terrain_grid[offset] = c.terrain;
        bitfields_grid[offset] = c.bitfields;
        bridge_grid[offset] = c.bridge;
        EXPECT_EQ(building_info_terrain_subtype(offset, c.building), c.subtype);
    }
    // The grids are global and TearDown does not touch them, so the last row's marks are wiped
    // here.
    terrain_grid[offset] = 0;
    bitfields_grid[offset] = 0;
    bridge_grid[offset] = 0;
}

// Placing depends on three inputs: the screen height picks the base x and whether a low place
// exists, the collapsed panel shifts x, and the mouse row picks top or low.
TEST_F(BuildingInfoTest, TheWindowSitsByScreenHeightPanelAndMouseRow)
{
    const int32_t house = walker_city_building(BUILD_HOUSE_FIRST, 20, ROAD - 1, 5);
    struct Case {
        int32_t height;
        int32_t collapsed;
        int32_t mouse_y;
        int32_t x;
        int32_t y;
    };
    // A collapsed panel adds 60 to x: 8 becomes 68, 68 becomes 128, 188 becomes 248. The low place
    // is the height less 360, so 600 gives 240 and 768 gives 408, while the top place is 32. A
    // mouse high on the screen sends the window low: at 768, row 396 gives 408 and row 397 gives
    // 32. At 480 the window stays at 32 even for row 100.
    const Case cases[] = {
        {480, 0, 100, 8, 32},    {480, 1, 100, 68, 32},   {600, 0, 300, 68, 240}, {600, 0, 313, 68, 32},
        {600, 1, 100, 128, 240}, {768, 0, 396, 188, 408}, {768, 1, 397, 248, 32},
    };
    // Showing the house once is enough, because placing reads the kind and building from the
    // record and leaves them; the size is checked in each round as placing may write it.
    show(house);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " " << c.collapsed << " " << c.mouse_y);
        building_info_place(c.height, c.collapsed, c.mouse_y);
        EXPECT_EQ(building_info.height_tiles, 22);
        EXPECT_EQ(building_info.width_tiles, 29);
        EXPECT_EQ(building_info.x, c.x);
        EXPECT_EQ(building_info.y, c.y);
    }
    // A canal tile is a short window; the well a shorter building window.
    building_info.kind = INFO_KIND_TERRAIN;
    // For a terrain page the size class comes from the subtype instead of the building: canal,
    // subtype 7, gives 14 rows where the house above had 22.
    building_info.terrain_subtype = 7;
    EXPECT_EQ(building_info_height_for_class(building_info_size_class()), 14);
}

// A display switch with the window open kept the window where it was placed for the old size: at 640 x 480
// it stayed in the top-left corner of a 1024 x 768 screen, and a window placed low at 1024 x 768 hung below
// a 640 x 480 one.
TEST_F(BuildingInfoTest, ADisplaySwitchPlacesTheOpenWindowAgainOnItsSide)
{
    // The refresh takes no arguments, so the side it keeps has to come from what the earlier
    // placing left behind; the mouse row of the click is not passed again.
    const int32_t house = walker_city_building(BUILD_HOUSE_FIRST, 20, ROAD - 1, 5);
    struct Case {
        int32_t from_height;
        int32_t mouse_y;
        int32_t to_height;
        int32_t x;
        int32_t y;
    };
    // Row three traced: height 768 with mouse row 100 puts the window low at 408, and after the
    // switch to 600 it must be low again, at 240. Row one starts at 480, where only the top
    // exists, so it stays at 32 on the larger screen although mouse row 100 would have sent it low
    // there.
    const Case cases[] = {
        {480, 100, 768, 188, 32}, // at the top it stays at the top
        {480, 100, 600, 68, 32},  //
        {768, 100, 600, 68, 240}, // placed low it stays low
        {768, 100, 480, 8, 32},   // 640 x 480 has no low place
        {600, 313, 768, 188, 32}, //
    };
    // The whole display state is copied and put back at the end. The loop uses only EXPECT checks,
    // so a failing row cannot leave the test before the restore; an ASSERT here would.
    const DisplayState saved = display_state;
    show(house);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from_height << " to " << c.to_height);
        building_info_place(c.from_height, 0, c.mouse_y);
        // The new height is written after the placing and before the refresh, so the refresh sees
        // a window whose position still belongs to the old size.
        display_state.height = c.to_height;
        building_info_layout_refresh();
        EXPECT_EQ(building_info.x, c.x);
        EXPECT_EQ(building_info.y, c.y);
    }
    display_state = saved;
}

// The same tile is clicked three times and only the soldier's situation changes between clicks,
// which shows that the walkers nearby decide between the building page and the legion page.
TEST_F(BuildingInfoTest, OpeningShowsTheBuildingOrTheLegionBesideIt)
{
    const int32_t house = walker_city_building(BUILD_HOUSE_FIRST, 20, ROAD - 1, 5);
    ASSERT_NE(house, 0);
    // ASSERT rather than EXPECT: the fields checked below describe this opening only if it
    // succeeded. Road access is 1 because the house stands directly beside the road row.
    ASSERT_EQ(open_at(20, ROAD - 1), 1);
    EXPECT_EQ(current_screen_id, 9);
    EXPECT_EQ(building_info.kind, INFO_KIND_BUILDING);
    EXPECT_EQ(building_info.building_id, house);
    EXPECT_EQ(building_info.road_access, 1);
    EXPECT_EQ(building_info.sound_pending, 1);

    // A soldier of a legion at home on the road beside the house: the legion's page.
    const int32_t soldier = legion_soldier(20, ROAD, -1);
    // The click is still on the house's own tile; the soldier one tile away takes the window over.
    // The list entry is checked too, as the legion page follows from a figure found around the
    // tile.
    ASSERT_EQ(open_at(20, ROAD - 1), 1);
    EXPECT_EQ(building_info.kind, INFO_KIND_LEGION);
    EXPECT_EQ(building_info.formation_id, 1);
    EXPECT_EQ(building_info.figure_ids[0], soldier);

    // Away at a distant battle it is not listed: the house again.
    formation_array[1].distant_battle = 3;
    // The soldier still stands on the road. A count of 0 shows he is dropped while the walkers are
    // collected, not merely passed over when the page is chosen.
    ASSERT_EQ(open_at(20, ROAD - 1), 1);
    EXPECT_EQ(building_info.kind, INFO_KIND_BUILDING);
    EXPECT_EQ(building_info.figure_count, 0);
}

// The window reads how well staffed a building is from its workers against its model's laborers; every
// page's staffing sentence follows from that percentage.
TEST_F(BuildingInfoTest, OpeningMeasuresTheStaffingAgainstTheModel)
{
    // The percentage is computed at opening and stored in the record, so this test goes through
    // open_at instead of show, which would leave worker_percent alone.
    const int32_t well = walker_city_building(BUILD_WELL, 20, ROAD - 1);
    ASSERT_NE(well, 0);
    const BuildingModel kept = g_building_models[BUILD_WELL];
    // Eight laborers make the rounding visible: 1 of 8 is 12.5 and must read 12, 7 of 8 is 87.5
    // and must read 87, so the fraction is cut off and not rounded up.
    g_building_models[BUILD_WELL].laborers = 8;
    const struct {
        int16_t workers;
        int32_t percent;
    } cases[] = {{0, 0}, {1, 12}, {2, 25}, {6, 75}, {7, 87}, {8, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.workers << " of 8");
        // The workers are set before the click because the window keeps the percentage measured at
        // that moment; each row therefore opens the window anew.
        g_buildings[well].workers = c.workers;
        ASSERT_EQ(open_at(20, ROAD - 1), 1);
        EXPECT_EQ(building_info.worker_percent, c.percent);
    }
    g_building_models[BUILD_WELL] = kept;
}

// The recruiter's page counts the places that want soldiers: an existing legion and every sentry wanted.
TEST_F(BuildingInfoTest, TheRecruiterCountsALegionAndTheSentriesWanted)
{
    // The building is placed from (20, ROAD - 3) but clicked at (21, ROAD - 2) below, so the test
    // also shows that another of its tiles leads to the same building id.
    const int32_t barracks = walker_city_building(BUILD_BARRACKS, 20, ROAD - 3);
    ASSERT_NE(barracks, 0);
    const int32_t kept_sentries = sentries_wanted;
    const struct {
        bool legion;
        // A legion adds one place however many members it has, and each wanted sentry adds one
        // more: a legion and 2 sentries give 1 + 2 = 3.
        int32_t sentries, places;
    } cases[] = {{false, 0, 0}, {false, 2, 2}, {true, 0, 1}, {true, 2, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.legion ? "a legion, " : "no legion, ") << c.sentries << " sentries");
        // Clearing the whole array first leaves the one slot set below as the only legion that can
        // be counted, and removes the legion of the previous row.
        std::memset(formation_array, 0, sizeof formation_array);
        formation_array[FORMATION_FIRST_LEGION].in_use = c.legion ? 1 : 0;
        formation_array[FORMATION_FIRST_LEGION].member_count = c.legion ? 4 : 0;
        sentries_wanted = c.sentries;
        ASSERT_EQ(open_at(21, ROAD - 2), 1);
        EXPECT_EQ(building_info.building_id, barracks);
        EXPECT_EQ(building_info.recruit_destinations, c.places);
    }
    // The sentry count is put back by hand since TearDown does not know it; the formations are
    // cleared, not restored to an earlier content.
    sentries_wanted = kept_sentries;
    std::memset(formation_array, 0, sizeof formation_array);
}

// A refusal has two signs, a result of 0 and an unchanged screen 1. Each cause is tried alone,
// with the previous one taken away first, so that one refusal cannot hide behind another.
TEST_F(BuildingInfoTest, OpeningIsRefusedInTheEditorOnWarningsAndOnAFreeRecord)
{
    const int32_t house = walker_city_building(BUILD_HOUSE_FIRST, 20, ROAD - 1, 5);
    editor_mode = 1;
    EXPECT_EQ(open_at(20, ROAD - 1), 0);
    EXPECT_EQ(current_screen_id, 1);
    editor_mode = 0;

    // Both counts must refuse, so a single warning is enough. The click is spent on closing the
    // warning, which is why the open flag has to be 0 afterwards.
    for (const int32_t shown : {2, 1}) {
        SCOPED_TRACE(testing::Message() << shown << " warnings shown");
        city_warnings_shown = shown;
        city_warning_open[0] = 1;
        EXPECT_EQ(open_at(20, ROAD - 1), 0);
        EXPECT_EQ(city_warning_open[0], 0) << "the right click only clears the warnings";
        // The test zeroes the counter itself, so the free-record check after the loop is not
        // refused because of warnings left from here.
        city_warnings_shown = 0;
        EXPECT_EQ(current_screen_id, 1);
    }

    // Only the record's state changes; the map tile is left as it was. The opening must therefore
    // look at the record's state and not rely on the tile alone.
    g_buildings[house].state = BUILDING_STATE_FREE;
    EXPECT_EQ(open_at(20, ROAD - 1), 0);
    EXPECT_EQ(current_screen_id, 1);
}

// The fort and its training ground are two building records. Clicking the ground must lead through
// prev_part to the fort, and the legion is then read from the fort's record.
TEST_F(BuildingInfoTest, TheTrainingYardShowsItsFortWithTheFortsLegion)
{
    Building &fort = g_buildings[walker_city_building(BUILD_FORT, 30, ROAD + 1)];
    ASSERT_NE(fort.type, 0);
    const int32_t yard = walker_city_building(BUILD_TRAINING_GROUND, 36, ROAD + 1);
    ASSERT_NE(yard, 0);
    // The link is an index into g_buildings, obtained by subtracting the array start from the
    // fort's address; prev_part is 16 bits wide, hence the cast.
    g_buildings[yard].prev_part = static_cast<int16_t>(&fort - g_buildings);
    fort.formation_id = 4;
    ASSERT_EQ(open_at(36, ROAD + 1), 1);
    EXPECT_EQ(building_info.building_id, &fort - g_buildings);
    EXPECT_EQ(building_info.formation_id, 4);
}

// The list order matters because the opening test reads the first entry as the soldier of the
// legion page, and because the list is cut at seven: the walkers met last are the ones lost.
TEST_F(BuildingInfoTest, TheWalkersAroundATileAreListedInNeighbourOrderUpToSeven)
{
    // The figures are created in the order centre, east, west, south, north, which differs from
    // the expected centre, north, south, east, west. A list sorted by id or by creation would
    // therefore fail.
    const int32_t on_tile = figure_create(CITY_PLAYER, FIG_IMMIGRANT, 20, ROAD, 0);
    const int32_t east = figure_create(CITY_PLAYER, FIG_IMMIGRANT, 21, ROAD, 0);
    const int32_t west = figure_create(CITY_PLAYER, FIG_IMMIGRANT, 19, ROAD, 0);
    const int32_t south = figure_create(CITY_PLAYER, FIG_IMMIGRANT, 20, ROAD + 1, 0);
    const int32_t north = figure_create(CITY_PLAYER, FIG_IMMIGRANT, 20, ROAD - 1, 0);
    const int32_t dying = figure_create(CITY_PLAYER, FIG_IMMIGRANT, 20, ROAD, 0);
    // This figure is on the centre tile, yet action state 4 keeps it out, so the count below is 5
    // although six figures were created.
    figure_get(dying)->action_state = 4;
    building_info_collect_figures(map_grid_offset(20, ROAD));
    EXPECT_EQ(building_info.figure_count, 5);
    EXPECT_EQ(building_info.figure_ids[0], on_tile);
    EXPECT_EQ(building_info.figure_ids[1], north);
    EXPECT_EQ(building_info.figure_ids[2], south);
    EXPECT_EQ(building_info.figure_ids[3], east);
    EXPECT_EQ(building_info.figure_ids[4], west);

    // Eight more on the centre tile make 13 listable walkers, and the list must stop at 7. The
    // collector is called again on the same record, so it also has to begin from an empty list.
    for (int32_t i = 0; i < 8; i++)
        figure_create(CITY_PLAYER, FIG_IMMIGRANT, 20, ROAD, 0);
    building_info_collect_figures(map_grid_offset(20, ROAD));
    EXPECT_EQ(building_info.figure_count, 7);

    // A tile at the grid's first row has neighbours outside the grid: they are skipped, not read.
    building_info_collect_figures(0);
    // The last cell is the opposite extreme, with neighbours past the end of the grid. The count
    // of 0 also shows that the seven walkers of the earlier call are forgotten.
    building_info_collect_figures(MAP_GRID_CELLS - 1);
    EXPECT_EQ(building_info.figure_count, 0);
}

// The scan weighs each neighbour by its model's desirability at its distance and keeps the lowest
// value. The first part checks the falloff, the second ties and the rule for other houses.
TEST_F(BuildingInfoTest, TheWorstNeighbourIsTheMostUndesirableInReach)
{
    constexpr int32_t BAD = BUILD_WELL;
    // Run after walker_city_road_town each time, so these numbers hold whatever the town setup
    // does to the table.
    const auto bad_model = [] {
        g_building_models[BAD].desirability_value = -4;
        g_building_models[BAD].desirability_step = 1;
        g_building_models[BAD].desirability_range = 3;
    };
    struct Case {
        int32_t dx;
        int32_t value;
    };
    // With value -4, step 1 and range 3 the effect fades by one per tile beyond the first: -4 at
    // distance 1, -4 + 2 = -2 at distance 3. Distance 4 is out of range and must leave both the
    // value and the building at 0.
    for (const Case c : {Case{1, -4}, Case{3, -2}, Case{4, 0}}) {
        SCOPED_TRACE(c.dx);
        // The town is built anew in each round, so the house can be placed on the same tile again
        // with the well at its new distance.
        walker_city_road_town();
        bad_model();
        const int32_t house = walker_city_building(12, 20, 20, 5);
        const int32_t well = walker_city_building(BAD, 20 + c.dx, 20);
        show(house);
        house_worst_neighbour_scan();
        EXPECT_EQ(building_info.worst_neighbour_value, c.value);
        EXPECT_EQ(building_info.worst_neighbour, c.value ? well : 0);
    }

    // Ties keep the first found in row order; a lower house counts, a higher one does not.
    walker_city_road_town();
    bad_model();
    // Both house types are made worse than the well. The shown house is type 12, so type 10 is
    // lower and type 14 higher; with -9 the higher one would win outright if it were counted.
    g_building_models[10].desirability_value = -5;
    g_building_models[10].desirability_range = 2;
    g_building_models[14].desirability_value = -9;
    g_building_models[14].desirability_range = 2;
    const int32_t house = walker_city_building(12, 20, 20, 5);
    // Both wells are two tiles away and weigh -4 + 1 = -3. This one is in row 18 and the other in
    // row 22, so a scan by rows meets this one first and must not replace it on an equal value.
    const int32_t first = walker_city_building(BAD, 21, 18);
    walker_city_building(BAD, 18, 22);
    walker_city_building(14, 22, 22, 5);
    show(house);
    house_worst_neighbour_scan();
    EXPECT_EQ(building_info.worst_neighbour, first);
    EXPECT_EQ(building_info.worst_neighbour_value, -3);
    // At distance 1 the lower house brings its full -5, which beats the well's -3. The second scan
    // runs on the same record, so it also has to start over from its own zero.
    const int32_t lower = walker_city_building(10, 19, 20, 5);
    house_worst_neighbour_scan();
    EXPECT_EQ(building_info.worst_neighbour, lower);
    EXPECT_EQ(building_info.worst_neighbour_value, -5);
}

// Both rules are plain functions of their arguments; no building or opened window is needed for
// them.
TEST_F(BuildingInfoTest, HouseStatusAndEmploymentLines)
{
    struct Status {
        int32_t value;
        int32_t text;
    };
    // The bands are 50 and up for 26, then 40, 30, 20 and 10 as lower edges for 27 to 30, 1 for
    // 31, and zero or less for 32. Both sides are tried at 50 and at 1, so moving one of those
    // edges by one fails.
    for (const Status s : {Status{50, 26}, Status{49, 27}, Status{40, 27}, Status{30, 28}, Status{20, 29},
                           Status{10, 30}, Status{1, 31}, Status{0, 32}, Status{-20, 32}}) {
        SCOPED_TRACE(s.value);
        EXPECT_EQ(house_status_text(s.value), s.text);
    }
    struct Employment {
        const char *what;
        int32_t workers, laborers, houses, population, allocated, reason;
    };
    // An empty city comes before the other checks: row one has 0 houses as well, which with people
    // in the city would give 17. While short of workers, 40 houses lead to 19 or, with nothing
    // allocated, to 18, and 10 houses to 20. A full building is silent only from 40 houses on; at
    // 39 it still gives 20.
    const Employment cases[] = {
        {"short in a city without people: 16 before anything", 2, 10, 0, 0, 0, 16},
        {"short and no house reached", 2, 10, 0, 100, 5, 17},
        {"short, many houses, category staffed", 2, 10, 40, 100, 5, 19},
        {"short, many houses, category empty", 2, 10, 40, 100, 0, 18},
        {"short and few houses", 2, 10, 10, 100, 5, 20},
        {"full, seeker reaches 40 houses: one line", 10, 10, 40, 100, 5, 0},
        {"full but few houses", 10, 10, 39, 100, 5, 20},
    };
    for (const Employment &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(employment_reason(c.workers, c.laborers, c.houses, c.population, c.allocated), c.reason);
    }
}

TEST_F(BuildingInfoTest, LuxurySourcesCountOpenSellersAndIgnoreAnUnknownSubKind)
{
    // Three cities on open routes sell luxury goods, each with a route id of its own and therefore
    // its own quota row. Only their sub-kinds differ, and these decide the list entry.
    for (int32_t k : {1, 2, 3}) {
        TradeCity &t = trade_cities[k];
        t.in_use = 1;
        t.route_open = 1;
        t.role = 1;
        t.route_id = static_cast<uint8_t>(k);
        t.sells[RESOURCE_LUXURY_GOODS] = 1;
        route_quotas[k][RESOURCE_LUXURY_GOODS] = 1500;
    }
    // The list is kept by the sub-kind's luxury code, not by the sub-kind number: sub-kinds 2 and 27 both
    // carry code 35 (entry 2) and sub-kind 35 carries code 33 (entry 0). Counting by sub-kind - 33 put
    // sub-kind 35 under entry 2 and dropped sub-kinds 2 and 27.
    trade_cities[1].subkind = 2;
    trade_cities[2].subkind = 27;
    trade_cities[3].subkind = 200; // from a damaged empire file
    // The fourth city starts as a copy of the first, then gets its own sub-kind and route id;
    // without a new route id it would share city 1's quota row instead of the one set below.
    trade_cities[4] = trade_cities[1];
    trade_cities[4].subkind = 35;
    trade_cities[4].route_id = 4;
    route_quotas[4][RESOURCE_LUXURY_GOODS] = 1500;
    // With one workshop counted, the flag that shares entry 0 stays 0, so the 1 expected there can
    // come only from city 4.
    building_count_by_type[BUILD_LUX_GOODS_WORKSHOP] = 1;
    // The array is not initialised, so the function has to write the entries it reports. Sub-kind
    // 200 from city 3 must be skipped, as an index derived from it would fall outside these
    // sixteen.
    int32_t list[16];
    EXPECT_EQ(house_luxury_sources(list, 1), 2);
    EXPECT_EQ(list[2], 2);
    EXPECT_EQ(list[0], 1) << "sub-kind 35's code 33 shares entry 0 with the workshop-less flag (0 here)";
    // The trade tables are cleared rather than restored; TearDown does not handle them.
    std::memset(trade_cities, 0, sizeof trade_cities);
    std::memset(route_quotas, 0, sizeof route_quotas);
}

// ---- orders ----

class OrdersTest : public BuildingInfoTest
{
  protected:
    // Builds on the base town: known goods and food lists, and a warehouse with its own storage
    // record shown in the window, so the order handlers called directly find their building.
    void SetUp() override
    {
        BuildingInfoTest::SetUp();
        goods_list_count = 0;
        // Good r lands at index r - 1, so the row with 1-based number r shows good r. The row
        // arithmetic in the tests can be read off the good's number.
        for (int32_t r = 1; r <= 20; r++)
            goods_list[goods_list_count++] = r;
        foods_list_count = 0;
        for (int32_t r = 1; r <= 8; r++)
            foods_list[foods_list_count++] = r;
        yard_ = walker_city_building(BUILD_WAREHOUSE, 20, ROAD + 1);
        // The warehouse points to record 5, which is zeroed on the next line. A zeroed mode reads
        // as STORAGE_ACCEPT, so a good no handler touched can be recognised.
        g_buildings[yard_].storage_record = 5;
        storage_records[5] = {};
        show(yard_);
    }

    StorageRecord &orders()
    {
        // The number must match the one given to the warehouse in SetUp, or the tests would watch
        // a record that the handlers never change.
        return storage_records[5];
    }

    // Id of the warehouse whose orders are edited; 0 until SetUp has placed it.
    int32_t yard_ = 0;
};

TEST_F(OrdersTest, ASavedFirstRowBelowTheCountStandsAndOnePastItShowsTheLastGoods)
{
    struct Case {
        int32_t saved, goods, visible, first;
    };
    // Rows are counted from 1. Zero and negative values become 1. A row below the goods count is
    // kept as it is. From the count on, the result is goods - visible + 1, at least 1: 20 - 15 + 1
    // = 6, 30 - 24 + 1 = 7, and 10 - 15 + 1 = -4 becomes 1.
    const Case cases[] = {
        {4, 20, 15, 4},
        {0, 20, 15, 1},
        {-7, 20, 15, 1},
        {6, 20, 15, 6},
        // Below the count the row stands, even where the page then shows only the last goods.
        {7, 20, 15, 7},
        {19, 20, 15, 19},
        {7, 10, 15, 7},
        {9, 10, 15, 9},
        // At or past the count the last goods fill the page: 20 - 15 - 1 would leave goods 19 and 20
        // below it.
        {20, 20, 15, 6},
        {21, 20, 15, 6},
        {10, 10, 15, 1},
        {16, 16, 15, 2},
        {1000000, 30, 24, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved << " of " << c.goods);
        EXPECT_EQ(orders_first_row_effective(c.saved, c.goods, c.visible), c.first);
    }
}

// The first two parts check the pure step rules; the last part goes through the button handlers,
// which must turn a row on the screen into a good before they apply such a step.
TEST_F(OrdersTest, RowsCycleModesAndStepLimitsWithinTheirRange)
{
    struct Mode {
        int32_t from, kind, to;
    };
    // A yard cycles 0, 2, 3, 1 and back to 0, so the order of the clicks is not the order of the
    // numbers. A market switches between 0 and 1 only, while a granary starts like a yard.
    for (const Mode m : {Mode{0, ORDERS_STORAGE, 2}, Mode{2, ORDERS_STORAGE, 3}, Mode{3, ORDERS_STORAGE, 1},
                         Mode{1, ORDERS_STORAGE, 0}, Mode{0, ORDERS_GRANARY, 2}, Mode{0, ORDERS_MARKET, 1},
                         Mode{1, ORDERS_MARKET, 0}}) {
        SCOPED_TRACE(testing::Message() << m.from << " kind " << m.kind);
        EXPECT_EQ(orders_mode_next(m.from, m.kind), m.to);
    }
    struct Limit {
        int32_t limit, lower, after;
    };
    // Limits move by 800 and stay within 800 to 3200. At either end the step has no effect: 800
    // lowered stays 800, and 3200 raised stays 3200.
    for (const Limit l :
         {Limit{800, 1, 800}, Limit{3200, 0, 3200}, Limit{1600, 1, 800}, Limit{2400, 0, 3200}}) {
        SCOPED_TRACE(l.limit);
        EXPECT_EQ(orders_limit_step_value(l.limit, l.lower), l.after);
    }

    // The third row of a yard scrolled to row 4 shows goods list entry 5.
    storage_first_row(g_buildings[yard_]) = 4;
    // The toggle counts rows from 1: first row 4 plus row 3 less 1 is good 6, which sits at index
    // 4 + 3 - 2 = 5 of the list.
    button_param1 = 3;
    orders_row_toggle();
    // Index 6 holds good 7, the next row down. It must still be 0, which catches a handler that is
    // off by one.
    EXPECT_EQ(orders().mode[goods_list[5 - 1 + 2]], 0) << "nothing else changes";
    EXPECT_EQ(orders().mode[goods_list[4 + 3 - 2]], STORAGE_GET);
    // Its limit buttons name the same good.
    orders().accept_limit[6] = 0;
    // By now good 6 is in STORAGE_GET, so it is the get limit that has to move, from 1600 to 2400.
    // The accept limit is set to 0 to keep the two apart.
    orders().get_limit[6] = 1600;
    button_param1 = 0;
    // The limit buttons reach the same good with 2, where the toggle needed 3: here the row counts
    // from 0, and 4 + 2 is good 6. A zero in button_param1 means raise.
    button_param2 = 2;
    orders_limit_step();
    EXPECT_EQ(orders().get_limit[6], 2400);
}

// A mode line is built from up to three text numbers, which change with the limit and with whether
// the building is a granary.
TEST_F(OrdersTest, ModeTextsFollowTheModeAndTheLimit)
{
    struct Case {
        int32_t mode, limit, granary;
        std::vector<int32_t> texts;
    };
    // Below the full 3200 a line has three parts: the mode (32 or 19), the amount (25, 26 or 27
    // for 800, 1600 or 2400) and an ending (30 for a granary, 29 otherwise). At 3200 the last two
    // shrink into one text, 28 or 31. Modes 1 and 3 ignore the limit and need one text; mode 3 has
    // 20 for a granary and 21 otherwise.
    const Case cases[] = {
        {0, 1600, 1, {32, 26, 30}}, {0, 3200, 1, {18, 28}}, {0, 800, 0, {32, 25, 29}},
        {2, 2400, 0, {19, 27, 29}}, {2, 3200, 0, {19, 31}}, {1, 800, 0, {8}},
        {3, 800, 1, {20}},          {3, 800, 0, {21}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.limit << " " << c.granary);
        // Not initialised, so the function must write a 0 after its last text. The loop below
        // stops at that 0 or after four entries, and a forgotten end mark would show up as an
        // extra text.
        int32_t out[4];
        orders_mode_texts(c.mode, c.limit, c.granary, out);
        std::vector<int32_t> got;
        for (int32_t i = 0; i < 4 && out[i] != 0; i++)
            got.push_back(out[i]);
        EXPECT_EQ(got, c.texts);
    }
}

TEST_F(OrdersTest, ScrollingStopsAtBothEnds)
{
    // A reference into the building itself: the handler moves the row through the record, and the
    // checks read the new value through this name.
    int32_t &first = storage_first_row(g_buildings[yard_]);
    first = 6;
    // A 1 scrolls down and a 0 scrolls up. The lowest first row is 20 - 15 + 1 = 6, which shows
    // goods 6 to 20, so a further step must change nothing.
    button_param1 = 1;
    orders_list_scroll();
    EXPECT_EQ(first, 6) << "20 goods, 15 rows: the last first row is 6";
    first = 1;
    button_param1 = 0;
    orders_list_scroll();
    EXPECT_EQ(first, 1);
    // With no more goods than rows, opening puts the list back to its top.
    goods_list_count = 15;
    // Fifteen goods fill fifteen rows exactly, so starting at row 9 would hide eight of them. The
    // correction belongs to the opening, hence the real click below instead of a scroll.
    first = 9;
    ASSERT_EQ(open_at(20, ROAD + 1), 1);
    EXPECT_EQ(first, 1);
}

TEST_F(OrdersTest, HelpAndExitSitBelowTheRowsAndExitLeavesTheOrdersFirst)
{
    // A market lists its foods and its four goods: eight foods, 13, 15, 17 and 19 of twenty goods.
    const int32_t market = walker_city_building(BUILD_MARKET, 30, ROAD + 1);
    show(market);
    // Eight foods plus goods 13, 15, 17 and 19 of the list set up above. The button row below
    // depends on this count.
    EXPECT_EQ(orders_page_row_count(), 12);
    EXPECT_EQ(orders_page_buttons_y(), 360); // (ceil(4 * 12 / 3) + 7) * 16 - 8
    goods_list_count = 0;
    // No whole number of rows in the formula above gives 432, so an empty goods list takes a place
    // of its own and does not run through the row count.
    EXPECT_EQ(orders_page_buttons_y(), 432);

    ASSERT_EQ(open_at(30, ROAD + 1), 1);
    // The orders are a second page of the same window: orders_page is set while the screen number
    // stays 9. That is why the exit has to be called twice, first to leave the page and then to
    // leave the window.
    orders_page_open();
    EXPECT_EQ(building_info.orders_page, 1);
    building_info_exit();
    EXPECT_EQ(building_info.orders_page, 0);
    EXPECT_EQ(current_screen_id, 9) << "back to the normal page";
    building_info_exit();
    EXPECT_EQ(current_screen_id, 1);
}

TEST_F(OrdersTest, RefuseAllTouchesTheListedGoodsOnly)
{
    // Shortens the list to goods 1 to 3. Good 4 has a mode in the storage record as well, but as
    // it is no longer listed it must keep its accepting mode.
    goods_list_count = 3;
    storage_refuse_all_goods();
    for (int32_t r = 1; r <= 3; r++)
        EXPECT_EQ(orders().mode[r], STORAGE_REFUSE);
    EXPECT_EQ(orders().mode[4], STORAGE_ACCEPT);
}

// ---- the state sentences of the pages ----

TEST_F(BuildingInfoTest, ServicePagesChooseTheirStateSentence)
{
    // Everything the sentence can depend on, given by hand. The percentage is independent of the
    // workers, so a row can reach an edge directly. The three days belong to the juggler, the
    // musician and the dancer, in this order.
    struct Case {
        const char *what;
        int32_t type;
        int16_t workers;
        int32_t percent;
        uint8_t shows;
        uint8_t days[3];
        int16_t walker;
        int16_t stock;
        int32_t recruits;
        int32_t text;
    };
    // The type 34 rows show the usual ladder: 100 gives 2, 75 to 99 gives 3, 50 to 74 gives 4, 25
    // to 49 gives 5, less gives 6, and no workers gives 7 before the percentage is looked at. Both
    // sides of each edge are listed, so a comparison changed from "at least" to "more than" fails.
    const Case cases[] = {
        {"juggler booth, one show, 5 days", 31, 5, 100, 1, {5, 0, 0}, 0, 0, 0, 3},
        {"juggler booth, no show", 31, 5, 100, 0, {0, 0, 0}, 0, 0, 0, 2},
        {"pavilion, only a dancer", 33, 5, 100, 1, {0, 0, 4}, 0, 0, 0, 9},
        {"pavilion, juggler and musician", 33, 5, 100, 2, {3, 3, 0}, 0, 0, 0, 6},
        {"pavilion, all three", 33, 5, 100, 3, {3, 3, 3}, 0, 0, 0, 3},
        {"pavilion without staff", 33, 0, 0, 0, {0, 0, 0}, 0, 0, 0, 10},
        {"school of the ladder at 74 %", 34, 5, 74, 0, {0, 0, 0}, 0, 0, 0, 4},
        {"ladder at 100 %", 34, 5, 100, 0, {0, 0, 0}, 0, 0, 0, 2},
        {"ladder at 99 %", 34, 5, 99, 0, {0, 0, 0}, 0, 0, 0, 3},
        {"ladder at 75 %", 34, 5, 75, 0, {0, 0, 0}, 0, 0, 0, 3},
        {"ladder at 50 %", 34, 5, 50, 0, {0, 0, 0}, 0, 0, 0, 4},
        {"ladder at 49 %", 34, 5, 49, 0, {0, 0, 0}, 0, 0, 0, 5},
        {"ladder at 25 %", 34, 5, 25, 0, {0, 0, 0}, 0, 0, 0, 5},
        {"ladder at 24 %", 34, 5, 24, 0, {0, 0, 0}, 0, 0, 0, 6},
        {"ladder without staff", 34, 0, 0, 0, {0, 0, 0}, 0, 0, 0, 7},
        {"booth without staff", 30, 0, 0, 0, {0, 0, 0}, 0, 0, 0, 6},
        {"booth without a show", 30, 5, 100, 0, {0, 0, 0}, 0, 0, 0, 2},
        {"booth with both shows", 30, 5, 100, 2, {3, 3, 0}, 0, 0, 0, 3},
        {"booth with the musician", 30, 5, 100, 1, {0, 3, 0}, 0, 0, 0, 4},
        {"booth with the juggler", 30, 5, 100, 1, {3, 0, 0}, 0, 0, 0, 5},
        {"pavilion, dancer and musician", 33, 5, 100, 2, {0, 3, 3}, 0, 0, 0, 4},
        {"pavilion, dancer and juggler", 33, 5, 100, 2, {3, 0, 3}, 0, 0, 0, 5},
        {"pavilion, only a juggler", 33, 5, 100, 1, {3, 0, 0}, 0, 0, 0, 7},
        {"pavilion, only a musician", 33, 5, 100, 1, {0, 3, 0}, 0, 0, 0, 8},
        {"senet house without a show", 199, 5, 100, 0, {0, 0, 0}, 0, 0, 0, 3},
        {"senet house, juggler", 199, 5, 100, 1, {3, 0, 0}, 0, 0, 0, 5},
        {"senet house, musician", 199, 5, 100, 1, {0, 3, 0}, 0, 0, 0, 6},
        {"senet house, both", 199, 5, 100, 2, {3, 3, 0}, 0, 0, 0, 7},
        {"stall with one unit in stock", 47, 3, 100, 0, {0, 0, 0}, 0, 1, 0, 3},
        {"police without a walker", 55, 3, 30, 0, {0, 0, 0}, 0, 0, 0, 3},
        {"police without staff", 55, 0, 0, 0, {0, 0, 0}, 0, 0, 0, 9},
        {"barracks, weapons, no legion wanted", 95, 5, 70, 0, {0, 0, 0}, 0, 300, 0, 4},
        {"barracks, weapons, 70 %", 95, 5, 70, 0, {0, 0, 0}, 0, 300, 1, 10},
        {"barracks, no weapons, 30 %", 95, 5, 30, 0, {0, 0, 0}, 0, 0, 1, 8},
        {"barracks, no weapons, 100 %", 95, 5, 100, 0, {0, 0, 0}, 0, 0, 1, 5},
        {"barracks, no weapons, 99 %", 95, 5, 99, 0, {0, 0, 0}, 0, 0, 1, 6},
        {"barracks, no weapons, 66 %", 95, 5, 66, 0, {0, 0, 0}, 0, 0, 1, 6},
        {"barracks, no weapons, 65 %", 95, 5, 65, 0, {0, 0, 0}, 0, 0, 1, 7},
        {"barracks, no weapons, 33 %", 95, 5, 33, 0, {0, 0, 0}, 0, 0, 1, 7},
        {"barracks, no weapons, 32 %", 95, 5, 32, 0, {0, 0, 0}, 0, 0, 1, 8},
        {"barracks, one weapon, 100 %", 95, 5, 100, 0, {0, 0, 0}, 0, 1, 1, 9},
        {"barracks, weapons, 33 %", 95, 5, 33, 0, {0, 0, 0}, 0, 300, 1, 11},
        {"barracks, weapons, 32 %", 95, 5, 32, 0, {0, 0, 0}, 0, 300, 1, 12},
        {"barracks, weapons, two places wanted", 95, 5, 100, 0, {0, 0, 0}, 0, 300, 2, 9},
        {"barracks without staff", 95, 0, 0, 0, {0, 0, 0}, 0, 300, 1, 3},
        {"tower with staff, no sentry", 59, 3, 100, 0, {0, 0, 0}, 0, 0, 0, 4},
        {"tower with its sentry", 59, 3, 100, 0, {0, 0, 0}, 7, 0, 0, 3},
        {"large well with 2 workers", 180, 2, 100, 0, {0, 0, 0}, 0, 0, 0, 5},
        {"large well without workers", 180, 0, 0, 0, {0, 0, 0}, 0, 0, 0, 7},
        {"large well with 7 workers", 180, 7, 100, 0, {0, 0, 0}, 0, 0, 0, 0},
        {"tower without staff", 59, 0, 0, 0, {0, 0, 0}, 7, 0, 0, 2},
        {"police with its walker", 55, 3, 30, 0, {0, 0, 0}, 7, 0, 0, 2},
        {"pottery stall of the staff rule", 47, 3, 100, 0, {0, 0, 0}, 0, 0, 0, 4},
        {"dock without boat at 60 %", 75, 3, 60, 0, {0, 0, 0}, 0, 0, 0, 8},
        {"tax collector, no palace", 86, 5, 100, 0, {0, 0, 0}, 0, 0, 0, 11},
        {"a statue", 41, 0, 0, 0, {0, 0, 0}, 0, 0, 0, 1},
    };
    // One well's record plays all the types. The sentence rule is given the type and the record,
    // so the footprint on the map does not matter here.
    const int32_t id = walker_city_building(BUILD_WELL, 20, ROAD + 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Building &b = g_buildings[id];
        b.type = static_cast<int16_t>(c.type);
        b.workers = c.workers;
        // The number of shows and the days left of each act work together: for type 30 two shows
        // give 3, and a single one is told apart by its days, 4 for the musician and 5 for the
        // juggler.
        b.shows = c.shows;
        std::copy(std::begin(c.days), std::end(c.days), b.show_days);
        // The tower and the police ask whether their walker exists, but staffing comes first for
        // the tower: without workers it gives 2 even with walker 7.
        b.walker_id = c.walker;
        // One unit is enough to count as stocked: type 47 moves from 4 to 3, and type 95 at 100 %
        // moves from 5 to 9.
        b.goods = c.stock;
        show(id);
        // Written after show, which leaves the percentage untouched; the other way round would
        // work too, but the value of the previous row must not survive.
        building_info.worker_percent = c.percent;
        // For type 95 the checks run in order: no workers gives 3, no place for a recruit gives 4,
        // and then the percentage picks from one of two ladders with edges at 100, 66 and 33.
        // These are 5 to 8 without weapons and 9 to 12 with them, so 33 % gives 7 or 11 and 32 %
        // gives 8 or 12.
        building_info.recruit_destinations = c.recruits;
        int32_t group = 0;
        EXPECT_EQ(service_state_text(c.type, b, &group), c.text);
    }
}

// The docks by staffing and boat, the fishing wharf by its boat's work, the tax collector by the palace and
// its own staffing, the water supply, the games and the fort: both sides of each edge.
TEST_F(BuildingInfoTest, HarbourAndCivicPagesChooseTheirStateSentence)
{
    // Three helpers serve the whole table: a building whose type changes with each row, a second
    // one that becomes the palace, and one boat that is attached or not.
    const int32_t id = walker_city_building(BUILD_WELL, 20, ROAD + 1);
    const int32_t palace = walker_city_building(BUILD_WELL, 24, ROAD + 1);
    const int32_t boat = figure_create(CITY_PLAYER, FIG_FISHING_BOAT, 20, ROAD, 0);
    // Round model numbers for the two types whose laborers matter here. With 10 wanted, the games
    // at 9 workers give 1, at 10 they give 3, and with none they give 2.
    g_building_models[84].laborers = 10;
    g_building_models[94].laborers = 10;
    struct Case {
        const char *what;
        int32_t type;
        int16_t workers;
        int32_t percent;
        int32_t boat_action; // -1: no boat
        int32_t extra;       // the dock's or wharf's switch, the palace's workers, the water, the fight
        int32_t text;
    };
    // Docks have edges at 1, 50 and 75 %, and a boat lowers the text by four, 6 to 9 becoming 2 to
    // 5. At the wharf the switch wins over the boat, and boat actions 9 to 13 map to 3 to 7 with 8
    // for the rest. A palace without workers is told before the collector's own staffing, and a
    // lack of water before a lack of staff.
    const Case cases[] = {
        {"dock, no boat, 0 %", 75, 0, 0, -1, 0, 6},
        {"dock, no boat, 1 %", 75, 1, 1, -1, 0, 7},
        {"dock, no boat, 49 %", 75, 5, 49, -1, 0, 7},
        {"dock, no boat, 50 %", 75, 5, 50, -1, 0, 8},
        {"dock, no boat, 74 %", 75, 5, 74, -1, 0, 8},
        {"dock, no boat, 75 %", 75, 5, 75, -1, 0, 9},
        {"dock, a boat, 0 %", 192, 0, 0, 9, 0, 2},
        {"dock, a boat, 1 %", 192, 1, 1, 9, 0, 3},
        {"dock, a boat, 49 %", 192, 5, 49, 9, 0, 3},
        {"dock, a boat, 50 %", 192, 5, 50, 9, 0, 4},
        {"dock, a boat, 74 %", 192, 5, 74, 9, 0, 4},
        {"dock, a boat, 75 %", 192, 5, 75, 9, 0, 5},
        {"wharf, fishing off", 76, 5, 100, 9, 1, 9},
        {"wharf, no boat", 76, 5, 100, -1, 0, 2},
        {"wharf, boat going out", 76, 5, 100, 9, 0, 3},
        {"wharf, boat in action 10", 76, 5, 100, 10, 0, 4},
        {"wharf, boat in action 11", 76, 5, 100, 11, 0, 5},
        {"wharf, boat in action 12", 76, 5, 100, 12, 0, 6},
        {"wharf, boat in action 13", 76, 5, 100, 13, 0, 7},
        {"wharf, boat in another", 76, 5, 100, 14, 0, 8},
        {"tax collector, palace unstaffed", 86, 5, 100, -1, 0, 12},
        {"tax collector unstaffed", 87, 0, 0, -1, 10, 10},
        {"tax collector at 100 %", 86, 5, 100, -1, 1, 5},
        {"tax collector at 99 %", 86, 5, 99, -1, 1, 6},
        {"tax collector at 75 %", 86, 5, 75, -1, 1, 6},
        {"tax collector at 74 %", 86, 5, 74, -1, 1, 7},
        {"tax collector at 24 %", 86, 5, 24, -1, 1, 9},
        {"games short of one worker", 94, 9, 90, -1, 0, 1},
        {"games fully staffed", 94, 10, 100, -1, 0, 3},
        {"games without staff", 185, 0, 0, -1, 0, 2},
        {"water supply without water", 7, 5, 100, -1, 0, 3},
        {"water supply, no water, no staff", 90, 0, 0, -1, 0, 3},
        {"water supply, water, no staff", 7, 0, 0, -1, 1, 2},
        {"water supply working", 90, 5, 100, -1, 1, 1},
        {"fort in a fight", 57, 0, 0, -1, 1, 1},
        {"fort at rest", 57, 0, 0, -1, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Building &b = g_buildings[id];
        b.type = static_cast<int16_t>(c.type);
        b.workers = c.workers;
        // Boat id 0 means no boat. The figure itself exists throughout, so rows without one test
        // the link and not the figure.
        b.boat_id = static_cast<int16_t>(c.boat_action >= 0 ? boat : 0);
        // The max turns the table's -1 into 0; cast straight to an unsigned byte it would become
        // 255.
        figure_get(boat)->action_state = static_cast<uint8_t>(std::max(c.boat_action, 0));
        // All switches are cleared before one is set, so the wharf's switch from an earlier row
        // cannot stop a later one. Slot 7 is the one the wharf reads.
        std::fill(std::begin(city_current().industry_mothballed),
                  std::end(city_current().industry_mothballed), int16_t{0});
        city_current().industry_mothballed[7] = static_cast<int16_t>(c.type == 76 ? c.extra : 0);
        // The second well is turned into the palace: its type becomes 84 and palace_id names it.
        // Its workers come from the row's extra number, and 0 there produces text 12.
        g_buildings[palace].type = 84;
        g_buildings[palace].workers = static_cast<int16_t>(c.extra);
        city_current().palace_id = palace;
        // The same extra number also goes into the water supply and the fight timer. That does no
        // harm, because a row's type reads only the field its sentence is about.
        b.water_sup = static_cast<uint8_t>(c.extra);
        formation_array[1].engaged_timer = static_cast<int16_t>(c.extra);
        show(id);
        // The fort's sentence finds its legion through the window's formation id, which has to
        // name the slot whose engaged_timer was just set.
        building_info.formation_id = 1;
        building_info.worker_percent = c.percent;
        int32_t group = 0;
        EXPECT_EQ(service_state_text(c.type, b, &group), c.text);
    }
    // Without a palace the tax collector says so, however well it is staffed.
    g_buildings[id].type = 86;
    g_buildings[id].workers = 5;
    building_info.worker_percent = 100;
    // Two ways of having no palace: first palace_id still names a record that has been freed, then
    // the record is in use but palace_id is 0. Both must give 11, so the rule checks the id and
    // the record's state.
    for (int32_t gone : {0, 1}) {
        city_current().palace_id = gone ? 0 : palace;
        g_buildings[palace].type = 84;
        g_buildings[palace].state = gone ? BUILDING_STATE_IN_USE : BUILDING_STATE_FREE;
        int32_t group = 0;
        EXPECT_EQ(service_state_text(86, g_buildings[id], &group), 11);
        EXPECT_EQ(group, 106);
    }
    // These globals are beyond TearDown, so the palace link, the switches and the fight timer go
    // back to their resting values and the boat is removed.
    g_buildings[palace].state = BUILDING_STATE_IN_USE;
    city_current().palace_id = 0;
    std::fill(std::begin(city_current().industry_mothballed), std::end(city_current().industry_mothballed),
              int16_t{0});
    formation_array[1].engaged_timer = 0;
    figure_delete(boat);
}

// The staffing line under the patrol pages' sentence (police, magistrate's court, courthouse) and the
// court's, on both sides of each edge of the worker percentage.
TEST_F(BuildingInfoTest, PatrolPagesTellHowWellStaffedOnASecondLine)
{
    struct Case {
        int32_t type;
        int16_t workers;
        int32_t percent;
        int32_t text; // -1 for no second line
    };
    // Types 55, 167 and 81 count up as staffing falls: 100 gives 4, 75 gives 5, 50 gives 6, 25
    // gives 7, less gives 8. Type 184 has the same edges but runs the other way, from 6 down to 2.
    // One worker at 0 % still gets a line, no workers gets -1, and type 34 has no second line even
    // at 100 %.
    const Case cases[] = {
        {55, 5, 100, 4}, {55, 5, 99, 5},   {55, 5, 75, 5},   {55, 5, 74, 6},  {55, 5, 50, 6},
        {55, 5, 49, 7},  {55, 5, 25, 7},   {55, 5, 24, 8},   {55, 1, 0, 8},   {55, 0, 0, -1},
        {167, 5, 75, 5}, {81, 5, 24, 8},   {184, 5, 100, 6}, {184, 5, 99, 5}, {184, 5, 75, 5},
        {184, 5, 74, 4}, {184, 5, 50, 4},  {184, 5, 49, 3},  {184, 5, 25, 3}, {184, 5, 24, 2},
        {184, 0, 0, -1}, {34, 5, 100, -1},
    };
    const int32_t id = walker_city_building(BUILD_WELL, 20, ROAD + 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.percent << " %");
        Building &b = g_buildings[id];
        b.type = static_cast<int16_t>(c.type);
        // The worker count decides whether there is a line, the percentage which one; keeping them
        // apart allows the row with 1 worker at 0 %.
        b.workers = c.workers;
        show(id);
        building_info.worker_percent = c.percent;
        EXPECT_EQ(service_second_line_text(c.type, b), c.text);
    }
}

// The festival square's page: the months since the last festival pick the advice while none is planned
// (52 and its own advice while both repeat timers run), and a planned festival tells when it comes.
TEST_F(BuildingInfoTest, TheFestivalSquareAdvisesByTheMonthsSinceTheLastFestival)
{
    // The planned festival, the two repeat timers and the months since the last one, with the
    // three numbers the page must show. A month of -1 means that no month is named.
    struct Case {
        int32_t size, months_left, repeat_a, repeat_b, since;
        FestivalSquareLines lines;
    };
    // With nothing planned the advice steps up after 1, 6, 12, 18, 24 and 30 months, from 0 to 6.
    // One running timer changes nothing; with both, the text becomes 52 and the advice moves up by
    // 7, so 1 month gives 7 and 7 months give 9.
    const Case cases[] = {
        {0, 0, 0, 0, 1, {16, 0, -1}},   {0, 0, 0, 0, 2, {16, 1, -1}},   {0, 0, 0, 0, 6, {16, 1, -1}},
        {0, 0, 0, 0, 7, {16, 2, -1}},   {0, 0, 0, 0, 12, {16, 2, -1}},  {0, 0, 0, 0, 13, {16, 3, -1}},
        {0, 0, 0, 0, 18, {16, 3, -1}},  {0, 0, 0, 0, 19, {16, 4, -1}},  {0, 0, 0, 0, 24, {16, 4, -1}},
        {0, 0, 0, 0, 25, {16, 5, -1}},  {0, 0, 0, 0, 30, {16, 5, -1}},  {0, 0, 0, 0, 31, {16, 6, -1}},
        {0, 0, 12, 0, 1, {16, 0, -1}},  {0, 0, 0, 12, 31, {16, 6, -1}}, {0, 0, 12, 12, 1, {52, 7, -1}},
        {0, 0, 12, 12, 2, {52, 8, -1}}, {0, 0, 12, 12, 6, {52, 8, -1}}, {0, 0, 12, 12, 7, {52, 9, -1}},
        {1, 2, 12, 0, 3, {34, 11, 5}},  {1, 3, 12, 0, 3, {53, 12, 6}},  {2, 1, 12, 0, 3, {34, 20, -1}},
        {2, 3, 12, 0, 3, {34, 22, 6}},  {2, 4, 12, 0, 3, {53, 23, 7}},  {3, 4, 12, 0, 3, {34, 34, 7}},
        {3, 5, 12, 0, 3, {53, 35, 8}},  {3, 11, 12, 0, 3, {53, 41, 2}},
    };
    const int32_t month = game_month;
    // The named month is the current one plus the months left, wrapped at twelve: 3 + 2 = 5, and 3
    // + 11 = 14 becomes 2. With one month left no month is named.
    game_month = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "size " << c.size << ", " << c.months_left << " to go, " << c.since << " since");
        // A fresh zeroed record per row. The rule takes the city as an argument, so the real city
        // is not touched, but game_month is read globally and is restored after the loop.
        CityRecord city{};
        city.festival_planned_size = c.size;
        city.festival_months_left = c.months_left;
        city.festival_repeat_a = c.repeat_a;
        city.festival_repeat_b = c.repeat_b;
        city.months_since_festival = c.since;
        // For a planned festival the advice is a base of the size plus the months left: 9 for size
        // 1, 19 for size 2, 30 for size 3, so size 2 with 3 months gives 22. The text is 34 up to
        // size + 1 months ahead and 53 beyond that: size 1 changes between 2 and 3 months, size 3
        // between 4 and 5.
        const FestivalSquareLines lines = festival_square_lines(city);
        EXPECT_EQ(lines.text, c.lines.text);
        EXPECT_EQ(lines.advice, c.lines.advice);
        EXPECT_EQ(lines.month, c.lines.month);
    }
    game_month = month;
}

TEST_F(BuildingInfoTest, ProductionPagesChooseTheirStateSentence)
{
    // Road access and percentage are passed to the rule as arguments, unlike on the service pages,
    // where the percentage comes from the window record. The group is checked along with the text,
    // since the lack of a road uses a group of its own.
    struct Case {
        const char *what;
        int32_t type;
        int32_t road;
        int16_t workers;
        int32_t percent;
        int16_t stock;
        int16_t second;
        int32_t mothballed;
        int32_t group;
        int32_t text;
    };
    // The checks run from cause to degree: no road gives 25 in group 69, a switched-off good 4, no
    // workers 5, no material 11, or 12 when only the second one is lacking. After these comes the
    // ladder of 6 to 10 with edges at 100, 75, 50 and 25. So a single worker at 0 % gives 10 and
    // not 5.
    const Case cases[] = {
        {"farm without road", 102, 0, 10, 100, 0, 0, 0, 69, 25},
        {"farm switched off though staffed", 102, 1, 10, 100, 0, 0, 1, 112, 4},
        {"farm at 75 %", 102, 1, 8, 75, 0, 0, 0, 112, 7},
        {"farm at 74 %", 102, 1, 8, 74, 0, 0, 0, 112, 8},
        {"farm at 24 %", 102, 1, 2, 24, 0, 0, 0, 112, 10},
        {"one worker, 0 %", 102, 1, 1, 0, 0, 0, 0, 112, 10},
        {"no worker", 102, 1, 0, 0, 0, 0, 0, 112, 5},
        {"hunting lodge staffed, no game", 115, 1, 5, 100, 0, 0, 0, 154, 11},
        {"brewery staffed without barley", 110, 1, 5, 100, 0, 0, 0, 122, 11},
        {"brewery switched off with barley", 110, 1, 5, 100, 400, 0, 1, 122, 4},
        {"brick maker, clay but no straw", 204, 1, 5, 100, 200, 0, 0, 180, 12},
        {"brick maker, nothing", 204, 1, 5, 100, 0, 0, 0, 180, 11},
        {"bricklayers staffed: a staffing sentence", 178, 1, 5, 50, 0, 0, 1, 172, 8},
        {"stonemasons staffed, empty stock", 179, 1, 5, 100, 0, 0, 0, 173, 11},
        {"carpenters are never switched off", 177, 1, 5, 100, 100, 0, 1, 171, 6},
        {"quarry at 100 %", 106, 1, 5, 100, 0, 0, 0, 118, 6},
        {"quarry at 99 %", 106, 1, 5, 99, 0, 0, 0, 118, 7},
        {"quarry at 50 %", 106, 1, 5, 50, 0, 0, 0, 118, 8},
        {"quarry at 49 %", 106, 1, 5, 49, 0, 0, 0, 118, 9},
        {"quarry at 25 %", 106, 1, 5, 25, 0, 0, 0, 118, 9},
        {"hunting lodge with one unit of game", 115, 1, 5, 100, 1, 0, 0, 154, 6},
        {"reed farm in its own words", 195, 1, 5, 100, 0, 0, 0, 116, 6},
        {"meat farm in its own words", 194, 1, 5, 24, 0, 0, 0, 117, 10},
    };
    const int32_t id = walker_city_building(BUILD_WELL, 20, ROAD + 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Building &b = g_buildings[id];
        b.type = static_cast<int16_t>(c.type);
        b.workers = c.workers;
        b.goods = c.stock;
        b.second_input_stock = c.second;
        // The row's switch is written to all goods, so it applies whichever good the type makes.
        // Types 177 and 178 get a staffing sentence even then, so no switch concerns them.
        std::fill(std::begin(city_current().industry_mothballed),
                  std::end(city_current().industry_mothballed), static_cast<int16_t>(c.mothballed));
        int32_t group = 0;
        EXPECT_EQ(production_state_text(c.type, b, c.road, c.percent, &group), c.text);
        EXPECT_EQ(group, c.group);
    }
    // Each page asks the switch of its own good: one good switched off stops only the pages that make it.
    const struct {
        // The pairs with two outcomes carry the proof: type 161 stops with good 21 but not with
        // 29, type 203 with 23 but not with 22, type 194 with 2 but not with 9. A text of 4 means
        // stopped and 6 means fully at work.
        int32_t type, switched_off, text;
    } own[] = {{217, 29, 4}, {161, 29, 6}, {161, 21, 4}, {115, 8, 4},  {195, 22, 4}, {194, 2, 4},
               {194, 9, 6},  {110, 15, 4}, {111, 17, 4}, {112, 10, 4}, {113, 19, 4}, {114, 13, 4},
               {203, 23, 4}, {203, 22, 6}, {205, 28, 4}, {205, 10, 6}, {204, 12, 4}};
    for (const auto &c : own) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", good " << c.switched_off << " off");
        Building &b = g_buildings[id];
        b.type = static_cast<int16_t>(c.type);
        b.workers = 5;
        // With stock, workers, a road and 100 % there is nothing else to report, so the switch
        // alone decides between 4 and 6.
        b.goods = 100;
        std::fill(std::begin(city_current().industry_mothballed),
                  std::end(city_current().industry_mothballed), int16_t{0});
        // One switch is set after all were cleared; a switch left from the previous row could stop
        // the wrong page.
        city_current().industry_mothballed[c.switched_off] = 1;
        int32_t group = 0;
        EXPECT_EQ(production_state_text(c.type, b, 1, 100, &group), c.text);
    }
    std::fill(std::begin(city_current().industry_mothballed), std::end(city_current().industry_mothballed),
              int16_t{0});
}

// The progress line: gatherers count their work in 200 parts, the meat farm (in the crop farm's words) and
// the workshops in 400, the lumber mill shows its first stock; reeds, crops and game have no such line.
TEST_F(BuildingInfoTest, ProductionPagesMeasureTheirProgressByTheirWork)
{
    struct Case {
        int32_t type;
        int16_t progress, stock;
        ProductionProgressLine line;
    };
    // Type 106 at 100 of 200 parts is 50 %, while type 110 at 100 of 400 is 25 %. Type 108 shows
    // its stock of 7 as a plain number, with the percent flag off. A group of -1 means no line,
    // even when work or stock is present, as for type 195.
    const Case cases[] = {
        {106, 100, 0, {118, 50, true}}, {106, 200, 0, {118, 100, true}}, {217, 50, 0, {193, 25, true}},
        {194, 100, 0, {112, 25, true}}, {110, 100, 0, {122, 25, true}},  {108, 0, 7, {120, 7, false}},
        {195, 100, 5, {-1, 0, false}},  {102, 100, 0, {-1, 0, false}},   {115, 100, 5, {-1, 0, false}},
    };
    const int32_t id = walker_city_building(BUILD_WELL, 20, ROAD + 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        Building &b = g_buildings[id];
        b.type = static_cast<int16_t>(c.type);
        b.production_progress = c.progress;
        b.goods = c.stock;
        const ProductionProgressLine got = production_progress_line(c.type, b);
        EXPECT_EQ(got.group, c.line.group);
        EXPECT_EQ(got.value, c.line.value);
        EXPECT_EQ(got.percent, c.line.percent);
    }
}

// A crop farm's harvest line names the next harvest month, January included, in the floodplain's words on
// the floodplain; the water line tells whether the farm has water; a building that grows nothing has neither.
TEST_F(BuildingInfoTest, AFarmTellsItsHarvestMonthAndItsWater)
{
    // Months run from 0 to 11, so 10 is November. The global month is put back at the end, as
    // TearDown leaves it alone.
    const int32_t month = game_month;
    game_month = 10; // the wheat farm's next harvest is January, two months on
    const int32_t farm = walker_city_building(BUILD_WHEAT_FARM, 20, ROAD + 1);
    const int32_t quarry = walker_city_building(BUILD_QUARRY, 24, ROAD + 1);
    ASSERT_GT(farm, 0);
    ASSERT_GT(quarry, 0);
    // The tile the farm was placed on. Its flood plain mark decides between the two kinds of
    // harvest line, so the loop sets or clears just this bit and keeps the tile's other marks.
    const int32_t corner = map_grid_offset(20, ROAD + 1);
    struct Case {
        const char *what;
        int32_t id;
        bool floodplain, water;
        FarmExtraLines lines;
    };
    // January is month 0, a real answer, which is why the absence of a line has to be -1 and not
    // 0. The water text works the same way: 0 with water, 1 without. On the flood plain the month
    // is the one in which the flood starts, whatever the crop's own harvest month is.
    const Case cases[] = {
        {"dry farm without water, harvest in January", farm, false, false, {112, 14, 0, 1}},
        {"dry farm with water", farm, false, true, {112, 14, 0, 0}},
        {"floodplain farm: harvest when the flood comes", farm, true, true, {177, 2, flood_start_month(), 0}},
        {"no farm", quarry, false, true, {-1, -1, -1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_buildings[c.id].water_sup = c.water ? 1 : 0;
        if (c.floodplain)
            terrain_grid[corner] |= TERRAIN_FLOODPLAIN;
        else
            terrain_grid[corner] &= ~TERRAIN_FLOODPLAIN;
        // The page's own group, 112, is passed in and comes back for the dry farm; on the flood
        // plain it is replaced by 177. The quarry is given the same group and still returns -1
        // throughout.
        const FarmExtraLines got = farm_extra_lines(112, c.id);
        EXPECT_EQ(got.harvest_group, c.lines.harvest_group);
        EXPECT_EQ(got.harvest_text, c.lines.harvest_text);
        EXPECT_EQ(got.month, c.lines.month);
        EXPECT_EQ(got.water_text, c.lines.water_text);
    }
    terrain_grid[corner] &= ~TERRAIN_FLOODPLAIN;
    game_month = month;
}

TEST_F(BuildingInfoTest, AdvisorShortcutsFollowTheBuildingAndTheHousesReason)
{
    struct Case {
        const char *what;
        int32_t type;
        int16_t workers;
        uint8_t reason;
        std::vector<int32_t> advisors;
    };
    // Advisor 7 goes with each house. Small reasons are shifted by 30 before the band is looked
    // up, so 3 becomes 33 and 29 becomes 59, while the values from 50 up in the table are taken as
    // they are. Advisor 1 joins when a workplace is short of workers, but not for houses or for
    // the well, although these have none.
    const Case cases[] = {
        {"juggler booth fully staffed", 31, WALKER_CITY_LABORERS, 0, {10}},
        {"juggler booth short of workers", 31, 2, 0, {1, 10}},
        {"house held back by entertainment (5 + 30)", 12, 0, 5, {7, 10}},
        {"house wanting luxuries", 12, 0, 70, {6, 7}},
        {"house held back by its neighbour", 12, 0, 62, {7, 13}},
        // The reason's band names the advisor: 33..38 entertainment, 44..46 education, 39..41, 49, 57 and
        // 59 trade, 50..52 religion, 31, 32, 48 and 53..56 health; 67 none; from 68 on trade.
        {"reason 3 (33)", 12, 0, 3, {7, 10}},
        {"reason 8 (38)", 12, 0, 8, {7, 10}},
        {"reason 14 (44)", 12, 0, 14, {7, 9}},
        {"reason 16 (46)", 12, 0, 16, {7, 9}},
        {"reason 29 (59)", 12, 0, 29, {6, 7}},
        {"reason 50", 12, 0, 50, {7, 11}},
        {"reason 52", 12, 0, 52, {7, 11}},
        {"reason 56", 12, 0, 56, {7, 8}},
        {"reason 67", 12, 0, 67, {7}},
        {"reason 68", 12, 0, 68, {6, 7}},
        {"carpenters fully staffed", 177, WALKER_CITY_LABORERS, 0, {14}},
        {"shrine", 141, WALKER_CITY_LABORERS, 0, {11}},
        {"temple short", 61, 0, 0, {1, 11}},
        {"well", 92, 0, 0, {8}},
    };
    const int32_t id = walker_city_building(BUILD_WELL, 20, ROAD + 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Building &b = g_buildings[id];
        b.type = static_cast<int16_t>(c.type);
        b.workers = c.workers;
        b.evolve_reason = c.reason;
        show(id);
        // Not initialised: the rule must write each flag, set or clear, because the loop below
        // reads the whole array.
        int32_t flags[BUILDING_INFO_ADVISORS];
        advisor_flags_compute(flags);
        std::vector<int32_t> got;
        // The indices are gathered in rising order, so the expected lists must be written in
        // rising order too.
        for (int32_t u = 0; u < BUILDING_INFO_ADVISORS; u++)
            if (flags[u])
                got.push_back(u);
        EXPECT_EQ(got, c.advisors);
    }
}

TEST_F(BuildingInfoTest, TheHelpButtonFallsBackToTheGeneralTopic)
{
    // Zero and negative topics both count as no topic and are replaced by message 10; a positive
    // one is shown unchanged.
    for (const auto &[topic, shown] : {std::pair{0, 10}, std::pair{-3, 10}, std::pair{56, 56}}) {
        SCOPED_TRACE(topic);
        // Each help call moves to screen 5, so the window's screen is set again; otherwise the
        // next round would remember the dialog itself as the screen to return to.
        current_screen_id = 9;
        building_info.help_message = topic;
        building_info_help();
        EXPECT_EQ(current_screen_id, 5);
        EXPECT_EQ(message_dialog.message, shown);
        EXPECT_EQ(message_dialog.previous_screen, 9) << "the dialog goes back to the window";
    }
    // The lookup returns 0 for a ground without a topic and leaves the choice of the general
    // message to the help button.
    EXPECT_EQ(terrain_help_message(6), 57);
    EXPECT_EQ(terrain_help_message(1), 0);
}

// The help button of a terrain page opens the topic of its ground: the grounds with a topic of their own
// (roads, canals, the three walls and a bridge over water) open it, the others the general topic.
TEST_F(BuildingInfoTest, EachGroundWithATopicOpensItFromItsTerrainPage)
{
    // Pairs of tile subtype and message. Subtypes 9, 23 and 24 share message 85, and 0 for
    // subtypes 1 and 25 means that the general topic will be used.
    const int32_t grounds[][2] = {{1, 0}, {6, 57}, {7, 59}, {9, 85}, {11, 58}, {23, 85}, {24, 85}, {25, 0}};
    for (const auto &g : grounds)
        EXPECT_EQ(terrain_help_message(g[0]), g[1]) << "subtype " << g[0];
}

// A building type read from a damaged save named a row past the ambient sound table.
TEST_F(BuildingInfoTest, AnAmbientSampleIsLookedUpOnlyForAKnownType)
{
    const int32_t id = walker_city_building(BUILD_WELL, 20, ROAD + 1);
    show(id);
    // A sound is marked as waiting and effects are switched on, so that neither of these is the
    // reason for the 0 expected below.
    building_info.sound_pending = 1;
    settings_record.effects_enabled = 1;
    // Two values lie beyond the known types and one is negative, so both ends of the lookup are
    // covered.
    for (int16_t type : {int16_t{223}, int16_t{300}, int16_t{-4}}) {
        SCOPED_TRACE(type);
        g_buildings[id].type = type;
        EXPECT_EQ(building_info_ambient_sample_play(), 0);
    }
}

// A walker near the screen's right or bottom edge had its portrait cut from beyond the back buffer.
TEST_F(BuildingInfoTest, APortraitIsCutFromInsideTheBackBuffer)
{
    // A small buffer keeps both edges within reach: a portrait is 48 by 48 pixels, so its left
    // column can be at most 52 and its top row at most 12.
    constexpr int32_t W = 100;
    constexpr int32_t H = 60;
    std::vector<uint16_t> pixels(W * H);
    // Each pixel holds its own index, row times 100 plus column, so a value in the portrait tells
    // exactly where it was cut. The largest, 5999, fits into 16 bits.
    for (int32_t i = 0; i < W * H; i++)
        pixels[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
    // The draw state must be put back before the test ends, since it would otherwise go on
    // pointing at a local vector that is gone.
    const DrawState saved = draw_state;
    draw_state_set_buffer(pixels.data(), W, H);
    struct Case {
        int32_t x, y, left, top;
    };
    // A position of 90,50 is pulled back to 52,12, a negative one moves to 0,0, and one that fits
    // stays as it is. The cut is shifted as a whole and keeps its full size.
    for (const Case c : {Case{90, 50, W - 48, H - 48}, Case{-5, -9, 0, 0}, Case{10, 4, 10, 4}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        figure_portrait_copy_from_screen(2, c.x, c.y);
        const uint16_t *portrait = figure_portrait_pixels(2);
        // For the first case the corner pixel is 12 * 100 + 52 = 1252 and the last one 59 * 100 +
        // 99 = 5999. Checking both corners proves that position and row length are right.
        EXPECT_EQ(portrait[0], c.top * W + c.left);
        EXPECT_EQ(portrait[47 * 48 + 47], (c.top + 47) * W + c.left + 47);
    }
    draw_state = saved;
}

// The details of the walker `id` as a right click beside it would show them.
std::vector<FigureDetailItem> details_of(int32_t id)
{
    // The walker is made the single listed and selected one, as the plan works in the context of
    // the window. The building shown is left alone, so a test calls show first.
    building_info.figure_ids[0] = id;
    building_info.figure_count = 1;
    building_info.selected_figure = 0;
    // The plan is given room for the maximum and returns how many items it filled; the vector is
    // then cut to that number, so later searches do not meet empty items.
    std::vector<FigureDetailItem> items(FIGURE_DETAIL_ITEMS);
    items.resize(static_cast<size_t>(figure_details_plan(id, items.data(), FIGURE_DETAIL_ITEMS)));
    return items;
}

bool has_text(const std::vector<FigureDetailItem> &items, int32_t group, int32_t n)
{
    // For a text item a is the group and b the number within it, so a test can name a sentence
    // without knowing where on the page it is drawn.
    for (const FigureDetailItem &it : items)
        if (it.kind == DETAIL_TEXT && it.a == group && it.b == n)
            return true;
    return false;
}

// The items of one kind, as (a, b) pairs, in drawing order.
std::vector<std::pair<int32_t, int32_t>> of_kind(const std::vector<FigureDetailItem> &items, int32_t kind)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const FigureDetailItem &it : items)
        if (it.kind == kind)
            out.push_back({it.a, it.b});
    return out;
}

TEST_F(BuildingInfoTest, ACarriersLoadLineCountsUnitsOrLoads)
{
    show(walker_city_building(BUILD_WELL, 20, ROAD + 1));
    struct Case {
        int32_t resource;
        int16_t amount;
        std::vector<std::pair<int32_t, int32_t>> line; // the texts after the number, in order
        int32_t number;
    };
    // Amounts are divided by 100 except for good 14, where 300 stays 300. The wording follows the
    // number: good 24 uses 99/23 for one and 99/24 for more, while good 10 changes its own name
    // from 23/10 to 23/59. Goods 14 and 31 have a fixed 129/20 in between.
    const Case cases[] = {
        {24, 2400, {{99, 24}, {23, 24}}, 24},
        {24, 100, {{99, 23}, {23, 24}}, 1},
        {10, 100, {{23, 10}}, 1},
        {10, 300, {{23, 59}}, 3},
        {14, 300, {{129, 20}, {23, 14}}, 300},
        {26, 200, {{99, 24}, {23, 26}}, 2},
        {30, 100, {{99, 23}, {23, 30}}, 1},
        {28, 100, {{23, 28}}, 1},
        {28, 200, {{23, 77}}, 2},
        {31, 500, {{129, 20}, {23, 31}}, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.resource << " x " << c.amount);
        const int32_t id = figure_create(CITY_PLAYER, FIG_CART, 20, ROAD, 0);
        figure_get(id)->resource = static_cast<uint8_t>(c.resource);
        figure_get(id)->load_amount = c.amount;
        const std::vector<FigureDetailItem> items = details_of(id);
        // Comparing the whole list, and not just looking for the good, also shows that a carrier
        // has exactly one icon.
        EXPECT_EQ(of_kind(items, DETAIL_ICON), (std::vector<std::pair<int32_t, int32_t>>{{c.resource, 0}}));
        size_t at = 0;
        // The line is found through its number item; the texts are then expected directly behind
        // it. The ASSERTs keep the index inside the list if the number or a text is absent.
        while (at < items.size() && items[at].kind != DETAIL_NUMBER)
            at++;
        ASSERT_LT(at, items.size());
        EXPECT_EQ(items[at].a, c.number);
        for (size_t k = 0; k < c.line.size(); k++) {
            ASSERT_LT(at + 1 + k, items.size());
            const FigureDetailItem &it = items[at + 1 + k];
            EXPECT_EQ(std::pair(it.a, it.b), c.line[k]);
            // This x value means that the text continues after the previous item and has no column
            // of its own, which is what holds the number and its words together.
            EXPECT_EQ(it.x, DETAIL_FOLLOW) << "on the number's line";
        }
        figure_delete(id);
    }
}

TEST_F(BuildingInfoTest, ACarriersRouteLineNamesWhereItGoesAndADockerFetchingShowsNoLoad)
{
    const int32_t yard = walker_city_building(BUILD_WAREHOUSE, 24, ROAD + 1);
    const int32_t dock = walker_city_building(BUILD_WELL, 20, ROAD + 1);
    show(dock);
    struct Case {
        const char *what;
        int32_t type;
        uint8_t action;
        bool icon;
        int32_t route; // 15 going out, 16 coming back, 0 none
    };
    // The same action number can mean different things: 14 is a return for both a warehouseman and
    // a docker, but 12 sends a warehouseman out. Only a docker in action 8 shows neither load nor
    // route.
    const Case cases[] = {
        {"cart going out", FIG_CART, 20, true, 15},
        {"cart coming back", FIG_CART, 15, true, 16},
        {"warehouseman coming back", FIG_WAREHOUSEMAN, 14, true, 16},
        {"warehouseman back from afar", FIG_WAREHOUSEMAN, 17, true, 16},
        {"warehouseman in action 11", FIG_WAREHOUSEMAN, 11, true, 16},
        {"warehouseman going out", FIG_WAREHOUSEMAN, 12, true, 15},
        {"docker going out", FIG_DOCKER, 9, true, 15},
        {"docker fetching", FIG_DOCKER, 8, false, 0},
        {"docker coming back", FIG_DOCKER, 13, true, 16},
        {"docker in action 10", FIG_DOCKER, 10, true, 16},
        {"docker in action 14", FIG_DOCKER, 14, true, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t id = figure_create(CITY_PLAYER, c.type, 20, ROAD, 0);
        Figure &f = *figure_get(id);
        // Good and load are the same in each row, so when the icon is absent for the fetching
        // docker this comes from the action and not from an empty cart.
        f.resource = 14;
        f.load_amount = 100;
        f.action_state = c.action;
        // The home is the dock and the destination the warehouse. Both are set, as the route line
        // needs a destination; the lone cart after the loop has only a home and gets no line.
        f.home_building = static_cast<int16_t>(dock);
        f.destination_building = static_cast<int16_t>(yard);
        const std::vector<FigureDetailItem> items = details_of(id);
        EXPECT_EQ(!of_kind(items, DETAIL_ICON).empty(), c.icon);
        EXPECT_EQ(has_text(items, 129, 15), c.route == 15);
        EXPECT_EQ(has_text(items, 129, 16), c.route == 16);
        figure_delete(id);
    }
    const int32_t lone = figure_create(CITY_PLAYER, FIG_CART, 20, ROAD, 0);
    figure_get(lone)->home_building = static_cast<int16_t>(dock);
    EXPECT_FALSE(has_text(details_of(lone), 129, 15)) << "no destination, no route line";
    // A good alone is not enough for an icon: here the good is named but the amount is 0.
    figure_get(lone)->resource = 14;
    figure_get(lone)->load_amount = 0;
    EXPECT_TRUE(of_kind(details_of(lone), DETAIL_ICON).empty()) << "an empty cart shows no load";
}

TEST_F(BuildingInfoTest, ATradersDetailsShowItsCityStateAndTrade)
{
    show(walker_city_building(BUILD_WELL, 20, ROAD + 1));
    // City 3 is changed through this reference, and the copy on the next line is written back at
    // the end, since TearDown does not restore the trade cities.
    TradeCity &city = trade_cities[3];
    const TradeCity saved_city = city;
    city.in_use = 1;
    city.subkind = 7;
    const int32_t caravan = figure_create(CITY_PLAYER, FIG_CARAVAN, 20, ROAD, 0);
    figure_get(caravan)->trade_city = 3;
    figure_get(caravan)->trader_id = 5;
    figure_get(caravan)->action_state = 10;
    trader_stats[5] = {};
    // A chain: the second follower leads to the first one and this one to the caravan. City,
    // trader id and action are set on the caravan only, so a follower's details must be fetched by
    // walking up the chain, not just one step.
    const int32_t follower = figure_create(CITY_PLAYER, FIG_VAN_FOLLOWER, 20, ROAD, 0);
    figure_get(follower)->leader_figure = static_cast<int16_t>(caravan);
    const int32_t second = figure_create(CITY_PLAYER, FIG_VAN_FOLLOWER, 20, ROAD, 0);
    figure_get(second)->leader_figure = static_cast<int16_t>(follower);

    for (int32_t id : {caravan, follower, second}) {
        SCOPED_TRACE(id);
        const std::vector<FigureDetailItem> items = details_of(id);
        EXPECT_TRUE(has_text(items, 64, FIG_CARAVAN)) << "a follower shows its caravan";
        // The city is named by its sub-kind, 7, here from group 195; with city_name_style at 1 the
        // same number is looked up in group 21 instead.
        EXPECT_TRUE(has_text(items, 195, 7));
        EXPECT_TRUE(has_text(items, 129, 10));
        EXPECT_TRUE(has_text(items, 129, 2) && has_text(items, 129, 3)) << "nothing traded yet";
    }
    settings_record.city_name_style = 1;
    EXPECT_TRUE(has_text(details_of(caravan), 21, 7));
    settings_record.city_name_style = 0;

    // After trading: the counts bought and sold, in units for counted goods and hundredths for the rest.
    trader_stats[5].loads_bought = 2;
    trader_stats[5].bought_by_resource[14] = 2;
    trader_stats[5].loads_sold = 3;
    trader_stats[5].sold_by_resource[10] = 3;
    figure_get(caravan)->action_state = 11;
    std::vector<FigureDetailItem> items = details_of(caravan);
    EXPECT_TRUE(has_text(items, 129, 8)) << "leaving after a trade";
    EXPECT_TRUE(has_text(items, 129, 4) && has_text(items, 129, 5));
    // The two bought loads of good 14 read 200, while the three sold loads of good 10 read 3. The
    // bought goods come first, and the icons checked below follow the same order.
    EXPECT_EQ(of_kind(items, DETAIL_NUMBER), (std::vector<std::pair<int32_t, int32_t>>{{200, 0}, {3, 0}}));
    EXPECT_EQ(of_kind(items, DETAIL_ICON), (std::vector<std::pair<int32_t, int32_t>>{{14, 0}, {10, 0}}));

    // The caravan's state: arriving, trading, and leaving with or without a trade.
    const struct {
        uint8_t action;
        bool traded;
        int32_t text;
    } states[] = {{10, false, 10}, {9, true, 12}, {11, false, 13}, {11, true, 8}, {12, false, 8}};
    for (const auto &c : states) {
        SCOPED_TRACE(testing::Message()
                     << "caravan in action " << int{c.action} << (c.traded ? ", traded" : ""));
        // Whether a trade took place is read from the two load counts. The counts per good stay
        // filled from above and do not make a caravan count as having traded.
        trader_stats[5].loads_bought = c.traded ? 2 : 0;
        trader_stats[5].loads_sold = c.traded ? 3 : 0;
        figure_get(caravan)->action_state = c.action;
        items = details_of(caravan);
        // The four state texts exclude each other, so each row checks that its own is there and
        // the other three are not. Action 11 is the one that depends on trading: 8 with a trade,
        // 13 without.
        for (int32_t n : {8, 10, 12, 13})
            EXPECT_EQ(has_text(items, 129, n), n == c.text) << "text " << n;
    }
    // The last row above left the counts at 0. The ship created next uses the same trader id, so
    // they are filled again to give it a finished trade.
    trader_stats[5].loads_bought = 2;
    trader_stats[5].loads_sold = 3;

    const int32_t ship = figure_create(CITY_PLAYER, FIG_JUNK, 20, ROAD, 0);
    figure_get(ship)->trade_city = 3;
    figure_get(ship)->trader_id = 5;
    // Ships read their actions differently from caravans: action 12 gives text 6 here but 8 for a
    // caravan, and action 10 gives 7 instead of 10.
    for (auto [action, n] : {std::pair{12, 6}, {10, 7}, {13, 8}, {1, 9}}) {
        figure_get(ship)->action_state = static_cast<uint8_t>(action);
        EXPECT_TRUE(has_text(details_of(ship), 129, n)) << "ship in action " << action;
    }
    trader_stats[5] = {};
    city = saved_city;
}

TEST_F(BuildingInfoTest, BuyersPortersAndHuntersShowWhatTheyCarry)
{
    const int32_t market = walker_city_building(BUILD_MARKET, 20, ROAD + 1);
    show(market);
    const int32_t buyer = figure_create(CITY_PLAYER, FIG_BUYER, 20, ROAD, 0);
    Figure &b = *figure_get(buyer);
    b.home_building = static_cast<int16_t>(market);
    // A slot holds an index into the market's goods, and -1 marks an unused one. The index is not
    // the good's number: index 0 leads to icon 1.
    const int32_t slots[4] = {0, 9, -1, 8};
    // The amounts run parallel to the slots. Slot 0 is wanted but brought nothing, so its icon
    // appears on the way out and is gone on the way home.
    const int32_t bought[4] = {0, 300, 0, 100};
    for (int32_t i = 0; i < 4; i++) {
        b.buyer_slots[i] = slots[i];
        b.buyer_bought[i] = bought[i];
    }
    // Action 8 is the way out and lists what is wanted, action 9 the way home and lists what was
    // bought; the sentence changes from 17 to 18 with it.
    b.action_state = 8;
    std::vector<FigureDetailItem> items = details_of(buyer);
    EXPECT_TRUE(has_text(items, 129, 17));
    EXPECT_EQ(of_kind(items, DETAIL_ICON),
              (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {13, 0}, {15, 0}}))
        << "every wanted slot";
    b.action_state = 9;
    items = details_of(buyer);
    EXPECT_TRUE(has_text(items, 129, 18));
    EXPECT_EQ(of_kind(items, DETAIL_ICON), (std::vector<std::pair<int32_t, int32_t>>{{13, 0}, {15, 0}}))
        << "the slots bought on the way home";

    const int32_t porter = figure_create(CITY_PLAYER, FIG_GRANARY_BOY, 20, ROAD, 0);
    // The porter keeps its good in cart_kind, numbered like the buyer's slots and not like a good:
    // 11 must come out as icon 19.
    figure_get(porter)->cart_kind = 11;
    items = details_of(porter);
    EXPECT_TRUE(has_text(items, 129, 21));
    EXPECT_EQ(of_kind(items, DETAIL_ICON), (std::vector<std::pair<int32_t, int32_t>>{{19, 0}}));

    const int32_t hunter = figure_create(CITY_PLAYER, FIG_HUNTER, 20, ROAD, 0);
    // A hunter shows game only from its action; no load is set on it here, and action 12 alone
    // brings up icon 8.
    EXPECT_TRUE(of_kind(details_of(hunter), DETAIL_ICON).empty());
    figure_get(hunter)->action_state = 12;
    EXPECT_EQ(of_kind(details_of(hunter), DETAIL_ICON), (std::vector<std::pair<int32_t, int32_t>>{{8, 0}}));
}

TEST_F(BuildingInfoTest, AWalkersNameAndAdvisorAppearOnlyWhenItHasThem)
{
    show(walker_city_building(BUILD_WELL, 20, ROAD + 1));
    const int32_t id = figure_create(CITY_PLAYER, FIG_ENGINEER, 20, ROAD, 0);
    Figure &f = *figure_get(id);
    // A group of -1 means that the walker has no name, while the advisor is set from the start.
    // The first half can thus show that the advisor also needs its flag.
    f.phrase_group = -1;
    f.phrase_advisor = 8;
    uint8_t saved_flags[15];
    std::memcpy(saved_flags, advisor_available_flags, sizeof saved_flags);
    // All advisors are made unavailable, and the saved flags are copied back at the end, as the
    // fixture does not keep them.
    std::memset(advisor_available_flags, 0, sizeof advisor_available_flags);
    std::vector<FigureDetailItem> items = details_of(id);
    // The name is the item drawn in the title font, so the absence of that font means the absence
    // of a name, whatever number it might have had.
    for (const FigureDetailItem &it : items)
        EXPECT_NE(it.font, FONT_GROUP_TITLE) << "no name without a name group";
    EXPECT_TRUE(of_kind(items, DETAIL_ADVISOR).empty()) << "an advisor the mission has not given";
    f.phrase_group = 220;
    f.phrase_sequence = 3;
    advisor_available_flags[8] = 1;
    items = details_of(id);
    EXPECT_TRUE(has_text(items, 220, 3));
    EXPECT_EQ(of_kind(items, DETAIL_ADVISOR), (std::vector<std::pair<int32_t, int32_t>>{{8, 0}}));
    std::memcpy(advisor_available_flags, saved_flags, sizeof saved_flags);
}

// A laborer pulling a stone block (one with a leader) is named as a stone puller; a laborer on its own as a
// laborer.
TEST_F(BuildingInfoTest, ALaborerPullingAStoneIsNamedAStonePuller)
{
    show(walker_city_building(BUILD_WELL, 20, ROAD + 1));
    const int32_t block = figure_create(CITY_PLAYER, FIG_PULLED_STONE, 20, ROAD, 0);
    const int32_t laborer = figure_create(CITY_PLAYER, FIG_LABORER, 20, ROAD, 0);
    // The figure's type stays FIG_LABORER in both rounds; the leader alone changes the name. Both
    // names are checked each time, so showing the two together would fail as well.
    for (const int32_t leader : {0, block}) {
        SCOPED_TRACE(leader ? "pulling" : "on its own");
        figure_get(laborer)->leader_figure = static_cast<int16_t>(leader);
        const std::vector<FigureDetailItem> items = details_of(laborer);
        EXPECT_EQ(has_text(items, 64, FIG_STONE_PULLER), leader != 0);
        EXPECT_EQ(has_text(items, 64, FIG_LABORER), leader == 0);
    }
}

// The festival priest's look-alike type was read from the byte carts use for their good, not from the
// one the festival writes it to.
TEST_F(BuildingInfoTest, AFestivalPriestIsShownAsTheWalkerItStandsFor)
{
    show(walker_city_building(BUILD_WELL, 20, ROAD + 1));
    const int32_t id = figure_create(CITY_PLAYER, FIG_FESTIVAL_PRIEST, 20, ROAD, 0);
    // The type it imitates is stored in the resource byte. The cart byte is set to 0 so that
    // reading the wrong one could not give the juggler by chance.
    figure_get(id)->resource = FIG_JUGGLER;
    figure_get(id)->cart_kind = 0;
    const std::vector<FigureDetailItem> items = details_of(id);
    EXPECT_TRUE(has_text(items, 64, FIG_JUGGLER));
    EXPECT_EQ(figure_portrait_image(*figure_get(id)), sprite_group_first_image(24) + FIG_JUGGLER);
}

TEST_F(BuildingInfoTest, APortraitPictureFollowsTheWalkersTypeAndTemple)
{
    show(walker_city_building(BUILD_WELL, 20, ROAD + 1));
    const int32_t ra = walker_city_building(BUILD_TEMP_RA_SMALL, 24, ROAD + 1);
    const int32_t bast = walker_city_building(BUILD_TEMP_BAST_SMALL, 28, ROAD + 1);
    // Ordinary portraits are found by adding the walker's type to the first picture of group 24;
    // priests with a temple take theirs from group 26.
    const int32_t g24 = sprite_group_first_image(24);
    const int32_t g26 = sprite_group_first_image(26);
    struct Case {
        const char *what;
        int32_t type;
        uint8_t subtype;
        int32_t home;
        int32_t image;
    };
    // The home temple picks a priest's picture: 3 for the one temple and 1 for the other, and
    // without a temple the ordinary type picture is used. A festival priest standing for a priest
    // goes through the same temple rule. The librarian is an exception, with picture 29 instead of
    // its own type number.
    const Case cases[] = {
        {"priest of god 1", FIG_PRIEST, 0, ra, g26 + 3},
        {"priest of god 4", FIG_PRIEST, 0, bast, g26 + 1},
        {"priest without a temple", FIG_PRIEST, 0, 0, g24 + FIG_PRIEST},
        {"festival priest standing for a priest", FIG_FESTIVAL_PRIEST, FIG_PRIEST, ra, g26 + 3},
        {"librarian", FIG_LIBRARIAN, 0, 0, g24 + 29},
        {"engineer", FIG_ENGINEER, 0, 0, g24 + FIG_ENGINEER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t id = figure_create(CITY_PLAYER, c.type, 20, ROAD, 0);
        // The resource byte is given in each row, though only the festival priest uses it, as the
        // type it stands for.
        figure_get(id)->resource = c.subtype;
        figure_get(id)->home_building = static_cast<int16_t>(c.home);
        EXPECT_EQ(figure_portrait_image(*figure_get(id)), c.image);
        figure_delete(id);
    }
    // A priest of the fifth god is named by the religion texts.
    const int32_t priest = figure_create(CITY_PLAYER, FIG_PRIEST, 20, ROAD, 0);
    // The same priest is asked twice with different homes, so the name must be worked out from the
    // temple at the time of asking: 59/38 for one, the plain type name 64 for the other.
    figure_get(priest)->home_building = static_cast<int16_t>(bast);
    EXPECT_TRUE(has_text(details_of(priest), 59, 38));
    figure_get(priest)->home_building = static_cast<int16_t>(ra);
    EXPECT_TRUE(has_text(details_of(priest), 64, FIG_PRIEST));
}

TEST_F(BuildingInfoTest, AnEnemyIsNamedByItsArmysNation)
{
    show(walker_city_building(BUILD_WELL, 20, ROAD + 1));
    // The slot is the first one outside the legions. Its earlier content is saved and put back,
    // because TearDown does not reset formations.
    Formation &army = formation_array[FORMATION_FIRST_OTHER];
    const Formation saved = army;
    army.in_use = 1;
    army.army_type = 3;
    army.index_in_kind = 0;
    const int32_t id = figure_create(CITY_PLAYER, 44, 20, ROAD, 0);
    // The nation is not stored in the figure; it is reached through this formation number, where
    // army_type 3 leads to text 13 of group 37.
    figure_get(id)->formation = static_cast<int16_t>(FORMATION_FIRST_OTHER);
    EXPECT_TRUE(has_text(details_of(id), 37, 13));
    army = saved;
}

} // namespace
