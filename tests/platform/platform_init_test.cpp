// Start-up and shutdown, repeated, and the audio device on SDL's dummy audio driver.
#include "platform/platform.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(PlatformInit, StartsTwiceStopsTwiceAndOpensAudio)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        ASSERT_TRUE(plat_init()) << plat_last_error();
        ASSERT_TRUE(plat_init()) << "a second start-up is harmless";
        ASSERT_TRUE(plat_audio_open()) << plat_last_error();
        EXPECT_TRUE(plat_audio_is_open());
        plat_audio_close();
        EXPECT_FALSE(plat_audio_is_open());
        ASSERT_TRUE(plat_audio_open());
        ASSERT_TRUE(plat_window_create("init", 320, 240, false));
        plat_shutdown(); // closes the audio and the window too
        EXPECT_FALSE(plat_audio_is_open());
        EXPECT_FALSE(plat_window_exists());
        plat_shutdown();
    }
    EXPECT_NE(plat_last_error(), nullptr);
}

} // namespace
