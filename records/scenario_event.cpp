// The scenario event list of the running mission or the edited map.
#include "records/scenario_event.h"

ScenarioEventList scenario_event_list;

int32_t scenario_event_count()
{
    const int32_t n = scenario_event_list.count;
    return n < 0 ? 0 : (n > SCENARIO_EVENT_MAX_COUNT ? SCENARIO_EVENT_MAX_COUNT : n);
}
