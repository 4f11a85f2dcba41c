// The empire map: which object a click picks, and opening a trade route to the chosen partner.
#include "app/screen_dispatch.h"
#include "gfx/confirm_popup.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "screens/empire_map.h"
#include "screens/empire_screens.h"
#include "tests/screens/advisor_state_fixture.h"

#include <cstring>

namespace
{

class EmpireMapTest : public AdvisorStateTest
{
  protected:
    void SetUp() override
    {
        AdvisorStateTest::SetUp();
        std::memset(empire_objects, 0, sizeof empire_objects);
        std::memset(trade_cities, 0, sizeof trade_cities);
        TradeCity &t = trade_cities[1];
        t.in_use = 1;
        t.role = EMPIRE_ROLE_UNIQUE_TRADING;
        t.route_id = 3;
        t.route_cost = 800;
        empire_selected_object = 1;
        empire_selected_trade_city = 1;
        current_screen_id = 20;
        confirm_popup_message = -1;
        confirm_popup_callback = nullptr;
    }

    void TearDown() override
    {
        std::memset(empire_objects, 0, sizeof empire_objects);
        std::memset(trade_cities, 0, sizeof trade_cities);
        empire_map_selection_clear();
        AdvisorStateTest::TearDown();
    }

    static void place(int32_t i, int16_t x, int16_t y, uint16_t width)
    {
        EmpireObject &o = empire_objects[i];
        o.in_use = 1;
        o.kind = EMPIRE_OBJECT_CITY;
        o.x = x;
        o.y = y;
        o.width = width;
        o.height = 20;
    }
};

TEST_F(EmpireMapTest, AClickPicksTheNearestObjectWithinThirtyPixels)
{
    place(0, 100, 100, 20); // centre (110, 110)
    place(1, 130, 100, 20); // centre (140, 110)
    place(2, 300, 300, 80); // centre (340, 310), its grown rectangle reaches 48 pixels sideways
    struct Case {
        const char *what;
        int32_t x, y, picked;
    };
    const Case cases[] = {
        {"on the first", 110, 110, 1},
        {"in both rectangles, nearer the second by the larger axis", 126, 112, 2},
        {"half way: the earlier object wins the tie", 125, 110, 1},
        {"on the grown rectangle's last row, 17 away", 110, 127, 1},
        {"just below the grown rectangle", 110, 128, 0},
        {"in a wide object's grown rectangle, 29 away", 369, 310, 3},
        {"in a wide object's grown rectangle but 31 away", 371, 310, 0},
        {"nowhere near", 600, 600, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(empire_map_object_at(c.x, c.y), c.picked);
    }
}

TEST_F(EmpireMapTest, OpeningARouteIsRefusedAtMinusFiveThousandAndAskedOtherwise)
{
    struct Case {
        const char *what;
        int32_t treasury;
        uint8_t route_id, open, role;
        int32_t message; // -1: no popup
        bool asks;
    };
    const Case cases[] = {
        {"funds at the floor", -5000, 3, 0, EMPIRE_ROLE_UNIQUE_TRADING, 119, false},
        {"deep in debt", -20000, 3, 0, EMPIRE_ROLE_UNIQUE_TRADING, 119, false},
        {"one above the floor: asked (by land)", -4999, 3, 0, EMPIRE_ROLE_UNIQUE_TRADING, 4, true},
        {"route by sea", 1000, 4, 0, EMPIRE_ROLE_TRADING, 2, true},
        {"already open", 1000, 3, 1, EMPIRE_ROLE_UNIQUE_TRADING, -1, false},
        {"not a partner", 1000, 3, 0, EMPIRE_ROLE_NOT_TRADING, -1, false},
        {"route number past the route table", 1000, 50, 0, EMPIRE_ROLE_UNIQUE_TRADING, -1, false},
        {"route number 255 from a damaged file", 1000, 255, 0, EMPIRE_ROLE_UNIQUE_TRADING, -1, false},
    };
    const uint8_t kind_3 = trade_routes[3].kind;
    const uint8_t kind_4 = trade_routes[4].kind;
    trade_routes[3].kind = TRADE_ROUTE_KIND_LAND;
    trade_routes[4].kind = TRADE_ROUTE_KIND_SEA;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        confirm_popup_message = -1;
        confirm_popup_callback = nullptr;
        city_current().treasury = c.treasury;
        TradeCity &t = trade_cities[1];
        t.route_id = c.route_id;
        t.route_open = c.open;
        t.role = c.role;
        trade_route_open_request();
        EXPECT_EQ(confirm_popup_message, c.message);
        EXPECT_EQ(confirm_popup_callback == trade_route_open_confirmed, c.asks);
        if (c.message >= 0) {
            EXPECT_EQ(confirm_popup_button_count, c.asks ? 2 : 0);
        }
        EXPECT_EQ(t.route_open, c.open) << "asking opens nothing";
        EXPECT_EQ(city_current().treasury, c.treasury);
    }
    trade_routes[3].kind = kind_3;
    trade_routes[4].kind = kind_4;
}

TEST_F(EmpireMapTest, AYesPaysTheCostOpensTheRouteAndShowsTheOpenedDialog)
{
    city_current().treasury = 1000;
    confirm_result = 0;
    trade_route_open_confirmed();
    EXPECT_EQ(trade_cities[1].route_open, 0) << "a no changes nothing";
    EXPECT_EQ(city_current().treasury, 1000);

    confirm_result = 1;
    trade_route_open_confirmed();
    EXPECT_EQ(trade_cities[1].route_open, 1);
    EXPECT_EQ(city_current().treasury, 200);
    EXPECT_EQ(popup_return_screen, 38);

    trade_route_open_confirmed();
    EXPECT_EQ(city_current().treasury, 200) << "an open route is not paid twice";
}

} // namespace
