// The military advisor's rules: which legions may be marked for which request, what the dispatch button
// sends or asks, and the rows of units away at a battle.
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "figure/legion_soldier.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/trade_route.h"
#include "scenario/requests.h"
#include "screens/advisor_military.h"
#include "tests/screens/advisor_state_fixture.h"
#include "tests/support/scenario_event_push.h"
#include "tests/support/test_legion.h"

namespace
{

// Places in the trade route table that the fixture fills with one route of each kind. A request
// names only a route, and the route's kind decides whether troops go by land or by sea.
constexpr int32_t LAND_ROUTE = 2, SEA_ROUTE = 3;

class MilitaryAdvisor : public AdvisorStateTest
{
  protected:
    // The routes, figures and formations are globals shared with other tests. Both stores are
    // cleared here so that the first legion a test makes answers to row 1.
    void SetUp() override
    {
        AdvisorStateTest::SetUp();
        figures_clear_all();
        formations_clear_all();
        trade_routes[LAND_ROUTE].kind = TRADE_ROUTE_KIND_LAND;
        trade_routes[SEA_ROUTE].kind = TRADE_ROUTE_KIND_SEA;
        advisor_panel_stage = 6;
        // Starts off because drawing the page is what turns it on; a test that wants to dispatch
        // must draw first.
        dispatch_enabled = 0;
        confirm_popup_message = -1;
    }
    // Undoes the own changes first and the base fixture's last, the reverse of SetUp, so later
    // tests find empty routes and no legions.
    void TearDown() override
    {
        trade_routes[LAND_ROUTE] = TradeRoute{};
        trade_routes[SEA_ROUTE] = TradeRoute{};
        figures_clear_all();
        formations_clear_all();
        AdvisorStateTest::TearDown();
    }
    static ScenarioEvent &troop_request(int16_t route)
    {
        ScenarioEvent &e = scenario_event_push(EVENT_REQUEST);
        e.kind = 2;
        e.item = {EVENT_ITEM_TROOPS, EVENT_ITEM_TROOPS, -1, -1};
        e.amount = {10, 10, -1, -1};
        e.route = {route, route, -1, -1};
        e.active = 1;
        e.state = REQUEST_WAITING;
        return e;
    }
    // A legion of four soldiers, on land or aboard a transport.
    static Formation &legion(bool aboard)
    {
        const int32_t id =
            test_legion(FIG_LEG_AUX, 4, 0, aboard ? LEGION_ACTION_ABOARD : LEGION_ACTION_AT_FORT, 20, 20);
        // The mark that the tests watch is cleared by hand, so it does not matter how the helper
        // leaves it.
        formation_array[id].empire_service = 0;
        return formation_array[id];
    }
    static void press(void (*callback)(), int32_t row)
    {
        button_param1 = row;
        callback();
    }
};

// Each kind of legion meets a request of its own kind, one of the other kind and none at all. Only
// the matching kind sets the mark without a popup; the three refusals each have their own message.
TEST_F(MilitaryAdvisor, ALegionIsMarkedOnlyForARequestOnItsOwnWay)
{
    struct Case {
        const char *name;
        bool aboard;
        int16_t request_route; // -1 none
        int32_t popup;         // -1 none
        uint8_t marked;
    };
    const Case cases[] = {
        {"no request", false, -1, 40, 0},
        {"on land, a sea request", false, SEA_ROUTE, 36, 0},
        {"on land, a land request", false, LAND_ROUTE, -1, 1},
        {"aboard, a land request", true, LAND_ROUTE, 38, 0},
        {"aboard, a sea request", true, SEA_ROUTE, -1, 1},
        {"aboard, no request", true, -1, 40, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's legion and request must go, or row 1 could still mean the old legion
        // and an old request could allow a mark in the cases without one.
        figures_clear_all();
        formations_clear_all();
        scenario_event_list_reset();
        confirm_popup_message = -1;
        if (c.request_route >= 0)
            troop_request(c.request_route);
        Formation &f = legion(c.aboard);
        press(legion_help_toggle, 1);
        EXPECT_EQ(confirm_popup_message, c.popup);
        EXPECT_EQ(f.empire_service, c.marked);
        // The toggle changes only the legion. The button's state is worked out from the marks when
        // the list is drawn, so the draw has to come between the two checks.
        advisor_legions_draw();
        EXPECT_EQ(dispatch_enabled, c.marked) << "the dispatch button works only with a marked unit";
    }
}

// The same marked legion goes through three attempts: before the page is drawn, with two matching
// requests, and with one. It must stay at home and marked until the last of them.
TEST_F(MilitaryAdvisor, DispatchSendsTheMarkedToTheOnlyRequestOrAsksWhichOne)
{
    troop_request(LAND_ROUTE);
    Formation &f = legion(false);
    press(legion_help_toggle, 1);
    ASSERT_EQ(f.empire_service, 1);

    troops_dispatch();
    // The value -1 means at no battle. It cannot be 0, because 0 is the first event and a real
    // destination, as the end of this test shows.
    EXPECT_EQ(f.distant_battle, -1) << "nothing while the page has not enabled the button";
    advisor_legions_draw();
    ASSERT_EQ(dispatch_enabled, 1);

    // Two land requests: the player chooses on the kingdom page.
    troop_request(LAND_ROUTE);
    // Choosing between requests happens on the kingdom page, so that advisor is made available for
    // the switch to it.
    advisor_available_flags[ADVISOR_KINGDOM] = 1;
    troops_dispatch();
    EXPECT_EQ(advisor_current, ADVISOR_KINGDOM);
    EXPECT_EQ(confirm_popup_message, 102);
    EXPECT_EQ(f.distant_battle, -1);
    EXPECT_EQ(scenario_event_list.events[0].state, REQUEST_WAITING);

    // One land request left open: it is fulfilled and the legion leaves for its battle.
    scenario_event_list.events[1].active = 0;
    // The mark set at the start still counts, so no new click on the row is needed. The legion's
    // battle becomes 0, the index of the one request still active.
    troops_dispatch();
    EXPECT_NE(scenario_event_list.events[0].state, REQUEST_WAITING);
    EXPECT_EQ(f.distant_battle, 0);
}

// The legion is sent off by writing its fields directly, and a matching request is open, so the
// mark is refused because the legion is away and not for lack of a request.
TEST_F(MilitaryAdvisor, RowsOfALegionAwayDoNothing)
{
    troop_request(LAND_ROUTE);
    Formation &f = legion(false);
    f.distant_battle = 0;
    f.at_rest = 0;
    press(legion_help_toggle, 1);
    EXPECT_EQ(f.empire_service, 0);
    press(legion_return, 1);
    EXPECT_EQ(f.at_rest, 0);
    // Going to a legion would leave the advisor screen, so an unchanged screen id shows that the
    // press was ignored.
    current_screen_id = ADVISOR_SCREEN;
    press(legion_go_to, 1);
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
    // A row without a legion is ignored like that of one away. The check after it covers all four
    // presses: none of them may open a popup.
    press(legion_help_toggle, 2); // no second legion
    EXPECT_EQ(confirm_popup_message, -1);
}

} // namespace
