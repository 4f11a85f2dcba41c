// The game and editor menu bars: every entry with its handler, and the handlers of the toggles, which
// rewrite their entry's text and keep the menu open so the new text shows at once.
#include "screens/menu_bars.h"

#include "audio/sound_engine.h"
#include "cityview/view_hotkeys.h"
#include "gfx/button_params.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "platform/platform.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission.h"
#include "scenario/mission_start.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "screens/continue_menu.h"
#include "screens/dialogs.h"
#include "screens/file_dialog.h"
#include "screens/message_dialog.h"
#include "shell/screen_dispatch.h"
#include "sim/city_warning.h"

#include <iterator>

namespace
{

// Holds the tables behind the game and editor menu bars and the handlers their entries call. An
// entry carries a position, a text number, a handler and a parameter. The toggle handlers change
// settings_record, and menu_bar_texts_sync then derives the text numbers of the toggle entries
// from it, so the numbers written in the tables for those entries are just starting values. The
// other handlers open dialogs and screens, leave the city or the editor, or unset groups of map
// points in the scenario record.
constexpr int32_t HELP_INDEX_MESSAGE = 10;
constexpr int32_t ABOUT_MESSAGE = 0;
constexpr const char *MENU_MUSIC = "audio\\music\\setup.mp3";

// Positions of the toggle entries in their menus.
constexpr int32_t NAME_STYLE_ENTRY = 3;
// These constants index the menu tables directly: moving an entry there without changing its
// constant would make the sync rename a different entry.
constexpr int32_t FLAG_94_ENTRY = 5;
constexpr int32_t TOOLTIP_ENTRY = 1;
constexpr int32_t WARNINGS_ENTRY = 2;
constexpr int32_t FLASH_ENTRY = 3;

// Rows are 20 apart, so row 5 gives 100. A handler finds the parameter in button_param1.
constexpr MenuItem item(int16_t row, int16_t text, ButtonCallback handler, int32_t parameter = 0)
{
    return {static_cast<int16_t>(row * 20), text, handler, 0, parameter};
}

// Flips a setting, renames the toggle entries after it and keeps the menu open to show the new name.
template <typename Flag> void toggle_and_keep_open(Flag &flag)
{
    // Any non-zero value becomes 0, and 0 becomes 1. The flag must change before the sync, which
    // reads it back from the settings.
    flag = flag ? 0 : 1;
    menu_bar_texts_sync();
    menu_keep_open = 1;
}

// Levels 0, 1 and 2 give texts 2, 3 and 4; a level out of range is shown like level 0.
int16_t text_of_tooltip_level(int32_t level)
{
    return static_cast<int16_t>(level == 1 ? 3 : level == 2 ? 4 : 2);
}

} // namespace

// clang-format off
MenuItem game_menu_file[6] = {
    item(0, 1, game_quit_to_menu), item(1, 2, mission_replay_entry),
    item(2, 3, saved_game_dialog_entry, FILE_DIALOG_LOAD), item(3, 4, saved_game_dialog_entry, FILE_DIALOG_SAVE),
    item(4, 6, saved_game_dialog_entry, FILE_DIALOG_DELETE), item(5, 5, game_exit_request),
};
// Entries 3 and 5 are toggles whose text numbers the sync rewrites.
MenuItem game_menu_options[6] = {
    item(0, 1, display_options_open), item(1, 2, sound_options_open), item(2, 3, speed_options_open),
    item(3, 7, city_name_style_toggle), item(4, 6, difficulty_options_open), item(5, 9, menu_flag_94_toggle),
};
MenuItem game_menu_help[5] = {
    item(0, 1, help_index_show), item(1, 2, tooltip_level_cycle), item(2, 5, warnings_toggle),
    item(3, 8, message_flash_toggle), item(4, 9, about_show),
};
// Advisor 3 (the fleet) has no entry.
MenuItem game_menu_advisors[13] = {
    item(0, 1, advisor_open, 1), item(1, 2, advisor_open, 2), item(2, 3, advisor_open, 4),
    item(3, 4, advisor_open, 5), item(4, 5, advisor_open, 6), item(5, 6, advisor_open, 7),
    item(6, 7, advisor_open, 8), item(7, 8, advisor_open, 9), item(8, 9, advisor_open, 10),
    item(9, 10, advisor_open, 11), item(10, 11, advisor_open, 12), item(11, 12, advisor_open, 13),
    item(12, 13, advisor_open, 14),
};
MenuItem editor_menu_file[4] = {
    item(0, 1, editor_new_map_choose), item(1, 2, editor_map_open_dialog), item(2, 3, editor_map_save_dialog),
    item(3, 4, editor_main_menu_entry),
};
// The name style toggle must stay at index 3 here as in the game's options, since one constant
// serves both tables.
MenuItem editor_menu_options[4] = {
    item(0, 1, display_options_open), item(1, 2, sound_options_open), item(2, 3, speed_options_open),
    item(3, 7, city_name_style_toggle),
};
MenuItem editor_menu_help[2] = {
    item(0, 1, help_index_show), item(1, 2, tooltip_level_cycle),
};
MenuItem editor_menu_points[8] = {
    item(0, 1, editor_herd_points_1_clear), item(1, 2, editor_fishing_points_clear),
    item(2, 3, editor_invasion_points_clear), item(3, 4, editor_ship_points_clear),
    item(4, 5, editor_herd_points_2_clear), item(5, 6, editor_atlas_region_choose),
    item(6, 7, editor_atlas_region_write), item(7, 8, empire_button),
};

// The last number of a row is the length of the entry table before it and must change with that
// table.
MenuBarEntry menu_bar_game[MENU_BAR_ENTRY_COUNT] = {
    {10, 0, 6, MENU_GROUP_FILE, game_menu_file, 6},
    {0, 0, 6, MENU_GROUP_OPTIONS, game_menu_options, 6},
    {0, 0, 6, MENU_GROUP_HELP, game_menu_help, 5},
    {0, 0, 6, MENU_GROUP_ADVISORS, game_menu_advisors, 13},
};
MenuBarEntry menu_bar_editor[MENU_BAR_ENTRY_COUNT] = {
    {10, 0, 6, MENU_GROUP_EDITOR_FILE, editor_menu_file, 4},
    {0, 0, 6, MENU_GROUP_OPTIONS, editor_menu_options, 4},
    {0, 0, 6, MENU_GROUP_HELP, editor_menu_help, 2},
    {0, 0, 6, MENU_GROUP_EDITOR_POINTS, editor_menu_points, 8},
};
// clang-format on

void menu_bar_texts_sync()
{
    const SettingsRecord &s = settings_record;
    const int16_t name_style = static_cast<int16_t>(s.city_name_style ? 8 : 7);
    game_menu_options[NAME_STYLE_ENTRY].text_number = name_style;
    editor_menu_options[NAME_STYLE_ENTRY].text_number = name_style;
    game_menu_options[FLAG_94_ENTRY].text_number = static_cast<int16_t>(s.menu_flag_94 ? 10 : 9);
    game_menu_help[TOOLTIP_ENTRY].text_number = text_of_tooltip_level(s.tooltip_level);
    editor_menu_help[TOOLTIP_ENTRY].text_number = text_of_tooltip_level(s.tooltip_level);
    // The warnings and flash toggles exist only in the game's help menu, so the editor's table has
    // no counterpart to update.
    game_menu_help[WARNINGS_ENTRY].text_number = static_cast<int16_t>(s.warnings_enabled ? 6 : 5);
    game_menu_help[FLASH_ENTRY].text_number = static_cast<int16_t>(s.message_flash_always ? 7 : 8);
}

// Drops the building tool, the undo and the overlays first, so that none of them carries over to
// what is opened next. Where it leads depends on the editor flag and on how the mission was
// started; the menu music starts on either path if sound and music are on.
void game_quit_to_menu()
{
    construction_type = 0;
    undo_possible = 0;
    overlay_id = 0;
    overlay_id_previous = 0;
    if (editor_mode) {
        screen_change(0);
    } else {
        // Mode 1 goes back to the player list and modes 0, 2 and 3 to the continue menu; another
        // value opens nothing.
        switch (mission_start_mode) {
        case 1:
            player_list_open();
            break;
        case 0:
        case 2:
        case 3:
            continue_menu_open();
            break;
        default:
            break;
        }
    }
    if (sound_engine_up && settings_record.music_enabled)
        sound_engine.play_stream(MENU_MUSIC, SOUND_CHANNEL_MUSIC, 0);
}

void mission_replay_entry()
{
    mission_replay_start();
}

// The parameter is a FileDialogMode from the entry's table row, and the 1 is the screen that
// cancel returns to.
void saved_game_dialog_entry()
{
    file_dialog_open(static_cast<uint8_t>(button_param1), 1);
}

void feature_unavailable()
{
    city_warning_show(WARNING_FEATURE_UNAVAILABLE);
}

// Posts an Escape key press instead of ending anything itself, so the entry and the key take the
// same path.
void game_exit_request()
{
    PlatMessage escape{};
    escape.type = PLAT_MSG_KEYDOWN;
    escape.wparam = VK_ESCAPE;
    plat_post_message(escape);
}

void city_name_style_toggle()
{
    toggle_and_keep_open(settings_record.city_name_style);
}

void menu_flag_94_toggle()
{
    toggle_and_keep_open(settings_record.menu_flag_94);
}

void help_index_show()
{
    message_show(HELP_INDEX_MESSAGE, 0, 0);
}

void tooltip_level_cycle()
{
    // Steps 0, 1, 2 and back to 0. In C++ the remainder keeps the sign of a negative number, so a
    // stored -3 would give -2, which the next test turns into 0.
    settings_record.tooltip_level = (settings_record.tooltip_level + 1) % 3;
    if (settings_record.tooltip_level < 0)
        settings_record.tooltip_level = 0;
    menu_bar_texts_sync();
    menu_keep_open = 1;
}

void warnings_toggle()
{
    toggle_and_keep_open(settings_record.warnings_enabled);
}

void message_flash_toggle()
{
    toggle_and_keep_open(settings_record.message_flash_always);
}

void about_show()
{
    message_show(ABOUT_MESSAGE, 0, 0);
}

void editor_main_menu_entry()
{
    // Leaving the editor: a mission started next runs its city again.
    editor_mode = 0;
    construction_type = 0;
    screen_change(0);
}

namespace
{

// A point of -1, -1 is unset. N comes from the arrays, so x and y must have the same length, and a
// count above it is cut to it.
template <typename T, size_t N> void points_clear(T (&x)[N], T (&y)[N], size_t count)
{
    for (size_t i = 0; i < count && i < N; i++) {
        x[i] = -1;
        y[i] = -1;
    }
}

} // namespace

// The first herd entry of the menu stands for the predator points, the second for the prey points.
void editor_herd_points_1_clear()
{
    points_clear(scenario_record.predator_points_x, scenario_record.predator_points_y, 4);
}

void editor_herd_points_2_clear()
{
    points_clear(scenario_record.prey_points_x, scenario_record.prey_points_y, 4);
}

void editor_fishing_points_clear()
{
    points_clear(scenario_record.fishing_points_x, scenario_record.fishing_points_y, 4);
}

void editor_invasion_points_clear()
{
    points_clear(scenario_record.invasion_points_x, scenario_record.invasion_points_y, 16);
}

void editor_ship_points_clear()
{
    points_clear(scenario_record.landing_points_x, scenario_record.landing_points_y, 3);
}
