// The day clock: 51 ticks a day, 16 days a month, 12 months a year. All of it is saved with a game.
#pragma once

#include <cstdint>

constexpr int32_t GAME_TICKS_PER_DAY = 51;
constexpr int32_t GAME_DAYS_PER_MONTH = 16;
constexpr int32_t GAME_MONTHS_PER_YEAR = 12;
constexpr int32_t GAME_START_YEAR = 2098;
// Months a new game waits before the second campaign mission's monument changes (see the month end).
constexpr int32_t TUTORIAL_MONUMENT_COUNTDOWN_START = 16;

extern int32_t game_tick_number; // 0..50, the tick of the day
extern int32_t game_day;         // 0..15
extern int32_t game_month;       // 0..11
extern int32_t game_year;        // GAME_START_YEAR at a new game; compared with the mission's end year
extern int32_t game_total_days;  // days since the game began
// Months left before the second campaign mission's first monument becomes model 18; 0 when done.
extern int32_t tutorial_countdown;

// New game: tick, day, month and total days 0, the year GAME_START_YEAR, the highest building id ever
// used 0, the tutorial countdown 16 and the figure animation counter 0.
void game_clock_reset();
