// The window: creation, its client size through mode switches, and destruction.
#include "platform/platform.h"
#include "tests/platform/platform_test_window.h"

#include <gtest/gtest.h>

namespace {

using PlatformWindow = PlatformWindowTest;

// The window's client size is followed through creation, a mode switch and destruction. The
// fixture has already started the platform and made the 640 x 480 window. After destruction the
// size reads as zero and a new window can be made without another start-up.
TEST_F(PlatformWindow, ClientAreaFollowsTheModeAndTheWindowGoesAway)
{
    EXPECT_TRUE(plat_window_exists());
    int w = 0, h = 0;
    plat_window_client_size(&w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    ASSERT_TRUE(plat_window_set_mode(800, 600, false)) << plat_last_error();
    plat_window_client_size(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // A mode with no width is refused.
    EXPECT_FALSE(plat_window_set_mode(0, 600, false));
    plat_window_destroy();
    EXPECT_FALSE(plat_window_exists());
    EXPECT_FALSE(plat_window_is_active());
    plat_window_client_size(&w, &h);
    EXPECT_EQ(w, 0);
    // A second window after the first is gone.
    ASSERT_TRUE(plat_window_create("again", 1024, 768, false)) << plat_last_error();
    plat_window_client_size(&w, &h);
    EXPECT_EQ(w, 1024);
}

TEST_F(PlatformWindow, DesktopHasASizeAndDepth)
{
    int w = 0, h = 0, bits = 0;
    plat_desktop_size(&w, &h, &bits);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_GE(bits, 15);
}

// A plain TEST without the fixture, so plat_init has not run for it and creation must fail.
TEST(PlatformWindowStopped, NoWindowBeforeStartUp)
{
    EXPECT_FALSE(plat_window_create("early", 640, 480, false));
    EXPECT_FALSE(plat_window_exists());
}

} // namespace
