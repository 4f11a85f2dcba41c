// The build menu: which items are offered, the category rules, the list rows, and what choosing an item
// sets.
#include "app/screen_dispatch.h"
#include "construction_fixture.h"
#include "gfx/menu_bar.h"
#include "map/build_menu.h"
#include "map/editor_brush.h"
#include "monument/pyramid.h"
#include "records/building_types.h"
#include "records/empire.h"
#include "records/resource_types.h"
#include "records/trade_city.h"
#include "screens/city_chrome.h"
#include "shell/mouse.h"

namespace
{

int32_t index_in(int32_t category, int32_t item)
{
    for (int32_t i = 0; i < BUILD_MENU_ITEMS && build_menu_items[category][i] > 0; i++)
        if (build_menu_items[category][i] == item)
            return i;
    return -1;
}

void set_allowed(int32_t flag, int16_t value)
{
    auto *bytes = reinterpret_cast<uint8_t *>(&scenario_record) + offsetof(ScenarioRecord, allowed_buildings);
    std::memcpy(bytes + 2 * flag, &value, sizeof value);
}

// The own city's map provides the resource: the trade rules' own-city test then offers it.
void own_city_provides(int32_t resource)
{
    TradeCity &own = trade_cities[1];
    own.in_use = 1;
    own.role = EMPIRE_ROLE_OWN;
    own.sells[resource] = 1;
}

void choose(int32_t category, int32_t item)
{
    build_menu_category = category;
    button_param1 = index_in(category, item) + 1;
    build_menu_select_item();
}

} // namespace

class BuildMenu : public ConstructionTest
{
  public:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        settings_record.custom_map_flag = 1;
        settings_record.campaign_mission = 20;
        current_screen_id = 1;
    }
    void TearDown() override
    {
        settings_record.custom_map_flag = 0;
        settings_record.campaign_mission = 0;
        current_screen_id = 0;
        ConstructionTest::TearDown();
    }
};

// Availability of single items under the scenario's flags, its gods and trade, and the debug toggle.
TEST_F(BuildMenu, AvailabilityByScenarioGodsAndTrade)
{
    struct Case {
        const char *name;
        int32_t category;
        int32_t item;
        std::function<void(BuildMenu &)> setup;
        bool offered;
    };
    auto none = [](BuildMenu &) {};
    const Case cases[] = {
        {"road always", 3, 5, none, true},
        {"house plots always", 1, 10, none, true},
        {"well always", 5, 92, none, true},
        {"dentist without its flag", 5, 49, none, false},
        {"dentist with flag 19", 5, 49, [](BuildMenu &) { set_allowed(19, 1); }, true},
        {"gold mine with flag 2", 21, 161, [](BuildMenu &) { set_allowed(2, 1); }, true},
        {"temple complex of Ra with flag 105", 24, 66, [](BuildMenu &) { set_allowed(105, 1); }, true},
        {"temple complex of Ra without it", 24, 66, [](BuildMenu &) { set_allowed(104, 1); }, false},
        {"large temples group with any of 104..108", 6, 97, [](BuildMenu &) { set_allowed(108, 1); }, true},
        {"temple of Seth with the god", 23, 63, [](BuildMenu &) { scenario_record.gods_known[3] = 1; }, true},
        {"temple of Seth without", 23, 63, [](BuildMenu &) { scenario_record.gods_known[2] = 2; }, false},
        {"temples group with any god", 6, 96, [](BuildMenu &) { scenario_record.gods_known[4] = 1; }, true},
        {"hunting lodge when game can be had", 4, 115, [](BuildMenu &) { own_city_provides(RESOURCE_GAME); },
         true},
        {"pottery not by other goods", 10, 114, [](BuildMenu &) { own_city_provides(RESOURCE_GAME); }, false},
        {"pottery by the direct test", 10, 114, [](BuildMenu &) { own_city_provides(RESOURCE_CLAY); }, true},
        {"bricklayer by the direct test", 22, 178,
         [](BuildMenu &t) {
             own_city_provides(RESOURCE_BRICKS);
             (void)t;
             scenario_record.monuments[0] = 18; // a mastaba not yet placed still needs its bricks
         },
         true},
        {"canal: no rule names it", 4, 8, none, false},
        {"canal under the debug toggle", 4, 8, [](BuildMenu &) { debug_free_build = 1; }, true},
        {"anything in the editor", 11, 95, [](BuildMenu &) { editor_mode = 1; }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::memset(static_cast<void *>(trade_cities), 0, sizeof(trade_cities));
        c.setup(*this);
        build_menu_update_availability();
        ASSERT_GE(index_in(c.category, c.item), 0);
        EXPECT_EQ(build_menu_item_offered(c.category, index_in(c.category, c.item)), c.offered);
    }
    std::memset(static_cast<void *>(trade_cities), 0, sizeof(trade_cities));
}

// Every item that a single allowed-building flag, or a single good that can be had, puts on offer: off
// without it, on with it alone (a workshop by the raw material it takes in).
TEST_F(BuildMenu, EachItemFollowsItsOwnFlagOrGood)
{
    struct Row {
        int32_t category, item;
        int32_t flag;     // -1: the row is a good's
        int32_t resource; // the good that offers it
    };
    const Row rows[] = {
        {21, 161, 2, 0},   {10, 74, 5, 0},    {10, 74, 43, 0},   {10, 74, 44, 0},   {4, 199, 6, 0},
        {12, 71, 7, 0},    {12, 70, 8, 0},    {12, 72, 9, 0},    {8, 31, 11, 0},    {8, 36, 11, 0},
        {6, 209, 15, 0},   {7, 51, 16, 0},    {7, 53, 17, 0},    {5, 180, 18, 0},   {5, 49, 19, 0},
        {5, 46, 20, 0},    {5, 206, 21, 0},   {5, 47, 22, 0},    {9, 86, 23, 0},    {9, 184, 24, 0},
        {9, 187, 25, 0},   {9, 138, 27, 0},   {34, 82, 28, 0},   {34, 136, 29, 0},  {35, 39, 30, 0},
        {35, 38, 31, 0},   {35, 41, 32, 0},   {35, 42, 32, 0},   {35, 43, 32, 0},   {9, 91, 30, 0},
        {9, 91, 32, 0},    {9, 52, 28, 0},    {9, 52, 29, 0},    {10, 3, 1, 0},     {4, 115, -1, 8},
        {20, 196, -1, 6},  {20, 101, -1, 16}, {20, 100, -1, 14}, {21, 109, -1, 11}, {21, 195, -1, 22},
        {20, 102, -1, 1},  {4, 194, -1, 2},   {10, 114, -1, 11}, {10, 110, -1, 14}, {10, 203, -1, 22},
        {10, 111, -1, 16},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "item " << r.item << (r.flag >= 0 ? " flag " : " good ")
                                        << (r.flag >= 0 ? r.flag : r.resource));
        ASSERT_GE(index_in(r.category, r.item), 0);
        for (bool given : {false, true}) {
            TearDown();
            SetUp();
            std::memset(static_cast<void *>(trade_cities), 0, sizeof(trade_cities));
            if (given && r.flag >= 0)
                set_allowed(r.flag, 1);
            if (given && r.flag < 0)
                own_city_provides(r.resource);
            build_menu_update_availability();
            EXPECT_EQ(build_menu_item_offered(r.category, index_in(r.category, r.item)), given) << given;
        }
    }
    std::memset(static_cast<void *>(trade_cities), 0, sizeof(trade_cities));
}

// The village palace, allowed by its flag, is offered only while the city's palace level is 0 to 5.
TEST_F(BuildMenu, TheVillagePalaceFollowsThePalaceLevel)
{
    const struct {
        int16_t level;
        bool offered;
    } cases[] = {{-1, false}, {0, true}, {5, true}, {6, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        set_allowed(25, 1);
        city_current().palace_level = c.level;
        build_menu_update_availability();
        EXPECT_EQ(build_menu_item_offered(9, index_in(9, BUILD_PALACE1)), c.offered);
    }
    city_current().palace_level = 0;
}

// Tutorial rule of the first mission: the firehouse's neighbour, the prefecture, is held back.
TEST_F(BuildMenu, FirstMissionHoldsBackThePrefecture)
{
    settings_record.custom_map_flag = 0;
    settings_record.campaign_mission = 0;
    build_menu_update_availability();
    EXPECT_FALSE(build_menu_item_offered(9, index_in(9, BUILD_PREFECTURE)));
    settings_record.campaign_mission = 1;
    build_menu_update_availability();
    EXPECT_TRUE(build_menu_item_offered(9, index_in(9, BUILD_PREFECTURE)));
}

// A category with nothing offered disables its build button; a single-item category chooses its item at
// once.
TEST_F(BuildMenu, ButtonsFollowTheirCategoriesAndSingleItemsStartAtOnce)
{
    build_menu_update_availability();
    build_menu_refresh();
    for (int32_t i = 0; i < BUILD_MENU_BUTTONS; i++) {
        SCOPED_TRACE(build_menu_button_categories[i]);
        build_menu_category = build_menu_button_categories[i];
        bool any = build_menu_count_available() > 0;
        EXPECT_EQ(build_category_buttons[i].enabled, any);
        EXPECT_EQ(side_panel_collapsed_build_buttons[i].enabled, any);
    }
    build_menu_category = 11; // military: nothing offered without flags
    EXPECT_EQ(build_menu_count_available(), 0);

    button_param1 = 3; // the road button
    build_menu_open_category();
    EXPECT_EQ(construction_type, 5);
    EXPECT_EQ(current_screen_id, 1);
    button_param1 = 5; // health: opens the list
    build_menu_open_category();
    EXPECT_EQ(current_screen_id, 6);
    EXPECT_EQ(build_menu_item_count, 1) << "only the well is offered";
}

// The list rows number only the offered items: a press on the third row chooses the third offered item.
TEST_F(BuildMenu, ListRowsNumberOnlyTheOfferedItems)
{
    set_allowed(23, 1); // 86
    set_allowed(27, 1); // 138
    build_menu_update_availability();
    button_param1 = 9;
    build_menu_open_category();
    ASSERT_EQ(current_screen_id, 6);
    // Offered in category 9: 167, 81, 55, 86, 138.
    EXPECT_EQ(build_menu_item_count, 5);
    side_panel_x = 598;
    build_menu_list_width_compute();
    int32_t x = side_panel_x - 258 - (build_menu_list_width() - 161);
    int32_t y = build_menu_layout[0] + 110 + 2 * 24 + 5;
    mouse_state = MouseState{};
    mouse_state.x = x + 10;
    mouse_state.y = y;
    mouse_state.left_pressed = 1;
    EXPECT_EQ(build_menu_handle_click(), index_in(9, 55) + 1);
    EXPECT_EQ(construction_type, BUILD_PREFECTURE);
    EXPECT_EQ(current_screen_id, 1);
    mouse_state = MouseState{};
    side_panel_x = 0;
}

// A press chooses a row only over the strip the list draws. The rows were once hit at the expanded
// panel's place whatever the panel showed, so a press on a row beside the collapsed panel missed it; and
// the short strips of the named lists were hit over the width of the building rows.
TEST_F(BuildMenu, ListRowsAreHitWhereTheyAreDrawn)
{
    struct Case {
        const char *name;
        int32_t category;
        int32_t collapsed;
        uint8_t editor;
    };
    const Case cases[] = {
        {"buildings, panel expanded", 9, 0, 0},
        {"buildings, panel collapsed", 9, 1, 0},
        {"named rows, panel collapsed", 16, 1, 0},
        {"named rows in the editor, which has no collapsed panel", 16, 1, 1},
    };
    build_menu_enable_all();
    side_panel_x = 598;
    side_panel_collapsed_x = 718;
    build_menu_list_width_compute();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        side_panel_collapsed = c.collapsed;
        editor_mode = c.editor;
        const int32_t x0 = c.collapsed && !c.editor ? side_panel_collapsed_x : side_panel_x;
        const bool named = c.category == 16;
        const int32_t left = named ? x0 - 170 : x0 - build_menu_list_width() - 97;
        const int32_t width = named ? 160 : (build_menu_list_tile_count() + 7) * 16;
        const int32_t probes[4][2] = {{left + 1, 1}, {left + width - 1, 1}, {left - 1, 0}, {left + width, 0}};
        for (const auto &probe : probes) {
            button_param1 = c.category;
            build_menu_open_category();
            ASSERT_EQ(current_screen_id, 6);
            mouse_state = MouseState{};
            mouse_state.x = probe[0];
            mouse_state.y = build_menu_layout[0] + 110 + 5;
            mouse_state.left_pressed = 1;
            EXPECT_EQ(build_menu_handle_click(), probe[1]) << "x " << probe[0];
        }
    }
    mouse_state = MouseState{};
    editor_mode = 0;
    side_panel_collapsed = 0;
    side_panel_x = side_panel_collapsed_x = 0;
    current_screen_id = 1;
}

// Group items open their sub-category; the large temples open the add-ons once the city has a complex,
// and neither offers anything while the complex has both.
TEST_F(BuildMenu, GroupItemsOpenTheirSubCategories)
{
    debug_free_build = 1;
    build_menu_update_availability();
    choose(4, 2);
    EXPECT_EQ(build_menu_category, 20);
    EXPECT_EQ(current_screen_id, 6);
    EXPECT_EQ(construction_type, 0);

    city_current().has_temple_complex = 1;
    city_current().temple_complex_id = 5;
    choose(6, 97);
    EXPECT_EQ(build_menu_category, 36);
    g_buildings[5].show_days[2] = 3; // the complex's add-on bits: both
    EXPECT_EQ(build_menu_count_available(), 0) << "both add-ons built";
    EXPECT_FALSE(build_menu_item_offered(6, index_in(6, 97)));
}

// What a chosen type needs and how it is turned.
TEST_F(BuildMenu, ChosenTypesSetTheirNeedsAndRotation)
{
    debug_free_build = 1;
    build_menu_update_availability();
    map_view_record.orientation = 4;
    struct Case {
        int32_t category, item;
        std::function<bool()> set;
    };
    const Case cases[] = {
        {20, BUILD_WHEAT_FARM, [] { return need_floodplain_or_meadow == 1; }},
        {21, BUILD_QUARRY, [] { return need_tile_test == need_any_rock; }},
        {21, BUILD_GRANITE_QUARRY, [] { return need_tile_test == need_plain_rock; }},
        {21, BUILD_GOLD_MINE, [] { return need_tile_test == need_ore_rock; }},
        {21, BUILD_CLAY_PIT, [] { return need_water == 1; }},
        {32, BUILD_STONE_TOWER, [] { return need_wall == 1; }},
        {9, BUILD_NO_ACCESS, [] { return need_road == 1; }},
        {5, BUILD_WELL, [] { return need_bit80 == 1; }},
        {32, BUILD_LARGE_STONE_GATEHOUSE, [] { return construction_rotation == 1; }},
        {35, 42, [] { return construction_rotation == 1; }},
        {24, 67, [] { return construction_rotation == 4; }},
        {4, BUILD_MEAT_FARM, [] { return need_floodplain_or_meadow == 0 && need_tile_test == nullptr; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        need_water = 1; // cleared by every choice
        choose(c.category, c.item);
        EXPECT_EQ(construction_type, c.item);
        EXPECT_TRUE(c.set());
        if (c.item != BUILD_CLAY_PIT) {
            EXPECT_EQ(need_water, 0);
        }
    }
}

// Choosing another item while a ferry landing waits for its partner removes that landing.
TEST_F(BuildMenu, ChoosingAnItemDropsAWaitingLanding)
{
    const int32_t landing = put(BUILD_FERRY, 30, 30, 2);
    ferry_pairing_state = FERRY_PAIRING_WAITING;
    ferry_first_landing = landing;
    construction_tile_locked = 1;
    choose(3, 5);
    EXPECT_EQ(g_buildings[landing].state, BUILDING_STATE_CLEARED);
    EXPECT_EQ(ferry_pairing_state, FERRY_PAIRING_NONE);
    EXPECT_EQ(construction_tile_locked, 0);
}

// The editor's categories choose tools and point numbers; categories 14, 15 and 27 do nothing.
TEST_F(BuildMenu, EditorCategoriesChooseToolsAndPoints)
{
    editor_mode = 1;
    struct Case {
        int32_t category, k;
        int32_t type, tool;
        int32_t *point;
        int32_t point_value;
    };
    const Case cases[] = {
        {0, 3, BUILD_MAP_SAND_DUNE, 30, nullptr, 0},
        {0, 1, BUILD_MAP_ORDINARY_ROCK, 5, nullptr, 0},
        {16, 2, BUILD_MAP_ANTI_PLATEAU, 12, nullptr, 0},
        {17, 11, BUILD_MAP_INVASION_POINT, 13, &editor_invasion_point, 11},
        {18, 2, BUILD_MAP_RIVER_OUT, 19, nullptr, 0},
        {19, 3, BUILD_NATIVE_FEILD, 23, nullptr, 0},
        {26, 8, BUILD_MAP_FISHING_POINT, 24, &editor_fishing_point, 8},
        {26, 10, BUILD_MAP_KILLER_POINT, 25, &editor_herd_point, 2},
        {26, 16, BUILD_MAP_PREY_POINT, 28, &editor_herd_point, 4},
        {26, 17, BUILD_MAP_DISEMBARK_POINT, 31, &editor_disembark_point, 1},
        {14, 2, 0, 0, nullptr, 0},
        {27, 1, 0, 0, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.k);
        construction_type = 0;
        editor_tool = 0;
        build_menu_category = c.category;
        button_param1 = c.k;
        build_menu_select_item();
        EXPECT_EQ(construction_type, c.type);
        EXPECT_EQ(editor_tool, c.tool);
        if (c.point) {
            EXPECT_EQ(*c.point, c.point_value);
        }
    }
}

// Monuments: the scenario's slot names a model; the pyramid family chooses type 183 with its size.
TEST_F(BuildMenu, MonumentSlotsChooseTheModelsType)
{
    scenario_record.monuments[1] = 11; // stepped pyramid, size 3
    build_menu_category = 28;
    button_param1 = 2;
    build_menu_select_item();
    EXPECT_EQ(construction_type, BUILD_PYRAMID);
    EXPECT_EQ(pyramid_size_index, 3);
    EXPECT_TRUE(build_menu_item_offered(28, 1)) << "slot 2 is asked for and still empty";
    EXPECT_FALSE(build_menu_item_offered(28, 0)) << "slot 1 is not asked for";
    city_current().monument_models[1] = 11;
    EXPECT_FALSE(build_menu_item_offered(28, 1));
}
