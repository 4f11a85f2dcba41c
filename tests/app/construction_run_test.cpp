// The whole program headless on the demo data, building with the mouse through the real message loop on
// the city screen. On a town map of its own (a river two tiles wide for the bridge): a road with a bend,
// house plots, a well, a water lift with its canal, a bridge, a venue on a junction, a clearing, four
// refusals, one refusal five times over, a venue's ghost over a building, a wall, and the undo of the wall.
// On a demo map started from the new-game list: a road joined to the map's road, a crossing, plots, a well, a
// venue on the junction, a clearing of a grove, four refusals, a wall and its undo. Items are chosen through
// the build menu's own selection (its list window and the undo button belong to the city screen's chrome);
// the mouse presses, drags and releases over the city view's tiles. With MERVASK_TEST_SHOTS naming a folder,
// the back buffer is written there as BMP pictures of the city view before, during and after.
#include "app/app_main.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/construction_ghost.h"
#include "cityview/view_geometry.h"
#include "gfx/sprite_archive.h"
#include "map/build_menu.h"
#include "map/construction_input.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "map/map_clear.h"
#include "map/map_routing.h"
#include "map/road_venue.h"
#include "map/terrain_images.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "scenario/tutorial.h"
#include "shell/display_state.h"
#include "sim/city_message.h"
#include "sim/city_records.h"
#include "sim/city_warning.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/city_warnings.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int32_t MAP_CLASS = 1; // 84 x 84
constexpr int32_t RIVER_Y = 50;  // two rows of water, 50 and 51

class ConstructionRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        // Without the start-up videos the screens go straight on to the title picture.
        std::filesystem::remove_all(folder_ / "smk");
    }
    void TearDown() override
    {
        // The run ends in a city with open play, free building and its buildings: leave the state as a
        // new program would have it.
        debug_free_build = 0;
        construction_type = 0;
        view_scrolling = 0;
        current_screen_id = 0;
        std::memset(static_cast<void *>(&scenario_record), 0, sizeof(scenario_record));
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        std::memset(static_cast<void *>(figure_array), 0, sizeof(figure_array));
        highest_building_id = 0;
        map_grids_clear_all();
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
};

// ---- the town's map ------------------------------------------------------------------------------

void set_tiles(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t terrain)
{
    for (int32_t y = y0; y <= y1; y++)
        for (int32_t x = x0; x <= x1; x++)
            terrain_grid[map_grid_offset(x, y)] = terrain;
}

void new_town_map()
{
    const MapSizeClass &c = map_size_classes[MAP_CLASS];
    map_view_record.map_width = c.width;
    map_view_record.map_height = c.height;
    map_view_record.map_first_tile = c.start_offset;
    map_view_record.map_row_skip = c.row_skip;
    map_view_record.orientation = 0;
    view_orientation = 0;
    map_compute_bounds();
    map_grids_clear_all();
    set_tiles(25, RIVER_Y, 60, RIVER_Y + 1, TERRAIN_WATER | TERRAIN_OPEN_WATER);
    set_tiles(30, 38, 33, 40, TERRAIN_TREES);
    terrain_grid[map_grid_offset(48, 36)] = TERRAIN_GROUNDWATER;
    terrain_grid[map_grid_offset(50, 36)] = TERRAIN_GROUNDWATER;
    terrain_grid[map_grid_offset(52, 36)] = TERRAIN_GROUNDWATER | TERRAIN_TREES;
    map_images_fill_playable();
    map_terrain_recompute(); // the terrain's own pictures, as a map's set-up gives them
    map_routing_clear_land();
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_water_all();
    map_routing_update_walls_all();
    std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
    highest_building_id = 0;
    // A new town's city record, as a new game starts it: a population or counts left from an earlier
    // city would change which warnings the first buildings give.
    city_records_reset();
    // No tutorial stage open, as in a program that played nothing yet: stages an earlier city opened would
    // post the second tutorial message on day 10, and its window would take the clicks meant for the city.
    std::fill(std::begin(tutorial_flags), std::end(tutorial_flags), 0);
    // Nor a message of an earlier city waiting to pop up over the first clicks.
    city_message_clear_all();
    current_city_index = CITY_PLAYER;
    CityRecord &city = city_current();
    city.treasury = 100000;
    city.festival_square_x = -1;
    city.festival_square_y = -1;
    std::memset(static_cast<void *>(&scenario_record), 0, sizeof(scenario_record));
    scenario_record.open_play = 1;
    for (int32_t k = 0; k < 4; k++) {
        scenario_record.predator_points_x[k] = scenario_record.predator_points_y[k] = -1;
        scenario_record.prey_points_x[k] = scenario_record.prey_points_y[k] = -1;
    }
    settings_record.warnings_enabled = 1;
    debug_free_build = 1;
    build_menu_update_availability();
    city_view_layout_panel_expanded();
    city_view_build_tile_table(0);
    camera_bounds_compute();
    current_screen_id = 1;
    screen_redraw_request = 1;
}

// ---- the scripted player -------------------------------------------------------------------------

void mouse_input(int32_t type, int32_t x, int32_t y)
{
    city_mouse_input(type, 1, x, y);
}

struct Script {
    std::vector<std::function<void()>> ops;
    size_t next = 0;
    bool started = false;
    // Empty: the ops start at the main menu (the first builds the town's map); else the demo map of this
    // name is started from the new-game list first, the clock driven by hand, 100 ms a frame.
    std::string demo_map;
    int32_t start_step = 0;
    std::vector<int32_t> refusals_seen;
    std::vector<std::string> failures;
};
Script script;

void fail(const std::string &what)
{
    script.failures.push_back(what);
}

void wait(int32_t frames)
{
    for (int32_t i = 0; i < frames; i++)
        script.ops.push_back([] {});
}

// Categories whose items are tool numbers or monument slots rather than build types.
bool editor_or_monument_category(int32_t category)
{
    return category == 0 || (category >= 13 && category <= 19) || category == 26 || category == 27 ||
           category == 28;
}

// Chooses a build type through the build menu's selection, as a row of its list does.
void choose(int32_t type)
{
    script.ops.push_back([type] {
        for (int32_t category = 0; category < BUILD_MENU_CATEGORIES; category++)
            for (int32_t i = 0; i < BUILD_MENU_ITEMS && build_menu_items[category][i] > 0; i++)
                if (build_menu_items[category][i] == type && !editor_or_monument_category(category)) {
                    build_menu_category = category;
                    button_param1 = i + 1;
                    build_menu_select_item();
                    if (construction_type != type)
                        fail("menu did not choose " + std::to_string(type));
                    return;
                }
        fail("no menu item for " + std::to_string(type));
    });
}

// Press at (x0, y0), hold, move to (x1, y1) while held, release there.
void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    auto start = std::make_shared<std::pair<int32_t, int32_t>>();
    auto end = std::make_shared<std::pair<int32_t, int32_t>>();
    script.ops.push_back([=] {
        city_camera_on((x0 + x1) / 2, (y0 + y1) / 2);
        if (!city_screen_point(x0, y0, start->first, start->second) ||
            !city_screen_point(x1, y1, end->first, end->second)) {
            fail("tile off screen at " + std::to_string(x0) + "," + std::to_string(y0));
            return;
        }
        mouse_input(PLAT_TEST_MOUSE_MOVE, start->first, start->second);
        mouse_input(PLAT_TEST_MOUSE_DOWN, start->first, start->second);
    });
    wait(2);
    script.ops.push_back([=] { mouse_input(PLAT_TEST_MOUSE_MOVE, end->first, end->second); });
    wait(2);
    script.ops.push_back([=] { mouse_input(PLAT_TEST_MOUSE_UP, end->first, end->second); });
    wait(2);
}

void click(int32_t x, int32_t y)
{
    drag(x, y, x, y);
}

// The mouse over tile (x, y) with no button down: the ghost of the chosen type follows it.
void hover(int32_t x, int32_t y)
{
    script.ops.push_back([=] {
        city_camera_on(x, y);
        int32_t sx = 0, sy = 0;
        if (!city_screen_point(x, y, sx, sy)) {
            fail("tile off screen at " + std::to_string(x) + "," + std::to_string(y));
            return;
        }
        mouse_input(PLAT_TEST_MOUSE_MOVE, sx, sy);
    });
    wait(3);
}

// The back buffer with the camera on tile (x, y), a few frames after the camera moved there.
void city_shot(const char *name, int32_t x, int32_t y)
{
    script.ops.push_back([=] { city_camera_on(x, y); });
    wait(3);
    script.ops.push_back([name] { shot(name); });
}

// A refusal: the warning the last click showed.
void note_refusal(int32_t warning)
{
    script.ops.push_back([warning] {
        for (const CityWarningSlot &slot : city_warning_slot)
            if (slot.in_use && slot.id == warning) {
                script.refusals_seen.push_back(warning);
                return;
            }
        fail("warning " + std::to_string(warning) + " not shown");
    });
    script.ops.push_back([] { city_warning_layout_reset(); });
}

// The venue's road cells show the 2 x 2 square's paving pictures, flat one-tile pictures like the road's,
// while the archive is loaded (the demo data once lacked them, and the cells showed buildings' pictures).
void check_venue_paving()
{
    script.ops.push_back([] {
        const int32_t paving = sprite_group_first_image(381);
        const ImageRecord *road = sprite_image_record(sprite_group_first_image(540));
        for (int32_t k = 0; k < 4; k++) {
            const ImageRecord *r = sprite_image_record(paving + k);
            if (paving <= 0 || r->width != road->width || r->height != road->height)
                fail("paving picture " + std::to_string(k) + " is no flat tile");
        }
        int32_t paved = 0;
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
            const int32_t id = building_grid[o];
            if (id <= 0 || g_buildings[id].type != BUILD_JUGGLER || !(terrain_grid[o] & TERRAIN_ROAD) ||
                image_grid[o] == sprite_group_first_image(383))
                continue;
            paved++;
            if (image_grid[o] < paving || image_grid[o] >= paving + 4)
                fail("venue cell " + std::to_string(o) + " shows picture " + std::to_string(image_grid[o]));
        }
        if (paved == 0)
            fail("the venue paved no road cell");
    });
}

void build_script()
{
    script = Script{};
    script.ops.push_back([] { new_town_map(); });
    city_shot("town_before", 44, 42);
    choose(5);
    drag(40, 36, 46, 40); // a road with a bend
    drag(43, 37, 43, 43); // a crossing road
    choose(BUILD_HOUSE1);
    drag(44, 42, 47, 42);
    choose(BUILD_WELL);
    click(48, 36);
    choose(7);
    click(35, 49); // the water lift on the north bank
    choose(8);
    drag(35, 48, 35, 43);
    city_shot("town_water_lift", 37, 46);
    choose(82);
    click(45, RIVER_Y);
    choose(BUILD_JUGGLER);
    click(42, 39);
    check_venue_paving();
    choose(BUILD_DIG);
    drag(29, 37, 34, 41);
    // Refusals: funds, a blocked tile, no road, one per city.
    script.ops.push_back([] {
        city_warning_layout_reset();
        city_current().treasury = -5000;
    });
    choose(BUILD_WELL);
    click(50, 36);
    note_refusal(3);
    script.ops.push_back([] { city_current().treasury = 100000; });
    click(52, 36);
    note_refusal(2);
    choose(BUILD_NO_ACCESS);
    click(52, 44);
    note_refusal(66);
    choose(BUILD_MILITARY_ACADEMY);
    click(30, 28);
    script.ops.push_back([] { city_warning_layout_reset(); });
    click(36, 28);
    note_refusal(4);
    // The same refusal five times over: one banner.
    choose(BUILD_WELL);
    for (int32_t k = 0; k < 5; k++)
        click(52, 36);
    script.ops.push_back([] {
        if (city_warnings_in_slots() != std::vector<int32_t>{2})
            fail("five refusals showed " + testing::PrintToString(city_warnings_in_slots()));
        shot("warnings_same_five_times");
        city_warning_layout_reset();
    });
    // A booth aimed at the academy, which is no crossing: its square red, the academy's picture not
    // copied in red.
    // The real clock may pass over a frame's drawing under load: the verdict is read from the first frame
    // that drew the ghost at the tile under the mouse.
    choose(BUILD_JUGGLER);
    hover(31, 29);
    static bool booth_ghost_seen;
    script.ops.push_back([] { booth_ghost_seen = false; });
    for (int32_t k = 0; k < 30; k++)
        script.ops.push_back([] {
            if (booth_ghost_seen || ghost_verdict.grid_offset != construction_tile.grid_offset ||
                ghost_verdict.red + ghost_verdict.green == 0)
                return;
            booth_ghost_seen = true;
            if (ghost_verdict.red != 4 || ghost_verdict.green != 0)
                fail("the booth's ghost over the academy drew " + std::to_string(ghost_verdict.red) +
                     " red and " + std::to_string(ghost_verdict.green) + " green");
            shot("venue_red_ghost");
        });
    script.ops.push_back([] {
        if (!booth_ghost_seen)
            fail("the booth's ghost over the academy was not drawn in 30 frames");
    });
    choose(6);
    drag(50, 44, 55, 45);
    city_shot("town_with_wall", 44, 44);
    script.ops.push_back([] { construction_undo_last(); });
    wait(2);
    city_shot("town_after_undo", 44, 44);
}

// Reed Crossing, the 84 x 84 demo map: its road comes in at the west corner (0, 41), runs east along row
// 41 to column 20, north along column 20 to row 21 and east along row 20; between it and the river (its
// flood plain begins near column 48 at row 30) lies open land with groundwater, a grove west of the road
// (columns 9 to 15, rows 28 to 33) with dunes south of it; across the river a larger grove (columns 56 to 64,
// rows 45 to 54).
void demo_script()
{
    script = Script{};
    script.demo_map = "Reed Crossing";
    script.ops.push_back([] {
        city_current().treasury = 100000;
        settings_record.warnings_enabled = 1;
        // Messages flash instead of popping up: an opened message would take the clicks meant for the city.
        settings_record.message_flash_always = 1;
        debug_free_build = 1;
        build_menu_update_availability();
    });
    city_shot("demo_before", 25, 31);
    choose(5);
    drag(21, 26, 30, 30); // from beside the map's road: east along row 30, north along column 21
    drag(26, 27, 26, 34); // a crossing road
    choose(BUILD_HOUSE1);
    drag(27, 32, 30, 32);
    choose(BUILD_WELL);
    click(28, 27);
    choose(BUILD_JUGGLER);
    click(25, 29);
    choose(BUILD_DIG);
    drag(57, 46, 60, 49); // in the grove across the river
    // The ghost of a small temple: green on open land, red over the grove.
    choose(BUILD_TEMP_RA_SMALL);
    hover(33, 26);
    script.ops.push_back([] { shot("demo_ghost_green"); });
    hover(61, 48);
    script.ops.push_back([] { shot("demo_ghost_red"); });
    // Refusals: funds, a tree, no road, one per city.
    script.ops.push_back([] {
        city_warning_layout_reset();
        city_current().treasury = -5000;
    });
    choose(BUILD_WELL);
    click(29, 27);
    note_refusal(3);
    script.ops.push_back([] { city_current().treasury = 100000; });
    click(12, 34);
    note_refusal(2);
    choose(BUILD_NO_ACCESS);
    click(29, 28);
    note_refusal(66);
    choose(BUILD_MILITARY_ACADEMY);
    click(23, 36);
    script.ops.push_back([] { city_warning_layout_reset(); });
    click(28, 36);
    note_refusal(4);
    city_shot("demo_town", 25, 31);
    choose(6);
    drag(31, 24, 36, 25);
    city_shot("demo_with_wall", 32, 27);
    script.ops.push_back([] { construction_undo_last(); });
    wait(2);
    city_shot("demo_after_undo", 32, 27);
}

// From the main menu through the new-game list: the demo map's row, then the start button; true once
// the city screen shows.
bool demo_map_started()
{
    switch (script.start_step) {
    case 0: // the main menu's new-game button belongs to the mission flow: the window is opened here
        new_game_campaign_mode = 0;
        new_game_list_fill();
        current_screen_id = 61;
        screen_redraw_request = 1;
        script.start_step++;
        return false;
    case 1:
        if (current_screen_id != 61)
            return false;
        for (int32_t row = 0; row < new_game_scenario_list.count; row++) {
            if (script.demo_map == scenario_list_name(row)) {
                button_param1 = row;
                new_game_row_select();
            }
        }
        new_game_start();
        script.start_step++;
        return false;
    default:
        return current_screen_id == 1;
    }
}

void run_script()
{
    if (!script.demo_map.empty())
        plat_clock_advance(100);
    if (!script.started) {
        // Through the title picture to the main menu, then the town or the demo map.
        if (current_screen_id == 60) {
            static int32_t step = 0;
            mouse_input(step++ % 2 == 0 ? PLAT_TEST_MOUSE_DOWN : PLAT_TEST_MOUSE_UP, 320, 240);
        }
        if (current_screen_id != 0 && script.start_step == 0)
            return;
        if (!script.demo_map.empty() && !demo_map_started())
            return;
        script.started = true;
    }
    if (script.next < script.ops.size())
        script.ops[script.next++]();
}

int32_t count_type(int32_t type)
{
    int32_t n = 0;
    for (const Building &b : g_buildings)
        n += b.state != BUILDING_STATE_FREE && b.type == type;
    return n;
}

// Plots and the houses that grew on them.
int32_t count_houses()
{
    int32_t n = 0;
    for (const Building &b : g_buildings)
        n += b.state != BUILDING_STATE_FREE && b.type >= BUILD_HOUSE1 && b.type <= BUILD_HOUSE20;
    return n;
}

} // namespace

TEST_F(ConstructionRunTest, APlayerBuildsATownWithTheMouseAndUndoesTheWall)
{
    build_script();
    app_frame_hook = run_script;
    EXPECT_EQ(app_main(static_cast<int32_t>(script.ops.size()) + 120), 0);
    app_frame_hook = nullptr;
    EXPECT_EQ(script.next, script.ops.size()) << "the script ran to its end";
    EXPECT_TRUE(script.failures.empty()) << testing::PrintToString(script.failures);

    auto terrain = [](int32_t x, int32_t y) { return terrain_grid[map_grid_offset(x, y)]; };
    // The road with its bend: west along row 40, then north along column 40.
    for (int32_t x = 40; x <= 46; x++)
        EXPECT_NE(terrain(x, 40) & TERRAIN_ROAD, 0u) << x;
    for (int32_t y = 36; y <= 40; y++)
        EXPECT_NE(terrain(40, y) & TERRAIN_ROAD, 0u) << y;
    EXPECT_EQ(count_type(BUILD_HOUSE1), 4);
    EXPECT_EQ(count_type(BUILD_WELL), 1);
    EXPECT_EQ(count_type(BUILD_WATERLIFT), 1);
    for (int32_t y = 43; y <= 48; y++)
        EXPECT_NE(terrain(35, y) & TERRAIN_CANAL, 0u) << "canal " << y;
    EXPECT_NE(bridge_grid[map_grid_offset(45, RIVER_Y)], 0);
    EXPECT_NE(bridge_grid[map_grid_offset(45, RIVER_Y + 1)], 0);
    EXPECT_EQ(count_type(BUILD_JUGGLER), 1) << "a venue on the junction";
    EXPECT_NE(terrain(43, 40) & TERRAIN_ROAD, 0u) << "the junction stays road under the venue";
    for (int32_t y = 38; y <= 40; y++)
        for (int32_t x = 30; x <= 33; x++)
            EXPECT_EQ(terrain(x, y) & TERRAIN_TREES, 0u) << "cleared " << x << "," << y;
    EXPECT_EQ(script.refusals_seen, (std::vector<int32_t>{3, 2, 66, 4}));
    EXPECT_EQ(count_type(BUILD_MILITARY_ACADEMY), 1);
    for (int32_t x = 50; x <= 55; x++)
        EXPECT_EQ(terrain(x, 44) & TERRAIN_WALL, 0u) << "the undo took the wall away";
    EXPECT_EQ(undo_possible, 0);
}

TEST_F(ConstructionRunTest, APlayerBuildsOnADemoMapStartedFromTheNewGameList)
{
    demo_script();
    app_frame_hook = run_script;
    plat_clock_manual(true);
    EXPECT_EQ(app_main(static_cast<int32_t>(script.ops.size()) + 160), 0);
    plat_clock_manual(false);
    app_frame_hook = nullptr;
    EXPECT_EQ(script.next, script.ops.size()) << "the script ran to its end";
    EXPECT_TRUE(script.failures.empty()) << testing::PrintToString(script.failures);
    EXPECT_STREQ(chosen_map_name, "Reed Crossing");
    EXPECT_EQ(map_view_record.map_width, 84);

    auto terrain = [](int32_t x, int32_t y) { return terrain_grid[map_grid_offset(x, y)]; };
    // The road with its bend, joined to the map's road at column 20, and the crossing road.
    for (int32_t x = 21; x <= 30; x++)
        EXPECT_NE(terrain(x, 30) & TERRAIN_ROAD, 0u) << x;
    for (int32_t y = 26; y <= 30; y++)
        EXPECT_NE(terrain(21, y) & TERRAIN_ROAD, 0u) << y;
    for (int32_t y = 27; y <= 34; y++)
        EXPECT_NE(terrain(26, y) & TERRAIN_ROAD, 0u) << "crossing " << y;
    EXPECT_EQ(count_houses(), 4);
    EXPECT_EQ(count_type(BUILD_WELL), 1);
    EXPECT_EQ(count_type(BUILD_JUGGLER), 1) << "a venue on the junction";
    EXPECT_NE(terrain(26, 30) & TERRAIN_ROAD, 0u) << "the junction stays road under the venue";
    for (int32_t y = 46; y <= 49; y++)
        for (int32_t x = 57; x <= 60; x++)
            EXPECT_EQ(terrain(x, y) & TERRAIN_TREES, 0u) << "cleared " << x << "," << y;
    EXPECT_NE(terrain(61, 47) & TERRAIN_TREES, 0u) << "the grove beyond the clearing stands";
    EXPECT_EQ(script.refusals_seen, (std::vector<int32_t>{3, 2, 66, 4}));
    EXPECT_EQ(count_type(BUILD_MILITARY_ACADEMY), 1);
    for (int32_t y = 24; y <= 25; y++)
        for (int32_t x = 31; x <= 36; x++)
            EXPECT_EQ(terrain(x, y) & TERRAIN_WALL, 0u) << "the undo took the wall away";
    EXPECT_EQ(undo_possible, 0);
}
