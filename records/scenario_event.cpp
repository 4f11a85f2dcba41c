// The scenario event list of the running mission or the edited map.
#include "records/scenario_event.h"

namespace
{
EventValueRange range(int16_t fixed, int16_t low, int16_t high)
{
    return EventValueRange{-1, fixed, low, high};
}

// Builds the list in a local and returns it by value. This runs during dynamic initialization, so
// initializers in other source files may still see an all-zero list.
ScenarioEventList constructed_list()
{
    ScenarioEventList list{};
    scenario_event_list_defaults(list);
    return list;
}
} // namespace

ScenarioEventList scenario_event_list = constructed_list();

void scenario_event_defaults(ScenarioEvent &e)
{
    // Zeroes the reserved bytes too; only nonzero defaults need setting below.
    e = ScenarioEvent{};
    e.id = -1;
    e.link_comply = e.link_refuse = e.link_too_late = e.link_lost_battle = -1;
    e.flags = EVENT_RECURRING;
    e.item = range(1, -1, -1);
    e.amount = range(-1, 5, 10);
    e.year = range(-1, 1, 2);
    e.route = range(-1, 1, 8);
    e.army_route = range(-1, 0, 49);
    e.duration = 2;
    e.parent = -1;
}

void scenario_event_list_defaults(ScenarioEventList &list)
{
    list = ScenarioEventList{};
    for (int16_t i = 0; i < SCENARIO_EVENT_SLOTS; i++) {
        scenario_event_defaults(list.events[i]);
        // Must follow the defaults call, which sets id to -1.
        list.events[i].id = i;
    }
    list.events[SCENARIO_EVENT_FIXED_INVASION].type = EVENT_TYPE_INVASION;
    list.selected = -1;
}

int32_t scenario_event_count()
{
    const int32_t n = scenario_event_list.count;
    // Limits only the returned value: a stored 200 gives 140, -3 gives 0, and the list keeps its
    // own count.
    return n < 0 ? 0 : (n > SCENARIO_EVENT_MAX_COUNT ? SCENARIO_EVENT_MAX_COUNT : n);
}
