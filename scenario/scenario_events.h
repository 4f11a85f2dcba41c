// Scenario events: requests, invasions, debt rescue and the other dated events of a mission.
#pragma once

// Every game tick after the figures: the map-effect events whose date has come.
void scenario_events_map_event_tick();
