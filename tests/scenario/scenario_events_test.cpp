// The event list: drawing values from ranges, deleting with links, lookups and counts from files, the
// invasion walk, reusing finished follow-ups, the date tests and the editor's one-line description.
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "tests/scenario/event_fixture.h"

#include <set>

namespace
{

using ScenarioEvents = EventTest;

// What a request may ask for by its kind: troops only for a city under attack or a distant battle, foods
// and the festival goods (beer, linen, luxury goods) or money for a festival, building materials or money
// for a project, foods for a famine, anything but troops otherwise.
TEST_F(ScenarioEvents, ARequestsKindChoosesTheItemsItMayAskFor)
{
    std::vector<int32_t> all_but_troops;
    for (int32_t item = 1; item <= 31; item++)
        all_but_troops.push_back(item);
    // The row number is the request kind. Items within a row must stay in ascending order, because
    // the loop below collects them upwards and vectors compare element by element.
    const std::vector<int32_t> by_kind[7] = {
        all_but_troops,
        {32},
        {32},
        {1, 2, 3, 4, 5, 6, 7, 8, 15, 17, 19, 31},
        {12, 23, 24, 25, 26, 30, 31},
        {1, 2, 3, 4, 5, 6, 7, 8},
        all_but_troops,
    };
    ScenarioEvent e{};
    e.type = EVENT_REQUEST;
    for (int16_t kind = 0; kind < 7; kind++) {
        SCOPED_TRACE(kind);
        e.kind = static_cast<uint8_t>(kind);
        std::vector<int32_t> allowed;
        // The probe runs one past each end of the item numbers the rows name (1 to 32), so a kind
        // that accepted 0 or 33 would fail too.
        for (int32_t item = 0; item <= 33; item++)
            if (event_item_valid(e, item))
                allowed.push_back(item);
        EXPECT_EQ(allowed, by_kind[kind]);
    }
}

TEST_F(ScenarioEvents, ValuesComeFromTheRangesAndEmptyOrUpsideDownRangesDrawNothing)
{
    struct Case {
        const char *name;
        EventValueRange range;
        std::set<int16_t> values; // every value that may come out
        // Whether a pick may advance the random registers. A range with a single outcome must
        // leave them alone, or the numbers drawn after it would shift.
        bool draws;
        // The result of event_value_range_choice_count, which is not the size of `values`: 5..10
        // counts 10 - 5 + 1 = 6 although five values can come out, and 10..5 counts 5 - 10 + 1 =
        // -4.
        int32_t choices;
    };
    // In these cases, when the second number is -1 the last two are the ends of a range. Otherwise
    // the second number and the later ones that are set are the candidates, so {-1, 4, 7, -1}
    // yields 4 or 7. Where there is nothing to pick from, the value stays at -1.
    const Case cases[] = {
        {"range 5..10 stops before 10", {-1, -1, 5, 10}, {5, 6, 7, 8, 9}, true, 6},
        {"an empty range keeps fixed", {-1, -1, 3, 3}, {-1}, false, 1},
        {"a single value", {-1, 4, -1, -1}, {4}, false, 1},
        {"a choice of two", {-1, 4, 7, -1}, {4, 7}, true, 2},
        {"a choice of three", {-1, 4, 7, 9}, {4, 7, 9}, true, 3},
        // Regression: both ends negative and equal gave a span of 0 to divide by.
        {"both ends -5", {-1, -1, -5, -5}, {-1}, false, 0},
        // Regression: an upside-down range from a file gave a negative span.
        {"upside down 10..5", {-1, -1, 10, 5}, {-1}, false, -4},
        {"upper end unset", {-1, -1, 5, -1}, {-1}, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(event_value_range_choice_count(c.range), c.choices);
        std::set<int16_t> seen;
        for (int32_t i = 0; i < 200; i++) {
            // The pick writes its result into the range, so each round works on a fresh copy and
            // the table entry stays as declared.
            EventValueRange r = c.range;
            uint32_t a0 = 0, b0 = 0, a1 = 0, b1 = 0;
            random_registers_get(&a0, &b0);
            event_value_pick(r);
            random_registers_get(&a1, &b1);
            EXPECT_EQ(a0 != a1, c.draws) << "a draw happens only when there is a choice";
            seen.insert(r.value);
        }
        // Comparing whole sets checks both directions: no value outside the list came out, and
        // each listed value did come out at least once. The 200 rounds are there to make a missed
        // value very unlikely.
        EXPECT_EQ(seen, c.values);
    }
}

TEST_F(ScenarioEvents, DeletingAnEventMovesTheLaterOnesAndClearsLinksThatNamedIt)
{
    // The amounts 10 to 14 mark the events, so that after the deletion they show which event sits
    // in which slot.
    for (int32_t i = 0; i < 5; i++)
        add(EVENT_NEWS).amount = fixed(static_cast<int16_t>(10 + i));
    // The pointer addresses slots, not particular events: after slot 2 is deleted, e[3] is the
    // event that was e[4].
    ScenarioEvent *e = scenario_event_list.events;
    e[0].link_comply = 4;      // follows the event that moves into slot 3
    e[0].link_refuse = 2;      // named the deleted one
    e[1].link_too_late = 1;    // before the gap: unchanged
    e[4].link_lost_battle = 3; // the moved event's own link follows too
    // The last event is both selected and at the top of the scrolled list, so a list shortened to
    // four has to adjust both values.
    scenario_event_list.selected = 4;
    scenario_event_list.scroll_top = 4;

    // With five events the valid indexes are 0 to 4, so 5 and -1 lie just outside. Both are
    // refused before the real deletion, and the count of 4 below shows that neither removed
    // anything.
    EXPECT_FALSE(scenario_event_delete(5));
    EXPECT_FALSE(scenario_event_delete(-1));
    ASSERT_TRUE(scenario_event_delete(2));

    EXPECT_EQ(scenario_event_list.count, 4);
    for (int32_t i = 0; i < 4; i++)
        EXPECT_EQ(e[i].id, i);
    // Slots 2 and 3 now hold the events marked 13 and 14. The one marked 12 is gone, and the ids
    // checked above were renumbered to match the slots.
    EXPECT_EQ(e[2].amount.value, 13);
    EXPECT_EQ(e[3].amount.value, 14);
    EXPECT_EQ(e[0].link_comply, 3);
    EXPECT_EQ(e[0].link_refuse, -1) << "a link to the deleted event must not name the one that moved in";
    EXPECT_EQ(e[1].link_too_late, 1);
    // Two moves meet here: the event itself went from slot 4 to 3, and the event it names went
    // from slot 3 to 2.
    EXPECT_EQ(e[3].link_lost_battle, 2);
    EXPECT_EQ(scenario_event_list.selected, -1);
    EXPECT_EQ(scenario_event_list.scroll_top, 3);
    EXPECT_NE(log().find("link to deleted event 2 is cleared"), std::string::npos) << log();
}

TEST_F(ScenarioEvents, LookupsStayInsideTheListWhateverCountAFileGives)
{
    add(EVENT_INVASION);
    add(EVENT_NEWS);
    add(EVENT_INVASION);
    EXPECT_EQ(scenario_event_get(2), &scenario_event_list.events[2]);
    EXPECT_EQ(scenario_event_get(3), nullptr);
    EXPECT_EQ(scenario_event_get(-1), nullptr);
    EXPECT_EQ(scenario_event_invasion_get(1), nullptr) << "event 1 is no invasion";
    // The fixed invasion record lies behind the ordinary events, so this lookup finds it although
    // the count is 3, while scenario_event_get refuses the same index further down.
    EXPECT_EQ(scenario_event_invasion_get(SCENARIO_EVENT_FIXED_INVASION),
              &scenario_event_list.events[SCENARIO_EVENT_FIXED_INVASION]);
    // The walk takes the index to continue after: -1 starts it, 0 skips the news event at 1 and
    // gives 2, and -1 comes back when no invasion is left.
    EXPECT_EQ(scenario_events_next_invasion(-1), 0);
    EXPECT_EQ(scenario_events_next_invasion(0), 2);
    EXPECT_EQ(scenario_events_next_invasion(2), -1);
    // Once the last listed invasion has been passed, the flag makes the walk end with the fixed
    // record instead of stopping.
    EXPECT_EQ(scenario_events_next_invasion_record(&scenario_event_list.events[2], true),
              &scenario_event_list.events[SCENARIO_EVENT_FIXED_INVASION]);

    // A count from a damaged file: the list is never read past its 140 events.
    scenario_event_list.count = 5000;
    // A count of 5000 acts like 140, so 139 is the last index served. The negative count below
    // acts like an empty list.
    EXPECT_NE(scenario_event_get(139), nullptr);
    EXPECT_EQ(scenario_event_get(140), nullptr);
    scenario_event_list.count = -7;
    EXPECT_EQ(scenario_event_get(0), nullptr);
    EXPECT_EQ(scenario_events_next_invasion(-1), -1);
    EXPECT_EQ(scenario_events_count_map_events(), 0);
    // No invasions at all: the walk with the fixed record yields record 140.
    scenario_event_list.count = 0;
    EXPECT_EQ(scenario_events_next_invasion_record(nullptr, true),
              &scenario_event_list.events[SCENARIO_EVENT_FIXED_INVASION]);
    EXPECT_EQ(scenario_events_next_invasion_record(nullptr, false), nullptr);
}

TEST_F(ScenarioEvents, FinishedFollowUpsAreReusedBeforeTheListGrowsUntilItIsFull)
{
    // The three events differ in one respect each: a finished news event from last month, a
    // finished invasion from last month, and a finished news event left at the date the fixture
    // gives it.
    ScenarioEvent &done = add(EVENT_NEWS);
    done.flags = EVENT_FOLLOW_UP | EVENT_FIRED;
    date(done, -1);
    ScenarioEvent &invasion = add(EVENT_INVASION);
    invasion.flags = EVENT_FOLLOW_UP | EVENT_FIRED;
    date(invasion, -1);
    ScenarioEvent &this_month = add(EVENT_NEWS);
    this_month.flags = EVENT_FOLLOW_UP | EVENT_FIRED;

    EXPECT_EQ(scenario_event_allocate(), &done) << "a fired follow-up of another month is reused first";
    // Without its flags this event is no longer a finished follow-up, so the next calls must
    // decide about the other two.
    done.flags = 0;
    // An army still names the finished invasion: not reused.
    formation_array[7].in_use = 1;
    // The army names the invasion by its slot, 1. The allocator has to look for such references,
    // because reusing the slot would leave the army pointing at an unrelated event.
    formation_array[7].invasion_event = 1;
    ScenarioEvent *grown = scenario_event_allocate();
    EXPECT_EQ(grown, &scenario_event_list.events[3]) << "a follow-up dated this month is not reused either";
    EXPECT_EQ(grown->id, 3);
    EXPECT_EQ(scenario_event_list.count, 4);
    // The army is cleared before the ship is set up, so that the next result rests on the ship
    // alone.
    formation_array[7] = Formation{};
    // A transport ship carrying the invasion keeps it as well.
    figure_array[9].state = FIGURE_STATE_ALIVE;
    figure_array[9].type = FIG_ENEMY_TRANSPORT;
    figure_array[9].invasion_event = 1;
    EXPECT_EQ(scenario_event_allocate(), &scenario_event_list.events[4]);
    figure_array[9] = Figure{};
    // With neither army nor ship naming it, the invasion in slot 1 is reused and the list stops
    // growing.
    EXPECT_EQ(scenario_event_allocate(), &invasion);

    invasion.flags = 0;
    scenario_event_list.count = SCENARIO_EVENT_MAX_COUNT;
    // Clearing the flags leaves no finished follow-up in the full list, so there is neither a slot
    // to reuse nor room to grow.
    for (int32_t i = 0; i < SCENARIO_EVENT_MAX_COUNT; i++)
        scenario_event_list.events[i].flags = 0;
    EXPECT_EQ(scenario_event_allocate(), nullptr);
    EXPECT_EQ(scenario_event_list.count, SCENARIO_EVENT_MAX_COUNT);
}

TEST_F(ScenarioEvents, DueWhileTheDurationLastsAndMonthsLeftCountToTheDeadline)
{
    ScenarioEvent &e = add(EVENT_INVASION);
    e.duration = 2;
    struct Case {
        int32_t months_later;
        bool due;
        int32_t months_left;
    };
    // A duration of 2 covers three months, 0, 1 and 2, since the deadline month still counts as
    // due. The months left are 2 minus the months passed, so 14 months later gives -12.
    const Case cases[] = {{0, true, 2}, {1, true, 1}, {2, true, 0}, {3, false, -1}, {14, false, -12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.months_later);
        // Months past December carry into the year: 14 months later is the next year with month 2.
        game_year = START_YEAR + c.months_later / 12;
        game_month = c.months_later % 12;
        EXPECT_EQ(scenario_event_is_due(e), c.due);
        EXPECT_EQ(scenario_event_months_left(e), c.months_left);
        EXPECT_FALSE(scenario_event_date_in_future(e));
    }
    game_year = START_YEAR;
    game_month = 0;
    date(e, 1);
    EXPECT_TRUE(scenario_event_date_in_future(e));
    EXPECT_FALSE(scenario_event_is_due(e));
    date(e, 0);
    // The event is dated this month, so only the flag keeps it from being due. The second argument
    // of scenario_event_date_is_now decides whether events with this flag are accepted.
    e.flags = EVENT_LINKED_ONLY;
    EXPECT_FALSE(scenario_event_is_due(e));
    EXPECT_FALSE(scenario_event_date_is_now(e, 0));
    EXPECT_TRUE(scenario_event_date_is_now(e, 1));
    e.flags = EVENT_LOW_FAVOUR_ATTACK;
    EXPECT_FALSE(scenario_event_is_due(e));
    EXPECT_FALSE(scenario_event_is_due(99)) << "an index outside the list";
}

TEST_F(ScenarioEvents, RandomisingDrawsEveryRangeAndRestartsTheOccurrence)
{
    scenario_record.earthquake_point = {12, 34};
    ScenarioEvent &e = add(EVENT_EARTHQUAKE);
    e.flags = EVENT_FIRED | EVENT_RECURRING;
    // Upper ends are left out of a draw, so the amount comes out as 5 to 9 and the year as 1 or 2.
    e.amount = range(5, 10);
    e.year = range(1, 3);
    // These fields start away from their reset values, so that the checks after the loop can tell
    // a reset from a field that was never touched.
    e.state = 2;
    e.active = 1;
    e.parent = 3;
    e.reason_phrase = 40;
    std::set<int32_t> first, last;
    for (int32_t i = 0; i < 100; i++) {
        scenario_event_randomise(e);
        // The fired mark goes while the recurring one survives, and it must survive all 100 rounds
        // for the event to come round again.
        EXPECT_EQ(e.flags, EVENT_RECURRING);
        EXPECT_GE(e.amount.value, 5);
        EXPECT_LE(e.amount.value, 9);
        EXPECT_TRUE(e.year.value == 1 || e.year.value == 2);
        first.insert(e.first_reminder);
        last.insert(e.last_reminder);
    }
    EXPECT_EQ(first, (std::set<int32_t>{4, 5, 6, 7, 8}));
    EXPECT_EQ(last, (std::set<int32_t>{0, 1}));
    EXPECT_EQ(e.state, 0);
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.parent, -1);
    EXPECT_EQ(e.reason_phrase, -1);
    // The crack heads are stored as x, y pairs. All four start at the record's earthquake point,
    // here (12, 34).
    for (int32_t k = 0; k < 4; k++) {
        EXPECT_EQ(e.crack_heads[2 * k], 12);
        EXPECT_EQ(e.crack_heads[2 * k + 1], 34);
    }
}

TEST_F(ScenarioEvents, TheEditorsLineNamesDateYearsAmountAndItems)
{
    ScenarioEvent &request = add(EVENT_REQUEST);
    request.month = 3;
    request.year = range(1, 3);
    request.amount = range(5, 10);
    request.item = EventValueRange{-1, 13, 15, -1};
    ScenarioEvent &linked = add(EVENT_KINGDOM_UP);
    linked.flags = EVENT_LINKED_ONLY;
    linked.year = fixed(2);
    linked.amount = fixed(4);
    // This link is what gives the linked event its "*0" below: the 0 is the index of the request
    // that names it. The event without such a link shows "***".
    request.link_refuse = 1;
    ScenarioEvent &lonely = add(EVENT_STORMY_SEAS);
    lonely.flags = EVENT_LINKED_ONLY;
    ScenarioEvent &attack = add(EVENT_INVASION);
    attack.flags = EVENT_LOW_FAVOUR_ATTACK;
    const std::string month = text_get(25, 3);
    EXPECT_EQ(scenario_event_describe(request),
              month.substr(0, 40) + " +1-3 5-10 " + text_get(23, 13) + "/" + text_get(23, 15));
    // The description is a plain character pointer, so it is wrapped in a string to compare the
    // text and not the addresses.
    EXPECT_EQ(std::string(scenario_event_describe(linked)), "*0 +2 4");
    EXPECT_EQ(std::string(scenario_event_describe(lonely)).substr(0, 4), "*** ");
    EXPECT_EQ(std::string(scenario_event_describe(attack)).substr(0, 3), "** ");
    for (int32_t i = 0; i < 3; i++)
        EXPECT_LE(std::strlen(scenario_event_describe(scenario_event_list.events[i])), 40u);
}

} // namespace
