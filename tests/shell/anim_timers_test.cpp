// Animation timers with a driven frame clock.
#include "shell/anim_timers.h"
#include "shell/frame.h"

#include <gtest/gtest.h>

namespace
{

void frame_at(int64_t ms)
{
    frame_time_ms = static_cast<int32_t>(static_cast<uint32_t>(ms));
    anim_timers_update();
}

TEST(AnimTimers, TimerZeroEveryFrameAndTimerIEveryTwentyIMs)
{
    frame_time_ms = 5000;
    anim_timers_reset();
    frame_at(5000);
    for (int32_t i = 0; i < ANIM_TIMER_COUNT; i++)
        EXPECT_TRUE(anim_timer_fired(i)) << "after a reset every timer fires on the first frame: " << i;

    // 1 ms frames for three seconds: timer i fires exactly at multiples of 20 * i ms after the start.
    int fired[ANIM_TIMER_COUNT] = {};
    for (int64_t t = 5001; t <= 8000; t++) {
        frame_at(t);
        for (int32_t i = 0; i < ANIM_TIMER_COUNT; i++) {
            if (!anim_timer_fired(i))
                continue;
            fired[i]++;
            if (i > 0) {
                EXPECT_EQ((t - 5000) % (20 * i), 0) << "timer " << i << " at " << t;
            }
        }
    }
    EXPECT_EQ(fired[0], 3000);
    for (int32_t i = 1; i < ANIM_TIMER_COUNT; i++)
        EXPECT_EQ(fired[i], 3000 / (20 * i)) << i;
}

TEST(AnimTimers, FlagsLastOneFrameAndBadSpeedsNeverFire)
{
    frame_time_ms = 1000;
    anim_timers_reset();
    frame_at(1000);
    frame_at(1050);
    EXPECT_TRUE(anim_timer_fired(0));
    EXPECT_TRUE(anim_timer_fired(2));
    EXPECT_FALSE(anim_timer_fired(3)) << "60 ms not yet passed";
    EXPECT_FALSE(anim_timer_fired(5)) << "timer 5 fires at most once per 100 ms";
    for (int32_t bad : {-1, ANIM_TIMER_COUNT, 255})
        EXPECT_FALSE(anim_timer_fired(bad));
}

TEST(AnimTimers, AWrappedClockDoesNotStopTheTimers)
{
    frame_time_ms = 0;
    anim_timers_reset();
    frame_at(0xFFFFFF00u);
    frame_at(0x10); // the 32-bit clock wrapped
    for (int32_t i = 0; i < ANIM_TIMER_COUNT; i++)
        EXPECT_TRUE(anim_timer_fired(i)) << i;
    frame_at(0x10 + 20);
    EXPECT_TRUE(anim_timer_fired(1));
    EXPECT_FALSE(anim_timer_fired(2));
}

// The loop sleeps until the next timer asked about in the last frame; timer 0 and timers nobody asked
// about never shorten the sleep.
TEST(AnimTimers, TheWaitEndsWhenATimerAskedAboutFires)
{
    frame_time_ms = 1000;
    anim_timers_reset();
    frame_at(1000);
    EXPECT_EQ(anim_timers_wait_ms(1000), -1) << "nothing asked";
    anim_timer_fired(0);
    EXPECT_EQ(anim_timers_wait_ms(1000), -1);
    anim_timer_fired(5); // every 100 ms
    anim_timer_fired(3); // every 60 ms
    EXPECT_EQ(anim_timers_wait_ms(1000), 60);
    EXPECT_EQ(anim_timers_wait_ms(1045), 15);
    EXPECT_EQ(anim_timers_wait_ms(1060), 0);
    EXPECT_EQ(anim_timers_wait_ms(999), 0) << "a clock set back fires at once";
    frame_at(1070);
    EXPECT_EQ(anim_timers_wait_ms(1070), -1) << "a new frame forgets what the last one asked";
    anim_timer_fired(5);
    EXPECT_EQ(anim_timers_wait_ms(1070), 30);
}

} // namespace
