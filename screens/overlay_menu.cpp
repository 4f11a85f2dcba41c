// The overlay menu (screen 8): nine category rows left of the side panel, five of which open a submenu
// column further left while hovered; and the view rotation control of the top bar and the Home key.
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/view_rotation.h"
#include "records/settings_record.h"
#include "screens/city_chrome.h"
#include "screens/view_rotation.h"
#include "shell/display_state.h"
#include "shell/frame.h"
#include "shell/screen_dispatch.h"
#include "sim/city_warning.h"

#include <iterator>

namespace
{

// Lets the player choose a map overlay from two columns of rows and turns the city view in quarter
// steps. Opening resets the shared menu state and switches screens; after that
// overlay_menu_hover() turns the hovered button indices into an open submenu, overlay_menu_draw()
// paints from that state, and a click runs one of the two choose callbacks, which return to the
// city. An item click is resolved through overlay_submenu_open, because the same button stands for
// a different overlay in each submenu.
constexpr int32_t OVERLAY_TEXT_GROUP = 14;
constexpr int32_t MENU_TOP = 40;
constexpr int32_t SUBMENU_CLOSE_MS = 500;
constexpr int32_t WARNING_ORIENTATION = 1;
constexpr int32_t STRIP_STYLE = 6;
constexpr int32_t STRIP_PIECES = 10;
constexpr uint16_t ROW_HIGHLIGHT = 0xFAC1;
constexpr uint16_t ROW_PLAIN = 0x3EFA; // as the build list's names on the same strips

// Each value is both a text of group 14 and what choosing the row does.
constexpr int32_t overlay_menu_categories[9] = {0, 30, 44, 1, 3, 5, 6, 7, 4};
// For category rows 1..9 the submenu row they open (0 none).
constexpr int32_t overlay_category_submenu_row[10] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 0};
// Submenu rows 1..5 of overlay ids, each ended by the first value <= 0.
constexpr int32_t overlay_submenu_items[6][OVERLAY_SUBMENU_MAX] = {
    {0}, {8, 10, 42, 47, 9}, {11, 12, 13, 14, 15}, {16, 17, 18}, {20, 22, 21, 23}, {24, 25, 26, 48, 49},
};

// Counts the entries before the terminator: row 3 gives 3, and row 0, which stands for no submenu,
// gives 0. The length check also ends a row that fills the table without a terminator.
int32_t submenu_item_count(int32_t row)
{
    if (row < 1 || row > 5)
        return 0;
    int32_t n = 0;
    while (n < OVERLAY_SUBMENU_MAX && overlay_submenu_items[row][n] > 0)
        n++;
    return n;
}

void strip_row(int32_t x, int32_t y, int32_t text, bool highlighted)
{
    layout_strip_draw(0, x, y, STRIP_PIECES, 1, STRIP_STYLE, 0, 0);
    layout_text_draw_centered(OVERLAY_TEXT_GROUP, text, x, y + 3, 160, font_id(FONT_GROUP_BODY),
                              highlighted ? ROW_HIGHLIGHT : ROW_PLAIN, 0, 0);
}

void overlay_set(int32_t id)
{
    // Choosing an overlay forgets the remembered one; only the category with value 0 stores it.
    overlay_id_previous = 0;
    overlay_id = id;
}

// One quarter turn of the view and of the map data, next (true) or previous.
void view_turn(bool next)
{
    // Orientation and map data have to turn as a pair, so a half turn calls this function twice.
    if (next)
        city_view_orientation_next();
    else
        city_view_orientation_prev();
    map_view_rotate_quarter();
}

// Runs once after the last quarter, so a half turn clamps the camera, warns and asks for a redraw
// a single time.
void view_turn_done()
{
    camera_clamp();
    city_warning_show(WARNING_ORIENTATION);
    screen_redraw_request = 1;
}

} // namespace

GenericButton overlay_menu_category_buttons[9];
GenericButton overlay_submenu_buttons[OVERLAY_SUBMENU_MAX];
int32_t overlay_menu_y = MENU_TOP;
int32_t overlay_menu_category_row;
int32_t overlay_submenu_open;
int32_t overlay_submenu_length;
int32_t overlay_menu_hovered_category;
int32_t overlay_menu_hovered_item;
int32_t overlay_menu_hover_time;

namespace
{

// Row i of a menu column: 24 pixels apart, 160 wide, calling its callback with its index.
GenericButton menu_row(int32_t i, ButtonCallback callback)
{
    // Coordinates count from the column's own corner, not the screen's: row 3 covers y 72 to 96.
    // The index handed to the callback is 0-based, while the hover indices are 1-based.
    return {0,
            static_cast<int16_t>(24 * i),
            160,
            static_cast<int16_t>(24 * i + 24),
            callback,
            button_none,
            GENERIC_PRESS_EITHER,
            i,
            0};
}

// Fills both button tables during static initialisation. The object below stands after the tables
// because objects of one source file are initialised in the order of their definition.
struct RowTables {
    RowTables()
    {
        for (int32_t i = 0; i < 9; i++)
            overlay_menu_category_buttons[i] = menu_row(i, overlay_category_choose);
        for (int32_t j = 0; j < OVERLAY_SUBMENU_MAX; j++)
            overlay_submenu_buttons[j] = menu_row(j, overlay_item_choose);
    }
};
const RowTables row_tables;

} // namespace

void overlay_menu_open()
{
    overlay_menu_y = MENU_TOP;
    overlay_submenu_open = 0;
    overlay_submenu_length = 0;
    overlay_menu_category_row = 0;
    overlay_menu_hovered_category = 0;
    overlay_menu_hovered_item = 0;
    screen_change(SCREEN_OVERLAY_MENU);
}

void overlay_menu_draw_background()
{
    city_screen_draw_background();
    city_view_draw();
    overlay_menu_draw();
}

void overlay_menu_draw()
{
    const int32_t x0 = side_panel_x;
    // While a submenu is open no category is highlighted; the mark drawn further down shows its
    // row instead.
    for (int32_t i = 0; i < 9; i++)
        strip_row(x0 - 170, 74 + 24 * i, overlay_menu_categories[i],
                  overlay_submenu_open == 0 && overlay_menu_hovered_category == i + 1);
    if (overlay_submenu_open == 0)
        return;
    // The first item lines up with its category: for category 5, r is 4, so the items start at y
    // 74 + 96 = 170 and the mark sits at 176.
    const int32_t r = overlay_menu_category_row;
    image_draw(sprite_group_first_image(CHROME_SUBMENU_MARK_GROUP), x0 - 185, 80 + 24 * r);
    for (int32_t j = 0; j < overlay_submenu_length; j++)
        strip_row(x0 - 348, 74 + 24 * (j + r), overlay_submenu_items[overlay_submenu_open][j],
                  overlay_menu_hovered_item == j + 1);
}

void overlay_menu_hover()
{
    overlay_menu_hovered_category = hovered_button_index;
    // The second index counts only while a submenu is open; otherwise it could hold up the closing
    // delay.
    overlay_menu_hovered_item = overlay_submenu_open ? hovered_button_index_2 : 0;
    const int32_t h = overlay_menu_hovered_category;
    // Either column restarts the closing delay. Over an item alone h is 0, so the block below is
    // skipped and the open submenu stays.
    if (h != 0 || overlay_menu_hovered_item != 0) {
        overlay_menu_hover_time = frame_time_ms;
        if (h >= 1 && h <= 9) {
            // Category 6 gives row 5 and submenu 3 with its three items. Category 2 maps to
            // submenu 0, which closes an open one at once, without the delay.
            overlay_menu_category_row = h - 1;
            overlay_submenu_open = overlay_category_submenu_row[h];
            overlay_submenu_length = submenu_item_count(overlay_submenu_open);
        }
        return;
    }
    // With nothing hovered the submenu stays for up to 500 ms, so the pointer can cross the gap
    // between the columns. The 64-bit subtraction cannot overflow.
    if (static_cast<int64_t>(frame_time_ms) - overlay_menu_hover_time > SUBMENU_CLOSE_MS) {
        overlay_submenu_open = 0;
        overlay_submenu_length = 0;
    }
}

void overlay_category_choose()
{
    const int32_t i = button_param1;
    if (i < 0 || i >= static_cast<int32_t>(std::size(overlay_menu_categories)))
        return;
    const int32_t v = overlay_menu_categories[i];
    if (v == 0) {
        // Keeps the overlay being switched off, which overlay_set() would clear.
        overlay_id_previous = overlay_id;
        overlay_id = 0;
    } else if (v == 4 || v == 30 || v == 44) {
        overlay_set(v);
    }
    // The other rows open their submenus on hover; a click on one closes the menu unchanged.
    screen_change(SCREEN_ID_CITY);
}

void overlay_item_choose()
{
    const int32_t j = button_param1;
    // With no submenu open the count is 0, so every index is refused before the table is read.
    if (j < 0 || j >= submenu_item_count(overlay_submenu_open))
        return;
    const int32_t v = overlay_submenu_items[overlay_submenu_open][j];
    if (v != 0)
        overlay_set(v);
    screen_change(SCREEN_ID_CITY);
}

// ---- rotation ---------------------------------------------------------------------------------------

void view_rotate_button(int32_t param)
{
    // 1 turns to the previous orientation and 2 to the next. 0 picks the turns by the current
    // orientation: one back from 2, two forward from 4, one forward from 6; with any other
    // orientation it returns early, without warning or redraw.
    switch (param) {
    case 1:
    case 2:
        view_rotation_direction = param;
        view_turn(param == 2);
        break;
    case 0:
        switch (view_orientation) {
        case 2:
            view_rotation_direction = 1;
            view_turn(false);
            break;
        case 4:
            view_rotation_direction = 0;
            view_turn(true);
            view_turn(true);
            break;
        case 6:
            view_rotation_direction = 0;
            view_turn(true);
            break;
        default:
            return;
        }
        break;
    default:
        return;
    }
    view_turn_done();
}

void view_rotate_key(int32_t direction)
{
    // Every direction but 1 counts as 2, so the key never reaches case 0.
    view_rotate_button(direction == 1 ? 1 : 2);
}

void view_rotate_button()
{
    view_rotate_button(button_param1);
}
