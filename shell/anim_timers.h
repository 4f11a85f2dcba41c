// Animation timers: 51 wall-clock timers, timer i firing every 20 * i ms (timer 0 every frame). An
// image's animation speed byte names its timer; its animation moves one frame when that timer fires.
#pragma once

#include <cstdint>

constexpr int32_t ANIM_TIMER_COUNT = 51;
constexpr int32_t ANIM_TIMER_STEP_MS = 20;
static_assert(ANIM_TIMER_COUNT <= 64, "the timers asked about are kept as the bits of one word");

struct AnimTimerTable {
    // Clock time (ms, widened so a wrapped 32-bit clock compares right) at which each timer last fired.
    int64_t last_fired[ANIM_TIMER_COUNT];
    uint8_t fired[ANIM_TIMER_COUNT]; // set for this frame
    uint64_t asked;                  // bit i: timer i was asked about since the last update
};

extern AnimTimerTable anim_timer_table;

// Clears the fired flags and makes every timer fire on the next frame (new game).
void anim_timers_reset();
// Once per frame, right after frame_time_ms is taken.
void anim_timers_update();
// Whether the timer fired this frame; an animation speed outside 0..50 (it comes from a sprite file)
// never fires. The question is remembered until the next update: see anim_timers_wait_ms.
bool anim_timer_fired(int32_t timer);
// Milliseconds from now (a clock value) until the next of the timers asked about in the last frame
// fires: 0 when one is due, -1 when none of timers 1..50 was asked about. Timer 0 fires with every
// frame, whenever that comes, so it never calls for one.
int32_t anim_timers_wait_ms(uint32_t now);

// An animation counter: the frame number in the low seven bits, ANIM_COUNTER_BACKWARDS set while a
// back-and-forth animation runs backwards (a tile's counter is its bridge_grid byte).
constexpr uint8_t ANIM_COUNTER_BACKWARDS = 0x80;
constexpr uint8_t ANIM_COUNTER_FRAME = 0x7f;

// One step of an animation counter (frame number in the low seven bits, ANIM_COUNTER_BACKWARDS while a
// back-and-forth animation runs down): a one-way animation wraps from frames to 1, a back-and-forth one
// turns at frames and at 1. Nothing moves for frames <= 0.
uint8_t anim_counter_advance(uint8_t counter, int32_t frames, bool back_and_forth);
