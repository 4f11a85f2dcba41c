// The whole program headless on the demo data, as a map maker uses the editor: a new map from the file
// menu's size list, trees painted and the special points placed with the mouse, goals and allowed
// buildings set in the scenario menu's dialogs, a partner's goods and trade levels edited in the empire
// editor, an event added, the map saved; then the saved map is
// started as a mission from the new-game list. With MERVASK_TEST_SHOTS naming a folder, each dialog's
// back buffer is written there.
#include "app/app_main.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "app/settings.h"
#include "core/file_io.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "platform/platform.h"
#include "records/building_types.h"
#include "records/empire.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/campaign_screens.h"
#include "scenario/editor_screens.h"
#include "scenario/empire_objects.h"
#include "scenario/file_lists.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "screens/city_chrome.h"
#include "screens/dialogs.h"
#include "screens/editor_dialogs.h"
#include "screens/editor_panel.h"
#include "screens/empire_editor.h"
#include "screens/empire_screens.h"
#include "screens/file_dialog.h"
#include "screens/menu_bars.h"
#include "shell/display_state.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_tree_cache.h"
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

struct Script {
    std::vector<std::function<void()>> ops;
    size_t next = 0;
    bool hold = false; // the op runs again next frame
    int32_t popup_phase = 0;
    int32_t popups_closed = 0;
    bool started = false;
    std::vector<std::string> failures;
    std::vector<int32_t> screens_shown; // the screen each shot was taken on
    int32_t map_width_after_new = 0;
    int32_t mission_width = 0;
    bool mission_started = false;
    bool editor_mode_in_mission = true;
    int32_t level_before = 0;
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

void op(std::function<void()> f)
{
    script.ops.push_back(std::move(f));
}

// A left click at a game pixel held for a few frames, as a player's click is.
void click_at(int32_t x, int32_t y, int32_t settle = 3)
{
    op([=] {
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 1, x, y);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, x, y);
    });
    wait(2);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_UP, 1, x, y); });
    wait(settle);
}

// A click relative to the dialog origin.
void click_dialog(int32_t x, int32_t y, int32_t settle = 3)
{
    op([=] {
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 1, display_dialog_x() + x, display_dialog_y() + y);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, display_dialog_x() + x, display_dialog_y() + y);
    });
    wait(2);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_UP, 1, display_dialog_x() + x, display_dialog_y() + y); });
    wait(settle);
}

void right_click()
{
    op([] { city_mouse_input(PLAT_TEST_MOUSE_DOWN, 3, display_dialog_x() + 5, display_dialog_y() + 5); });
    wait(2);
    op([] { city_mouse_input(PLAT_TEST_MOUSE_UP, 3, display_dialog_x() + 5, display_dialog_y() + 5); });
    wait(3);
}

// Information popups (a refused allowed building) are answered with their OK button, one after another,
// until none shows.
void close_popups()
{
    op([] {
        const int32_t x = confirm_popup_x + confirm_popup_buttons[0].x + 10;
        const int32_t y = confirm_popup_y + confirm_popup_buttons[0].y + 10;
        switch (script.popup_phase) {
        case 0:
            if (current_screen_id != SCREEN_CONFIRM_POPUP)
                return;
            city_mouse_input(PLAT_TEST_MOUSE_MOVE, 1, x, y);
            city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, x, y);
            break;
        case 2:
            city_mouse_input(PLAT_TEST_MOUSE_UP, 1, x, y);
            script.popups_closed++;
            break;
        default:
            break;
        }
        script.popup_phase = (script.popup_phase + 1) % 6;
        script.hold = true;
    });
}

void expect_screen(int32_t id, const std::string &what)
{
    op([=] {
        if (current_screen_id != id)
            fail(what + ": screen " + std::to_string(current_screen_id) + ", not " + std::to_string(id));
    });
}

void shot_of(const char *name)
{
    wait(2);
    op([name] {
        script.screens_shown.push_back(current_screen_id);
        shot(name);
    });
}

// A screen point over tile (x, y) inside the city view, clear of the menu bar; the edge band of the map
// lies close to the view's borders.
bool screen_point(int32_t x, int32_t y, int32_t &sx, int32_t &sy)
{
    const int32_t wanted = map_grid_offset(x, y);
    for (int32_t py = 40; py < display_state.height - 8; py += 2)
        for (int32_t px = 8; px < side_panel_x - 8; px += 2)
            if (city_view_tile_at(px, py) == wanted && city_view_tile_at(px + 1, py + 1) == wanted) {
                sx = px + 1;
                sy = py + 1;
                return true;
            }
    return false;
}

// A drag over the map from tile (x0, y0) to (x1, y1) with the current editor tool.
void drag_tiles(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    auto from = std::make_shared<std::pair<int32_t, int32_t>>();
    auto to = std::make_shared<std::pair<int32_t, int32_t>>();
    op([=] { city_camera_on((x0 + x1) / 2, (y0 + y1) / 2); });
    wait(2);
    op([=] {
        if (!screen_point(x0, y0, from->first, from->second) ||
            !screen_point(x1, y1, to->first, to->second)) {
            fail("tile off screen at " + std::to_string(x0) + "," + std::to_string(y0));
            return;
        }
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 1, from->first, from->second);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, from->first, from->second);
    });
    wait(2);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_MOVE, 1, to->first, to->second); });
    wait(2);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_UP, 1, to->first, to->second); });
    wait(3);
}

void choose_tool(int32_t type, int32_t tool)
{
    op([=] {
        construction_type = type;
        editor_tool = tool;
    });
}

// The numeric pad at (x, y): the digits, then OK.
void pad_type(int32_t x, int32_t y, const std::vector<int32_t> &digits)
{
    for (int32_t d : digits) {
        const int32_t col = d == 0 ? 0 : (d - 1) % 3;
        const int32_t row = d == 0 ? 3 : (d - 1) / 3;
        click_at(x + 5 + 30 * col + 10, y + 35 + 30 * row + 10);
    }
    click_at(x + 40, y + 130);
}

constexpr char MAP_NAME[] = "Reedbank";
constexpr int32_t SCREEN_H = 768; // the run's display, 1024 x 768

// A right press and release at a game pixel.
void right_click_at(int32_t x, int32_t y)
{
    op([=] {
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 3, x, y);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 3, x, y);
    });
    wait(2);
    op([=] { city_mouse_input(PLAT_TEST_MOUSE_UP, 3, x, y); });
    wait(3);
}

// The empire of the new map: a partner city picked, its copper taken off its goods (the weapons workshop,
// which needs copper, is then no longer allowed: the editor's notice says so), a trade level stepped, the
// trade prices shown from the settings mode; the empire saved and the editor left.
void empire_editor_segment()
{
    constexpr int32_t partner = 1; // sells pottery, beer, timber and copper
    constexpr int32_t copper_slot = 3;
    op([] {
        empire_map_open();
        empire_map_scroll_x = 400;
        empire_map_scroll_y = 300;
    });
    wait(3);
    expect_screen(21, "the empire editor");
    // The editor opens on its settings; the place mode's button leads to the map's objects.
    op([] {
        const int32_t x = 15 + 50, y = display_state.height - 116 + 39;
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 1, x, y);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, x, y);
    });
    wait(2);
    op([] {
        city_mouse_input(PLAT_TEST_MOUSE_UP, 1, 15 + 50, display_state.height - 116 + 39);
        if (empire_editor_mode != 1)
            fail("the place mode was not chosen");
    });
    wait(3);
    op([] {
        const EmpireObject &o = empire_objects[partner];
        const int32_t x = 16 + o.x + o.width / 2 - empire_map_scroll_x;
        const int32_t y = 16 + o.y + o.height / 2 - empire_map_scroll_y;
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 3, x, y);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 3, x, y);
    });
    wait(2);
    op([] { city_mouse_input(PLAT_TEST_MOUSE_UP, 3, 400, 300); });
    wait(3);
    op([] {
        if (empire_editor_mode != 2 || empire_editor_picked_slot != partner)
            fail("the partner city was not picked");
        if (empire_objects[partner].sells[copper_slot] != RESOURCE_COPPER)
            fail("the partner does not sell copper in its fourth slot");
    });
    shot_of("empire_city_fields");
    // Its copper slot opens the goods list (screen 72); its first entry empties the slot.
    op([] {
        const GenericButton &b = empire_editor_city_table[copper_slot];
        const int32_t x = 223 + b.x1 + 5, y = display_state.height - 114 + b.y1 + 5;
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 1, x, y);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, x, y);
    });
    wait(2);
    op([] { city_mouse_input(PLAT_TEST_MOUSE_UP, 1, 240, 700); });
    wait(25); // the list ignores clicks for its first frames
    expect_screen(72, "the goods list");
    shot_of("empire_goods_72");
    click_at(223 + 50, 16 + 20);
    wait(3);
    expect_screen(71, "the notice: no copper, no weapons workshop");
    op([] {
        if (editor_notice_caption != 182 || scenario_record.allowed_buildings[41])
            fail("the weapons workshop stayed allowed without copper");
    });
    shot_of("empire_notice_71");
    right_click_at(400, 300);
    expect_screen(21, "back in the empire editor");
    // Trade levels (screen 36): the first row steps on.
    op([] {
        const int32_t x = 223 + 20, y = display_state.height - 114 + 100;
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 1, x, y);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, x, y);
    });
    wait(2);
    op([] { city_mouse_input(PLAT_TEST_MOUSE_UP, 1, 243, display_state.height - 14); });
    wait(3);
    expect_screen(36, "trade levels");
    op([] { script.level_before = empire_object_trade_level(partner, RESOURCE_WHEAT); });
    click_dialog(16 + 100, 32 + 8);
    op([] {
        if (empire_object_trade_level(partner, RESOURCE_WHEAT) != (script.level_before + 1) % 4)
            fail("the first row (wheat) did not step its trade level");
    });
    shot_of("empire_trade_levels_36");
    right_click_at(400, 300);
    expect_screen(21, "back from the trade levels");
    // Settings mode, then the trade prices (screen 78).
    click_at(15 + 50, SCREEN_H - 116 + 98);
    click_at(223 + 100, SCREEN_H - 114 + 60);
    expect_screen(78, "trade prices");
    shot_of("trade_prices_78");
    right_click_at(400, 300);
    expect_screen(21, "back from the prices");
    // The routes: the first one's corner points and its running marker.
    click_at(15 + 150, SCREEN_H - 116 + 58);
    op([] {
        if (empire_editor_mode != 15 || empire_editor_route != 1)
            fail("the route tools did not open on route 1");
    });
    shot_of("empire_routes");
    // Save, then done.
    click_at(15 + 150, SCREEN_H - 116 + 78);
    op([] {
        if (!empire_saved)
            fail("the empire was not saved");
    });
    click_at(15 + 150, SCREEN_H - 116 + 98);
    expect_screen(1, "the editor's map again");
}

void build_script()
{
    script = Script{};
    op([] { editor_start(0); });
    wait(3);
    expect_screen(1, "the editor opens on the city screen");
    // A new map through the file menu's size list: the second size.
    op([] {
        trade_prices[1] = {1, 1};
        editor_new_map_choose();
    });
    wait(25); // the list ignores clicks for its first frames
    shot_of("new_map_sizes");
    click_at(50 + 5 + 20, 50 + 14 + 20 * 1 + 5);
    op([] {
        script.map_width_after_new = map_view_record.map_width;
        if (trade_prices[1].buy != 28)
            fail("the picked size did not reset the prices");
    });
    expect_screen(1, "back on the map after the size");
    // Trees, then the points in the band along the map's edge: the entry, the exit and an invasion point.
    choose_tool(BUILD_MAP_TREES, 1);
    drag_tiles(28, 26, 32, 28);
    choose_tool(BUILD_MAP_ENTRY_POINT, 14);
    drag_tiles(21, 22, 21, 22);
    choose_tool(BUILD_MAP_EXIT_POINT, 15);
    drag_tiles(15, 28, 15, 28);
    op([] {
        button_param1 = 1;
        build_menu_category = 17;
        build_menu_select_item();
        if (construction_type != BUILD_MAP_INVASION_POINT)
            fail("the invasion point tool was not chosen: " + std::to_string(construction_type));
    });
    drag_tiles(28, 15, 28, 15);
    op([] { construction_type = 0; });
    shot_of("map_painted");
    empire_editor_segment();
    // The scenario menu tab.
    op([] {
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 1, side_panel_x + 84 + 30, 24 + 123 + 10);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, side_panel_x + 84 + 30, 24 + 123 + 10);
    });
    wait(2);
    op([] { city_mouse_input(PLAT_TEST_MOUSE_UP, 1, side_panel_x + 84 + 30, 24 + 123 + 10); });
    wait(3);
    op([] {
        if (editor_submode != 1)
            fail("the tab did not open the scenario menu");
    });
    shot_of("scenario_menu");
    // Scenario settings, then the start year from it.
    click_dialog(12 + 210, 40 + 46);
    expect_screen(37, "scenario settings");
    shot_of("settings_37");
    click_dialog(12 + 310, 12 + 90);
    expect_screen(22, "start year");
    shot_of("start_year_22");
    click_dialog(128 + 40, 44 + 70); // the era button
    right_click();
    right_click();
    // Flood: the start cycles once.
    click_dialog(12 + 210, 40 + 326);
    expect_screen(25, "flood");
    click_dialog(230, 80 + 85);
    shot_of("flood_25");
    right_click();
    // Allowed buildings: the weapons workshop (row 41), switched off for want of copper, is switched back on
    // and refused again; then the first row switches off.
    click_dialog(12 + 210, 40 + 246);
    expect_screen(27, "allowed buildings");
    click_dialog(16 + 407 + 20, 32 + 50 + 20 * 8 + 5);
    shot_of("allowed_refused_popup");
    close_popups();
    expect_screen(27, "allowed buildings");
    click_dialog(16 + 20, 32 + 55);
    shot_of("allowed_27");
    right_click();
    // Goals: a time limit of 12 years, culture typed as 50, then the monuments goal.
    click_dialog(12 + 210, 40 + 286);
    expect_screen(28, "goals");
    click_dialog(16 + 310, 32 + 305);
    click_dialog(16 + 410, 32 + 305);
    expect_screen(14, "the time limit pad");
    pad_type(300, 200, {1, 2});
    click_dialog(16 + 410, 32 + 145);
    expect_screen(14, "the culture pad");
    op([] {}); // the pad's position is fixed at (300, 200)
    pad_type(300, 200, {5, 0});
    expect_screen(28, "back on the goals");
    shot_of("goals_28");
    click_dialog(16 + 410, 32 + 225);
    expect_screen(75, "monuments goal");
    shot_of("monuments_75");
    right_click();
    right_click();
    // Gods: the first god's presence steps on.
    click_dialog(12 + 210, 40 + 206);
    expect_screen(70, "gods");
    click_dialog(110, 75);
    shot_of("gods_70");
    right_click();
    // Events: one added, then its detail.
    click_dialog(12 + 210, 40 + 406);
    expect_screen(39, "event list");
    click_dialog(110, 365);
    shot_of("events_39");
    click_dialog(40, 50);
    expect_screen(24, "event detail");
    shot_of("event_detail_24");
    right_click();
    right_click();
    // Back to the map tools, then the map is saved under its name.
    op([] { editor_submode = 0; });
    op([] { editor_map_save_dialog(); });
    wait(3);
    op([] {
        std::strcpy(chosen_map_name, MAP_NAME);
        button_param1 = 1;
        map_dialog_confirm();
    });
    wait(3);
    // Leave the editor for the main menu, then start the saved map from the new-game list.
    op([] { editor_main_menu_entry(); });
    wait(3);
    op([] {
        new_game_campaign_mode = 0;
        new_game_list_fill();
        current_screen_id = 61;
        screen_redraw_request = 1;
    });
    wait(3);
    op([] {
        bool found = false;
        for (int32_t row = 0; row < new_game_scenario_list.count; row++) {
            if (std::string(MAP_NAME) == scenario_list_name(row)) {
                button_param1 = row;
                new_game_row_select();
                found = true;
            }
        }
        if (!found)
            fail("the saved map is not in the new-game list");
        new_game_start();
    });
    // The mission's opening picture and its messages are clicked through until the city stays.
    op([] {
        static int32_t frames = 0;
        static int32_t city_frames = 0;
        city_frames = current_screen_id == 1 ? city_frames + 1 : 0;
        if (city_frames >= 10 || ++frames > 200)
            return;
        // The briefing goes on with its OK button; the picture and the messages with a right click.
        const bool briefing = current_screen_id == 51;
        const int32_t x = briefing ? briefing_origin_x + 564 + 10 : 300;
        const int32_t y = briefing ? briefing_origin_y + 410 + 10 : 300;
        const int32_t button = briefing ? 1 : 3;
        if (current_screen_id == 4 || current_screen_id == 5 || briefing) {
            if (frames % 4 == 0) {
                city_mouse_input(PLAT_TEST_MOUSE_MOVE, button, x, y);
                city_mouse_input(PLAT_TEST_MOUSE_DOWN, button, x, y);
            } else if (frames % 4 == 2) {
                city_mouse_input(PLAT_TEST_MOUSE_UP, button, x, y);
            }
        }
        script.hold = true;
    });
    wait(3);
    op([] {
        script.mission_started = current_screen_id == 1;
        if (!script.mission_started)
            fail("the mission shows screen " + std::to_string(current_screen_id));
        script.mission_width = map_view_record.map_width;
        script.editor_mode_in_mission = editor_mode != 0;
    });
    shot_of("mission_city");
}

void run_script()
{
    plat_clock_advance(100);
    if (!script.started) {
        if (current_screen_id == 60) {
            static int32_t step = 0;
            city_mouse_input(step++ % 2 == 0 ? PLAT_TEST_MOUSE_DOWN : PLAT_TEST_MOUSE_UP, 1, 320, 240);
        }
        if (current_screen_id != 0)
            return;
        script.started = true;
    }
    if (script.next < script.ops.size()) {
        script.hold = false;
        script.ops[script.next]();
        if (!script.hold)
            script.next++;
    }
}

class EditorRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        // 1024 x 768: the tallest dialogs fit whole.
        SettingsRecord s{};
        settings_record_defaults(s);
        s.resolution_mode = 3;
        s.confirmed_resolution_mode = 3;
        s.full_screen = 0;
        ASSERT_EQ(file_write_all("Mervask.inf", &s, sizeof s), 1);
    }
    void TearDown() override
    {
        view_scrolling = 0;
        current_screen_id = 0;
        editor_mode = 0;
        editor_submode = 0;
        construction_type = 0;
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
};

TEST_F(EditorRunTest, AMapMadeInTheEditorIsSavedAndStartsAsAMission)
{
    build_script();
    app_frame_hook = run_script;
    plat_clock_manual(true);
    EXPECT_EQ(app_main(static_cast<int32_t>(script.ops.size()) + 400), 0);
    plat_clock_manual(false);
    app_frame_hook = nullptr;
    EXPECT_EQ(script.next, script.ops.size()) << "the script ran to its end";
    EXPECT_TRUE(script.failures.empty()) << testing::PrintToString(script.failures);
    EXPECT_GT(script.popups_closed, 0) << "the weapons workshop switched back on without copper is refused";
    EXPECT_EQ(script.map_width_after_new, map_size_classes[1].width);
    EXPECT_TRUE(script.mission_started);
    EXPECT_FALSE(script.editor_mode_in_mission);
    EXPECT_EQ(script.mission_width, map_size_classes[1].width);
    // What was edited came back with the map.
    const ScenarioRecord &s = scenario_record;
    EXPECT_EQ(s.rating_goals[0], 50);
    EXPECT_EQ(s.time_limit_enabled, 1);
    EXPECT_EQ(s.time_limit_years, 12);
    EXPECT_EQ(s.survival_enabled, 0);
    EXPECT_EQ(s.allowed_buildings[1], 0);
    EXPECT_EQ(s.gods_known[0], 1) << "stepped on from none";
    EXPECT_EQ(s.invasion_points_x[0], 28);
    EXPECT_EQ(s.invasion_points_y[0], 15);
    EXPECT_EQ(s.entry_point.x, 21);
    EXPECT_EQ(s.exit_point.x, 15);
    EXPECT_EQ(scenario_event_count(), 1);
    int32_t trees = 0;
    for (int32_t y = 26; y <= 28; y++)
        for (int32_t x = 28; x <= 32; x++)
            trees += (terrain_grid[map_grid_offset(x, y)] & TERRAIN_TREES) != 0;
    EXPECT_GT(trees, 0) << "the painted trees";
    const std::string log = read("status.txt");
    EXPECT_EQ(log.find("ERR:Map"), std::string::npos) << log;
}

} // namespace
