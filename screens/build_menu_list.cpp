// The build menu's list (screen 6): the offered items of the open category as strips left of the side
// panel, with their names and, for buildings, their cost. Choosing a row belongs to the build menu.
#include "gfx/font.h"
#include "gfx/menu_bar.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "screens/city_chrome.h"
#include "shell/mouse.h"
#include "sim/building_model.h"

namespace
{

constexpr int32_t ROW_PITCH = 24;
constexpr int32_t LIST_TOP_OFFSET = 110;
constexpr int32_t STRIP_STYLE = 6;
constexpr int32_t STRIP_PIECES = 10;
constexpr int32_t NAME_WIDTH = 160;
constexpr uint16_t HOVER_COLOUR = 0xFAC1;
constexpr uint16_t PLAIN_COLOUR = 0x3EFA;
constexpr int32_t EDITOR_NAMES_GROUP = 48;
constexpr int32_t MONUMENT_NAMES_GROUP = 198;
constexpr int32_t ADDON_NAMES_GROUP = 189;
constexpr int32_t BUILDING_NAMES_GROUP = 28;
// The build type whose list row shows another type's cost.
constexpr int32_t TYPE_COSTED_AS_OTHER = 7;
constexpr int32_t TYPE_OF_ITS_COST = 90;

// Where a category's names come from: text group 48 at the item value plus an offset, or its own group.
struct RowName {
    int32_t group;
    int32_t number;
    bool named_list; // the short strip with a centred name; otherwise a building with its cost
};

RowName row_name(int32_t category, int32_t value)
{
    switch (category) {
    case 14:
        return {EDITOR_NAMES_GROUP, value - 1, true};
    case 15:
        return {EDITOR_NAMES_GROUP, value + 4, true};
    case 16:
        return {EDITOR_NAMES_GROUP, value + 6, true};
    case 17:
        return {EDITOR_NAMES_GROUP, value <= 8 ? value + 9 : value + 39, true};
    case 18:
        return {EDITOR_NAMES_GROUP, value + 17, true};
    case 19:
        return {EDITOR_NAMES_GROUP, value + 19, true};
    case 26:
        return {EDITOR_NAMES_GROUP, value + 22, true};
    case 27:
        return {EDITOR_NAMES_GROUP, value + 34, true};
    case 28:
        return {MONUMENT_NAMES_GROUP, value, true};
    case 36:
        return {ADDON_NAMES_GROUP, value, true};
    default:
        return {BUILDING_NAMES_GROUP, value, false};
    }
}

int32_t list_x0()
{
    if (editor_mode || !side_panel_collapsed)
        return side_panel_x;
    return side_panel_collapsed_x;
}

bool mouse_in(int32_t x, int32_t y, int32_t width)
{
    return mouse_state.x >= x && mouse_state.x < x + width && mouse_state.y >= y &&
           mouse_state.y < y + ROW_PITCH;
}

bool named_list(int32_t category)
{
    return row_name(category, 0).named_list;
}

void row_draw(int32_t category, int32_t value, int32_t x0, int32_t y)
{
    const RowName name = row_name(category, value);
    const BuildListRows rows = build_menu_list_rows(category);
    const bool hovered = mouse_in(rows.x, y, rows.width);
    const int32_t font = font_id(hovered ? FONT_GROUP_GOOD : FONT_GROUP_BODY);
    const uint16_t colour = hovered ? HOVER_COLOUR : PLAIN_COLOUR;
    layout_strip_draw(0, rows.x, y, rows.width / PANEL_TILE, 1, STRIP_STYLE, 0, 0);
    if (name.named_list) {
        text_draw_group_centered(name.group, name.number, rows.x, y + 3, NAME_WIDTH, font, colour);
        return;
    }
    text_draw_group(name.group, name.number, rows.x + 8, y + 3, font, colour);
    // A row that opens a list of its own (the farms, the temples, the forts, ...) costs nothing itself:
    // its group has no model cost, and the list showed "0Db" beside it.
    if (build_menu_sub_category(value) != 0)
        return;
    const int32_t cost_type = value == TYPE_COSTED_AS_OTHER ? TYPE_OF_ITS_COST : value;
    text_draw_number(building_model_get(cost_type).cost, '@', "Db", x0 - 82, y + 3, font, colour);
}

} // namespace

BuildListRows build_menu_list_rows(int32_t category)
{
    const int32_t x0 = list_x0();
    if (named_list(category))
        return {x0 - 170, STRIP_PIECES * PANEL_TILE};
    return {x0 - build_menu_list_width() - 97, (build_menu_list_tile_count() + 7) * PANEL_TILE};
}

void build_menu_draw_background()
{
    city_screen_draw_background();
    build_menu_draw();
}

void build_menu_draw()
{
    const int32_t category = build_menu_category;
    if (category < 0 || category >= BUILD_MENU_CATEGORIES)
        return;
    const int32_t x0 = list_x0();
    int32_t y = build_menu_layout[0] + LIST_TOP_OFFSET;
    // Each row shows the next offered item; the walk stops at the end, and never runs past the table
    // even if the answers stop advancing.
    int32_t index = build_menu_next_enabled(category, -1);
    for (int32_t row = 0; row < BUILD_MENU_LIST_BUTTONS && index >= 0 && index < BUILD_MENU_ITEMS; row++) {
        row_draw(category, build_menu_items[category][index], x0, y);
        y += ROW_PITCH;
        const int32_t next = build_menu_next_enabled(category, index);
        if (next <= index)
            break;
        index = next;
    }
}
