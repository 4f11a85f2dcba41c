// The monthly pass over the scenario events, the dispatch by type, the re-arming of recurring events and
// the follow-up copies that one event makes of another.
#include "core/log.h"
#include "records/scenario_record.h"
#include "scenario/event_effects.h"
#include "scenario/gifts.h"
#include "scenario/reason_phrases.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "sim/game_clock.h"

#include <iterator>

namespace
{

// Follow-ups with no delay run inside the copy that made them; this counts how deep that goes.
int32_t followup_depth;

// The empty callback of the types that do nothing by the month.
void ui_no_op(ScenarioEvent &) {}

void trigger_flood_fails(ScenarioEvent &e)
{
    event_effect_flood(e, 0);
}

void trigger_perfect_flood(ScenarioEvent &e)
{
    event_effect_flood(e, 100);
}

using EventTrigger = void (*)(ScenarioEvent &);
// clang-format off
const EventTrigger scenario_event_triggers[EVENT_TYPE_COUNT] = {
    ui_no_op,                    //  0 none
    scenario_request_update,     //  1 request
    ui_no_op,                    //  2 invasion: its own monthly and daily passes
    ui_no_op,                    //  3 earthquake: advanced every tick
    ui_no_op,                    //  4 unused
    ui_no_op,                    //  5 unused
    event_effect_stormy_seas,    //  6
    event_effect_sandstorm,      //  7
    event_effect_wage_up,        //  8
    event_effect_wage_down,      //  9
    event_effect_bad_water,      // 10
    event_effect_mine_collapse,  // 11
    event_effect_clay_pit_flood, // 12
    event_effect_demand_up,      // 13
    event_effect_demand_down,    // 14
    event_effect_price_up,       // 15
    event_effect_price_down,     // 16
    event_effect_kingdom_up,     // 17
    event_effect_kingdom_down,   // 18
    event_effect_city_status,    // 19
    event_effect_news,           // 20
    trigger_flood_fails,         // 21
    trigger_perfect_flood,       // 22
    scenario_gift_update,        // 23 gift
};
// clang-format on
static_assert(std::size(scenario_event_triggers) == EVENT_TYPE_COUNT, "one trigger per event type");

// The range's bounds for carrying a parent's value over: a range's low..high, a single value; false for a
// choice.
bool range_bounds(const EventValueRange &r, int32_t &low, int32_t &high)
{
    if (r.fixed < 0) {
        low = r.low;
        high = r.high;
        return true;
    }
    if (r.low < 0) {
        low = high = r.fixed;
        return true;
    }
    return false;
}

void carry_over(EventValueRange &child, int32_t parent_value)
{
    int32_t low = 0, high = 0;
    if (range_bounds(child, low, high) && parent_value >= low && parent_value <= high)
        child.value = static_cast<int16_t>(parent_value);
}

} // namespace

void scenario_event_trigger(ScenarioEvent &e)
{
    if (e.type >= EVENT_TYPE_COUNT)
        return;
    scenario_event_triggers[e.type](e);
}

void scenario_events_month_update()
{
    scenario_event_list.map_event_ran = 0;
    scenario_event_list.map_event_flag_2 = 0;
    // The count is read again at every step: follow-ups appended during the pass are visited too.
    for (int32_t i = 0; i < scenario_event_count(); i++) {
        ScenarioEvent &e = scenario_event_list.events[i];
        if (!(e.flags & EVENT_LINKED_ONLY))
            scenario_event_trigger(e);
    }
    scenario_events_rearm();
}

void scenario_events_rearm()
{
    for (int32_t i = 0; i < scenario_event_count(); i++) {
        ScenarioEvent &e = scenario_event_list.events[i];
        if (!(e.flags & EVENT_FIRED) || e.active)
            continue;
        if (e.flags & EVENT_RECURRING) {
            e.flags &= ~EVENT_FIRED;
            scenario_event_randomise(e);
            e.year.value = static_cast<int16_t>(e.year.value + game_year - scenario_record.start_year);
        } else if (e.flags & EVENT_LOW_FAVOUR_ATTACK) {
            e.month = static_cast<uint8_t>(e.month - 1);
            if (e.month == 0) {
                e.flags &= ~EVENT_FIRED;
                scenario_event_randomise(e);
            }
        }
    }
}

void scenario_event_spawn_followup(ScenarioEvent &parent, int32_t template_index, int32_t reason)
{
    const ScenarioEvent *source = scenario_event_get(template_index);
    if (!source)
        return;
    if (followup_depth >= EVENT_FOLLOWUP_MAX_DEPTH) {
        log_writef("ERR:event %d: follow-up of event %d dropped, %d follow-ups deep already", parent.id,
                   template_index, followup_depth);
        return;
    }
    // The parent may move when the copy reuses or appends a record: keep what is needed of it first.
    const ScenarioEvent p = parent;
    const ScenarioEvent s = *source;
    ScenarioEvent *q = scenario_event_allocate();
    if (!q) {
        log_writef("ERR:event %d: follow-up of event %d dropped, the list holds %d events", p.id,
                   template_index, SCENARIO_EVENT_MAX_COUNT);
        return;
    }
    const int16_t own_id = q->id;
    *q = s;
    q->id = own_id;
    scenario_event_randomise(*q);
    q->flags = EVENT_FOLLOW_UP;
    const EventTypeProperties &qp = event_type_properties(q->type);
    const EventTypeProperties &pp = event_type_properties(p.type);
    if (qp.has_route == pp.has_route)
        carry_over(q->route, p.route.value);
    if (qp.item_follows_parent && pp.item_follows_parent && event_item_valid(*q, p.item.value))
        carry_over(q->item, p.item.value);
    q->reason_phrase = static_cast<int16_t>(reason);
    q->parent = p.id;
    q->parent_route = pp.has_route ? static_cast<uint8_t>(p.route.value) : 0;
    q->parent_amount = p.amount.value;
    q->parent_item = p.item.value;
    q->parent_extra = p.extra;
    const int32_t delay = q->year.value < 0 ? 0 : q->year.value;
    const int32_t month = (game_month + delay) % 12;
    q->month = static_cast<uint8_t>(month);
    q->year.value = static_cast<int16_t>(delay / 12 + (month < game_month ? 1 : 0) + game_year -
                                         scenario_record.start_year);
    if (delay == 0) {
        followup_depth++;
        scenario_event_trigger(*q);
        followup_depth--;
    }
}

void scenario_event_follow_link(ScenarioEvent &e, int32_t k)
{
    const int32_t target = scenario_event_link(e, k);
    if (!scenario_event_link_valid(e, target))
        return;
    scenario_event_spawn_followup(e, target, scenario_event_link_reason_phrase(e, k));
}
