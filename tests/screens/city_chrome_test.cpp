// The city screen's chrome without a back buffer: when the top bar redraws, the slide's pace and its
// flip, the banner's months left, the keep-mode question's timer, the overlay menu's choices, the
// numeric pad's limits and the command window's matching.
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/draw_state.h"
#include "gfx/font.h"
#include "gfx/text_draw.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "gfx/ui_buttons.h"
#include "map/construction_state.h"
#include "map/view_rotation.h"
#include "platform/platform.h"
#include "records/city_record.h"
#include "records/god_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission_start.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "screens/command_window.h"
#include "screens/dialogs.h"
#include "screens/display_options.h"
#include "screens/numeric_entry.h"
#include "screens/side_panel.h"
#include "screens/view_rotation.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "sim/building_model.h"
#include "sim/city_message.h"
#include "sim/city_warning.h"
#include "sim/game_clock.h"
#include "sim/model_files.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/map/map_fixture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class ChromeStateTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // No back buffer: the passes these tests run draw nothing.
        display_state.pixels = nullptr;
        display_state.width = 640;
        display_state.height = 480;
        display_state.timing_ms = 0;
        draw_state_set_buffer(nullptr, 0, 0);
        std::memset(g_city_records, 0, sizeof g_city_records);
        current_city_index = CITY_PLAYER;
        settings_record = SettingsRecord{};
        settings_record.warnings_enabled = 1;
        editor_mode = 0;
        current_screen_id = SCREEN_ID_CITY;
        screen_redraw_request = 0;
        side_panel_set_position();
        side_panel_collapsed = 0;
        top_bar_redraw_pending = 0;
        game_month = 0;
        game_year = 0;
        overlay_id = 0;
        overlay_id_previous = 0;
        frame_time_ms = 0;
        view_scrolling = 0;
        // A minimap request left by an earlier day's schedule would be served by the next pass here.
        side_panel_minimap_redraw_take();
        drain_messages();
        city_warning_layout_reset();
    }

    void TearDown() override
    {
        drain_messages();
        city_warning_layout_reset();
        current_screen_id = 0;
        screen_redraw_request = 0;
        side_panel_collapsed = 0;
        overlay_id = 0;
        overlay_id_previous = 0;
        commands_enabled = 0;
        // The selection list drawn by a later test in this process shows nothing until a control opens it.
        select_list_count = 0;
        select_list_x = 0;
        select_list_y = 0;
    }

    static std::vector<PlatMessage> drain_messages()
    {
        std::vector<PlatMessage> out;
        PlatMessage m{};
        while (plat_peek_message(&m, true))
            out.push_back(m);
        return out;
    }

    // Draws the top bar unforced once, so its caches hold the current figures.
    static void top_bar_settle()
    {
        top_bar_draw(1);
        top_bar_redraw_pending = 0;
    }

    // True when the pass drew the bar: a full draw places the three items again.
    static bool top_bar_drew(int32_t force)
    {
        top_bar_item_x[0] = -1;
        top_bar_draw(force);
        return top_bar_item_x[0] != -1;
    }
};

TEST_F(ChromeStateTest, TheTopBarRedrawsOnlyForAChangeAForceOrARequest)
{
    struct Case {
        const char *name;
        void (*change)();
        int32_t force;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, 0, false},
        {"funds changed", [] { city_current().treasury += 1; }, 0, true},
        {"funds went negative", [] { city_current().treasury = -5; }, 0, true},
        {"population changed", [] { city_current().population += 3; }, 0, true},
        {"a new month", [] { game_month = 1; }, 0, true},
        {"a new year alone", [] { game_year += 1; }, 0, false},
        {"forced", [] {}, 1, true},
        {"menu bar asks (1)", [] { top_bar_redraw_pending = 1; }, 0, true},
        {"menu bar asks (2)", [] { top_bar_redraw_pending = 2; }, 0, true},
        {"an unknown request", [] { top_bar_redraw_pending = 3; }, 0, false},
        {"a screen without a top bar", [] { current_screen_id = 7; }, 1, false},
        {"the build list", [] { current_screen_id = SCREEN_BUILD_MENU; }, 1, true},
        {"a dialog over the city", [] { current_screen_id = 30; }, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        city_current().treasury = 1000;
        city_current().population = 250;
        game_month = 0;
        top_bar_settle();
        c.change();
        const int32_t request = top_bar_redraw_pending;
        EXPECT_EQ(top_bar_drew(c.force), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(top_bar_redraw_pending, 0) << "a full draw answers the request";
            EXPECT_EQ(top_bar_shown[0], city_current().treasury);
            EXPECT_EQ(top_bar_shown[1], city_current().population);
            EXPECT_EQ(top_bar_shown[2], game_month);
            EXPECT_FALSE(top_bar_drew(0)) << "the caches hold what was drawn";
        } else {
            EXPECT_EQ(top_bar_redraw_pending, request);
        }
    }
}

TEST_F(ChromeStateTest, TopBarItemsAreHoveredByWidthWithTheLaterItemWinning)
{
    struct Case {
        int32_t width;
        bool collapsed;
        int32_t x, y;
        int32_t hover;
    };
    const Case cases[] = {
        {640, false, 242, 10, 0},                            // the item's own left edge is outside
        {640, false, 243, 10, 1},  {640, false, 369, 10, 2}, // funds and population overlap
        {640, false, 500, 4, 3},   {640, false, 500, 17, 3},  {640, false, 500, 3, 0},
        {640, false, 500, 18, 0},  {640, false, 612, 10, 3},  {640, false, 613, 10, 0},
        {640, true, 400, 10, 2}, // the panel collapsed: the top bar still answers
        {800, false, 340, 10, 1},  {800, false, 460, 10, 2},  {800, false, 700, 10, 3},
        {1024, false, 494, 10, 1}, {1024, false, 700, 10, 2}, {1024, false, 1000, 10, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        display_state.width = c.width;
        display_state.height = c.width * 3 / 4;
        side_panel_set_position();
        side_panel_collapsed = c.collapsed ? 1 : 0;
        top_bar_draw(1);
        mouse_state.x = c.x;
        mouse_state.y = c.y;
        EXPECT_EQ(top_bar_hover_test(), c.hover);
        EXPECT_EQ(top_bar_hover, c.hover);
    }
}

// The counter's pass runs after the panel's buttons were drawn: a button whose state it changes must be
// drawn again, or the messages button stayed greyed out beside a count of 1.
TEST_F(ChromeStateTest, TheMessageCounterRedrawsTheActionButtonsItChanges)
{
    struct Case {
        const char *name;
        int32_t messages, problems;
        uint8_t custom_map;
        bool redrawn;
    };
    const Case cases[] = {
        {"a first message", 1, 0, 1, true}, {"a second message", 2, 0, 1, false},
        {"a problem", 2, 1, 1, true},       {"a campaign mission", 2, 1, 0, true},
        {"nothing new", 2, 1, 0, false},    {"messages read", 0, 0, 0, true},
    };
    const int32_t saved_messages = city_message_count;
    const int32_t saved_problems = city_message_problem_count;
    city_message_count = 0;
    city_message_problem_count = 0;
    settings_record.custom_map_flag = 1;
    side_panel_message_count_draw(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        city_message_count = c.messages;
        city_message_problem_count = c.problems;
        settings_record.custom_map_flag = c.custom_map;
        sprite_buttons_redraw_all = 0;
        side_panel_message_count_draw(1);
        EXPECT_EQ(sprite_buttons_redraw_all != 0, c.redrawn);
        EXPECT_EQ(build_category_buttons[13].enabled, c.messages > 0 ? 1 : 0);
        EXPECT_EQ(build_category_buttons[14].enabled, c.problems > 0 ? 1 : 0);
        EXPECT_EQ(build_category_buttons[15].enabled, c.custom_map ? 0 : 1);
    }
    sprite_buttons_redraw_all = 0;
    city_message_count = saved_messages;
    city_message_problem_count = saved_problems;
}

// The day schedule asks for the minimap to be drawn again; the request is served by the next minimap pass
// only, and a collapsed panel leaves it waiting for the panel to come back.
TEST_F(ChromeStateTest, AMinimapRequestDrawsTheNextPassOnce)
{
    view_scrolling = 0;
    auto drawn = [] {
        city_view_geometry.minimap_x = -1;
        side_panel_minimap_draw(0);
        return city_view_geometry.minimap_x != -1;
    };
    EXPECT_FALSE(drawn()) << "nothing asked for the minimap";
    side_panel_minimap_request_redraw();
    side_panel_collapsed = 1;
    EXPECT_FALSE(drawn()) << "the collapsed panel has no minimap";
    side_panel_collapsed = 0;
    EXPECT_TRUE(drawn());
    EXPECT_EQ(city_view_geometry.minimap_x, side_panel_x + 13);
    EXPECT_FALSE(drawn()) << "the request was served";
}

// The minimap is hovered (and shows its tooltip) only over its own 146 x 111 pixels: the hover test took
// the recorded right and bottom edges for a width and a height, and the strip under the advisors and
// empire buttons, 50 pixels below the minimap, answered as the minimap.
TEST_F(ChromeStateTest, TheMinimapIsHoveredOnlyOverItsOwnRectangle)
{
    for (int32_t width : {640, 1024}) {
        display_state.width = width;
        display_state.height = width * 3 / 4;
        side_panel_set_position();
        side_panel_minimap_draw(1);
        const int32_t x = side_panel_x + 13;
        const struct {
            int32_t dx, dy;
            int32_t hovered;
        } cases[] = {
            {0, 59, 1},
            {145, 59 + 110, 1},
            {-1, 100, 0},
            {146, 100, 0},
            {70, 58, 0},
            {70, 59 + 111, 0},
            {70, 30 + 143 + 18, 0},      // an advisors button
            {70, 30 + 143 + 36 + 12, 0}, // the strip under the two buttons
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << width << ": " << c.dx << ", " << c.dy);
            mouse_state.x = x + c.dx;
            mouse_state.y = c.dy;
            minimap_hover_test();
            EXPECT_EQ(minimap_hovered, c.hovered);
        }
    }
    mouse_state = MouseState{};
    minimap_hovered = 0;
}

TEST_F(ChromeStateTest, TheSlideStepFollowsTheMeasuredPresentTime)
{
    struct Case {
        int32_t timing_ms;
        int32_t advance;
    };
    const Case cases[] = {{0, 1}, {24, 1}, {25, 2}, {60, 2}, {61, 3}, {96, 3}, {97, 4}, {5000, 4}};
    for (const Case &c : cases)
        EXPECT_EQ(side_panel_slide_advance(c.timing_ms), c.advance) << c.timing_ms << " ms";
}

TEST_F(ChromeStateTest, TheSlideFlipsThePanelAfterItsLastDrawnStepBothWays)
{
    struct Case {
        int32_t timing_ms;
        int32_t width;
        int32_t drawn_steps;
    };
    // 46 drawn steps on a quick display, about a quarter of that on a slow one.
    const Case cases[] = {{10, 640, 46}, {40, 800, 23}, {80, 1024, 15}, {200, 640, 11}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.timing_ms) + " ms at " + std::to_string(c.width));
        display_state.width = c.width;
        display_state.height = c.width * 3 / 4;
        display_state.timing_ms = c.timing_ms;
        side_panel_set_position();
        for (int32_t collapsed_after : {1, 0}) {
            side_panel_slide_start();
            ASSERT_EQ(current_screen_id, SCREEN_PANEL_SLIDE);
            int32_t drawn = 0;
            while (current_screen_id == SCREEN_PANEL_SLIDE && drawn <= SIDE_PANEL_SLIDE_STEPS) {
                side_panel_slide_step();
                if (current_screen_id == SCREEN_PANEL_SLIDE) {
                    drawn++;
                    EXPECT_EQ(side_panel_collapsed, 1 - collapsed_after) << "the panel flips only at the end";
                }
            }
            EXPECT_EQ(drawn, c.drawn_steps);
            EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
            EXPECT_EQ(side_panel_collapsed, collapsed_after);
        }
    }
}

TEST_F(ChromeStateTest, ThePanelPositionsFollowTheScreenWidth)
{
    struct Case {
        int32_t width;
        int32_t expanded, collapsed;
    };
    const Case cases[] = {{640, 478, 598}, {800, 598, 718}, {1024, 838, 958}, {700, 838, 958}};
    for (const Case &c : cases) {
        display_state.width = c.width;
        side_panel_set_position();
        EXPECT_EQ(side_panel_x, c.expanded) << c.width << " (another width keeps the last places)";
        EXPECT_EQ(side_panel_collapsed_x, c.collapsed) << c.width;
    }
}

TEST(MissionMonthsLeft, CountsToTheEndOfTheLimitYear)
{
    struct Case {
        int32_t end_year, year, month;
        int32_t months;
    };
    const Case cases[] = {
        {-1000, -1003, 0, 36},
        {-1000, -1002, 11, 13},
        {-1000, -1001, 0, 12}, // the last full year before the limit
        {-1000, -1001, 11, 1},
        {-1000, -1000, 0, 12}, // the limit year itself counts like the one before it
        {-1000, -1000, 11, 1},
        {-1000, -999, 5, 7}, // past the limit the count stays within a year
        {0, -1, 0, 12},      // across year zero
        {INT32_MAX, INT32_MIN, 0, INT32_MAX},
        {INT32_MIN, INT32_MAX, 11, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mission_months_left(c.end_year, c.year, c.month), c.months)
            << "end " << c.end_year << ", year " << c.year << ", month " << c.month;
}

// The keep-mode question: asked only for a larger mode than the confirmed one, and left unanswered it
// goes back to 640 x 480, also when the mode before the switch was 800 x 600. (It once went back to the
// mode before the switch.)
TEST_F(ChromeStateTest, TheKeepModeQuestionOpensOnlyForALargerModeAndTimesOutTo640)
{
    struct Case {
        const char *name;
        int32_t mode, confirmed;
        bool asked;
    };
    const Case cases[] = {
        {"640 to 1024", 3, 1, true},  {"800 to 1024", 3, 2, true},  {"640 to 800", 2, 1, true},
        {"1024 to 800", 2, 3, false}, {"back to 640", 1, 1, false}, {"up to the confirmed mode", 3, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        current_screen_id = SCREEN_SOUND_OPTIONS;
        settings_record.resolution_mode = c.mode;
        settings_record.confirmed_resolution_mode = c.confirmed;
        frame_time_ms = 5000;
        display_mode_confirm_open();
        if (!c.asked) {
            EXPECT_EQ(current_screen_id, SCREEN_SOUND_OPTIONS);
            continue;
        }
        ASSERT_EQ(current_screen_id, SCREEN_KEEP_DISPLAY_MODE);
        frame_time_ms = 5000 + DISPLAY_MODE_CONFIRM_MS;
        display_mode_timeout_check();
        EXPECT_EQ(current_screen_id, SCREEN_KEEP_DISPLAY_MODE) << "ten seconds are not yet past";
        EXPECT_TRUE(drain_messages().empty());
        frame_time_ms++;
        display_mode_timeout_check();
        EXPECT_EQ(current_screen_id, SCREEN_SOUND_OPTIONS) << "back to the screen it was asked over";
        const std::vector<PlatMessage> posted = drain_messages();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].type, PLAT_MSG_KEYDOWN);
        EXPECT_EQ(posted[0].wparam, VK_F7);
        EXPECT_EQ(settings_record.confirmed_resolution_mode, c.confirmed);
    }
}

TEST_F(ChromeStateTest, KeepingTheModeConfirmsItAndPostsNoKey)
{
    settings_record.resolution_mode = 3;
    settings_record.confirmed_resolution_mode = 1;
    display_mode_confirm_open();
    ASSERT_EQ(current_screen_id, SCREEN_KEEP_DISPLAY_MODE);
    display_mode_keep();
    EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
    EXPECT_EQ(settings_record.confirmed_resolution_mode, 3);
    EXPECT_TRUE(drain_messages().empty());
    // A later switch back up to the confirmed mode is not asked about.
    display_mode_confirm_open();
    EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
}

// The advisors button opens the last advisor, or the next available one after it (past 14 it wraps to 1);
// with none available it warns, unless the mission is a custom one, where the last advisor opens.
TEST_F(ChromeStateTest, TheAdvisorsButtonOpensTheLastOrTheNextAvailableAdvisor)
{
    struct Case {
        const char *name;
        int32_t last;
        std::vector<int32_t> available;
        uint8_t custom;
        int32_t opened; // 0: the warning instead
    };
    const Case cases[] = {
        {"the last one", 5, {5, 7}, 0, 5},
        {"the next one after it", 5, {3, 7}, 0, 7},
        {"round past the last advisor", 14, {2, 9}, 0, 2},
        {"a custom mission opens the last one", 5, {}, 1, 5},
        {"none available", 5, {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::memset(advisor_available_flags, 0, sizeof advisor_available_flags);
        for (int32_t a : c.available)
            advisor_available_flags[a] = 1;
        settings_record.last_advisor = c.last;
        settings_record.custom_map_flag = c.custom;
        advisors_button();
        if (c.opened == 0) {
            EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
            EXPECT_TRUE(city_warning_slot[0].in_use);
            EXPECT_EQ(city_warning_slot[0].id, ADVISOR_WARNING_NOT_AVAILABLE);
            continue;
        }
        EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
        EXPECT_EQ(advisor_current, c.opened);
        EXPECT_EQ(settings_record.last_advisor, c.opened);
    }
    std::memset(advisor_available_flags, 0, sizeof advisor_available_flags);
}

// A mission may lock its empire map: the button then warns, but not in the editor or on a custom map.
TEST_F(ChromeStateTest, TheEmpireButtonIsRefusedOnlyForALockedMissionMap)
{
    struct Case {
        const char *name;
        int32_t locked, editor;
        uint8_t custom;
        int32_t from, to;
        bool warned;
    };
    const Case cases[] = {
        {"open", 0, 0, 0, SCREEN_ID_CITY, 20, false},
        {"locked", 1, 0, 0, SCREEN_ID_CITY, SCREEN_ID_CITY, true},
        {"locked, in the editor", 1, 1, 0, SCREEN_ID_CITY, 21, false},
        {"locked, on a custom map", 1, 0, 1, SCREEN_ID_CITY, 20, false},
        {"open, from the map itself", 0, 0, 0, 20, SCREEN_ID_CITY, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        empire_map_locked = c.locked;
        editor_mode = c.editor;
        settings_record.custom_map_flag = c.custom;
        current_screen_id = static_cast<uint8_t>(c.from);
        empire_button();
        EXPECT_EQ(current_screen_id, c.to);
        EXPECT_EQ(city_warning_slot[0].in_use != 0, c.warned);
    }
    empire_map_locked = 0;
    editor_mode = 0;
}

// The difficulty arrows step one level within 0..4 (parameter 0 raises); on the briefing each step prices the
// starting funds by the new level's share of the scenario's funds, elsewhere the treasury is left alone.
TEST_F(ChromeStateTest, TheDifficultyArrowsStepWithinTheLevelsAndPriceTheBriefingsFunds)
{
    // A step reloads the model files of the new level: the tables are kept for the tests after this one.
    const std::vector<BuildingModel> buildings(std::begin(g_building_models), std::end(g_building_models));
    const std::vector<FigureTypeProperties> figures(std::begin(g_figure_type_properties),
                                                    std::end(g_figure_type_properties));
    constexpr int32_t BRIEFING = 53;
    struct Case {
        int32_t from, param, screen;
        int32_t to, treasury;
    };
    const Case cases[] = {
        {1, 1, BRIEFING, 0, 2000}, {0, 1, BRIEFING, 0, 2000}, {0, 0, BRIEFING, 1, 1000},
        {1, 0, BRIEFING, 2, 1000}, {2, 0, BRIEFING, 3, 1000}, {3, 0, BRIEFING, 4, 750},
        {4, 0, BRIEFING, 4, 750},  {4, 1, BRIEFING, 3, 1000}, {3, 0, SCREEN_DIFFICULTY, 4, 123},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from << (c.param == 0 ? " up" : " down") << " on screen " << c.screen);
        scenario_record.funds = 1000;
        city_current().treasury = 123;
        settings_record.difficulty = c.from;
        current_screen_id = static_cast<uint8_t>(c.screen);
        button_param1 = c.param;
        difficulty_step();
        EXPECT_EQ(settings_record.difficulty, c.to);
        EXPECT_EQ(city_current().treasury, c.treasury);
    }
    std::copy(buildings.begin(), buildings.end(), g_building_models);
    std::copy(figures.begin(), figures.end(), g_figure_type_properties);
    scenario_record.funds = 0;
}

// Closing the difficulty dialog lowers the mission's recorded difficulty to the chosen one, never raises it.
TEST_F(ChromeStateTest, ClosingTheDifficultyDialogOnlyLowersTheMissionsRecord)
{
    const int32_t cases[][3] = {{3, 1, 1}, {1, 3, 1}, {2, 2, 2}};
    for (const auto &c : cases) {
        city_current().difficulty = c[0];
        settings_record.difficulty = c[1];
        current_screen_id = SCREEN_DIFFICULTY;
        difficulty_dialog_close();
        EXPECT_EQ(city_current().difficulty, c[2]) << c[0] << " closed at " << c[1];
        EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
    }
}

// The speed and volume arrows: parameter 1 lowers, 0 raises, each held within its range; the game speed
// does not change in the editor.
TEST_F(ChromeStateTest, SpeedAndVolumeArrowsStopAtTheirLimits)
{
    struct Case {
        const char *name;
        void (*step)();
        int32_t SettingsRecord::*field;
        int32_t from, param, to;
    };
    const Case cases[] = {
        {"game speed down to 10", game_speed_step, &SettingsRecord::game_speed, 20, 1, 10},
        {"game speed not below 10", game_speed_step, &SettingsRecord::game_speed, 10, 1, 10},
        {"game speed up to 100", game_speed_step, &SettingsRecord::game_speed, 90, 0, 100},
        {"game speed not above 100", game_speed_step, &SettingsRecord::game_speed, 100, 0, 100},
        {"scroll speed down to 0", scroll_speed_step, &SettingsRecord::scroll_speed, 10, 1, 0},
        {"scroll speed not below 0", scroll_speed_step, &SettingsRecord::scroll_speed, 0, 1, 0},
        {"scroll speed not above 100", scroll_speed_step, &SettingsRecord::scroll_speed, 100, 0, 100},
        {"music to 0", music_volume_step, &SettingsRecord::music_volume, 1, 1, 0},
        {"music not below 0", music_volume_step, &SettingsRecord::music_volume, 0, 1, 0},
        {"music to 100", music_volume_step, &SettingsRecord::music_volume, 99, 0, 100},
        {"music not above 100", music_volume_step, &SettingsRecord::music_volume, 100, 0, 100},
        {"effects not below 0", effects_volume_step, &SettingsRecord::effects_volume, 0, 1, 0},
        {"effects not above 100", effects_volume_step, &SettingsRecord::effects_volume, 100, 0, 100},
        {"speech down by 1", speech_volume_step, &SettingsRecord::speech_volume, 50, 1, 49},
        {"ambient up by 1", ambient_volume_step, &SettingsRecord::ambient_volume, 50, 0, 51},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings_record.*c.field = c.from;
        button_param1 = c.param;
        c.step();
        EXPECT_EQ(settings_record.*c.field, c.to);
    }
    editor_mode = 1;
    settings_record.game_speed = 50;
    button_param1 = 0;
    game_speed_step();
    EXPECT_EQ(settings_record.game_speed, 50) << "the editor keeps its speed";
    editor_mode = 0;
}

// Cancelling the sound and speed dialogs puts back every value they opened with.
TEST_F(ChromeStateTest, CancellingTheSoundAndSpeedDialogsRestoresWhatTheyOpenedWith)
{
    SettingsRecord &s = settings_record;
    s.music_enabled = 1;
    s.speech_enabled = 0;
    s.effects_enabled = 1;
    s.ambient_enabled = 0;
    s.music_volume = 10;
    s.speech_volume = 20;
    s.effects_volume = 30;
    s.ambient_volume = 40;
    sound_options_open();
    for (int32_t kind = 1; kind <= 4; kind++) {
        button_param1 = kind;
        sound_toggle();
    }
    EXPECT_EQ(s.music_enabled, 0);
    EXPECT_EQ(s.speech_enabled, 1);
    EXPECT_EQ(s.effects_enabled, 0);
    EXPECT_EQ(s.ambient_enabled, 1);
    button_param1 = 0;
    for (void (*step)() : {music_volume_step, speech_volume_step, effects_volume_step, ambient_volume_step})
        step();
    sound_options_cancel();
    EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
    EXPECT_EQ(s.music_enabled, 1);
    EXPECT_EQ(s.speech_enabled, 0);
    EXPECT_EQ(s.effects_enabled, 1);
    EXPECT_EQ(s.ambient_enabled, 0);
    EXPECT_EQ(s.music_volume, 10);
    EXPECT_EQ(s.speech_volume, 20);
    EXPECT_EQ(s.effects_volume, 30);
    EXPECT_EQ(s.ambient_volume, 40);

    s.game_speed = 60;
    s.scroll_speed = 70;
    speed_options_open();
    button_param1 = 1;
    game_speed_step();
    scroll_speed_step();
    speed_options_cancel();
    EXPECT_EQ(s.game_speed, 60);
    EXPECT_EQ(s.scroll_speed, 70);
    EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
}

TEST_F(ChromeStateTest, OverlayMenuRowsChooseTurnOffOrOnlyCloseTheMenu)
{
    struct Case {
        int32_t row;
        int32_t overlay, previous;
    };
    // Starting from overlay 8: the first row turns it off and remembers it; rows 2, 3 and 9 choose their
    // own overlay; rows with a submenu leave the overlay as it was.
    const Case cases[] = {{0, 0, 8}, {1, 30, 0}, {2, 44, 0}, {3, 8, 0}, {7, 8, 0}, {8, 4, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        overlay_id = 8;
        overlay_id_previous = 0;
        overlay_menu_open();
        ASSERT_EQ(current_screen_id, SCREEN_OVERLAY_MENU);
        button_param1 = c.row;
        overlay_category_choose();
        EXPECT_EQ(overlay_id, c.overlay);
        EXPECT_EQ(overlay_id_previous, c.previous);
        EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
    }
}

TEST_F(ChromeStateTest, OverlaySubmenuStaysOpenForHalfASecondWithoutHover)
{
    overlay_menu_open();
    hovered_button_index = 4; // the fourth category row opens the first submenu
    hovered_button_index_2 = 0;
    frame_time_ms = 1000;
    overlay_menu_hover();
    EXPECT_EQ(overlay_submenu_open, 1);
    EXPECT_EQ(overlay_submenu_length, 5);
    EXPECT_EQ(overlay_menu_category_row, 3);
    hovered_button_index = 0;
    frame_time_ms = 1500;
    overlay_menu_hover();
    EXPECT_EQ(overlay_submenu_open, 1) << "the mouse is crossing the gap";
    hovered_button_index_2 = 2;
    frame_time_ms = 1700;
    overlay_menu_hover();
    EXPECT_EQ(overlay_menu_hovered_item, 2);
    button_param1 = 4;
    overlay_item_choose();
    EXPECT_EQ(overlay_id, 9) << "the fifth entry of the first submenu";
    overlay_menu_open();
    hovered_button_index = 4;
    hovered_button_index_2 = 0;
    overlay_menu_hover();
    hovered_button_index = 0;
    frame_time_ms = 2201;
    overlay_menu_hover();
    EXPECT_EQ(overlay_submenu_open, 0);
    button_param1 = 0;
    overlay_item_choose();
    EXPECT_EQ(overlay_id, 9) << "no submenu, no choice";
    hovered_button_index = 0;
    hovered_button_index_2 = 0;
}

// Every category row opens its own submenu, and each submenu entry sets its own overlay: the rows a
// player moves through to pick an overlay.
TEST_F(ChromeStateTest, EachOverlayCategoryOpensItsSubmenuOfOverlays)
{
    const std::vector<int32_t> submenus[9] = {
        {},
        {},
        {},
        {8, 10, 42, 47, 9},
        {11, 12, 13, 14, 15},
        {16, 17, 18},
        {20, 22, 21, 23},
        {24, 25, 26, 48, 49},
        {},
    };
    for (int32_t row = 0; row < 9; row++) {
        SCOPED_TRACE(row);
        const std::vector<int32_t> &items = submenus[row];
        overlay_menu_open();
        hovered_button_index = row + 1;
        hovered_button_index_2 = 0;
        overlay_menu_hover();
        EXPECT_EQ(overlay_submenu_length, static_cast<int32_t>(items.size()));
        for (int32_t j = 0; j < static_cast<int32_t>(items.size()); j++) {
            overlay_id = 0;
            button_param1 = j;
            overlay_item_choose();
            EXPECT_EQ(overlay_id, items[j]) << "entry " << j;
        }
    }
    hovered_button_index = 0;
}

// The Home key turns the view back to its first orientation by the shorter way round and says so; at the
// first orientation it does nothing. The rotation control turns one quarter either way.
TEST_F(ChromeStateTest, TheViewTurnsBackToItsFirstOrientationTheShortWay)
{
    const struct {
        int32_t from, param, to, direction;
        bool warned;
    } cases[] = {
        {0, 0, 0, 9, false}, {2, 0, 0, 1, true}, {4, 0, 0, 0, true},
        {6, 0, 0, 0, true},  {0, 2, 2, 2, true}, {0, 1, 6, 1, true},
    };
    // A turn redraws the map's tiles: the view turns over a map of its own.
    map_fixture_new(MAP_CLASS_56);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << ", button " << c.param);
        city_warning_layout_reset();
        view_orientation = c.from;
        view_rotation_direction = 9;
        button_param1 = c.param;
        view_rotate_button();
        EXPECT_EQ(view_orientation, c.to);
        EXPECT_EQ(view_rotation_direction, c.direction);
        EXPECT_EQ(city_warning_slot[0].in_use != 0, c.warned);
    }
    view_orientation = 0;
}

// The pad's limits: digits beyond a target's width are dropped, the sign follows the old value, and a
// typed atlas region outside the atlas touches nothing.
TEST_F(ChromeStateTest, NumericPadKeepsItsDigitLimitsSignsAndRegionRange)
{
    struct Case {
        const char *name;
        int32_t kind;
        int32_t special;
        int32_t old_value;
        std::vector<int32_t> digits;
        int32_t stored;
        bool region_built;
    };
    const Case cases[] = {
        {"byte takes the low byte", 1, 0, 7, {9, 9, 9}, 231, false},
        {"byte takes three digits", 1, 0, 7, {1, 2, 3, 4}, 123, false},
        {"short keeps a negative sign", 2, 0, -3, {2, 5}, -25, false},
        {"short stays positive", 2, 0, 7, {2, 5}, 25, false},
        {"short wraps past its range", 2, 0, 0, {9, 9, 9, 9, 9}, -31073, false},
        {"int takes five digits", 4, 0, -1, {1, 2, 3, 4, 5, 6}, -12345, false},
        {"nothing typed stores 0", 4, 0, -9, {}, 0, false},
        {"first atlas region", 4, 1, 0, {1}, 0, true},
        {"last atlas region", 4, 1, 0, {3, 4}, 33, true},
        {"region 0 is outside", 4, 1, 0, {0}, -1, false},
        {"region past the atlas", 4, 1, 0, {3, 5}, 34, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        current_screen_id = 22;
        map_view_record.region = 99;
        uint8_t byte_target = static_cast<uint8_t>(c.old_value);
        int16_t short_target = static_cast<int16_t>(c.old_value);
        int32_t int_target = c.old_value;
        numeric_entry_open(100, 100, c.kind, &byte_target, &short_target, &int_target, c.special);
        ASSERT_EQ(current_screen_id, 14);
        for (int32_t d : c.digits) {
            button_param1 = d;
            numeric_entry_digit();
        }
        numeric_entry_ok();
        EXPECT_EQ(current_screen_id, 22);
        const int32_t stored = c.kind == 1 ? byte_target : c.kind == 2 ? short_target : int_target;
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(map_view_record.region, c.region_built ? c.stored : 99);
    }
}

TEST_F(ChromeStateTest, NumericPadCancelAndCallbackRunOnce)
{
    static int32_t runs = 0;
    runs = 0;
    int32_t target = 5;
    current_screen_id = 9;
    numeric_entry_open_int(0, 0, &target, [] { runs++; });
    button_param1 = 4;
    numeric_entry_digit();
    numeric_entry_cancel();
    EXPECT_EQ(target, 5);
    EXPECT_EQ(current_screen_id, 9);
    numeric_entry_open_int(0, 0, &target, [] { runs++; });
    numeric_entry_digit();
    numeric_entry_ok();
    EXPECT_EQ(target, 4);
    EXPECT_EQ(runs, 1);
    // An opener without a callback does not run the last one again.
    numeric_entry_open(0, 0, 4, nullptr, nullptr, &target, 0);
    numeric_entry_ok();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(target, 0);
}

// The pad's cancel button takes clicks to the right of the box drawn for it, up to x + 119, and not
// below its last row; the OK button ends where it is drawn.
TEST_F(ChromeStateTest, NumericPadCancelTakesClicksPastItsDrawnBox)
{
    const struct {
        int32_t x, y, button;
    } probes[] = {
        {5, 155, 12},  {89, 179, 12}, {100, 165, 12}, {119, 179, 12},
        {120, 165, 0}, {100, 180, 0}, {89, 149, 11},  {90, 140, 0},
    };
    for (const auto &p : probes) {
        ButtonMouse m{};
        m.x = 300 + p.x;
        m.y = 200 + p.y;
        EXPECT_EQ(generic_button_at(m, 300, 200, numeric_entry_buttons, 12), p.button) << p.x << "," << p.y;
    }
}

TEST_F(ChromeStateTest, SelectionListCellsAndStoredValues)
{
    int32_t picked = -1;
    current_screen_id = 9;
    select_list_popup_open(50, 40, 100, 23, 0, nullptr, nullptr, &picked, 0, 4, 0, nullptr, 0, 0);
    EXPECT_EQ(select_list_count, SELECT_LIST_MAX_ENTRIES) << "clamped to the list's size";
    EXPECT_EQ(current_screen_id, 15);
    EXPECT_EQ(select_list_cells[26].x1, 205) << "entry 26 opens the second column";
    EXPECT_EQ(select_list_cells[26].y1, 14);
    EXPECT_EQ(select_list_cells[77].x1, 405);
    EXPECT_EQ(select_list_cells[77].y2, 20 * 25 + 32);
    button_param1 = 78;
    select_list_pick();
    EXPECT_EQ(picked, -1) << "an entry past the list is ignored";
    EXPECT_EQ(current_screen_id, 15);
    button_param1 = 30;
    select_list_pick();
    EXPECT_EQ(picked, 30);
    EXPECT_EQ(current_screen_id, 9);
}

TEST_F(ChromeStateTest, CommandTextsMatchTheirRowsOnlyWhileEnabled)
{
    struct Case {
        const char *name;
        uint8_t enabled;
        const char *text;
        int32_t row;
    };
    const Case cases[] = {
        {"disabled", 0, "gold of nubia", -1},
        {"force win", 1, "ankh of victory", 0},
        {"money", 1, "gold of nubia", 1},
        {"hippo flag", 1, "restless hippos", 2},
        {"hippos", 1, "river horses", 3},
        {"a row that is not allowed", 1, "walkers one", COMMAND_ROWS},
        {"the empty row", 1, "nothing at all", COMMAND_ROWS},
        {"the first god's blessing", 1, "osiris great gift", 7},
        {"the last god's small curse", 1, "bast small wrath", 26},
        {"a prefix", 1, "gold of nubi", COMMAND_ROWS},
        {"one character more", 1, "gold of nubiaa", COMMAND_ROWS},
        {"another case", 1, "Gold of Nubia", COMMAND_ROWS},
        {"empty", 1, "", COMMAND_ROWS},
        {"longer than any code", 1, "gold of nubia gold of nubia gold of nubia", COMMAND_ROWS},
        {"no text", 1, nullptr, -1},
    };
    for (const Case &c : cases) {
        commands_enabled = c.enabled;
        EXPECT_EQ(command_match(c.text), c.row) << c.name;
    }
    const std::string longest(200, 'x');
    commands_enabled = 1;
    EXPECT_EQ(command_match(longest.c_str()), COMMAND_ROWS);
}

TEST_F(ChromeStateTest, CommandRowsRunTheirHandlers)
{
    struct Case {
        int32_t row;
        int32_t god, kind; // -1 when no god event runs
    };
    const Case cases[] = {{7, 0, 1},  {10, 0, 4},  {12, 1, 2}, {18, 2, 4},
                          {26, 4, 4}, {4, -1, -1}, {6, -1, -1}};
    // Every god is present and owes a blessing and a curse: the forced event spends the points of its
    // own kind and leaves the other gods alone.
    const ScenarioRecord scenario = scenario_record;
    for (int32_t g = 0; g < GOD_COUNT; g++)
        scenario_record.gods_known[g] = GOD_STATUS_LOCAL;
    for (const Case &c : cases) {
        city_current().cheat_penalty = 0;
        for (int32_t g = 0; g < GOD_COUNT; g++)
            city_current().god_blessing_points[g] = city_current().god_curse_points[g] = 50;
        EXPECT_TRUE(command_run(c.row));
        EXPECT_EQ(city_current().cheat_penalty, 1) << "row " << c.row;
        for (int32_t g = 0; g < GOD_COUNT; g++) {
            const bool blessed = g == c.god && c.kind <= 2;
            const bool cursed = g == c.god && c.kind >= 3;
            EXPECT_EQ(city_current().god_blessing_points[g], blessed ? 0 : 50)
                << "row " << c.row << " god " << g;
            EXPECT_EQ(city_current().god_curse_points[g], cursed ? 0 : 50) << "row " << c.row << " god " << g;
        }
    }
    scenario_record = scenario;
    EXPECT_FALSE(command_run(-1));
    EXPECT_FALSE(command_run(COMMAND_ROWS));
    EXPECT_EQ(city_current().cheat_penalty, 1) << "a row outside the table counts nothing";

    struct Money {
        int32_t funds, after;
    };
    for (const Money &m : {Money{14999, 15999}, Money{15000, 15000}, Money{-200, 800}}) {
        city_current().treasury = m.funds;
        city_current().cheat_penalty = 0;
        command_run(1);
        EXPECT_EQ(city_current().treasury, m.after) << m.funds;
        EXPECT_EQ(city_current().cheat_penalty, m.after != m.funds ? 1001 : 1) << m.funds;
    }
}

TEST_F(ChromeStateTest, TheCommandWindowButtonDisablesCommandsAndItsTextIsIgnored)
{
    commands_enabled = 1;
    command_window_open();
    ASSERT_EQ(current_screen_id, 85);
    command_window_cancel();
    EXPECT_EQ(commands_enabled, 0);
    EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
    EXPECT_EQ(city_warning_slot[0].in_use ? city_warning_slot[0].id : 0, 218);
    EXPECT_EQ(command_match("gold of nubia"), -1);
}

// Entering a command in the window switches commands on, with the notice only when they were off.
TEST_F(ChromeStateTest, EnteringACommandSaysCommandsAreOnOnlyWhenTheyWereOff)
{
    for (const uint8_t was_enabled : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(was_enabled));
        city_warning_layout_reset();
        commands_enabled = was_enabled;
        command_window_open();
        ASSERT_EQ(current_screen_id, 85);
        text_input.enter_pressed = 1;
        command_window_input();
        EXPECT_EQ(commands_enabled, 1);
        EXPECT_EQ(city_warning_slot[0].in_use != 0, was_enabled == 0);
    }
}

// The chrome drawn on the demo pictures and fonts.
class ChromeDrawnTest : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        std::memset(g_city_records, 0, sizeof g_city_records);
        current_city_index = CITY_PLAYER;
        settings_record = SettingsRecord{};
        editor_mode = 0;
        current_screen_id = SCREEN_ID_CITY;
        side_panel_set_position();
        game_month = 0;
        game_year = 0;
    }
    void TearDown() override
    {
        std::memset(g_city_records, 0, sizeof g_city_records);
        scenario_record.time_limit_enabled = 0;
        current_screen_id = 0;
        WidgetDemoTest::TearDown();
    }

    // The pixels of the funds label (text 6/0) on the top bar drawn with these funds.
    std::vector<uint16_t> funds_label(int32_t funds)
    {
        city_current().treasury = funds;
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
        top_bar_draw(1);
        const int32_t width = text_width(text_get(6, 0), font_id(FONT_GROUP_BODY));
        std::vector<uint16_t> out;
        for (int32_t y = 0; y < 20; y++)
            for (int32_t x = 250; x < 250 + width; x++)
                out.push_back(buffer_->at(x, y));
        return out;
    }
};

// Funds below 0 turn the funds line to the bad-news font; 0 is not below.
TEST_F(ChromeDrawnTest, FundsBelowZeroAreDrawnInTheBadNewsFont)
{
    const std::vector<uint16_t> plus = funds_label(1);
    EXPECT_EQ(funds_label(0), plus);
    EXPECT_NE(funds_label(-1), plus);
}

// In the after-victory rule period only its line shows, even on a mission with a time limit.
TEST_F(ChromeDrawnTest, TheAfterVictoryLineComesBeforeTheTimeLimitBanner)
{
    scenario_record.time_limit_enabled = 1;
    for (int32_t after_victory : {0, 1}) {
        SCOPED_TRACE(after_victory);
        city_current().continue_goal_active = after_victory;
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
        city_screen_banners_draw();
        // The time limit's tinted strip reaches to x 230, right of its words.
        EXPECT_EQ(buffer_->changed(225, 52), after_victory == 0);
    }
}

// The top bar reaches the window's right edge at 800 and 1024 pixels, on the city and on the screens drawn
// over its background that do not draw the bar again (the message list): the right edge piece drawn there
// covered the bar's last 24 or 40 pixels with the side panel's stone.
TEST_F(ChromeDrawnTest, TheTopBarReachesTheRightEdge)
{
    struct Case {
        int32_t width, height;
        uint8_t screen;
    };
    for (const Case c : {Case{800, 600, SCREEN_ID_CITY}, Case{800, 600, 17}, Case{1024, 768, SCREEN_ID_CITY},
                         Case{1024, 768, 17}}) {
        SCOPED_TRACE(std::to_string(c.width) + " screen " + std::to_string(c.screen));
        width_ = c.width;
        height_ = c.height;
        WidgetDemoTest::SetUp();
        side_panel_set_position();
        current_screen_id = SCREEN_ID_CITY;
        top_bar_draw(1);
        current_screen_id = c.screen;
        city_screen_draw_background();
        // The bar's colours in its middle, row by row; the last columns show one of them in each row.
        int32_t first_off_bar = -1;
        for (int32_t y = 0; y < 30; y++) {
            std::vector<uint16_t> bar;
            for (int32_t x = c.width / 2; x < c.width / 2 + 64; x++)
                bar.push_back(buffer_->at(x, y));
            for (int32_t x = c.width - 40; x < c.width; x++)
                if (std::find(bar.begin(), bar.end(), buffer_->at(x, y)) == bar.end() &&
                    (first_off_bar < 0 || x < first_off_bar))
                    first_off_bar = x;
        }
        EXPECT_EQ(first_off_bar, -1) << "the bar stops at this column";
    }
}

// The message counter is drawn from one message on; with none it is left out.
TEST_F(ChromeDrawnTest, TheMessageCounterIsDrawnFromOneMessage)
{
    const int32_t kept = city_message_count;
    for (int32_t count : {0, 1}) {
        SCOPED_TRACE(count);
        city_message_count = count;
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
        side_panel_message_count_draw(1);
        EXPECT_FALSE(buffer_->changed_outside(side_panel_x + 40, 440, side_panel_x + 90, 475));
        EXPECT_EQ(buffer_->changed_count() > 0, count > 0);
    }
    city_message_count = kept;
}

} // namespace
