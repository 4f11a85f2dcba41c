// The mission's goals and the win/lose test run at the end of every game tick, with the small goal
// routines shared with the month end, the ratings and the victory and defeat windows.
#pragma once

#include <cstdint>

constexpr int8_t MISSION_WON = 1;
constexpr int8_t MISSION_LOST = -1;
constexpr int8_t MISSION_GOES_ON = 0;
constexpr uint8_t SCREEN_CITY = 1;
constexpr uint8_t SCREEN_VICTORY_WINDOW = 67;

// 1 won, -1 lost, 0 the mission goes on; read by the victory and defeat screens.
extern int8_t mission_result;
// When set, the next test wins whatever the goals; cleared whenever the test ends a mission.
extern uint8_t mission_force_win;
// Whether the defeat window offers a replay; taken just before it opens.
extern uint8_t mission_replay_possible;

// The last step of every game tick: compares the current city with the scenario's goals and announces
// or ends the mission. Never ends a mission while the editor is active.
void mission_goals_check();

// Sum of the footprint sizes (1..4) of the houses with people at the level or above, over the records
// that are not free.
int32_t city_houses_at_level_count(int32_t level);
// Every goods goal of the tested resources is met.
bool city_goods_goals_met();
// A pyramid-family monument is finished with its whole temple complex, or the sphinx is complete.
bool monument_any_complete();

// Month end: the continue-governing countdown.
void mission_continue_month();
// The victory window's continue buttons: button 1 grants 24 months, 2 grants 60; any button returns to
// the city screen with the result and the forced win cleared.
void mission_continue_governing(int32_t button);
// Clears the continue-governing goal and opens the continue menu.
void mission_continue_reset();

// The video of a repeated win: the last campaign missions have their own; otherwise the balcony and
// senate videos alternate through the settings' toggle, which this flips.
const char *mission_victory_video_choose();

// 2 with the replay button, else 1.
int32_t mission_end_button_count();
void mission_replay_note();
void mission_replay();
