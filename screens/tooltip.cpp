// Tooltips: per frame, the control under the mouse becomes a text of group 68 after a short rest, the
// information overlay explains the value under the cursor, and two boxes show the city's figures and the
// goods it can import. The box is drawn on top of everything and erased by the next partial redraw.
#include "screens/tooltip.h"

#include "buildinginfo/building_info.h"
#include "cityview/city_view.h"
#include "cityview/view_hotkeys.h"
#include "gfx/font.h"
#include "gfx/primitives.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "gfx/ui_buttons.h"
#include "map/building_setup.h"
#include "map/construction_state.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/trade.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "screens/empire_map.h"
#include "screens/empire_screens.h"
#include "shell/display_state.h"
#include "shell/frame.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "sim/building_lifecycle.h"
#include "sim/house_model.h"
#include "sim/storage_yard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Decides what explanation belongs under the mouse and draws it in a small box. tooltip_decide
// takes the hover indices left by the input pass and has tooltip_control_id turn them into a text
// number or a special box; tooltip_city_decide builds an overlay text for the map tile under the
// cursor. Both leave their answer in the shared tooltip variables and request a redraw.
// tooltip_draw and tooltip_draw_city read those variables later and choose the box by
// tooltip_kind. tooltip_end takes the tooltip down with a redraw, tooltip_reset without one.
int32_t tooltip_id;
int32_t tooltip_screen_id;
// Set to TOOLTIP_BUTTON before the control lookup, which may replace it with the city figures or
// the goods box, so it has to be read after the decision and not before.
int32_t tooltip_kind;
// Holds the overlay explanation only. A control's text is fetched from tooltip_id or
// tooltip_resource at drawing time.
char tooltip_text[TOOLTIP_TEXT_SIZE];
int32_t tooltip_tile;
// Time from which the rest is counted. It moves on while no control is under the mouse, so sliding
// straight from one control to its neighbour does not start the wait again.
int32_t tooltip_hover_start;
// When not 0, the box takes its text from the resource names instead of the button texts.
int32_t tooltip_resource;

namespace
{

constexpr uint16_t OVERLAY_TEXT_COLOUR = 0x4208;
constexpr int32_t ROW_HEIGHT = 16;
constexpr int32_t TERRAIN_ROAD_BIT = 0x40;
constexpr int32_t TERRAIN_GROUND_WATER_BIT = 0x80;
constexpr int32_t TERRAIN_WELL_WATER_BIT = 0x2000;
// Either bit is enough to count as fertile, since the mask is tested for any overlap.
constexpr int32_t TERRAIN_FERTILE_BITS = 0x800 | 0x10000;

struct Colours {
    uint16_t outline, fill, text, highlight;
};

// Both sets are the same four colours, packed for 5-6-5 or 5-5-5 pixels. The outline 0x58A0 is red
// 11, green 5 of 63; 0x2C40 is red 11, green 2 of 31.
Colours colours()
{
    if (display_state.pixel_format_mode == PIXEL_FORMAT_565)
        return {0x58A0, 0xBB88, 0x3922, 0xFF3A};
    return {0x2C40, 0x5DC8, 0x1C82, 0x7F9A};
}

int32_t now()
{
    return frame_time_ms;
}

int32_t small_font()
{
    return font_id(FONT_GROUP_SMALL);
}

void request_partial_redraw()
{
    // Writes only when nothing is pending, so a request made earlier in the frame keeps its value.
    if (!screen_redraw_request)
        screen_redraw_request = 2;
}

// ---- which control --------------------------------------------------------------------------------

// The sprite and image button under the mouse as the input pass left them.
int32_t s_index;
int32_t i_index;

// The city figures box shows at once over a palace or the city's own office building.
bool city_figures_building(int32_t grid_offset)
{
    if (overlay_id != 0 || grid_offset <= 0 || grid_offset >= MAP_GRID_CELLS)
        return false;
    // A road tile is treated as having no building, whatever id the building grid holds there.
    // tooltip_overlay_text applies the same test.
    if (terrain_grid[grid_offset] & TERRAIN_ROAD_BIT)
        return false;
    const int32_t id = building_grid[grid_offset];
    if (id <= 0)
        return false;
    const int32_t type = building_get(id).type;
    return type == 85 || (type >= 187 && type <= 189);
}

// Translates hover state into a button text number, 0 for none. The side panel is asked first, so
// its buttons win over the menu, the top bar and the rotate control.
int32_t city_screen_id()
{
    const int32_t s = s_index;
    if (editor_mode)
        return 0;
    // The open panel has three index ranges: 10..29 are used as they are, 30 becomes 20 and 50
    // becomes 41. On the collapsed panel the whole range 10..29 shares text 12.
    if (!side_panel_collapsed) {
        if (s >= 10 && s <= 29)
            return s;
        // Index 45 would give text 35; with custom_map_flag set it ends here with 0, and the menu
        // and top bar are not asked.
        if (s >= 30 && s <= 49)
            return s == 45 && settings_record.custom_map_flag ? 0 : s - 10;
        if (s >= 50 && s <= 69)
            return s - 9;
        if (minimap_hovered)
            return 36;
    } else {
        if (s >= 10 && s <= 29)
            return 12;
        if (s >= 30 && s <= 49)
            return s - 10;
    }
    // These hover values count from 1 with 0 for none: the first menu title gives 51, the first
    // top bar field 61, the first rotate zone 44.
    if (menu_title_hover_index > 0)
        return 50 + menu_title_hover_index;
    if (top_bar_hover > 0)
        return 60 + top_bar_hover;
    if (rotate_control_zone > 0)
        return 43 + rotate_control_zone;
    return 0;
}

bool city_has_mansion()
{
    // Ids start at 1 because 0 in the building grid means no building. The scan stops at the first
    // match but otherwise walks the whole table, and it runs only while the button that needs it
    // is hovered.
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = building_get(id);
        if (b.state == BUILDING_STATE_IN_USE && b.type >= 77 && b.type <= 79)
            return true;
    }
    return false;
}

// The sprite buttons are tested before the advisor's own controls, so they read the same on each
// advisor: 10..24 give 71..85 and 25..29 give 1..5. After that the hovered button or image button
// is read according to the advisor on show.
int32_t advisor_screen_id()
{
    const int32_t s = s_index;
    const int32_t h = hovered_button_index;
    const int32_t i = i_index;
    if (s >= 10 && s <= 24)
        return s + 61;
    if (s >= 25 && s <= 29)
        return s - 24;
    switch (advisor_current) {
    case 1:
        return h != 0 ? 92 : i != 0 ? 93 : 0;
    case 4:
        if (h == 1)
            return 96;
        if (h == 2)
            return city_has_mansion() ? 97 : 0;
        return h == 3 ? 133 : 0;
    case 5:
        return h >= 1 && h <= 4 ? h + 103 : 0;
    case 2:
        return h == 19 ? 144 : 0;
    case 3:
        return h == 19 ? 143 : 0;
    case 6:
        if (h == 1)
            return 108;
        if (h == 2)
            return 42;
        // The goods box has no text number. The kind is set here and -1 tells tooltip_decide to
        // show it without the rest.
        if (h == 3) {
            tooltip_kind = TOOLTIP_GOODS;
            return -1;
        }
        return h != 0 ? 109 : 0;
    case 7:
        return h != 0 ? 113 : 0;
    case 11:
        return h != 0 ? 114 : 0;
    case 12:
        return i != 0 ? 122 : 0;
    default:
        return 0;
    }
}

// The building information window's tooltip texts for its sprite tooltip indices 40..54.
constexpr int32_t building_tooltip_texts[15] = {71, 71, 72, 72, 73, 74, 70, 76, 77, 78, 79, 80, 81, 82, 83};

int32_t building_info_id()
{
    const int32_t s = s_index;
    const int32_t kind = building_info.kind;
    if (s >= 10 && s <= 29)
        return s - 9;
    // For these kinds only the buttons 10..29 above have texts; the table and the building type
    // are not consulted.
    if (kind == 4 || kind == 5 || kind == 6)
        return 0;
    // The range check keeps the table index within 0..14: sprite 40 gives text 71, sprite 46 gives
    // 70 and sprite 54 gives 83.
    if (s >= 40 && s <= 54)
        return building_tooltip_texts[s - 40];
    const int32_t type = building_get(building_info.building_id).type;
    if (kind == 2 && type >= 10 && type <= 29 && hovered_button_index != 0)
        return 123;
    return 0;
}

// Screen 78: the resources of the editor's goods dialog, one row of 15 over another.
int32_t resource_icon_78()
{
    // The dialog is laid out for 640 x 480 and centred, so the icon positions are offset by half
    // of the spare space.
    const int32_t ox = (display_state.width - 640) / 2;
    const int32_t oy = (display_state.height - 480) / 2;
    const int32_t mx = mouse_state.x;
    const int32_t my = mouse_state.y;
    for (int32_t r = 1; r <= 15; r++) {
        // Columns are 35 pixels apart and an icon covers 25, both edges included, so at most one
        // column can match. At 640 x 480 the first one spans x 91..115.
        const int32_t x = ox + 56 + 35 * r;
        if (mx < x || mx > x + 24)
            continue;
        if (my >= oy + 50 && my <= oy + 74)
            return r;
        // The lower row holds resources 16..30 without 27.
        const int32_t below = r + 15 >= 27 ? r + 16 : r + 15;
        // Column 11 holds 26 and column 12 holds 28, since 27 is passed over. Column 15 comes to
        // 31 and therefore has no lower icon.
        if (below <= 30 && my >= oy + 134 && my <= oy + 158)
            return below;
    }
    return 0;
}

// clang-format off
// The name of luxury goods by the trade partner's luxury kind 0..7 (entries of the resource names).
constexpr int32_t luxury_name_by_kind[8] = {33, 33, 35, 33, 33, 33, 33, 37};
// clang-format on

bool god_present(int32_t god)
{
    // The range is checked before the array is read, so an index outside it counts as an absent
    // god.
    return god >= 0 && god < SCENARIO_GOD_COUNT && scenario_record.gods_known[god] != 0;
}

// ---- overlay explanations -------------------------------------------------------------------------

struct OverlayRule {
    uint8_t building_kind; // 0 any, 1 a house, 2 not a house
    // Set for the overlays whose texts read the building record. tooltip_overlay_text relies on it
    // to reach those cases with a building in hand.
    uint8_t building_required;
    uint8_t fertile_required;
};

// Says what must be under the cursor before an overlay explains anything. Overlays not listed,
// such as 26 and 44, get no condition and can explain bare ground.
OverlayRule overlay_rule(int32_t overlay)
{
    switch (overlay) {
    case 8:
    case 9:
    case 30:
    case 48:
        return {0, 1, 0};
    case 27:
        return {0, 0, 1};
    case 28:
        return {2, 1, 0};
    case 0:
    case 1:
    case 29:
    case 45:
    case 47:
    case 49:
        return {1, 1, 0};
    default:
        if ((overlay >= 3 && overlay <= 7) || (overlay >= 10 && overlay <= 25) ||
            (overlay >= 31 && overlay <= 43))
            return {1, 1, 0};
        // An overlay that gains a text reading the building needs a rule above; with this default
        // it would be reached with a null building.
        return {0, 0, 0};
    }
}

// The entry for a 0..100 access value: none, below 20, 20..79, 80 and above.
int32_t access_entry(int32_t value, int32_t none, int32_t low, int32_t mid, int32_t high)
{
    // The entries are passed one by one because the text group does not keep them in rising order:
    // overlay 12 has 75 for none, then 78, 77 and 76 as access improves.
    if (value <= 0)
        return none;
    if (value < 20)
        return low;
    return value < 80 ? mid : high;
}

// Risk bands 0, < 201, < 401, < 601, < 801, above.
int32_t risk_entry(int32_t value, int32_t first)
{
    // Uses six consecutive entries from first on. With first 46, a value of 0 gives 46, 200 gives
    // 47, 201 gives 48 and 801 or more gives 51, just below the damage texts that begin at 52.
    if (value < 1)
        return first;
    if (value < 201)
        return first + 1;
    if (value < 401)
        return first + 2;
    if (value < 601)
        return first + 3;
    if (value < 801)
        return first + 4;
    return first + 5;
}

bool is_house(const Building &b)
{
    // Either sign is enough: a house class, or a type in the house range even while the class is
    // 0.
    return b.house_class != 0 || (b.type >= 10 && b.type <= 29);
}

std::string overlay_text(int32_t n)
{
    return text_get(TOOLTIP_OVERLAY_TEXT_GROUP, n);
}

std::string amount_text(int32_t amount, int32_t n)
{
    return std::to_string(amount) + " " + overlay_text(n);
}

// The stock overlays: (first index, second index) of the resource they show.
bool stock_indices(int32_t overlay, int32_t *first, int32_t *second)
{
    static const int32_t table[][3] = {{32, 1, 0},  {33, 3, 2},   {34, 6, 5},   {35, 2, 1}, {36, 4, 3},
                                       {38, 13, 9}, {39, 19, 11}, {40, 17, 10}, {41, 15, 8}};
    // A row is overlay, first, second. The two numbers index different stores: first is the number
    // used for granary and storage yard, second the slot in market stock and house inventory.
    // Overlay 34 has 6 and 5.
    for (const auto &row : table)
        if (row[0] == overlay) {
            *first = row[1];
            *second = row[2];
            return true;
        }
    // The outputs are left untouched on a miss, so the caller has to initialise them.
    return false;
}

std::string stock_text(int32_t overlay, int32_t id, const Building &b)
{
    int32_t first = 0;
    int32_t second = 0;
    stock_indices(overlay, &first, &second);
    int32_t amount;
    switch (b.type) {
    case 70:
    case 190:
        amount = b.market.stock[second];
        break;
    case 71:
    case 191:
        amount = first >= 0 && first < 9 ? b.granary.stock[first] : 0;
        break;
    case 72:
    case 193:
        amount = storage_yard_amount(id, first);
        break;
    default:
        if (!is_house(b))
            return overlay_text(126);
        amount = b.inventory[second];
        break;
    }
    // base picks a pair of entries for the resource, the plural at 110 + base and the singular at
    // 111 + base.
    int32_t base = 14;
    switch (first) {
    case 1:
        base = 0;
        break;
    case 2:
        base = 6;
        break;
    case 3:
        base = 4;
        break;
    case 6:
        base = 2;
        break;
    case 13:
        base = 8;
        break;
    case 17:
        base = 12;
        break;
    case 19:
        base = 10;
        break;
    default:
        break;
    }
    // For overlay 34 the base is 2: an amount of 1 takes entry 113, while 0 or 5 takes 112.
    return amount_text(amount, (amount == 1 ? 111 : 110) + base);
}

std::string problem_list_text(const Building &b, int32_t id)
{
    // No flags gives an empty text, which the callers take as no tooltip, so the heading does not
    // appear alone.
    const int32_t flags = building_problem_flags(id);
    if (flags == 0)
        return "";
    std::string text = overlay_text(is_house(b) ? 141 : 142) + "@L";
    int32_t line = 0;
    // Bit n has entry 143 + n, so 13 consecutive entries are needed. The printed numbers count the
    // lines and not the bits: flags 5 gives "1." with entry 143 and "2." with entry 145.
    for (int32_t bit = 0; bit <= 12; bit++) {
        if (!(flags & (1 << bit)))
            continue;
        if (line > 0)
            text += "@L";
        text += std::to_string(++line) + ". " + overlay_text(143 + bit);
    }
    return text;
}

int32_t food_percent(const Building &b)
{
    int32_t food = 0;
    for (int32_t slot = 0; slot < 8; slot++)
        food += b.inventory[slot];
    // Food per occupant in percent: 30 units for 12 people give 250. The divisor is held at 1 or
    // more so that an empty house does not divide by zero.
    return food * 100 / std::max<int32_t>(1, b.house_occupants);
}

} // namespace

// Finds the building on the tile, applies the overlay's rule, then picks the text. An empty result
// means that nothing is to be shown.
std::string tooltip_overlay_text(int32_t overlay, int32_t grid_offset)
{
    if (grid_offset <= 0 || grid_offset >= MAP_GRID_CELLS)
        return "";
    int32_t id = 0;
    if (!(terrain_grid[grid_offset] & TERRAIN_ROAD_BIT) && building_grid[grid_offset] > 0) {
        // A tile may belong to one part of a larger building; the figures are read from the main
        // part's record, so each of its tiles explains the same thing.
        id = building_main_part(building_grid[grid_offset]);
        // The festival square is never explained.
        if (id > 0 && building_get(id).type == BUILD_FESTIVAL)
            id = 0;
    }
    const OverlayRule rule = overlay_rule(overlay);
    // Null when the tile has no building. The rule tests below must stay ahead of the switch,
    // because most cases use b without testing it.
    const Building *b = id > 0 && id < MAX_BUILDINGS ? &building_get(id) : nullptr;
    if (rule.building_required && !b)
        return "";
    if (rule.building_kind == 1 && (!b || !is_house(*b)))
        return "";
    if (rule.building_kind == 2 && (!b || is_house(*b)))
        return "";
    if (rule.fertile_required && !(terrain_grid[grid_offset] & TERRAIN_FERTILE_BITS))
        return "";
    // Reads one service of the house and maps its strength to an entry. It dereferences b, so it
    // may be called only for overlays whose rule requires a building.
    auto access = [b](int32_t service, int32_t none, int32_t low, int32_t mid, int32_t high) {
        return overlay_text(access_entry(b->service_access[service], none, low, mid, high));
    };
    switch (overlay) {
    case 4: {
        const int32_t gods = b->house_religion;
        // No god gives entry 12, one gives 13, and six or more share entry 18.
        return overlay_text(gods < 1 ? 12 : std::min(gods, 6) + 12);
    }
    case 8:
        return overlay_text(risk_entry(b->fire_risk, 46));
    case 9:
        return overlay_text(risk_entry(b->damage, 52));
    case 10: {
        const int32_t c = b->crime;
        return overlay_text(c < 1 ? 58 : c < 101 ? 59 : c < 201 ? 60 : c < 301 ? 61 : c < 500 ? 62 : 63);
    }
    case 11: {
        const int32_t e = b->house_entertainment;
        // Bands of ten, with the last one open: 5 gives entry 65, 55 gives 70, and 90 or more
        // gives 74.
        return overlay_text(e < 1 ? 64 : std::min(e / 10, 9) + 65);
    }
    case 12:
        return access(SERVICE_JUGGLER, 75, 78, 77, 76);
    case 13:
        return access(SERVICE_MUSICIAN, 79, 82, 81, 80);
    case 14:
        return access(SERVICE_DANCER, 83, 86, 85, 84);
    case 15:
        return access(SERVICE_BULLFIGHTER, 87, 90, 89, 88);
    case 16: {
        const int32_t level = b->house_education;
        // Levels 0..2 have entries 100..102; another value falls back to entry 0.
        return overlay_text(level >= 0 && level <= 2 ? 100 + level : 0);
    }
    case 17:
        return access(SERVICE_TEACHER, 19, 22, 21, 20);
    case 18:
        return access(SERVICE_LIBRARIAN, 23, 26, 25, 24);
    case 20:
        return access(SERVICE_DENTIST, 31, 34, 33, 32);
    case 21:
        return access(SERVICE_PHYSICIAN, 132, 133, 134, 135);
    case 22:
        return access(SERVICE_APOTHECARY, 35, 38, 37, 36);
    case 23:
        return access(SERVICE_EMBALMER, 39, 42, 41, 40);
    case 49:
        return access(SERVICE_MAGISTRATE, 157, 160, 159, 158);
    case 24: {
        const int32_t paid = house_taxes_paid(id);
        // With nothing paid there is no amount to print, so tax_cvr decides between two fixed
        // sentences.
        if (paid <= 0)
            return overlay_text(b->tax_cvr ? 44 : 43);
        return amount_text(paid, 45);
    }
    case 25: {
        if (b->house_occupants <= 0)
            return "";
        // The clamp keeps the level within 0..19 before it is used to look up the house model.
        const int32_t level = std::clamp<int32_t>(b->sub_type, 0, 19);
        // A level that asks for no food types takes a fixed 104 instead of its stock, which lands
        // in the band below 500 and gives entry 5.
        const int32_t p = house_model_get(level).food_types > 0 ? food_percent(*b) : 104;
        return overlay_text(p <= 0 ? 4 : p < 500 ? 5 : p <= 1000 ? 6 : 7);
    }
    case 26: {
        const int32_t d = desirability_grid[grid_offset];
        // Needs no building. The lower bounds belong to the better band: -11 gives 161, -10 gives
        // 162 and 0 gives 163.
        return overlay_text(d < -10 ? 161 : d < 0 ? 162 : d < 16 ? 163 : d < 41 ? 164 : d < 71 ? 165 : 166);
    }
    case 27: {
        const int32_t f = fertility_grid[grid_offset];
        // The entries run backwards: barren ground has the highest number, 109, and fertility of
        // 75 or more the lowest, 105.
        return overlay_text(f == 0 ? 109 : f < 25 ? 108 : f < 50 ? 107 : f < 75 ? 106 : 105);
    }
    case 28: {
        // Share of 300 houses in percent: 60 houses make 20 and entry 95, 63 make 21 and entry 96.
        // The first test looks at the count itself because one or two houses also round down to 0
        // percent.
        const int32_t p = b->houses_in_reach * 100 / 300;
        return overlay_text(b->houses_in_reach <= 0 ? 94
                            : p < 21                ? 95
                            : p < 41                ? 96
                            : p < 61                ? 97
                            : p < 81                ? 98
                                                    : 99);
    }
    case 30:
        return problem_list_text(*b, id);
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 38:
    case 39:
    case 40:
    case 41:
        return stock_text(overlay, id, *b);
    case 42: {
        if (!is_house(*b))
            return overlay_text(127);
        const int32_t r = b->disease_risk;
        return overlay_text(r > 849 ? 131 : r > 599 ? 130 : r > 449 ? 129 : r > 9 ? 128 : 127);
    }
    case 43:
        return b->disease_struck ? overlay_text(131) : "";
    case 44: {
        const int32_t t = terrain_grid[grid_offset];
        // Away from a house the ground itself is explained, and ground water takes precedence over
        // well water when a tile has both.
        if (!b || !is_house(*b)) {
            if (t & TERRAIN_GROUND_WATER_BIT)
                return overlay_text(1);
            return t & TERRAIN_WELL_WATER_BIT ? overlay_text(3) : "";
        }
        const int32_t w = b->service_access[SERVICE_WATER_CARRIER];
        // The carrier's bands differ from access_entry: 16 gives entry 10, 17 gives 11 and 80
        // gives 9. Wells matter only once the carrier's value has fallen to 0.
        if (w >= 80)
            return overlay_text(9);
        if (w >= 17)
            return overlay_text(11);
        if (w >= 1)
            return overlay_text(10);
        return overlay_text((t & TERRAIN_WELL_WATER_BIT) || b->well_sup ? 3 : 2);
    }
    case 45:
        return b->house_occupants <= 0 ? overlay_text(155) : "";
    case 47: {
        if (!is_house(*b))
            return overlay_text(136);
        // The risk is cut to tenths before it is compared, so 1..9 still reads as none, 10 gives
        // entry 137 and 850 gives 140.
        const int32_t r = b->malaria_risk / 10;
        return overlay_text(r > 84 ? 140 : r > 59 ? 139 : r > 44 ? 138 : r > 0 ? 137 : 136);
    }
    case 29:
    case 48:
        return "";
    default:
        return overlay_text(0);
    }
}

// Splits the text at each "@L" and wraps every piece by whole words. Even an empty text gives one
// empty row.
std::vector<std::string> tooltip_rows(const std::string &text, int32_t width, int32_t font)
{
    std::vector<std::string> rows;
    size_t start = 0;
    // Equality is allowed so that a text ending in "@L" still yields its last, empty row.
    while (start <= text.size()) {
        size_t cut = text.find("@L", start);
        const std::string part =
            text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        std::string line;
        int32_t line_width = 0;
        size_t p = 0;
        while (p < part.size()) {
            const int32_t w = word_width(part.c_str() + p, font);
            // word_width leaves the length of the measured word in word_char_count, so it must be
            // read before another word is measured. At least one character is taken, or the loop
            // would not advance.
            const int32_t n = std::max<int32_t>(1, word_char_count);
            // A word wider than the box stays on a row of its own: with nothing on the row yet
            // there is no break, which would only produce empty rows.
            if (line_width > 0 && line_width + w >= width) {
                rows.push_back(line);
                line.clear();
                line_width = 0;
            }
            std::string word = part.substr(p, static_cast<size_t>(n));
            // Blanks in front of a word are dropped at the start of a row, so wrapped rows line up
            // at the left edge.
            if (line.empty())
                word.erase(0, word.find_first_not_of(' ') == std::string::npos ? word.size()
                                                                               : word.find_first_not_of(' '));
            line += word;
            line_width += w;
            p += static_cast<size_t>(n);
        }
        rows.push_back(line);
        if (cut == std::string::npos)
            break;
        start = cut + 2;
    }
    return rows;
}

int32_t tooltip_resource_entry(int32_t resource)
{
    // Other resources have their name at the entry equal to their own number; only luxury goods
    // need a lookup by kind.
    if (resource != RESOURCE_LUXURY_GOODS)
        return resource;
    // The editor's goods dialog names luxury goods plainly; the empire screens by the city whose goods
    // are shown.
    if (current_screen_id == 78)
        return luxury_name_by_kind[0];
    // The two sources count differently: the editor's slot is used as it is, the selected object
    // counts from 1 and is lowered by one. The kind found must lie in 0..7 to fit the table.
    const int32_t object = current_screen_id == 21 ? empire_editor_picked_slot : empire_selected_object - 1;
    return luxury_name_by_kind[empire_object_luxury_kind(object)];
}

// Returns a text number, 0 for nothing, or -1 for a special box whose kind it has stored in
// tooltip_kind. It works on the copied hover indices, so tooltip_decide has to take those first.
int32_t tooltip_control_id()
{
    // Cleared on each lookup, otherwise a resource hovered earlier would replace the text of the
    // next button.
    tooltip_resource = 0;
    switch (current_screen_id) {
    case 1: {
        const int32_t id = city_screen_id();
        if (id != 0)
            return id;
        // Reached only when no control claimed the mouse, so a button above the map wins over the
        // building.
        if (!editor_mode && city_figures_building(map_view_record.cursor_grid_offset)) {
            tooltip_kind = TOOLTIP_CITY_FIGURES;
            return -1;
        }
        return 0;
    }
    case 7:
        return advisor_screen_id();
    case 9:
        return building_info_id();
    case 17:
        return s_index == 10 ? 1 : s_index == 11 ? 2 : 0;
    case 20:
    case 21:
        tooltip_resource = current_screen_id == 20 ? empire_map_resource_at(mouse_state.x, mouse_state.y)
                                                   : empire_editor_resource_at(mouse_state.x, mouse_state.y);
        // A resource icon wins over a sprite button. Among the buttons, 12 has text 70 instead of
        // the 3 that the general formula would give.
        if (tooltip_resource != 0)
            return tooltip_resource;
        if (s_index == 12)
            return 70;
        return s_index >= 10 && s_index <= 29 ? s_index - 9 : 0;
    case 42:
        return hovered_button_index == 1 ? 94 : hovered_button_index != 0 ? 95 : 0;
    case 43:
    case 82: {
        const int32_t s = s_index;
        if (s >= 10 && s <= 13)
            return s == 10 ? 1 : s == 11 ? 2 : s == 12 ? 115 : 116;
        const int32_t h = hovered_button_index;
        // Buttons 1..5 stand for gods 0..4 and have texts 117..121; a god that the scenario does
        // not know shows nothing.
        return h >= 1 && h <= 5 && god_present(h - 1) ? 116 + h : 0;
    }
    case 45: {
        const int32_t h = hovered_button_index;
        if (h != 0)
            return h == 1 ? 100 : h == 2 ? 101 : 102;
        return i_index != 0 ? 103 : 0;
    }
    case 78:
        tooltip_resource = resource_icon_78();
        return tooltip_resource != 0 ? tooltip_resource : 0;
    default:
        return 0;
    }
}

// Returns true when a tooltip has been set and its redraw requested. The waiting and empty cases
// return false and, except with no control or tooltips off, also clear tooltip_id.
bool tooltip_decide()
{
    // Copied before the globals are cleared, since the lookup functions read the copies.
    s_index = sprite_button_tooltip_index;
    i_index = image_button_tooltip_index;
    // The hover indices live for one input pass.
    sprite_button_tooltip_index = 0;
    image_button_tooltip_index = 0;
    // With a redraw already pending the decision waits for a later frame; this pass's hover
    // indices are used up all the same.
    if (screen_redraw_request)
        return false;
    const int32_t level = settings_record.tooltip_level;
    if (level <= 0) {
        tooltip_hover_start = now();
        return false;
    }
    tooltip_kind = TOOLTIP_BUTTON;
    const int32_t id = tooltip_control_id();
    if (id < 0) {
        // The two special boxes (city figures, goods) show at once, at levels 1 and 2.
        tooltip_id = 1;
        tooltip_screen_id = current_screen_id;
        request_partial_redraw();
        return true;
    }
    if (id == 0) {
        tooltip_hover_start = now();
        return false;
    }
    // Level 1 shows only the special boxes, so an ordinary control is dropped here and its rest
    // does not build up.
    if (level < 2) {
        tooltip_id = 0;
        tooltip_hover_start = now();
        return false;
    }
    if (static_cast<int64_t>(now()) - tooltip_hover_start < TOOLTIP_HOVER_MS) {
        tooltip_id = 0;
        // Asks for a frame when the rest of the wait is over; after 100 ms of rest that is
        // TOOLTIP_HOVER_MS - 100.
        frame_wake_after(tooltip_hover_start + TOOLTIP_HOVER_MS - static_cast<int64_t>(now()));
        return false;
    }
    tooltip_id = id;
    tooltip_screen_id = current_screen_id;
    request_partial_redraw();
    return true;
}

// The overlay's counterpart of tooltip_decide. It has no rest period: the text is set as soon as
// the tile gives one.
bool tooltip_city_decide()
{
    const int32_t level = settings_record.tooltip_level;
    if (level < 1 || level > 2 || current_screen_id != SCREEN_ID_CITY || editor_mode ||
        mouse_state.right_held)
        return false;
    const int32_t tile = map_view_record.cursor_grid_offset;
    const int32_t overlay = overlay_id;
    if (tile <= 0 || (overlay >= 0 && overlay <= 7 && overlay != 4))
        return false;
    const std::string text = tooltip_overlay_text(overlay, tile);
    if (text.empty())
        return false;
    // The "%s" format keeps percent signs in the text from being read as directives, and a text
    // longer than the buffer is cut.
    std::snprintf(tooltip_text, sizeof tooltip_text, "%s", text.c_str());
    tooltip_tile = tile;
    tooltip_screen_id = current_screen_id;
    // Only marks the tooltip as shown; the overlay drawing reads tooltip_text and not this number.
    tooltip_id = 1;
    tooltip_kind = TOOLTIP_OVERLAY;
    // Set directly, so it replaces a pending value, unlike request_partial_redraw.
    screen_redraw_request = 1;
    return true;
}

namespace
{

void box_draw(int32_t x, int32_t y, int32_t w, int32_t h)
{
    const Colours c = colours();
    draw_rect(x, y, w, h, c.outline);
    fill_rect(x + 1, y + 1, w - 2, h - 2, c.fill);
}

// Laid out at width - 20 (the overlay text at width - 30); past two rows the box widens to 300.
struct TextBox {
    std::vector<std::string> rows;
    int32_t w;
    int32_t h;
};

// Wraps the text and measures the box. The width returned leaves out the 20 pixels the drawing
// functions add.
TextBox text_box(const std::string &text, int32_t w, int32_t margin)
{
    std::vector<std::string> rows = tooltip_rows(text, w - margin, small_font());
    // The wider box needs a second wrap, as the rows were cut for the narrow one. With margin 20
    // they go from 180 to 280 pixels.
    if (rows.size() > 2) {
        w = 300;
        rows = tooltip_rows(text, w - margin, small_font());
    }
    // 16 pixels a row and 10 for the border and padding: three rows make 58.
    return {rows, w, static_cast<int32_t>(rows.size()) * ROW_HEIGHT + 10};
}

void rows_draw(const std::vector<std::string> &rows, int32_t x, int32_t y, uint16_t colour)
{
    for (size_t r = 0; r < rows.size(); r++)
        text_draw(rows[r].c_str(), x, y + ROW_HEIGHT * static_cast<int32_t>(r), small_font(), colour);
}

void button_tooltip_draw()
{
    const std::string text = tooltip_resource != 0 ? text_get(TOOLTIP_RESOURCE_TEXT_GROUP,
                                                              tooltip_resource_entry(tooltip_resource))
                                                   : text_get(TOOLTIP_BUTTON_TEXT_GROUP, tooltip_id);
    const TextBox box = text_box(text, 200, 20);
    const int32_t ox = (display_state.width - 640) / 2;
    const int32_t oy = (display_state.height - 480) / 2;
    const int32_t ax = tooltip_anchor.x;
    const int32_t ay = tooltip_anchor.y;
    const int32_t screen = current_screen_id;
    // The box stands right of the anchor near the left side and otherwise ends at the anchor,
    // since it is drawn box.w + 20 wide.
    int32_t x = ax < ox + box.w + 100 ? ax + (screen == 7 ? 50 : 20) : ax - box.w - 20;
    int32_t y;
    if (screen == 7) {
        const int32_t up = advisor_current == 1   ? 74
                           : advisor_current == 6 ? 54
                           : advisor_current == 7 ? 58
                                                  : 64;
        // On the advisors the box sits above the anchor by an amount that depends on the advisor;
        // low on the screen it is held at a fixed height.
        y = ay < oy + 432 ? ay - up : oy + 432;
    } else if (screen == 45) {
        y = ay - 52;
    } else if (screen == 42) {
        y = ay < oy + 200 ? ay + 40 : ay - 72;
        // Replaces the side placement: half of the drawn width, box.w + 20, is taken off to centre
        // the box on the anchor.
        x = ax - box.w / 2 - 10;
    } else {
        y = ay < oy + 200 ? ay + 40 : ay - 62;
    }
    box_draw(x, y, box.w + 20, box.h);
    rows_draw(box.rows, x + 5, y + 7, colours().text);
}

void overlay_tooltip_draw()
{
    const TextBox box = text_box(tooltip_text, 220, 30);
    const int32_t mx = mouse_state.x;
    const int32_t my = mouse_state.y;
    // The left side is used only when the box fits there: with w 220, mouse x 240 puts it at 0,
    // while 239 moves it right to 259.
    const int32_t x = mx < box.w + 20 ? mx + 20 : mx - box.w - 20;
    const int32_t y = my < 200 ? my + 50 : my - 72;
    box_draw(x, y, box.w + 20, box.h);
    rows_draw(box.rows, x + 5, y + 7, OVERLAY_TEXT_COLOUR);
}

void city_figures_draw()
{
    const Colours c = colours();
    const CityRecord &city = city_current();
    const int32_t mx = mouse_state.x;
    const int32_t my = mouse_state.y;
    const int32_t x = mx < 200 ? mx + 20 : mx - 200;
    const int32_t y = my < 200 ? my + 10 : my - 32;
    box_draw(x, y, 180, 120);
    struct Row {
        int32_t label;
        int32_t value;
        const char *suffix;
    };
    const Row rows[6] = {{135, city.unemployment_percent, "%"}, {136, city.culture_rating, ""},
                         {137, city.prosperity_rating, ""},     {138, city.monument_rating, ""},
                         {139, city.kingdom_rating, ""},        {142, city.tax_rate, "%"}};
    const int32_t font = small_font();
    for (int32_t r = 0; r < 6; r++) {
        const int32_t ry = y + 14 * r;
        // Each row is written twice, first in the text colour and then one pixel up and left in
        // the highlight, which leaves the first pass as a shadow.
        for (int32_t pass = 0; pass < 2; pass++) {
            const int32_t d = pass;
            const uint16_t colour = pass == 0 ? c.text : c.highlight;
            text_draw_group(TOOLTIP_BUTTON_TEXT_GROUP, rows[r].label, x + 5 - d, ry + 5 - d, font, colour);
            text_draw_number(rows[r].value, '@', rows[r].suffix, x + 140 - d, ry + 5 - d, font, colour);
        }
    }
}

void goods_box_draw()
{
    int32_t counters[16] = {};
    // Returns the number of kinds and fills the counters that select the names below. The width
    // follows from it: 3 kinds give 230 pixels.
    const int32_t n = trade_luxury_kinds_count(counters);
    const int32_t w = n * 60 + 50;
    const int32_t mx = mouse_state.x;
    const int32_t my = mouse_state.y;
    const int32_t x = mx < n * 60 + 70 ? mx + 20 : mx - w - 20;
    const int32_t y = my < 200 ? my + 10 : my - 32;
    box_draw(x, y, w, 20);
    std::string names;
    for (int32_t k = 0; k < 16; k++) {
        if (!counters[k])
            continue;
        if (!names.empty())
            names += ",";
        // Counter k has its name at entry 34 + k of the resource texts.
        names += text_get(TOOLTIP_RESOURCE_TEXT_GROUP, 34 + k);
    }
    text_draw(names.c_str(), x + 5, y + 5, small_font(), colours().text);
}

} // namespace

// Goes by tooltip_kind alone and does not test tooltip_id, so the caller has to know that a
// tooltip is up.
void tooltip_draw()
{
    switch (tooltip_kind) {
    case TOOLTIP_BUTTON:
        button_tooltip_draw();
        break;
    case TOOLTIP_OVERLAY:
        overlay_tooltip_draw();
        break;
    case TOOLTIP_CITY_FIGURES:
        city_figures_draw();
        break;
    case TOOLTIP_GOODS:
        goods_box_draw();
        break;
    default:
        break;
    }
}

void tooltip_draw_city()
{
    // Only the tooltips that explain the city view itself; a control's text belongs to its control.
    if (tooltip_id == 0 || tooltip_screen_id != SCREEN_ID_CITY)
        return;
    if (tooltip_kind == TOOLTIP_OVERLAY)
        overlay_tooltip_draw();
    else if (tooltip_kind == TOOLTIP_CITY_FIGURES)
        city_figures_draw();
}

// Returns whether a tooltip was up. Clearing the id comes with a redraw request, because the box
// stays on the screen until something is drawn over it.
bool tooltip_end()
{
    if (tooltip_id <= 0)
        return false;
    tooltip_id = 0;
    request_partial_redraw();
    return true;
}

// Forgets the tooltip and starts the rest again without asking for a redraw, so it does not erase
// a box already drawn.
void tooltip_reset()
{
    tooltip_id = 0;
    tooltip_hover_start = now();
}
