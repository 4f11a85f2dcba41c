// The scenario event list: value ranges and how a value is drawn, the per-type columns, the record life
// cycle (allocate, delete, reset, randomise), the iterators and the date tests.
#include "scenario/scenario_events.h"

#include "core/log.h"
#include "core/random.h"
#include "gfx/text_lookup.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/scenario_record.h"
#include "records/trade_route.h"
#include "scenario/trade_routes.h"
#include "sim/game_clock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace
{

// clang-format off
// shows_route, alt label, has_route, has_items, item follows parent, item min, item end, item text group,
// shows_amount, kind count, kind text group
const EventTypeProperties event_type_table[EVENT_TYPE_COUNT] = {
    {0, 0, 0, 0, 0, 0, 0,  -1, 0, 0, -1},  //  0 none
    {1, 0, 1, 1, 1, 1, 33, 23, 1, 7, 149}, //  1 request
    {1, 1, 0, 1, 0, 1, 5,  34, 1, 0, -1},  //  2 invasion
    {1, 1, 0, 0, 0, 0, 0,  -1, 1, 0, -1},  //  3 earthquake
    {1, 1, 0, 0, 0, 0, 0,  -1, 0, 0, -1},  //  4 unused
    {0, 0, 0, 0, 0, 0, 0,  -1, 0, 0, -1},  //  5 unused
    {1, 0, 1, 0, 0, 0, 0,  -1, 0, 0, -1},  //  6 stormy seas
    {1, 0, 1, 0, 0, 0, 0,  -1, 0, 0, -1},  //  7 sandstorm
    {1, 0, 1, 0, 0, 0, 0,  -1, 1, 0, -1},  //  8 wages up
    {1, 0, 1, 0, 0, 0, 0,  -1, 1, 0, -1},  //  9 wages down
    {0, 0, 0, 0, 0, 0, 0,  -1, 0, 0, -1},  // 10 bad water
    {0, 0, 0, 0, 0, 0, 0,  -1, 0, 0, -1},  // 11 gold mine
    {0, 0, 0, 0, 0, 0, 0,  -1, 0, 0, -1},  // 12 clay pit
    {1, 0, 1, 1, 1, 1, 31, 23, 0, 0, -1},  // 13 demand up
    {1, 0, 1, 1, 1, 1, 31, 23, 0, 0, -1},  // 14 demand down
    {0, 0, 0, 1, 1, 1, 31, 23, 1, 0, -1},  // 15 price up
    {0, 0, 0, 1, 1, 1, 31, 23, 1, 0, -1},  // 16 price down
    {1, 0, 1, 0, 0, 0, 0,  -1, 1, 0, -1},  // 17 kingdom up
    {1, 0, 1, 0, 0, 0, 0,  -1, 1, 0, -1},  // 18 kingdom down
    {1, 0, 1, 0, 0, 0, 0,  -1, 0, 5, 35},  // 19 city status
    {1, 0, 1, 0, 0, 0, 0,  -1, 0, 4, 150}, // 20 news
    {0, 0, 0, 0, 0, 0, 0,  -1, 0, 0, -1},  // 21 flood fails
    {0, 0, 0, 0, 0, 0, 0,  -1, 0, 0, -1},  // 22 perfect flood
    {1, 0, 1, 1, 1, 1, 33, 23, 1, 0, -1},  // 23 gift
};
// clang-format on
static_assert(std::size(event_type_table) == EVENT_TYPE_COUNT, "one row per event type");
// Both item limits are 0 here, so event_item_valid refuses every item for a type outside the
// table. The two text groups stay at -1 because 0 would pass for a real group number.
const EventTypeProperties no_type_properties{0, 0, 0, 0, 0, 0, 0, -1, 0, 0, -1};

// scenario_event_describe sizes its buffer by this, but its last format spells the 40 out as text,
// so the two numbers must change together.
constexpr int32_t DESCRIBE_MAX = 40;
constexpr int32_t MONTH_TEXT_GROUP = 25;

// Each call moves the game's generator on by one step before reading it. An extra or missing call
// therefore shifts every later draw.
int32_t draw_a_15()
{
    random_generate();
    return random_state.random_a_15;
}

// Goods allowed by request kind: kinds 1 and 2 only troops, 3 festival goods and money, 4 project goods
// and money, 5 foods, 0 and 6 anything but troops.
bool event_request_item_allowed(int32_t kind, int32_t item)
{
    // The default branch also takes any kind outside 1 to 5, not just 0 and 6. The item's own
    // limits are checked before in event_item_valid, so this only narrows a range that is already
    // valid.
    switch (kind) {
    case 1:
    case 2:
        return item == EVENT_ITEM_TROOPS;
    case 3:
        return (item >= 1 && item <= 8) || item == 15 || item == 17 || item == 19 || item == EVENT_ITEM_MONEY;
    case 4:
        return item == 12 || item == 23 || item == 24 || item == 25 || item == 26 || item == 30 ||
               item == EVENT_ITEM_MONEY;
    case 5:
        return item >= 1 && item <= 8;
    default:
        return item != EVENT_ITEM_TROOPS;
    }
}

// An army that still names the invasion record keeps it from being reused.
bool invasion_in_use(int32_t index)
{
    for (int32_t f = 1; f < MAX_FORMATIONS; f++) {
        const Formation &m = formation_array[f];
        if (m.in_use && !m.is_legion && m.herd_kind == 0 && m.invasion_event == index)
            return true;
    }
    // Transports are searched apart from the formations, so an invasion stays in use while a
    // living transport names it, even when no formation does.
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &fig = figure_array[id];
        if (fig.state == FIGURE_STATE_ALIVE && fig.type == FIG_ENEMY_TRANSPORT && fig.invasion_event == index)
            return true;
    }
    return false;
}

// Tells whether scenario_event_allocate may overwrite the record at index. It must be a follow-up
// that has fired, is no longer active and is not dated in the current month. The date test is
// called with ignore_flags 1 because EVENT_FIRED is set by then: with 0 it would answer false each
// time and the month would not be protected.
bool reusable(const ScenarioEvent &e, int32_t index)
{
    if ((e.flags & EVENT_FOLLOW_UP) == 0 || (e.flags & EVENT_FIRED) == 0 || e.active ||
        scenario_event_date_is_now(e, 1))
        return false;
    return e.type != EVENT_INVASION || !invasion_in_use(index);
}

// Gives the address of the link field, so that one loop over k can read and change all four.
// scenario_event_delete uses the pointer unchecked for k 0 to 3, so each of those values must keep
// its case here.
int16_t *link_slot(ScenarioEvent &e, int32_t k)
{
    switch (k) {
    case EVENT_LINK_COMPLY:
        return &e.link_comply;
    case EVENT_LINK_REFUSE:
        return &e.link_refuse;
    case EVENT_LINK_TOO_LATE:
        return &e.link_too_late;
    case EVENT_LINK_LOST_BATTLE:
        return &e.link_lost_battle;
    default:
        return nullptr;
    }
}

// The first event whose links lead to e (the editor marks linked-only events by it), -1 none.
int32_t first_linking_event(const ScenarioEvent &e)
{
    // The comply link counts for every type, refuse and too late only for requests and gifts, lost
    // battle only for requests. e needs its list index as id: an id of -1 would match any event
    // whose comply link is unset.
    for (int32_t i = 0; i < scenario_event_count(); i++) {
        const ScenarioEvent &o = scenario_event_list.events[i];
        if (o.link_comply == e.id)
            return i;
        if ((o.type == EVENT_REQUEST || o.type == EVENT_GIFT) &&
            (o.link_refuse == e.id || o.link_too_late == e.id))
            return i;
        if (o.type == EVENT_REQUEST && o.link_lost_battle == e.id)
            return i;
    }
    return -1;
}

// The range's lower end for the description: the fixed value, the range's low, or -1 for a choice.
int32_t range_low_end(const EventValueRange &r)
{
    if (r.fixed >= 0)
        return r.low < 0 ? r.fixed : -1;
    return r.low;
}

} // namespace

const EventTypeProperties &event_type_properties(int32_t type)
{
    if (type < 0 || type >= EVENT_TYPE_COUNT)
        return no_type_properties;
    return event_type_table[type];
}

int32_t event_value_range_choice_count(const EventValueRange &r)
{
    // With fixed set, low decides the reading: a negative low means one value, whatever high
    // holds. Fixed 5, low 8, high -1 gives 2, and with high 9 it gives 3. Without fixed, both ends
    // count, so 5 to 10 gives 6.
    if (r.fixed >= 0)
        return r.low < 0 ? 1 : (r.high >= 0 ? 3 : 2);
    if (r.low >= 0 && r.high >= 0)
        return r.high - r.low + 1;
    return 0;
}

void event_value_pick(EventValueRange &r)
{
    // These cases follow the order of event_value_range_choice_count. The single value is settled
    // before anything is drawn, so it leaves the random generator where it was.
    if (r.fixed >= 0 && r.low < 0) {
        r.value = r.fixed;
        return;
    }
    if (r.fixed >= 0) {
        const int32_t n = r.high >= 0 ? 3 : 2;
        const int32_t choice = draw_a_15() % n;
        r.value = choice == 0 ? r.fixed : choice == 1 ? r.low : r.high;
        return;
    }
    // A range from a file or from the editor may be empty or upside down: nothing to draw from, and the
    // remainder below must never see a span of zero or less.
    const int32_t span = r.high - r.low;
    // fixed is negative by the time this is reached, so value turns negative too.
    // scenario_event_travel_months relies on that sign to treat the route as none.
    if (span <= 0) {
        r.value = r.fixed;
        return;
    }
    // The upper end is not drawn: low 5 and high 10 give a span of 5 and values from 5 to 9. The
    // default year range, 1 to 2, has a span of 1 and thus yields 1 each time, yet it still uses
    // up one draw.
    r.value = static_cast<int16_t>(r.low + draw_a_15() % span);
}

// ---- the list -----------------------------------------------------------------------------------

void scenario_event_list_construct()
{
    // The defaults come first and the run-time words are cleared after them, in every slot and not
    // only in the events counted by the list.
    scenario_event_list_defaults(scenario_event_list);
    for (int32_t i = 0; i < SCENARIO_EVENT_SLOTS; i++)
        scenario_event_clear_runtime(scenario_event_list.events[i]);
}

void scenario_event_list_reset()
{
    scenario_event_list_construct();
}

// The pointer belongs to the slot, not to the event. After scenario_event_delete removes this
// event or an earlier one, it points at whatever record moved in, so fetch it again.
ScenarioEvent *scenario_event_get(int32_t i)
{
    if (i < 0 || i >= scenario_event_count())
        return nullptr;
    return &scenario_event_list.events[i];
}

ScenarioEvent *scenario_event_invasion_get(int32_t i)
{
    // The fixed record lies beyond the counted events, where scenario_event_get would return null.
    // It is therefore handed out directly, without a look at its type.
    if (i == SCENARIO_EVENT_FIXED_INVASION)
        return &scenario_event_list.events[SCENARIO_EVENT_FIXED_INVASION];
    ScenarioEvent *e = scenario_event_get(i);
    return e && e->type == EVENT_INVASION ? e : nullptr;
}

ScenarioEvent *scenario_events_next_invasion_record(const ScenarioEvent *after, bool include_fixed)
{
    // after must point into the list's own array, since the subtraction turns it into an index.
    // Passing the fixed record gives start 141, so the walk ends there and does not return it a
    // second time.
    const int32_t start = after ? static_cast<int32_t>(after - scenario_event_list.events) + 1 : 0;
    for (int32_t i = start; i < scenario_event_count(); i++)
        if (scenario_event_list.events[i].type == EVENT_INVASION)
            return &scenario_event_list.events[i];
    if (include_fixed && start < SCENARIO_EVENT_FIXED_INVASION)
        return &scenario_event_list.events[SCENARIO_EVENT_FIXED_INVASION];
    return nullptr;
}

int32_t scenario_events_next_invasion(int32_t previous)
{
    // Anything below -1 is treated as a fresh start, which keeps the index from going negative.
    // Feeding each result back in as previous visits the invasions in list order.
    for (int32_t i = previous < -1 ? 0 : previous + 1; i < scenario_event_count(); i++)
        if (scenario_event_list.events[i].type == EVENT_INVASION)
            return i;
    return -1;
}

int32_t scenario_events_next_active_request(int32_t previous)
{
    for (int32_t i = previous < -1 ? 0 : previous + 1; i < scenario_event_count(); i++) {
        const ScenarioEvent &e = scenario_event_list.events[i];
        if (e.type == EVENT_REQUEST && e.active)
            return i;
    }
    return -1;
}

int32_t scenario_events_count_map_events()
{
    int32_t n = 0;
    for (int32_t i = 0; i < scenario_event_count(); i++)
        if (scenario_event_list.events[i].type == EVENT_EARTHQUAKE)
            n++;
    return n;
}

// Only the id of a newly added slot is set here. Its other fields, and all those of a reused
// record, still hold what was there before, so the caller has to fill in the whole event.
ScenarioEvent *scenario_event_allocate()
{
    const int32_t count = scenario_event_count();
    for (int32_t i = 0; i < count; i++)
        if (reusable(scenario_event_list.events[i], i))
            return &scenario_event_list.events[i];
    // The limit is tested after the search for a reusable record, so a full list can still supply
    // one.
    if (count >= SCENARIO_EVENT_MAX_COUNT)
        return nullptr;
    scenario_event_list.count = count + 1;
    ScenarioEvent &e = scenario_event_list.events[count];
    e.id = static_cast<int16_t>(count);
    return &e;
}

bool scenario_event_delete(int32_t i)
{
    const int32_t count = scenario_event_count();
    if (i < 0 || i >= count)
        return false;
    // Copying a record brings its old id along, so the id is rewritten to keep it equal to the
    // index. The last copy reads slot count - 1 at most, which leaves the fixed record alone.
    for (int32_t j = i; j < count - 1; j++) {
        scenario_event_list.events[j] = scenario_event_list.events[j + 1];
        scenario_event_list.events[j].id = static_cast<int16_t>(j);
    }
    scenario_event_list.count = count - 1;
    // This runs after the shift, over the remaining events. With event 3 deleted, a link to 3
    // becomes -1, a link to 5 becomes 4, and links to 2 or -1 stay as they are.
    for (int32_t j = 0; j < count - 1; j++) {
        ScenarioEvent &e = scenario_event_list.events[j];
        for (int32_t k = 0; k < 4; k++) {
            int16_t *link = link_slot(e, k);
            if (*link == i) {
                // Lowering the later links would leave this one naming whatever moved into the gap.
                log_writef("OK :event %d: its link to deleted event %d is cleared", j, i);
                *link = -1;
            } else if (*link > i) {
                (*link)--;
            }
        }
    }
    // Only positions past the new end are corrected. With five events and scroll_top 4, a deletion
    // leaves n at 4 and scroll_top goes to 3. A selection still inside the list keeps its index.
    const int32_t n = scenario_event_list.count;
    if (scenario_event_list.scroll_top >= n && scenario_event_list.scroll_top > 0)
        scenario_event_list.scroll_top--;
    if (scenario_event_list.selected >= n)
        scenario_event_list.selected = -1;
    return true;
}

// ---- one record ---------------------------------------------------------------------------------

void scenario_event_construct(ScenarioEvent &e)
{
    // scenario_event_reset sets only fixed, low and high of each range. The drawn value has to be
    // initialised here, or a new record would start with an undefined one.
    for (EventValueRange *r : {&e.item, &e.amount, &e.year, &e.route, &e.army_route})
        *r = EventValueRange{-1, -1, -1, -1};
    scenario_event_reset(e);
}

// Restores the editor's defaults but leaves each range's last drawn value, the reminders and the
// reason phrase alone; scenario_event_randomise sets those.
void scenario_event_reset(ScenarioEvent &e)
{
    // The record loses its list index here. Whoever resets an event that stays in the list must
    // write the id back, because the link checks compare against it.
    e.id = -1;
    e.type = EVENT_NONE;
    e.month = 0;
    e.link_comply = e.link_refuse = e.link_too_late = e.link_lost_battle = -1;
    e.flags = EVENT_RECURRING;
    e.item.fixed = 1;
    e.item.low = e.item.high = -1;
    e.amount.fixed = -1;
    e.amount.low = 5;
    e.amount.high = 10;
    e.year.fixed = -1;
    e.year.low = 1;
    e.year.high = 2;
    e.route.fixed = -1;
    e.route.low = 1;
    e.route.high = 8;
    e.army_route.fixed = -1;
    e.army_route.low = 0;
    e.army_route.high = 49;
    e.duration = 2;
    e.countdown = 0;
    e.state = 0;
    e.active = 0;
    e.stock_ready = 0;
    e.parent = -1;
    e.extra = 0;
    e.target = 0;
    scenario_event_clear_runtime(e);
}

// Entries 5 and 7 of crack_heads keep their contents. For an earthquake, scenario_event_randomise
// writes all eight entries.
void scenario_event_clear_runtime(ScenarioEvent &e)
{
    e.steps_done = 0;
    e.step_period = 0;
    e.tick_counter = 0;
    for (int32_t k = 0; k < 5; k++)
        e.crack_heads[k] = 0;
    e.crack_heads[6] = 0;
}

// Makes the event ready to happen again: with EVENT_FIRED gone, the date test accepts it once
// more. The five picks and the two reminder draws share one generator, so changing their order
// changes the values an event gets.
void scenario_event_randomise(ScenarioEvent &e)
{
    e.flags &= ~EVENT_FIRED;
    event_value_pick(e.item);
    event_value_pick(e.amount);
    event_value_pick(e.year);
    event_value_pick(e.route);
    event_value_pick(e.army_route);
    e.warnings_given = 0;
    e.state = 0;
    e.parent = -1;
    e.reason_phrase = -1;
    e.active = 0;
    e.stock_ready = 0;
    e.parent_route = 0;
    if (e.type == EVENT_EARTHQUAKE) {
        // The heads are stored as x and y pairs, so k = 3 fills entries 6 and 7. All four start
        // from the scenario's single earthquake point.
        for (int32_t k = 0; k < 4; k++) {
            e.crack_heads[2 * k] = scenario_record.earthquake_point.x;
            e.crack_heads[2 * k + 1] = scenario_record.earthquake_point.y;
        }
    }
    // The first reminder falls between 4 and 8, the last is 0 or 1. Both are drawn for every type,
    // so the type does not change how many draws they use.
    e.first_reminder = static_cast<uint8_t>(draw_a_15() % 5 + 4);
    e.last_reminder = static_cast<uint8_t>(draw_a_15() % 2);
}

void scenario_event_randomise(int32_t event)
{
    if (ScenarioEvent *e = scenario_event_get(event))
        scenario_event_randomise(*e);
}

void scenario_event_set_type(ScenarioEvent &e, int32_t type)
{
    // Choosing the same type again returns early, which preserves the item range already entered.
    // A real change puts the item back to 1, since the old range may not exist for the new type.
    if (e.type == type)
        return;
    e.type = static_cast<uint8_t>(type);
    e.item.fixed = 1;
    e.item.low = e.item.high = -1;
    // This clears every flag, including EVENT_RECURRING and EVENT_LINKED_ONLY, not just the low
    // favour mark.
    if ((e.flags & EVENT_LOW_FAVOUR_ATTACK) && type != EVENT_INVASION)
        e.flags = 0;
}

int32_t scenario_event_progress_value(const ScenarioEvent &e)
{
    return e.countdown;
}

int32_t scenario_event_travel_months(const ScenarioEvent &e)
{
    if (e.type == EVENT_INVASION) {
        const int32_t r = e.army_route.value;
        if (r < 0 || r >= MAX_TRADE_ROUTES)
            return 0;
        // Although this is a query, it can change the route: one with fewer than two waypoints has
        // no leg to travel, so it is marked as not in use and the answer is 0.
        TradeRoute &route = trade_routes[r];
        if (route.waypoint_count < 2)
            route.in_use = 0;
        return route.in_use ? trade_route_travel_time(r) : 0;
    }
    if (event_type_properties(e.type).has_route) {
        const int32_t r = e.route.value;
        return r >= 0 && r < MAX_TRADE_ROUTES ? trade_route_travel_time(r) : 0;
    }
    return 0;
}

bool scenario_event_link_valid(const ScenarioEvent &e, int32_t i)
{
    const ScenarioEvent *target = scenario_event_get(i);
    // An unset link of -1 already fails in scenario_event_get. Only a direct link to itself is
    // refused; two events linking to each other both pass.
    return target && (target->flags & EVENT_LINKED_ONLY) && i != e.id;
}

bool scenario_event_parent_is_low_favour_attack(const ScenarioEvent &e)
{
    const ScenarioEvent *p = scenario_event_get(e.parent);
    return p && (p->flags & EVENT_LOW_FAVOUR_ATTACK);
}

// EVENT_FIRED keeps the dated test from accepting the event again, and on a follow-up it is also
// one of the conditions for reusing the slot.
void scenario_event_mark_done(ScenarioEvent &e)
{
    e.active = 0;
    e.flags |= EVENT_FIRED;
}

int32_t scenario_event_link(const ScenarioEvent &e, int32_t k)
{
    // The cast is needed because link_slot hands out a writable address; the slot is only read
    // here, so e does not change.
    int16_t *slot = link_slot(const_cast<ScenarioEvent &>(e), k);
    return slot ? *slot : -1;
}

bool event_item_valid(const ScenarioEvent &e, int32_t item)
{
    const EventTypeProperties &p = event_type_properties(e.type);
    // Types without items have both limits at 0 and stop here. A gift's range is 1 to 32, and with
    // troops (32) refused below, 1 to 31 remain.
    if (item < p.item_min || item >= p.item_end)
        return false;
    if (e.type == EVENT_REQUEST)
        return event_request_item_allowed(e.kind, item);
    if (e.type == EVENT_GIFT)
        return item != EVENT_ITEM_TROOPS;
    return true;
}

// ---- dates --------------------------------------------------------------------------------------

int32_t scenario_event_year(const ScenarioEvent &e)
{
    // The year is relative to the scenario's start, so it means something only after
    // event_value_pick has set value.
    return scenario_record.start_year + e.year.value;
}

bool scenario_event_date_is_now(const ScenarioEvent &e, int32_t ignore_flags)
{
    if (!ignore_flags && (e.flags & (EVENT_LINKED_ONLY | EVENT_FIRED)))
        return false;
    return scenario_event_year(e) == game_year && e.month == game_month;
}

bool scenario_event_date_in_future(const ScenarioEvent &e)
{
    const int32_t year = scenario_event_year(e);
    return year > game_year || (year == game_year && game_month < e.month);
}

int32_t scenario_event_months_left(const ScenarioEvent &e)
{
    // Equals duration in the event's own month and goes below 0 once the time has run out. With
    // duration 6, the event in month 2 of next year and the game in month 11, it gives 6 + 12 + 2
    // - 11 = 9.
    return e.duration + 12 * (scenario_event_year(e) - game_year) + e.month - game_month;
}

// Due from the event's month until duration months later, both included: a duration of 2 covers
// three months. EVENT_FIRED is not looked at, so an event that has fired still counts as due
// within that time.
bool scenario_event_is_due(const ScenarioEvent &e)
{
    if ((e.flags & (EVENT_LINKED_ONLY | EVENT_LOW_FAVOUR_ATTACK)) || scenario_event_date_in_future(e))
        return false;
    const int32_t passed = 12 * (game_year - scenario_event_year(e)) + game_month - e.month;
    return passed <= e.duration;
}

bool scenario_event_is_due(int32_t event)
{
    const ScenarioEvent *e = scenario_event_get(event);
    return e && scenario_event_is_due(*e);
}

int32_t scenario_event_flags(int32_t event)
{
    const ScenarioEvent *e = scenario_event_get(event);
    return e ? static_cast<int32_t>(e->flags) : 0;
}

// Returns a static buffer that the next call overwrites, so copy the text before describing
// another event. The row starts with "*5 " when event 5 links to this one, "*** " when it is
// linked-only but nothing links to it, "** " for a low favour attack, and otherwise the month.
const char *scenario_event_describe(const ScenarioEvent &e)
{
    static char out[DESCRIBE_MAX + 1];
    char prefix[48];
    if (e.flags & EVENT_LINKED_ONLY) {
        const int32_t by = first_linking_event(e);
        if (by >= 0)
            std::snprintf(prefix, sizeof prefix, "*%d ", by);
        else
            std::snprintf(prefix, sizeof prefix, "*** ");
    } else if (e.flags & EVENT_LOW_FAVOUR_ATTACK) {
        std::snprintf(prefix, sizeof prefix, "** ");
    } else {
        std::snprintf(prefix, sizeof prefix, "%.40s ", text_get(MONTH_TEXT_GROUP, e.month));
    }
    char year[32];
    const int32_t low = range_low_end(e.year);
    // n is the offset for the second part. Even the longest 32-bit number takes only 12 characters
    // with its plus sign, so the remaining size cannot wrap. The default range reads "+1-2".
    int n = std::snprintf(year, sizeof year, "+%d", low);
    if (e.year.fixed < 0 && e.year.high > low)
        std::snprintf(year + n, sizeof year - static_cast<size_t>(n), "-%d", e.year.high);
    const EventTypeProperties &p = event_type_properties(e.type);
    char amount[32] = "";
    if (p.shows_amount) {
        if (e.amount.fixed < 0 && e.amount.low < e.amount.high)
            std::snprintf(amount, sizeof amount, " %d-%d", e.amount.low, e.amount.high);
        else
            std::snprintf(amount, sizeof amount, " %d", range_low_end(e.amount));
    }
    char items[128] = "";
    if (p.has_items) {
        size_t used = 0;
        items[used++] = ' ';
        bool first = true;
        // Values of 0 or less are unset and skipped, and the slash goes only before the second and
        // later names. For a plain range this shows its two ends, not the items between them.
        for (int32_t v : {static_cast<int32_t>(e.item.fixed), static_cast<int32_t>(e.item.low),
                          static_cast<int32_t>(e.item.high)}) {
            if (v <= 0)
                continue;
            const char *name = v < p.item_min ? "" : text_get(p.item_text_group, v);
            const int written =
                std::snprintf(items + used, sizeof items - used, "%s%.40s", first ? "" : "/", name);
            // snprintf returns the length it wanted to write, which may exceed what fitted. The
            // limit keeps used inside the buffer, so the size passed on the next round stays at
            // least 1.
            if (written > 0)
                used = std::min(sizeof items - 1, used + static_cast<size_t>(written));
            first = false;
        }
    }
    char joined[256];
    std::snprintf(joined, sizeof joined, "%s%s%s%s", prefix, year, amount, items);
    // The editor's list rows are cut after 40 characters.
    std::snprintf(out, sizeof out, "%.40s", joined);
    return out;
}

// ---- queries of the screens ---------------------------------------------------------------------

bool invasion_events_any_due()
{
    // The index walk covers only the counted events, so the fixed invasion record is not
    // considered here.
    for (int32_t i = scenario_events_next_invasion(-1); i >= 0; i = scenario_events_next_invasion(i))
        if (scenario_event_is_due(scenario_event_list.events[i]))
            return true;
    return false;
}

int32_t scenario_request_item(int32_t event)
{
    const ScenarioEvent *e = scenario_event_get(event);
    return e ? e->item.value : 0;
}

int32_t scenario_request_kind(int32_t event)
{
    const ScenarioEvent *e = scenario_event_get(event);
    // This is the event's state, not the kind field that event_item_valid checks requests against.
    return e ? e->state : 0;
}
