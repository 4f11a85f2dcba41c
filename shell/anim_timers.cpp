// The animation timers and the steps of an animation counter.
#include "shell/anim_timers.h"

#include "shell/frame.h"

AnimTimerTable anim_timer_table;

namespace
{
// Far enough in the past that every timer is due at once.
constexpr int64_t ANIM_NEVER_FIRED = -1000000;

int64_t clock_now()
{
    return static_cast<int64_t>(static_cast<uint32_t>(frame_time_ms));
}
} // namespace

void anim_timers_reset()
{
    for (int32_t i = 0; i < ANIM_TIMER_COUNT; i++) {
        anim_timer_table.last_fired[i] = ANIM_NEVER_FIRED;
        anim_timer_table.fired[i] = 0;
    }
    anim_timer_table.asked = 0;
}

void anim_timers_update()
{
    int64_t now = clock_now();
    anim_timer_table.asked = 0;
    for (int32_t i = 0; i < ANIM_TIMER_COUNT; i++) {
        anim_timer_table.fired[i] = 0;
        int64_t elapsed = now - anim_timer_table.last_fired[i];
        // A clock that wrapped or was set back gives a negative elapsed time: fire at once rather than
        // wait for the clock to catch up with the old time (49 days for a 32-bit millisecond clock).
        if (elapsed < 0 || elapsed >= static_cast<int64_t>(ANIM_TIMER_STEP_MS) * i) {
            anim_timer_table.fired[i] = 1;
            anim_timer_table.last_fired[i] = now;
        }
    }
}

bool anim_timer_fired(int32_t timer)
{
    if (timer < 0 || timer >= ANIM_TIMER_COUNT)
        return false;
    anim_timer_table.asked |= uint64_t{1} << timer;
    return anim_timer_table.fired[timer] != 0;
}

int32_t anim_timers_wait_ms(uint32_t now)
{
    int64_t wait = -1;
    for (int32_t i = 1; i < ANIM_TIMER_COUNT; i++) {
        if (!(anim_timer_table.asked & (uint64_t{1} << i)))
            continue;
        int64_t left = anim_timer_table.last_fired[i] + static_cast<int64_t>(ANIM_TIMER_STEP_MS) * i - now;
        // A clock behind the last firing (wrapped or set back) fires the timer at once.
        if (left <= 0 || now < anim_timer_table.last_fired[i])
            return 0;
        if (wait < 0 || left < wait)
            wait = left;
    }
    return static_cast<int32_t>(wait);
}

uint8_t anim_counter_advance(uint8_t counter, int32_t frames, bool back_and_forth)
{
    int32_t frame = counter & ANIM_COUNTER_FRAME;
    bool backwards = (counter & ANIM_COUNTER_BACKWARDS) != 0;
    if (frames <= 0)
        return counter;
    if (!back_and_forth) {
        backwards = false;
        frame = frame >= frames ? 1 : frame + 1;
    } else if (frames == 1) {
        frame = 1;
    } else if (backwards) {
        frame--;
        if (frame <= 1) {
            frame = 1;
            backwards = false;
        }
    } else {
        frame++;
        if (frame >= frames) {
            frame = frames;
            backwards = true;
        }
    }
    return static_cast<uint8_t>(frame | (backwards ? ANIM_COUNTER_BACKWARDS : 0));
}
