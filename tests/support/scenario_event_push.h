// Test helper: a new event at the end of the scenario's event list.
#pragma once

#include "records/scenario_record.h"
#include "scenario/scenario_events.h"

// An event of the type at the end of the list, numbered by its place, its other fields as the list's
// constructor leaves them.
inline ScenarioEvent &scenario_event_push(uint8_t type)
{
    const int32_t i = scenario_event_list.count++;
    ScenarioEvent &e = scenario_event_list.events[i];
    scenario_event_construct(e);
    e.id = static_cast<int16_t>(i);
    e.type = type;
    return e;
}
