// The manual clock that tests drive.
#include "platform/platform.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformClock, ManualClockIsSetAdvancedWrappedAndSleptThrough)
{
    plat_clock_manual(true);
    plat_clock_set(1000);
    EXPECT_EQ(plat_time_ms(), 1000u);
    EXPECT_EQ(plat_time_ms(), 1000u) << "a manual clock stands still";
    plat_clock_advance(50);
    EXPECT_EQ(plat_time_ms(), 1050u);
    // A paced loop that sleeps moves the manual clock instead of the test's wall time.
    plat_sleep_ms(2000);
    EXPECT_EQ(plat_time_ms(), 3050u);
    plat_clock_set(0xFFFFFFF0u);
    plat_clock_advance(0x20);
    EXPECT_EQ(plat_time_ms(), 0x10u) << "wraps like a 32-bit counter";
    plat_clock_manual(false);
}

// A timed wait for a message under the manual clock moves the clock on by the timeout, so a test of a
// loop that waits for its next frame runs at once; a message waiting ends the wait without moving it.
TEST(PlatformClock, ATimedWaitMovesTheManualClockOn)
{
    plat_clock_manual(true);
    plat_clock_set(1000);
    EXPECT_FALSE(plat_wait_message(30));
    EXPECT_EQ(plat_time_ms(), 1030u);
    plat_post_message(PlatMessage{PLAT_MSG_USER, 0, 0, 0, 0});
    EXPECT_TRUE(plat_wait_message(30));
    EXPECT_EQ(plat_time_ms(), 1030u);
    PlatMessage m{};
    EXPECT_TRUE(plat_peek_message(&m, true));
    EXPECT_EQ(m.type, PLAT_MSG_USER);
    plat_clock_manual(false);
}

} // namespace
