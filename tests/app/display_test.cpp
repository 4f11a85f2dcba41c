// The display: mode fallbacks, derived sizes, the error index and the 50 ms present rule on a hand clock.
#include "app/app_main.h"
#include "app/display.h"
#include "app/window.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

// Each requested mode is checked against the exact list of modes to try, in order. Mode 3 gives 3,
// 2, 1, while a value outside 1 to 3, such as 0, 9 or -4, gives the single attempt 1.
TEST(DisplayModes, FullScreenFallsBackToEachSmallerMode)
{
    struct Case {
        int32_t mode;
        std::vector<int32_t> attempts;
    };
    const Case cases[] = {{3, {3, 2, 1}}, {2, {2, 1}}, {1, {1}}, {0, {1}}, {9, {1}}, {-4, {1}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // Three slots are enough for the longest list, the one for mode 3. Only the first n
        // entries are compared, so the zeros left behind by a shorter list don't count.
        int32_t out[3] = {};
        int32_t n = display_mode_attempts(c.mode, out);
        EXPECT_EQ(std::vector<int32_t>(out, out + n), c.attempts);
    }
}

TEST(DisplayModes, ResolutionSwitchSetsEverythingDerivedFromTheMode)
{
    struct Case {
        int32_t mode, stored, width, height, dialog_x, dialog_y;
    };
    // The dialog origin centres a 640 x 480 area: at 800 x 600 it is (800 - 640) / 2 = 80 and (600
    // - 480) / 2 = 60. The unknown mode 7 must be stored as 1, not kept as given.
    const Case cases[] = {{1, 1, 640, 480, 0, 0},
                          {2, 2, 800, 600, 80, 60},
                          {3, 3, 1024, 768, 192, 144},
                          {7, 1, 640, 480, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        display_resolution_switch(c.mode);
        EXPECT_EQ(settings_record.resolution_mode, c.stored);
        EXPECT_EQ(display_state.width, c.width);
        EXPECT_EQ(display_state.height, c.height);
        EXPECT_EQ(display_state.dialog_x, c.dialog_x);
        EXPECT_EQ(display_state.dialog_y, c.dialog_y);
        // The pitch is in bytes at two bytes a pixel, so mode 2 gives 1600 and a back buffer of
        // 1600 * 600 = 960000 bytes.
        EXPECT_EQ(display_state.pitch, c.width * 2);
        EXPECT_EQ(display_state.backbuffer_size, c.width * 2 * c.height);
        EXPECT_EQ(display_state.clip.width, c.width);
        EXPECT_EQ(display_state.clip.height, c.height);
    }
}

TEST(DisplayErrors, KnownFailuresHaveTheirPlaceAndOthersGive100)
{
    EXPECT_EQ(dd_error_index(DISPLAY_ERR_FAILED), 6);
    EXPECT_EQ(dd_error_index(DISPLAY_ERR_INVALID_ARG), 13);
    EXPECT_EQ(dd_error_index(DISPLAY_ERR_OUT_OF_MEMORY), 42);
    EXPECT_EQ(dd_error_index(DISPLAY_ERR_SURFACE_LOST), 53);
    EXPECT_EQ(dd_error_index(DISPLAY_ERR_NOT_IMPLEMENTED), 58);
    // Success shares the index 100 with unknown codes, so 100 alone doesn't tell a caller that
    // something failed.
    EXPECT_EQ(dd_error_index(DISPLAY_OK), 100);
    EXPECT_EQ(dd_error_index(-77), 100);
}

// A started display on SDL's dummy driver, windowed at 640 x 480.
class DisplayTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Must be set before plat_init, because SDL reads the driver name when its video part
        // starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(plat_init());
        settings_record_defaults(settings_record);
        // Comes after the defaults, which would otherwise overwrite it, and before window_create,
        // so that the window starts in windowed mode.
        settings_record.full_screen = 0;
        ASSERT_EQ(window_create(), 1) << read("status.txt");
    }
    void TearDown() override
    {
        // The clock mode outlives a single test, so it is put back first; the display is then
        // ended before its window is destroyed and the platform shut down.
        plat_clock_manual(false);
        ddraw_end(1);
        plat_window_destroy();
        window_instance_release();
        plat_shutdown();
        TempFolderTest::TearDown();
    }
};

TEST_F(DisplayTest, PresentsAtMostEvery50MsUnlessForcedOrAsked)
{
    plat_clock_manual(true);
    plat_clock_set(1000);
    // Matches the hand clock, so the first step starts with no time elapsed.
    display_state.present_clock = 1000;
    display_state.present_elapsed = 0;
    display_state.present_now_request = 0;
    struct Step {
        uint32_t advance;
        int force;
        uint8_t asked;
        int32_t restarting;
        bool presents;
    };
    // The rows run in order on one display and build on each other: 30 ms alone is too little, but
    // the next 20 ms bring the sum to 50 and present. The refused call near the end leaves its 100
    // ms counted, so the last row presents without any advance.
    const Step steps[] = {
        {0, 0, 0, 0, false},   // nothing accumulated
        {30, 0, 0, 0, false},  // 30 ms
        {20, 0, 0, 0, true},   // 50 ms accumulated over two calls
        {10, 0, 0, 0, false},  // two unforced presents within 50 ms copy once
        {0, 1, 0, 0, true},    // forced: copies even when nothing changed
        {0, 0, 1, 0, true},    // a present asked for
        {0, 0, 0, 0, false},   // the request was used up
        {100, 1, 0, 1, false}, // never while the display restarts
        {0, 0, 0, 0, true},    // the time kept accumulating meanwhile
    };
    for (size_t i = 0; i < std::size(steps); i++) {
        const Step &s = steps[i];
        SCOPED_TRACE(i);
        plat_clock_advance(s.advance);
        display_state.present_now_request = s.asked;
        display_restarting = s.restarting;
        // Only the difference is compared, as the counter may already hold presents from earlier
        // steps.
        uint32_t before = plat_present_count();
        display_present(s.force);
        EXPECT_EQ(plat_present_count() - before, s.presents ? 1u : 0u);
        display_restarting = 0;
    }
}

TEST_F(DisplayTest, StartLogsTheWindowedLinesAndAResolutionKeyRestartsAtTheNewSize)
{
    std::string log = read("status.txt");
    for (const char *line :
         {"OK :DD SetCooperative Level.", "OK :DD Kept resolution.", "OK :GFX DirectDraw enabled.",
          "OK :DD Creating one Vram and one system surface.",
          "OK :DD Surfaces created and clipper attached."})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    ASSERT_NE(display_state.pixels, nullptr);
    EXPECT_TRUE(display_state.pixel_format_mode == PIXEL_FORMAT_555 ||
                display_state.pixel_format_mode == PIXEL_FORMAT_565);

    PlatMessage f8{};
    f8.type = PLAT_MSG_KEYDOWN;
    f8.wparam = VK_F8;
    // The message goes straight to the window procedure, so the restart has to be complete when
    // the call returns; no message loop runs here.
    window_proc(f8);
    EXPECT_EQ(settings_record.resolution_mode, 2);
    EXPECT_EQ(settings_record.confirmed_resolution_mode, 2);
    EXPECT_EQ(display_state.width, 800);
    ASSERT_NE(display_state.pixels, nullptr);
    // This is index 479999. A buffer still sized for 640 x 480 holds only 307200 pixels, so the
    // write would fall outside it.
    display_state.pixels[800 * 600 - 1] = 0x1234; // the whole new buffer is there
    EXPECT_EQ(display_restarting, 0);

    // F6 flips the window flag each time and writes nothing until exit.
    PlatMessage f6{};
    f6.type = PLAT_MSG_KEYDOWN;
    f6.wparam = VK_F6;
    window_proc(f6);
    EXPECT_EQ(settings_record.full_screen, 1);
    window_proc(f6);
    EXPECT_EQ(settings_record.full_screen, 0);
    EXPECT_FALSE(exists("Mervask.inf"));
}

TEST_F(DisplayTest, ALostSurfaceIsRestoredBeforeTheNextFrame)
{
    plat_surface_lose_for_test();
    EXPECT_TRUE(display_surface_lost());
    EXPECT_EQ(surfaces_restore(), 1);
    EXPECT_FALSE(display_surface_lost());

    // In the idle pass: the restore succeeds and the frame runs in the same pass.
    plat_surface_lose_for_test();
    // Zeroed so that the count below covers this one idle pass alone.
    app_frames_run = 0;
    EXPECT_EQ(app_idle_frame(), 1);
    EXPECT_EQ(app_frames_run, 1);
    EXPECT_FALSE(display_surface_lost());
}

} // namespace
