// The empire editor: routes chosen by the number typed on the pad, new and deleted routes, objects placed,
// picked and deleted, and the unsaved mark.
#include "app/screen_dispatch.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "map/construction_state.h"
#include "records/empire.h"
#include "records/resource_types.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "scenario/empire_objects.h"
#include "scenario/trade_routes.h"
#include "screens/dialogs.h"
#include "screens/empire_editor.h"
#include "screens/empire_map.h"
#include "screens/empire_screens.h"
#include "screens/numeric_entry.h"
#include "screens/tooltip.h"
#include "shell/mouse.h"
#include "tests/scenario/empire_city.h"
#include "tests/screens/advisor_state_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

class EmpireEditorTest : public AdvisorStateTest
{
  protected:
    void SetUp() override
    {
        AdvisorStateTest::SetUp();
        clear();
        current_screen_id = 21;
        empire_editor_mode = EMPIRE_EDIT_ROUTES;
        empire_editor_route = 1;
        empire_saved = 1;
        confirm_popup_message = -1;
    }
    void TearDown() override
    {
        clear();
        AdvisorStateTest::TearDown();
    }
    static void clear()
    {
        std::memset(static_cast<void *>(empire_objects), 0, sizeof empire_objects);
        std::memset(static_cast<void *>(trade_cities), 0, sizeof trade_cities);
        for (TradeRoute &r : trade_routes)
            r = TradeRoute{};
    }
    // A route in use with two points.
    static void route_in_use(int32_t r)
    {
        TradeRoute &route = trade_routes[r];
        route.in_use = 1;
        route.waypoint_count = 2;
        route.waypoints[0] = {10, 10, {0, 0}};
        route.waypoints[1] = {40, 10, {0, 0}};
    }
    // Types the digits on the route-number pad, opened by its button, and confirms.
    static void type_route_number(const std::string &digits)
    {
        empire_editor_route_buttons[2].left_callback();
        for (char d : digits) {
            button_param1 = d - '0';
            numeric_entry_digit();
        }
        numeric_entry_ok();
    }
};

// The typed number indexes the route array: one past the editable routes must change nothing.
TEST_F(EmpireEditorTest, TheRouteNumberTypedOnThePadIsRangeChecked)
{
    struct Case {
        const char *typed;
        int32_t route; // the edited route afterwards
    };
    const Case cases[] = {
        {"7", 7}, {"1", 1}, {"49", 49}, {"0", 3}, {"50", 3}, {"255", 3}, {"99999", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        empire_editor_route = 3;
        trade_routes[MAX_TRADE_ROUTES - 1] = TradeRoute{};
        type_route_number(c.typed);
        EXPECT_EQ(empire_editor_route, c.route);
    }
    // A route not in use is reset when chosen; one in use keeps its points.
    route_in_use(5);
    trade_routes[6].waypoint_count = 3; // left-over points of an unused slot
    type_route_number("5");
    EXPECT_EQ(trade_routes[5].waypoint_count, 2);
    type_route_number("6");
    EXPECT_EQ(trade_routes[6].waypoint_count, 0);
    EXPECT_EQ(trade_routes[6].start_city, -1);
}

TEST_F(EmpireEditorTest, NewRoutesTakeTheFirstFreeSlotAndDeletingStepsBack)
{
    route_in_use(1);
    route_in_use(2);
    route_in_use(4);
    ASSERT_TRUE(empire_editor_route_new());
    EXPECT_EQ(empire_editor_route, 3);
    EXPECT_EQ(empire_editor_mode, EMPIRE_EDIT_NEW_ROUTE);
    EXPECT_EQ(trade_routes[3].in_use, 1);
    EXPECT_EQ(empire_saved, 0);
    empire_editor_route_toggle_sea();
    EXPECT_EQ(trade_routes[3].kind, TRADE_ROUTE_KIND_SEA);
    empire_editor_route_toggle_sea();
    EXPECT_EQ(trade_routes[3].kind, TRADE_ROUTE_KIND_LAND);
    empire_editor_route_select(4);
    empire_editor_route_delete();
    EXPECT_EQ(trade_routes[4].in_use, 0);
    EXPECT_EQ(trade_routes[4].waypoint_count, 0);
    EXPECT_EQ(empire_editor_route, 3);
    for (int32_t r = 1; r < MAX_TRADE_ROUTES; r++)
        trade_routes[r].in_use = 1;
    EXPECT_FALSE(empire_editor_route_new()) << "every slot in use";
}

TEST_F(EmpireEditorTest, ObjectsArePlacedPickedAndDeleted)
{
    empire_editor_mode = EMPIRE_EDIT_PLACE;
    EXPECT_EQ(empire_editor_place_at(200, 300, EMPIRE_OBJECT_BOX), 0);
    EXPECT_EQ(empire_editor_place_at(600, 300, EMPIRE_OBJECT_BOX), 1);
    EXPECT_EQ(empire_editor_place_at(900, 300, EMPIRE_OBJECT_BOX), 2);
    const EmpireObject &label = empire_objects[0];
    EXPECT_EQ(label.x, 200 - 45) << "centred on the click";
    EXPECT_EQ(label.y, 300 - 10);
    EXPECT_EQ(empire_saved, 0);
    // A large object is picked anywhere within 8 pixels of it, however far from its centre.
    EXPECT_EQ(empire_map_object_at(600 + 50, 300, INT32_MAX), 2);
    EXPECT_EQ(empire_map_object_at(600 + 54, 300, INT32_MAX), 0);
    EXPECT_EQ(empire_map_object_at(600 + 50, 300), 0) << "the map screen keeps its 30-pixel limit";

    empire_editor_mode = EMPIRE_EDIT_OBJECT;
    empire_editor_object_delete(1);
    EXPECT_EQ(empire_objects[1].x, 900 - 45) << "the following object moved down a slot";
    EXPECT_EQ(empire_objects[2].in_use, 0);
    EXPECT_EQ(empire_editor_picked_slot, 1);
    empire_editor_object_delete(1);
    EXPECT_EQ(empire_editor_picked_slot, 0) << "the last one gone, the one before is picked";
    empire_editor_object_delete(7);
    EXPECT_EQ(empire_objects[0].in_use, 1) << "a slot past the objects deletes nothing";
}

TEST_F(EmpireEditorTest, ASixtyFirstCityIsRefused)
{
    for (int32_t i = 0; i < 60; i++) {
        empire_objects[i].in_use = 1;
        empire_objects[i].kind = EMPIRE_OBJECT_CITY;
    }
    EXPECT_EQ(empire_editor_place_at(100, 100, EMPIRE_OBJECT_CITY), -1);
    EXPECT_EQ(confirm_popup_message, 34);
    EXPECT_EQ(empire_objects[60].in_use, 0);
    EXPECT_EQ(empire_editor_place_at(100, 100, EMPIRE_OBJECT_BOX), 60) << "other objects still fit";
}

// A click on the map in the new-route mode adds its point where the objects are placed: in map coordinates,
// with the map picture's 16-pixel margin and the scroll taken into account.
TEST_F(EmpireEditorTest, ANewRoutePointLandsUnderTheMouseOnTheMap)
{
    editor_mode = 1;
    route_in_use(1);
    empire_editor_mode = EMPIRE_EDIT_NEW_ROUTE;
    const int32_t saved_scroll_x = empire_map_scroll_x, saved_scroll_y = empire_map_scroll_y;
    empire_map_scroll_x = 40;
    empire_map_scroll_y = 8;
    std::memset(&mouse_state, 0, sizeof mouse_state);
    mouse_state.x = 300;
    mouse_state.y = 200;
    mouse_state.left_released = 1;
    screen_handle_input();
    const TradeRoute &route = trade_routes[1];
    ASSERT_EQ(route.waypoint_count, 3);
    EXPECT_EQ(route.waypoints[2].x, 300 - 16 + 40);
    EXPECT_EQ(route.waypoints[2].y, 200 - 16 + 8);
    std::memset(&mouse_state, 0, sizeof mouse_state);
    empire_map_scroll_x = saved_scroll_x;
    empire_map_scroll_y = saved_scroll_y;
    editor_mode = 0;
}

// A click on the map in place mode used to place two objects, one on the press and one on the release.
TEST_F(EmpireEditorTest, AClickInPlaceModePlacesOneObject)
{
    editor_mode = 1;
    empire_editor_mode = EMPIRE_EDIT_PLACE;
    empire_editor_picked_kind = EMPIRE_OBJECT_BOX;
    std::memset(&mouse_state, 0, sizeof mouse_state);
    mouse_state.x = 300;
    mouse_state.y = 200;
    mouse_state.left_held = 1;
    mouse_state.left_pressed = 1;
    screen_handle_input();
    mouse_state.left_pressed = 0;
    mouse_state.left_held = 0;
    mouse_state.left_released = 1;
    screen_handle_input();
    EXPECT_EQ(empire_objects[0].in_use, 1);
    EXPECT_EQ(empire_objects[1].in_use, 0) << "one click, one object";
    std::memset(&mouse_state, 0, sizeof mouse_state);
    editor_mode = 0;
}

// In edit mode a press on the map used to place a new object of the last kind: a held left button drags
// the picked object instead, and places nothing.
TEST_F(EmpireEditorTest, EditModeDragsThePickedObjectAndPlacesNothing)
{
    editor_mode = 1;
    ASSERT_EQ(empire_editor_place_at(200, 300, EMPIRE_OBJECT_BOX), 0);
    empire_editor_mode = EMPIRE_EDIT_OBJECT;
    empire_editor_picked_slot = 0;
    empire_editor_picked_kind = EMPIRE_OBJECT_BOX;
    empire_saved = 1;
    const int32_t saved_scroll_x = empire_map_scroll_x, saved_scroll_y = empire_map_scroll_y;
    empire_map_scroll_x = 0;
    empire_map_scroll_y = 0;
    std::memset(&mouse_state, 0, sizeof mouse_state);
    mouse_state.x = 316;
    mouse_state.y = 216;
    mouse_state.left_held = 1;
    mouse_state.left_pressed = 1;
    screen_handle_input();
    mouse_state.left_pressed = 0;
    mouse_state.x = 416;
    screen_handle_input();
    EXPECT_EQ(empire_objects[1].in_use, 0) << "nothing placed";
    EXPECT_EQ(empire_objects[0].x, 400 - 45) << "centred under the mouse, in map coordinates";
    EXPECT_EQ(empire_objects[0].y, 200 - 10);
    EXPECT_EQ(empire_objects[0].edit_timer, 10);
    EXPECT_EQ(empire_saved, 0);
    std::memset(&mouse_state, 0, sizeof mouse_state);
    empire_map_scroll_x = saved_scroll_x;
    empire_map_scroll_y = saved_scroll_y;
    editor_mode = 0;
}

// The city fields of the edited object: the fixture's empire is the own city, a trading partner and the
// city being edited (slot 2).
class EmpireEditorFieldsTest : public EmpireEditorTest
{
  protected:
    void SetUp() override
    {
        EmpireEditorTest::SetUp();
        editor_mode = 1;
        empire_editor_mode = EMPIRE_EDIT_OBJECT;
        empire_editor_picked_slot = 2;
        empire_editor_picked_kind = EMPIRE_OBJECT_CITY;
        editor_notice_caption = 0;
    }
    void TearDown() override
    {
        editor_mode = 0;
        EmpireEditorTest::TearDown();
    }
    static void empire(std::initializer_list<uint8_t> own, std::initializer_list<uint8_t> partner,
                       std::initializer_list<uint8_t> edited = {},
                       std::initializer_list<uint8_t> edited_buys = {})
    {
        empire_objects[0] = empire_city(EMPIRE_ROLE_OWN, 0, own);
        empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING, 1, partner);
        empire_objects[2] = empire_city(EMPIRE_ROLE_TRADING, 2, edited, edited_buys);
        for (int32_t i = 0; i < 3; i++)
            empire_objects[i].in_use = 2;
    }
    // Opens the slot's list as its button does; the values it offers.
    static std::vector<int32_t> slot_list(int32_t slot)
    {
        current_screen_id = 21;
        button_param1 = slot;
        empire_editor_city_table[slot].left_callback();
        return {select_list_values, select_list_values + select_list_count};
    }
    // Opens the slot's list and picks the value in it; false when the list does not offer it.
    static bool pick(int32_t slot, int32_t value)
    {
        const std::vector<int32_t> offered = slot_list(slot);
        for (size_t entry = 0; entry < offered.size(); entry++) {
            if (offered[entry] != value)
                continue;
            button_param1 = static_cast<int32_t>(entry);
            select_list_pick();
            return true;
        }
        return false;
    }
    // Presses the field's button, types the digits on the pad and confirms.
    static void type(const GenericButton &button, int32_t param, const std::string &digits)
    {
        current_screen_id = 21;
        button_param1 = param;
        button.left_callback();
        for (char d : digits) {
            button_param1 = d - '0';
            numeric_entry_digit();
        }
        numeric_entry_ok();
    }
};

// A food picked into a slot is refused only when the empire already offers four and the food cannot be
// had elsewhere; the slot's own old food does not count against it.
TEST_F(EmpireEditorFieldsTest, TheGoodsListRefusesAFifthFoodThatCannotBeHad)
{
    struct Case {
        const char *name;
        std::vector<uint8_t> own, partner;
        int32_t object, slot, value;
        int32_t stored; // the slot afterwards
        int32_t notice; // 0 none
    };
    const Case cases[] = {
        {"a fifth food is refused", {1, 2, 3}, {4}, 2, 0, 5, 0, 69},
        {"replacing one of the four", {1, 2, 3}, {4}, 1, 0, 5, 5, 0},
        {"a food offered elsewhere", {1, 2, 3}, {4}, 2, 0, 3, 3, 0},
        {"three foods leave room", {1, 2}, {4}, 2, 0, 5, 5, 0},
        {"a good is stored as picked", {1, 2, 3}, {4}, 2, 0, 20, 20, 0},
        {"bought food is held to the rule too", {1, 2, 3}, {4}, 2, EMPIRE_OBJECT_SELLS, 6, 0, 69},
        {"meat without straw", {3}, {4, 5, 6}, 2, 0, 2, 0, 70},
        {"game, the last of the foods, is refused as a fifth", {1, 2, 3}, {4}, 2, 0, 8, 0, 69},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        empire({}, {});
        for (size_t k = 0; k < c.own.size(); k++)
            empire_objects[0].sells[k] = c.own[k];
        for (size_t k = 0; k < c.partner.size(); k++)
            empire_objects[1].sells[k] = c.partner[k];
        empire_editor_picked_slot = c.object;
        editor_notice_caption = 0;
        ASSERT_TRUE(pick(c.slot, c.value));
        const EmpireObject &o = empire_objects[c.object];
        const int32_t stored =
            c.slot < EMPIRE_OBJECT_SELLS ? o.sells[c.slot] : o.buys[c.slot - EMPIRE_OBJECT_SELLS];
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(editor_notice_caption, c.notice);
        EXPECT_EQ(current_screen_id, c.notice ? 71 : 21) << "a refusal stays on its notice";
    }
}

TEST_F(EmpireEditorFieldsTest, TheGoodsListOffersWhatTheListLacks)
{
    empire({}, {}, {13, 20}, {11});
    const std::vector<int32_t> sold = slot_list(2);
    EXPECT_EQ(sold.front(), 0) << "the first entry empties the slot";
    EXPECT_EQ(std::count(sold.begin(), sold.end(), 13), 0);
    EXPECT_EQ(std::count(sold.begin(), sold.end(), 20), 0);
    EXPECT_EQ(std::count(sold.begin(), sold.end(), 27), 0) << "never sold";
    EXPECT_EQ(std::count(sold.begin(), sold.end(), 11), 1) << "bought, not sold";
    EXPECT_EQ(current_screen_id, 72);
    const std::vector<int32_t> bought = slot_list(EMPIRE_OBJECT_SELLS + 1);
    EXPECT_EQ(std::count(bought.begin(), bought.end(), 11), 0);
    EXPECT_EQ(std::count(bought.begin(), bought.end(), 27), 1);
    ASSERT_TRUE(pick(1, 0));
    EXPECT_EQ(empire_objects[2].sells[1], 0);
}

// The pad hands over up to five digits: each field takes only its own range, and a refused number
// changes nothing (a cost past 32767 would wrap to a negative price, a route past 19 past the quota rows).
TEST_F(EmpireEditorFieldsTest, NumbersTypedOnThePadAreRangeCheckedBeforeTheyAreStored)
{
    empire({}, {});
    empire_objects[3].kind = EMPIRE_OBJECT_NUMBERS;
    empire_objects[3].in_use = 2;
    struct Case {
        const char *name;
        int32_t object; // picked
        const GenericButton *button;
        int32_t param;
        const char *digits;
        int32_t stored;
    };
    const Case cases[] = {
        {"route 19", 2, &empire_editor_city_buttons[3], 0, "19", 19},
        {"route 0", 2, &empire_editor_city_buttons[3], 0, "0", 0},
        {"route 20", 2, &empire_editor_city_buttons[3], 0, "20", 7},
        {"cost 32767", 2, &empire_editor_city_buttons[4], 0, "32767", 32767},
        {"cost 40000", 2, &empire_editor_city_buttons[4], 0, "40000", 7},
        {"first of a pair 255", 3, &empire_editor_kind3_buttons[0], 0, "255", 255},
        {"first of a pair 256", 3, &empire_editor_kind3_buttons[0], 0, "256", 7},
        {"second of a pair", 3, &empire_editor_kind3_buttons[1], 1, "9", 9},
        {"scenario empire 40", 2, &empire_editor_mode4_buttons[1], 0, "40", 40},
        {"scenario empire 41", 2, &empire_editor_mode4_buttons[1], 0, "41", 7},
        {"scenario empire 0", 2, &empire_editor_mode4_buttons[1], 0, "0", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmpireObject &o = empire_objects[c.object];
        o.route_id = 7;
        o.route_cost = 7;
        o.editor_value_1 = o.editor_value_2 = 7;
        scenario_record.empire_id = 6;
        empire_editor_picked_slot = c.object;
        empire_saved = 1;
        type(*c.button, c.param, c.digits);
        const int32_t stored = c.button == &empire_editor_city_buttons[3]    ? o.route_id
                               : c.button == &empire_editor_city_buttons[4]  ? o.route_cost
                               : c.button == &empire_editor_mode4_buttons[1] ? scenario_record.empire_id + 1
                               : c.param                                     ? o.editor_value_2
                                                                             : o.editor_value_1;
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(current_screen_id, 21);
        if (c.button != &empire_editor_mode4_buttons[1]) {
            EXPECT_EQ(empire_saved, c.stored == 7 ? 1 : 0) << "only a stored number is an edit";
        }
    }
}

TEST_F(EmpireEditorFieldsTest, CityFieldEditsMarkTheCityAndReachTheTradeTable)
{
    empire({1}, {4}, {13, 20}, {11});
    trade_city_table_build();
    // The role from its list: the city is marked as just edited and the trade table follows.
    current_screen_id = 21;
    empire_editor_city_buttons[0].left_callback();
    ASSERT_EQ(current_screen_id, 15);
    button_param1 = EMPIRE_ROLE_NOT_TRADING;
    select_list_pick();
    EXPECT_EQ(empire_objects[2].role, EMPIRE_ROLE_NOT_TRADING);
    EXPECT_EQ(empire_objects[2].edit_timer, 10);
    EXPECT_EQ(empire_saved, 0);
    EXPECT_EQ(trade_cities[3].role, EMPIRE_ROLE_NOT_TRADING);
    // The name from the 52 names.
    empire_editor_city_buttons[1].left_callback();
    EXPECT_EQ(select_list_count, 52);
    button_param1 = 12;
    select_list_pick();
    EXPECT_EQ(empire_objects[2].subkind, 12);
    // The label side cycles through its four places.
    for (int32_t expected : {1, 2, 3, 0}) {
        empire_editor_city_buttons[2].left_callback();
        EXPECT_EQ(empire_objects[2].attribute, expected);
    }
    // Trade levels (screen 36): one row per good sold or bought, in resource order, each cycling 0..3.
    empire_editor_city_buttons[5].left_callback();
    EXPECT_EQ(current_screen_id, 36);
    for (int32_t expected : {1, 2, 3, 0}) {
        button_param1 = 1; // the second row: pottery
        empire_trade_level_cycle();
        EXPECT_EQ(empire_object_trade_level(2, 13), expected);
    }
    button_param1 = 2;
    empire_trade_level_cycle();
    EXPECT_EQ(empire_object_trade_level(2, 20), 1);
    button_param1 = 3; // past the goods listed
    empire_trade_level_cycle();
    for (int32_t r = 1; r <= 30; r++)
        if (r != 20) {
            EXPECT_EQ(empire_object_trade_level(2, r), 0) << r;
        }
}

// The mouse on a goods slot of the edited city names the resource in it; luxury goods by the edited
// city's luxury kind.
TEST_F(EmpireEditorFieldsTest, TheGoodsSlotUnderTheMouseNamesItsResource)
{
    empire({1}, {2}, {RESOURCE_LUXURY_GOODS, 5}, {12});
    empire_objects[2].subkind = 46; // luxury code 47: the eighth kind
    const int32_t ox = 223;
    const int32_t oy = display_state.height - 114;
    const GenericButton *slots = empire_editor_city_table;
    struct Case {
        const char *what;
        int32_t x, y, resource;
    };
    const Case cases[] = {
        {"first sold slot", ox + slots[0].x1, oy + slots[0].y1, RESOURCE_LUXURY_GOODS},
        {"second sold slot, its far corner", ox + slots[1].x1 + 26, oy + slots[1].y1 + 26, 5},
        {"an empty sold slot", ox + slots[3].x1 + 5, oy + slots[3].y1 + 5, 0},
        {"first bought slot", ox + slots[14].x1 + 5, oy + slots[14].y1 + 5, 12},
        {"beside the slots", ox + 100, oy + 20, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(empire_editor_resource_at(c.x, c.y), c.resource);
    }
    current_screen_id = 21;
    EXPECT_EQ(tooltip_resource_entry(RESOURCE_LUXURY_GOODS), 37);
    empire_editor_mode = EMPIRE_EDIT_PLACE;
    EXPECT_EQ(empire_editor_resource_at(ox + slots[0].x1, oy + slots[0].y1), 0)
        << "only while a city is edited";
}

} // namespace
