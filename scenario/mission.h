// The running mission as the scenario layer keeps it: its end year and its replay.
#pragma once

#include <cstdint>

// The year in which the mission's time limit ends; set when a mission starts.
extern int32_t mission_end_year;

// True when the current mission can be started again.
bool mission_replay_available();
// Starts the current mission again.
void mission_replay_start();
// Shows screen 4 with the variant, then switches to next_screen after the given milliseconds.
void timed_screen_open(int32_t variant, int32_t next_screen, int32_t milliseconds);
// The mission's briefing: for a campaign mission a short timed picture, then the briefing screen.
void mission_briefing_open();
// The same briefing shown again over the running mission (the side panel's button): its OK goes back to the
// city as it was. Nothing for a custom map.
void mission_briefing_review();
