// Player profiles and the player list window: the profile and folder of each player, selecting, creating
// and deleting them, and window 47 with its rows, buttons and scroll bar.
#include "scenario/player_profiles.h"

#include "core/file_guard.h"
#include "core/file_io.h"
#include "core/log.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/confirm_popup.h"
#include "gfx/font.h"
#include "gfx/message_box.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_input.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/save_game.h"
#include "screens/continue_menu.h"
#include "screens/first_screens.h"
#include "screens/main_menu.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

int32_t player_list_scroll;
int32_t player_list_selected;
int32_t new_player_return_screen;

namespace
{
// Pixels relative to the dialog origin.
constexpr int32_t PANEL_X = 128;
constexpr int32_t PANEL_Y = 40;
constexpr int32_t PANEL_WIDTH_BLOCKS = 24;
constexpr int32_t PANEL_HEIGHT_BLOCKS = 23;
constexpr int32_t BOX_X = 144;
constexpr int32_t BOX_Y = 120;
constexpr int32_t BOX_WIDTH_BLOCKS = 20;
constexpr int32_t BOX_HEIGHT_BLOCKS = 13;
constexpr int32_t HEADING_Y = 64;
constexpr int32_t ROW_X1 = 152;
constexpr int32_t ROW_X2 = 456;
constexpr int32_t ROW_Y = 124;
constexpr int32_t ROW_HEIGHT = 16;
constexpr int32_t ROW_TEXT_DX = 4;
constexpr int32_t ROW_TEXT_DY = 3;
constexpr int32_t ARROW_X = 464;
constexpr int32_t ARROW_UP_Y = 120;
constexpr int32_t ARROW_DOWN_Y = 304;
constexpr int32_t ARROW_SIZE = 24;
constexpr int32_t THUMB_X = 472;
constexpr int32_t THUMB_Y = 145;
constexpr int32_t THUMB_SIZE = 16;
constexpr int32_t BAR_X1 = 464;
constexpr int32_t BAR_X2 = 496;
constexpr int32_t BAR_Y1 = 145;
constexpr int32_t BAR_Y2 = 300;
constexpr int32_t BAR_TRAVEL = 130;
constexpr int32_t BUTTON_WIDTH = 160;
constexpr int32_t BUTTON_HEIGHT = 24;
constexpr int32_t BUTTON_TEXT_DY = 7;
constexpr int16_t BUTTON_LEFT_X = 152;
constexpr int16_t BUTTON_RIGHT_X = 328;
constexpr int16_t BUTTON_TOP_Y = 344;
constexpr int16_t BUTTON_BOTTOM_Y = 376;
constexpr int32_t HEADING_TEXT = 3;
// Texts of the four buttons after the rows, in group 292.
constexpr int32_t BUTTON_TEXTS[PLAYER_LIST_TEXT_BUTTONS] = {0, 1, 2, 4};
constexpr uint16_t TEXT_COLOUR = 0;
// The new-player field: no punctuation, and nothing that leaves its folder.
constexpr uint8_t NAME_FIELD_FLAGS = TEXT_INPUT_NO_PUNCTUATION | TEXT_INPUT_NAMES_FILE;
constexpr size_t PATH_SIZE = 64;

char save_dir_path[PATH_SIZE];
char profile_path[PATH_SIZE];

int32_t dialog_x()
{
    return (display_state.width - 640) / 2;
}

int32_t dialog_y()
{
    return (display_state.height - 480) / 2;
}

const char *current_name()
{
    return settings_record.player_name;
}

void current_name_set(const char *name)
{
    std::memset(settings_record.player_name, 0, sizeof settings_record.player_name);
    std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "%s", name);
}

int32_t scroll_max()
{
    return std::max(0, player_profile_list.count - PLAYER_LIST_VISIBLE_ROWS);
}

void redraw()
{
    screen_redraw_request = 1;
}

// Selects profile index when it is in the list: its name becomes the current one and its campaign
// record is read (a profile that cannot be read leaves the record as it was).
void select_index(int32_t index)
{
    const char *name = player_profile_list.name(index);
    if (!name)
        return;
    current_name_set(name);
    path_strip_extension(settings_record.player_name);
    if (!player_name_valid(current_name())) {
        log_writef("ERR:Player profile \"%s\" does not name a file; not selected", current_name());
        current_name_set("");
        return;
    }
    if (!campaign_profile_read(campaign_record, player_profile_path()))
        log_writef("ERR:Player profile %s could not be read", player_profile_path());
}

GenericButton row_button(int32_t row)
{
    const int16_t y = static_cast<int16_t>(ROW_Y + ROW_HEIGHT * row);
    return GenericButton{ROW_X1,
                         y,
                         ROW_X2,
                         static_cast<int16_t>(y + ROW_HEIGHT),
                         player_profile_select,
                         button_none,
                         GENERIC_PRESS_EITHER,
                         row,
                         0};
}

GenericButton text_button(int16_t x, int16_t y, ButtonCallback callback)
{
    return GenericButton{x,
                         y,
                         static_cast<int16_t>(x + BUTTON_WIDTH),
                         static_cast<int16_t>(y + BUTTON_HEIGHT),
                         callback,
                         button_none,
                         GENERIC_PRESS_EITHER,
                         0,
                         0};
}

void main_menu_back()
{
    screen_go_main_menu();
}

// Whether a profile file of the name exists in any letter case: a new player never takes a name that
// differs from another's only in case, although each name's files are matched in its own case only.
bool profile_taken_in_any_case(const char *name)
{
    FileList profiles;
    profiles.fill(PLAYER_PROFILE_PATTERN, false);
    const std::string file_name = std::string(name) + PLAYER_PROFILE_EXTENSION;
    for (int32_t i = 0; i < profiles.count; i++)
        if (strcasecmp(profiles.name(i), file_name.c_str()) == 0)
            return true;
    return false;
}

// The box of a player that could not be made, and back to the list (the entry of a new name when no
// player is listed).
void player_not_created(const FileWriteFailure &failure)
{
    const std::string text = "The player was not created: " + file_write_failure_text(failure) + ".";
    message_box_run("Player not created", text.c_str(), 0);
    player_list_open();
}

} // namespace

SpriteButton player_list_sprite_buttons[PLAYER_LIST_MAX_BUTTONS] = {
    {ARROW_X, ARROW_UP_Y, ARROW_SIZE, ARROW_SIZE, SPRITE_MOMENTARY, PLAYER_LIST_ARROW_GROUP, 0,
     player_list_scroll_step, button_none, 1, 0, 0, 0, -1, 0},
    {ARROW_X, ARROW_DOWN_Y, ARROW_SIZE, ARROW_SIZE, SPRITE_MOMENTARY, PLAYER_LIST_ARROW_GROUP, 4,
     player_list_scroll_step, button_none, 1, 0, 0, 0, 1, 0},
};

GenericButton player_list_rows[PLAYER_LIST_VISIBLE_ROWS + PLAYER_LIST_TEXT_BUTTONS] = {
    row_button(0),
    row_button(1),
    row_button(2),
    row_button(3),
    row_button(4),
    row_button(5),
    row_button(6),
    row_button(7),
    row_button(8),
    row_button(9),
    row_button(10),
    row_button(11),
    text_button(BUTTON_LEFT_X, BUTTON_TOP_Y, player_list_new_player),
    text_button(BUTTON_RIGHT_X, BUTTON_TOP_Y, player_profile_delete),
    text_button(BUTTON_LEFT_X, BUTTON_BOTTOM_Y, player_continue),
    text_button(BUTTON_RIGHT_X, BUTTON_BOTTOM_Y, main_menu_back),
};

const char *player_save_dir_path()
{
    std::snprintf(save_dir_path, sizeof save_dir_path, "%s\\%s", SAVE_FOLDER_NAME, current_name());
    return save_dir_path;
}

const char *player_profile_path()
{
    std::snprintf(profile_path, sizeof profile_path, "%s\\%s%s", SAVE_FOLDER_NAME, current_name(),
                  PLAYER_PROFILE_EXTENSION);
    return profile_path;
}

bool player_name_valid(const char *name)
{
    return text_input_name_acceptable(name, SETTINGS_PLAYER_NAME_SIZE - 1, NAME_FIELD_FLAGS);
}

bool player_saved_game_name_valid(const char *file_name)
{
    if (!file_name)
        return false;
    const char *dot = std::strchr(file_name, '.');
    if (!dot || strcasecmp(dot, ".sav") != 0)
        return false;
    char stem[PLAYER_SAVED_GAME_NAME_MAX + 2] = {};
    const size_t length = static_cast<size_t>(dot - file_name);
    if (length > PLAYER_SAVED_GAME_NAME_MAX)
        return false;
    std::memcpy(stem, file_name, length);
    return text_input_name_acceptable(stem, PLAYER_SAVED_GAME_NAME_MAX, NAME_FIELD_FLAGS);
}

bool player_saved_game_path_valid(const char *path)
{
    // Path traversal: the stored path comes from the profile file, so it must name a saved game right
    // inside the current player's folder, as the save dialog writes it, and nothing that climbs out.
    if (!path || !player_name_valid(current_name()))
        return false;
    const char *folder = player_save_dir_path();
    const size_t folder_length = std::strlen(folder);
    if (strncasecmp(path, folder, folder_length) != 0 || path[folder_length] != '\\')
        return false;
    return player_saved_game_name_valid(path + folder_length + 1);
}

bool player_saved_game_own_path(const char *path, char *out, size_t out_size)
{
    if (!out || out_size == 0)
        return false;
    out[0] = '\0';
    if (!player_saved_game_path_valid(path))
        return false;
    // The stored folder part may be spelt in another case ("save\\nebet\\g.sav" for "Nebet"); opened as
    // it stands it would be the folder of a player whose name differs only in case. The game is looked
    // for in the current player's own folder instead.
    const char *folder = player_save_dir_path();
    const int length = std::snprintf(out, out_size, "%s\\%s", folder, path + std::strlen(folder) + 1);
    if (length < 0 || static_cast<size_t>(length) >= out_size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool player_profile_file_name_valid(const char *file_name)
{
    // The name is judged whole, before anything is cut: "NEBET.old.dat" cut at its first '.' would be
    // listed as a player "NEBET" whose profile path names another file. Only "<name>.dat" exactly, with a
    // name the new-player field could have made, is a profile.
    if (!file_name)
        return false;
    const size_t length = std::strlen(file_name);
    const size_t extension = std::strlen(PLAYER_PROFILE_EXTENSION);
    if (length <= extension || std::strcmp(file_name + length - extension, PLAYER_PROFILE_EXTENSION) != 0)
        return false;
    const std::string name(file_name, length - extension);
    return player_name_valid(name.c_str());
}

void player_profile_list_fill(const char *pattern)
{
    // A fill that finds nothing keeps the old names: the list is emptied first.
    player_profile_list.clear();
    player_profile_list.fill(pattern, false);
    // Names from the folder listing are outside input: one the new-player field could not have made (too
    // long to fit the settings record, path characters) would be cut or climb out of the save folder
    // once joined into a path, so it is not listed.
    player_profile_list.keep_if(player_profile_file_name_valid);
    for (int32_t i = 0; i < player_profile_list.count; i++)
        path_strip_extension(player_profile_list.text + player_profile_list.offsets[i]);
    player_profile_list.sort(strcasecmp);
}

void player_list_open()
{
    current_name_set("");
    player_profile_list_fill(PLAYER_PROFILE_PATTERN);
    if (player_profile_list.count <= 0) {
        current_screen_id = SCREEN_NEW_PLAYER;
        redraw();
        player_name_field_select();
        text_input_cursor_end();
        new_player_return_screen = SCREEN_PLAYER_LIST;
        return;
    }
    current_screen_id = SCREEN_PLAYER_LIST;
    player_list_scroll = 0;
    redraw();
    select_index(player_list_selected);
}

void player_profile_select()
{
    const int32_t row = button_param1;
    if (row < 0 || row >= PLAYER_LIST_VISIBLE_ROWS)
        return;
    const int32_t index = row + player_list_scroll;
    if (index >= player_profile_list.count)
        return;
    player_list_selected = index;
    select_index(index);
    redraw();
}

void player_profile_create()
{
    player_name_trim(settings_record.player_name, sizeof settings_record.player_name);
    if (!current_name()[0]) {
        player_list_open();
        return;
    }
    if (!player_name_valid(current_name())) {
        log_writef("ERR:\"%s\" cannot name a player's files; no profile created", current_name());
        player_list_open();
        return;
    }
    if (profile_taken_in_any_case(current_name())) {
        confirm_popup_open(PLAYER_POPUP_NAME_TAKEN, button_none, 1);
        return;
    }
    campaign_load(campaign_record, "campaign.txt");
    // A player is made whole or not at all: a profile that could not be written (a full disk) still had its
    // folder made, and the game went on as another player, already listed. Now nothing of the new player
    // stays (no folder, no profile; a write that fails leaves no temporary file), the box says why and the
    // player list stays open.
    FileWriteFailure failure;
    if (!campaign_profile_write(campaign_record, player_profile_path())) {
        failure = file_write_last_failure();
        log_writef("ERR:Player profile %s could not be written", player_profile_path());
        player_not_created(failure);
        return;
    }
    if (!file_folder_make(player_save_dir_path(), &failure)) {
        log_writef("ERR:Player folder %s could not be made: %s", player_save_dir_path(),
                   file_write_failure_text(failure).c_str());
        file_remove(player_profile_path());
        player_not_created(failure);
        return;
    }

    const std::string name = current_name();
    player_list_open();
    for (int32_t i = 0; i < player_profile_list.count; i++)
        if (strcasecmp(player_profile_list.name(i), name.c_str()) == 0)
            player_list_selected = i;
    current_name_set(name.c_str());
    player_list_open();
    player_continue();
}

void player_profile_delete()
{
    // Without a chosen player the paths below would name the whole "save" folder.
    if (!player_name_valid(current_name()))
        return;
    confirm_popup_open(PLAYER_POPUP_DELETE, player_profile_delete_confirmed, 2);
}

void player_profile_delete_confirmed()
{
    if (confirm_result != 1)
        return;
    if (!player_name_valid(current_name())) {
        log_writef("ERR:No player chosen; nothing deleted");
        return;
    }
    // A save still being written would come back after its folder was emptied.
    save_game_write_finish();
    // Each removal follows no link: a linked player folder (or save folder) leads outside, and the
    // saved games out there are not this player's to delete; the link itself goes with the folder.
    file_remove(player_profile_path());
    const std::string folder = player_save_dir_path();
    FileList saves;
    saves.fill((folder + "\\*.sav").c_str(), false);
    for (int32_t i = 0; i < saves.count; i++) {
        // Path traversal: a listed name such as "..\\..\\x.sav" would reach outside the folder once
        // joined, so only names the save dialog could have written are removed.
        if (!player_saved_game_name_valid(saves.name(i))) {
            log_writef("ERR:\"%s\" in %s does not name a saved game; not removed", saves.name(i),
                       folder.c_str());
            continue;
        }
        file_remove((folder + "\\" + saves.name(i)).c_str());
    }
    // Saves cut short by a kill left their temporary files, of games saved before or never saved whole;
    // they are the player's too, and would keep the folder.
    file_temporaries_remove(folder.c_str(), "*.sav");
    // A folder that still holds other files stays.
    file_folder_remove(folder.c_str());
    player_list_open();
}

void player_continue()
{
    if (!current_name()[0]) {
        confirm_popup_open(PLAYER_POPUP_NO_PLAYER, button_none, 1);
        return;
    }
    continue_menu_open();
    redraw();
}

void player_list_new_player()
{
    current_name_set("");
    current_screen_id = SCREEN_NEW_PLAYER;
    redraw();
    player_name_field_select();
    text_input_cursor_end();
    new_player_return_screen = SCREEN_PLAYER_LIST;
}

void player_list_scroll_step()
{
    player_list_scroll = std::clamp(player_list_scroll + (button_param1 < 0 ? -1 : 1), 0, scroll_max());
    screen_redraw_request = 2;
}

int32_t player_list_button_count()
{
    return 2;
}

void player_list_draw_background()
{
    new_player_draw_background();
    const int32_t ox = dialog_x();
    const int32_t oy = dialog_y();
    panel_draw(ox + PANEL_X, oy + PANEL_Y, PANEL_WIDTH_BLOCKS, PANEL_HEIGHT_BLOCKS);
    text_draw_group_centered(PLAYER_LIST_TEXT_GROUP, HEADING_TEXT, ox + PANEL_X, oy + HEADING_Y,
                             PANEL_WIDTH_BLOCKS * 16, font_id(FONT_GROUP_TITLE), TEXT_COLOUR);
}

void player_list_rows_draw()
{
    const int32_t ox = dialog_x();
    const int32_t oy = dialog_y();
    inset_box_draw(ox + BOX_X, oy + BOX_Y, BOX_WIDTH_BLOCKS, BOX_HEIGHT_BLOCKS);
    for (int32_t row = 0; row < PLAYER_LIST_VISIBLE_ROWS; row++) {
        const int32_t index = row + player_list_scroll;
        const char *name = player_profile_list.name(index);
        if (!name)
            break;
        const bool hovered = hovered_button_index == row + 1;
        const bool selected = index == player_list_selected && current_name()[0];
        const int32_t font = font_id(hovered ? FONT_GROUP_BAD : selected ? FONT_GROUP_LINK : FONT_GROUP_BODY);
        text_draw(name, ox + ROW_X1 + ROW_TEXT_DX, oy + ROW_Y + ROW_HEIGHT * row + ROW_TEXT_DY, font,
                  TEXT_COLOUR);
    }
    for (int32_t b = 0; b < PLAYER_LIST_TEXT_BUTTONS; b++) {
        const GenericButton &button = player_list_rows[PLAYER_LIST_VISIBLE_ROWS + b];
        const bool hovered = hovered_button_index == PLAYER_LIST_VISIBLE_ROWS + b + 1;
        button_border_draw(ox + button.x1, oy + button.y1, BUTTON_WIDTH, BUTTON_HEIGHT, hovered ? 1 : 0);
        text_draw_group_centered(PLAYER_LIST_TEXT_GROUP, BUTTON_TEXTS[b], ox + button.x1,
                                 oy + button.y1 + BUTTON_TEXT_DY, BUTTON_WIDTH, font_id(FONT_GROUP_BODY),
                                 TEXT_COLOUR);
    }
    if (player_profile_list.count > PLAYER_LIST_VISIBLE_ROWS) {
        const int32_t percent = scroll_thumb_percent(player_list_scroll, scroll_max());
        button_border_draw(ox + THUMB_X, oy + THUMB_Y + BAR_TRAVEL * percent / 100, THUMB_SIZE, THUMB_SIZE,
                           1);
    }
}

int32_t player_list_scrollbar_drag()
{
    if (player_profile_list.count <= PLAYER_LIST_VISIBLE_ROWS)
        return 0;
    const ButtonMouse mouse = button_mouse_current();
    const int32_t x = mouse.x - dialog_x();
    const int32_t y = mouse.y - dialog_y();
    if (!mouse.left_held || x < BAR_X1 || x >= BAR_X2 || y < BAR_Y1 || y >= BAR_Y2)
        return 0;
    const int32_t percent = std::min(BAR_TRAVEL, y - BAR_Y1) * 100 / BAR_TRAVEL;
    player_list_scroll = scroll_max() * percent / 100;
    screen_redraw_request = 2;
    return 1;
}
