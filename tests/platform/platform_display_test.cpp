// Presenting the program's 16-bit frame: counting, refusals, the lost surface, the pixel format.
#include "platform/platform.h"
#include "tests/platform/platform_test_window.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using PlatformDisplay = PlatformWindowTest;

TEST_F(PlatformDisplay, EachPresentCountsPlainOrStretched)
{
    std::vector<uint16_t> frame(640 * 480, 0);
    uint32_t before = plat_present_count();
    EXPECT_TRUE(plat_present(frame.data(), 640, 480, 640 * 2, false)) << plat_last_error();
    EXPECT_TRUE(plat_present(frame.data(), 640, 480, 640 * 2, true)) << plat_last_error();
    // A frame of another size (a smaller dialog buffer, a wider pitch) is shown too.
    EXPECT_TRUE(plat_present(frame.data(), 320, 200, 640 * 2, true)) << plat_last_error();
    EXPECT_EQ(plat_present_count(), before + 3);
}

TEST_F(PlatformDisplay, BadFramesAreRefusedAndNotCounted)
{
    std::vector<uint16_t> frame(64 * 64, 0);
    uint32_t before = plat_present_count();
    EXPECT_FALSE(plat_present(nullptr, 64, 64, 128, false));
    EXPECT_FALSE(plat_present(frame.data(), 0, 64, 128, false));
    EXPECT_FALSE(plat_present(frame.data(), 64, -1, 128, false));
    EXPECT_FALSE(plat_present(frame.data(), 64, 64, 127, false)) << "a pitch shorter than a row";
    EXPECT_EQ(plat_present_count(), before);
}

TEST_F(PlatformDisplay, ALostSurfaceShowsNothingUntilRestored)
{
    std::vector<uint16_t> frame(640 * 480, 0x1234);
    EXPECT_FALSE(plat_surface_lost());
    plat_surface_lose_for_test();
    EXPECT_TRUE(plat_surface_lost());
    uint32_t before = plat_present_count();
    EXPECT_FALSE(plat_present(frame.data(), 640, 480, 640 * 2, true));
    EXPECT_EQ(plat_present_count(), before);
    EXPECT_TRUE(plat_surface_restore());
    EXPECT_FALSE(plat_surface_lost());
    EXPECT_TRUE(plat_present(frame.data(), 640, 480, 640 * 2, true));
    EXPECT_EQ(plat_present_count(), before + 1);
}

TEST_F(PlatformDisplay, PixelFormatIs565UnlessForcedTo555)
{
    EXPECT_EQ(plat_pixel_format(), PLAT_PIXEL_565);
    std::vector<uint16_t> frame(640 * 480, 0x7FFF);
    plat_pixel_format_force(PLAT_PIXEL_555);
    EXPECT_EQ(plat_pixel_format(), PLAT_PIXEL_555);
    EXPECT_TRUE(plat_present(frame.data(), 640, 480, 640 * 2, true)) << plat_last_error();
    plat_pixel_format_force(7); // no such layout: the default
    EXPECT_EQ(plat_pixel_format(), PLAT_PIXEL_565);
    EXPECT_TRUE(plat_present(frame.data(), 640, 480, 640 * 2, true)) << plat_last_error();
}

TEST(PlatformDisplayStopped, NoWindowNoPresent)
{
    uint16_t pixel = 0;
    uint32_t before = plat_present_count();
    EXPECT_FALSE(plat_present(&pixel, 1, 1, 2, false));
    EXPECT_FALSE(plat_surface_restore());
    EXPECT_EQ(plat_present_count(), before);
}

// The screen shows each 5-bit channel widened to 8 bits by repeating its top bits (the 6-bit green of
// 5-6-5 likewise); the unused top bit of 5-5-5 shows nothing.
TEST(PlatformPixels, SixteenBitPixelsWidenToWhatTheScreenShows)
{
    struct Case {
        int32_t format;
        uint16_t pixel;
        uint32_t shown;
    };
    // clang-format off
    const Case cases[] = {
        {PLAT_PIXEL_565, 0xFFFF, 0xFFFFFF}, {PLAT_PIXEL_565, 0x0000, 0x000000},
        {PLAT_PIXEL_565, 0xF800, 0xFF0000}, {PLAT_PIXEL_565, 0x07E0, 0x00FF00},
        {PLAT_PIXEL_565, 0x001F, 0x0000FF}, {PLAT_PIXEL_565, 0x0821, 0x080408},
        {PLAT_PIXEL_565, 0x8410, 0x848284}, {PLAT_PIXEL_565, 0xF81F, 0xFF00FF},
        {PLAT_PIXEL_555, 0x7FFF, 0xFFFFFF}, {PLAT_PIXEL_555, 0x7C00, 0xFF0000},
        {PLAT_PIXEL_555, 0x03E0, 0x00FF00}, {PLAT_PIXEL_555, 0x001F, 0x0000FF},
        {PLAT_PIXEL_555, 0x0421, 0x080808}, {PLAT_PIXEL_555, 0x8000, 0x000000},
        {PLAT_PIXEL_555, 0x4210, 0x848484},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << std::hex << c.pixel);
        uint32_t shown = 0;
        plat_pixels_to_rgb888(&c.pixel, &shown, 1, c.format);
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
