// The editor's event panels: typed range bounds, the repeat cycle, links checked as they are stored and the
// list's scrolling and selection.
#include "app/screen_dispatch.h"
#include "gfx/button_params.h"
#include "scenario/editor_event_panels.h"
#include "scenario/editor_screens.h"
#include "scenario/scenario_events.h"
#include "screens/dialogs.h"
#include "screens/numeric_entry.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace
{

// An EventValueRange holds either one value in fixed, with low and high at -1, or two ends in low
// and high, with fixed at -1. This builds the first form and span the second.
EventValueRange single(int16_t v)
{
    return {0, v, -1, -1};
}
// With -1 for both ends this gives a range that holds nothing at all, which the cases below use as
// the empty start.
EventValueRange span(int16_t lo, int16_t hi)
{
    return {0, -1, lo, hi};
}

TEST(EditorEventPanelsTest, TypedBoundsMakeSingleValuesOrRanges)
{
    struct Case {
        const char *name;
        EventValueRange before;
        int32_t bound, typed;
        EventValueRange want;
    };
    // Bound 0 is the lower end, 1 the upper. A single value counts as both ends, so typing 9 as
    // the upper bound of 4 gives 4 to 9. Ends that meet or cross collapse to the number just
    // typed: 3 typed as the upper end of 5 to 10 leaves 3 alone.
    const Case cases[] = {
        {"upper below the range's lower end gives a single value", span(5, 10), 1, 3, single(3)},
        {"lower under a single value gives a range", single(4), 0, 0, span(0, 4)},
        {"upper above a single value gives a range", single(4), 1, 9, span(4, 9)},
        {"lower equal to the upper end gives a single value", span(2, 6), 0, 6, single(6)},
        {"lower above the upper end moves both", span(2, 6), 0, 8, single(8)},
        {"lower into an empty range", span(-1, -1), 0, 7, single(7)},
        {"upper into an empty range", span(-1, -1), 1, 7, single(7)},
        {"the third bound changes nothing", span(2, 6), 2, 1, span(2, 6)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The entry changes its range in place, so each case works on a copy of its starting
        // value.
        EventValueRange r = c.before;
        event_range_enter_bound(r, c.bound, c.typed);
        EXPECT_EQ(r.fixed, c.want.fixed);
        EXPECT_EQ(r.low, c.want.low);
        EXPECT_EQ(r.high, c.want.high);
    }
}

// For items the same three fields are separate choices, not a value and a range, and -1 marks an
// unset one. Closing the gaps keeps the order: 3, -1, 7 becomes 3, 7, -1.
TEST(EditorEventPanelsTest, ItemChoicesMoveToTheFront)
{
    struct Case {
        const char *name;
        int16_t fixed, low, high;
        int16_t want_fixed, want_low, want_high;
    };
    const Case cases[] = {
        {"an unset first takes the second, the third moves up", -1, 4, 7, 4, 7, -1},
        {"only a third moves to the first", -1, -1, 7, 7, -1, -1},
        {"a gap in the middle closes", 3, -1, 7, 3, 7, -1},
        {"full choices stay", 3, 4, 7, 3, 4, 7},
        {"nothing chosen stays empty", -1, -1, -1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EventValueRange item{0, c.fixed, c.low, c.high};
        event_items_compact(item);
        EXPECT_EQ(item.fixed, c.want_fixed);
        EXPECT_EQ(item.low, c.want_low);
        EXPECT_EQ(item.high, c.want_high);
    }
}

TEST(EditorEventPanelsTest, RepeatButtonCyclesAndOnlyInvasionsGetLowFavourAttacks)
{
    // A gift goes from recurring to linked-only to no flags. An invasion has low-favour attack as
    // one more stop between linked-only and none, and starts again at recurring.
    uint32_t gift = EVENT_RECURRING;
    gift = event_flags_cycle(gift, EVENT_GIFT);
    EXPECT_EQ(gift, EVENT_LINKED_ONLY);
    EXPECT_EQ(event_flags_cycle(gift, EVENT_GIFT), 0u);
    EXPECT_EQ(event_flags_cycle(EVENT_LINKED_ONLY, EVENT_INVASION), EVENT_LOW_FAVOUR_ATTACK);
    EXPECT_EQ(event_flags_cycle(EVENT_LOW_FAVOUR_ATTACK, EVENT_INVASION), 0u);
    EXPECT_EQ(event_flags_cycle(0, EVENT_INVASION), EVENT_RECURRING);
}

class EditorEventListTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The tests name events by index, so the list has to be empty for the first event added to
        // be number 0.
        scenario_event_list_reset();
        // Closing the detail panel is expected to lead back to screen 39, so each test starts
        // there.
        current_screen_id = 39;
    }
    // Returns the record inside the list, not a copy, so a test sees what the editor functions
    // write to the selected event.
    static ScenarioEvent &add(uint32_t flags)
    {
        ScenarioEvent *e = scenario_event_allocate();
        e->type = EVENT_REQUEST;
        e->flags = flags;
        return *e;
    }
};

// A typed link is stored as typed; only a link that names another linked-only event of the list is
// followed (the answer says whether it is one).
TEST_F(EditorEventListTest, TypedLinksAreStoredAsTypedAndOnlyLinkedOnlyEventsAreFollowed)
{
    ScenarioEvent &first = add(0);
    add(EVENT_LINKED_ONLY); // 1
    add(0);                 // 2: fires on its own date
    struct Case {
        int32_t link, typed;
        bool valid;
    };
    // Only event 1 is linked-only. Event 2 exists but has its own date, 0 is the event being
    // edited, and the other numbers lie outside the three events; all of these are stored and
    // answered with false.
    const Case cases[] = {
        {0, 1, true}, {1, 2, false}, {2, 0, false}, {3, 999, false}, {3, 140, false}, {0, -5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.link << " -> " << c.typed);
        EXPECT_EQ(event_link_store(first, c.link, c.typed), c.valid);
        // The order here is the numbering of the link argument, 0 to 3. The array holds copies, so
        // it is built again after each store.
        const int16_t links[] = {first.link_comply, first.link_refuse, first.link_too_late,
                                 first.link_lost_battle};
        EXPECT_EQ(links[c.link], c.typed);
        // Asking again with the stored value must agree with the answer given when it was stored.
        EXPECT_EQ(scenario_event_link_valid(first, links[c.link]), c.valid);
    }
}

TEST_F(EditorEventListTest, TheLinkPadStoresTheTypedIndex)
{
    add(0);
    add(EVENT_LINKED_ONLY);
    scenario_event_list.selected = 0;
    // Parameter 1 stands for link_refuse, in the same numbering as event_link_store.
    button_param1 = 1;
    editor_event_enter_link();
    const int16_t before = scenario_event_get(0)->link_refuse;
    numeric_entry_cancel();
    EXPECT_EQ(scenario_event_get(0)->link_refuse, before);
    // With two events in the list, 7 names none and 1 names the linked-only one; both must be
    // stored unchanged.
    for (int32_t typed : {7, 1}) {
        button_param1 = 1;
        editor_event_enter_link();
        numeric_entry_value = typed;
        numeric_entry_digits = 1;
        numeric_entry_ok();
        // Regression: a link naming no linked-only event used to be stored as -1 instead of as typed.
        EXPECT_EQ(scenario_event_get(0)->link_refuse, typed) << typed;
    }
}

TEST_F(EditorEventListTest, ScrollingStopsWithTheLastEventAtTheTopAndRowsSelect)
{
    // Events 0 to 14: thirty steps are more than the list can scroll, so the stop at 14 comes from
    // the limit and not from running out of steps.
    for (int32_t i = 0; i < 15; i++)
        add(0);
    button_param1 = 1;
    for (int32_t i = 0; i < 30; i++)
        editor_event_list_scroll_step();
    EXPECT_EQ(scenario_event_list.scroll_top, 14);
    button_param1 = 0;
    editor_event_list_scroll_step();
    EXPECT_EQ(scenario_event_list.scroll_top, 13);

    button_param1 = 1; // row 1 from the top 13: event 14
    editor_event_list_row_click();
    EXPECT_EQ(scenario_event_list.selected, 14);
    EXPECT_EQ(current_screen_id, 24);
    editor_event_detail_close();
    EXPECT_EQ(current_screen_id, 39);
    // Row 5 from top 13 would be event 18, past the last one at 14, so the click clears the
    // selection.
    button_param1 = 5; // past the end
    editor_event_list_row_click();
    EXPECT_EQ(scenario_event_list.selected, -1);

    // Dragging stops earlier than stepping: the lowest top is the count less twelve, so 15 events
    // give 3, and 5 events cannot scroll.
    EXPECT_EQ(event_list_scroll_for_y(80, 15), 0);
    EXPECT_EQ(event_list_scroll_for_y(300, 15), 3);
    EXPECT_EQ(event_list_scroll_for_y(300, 5), 0);
}

TEST_F(EditorEventListTest, DetailFieldsWriteTheSelectedEventThroughThePadAndLists)
{
    ScenarioEvent &e = add(0);
    e.year = single(5);
    scenario_event_list.selected = 0;
    // Stands in for the key presses and confirms the pad, so a field's enter function has to open
    // it first.
    auto type = [](int32_t value) {
        numeric_entry_value = value;
        numeric_entry_digits = 2;
        numeric_entry_ok();
    };
    button_param1 = 1; // upper bound
    editor_event_enter_year();
    type(10);
    EXPECT_EQ(e.year.low, 5);
    EXPECT_EQ(e.year.high, 10);

    // The list offers 22 of the 24 types. Leaving out 4 and 5 makes row and type differ from row 4
    // on, so a choice must go through select_list_values.
    editor_event_choose_type();
    EXPECT_EQ(select_list_count, 22);
    EXPECT_EQ(select_list_values[4], 6) << "types 4 and 5 are not offered";

    e.flags = EVENT_LOW_FAVOUR_ATTACK;
    // Taken after the type list was opened, so the checks compare with whatever screen is showing
    // then, not with 39.
    const uint8_t screen = current_screen_id;
    editor_event_choose_month();
    EXPECT_EQ(current_screen_id, screen) << "a low-favour attack has no month";

    // Nothing selected: every field button does nothing.
    scenario_event_list.selected = -1;
    // The event is still in the list, so a write that ignored the missing selection would show in
    // its flags, and an opened pad in the screen number.
    button_param1 = 0;
    editor_event_enter_year();
    editor_event_cycle_flags();
    EXPECT_EQ(current_screen_id, screen);
    EXPECT_EQ(e.flags, EVENT_LOW_FAVOUR_ATTACK);
}

TEST_F(EditorEventListTest, TheDetailCheckDeletesTypeZeroAndClosesThePanel)
{
    add(0);
    ScenarioEvent &festival = add(0);
    // Kind 3 makes this request a festival, whose extra byte is a god index from 0 to 4; the check
    // resets 9 to 0.
    festival.kind = 3;
    festival.extra = 9;
    button_param1 = 1;
    editor_event_list_row_click();
    ASSERT_EQ(current_screen_id, 24);
    EXPECT_EQ(editor_event_detail_check(), &festival);
    EXPECT_EQ(festival.extra, 0) << "a god index past the five";

    // Type zero marks the event for deletion. The check then returns null, and the selection must
    // go too, since its index no longer names this event.
    scenario_event_get(1)->type = EVENT_NONE;
    EXPECT_EQ(editor_event_detail_check(), nullptr);
    EXPECT_EQ(scenario_event_count(), 1);
    EXPECT_EQ(scenario_event_list.selected, -1);
    EXPECT_EQ(current_screen_id, 39);
}

// The detail buttons that step or pick a value stop at the last one a player may have: the target wraps
// after the fifth, a festival's god past the five is cleared, the first item an invasion allows is kept,
// and dragging the scroll bar to its foot shows the last events, never rows past them.
TEST_F(EditorEventListTest, SteppedAndPickedValuesStopAtTheLastAllowed)
{
    ScenarioEvent &e = add(0);
    e.type = EVENT_INVASION;
    scenario_event_list.selected = 0;
    int16_t targets[6];
    // Each target is noted before the press, so the six entries hold the starting value and the
    // results of five presses, the last being the wrap to 0.
    for (int16_t &t : targets) {
        t = e.target;
        editor_event_cycle_target();
    }
    const int16_t want_targets[6] = {0, 1, 2, 3, 4, 0};
    for (int32_t i = 0; i < 6; i++)
        EXPECT_EQ(targets[i], want_targets[i]) << "press " << i;

    button_param1 = 0;
    editor_event_choose_item();
    ASSERT_GT(select_list_count, 1);
    ASSERT_EQ(select_list_values[0], 1);
    // The parameter was the item slot when the list opened; now it is the row picked. Row 0 holds
    // value 1, so a stored 1 shows that the value was taken and not the row number.
    button_param1 = 0;
    select_list_pick();
    EXPECT_EQ(e.item.fixed, 1) << "the first item an invasion allows";

    e.type = EVENT_REQUEST;
    e.kind = 3;
    // The two sides of the limit: 4 is the last god and is kept, 5 is the first number past it and
    // becomes 0.
    for (const auto &[god, kept] : {std::pair{4, 4}, std::pair{5, 0}}) {
        e.extra = static_cast<uint8_t>(god);
        ASSERT_EQ(editor_event_detail_check(), &e);
        EXPECT_EQ(e.extra, kept) << "god " << god;
    }

    // The bar runs from y 80 to 276. With 62 events the last top is 50, so y 178, halfway along,
    // gives 25, and 300, below the foot, is held at 50.
    const struct {
        int32_t y, count, top;
    } drags[] = {{80, 62, 0}, {178, 62, 25}, {276, 62, 50}, {300, 62, 50}};
    for (const auto &d : drags)
        EXPECT_EQ(event_list_scroll_for_y(d.y, d.count), d.top) << "y " << d.y;
}

} // namespace
