// The whole program on a fresh demo tree, scripted through the window's messages: the player switches the
// display mode with F7 to F9 on the main menu (keeping a larger mode on the question that follows), starts
// the first campaign mission and finds the city screen laid out for the new size; a further switch on the
// city screen lays it out again. With MERVASK_TEST_SHOTS naming a folder, each city is written there as a
// BMP.
#include "app/app_main.h"
#include "app/screen_dispatch.h"
#include "cityview/camera.h"
#include "cityview/view_geometry.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission_flow.h"
#include "screens/city_chrome.h"
#include "screens/dialogs.h"
#include "shell/display_state.h"
#include "tests/support/app_script.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Key codes of the function keys that choose 640 x 480, 800 x 600 and 1024 x 768.
constexpr int32_t KEY_F7 = 64;
constexpr int32_t KEY_F8 = 65;
constexpr int32_t KEY_F9 = 66;

// What the city screen was laid out as, read while it ran.
struct CityLayout {
    int32_t width = 0;
    int32_t height = 0;
    int32_t dialog_x = 0;
    int32_t dialog_y = 0;
    int32_t panel_x = 0;
    int32_t collapsed_x = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t clip_right = 0;
    int32_t clip_bottom = 0;
    int32_t minimap_x = 0;
    int32_t minimap_y = 0;
    int32_t funds_x = 0;
    bool camera_inside = false;
    // Lit pixels down the city view's last column and down the panel's right part: a view laid out
    // for a narrower screen leaves the first black, a panel placed for one leaves the second black.
    int32_t view_edge_lit = 0;
    int32_t panel_lit = 0;
    // The screen a click on the panel's overlay button opened.
    int32_t overlay_click_screen = -1;
};

// The layout of the city screen at each size: the side panel's two edges, the view's columns (expanded
// panel) and rows, and the funds item of the top bar.
struct Expected {
    int32_t width;
    int32_t height;
    int32_t panel_x;
    int32_t collapsed_x;
    int32_t columns;
    int32_t rows;
    int32_t funds_x;
};
constexpr Expected size_640 = {640, 480, 478, 598, 8, 31, 242};
constexpr Expected size_800 = {800, 600, 598, 718, 10, 39, 338};
constexpr Expected size_1024 = {1024, 768, 838, 958, 14, 50, 493};

struct Point {
    int32_t x;
    int32_t y;
};

// A step runs when its frame comes; it returns false to be tried again on the next frame.
using Step = std::function<bool()>;

struct Script {
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<int32_t> screens;
    CityLayout at_start;  // the city of the mission started after the switches on the main menu
    CityLayout after_key; // the same city after a switch on the city screen
};
Script run;

int32_t lit_in_column(int32_t x, int32_t y0, int32_t y1)
{
    int32_t lit = 0;
    if (!display_state.pixels || x < 0 || x >= display_state.width)
        return 0;
    for (int32_t y = y0; y < y1 && y < display_state.height; y++)
        lit += display_state.pixels[static_cast<ptrdiff_t>(y) * (display_state.pitch / 2) + x] != 0;
    return lit;
}

// The lit pixels are counted where the expected layout puts the view's edge and the panel.
CityLayout city_layout(const Expected &e)
{
    CityLayout l;
    const CityViewGeometry &g = city_view_geometry;
    l.width = display_state.width;
    l.height = display_state.height;
    l.dialog_x = display_state.dialog_x;
    l.dialog_y = display_state.dialog_y;
    l.panel_x = side_panel_x;
    l.collapsed_x = side_panel_collapsed_x;
    l.columns = g.columns;
    l.rows = g.rows;
    l.clip_right = g.clip_right;
    l.clip_bottom = g.clip_bottom;
    l.minimap_x = g.minimap_x;
    l.minimap_y = g.minimap_y;
    l.funds_x = top_bar_item_x[0];
    const int32_t column = map_view_record.camera_x;
    const int32_t row = map_view_record.camera_y;
    l.camera_inside = column >= camera_bounds.min_column && column + g.columns <= camera_bounds.max_column &&
                      row >= camera_bounds.min_row && row + g.rows <= camera_bounds.max_row && row % 2 == 0;
    l.view_edge_lit = lit_in_column(60 * e.columns - 22, 60, e.height - 40);
    l.panel_lit = lit_in_column(e.panel_x + 150, 60, 440);
    return l;
}

void frame()
{
    plat_clock_advance(100);
    if (run.screens.empty() || run.screens.back() != current_screen_id)
        run.screens.push_back(current_screen_id);
    if (run.next < run.steps.size() && run.steps[run.next]())
        run.next++;
}

void act(const std::function<void()> &what)
{
    run.steps.push_back([what] {
        what();
        return true;
    });
}

void idle(int32_t frames)
{
    for (int32_t i = 0; i < frames; i++)
        run.steps.push_back([] { return true; });
}

void wait_screen(int32_t screen)
{
    run.steps.push_back([screen] { return current_screen_id == screen; });
    // One frame more, so the screen's first picture is drawn whole.
    idle(1);
}

void mouse(int32_t type, Point p)
{
    game_to_window(p.x, p.y);
    plat_test_inject(PlatTestInput{type, 1, p.x, p.y, false, false, false, nullptr});
}

// A left click at a point computed when the click comes (positions follow the display size); the
// pointer rests over the control a frame first. With a condition, the click is made only when it holds
// at the click's first frame.
void click(const std::function<Point()> &where, const std::function<bool()> &when = [] { return true; })
{
    auto wanted = std::make_shared<bool>(false);
    run.steps.push_back([wanted, when] {
        *wanted = when();
        return true;
    });
    for (int32_t type : {int32_t{PLAT_TEST_MOUSE_MOVE}, int32_t{PLAT_TEST_MOUSE_DOWN}, 0, int32_t{PLAT_TEST_MOUSE_UP}})
        run.steps.push_back([type, where, wanted] {
            if (type != 0 && *wanted)
                mouse(type, where());
            return true;
        });
}

// At the dialog origin + (x, y).
void click_at(
    int32_t x, int32_t y, const std::function<bool()> &when = [] { return true; })
{
    click([x, y] { return Point{display_state.dialog_x + x, display_state.dialog_y + y}; }, when);
}

void key(int32_t code)
{
    run.steps.push_back([code] {
        plat_test_inject(PlatTestInput{PLAT_TEST_KEY_DOWN, code, 0, 0, false, false, false, nullptr});
        plat_test_inject(PlatTestInput{PLAT_TEST_KEY_UP, code, 0, 0, false, false, false, nullptr});
        return true;
    });
    idle(2);
}

// A switch to a larger mode than the one last kept may ask whether to keep it: the player keeps it.
void switch_mode(int32_t code)
{
    key(code);
    click_at(80 + 240, 64 + 128, [] { return current_screen_id == SCREEN_KEEP_DISPLAY_MODE; });
}

// From the main menu: a new player, the continue menu, the first period and its briefing.
void main_menu_to_city()
{
    click_at(192 + 128, 100 + 12);
    wait_screen(54);
    run.steps.push_back([] {
        plat_test_inject(PlatTestInput{PLAT_TEST_TEXT, 0, 0, 0, false, false, false, "Nebet"});
        return true;
    });
    idle(1);
    click_at(464 + 13, 249 + 13);
    wait_screen(48);
    click_at(208 + 112, 128 + 12);
    wait_screen(SCREEN_PERIOD_SELECT);
    click_at(48 + 120, 112 + 15);
    click_at(560 + 13, 410 + 13);
    wait_screen(SCREEN_BRIEFING);
    click([] { return Point{briefing_origin_x + 564 + 13, briefing_origin_y + 410 + 13}; });
    wait_screen(1);
    idle(5);
}

// Reads the city's layout, then clicks the panel's overlay button where the panel belongs at the size
// expected and notes the screen it opened, which is then closed.
void read_city(CityLayout *into, const Expected &e, const std::string &picture)
{
    run.steps.push_back([into, e, picture] {
        *into = city_layout(e);
        shot(picture.c_str());
        return true;
    });
    click([e] { return Point{e.panel_x + 8 + 58, SIDE_PANEL_Y - 5 + 12}; });
    run.steps.push_back([into] {
        into->overlay_click_screen = current_screen_id;
        return true;
    });
    run.steps.push_back([] {
        screen_change(1);
        return true;
    });
    idle(2);
}

void expect_layout(const CityLayout &l, const Expected &e)
{
    EXPECT_EQ(l.width, e.width);
    EXPECT_EQ(l.height, e.height);
    EXPECT_EQ(l.dialog_x, (e.width - 640) / 2);
    EXPECT_EQ(l.dialog_y, (e.height - 480) / 2);
    EXPECT_EQ(l.panel_x, e.panel_x);
    EXPECT_EQ(l.collapsed_x, e.collapsed_x);
    EXPECT_EQ(l.columns, e.columns);
    EXPECT_EQ(l.rows, e.rows);
    EXPECT_EQ(l.clip_right, 60 * e.columns - 2) << "the view reaches the side panel";
    EXPECT_EQ(l.clip_bottom, 30 + 15 * (e.rows - 1));
    EXPECT_EQ(l.minimap_x, e.panel_x + 13) << "the minimap sits in the panel";
    EXPECT_EQ(l.minimap_y, 59);
    EXPECT_EQ(l.funds_x, e.funds_x) << "the top bar's items follow the width";
    EXPECT_TRUE(l.camera_inside) << "the camera is clamped for the view's new size";
    EXPECT_GT(l.view_edge_lit, 100) << "the city is drawn out to the view's right edge";
    EXPECT_GT(l.panel_lit, 300) << "the side panel is drawn at its place";
    EXPECT_EQ(l.overlay_click_screen, SCREEN_OVERLAY_MENU) << "the panel's buttons answer where they are drawn";
}

struct SwitchCase {
    const char *name;
    std::vector<int32_t> menu_keys; // pressed on the main menu in turn
    Expected at_start;
    int32_t city_key; // pressed on the city screen
    Expected after_key;
};

void PrintTo(const SwitchCase &c, std::ostream *out)
{
    *out << c.name;
}

class DisplayRunTest : public TempFolderTest, public ::testing::WithParamInterface<SwitchCase>
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        run = Script{};
    }
    void TearDown() override
    {
        app_frame_hook = nullptr;
        plat_clock_manual(false);
        current_screen_id = 0;
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
};

// Switching the display mode only changed the size of the back buffer: the side panel, the city view's
// size and the camera's limits stayed those of the size the game started at, so a mission started after
// F9 on the main menu showed a 640-wide city in the top-left corner of a 1024 x 768 screen.
TEST_P(DisplayRunTest, TheCityIsLaidOutForTheModeChosenOnTheMainMenuAndAgainOnTheCityScreen)
{
    const SwitchCase &c = GetParam();
    // City messages flash in the message list instead of opening over the city.
    act([] { settings_record.message_flash_always = 1; });
    wait_screen(60);
    click_at(320, 240);
    wait_screen(0);
    for (int32_t code : c.menu_keys) {
        switch_mode(code);
        wait_screen(0);
    }
    main_menu_to_city();
    read_city(&run.at_start, c.at_start, std::string("display_") + c.name + "_1_city");
    switch_mode(c.city_key);
    wait_screen(1);
    idle(3);
    read_city(&run.after_key, c.after_key, std::string("display_") + c.name + "_2_city_switched");

    plat_clock_manual(true);
    app_frame_hook = frame;
    EXPECT_EQ(app_main(1200), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    {
        SCOPED_TRACE("the city started after the switches on the main menu");
        expect_layout(run.at_start, c.at_start);
    }
    {
        SCOPED_TRACE("the same city after a switch on the city screen");
        expect_layout(run.after_key, c.after_key);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sizes, DisplayRunTest,
    ::testing::Values(
        SwitchCase{"640", {KEY_F9, KEY_F7}, size_640, KEY_F8, size_800},
        SwitchCase{"800", {KEY_F8}, size_800, KEY_F9, size_1024},
        SwitchCase{"1024", {KEY_F9}, size_1024, KEY_F7, size_640}),
    [](const ::testing::TestParamInfo<SwitchCase> &p) { return std::string("To") + p.param.name; });
// clang-format on

} // namespace
