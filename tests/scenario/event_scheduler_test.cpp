// The monthly pass: what fires in its month, the re-arming of recurring events, and the follow-up copies
// with their dates, carried values, immediate chains and limits.
#include "records/resource_types.h"
#include "scenario/event_effects.h"
#include "tests/scenario/event_fixture.h"

#include <set>

namespace
{

using EventScheduler = EventTest;

// A news event: it always fires in its month and posts one message.
ScenarioEvent &news(int32_t kind = 3)
{
    // The reference points into the event list itself, so callers can change the event in place
    // and read it again after passes have run.
    ScenarioEvent &e = EventTest::add(EVENT_NEWS);
    e.kind = static_cast<uint8_t>(kind);
    return e;
}

// A template that other events name by index in link_comply. For a linked-only event the year
// range holds a delay in months, not a year offset, so fixed(27) means 27 months after the parent
// fires.
ScenarioEvent &linked_news(int16_t delay)
{
    ScenarioEvent &e = news();
    e.flags = EVENT_LINKED_ONLY;
    e.year = EventTest::fixed(delay);
    return e;
}

// Counts the records whose type is not 0, as posted() does, so the number covers the whole time
// since the last clear() and not just the latest pass.
int32_t messages()
{
    return static_cast<int32_t>(EventTest::posted().size());
}

TEST_F(EventScheduler, EventsFireInTheirMonthAndRecurringOnesAreDatedAgainFromTheCurrentYear)
{
    struct Case {
        const char *name;
        uint32_t flags;
        EventValueRange years;    // drawn again when re-armed
        int32_t fired_in_3_years; // months passed from month 5 of the first year
    };
    // The first firing is in year offset 0. A fixed 1 then gives offsets 0, 1 and 2, so three
    // firings; a fixed 2 gives 0 and 2, so two. A fixed 0 dates the event back into the month that
    // has just passed, so it stays silent from then on.
    const Case cases[] = {
        {"once", 0, fixed(1), 1},
        {"every year", EVENT_RECURRING, fixed(1), 3},
        {"every other year", EVENT_RECURRING, fixed(2), 2},
        {"offset 0: its month has passed and never comes again", EVENT_RECURRING, fixed(0), 1},
        {"linked only: never by date", EVENT_LINKED_ONLY, fixed(1), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        game_month = 5;
        ScenarioEvent &e = news();
        e.flags = c.flags;
        // Dated this month; the range is what re-arming draws from.
        e.year = c.years;
        // Only the drawn value is changed. The rest of the range keeps the case's number, which
        // the next draw will use.
        e.year.value = 0;
        // 36 passes from month 5 of year 100 end with month 4 of year 103, so month 5 comes up
        // exactly three times, at m = 0, 12 and 24.
        for (int32_t m = 0; m < 36; m++)
            month_passes();
        EXPECT_EQ(messages(), c.fired_in_3_years);
        for (const CityMessage &m : city_message_array)
            if (m.type != 0) {
                // Re-arming may change the year only; a message from another month would mean the
                // month had been drawn or shifted too.
                EXPECT_EQ(m.month, 5);
            }
    }
}

// Re-arming a fired, inactive low-favour attack counts its month down by one per pass; only when it
// reaches 0 is the attack armed again (and drawn anew). An active one, or one not fired, is left alone.
TEST_F(EventScheduler, ALowFavourAttackIsArmedAgainWhenItsMonthCountReachesZero)
{
    struct Case {
        const char *name;
        uint8_t month;
        uint8_t active;
        uint32_t flags;
        uint8_t month_after;
        bool fired_after;
    };
    // The month field serves here as a count of passes left, not as a calendar month, which is why
    // 12 is a valid value.
    const Case cases[] = {
        {"twelve to go", 12, 0, EVENT_FIRED | EVENT_LOW_FAVOUR_ATTACK, 11, true},
        {"two to go", 2, 0, EVENT_FIRED | EVENT_LOW_FAVOUR_ATTACK, 1, true},
        {"the last one", 1, 0, EVENT_FIRED | EVENT_LOW_FAVOUR_ATTACK, 0, false},
        {"still active", 1, 1, EVENT_FIRED | EVENT_LOW_FAVOUR_ATTACK, 1, true},
        {"not fired", 1, 0, EVENT_LOW_FAVOUR_ATTACK, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        ScenarioEvent &e = add(EVENT_INVASION);
        e.flags = c.flags;
        e.month = c.month;
        e.active = c.active;
        // Called directly rather than through month_passes(), so no event fires and the clock
        // stands still; any change comes from re-arming alone.
        scenario_events_rearm();
        EXPECT_EQ(e.month, c.month_after);
        EXPECT_EQ((e.flags & EVENT_FIRED) != 0, c.fired_after);
        // The mark has to outlive the re-arming, even in the case where the fired flag is cleared.
        EXPECT_NE(e.flags & EVENT_LOW_FAVOUR_ATTACK, 0u);
    }
}

TEST_F(EventScheduler, AFollowUpIsDatedItsDelayAheadAndTiedToItsParent)
{
    struct Case {
        int32_t month;
        EventValueRange delay;
        int32_t copy_month;
        int32_t copy_year; // offset from the start year
    };
    // The copy's date is the current month plus the drawn delay, split by twelve: 0 + 27 gives
    // month 3 of year 2, and 11 + 12 = 23 gives month 11 of year 1. The upper end of a range is
    // not drawn, so range(3, 4) always yields 3.
    const Case cases[] = {
        {10, range(3, 4), 1, 1}, // three months from November: February of the next year
        {2, fixed(5), 7, 0},
        {0, fixed(27), 3, 2},
        {11, fixed(12), 11, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month);
        clear();
        game_month = c.month;
        ScenarioEvent &parent = news();
        parent.link_comply = 1;
        parent.reason_mode[EVENT_LINK_COMPLY] = 0;
        ScenarioEvent &t = linked_news(0);
        t.year = c.delay;
        month_passes();
        // The parent is entry 0 and the template entry 1; the copy is appended behind them as
        // entry 2, which is also its id.
        ASSERT_EQ(scenario_event_list.count, 3);
        const ScenarioEvent &q = scenario_event_list.events[2];
        EXPECT_EQ(q.id, 2);
        // An exact match, because the copy must lose the template's linked-only flag; with it the
        // copy would never fire by its date.
        EXPECT_EQ(q.flags, EVENT_FOLLOW_UP);
        EXPECT_EQ(q.parent, 0);
        EXPECT_EQ(q.month, c.copy_month);
        EXPECT_EQ(q.year.value, c.copy_year);
        EXPECT_EQ(q.reason_phrase, 160) << "the acknowledgement's own reason phrase, variant A";
        EXPECT_EQ(messages(), 1) << "the copy waits for its month";
    }
}

TEST_F(EventScheduler, FollowUpsWithoutDelayFireWithinThePassThatMadeThem)
{
    // Entry 0 fires and copies 1 to entry 4; that copy fires at once and copies 2 to entry 5,
    // which copies 3 to entry 6. Entry 6 has a delay of one month, so the first pass ends with
    // three messages and three new entries.
    ScenarioEvent &a = news();
    a.link_comply = 1;
    linked_news(0).link_comply = 2;
    linked_news(0).link_comply = 3;
    ScenarioEvent &later = linked_news(1);
    month_passes();
    EXPECT_EQ(messages(), 3) << "the event and two copies fired in the same month";
    EXPECT_EQ(scenario_event_list.count, 4 + 3);
    month_passes();
    EXPECT_EQ(messages(), 4) << "the third copy was dated a month ahead";
    EXPECT_EQ(later.flags, EVENT_LINKED_ONLY) << "the template itself never fires";
}

TEST_F(EventScheduler, ACopyKeepsItsParentsRouteAndItemWhenItsOwnRangesHoldThem)
{
    struct Case {
        EventValueRange routes;
        EventValueRange items;
        std::set<int32_t> copy_routes;
        int32_t copy_item;
    };
    // Route 3 lies in 2 to 6 and is kept, but not in 6 to 8, so the copy draws 6 or 7. A choice
    // between two values is drawn afresh even when the parent's value is one of them.
    const Case cases[] = {
        {range(2, 6), range(1, 20), {3}, RESOURCE_BEER},
        {range(6, 8), range(1, 20), {6, 7}, RESOURCE_BEER},
        {fixed(3), fixed(RESOURCE_BEER), {3}, RESOURCE_BEER},
        {EventValueRange{-1, 2, 3, -1}, EventValueRange{-1, 2, 15, -1}, {2, 3}, -2}, // a choice: own draw
    };
    for (const Case &c : cases) {
        clear();
        route_quotas[3][RESOURCE_BEER] = 10;
        ScenarioEvent &parent = add(EVENT_DEMAND_UP);
        parent.route = fixed(3);
        parent.item = fixed(RESOURCE_BEER);
        parent.link_comply = 1;
        ScenarioEvent &t = add(EVENT_DEMAND_DOWN);
        t.flags = EVENT_LINKED_ONLY;
        // The delay keeps the copy from firing in this pass, so the quota shows the parent's rise
        // alone: 10 + 5 = 15.
        t.year = fixed(1);
        t.route = c.routes;
        t.item = c.items;
        month_passes();
        EXPECT_EQ(route_quotas[3][RESOURCE_BEER], 15);
        ASSERT_EQ(scenario_event_list.count, 3);
        const ScenarioEvent &q = scenario_event_list.events[2];
        EXPECT_TRUE(c.copy_routes.count(q.route.value)) << q.route.value;
        // A negative copy_item marks a case whose item is a free draw and is not checked.
        if (c.copy_item >= 0) {
            EXPECT_EQ(q.item.value, c.copy_item);
        }
        // The parent's values are recorded on the copy in every case, also when its own route or
        // item came out different.
        EXPECT_EQ(q.parent_route, 3);
        EXPECT_EQ(q.parent_item, RESOURCE_BEER);
    }
}

TEST_F(EventScheduler, OnlyLinksToOtherLinkedOnlyEventsOfTheListAreFollowed)
{
    // In turn: no link, the event itself, an event that is not linked only, the first index past
    // the three entries, and one beyond the whole array.
    for (int16_t link : {-1, 0, 2, 3, 500}) {
        SCOPED_TRACE(link);
        clear();
        ScenarioEvent &e = news();
        e.link_comply = link;
        linked_news(0);
        // Marked as fired so that it posts nothing of its own and the message count stays at 1.
        news().flags = EVENT_FIRED; // 2: not linked only
        month_passes();
        EXPECT_EQ(scenario_event_list.count, 3);
        EXPECT_EQ(messages(), 1);
    }
}

TEST_F(EventScheduler, ChainsOfImmediateCopiesAreCutAndAFullListDropsTheNewcomer)
{
    // Two linked-only events with no delay that name each other: every copy makes a copy of the other.
    // Regression: the copies triggered one another as deep as the list had room.
    ScenarioEvent &start = news();
    start.link_comply = 1;
    linked_news(0).link_comply = 2;
    linked_news(0).link_comply = 1;
    month_passes();
    // The starting event is no follow-up, so the limit counts copies only: that many new entries,
    // each with one message besides the first.
    EXPECT_EQ(scenario_event_list.count, 3 + EVENT_FOLLOWUP_MAX_DEPTH);
    EXPECT_EQ(messages(), 1 + EVENT_FOLLOWUP_MAX_DEPTH);
    EXPECT_NE(log().find("follow-ups deep already"), std::string::npos) << log();

    clear();
    ScenarioEvent &e = news();
    e.link_comply = 1;
    linked_news(1);
    scenario_event_list.count = SCENARIO_EVENT_MAX_COUNT;
    // Starts at 2 to leave the event and its template usable: the link is valid, and only the lack
    // of room stops the copy. The filler entries are linked only, so none fires by date.
    for (int32_t i = 2; i < SCENARIO_EVENT_MAX_COUNT; i++)
        scenario_event_list.events[i].flags = EVENT_LINKED_ONLY;
    month_passes();
    EXPECT_EQ(scenario_event_list.count, SCENARIO_EVENT_MAX_COUNT);
    EXPECT_NE(log().find("dropped, the list holds 140 events"), std::string::npos) << log();
}

TEST_F(EventScheduler, TypesWithoutAMonthlyActionDoNothing)
{
    for (int32_t t : {0, 2, 4, 5, 24, 200}) {
        const uint8_t type = static_cast<uint8_t>(t);
        // Cast to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(type));
        clear();
        ScenarioEvent &e = add(type);
        // A valid link to a template without delay: had the type counted as fired, a copy would
        // have appeared at once and the list would hold three events.
        e.link_comply = 1;
        linked_news(0);
        const ScenarioEvent before = e;
        month_passes();
        EXPECT_EQ(messages(), 0);
        EXPECT_EQ(scenario_event_list.count, 2);
        EXPECT_EQ(e.flags, before.flags);
    }
}

} // namespace
