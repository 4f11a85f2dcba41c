// The menu bars' entries: the toggles that rename themselves and keep the menu open, the advisor each
// Advisors entry opens, the editor's point lists cleared whole, and where quitting a mission leads.
#include "app/screen_dispatch.h"
#include "cityview/view_hotkeys.h"
#include "gfx/menu_bar.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"
#include "screens/continue_menu.h"
#include "screens/menu_bars.h"

#include <gtest/gtest.h>

namespace
{

class MenuBarEntries : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        saved_settings_ = settings_record;
        saved_scenario_ = scenario_record;
        saved_mode_ = mission_start_mode;
        current_screen_id = 1;
        menu_keep_open = 0;
    }
    void TearDown() override
    {
        settings_record = saved_settings_;
        scenario_record = saved_scenario_;
        mission_start_mode = saved_mode_;
        menu_bar_texts_sync();
        menu_keep_open = 0;
        overlay_id = overlay_id_previous = 0;
        current_screen_id = 0;
    }

  private:
    SettingsRecord saved_settings_{};
    ScenarioRecord saved_scenario_{};
    int32_t saved_mode_ = 0;
};

// Each Help toggle names the state it leads to and keeps the menu open, so the new name shows at once.
TEST_F(MenuBarEntries, HelpTogglesNameTheirNewStateAndKeepTheMenuOpen)
{
    constexpr int32_t TIPS = 1, WARNINGS = 2, FLASH = 3;
    settings_record.tooltip_level = 0;
    settings_record.warnings_enabled = 1;
    settings_record.message_flash_always = 0;
    menu_bar_texts_sync();
    EXPECT_EQ(game_menu_help[TIPS].text_number, 2);
    EXPECT_EQ(game_menu_help[WARNINGS].text_number, 6);
    EXPECT_EQ(game_menu_help[FLASH].text_number, 8);

    const struct {
        void (*handler)();
        int32_t entry;
        int32_t text;
    } presses[] = {
        {tooltip_level_cycle, TIPS, 3},   {tooltip_level_cycle, TIPS, 4}, {tooltip_level_cycle, TIPS, 2},
        {warnings_toggle, WARNINGS, 5},   {warnings_toggle, WARNINGS, 6}, {message_flash_toggle, FLASH, 7},
        {message_flash_toggle, FLASH, 8},
    };
    for (const auto &p : presses) {
        menu_keep_open = 0;
        p.handler();
        EXPECT_EQ(game_menu_help[p.entry].text_number, p.text) << "entry " << p.entry;
        EXPECT_EQ(menu_keep_open, 1) << "entry " << p.entry;
    }
    EXPECT_EQ(settings_record.tooltip_level, 0);
    EXPECT_EQ(settings_record.warnings_enabled, 1);
    EXPECT_EQ(settings_record.message_flash_always, 0);
}

// The Advisors menu lists every advisor but the third, in order.
TEST_F(MenuBarEntries, TheAdvisorsMenuSkipsOnlyTheThirdAdvisor)
{
    const int32_t advisors[13] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int32_t i = 0; i < 13; i++)
        EXPECT_EQ(game_menu_advisors[i].parameter, advisors[i]) << "entry " << i;
}

// The editor's clearing entries clear every point of their list, the last one included.
TEST_F(MenuBarEntries, ClearingPointsClearsTheWholeList)
{
    for (int32_t i = 0; i < 16; i++)
        scenario_record.invasion_points_x[i] = scenario_record.invasion_points_y[i] = 5;
    for (int32_t i = 0; i < 3; i++)
        scenario_record.landing_points_x[i] = scenario_record.landing_points_y[i] = 5;
    editor_invasion_points_clear();
    editor_ship_points_clear();
    for (int32_t i = 0; i < 16; i++) {
        EXPECT_EQ(scenario_record.invasion_points_x[i], -1) << i;
        EXPECT_EQ(scenario_record.invasion_points_y[i], -1) << i;
    }
    for (int32_t i = 0; i < 3; i++) {
        EXPECT_EQ(scenario_record.landing_points_x[i], -1) << i;
        EXPECT_EQ(scenario_record.landing_points_y[i], -1) << i;
    }
}

// Quitting a mission drops the overlay and goes on by how the mission was started: a campaign mission
// chosen from the player list returns to it, the other starts to the continue menu.
TEST_F(MenuBarEntries, QuittingDropsTheOverlayAndReturnsWhereTheMissionCameFrom)
{
    for (const int32_t mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        current_screen_id = 1;
        overlay_id = 8;
        overlay_id_previous = 10;
        mission_start_mode = mode;
        game_quit_to_menu();
        EXPECT_EQ(overlay_id, 0);
        EXPECT_EQ(overlay_id_previous, 0);
        if (mode == 1)
            EXPECT_NE(current_screen_id, SCREEN_CONTINUE_MENU);
        else
            EXPECT_EQ(current_screen_id, SCREEN_CONTINUE_MENU);
    }
}

} // namespace
