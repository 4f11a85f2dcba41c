// The table of screens: the pause table, the background pass rules, the close rules, the first consuming
// input step ending the frame's input, and the start-up video chain.
#include "app/screen_dispatch.h"
#include "app/screen_table.h"
#include "audio/video.h"
#include "buildinginfo/building_info.h"
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "figure/military_orders.h"
#include "gfx/buttons.h"
#include "gfx/text_input.h"
#include "map/construction_state.h"
#include "records/figure_types.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/tutorial.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "screens/dialogs.h"
#include "screens/tooltip.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "tests/cityview/view_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>

namespace
{

class ScreenTable : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::memset(&mouse_state, 0, sizeof mouse_state);
        display_state.width = 800;
        display_state.height = 600;
        tooltip_id = 0;
        tooltip_screen_id = 0;
        editor_mode = 0;
        side_panel_collapsed = 0;
        advisor_current = 1;
        screen_redraw_request = 0;
        video_request = 0;
        // The city screen opens the mission's introduction once; each pass starts before it.
        std::memset(tutorial_flags, 0, sizeof tutorial_flags);
    }
    void TearDown() override
    {
        std::memset(&mouse_state, 0, sizeof mouse_state);
    }

    // Puts the mouse on a point of the city view over a map tile, away from the menu bar and the side
    // panel; false when there is none.
    static bool mouse_over_map_tile()
    {
        for (int32_t y = 200; y < 400; y += 3)
            for (int32_t x = 100; x < 400; x += 3)
                if (city_view_tile_at(x, y) != 0) {
                    mouse_state.x = x;
                    mouse_state.y = y;
                    return true;
                }
        return false;
    }
};

TEST_F(ScreenTable, PauseTableLetsTheSimulationRunOnlyUnderItsScreens)
{
    const std::set<int32_t> running = {1, 2, 6, 8, 18, 29, 30, 31, 32, 35, 39, 72, 73};
    for (int32_t id = 0; id < SCREEN_COUNT; id++) {
        SCOPED_TRACE(id);
        EXPECT_EQ(screen_pause_table[id], running.count(id) ? 0 : 1);
        EXPECT_EQ(screen_holds_simulation(id), running.count(id) == 0);
    }
    EXPECT_TRUE(screen_holds_simulation(SCREEN_COUNT));
    EXPECT_TRUE(screen_holds_simulation(-1));
}

TEST_F(ScreenTable, UnroutedIdsHaveNoRoutineInAnyPass)
{
    for (int32_t id : {26, 29, 33, 34, 41, 49, 50}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(screen_table[id].background, nullptr);
        EXPECT_EQ(screen_table[id].foreground, nullptr);
        EXPECT_EQ(screen_table[id].input, nullptr);
    }
}

TEST_F(ScreenTable, BackgroundPassRedrawsOnRequestOrForceAndAlwaysClearsTheRequest)
{
    // The advisors' background is seen by the panel height its page stores when it runs.
    advisor_current = ADVISOR_MONUMENTS;
    advisor_panel_stage = 6;
    advisor_panel_rows = -1;
    current_screen_id = 7;
    screen_draw_background(0);
    EXPECT_EQ(advisor_panel_rows, -1) << "no request, no force: nothing drawn";
    EXPECT_EQ(screen_redraw_request, 0);

    screen_draw_background(1);
    EXPECT_EQ(advisor_panel_rows, advisor_panel_height(ADVISOR_MONUMENTS));
    EXPECT_EQ(screen_redraw_request, 0);

    // A tooltip over the advisors keeps their picture even after the screen changed.
    advisor_panel_rows = -1;
    current_screen_id = 1;
    tooltip_id = 5;
    tooltip_screen_id = 7;
    screen_redraw_request = 2;
    screen_draw_background(0);
    EXPECT_EQ(advisor_panel_rows, advisor_panel_height(ADVISOR_MONUMENTS));
    EXPECT_EQ(screen_redraw_request, 0);

    // Ids without a background routine, and past the table, still clear the request.
    for (int32_t id : {2, 84, 85, 200}) {
        SCOPED_TRACE(id);
        tooltip_id = 0;
        current_screen_id = static_cast<uint8_t>(id);
        screen_redraw_request = 1;
        screen_draw_background(0);
        EXPECT_EQ(screen_redraw_request, 0);
    }
}

TEST_F(ScreenTable, CloseRulesChangeTheScreenOnTheirMouseEdge)
{
    enum Edge { RREL, RPRESS, LPRESS, LREL };
    struct Case {
        int32_t screen;
        Edge edge;
        int32_t next;
    };
    // clang-format off
    const Case cases[] = {
        {6, RREL, 1}, {8, RPRESS, 1}, {10, RREL, 1}, {11, RREL, 1}, {12, RREL, 1}, {16, RPRESS, 1},
        {22, RPRESS, 37}, {25, RPRESS, 1}, {27, RPRESS, 1}, {28, RPRESS, 1}, {36, RPRESS, 21},
        {37, RPRESS, 1}, {39, RPRESS, 1}, {42, RREL, 7}, {43, RREL, 7}, {44, RREL, 7}, {45, RREL, 7},
        {46, RREL, 7}, {55, RREL, 56}, {55, LPRESS, 56}, {58, RREL, 0}, {58, LPRESS, 0}, {60, RREL, 0},
        {60, LREL, 0}, {69, RREL, 1}, {70, RPRESS, 1}, {71, RPRESS, 21}, {75, RPRESS, 28}, {76, RREL, 7},
        {77, RREL, 9}, {78, RPRESS, 21}, {79, RREL, 7}, {80, RREL, 7}, {81, RREL, 54}, {82, RREL, 9},
        {83, RREL, 0}, {30, RREL, 1}, {31, RREL, 1}, {32, RREL, 1}, {73, RREL, 1}, {40, RREL, 7},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "screen " << c.screen << " edge " << c.edge);
        SetUp();
        mouse_state.right_released = c.edge == RREL;
        mouse_state.right_pressed = c.edge == RPRESS;
        mouse_state.left_pressed = c.edge == LPRESS;
        mouse_state.left_released = c.edge == LREL;
        current_screen_id = static_cast<uint8_t>(c.screen);
        screen_handle_input();
        EXPECT_EQ(current_screen_id, c.next);
        EXPECT_EQ(screen_redraw_request, 1);
    }
}

TEST_F(ScreenTable, TheLoadDialogsRightReleaseIsNotSeenByTheScreenReturnedTo)
{
    file_dialog_return_screen = 7;
    mouse_state.right_released = 1;
    current_screen_id = 13;
    screen_handle_input();
    EXPECT_EQ(current_screen_id, 7);
    EXPECT_EQ(mouse_state.right_released, 0);
}

// Steps of one pass can answer the same click: on the city screen a left press over a legion's soldier
// is seen both by the legion selection and by the construction below it. The selection comes first and
// takes the press; the pass ends there, so no drag starts.
TEST_F(ScreenTable, TheFirstConsumingStepEndsTheFramesInput)
{
    view_fixture_new(MAP_CLASS_56, 0);
    const int32_t custom_map = settings_record.custom_map_flag;
    settings_record.custom_map_flag = 1; // no mission introduction opens over the city
    rotate_control.hover_countdown = 0;  // no hover left from earlier tests
    figures_clear_all();
    formations_clear_all();
    current_screen_id = 1;
    ASSERT_TRUE(mouse_over_map_tile());
    const int32_t local = city_view_tile_at(mouse_state.x, mouse_state.y) - map_view_record.map_first_tile;
    for (const bool soldier : {false, true}) {
        SCOPED_TRACE(soldier ? "a soldier on the tile" : "nobody on the tile");
        figures_clear_all();
        formations_clear_all();
        if (soldier) {
            formation_array[1].in_use = 1;
            formation_array[1].is_legion = 1;
            formation_array[1].distant_battle = -1;
            const int32_t id = figure_create(1, FIG_LEG_AUX, local % MAP_GRID_SIZE, local / MAP_GRID_SIZE, 0);
            figure_get(id)->formation = 1;
        }
        current_screen_id = 1;
        selected_legion = 0;
        construction_type = 0; // with a type chosen a press always builds
        construction_in_progress = 0;
        mouse_state.left_pressed = 1;
        screen_handle_input();
        mouse_state.left_pressed = 0;
        ASSERT_NE(map_view_record.cursor_grid_offset, 0) << "the mouse stands over a map tile";
        EXPECT_EQ(current_screen_id, soldier ? 30 : 1) << "the legion is selected for orders";
        EXPECT_EQ(selected_legion, soldier ? 1 : 0);
        EXPECT_EQ(construction_in_progress, soldier ? 0 : 1)
            << (soldier ? "the legion took the press" : "the construction sees a press nobody took");
    }
    figures_clear_all();
    formations_clear_all();
    construction_in_progress = 0;
    settings_record.custom_map_flag = custom_map;
    current_screen_id = 0;
}

TEST_F(ScreenTable, InputPassClearsHoverStateAndCopiesTheMouse)
{
    sprite_button_hover_id = 3;
    image_button_hover_id = 4;
    menu_title_hover_index = 2;
    sprite_button_tooltip_index = 5;
    image_button_tooltip_index = 6;
    tooltip_anchor = {7, 8};
    mouse_state.x = 123;
    mouse_state.y = 45;
    current_screen_id = 26;
    text_input.current = 3;
    screen_handle_input();
    EXPECT_EQ(sprite_button_hover_id, 0);
    EXPECT_EQ(image_button_hover_id, 0);
    EXPECT_EQ(menu_title_hover_index, 0);
    EXPECT_EQ(button_mouse_x, 123);
    EXPECT_EQ(button_mouse_y, 45);
    // Tooltips read the hover of this frame only: no index or anchor of an earlier frame survives.
    EXPECT_EQ(sprite_button_tooltip_index, 0);
    EXPECT_EQ(image_button_tooltip_index, 0);
    EXPECT_EQ(tooltip_anchor.x, 123);
    EXPECT_EQ(tooltip_anchor.y, 45);
    EXPECT_EQ(text_input.current, 0) << "no text field is current until a screen selects one";
}

TEST_F(ScreenTable, CityScreenRightReleaseCancelsTheTypeOrOpensTheInformationWindow)
{
    view_fixture_new(MAP_CLASS_56, 0);
    rotate_control.hover_countdown = 0; // no hover left from earlier tests
    current_screen_id = 1;
    construction_type = 5;
    construction_in_progress = 0;
    ASSERT_TRUE(mouse_over_map_tile());
    mouse_state.right_released = 1;
    screen_handle_input();
    EXPECT_EQ(construction_type, 0) << "a right release with a type chosen cancels it";
    EXPECT_EQ(current_screen_id, 1) << "the release that cancelled opens no information window";

    screen_handle_input();
    EXPECT_EQ(current_screen_id, 9) << "with no type chosen it opens the information window";
    current_screen_id = 0;
}

TEST_F(ScreenTable, VideoChainMovesOnWhenNoVideoCanPlay)
{
    current_screen_id = 68;
    std::vector<int32_t> seen;
    std::vector<int32_t> positions;
    std::vector<std::string> files;
    for (int i = 0; i < 3; i++) {
        screen_redraw_request = 0;
        smacker.file_name[0] = '\0';
        screen_handle_input();
        seen.push_back(current_screen_id);
        positions.push_back(smacker.x * 10000 + smacker.y);
        files.push_back(smacker.file_name);
        EXPECT_EQ(screen_redraw_request, 1)
            << "screen " << current_screen_id << " must get its picture drawn";
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{64, 65, 60}));
    EXPECT_EQ(files, (std::vector<std::string>{"smk\\logo.smk", "smk\\intro.smk", "smk\\credits.smk"}));
    // 800 x 600: the logo and intro at ((W - 500) / 2, (H - 292) / 2), the credits at the dialog origin.
    EXPECT_EQ(positions, (std::vector<int32_t>{150 * 10000 + 154, 150 * 10000 + 154, 80 * 10000 + 60}));
    mouse_state.left_released = 1;
    screen_handle_input();
    EXPECT_EQ(current_screen_id, 0);
}

// The collapsed panel's expand button is drawn 30 pixels down; a click on its lowest rows slides the panel
// open, and one just above its top does not.
TEST_F(ScreenTable, TheCollapsedPanelsButtonAnswersWhereItIsDrawn)
{
    const int32_t custom_map = settings_record.custom_map_flag;
    settings_record.custom_map_flag = 1;
    rotate_control.hover_countdown = 0;
    side_panel_collapsed = 1;
    for (const int32_t dy : {0, 19, -1, -6}) {
        SCOPED_TRACE(dy);
        current_screen_id = 1;
        construction_type = 0;
        mouse_state.x = side_panel_collapsed_x + 9 + 16;
        mouse_state.y = SIDE_PANEL_Y + dy;
        mouse_state.left_pressed = 1;
        screen_handle_input();
        mouse_state.left_pressed = 0;
        EXPECT_EQ(current_screen_id, dy >= 0 ? 2 : 1);
    }
    side_panel_collapsed = 0;
    construction_in_progress = 0;
    settings_record.custom_map_flag = custom_map;
    current_screen_id = 0;
}

} // namespace

namespace
{

// The victory dialog offers to govern on (its second and third buttons) after every mission but the
// campaign's first: a later mission, a later period or a map played on its own.
TEST_F(ScreenTable, TheVictoryDialogOffersToGovernOnAfterAllButTheFirstMission)
{
    struct Case {
        int32_t mission, period, custom;
        int32_t hovered; // with the mouse over the third button
    };
    const Case cases[] = {{1, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 3}, {1, 1, 0, 3}, {1, 0, 1, 3}};
    mission_result_panel_x = 48;
    mission_result_panel_y = 60;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mission " << c.mission << " period " << c.period << " custom " << c.custom);
        settings_record.campaign_mission = static_cast<int8_t>(c.mission);
        settings_record.campaign_period = static_cast<int8_t>(c.period);
        settings_record.custom_map_flag = c.custom;
        current_screen_id = 67;
        mouse_state.x = 48 + 32 + 10;
        mouse_state.y = 60 + 176 + 5;
        screen_handle_input();
        EXPECT_EQ(hovered_button_index, c.hovered);
    }
    settings_record.campaign_mission = 0;
    settings_record.campaign_period = 0;
    settings_record.custom_map_flag = 0;
}

} // namespace
