// Scenario events: requests, invasions, debt rescue and the other dated events of a mission.
#pragma once

#include <cstdint>

// Every game tick after the figures: the map-effect events whose date has come.
void scenario_events_map_event_tick();
// The king's debt rescue and the invasion warnings; tick 4 of the day.
void scenario_debt_and_invasion_month();
// Month end: invasions whose date has come.
void invasion_events_month();
// Month end: every other dated event.
void scenario_events_month_update();

// The index of the next invasion event after previous (-1 starts the walk), or -1 when none is left.
int32_t scenario_events_next_invasion(int32_t previous);
// True when the event's date is reached and not more than its duration months past, with flags 0x01 and
// 0x10 clear.
bool scenario_event_is_due(int32_t event);
// The flags byte of an event (0 for an index outside the list).
int32_t scenario_event_flags(int32_t event);

// The next open request event after previous (-1 starts the walk), -1 when none is left.
int32_t scenario_events_next_active_request(int32_t previous);
// The request is announced and neither met, refused nor past its time.
bool scenario_request_is_open(int32_t event);
// Draws the event's values again from the ranges the editor gave it (a map loaded to play).
void scenario_event_randomise(int32_t event);
// Some invasion event is due.
bool invasion_events_any_due();
// A request's item (32 = troops) and its kind (5, 6 or 7 choose the texts); 0 for an index outside the list.
int32_t scenario_request_item(int32_t event);
int32_t scenario_request_kind(int32_t event);
