// The city's day schedule: one update per tick number 0..50, then the day, month and year ends.
#pragma once

// One tick: runs the update of game_tick_number and advances it; after tick 50 the day ends, after
// 16 days the month, after 12 months the year. Called once per game tick outside the editor.
void game_tick_run();

// Null outside tests: told the name of the month end's invasion and legion steps as each begins, since
// their updates leave no mark of their own on a city without armies.
extern void (*month_end_step_observer)(const char *step);
