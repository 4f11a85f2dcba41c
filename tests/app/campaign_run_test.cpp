// The whole program on a fresh demo tree, played as a new player would through the window's messages:
// title, main menu, a new player, the first period and the briefing of the first campaign mission; a town
// built with the build menu and the mouse; a saved game and its load; the year's flood over the farms; an
// import opened with the open land partner and its caravans coming to the storage yard; the victory and
// the briefing of the second mission. The second mission is played the same way on its larger
// map, with its own flood and caravans, to its victory, the campaign's choice map and the briefing of the
// mission chosen there. Newcomers play both missions by mouse alone, doing what their words say. Once the
// welcome of the first mission is closed, the first right click on a house opens its information window.
// The player waits at the highest speed: while a wait runs, each frame runs whole game days. With
// MERVASK_TEST_SHOTS naming a folder, each stage is written there as a BMP.
#include "app/app_main.h"
#include "app/game_tick.h"
#include "app/screen_dispatch.h"
#include "buildinginfo/building_info.h"
#include "cityview/city_frame.h"
#include "cityview/construction_ghost.h"
#include "cityview/minimap.h"
#include "cityview/view_hotkeys.h"
#include "core/file_io.h"
#include "core/text_files.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "map/map_destinations.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_message_record.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/mission.h"
#include "scenario/mission_flow.h"
#include "scenario/mission_start.h"
#include "scenario/trade_routes.h"
#include "scenario/trade_settings.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_religion.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "screens/dialogs.h"
#include "screens/file_dialog.h"
#include "screens/menu_bars.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "sim/farm.h"
#include "sim/fire.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/house_model.h"
#include "sim/mission_goals.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_text_marks.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/goods_town.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_campaign.h"
#include "tools/demo_maps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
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
    // A newcomer's run: every message that opens over the city is read and closed with a right click,
    // every screen shown is checked for placeholders, and the camera moves by clicks on the minimap.
    bool newcomer = false;
    std::vector<int32_t> messages_read;
    std::set<std::string> screens_checked;
    bool marked_written = false; // the demo text file with its placeholders marked, in this run's folder
    int32_t closing = 0;         // frames of the right click that closes a message, still to come
    // Steps made while a step runs (see later): they run next.
    std::vector<Step> *making = nullptr;
    std::vector<Step> made;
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

void fail(const std::string &what);
bool newcomer_reads();

void frame()
{
    plat_clock_advance(100);
    if (run.screens.empty() || run.screens.back() != current_screen_id)
        run.screens.push_back(current_screen_id);
    if (run.newcomer && newcomer_reads())
        return;
    if (run.next < run.steps.size() && run.steps[run.next]()) {
        run.next++;
        run.steps.insert(run.steps.begin() + static_cast<ptrdiff_t>(run.next), run.made.begin(),
                         run.made.end());
        run.made.clear();
    }
}

void fail(const std::string &what)
{
    run.failures.push_back(what);
}

void step(const Step &s)
{
    (run.making ? *run.making : run.steps).push_back(s);
}

// Steps that depend on what the run has come to: script makes them when this step's frame comes, and
// they run next.
void later(const std::function<void()> &script)
{
    step([script] {
        std::vector<Step> made;
        run.making = &made;
        script();
        run.making = nullptr;
        run.made = std::move(made);
        return true;
    });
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

// ---- what a newcomer's eyes check ------------------------------------------------------------------

constexpr const char *DEMO_TEXT = "Mervask_Text.eng";
constexpr const char *MARKED_TEXT = "marked_text.eng";
constexpr const char *DEMO_MESSAGES = "Mervask_MM.eng";

std::vector<uint16_t> screen_now_drawn(const char *text_file)
{
    if (text_files_load(text_file, DEMO_MESSAGES) != 1)
        fail(std::string("could not load ") + text_file);
    const uint8_t id = current_screen_id;
    screen_draw_background(1);
    current_screen_id = id;
    screen_draw_foreground();
    const DisplayState &d = display_state;
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < d.height; y++) {
        const uint16_t *row = d.pixels + static_cast<ptrdiff_t>(y) * (d.pitch / 2);
        pixels.insert(pixels.end(), row, row + d.width);
    }
    return pixels;
}

// The screen shown now, drawn with the demo texts and with the demo text file's placeholders marked: a
// screen that comes out different shows a placeholder. A screen checked once under a name is not
// checked again.
void check_screen_texts(const std::string &where)
{
    if (!display_state.pixels || !run.screens_checked.insert(where).second)
        return;
    if (!run.marked_written) {
        const DemoTextGroups groups = demo_text_groups();
        write_text_file(MARKED_TEXT, marked(groups, placeholder_entries(groups)));
        run.marked_written = true;
    }
    const std::vector<uint16_t> plain = screen_now_drawn(DEMO_TEXT);
    const std::vector<uint16_t> with_marks = screen_now_drawn(MARKED_TEXT);
    const std::vector<uint16_t> again = screen_now_drawn(DEMO_TEXT);
    if (plain != again)
        run.notes.push_back(where + " is not drawn the same twice: its texts were not compared");
    else if (plain != with_marks)
        fail(where + " shows a placeholder of the demo text file");
    else
        shot(("newcomer_" + where).c_str());
}

// A message that opened over the city: read (its words checked: a template without words, or a phrase
// that repeats its key, fails the run) and closed with a right click, as a newcomer closes it. True while
// the reading takes the frame.
bool newcomer_reads()
{
    if (run.closing > 0) {
        mouse(run.closing == 2 ? PLAT_TEST_MOUSE_DOWN : PLAT_TEST_MOUSE_UP, Point{ox() + 320, oy() + 240}, 3);
        run.closing--;
        return true;
    }
    const std::string screen = "screen_" + std::to_string(current_screen_id);
    if (current_screen_id != MESSAGE_DIALOG_SCREEN) {
        check_screen_texts(screen);
        return false;
    }
    const int32_t id = message_dialog.message;
    run.messages_read.push_back(id);
    const std::string title = message_title(id), body = message_body(id);
    if (title == message_placeholder_title(id) || body == message_placeholder_body(id))
        fail("message " + std::to_string(id) + " has no words");
    if (body.find(" title.") != std::string::npos || body.find("_") != std::string::npos)
        fail("message " + std::to_string(id) + " shows a phrase key: " + body);
    check_screen_texts("message_" + std::to_string(id));
    run.closing = 2;
    return true;
}

// A click holds the button down for two frames; the pointer rests over the control a frame first. The
// point is found when the pointer moves there and stays put while the button is down, though what the press
// opens may move the control.
void click(
    const std::function<Point()> &where, const std::function<void()> &while_held = [] {})
{
    const auto at = std::make_shared<Point>();
    step([where, at] {
        *at = where();
        mouse(PLAT_TEST_MOUSE_MOVE, *at);
        return true;
    });
    step([at] {
        mouse(PLAT_TEST_MOUSE_DOWN, *at);
        return true;
    });
    step([while_held] {
        while_held();
        return true;
    });
    step([at] {
        mouse(PLAT_TEST_MOUSE_UP, *at);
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

// The minimap point that shows tile (x, y); (-1, -1) when the minimap shows it nowhere.
Point minimap_point(int32_t x, int32_t y)
{
    const CityViewGeometry &g = city_view_geometry;
    const int32_t wanted = map_grid_offset(x, y);
    for (int32_t py = g.minimap_y; py < g.minimap_y + g.minimap_height; py++)
        for (int32_t px = g.minimap_x; px < g.minimap_x + g.minimap_width; px++)
            if (minimap_tile_at_point(px, py, SIDE_PANEL_MINIMAP_CELLS, SIDE_PANEL_MINIMAP_ROWS) == wanted)
                return {px, py};
    return {-1, -1};
}

// The camera on tile (x, y): a newcomer clicks the minimap there, the other runs put it there.
void look_at(int32_t x, int32_t y)
{
    if (!run.newcomer) {
        act([=] { city_camera_on(x, y); });
        frames(1);
        return;
    }
    click([=] {
        const Point p = minimap_point(x, y);
        if (p.x < 0)
            fail("the minimap shows no tile " + std::to_string(x) + "," + std::to_string(y));
        return p;
    });
    frames(2);
}

// Press over tile (x0, y0), hold, move to (x1, y1) while held, release there, in the view as it is: a
// tile the view does not show fails the run.
void drag_in_view(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    auto start = std::make_shared<Point>();
    auto end = std::make_shared<Point>();
    act([=] {
        if (!city_screen_point(x0, y0, start->x, start->y) || !city_screen_point(x1, y1, end->x, end->y)) {
            fail("the view does not show " + std::to_string(x0) + "," + std::to_string(y0) + " and " +
                 std::to_string(x1) + "," + std::to_string(y1));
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

// The same with the camera first on the middle of the two tiles.
void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    look_at((x0 + x1) / 2, (y0 + y1) / 2);
    drag_in_view(x0, y0, x1, y1);
}

// A placement by drag; a long one is made as several drags of at most eight columns, so that both ends
// of each stay on the screen.
void lay(int32_t type, int32_t x0, int32_t y0, int32_t x1 = -1, int32_t y1 = -1)
{
    if (x1 < 0) {
        x1 = x0;
        y1 = y0;
    }
    const int32_t step_x = type == 5 ? 7 : 8; // road pieces share their end tiles
    for (int32_t x = x0; x <= x1; x += step_x) {
        drag(x, y0, std::min(x1, x + 7), y1);
        if (x + 7 >= x1)
            break;
    }
}

void place(int32_t type, int32_t x0, int32_t y0, int32_t x1 = -1, int32_t y1 = -1)
{
    choose(type);
    lay(type, x0, y0, x1, y1);
}

// The open list's first row lies this far below the list's top (pixels); rows are 24 pixels apart.
constexpr int32_t LIST_FIRST_ROW = 110;
constexpr int32_t LIST_ROW_PITCH = 24;

// The middle of the side panel's build button that opens the category.
Point category_button_point(int32_t category)
{
    for (int32_t k = 0; k < BUILD_MENU_BUTTONS; k++)
        if (build_menu_button_categories[k] == category) {
            const SpriteButton &b = build_category_buttons[k];
            return {side_panel_x + b.x + b.width / 2, SIDE_PANEL_Y + b.y + b.height / 2};
        }
    fail("no build button opens category " + std::to_string(category));
    return {-1, -1};
}

// A point on the open list's row that names the item, as the list shows its offered items in order.
Point list_row_point(int32_t item)
{
    const int32_t category = build_menu_category;
    int32_t row = 0;
    for (int32_t i = build_menu_next_enabled(category, -1); i >= 0;
         i = build_menu_next_enabled(category, i)) {
        if (build_menu_items[category][i] == item) {
            const BuildListRows at = build_menu_list_rows(category);
            return {at.x + std::min(at.width / 2, 60),
                    build_menu_layout[0] + LIST_FIRST_ROW + LIST_ROW_PITCH * row + LIST_ROW_PITCH / 3};
        }
        row++;
    }
    fail("the list of category " + std::to_string(category) + " offers no " + std::to_string(item));
    return {-1, -1};
}

// A message that opens while a click is under way takes the click (the reader closes the message): the
// newcomer then clicks again, as a player would, up to this many times.
constexpr int32_t CLICK_TRIES = 4;
constexpr int32_t SCREEN_BUILD_LIST = 6;

// A build type chosen by mouse alone: the side panel's build button of the category, then the row of
// each list on the way (a group's row opens its own list).
void pick_tries(int32_t type, int32_t category, const std::vector<int32_t> &rows, int32_t tries)
{
    click([category] { return category_button_point(category); });
    frames(2);
    for (int32_t item : rows) {
        click([item] { return list_row_point(item); });
        frames(2);
    }
    later([=] {
        if (construction_type == type)
            return;
        if (tries <= 1) {
            fail("the menu did not choose " + std::to_string(type));
            return;
        }
        // Whatever the lost click left open is closed first.
        if (current_screen_id == SCREEN_BUILD_LIST)
            right_click_at(320, 240);
        frames(2);
        pick_tries(type, category, rows, tries - 1);
    });
}

void pick(int32_t type, int32_t category, std::initializer_list<int32_t> rows = {})
{
    pick_tries(type, category, rows, run.newcomer ? CLICK_TRIES : 1);
}

// Build menu categories of the side panel's buttons.
constexpr int32_t CATEGORY_HOUSING = 1, CATEGORY_ROAD = 3, CATEGORY_FOOD = 4, CATEGORY_WATER = 5,
                  CATEGORY_RELIGION = 6, CATEGORY_GOVERNMENT = 9, CATEGORY_INDUSTRY = 10,
                  CATEGORY_STORAGE_AND_MARKETS = 12;
constexpr int32_t FARMS_GROUP = 2; // the food list's row that opens the farms

void build(int32_t type, int32_t category, std::initializer_list<int32_t> rows, int32_t x0, int32_t y0,
           int32_t x1 = -1, int32_t y1 = -1)
{
    pick(type, category, rows);
    lay(type, x0, y0, x1, y1);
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
    if (!run.newcomer)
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

// Whether the view shows the figure well once the camera is put on it: four half-tile rows clear of the
// view's top (under the menu bar and the hint strip) and bottom. The camera stops at the map's edge rows,
// so a figure on the map's outermost rows (where the trade routes come in) stays hidden at the top.
bool shown_in_view(const Figure &f)
{
    const CityViewGeometry &g = city_view_geometry;
    return city_view_find_grid_offset(map_grid_offset(f.tile_x, f.tile_y)) &&
           search_result_tile.y >= g.camera_row + 4 && search_result_tile.y <= g.camera_row + g.rows - 4 &&
           search_result_tile.x >= g.camera_column && search_result_tile.x < g.camera_column + g.columns;
}

// The first live figure of a type range, one that the view shows well with the camera on it when shown
// is set; 0 none. The camera is left where it was.
int32_t first_figure(int32_t type_first, int32_t type_last, bool shown = true)
{
    const int32_t camera_x = map_view_record.camera_x, camera_y = map_view_record.camera_y;
    const int32_t column = city_view_geometry.camera_column, row = city_view_geometry.camera_row;
    int32_t found = 0;
    for (int32_t id = 1; id < MAX_FIGURES && !found; id++) {
        const Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_ALIVE || f.type < type_first || f.type > type_last)
            continue;
        city_camera_on(f.tile_x, f.tile_y);
        if (!shown || shown_in_view(f))
            found = id;
    }
    map_view_record.camera_x = camera_x;
    map_view_record.camera_y = camera_y;
    city_view_geometry.camera_column = column;
    city_view_geometry.camera_row = row;
    return found;
}

// The camera on a figure that the view shows well, else (when none is) on the first of the range with a
// note in the run's log; with must_show, a figure not shown fails the run.
void figure_picture(const char *name, int32_t type_first, int32_t type_last, bool must_show = true)
{
    act([=] {
        int32_t id = first_figure(type_first, type_last);
        if (!id && !must_show)
            id = first_figure(type_first, type_last, false);
        if (!id) {
            fail(std::string("no figure to show in ") + name);
            return;
        }
        const Figure &f = figure_array[id];
        city_camera_on(f.tile_x, f.tile_y);
        if (!shown_in_view(f)) {
            const std::string what = std::string(name) + ": figure " + std::to_string(f.type) + " at " +
                                     std::to_string(f.tile_x) + "," + std::to_string(f.tile_y) +
                                     " lies beyond the rows the view can show";
            if (must_show)
                fail(what);
            else
                run.notes.push_back(what);
        }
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

// What the script saw of one mission.
struct MissionSeen {
    int32_t mission_at_city = -1;
    int32_t buildings_saved = -1;
    int32_t days_saved = -1;
    int32_t buildings_loaded = -1;
    int32_t days_loaded = -1;
    int32_t caravans = 0;
    int32_t events = -1;
    int32_t population_at_win = 0;
    int32_t population_goal = 0;
    int32_t rating_goals[4] = {}; // -1 where the mission asks for none
    int32_t ratings_at_win[4] = {};
    int32_t mission_after_win = -1;
    std::string map;
    bool route_open = false;
    int32_t year_flood = 0, year_caravan = 0, year_win = 0;
};
struct Seen {
    MissionSeen first, second;
    int32_t chosen_mission = -1;
};
Seen seen;

int32_t buildings_in_use()
{
    int32_t n = 0;
    for (const Building &b : g_buildings)
        n += b.state != BUILDING_STATE_FREE;
    return n;
}

// The game date and the city's figures at a stage, for the run's log.
void note(const char *stage, int32_t *year = nullptr)
{
    act([stage, year] {
        const CityRecord &c = city_current();
        if (year)
            *year = game_year - scenario_record.start_year;
        run.notes.push_back(std::string(stage) + ": month " + std::to_string(game_month + 1) + " of year " +
                            std::to_string(game_year - scenario_record.start_year + 1) + " (" +
                            std::to_string(game_year) + "), population " + std::to_string(c.population) +
                            ", culture " + std::to_string(c.ratings[0]) + ", prosperity " +
                            std::to_string(c.ratings[1]) + ", monument " + std::to_string(c.ratings[2]) +
                            ", kingdom " + std::to_string(c.ratings[3]) + ", treasury " +
                            std::to_string(c.treasury) + ", food in store " + std::to_string(c.food_total));
    });
}

void mission_begun(MissionSeen *m)
{
    act([m] {
        m->mission_at_city = settings_record.campaign_mission;
        m->map = scenario_record.name;
        for (const TradeCity &c : trade_cities)
            m->route_open = m->route_open || (c.in_use && c.route_open);
    });
    note("the city");
}

// Saved from the File menu under name; the city runs on a month; then the save is loaded back.
void save_and_load(MissionSeen *m, const char *name, const char *saved_shot, const char *loaded_shot)
{
    file_menu(3);
    wait_screen(SCREEN_FILE_DIALOG);
    clear_field();
    type(name);
    click_at(392 + 17, 335 + 17, [m] {
        m->buildings_saved = buildings_in_use();
        m->days_saved = game_total_days;
    });
    wait_screen(1);
    picture(saved_shot);
    wait_until(
        "a month", [m] { return game_total_days >= m->days_saved + GAME_DAYS_PER_MONTH; }, 40);
    file_menu(2);
    wait_screen(SCREEN_FILE_DIALOG);
    // The row that shows the saved name.
    click([name] {
        int32_t row = 0;
        for (int32_t i = 0; i < FILE_DIALOG_ROWS; i++)
            if (const char *n = file_list.name(file_list_first_row + i))
                if (std::string(n).rfind(name, 0) == 0)
                    row = i;
        return Point{ox() + 160 + 60, oy() + 128 + 8 + 16 * row};
    });
    click_at(392 + 17, 335 + 17, [m] {
        m->buildings_loaded = buildings_in_use();
        m->days_loaded = game_total_days;
    });
    wait_screen(1);
    picture(loaded_shot);
}

void see_the_flood(MissionSeen *m, const char *shot_name, int32_t x, int32_t y)
{
    wait_until(
        "the flood's high water", [] { return flood_phase() == FLOOD_PHASE_HIGH_WATER; }, 400);
    note("the flood", &m->year_flood);
    city_picture(shot_name, x, y);
}

// A town that grows fast may reach its goal before the autumn's flood: the flood is noted when it comes
// first, else the victory is left to come.
void see_the_flood_unless_won_first(MissionSeen *m)
{
    wait_until(
        "the flood's high water or the victory",
        [] { return flood_phase() == FLOOD_PHASE_HIGH_WATER || current_screen_id == SCREEN_VICTORY_WINDOW; },
        400);
    act([m] {
        if (current_screen_id != SCREEN_VICTORY_WINDOW)
            m->year_flood = game_year - scenario_record.start_year;
        run.notes.push_back(current_screen_id == SCREEN_VICTORY_WINDOW ? "the goal came before the flood"
                                                                       : "the flood came before the goal");
    });
}

// The player opens an import in the trade advisor (its import button) of the first good the open land
// partner sells: caravans then come to the storage yard. With nothing to trade they walk straight from the
// map's entry to its exit, which on both demo maps lie on the map's top edge, the view's top row.
void open_an_import()
{
    act([] {
        for (int32_t r = 1; r < RESOURCE_COUNT; r++)
            if (trade_partner_sells_open_route(r)) {
                trade_good_import_toggle(r);
                return;
            }
        fail("the land partner sells nothing");
    });
}

void see_a_caravan(MissionSeen *m, const char *shot_name)
{
    open_an_import();
    wait_until(
        "a caravan", [] { return first_figure(FIG_CARAVAN, FIG_CARAVAN) != 0; }, 300);
    act([m] { m->caravans++; });
    note("a caravan", &m->year_caravan);
    figure_picture(shot_name, FIG_CARAVAN, FIG_CARAVAN);
}

// The victory window, the result panel, and the right click that leads on in the campaign.
void win(MissionSeen *m, const char *victory_shot, const char *result_shot, int32_t max_days)
{
    wait_until(
        "the victory", [] { return current_screen_id == SCREEN_VICTORY_WINDOW; }, max_days);
    step([] { return current_screen_id == SCREEN_VICTORY_WINDOW; });
    frames(1);
    act([m] {
        const CityRecord &c = city_current();
        m->population_at_win = c.population;
        m->population_goal = scenario_record.goal_population;
        for (int32_t r = 0; r < 4; r++)
            m->rating_goals[r] =
                scenario_record.rating_goals_enabled[r] ? scenario_record.rating_goals[r] : -1;
        std::copy(std::begin(c.ratings), std::end(c.ratings), m->ratings_at_win);
    });
    note("the victory", &m->year_win);
    picture(victory_shot);
    click([] { return Point{mission_result_panel_x + 100, mission_result_panel_y + 120}; });
    wait_screen(SCREEN_MISSION_RESULT);
    picture(result_shot);
    frames(10); // the page takes no click in its first second
    right_click_at(320, 240);
}

// Reed Crossing, the first mission's map: the map's road comes in along row 41 and runs north up column
// 20; between it and the river lies groundwater land with a meadow at columns 38..43, rows 25..30; the
// river's flood plain on this bank is a band seven diagonals wide, from column 50 by row 27, behind a
// bank that a road crosses only at its ramps (one at column 49 of rows 26 and 27).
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
    place(BUILD_WHEAT_FARM, 50, 27);    // on the flood plain, below the street's end
}

void first_town_grows()
{
    place(5, 21, 33, 48, 33);
    place(BUILD_HOUSE1, 22, 31, 38, 32);
    place(BUILD_HOUSE1, 22, 34, 46, 35);
    for (int32_t x = 24; x <= 44; x += 4)
        place(BUILD_WELL, x, 36);
}

// River Bend, the second mission's map: the map's road comes in along row 69, runs north up column 34 and
// east along row 34. Groundwater land lies east of column 52 by row 60 and of column 45 by row 68, the
// river's flood plain on this bank from column 82 by row 61, the river beyond it; a knoll of rock with a
// vein of gold stands between the road's bend and the river, at columns 38 to 42 and rows 62 to 66.
void second_city()
{
    place(5, 35, 60, 84, 60); // the high street, east from the map's road to the flood plain
    place(5, 47, 61, 47, 66); // a side street south, and the back street east from it
    place(5, 47, 66, 80, 66);
    place(BUILD_WAREHOUSE, 36, 57);
    place(BUILD_GRANARY, 40, 56);
    place(BUILD_MARKET, 45, 58);
    place(BUILD_PEASANT_HOUSE, 52, 58); // the work camp for the flood-plain farms
    // Firemen and architects walk the streets, so that the yard, the granary and the market stand.
    for (int32_t x : {40, 48, 78}) {
        place(BUILD_ENG_POST, x, 61);
        place(BUILD_PREFECTURE, x + 1, 61);
    }
    place(BUILD_WHEAT_FARM, 82, 61);
    place(BUILD_WHEAT_FARM, 84, 57);
    // Four blocks of plots, each with its wells.
    place(BUILD_HOUSE1, 55, 58, 81, 59);
    for (int32_t x = 60; x <= 80; x += 4)
        place(BUILD_WELL, x, 57);
    place(BUILD_HOUSE1, 50, 61, 77, 62);
    place(BUILD_HOUSE1, 48, 64, 77, 65);
    for (int32_t x = 51; x <= 75; x += 4)
        place(BUILD_WELL, x, 63);
    place(BUILD_HOUSE1, 48, 67, 72, 68);
    for (int32_t x = 49; x <= 69; x += 4)
        place(BUILD_WELL, x, 69);
}

TEST_F(CampaignRunTest, ANewPlayerWinsTheFirstTwoMissionsAndReachesTheThird)
{
    seen = Seen{};
    MissionSeen *const one = &seen.first;
    MissionSeen *const two = &seen.second;
    road_to_the_first_briefing();
    start_from_briefing();
    mission_begun(one);
    first_town();
    stop_building();
    frames(10);
    city_picture("campaign_03_building", 33, 27);
    save_and_load(one, "First town", "campaign_04_saved", "campaign_05_loaded");
    see_the_flood(one, "campaign_06_flood", 50, 29); // over the flood-plain farm
    see_a_caravan(one, "campaign_07_trade");         // on the open land route
    // The town grows to its goal.
    first_town_grows();
    stop_building();
    win(one, "campaign_08_victory", "campaign_09_result", 2000);
    wait_screen(SCREEN_BRIEFING);
    act([one] { one->mission_after_win = settings_record.campaign_mission; });
    picture("campaign_10_next_briefing");
    start_from_briefing();

    mission_begun(two);
    second_city();
    stop_building();
    frames(10);
    city_picture("campaign_11_second_city", 62, 60);
    save_and_load(two, "Second city", "campaign_12_saved", "campaign_13_loaded");
    see_a_caravan(two, "campaign_15_trade"); // the caravan first: the river floods in the autumn
    see_the_flood_unless_won_first(two);
    act([two] { two->events = scenario_event_count(); });
    win(two, "campaign_19_victory", "campaign_20_result", 3000);
    // The second mission leads to the period's choice map: the first path's marker, then its OK.
    wait_screen(SCREEN_CHOICE_MAP);
    picture("campaign_21_choice_map");
    click([] { return Point{briefing_origin_x + 120 + 20, briefing_origin_y + 200 + 20}; });
    frames(1);
    picture("campaign_21_choice_map_marked"); // the path's words under the title
    click([] { return Point{briefing_origin_x + 580 + 13, briefing_origin_y + 410 + 13}; });
    wait_screen(SCREEN_BRIEFING);
    act([] { seen.chosen_mission = settings_record.campaign_mission; });
    picture("campaign_22_third_briefing");

    play(12000);
    for (const std::string &n : run.notes)
        std::printf("%s\n", n.c_str());
    EXPECT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << testing::PrintToString(run.screens);
    EXPECT_TRUE(run.failures.empty()) << testing::PrintToString(run.failures);
    EXPECT_EQ(one->mission_at_city, 0);
    EXPECT_TRUE(one->route_open) << "the first mission's land partner trades from the start";
    EXPECT_EQ(two->mission_at_city, 1);
    EXPECT_EQ(two->map, "River Bend");
    EXPECT_TRUE(two->route_open) << "the second mission's land partner trades from the start too";
    for (const MissionSeen *m : {one, two}) {
        EXPECT_GT(m->buildings_saved, 0);
        EXPECT_EQ(m->buildings_loaded, m->buildings_saved) << "the load brought the saved city back";
        EXPECT_EQ(m->days_loaded, m->days_saved);
        EXPECT_GT(m->caravans, 0);
    }
    EXPECT_EQ(two->events, 0) << "the second mission, where the city has no soldiers, lists no invasion";
    EXPECT_GE(one->population_at_win, 500);
    EXPECT_LT(one->year_win, 2) << "the first mission is won by its goal within two years";
    EXPECT_EQ(one->mission_after_win, 1);
    EXPECT_GE(two->population_at_win, two->population_goal);
    EXPECT_GT(two->population_goal, one->population_goal) << "the second mission asks for a larger city";
    for (int32_t r = 0; r < 4; r++)
        EXPECT_GE(two->ratings_at_win[r], two->rating_goals[r]) << "rating " << r;
    EXPECT_EQ(seen.chosen_mission, 2) << "the choice map's first path";
    EXPECT_EQ(campaign_record.links[0].won, 1);
    EXPECT_EQ(campaign_record.links[1].won, 1);
}

// The first mission is where a player learns: one who lays a single street and then only watches houses
// nobody for three years and has still not lost, and no army comes: the first mission has no invasion
// (a border raid once came in its third year, when a newcomer could not yet fight it).
TEST_F(CampaignRunTest, AFirstMissionPlayerWhoBuildsSlowlyIsNeitherLostNorRaided)
{
    constexpr int16_t LOST_MISSION_MESSAGE = 311; // posted by the win/lose test when it first finds a loss
    struct Slow {
        int32_t years_watched = -1;
        int32_t population = -1;
        int8_t result = 0;
        bool lost_message = false;
        int32_t events = -1;
        int32_t enemies_seen = 0;
    };
    auto slow = std::make_shared<Slow>();
    road_to_the_first_briefing();
    start_from_briefing();
    act([=] { slow->events = scenario_event_count(); });
    place(5, 21, 26, 36, 26);
    stop_building();
    const auto years = [] { return game_year - scenario_record.start_year; };
    const auto lost = [] { return mission_result == MISSION_LOST; };
    // Three years, through the March of the third when the raid once came; any enemy on the map is counted.
    wait_until(
        "three years",
        [=] {
            if (first_figure(FIG_ENEMY_MISS, FIG_BARB_DONKEY, false) != 0)
                slow->enemies_seen++;
            return lost() || years() >= 3;
        },
        3 * GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH + 8);
    act([=] {
        slow->years_watched = years();
        slow->population = city_current().population;
        slow->result = mission_result;
        for (const CityMessage &m : city_message_array)
            slow->lost_message = slow->lost_message || m.type == LOST_MISSION_MESSAGE;
    });

    play(2000);
    for (const std::string &n : run.notes)
        std::printf("%s\n", n.c_str());
    EXPECT_EQ(run.next, run.steps.size()) << "screens: " << testing::PrintToString(run.screens);
    EXPECT_TRUE(run.failures.empty()) << testing::PrintToString(run.failures);
    EXPECT_EQ(slow->events, 0) << "the first mission lists no event, so no invasion";
    EXPECT_EQ(slow->years_watched, 3);
    EXPECT_EQ(slow->population, 0) << "the player housed nobody";
    EXPECT_NE(slow->result, MISSION_LOST);
    EXPECT_FALSE(slow->lost_message) << "no message of a lost mission in the first three years";
    EXPECT_EQ(slow->enemies_seen, 0) << "no army came onto the map";
}

// ---- a newcomer who does what the words say, by mouse alone -----------------------------------------

constexpr int32_t MESSAGE_FOOD = 239; // the tutorial's food lesson, when the first houses are full
constexpr int32_t FARMS_FOR_500 = 2;  // the farms the food lesson says a town of 500 needs

bool message_read(int32_t id)
{
    return std::find(run.messages_read.begin(), run.messages_read.end(), id) != run.messages_read.end();
}

// Reed Crossing under the first mission: the map's road comes in at the map's top-left edge along row 41,
// bends at column 20 and runs up it (up and to the right on the screen); the river's flood plain runs
// below, behind a bank with ramps cut into it. The game first shows the bend near the view's top left,
// the open land beyond it and the plain at the bottom.
// The briefing and the welcome: a street from the map's road, housing plots beside it, wells among them.
// The newcomer lays them in the view the game first shows, without moving it: the street runs on from the
// bend in the road's own direction (towards the river), plots two deep on both sides, wells above and
// below them. A tile that view does not show fails the run.
void newcomer_first_street()
{
    pick(5, CATEGORY_ROAD);
    drag_in_view(21, 41, 29, 41);
    pick(BUILD_HOUSE1, CATEGORY_HOUSING);
    drag_in_view(21, 39, 29, 40);
    drag_in_view(21, 42, 29, 43);
    pick(BUILD_WELL, CATEGORY_WATER, {BUILD_WELL});
    for (int32_t x = 22; x <= 28; x += 3)
        for (int32_t y : {38, 44})
            drag_in_view(x, y, x, y);
    stop_building();
}

// The tiles the view shows now, each with a screen point over it, in the order a reader scans the screen:
// from the top down, each row from the left. With room_below, only tiles with that many tile heights of the
// view below them (where a building's whole footprint shows below its top corner).
struct ViewTiles {
    std::vector<int32_t> offsets;
    std::vector<Point> points;

    Point point_of(int32_t offset) const
    {
        for (size_t i = 0; i < offsets.size(); i++)
            if (offsets[i] == offset)
                return points[i];
        return {-1, -1};
    }
    bool shows(int32_t offset) const
    {
        return point_of(offset).x >= 0;
    }
};

ViewTiles tiles_in_view(int32_t room_below = 0)
{
    const CityViewGeometry &g = city_view_geometry;
    ViewTiles view;
    std::set<int32_t> listed;
    for (int32_t py = g.clip_top + 2; py < g.clip_bottom - room_below * g.tile_height; py += 4)
        for (int32_t px = g.clip_left + 2; px < g.clip_right - 2; px += 4) {
            const int32_t o = city_view_tile_at(px, py);
            if (o <= 0 || city_view_tile_at(px + 1, py + 1) != o || !listed.insert(o).second)
                continue;
            view.offsets.push_back(o);
            view.points.push_back({px + 1, py + 1});
        }
    return view;
}

// The building chosen in the build menu placed as a newcomer places it: the pointer rests over each
// candidate tile in turn and the ghost the view draws there answers; the first green one is clicked.
// candidates gives the tiles in the order they are tried (those the view does not show are passed over);
// none showing green fails the run, naming what was to be placed.
struct GhostScan {
    std::vector<Point> points;
    std::vector<int32_t> tiles;
    size_t next = 0;
    int32_t frames_waited = -1; // frames since the pointer moved over points[next]; -1 not moved yet
    Point found{-1, -1};
};

void click_first_green_ghost(const std::function<std::vector<int32_t>()> &candidates, const std::string &what)
{
    auto scan = std::make_shared<GhostScan>();
    act([scan, candidates] {
        const ViewTiles view = tiles_in_view();
        for (int32_t o : candidates()) {
            const Point p = view.point_of(o);
            if (p.x < 0)
                continue;
            scan->points.push_back(p);
            scan->tiles.push_back(o);
        }
    });
    step([scan, what] {
        if (scan->next >= scan->points.size()) {
            fail("no green ghost for " + what);
            return true;
        }
        // The ghost follows the pointer a frame or two later.
        if (scan->frames_waited >= 0 && ghost_verdict.grid_offset == scan->tiles[scan->next]) {
            if (ghost_verdict.red == 0 && ghost_verdict.green > 0) {
                scan->found = scan->points[scan->next];
                return true;
            }
            scan->next++;
            scan->frames_waited = -1;
        } else if (scan->frames_waited > 3) {
            scan->next++;
            scan->frames_waited = -1;
        }
        if (scan->frames_waited < 0 && scan->next < scan->points.size()) {
            const Point p = scan->points[scan->next];
            city_mouse(PLAT_TEST_MOUSE_MOVE, p.x, p.y);
        }
        scan->frames_waited++;
        return false;
    });
    for (int32_t type : {PLAT_TEST_MOUSE_DOWN, PLAT_TEST_MOUSE_UP}) {
        act([scan, type] {
            if (scan->found.x >= 0)
                city_mouse(type, scan->found.x, scan->found.y);
        });
        frames(2);
    }
}

// The city's wheat farms, in the order they were built.
std::vector<const Building *> farms()
{
    std::vector<const Building *> found;
    for (const Building &b : g_buildings)
        if (b.state != BUILDING_STATE_FREE && b.type == BUILD_WHEAT_FARM)
            found.push_back(&b);
    return found;
}

// The farms a newcomer places where the food lesson sends them: the flood plain in the view the lesson
// left, scanned as a reader scans the screen (the plain's tiles where a farm's whole footprint shows below
// its top corner), the first green ghosts clicked, as many as the words ask for. No farm fitting in the
// view fails the run.
void newcomer_farms_the_plain_in_view(int32_t count)
{
    pick(BUILD_WHEAT_FARM, CATEGORY_FOOD, {FARMS_GROUP, BUILD_WHEAT_FARM});
    for (int32_t k = 0; k < count; k++) {
        click_first_green_ghost(
            [] {
                std::vector<int32_t> plain;
                for (int32_t o : tiles_in_view(3).offsets)
                    if ((terrain_grid[o] & TERRAIN_FLOODPLAIN) && !(terrain_grid[o] & TERRAIN_WATER))
                        plain.push_back(o);
                return plain;
            },
            "a farm on the flood plain in the view");
    }
    stop_building();
    act([] {
        for (const Building *farm : farms())
            run.notes.push_back("a farm: at " + std::to_string(farm->x) + "," + std::to_string(farm->y));
    });
}

// A road to each farm that has none beside it: dragged from the road tile nearest the farm (a street of
// the town, or the road already laid down to the plain) to the free plain tile beside the farm nearest
// that one, the view moved there by a click on the minimap. A road from the town finds its own way down
// one of the bank's ramps.
void newcomer_roads_to_the_farms()
{
    pick(5, CATEGORY_ROAD);
    later([] {
        for (size_t k = 0; k < farms().size(); k++)
            later([k] {
                const Building *farm = farms()[k];
                if (map_road_access_for_building(farm->x, farm->y, farm->size))
                    return;
                int32_t best = 1 << 30;
                Point from{-1, -1}, to{-1, -1};
                for (int32_t y = 0; y < map_view_record.map_height; y++)
                    for (int32_t x = 0; x < map_view_record.map_width; x++) {
                        if (!(terrain_grid[map_grid_offset(x, y)] & TERRAIN_ROAD))
                            continue;
                        for (int32_t dy = -1; dy <= farm->size; dy++)
                            for (int32_t dx = -1; dx <= farm->size; dx++) {
                                const int32_t bx = farm->x + dx, by = farm->y + dy;
                                const bool beside =
                                    dx == -1 || dy == -1 || dx == farm->size || dy == farm->size;
                                const uint32_t b = terrain_grid[map_grid_offset(bx, by)];
                                if (!beside || (b & (TERRAIN_WATER | TERRAIN_BUILDING)) ||
                                    !(b & TERRAIN_FLOODPLAIN))
                                    continue;
                                const int32_t d = std::max(std::abs(bx - x), std::abs(by - y));
                                if (d < best) {
                                    best = d;
                                    from = {x, y};
                                    to = {bx, by};
                                }
                            }
                    }
                if (from.x < 0) {
                    fail("no road leads towards a farm");
                    return;
                }
                click([=] {
                    const Point p = minimap_point((from.x + to.x) / 2, (from.y + to.y) / 2);
                    if (p.x < 0)
                        fail("the minimap does not show the way to the farm");
                    return p;
                });
                frames(2);
                drag_in_view(from.x, from.y, to.x, to.y);
            });
    });
    stop_building();
}

// After the farm: a second street from the map's road, above the first; beside it a granary for the harvest,
// a bazaar and the work camp that sends the farmers, and plots with their wells, as the town grows.
void newcomer_feeds_the_town()
{
    build(5, CATEGORY_ROAD, {}, 21, 35, 40, 35);
    build(BUILD_GRANARY, CATEGORY_STORAGE_AND_MARKETS, {BUILD_GRANARY}, 22, 31);
    build(BUILD_MARKET, CATEGORY_STORAGE_AND_MARKETS, {BUILD_MARKET}, 27, 33);
    build(BUILD_PEASANT_HOUSE, CATEGORY_FOOD, {BUILD_PEASANT_HOUSE}, 38, 33);
    build(BUILD_HOUSE1, CATEGORY_HOUSING, {}, 30, 33, 36, 34);
    build(BUILD_HOUSE1, CATEGORY_HOUSING, {}, 21, 36, 40, 37);
    pick(BUILD_WELL, CATEGORY_WATER, {BUILD_WELL});
    for (const Point w : {Point{31, 32}, Point{35, 32}, Point{32, 38}, Point{36, 38}, Point{40, 38}})
        lay(BUILD_WELL, w.x, w.y);
    stop_building();
}

// The buildings of the types that stand by no road; the first of each type counts.
std::vector<int32_t> types_without_road(std::initializer_list<int32_t> types)
{
    std::vector<int32_t> without;
    for (int32_t type : types) {
        const Building *found = nullptr;
        for (const Building &b : g_buildings)
            if (!found && b.state != BUILDING_STATE_FREE && b.type == type)
                found = &b;
        if (!found || !map_road_access_for_building(found->x, found->y, found->size))
            without.push_back(type);
    }
    return without;
}

// The farms that stand wholly on the flood plain (all nine tiles), and those with a road beside them.
struct FarmsSeen {
    int32_t built = 0;
    int32_t on_plain = 0;
    int32_t reached = 0;
};

FarmsSeen farms_seen()
{
    FarmsSeen counted;
    for (const Building *b : farms()) {
        int32_t on = 0;
        for (int32_t dy = 0; dy < b->size; dy++)
            for (int32_t dx = 0; dx < b->size; dx++)
                on += (terrain_grid[map_grid_offset(b->x + dx, b->y + dy)] & TERRAIN_FLOODPLAIN) != 0;
        counted.built++;
        counted.on_plain += on == b->size * b->size;
        counted.reached += map_road_access_for_building(b->x, b->y, b->size);
    }
    return counted;
}

// What the newcomer's run of the first mission saw.
struct ReedMarshPlay {
    FarmsSeen farms;
    int32_t victory_month = -1;
    Point first_view{};
    std::vector<int32_t> unreached;
};

// The first mission played by a newcomer, from the main menu to its victory and the next mission's
// briefing.
void newcomer_plays_the_first_mission(const std::shared_ptr<ReedMarshPlay> &play)
{
    MissionSeen *const one = &seen.first;
    road_to_the_first_briefing();
    start_from_briefing();
    mission_begun(one);
    act([play] { play->first_view = {map_view_record.camera_x, map_view_record.camera_y}; });
    newcomer_first_street();
    wait_until(
        "the food lesson", [] { return message_read(MESSAGE_FOOD); },
        GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    note("the food lesson");
    act([play] {
        if (map_view_record.camera_x != play->first_view.x || map_view_record.camera_y != play->first_view.y)
            fail("the view moved before the food lesson: the newcomer built in the view the game first "
                 "showed");
    });
    newcomer_farms_the_plain_in_view(FARMS_FOR_500);
    picture("newcomer_farm_on_flood_plain");
    newcomer_roads_to_the_farms();
    picture("newcomer_road_to_the_farm");
    act([play] { play->farms = farms_seen(); });
    newcomer_feeds_the_town();
    act([play] { play->unreached = types_without_road({BUILD_GRANARY, BUILD_MARKET, BUILD_PEASANT_HOUSE}); });
    wait_until(
        "the victory", [] { return current_screen_id == SCREEN_VICTORY_WINDOW; },
        3 * GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    act([play] { play->victory_month = game_month + 1; });
    win(one, "newcomer_victory", "newcomer_result", 1);
    wait_screen(SCREEN_BRIEFING);
    act([one] { one->mission_after_win = settings_record.campaign_mission; });
}

void print_run()
{
    for (const std::string &n : run.notes)
        std::printf("%s\n", n.c_str());
    std::printf("messages read:");
    for (int32_t id : run.messages_read)
        std::printf(" %d", id);
    std::printf("\nscreens checked for placeholders: %zu\n", run.screens_checked.size());
}

TEST_F(CampaignRunTest, ANewcomerWinsTheFirstMissionByMouseDoingWhatItsWordsSay)
{
    // The newcomer plays at the size a fresh player gets: no settings file, so 640 x 480.
    run.newcomer = true;
    seen = Seen{};
    const MissionSeen *const one = &seen.first;
    const auto reed = std::make_shared<ReedMarshPlay>();
    newcomer_plays_the_first_mission(reed);

    play(20000);
    print_run();
    EXPECT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << testing::PrintToString(run.screens);
    EXPECT_TRUE(run.failures.empty()) << testing::PrintToString(run.failures);
    EXPECT_EQ(one->mission_at_city, 0);
    EXPECT_TRUE(message_read(MESSAGE_FOOD));
    EXPECT_EQ(reed->farms.built, FARMS_FOR_500) << "as many farms as the food lesson asks for";
    EXPECT_EQ(reed->farms.on_plain, FARMS_FOR_500) << "each farm stands wholly on the flood plain";
    EXPECT_EQ(reed->farms.reached, FARMS_FOR_500) << "a road from the town reaches each farm";
    EXPECT_TRUE(reed->unreached.empty())
        << "the granary, the bazaar and the work camp stand by a road; these do not: "
        << testing::PrintToString(reed->unreached);
    EXPECT_GE(one->population_at_win, 500);
    EXPECT_LT(one->year_win, 3) << "won within three years";
    std::printf("victory in month %d of year %d\n", reed->victory_month, one->year_win + 1);
    EXPECT_EQ(one->mission_after_win, 1);
}

// ---- Flint Hills, the second mission, by its words -----------------------------------------------------

constexpr int32_t MESSAGE_GODS = 258;       // the gods wake: gold has reached the palace
constexpr int32_t FARMS_FOR_700 = 3;        // the farms the briefing says a town of 700 needs
constexpr int32_t RAW_MATERIALS_GROUP = 3;  // the industry list's row that opens the mines and quarries
constexpr int32_t SMALL_TEMPLES_GROUP = 96; // the religion list's row that opens the small temples
constexpr int32_t WATER_OVERLAY = 44;
constexpr int32_t OVERLAY_ROW_NONE = 0, OVERLAY_ROW_WATER = 2;

struct Tile {
    int32_t x = -1;
    int32_t y = -1;
};

Tile tile_of(int32_t offset)
{
    const int32_t d = offset - map_view_record.map_first_tile;
    return {d % MAP_GRID_SIZE, d / MAP_GRID_SIZE};
}

uint32_t terrain_of(int32_t x, int32_t y)
{
    const int32_t o = map_grid_offset_checked(x, y);
    return o < 0 ? TERRAIN_OFFMAP : terrain_grid[o];
}

// Land a plot, a street or a building may take: nothing on it, no rock, trees, water, flood plain or the
// bank round the plain.
bool open_land(int32_t x, int32_t y)
{
    return map_tile_in_rect(x, y) && !(terrain_of(x, y) & (TERRAIN_NOT_PLAIN | TERRAIN_FLOODPLAIN)) &&
           !flood_tile_is_bank(map_grid_offset(x, y));
}

// The green ground of the hills, the land with water under it.
bool green_ground(int32_t x, int32_t y)
{
    return open_land(x, y) && (terrain_of(x, y) & TERRAIN_GROUNDWATER);
}

bool sand(int32_t x, int32_t y)
{
    return open_land(x, y) && !green_ground(x, y);
}

// Whether the view shows the tile well enough to press or release the mouse over it.
bool shown(Tile t)
{
    int32_t sx = 0, sy = 0;
    return map_tile_in_rect(t.x, t.y) && city_screen_point(t.x, t.y, sx, sy);
}

// A street of the newcomer's town in the hills: tile k is start + k * way (tile 0 the road it starts
// from); side s (-1 or 1) of it lies s * across away.
struct Street {
    Tile start;
    Tile way;
    Tile across;
    int32_t length = 0; // tiles laid beyond the start

    Tile at(int32_t k, int32_t side = 0, int32_t j = 0) const
    {
        return {start.x + k * way.x + side * j * across.x, start.y + k * way.y + side * j * across.y};
    }
    // The top corner of an n x n footprint beside the street on side s, along tiles k .. k + n - 1.
    Tile beside(int32_t k, int32_t side, int32_t n) const
    {
        const Tile first = at(k, side, 1), last = at(k + n - 1, side, n);
        return {std::min(first.x, last.x), std::min(first.y, last.y)};
    }
};
std::vector<Street> streets; // the street from the bend first

// Which way from the bend a street goes on: the way that meets green ground soonest in the view, or straight
// on, continuing the road that comes in from the map's edge at the city's entry.
enum class WayOn { TO_GREEN_IN_VIEW, STRAIGHT_ON };

// The briefing and the welcome say where to begin: at the bend of the road that crosses the map, whence a
// street runs on over the sand, past the grey knoll, onto the green ground towards the river. The newcomer
// finds the bend in the view the game first shows (a road tile whose road goes on both across and down the
// screen) and the way on from it that meets green ground soonest, or the way straight on.
void newcomer_finds_the_bend(WayOn way_on = WayOn::TO_GREEN_IN_VIEW)
{
    act([way_on] {
        streets.clear();
        const ViewTiles view = tiles_in_view();
        const auto road = [](int32_t x, int32_t y) { return (terrain_of(x, y) & TERRAIN_ROAD) != 0; };
        Tile bend;
        for (int32_t o : view.offsets) {
            const Tile t = tile_of(o);
            if (road(t.x, t.y) && road(t.x - 1, t.y) != road(t.x + 1, t.y) &&
                road(t.x, t.y - 1) != road(t.x, t.y + 1)) {
                bend = t;
                break;
            }
        }
        if (bend.x < 0) {
            fail("the first view shows no bend in the road");
            return;
        }
        // On from the bend: away from each arm of the road.
        const Tile ways[2] = {{road(bend.x - 1, bend.y) ? 1 : -1, 0}, {0, road(bend.x, bend.y - 1) ? 1 : -1}};
        if (way_on == WayOn::STRAIGHT_ON) {
            // The arm on the entry's row or column is the road that came in; the street continues it.
            const CityRecord &c = city_current();
            const Tile w = c.entry_y == bend.y ? ways[0] : ways[1];
            streets.push_back(Street{bend, w, {w.y, w.x}});
            run.notes.push_back("the bend: at " + std::to_string(bend.x) + "," + std::to_string(bend.y));
            return;
        }
        int32_t best = 1 << 30;
        Tile way;
        for (const Tile &w : ways)
            for (int32_t k = 1; view.shows(map_grid_offset(bend.x + k * w.x, bend.y + k * w.y)); k++) {
                const int32_t x = bend.x + k * w.x, y = bend.y + k * w.y;
                if (!open_land(x, y))
                    break;
                if (green_ground(x, y)) {
                    if (k < best) {
                        best = k;
                        way = w;
                    }
                    break;
                }
            }
        if (best == 1 << 30) {
            fail("no way on from the bend meets green ground in the first view");
            return;
        }
        streets.push_back(Street{bend, way, {way.y, way.x}});
        run.notes.push_back("the bend: at " + std::to_string(bend.x) + "," + std::to_string(bend.y));
    });
}

// The overlays, chosen as a player chooses them: the overlay button above the map, then a row of its menu.
Point overlay_button_point()
{
    return {side_panel_x + 8 + 58, 30 - 5 + 12};
}

Point overlay_row_point(int32_t row)
{
    return {side_panel_x - 170 + 80, 74 + 24 * row + 12};
}

void choose_overlay(int32_t row)
{
    click([] { return overlay_button_point(); });
    frames(2);
    act([row] {
        const Point p = overlay_row_point(row);
        city_mouse(PLAT_TEST_MOUSE_MOVE, p.x, p.y);
    });
    frames(2);
    click([row] { return overlay_row_point(row); });
    frames(3);
}

// The view moved to a tile of a street: a click on the minimap there.
void newcomer_looks_at(const std::function<Tile()> &where)
{
    click([where] {
        const Tile t = where();
        const Point p = minimap_point(t.x, t.y);
        if (p.x < 0)
            fail("the minimap does not show " + std::to_string(t.x) + "," + std::to_string(t.y));
        return p;
    });
    frames(2);
}

// A drag from tile a to tile b in the view as it is, made again when a message that opened during it took
// the mouse and `done` does not hold after it.
void drag_until(Tile a, Tile b, const std::function<bool()> &done, const std::string &what,
                int32_t tries = CLICK_TRIES)
{
    drag_in_view(a.x, a.y, b.x, b.y);
    later([=] {
        if (done())
            return;
        if (tries <= 1) {
            fail("the drag did not build " + what + " from " + std::to_string(a.x) + "," +
                 std::to_string(a.y) + " to " + std::to_string(b.x) + "," + std::to_string(b.y));
            return;
        }
        drag_until(a, b, done, what, tries - 1);
    });
}

// Street s laid on from where it ends over the open land along its way (at most `most` tiles), a stretch at a
// time: each as far as the view shows it well with the rows beside it, the view then moved on along it (a
// click on the minimap), at most `views` times. It stops where the land is not open (the bank of the flood
// plain).
void newcomer_lays_on_the_street(size_t s, int32_t most = 60, int32_t views = 12)
{
    later([s, most, views] {
        if (s >= streets.size())
            return;
        const int32_t from = streets[s].length + 1;
        const Street st = streets[s];
        int32_t to = st.length;
        // The rows beside it need showing where they are open; a building there has no tile of its own
        // under the pointer.
        const auto beside_shown = [&st](int32_t k, int32_t side) {
            const Tile t = st.at(k, side, 3);
            return shown(t) || !open_land(t.x, t.y);
        };
        for (int32_t k = from; k < from + most && open_land(st.at(k).x, st.at(k).y); k++) {
            if (!shown(st.at(k)) || !beside_shown(k, -1) || !beside_shown(k, 1))
                break;
            to = k;
        }
        if (to >= from) {
            streets[s].length = to;
            pick(5, CATEGORY_ROAD);
            const Tile s0 = st.at(from - 1), s1 = st.at(to);
            drag_until(
                s0, s1, [s1] { return (terrain_of(s1.x, s1.y) & TERRAIN_ROAD) != 0; }, "a street");
            stop_building();
        }
        const Tile next = st.at(to + 1);
        if (to - from + 1 < most && open_land(next.x, next.y)) {
            // The view ends first: it moves on, and the street with it.
            if (views <= 1) {
                fail("the street could not be laid on in the views the minimap gave");
                return;
            }
            newcomer_looks_at([s] { return streets[s].at(streets[s].length + 4); });
            newcomer_lays_on_the_street(s, most - (to - from + 1), views - 1);
        }
    });
}

// Housing plots two deep on both sides of street s where the ground is green and free, and wells in the
// third row on each side, every third tile of the plots; the view moved along the street (clicks on the
// minimap) a stretch at a time.
void newcomer_lines_the_street_with_plots(size_t s)
{
    later([s] {
        constexpr int32_t STRETCH = 6;
        for (int32_t first = 1; s < streets.size() && first <= streets[s].length; first += STRETCH)
            later([s, first] {
                const Street &st = streets[s];
                const int32_t last = std::min(st.length, first + STRETCH - 1);
                std::vector<std::pair<Tile, Tile>> runs;
                std::vector<Tile> wells;
                for (int32_t side : {-1, 1}) {
                    int32_t start = -1;
                    for (int32_t k = first; k <= last + 1; k++) {
                        const Tile p1 = st.at(k, side, 1), p2 = st.at(k, side, 2);
                        const bool green = k <= last && green_ground(p1.x, p1.y) && green_ground(p2.x, p2.y);
                        if (green && start < 0)
                            start = k;
                        if (!green && start >= 0) {
                            runs.push_back({st.at(start, side, 1), st.at(k - 1, side, 2)});
                            for (int32_t w = start + 1; w < k; w += 3)
                                if (green_ground(st.at(w, side, 3).x, st.at(w, side, 3).y))
                                    wells.push_back(st.at(w, side, 3));
                            start = -1;
                        }
                    }
                }
                if (runs.empty())
                    return;
                newcomer_looks_at([s, first, last] { return streets[s].at((first + last) / 2); });
                const auto built = [](Tile t) {
                    return [t] { return (terrain_of(t.x, t.y) & TERRAIN_BUILDING) != 0; };
                };
                pick(BUILD_HOUSE1, CATEGORY_HOUSING);
                for (const auto &r : runs)
                    drag_until(r.first, r.second, built(r.first), "housing plots");
                if (!wells.empty()) {
                    pick(BUILD_WELL, CATEGORY_WATER, {BUILD_WELL});
                    for (const Tile &w : wells)
                        drag_until(w, w, built(w), "a well");
                }
                stop_building();
            });
    });
}

bool footprint_all(Tile t, int32_t n, bool (*test)(int32_t, int32_t))
{
    for (int32_t dy = 0; dy < n; dy++)
        for (int32_t dx = 0; dx < n; dx++)
            if (!test(t.x + dx, t.y + dy))
                return false;
    return true;
}

bool some_green(Tile t, int32_t n)
{
    for (int32_t dy = 0; dy < n; dy++)
        for (int32_t dx = 0; dx < n; dx++)
            if (green_ground(t.x + dx, t.y + dy))
                return true;
    return false;
}

// Where to look for a building's place beside the streets: which end of a street first, and which side.
struct Siting {
    bool from_the_end = false;
    int32_t side_first = 1;
    bool newest_street = false; // only beside the street laid last
};

// The top corners of n x n footprints beside the streets (each street in turn, along it from its start, or
// from its end inward, side_first first) whose footprint `fits` the words.
std::vector<int32_t> beside_the_streets(int32_t n, const std::function<bool(Tile, int32_t)> &fits,
                                        Siting siting)
{
    std::vector<int32_t> candidates;
    for (size_t k = siting.newest_street ? streets.size() - 1 : 0; k < streets.size(); k++)
        for (int32_t side : {siting.side_first, -siting.side_first})
            for (int32_t i = 1; i + n - 1 <= streets[k].length; i++) {
                const Street &st = streets[k];
                const int32_t along = siting.from_the_end ? st.length - n + 2 - i : i;
                const Tile t = st.beside(along, side, n);
                if (fits(t, n))
                    candidates.push_back(map_grid_offset(t.x, t.y));
            }
    return candidates;
}

// A building chosen from the side panel and placed beside a street: the view moved where the first place
// that suits it lies (a click on the minimap), and the first place there whose ghost shows green clicked.
void newcomer_builds_beside_a_street(int32_t type, int32_t category, std::initializer_list<int32_t> rows,
                                     int32_t n, const std::function<bool(Tile, int32_t)> &fits,
                                     const std::string &what, Siting siting = {})
{
    const std::vector<int32_t> menu_rows = rows;
    later([=] {
        const std::vector<int32_t> candidates = beside_the_streets(n, fits, siting);
        if (candidates.empty()) {
            fail("no room beside the streets for " + what);
            return;
        }
        newcomer_looks_at([first = candidates.front()] { return tile_of(first); });
        pick_tries(type, category, menu_rows, CLICK_TRIES);
        click_first_green_ghost([candidates] { return candidates; }, what);
        stop_building();
    });
}

bool on_open_land(Tile t, int32_t n)
{
    return footprint_all(t, n, open_land);
}

bool on_sand(Tile t, int32_t n)
{
    return footprint_all(t, n, sand);
}

// When the plots fill, a second street behind the plots of the first, joined to it: a short street
// across from the first street where the land is open for it (six tiles out, past the plots and the wells'
// row) and along the first beyond it, and from its far end a street along the first towards the river.
constexpr int32_t SECOND_STREET_OFFSET = 6;
constexpr int32_t SECOND_STREET_OPEN_AHEAD = 6;

void newcomer_lays_a_second_street(bool on_the_green = false)
{
    later([on_the_green] {
        if (streets.empty())
            return;
        const Street main = streets[0];
        for (int32_t side : {1, -1})
            for (int32_t k = 1; k <= main.length; k++) {
                bool open = true;
                for (int32_t j = 1; j <= SECOND_STREET_OFFSET && open; j++)
                    open = open_land(main.at(k, side, j).x, main.at(k, side, j).y);
                for (int32_t i = 1; i <= SECOND_STREET_OPEN_AHEAD && open; i++)
                    open = open_land(main.at(k + i, side, SECOND_STREET_OFFSET).x,
                                     main.at(k + i, side, SECOND_STREET_OFFSET).y);
                if (!open)
                    continue;
                const Tile corner = main.at(k, side, SECOND_STREET_OFFSET);
                if (on_the_green && !green_ground(corner.x, corner.y))
                    continue;
                const Tile out{side * main.across.x, side * main.across.y};
                streets.push_back(Street{main.at(k), out, {out.y, out.x}});
                streets.push_back(Street{corner, main.way, main.across});
                newcomer_looks_at([corner] { return corner; });
                newcomer_lays_on_the_street(streets.size() - 2, SECOND_STREET_OFFSET);
                newcomer_lays_on_the_street(streets.size() - 1);
                newcomer_lines_the_street_with_plots(streets.size() - 1);
                return;
            }
        fail("no room for a second street");
    });
}

int32_t buildings_of(int32_t type)
{
    int32_t n = 0;
    for (const Building &b : g_buildings)
        n += b.state != BUILDING_STATE_FREE && b.type == type;
    return n;
}

// The side panel's advisors button, which opens the last advisor (or the next one open to the player).
Point advisors_button_point()
{
    const SpriteButton &b = panel_middle_buttons[0];
    return {side_panel_x + b.x + b.width / 2, SIDE_PANEL_Y + b.y + b.height / 2};
}

struct FlintPlay {
    int32_t overlay_seen = 0;
    int32_t advisor_seen = 0;
    FarmsSeen farms;
    int32_t gold_mines = 0, palaces = 0, temples = 0, police_stations = 0;
    int32_t victory_month = -1;
    int32_t gods_year = -1;
};

TEST_F(CampaignRunTest, ANewcomerWinsFlintHillsByMouseDoingWhatItsWordsSay)
{
    run.newcomer = true;
    seen = Seen{};
    MissionSeen *const two = &seen.second;
    const auto reed = std::make_shared<ReedMarshPlay>();
    const auto flint = std::make_shared<FlintPlay>();
    newcomer_plays_the_first_mission(reed);
    picture("flint_briefing");
    start_from_briefing();
    mission_begun(two);
    frames(5);
    picture("flint_first_view");
    // The welcome: water is only under the green ground, which the water overlay shows.
    choose_overlay(OVERLAY_ROW_WATER);
    act([flint] { flint->overlay_seen = overlay_id; });
    picture("flint_water_overlay");
    choose_overlay(OVERLAY_ROW_NONE);
    // A street on from the bend of the road, past the knoll and over the green ground to the river.
    newcomer_finds_the_bend();
    newcomer_lays_on_the_street(0);
    picture("flint_street_to_the_plain");
    // Gold for the palace: the palace beside the street where it reaches the green ground, the mine beside
    // the knoll's yellow vein.
    newcomer_builds_beside_a_street(
        BUILD_PALACE1, CATEGORY_GOVERNMENT, {BUILD_PALACE1}, 4,
        [](Tile t, int32_t n) { return on_open_land(t, n) && some_green(t, n); }, "a palace by the street");
    newcomer_builds_beside_a_street(BUILD_GOLD_MINE, CATEGORY_INDUSTRY,
                                    {RAW_MATERIALS_GROUP, BUILD_GOLD_MINE}, 2, on_open_land,
                                    "a gold mine by the street beside the vein");
    act([flint] {
        flint->gold_mines = buildings_of(BUILD_GOLD_MINE);
        flint->palaces = buildings_of(BUILD_PALACE1);
    });
    picture("flint_gold");
    // Food as on the marsh: farms on the plain by the river, a work camp and a granary near it, a bazaar.
    newcomer_looks_at([] { return streets[0].at(streets[0].length + 3); });
    newcomer_farms_the_plain_in_view(FARMS_FOR_700);
    newcomer_roads_to_the_farms();
    act([flint] { flint->farms = farms_seen(); });
    newcomer_builds_beside_a_street(BUILD_PEASANT_HOUSE, CATEGORY_FOOD, {BUILD_PEASANT_HOUSE}, 3,
                                    on_open_land, "a work camp by the street near the plain", {true, 1});
    newcomer_builds_beside_a_street(BUILD_GRANARY, CATEGORY_STORAGE_AND_MARKETS, {BUILD_GRANARY}, 4,
                                    on_open_land, "a granary by the street near the plain", {true, 1});
    newcomer_builds_beside_a_street(BUILD_MARKET, CATEGORY_STORAGE_AND_MARKETS, {BUILD_MARKET}, 2, on_sand,
                                    "a bazaar on the sand by the street", {false, -1});
    // The town kept standing and safe: a fire house, an engineer's post and a police station.
    newcomer_builds_beside_a_street(BUILD_FIREHOUSE, CATEGORY_GOVERNMENT, {BUILD_FIREHOUSE}, 1, on_open_land,
                                    "a fire house by the street", {true, -1});
    newcomer_builds_beside_a_street(BUILD_ENG_POST, CATEGORY_GOVERNMENT, {BUILD_ENG_POST}, 1, on_open_land,
                                    "an engineer's post by the street", {true, -1});
    newcomer_builds_beside_a_street(BUILD_PREFECTURE, CATEGORY_GOVERNMENT, {BUILD_PREFECTURE}, 1,
                                    on_open_land, "a police station by the street", {false, -1});
    // Plots along the street on the green ground, with their wells; then a second street behind them.
    newcomer_lines_the_street_with_plots(0);
    picture("flint_town");
    newcomer_lays_a_second_street();
    picture("flint_second_street");
    newcomer_builds_beside_a_street(BUILD_PREFECTURE, CATEGORY_GOVERNMENT, {BUILD_PREFECTURE}, 1,
                                    on_open_land, "a police station by the second street", {false, 1, true});
    act([flint] { flint->police_stations = buildings_of(BUILD_PREFECTURE); });
    wait_until(
        "the gods' lesson", [] { return message_read(MESSAGE_GODS); },
        2 * GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    note("the gods' lesson", &flint->gods_year);
    // The goal's figure is the top bar's; the advisor open to the player shows how the population grows.
    click([] { return advisors_button_point(); });
    frames(3);
    act([flint] { flint->advisor_seen = current_screen_id == ADVISOR_SCREEN ? advisor_current : 0; });
    picture("flint_population_advisor");
    right_click_at(320, 240);
    frames(3);
    for (int32_t temple : {BUILD_TEMP_OSIRIS_SMALL, BUILD_TEMP_BAST_SMALL})
        newcomer_builds_beside_a_street(temple, CATEGORY_RELIGION, {SMALL_TEMPLES_GROUP, temple}, 3,
                                        on_open_land, "a temple by the street");
    act([flint] {
        flint->temples = buildings_of(BUILD_TEMP_OSIRIS_SMALL) + buildings_of(BUILD_TEMP_BAST_SMALL);
    });
    wait_until(
        "the victory", [] { return current_screen_id == SCREEN_VICTORY_WINDOW; },
        3 * GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    act([flint] { flint->victory_month = game_month + 1; });
    win(two, "flint_victory", "flint_result", 1);

    play(60000);
    print_run();
    EXPECT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << testing::PrintToString(run.screens);
    EXPECT_TRUE(run.failures.empty()) << testing::PrintToString(run.failures);
    EXPECT_EQ(two->mission_at_city, 1);
    EXPECT_EQ(flint->overlay_seen, WATER_OVERLAY);
    EXPECT_EQ(flint->advisor_seen, ADVISOR_POPULATION);
    EXPECT_EQ(flint->farms.on_plain, FARMS_FOR_700);
    EXPECT_EQ(flint->farms.reached, FARMS_FOR_700);
    EXPECT_EQ(flint->gold_mines, 1);
    EXPECT_EQ(flint->palaces, 1);
    EXPECT_EQ(flint->temples, 2);
    EXPECT_EQ(flint->police_stations, 2) << "one by each street, as the briefing says";
    EXPECT_GE(two->population_at_win, FLINT_HILLS_POPULATION_GOAL);
    EXPECT_LT(two->year_win, 3) << "won within three years";
    std::printf("Flint Hills won in month %d of year %d\n", flint->victory_month, two->year_win + 1);
}

// ---- a newcomer who builds what the lessons offer, and keeps it ------------------------------------------

constexpr int32_t MESSAGE_FIRE_LESSON = 252, MESSAGE_COLLAPSE_LESSON = 253;

// Open land in the view beside a road: the top corners of n x n footprints whose every tile is open land
// and which have a road tile beside one of their sides, in the order a reader scans the screen.
std::vector<int32_t> beside_a_road_in_view(int32_t n)
{
    std::vector<int32_t> found;
    for (int32_t o : tiles_in_view(n).offsets) {
        const Tile t = tile_of(o);
        if (!footprint_all(t, n, open_land))
            continue;
        bool road = false;
        for (int32_t k = 0; k < n && !road; k++)
            for (const Tile r : {Tile{t.x + k, t.y - 1}, Tile{t.x + k, t.y + n}, Tile{t.x - 1, t.y + k},
                                 Tile{t.x + n, t.y + k}})
                road = road || (terrain_of(r.x, r.y) & TERRAIN_ROAD);
        if (road)
            found.push_back(o);
    }
    return found;
}

// A building chosen from the side panel and placed beside a road among the houses the view shows.
void newcomer_builds_among_the_houses(int32_t type, int32_t category, std::initializer_list<int32_t> rows,
                                      const std::string &what)
{
    const std::vector<int32_t> menu_rows = rows;
    const int32_t n = building_properties_get(type).size;
    later([=] {
        pick_tries(type, category, menu_rows, CLICK_TRIES);
        click_first_green_ghost([n] { return beside_a_road_in_view(n); }, what);
        stop_building();
    });
}

// A right click on the tile as the view shows it now: the information window it opens is left to the
// caller, who reads it and closes it with a right click.
void right_click_tile(const std::function<int32_t()> &offset)
{
    auto at = std::make_shared<Point>(Point{-1, -1});
    act([at, offset] {
        *at = tiles_in_view().point_of(offset());
        if (at->x < 0)
            fail("the view does not show the tile to click");
    });
    for (const int32_t type :
         std::initializer_list<int32_t>{PLAT_TEST_MOUSE_MOVE, PLAT_TEST_MOUSE_DOWN, 0, PLAT_TEST_MOUSE_UP})
        act([at, type] {
            if (type && at->x >= 0)
                city_mouse_input(type, 3, at->x, at->y);
        });
    frames(3);
}

const Building *first_of(int32_t type)
{
    for (const Building &b : g_buildings)
        if (b.state == BUILDING_STATE_IN_USE && b.type == type)
            return &b;
    return nullptr;
}

struct KeptTown {
    std::vector<int32_t> lessons_read;
    int32_t fires = 0, collapses = 0; // the city's messages of a fire or of a building that fell down
    int32_t years = 0;
    int32_t harvest_in_granary = 0;
    int32_t flooded_farm_window = -1; // the screen a right click on a farm under the flood opened
    int32_t flooded_farm_subtype = 0;
    int32_t farm_window = -1;         // the screen a right click on a dry farm opened
    int32_t farm_window_building = 0; // and the building it showed
    std::vector<int32_t> unreached;
};

// Reed Marsh played by a newcomer who builds a street of plots and wells, the fire house and the
// engineer's post the first lessons offer, and the farms, work camp, granary and bazaar of the food lesson,
// among the houses in the view the game first shows; the town then lives three years.
void newcomer_keeps_a_town(const std::shared_ptr<KeptTown> &kept)
{
    road_to_the_first_briefing();
    start_from_briefing();
    mission_begun(&seen.first);
    newcomer_first_street();
    wait_until(
        "the lessons of fire and collapse",
        [] { return message_read(MESSAGE_FIRE_LESSON) && message_read(MESSAGE_COLLAPSE_LESSON); },
        2 * GAME_DAYS_PER_MONTH);
    note("the lessons of fire and collapse");
    newcomer_builds_among_the_houses(BUILD_FIREHOUSE, CATEGORY_GOVERNMENT, {BUILD_FIREHOUSE},
                                     "a fire house among the houses");
    newcomer_builds_among_the_houses(BUILD_ENG_POST, CATEGORY_GOVERNMENT, {BUILD_ENG_POST},
                                     "an engineer's post among the houses");
    wait_until(
        "the food lesson", [] { return message_read(MESSAGE_FOOD); },
        GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    note("the food lesson");
    newcomer_farms_the_plain_in_view(FARMS_FOR_500);
    newcomer_roads_to_the_farms();
    newcomer_looks_at([] { return Tile{25, 41}; });
    newcomer_builds_among_the_houses(BUILD_PEASANT_HOUSE, CATEGORY_FOOD, {BUILD_PEASANT_HOUSE},
                                     "a work camp among the houses");
    newcomer_builds_among_the_houses(BUILD_GRANARY, CATEGORY_STORAGE_AND_MARKETS, {BUILD_GRANARY},
                                     "a granary among the houses");
    newcomer_builds_among_the_houses(BUILD_MARKET, CATEGORY_STORAGE_AND_MARKETS, {BUILD_MARKET},
                                     "a bazaar among the houses");
    act([kept] { kept->unreached = types_without_road({BUILD_GRANARY, BUILD_MARKET, BUILD_PEASANT_HOUSE}); });
    // The first harvest in the granary: its window, opened by a right click.
    wait_until(
        "the first harvest in the granary",
        [] {
            const Building *g = first_of(BUILD_GRANARY);
            return g && g->granary.stock[RESOURCE_WHEAT] > 0;
        },
        GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    note("the first harvest in the granary");
    act([kept] { kept->harvest_in_granary = first_of(BUILD_GRANARY)->granary.stock[RESOURCE_WHEAT]; });
    newcomer_looks_at([] { return Tile{first_of(BUILD_GRANARY)->x + 1, first_of(BUILD_GRANARY)->y + 1}; });
    right_click_tile([] { return first_of(BUILD_GRANARY)->grid_offset; });
    picture("kept_first_harvest_in_the_granary");
    right_click_at(320, 240);
    frames(3);
    // The flood over a farm: a right click on it opens the window of the flooded plain.
    wait_until(
        "the flood over a farm",
        [] {
            const Building *farm = first_of(BUILD_WHEAT_FARM);
            return farm && farm_footprint_flooded(static_cast<int32_t>(farm - g_buildings));
        },
        GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    newcomer_looks_at([] {
        return Tile{first_of(BUILD_WHEAT_FARM)->x + 1, first_of(BUILD_WHEAT_FARM)->y + 1};
    });
    right_click_tile([] { return first_of(BUILD_WHEAT_FARM)->grid_offset; });
    act([kept] {
        kept->flooded_farm_window = current_screen_id;
        kept->flooded_farm_subtype =
            building_info.kind == INFO_KIND_TERRAIN ? building_info.terrain_subtype : 0;
    });
    picture("kept_farm_under_the_flood");
    right_click_at(320, 240);
    frames(3);
    // Once the plain is dry, the farm's own window.
    wait_until(
        "the farm dry again",
        [] {
            const Building *farm = first_of(BUILD_WHEAT_FARM);
            return farm && !farm_footprint_flooded(static_cast<int32_t>(farm - g_buildings)) &&
                   (terrain_grid[farm->grid_offset] & TERRAIN_BUILDING);
        },
        GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    right_click_tile([] { return first_of(BUILD_WHEAT_FARM)->grid_offset; });
    act([kept] {
        kept->farm_window = current_screen_id;
        kept->farm_window_building = building_info.kind == INFO_KIND_BUILDING ? building_info.building_id : 0;
    });
    picture("kept_farm_window");
    right_click_at(320, 240);
    frames(3);
    // The town lives on to the end of its third year.
    wait_until(
        "three years", [] { return game_year - scenario_record.start_year >= 3; },
        3 * GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    note("three years");
    picture("kept_town_after_three_years");
    act([kept] {
        kept->years = game_year - scenario_record.start_year;
        for (const CityMessage &m : city_message_array) {
            kept->fires += m.type == MESSAGE_FIRE;
            kept->collapses += m.type == MESSAGE_COLLAPSE;
        }
        for (int32_t id : {MESSAGE_FIRE_LESSON, MESSAGE_COLLAPSE_LESSON})
            if (message_read(id))
                kept->lessons_read.push_back(id);
    });
}

// The first lessons offer the fire house and the engineer's post before the town can burn or fall down:
// a newcomer who builds one of each among the houses, as the lessons say, and feeds the town as the food
// lesson says, loses nothing to fire or collapse in three years. It writes the first harvest in the
// granary's window, the farm under the flood and its own window.
TEST_F(CampaignRunTest, ANewcomerWhoBuildsWhatTheLessonsOfferLosesNothingToFireOrCollapse)
{
    run.newcomer = true;
    seen = Seen{};
    const auto kept = std::make_shared<KeptTown>();
    newcomer_keeps_a_town(kept);

    play(40000);
    print_run();
    EXPECT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << testing::PrintToString(run.screens);
    EXPECT_TRUE(run.failures.empty()) << testing::PrintToString(run.failures);
    EXPECT_EQ(kept->lessons_read, (std::vector<int32_t>{MESSAGE_FIRE_LESSON, MESSAGE_COLLAPSE_LESSON}));
    EXPECT_TRUE(kept->unreached.empty()) << testing::PrintToString(kept->unreached);
    EXPECT_EQ(kept->years, 3);
    EXPECT_EQ(kept->fires, 0) << "a building of the town burned";
    EXPECT_EQ(kept->collapses, 0) << "a building of the town fell down";
    EXPECT_GT(kept->harvest_in_granary, 0);
    EXPECT_EQ(kept->flooded_farm_window, BUILDING_INFO_SCREEN) << "a farm under the flood answers a click";
    EXPECT_EQ(kept->flooded_farm_subtype, 20) << "the flooded plain";
    EXPECT_EQ(kept->farm_window, BUILDING_INFO_SCREEN);
    EXPECT_EQ(kept->farm_window_building, first_of(BUILD_WHEAT_FARM) - g_buildings);
}

// ---- the first right click ----------------------------------------------------------------------------

// The first right click on the city after the first mission starts, on a house in the view the game
// first shows: the screen it leaves and the building the information window shows (0 none), and the house.
struct FirstRightClick {
    int32_t screen = -1;
    int32_t shown = -1;
    int32_t house = 0;
};

// The welcome opens over the city as it first shows. A newcomer reads it and closes it with a right click
// (the reader of a newcomer's run); another player closes it with its close button.
std::shared_ptr<FirstRightClick> first_right_click_script(bool close_button)
{
    const auto result = std::make_shared<FirstRightClick>();
    road_to_the_first_briefing();
    // The messages open over the city, as a fresh player's settings have them.
    act([] { settings_record.message_flash_always = 0; });
    if (close_button) {
        // The briefing's start button; the welcome opens as the city first shows.
        click([] { return Point{briefing_origin_x + 564 + 13, briefing_origin_y + 410 + 13}; });
        step([] { return current_screen_id == MESSAGE_DIALOG_SCREEN; });
        frames(2);
        click([] {
            const MessageDialogState &d = message_dialog;
            const MessageTemplate &t = *message_template_get(d.message);
            return Point{d.x + std::max<int32_t>(t.width_blocks, 6) * 16 - 26,
                         d.y + std::max<int32_t>(t.height_blocks, 6) * 16 - 24};
        });
        frames(3);
        act([] {
            if (current_screen_id != 1)
                fail("the close button left screen " + std::to_string(current_screen_id));
        });
    } else {
        start_from_briefing();
    }
    frames(5);
    // A house on open land, put there as building it leaves it.
    const auto at = std::make_shared<Point>(Point{-1, -1});
    act([at, result] {
        const ViewTiles view = tiles_in_view(2);
        for (size_t k = 0; k < view.offsets.size() && !result->house; k++) {
            const Tile t = tile_of(view.offsets[k]);
            if (!open_land(t.x, t.y))
                continue;
            result->house = goods_town_building(BUILD_HOUSE1, t.x, t.y);
            *at = view.points[k];
        }
        if (!result->house)
            fail("no open land in the first view for a house");
    });
    frames(1);
    // The pointer rests over the house a frame, then the right button is held down two frames.
    for (const int32_t type :
         std::initializer_list<int32_t>{PLAT_TEST_MOUSE_MOVE, PLAT_TEST_MOUSE_DOWN, 0, PLAT_TEST_MOUSE_UP})
        act([at, type] {
            if (type)
                city_mouse_input(type, 3, at->x, at->y);
        });
    frames(3);
    act([result] {
        result->screen = current_screen_id;
        result->shown = building_info.kind == INFO_KIND_BUILDING ? building_info.building_id : 0;
    });
    return result;
}

// The script played: the first right click opened the house's information window.
void expect_first_right_click_opened(const FirstRightClick &click)
{
    print_run();
    EXPECT_EQ(run.next, run.steps.size()) << "screens: " << testing::PrintToString(run.screens);
    EXPECT_TRUE(run.failures.empty()) << testing::PrintToString(run.failures);
    EXPECT_EQ(click.screen, BUILDING_INFO_SCREEN) << "the first right click opened no information window";
    EXPECT_EQ(click.shown, click.house);
}

TEST_F(CampaignRunTest, TheFirstRightClickAfterTheWelcomeIsReadOpensTheInformationWindow)
{
    run.newcomer = true;
    const std::shared_ptr<FirstRightClick> click = first_right_click_script(false);
    play(4000);
    expect_first_right_click_opened(*click);
}

TEST_F(CampaignRunTest, TheFirstRightClickAfterTheWelcomesCloseButtonOpensTheInformationWindow)
{
    const std::shared_ptr<FirstRightClick> click = first_right_click_script(true);
    play(4000);
    expect_first_right_click_opened(*click);
}

// ---- the third mission, by its words ---------------------------------------------------------------------

constexpr int32_t OASIS_MISSION = 2; // Palm Oasis, the choice map's first path
constexpr int32_t SCREEN_BRIEFING_REVIEW = 59;
constexpr int32_t KEY_F9 = 66; // the key that sets 1024 x 768
constexpr int32_t MESSAGE_OASIS_WELCOME = 242;

struct OasisPlay {
    int32_t population_goal = 0;
    int32_t rating_goals = 0; // rating goals the mission asks for
    int32_t palaces = 0, temples = 0;
    FarmsSeen farms;
    int32_t goal_screen = -1; // the screen the side panel's briefing button opened in play
    int32_t goal_shown = 0;   // the goal that screen's goal box named
    int32_t victory_month = -1;
};

// Palm Oasis, the choice map's first path, played by a newcomer by its briefing's words. The first two
// missions are played by the runs above; this one starts where the campaign leaves a player who chose the
// oasis: its briefing, opened as the campaign opens a chosen mission. The goals are named in the briefing
// before the mission starts and on the briefing the side panel shows again during play, and the goal is
// the population that the top bar shows.
TEST_F(CampaignRunTest, ANewcomerWinsTheThirdMissionByMouseDoingWhatItsWordsSay)
{
    run.newcomer = true;
    seen = Seen{};
    MissionSeen *const three = &seen.second;
    const auto oasis = std::make_shared<OasisPlay>();
    road_to_the_first_briefing();
    act([] {
        settings_record.campaign_mission = OASIS_MISSION;
        mission_start_mode = MISSION_START_CAMPAIGN_CHOSEN;
        mission_briefing_open();
    });
    wait_screen(SCREEN_BRIEFING);
    picture("oasis_briefing");
    start_from_briefing();
    // The player, back for a third mission, plays on the whole screen: F9 (once the welcome is read) and its
    // question answered yes.
    step([] { return current_screen_id == 1 && message_read(MESSAGE_OASIS_WELCOME); });
    frames(2);
    act([] {
        plat_test_inject(PlatTestInput{PLAT_TEST_KEY_DOWN, KEY_F9, 0, 0, false, false, false, nullptr});
        plat_test_inject(PlatTestInput{PLAT_TEST_KEY_UP, KEY_F9, 0, 0, false, false, false, nullptr});
    });
    frames(3);
    later([] {
        if (current_screen_id == SCREEN_KEEP_DISPLAY_MODE)
            click_at(80 + 240, 64 + 128);
    });
    wait_screen(1);
    frames(3);
    act([] {
        run.notes.push_back("the screen: " + std::to_string(display_state.width) + " x " +
                            std::to_string(display_state.height));
    });
    mission_begun(three);
    act([oasis] {
        oasis->population_goal =
            scenario_record.goal_population_enabled ? scenario_record.goal_population : 0;
        for (const uint8_t enabled : scenario_record.rating_goals_enabled)
            oasis->rating_goals += enabled != 0;
    });
    frames(5);
    // The street straight on from the bend to the green ground, the palace where it reaches the green, the
    // plots and wells on the green, and a second street behind them.
    newcomer_finds_the_bend(WayOn::STRAIGHT_ON);
    newcomer_lays_on_the_street(0, 80, 40);
    newcomer_builds_beside_a_street(
        BUILD_PALACE1, CATEGORY_GOVERNMENT, {BUILD_PALACE1}, 4,
        [](Tile t, int32_t n) { return on_open_land(t, n) && some_green(t, n); }, "a palace by the street");
    newcomer_lines_the_street_with_plots(0);
    newcomer_lays_a_second_street(true);
    picture("oasis_streets");
    // Food as in the hills, the fire house and the engineer's post, a temple to each of the two gods.
    later([] {
        if (streets.empty())
            return;
        newcomer_looks_at([] { return streets[0].at(streets[0].length + 3); });
        newcomer_farms_the_plain_in_view(FARMS_FOR_700);
        newcomer_roads_to_the_farms();
    });
    act([oasis] { oasis->farms = farms_seen(); });
    newcomer_builds_beside_a_street(BUILD_PEASANT_HOUSE, CATEGORY_FOOD, {BUILD_PEASANT_HOUSE}, 3,
                                    on_open_land, "a work camp by the street near the plain", {true, 1});
    newcomer_builds_beside_a_street(BUILD_GRANARY, CATEGORY_STORAGE_AND_MARKETS, {BUILD_GRANARY}, 4,
                                    on_open_land, "a granary by the street near the plain", {true, 1});
    newcomer_builds_beside_a_street(BUILD_MARKET, CATEGORY_STORAGE_AND_MARKETS, {BUILD_MARKET}, 2,
                                    on_open_land, "a bazaar among the houses", {true, -1});
    newcomer_builds_beside_a_street(BUILD_FIREHOUSE, CATEGORY_GOVERNMENT, {BUILD_FIREHOUSE}, 1, on_open_land,
                                    "a fire house by the street", {true, -1});
    newcomer_builds_beside_a_street(BUILD_ENG_POST, CATEGORY_GOVERNMENT, {BUILD_ENG_POST}, 1, on_open_land,
                                    "an engineer's post by the street", {true, -1});
    for (int32_t temple : {BUILD_TEMP_OSIRIS_SMALL, BUILD_TEMP_RA_SMALL})
        newcomer_builds_beside_a_street(temple, CATEGORY_RELIGION, {SMALL_TEMPLES_GROUP, temple}, 3,
                                        on_open_land, "a temple among the houses", {true, -1});
    act([oasis] {
        oasis->palaces = buildings_of(BUILD_PALACE1);
        oasis->temples = buildings_of(BUILD_TEMP_OSIRIS_SMALL) + buildings_of(BUILD_TEMP_RA_SMALL);
    });
    picture("oasis_town");
    act([] {
        for (const Street &st : streets)
            run.notes.push_back("a street: from " + std::to_string(st.start.x) + "," +
                                std::to_string(st.start.y) + ", " + std::to_string(st.length) + " tiles");
    });
    // Half a year on, the newcomer looks up the goals again: the side panel's briefing button.
    const auto half_year = std::make_shared<int32_t>(0);
    act([half_year] { *half_year = game_total_days + GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH / 2; });
    wait_until(
        "half a year", [half_year] { return game_total_days >= *half_year; },
        GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    click([] { return Point{side_panel_x + 116 + 20, 30 + 404 + 20}; });
    wait_screen(SCREEN_BRIEFING_REVIEW);
    act([oasis] {
        oasis->goal_screen = current_screen_id;
        oasis->goal_shown = scenario_record.goal_population_enabled ? scenario_record.goal_population : 0;
    });
    picture("oasis_goals_in_play");
    click([] { return Point{briefing_origin_x + 564 + 13, briefing_origin_y + 410 + 13}; });
    wait_screen(1);
    wait_until(
        "the victory", [] { return current_screen_id == SCREEN_VICTORY_WINDOW; },
        3 * GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    act([oasis] { oasis->victory_month = game_month + 1; });
    win(three, "oasis_victory", "oasis_result", 1);

    play(60000);
    print_run();
    EXPECT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << testing::PrintToString(run.screens);
    EXPECT_TRUE(run.failures.empty()) << testing::PrintToString(run.failures);
    EXPECT_EQ(three->mission_at_city, OASIS_MISSION);
    EXPECT_EQ(three->map, "Great Valley");
    EXPECT_EQ(oasis->population_goal, demo_campaign_population_goal(OASIS_MISSION));
    EXPECT_EQ(oasis->rating_goals, 0)
        << "no rating goal: the ratings advisor is closed as the mission begins";
    EXPECT_EQ(oasis->goal_screen, SCREEN_BRIEFING_REVIEW);
    EXPECT_EQ(oasis->goal_shown, oasis->population_goal);
    EXPECT_EQ(oasis->palaces, 1);
    EXPECT_EQ(oasis->temples, 2);
    EXPECT_EQ(oasis->farms.on_plain, FARMS_FOR_700);
    EXPECT_EQ(oasis->farms.reached, FARMS_FOR_700);
    EXPECT_GE(three->population_at_win, oasis->population_goal);
    EXPECT_LT(three->year_win, 3) << "won within three years";
    std::printf("Palm Oasis won in month %d of year %d\n", oasis->victory_month, three->year_win + 1);
}

} // namespace
