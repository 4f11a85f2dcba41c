// The whole program on a fresh demo tree, played as a new player would through the window's messages:
// title, main menu, a new player, the first period and the briefing of the first campaign mission; a town
// built with the build menu and the mouse; a saved game and its load; the year's flood over the farms;
// caravans on the open land route; an invasion; the victory and the briefing of the second mission, which
// is played on to its own city. The player waits at the highest speed: while a wait runs, each frame runs
// whole game days. With MERVASK_TEST_SHOTS naming a folder, each stage is written there as a BMP.
#include "app/app_main.h"
#include "app/display_state.h"
#include "app/game_tick.h"
#include "app/screen_dispatch.h"
#include "core/file_io.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission.h"
#include "scenario/mission_flow.h"
#include "screens/file_dialog.h"
#include "screens/menu_bars.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/mission_goals.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

struct Point {
    int32_t x;
    int32_t y;
};

// A step runs when its frame comes; it returns false to be tried again on the next frame.
using Step = std::function<bool()>;

struct CampaignRun {
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<int32_t> screens;
    std::vector<std::string> failures;
    std::vector<std::string> notes;
};
CampaignRun run;

int32_t ox()
{
    return (display_state.width - 640) / 2;
}

int32_t oy()
{
    return (display_state.height - 480) / 2;
}

void frame()
{
    plat_clock_advance(100);
    if (run.screens.empty() || run.screens.back() != current_screen_id)
        run.screens.push_back(current_screen_id);
    if (run.next < run.steps.size() && run.steps[run.next]())
        run.next++;
}

void fail(const std::string &what)
{
    run.failures.push_back(what);
}

void step(const Step &s)
{
    run.steps.push_back(s);
}

void act(const std::function<void()> &what)
{
    step([what] {
        what();
        return true;
    });
}

void frames(int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        step([] { return true; });
}

void mouse(int32_t type, Point p, int32_t button = 1)
{
    game_to_window(p.x, p.y);
    plat_test_inject(PlatTestInput{type, button, p.x, p.y, false, false, false, nullptr});
}

// A click holds the button down for two frames; the pointer rests over the control a frame first.
void click(
    const std::function<Point()> &where, const std::function<void()> &while_held = [] {})
{
    step([where] {
        mouse(PLAT_TEST_MOUSE_MOVE, where());
        return true;
    });
    step([where] {
        mouse(PLAT_TEST_MOUSE_DOWN, where());
        return true;
    });
    step([while_held] {
        while_held();
        return true;
    });
    step([where] {
        mouse(PLAT_TEST_MOUSE_UP, where());
        return true;
    });
}

void click_at(
    int32_t x, int32_t y, const std::function<void()> &while_held = [] {})
{
    click([x, y] { return Point{ox() + x, oy() + y}; }, while_held);
}

void right_click_at(int32_t x, int32_t y)
{
    for (int32_t type : {PLAT_TEST_MOUSE_DOWN, PLAT_TEST_MOUSE_UP})
        step([type, x, y] {
            mouse(type, Point{ox() + x, oy() + y}, 3);
            return true;
        });
}

void wait_screen(int32_t screen)
{
    step([screen] { return current_screen_id == screen; });
    frames(1);
}

void picture(const char *name)
{
    act([name] { shot(name); });
}

void type(const char *text)
{
    act([text] { plat_test_inject(PlatTestInput{PLAT_TEST_TEXT, 0, 0, 0, false, false, false, text}); });
    frames(1);
}

void clear_field()
{
    for (int i = 0; i < 40; i++)
        act([] {
            plat_test_inject(PlatTestInput{PLAT_TEST_KEY_DOWN, 42, 0, 0, false, false, false, nullptr});
            plat_test_inject(PlatTestInput{PLAT_TEST_KEY_UP, 42, 0, 0, false, false, false, nullptr});
        });
}

// The player waits at the highest speed: each frame runs whole days until the condition holds (checked
// after every day), at most max_days; a wait that runs out is a failure.
void wait_until(const char *what, const std::function<bool()> &done, int32_t max_days)
{
    auto days = std::make_shared<int32_t>(0);
    step([=] {
        for (int32_t d = 0; d < 8; d++) {
            if (done())
                return true;
            if (current_screen_id != 1)
                return false; // a window over the city: the script deals with it first
            if (++*days > max_days) {
                fail(std::string("waited in vain for ") + what);
                return true;
            }
            // The game stops as soon as a window opens over the city (the victory window does).
            for (int32_t t = 0; t < GAME_TICKS_PER_DAY && current_screen_id == 1; t++)
                game_tick();
        }
        return false;
    });
}

// ---- building through the build menu and the mouse ----------------------------------------------------

// Categories whose items are tool numbers or monument slots rather than build types.
bool editor_or_monument_category(int32_t category)
{
    return category == 0 || (category >= 13 && category <= 19) || category == 26 || category == 27 ||
           category == 28;
}

// Chooses a build type through the build menu's own selection, as a row of its list does; only items the
// mission offers can be chosen.
void choose(int32_t type)
{
    act([type] {
        for (int32_t category = 0; category < BUILD_MENU_CATEGORIES; category++)
            for (int32_t i = 0; i < BUILD_MENU_ITEMS && build_menu_items[category][i] > 0; i++)
                if (build_menu_items[category][i] == type && !editor_or_monument_category(category)) {
                    if (!build_menu_available[category][i])
                        continue;
                    build_menu_category = category;
                    button_param1 = i + 1;
                    build_menu_select_item();
                    if (construction_type != type)
                        fail("the menu did not choose " + std::to_string(type));
                    return;
                }
        fail("the mission offers no " + std::to_string(type));
    });
}

void city_mouse(int32_t type, int32_t x, int32_t y)
{
    city_mouse_input(type, 1, x, y);
}

// Press over tile (x0, y0), hold, move to (x1, y1) while held, release there.
void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    auto start = std::make_shared<Point>();
    auto end = std::make_shared<Point>();
    act([=] { city_camera_on((x0 + x1) / 2, (y0 + y1) / 2); });
    frames(1);
    act([=] {
        if (!city_screen_point(x0, y0, start->x, start->y) || !city_screen_point(x1, y1, end->x, end->y)) {
            fail("tile off screen at " + std::to_string(x0) + "," + std::to_string(y0));
            return;
        }
        city_mouse(PLAT_TEST_MOUSE_MOVE, start->x, start->y);
        city_mouse(PLAT_TEST_MOUSE_DOWN, start->x, start->y);
    });
    frames(2);
    act([=] { city_mouse(PLAT_TEST_MOUSE_MOVE, end->x, end->y); });
    frames(2);
    act([=] { city_mouse(PLAT_TEST_MOUSE_UP, end->x, end->y); });
    frames(2);
}

// A placement by drag; a long one is made as several drags of at most eight columns, so that both ends
// of each stay on the screen.
void place(int32_t type, int32_t x0, int32_t y0, int32_t x1 = -1, int32_t y1 = -1)
{
    if (x1 < 0) {
        x1 = x0;
        y1 = y0;
    }
    choose(type);
    const int32_t step_x = type == 5 ? 7 : 8; // road pieces share their end tiles
    for (int32_t x = x0; x <= x1; x += step_x) {
        drag(x, y0, std::min(x1, x + 7), y1);
        if (x + 7 >= x1)
            break;
    }
}

// A right click over the city puts the chosen building down: no ghost follows the mouse any more.
void stop_building()
{
    for (int32_t type : {PLAT_TEST_MOUSE_DOWN, PLAT_TEST_MOUSE_UP}) {
        act([type] { city_mouse_input(type, 3, 200, 300); });
        frames(1);
    }
    act([] {
        if (construction_type != 0)
            fail("the right click kept the building chosen");
    });
}

void city_picture(const char *name, int32_t x, int32_t y)
{
    act([=] { city_camera_on(x, y); });
    frames(3);
    picture(name);
}

// ---- the way in -----------------------------------------------------------------------------------

// Title, main menu, a new player, the continue menu, the first period and its briefing.
void road_to_the_first_briefing()
{
    // City messages flash in the message list instead of opening over the city, so a message never takes
    // the script's clicks.
    act([] { settings_record.message_flash_always = 1; });
    wait_screen(60);
    click_at(320, 240);
    wait_screen(0);
    picture("campaign_01_main_menu");
    click_at(192 + 128, 100 + 12); // a new player: the player list is empty
    wait_screen(54);
    type("Nebet");
    click_at(464 + 13, 249 + 13);
    wait_screen(48);
    click_at(208 + 112, 128 + 12); // no last game yet: the campaign's periods
    wait_screen(SCREEN_PERIOD_SELECT);
    click_at(48 + 120, 112 + 15); // the first period
    click_at(560 + 13, 410 + 13);
    wait_screen(SCREEN_BRIEFING);
    picture("campaign_02_briefing");
}

void start_from_briefing()
{
    click([] { return Point{briefing_origin_x + 564 + 13, briefing_origin_y + 410 + 13}; });
    wait_screen(1);
    frames(5);
}

class CampaignRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        std::filesystem::remove_all(folder_ / "smk");
        run = CampaignRun{};
    }
    void TearDown() override
    {
        app_frame_hook = nullptr;
        plat_clock_manual(false);
        construction_type = 0;
        current_screen_id = 0;
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
    static void play(int32_t frame_limit)
    {
        plat_clock_manual(true);
        app_frame_hook = frame;
        EXPECT_EQ(app_main(frame_limit), 0);
        app_frame_hook = nullptr;
        plat_clock_manual(false);
    }
};

// The first live figure of a type range at least five tiles inside the map (where the camera can centre
// on it); 0 none.
int32_t first_figure(int32_t type_first, int32_t type_last)
{
    const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_ALIVE && f.type >= type_first && f.type <= type_last && f.tile_x >= 5 &&
            f.tile_y >= 5 && f.tile_x < w - 5 && f.tile_y < h - 5)
            return id;
    }
    return 0;
}

void figure_picture(const char *name, int32_t type_first, int32_t type_last)
{
    act([=] {
        if (const int32_t id = first_figure(type_first, type_last))
            city_camera_on(figure_array[id].tile_x, figure_array[id].tile_y);
    });
    frames(3);
    picture(name);
}

// The File menu's entry k: the menu opens with a click on its title, the entry takes the second click.
void file_menu(int32_t k)
{
    click([] { return Point{menu_bar_game[0].x_start + 4, 10}; });
    click([k] { return Point{menu_bar_game[0].x_start + 20, 6 + game_menu_file[k].y_offset + 36}; });
}

struct Seen {
    int32_t mission_at_city = -1;
    int32_t buildings_saved = -1;
    int32_t days_saved = -1;
    int32_t buildings_loaded = -1;
    int32_t days_loaded = -1;
    int32_t caravans = 0;
    int32_t enemies = 0;
    int32_t population_at_win = 0;
    int32_t mission_after_win = -1;
    int32_t second_city_buildings = 0;
    std::string second_map;
    bool route_open = false;
};
Seen seen;

int32_t buildings_in_use()
{
    int32_t n = 0;
    for (const Building &b : g_buildings)
        n += b.state != BUILDING_STATE_FREE;
    return n;
}

// Reed Crossing, the first mission's map: the map's road comes in along row 41 and runs north up column
// 20; between it and the river lies groundwater land with a meadow at columns 39..44, rows 27..32; the
// river's flood plain on this bank is a strip three tiles wide, at columns 51..53 by row 29.
void first_town()
{
    place(5, 21, 26, 50, 26); // the first street, east from the map's road
    place(BUILD_HOUSE1, 22, 27, 36, 28);
    for (int32_t x = 23; x <= 35; x += 4)
        place(BUILD_WELL, x, 29);
    place(BUILD_WAREHOUSE, 23, 23);
    place(BUILD_TEMP_OSIRIS_SMALL, 27, 23);
    place(BUILD_WHEAT_FARM, 41, 27);    // on the meadow
    place(BUILD_PEASANT_HOUSE, 46, 27); // the work camp
    place(BUILD_WHEAT_FARM, 48, 27);    // reaching onto the flood plain
}

void second_town()
{
    place(5, 21, 33, 48, 33);
    place(BUILD_HOUSE1, 22, 31, 38, 32);
    place(BUILD_HOUSE1, 22, 34, 46, 35);
    for (int32_t x = 24; x <= 44; x += 4)
        place(BUILD_WELL, x, 36);
}

TEST_F(CampaignRunTest, ANewPlayerWinsTheFirstMissionAndBeginsTheSecond)
{
    seen = Seen{};
    road_to_the_first_briefing();
    start_from_briefing();
    act([] {
        seen.mission_at_city = settings_record.campaign_mission;
        for (const TradeCity &c : trade_cities)
            seen.route_open = seen.route_open || (c.in_use && c.route_open);
    });
    first_town();
    stop_building();
    frames(10);
    city_picture("campaign_03_building", 33, 27);
    // Saved from the File menu; the city runs on a month; then the save is loaded back.
    file_menu(3);
    wait_screen(SCREEN_FILE_DIALOG);
    clear_field();
    type("First town");
    click_at(392 + 17, 335 + 17, [] {
        seen.buildings_saved = buildings_in_use();
        seen.days_saved = game_total_days;
    });
    wait_screen(1);
    picture("campaign_04_saved");
    wait_until(
        "a month", [] { return game_total_days >= seen.days_saved + GAME_DAYS_PER_MONTH; }, 40);
    file_menu(2);
    wait_screen(SCREEN_FILE_DIALOG);
    click_at(160 + 60, 128 + 8); // the first row
    click_at(392 + 17, 335 + 17, [] {
        seen.buildings_loaded = buildings_in_use();
        seen.days_loaded = game_total_days;
    });
    wait_screen(1);
    picture("campaign_05_loaded");
    // The flood over the flood-plain farm.
    wait_until(
        "the flood's high water", [] { return flood_phase() == FLOOD_PHASE_HIGH_WATER; }, 400);
    city_picture("campaign_06_flood", 48, 30);
    // A caravan on the open land route.
    wait_until(
        "a caravan", [] { return first_figure(FIG_CARAVAN, FIG_CARAVAN) != 0; }, 300);
    act([] { seen.caravans++; });
    figure_picture("campaign_07_trade", FIG_CARAVAN, FIG_CARAVAN);
    // The raid.
    wait_until(
        "the raid", [] { return first_figure(FIG_ENEMY_MISS, FIG_ENEMY_ELEPHANT) != 0; }, 500);
    act([] { seen.enemies = city_current().enemy_soldiers; });
    figure_picture("campaign_08_invasion", FIG_ENEMY_MISS, FIG_ENEMY_ELEPHANT);
    // The town grows to the mission's goal.
    second_town();
    stop_building();
    wait_until(
        "the victory", [] { return current_screen_id == SCREEN_VICTORY_WINDOW; }, 2000);
    step([] { return current_screen_id == SCREEN_VICTORY_WINDOW; });
    frames(1);
    act([] { seen.population_at_win = city_current().population; });
    picture("campaign_09_victory");
    click([] { return Point{mission_result_panel_x + 100, mission_result_panel_y + 120}; });
    wait_screen(SCREEN_MISSION_RESULT);
    picture("campaign_10_result");
    right_click_at(320, 240);
    wait_screen(SCREEN_BRIEFING);
    act([] { seen.mission_after_win = settings_record.campaign_mission; });
    picture("campaign_11_next_briefing");
    start_from_briefing();
    // River Bend: the map's road runs up column 34; a street east from it and a row of plots.
    place(5, 35, 50, 42, 50);
    place(BUILD_HOUSE1, 35, 51, 42, 51);
    stop_building();
    frames(10);
    act([] {
        seen.second_city_buildings = buildings_in_use();
        seen.second_map = scenario_record.name;
    });
    picture("campaign_12_second_city");

    play(6000);
    EXPECT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << testing::PrintToString(run.screens);
    EXPECT_TRUE(run.failures.empty()) << testing::PrintToString(run.failures);
    EXPECT_EQ(seen.mission_at_city, 0);
    EXPECT_TRUE(seen.route_open) << "the first mission's land partner trades from the start";
    EXPECT_GT(seen.buildings_saved, 0);
    EXPECT_EQ(seen.buildings_loaded, seen.buildings_saved) << "the load brought the saved town back";
    EXPECT_EQ(seen.days_loaded, seen.days_saved);
    EXPECT_GT(seen.caravans, 0);
    EXPECT_GT(seen.enemies, 0);
    EXPECT_GE(seen.population_at_win, 500);
    EXPECT_EQ(seen.mission_after_win, 1);
    EXPECT_EQ(seen.second_map, "River Bend");
    EXPECT_GT(seen.second_city_buildings, 0) << "the player built in the second city";
    EXPECT_EQ(campaign_record.links[0].won, 1);
}

} // namespace
