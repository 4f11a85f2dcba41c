// The whole program headless on the demo data: the start-up videos, none of which can play, lead through
// the chain 68 -> 64 -> 65 -> 60; a click on the title picture reaches the main menu, and frames go on
// until the window is closed.
#include "app/app_main.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "platform/platform.h"
#include "tests/app/temp_folder.h"
#include "tests/support/pending_recorder.h"
#include "tools/demo_writer.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

class FrameRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_write_all(folder_.string()), 0);
    }
};

// The scripted player: on the title picture it presses and releases the left button, one message per
// frame, as the window would deliver them.
std::vector<int32_t> screens_seen;
int32_t click_step;

void watch_frames(const char *name, int32_t)
{
    // A start-up video screen asks for its video during the input pass, before it moves on.
    std::string call = name;
    if (call != "tooltip_update_timing" && call != "video_play")
        return;
    if (screens_seen.empty() || screens_seen.back() != current_screen_id)
        screens_seen.push_back(current_screen_id);
    if (call == "tooltip_update_timing" && current_screen_id == 60 && click_step < 2) {
        PlatMessage message{click_step == 0 ? PLAT_MSG_LBUTTONDOWN : PLAT_MSG_LBUTTONUP, 0, 0, 320, 240};
        plat_post_message(message);
        click_step++;
    }
}

TEST_F(FrameRunTest, StartsOnTheLogoVideoAndReachesTheMainMenu)
{
    screens_seen.clear();
    click_step = 0;
    pending_call_recorder = watch_frames;
    EXPECT_EQ(app_main(40), 0);
    pending_call_recorder = nullptr;
    EXPECT_GE(app_frames_run, 40);
    EXPECT_EQ(screens_seen, (std::vector<int32_t>{68, 64, 65, 60, 0}));
    EXPECT_EQ(current_screen_id, 0) << "the main menu keeps running frames until the window closes";
}

} // namespace
