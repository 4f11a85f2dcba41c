// The whole program headless on the demo map Reed Crossing, started from the new-game list. Before a house
// stands the population advisor is opened; then a street is laid with the build menu and the mouse, its
// temple, apothecary, police post and granary beside it, and a second street further off, which their
// walkers reach only in part; the town lives four months. Its information overlays are then chosen
// through the overlay menu's own rows, the population advisor opened again, and the overlay menu opened
// over the paused city. With MERVASK_TEST_SHOTS naming a folder, each stage is written there as a BMP.
#include "app/app_main.h"
#include "app/game_tick.h"
#include "app/screen_dispatch.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "gfx/button_params.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "map/map_clear.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "sim/city_warning.h"
#include "sim/game_clock.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/new_game_script.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int32_t SCANCODE_F9 = 66; // 1024 x 768
constexpr int32_t SCREEN_ADVISORS = 7;

class OverlayRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        std::filesystem::remove_all(folder_ / "smk");
    }
    void TearDown() override
    {
        debug_free_build = 0;
        construction_type = 0;
        current_screen_id = 0;
        overlay_id = 0;
        overlay_id_previous = 0;
        settings_record.paused = 0;
        std::memset(static_cast<void *>(&scenario_record), 0, sizeof(scenario_record));
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        std::memset(static_cast<void *>(figure_array), 0, sizeof(figure_array));
        highest_building_id = 0;
        map_grids_clear_all();
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
};

struct Script {
    std::vector<std::function<bool()>> ops;
    size_t next = 0;
    NewGameScript start;
    bool started = false;
    std::vector<std::string> failures;
    std::vector<int32_t> overlays_chosen;
    // The paused panel's rows left of the overlay menu, on the city screen and under the open menu.
    std::vector<uint16_t> panel_on_city;
    std::vector<uint16_t> panel_under_menu;
    int32_t screen_under_menu = 0;
};
Script script;

void fail(const std::string &what)
{
    script.failures.push_back(what);
}

void op(const std::function<void()> &f)
{
    script.ops.push_back([f] {
        f();
        return true;
    });
}

void wait(int32_t frames)
{
    for (int32_t i = 0; i < frames; i++)
        op([] {});
}

// A press and release of the button over the tile, a few frames apart.
void press(int32_t code, int32_t x, int32_t y)
{
    auto point = std::make_shared<std::pair<int32_t, int32_t>>();
    // The view picks tiles with the camera of the last frame drawn: move it a frame ahead.
    op([=] { city_camera_on(x, y); });
    wait(1);
    op([=] {
        if (!city_screen_point(x, y, point->first, point->second)) {
            fail("tile off screen at " + std::to_string(x) + "," + std::to_string(y));
            return;
        }
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, point->first, point->second);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, code, point->first, point->second);
    });
    wait(2);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_UP, code, point->first, point->second); });
    wait(3);
}

// A click at a screen point, held for two frames.
void click_at(const std::function<std::pair<int32_t, int32_t>()> &where)
{
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, where().first, where().second); });
    wait(1);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, where().first, where().second); });
    wait(2);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_UP, 1, where().first, where().second); });
    wait(2);
}

// Press at (x0, y0), hold, move to (x1, y1) while held, release there.
void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    auto start = std::make_shared<std::pair<int32_t, int32_t>>();
    auto end = std::make_shared<std::pair<int32_t, int32_t>>();
    op([=] { city_camera_on((x0 + x1) / 2, (y0 + y1) / 2); });
    wait(1);
    op([=] {
        if (!city_screen_point(x0, y0, start->first, start->second) ||
            !city_screen_point(x1, y1, end->first, end->second)) {
            fail("road off screen");
            return;
        }
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, start->first, start->second);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, start->first, start->second);
    });
    wait(2);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, end->first, end->second); });
    wait(2);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_UP, 1, end->first, end->second); });
    wait(2);
}

void choose(int32_t type)
{
    op([type] {
        for (int32_t category = 0; category < BUILD_MENU_CATEGORIES; category++)
            for (int32_t i = 0; i < BUILD_MENU_ITEMS && build_menu_items[category][i] > 0; i++)
                if (build_menu_items[category][i] == type && category != 0 &&
                    (((category < 13 || category > 19) && category < 26) || category == 35)) {
                    build_menu_category = category;
                    button_param1 = i + 1;
                    build_menu_select_item();
                    return;
                }
        fail("no menu item for " + std::to_string(type));
    });
}

void build(int32_t type, int32_t x, int32_t y)
{
    choose(type);
    press(1, x, y);
    op([type, x, y] {
        if (building_get(building_grid[map_grid_offset(x, y)]).type != type) {
            std::string shown;
            for (const CityWarningSlot &slot : city_warning_slot)
                if (slot.in_use)
                    shown += " " + std::to_string(slot.id);
            fail("no building " + std::to_string(type) + " at " + std::to_string(x) + "," +
                 std::to_string(y) + ";" + shown);
        }
    });
}

// Whole days of the game, a few a frame, as at the highest speed.
void days(int32_t n)
{
    auto left = std::make_shared<int32_t>(n);
    script.ops.push_back([left] {
        for (int32_t d = 0; d < 4 && *left > 0; d++, (*left)--)
            for (int32_t t = 0; t < GAME_TICKS_PER_DAY && current_screen_id == SCREEN_ID_CITY; t++)
                game_tick();
        return *left <= 0;
    });
}

void population_advisor(const char *picture)
{
    op([] {
        button_param1 = 7;
        advisor_open();
    });
    wait(3);
    op([picture] {
        if (current_screen_id != SCREEN_ADVISORS || advisor_current != 7)
            fail(std::string("no population advisor for ") + picture);
        shot(picture);
    });
    op([] {
        button_param1 = 0;
        advisor_select();
    });
    wait(3);
}

// The overlay menu's rows (screen pixels): category row i, and submenu entry j of the category row r.
std::pair<int32_t, int32_t> category_row(int32_t i)
{
    return {side_panel_x - 170 + 80, 74 + 24 * i + 12};
}

std::pair<int32_t, int32_t> submenu_entry(int32_t r, int32_t j)
{
    return {side_panel_x - 348 + 80, 74 + 24 * (j + r) + 12};
}

std::pair<int32_t, int32_t> overlay_button()
{
    return {side_panel_x + 8 + 58, 30 - 5 + 12};
}

// The overlay of submenu entry j of category row r, chosen as a player does: the overlay button, the mouse
// over the category, then a click on the entry.
void overlay_from_menu(int32_t r, int32_t j, const char *picture)
{
    op([] { city_camera_on(31, 32); });
    click_at(overlay_button);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, category_row(r).first, category_row(r).second); });
    wait(2);
    click_at([=] { return submenu_entry(r, j); });
    wait(2);
    op([picture] {
        if (current_screen_id != SCREEN_ID_CITY)
            fail(std::string("the menu stayed open for ") + picture);
        script.overlays_chosen.push_back(overlay_id);
        // Away from the houses, so that no tooltip covers them.
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, 20, display_state.height - 20);
    });
    wait(3);
    op([picture] { shot(picture); });
}

// The rows of the paused panel that the overlay menu leaves free: above the menu's first row and left of
// its column.
std::vector<uint16_t> paused_panel_pixels()
{
    std::vector<uint16_t> out;
    const DisplayState &d = display_state;
    if (!d.pixels)
        return out;
    const int32_t x0 = (city_view_width_pixels() - 448) / 2;
    const int32_t x1 = std::min(x0 + 448, side_panel_x - 348);
    for (int32_t y = 40; y < 40 + 48; y++)
        for (int32_t x = x0; x < x1; x++)
            out.push_back(d.pixels[static_cast<ptrdiff_t>(y) * (d.pitch / 2) + x]);
    return out;
}

void town_script()
{
    script = Script{};
    op([] {
        plat_test_inject(PlatTestInput{PLAT_TEST_KEY_DOWN, SCANCODE_F9, 0, 0, false, false, false, nullptr});
        plat_test_inject(PlatTestInput{PLAT_TEST_KEY_UP, SCANCODE_F9, 0, 0, false, false, false, nullptr});
    });
    wait(3);
    op([] {
        city_current().treasury = 100000;
        // Messages flash instead of popping up: an opened message would take the clicks meant for the city.
        settings_record.message_flash_always = 1;
        debug_free_build = 1;
        build_menu_update_availability();
    });
    // Some days with nobody in the city: people would come, but no house stands.
    days(20);
    population_advisor("population_advisor_no_people");
    // The first street along row 30 joins the map's road along column 20; a short one crosses it. The
    // second street runs along row 36.
    choose(5);
    drag(21, 30, 29, 30);
    drag(29, 30, 37, 30);
    drag(37, 30, 41, 30);
    drag(31, 27, 31, 33);
    drag(24, 36, 32, 36);
    drag(32, 36, 40, 36);
    build(BUILD_GRANARY, 38, 32);
    for (int32_t x = 22; x <= 40; x++)
        if (x != 31)
            build(BUILD_HOUSE1, x, 29);
    for (int32_t x = 25; x <= 37; x++)
        build(BUILD_HOUSE1, x, 35);
    build(BUILD_WELL, 24, 31);
    build(BUILD_WELL, 30, 31);
    build(BUILD_WELL, 36, 31);
    build(BUILD_WELL, 30, 37);
    build(BUILD_WELL, 34, 37);
    build(BUILD_TEMP_RA_SMALL, 21, 31);
    build(BUILD_SCHOOL, 26, 31);
    build(BUILD_APOTHECARY, 28, 31);
    build(BUILD_PREFECTURE, 33, 31);
    op([] { construction_type = 0; });
    days(120);
    population_advisor("population_advisor_town");
    // Risks: disease, malaria, crime; education: schools; administration: military.
    overlay_from_menu(3, 2, "overlay_disease");
    overlay_from_menu(3, 3, "overlay_malaria");
    overlay_from_menu(3, 1, "overlay_crime");
    overlay_from_menu(5, 1, "overlay_school");
    overlay_from_menu(7, 3, "overlay_military");
    op([] {
        overlay_id = 4;
        screen_redraw_request = 1;
    });
    wait(3);
    op([] { shot("overlay_religion"); });
    // The paused city, then the overlay menu opened over it.
    op([] {
        settings_record.paused = 1;
        city_warning_layout_reset();
        screen_redraw_request = 1;
    });
    wait(3);
    op([] {
        shot("paused_city");
        script.panel_on_city = paused_panel_pixels();
    });
    click_at(overlay_button);
    wait(3);
    op([] {
        script.screen_under_menu = current_screen_id;
        script.panel_under_menu = paused_panel_pixels();
        shot("paused_overlay_menu");
    });
}

void run_script()
{
    plat_clock_advance(100);
    if (!script.started) {
        if (!new_game_script_step(script.start, "Reed Crossing"))
            return;
        script.started = true;
    }
    if (script.next < script.ops.size() && script.ops[script.next]())
        script.next++;
}

} // namespace

TEST_F(OverlayRunTest, ATownsOverlaysComeFromTheMenuAndThePausedPanelStaysUnderIt)
{
    town_script();
    app_frame_hook = run_script;
    plat_clock_manual(true);
    EXPECT_EQ(app_main(static_cast<int32_t>(script.ops.size()) + 400), 0);
    plat_clock_manual(false);
    app_frame_hook = nullptr;
    EXPECT_EQ(script.next, script.ops.size()) << "the script ran to its end";
    EXPECT_TRUE(script.failures.empty()) << testing::PrintToString(script.failures);
    EXPECT_EQ(script.overlays_chosen, (std::vector<int32_t>{42, 47, 10, 17, 48}));
    EXPECT_EQ(script.screen_under_menu, SCREEN_OVERLAY_MENU);
    ASSERT_FALSE(script.panel_on_city.empty());
    // Regression: the overlay menu drew the city view over the paused panel every frame.
    EXPECT_TRUE(script.panel_under_menu == script.panel_on_city) << "the paused panel stays under the menu";
}
