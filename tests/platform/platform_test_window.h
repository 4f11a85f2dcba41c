// A started platform with a 640 x 480 window on SDL's dummy video driver, for the platform tests.
#pragma once

#include "platform/platform.h"

#include <cstdlib>
#include <gtest/gtest.h>

class PlatformWindowTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // ctest sets these; a direct run of the test binary must not open real windows either.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(plat_init()) << plat_last_error();
        ASSERT_TRUE(plat_window_create("test", 640, 480, false)) << plat_last_error();
        drain();
    }
    void TearDown() override
    {
        plat_shutdown();
    }
    // Takes whatever the system queued at start-up (focus, first mouse position).
    static void drain()
    {
        PlatMessage m;
        while (plat_peek_message(&m, true)) {
        }
    }
    static PlatMessage next()
    {
        PlatMessage m{};
        EXPECT_TRUE(plat_peek_message(&m, true)) << "no message waiting";
        return m;
    }
    static bool inject(int32_t type, int32_t code = 0, int32_t x = 0, int32_t y = 0)
    {
        PlatTestInput input{type, code, x, y, false, false, false, nullptr};
        return plat_test_inject(input);
    }
};
