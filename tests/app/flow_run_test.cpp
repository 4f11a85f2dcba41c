// The whole program on a fresh demo tree, scripted through the window's messages: title, main menu, a new
// player typing a name, the continue menu, the first period, its briefing and the city of the first demo
// mission; a game saved from the file dialog, the quit to the menus and the same game loaded from the
// continue menu's file dialog, with the city back as it was. A second run wins the first mission (a
// helper meets its goals): the score is recorded and the next mission's briefing follows; losing the
// second leads to the defeat window. After a won mission the continue menu goes on with the next one,
// with a saved game of the won mission and without one. The quit pictures; the Bink line of the start.
// With MERVASK_TEST_SHOTS naming a folder, every screen on the way is written there as a BMP.
#include "app/app_main.h"
#include "app/screen_dispatch.h"
#include "audio/video.h"
#include "core/file_io.h"
#include "gfx/button_params.h"
#include "gfx/message_box.h"
#include "gfx/text_lookup.h"
#include "map/construction_drag.h"
#include "map/construction_undo.h"
#include "platform/platform.h"
#include "platform/platform_files.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/high_scores.h"
#include "scenario/load_rebuild.h"
#include "scenario/mission.h"
#include "scenario/mission_flow.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "scenario/player_profiles.h"
#include "screens/city_chrome.h"
#include "screens/continue_menu.h"
#include "screens/file_dialog.h"
#include "screens/first_screens.h"
#include "screens/menu_bars.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "sim/city_message.h"
#include "sim/city_warning.h"
#include "sim/game_clock.h"
#include "sim/mission_goals.h"
#include "tests/support/app_script.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <strings.h>
#include <vector>

namespace
{

struct Point {
    int32_t x;
    int32_t y;
};

// A step runs when its frame comes; it returns false to be tried again on the next frame.
using Step = std::function<bool()>;

// What the city was at the save and after the load.
struct CityPrint {
    int32_t treasury = 0;
    int32_t population = 0;
    int32_t total_days = 0;
    int32_t buildings = 0;
    int32_t figures = 0;
    int32_t month = 0;
    int32_t day = 0;
    std::string scenario;
    // The map's water (a stray grid copy once wiped the terrain, and the load drew the river as ground).
    int32_t water_tiles = 0;
    bool operator==(const CityPrint &) const = default;
};

CityPrint city_print()
{
    CityPrint p;
    p.treasury = city_current().treasury;
    p.population = city_current().population;
    p.total_days = game_total_days;
    for (const Building &b : g_buildings)
        p.buildings += b.state != 0;
    for (const Figure &f : figure_array)
        p.figures += f.state != 0;
    p.scenario = scenario_record.name;
    for (int32_t i = 0; i < MAP_GRID_CELLS; i++)
        p.water_tiles += (terrain_grid[i] & TERRAIN_WATER) != 0 && (terrain_grid[i] & TERRAIN_OFFMAP) == 0;
    p.month = game_month;
    p.day = game_day;
    return p;
}

// The dry, empty land nearest the map's middle with room for w by h tiles (its top left corner).
Point dry_land(int32_t w, int32_t h)
{
    const uint32_t free_bits =
        TERRAIN_GROUNDWATER | TERRAIN_MEADOW | TERRAIN_WELL_REACH | TERRAIN_WATER_SUPPLY_REACH;
    const int32_t cx = map_view_record.map_width / 2;
    const int32_t cy = map_view_record.map_height / 2;
    for (int32_t r = 0; r < cx; r++)
        for (int32_t y = cy - r; y <= cy + r; y++)
            for (int32_t x = cx - r; x <= cx + r; x++) {
                bool ok = x >= 1 && y >= 1 && x + w < map_view_record.map_width &&
                          y + h < map_view_record.map_height;
                for (int32_t dy = 0; ok && dy < h; dy++)
                    for (int32_t dx = 0; ok && dx < w; dx++)
                        ok = (terrain_grid[map_grid_offset(x + dx, y + dy)] & ~free_bits) == 0;
                if (ok)
                    return Point{x, y};
            }
    return Point{cx, cy};
}

struct FlowRun {
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<int32_t> screens;
    CityPrint saved;
    CityPrint loaded;
    int32_t mission_at_city = -1;
    int32_t mission_after_win = -1;
    int32_t result_page_result = 0;
    int32_t defeat_buttons = 0;
    bool score_file = false;
    bool best_result = false;
    int32_t continue_label = -1;
    int32_t mission_after_continue = -1;
    int32_t screen_after_continue = -1;
    std::vector<uint16_t> picture_before;
    int32_t banner_left_behind = -1;
    int32_t quit_pictures_differ = -1;
    int32_t quit_words_differ = -1;
    // The city before the briefing was shown again, and after each way out of it.
    CityPrint before_briefing;
    std::vector<CityPrint> after_briefing;
    std::vector<int32_t> screens_after_briefing;
    int32_t quit_questions = 0;
    CityPrint at_start;
    CityPrint replayed;
    size_t screens_before_replay = 0;
    int32_t bar_redrawn = -1;    // pixels the victory's top bar changes when drawn again
    int32_t bar_population = -1; // the population the bar last showed
    int32_t population = -2;
    int32_t caption_differs = -1; // pixels of the briefing's OK caption shown again, against its first
};
FlowRun run;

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

// Mouse input through the platform's own translation of system events, as a player's would come: the
// city screen reads the system pointer while it scrolls.
void mouse(int32_t type, Point p)
{
    game_to_window(p.x, p.y);
    PlatTestInput input{type, 1, p.x, p.y, false, false, false, nullptr};
    plat_test_inject(input);
}

// A click holds the button down for two frames; the pointer rests over the control a frame first.
// while_held runs on the frame between the press and the release.
void click(
    const std::function<Point()> &where, const std::function<void()> &while_held = [] {})
{
    auto &s = run.steps;
    s.push_back([where] {
        mouse(PLAT_TEST_MOUSE_MOVE, where());
        return true;
    });
    s.push_back([where] {
        mouse(PLAT_TEST_MOUSE_DOWN, where());
        return true;
    });
    s.push_back([while_held] {
        while_held();
        return true;
    });
    s.push_back([where] {
        mouse(PLAT_TEST_MOUSE_UP, where());
        return true;
    });
}

// A right click at the dialog origin + (x, y): pressed, then released on the next frame.
void right_click_at(int32_t x, int32_t y)
{
    for (int32_t type : {PLAT_TEST_MOUSE_DOWN, PLAT_TEST_MOUSE_UP})
        run.steps.push_back([type, x, y] {
            Point p{ox() + x, oy() + y};
            game_to_window(p.x, p.y);
            plat_test_inject(PlatTestInput{type, 3, p.x, p.y, false, false, false, nullptr});
            return true;
        });
}

// At the dialog origin + (x, y).
void click_at(
    int32_t x, int32_t y, const std::function<void()> &while_held = [] {})
{
    click([x, y] { return Point{ox() + x, oy() + y}; }, while_held);
}

void wait_screen(int32_t screen)
{
    run.steps.push_back([screen] { return current_screen_id == screen; });
    // One frame more, so the screen's first picture is drawn whole.
    run.steps.push_back([] { return true; });
}

void picture(const char *name)
{
    run.steps.push_back([name] {
        shot(name);
        return true;
    });
}

void type(const char *text)
{
    run.steps.push_back([text] {
        PlatTestInput input{PLAT_TEST_TEXT, 0, 0, 0, false, false, false, text};
        plat_test_inject(input);
        return true;
    });
    run.steps.push_back([] { return true; });
}

// Backspace pressed and released as often as the field could hold characters.
void clear_field()
{
    for (int i = 0; i < 40; i++)
        run.steps.push_back([] {
            plat_test_inject(PlatTestInput{PLAT_TEST_KEY_DOWN, 42, 0, 0, false, false, false, nullptr});
            plat_test_inject(PlatTestInput{PLAT_TEST_KEY_UP, 42, 0, 0, false, false, false, nullptr});
            return true;
        });
}

void act(const std::function<void()> &what)
{
    run.steps.push_back([what] {
        what();
        return true;
    });
}

// Frames in which the script only waits.
void idle(int32_t frames)
{
    for (int32_t i = 0; i < frames; i++)
        run.steps.push_back([] { return true; });
}

// The player lays out a road and housing plots beside it on dry land, and the city runs a while.
void lay_a_street_and_run(int32_t frames)
{
    act([] {
        const Point at = dry_land(9, 3);
        // Each drag starts, as a mouse down does, from a backup of the grids.
        construction_undo_backup();
        construction_build_road(0, at.x, at.y, at.x + 8, at.y);
        construction_undo_backup();
        construction_build_house_plots(0, at.x, at.y + 1, at.x + 8, at.y + 2);
    });
    idle(frames);
}

// Title, main menu, a new player, the continue menu, the first period and its start button.
void road_to_the_first_period()
{
    // City messages flash in the message list instead of opening over the city, so a tutorial message
    // never takes the script's clicks.
    act([] { settings_record.message_flash_always = 1; });
    wait_screen(60);
    picture("flow_01_title");
    click_at(320, 240);
    wait_screen(0);
    picture("flow_02_main_menu");
    click_at(192 + 128, 100 + 12); // the first menu button: the player list, or a new player without one
    wait_screen(54);
    type("Nebet");
    picture("flow_03_new_player");
    click_at(464 + 13, 249 + 13);
    wait_screen(48);
    picture("flow_04_continue_menu");
    click_at(208 + 112, 128 + 12); // no last game yet: the campaign's periods
    wait_screen(SCREEN_PERIOD_SELECT);
    click_at(48 + 120, 112 + 15); // the first period
    picture("flow_05_period_select");
    // Start: the button fires on the press; the release would end the timed picture at once, so the
    // picture is taken between the two.
    click_at(560 + 13, 410 + 13, [] {
        EXPECT_EQ(current_screen_id, SCREEN_TIMED_PICTURE);
        shot("flow_06_timed_picture");
    });
}

// The first period begun, and its briefing: the city of the first demo mission.
void road_to_the_city()
{
    road_to_the_first_period();
    wait_screen(SCREEN_BRIEFING);
    picture("flow_07_briefing");
    click([] { return Point{briefing_origin_x + 564 + 13, briefing_origin_y + 410 + 13}; });
    wait_screen(1);
    idle(10);
    act([] { run.mission_at_city = settings_record.campaign_mission; });
    picture("flow_08_city");
}

// The File menu's save entry, a name typed and OK: the game is saved into the player's folder.
void save_from_file_menu(const char *name)
{
    click([] { return Point{menu_bar_game[0].x_start + 4, 10}; });
    click([] { return Point{menu_bar_game[0].x_start + 20, 6 + game_menu_file[3].y_offset + 36}; });
    wait_screen(SCREEN_FILE_DIALOG);
    clear_field(); // the field offers the last name
    type(name);
    click_at(392 + 17, 335 + 17);
    wait_screen(1);
}

// The first mission won (a helper meets its goals) through the victory window and the result page, the
// second mission's briefing and city, then the File menu's quit: the player list and the continue menu.
void win_first_mission_then_quit()
{
    act([] { mission_force_win = 1; });
    wait_screen(SCREEN_VICTORY_WINDOW);
    click([] { return Point{mission_result_panel_x + 100, mission_result_panel_y + 120}; });
    wait_screen(SCREEN_MISSION_RESULT);
    idle(10); // the page takes no click in its first second
    click_at(320, 240);
    wait_screen(SCREEN_BRIEFING);
    click([] { return Point{briefing_origin_x + 564 + 13, briefing_origin_y + 410 + 13}; });
    wait_screen(1);
    act(game_quit_to_menu);
    wait_screen(SCREEN_PLAYER_LIST);
    click_at(152 + 80, 376 + 12); // continue
    wait_screen(48);
}

// The back buffer's rows from top to bottom, whole.
std::vector<uint16_t> rows_of_screen(int32_t top, int32_t bottom)
{
    std::vector<uint16_t> out;
    for (int32_t y = top; y < bottom; y++) {
        const auto *row =
            reinterpret_cast<const uint16_t *>(reinterpret_cast<const uint8_t *>(display_state.pixels) +
                                               static_cast<size_t>(y) * display_state.pitch);
        out.insert(out.end(), row, row + display_state.width);
    }
    return out;
}

int32_t differing(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b)
{
    int32_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        n += a[i] != b[i];
    return n;
}

// The continue menu's first button, and what it leads to once the screens settle.
void continue_with_the_first_button()
{
    act([] { run.continue_label = continue_menu_button_label(0); });
    click_at(208 + 112, 128 + 12);
    run.steps.push_back([] { return current_screen_id == SCREEN_BRIEFING || current_screen_id == 1; });
    act([] {
        run.screen_after_continue = current_screen_id;
        run.mission_after_continue = settings_record.campaign_mission;
    });
}

class FlowRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        // The fresh folder holds no high-score file; a table an earlier run of the program filled stays in
        // memory when the file is missing, and the first win would not rank first.
        std::memset(static_cast<void *>(high_score_table), 0, sizeof(high_score_table));
        run = FlowRun{};
    }
    void TearDown() override
    {
        app_frame_hook = nullptr;
        plat_clock_manual(false);
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
    static void play(int32_t frames)
    {
        plat_clock_manual(true);
        app_frame_hook = frame;
        EXPECT_EQ(app_main(frames), 0);
        app_frame_hook = nullptr;
        plat_clock_manual(false);
    }
};

TEST_F(FlowRunTest, FromTheTitleToTheCityThenSavedAndLoadedBack)
{
    road_to_the_city();
    lay_a_street_and_run(30);
    picture("flow_08_city_built");
    // The File menu's save entry opens the saved-game dialog over the city.
    click([] { return Point{menu_bar_game[0].x_start + 4, 10}; });
    click([] { return Point{menu_bar_game[0].x_start + 20, 6 + game_menu_file[3].y_offset + 36}; });
    wait_screen(SCREEN_FILE_DIALOG);
    clear_field(); // the field offers the last name
    type("First road");
    picture("flow_09_save_dialog");
    // OK saves on the press: the city is taken while the button is held, as the file holds it.
    click_at(392 + 17, 335 + 17, [] { run.saved = city_print(); });
    wait_screen(1);
    // The file menu's quit: a campaign run goes back to the player list.
    act(game_quit_to_menu);
    wait_screen(SCREEN_PLAYER_LIST);
    picture("flow_10_player_list");
    click_at(152 + 80, 376 + 12); // continue
    wait_screen(48);
    picture("flow_11_continue_menu");
    click_at(208 + 112, 224 + 12); // load a saved game
    wait_screen(SCREEN_FILE_DIALOG);
    // The row of the saved game (the folder also holds the mission's start position, for its replay).
    click([] {
        int32_t row = 0;
        for (int32_t i = 0; i < file_list.count; i++)
            if (strcasecmp(file_list.name(i), "First road") == 0)
                row = i;
        return Point{ox() + 160 + 60, oy() + 128 + 8 + 16 * row};
    });
    picture("flow_12_load_dialog");
    // OK loads on the press; the city is taken on that frame, before it ticks on.
    click_at(392 + 17, 335 + 17, [] {
        EXPECT_EQ(current_screen_id, 1);
        run.loaded = city_print();
    });
    picture("flow_13_city_loaded");

    play(900);
    if (std::getenv("FLOW_LOG"))
        fprintf(stderr, "%s", read("status.txt").c_str());
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    EXPECT_EQ(run.mission_at_city, 0);
    EXPECT_TRUE(file_exists("save\\Nebet\\First road.sav")) << "saved into the player's folder";
    EXPECT_TRUE(file_exists("save\\Nebet.dat"));
    EXPECT_STREQ(campaign_record.last_saved_game, "save\\Nebet\\First road.sav")
        << "a campaign game is the player's last game";
    EXPECT_GT(run.saved.buildings, 0);
    EXPECT_GT(run.saved.water_tiles, 0) << "the first mission lies beside the river";
    EXPECT_EQ(run.loaded, run.saved) << "the city is back as it was";
    EXPECT_EQ(run.loaded.water_tiles, run.saved.water_tiles);
}

// The side panel's briefing button showed the briefing that starts the mission: its Begin put the
// mission's start position in place of the city (funds, people, buildings and date back to the start).
// Shown from a running city, the briefing goes back to that city as it was: after Escape answered no,
// which leaves the briefing where it is, after a right click and after OK. Its OK does not say "Begin"
// there (it did, and a right click left it standing).
TEST_F(FlowRunTest, TheSidePanelsBriefingGoesBackToTheCityAsItWas)
{
    road_to_the_city();
    lay_a_street_and_run(60);
    auto open_briefing = [] {
        act([] { run.before_briefing = city_print(); });
        click([] { return Point{side_panel_x + 116 + 20, 30 + 404 + 20}; });
        wait_screen(SCREEN_BRIEFING_REVIEW);
    };
    auto note = [] {
        act([] {
            run.after_briefing.push_back(run.before_briefing);
            run.after_briefing.push_back(city_print());
            run.screens_after_briefing.push_back(current_screen_id);
        });
    };
    open_briefing();
    picture("flow_briefing_again");
    // The OK's caption, then the same place drawn as the briefing before the mission draws it.
    act([] {
        const auto caption = [] {
            std::vector<uint16_t> out;
            for (int32_t y = briefing_origin_y + 414; y < briefing_origin_y + 434; y++)
                for (int32_t x = briefing_origin_x + 470; x < briefing_origin_x + 560; x++)
                    out.push_back(display_state.pixels[y * (display_state.pitch / 2) + x]);
            return out;
        };
        const std::vector<uint16_t> shown = caption();
        current_screen_id = SCREEN_BRIEFING;
        mission_briefing_screen_draw();
        current_screen_id = SCREEN_BRIEFING_REVIEW;
        run.caption_differs = differing(shown, caption());
        screen_redraw_request = 1;
    });
    // Escape answered no: the briefing stays, the city under it unchanged.
    act([] {
        message_box_set_answer_hook([](const char *, const char *, int32_t) {
            run.quit_questions++;
            return int32_t(MESSAGE_BOX_ANSWER_NO);
        });
        plat_test_inject(PlatTestInput{PLAT_TEST_KEY_DOWN, 41, 0, 0, false, false, false, nullptr});
        plat_test_inject(PlatTestInput{PLAT_TEST_KEY_UP, 41, 0, 0, false, false, false, nullptr});
    });
    idle(3);
    note();
    // A right click: back to the city.
    right_click_at(320, 240);
    run.steps.push_back([] { return true; });
    note();
    // OK: back to the city, which runs on from where it was.
    open_briefing();
    click([] { return Point{briefing_origin_x + 564 + 13, briefing_origin_y + 410 + 13}; });
    wait_screen(1);
    note();
    idle(10);
    picture("flow_briefing_again_city");

    play(900);
    message_box_set_answer_hook(nullptr);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    EXPECT_GT(run.before_briefing.buildings, 0);
    EXPECT_GT(run.before_briefing.total_days, 0) << "the city ran a while";
    EXPECT_EQ(run.quit_questions, 1) << "Escape asks whether to quit, as everywhere";
    EXPECT_GT(run.caption_differs, 0) << "the OK of the briefing shown again does not say Begin";
    EXPECT_EQ(run.screens_after_briefing, (std::vector<int32_t>{SCREEN_BRIEFING_REVIEW, 1, 1}));
    ASSERT_EQ(run.after_briefing.size(), 6u);
    for (size_t i = 0; i < run.after_briefing.size(); i += 2)
        EXPECT_EQ(run.after_briefing[i + 1], run.after_briefing[i]) << "the city is as it was";
    EXPECT_EQ(run.mission_at_city, settings_record.campaign_mission);
}

// The File menu's replay of a campaign mission begun in its period loads the mission's start position
// from the player's folder; nothing wrote it, and the replay led to the continue menu instead.
TEST_F(FlowRunTest, TheFileMenusReplayStartsTheMissionAgain)
{
    road_to_the_first_period();
    wait_screen(SCREEN_BRIEFING);
    act([] { run.at_start = city_print(); });
    click([] { return Point{briefing_origin_x + 564 + 13, briefing_origin_y + 410 + 13}; });
    wait_screen(1);
    lay_a_street_and_run(60);
    act([] { run.screens_before_replay = run.screens.size(); });
    click([] { return Point{menu_bar_game[0].x_start + 4, 10}; });
    click([] { return Point{menu_bar_game[0].x_start + 20, 6 + game_menu_file[1].y_offset + 36}; });
    run.steps.push_back([] { return current_screen_id == 1 || current_screen_id == 48; });
    act([] { run.replayed = city_print(); });
    picture("flow_replayed");

    play(900);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    const std::vector<int32_t> after(
        run.screens.begin() + static_cast<std::ptrdiff_t>(run.screens_before_replay), run.screens.end());
    EXPECT_EQ(std::count(after.begin(), after.end(), 48), 0) << ::testing::PrintToString(after);
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(run.replayed, run.at_start) << "the mission as it began";
    EXPECT_EQ(settings_record.campaign_mission, 0);
}

int32_t refusal_boxes;

// A campaign whose first start position is cut short: the briefing's start could not read it, showed
// nothing and stayed, and its Begin entered the city of nothing in memory (no funds, no people, the year
// of an empty record). The refusal is told with the box, once, and the player is back at the continue
// menu; the city is never entered.
TEST_F(FlowRunTest, ACampaignStartThatCannotBeReadIsToldAndLeadsBackToTheContinueMenu)
{
    const std::string pack = read(MISSION_PACK_FILE_NAME);
    int32_t first = 0;
    std::memcpy(&first, pack.data(), 4);
    put(MISSION_PACK_FILE_NAME, pack.substr(0, size_t(first) + 6100));
    refusal_boxes = 0;
    // The box's own loop runs no frame of the script: it is answered as a headless run answers it.
    message_box_set_answer_hook([](const char *title, const char *, int32_t) {
        refusal_boxes++;
        EXPECT_STREQ(title, text_get(5, 25));
        return int32_t(MESSAGE_BOX_ANSWER_OK);
    });
    road_to_the_first_period();
    wait_screen(48);
    picture("flow_refused_start");
    idle(10);

    play(400);
    message_box_set_answer_hook(nullptr);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    EXPECT_EQ(refusal_boxes, 1);
    EXPECT_EQ(std::count(run.screens.begin(), run.screens.end(), 1), 0) << "the city is never entered";
    EXPECT_EQ(current_screen_id, 48);
    EXPECT_NE(read("status.txt").find("the start position of mission 0 could not be read"),
              std::string::npos);
}

std::vector<std::string> player_boxes;

// A new player typed on a full disk: the profile's write failed with an ERR line, the player's folder was
// made all the same and the game went on to the continue menu as the player already listed. The box says
// why (drawn over the new-player screen, as the player sees it), nothing of the new player is left, and
// the game stays on the player list with the player listed before.
TEST_F(FlowRunTest, APlayerWhoseProfileCannotBeWrittenIsToldAndTheListStays)
{
    namespace fs = std::filesystem;
    CampaignRecord listed{};
    ASSERT_TRUE(campaign_load(listed, "campaign.txt"));
    fs::create_directories("Save/Ahmose");
    ASSERT_TRUE(campaign_profile_write(listed, "save\\Ahmose.dat"));
    player_boxes.clear();
    // The box's own loop runs no frame of the script: it is drawn, pictured and answered here.
    message_box_set_answer_hook([](const char *title, const char *text, int32_t flags) {
        player_boxes.push_back(std::string(title) + ": " + text);
        message_box_draw(title, text, flags);
        // The picture needs room on the disk.
        plat_test_disk_set(PlatTestDisk{});
        shot("flow_player_not_created");
        screen_redraw_request = 1;
        return int32_t(MESSAGE_BOX_ANSWER_OK);
    });
    wait_screen(60);
    click_at(320, 240);
    wait_screen(0);
    click_at(192 + 128, 100 + 12); // the player list
    wait_screen(SCREEN_PLAYER_LIST);
    click_at(152 + 80, 344 + 12); // a new player
    wait_screen(SCREEN_NEW_PLAYER);
    type("Nebet");
    act([] {
        PlatTestDisk full;
        full.new_file_room = 0;
        plat_test_disk_set(full);
    });
    click_at(464 + 13, 249 + 13);
    act([] { plat_test_disk_set(PlatTestDisk{}); });
    wait_screen(SCREEN_PLAYER_LIST);
    picture("flow_player_list_kept");
    idle(5);

    play(300);
    plat_test_disk_set(PlatTestDisk{});
    message_box_set_answer_hook(nullptr);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    ASSERT_EQ(player_boxes.size(), 1u);
    EXPECT_EQ(player_boxes[0], "Player not created: The player was not created: the disk is full.");
    EXPECT_EQ(current_screen_id, SCREEN_PLAYER_LIST);
    EXPECT_EQ(std::count(run.screens.begin(), run.screens.end(), 48), 0) << "no continue menu";
    EXPECT_STREQ(settings_record.player_name, "Ahmose");
    EXPECT_FALSE(fs::exists("Save/Nebet.dat"));
    EXPECT_FALSE(fs::exists("Save/Nebet"));
    for (const auto &entry : fs::recursive_directory_iterator("Save"))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(FlowRunTest, WinningTheFirstMissionRecordsTheScoreAndBriefsTheNextOneLosingTheSecondEndsIt)
{
    road_to_the_city();
    act([] { mission_force_win = 1; });
    wait_screen(SCREEN_VICTORY_WINDOW);
    picture("flow_14_victory");
    click([] { return Point{mission_result_panel_x + 100, mission_result_panel_y + 120}; });
    wait_screen(SCREEN_MISSION_RESULT);
    act([] { run.result_page_result = high_score_result; });
    picture("flow_15_result");
    idle(10);           // a click in the page's first second is taken for one meant for the city
    click_at(320, 240); // the won result page goes on at a click (it took only a right click once)
    wait_screen(SCREEN_BRIEFING);
    act([] {
        run.mission_after_win = settings_record.campaign_mission;
        run.score_file = file_exists("save\\highscore.vqm");
        run.best_result = campaign_record.best_results[0].used != 0;
    });
    picture("flow_16_next_briefing");
    click([] { return Point{briefing_origin_x + 564 + 13, briefing_origin_y + 410 + 13}; });
    wait_screen(1);
    // The second mission's time runs out.
    act([] {
        scenario_record.time_limit_enabled = 1;
        scenario_record.time_limit_years = 0;
        mission_end_year = game_year;
    });
    wait_screen(SCREEN_MISSION_RESULT);
    act([] { run.defeat_buttons = mission_end_button_count(); });
    picture("flow_17_defeat");
    click([] { return Point{mission_result_panel_x + 100, mission_result_panel_y - 112 + 218}; });
    wait_screen(48);

    play(900);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    EXPECT_EQ(run.result_page_result, HIGH_SCORE_FIRST);
    EXPECT_TRUE(run.score_file);
    EXPECT_TRUE(run.best_result) << "the profile keeps the player's best";
    EXPECT_EQ(run.mission_after_win, 1);
    EXPECT_GE(run.defeat_buttons, 1);
    EXPECT_EQ(campaign_record.links[0].won, 1);
}

// A player clicking the map as the mission is won: the press of the frame whose tick met the goals, with
// the pointer where the window's first button then stood, went on to the next mission; two more clicks
// passed the timed picture and the result page, and the next briefing followed unseen. The window takes
// only presses made once it was drawn, and only on its buttons; the result page takes no press in its
// first second, nor the release of a press made before it.
TEST_F(FlowRunTest, ClicksMeantForTheMapDoNotPassTheVictoryUnseen)
{
    road_to_the_city();
    const auto button = [] {
        return Point{(display_state.width - 544) / 2 + 100, (display_state.height - 240) / 2 + 120};
    };
    const auto press = [](int32_t type, int32_t code, Point p) {
        game_to_window(p.x, p.y);
        plat_test_inject(PlatTestInput{type, code, p.x, p.y, false, false, false, nullptr});
    };
    act([=] { press(PLAT_TEST_MOUSE_MOVE, 1, button()); });
    act([=] {
        mission_force_win = 1;
        press(PLAT_TEST_MOUSE_DOWN, 1, button());
    });
    act([=] { press(PLAT_TEST_MOUSE_UP, 1, button()); });
    // Clicks beside the window and under it, a right click on it and a key.
    for (const Point p : {Point{20, 300}, Point{320, 420}, Point{600, 60}})
        click([=] { return p; });
    act([=] { press(PLAT_TEST_MOUSE_DOWN, 3, Point{320, 200}); });
    act([=] { press(PLAT_TEST_MOUSE_UP, 3, Point{320, 200}); });
    act([] {
        plat_test_inject(PlatTestInput{PLAT_TEST_KEY_DOWN, 44, 0, 0, false, false, false, nullptr});
        plat_test_inject(PlatTestInput{PLAT_TEST_KEY_UP, 44, 0, 0, false, false, false, nullptr});
    });
    idle(2);
    act([] { run.screens_after_briefing.push_back(current_screen_id); });
    picture("flow_victory_after_stray_clicks");
    // The window's own button, pressed now, goes on. A right press made on the timed picture is held; a
    // click comes in the result page's first second, the right button is let go after it: the page stays.
    click(button);
    run.steps.push_back([] { return current_screen_id == SCREEN_TIMED_PICTURE; });
    act([=] { press(PLAT_TEST_MOUSE_DOWN, 3, Point{320, 240}); });
    wait_screen(SCREEN_MISSION_RESULT);
    click_at(320, 240);
    idle(1);
    act([] { run.screens_after_briefing.push_back(current_screen_id); });
    idle(10);
    act([=] { press(PLAT_TEST_MOUSE_UP, 3, Point{320, 240}); });
    idle(1);
    act([] { run.screens_after_briefing.push_back(current_screen_id); });
    click_at(320, 240);
    wait_screen(SCREEN_BRIEFING);

    play(900);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    EXPECT_EQ(run.screens_after_briefing,
              (std::vector<int32_t>{SCREEN_VICTORY_WINDOW, SCREEN_MISSION_RESULT, SCREEN_MISSION_RESULT}));
    EXPECT_EQ(settings_record.campaign_mission, 1);
}

// A lesson that pops up while the player works over the map: the right click that was cancelling a
// building closed it unread (its press came before the message, its release after). A popped-up message
// takes no right release of a press made before it, nor does its video, which plays on a screen of its
// own (as the video player switches to it when the message has one); the player's own right click then
// closes it.
TEST_F(FlowRunTest, APoppedUpLessonTakesNoClickMeantForTheMap)
{
    constexpr int32_t MESSAGE_COLLAPSE_LESSON = 253;
    road_to_the_city();
    wait_screen(1);
    const auto press = [](int32_t type, int32_t code, Point p) {
        game_to_window(p.x, p.y);
        plat_test_inject(PlatTestInput{type, code, p.x, p.y, false, false, false, nullptr});
    };
    const Point map_point{300, 300};
    for (const bool with_video : {false, true}) {
        act([=] { press(PLAT_TEST_MOUSE_MOVE, 0, map_point); });
        act([=] { press(PLAT_TEST_MOUSE_DOWN, 3, map_point); });
        act([] {
            settings_record.message_flash_always = 0; // messages pop up, as a new player's settings have it
            city_message_popup_request = 1;
            city_message_post(MESSAGE_COLLAPSE_LESSON, 0, 0, nullptr);
        });
        wait_screen(MESSAGE_DIALOG_SCREEN);
        if (with_video)
            act([] {
                message_video_playing = 1;
                current_screen_id = SCREEN_SMACKER_VIDEO;
            });
        idle(1);
        act([=] { press(PLAT_TEST_MOUSE_UP, 3, map_point); });
        idle(1);
        act([] { run.screens_after_briefing.push_back(current_screen_id); });
        if (!with_video)
            picture("flow_lesson_after_a_map_click");
        idle(10);
        act([=] { press(PLAT_TEST_MOUSE_DOWN, 3, map_point); });
        idle(1);
        act([=] { press(PLAT_TEST_MOUSE_UP, 3, map_point); });
        idle(2);
        act([] { run.screens_after_briefing.push_back(current_screen_id); });
    }

    play(1800);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    EXPECT_EQ(run.screens_after_briefing,
              (std::vector<int32_t>{MESSAGE_DIALOG_SCREEN, 1, SCREEN_SMACKER_VIDEO, 1}));
}

// The tick that met the goals opened the victory window before the frame drew the top bar, which is not
// drawn over the window: the bar kept the figures of the frame before (population 499 for a goal of 500,
// while the results said 501). Opened, the window stands over a bar of the figures the mission was won with.
TEST_F(FlowRunTest, TheVictoryWindowStandsOverATopBarOfTheFiguresThatWon)
{
    road_to_the_city();
    act([] { city_current().population = 499; });
    idle(3);
    act([] {
        city_current().population = 501;
        city_current().treasury += 25;
        mission_force_win = 1;
    });
    wait_screen(SCREEN_VICTORY_WINDOW);
    picture("flow_victory_top_bar");
    act([] {
        run.bar_population = top_bar_shown[1];
        run.population = city_current().population;
        // The bar drawn again with the figures of now: nothing on screen changes when it showed them.
        const std::vector<uint16_t> shown = rows_of_screen(0, display_state.height);
        current_screen_id = 1;
        top_bar_draw(1);
        current_screen_id = SCREEN_VICTORY_WINDOW;
        run.bar_redrawn = differing(shown, rows_of_screen(0, display_state.height));
    });

    play(600);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    EXPECT_EQ(run.bar_population, run.population);
    EXPECT_EQ(run.bar_redrawn, 0) << "the bar shows the funds, population and date of the victory";
}

// A game saved in the first mission, the mission won and the game left in the second: continuing the last
// game loaded that save, taken before the victory, and the victory came again. The campaign goes on with
// the second mission. On the way, the continue menu's banner of an unavailable entry goes with the menu
// instead of staying over the dialog opened next.
TEST_F(FlowRunTest, AfterAVictoryTheContinueMenuGoesOnWithTheNextMission)
{
    road_to_the_city();
    save_from_file_menu("Before the win");
    win_first_mission_then_quit();
    picture("flow_18_continue_menu_after_victory");
    // The banner of "Custom missions", then the saved-game dialog opened over the menu. The save's own
    // banner ("Game saved") may still stand when its worker ended late: the menu without a banner first.
    run.steps.push_back([] { return !city_warning_slot[0].in_use; });
    idle(2);
    act([] { run.picture_before = rows_of_screen(0, 40); });
    click_at(208 + 112, 272 + 12);
    idle(20);
    picture("flow_19_continue_menu_banner");
    click_at(208 + 112, 224 + 12);
    wait_screen(SCREEN_FILE_DIALOG);
    act([] { run.banner_left_behind = differing(run.picture_before, rows_of_screen(0, 40)); });
    picture("flow_20_load_dialog_over_the_menu");
    right_click_at(320, 240);
    wait_screen(48);
    continue_with_the_first_button();
    picture("flow_21_continued");

    play(1400);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    EXPECT_EQ(campaign_record.links[0].won, 1);
    EXPECT_STREQ(campaign_record.last_saved_game, "save\\Nebet\\Before the win.sav");
    EXPECT_EQ(run.continue_label, 0);
    EXPECT_EQ(run.screen_after_continue, SCREEN_BRIEFING) << "not the city of the won mission";
    EXPECT_EQ(run.mission_after_continue, 1);
    EXPECT_EQ(run.banner_left_behind, 0) << "the menu's banner went with the menu";
}

// The same without a saved game: the continue menu offered to begin the campaign again, from the first
// period's first mission.
TEST_F(FlowRunTest, WithoutASavedGameTheContinueMenuTakesUpTheCampaign)
{
    road_to_the_city();
    win_first_mission_then_quit();
    continue_with_the_first_button();

    play(1200);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    EXPECT_EQ(campaign_record.last_saved_game[0], '\0');
    EXPECT_EQ(run.continue_label, 0) << "it goes on with the campaign, it does not begin it";
    EXPECT_EQ(run.screen_after_continue, SCREEN_BRIEFING);
    EXPECT_EQ(run.mission_after_continue, 1);
}

// The main menu's Quit and Yes: the first quit picture goes on at a click to the second, which ends the game
// at a click. Both drew the same picture and neither said to click.
TEST_F(FlowRunTest, QuitShowsTwoPicturesThatSayWhatAClickDoes)
{
    wait_screen(60);
    click_at(320, 240);
    wait_screen(0);
    // Quit, and the question answered yes (the box's own loop runs no step of the script).
    message_box_set_answer_hook(
        [](const char *, const char *, int32_t) { return int32_t(MESSAGE_BOX_ANSWER_YES); });
    click_at(192 + 128, 260 + 12);
    wait_screen(SCREEN_EXIT_FIRST);
    picture("flow_22_quit_first");
    act([] { run.picture_before = rows_of_screen(0, display_state.height); });
    click_at(320, 240);
    wait_screen(SCREEN_EXIT_FIRST + 1);
    picture("flow_23_quit_second");
    act([] {
        const std::vector<uint16_t> second = rows_of_screen(0, display_state.height);
        run.quit_pictures_differ = differing(run.picture_before, second);
        // Below the horizon, where the pictures say what a click does; the two pictures of the same ground
        // once differed only in their sky.
        const size_t ground = static_cast<size_t>(oy() + 320) * display_state.width;
        run.quit_words_differ =
            differing(std::vector<uint16_t>(run.picture_before.begin() + ground, run.picture_before.end()),
                      std::vector<uint16_t>(second.begin() + ground, second.end()));
    });
    // The press ends the game: the frames stop there.
    run.steps.push_back([] {
        mouse(PLAT_TEST_MOUSE_MOVE, Point{ox() + 320, oy() + 240});
        return true;
    });
    run.steps.push_back([] {
        mouse(PLAT_TEST_MOUSE_DOWN, Point{ox() + 320, oy() + 240});
        return true;
    });
    run.steps.push_back([] { return false; });

    play(600);
    message_box_set_answer_hook(nullptr);
    EXPECT_EQ(run.next, run.steps.size() - 1) << ::testing::PrintToString(run.screens);
    EXPECT_EQ(run.screens.back(), SCREEN_EXIT_FIRST + 1);
    EXPECT_LT(app_frames_run, 600) << "the click ended the game";
    EXPECT_GT(run.quit_pictures_differ, display_state.width * display_state.height / 10)
        << "the second picture is a picture of its own";
    EXPECT_GT(run.quit_words_differ, 1000) << "each says its own words";
}

// The start asked for the introduction's Bink video even when the tree holds none, and "Unable to load
// BINK!" was printed on every start; it is printed for a video asked for (the period's, which the demo
// tree leaves out), once.
TEST_F(FlowRunTest, UnableToLoadBinkIsPrintedOnlyForTheVideoAskedFor)
{
    road_to_the_city();
    ::testing::internal::CaptureStderr();
    play(600);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    size_t count = 0;
    for (size_t at = printed.find("Unable to load BINK!"); at != std::string::npos;
         at = printed.find("Unable to load BINK!", at + 1))
        count++;
    EXPECT_EQ(count, 1u) << printed;
}

// The new-game window over the main menu: a row clicked through the message loop reads that map into the
// window's preview.
TEST_F(FlowRunTest, TheNewGameWindowPreviewsTheClickedMap)
{
    wait_screen(60);
    click_at(320, 240);
    wait_screen(0);
    act([] {
        new_game_campaign_mode = 0;
        new_game_list_fill();
        screen_change(61);
    });
    wait_screen(61);
    click([] {
        const GenericButton &row = new_game_row_buttons[1];
        return Point{ox() + (row.x1 + row.x2) / 2, oy() + (row.y1 + row.y2) / 2};
    });
    run.steps.push_back([] { return true; });
    picture("flow_05b_new_game");
    act([] { run.mission_at_city = new_game_selected; });

    play(300);
    ASSERT_EQ(run.next, run.steps.size())
        << "the script ran to its end; screens: " << ::testing::PrintToString(run.screens);
    EXPECT_EQ(run.mission_at_city, 1);
    EXPECT_STREQ(scenario_record.name, scenario_list_name(1)) << "the clicked map is previewed";
    new_game_preview_discard();
    new_game_scenario_list.clear();
}

} // namespace
