// The continue menu (screen 48): continue the last game or start the campaign, load a saved game, or go
// back to the player list.
#include "screens/continue_menu.h"

#include "audio/sound.h"
#include "audio/sound_engine.h"
#include "core/file_guard.h"
#include "core/file_io.h"
#include "core/log.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/file_lists.h"
#include "scenario/mission_flow.h"
#include "scenario/period_select.h"
#include "scenario/player_profiles.h"
#include "scenario/save_game.h"
#include "screens/file_dialog.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "shell/screen_shell.h"
#include "sim/city_warning.h"

#include <string>

uint8_t any_mission_won;
uint8_t last_game_exists;
uint8_t saves_exist;

namespace
{

constexpr int32_t TEXT_GROUP = 293;
constexpr int32_t WARNING_FEATURE_UNAVAILABLE = 48;
// The profile's last game as continue_menu_open found it in the player's folder.
char last_game_path[SETTINGS_PLAYER_NAME_SIZE + CAMPAIGN_LAST_SAVED_GAME_SIZE + 8];

void feature_unavailable()
{
    city_warning_show(WARNING_FEATURE_UNAVAILABLE);
}

GenericButton row(int32_t n, ButtonCallback callback)
{
    const int16_t y = static_cast<int16_t>(128 + 48 * n);
    return {208, y, 433, static_cast<int16_t>(y + 25), callback, button_none, GENERIC_RELEASE_EITHER, n, 0};
}

bool shown(int32_t n)
{
    return (n != 1 || any_mission_won) && (n != 2 || saves_exist);
}

// A warning shown on this menu is drawn into its picture: before another screen is drawn over the menu, the
// menu is drawn again without it.
void menu_warning_drop()
{
    bool shown_now = false;
    for (const CityWarningSlot &slot : city_warning_slot)
        shown_now = shown_now || slot.in_use;
    if (!shown_now)
        return;
    city_warning_layout_reset();
    screen_redraw_request = 1;
    continue_menu_draw_background();
}

} // namespace

int32_t continue_menu_button_label(int32_t n)
{
    static constexpr int32_t labels[5] = {0, 1, 2, 3, 4};
    if (n < 0 || n > 4)
        return -1;
    // The first button goes on with the campaign once there is something to go on with.
    return n == 0 && !last_game_exists && !any_mission_won ? 7 : labels[n];
}

GenericButton continue_menu_buttons[5] = {
    row(0, continue_game),       row(1, feature_unavailable), row(2, continue_menu_load),
    row(3, feature_unavailable), row(4, player_list_open),
};

void continue_menu_open()
{
    any_mission_won = campaign_any_mission_won(campaign_record) ? 1 : 0;
    // The tests of the player's saves below see a save still being written as it will be.
    save_game_write_finish();
    const char *last = campaign_record.last_saved_game;
    // Path traversal: the profile file names the last game; a path that leaves the player's folder is
    // not offered (continuing falls back to the campaign, as without a last game). It is opened in the
    // player's own folder as the name is spelt, and a link on the way (the folder or the game itself)
    // that leads anywhere else leaves the folder too.
    bool inside = player_saved_game_own_path(last, last_game_path, sizeof last_game_path);
    const bool found = inside && file_exists(last_game_path);
    inside = inside && (!found || file_lies_inside(last_game_path, player_save_dir_path()));
    if (last[0] != '\0' && !inside)
        log_writef("ERR:The profile's last saved game %s lies outside the player's folder; not offered",
                   last);
    last_game_exists = inside && found ? 1 : 0;
    FileList saves;
    saves_exist = saves.fill((std::string(player_save_dir_path()) + "\\*.sav").c_str(), false) ? 1 : 0;
    screen_change(SCREEN_CONTINUE_MENU);
}

void continue_menu_draw_background()
{
    if (screen_redraw_request) {
        shell_backbuffer_clear();
        const int32_t first = sprite_group_first_image(31);
        if (first > 0)
            image_draw(first, display_dialog_x(), display_dialog_y());
    }
    panel_draw(display_dialog_x() + 128, display_dialog_y() + 40, 24, 21);
    text_draw_group_centered(TEXT_GROUP, 5, display_dialog_x() + 140, display_dialog_y() + 60, 368,
                             font_id(FONT_GROUP_TITLE), 0);
    text_draw_centered(settings_record.player_name, display_dialog_x() + 140, display_dialog_y() + 88, 368,
                       font_id(FONT_GROUP_BODY), 0);
    continue_menu_draw();
}

void continue_menu_draw()
{
    if (sound_engine_up) {
        sound_engine.stop_stream(SOUND_CHANNEL_SPEECH);
        if (!sound_engine.stream_playing(SOUND_CHANNEL_MUSIC) && settings_record.music_enabled)
            sound_engine.play_stream("audio\\music\\setup.mp3", SOUND_CHANNEL_MUSIC, 0);
    }
    for (int32_t n = 0; n < 5; n++) {
        if (!shown(n))
            continue;
        const GenericButton &b = continue_menu_buttons[n];
        const int32_t x = display_dialog_x() + b.x1;
        const int32_t y = display_dialog_y() + b.y1;
        button_border_draw(x, y, b.x2 - b.x1, b.y2 - b.y1, hovered_button_index == n + 1 ? 1 : 0);
        text_draw_group_centered(TEXT_GROUP, continue_menu_button_label(n), x + 4, y + 7, b.x2 - b.x1 - 8,
                                 font_id(FONT_GROUP_BODY), 0);
    }
}

void continue_menu_back()
{
    player_list_open();
}

void continue_game()
{
    menu_warning_drop();
    if (sound_engine_up)
        sound_engine.stop_stream(SOUND_CHANNEL_MUSIC);
    if (last_game_exists) {
        editor_mode = 0;
        if (save_game_load(last_game_path) == 0) {
            // A game saved before its mission was won would only win it again: the campaign goes on
            // from the next mission instead.
            if (!mission_won_game_resume()) {
                briefing_started_set();
                screen_change(1);
            }
            return;
        }
    }
    if (any_mission_won && mission_campaign_resume())
        return;
    period_select_open_campaign();
}

void continue_menu_load()
{
    if (!saves_exist)
        return;
    menu_warning_drop();
    editor_mode = 0;
    file_dialog_open(FILE_DIALOG_LOAD, SCREEN_CONTINUE_MENU);
}
