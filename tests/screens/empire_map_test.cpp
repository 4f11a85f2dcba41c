// The empire map: which object a click picks, and opening a trade route to the chosen partner.
#include "app/screen_dispatch.h"
#include "gfx/confirm_popup.h"
#include "gfx/sprite_archive.h"
#include "map/construction_state.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "scenario/mission_start.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_routes.h"
#include "scenario/tutorial.h"
#include "screens/empire_editor.h"
#include "screens/empire_map.h"
#include "screens/empire_screens.h"
#include "screens/message_dialog.h"
#include "screens/tooltip.h"
#include "shell/mouse.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"
#include "tests/screens/advisor_state_fixture.h"

#include <cstring>

namespace
{

// Checks the empire map by calling its functions directly on hand-filled global tables and reading
// back the globals they change: the picked object, the popup request, the treasury, the marker
// list, the scroll. The base fixture holds zeroed objects and cities plus one partner whose route
// 3 is still closed and costs 800; the marker fixture adds a drawn route, a fixed date and
// scenario events. These tables outlive a test, so whatever a test or fixture alters outside the
// object and city tables it has to put back itself.
class EmpireMapTest : public AdvisorStateTest
{
  protected:
    // The base set-up runs first, then the tables are zeroed, so a slot counts as unused until a
    // test fills it.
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
        // Two ways of numbering meet here: the selected object is its slot plus one, with 0 for
        // none, so 1 means empire_objects[0]; the selected trade city is the plain index into
        // trade_cities.
        empire_selected_object = 1;
        empire_selected_trade_city = 1;
        // Screen 20 is the map in play; the editor's map is 21. Some lookups depend on this
        // number, so it is part of the input.
        current_screen_id = 20;
        // -1 stands for no popup requested, which lets a test tell silence from a message.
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

    // Fills a city slot with a fixed height of 20, so its centre is (x + width / 2, y + 10):
    // place(2, 300, 300, 80) is centred on (340, 310). The role is left alone, and is 0 after
    // SetUp unless the caller sets it.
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

// A pick has to pass two tests: the point lies in the object's rectangle grown by 8 pixels, and
// the larger of its two axis distances to the centre is within the limit. Among the objects that
// pass, the smallest distance wins and a tie goes to the lower slot. The result is the slot plus
// one, 0 for none.
TEST_F(EmpireMapTest, AClickPicksTheNearestObjectWithinThirtyPixels)
{
    place(0, 100, 100, 20); // centre (110, 110)
    place(1, 130, 100, 20); // centre (140, 110)
    place(2, 300, 300, 80); // centre (340, 310), its grown rectangle reaches 48 pixels sideways
    struct Case {
        const char *what;
        int32_t x, y, picked;
    };
    // At (126, 112) the first centre is 16 across and 2 down, so 16 away, and the second is 14
    // across, so 14 away: slot 1 is picked and 2 comes back. At (125, 110) both are 15 away and
    // slot 0 keeps it. The wide object's grown rectangle ends at x 387, so at 371 it is the
    // distance of 31 that rules it out.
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

// An object takes clicks eight pixels around its picture on every side and not one pixel more.
TEST_F(EmpireMapTest, AnObjectIsHitEightPixelsAroundItsPicture)
{
    place(0, 100, 100, 20); // the picture covers 100..119 both ways
    // The furthest of these points is 19 pixels from the centre (110, 110), well inside the
    // 30-pixel limit, so the rectangle alone decides. It grows from 100..119 to 92..127: 92 and
    // 127 hit, 91 and 128 miss.
    const struct {
        int32_t x, y, picked;
    } probes[] = {
        {92, 110, 1}, {91, 110, 0}, {127, 110, 1}, {128, 110, 0},
        {110, 92, 1}, {110, 91, 0}, {110, 127, 1}, {110, 128, 0},
    };
    for (const auto &p : probes)
        EXPECT_EQ(empire_map_object_at(p.x, p.y), p.picked) << p.x << "," << p.y;
}

// A request ends in one of three ways: nothing at all when the city is no partner, is already open
// or has a route number outside the table; a plain refusal, message 119, at a treasury of -5000 or
// less; otherwise a question, message 4 by land or 2 by sea. Funds need not cover the cost of 800:
// at -4999 the question still comes.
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
    // The route table is global and this fixture's TearDown does not touch it, so both kinds are
    // saved here and put back at the end. The checks in between are EXPECTs, which carry on after
    // a failure; an ASSERT would leave the function before the kinds are restored.
    const uint8_t kind_3 = trade_routes[3].kind;
    const uint8_t kind_4 = trade_routes[4].kind;
    trade_routes[3].kind = TRADE_ROUTE_KIND_LAND;
    trade_routes[4].kind = TRADE_ROUTE_KIND_SEA;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both are reset for each case, or a silent case would see the message and callback of the
        // one before it.
        confirm_popup_message = -1;
        confirm_popup_callback = nullptr;
        city_current().treasury = c.treasury;
        TradeCity &t = trade_cities[1];
        t.route_id = c.route_id;
        t.route_open = c.open;
        t.role = c.role;
        trade_route_open_request();
        EXPECT_EQ(confirm_popup_message, c.message);
        // The callback is what makes the popup a question: it is set when the player is asked and
        // stays null on a refusal.
        EXPECT_EQ(confirm_popup_callback == trade_route_open_confirmed, c.asks);
        // The button count says something about this case only when a popup was requested; the
        // silent cases would read an old count.
        if (c.message >= 0) {
            EXPECT_EQ(confirm_popup_button_count, c.asks ? 2 : 0);
        }
        EXPECT_EQ(t.route_open, c.open) << "asking opens nothing";
        EXPECT_EQ(city_current().treasury, c.treasury);
    }
    trade_routes[3].kind = kind_3;
    trade_routes[4].kind = kind_4;
}

// The confirmed step reads the answer from confirm_result, 0 for no and 1 for yes, and works on
// the selected trade city from SetUp. A yes takes its cost of 800 from the treasury: 1000 - 800 =
// 200.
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

    // The answer is still yes here, so the open route alone has to stop the payment; a second one
    // would leave 200 - 800 = -600.
    trade_route_open_confirmed();
    EXPECT_EQ(city_current().treasury, 200) << "an open route is not paid twice";
}

// Markers: route 5 runs from a partner at (100, 100) by a corner at (900, 100) to the player's city at
// (900, 900), one pixel a point (the corner sampled twice, so points past it fall a pixel short), so it
// takes 4 months; half way lies the corner.
class EmpireMarkerTest : public EmpireMapTest
{
  protected:
    // The one route slot the fixture redraws, and the default route of every event built below.
    // SetUp saves this slot and TearDown restores it, so a test that redraws another must save
    // that one itself.
    static constexpr int32_t ROUTE = 5;
    // The travel time that follows from the length of the route. Troops whose countdown equals it
    // have just set out, and an army starts marching this many months before it strikes.
    static constexpr int32_t MONTHS = 4;

    void SetUp() override
    {
        EmpireMapTest::SetUp();
        // The route, year and month have to be copied before anything below overwrites them.
        saved_route_ = trade_routes[ROUTE];
        saved_year_ = game_year;
        saved_month_ = game_month;
        // A fixed date, month 12 * 10 + 3 = 123 when counted through, lets the events be dated
        // backwards from it.
        game_year = 10;
        game_month = 3;
        empire_map_scroll_x = 0;
        empire_map_scroll_y = 0;
        // Position 890 with a size of 20 puts the centre on (900, 900), exactly on the player's
        // end of the route; the partner at 90 is centred on its other end, (100, 100).
        place(0, 890, 890, 20);
        empire_objects[0].role = EMPIRE_ROLE_OWN;
        place(1, 90, 90, 20);
        empire_objects[1].role = EMPIRE_ROLE_TRADING;
        TradeCity &t = trade_cities[2];
        t.in_use = 1;
        t.role = EMPIRE_ROLE_TRADING;
        t.route_id = ROUTE;
        // Here the object is named by its plain slot, not by slot plus one as in the selection.
        t.object_index = 1;
        route(false, TRADE_ROUTE_KIND_LAND);
        // Each marker group answers with its own number, so the picture tells which group was taken.
        for (size_t k = 0; k < std::size(groups_); k++) {
            saved_groups_[k] = sprite_group_table[groups_[k]];
            sprite_group_table[groups_[k]].first_image = groups_[k];
        }
    }

    // Undoes the set-up before the base TearDown runs. The marker list is emptied as well, since
    // its entries refer to events of this test.
    void TearDown() override
    {
        for (size_t k = 0; k < std::size(groups_); k++)
            sprite_group_table[groups_[k]] = saved_groups_[k];
        trade_routes[ROUTE] = saved_route_;
        // The path points are worked out from the waypoints, so restoring the route record is not
        // enough: without the rebuild, the slot would keep the path drawn for the test.
        trade_route_build_path(ROUTE);
        game_year = saved_year_;
        game_month = saved_month_;
        empire_marker_count = 0;
        EmpireMapTest::TearDown();
    }

    // The route from the partner to the player's city, or drawn the other way round.
    static void route(bool from_own_city, uint8_t kind)
    {
        TradeRoute &r = trade_routes[ROUTE];
        // The whole record is reset first, so nothing from an earlier drawing of the route stays
        // behind.
        r = TradeRoute{};
        r.step = 1;
        r.kind = kind;
        r.in_use = 1;
        const int16_t points[3][2] = {{100, 100}, {900, 100}, {900, 900}};
        r.waypoint_count = 3;
        for (int32_t k = 0; k < 3; k++) {
            // Drawn from the player's city the points are taken backwards: k = 0 takes points[2],
            // (900, 900), and k = 2 takes points[0], (100, 100).
            const int32_t from = from_own_city ? 2 - k : k;
            r.waypoints[k].x = points[from][0];
            r.waypoints[k].y = points[from][1];
        }
        // This has to come after the waypoints, the step and the kind are set, because the path is
        // built from the record as it stands.
        trade_route_build_path(ROUTE);
    }

    // An invasion announced `announced` months ago that strikes `duration` months after its announcement.
    static ScenarioEvent &invasion(int32_t i, int32_t announced, int32_t duration)
    {
        ScenarioEvent &e = event(i);
        e.type = EVENT_INVASION;
        e.army_route.value = ROUTE;
        // The date is counted in months so that going back over a new year needs no special case.
        // Announced 6 months ago gives 123 - 6 = 117, which is year 9, month 9; announced -1 gives
        // 124, a month still to come. The event stores its year relative to the scenario's start
        // year, hence the subtraction below.
        const int32_t at = 12 * game_year + game_month - announced;
        e.year.value = static_cast<int16_t>(at / 12 - scenario_record.start_year);
        e.month = static_cast<uint8_t>(at % 12);
        e.duration = static_cast<int16_t>(duration);
        // The event is returned by reference so that a test can spoil a single field of an
        // otherwise valid one.
        return e;
    }

    // A request for troops whose countdown is the months left of the journey under way, outwards
    // or homewards depending on the state. Active is set because a request that is not active gets
    // no marker.
    static ScenarioEvent &troops(int32_t i, int32_t state, int32_t countdown)
    {
        ScenarioEvent &e = event(i);
        e.type = EVENT_REQUEST;
        e.item.value = EVENT_ITEM_TROOPS;
        e.route.value = ROUTE;
        e.active = 1;
        e.state = static_cast<int16_t>(state);
        e.countdown = static_cast<int16_t>(countdown);
        return e;
    }

    static ScenarioEvent &event(int32_t i)
    {
        // The count only grows here. Asking for slot 5 of an empty list makes the count 6 but
        // resets slot 5 alone, so tests fill the slots from 0 upwards.
        if (scenario_event_list.count <= i)
            scenario_event_list.count = i + 1;
        ScenarioEvent &e = scenario_event_list.events[i];
        scenario_event_reset(e);
        // The id equals the slot, so the event number in a marker can be compared with the slot
        // directly.
        e.id = static_cast<int16_t>(i);
        return e;
    }

    static constexpr int32_t groups_[4] = {EMPIRE_ARMY_LAND_GROUP, EMPIRE_ARMY_SEA_GROUP,
                                           EMPIRE_TROOPS_LAND_GROUP, EMPIRE_TROOPS_SEA_GROUP};
    // One saved entry for each group above, in the same order; the two arrays must keep the same
    // length.
    SpriteGroupEntry saved_groups_[4] = {};
    TradeRoute saved_route_;
    int32_t saved_year_ = 0, saved_month_ = 0;
};

// With a march of 4 months and a strike after 8, an army waits at its own city until month 4 and
// is half way in month 6. Troops count down instead: 2 of 4 months left is half way. Three
// quarters from partner to player is path point 1200, which is 399 past the repeated corner, so y
// is 499. On the route drawn the other way that place is point 400, counted from y 900, so y is
// 500.
TEST_F(EmpireMarkerTest, ArmiesAndTroopsStandWhereTheirMonthsPutThemOnTheRoute)
{
    struct Case {
        const char *what;
        bool troops;        // else an invasion
        int32_t a, b;       // invasion: months since the announcement, duration; troops: state, countdown
        bool from_own_city; // the route is drawn from the player's city outwards
        uint8_t kind;
        bool marked;
        int32_t x, y, group, caption;
    };
    const int32_t army_land = EMPIRE_ARMY_LAND_GROUP, army_sea = EMPIRE_ARMY_SEA_GROUP;
    const int32_t troops_land = EMPIRE_TROOPS_LAND_GROUP, troops_sea = EMPIRE_TROOPS_SEA_GROUP;
    // clang-format off
    const Case cases[] = {
        {"army announced, not yet marching: at its own city", false, 0, 8, false, TRADE_ROUTE_KIND_LAND, true, 100, 100, army_land, 15},
        {"army half way", false, 6, 8, false, TRADE_ROUTE_KIND_LAND, true, 900, 100, army_land, 15},
        {"army in the month it strikes: at the player's city", false, 8, 8, false, TRADE_ROUTE_KIND_LAND, true, 900, 900, army_land, 15},
        {"army on a route drawn from the player's city", false, 0, 8, true, TRADE_ROUTE_KIND_LAND, true, 100, 100, army_land, 15},
        {"army one month from striking, drawn the other way", false, 7, 8, true, TRADE_ROUTE_KIND_LAND, true, 900, 500, army_land, 15},
        {"army by sea", false, 6, 8, false, TRADE_ROUTE_KIND_SEA, true, 900, 100, army_sea, 15},
        {"army not announced yet", false, -1, 8, false, TRADE_ROUTE_KIND_LAND, false, 0, 0, 0, -1},
        {"army past its strike", false, 9, 8, false, TRADE_ROUTE_KIND_LAND, false, 0, 0, 0, -1},
        {"troops setting out: at the player's city", true, REQUEST_TROOPS_AWAY, MONTHS, false, TRADE_ROUTE_KIND_LAND, true, 900, 900, troops_land, 16},
        {"troops half way out", true, REQUEST_TROOPS_AWAY, 2, false, TRADE_ROUTE_KIND_LAND, true, 900, 100, troops_land, 16},
        {"troops setting out on a route drawn from the player's city", true, REQUEST_TROOPS_AWAY, MONTHS, true, TRADE_ROUTE_KIND_LAND, true, 900, 900, troops_land, 16},
        {"troops by sea", true, REQUEST_TROOPS_AWAY, 2, false, TRADE_ROUTE_KIND_SEA, true, 900, 100, troops_sea, 16},
        {"troops who won, starting home", true, REQUEST_TROOPS_WON, MONTHS, false, TRADE_ROUTE_KIND_LAND, true, 100, 100, troops_land, 17},
        {"troops too late, nearly home", true, REQUEST_TROOPS_LATE, 1, false, TRADE_ROUTE_KIND_LAND, true, 900, 499, troops_land, 17},
        {"troops not sent yet", true, 0, 0, false, TRADE_ROUTE_KIND_LAND, false, 0, 0, 0, -1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty list, its route and its one event in place before the markers
        // are built, because the build reads all of them.
        scenario_event_list_reset();
        route(c.from_own_city, c.kind);
        if (c.troops)
            troops(0, c.a, c.b);
        else
            invasion(0, c.a, c.b);
        empire_markers_build();
        // An ASSERT, since the checks below read marker 0, which would be left over from an
        // earlier case if none had been listed.
        ASSERT_EQ(empire_marker_count, c.marked ? 1 : 0);
        EXPECT_EQ(empire_marker_caption(0), c.caption);
        if (!c.marked)
            continue;
        const EmpireMarker &m = empire_markers[0];
        EXPECT_EQ(m.event, 0);
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.y, c.y);
        EXPECT_EQ(m.image, c.group);
    }
}

// Seven events go in and two come out. Each of the first five is a valid event with one field
// changed, so that field alone accounts for the missing marker; events 5 and 6 are the same kinds
// left unchanged.
TEST_F(EmpireMarkerTest, OnlyTroopsOnAnOpenRequestAndAnnouncedArmiesOnARouteAreMarked)
{
    troops(0, REQUEST_TROOPS_AWAY, 2).item.value = 5; // goods travel unseen
    troops(1, REQUEST_TROOPS_AWAY, 2).active = 0;
    invasion(2, 1, 8).flags |= EVENT_LINKED_ONLY;
    invasion(3, 1, 8).army_route.value = 7; // a route with no waypoints
    // The route table ends at 49, so this number must be turned away before it is used as an
    // index.
    invasion(4, 1, 8).army_route.value = 50;
    invasion(5, 1, 8);
    troops(6, REQUEST_TROOPS_AWAY, 2);
    empire_markers_build();
    ASSERT_EQ(empire_marker_count, 2);
    EXPECT_EQ(empire_markers[0].event, 5) << "armies first";
    EXPECT_EQ(empire_markers[1].event, 6);
}

TEST_F(EmpireMarkerTest, NoMoreThanAHundredMarkersAreListed)
{
    // Every slot gets an army that would be marked on its own, so only the limit can hold the list
    // back. The markers kept are those of the lowest slots, as the last one shows.
    for (int32_t i = 0; i < SCENARIO_EVENT_MAX_COUNT; i++)
        invasion(i, 1, 8);
    empire_markers_build();
    EXPECT_EQ(empire_marker_count, EMPIRE_MARKER_MAX);
    EXPECT_EQ(empire_markers[EMPIRE_MARKER_MAX - 1].event, EMPIRE_MARKER_MAX - 1);
}

TEST_F(EmpireMarkerTest, AClickChoosesAMarkerOnlyWhenItIsNearerThanTheNearestObject)
{
    // The partner's picture covers (90..109, 90..109), centre (100, 100).
    empire_marker_count = 2;
    empire_markers[0] = {7, 120, 95, 10, 10, 0};  // centre (125, 100)
    empire_markers[1] = {8, 300, 300, 20, 20, 0}; // centre (310, 310)
    struct Case {
        const char *what;
        int32_t x, y;
        int32_t object, marker;
    };
    // At (114, 100) the city is 14 away and the marker 11, so the marker wins; at (112, 100) it is
    // 12 against 13 and the city keeps the click. Unlike an object, a marker needs no grown
    // rectangle: (330, 320) lies more than 8 pixels outside its picture and still counts at 20
    // away. A distance of exactly 30 is already too far.
    const Case cases[] = {
        {"on the city", 100, 100, 2, -1},
        {"nearer the marker than the city", 114, 100, 0, 0},
        {"as near the marker as the city: the city keeps it", 112, 100, 2, -1},
        {"a lone marker within 30", 330, 320, 0, 1},
        {"a lone marker 30 away", 340, 310, 0, -1},
        {"nothing near", 600, 400, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        mouse_state.x = c.x + 16; // the map starts 16 pixels in
        mouse_state.y = c.y + 16;
        empire_map_object_at_cursor();
        EXPECT_EQ(empire_selected_object, c.object);
        EXPECT_EQ(empire_hovered_marker, c.marker);
        // Choosing a marker drops the object and its trade city to 0. The lookup takes the plain
        // slot, hence the minus one.
        EXPECT_EQ(empire_selected_trade_city, c.object ? trade_city_find_by_object(c.object - 1) : 0);
    }
    empire_map_selection_clear();
    EXPECT_EQ(empire_hovered_marker, -1) << "a right press clears the marker too";
    // Only two markers are listed, so index 5 is past the end and must give -1 rather than the
    // caption of an old entry.
    empire_hovered_marker = 5;
    EXPECT_EQ(empire_marker_caption(empire_hovered_marker), -1)
        << "a marker gone since the click names nothing";
}

// The subkind is read from the selected object, slot 0 by the fixture's selection of 1. The kind
// and the entry do not run in step: kinds 0 and 1 share entry 33. Resources other than luxury
// goods return their own number.
TEST_F(EmpireMapTest, LuxuryGoodsAreNamedByThePartnersLuxuryKind)
{
    place(0, 100, 100, 20);
    struct Case {
        const char *what;
        int32_t screen;
        uint8_t subkind; // luxury code of the subkind in brackets
        int32_t resource, entry;
    };
    const Case cases[] = {
        {"another resource keeps its own name", 20, 2, 12, 12},
        {"code 33, kind 0", 20, 0, RESOURCE_LUXURY_GOODS, 33},
        {"code 35, kind 1", 20, 2, RESOURCE_LUXURY_GOODS, 33},
        {"code 37, kind 2", 20, 7, RESOURCE_LUXURY_GOODS, 35},
        {"code 47, kind 7", 20, 46, RESOURCE_LUXURY_GOODS, 37},
        {"the editor's goods dialog names them plainly", 78, 46, RESOURCE_LUXURY_GOODS, 33},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        current_screen_id = c.screen;
        empire_objects[0].subkind = c.subkind;
        EXPECT_EQ(tooltip_resource_entry(c.resource), c.entry);
    }
    empire_selected_object = 0;
    // The last case left screen 78, which gives 33 whatever the city; back on the map screen, the
    // 33 comes from having no selection.
    current_screen_id = 20;
    EXPECT_EQ(tooltip_resource_entry(RESOURCE_LUXURY_GOODS), 33) << "no city chosen";
}

TEST_F(EmpireMapTest, ThePanelIconsUnderTheMouseNameTheirResources)
{
    display_state.width = 800;
    display_state.height = 600;
    // The panel is 500 wide and centred, so its left edge is at 150 on a screen of 800.
    const int32_t x0 = (800 - 500) / 2;
    TradeCity &t = trade_cities[1];
    // The goods are flags indexed by resource number, so the panel lists them in resource order:
    // 5, 9, 19.
    t.sells[5] = t.sells[9] = t.sells[19] = 1;
    t.buys[3] = 1;
    const int32_t row = trade_quota_row(t.route_id);
    // Saved in the order 5, 9, 19, 3, which the restoring lines at the end have to follow.
    const int32_t saved[4] = {route_quotas[row][5], route_quotas[row][9], route_quotas[row][19],
                              route_quotas[row][3]};
    route_quotas[row][3] = 15;
    route_quotas[row][5] = 15;
    route_quotas[row][9] = 0; // no quota: left off the open panel
    route_quotas[row][19] = 25;
    struct Case {
        const char *what;
        uint8_t open;
        int32_t x, y, resource;
    };
    // A closed route shows its goods 32 pixels apart whatever their quota, so 9 stands second.
    // Once the route is open 9 is dropped for its quota of 0 and 19 moves up into the second
    // column. A closed icon is 20 wide: offset 19 still hits, 20 misses.
    const Case cases[] = {
        {"closed: first sold", 0, x0 + 100, 600 - 80, 5},
        {"closed: second sold, lower right corner", 0, x0 + 132 + 19, 600 - 80 + 17, 9},
        {"closed: just past an icon", 0, x0 + 132 + 20, 600 - 80, 0},
        {"closed: third sold", 0, x0 + 164, 600 - 80, 19},
        {"closed: first bought", 0, x0 + 100, 600 - 58, 3},
        {"open: first column", 1, x0 + 26, 600 - 93 + 26, 5},
        {"open: second column holds the next with a quota", 1, x0 + 135, 600 - 93, 19},
        {"open: bought, 280 further right", 1, x0 + 280, 600 - 93, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        t.route_open = c.open;
        EXPECT_EQ(empire_map_resource_at(c.x, c.y), c.resource);
    }
    route_quotas[row][5] = saved[0];
    route_quotas[row][9] = saved[1];
    route_quotas[row][19] = saved[2];
    route_quotas[row][3] = saved[3];
}

// The editor opens its empire on the settings mode with cities as the new objects, and where its map is
// left becomes the empire's opening scroll.
TEST_F(EmpireMapTest, TheEditorOpensOnItsSettingsAndKeepsTheScrollItWasLeftAt)
{
    editor_mode = 1;
    current_empire = 2;
    // Both values differ from what opening the editor should set, so the checks below cannot pass
    // on what was there before.
    empire_editor_mode = EMPIRE_EDIT_OBJECT;
    empire_editor_picked_kind = EMPIRE_OBJECT_PICTURE;
    empire_map_open();
    EXPECT_EQ(current_screen_id, 21);
    EXPECT_EQ(empire_editor_mode, EMPIRE_EDIT_SETTINGS);
    EXPECT_EQ(empire_editor_picked_kind, EMPIRE_OBJECT_CITY);
    // Closing the editor writes the scroll into this descriptor, so it is copied first and
    // restored afterwards.
    const EmpireDescriptor kept = empire_descriptors[2];
    empire_map_scroll_x = 120;
    empire_map_scroll_y = 340;
    empire_map_close();
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(empire_descriptors[2].scroll_x, 120);
    EXPECT_EQ(empire_descriptors[2].scroll_y, 340);
    empire_descriptors[2] = kept;
    editor_mode = 0;
    current_empire = 0;

    // Outside the editor the same open, scroll and close must leave the descriptor unchanged.
    const EmpireDescriptor game = empire_descriptors[0];
    empire_map_open();
    empire_map_scroll_x = 60;
    empire_map_close();
    EXPECT_EQ(empire_descriptors[0].scroll_x, game.scroll_x) << "a game's visit leaves the empire as it is";
}

// The fourth mission's first visit shows the trade explanation over the city; closing it leads on to the
// map. Later visits, and other missions, go straight to the map.
TEST_F(EmpireMapTest, TheFourthMissionExplainsTradeBeforeItsFirstVisit)
{
    // Mission 3 is the control: it goes straight to the map and leaves no message.
    for (const int32_t mission : {3, 4}) {
        SCOPED_TRACE(mission);
        city_message_clear_all();
        settings_record.custom_map_flag = 0;
        settings_record.campaign_mission = static_cast<int8_t>(mission);
        // This flag remembers that the explanation was shown. It is cleared for each mission and
        // set by the first visit to mission 4, which is why the second visit opens the map at
        // once.
        tutorial_flags[11] = 0;
        empire_map_locked = 0;
        current_screen_id = 1;
        empire_map_open();
        if (mission == 4) {
            EXPECT_EQ(tutorial_flags[11], 1);
            EXPECT_NE(current_screen_id, 20);
            EXPECT_EQ(city_message_count, 1);
            // Closing the dialog is what leads on to the map, so it is closed only if it is really
            // up; the check below fails if the map does not follow.
            if (current_screen_id == MESSAGE_DIALOG_SCREEN)
                message_close();
            EXPECT_EQ(current_screen_id, 20);
            current_screen_id = 1;
            empire_map_open();
        }
        EXPECT_EQ(current_screen_id, 20);
        // Still one message after two visits to mission 4: the second visit adds none.
        EXPECT_EQ(city_message_count, mission == 4 ? 1 : 0);
    }
    tutorial_flags[11] = 0;
    city_message_clear_all();
}

} // namespace
