// Menu bar titles, the open drop-down, hover and pick, and the menu widths.
#include "gfx/menu_bar.h"

#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "screens/city_chrome.h"
#include "shell/screen_dispatch.h"

// Draws the bar's titles and the open drop-down, turns mouse input into opening, switching,
// picking or closing, and measures menu widths from their texts. The state is shared through the
// globals below: opening a menu remembers the current screen and switches to the drop-down screen,
// and closing goes back. The bar has to be drawn before its titles can be hit, because drawing
// writes the extents that the hit test reads. Widths likewise have to be computed before panels
// are drawn or items hit.
int32_t menu_open;
MenuBarEntry *menu_open_entry;
int32_t menu_hovered_item;
int32_t menu_return_screen;
int32_t menu_title_hovered;
int32_t menu_keep_open;

int32_t menu_width_tiles[MENU_BAR_ENTRY_COUNT];
int32_t build_menu_list_tiles;
int32_t build_menu_list_pixels;

namespace
{

// Strings of a group counted for a width: the text file holds far fewer per group.
constexpr int32_t GROUP_STRINGS_MAX = 1000;

// Widest of strings 1, 2 .. of the group in the body font, up to the first string of the next group.
int32_t group_widest_text(int32_t group)
{
    const int32_t font = font_id(FONT_GROUP_BODY);
    // The end of the group is found by comparing addresses, not contents: a number past the last
    // string is expected to yield the next group's first string. An empty string ends the count
    // too.
    const char *next_group_first = text_get(group + 1, 0);
    int32_t widest = 0;
    for (int32_t n = 1; n < GROUP_STRINGS_MAX; n++) {
        const char *text = text_get(group, n);
        if (!*text || text == next_group_first)
            break;
        int32_t w = text_width(text, font);
        if (w > widest)
            widest = w;
    }
    return widest;
}

void redraw_both()
{
    top_bar_redraw_pending = 1;
    screen_redraw_request = 1;
}

} // namespace

void menu_bar_draw(MenuBarEntry *table, int32_t count)
{
    if (!table || count <= 0)
        return;
    const int32_t font = font_id(FONT_GROUP_BODY);
    // The first title's start is the anchor and keeps its value; the later ones are laid out from
    // measured widths. A start of 10 and a width of 30 give an end of 40 and a next start of 50,
    // and the gap between belongs to no title.
    int32_t x = table[0].x_start;
    for (int32_t i = 0; i < count; i++) {
        MenuBarEntry &e = table[i];
        e.x_start = static_cast<int16_t>(x);
        const char *title = text_get(e.text_group, 0);
        text_draw(title, x, e.y, font, i + 1 == menu_open ? MENU_COLOUR_OPEN : MENU_COLOUR_PLAIN);
        x += text_width(title, font);
        e.x_end = static_cast<int16_t>(x);
        x += MENU_TITLE_GAP;
    }
}

void menu_dropdown_draw()
{
    if (current_screen_id != SCREEN_MENU_DROPDOWN || !menu_open || !menu_open_entry)
        return;
    const MenuBarEntry &e = *menu_open_entry;
    const int32_t height = MENU_ITEM_SPACING * e.item_count + 20;
    // The height is cut down to whole tiles. Three items give 80 pixels before the division.
    panel_centre_fill(e.x_start, e.y + 18, menu_width_by_group(e.text_group), height / PANEL_TILE);
    const int32_t body = font_id(FONT_GROUP_BODY);
    const int32_t highlight = font_id(FONT_GROUP_BAD);
    for (int32_t i = 0; e.items && i < e.item_count; i++) {
        const MenuItem &item = e.items[i];
        const char *text = text_get(e.text_group, item.text_number);
        const int32_t x = e.x_start + 8;
        // The offset of 30 must match the one in menu_item_at, or the highlighted row drifts away
        // from the mouse.
        const int32_t y = e.y + item.y_offset + 30;
        if (i + 1 == menu_hovered_item)
            text_draw(text, x, y, highlight, MENU_COLOUR_OPEN);
        else
            text_draw(text, x, y, body, MENU_COLOUR_PLAIN);
    }
}

int32_t menu_bar_title_at(const ButtonMouse &mouse, const MenuBarEntry *table, int32_t count)
{
    for (int32_t i = 0; table && i < count; i++) {
        const MenuBarEntry &e = table[i];
        if (mouse.x >= e.x_start && mouse.x < e.x_end && mouse.y >= e.y && mouse.y < e.y + 12)
            return i + 1;
    }
    return 0;
}

int32_t menu_bar_title_at(const MenuBarEntry *table, int32_t count)
{
    return menu_bar_title_at(button_mouse_current(), table, count);
}

int32_t menu_item_at(const ButtonMouse &mouse, const MenuItem *items, int32_t count, int32_t x, int32_t y)
{
    // The width comes from menu_open, not from the arguments, so the answer is meaningful only for
    // the menu that is open. The whole panel width reacts, not just the text.
    const int32_t right = x + PANEL_TILE * menu_width_by_index(menu_open - 1);
    if (mouse.x < x || mouse.x >= right)
        return 0;
    for (int32_t i = 0; items && i < count; i++) {
        const int32_t top = y + items[i].y_offset + 30;
        // A row reacts over 15 pixels of its 20-pixel spacing, so the mouse hits nothing between
        // two rows. For y 0 and offset 20 the row covers 50 to 64.
        if (mouse.y >= top && mouse.y < top + 15)
            return i + 1;
    }
    return 0;
}

int32_t menu_item_at(const MenuItem *items, int32_t count, int32_t x, int32_t y)
{
    return menu_item_at(button_mouse_current(), items, count, x, y);
}

int32_t menu_open_on_click(const ButtonMouse &mouse, MenuBarEntry *table, int32_t count)
{
    // Updated on each call, pressed or not, so the hovered title is current even when no menu
    // opens.
    menu_title_hovered = menu_bar_title_at(mouse, table, count);
    if (!mouse.left_pressed || !menu_title_hovered)
        return 0;
    menu_open = menu_title_hovered;
    menu_open_entry = &table[menu_open - 1];
    menu_hovered_item = 0;
    // Has to be saved before the next line overwrites the screen.
    menu_return_screen = current_screen_id;
    current_screen_id = SCREEN_MENU_DROPDOWN;
    redraw_both();
    return 1;
}

int32_t menu_open_on_click(MenuBarEntry *table, int32_t count)
{
    return menu_open_on_click(button_mouse_current(), table, count);
}

int32_t menu_bar_handle_mouse(const ButtonMouse &mouse, MenuBarEntry *table, int32_t count)
{
    menu_keep_open = 0;
    if (mouse.left_pressed) {
        // A press picks the item stored by an earlier call, the one last highlighted, and does not
        // test the mouse position again. A press with no item hovered closes the menu, even on
        // another title.
        if (menu_hovered_item && menu_open_entry && menu_hovered_item <= menu_open_entry->item_count) {
            const MenuItem item = menu_open_entry->items[menu_hovered_item - 1];
            const int32_t open = menu_open;
            // Restored before the handler runs, so that a handler may switch to a screen of its
            // own and have that choice stand.
            current_screen_id = static_cast<uint8_t>(menu_return_screen);
            // The choice closes the menu: the city it covered and its title are drawn again before the
            // handler runs, since what the handler opens may be drawn over the last picture (the file and
            // difficulty dialogs, a question box) or leave the top bar as it was (the message dialog).
            menu_open = 0;
            city_screen_picture_draw();
            button_param1 = item.parameter;
            // An item without a handler merely closes the menu.
            if (item.handler)
                item.handler();
            if (menu_keep_open) {
                // Only the index was cleared above, so it is all that is put back here; the
                // drop-down screen then replaces any screen the handler chose.
                menu_open = open;
                redraw_both();
                current_screen_id = SCREEN_MENU_DROPDOWN;
            } else {
                // Not menu_close, which would set the screen again and undo a change made by the
                // handler.
                menu_reset();
            }
        } else {
            menu_close();
        }
        return 1;
    }
    const int32_t title = menu_bar_title_at(mouse, table, count);
    // Moving onto another title switches menus without a click; moving off the titles leaves the
    // open one as it is.
    if (title && title != menu_open) {
        menu_open = title;
        menu_open_entry = &table[title - 1];
        menu_hovered_item = 0;
        redraw_both();
    }
    // Computed after a possible switch, so that items, position and width all belong to the newly
    // opened menu.
    menu_hovered_item = menu_open_entry
                            ? menu_item_at(mouse, menu_open_entry->items, menu_open_entry->item_count,
                                           menu_open_entry->x_start, menu_open_entry->y)
                            : 0;
    return 0;
}

int32_t menu_bar_handle_mouse(MenuBarEntry *table, int32_t count)
{
    return menu_bar_handle_mouse(button_mouse_current(), table, count);
}

void menu_dropdown_handle_input(const ButtonMouse &mouse, MenuBarEntry *table, int32_t count)
{
    // The right release counts only when no left press was handled; otherwise menu_close could
    // send the player back from a screen the picked item has just opened.
    if (menu_bar_handle_mouse(mouse, table, count) == 0 && mouse.right_released)
        menu_close();
}

void menu_dropdown_handle_input(MenuBarEntry *table, int32_t count)
{
    menu_dropdown_handle_input(button_mouse_current(), table, count);
}

void menu_close()
{
    current_screen_id = static_cast<uint8_t>(menu_return_screen);
    menu_reset();
}

void menu_reset()
{
    menu_open = 0;
    menu_open_entry = nullptr;
    menu_hovered_item = 0;
    redraw_both();
}

void menu_widths_compute()
{
    // Groups 1 to 4 are the bar's menus. The text width is rounded down and two tiles are added,
    // so a text of 5.5 tiles gives a menu of 7.
    for (int32_t g = 1; g <= MENU_BAR_ENTRY_COUNT; g++)
        menu_width_tiles[g - 1] = group_widest_text(g) / PANEL_TILE + 2;
}

void build_menu_list_width_compute()
{
    const int32_t w = group_widest_text(BUILD_MENU_TEXT_GROUP);
    // Rounded up here, so a widest name of 5.5 tiles gives 6, and the list buttons then end at
    // tile 13. The tile count must be set before the loop uses it.
    build_menu_list_tiles = (w + PANEL_TILE - 1) / PANEL_TILE;
    for (GenericButton &b : build_menu_list_buttons)
        b.x2 = static_cast<int16_t>((build_menu_list_tiles + 7) * PANEL_TILE);
    build_menu_list_pixels = build_menu_list_tiles * PANEL_TILE;
}

// Takes the 1-based text group, while menu_width_by_index takes a 0-based place in the bar; group
// 1 and index 0 give the same width.
int32_t menu_width_by_group(int32_t group)
{
    return group >= 1 && group <= MENU_BAR_ENTRY_COUNT ? menu_width_tiles[group - 1] : MENU_WIDTH_DEFAULT;
}

int32_t menu_width_by_index(int32_t index)
{
    return index >= 0 && index < MENU_BAR_ENTRY_COUNT ? menu_width_tiles[index] : MENU_WIDTH_DEFAULT;
}

int32_t build_menu_list_width()
{
    return build_menu_list_pixels + 20;
}

int32_t build_menu_list_tile_count()
{
    return build_menu_list_tiles;
}
