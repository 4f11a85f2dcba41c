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

} // namespace
