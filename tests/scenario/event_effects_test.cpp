// The simple effects of the event types: what each changes, when it posts its message and when it still
// follows its comply link; indices drawn from a map's ranges checked against their tables.
#include "records/empire.h"
#include "records/flood_state.h"
#include "records/resource_types.h"
#include "records/trade_route.h"
#include "scenario/event_effects.h"
#include "scenario/trade_routes.h"
#include "tests/scenario/event_fixture.h"

#include <cstdlib>
#include <functional>

namespace
{

using EventEffects = EventTest;

// The event fired with a linked-only follow-up one month ahead: whether the copy was made.
bool followed()
{
    // with_follow_up() leaves two events in the list, so a third can only be the copy that
    // following the link adds. The count means this only if the list was empty before that helper
    // ran.
    return scenario_event_list.count > 2;
}

// Adds the event under test and the event its comply link points to. The link is the fixed index 1
// and the result is slot 0, so the list must be empty on entry; that is why loops call clear()
// before each use.
ScenarioEvent &with_follow_up(uint8_t type)
{
    ScenarioEvent &e = EventTest::add(type);
    e.link_comply = 1;
    ScenarioEvent &t = EventTest::add(EVENT_NEWS);
    t.flags = EVENT_LINKED_ONLY;
    t.year = EventTest::fixed(1);
    return scenario_event_list.events[0];
}

TEST_F(EventEffects, TheDemandScaleStepsUpAndDownAndStopsAtItsEnds)
{
    struct Case {
        int32_t quota;
        int32_t up;
        int32_t down;
    };
    // The scale is 0, 15, 25, 40. A quota between two steps moves to the nearest step in the
    // direction asked: 16 goes up to 25 or down to 15. At the ends it stays, 40 up giving 40 and 0
    // down giving 0.
    const Case cases[] = {{0, 15, 0},   {14, 15, 0},  {15, 25, 0},  {16, 25, 15}, {24, 25, 15},
                          {25, 40, 15}, {26, 40, 25}, {39, 40, 25}, {40, 40, 25}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quota);
        EXPECT_EQ(event_demand_step(c.quota, true), c.up);
        EXPECT_EQ(event_demand_step(c.quota, false), c.down);
    }

    // On a route: a rise on 25 gives 40; a second rise does nothing and follows no link.
    route_quotas[2][RESOURCE_LINEN] = 25;
    ScenarioEvent &e = with_follow_up(EVENT_DEMAND_UP);
    e.route = fixed(2);
    e.item = fixed(RESOURCE_LINEN);
    month_passes();
    EXPECT_EQ(route_quotas[2][RESOURCE_LINEN], 40);
    EXPECT_TRUE(followed());
    EXPECT_TRUE(posted().empty()) << "the route is not open: no message, the follow-up all the same";
    clear();
    route_quotas[2][RESOURCE_LINEN] = 40;
    ScenarioEvent &again = with_follow_up(EVENT_DEMAND_UP);
    again.route = fixed(2);
    again.item = fixed(RESOURCE_LINEN);
    month_passes();
    EXPECT_FALSE(followed());
    // The event is spent even though the quota was already at the top, so being fired does not
    // imply that anything changed.
    EXPECT_TRUE(again.flags & EVENT_FIRED);
}

TEST_F(EventEffects, RoutesAndItemsOutsideTheirTablesStopTheEffect)
{
    struct Case {
        uint8_t type;
        int16_t route;
        int16_t item;
    };
    // Each of the first five rows has one bad index, too high or negative, and the last has both.
    // The price rows carry a valid route and fail on the item alone.
    const Case cases[] = {
        {EVENT_DEMAND_UP, 20, 5}, {EVENT_DEMAND_UP, -1, 5},  {EVENT_DEMAND_DOWN, 2, 36},
        {EVENT_PRICE_UP, 1, 36},  {EVENT_PRICE_DOWN, 1, -3}, {EVENT_DEMAND_DOWN, 300, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " route " << c.route << " item " << c.item);
        clear();
        ScenarioEvent &e = with_follow_up(c.type);
        e.route = fixed(c.route);
        e.item = fixed(c.item);
        month_passes();
        // A bad index still uses the event up. It leaves a line in the log, but neither a message
        // nor a follow-up.
        EXPECT_TRUE(e.flags & EVENT_FIRED);
        EXPECT_FALSE(followed());
        EXPECT_TRUE(posted().empty());
        EXPECT_NE(log().find("outside 0.."), std::string::npos) << log();
    }
}

TEST_F(EventEffects, EachEffectChangesItsPartOfTheWorldAndPostsItsMessage)
{
    struct Case {
        const char *name;
        uint8_t type;
        // Runs after the event is added and before the month passes, so it can write both the
        // event's fields and the world it acts on. Null when the case needs no preparation.
        std::function<void(ScenarioEvent &)> set;
        // Runs after the month has passed. Null when only the message and the link matter.
        std::function<void()> check;
        int32_t message; // 0: none posted
        int32_t body;
        bool follows;
    };
    // Looks the city up at each call, since the lambdas below run later, inside the loop and after
    // clear().
    const auto city = [] { return &city_current(); };
    // The bad water rows sit on both sides of each threshold. Above 80 health loses 50, so 81
    // gives 31; from 61 to 80 it loses 40, so 80 gives 40 and 61 gives 21; at 60 it loses 25,
    // giving 35. From 20 it stops at 0. A city at 81 thus ends below one at 80.
    const Case cases[] = {
        {"wages 44 rise", EVENT_WAGE_UP, [&](ScenarioEvent &) { city()->wage_rate = 44; },
         [&] {
             // The rise is checked as a range, 1 to 4 above 44, not as one exact wage.
             EXPECT_GE(city()->wage_rate, 45);
             EXPECT_LE(city()->wage_rate, 48);
         },
         267, 228, true},
        {"wages 45 stay, the link is followed", EVENT_WAGE_UP,
         [&](ScenarioEvent &) { city()->wage_rate = 45; }, [&] { EXPECT_EQ(city()->wage_rate, 45); }, 0, 0,
         true},
        {"wages 10 fall", EVENT_WAGE_DOWN, [&](ScenarioEvent &) { city()->wage_rate = 10; },
         [&] {
             // The fall mirrors the rise: 1 to 4 below 10.
             EXPECT_GE(city()->wage_rate, 6);
             EXPECT_LE(city()->wage_rate, 9);
         },
         268, 232, true},
        {"wages 5 stay", EVENT_WAGE_DOWN, [&](ScenarioEvent &) { city()->wage_rate = 5; },
         [&] { EXPECT_EQ(city()->wage_rate, 5); }, 0, 0, true},
        {"bad water at 90", EVENT_BAD_WATER, [&](ScenarioEvent &) { city()->city_health = 90; },
         [&] { EXPECT_EQ(city()->city_health, 40); }, 269, 236, true},
        {"bad water at 81", EVENT_BAD_WATER, [&](ScenarioEvent &) { city()->city_health = 81; },
         [&] { EXPECT_EQ(city()->city_health, 31); }, 269, 236, true},
        {"bad water at 80", EVENT_BAD_WATER, [&](ScenarioEvent &) { city()->city_health = 80; },
         [&] { EXPECT_EQ(city()->city_health, 40); }, 269, 236, true},
        {"bad water at 70", EVENT_BAD_WATER, [&](ScenarioEvent &) { city()->city_health = 70; },
         [&] { EXPECT_EQ(city()->city_health, 30); }, 269, 236, true},
        {"bad water at 61", EVENT_BAD_WATER, [&](ScenarioEvent &) { city()->city_health = 61; },
         [&] { EXPECT_EQ(city()->city_health, 21); }, 269, 236, true},
        {"bad water at 60", EVENT_BAD_WATER, [&](ScenarioEvent &) { city()->city_health = 60; },
         [&] { EXPECT_EQ(city()->city_health, 35); }, 269, 236, true},
        {"bad water at 20", EVENT_BAD_WATER, [&](ScenarioEvent &) { city()->city_health = 20; },
         [&] { EXPECT_EQ(city()->city_health, 0); }, 269, 236, true},
        {"prices rise", EVENT_PRICE_UP,
         [&](ScenarioEvent &e) {
             e.item = fixed(RESOURCE_BEER);
             e.amount = fixed(10);
             // The amount is added to both prices: 100 and 80 become 110 and 90.
             trade_prices[RESOURCE_BEER] = {100, 80};
         },
         [&] {
             EXPECT_EQ(trade_prices[RESOURCE_BEER].buy, 110);
             EXPECT_EQ(trade_prices[RESOURCE_BEER].sell, 90);
         },
         277, 200, true},
        {"prices fall below the amount", EVENT_PRICE_DOWN,
         [&](ScenarioEvent &e) {
             e.item = fixed(RESOURCE_BEER);
             e.amount = fixed(10);
             trade_prices[RESOURCE_BEER] = {30, 8};
         },
         [&] {
             // An export price of 8 cannot lose 10, so it drops to 0 and the import price is set
             // to 2, not to 30 - 10 = 20.
             EXPECT_EQ(trade_prices[RESOURCE_BEER].buy, 2);
             EXPECT_EQ(trade_prices[RESOURCE_BEER].sell, 0);
         },
         278, 204, true},
        {"prices fall, the export price equal to the amount", EVENT_PRICE_DOWN,
         [&](ScenarioEvent &e) {
             e.item = fixed(RESOURCE_BEER);
             e.amount = fixed(10);
             trade_prices[RESOURCE_BEER] = {30, 10};
         },
         [&] {
             // Equality counts as falling to the floor: 10 - 10 leaves 0, and the import price
             // again becomes 2, not 20.
             EXPECT_EQ(trade_prices[RESOURCE_BEER].buy, 2);
             EXPECT_EQ(trade_prices[RESOURCE_BEER].sell, 0);
         },
         278, 204, true},
        {"prices fall, the export price one above the amount", EVENT_PRICE_DOWN,
         [&](ScenarioEvent &e) {
             e.item = fixed(RESOURCE_BEER);
             e.amount = fixed(10);
             trade_prices[RESOURCE_BEER] = {30, 11};
         },
         [&] {
             // One above the amount is the first case of plain subtraction: 30 - 10 = 20 and 11 -
             // 10 = 1.
             EXPECT_EQ(trade_prices[RESOURCE_BEER].buy, 20);
             EXPECT_EQ(trade_prices[RESOURCE_BEER].sell, 1);
         },
         278, 204, true},
        {"prices already at 0", EVENT_PRICE_DOWN,
         [&](ScenarioEvent &e) {
             e.item = fixed(RESOURCE_BEER);
             // With the export price already at 0 the effect stops before its message and its
             // link. This differs from the wage limits above, where the link is still followed.
             trade_prices[RESOURCE_BEER] = {2, 0};
         },
         [&] { EXPECT_EQ(trade_prices[RESOURCE_BEER].buy, 2); }, 0, 0, false},
        {"kingdom up", EVENT_KINGDOM_UP,
         [&](ScenarioEvent &e) {
             // 97 + 5 would be 102; the rating is capped at 100.
             city()->kingdom_rating = 97;
             e.amount = fixed(5);
             // Set beforehand so that the check for 0 in the loop shows that firing clears it.
             e.active = 1;
         },
         [&] { EXPECT_EQ(city()->kingdom_rating, 100); }, MESSAGE_KINGDOM_NEWS, 192, true},
        {"kingdom down", EVENT_KINGDOM_DOWN,
         [&](ScenarioEvent &e) {
             city()->kingdom_rating = 50;
             e.amount = fixed(7);
         },
         [&] {
             // The amount is taken from the rating, 50 - 7 = 43, and also recorded as the penalty.
             EXPECT_EQ(city()->kingdom_rating, 43);
             EXPECT_EQ(city()->failed_request_penalty, 7);
         },
         MESSAGE_KINGDOM_NEWS, 196, true},
        {"no sea partner: no storm", EVENT_STORMY_SEAS, nullptr, nullptr, 0, 0, false},
        {"news of a battle won", EVENT_NEWS, [&](ScenarioEvent &e) { e.kind = 1; }, nullptr, 263, 151, true},
        {"news of an unknown kind", EVENT_NEWS, [&](ScenarioEvent &e) { e.kind = 9; }, nullptr,
         MESSAGE_KINGDOM_NEWS, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        ScenarioEvent &e = with_follow_up(c.type);
        if (c.set)
            c.set(e);
        month_passes();
        if (c.check)
            c.check();
        EXPECT_TRUE(e.flags & EVENT_FIRED);
        EXPECT_EQ(e.active, 0);
        EXPECT_EQ(followed(), c.follows);
        if (c.message) {
            // An assertion that ends the test, because the next lines read the first entry and
            // would run past the end of an empty list.
            ASSERT_EQ(posted().size(), 1u);
            EXPECT_EQ(posted()[0].type, c.message);
            EXPECT_EQ(posted()[0].body, c.body);
            EXPECT_EQ(city_message_popup_queue[0] != 0, true) << "an event message pops up";
        } else {
            EXPECT_TRUE(posted().empty());
        }
    }
}

TEST_F(EventEffects, StormsStopTheTradeThatRunsAndTheClimateNamesTheSandstorm)
{
    // A storm needs running trade of its own sort, so both counts are above zero before the month
    // passes.
    city_current().sea_routes_today = 2;
    city_current().land_routes_today = 1;
    add(EVENT_STORMY_SEAS);
    add(EVENT_SANDSTORM);
    scenario_record.climate = 2;
    month_passes();
    EXPECT_EQ(city_current().sea_trade_stoppage, TRADE_STOPPAGE_DAYS);
    EXPECT_EQ(city_current().land_trade_stoppage, TRADE_STOPPAGE_DAYS);
    // Messages come in the order the events were added, the sea storm first. The climate changes
    // only the body of the second message: 224 here and 244 below, both under type 264.
    EXPECT_EQ(posted(), (std::vector<Posted>{{265, 220, 0}, {264, 224, 0}}));

    clear();
    city_current().sea_routes_today = 0;
    city_current().land_routes_today = 1;
    add(EVENT_SANDSTORM);
    scenario_record.climate = 1;
    month_passes();
    EXPECT_EQ(posted(), (std::vector<Posted>{{264, 244, 0}})) << "outside the desert the hills slide";
}

TEST_F(EventEffects, ATradeCityChangesHandsByTheRoleItHad)
{
    struct Case {
        int32_t kind;
        uint8_t role_before;
        int32_t role_after; // -1: the event stops
        bool route_lost;
    };
    // The kind picks a change and the old role must suit it. Kind 0 turns 3 into 5 and 4 into 6,
    // and kind 1 reverses that. Kind 2 turns an even role into the odd one below it; kinds 3 and 4
    // go from odd to even and close the route. A role that does not fit, or kind 5, gives -1.
    const Case cases[] = {
        {0, 3, 5, false},  {0, 4, 6, false},  {1, 5, 3, false},  {1, 6, 4, false}, {2, 6, 5, false},
        {2, 4, 3, false},  {2, 2, 1, false},  {3, 5, 6, true},   {3, 1, 2, true},  {4, 3, 4, true},
        {2, 3, -1, false}, {0, 1, -1, false}, {5, 3, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " role " << int(c.role_before));
        EXPECT_EQ(event_city_status_role(c.kind, c.role_before), c.role_after);
        clear();
        EmpireObject &o = empire_objects[4];
        o = EmpireObject{};
        o.kind = EMPIRE_OBJECT_CITY;
        o.in_use = 1;
        o.role = c.role_before;
        o.sells[0] = RESOURCE_BEER;
        o.buys[0] = RESOURCE_LINEN;
        // The slot, route and object numbers all differ (3, 5 and 4), so using one in place of
        // another would show up as a failure.
        TradeCity &t = trade_cities[3];
        t.in_use = 1;
        t.route_id = 5;
        t.route_open = 1;
        t.role = c.role_before;
        t.object_index = 4;
        // A leftover that the map object does not sell, there to show that the goods are rebuilt
        // from the object and not merely added to.
        t.sells[RESOURCE_GOLD] = 1;
        ScenarioEvent &e = with_follow_up(EVENT_CITY_STATUS);
        e.kind = static_cast<uint8_t>(c.kind);
        // The event names the city by its route number, not by its slot in the table.
        e.route = fixed(5);
        month_passes();
        EXPECT_TRUE(e.flags & EVENT_FIRED);
        if (c.role_after < 0) {
            EXPECT_EQ(t.role, c.role_before) << "stopped silently";
            EXPECT_TRUE(posted().empty());
            EXPECT_FALSE(followed());
            continue;
        }
        EXPECT_EQ(t.role, c.role_after);
        // The role is held in both the trade city and its map object, and the two must change
        // together.
        EXPECT_EQ(o.role, c.role_after);
        EXPECT_EQ(t.route_open, c.route_lost ? 0 : 1);
        // Only the odd roles trade. Under an even role the goods flags end at 0 although the
        // object still lists them.
        const bool trades = c.role_after == 1 || c.role_after == 3 || c.role_after == 5;
        EXPECT_EQ(t.sells[RESOURCE_BEER], trades ? 1 : 0);
        EXPECT_EQ(t.buys[RESOURCE_LINEN], trades ? 1 : 0);
        EXPECT_EQ(t.sells[RESOURCE_GOLD], 0) << "what the object does not list is cleared";
        EXPECT_EQ(posted().size(), 1u);
        EXPECT_TRUE(followed());
    }
    empire_objects[4] = EmpireObject{};
}

TEST_F(EventEffects, FloodsMoveThisYearsFloodButNotInTheEditor)
{
    // The flood state is global, so the whole record is saved here and put back at the end. The
    // checks between are all EXPECT, which carry on after a failure, so the restore is still
    // reached.
    const FloodState kept = flood_state;
    struct Case {
        uint8_t type;
        uint8_t editor;
        int32_t direction; // of the quality target: -1 falls, 1 rises, 0 stays
        std::vector<Posted> messages;
    };
    const Case cases[] = {
        {EVENT_FLOOD_FAILS, 0, -1, {{344, 248, 0}}},
        {EVENT_PERFECT_FLOOD, 0, 1, {{349, 252, 0}}},
        {EVENT_FLOOD_FAILS, 1, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " editor " << int(c.editor));
        clear();
        editor_mode = c.editor;
        // A middle value leaves room to move at least 30 either way, to 20 or below or to 80 or
        // above.
        flood_state.quality_target = 50;
        ScenarioEvent &e = add(c.type);
        month_passes();
        const int32_t moved = flood_state.quality_target - 50;
        // Reduces the move to its sign, since the test fixes the direction and a least size but no
        // exact target.
        EXPECT_EQ(moved > 0 ? 1 : moved < 0 ? -1 : 0, c.direction);
        if (c.direction) {
            EXPECT_GE(std::abs(moved), 30);
        }
        EXPECT_EQ(posted(), c.messages);
        // In the editor the event is not even marked as fired, unlike the effects above that stop
        // early but are still used up.
        EXPECT_EQ((e.flags & EVENT_FIRED) != 0, c.editor == 0);
    }
    flood_state = kept;
}

} // namespace
