// The whole program on a demo map, driven by mouse messages through the real message loop: a build
// category and an item of its list beside either panel, each menu of the menu bar, the side panel's slide
// both ways, two turns of the view, an overlay from the overlay menu, a button's tooltip and each option
// dialog opened and cancelled; at 1024 x 768 and 640 x 480. MERVASK_TEST_SHOTS=FOLDER keeps pictures of the
// steps; MERVASK_CHROME_SHOW="WIDTH NAME" runs that width in a real window and holds at the picture NAME
// until the program is ended from outside.
#include "app/app_main.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "app/settings.h"
#include "app/window.h"
#include "cityview/city_view.h"
#include "cityview/view_hotkeys.h"
#include "core/file_io.h"
#include "gfx/button_params.h"
#include "gfx/ui_buttons.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "screens/city_chrome.h"
#include "screens/dialogs.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "tests/support/app_script.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_maps.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr int32_t SERVICES_BUTTON = 10; // the services category button's place in the panel table

struct Point {
    int32_t x;
    int32_t y;
};

// A step runs when its frame comes; it returns false to be tried again on the next frame.
using Step = std::function<bool()>;

struct ChromeRun {
    std::vector<Step> steps;
    size_t next = 0;
    int32_t frames_on_step = 0;
    std::string prefix;
    std::string hold;              // the picture the shown run stops at
    std::vector<std::string> seen; // what each checked step found
    bool tooltip_drawn = false;
    bool dev_overlay_drawn = false;
    int32_t orientations[3] = {-1, -1, -1};
    int32_t first_offered = -1; // the build type on the open list's first row
};
ChromeRun run;

void press(Point p)
{
    post_mouse(PLAT_MSG_MOUSEMOVE, p.x, p.y);
    post_mouse(PLAT_MSG_LBUTTONDOWN, p.x, p.y);
}

void release(Point p)
{
    post_mouse(PLAT_MSG_LBUTTONUP, p.x, p.y);
}

// A click holds the button down for two frames.
void click(std::vector<Step> &s, const std::function<Point()> &where)
{
    // The pointer rests over the control for two frames first, as a hand would bring it there: a panel
    // button the pointer has just left keeps its light one frame longer, and the frame its light goes
    // out the panel takes the mouse for itself.
    s.push_back([where] {
        const Point p = where();
        post_mouse(PLAT_MSG_MOUSEMOVE, p.x, p.y);
        return true;
    });
    s.push_back([] { return true; });
    s.push_back([where] {
        press(where());
        return true;
    });
    s.push_back([] { return true; });
    s.push_back([where] {
        release(where());
        return true;
    });
}

void right_click(std::vector<Step> &s, Point p)
{
    s.push_back([p] {
        post_mouse(PLAT_MSG_RBUTTONDOWN, p.x, p.y);
        return true;
    });
    s.push_back([p] {
        post_mouse(PLAT_MSG_RBUTTONUP, p.x, p.y);
        return true;
    });
}

void wait_for(std::vector<Step> &s, const std::function<bool()> &condition)
{
    s.push_back(condition);
}

void note(std::vector<Step> &s, const std::function<std::string()> &what)
{
    s.push_back([what] {
        run.seen.push_back(what());
        return true;
    });
}

void picture(std::vector<Step> &s, const char *name)
{
    s.push_back([name] {
        shot((run.prefix + name).c_str());
        return run.hold != name;
    });
}

// The run shown in a real window, from MERVASK_CHROME_SHOW; width 0 when none.
struct Shown {
    int32_t width = 0;
    std::string hold;
};

Shown shown_run()
{
    Shown out;
    const char *show = std::getenv("MERVASK_CHROME_SHOW");
    char name[64] = {};
    if (show && std::sscanf(show, "%d %63s", &out.width, name) == 2)
        out.hold = name;
    else
        out.width = 0;
    return out;
}

int32_t ox()
{
    return (display_state.width - 640) / 2;
}

int32_t oy()
{
    return (display_state.height - 480) / 2;
}

Point menu_title(int32_t i)
{
    return {menu_bar_game[i].x_start + 4, 10};
}

Point menu_item(int32_t menu, int32_t item)
{
    return {menu_bar_game[menu].x_start + 20, 6 + menu_bar_game[menu].items[item].y_offset + 30 + 6};
}

std::string screen_text()
{
    return "screen " + std::to_string(current_screen_id);
}

// What the first row of the open build list chooses, noted when the list opens.
std::string first_row_note()
{
    const int32_t index = build_menu_next_enabled(build_menu_category, -1);
    run.first_offered = index >= 0 ? build_menu_items[build_menu_category][index] : -1;
    return screen_text() + " category " + std::to_string(build_menu_category) +
           (run.first_offered > 0 ? " offers" : " offers nothing");
}

std::string chosen_note()
{
    return screen_text() + (construction_type == run.first_offered
                                ? " first row chosen"
                                : " type " + std::to_string(construction_type));
}

// A category button opens the build list; the pointer rests on the first row for its picture, a click
// there chooses the row's building, and a right click on the city drops it again.
void pick_from_build_list(std::vector<Step> &s, const std::function<Point()> &button,
                          const std::function<Point()> &first_row, const char *name)
{
    click(s, button);
    note(s, first_row_note);
    s.push_back([first_row] {
        const Point p = first_row();
        post_mouse(PLAT_MSG_MOUSEMOVE, p.x, p.y);
        return true;
    });
    picture(s, name);
    click(s, first_row);
    note(s, chosen_note);
    right_click(s, {200, 300});
    note(s, [] { return screen_text() + " type " + std::to_string(construction_type); });
}

std::vector<Step> script()
{
    std::vector<Step> s;
    // Title picture, main menu, the new-game list, the first demo map.
    wait_for(s, [] { return current_screen_id == 60; });
    click(s, [] { return Point{320, 240}; });
    wait_for(s, [] { return current_screen_id == 0; });
    s.push_back([] {
        new_game_campaign_mode = 0;
        new_game_list_fill();
        current_screen_id = 61;
        screen_redraw_request = 1;
        return true;
    });
    wait_for(s, [] { return current_screen_id == 61 && ++run.frames_on_step > 2; });
    s.push_back([] {
        for (int32_t row = 0; row < new_game_scenario_list.count; row++)
            if (std::string(demo_maps[0].name) == scenario_list_name(row)) {
                button_param1 = row;
                new_game_row_select();
            }
        new_game_start();
        settings_record.tooltip_level = 2;
        // Messages flash instead of popping up: an opened message would take the clicks meant for the panel.
        settings_record.message_flash_always = 1;
        return true;
    });
    wait_for(s, [] { return current_screen_id == 1 && ++run.frames_on_step > 4; });
    picture(s, "city_expanded");

    // A build category, then the first item of its list: the row's name, left of the panel.
    pick_from_build_list(
        s,
        [] {
            const SpriteButton &b = build_category_buttons[SERVICES_BUTTON];
            return Point{side_panel_x + b.x + 10, SIDE_PANEL_Y + b.y + 10};
        },
        [] {
            return Point{side_panel_x - build_menu_list_width() - 60, build_menu_layout[0] + 112};
        },
        "build_list");

    // Each menu of the bar opens and a right click closes it.
    for (int32_t m = 0; m < MENU_BAR_ENTRY_COUNT; m++) {
        click(s, [m] { return menu_title(m); });
        note(s, [] { return screen_text(); });
        if (m == 1)
            picture(s, "menu_open");
        right_click(s, {300, 300});
        note(s, [] { return screen_text(); });
    }

    // The side panel slides out and back.
    click(s, [] { return Point{side_panel_x + 128 + 16, SIDE_PANEL_Y + 10}; });
    wait_for(s, [] { return current_screen_id == 1 && side_panel_collapsed == 1; });
    picture(s, "city_collapsed");
    // The list beside the collapsed panel: its first row chosen by its cost, at the row's right end.
    pick_from_build_list(
        s,
        [] {
            const SpriteButton &b = side_panel_collapsed_build_buttons[SERVICES_BUTTON];
            return Point{side_panel_collapsed_x + b.x + 10, SIDE_PANEL_Y + b.y + 10};
        },
        [] {
            return Point{side_panel_collapsed_x - 60, build_menu_layout[0] + 112};
        },
        "build_list_collapsed");
    click(s, [] { return Point{side_panel_collapsed_x + 9 + 16, SIDE_PANEL_Y + 10}; });
    wait_for(s, [] { return current_screen_id == 1 && side_panel_collapsed == 0; });

    // Two turns to the right.
    s.push_back([] {
        run.orientations[0] = view_orientation;
        return true;
    });
    click(s, [] { return Point{rotate_control.x + 31, 10}; });
    s.push_back([] {
        run.orientations[1] = view_orientation;
        return true;
    });
    click(s, [] { return Point{rotate_control.x + 31, 10}; });
    s.push_back([] {
        run.orientations[2] = view_orientation;
        return true;
    });

    // The overlay menu: the risks row opens its submenu, whose first entry is the fire overlay.
    click(s, [] { return Point{side_panel_x + 8 + 50, SIDE_PANEL_Y + 5}; });
    s.push_back([] {
        post_mouse(PLAT_MSG_MOUSEMOVE, side_panel_x - 170 + 80, 72 + 24 * 3 + 12);
        return true;
    });
    s.push_back([] { return true; });
    picture(s, "overlay_menu");
    click(s, [] { return Point{side_panel_x - 348 + 80, 72 + 24 * 3 + 12}; });
    note(s, [] { return screen_text() + " overlay " + std::to_string(overlay_id); });
    s.push_back([] {
        overlay_id = 0;
        screen_redraw_request = 1;
        return true;
    });

    // The advisors button's tooltip after a rest over it; the box stands left of the mouse.
    s.push_back([] {
        const SpriteButton &b = panel_middle_buttons[0];
        post_mouse(PLAT_MSG_MOUSEMOVE, side_panel_x + b.x + 20, SIDE_PANEL_Y + b.y + 18);
        return true;
    });
    wait_for(s, [] { return ++run.frames_on_step > 4; });
    s.push_back([] {
        const SpriteButton &b = panel_middle_buttons[0];
        const int32_t ax = side_panel_x + b.x + 20;
        const int32_t ay = SIDE_PANEL_Y + b.y + 18;
        const int32_t x = ax < ox() + 300 ? ax + 20 : ax - 220;
        const int32_t y = ay < oy() + 200 ? ay + 40 : ay - 62;
        const uint16_t fill = display_state.pixel_format_mode == PIXEL_FORMAT_565 ? 0xBB88 : 0x5DC8;
        run.tooltip_drawn = display_state.pixels[(y + 2) * (display_state.pitch / 2) + x + 2] == fill;
        shot((run.prefix + "tooltip").c_str());
        return run.hold != "tooltip";
    });
    s.push_back([] {
        post_mouse(PLAT_MSG_MOUSEMOVE, 100, 300);
        return true;
    });

    // F12 turns the developer display on: the overlays' rows stand over the view's top-left corner, and
    // the network label beside the mouse; F12 again turns them off.
    s.push_back([] {
        plat_post_message(PlatMessage{PLAT_MSG_KEYDOWN, VK_F12, 0, 0, 0});
        return true;
    });
    wait_for(s, [] { return dev_display_flag == 1 && ++run.frames_on_step > 2; });
    s.push_back([] {
        run.dev_overlay_drawn = false;
        for (int32_t y = 36; y < 56 && !run.dev_overlay_drawn; y++)
            for (int32_t x = 8; x < 40 && !run.dev_overlay_drawn; x++)
                run.dev_overlay_drawn = display_state.pixels[y * (display_state.pitch / 2) + x] == 0xFFFF;
        shot((run.prefix + "developer_overlays").c_str());
        return run.hold != "developer_overlays";
    });
    s.push_back([] {
        plat_post_message(PlatMessage{PLAT_MSG_KEYDOWN, VK_F12, 0, 0, 0});
        screen_redraw_request = 1;
        return true;
    });
    wait_for(s, [] { return dev_display_flag == 0; });

    // Each option dialog opens from the Options menu and is cancelled.
    const int32_t entries[4] = {0, 1, 2, 4}; // display, sound, speed, difficulty
    for (int32_t e : entries) {
        click(s, [] { return menu_title(1); });
        click(s, [e] { return menu_item(1, e); });
        note(s, [] { return screen_text(); });
        if (e == 1)
            click(s, [] { return Point{ox() + 240, oy() + 336}; }); // sound: cancel
        else if (e == 2)
            click(s, [] { return Point{ox() + 240, oy() + 272}; }); // speed: cancel
        else
            right_click(s, {ox() + 20, oy() + 20});
        note(s, [] { return screen_text(); });
    }
    return s;
}

void run_step()
{
    plat_clock_advance(100);
    // Without a display the system pointer rests at (0, 0), on the edge that scrolls the view, and a
    // scrolling view reads that pointer instead of the messages: the script's pointer is the messages'.
    view_scrolling = 0;
    if (run.next >= run.steps.size())
        return;
    if (run.steps[run.next]()) {
        run.next++;
        run.frames_on_step = 0;
    }
}

class ChromeRunTest : public TempFolderTest, public ::testing::WithParamInterface<int32_t>
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        if (shown_run().width == 0)
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        SettingsRecord s{};
        settings_record_defaults(s);
        s.resolution_mode = GetParam() == 1024 ? 3 : 1;
        s.confirmed_resolution_mode = s.resolution_mode;
        s.full_screen = 0;
        ASSERT_EQ(file_write_all("Mervask.inf", &s, sizeof s), 1);
    }
    void TearDown() override
    {
        app_frame_hook = nullptr;
        view_scrolling = 0;
        current_screen_id = 0;
        overlay_id = 0;
        side_panel_collapsed = 0;
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
};

TEST_P(ChromeRunTest, TheCityScreensChromeAnswersTheMouse)
{
    const Shown shown = shown_run();
    if (shown.width != 0 && shown.width != GetParam())
        GTEST_SKIP() << "another width is shown";
    run = ChromeRun{};
    run.prefix = std::to_string(GetParam()) + "_";
    run.hold = shown.hold;
    run.steps = script();
    app_frame_hook = run_step;
    plat_clock_manual(true);
    EXPECT_EQ(app_main(shown.width != 0 ? 0 : 900), 0);
    plat_clock_manual(false);
    ASSERT_EQ(run.next, run.steps.size()) << "the script ran to its end";
    const std::vector<std::string> expected = {
        "screen 6 category 9 offers",
        "screen 1 first row chosen",
        "screen 1 type 0",
        "screen 3",
        "screen 1",
        "screen 3",
        "screen 1",
        "screen 3",
        "screen 1",
        "screen 3",
        "screen 1",
        "screen 6 category 9 offers", // beside the collapsed panel
        "screen 1 first row chosen",
        "screen 1 type 0",
        "screen 1 overlay 8", // fire, from the risks submenu
        "screen 10",
        "screen 1",
        "screen 11",
        "screen 1",
        "screen 12",
        "screen 1",
        "screen 69",
        "screen 1",
    };
    EXPECT_EQ(run.seen, expected);
    EXPECT_EQ(run.orientations[0], 0);
    EXPECT_EQ(run.orientations[1], 2);
    EXPECT_EQ(run.orientations[2], 4);
    EXPECT_TRUE(run.tooltip_drawn) << "the advisors button's tooltip box";
    EXPECT_TRUE(run.dev_overlay_drawn) << "the route counters' white rows";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChromeRunTest, ::testing::Values(1024, 640));

} // namespace
