// The whole program on a fresh demo tree, played as a new player would through the window's messages:
// title, main menu, a new player, the first period and the briefing of the first campaign mission; a town
// built with the build menu and the mouse; a saved game and its load; the year's flood over the farms; an
// import opened with the open land partner and its caravans coming to the storage yard; the victory and
// the briefing of the second mission. The second mission is played the same way on its larger
// map, with its own flood, caravans and the neighbour's army coming up the river, to its victory, the
// campaign's choice map and the briefing of the mission chosen there. The player waits at the highest
// speed: while a wait runs, each frame runs whole game days. With MERVASK_TEST_SHOTS naming a folder, each
// stage is written there as a BMP.
#include "app/app_main.h"
#include "app/game_tick.h"
#include "app/screen_dispatch.h"
#include "cityview/construction_ghost.h"
#include "cityview/minimap.h"
#include "core/file_io.h"
#include "core/text_files.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "map/map_destinations.h"
#include "platform/platform.h"
#include "records/building.h"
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
#include "scenario/trade_routes.h"
#include "scenario/trade_settings.h"
#include "screens/city_chrome.h"
#include "screens/file_dialog.h"
#include "screens/menu_bars.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/mission_goals.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_text_marks.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"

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
    int32_t closing = 0; // frames of the right click that closes a message, still to come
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
    static bool marked_written = false;
    if (!marked_written) {
        const DemoTextGroups groups = demo_text_groups();
        write_text_file(MARKED_TEXT, marked(groups, placeholder_entries(groups)));
        marked_written = true;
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

// A build type chosen by mouse alone: the side panel's build button of the category, then the row of
// each list on the way (a group's row opens its own list).
void pick(int32_t type, int32_t category, std::initializer_list<int32_t> rows = {})
{
    click([category] { return category_button_point(category); });
    frames(2);
    for (int32_t item : rows) {
        click([item] { return list_row_point(item); });
        frames(2);
    }
    act([type] {
        if (construction_type != type)
            fail("the menu did not choose " + std::to_string(type));
    });
}

// Build menu categories of the side panel's buttons.
constexpr int32_t CATEGORY_HOUSING = 1, CATEGORY_ROAD = 3, CATEGORY_FOOD = 4, CATEGORY_WATER = 5,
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
    int32_t enemies = 0;
    int32_t population_at_win = 0;
    int32_t population_goal = 0;
    int32_t rating_goals[4] = {}; // -1 where the mission asks for none
    int32_t ratings_at_win[4] = {};
    int32_t mission_after_win = -1;
    std::string map;
    bool route_open = false;
    int32_t year_flood = 0, year_caravan = 0, year_invasion = 0, year_win = 0;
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
        run.notes.push_back(
            std::string(stage) + ": month " + std::to_string(game_month + 1) + " of year " +
            std::to_string(game_year - scenario_record.start_year + 1) + " (" + std::to_string(game_year) +
            "), population " + std::to_string(c.population) + ", culture " + std::to_string(c.ratings[0]) +
            ", prosperity " + std::to_string(c.ratings[1]) + ", monument " + std::to_string(c.ratings[2]) +
            ", kingdom " + std::to_string(c.ratings[3]) + ", treasury " + std::to_string(c.treasury));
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

void see_the_invasion(MissionSeen *m, const char *shot_name, int32_t max_days)
{
    wait_until(
        "the invasion", [] { return first_figure(FIG_ENEMY_MISS, FIG_BARB_DONKEY, false) != 0; }, max_days);
    act([m] { m->enemies = city_current().enemy_soldiers; });
    note("the invasion", &m->year_invasion);
    figure_picture(shot_name, FIG_ENEMY_MISS, FIG_BARB_DONKEY, false);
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
// river's flood plain on this bank from column 82 by row 61, the river beyond it; the neighbour's army
// lands on that bank.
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
    see_the_flood(two, "campaign_14_flood", 83, 60);
    see_a_caravan(two, "campaign_15_trade");
    see_the_invasion(two, "campaign_16_invasion", 2000);
    frames(10);
    // Some days on, the army is ashore and marching on the city.
    const auto invaded_on = std::make_shared<int32_t>(0);
    act([invaded_on] { *invaded_on = game_total_days; });
    wait_until(
        "the army ashore", [invaded_on] { return game_total_days >= *invaded_on + 3; }, 20);
    figure_picture("campaign_17_army_ashore", FIG_ENEMY_MISS, FIG_BARB_DONKEY);
    city_picture("campaign_18_invaded_city", 62, 62);
    // The culture the mission asks for: a temple.
    place(BUILD_TEMP_OSIRIS_SMALL, 48, 57);
    stop_building();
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
    EXPECT_GT(two->enemies, 0);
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

// The first wheat farm; none when the city has none.
const Building *first_farm()
{
    for (const Building &b : g_buildings)
        if (b.state != BUILDING_STATE_FREE && b.type == BUILD_WHEAT_FARM)
            return &b;
    return nullptr;
}

// The farm a newcomer places where the food lesson sends them: the flood plain in the view the lesson
// left, scanned as a reader scans the screen (the plain's tiles from the top down, each row from the
// left, where a farm's whole footprint shows below its top corner). The pointer rests over each tile in
// turn and the ghost the view draws there answers; the first green one is clicked. No farm fitting in the
// view fails the run.
struct PlainScan {
    std::vector<Point> points; // screen points over the plain's tiles, in reading order
    std::vector<int32_t> tiles;
    size_t next = 0;
    int32_t frames_waited = -1; // frames since the pointer moved over points[next]; -1 not moved yet
    Point found{-1, -1};
};

void newcomer_farms_the_plain_in_view()
{
    pick(BUILD_WHEAT_FARM, CATEGORY_FOOD, {FARMS_GROUP, BUILD_WHEAT_FARM});
    auto scan = std::make_shared<PlainScan>();
    act([scan] {
        const CityViewGeometry &g = city_view_geometry;
        std::set<int32_t> listed;
        for (int32_t py = g.clip_top + 2; py < g.clip_bottom - 3 * g.tile_height; py += 4)
            for (int32_t px = g.clip_left + 2; px < g.clip_right - 2; px += 4) {
                const int32_t o = city_view_tile_at(px, py);
                if (o <= 0 || !(terrain_grid[o] & TERRAIN_FLOODPLAIN) || (terrain_grid[o] & TERRAIN_WATER) ||
                    city_view_tile_at(px + 1, py + 1) != o || !listed.insert(o).second)
                    continue;
                scan->points.push_back({px + 1, py + 1});
                scan->tiles.push_back(o);
            }
        if (scan->points.empty())
            fail("the view the food lesson left shows no flood plain");
    });
    step([scan] {
        if (scan->next >= scan->points.size()) {
            fail("no farm fits on the flood plain in the view the food lesson left");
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
    picture("newcomer_farm_ghost_green");
    for (int32_t type : {PLAT_TEST_MOUSE_DOWN, PLAT_TEST_MOUSE_UP}) {
        act([scan, type] {
            if (scan->found.x >= 0)
                city_mouse(type, scan->found.x, scan->found.y);
        });
        frames(2);
    }
    stop_building();
    act([] {
        if (const Building *farm = first_farm())
            run.notes.push_back("the farm: at " + std::to_string(farm->x) + "," + std::to_string(farm->y));
    });
}

// A road from the town to the farm: dragged from the town's road tile nearest the farm to the free plain
// tile beside the farm nearest that one. The road finds its own way down one of the bank's ramps.
void newcomer_road_to_the_farm()
{
    struct Ends {
        int32_t x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    };
    auto ends = std::make_shared<Ends>();
    act([ends] {
        const Building *farm = first_farm();
        if (!farm) {
            fail("there is no farm to lay a road to");
            return;
        }
        int32_t best = 1 << 30;
        for (int32_t y = 0; y < map_view_record.map_height; y++)
            for (int32_t x = 0; x < map_view_record.map_width; x++) {
                const uint32_t t = terrain_grid[map_grid_offset(x, y)];
                if (!(t & TERRAIN_ROAD) || (t & TERRAIN_FLOODPLAIN))
                    continue;
                for (int32_t dy = -1; dy <= farm->size; dy++)
                    for (int32_t dx = -1; dx <= farm->size; dx++) {
                        const int32_t bx = farm->x + dx, by = farm->y + dy;
                        const bool beside = dx == -1 || dy == -1 || dx == farm->size || dy == farm->size;
                        const uint32_t b = terrain_grid[map_grid_offset(bx, by)];
                        if (!beside || (b & (TERRAIN_WATER | TERRAIN_BUILDING)) || !(b & TERRAIN_FLOODPLAIN))
                            continue;
                        const int32_t d = std::max(std::abs(bx - x), std::abs(by - y));
                        if (d < best) {
                            best = d;
                            *ends = Ends{x, y, bx, by};
                        }
                    }
            }
    });
    pick(5, CATEGORY_ROAD);
    click([ends] {
        const Point p = minimap_point((ends->x0 + ends->x1) / 2, (ends->y0 + ends->y1) / 2);
        if (p.x < 0)
            fail("the minimap does not show the way to the farm");
        return p;
    });
    frames(2);
    auto start = std::make_shared<Point>();
    auto end = std::make_shared<Point>();
    act([=] {
        if (!city_screen_point(ends->x0, ends->y0, start->x, start->y) ||
            !city_screen_point(ends->x1, ends->y1, end->x, end->y)) {
            fail("the road's ends are not both on the screen");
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

// The first farm's tiles, all on the flood plain; -1 when there is no farm.
int32_t farm_tiles_on_plain()
{
    const Building *b = first_farm();
    if (!b)
        return -1;
    int32_t on = 0;
    for (int32_t dy = 0; dy < b->size; dy++)
        for (int32_t dx = 0; dx < b->size; dx++)
            on += (terrain_grid[map_grid_offset(b->x + dx, b->y + dy)] & TERRAIN_FLOODPLAIN) != 0;
    return on;
}

TEST_F(CampaignRunTest, ANewcomerWinsTheFirstMissionByMouseDoingWhatItsWordsSay)
{
    // The newcomer plays at the size a fresh player gets: no settings file, so 640 x 480.
    run.newcomer = true;
    seen = Seen{};
    MissionSeen *const one = &seen.first;
    auto farm_on_plain = std::make_shared<int32_t>(-2);
    auto farm_reached = std::make_shared<bool>(false);
    auto victory_month = std::make_shared<int32_t>(-1);
    auto first_view = std::make_shared<Point>();
    road_to_the_first_briefing();
    start_from_briefing();
    mission_begun(one);
    act([first_view] { *first_view = {map_view_record.camera_x, map_view_record.camera_y}; });
    newcomer_first_street();
    wait_until(
        "the food lesson", [] { return message_read(MESSAGE_FOOD); },
        GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    note("the food lesson");
    act([first_view] {
        if (map_view_record.camera_x != first_view->x || map_view_record.camera_y != first_view->y)
            fail("the view moved before the food lesson: the newcomer built in the view the game first "
                 "showed");
    });
    newcomer_farms_the_plain_in_view();
    act([farm_on_plain] { *farm_on_plain = farm_tiles_on_plain(); });
    picture("newcomer_farm_on_flood_plain");
    newcomer_road_to_the_farm();
    picture("newcomer_road_to_the_farm");
    act([farm_reached] {
        const Building *b = first_farm();
        *farm_reached = b && map_road_access_for_building(b->x, b->y, b->size);
    });
    newcomer_feeds_the_town();
    auto unreached = std::make_shared<std::vector<int32_t>>();
    act([unreached] { *unreached = types_without_road({BUILD_GRANARY, BUILD_MARKET, BUILD_PEASANT_HOUSE}); });
    wait_until(
        "the victory", [] { return current_screen_id == SCREEN_VICTORY_WINDOW; },
        3 * GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH);
    act([victory_month] { *victory_month = game_month + 1; });
    win(one, "newcomer_victory", "newcomer_result", 1);
    wait_screen(SCREEN_BRIEFING);
    act([one] { one->mission_after_win = settings_record.campaign_mission; });

    play(20000);
    for (const std::string &n : run.notes)
        std::printf("%s\n", n.c_str());
    std::printf("messages read:");
    for (int32_t id : run.messages_read)
        std::printf(" %d", id);
    std::printf("\nscreens checked for placeholders: %zu\n", run.screens_checked.size());
    EXPECT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << testing::PrintToString(run.screens);
    EXPECT_TRUE(run.failures.empty()) << testing::PrintToString(run.failures);
    EXPECT_EQ(one->mission_at_city, 0);
    EXPECT_TRUE(message_read(MESSAGE_FOOD));
    EXPECT_EQ(*farm_on_plain, 9) << "the farm stands wholly on the flood plain";
    EXPECT_TRUE(*farm_reached) << "a road from the town reaches the farm";
    EXPECT_TRUE(unreached->empty())
        << "the granary, the bazaar and the work camp stand by a road; these do not: "
        << testing::PrintToString(*unreached);
    EXPECT_GE(one->population_at_win, 500);
    EXPECT_LT(one->year_win, 3) << "won within three years";
    std::printf("victory in month %d of year %d\n", *victory_month, one->year_win + 1);
    EXPECT_EQ(one->mission_after_win, 1);
}

} // namespace
