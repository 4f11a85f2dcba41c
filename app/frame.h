// The frame driver: one frame of the whole game, the pacing of simulation ticks and of scroll steps.
#pragma once

#include "shell/frame.h"

#include <cstdint>

constexpr int32_t TICK_INTERVAL_COUNT = 10;
// The result of sim_tick_due when a tick is due.
constexpr int32_t SIM_TICK_DUE = 10000;

// Millisecond times of the last simulation tick and of the last scroll step (clock values; 0 at start,
// so the first frame finds both due).
extern int32_t last_tick_time;
extern int32_t last_scroll_time;
// Milliseconds between ticks, indexed by (100 - game speed) / 10; a tick needs the entry + 2 ms.
extern const int32_t tick_interval_table[TICK_INTERVAL_COUNT];
// 1 once scroll_step_due was asked in this frame (cleared as each frame begins): scroll steps are due
// by the clock only while something asks for them.
extern int32_t scroll_step_asked;
// 1 while the battle track plays as the music.
extern int32_t battle_music_on;

// One frame: timers, at most one tick, mouse, the current screen's three passes, chrome, present,
// cursor, music and ambience.
void frame_run();
// SIM_TICK_DUE (and last_tick_time = now) when the game speed's interval has passed and nothing holds
// the simulation, else 0.
int32_t sim_tick_due();
// 1 (and last_scroll_time = now) when the scroll speed's interval has passed, else 0.
int32_t scroll_step_due();
// Puts scroll_step_due in shell_hooks for the edge scroll.
void frame_hooks_install();
// The screen the last frame ended on (-1 before the first frame).
extern int32_t frame_screen_id;
// Notes the screen this frame draws, before its passes (frame_run calls it after sampling the mouse).
void frame_screen_drawn_update();
// True in the first frame that draws the current screen: the mouse and keys of that frame's sample came
// before the screen was shown.
bool frame_screen_first_drawn();
// Milliseconds since the first frame that drew the current screen (0 when this frame has not drawn it).
int32_t frame_screen_shown_ms();
// Milliseconds the message loop may wait for a message before the next frame is due: 0 when a frame
// is due now (a present, a tick, a scroll step the last frame asked about while the view scrolls or
// could start to, an animation timer the last frame asked about, a Smacker frame, the Bink player, or
// a screen other than the one the last frame ended on). Never more than the 50 ms between presents.
int32_t frame_wait_ms();
// The cursor id the current screen shows (the cursor table of the frame).
int32_t frame_cursor_for_screen();
