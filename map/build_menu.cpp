// The build menu: its tables, the availability of each item, the category rules, and the choice of an
// item with the needs and rotation it sets.
#include "map/build_menu.h"

#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction_state.h"
#include "map/editor_brush.h"
#include "map/map_spans.h"
#include "monument/monument_slots.h"
#include "monument/monument_tables.h"
#include "monument/pyramid.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/trade.h"
#include "scenario/trade_routes.h"
#include "scenario/tutorial.h"
#include "screens/city_chrome.h"
#include "shell/screen_dispatch.h"
#include "sim/temple_complex.h"

#include <cstring>
#include <iterator>

// Decides which buildings the player can pick and turns a pick into the state that placing a
// building uses. build_menu_update_availability caches a verdict for each table entry from
// scenario, trade and campaign rules; build_menu_item_offered combines that cache with rules that
// follow the city's present state. Counting, the list rows and the category buttons go through
// build_menu_item_offered. build_menu_select_item then either opens a sub-category or sets
// construction_type with its needs and returns to the city screen. build_menu_category is shared
// state: it must be set before items are counted or a click is handled.
int32_t build_menu_available[BUILD_MENU_CATEGORIES][BUILD_MENU_ITEMS];
int32_t build_menu_category;
int32_t build_menu_item_count;
int32_t build_menu_layout[2];
int32_t editor_tool;
int32_t monument_slot_selected;
int32_t build_menu_new_items[BUILD_MENU_BUTTONS];

// Category shown by each button, by button index: button 1 opens category 3. build_menu_refresh
// uses the same index for the expanded and the collapsed panel's buttons, so the three orders must
// agree.
const int32_t build_menu_button_categories[BUILD_MENU_BUTTONS] = {1, 3, 2, 4, 10, 12, 8, 6, 7, 5, 9, 11};

// clang-format off
const int32_t build_menu_items[BUILD_MENU_CATEGORIES][BUILD_MENU_ITEMS] = {
    /*  0 */ {163, 164, 198},
    /*  1 */ {10},
    /*  2 */ {9},
    /*  3 */ {5},
    /*  4 */ {2, 7, 8, 194, 115, 76, 199},
    /*  5 */ {92, 180, 49, 46, 206, 47},
    /*  6 */ {150, 96, 97, 48, 209},
    /*  7 */ {51, 53},
    /*  8 */ {31, 30, 33, 32, 36, 34, 35},
    /*  9 */ {167, 81, 55, 86, 184, 187, 188, 189, 77, 78, 79, 138, 52, 91},
    /* 10 */ {3, 113, 114, 110, 111, 203, 204, 74, 4},
    /* 11 */ {176, 95, 57, 94, 112, 205, 182, 181},
    /* 12 */ {71, 70, 72, 75},
    /* 13 */ {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
    /* 14 */ {1, 2, 3, 4, 5},
    /* 15 */ {1, 2},
    /* 16 */ {1, 2, 3},
    /* 17 */ {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
    /* 18 */ {1, 2},
    /* 19 */ {1, 2, 3},
    /* 20 */ {102, 103, 105, 104, 196, 100, 101},
    /* 21 */ {108, 109, 106, 107, 216, 221, 195, 162, 161, 217},
    /* 22 */ {177, 179, 178},
    /* 23 */ {60, 61, 62, 63, 64},
    /* 24 */ {65, 66, 67, 68, 69},
    /* 25 */ {45, 44, 40},
    /* 26 */ {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 34, 35, 36},
    /* 27 */ {1, 2, 3, 4},
    /* 28 */ {1, 2, 3},
    /* 29 */ {140, 141, 142, 143, 144},
    /* 30 */ {6, 59, 200},
    /* 31 */ {168, 172, 201},
    /* 32 */ {169, 173, 202},
    /* 33 */ {},
    /* 34 */ {82, 136},
    /* 35 */ {39, 38, 41, 42, 43},
    /* 36 */ {211, 212},
};

// Each row ends at its first 0, and the rows without an initialiser are all zero, so they count as
// empty.
const int32_t overlay_menu_items[12][30] = {
    {},
    {8, 10, 42, 47, 9},
    {11, 12, 13, 14, 15},
    {16, 17, 18},
    {20, 22, 21, 23},
    {24, 25, 26, 48, 49},
};
// clang-format on

GenericButton build_menu_list_buttons[BUILD_MENU_LIST_BUTTONS];

namespace
{

constexpr int32_t SCREEN_CITY = 1;
constexpr int32_t SCREEN_BUILD_MENU = 6;
constexpr int32_t LIST_ROW_PITCH = 24;
constexpr int32_t LIST_ROW_HEIGHT = 20;
constexpr int32_t LIST_TOP_OFFSET = 110;
constexpr int32_t LIST_ROWS_AT_TOP = 14;
constexpr int32_t TUTORIAL_MONUMENT_ROW = 10;
// Last campaign mission, inclusive, for which the unlock rows are looked at.
constexpr int32_t MISSION_UNLOCK_LAST = 10;

// Row numbers of build_menu_items, also used as the results of build_menu_sub_category; moving a
// row means changing both.
enum : int32_t {
    CATEGORY_HOUSES = 1,
    CATEGORY_DIG = 2,
    CATEGORY_ROADS = 3,
    CATEGORY_RELIGION = 6,
    CATEGORY_INDUSTRY = 10,
    CATEGORY_LODGES = 22,
    CATEGORY_MONUMENTS = 28,
    CATEGORY_TEMPLE_ADDONS = 36,
};
// Entries in the item table that open another category instead of being placed. 97 in row 6, for
// example, leads to row 24 or row 36.
enum : int32_t {
    GROUP_LODGES = 4,
    GROUP_MONUMENTS = 48,
    GROUP_LARGE_TEMPLES = 97,
};

} // namespace

// Returns the category an item opens, or 0 when the item is something to place.
// build_menu_select_item relies on this 0 to tell the two apart.
int32_t build_menu_sub_category(int32_t item)
{
    switch (item) {
    case 2:
        return 20;
    case 3:
        return 21;
    case GROUP_LODGES:
        return 22;
    case GROUP_MONUMENTS:
        return 28;
    case 52:
        return 34;
    case 57:
        return 25;
    case 91:
        return 35;
    case 96:
        return 23;
    case GROUP_LARGE_TEMPLES:
        // Once the city has its temple complex, the same entry leads to the add-ons instead of the
        // temples.
        return city_current().has_temple_complex ? CATEGORY_TEMPLE_ADDONS : 24;
    case 150:
        return 29;
    case 174:
        return 30;
    case 175:
        return 31;
    case 176:
        return 32;
    default:
        return 0;
    }
}

namespace
{

// The allowed-building flag k of the scenario: the 16-bit entries from the first of its allowed list on
// (104 to 108 fall on the large temples' flags that follow it).
bool allowed_flag(int32_t k)
{
    if (k < 0 || k > 108)
        return false;
    int16_t value = 0;
    // Read through a byte offset because k may run past the allowed list: k 104 reads the two
    // bytes at offset 208 from its start. The five temple flags must therefore stay directly
    // behind the list in ScenarioRecord.
    const auto *bytes = reinterpret_cast<const uint8_t *>(&scenario_record) +
                        offsetof(ScenarioRecord, allowed_buildings) + 2 * static_cast<size_t>(k);
    std::memcpy(&value, bytes, sizeof value);
    return value != 0;
}

bool god_allowed(int32_t god)
{
    return god >= 0 && god < SCENARIO_GOD_COUNT && scenario_record.gods_known[god] != 0;
}

bool obtainable(int32_t resource)
{
    return trade_resource_obtainable(resource) != 0;
}

bool lodge_goods_needed()
{
    // One lodge whose goods are still needed is enough to offer the lodge group.
    return monument_needs_lodge_goods(BUILD_CARPENTER_LODGE) ||
           monument_needs_lodge_goods(BUILD_BRICKLAYER_LODGE) ||
           monument_needs_lodge_goods(BUILD_STONEMASON_LODGE);
}

// The rules of the scenario, the gods and trade for one item; -1 when no rule names it.
int32_t item_rule(int32_t item)
{
    // Answers 0 or 1 when a rule names the item. The separate -1 lets item_available tell
    // "refused" from "no rule" and apply its own default.
    switch (item) {
    case 5:
    case 9:
    case 55:
    case 81:
    case 92:
    case 137:
    case 167:
        return 1;
    case 161:
        return allowed_flag(2);
    case 74:
        return allowed_flag(5) || allowed_flag(43) || allowed_flag(44);
    case 199:
        return allowed_flag(6);
    case 71:
        return allowed_flag(7);
    case 70:
        return allowed_flag(8);
    case 72:
        return allowed_flag(9);
    case 31:
    case 36:
        return allowed_flag(11);
    case 209:
        return allowed_flag(15);
    case 51:
        return allowed_flag(16);
    case 53:
        return allowed_flag(17);
    case 180:
        return allowed_flag(18);
    case 49:
        return allowed_flag(19);
    case 46:
        return allowed_flag(20);
    case 206:
        return allowed_flag(21);
    case 47:
        return allowed_flag(22);
    case 86:
        return allowed_flag(23);
    case 184:
        return allowed_flag(24);
    case 187: {
        const int32_t level = city_current().palace_level;
        // Besides the scenario flag, the city's palace level must lie within 0 to 5.
        return allowed_flag(25) && level >= 0 && level <= 5;
    }
    case 138:
        return allowed_flag(27);
    case 82:
        return allowed_flag(28);
    case 136:
        return allowed_flag(29);
    case 39:
        return allowed_flag(30);
    case 38:
        return allowed_flag(31);
    case 41:
    case 42:
    case 43:
        return allowed_flag(32);
    case 91:
        // This entry opens category 35, so it is allowed as soon as one of the flags used by that
        // category's items is set.
        return allowed_flag(30) || allowed_flag(31) || allowed_flag(32);
    case 52:
        return allowed_flag(28) || allowed_flag(29);
    case 183:
        return allowed_flag(46);
    case 3:
        return allowed_flag(1);
    case 65:
    case 66:
    case 67:
    case 68:
    case 69:
        // Items 65 to 69 map to flags 104 to 108 in order; item 67 reads flag 106.
        return allowed_flag(104 + item - 65);
    case GROUP_LARGE_TEMPLES:
        // The group stays allowed while at least one of its five temples is.
        return allowed_flag(104) || allowed_flag(105) || allowed_flag(106) || allowed_flag(107) ||
               allowed_flag(108);
    case 60:
    case 61:
    case 62:
    case 63:
    case 64:
        // Items 60 to 64 stand for gods 0 to 4; the range 140 to 144 below maps the same way.
        return god_allowed(item - 60);
    case 140:
    case 141:
    case 142:
    case 143:
    case 144:
        return god_allowed(item - 140);
    case 96:
    case 150:
        return god_allowed(0) || god_allowed(1) || god_allowed(2) || god_allowed(3) || god_allowed(4);
    case 115:
        return obtainable(RESOURCE_GAME);
    case 196:
        return obtainable(RESOURCE_FIGS);
    case 101:
        return obtainable(RESOURCE_FLAX);
    case 100:
        return obtainable(RESOURCE_BARLEY);
    case 109:
        return obtainable(RESOURCE_CLAY);
    case 195:
        return obtainable(RESOURCE_REED);
    case 102:
        return obtainable(RESOURCE_WHEAT);
    case 194:
        return obtainable(RESOURCE_MEAT);
    case 2:
        // The group that opens category 20 is allowed when at least one of these resources can be
        // obtained.
        return obtainable(RESOURCE_BARLEY) || obtainable(RESOURCE_WHEAT) || obtainable(RESOURCE_LETTUCE) ||
               obtainable(RESOURCE_CHICKPEAS) || obtainable(RESOURCE_FLAX) ||
               obtainable(RESOURCE_POMEGRANATES) || obtainable(RESOURCE_FIGS);
    case 178:
        return obtainable(RESOURCE_BRICKS) || trade_resource_obtainable_direct(RESOURCE_BRICKS);
    case 114:
        return trade_resource_obtainable_direct(RESOURCE_CLAY);
    case 110:
        return trade_resource_obtainable_direct(RESOURCE_BEER);
    case 203:
        return trade_resource_obtainable_direct(RESOURCE_REED);
    case 111:
        return trade_resource_obtainable_direct(RESOURCE_FLAX);
    case 177:
        return trade_resource_obtainable_direct(RESOURCE_TIMBER);
    case GROUP_LODGES:
        return build_menu_tutorial_stage_passed() && lodge_goods_needed();
    default:
        return -1;
    }
}

int32_t item_available(int32_t item)
{
    // Free building and the editor skip scenario, trade and campaign rules alike.
    if (debug_free_build || editor_mode)
        return 1;
    int32_t rule = item_rule(item);
    // Without a rule, items 10 to 20 are available and others are not, unless an unlock row below
    // turns them on. Item 76, for instance, starts at 0.
    int32_t available = rule >= 0 ? rule : (item >= 10 && item <= 20 ? 1 : 0);
    // Custom maps stop here, so the mission number and the tutorial flags have no effect on them.
    if (settings_record.custom_map_flag)
        return available;
    int32_t mission = settings_record.campaign_mission;
    // Must come before the unlock rows, which can then turn the item on again once their flag is
    // set.
    if (mission == 0 && item == BUILD_PREFECTURE)
        available = 0;
    if (mission >= 0 && mission <= MISSION_UNLOCK_LAST) {
        for (int32_t row = 0; row < TUTORIAL_STAGE_COUNT; row++) {
            if (mission_unlock_row_mission(row) != mission)
                continue;
            const int32_t *types = nullptr;
            int32_t count = mission_unlock_row_types(row, &types);
            for (int32_t k = 0; k < count && types; k++)
                if (types[k] == item)
                    available = tutorial_flags[row] ? 1 : 0;
        }
    }
    return available;
}

int32_t items_in(int32_t category)
{
    if (category < 0 || category >= BUILD_MENU_CATEGORIES)
        return 0;
    int32_t n = 0;
    // Counts up to the first 0, so an entry placed after a gap in a row would never be seen. Row 2
    // gives 1 and the empty row 33 gives 0.
    while (n < BUILD_MENU_ITEMS && build_menu_items[category][n] > 0)
        n++;
    return n;
}

// Temple add-on k (1, 2) of the city's complex is already built.
bool complex_has_addon(int32_t k)
{
    const CityRecord &c = city_current();
    return temple_complex_has_addon(c.temple_complex_id, k);
}

void list_layout_for(int32_t count)
{
    int32_t rows = count < LIST_ROWS_AT_TOP ? count : LIST_ROWS_AT_TOP;
    // Centres a short list within the height of 14 rows: 4 rows give (14 - 4) * 24 / 2 = 120. From
    // 14 rows on the offset is 0, while the height below still uses the full count, so 20 rows
    // give 480.
    build_menu_layout[0] = (LIST_ROWS_AT_TOP - rows) * LIST_ROW_PITCH / 2;
    build_menu_layout[1] = count * LIST_ROW_PITCH;
}

void open_category(int32_t category)
{
    // The category has to be set first because build_menu_count_available reads it, and the layout
    // in turn needs the count.
    build_menu_category = category;
    build_menu_item_count = build_menu_count_available();
    list_layout_for(build_menu_item_count);
    current_screen_id = SCREEN_BUILD_MENU;
    screen_redraw_request = 1;
}

void rows_init()
{
    for (int32_t r = 0; r < BUILD_MENU_LIST_BUTTONS; r++) {
        GenericButton &b = build_menu_list_buttons[r];
        // Positions are relative to the list's top. Row 3 covers 72 to 92, which leaves a gap of 4
        // pixels before row 4 at 96. The right edge is set on each click because it depends on the
        // category.
        b.y1 = static_cast<int16_t>(r * LIST_ROW_PITCH);
        b.y2 = static_cast<int16_t>(r * LIST_ROW_PITCH + LIST_ROW_HEIGHT);
        b.left_callback = build_menu_select_item;
        b.right_callback = button_none;
        b.kind = GENERIC_PRESS_LEFT;
    }
}

// Editor categories: the tool and the type; false for a category that is not one.
bool select_editor_item(int32_t category, int32_t k)
{
    // Sets type and tool together so that one never stays behind from an earlier choice.
    auto choose = [](int32_t type, int32_t tool) {
        construction_type = type;
        editor_tool = tool;
    };
    switch (category) {
    case 14:
    case 15:
    case 27:
        // These categories count as handled but choose nothing and leave the current screen as it
        // is.
        return true;
    case 0: {
        // k is a 1-based position in the row; a position outside it gives type 0 with tool 5.
        int32_t type = k >= 1 && k <= items_in(0) ? build_menu_items[0][k - 1] : 0;
        choose(type, type == BUILD_MAP_SAND_DUNE ? 30 : 5);
        break;
    }
    case 16: {
        static constexpr int32_t types[3] = {BUILD_MAP_PLATEAU, BUILD_MAP_ANTI_PLATEAU, BUILD_MAP_RAMP};
        static constexpr int32_t tools[3] = {11, 12, 9};
        if (k < 1 || k > 3)
            return true;
        choose(types[k - 1], tools[k - 1]);
        break;
    }
    case 17:
        choose(BUILD_MAP_INVASION_POINT, 13);
        // The type is the same for each entry of this category; only the point number tells them
        // apart.
        editor_invasion_point = k;
        break;
    case 18:
        if (k < 1 || k > 2)
            return true;
        choose(k == 1 ? BUILD_MAP_RIVER_IN : BUILD_MAP_RIVER_OUT, k == 1 ? 18 : 19);
        break;
    case 19: {
        static constexpr int32_t types[3] = {BUILD_NATIVE_HUT, BUILD_NATIVE_CHEIF, BUILD_NATIVE_FEILD};
        if (k < 1 || k > 3)
            return true;
        // k 1 to 3 selects tools 21 to 23.
        choose(types[k - 1], 20 + k);
        break;
    }
    case 26:
        // Four kinds of point share this list, and k is the position in the row, not the number
        // stored there. Positions 1 to 8 are fishing points, 9 to 12 and 13 to 16 both set the
        // herd point, and later ones are disembark points: k 10 gives herd point 2 and k 17
        // disembark point 1.
        if (k <= 8) {
            choose(BUILD_MAP_FISHING_POINT, 24);
            editor_fishing_point = k;
        } else if (k <= 12) {
            choose(BUILD_MAP_KILLER_POINT, 25);
            editor_herd_point = k - 8;
        } else if (k <= 16) {
            choose(BUILD_MAP_PREY_POINT, 28);
            editor_herd_point = k - 12;
        } else {
            choose(BUILD_MAP_DISEMBARK_POINT, 31);
            editor_disembark_point = k - 16;
        }
        break;
    default:
        // Tells build_menu_select_item to go on with the ordinary building path.
        return false;
    }
    current_screen_id = SCREEN_CITY;
    screen_redraw_request = 1;
    return true;
}

// Monument k of the scenario: its model decides the type.
int32_t monument_type_of_slot(int32_t k)
{
    if (k < 1 || k > 3)
        return 0;
    int32_t model = scenario_record.monuments[k - 1];
    if (monument_model_family(model) == 1) {
        // Choosing a pyramid also stores its size, because the type returned is the same for each
        // size.
        pyramid_size_index = monument_model_size(model);
        return BUILD_PYRAMID;
    }
    switch (monument_model_kind(model)) {
    case 1:
        // The sphinx's archives are loaded at the moment of choice, so calling this function is
        // not free of side effects.
        monument_archives_load_sphinx();
        return BUILD_SPHINX;
    case 3:
        return BUILD_SUN_TEMPLE;
    case 4:
        return BUILD_MAUSOLEUM;
    case 2:
        // The obelisk types must stay consecutive by size, since the size is added to the first
        // one.
        return BUILD_OBELISK3x3 + monument_model_size(model);
    default:
        return 0;
    }
}

void set_needs_for(int32_t type)
{
    // These tests only switch on what a type needs, so construction_needs_clear has to run first
    // or needs from the previous choice would remain.
    if ((type >= BUILD_BARLEY_FARM && type <= BUILD_CHICPEAS_FARM) || type == BUILD_FIGS_FARM)
        need_floodplain_or_meadow = 1;
    // Stands after the range test so that the meat farm ends without this need whatever that test
    // set.
    if (type == BUILD_MEAT_FARM)
        need_floodplain_or_meadow = 0;
    if (type == BUILD_QUARRY)
        need_tile_test = need_any_rock;
    // need_tile_test holds a single test, so a type matched by two of these conditions would keep
    // only the later one.
    if (type == BUILD_SPECIAL_QUARRY || type == BUILD_GRANITE_QUARRY || type == BUILD_SANDSTONE_QUARRY ||
        type == BUILD_GEM_MINE)
        need_tile_test = need_plain_rock;
    if (type == BUILD_GOLD_MINE || type == BUILD_COPPER_MINE)
        need_tile_test = need_ore_rock;
    if (type == BUILD_CLAY_PIT)
        need_water = 1;
    if (type == 59 || type == 172 || type == BUILD_STONE_TOWER)
        need_wall = 1;
    if (type == BUILD_NO_ACCESS)
        need_road = 1;
    if (type == BUILD_WELL || type == BUILD_LARGE_WELL || building_type_is_mansion(type) ||
        (type >= BUILD_PALACE1 && type <= BUILD_PALACE3))
        need_bit80 = 1;
    // These types start from rotation 1 instead of the 0 that build_menu_select_item sets just
    // before.
    if (type == 58 || type == 170 || type == BUILD_STONE_GATEHOUSE || type == 200 || type == 201 ||
        type == BUILD_LARGE_STONE_GATEHOUSE || type == BUILD_ARCH || (type >= 41 && type <= 43) ||
        (type >= BUILD_SHRINE_FIRST && type <= BUILD_SHRINE_GOD9))
        construction_rotation = 1;
    // The large temples start out turned to the current map view.
    if (type >= BUILD_TEMP_OSIRIS_LARGE && type <= BUILD_TEMP_BAST_LARGE)
        construction_rotation = map_view_record.orientation;
}

} // namespace

bool build_menu_tutorial_stage_passed()
{
    int32_t mission = settings_record.campaign_mission;
    // Holds outright in missions other than the one the unlock row names; in that mission the
    // row's flag has to be set.
    return mission != mission_unlock_row_mission(TUTORIAL_MONUMENT_ROW) ||
           tutorial_flags[TUTORIAL_MONUMENT_ROW];
}

bool build_menu_item_offered(int32_t category, int32_t index)
{
    // Also screens out the unused slots of a row, so the table reads below get a real item.
    if (category < 0 || category >= BUILD_MENU_CATEGORIES || index < 0 || index >= items_in(category))
        return false;
    int32_t item = build_menu_items[category][index];
    const CityRecord &c = city_current();
    switch (category) {
    case CATEGORY_RELIGION:
        // Decided from the live city, bypassing the cached verdict: the entry disappears once as
        // many monument slots are used as the scenario has monuments.
        if (item == GROUP_MONUMENTS)
            return build_menu_tutorial_stage_passed() &&
                   city_monument_slots_used() < scenario_monument_count();
        // With a complex built, the entry remains until both add-ons exist. Without one, the
        // cached verdict at the end decides.
        if (item == GROUP_LARGE_TEMPLES && c.has_temple_complex)
            return !complex_has_addon(1) || !complex_has_addon(2);
        break;
    case CATEGORY_INDUSTRY:
        if (item == GROUP_LODGES)
            return build_menu_tutorial_stage_passed() && lodge_goods_needed();
        break;
    case CATEGORY_LODGES:
        return build_menu_tutorial_stage_passed() && monument_needs_lodge_goods(item);
    case CATEGORY_MONUMENTS:
        // Items 1 to 3 are scenario slots. One is offered when the scenario defines a monument
        // there and the city's entry for that slot is still 0.
        return build_menu_tutorial_stage_passed() && item <= 3 && scenario_record.monuments[item - 1] != 0 &&
               c.monument_models[item - 1] == 0;
    case CATEGORY_TEMPLE_ADDONS:
        return !complex_has_addon(item);
    default:
        break;
    }
    // Depends on build_menu_update_availability having run since the rules' inputs last changed.
    return build_menu_available[category][index] != 0;
}

int32_t build_menu_count_available()
{
    int32_t count = 0;
    // Each offered item adds 1, because a bool converts to 0 or 1. The category comes from the
    // global, not from a parameter.
    for (int32_t index = 0; index < items_in(build_menu_category); index++)
        count += build_menu_item_offered(build_menu_category, index);
    return count;
}

int32_t build_menu_next_enabled(int32_t category, int32_t index)
{
    // A negative index starts the walk and the returned index continues it. If only index 1 is
    // offered, -1 gives 1 and 1 gives -1.
    for (int32_t next = index < 0 ? 0 : index + 1; next < items_in(category); next++)
        if (build_menu_item_offered(category, next))
            return next;
    return -1;
}

void build_menu_update_availability()
{
    for (int32_t category = 0; category < BUILD_MENU_CATEGORIES; category++)
        for (int32_t index = 0; index < BUILD_MENU_ITEMS; index++) {
            int32_t item = build_menu_items[category][index];
            // Unused slots are written as 0, so nothing from an earlier state remains in them.
            build_menu_available[category][index] = index < items_in(category) ? item_available(item) : 0;
        }
}

void build_menu_enable_all()
{
    // Sets the unused slots as well; build_menu_item_offered still refuses them because it checks
    // the row's length first.
    for (auto &row : build_menu_available)
        for (int32_t &flag : row)
            flag = 1;
}

void build_menu_refresh()
{
    // Counting works on the shared category, so the open one is saved here and put back after the
    // loop. Otherwise the open list would switch to the last button's category.
    int32_t open = build_menu_category;
    for (int32_t i = 0; i < BUILD_MENU_BUTTONS; i++) {
        build_menu_category = build_menu_button_categories[i];
        uint8_t enabled = build_menu_count_available() > 0 ? 1 : 0;
        build_category_buttons[i].enabled = enabled;
        side_panel_collapsed_build_buttons[i].enabled = enabled;
    }
    build_menu_category = open;
}

void build_menu_open_category()
{
    open_category(button_param1);
    if (build_menu_category == CATEGORY_HOUSES || build_menu_category == CATEGORY_DIG ||
        build_menu_category == CATEGORY_ROADS) {
        // These three categories hold a single item, so its position is passed as if its row had
        // been clicked. build_menu_select_item then replaces the menu screen just requested with
        // the city screen.
        button_param1 = 1;
        build_menu_select_item();
    }
}

int32_t build_menu_handle_click()
{
    // The zeroed first callback marks the rows as not yet set up, so rows_init runs on the first
    // click only.
    if (build_menu_list_buttons[0].left_callback == nullptr)
        rows_init();
    int32_t rows = 0;
    // Visible rows are packed, but param1 keeps the 1-based position in the full table row. If
    // only indexes 0 and 3 are offered, the two rows carry 1 and 4, and selection still finds the
    // right items.
    for (int32_t index = build_menu_next_enabled(build_menu_category, -1);
         index >= 0 && rows < BUILD_MENU_LIST_BUTTONS;
         index = build_menu_next_enabled(build_menu_category, index))
        build_menu_list_buttons[rows++].param1 = index + 1;
    // The rows are hit where the list draws them: beside the collapsed panel too, and as wide as the
    // category's strips.
    const BuildListRows at = build_menu_list_rows(build_menu_category);
    for (int32_t r = 0; r < rows; r++)
        build_menu_list_buttons[r].x2 = static_cast<int16_t>(at.width);
    // A list of 4 rows starts at 120 + 110 = 230.
    int32_t y = build_menu_layout[0] + LIST_TOP_OFFSET;
    if (!generic_buttons_handle_mouse(at.x, y, build_menu_list_buttons, rows))
        return 0;
    return button_param1;
}

void build_menu_select_item()
{
    int32_t k = button_param1;
    int32_t category = build_menu_category;
    // A ferry pairing still under way is ended before the construction state it belongs with is
    // reset.
    if (ferry_pairing_state == FERRY_PAIRING_WAITING || ferry_pairing_state == FERRY_PAIRING_HOVER)
        ferry_pairing_cancel();
    // The reset from here on comes before the editor branch, so editor tools and ordinary
    // buildings both start without needs, rotation or a tile from the last choice.
    construction_needs_clear();
    construction_rotation = 0;
    construction_tile = ConstructionTile{};
    map_view_record.cursor_grid_offset = 0;
    map_view_record.cursor_x = 0;
    map_view_record.cursor_y = 0;
    construction_tile_locked = 0;
    monument_slot_selected = 0;
    if (select_editor_item(category, k))
        return;
    int32_t type = 0;
    if (category == CATEGORY_MONUMENTS) {
        type = monument_type_of_slot(k);
        // The slot is remembered only when its model gave a type; otherwise it stays 0.
        monument_slot_selected = type != 0 ? k : 0;
    } else if (k >= 1 && k <= items_in(category))
        type = build_menu_items[category][k - 1];
    // A group item opens its own list and nothing is chosen yet: position 2 of category 6 is item
    // 96, which opens category 23. Monuments are left out because their type comes from the
    // scenario model and is already final.
    if (int32_t sub = build_menu_sub_category(type); sub != 0 && category != CATEGORY_MONUMENTS) {
        open_category(sub);
        return;
    }
    // Type 0 gets here too, when the position was outside the row, and still leads back to the
    // city screen.
    construction_type = type;
    set_needs_for(type);
    current_screen_id = SCREEN_CITY;
    // Clears the drag area too, so the new building does not begin with the extent of the previous
    // one.
    construction_in_progress = 0;
    construction_drag_start_x = construction_drag_start_y = 0;
    construction_drag_end_x = construction_drag_end_y = 0;
    screen_redraw_request = 1;
}

int32_t overlay_menu_item_count(int32_t row)
{
    if (row < 0 || row >= static_cast<int32_t>(std::size(overlay_menu_items)))
        return 0;
    int32_t n = 0;
    // The bound of 30 stops the scan at the end of a completely filled row.
    while (n < 30 && overlay_menu_items[row][n] > 0)
        n++;
    return n;
}
