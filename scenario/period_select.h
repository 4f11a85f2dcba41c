// The period selection (screen 23): the campaign's five periods, to continue the campaign or to replay a
// completed period.
#pragma once

#include <cstdint>

// Period videos, by period.
extern const char *const period_videos[5];
// The highlighted period, the period the campaign may continue with, and whether the screen replays.
extern int32_t period_selected;
extern int32_t period_unlocked;
extern int32_t period_replay_mode;

// Screen 23 in replay mode (23 when it is already shown).
int32_t period_select_open_replay();
// Screen 23 in campaign mode with nothing selected or unlocked beyond the first periods.
void period_select_open_campaign();
// Whether a period may be started: in replay mode a completed period; in campaign mode the unlocked
// period and period 1, which is always startable.
bool period_startable(int32_t period);
// The status text s of a period, text 4 p + s of the periods' group: in campaign mode 1 below the unlocked
// period, 2 for it and for period 1, 3 above it; in replay mode 2 for a completed period, else 3.
int32_t period_select_status(int32_t period);
// Whether the screen may be left for the continue menu (its back button and a right click): in replay mode,
// or in campaign mode while no period was unlocked by the end of another.
bool period_select_way_back();
// A period button (button_param1 = period).
void period_select_button();
// The start button: plays the period's video, begins the period and shows its choice map or briefing.
void period_select_start();
// The first extra replay button: the new-game list of campaign missions.
void period_select_mission_list();
