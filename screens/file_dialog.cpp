// The saved-game and map file dialogs: the list of names on disk, the typed name turned into a path
// inside its folder, and the save, load, delete and open actions.
#include "screens/file_dialog.h"

#include "audio/sound.h"
#include "audio/sound_engine.h"
#include "core/file_guard.h"
#include "core/file_io.h"
#include "figure/map_spiral.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/message_box.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/file_lists.h"
#include "scenario/map_file.h"
#include "scenario/mission_start.h"
#include "scenario/player_profiles.h"
#include "scenario/save_game.h"
#include "screens/dialogs.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "shell/screen_shell.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

uint8_t file_dialog_mode;
int32_t file_list_first_row;
uint8_t file_not_found_countdown;
int32_t file_dialog_return_screen;
char last_game_name[65];
GenericButton file_dialog_buttons[12];
SpriteButton file_dialog_sprite_buttons[4];

namespace
{

constexpr int32_t SAVE_FIELD = 2;
constexpr int32_t MAP_FIELD = 4;
constexpr int32_t DIALOG_TEXT_GROUP = 43;
constexpr int32_t BUTTON_GROUP = 365;
constexpr uint16_t RED = 0xF800;
constexpr int32_t FIELD_WIDTH = 280;
// The right-click hint's left edge, the left edge of the first of the two buttons beside it, and the gap
// kept between them.
constexpr int32_t HINT_X = 224;
constexpr int32_t FIRST_BUTTON_X = 344;
constexpr int32_t HINT_GAP = 4;
// The hint's rows: from its first line to above the panel's lower edge (21 blocks from y 40).
constexpr int32_t HINT_TOP = 338;
constexpr int32_t HINT_BOTTOM = 40 + 21 * 16 - 6;

int compare_names(const char *a, const char *b)
{
    return strcasecmp(a, b);
}

// The list from the pattern, names cut at their first '.', sorted without regard to case.
void list_fill(const char *pattern)
{
    file_list.clear();
    file_list.fill(pattern, false);
    for (int32_t i = 0; i < file_list.count; i++)
        path_strip_extension(file_list.text + file_list.offsets[i]);
    file_list.sort(compare_names);
    file_list_first_row = 0;
}

std::string save_pattern()
{
    return std::string(player_save_dir_path()) + "\\*.sav";
}

void field_define(int32_t field, char *buffer, size_t size)
{
    if (text_input_fields[field].buffer != buffer)
        text_input_define(field, buffer, static_cast<int32_t>(size) - 1, FIELD_WIDTH,
                          TEXT_INPUT_NO_PUNCTUATION | TEXT_INPUT_NAMES_FILE, font_id(FONT_GROUP_BODY));
    text_input_select(field);
    text_input_cursor_end();
}

SpriteButton arrow(int16_t x, int16_t y, int16_t image, int32_t param)
{
    return {x, y, 34,    34, SPRITE_MOMENTARY, BUTTON_GROUP, image, file_dialog_scroll, button_none, 1, 0,
            0, 0, param, 0};
}

// The two dialogs put OK and cancel on opposite sides.
void buttons_lay_out(bool map_dialog)
{
    const ButtonCallback confirm = map_dialog ? map_dialog_confirm : file_dialog_confirm;
    file_dialog_sprite_buttons[0] = {FIRST_BUTTON_X,
                                     335,
                                     34,
                                     34,
                                     SPRITE_MOMENTARY,
                                     BUTTON_GROUP,
                                     int16_t(map_dialog ? 0 : 4),
                                     confirm,
                                     button_none,
                                     1,
                                     0,
                                     0,
                                     0,
                                     map_dialog ? 1 : 0,
                                     0};
    file_dialog_sprite_buttons[1] = {392,
                                     335,
                                     34,
                                     34,
                                     SPRITE_MOMENTARY,
                                     BUTTON_GROUP,
                                     int16_t(map_dialog ? 4 : 0),
                                     confirm,
                                     button_none,
                                     1,
                                     0,
                                     0,
                                     0,
                                     map_dialog ? 0 : 1,
                                     0};
    file_dialog_sprite_buttons[2] = arrow(464, 120, 8, 0);
    file_dialog_sprite_buttons[3] = arrow(464, 300, 12, 1);
}

[[maybe_unused]] const bool rows_built = [] {
    for (int32_t i = 0; i < FILE_DIALOG_ROWS; i++)
        file_dialog_buttons[i] = {160,
                                  static_cast<int16_t>(128 + 16 * i),
                                  448,
                                  static_cast<int16_t>(144 + 16 * i),
                                  file_dialog_pick,
                                  button_none,
                                  GENERIC_RELEASE_EITHER,
                                  i,
                                  0};
    buttons_lay_out(false);
    return true;
}();

void list_and_name_draw(const char *name, int32_t title_group, int32_t title_n, uint16_t title_colour)
{
    const int32_t x = display_dialog_x();
    const int32_t y = display_dialog_y();
    panel_draw(x + 128, y + 40, 24, 21);
    inset_box_draw(x + 144, y + 80, 20, 2);
    inset_box_draw(x + 144, y + 120, 20, 13);
    inset_box_draw(x + 467, y + 144, 2, 10);
    text_draw_group_centered(title_group, title_n, x + 160, y + 50, 304, font_id(FONT_GROUP_TITLE),
                             title_colour);
    // The hint stands left of the OK and cancel buttons; one too wide for the room there is wrapped in it,
    // and what does not fit above the panel's lower edge is cut, rather than run into the buttons or out of
    // the dialog.
    const int32_t body = font_id(FONT_GROUP_BODY);
    const int32_t room = FIRST_BUTTON_X - HINT_GAP - HINT_X;
    const char *hint = text_get(DIALOG_TEXT_GROUP, 5);
    if (text_width(hint, body) <= room) {
        text_draw(hint, x + HINT_X, y + 342, body, RED);
    } else {
        clip_rect_set(x + HINT_X, y + HINT_TOP, x + HINT_X + room, y + HINT_BOTTOM);
        text_draw_wrapped(hint, x + HINT_X, y + 342, room, body, RED);
        clip_rect_reset();
    }
    for (int32_t i = 0; i < FILE_DIALOG_ROWS; i++) {
        const char *row = file_list.name(file_list_first_row + i);
        if (!row)
            break;
        const bool hovered = hovered_button_index == i + 1;
        text_draw(row, x + 160, y + 130 + 16 * i, font_id(hovered ? FONT_GROUP_NEUTRAL : FONT_GROUP_GOOD), 0);
    }
    sprite_buttons_redraw_all = 1;
    sprite_buttons_draw(x, y, file_dialog_sprite_buttons, 4);
    text_draw_counters_reset();
    text_draw(name, x + 160, y + 90, font_id(FONT_GROUP_NEUTRAL), 0);
    text_input_cursor_draw(x + 160, y + 91, 0xFFFF);
    const int32_t count = file_list.count;
    if (count > FILE_DIALOG_ROWS) {
        const int32_t p = scroll_thumb_percent(file_list_first_row, count - FILE_DIALOG_ROWS);
        const int32_t thumb = sprite_group_first_image(284);
        if (thumb > 0)
            image_draw(thumb + 39, x + 472, y + 145 + p * 130 / 100);
    }
}

// Loading and deleting act on a game that exists: there the name box offers only a name that names one.
// A name that names none (the save dialog's proposal, a game deleted since it was typed) is emptied, so
// that the dialog never offers a game it then answers with "not found".
void name_box_fit_mode()
{
    if (file_dialog_mode == FILE_DIALOG_SAVE) {
        // A box emptied so proposes the game's default name again, as at start-up.
        if (file_dialog_game_name[0] == '\0')
            file_dialog_name_set(file_dialog_game_name, sizeof file_dialog_game_name, text_get(9, 6));
        return;
    }
    char path[160];
    if (!file_dialog_path(file_dialog_game_name, player_save_dir_path(), "sav", path, sizeof path) ||
        !file_exists(path))
        file_dialog_name_set(file_dialog_game_name, sizeof file_dialog_game_name, "");
}

// Overwriting asks a yes/no question; true for yes.
bool player_agrees(const char *title, const char *text)
{
    return message_box_run(title, text, 4) == MESSAGE_BOX_ANSWER_YES;
}

} // namespace

void file_dialog_name_set(char *field, size_t size, const char *name)
{
    if (!field || size == 0)
        return;
    std::memset(field, 0, size);
    if (name)
        std::memcpy(field, name, std::min(std::strlen(name), size - 1));
}

bool file_dialog_path(const char *typed, const char *folder, const char *extension, char *out,
                      size_t out_size)
{
    if (!out || out_size == 0)
        return false;
    out[0] = '\0';
    char name[65];
    file_dialog_name_set(name, sizeof name, typed);
    path_strip_extension(name);
    text_input_name_mend(name, static_cast<int32_t>(std::strlen(name)));
    // A name of blanks only names no file.
    const char *c = name;
    while (*c == ' ')
        c++;
    if (*c == '\0')
        return false;
    const int written = std::snprintf(out, out_size, "%s\\%s.%s", folder, name, extension);
    if (written < 0 || static_cast<size_t>(written) >= out_size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

void file_dialog_open(uint8_t mode, int32_t return_screen)
{
    file_dialog_mode = mode;
    file_dialog_return_screen = return_screen;
    file_not_found_countdown = 0;
    // A save still being written is listed once it is whole.
    save_game_write_finish();
    list_fill(save_pattern().c_str());
    buttons_lay_out(false);
    name_box_fit_mode();
    field_define(SAVE_FIELD, file_dialog_game_name, sizeof file_dialog_game_name);
    screen_change(SCREEN_FILE_DIALOG);
}

void editor_map_open_dialog()
{
    file_dialog_mode = FILE_DIALOG_LOAD;
    file_not_found_countdown = 0;
    list_fill("maps\\*.map");
    buttons_lay_out(true);
    field_define(MAP_FIELD, chosen_map_name, sizeof chosen_map_name);
    screen_change(SCREEN_MAP_DIALOG);
}

void editor_map_save_dialog()
{
    // A herd whose point stands on ground its animals cannot use would never appear: the map is not
    // saved until the point is moved.
    if (!herd_points_passable()) {
        message_box_run(text_get(5, 108), text_get(5, 109), 0);
        return;
    }
    editor_map_open_dialog();
    file_dialog_mode = FILE_DIALOG_SAVE;
}

void file_dialog_draw()
{
    const bool not_found = file_not_found_countdown > 0;
    if (not_found)
        file_not_found_countdown--;
    const int32_t title = not_found ? 2 : file_dialog_mode == FILE_DIALOG_DELETE ? 6 : file_dialog_mode;
    list_and_name_draw(file_dialog_game_name, DIALOG_TEXT_GROUP, title, not_found ? RED : 0);
}

void map_dialog_draw()
{
    list_and_name_draw(chosen_map_name, DIALOG_TEXT_GROUP, file_dialog_mode + 3, 0);
}

void file_dialog_pick()
{
    const int32_t row = button_param1;
    if (row < 0 || row >= file_list.count)
        return;
    const char *name = file_list.name(file_list_first_row + row);
    if (!name)
        return;
    if (current_screen_id == SCREEN_MAP_DIALOG) {
        file_dialog_name_set(chosen_map_name, sizeof chosen_map_name, name);
        field_define(MAP_FIELD, chosen_map_name, sizeof chosen_map_name);
    } else {
        file_dialog_name_set(file_dialog_game_name, sizeof file_dialog_game_name, name);
        field_define(SAVE_FIELD, file_dialog_game_name, sizeof file_dialog_game_name);
    }
    file_not_found_countdown = 0;
}

void file_dialog_scroll()
{
    const int32_t count = file_list.count;
    if (count <= FILE_DIALOG_ROWS)
        return;
    if (button_param1 == 0 && file_list_first_row > 0)
        file_list_first_row--;
    else if (button_param1 == 1 && file_list_first_row + FILE_DIALOG_ROWS < count)
        file_list_first_row++;
    file_not_found_countdown = 0;
}

void file_dialog_scrollbar_click()
{
    const int32_t count = file_list.count;
    if (count <= FILE_DIALOG_ROWS || !screen_mouse_left_held())
        return;
    const int32_t mx = screen_mouse_x() - display_dialog_x();
    const int32_t my = screen_mouse_y() - display_dialog_y();
    if (mx < 464 || mx >= 496 || my < 145 || my >= 300)
        return;
    const int32_t percent = 100 * std::min(my - 145, 130) / 130;
    file_list_first_row = (count - FILE_DIALOG_ROWS) * percent / 100;
    screen_redraw_request = 1;
}

namespace
{
// A campaign's game written in full: the campaign remembers it as its last saved game, in its profile too.
void campaign_game_saved(const char *path)
{
    file_dialog_name_set(campaign_record.last_saved_game, sizeof campaign_record.last_saved_game, path);
    campaign_profile_write(campaign_record, player_profile_path());
}
} // namespace

void file_dialog_confirm()
{
    hovered_button_index = 0;
    if (button_param1 == 0) {
        screen_change(file_dialog_return_screen);
        return;
    }
    // The file tests below see a save still being written as it will be.
    save_game_write_finish();
    char path[160];
    const bool named =
        file_dialog_path(file_dialog_game_name, player_save_dir_path(), "sav", path, sizeof path);
    path_strip_extension(file_dialog_game_name);
    // A load takes only a plain file (anything else is missing to it, and never waited on); a delete takes
    // whatever stands at the name, and refuses with its box what is not a saved game.
    const bool found = file_dialog_mode == FILE_DIALOG_LOAD     ? file_exists(path)
                       : file_dialog_mode == FILE_DIALOG_DELETE ? file_name_taken(path)
                                                                : true;
    if (!named || !found) {
        file_not_found_countdown = FILE_NOT_FOUND_FRAMES;
        return;
    }
    bool loaded = true;
    switch (file_dialog_mode) {
    case FILE_DIALOG_LOAD:
        if (sound_engine_up)
            sound_engine.stop_stream(SOUND_CHANNEL_MUSIC);
        loaded = save_game_load(path) == SAVE_GAME_OK;
        break;
    case FILE_DIALOG_DELETE:
        save_game_delete(path);
        list_fill(save_pattern().c_str());
        break;
    default:
        if (file_exists(path) && !player_agrees(text_get(5, 110), text_get(5, 111)))
            return;
        // A failed write keeps the previous file and the running game; the save routine logs it. The
        // packing and the writing go on on the save's worker: a campaign's game is recorded as its last
        // saved one only once the file is in place.
        save_game_write_start(path, mission_start_mode == MISSION_START_PERIOD_BEGUN ? campaign_game_saved
                                                                                     : nullptr);
        break;
    }
    file_dialog_name_set(last_game_name, sizeof last_game_name, file_dialog_game_name);
    if (file_dialog_mode == FILE_DIALOG_DELETE) {
        // The deleted game's name leaves the box with the game; a delete that failed keeps it.
        name_box_fit_mode();
        field_define(SAVE_FIELD, file_dialog_game_name, sizeof file_dialog_game_name);
    }
    // A refused load stays on the dialog: nothing was loaded, and when the dialog was opened from the
    // continue menu there is no running game for the city screen to show.
    if (file_dialog_mode != FILE_DIALOG_DELETE && loaded)
        screen_change(1);
    screen_redraw_request = 1;
}

void map_dialog_confirm()
{
    if (button_param1 == 0) {
        screen_change(1);
        return;
    }
    char path[160];
    const bool named = file_dialog_path(chosen_map_name, "maps", "map", path, sizeof path);
    path_strip_extension(chosen_map_name);
    if (!named || (file_dialog_mode == FILE_DIALOG_LOAD && !file_exists(path))) {
        file_not_found_countdown = FILE_NOT_FOUND_FRAMES;
        return;
    }
    if (file_dialog_mode == FILE_DIALOG_LOAD)
        map_file_load(path, 0);
    else
        map_file_write(path);
    screen_change(1);
}
