// The ship pages' rules: the condition texts of both pages, which order button shows pressed or all
// greyed, and the orders refused for a ship in repair, an undamaged ship, a paused game or a ship at home.
#include "app/screen_dispatch.h"
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_pages.h"
#include "buildinginfo/order_keys.h"
#include "figure/figure_ship.h"
#include "figure/military_orders.h"
#include "figure/player_ships.h"
#include "gfx/button_params.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/settings_record.h"
#include "tests/support/river_world.h"

#include <gtest/gtest.h>

namespace
{

// Checks the order logic behind the transport and warship pages against a small river world
// holding one ship. Each test builds its ship with the fixture's helper, calls a page function or
// button handler directly, then reads the result from its return value or from the figure's action
// state and the current screen. The handlers take no arguments, so their input travels through
// globals: the building info context, the button parameter, the pause flag and the screen id.
// Table tests rebuild the world between rows so that no row sees the state left by another.
class ShipPages : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        river_world_new(0, false);
        current_screen_id = 9;
        settings_record.paused = 0;
    }
    void TearDown() override
    {
        figures_clear_all();
        // Cleared along with the figures, so that no tile still carries a figure id from the
        // previous row.
        std::memset(figure_grid, 0, sizeof figure_grid);
        current_screen_id = 0;
        settings_record.paused = 0;
        building_info = BuildingInfoContext{};
    }
    // Returns the figure id of a new ship whose home is a freshly placed wharf. The maximum is
    // 100, so hull reads directly as a percentage.
    int32_t ship(int32_t type, int32_t hull, uint8_t action)
    {
        const int32_t wharf = river_building(BUILD_WARSHIP_WHARF, RIVER_WEST, 4, 2);
        const int32_t id = figure_create(1, type, 22, 30, 0);
        Figure &f = figure_array[id];
        f.home_building = static_cast<int16_t>(wharf);
        f.damage_capacity_max = 100;
        f.damage_capacity = hull;
        f.action_state = action;
        f.order_target = -1;
        // Both ids name the same figure, so either page's functions find it whatever its type.
        building_info.transport_id = building_info.warship_id = id;
        return id;
    }
};

TEST_F(ShipPages, ConditionTextsOfTheTwoPages)
{
    struct Case {
        int32_t hull;
        int32_t transport_text, warship_text;
    };
    // The rows sit on the edges where the pages differ: at 15 the transport reads text 7 and the
    // warship 8, while at 16 both read 7.
    const Case cases[] = {{0, 8, 8}, {10, 7, 8}, {15, 7, 8}, {16, 7, 7}, {50, 6, 6}, {91, 3, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hull);
        const int32_t id = ship(FIG_WARSHIP, c.hull, 23);
        EXPECT_EQ(transport_condition_text(c.hull), c.transport_text);
        EXPECT_EQ(ship_condition_text(id), c.warship_text);
        // The framework runs its own teardown after the last row, so each manual teardown must be
        // followed by a setup.
        TearDown();
        SetUp();
    }
}

TEST_F(ShipPages, PressedButtonsAndGreyedPages)
{
    struct Case {
        const char *name;
        int32_t type, hull;
        uint8_t action;
        int32_t hovered, pressed;
    };
    // Hovered counts buttons from 1, with 0 for none, while pressed counts from 0, with -1 for a
    // greyed page. Hovering 4 on a transport at 60 therefore gives 3, but at 100 the hover is
    // ignored and its hold action gives 0.
    const Case cases[] = {
        {"transport to the yard at 10 %: all greyed", FIG_TRANSPORT, 10, TRANSPORT_ACTION_TO_SHIPYARD, 0, -1},
        {"transport picking up", FIG_TRANSPORT, 80, TRANSPORT_ACTION_PICK_UP, 0, 2},
        {"undamaged transport: repair hovered shows its action", FIG_TRANSPORT, 100, TRANSPORT_ACTION_HOLD, 4,
         0},
        {"damaged transport: repair hovered", FIG_TRANSPORT, 60, TRANSPORT_ACTION_HOLD, 4, 3},
        {"warship in the yard at 10 %: all greyed", FIG_WARSHIP, 10, SHIP_ACTION_AWAITING_REPAIR, 2, -1},
        {"warship guarding", FIG_WARSHIP, 100, WARSHIP_ACTION_GUARD, 0, 1},
        {"warship seeking, hold hovered", FIG_WARSHIP, 100, WARSHIP_ACTION_SEEK, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = ship(c.type, c.hull, c.action);
        const int32_t pressed = c.type == FIG_TRANSPORT ? transport_pressed_button(id, c.hovered)
                                                        : warship_pressed_button(id, c.hovered);
        EXPECT_EQ(pressed, c.pressed);
        TearDown();
        SetUp();
    }
}

TEST_F(ShipPages, OrdersAndTheirRefusals)
{
    struct Case {
        const char *name;
        int32_t type, hull;
        uint8_t action;
        bool paused;
        int32_t param;
        uint8_t action_after;
        int32_t screen_after;
    };
    // A refused order must leave both the action and screen 9 as they were. Those rows start in an
    // action other than the one ordered, so an order wrongly carried out would show.
    const Case cases[] = {
        {"transport hold", FIG_TRANSPORT, 100, TRANSPORT_ACTION_IN_PORT, false, 0, TRANSPORT_ACTION_HOLD, 31},
        {"transport pick-up", FIG_TRANSPORT, 100, TRANSPORT_ACTION_IN_PORT, false, 2,
         TRANSPORT_ACTION_PICK_UP, 31},
        {"transport repair when undamaged", FIG_TRANSPORT, 100, TRANSPORT_ACTION_IN_PORT, false, 3,
         TRANSPORT_ACTION_IN_PORT, 9},
        {"transport order while paused", FIG_TRANSPORT, 100, TRANSPORT_ACTION_IN_PORT, true, 0,
         TRANSPORT_ACTION_IN_PORT, 9},
        {"transport at 10 % on its repair trip", FIG_TRANSPORT, 10, TRANSPORT_ACTION_TO_SHIPYARD, false, 0,
         TRANSPORT_ACTION_TO_SHIPYARD, 9},
        {"warship seek", FIG_WARSHIP, 100, WARSHIP_ACTION_GUARD, false, 2, WARSHIP_ACTION_SEEK, 1},
        {"warship guard", FIG_WARSHIP, 100, WARSHIP_ACTION_SEEK, false, 1, WARSHIP_ACTION_GUARD, 32},
        {"warship order while paused", FIG_WARSHIP, 100, WARSHIP_ACTION_GUARD, true, 2, WARSHIP_ACTION_GUARD,
         9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = ship(c.type, c.hull, c.action);
        // Set after the ship is built, since setup always starts unpaused.
        settings_record.paused = c.paused ? 1 : 0;
        // Teardown does not reset this global, so every row has to write it before calling a
        // handler.
        button_param1 = c.param;
        if (c.type == FIG_TRANSPORT)
            transport_order_button();
        else
            warship_order_button();
        EXPECT_EQ(figure_array[id].action_state, c.action_after);
        EXPECT_EQ(current_screen_id, c.screen_after);
        TearDown();
        SetUp();
    }
}

// A transport at its home berth ignores the return-home order, not even closing the window.
TEST_F(ShipPages, ReturnHomeOfAShipAtHomeDoesNothing)
{
    const int32_t id = ship(FIG_TRANSPORT, 100, TRANSPORT_ACTION_IN_PORT);
    Building &home = building_get(figure_array[id].home_building);
    // Being at home is decided by the berth holding this ship's id, not by the in-port action,
    // which stays the same for both calls below.
    home.ship_at_berth = static_cast<int16_t>(id);
    button_param1 = 4;
    transport_return_home_button();
    EXPECT_EQ(current_screen_id, 9);
    EXPECT_EQ(figure_array[id].action_state, TRANSPORT_ACTION_IN_PORT);
    // Emptying the berth is the only change before the second call, which now sets the ship
    // sailing and leaves screen 9 for screen 1.
    home.ship_at_berth = 0;
    transport_return_home_button();
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(figure_array[id].action_state, TRANSPORT_ACTION_SAILING);
}

} // namespace
