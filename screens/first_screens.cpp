// The loading picture, the title screen, the main menu's background, the new-player screen and the list
// of ready-made player names.
#include "screens/first_screens.h"

#include "audio/sound.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "records/settings_record.h"
#include "scenario/mission_flow.h"
#include "screens/main_menu.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

#include <algorithm>
#include <cstring>

// Draws the full-screen pictures and the screens where a player name is typed or picked, and moves
// between them by setting current_screen_id and asking for a redraw. Most things are placed from
// the dialog origin, the corner of a 640 x 480 area centred in the display; the name list's panel
// goes by the resolution mode instead. Typing and picking both end in settings_record.player_name:
// text field 1 edits that buffer in place, and a pick overwrites it and selects the field again.
// The list's cells are built before main runs, and drawing and picking share their numbering.
int32_t player_name_choice = -1;
int32_t background_fade_counter;

namespace
{

// The same colour in both pixel layouts: red 20 and blue 3 in each, with green 24 of 63 in 565 and
// 12 of 31 in 555.
constexpr uint16_t TITLE_TEXT_COLOUR_565 = 0xA303;
constexpr uint16_t TITLE_TEXT_COLOUR_555 = 0x5183;
// Reads as red in either format: 31 of 31 in 565, and 30 of 31 in 555, where the top bit carries
// no colour.
constexpr uint16_t HOVER_TEXT_COLOUR = 0xF800;
constexpr uint16_t NAME_CURSOR_COLOUR = 0xFFFF;

// The name list's cells relative to the panel: two columns of 21 rows, 18 px high and 20 px apart.
constexpr int16_t LIST_COLUMN_X[2] = {5, 230};
constexpr int16_t LIST_CELL_WIDTH = 96;
constexpr int16_t LIST_CELL_HEIGHT = 18;
constexpr int16_t LIST_FIRST_ROW_Y = 14;
constexpr int16_t LIST_ROW_STEP = 20;
constexpr int32_t LIST_ROWS = PLAYER_NAME_ENTRIES / 2;
// The close cell sits in the panel's bottom right corner, below the second column's last row.
constexpr int16_t LIST_CLOSE_X1 = 336;
constexpr int16_t LIST_CLOSE_Y1 = 420;
constexpr int16_t LIST_CLOSE_X2 = 400;
constexpr int16_t LIST_CLOSE_Y2 = 440;
// Texts are placed from the dialog origin: the cell corner + (115, 30), 5 px right of where the cell is
// hit-tested in the usual layout.
constexpr int32_t LIST_TEXT_DX = 115;
constexpr int32_t LIST_TEXT_DY = 30;
constexpr int32_t LIST_FRAME_DX = 110;
constexpr int32_t LIST_FRAME_DY = 30;

// Left edge of the centred 640 px area: 0 at a width of 640, 80 at 800, 192 at 1024.
int32_t dialog_x()
{
    return (display_state.width - 640) / 2;
}

int32_t dialog_y()
{
    return (display_state.height - 480) / 2;
}

void back_buffer_clear()
{
    if (!display_state.pixels || display_state.width <= 0 || display_state.height <= 0)
        return;
    // The pitch is in bytes and a pixel takes two, so half of it steps one row; a zero pitch falls
    // back to the width. Only the visible width of a row is cleared, not the padding a wider pitch
    // leaves.
    const int32_t row_pixels = display_state.pitch / 2 > 0 ? display_state.pitch / 2 : display_state.width;
    for (int32_t y = 0; y < display_state.height; y++)
        std::memset(display_state.pixels + static_cast<ptrdiff_t>(y) * row_pixels, 0,
                    static_cast<size_t>(display_state.width) * 2);
}

void screen_go(uint8_t screen)
{
    current_screen_id = screen;
    screen_redraw_request = 1;
}

void group_draw_at_origin(int32_t group, int32_t image)
{
    // A first image of 0 or less counts as a group that is not there, and nothing is drawn.
    const int32_t first = sprite_group_first_image(group);
    if (first > 0)
        image_draw(first + image, dialog_x(), dialog_y());
}

void ok_button_pressed()
{
    mission_flow_continue();
}

// The parameter reaches the callback as button_param1; for a name cell it is the entry's index in
// the text group.
GenericButton cell(int16_t x1, int16_t y1, int16_t x2, int16_t y2, ButtonCallback callback, int32_t param)
{
    return GenericButton{x1, y1, x2, y2, callback, button_none, GENERIC_RELEASE_EITHER, param, 0};
}

} // namespace

SpriteButton new_player_ok_button[1] = {
    {0, 0, 27, 27, SPRITE_MOMENTARY, NEW_PLAYER_OK_GROUP, 0, ok_button_pressed, button_none, 1, 0, 0, 0, 1,
     0},
};
// 25 x 25, read at the dialog origin + (352, 246).
GenericButton new_player_name_button[1] = {
    {0, 0, 25, 25, player_name_list_open, button_none, GENERIC_PRESS_EITHER, 0, 0},
};
GenericButton player_name_cells[PLAYER_NAME_CELLS];

namespace
{
// Fills player_name_cells before main runs: entries 0..20 in the first column, 21..41 in the second,
// the close cell last. The column headers (0 and 21) do nothing.
[[maybe_unused]] const bool name_cells_built = [] {
    for (int32_t entry = 0; entry < PLAYER_NAME_ENTRIES; entry++) {
        // Entry 25 falls in column 25 / 21 = 1 and row 4, so its cell runs from (230, 94) to (326,
        // 112).
        const int16_t x = LIST_COLUMN_X[entry / LIST_ROWS];
        const int16_t y = static_cast<int16_t>(LIST_FIRST_ROW_Y + LIST_ROW_STEP * (entry % LIST_ROWS));
        const bool header = entry % LIST_ROWS == 0;
        player_name_cells[entry] =
            cell(x, y, static_cast<int16_t>(x + LIST_CELL_WIDTH), static_cast<int16_t>(y + LIST_CELL_HEIGHT),
                 header ? button_none : player_name_pick, entry);
    }
    player_name_cells[PLAYER_NAME_ENTRIES] =
        cell(LIST_CLOSE_X1, LIST_CLOSE_Y1, LIST_CLOSE_X2, LIST_CLOSE_Y2, player_name_list_close, 0);
    return true;
}();
} // namespace

void loading_picture_draw(int32_t n)
{
    if (!n)
        back_buffer_clear();
    group_draw_at_origin(LOADING_PICTURE_GROUP, LOADING_PICTURE_IMAGE);
}

void main_menu_draw_background(int32_t force)
{
    if (!force)
        back_buffer_clear();
    group_draw_at_origin(MENU_PICTURE_GROUP, 0);
    background_fade_counter = 100;
}

void title_screen_draw()
{
    // The playing test lets the screen be redrawn without restarting the tune. The engine is asked
    // only once it is known to be up.
    if (sound_engine_up && !sound_engine.stream_playing(SOUND_CHANNEL_MUSIC) && settings_record.music_enabled)
        sound_engine.play_stream(TITLE_MUSIC_FILE, SOUND_CHANNEL_MUSIC, 0);
    back_buffer_clear();
    group_draw_at_origin(TITLE_PICTURE_GROUP, 0);
    const uint16_t colour =
        display_state.pixel_format_mode == PIXEL_FORMAT_565 ? TITLE_TEXT_COLOUR_565 : TITLE_TEXT_COLOUR_555;
    text_draw_centered(text_get(13, 7), (display_state.width - 320) / 2, dialog_y() + 462, 320,
                       font_id(FONT_GROUP_SMALL), colour);
}

void new_player_draw_background()
{
    back_buffer_clear();
    group_draw_at_origin(MENU_PICTURE_GROUP, 0);
}

void new_player_draw()
{
    const int32_t ox = dialog_x();
    const int32_t oy = dialog_y();
    const bool list_hovered = hovered_button_index == 1;
    panel_draw(ox + 128, oy + 160, 24, 8);
    layout_text_draw_centered(31, 0, ox + 128, oy + 172, 384, font_id(FONT_GROUP_TITLE), 0, ox, oy);
    layout_text_draw(13, 5, ox + 395, oy + 255, font_id(FONT_GROUP_BODY), 0, ox, oy);
    layout_button_frame_draw(ox + 352, oy + 246, 25, 25, list_hovered ? 1 : 0, ox, oy);
    layout_text_draw_centered(13, 8, ox + 145, oy + 256, 180, font_id(FONT_GROUP_BODY),
                              list_hovered ? HOVER_TEXT_COLOUR : 0, ox, oy);
    inset_box_draw(ox + 160, oy + 208, 20, 2);
    text_draw_counters_reset();
    text_draw(settings_record.player_name, ox + 176, oy + 216, font_id(FONT_GROUP_NEUTRAL), 0);
    // The cursor shows only while this field has the input, and it is drawn after the name so that
    // it lies on top.
    if (text_input.current == PLAYER_NAME_FIELD)
        text_input_cursor_draw(ox + 176, oy + 217, NAME_CURSOR_COLOUR);
}

void player_name_field_select()
{
    // The buffer pointer tells whether the field is already defined over the player name. Later
    // calls then only select it and leave the cursor where it was.
    if (text_input_fields[PLAYER_NAME_FIELD].buffer != settings_record.player_name) {
        // The length limit is one less than the buffer, which keeps a byte for the terminator.
        text_input_define(PLAYER_NAME_FIELD, settings_record.player_name, SETTINGS_PLAYER_NAME_SIZE - 1,
                          PLAYER_NAME_MAX_WIDTH, TEXT_INPUT_NAMES_FILE, font_id(FONT_GROUP_NEUTRAL));
        text_input_select(PLAYER_NAME_FIELD);
        text_input_cursor_end();
        return;
    }
    text_input_select(PLAYER_NAME_FIELD);
}

// These positions equal the dialog origin + (110, 30) at 640 x 480, 800 x 600 and 1024 x 768: at
// 800 x 600 the origin is (80, 60), which gives (190, 90).
void player_name_list_position(int32_t *x, int32_t *y)
{
    switch (settings_record.resolution_mode) {
    case 1:
        *x = 110;
        *y = 30;
        break;
    case 2:
        *x = 190;
        *y = 90;
        break;
    default:
        *x = 302;
        *y = 174;
        break;
    }
}

void player_name_list_draw()
{
    int32_t px = 0;
    int32_t py = 0;
    player_name_list_position(&px, &py);
    const int32_t ox = dialog_x();
    const int32_t oy = dialog_y();
    panel_draw(px, py, 26, 28);
    for (int32_t entry = 0; entry < PLAYER_NAME_ENTRIES; entry++) {
        const GenericButton &c = player_name_cells[entry];
        int32_t font = FONT_GROUP_BODY;
        if (entry % LIST_ROWS != 0) {
            // hovered_button_index counts from 1 and entries from 0, hence the + 1. Hovering wins
            // over the mark of the last pick, and the column headers get neither.
            if (hovered_button_index == entry + 1)
                font = FONT_GROUP_LINK;
            else if (entry == player_name_choice)
                font = FONT_GROUP_BAD;
        }
        text_draw(text_get(PLAYER_NAME_TEXT_GROUP, entry), ox + c.x1 + LIST_TEXT_DX, oy + c.y1 + LIST_TEXT_DY,
                  font_id(font), 0);
    }
    const GenericButton &close = player_name_cells[PLAYER_NAME_ENTRIES];
    const int32_t fx = ox + close.x1 + LIST_FRAME_DX;
    const int32_t fy = oy + close.y1 + LIST_FRAME_DY;
    const int32_t fw = close.x2 - close.x1;
    const int32_t fh = close.y2 - close.y1;
    // The close cell has index 42, so it is hovered at 43, which is PLAYER_NAME_CELLS.
    layout_button_frame_draw(fx, fy, fw, fh, hovered_button_index == PLAYER_NAME_CELLS ? 1 : 0, ox, oy);
    text_draw_centered(text_get(18, 3), fx, fy + (fh - 11) / 2 + 2, fw, font_id(FONT_GROUP_BODY), 0);
}

// Overwrites the stored name and leaves the list open; the pick shows in the entry's font when the
// list is drawn again.
void player_name_pick()
{
    const int32_t entry = button_param1;
    if (entry < 0 || entry >= PLAYER_NAME_ENTRIES)
        return;
    const char *name = text_get(PLAYER_NAME_TEXT_GROUP, entry);
    char *out = settings_record.player_name;
    const size_t length = std::min(std::strlen(name), static_cast<size_t>(SETTINGS_PLAYER_NAME_SIZE - 1));
    std::memcpy(out, name, length);
    // The length is at most the size less one, so this writes at least the terminator and also
    // wipes the tail of a longer earlier name.
    std::memset(out + length, 0, SETTINGS_PLAYER_NAME_SIZE - length);
    // The name becomes a folder and a file name: a ready-made one is held to the typed names' rules.
    text_input_name_mend(out, static_cast<int32_t>(length));
    player_name_field_select();
    // Selecting an already defined field does not move the cursor, so it is put at the end of the
    // new name here.
    text_input_cursor_end();
    player_name_choice = entry;
}

void player_name_list_close()
{
    screen_go(SCREEN_NEW_PLAYER);
}

void player_name_list_open()
{
    screen_go(SCREEN_PLAYER_NAME_LIST);
}

void screen_go_main_menu()
{
    screen_go(SCREEN_MAIN_MENU);
}
