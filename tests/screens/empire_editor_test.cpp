// The empire editor: routes chosen by the number typed on the pad, new and deleted routes, objects placed,
// picked and deleted, and the unsaved mark.
#include "app/mouse.h"
#include "app/screen_dispatch.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "map/construction_state.h"
#include "records/empire.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "screens/dialogs.h"
#include "screens/empire_editor.h"
#include "screens/empire_map.h"
#include "screens/empire_screens.h"
#include "screens/numeric_entry.h"
#include "tests/screens/advisor_state_fixture.h"

#include <cstring>
#include <string>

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

} // namespace
