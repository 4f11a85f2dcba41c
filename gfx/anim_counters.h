// The cyclic animation counters: they advance with the game's ticks, not with the clock, so pictures
// stepped by them move at the game's speed and stand still while the game is paused.
#pragma once

#include <cstdint>

// Game ticks since the counters were last restarted; wraps to 0 after the largest unsigned value.
extern uint32_t anim_tick_counter;

// One game tick: every counter moves on by one.
void anim_counters_tick();
// Every counter back to 0 (a new game restarts the day clock and them with it).
void anim_counters_reset();
