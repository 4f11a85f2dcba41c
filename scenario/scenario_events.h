// Scenario events: requests, invasions, debt rescue and the other dated events of a mission.
#pragma once

// The king's debt rescue and the invasion warnings; tick 4 of the day.
void scenario_debt_and_invasion_month();
// Month end: invasions whose date has come.
void invasion_events_month();
// Month end: every other dated event.
void scenario_events_month_update();
