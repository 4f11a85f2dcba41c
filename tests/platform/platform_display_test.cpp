// Presenting the program's 16-bit frame: counting, refusals, the lost surface, the pixel format.
#include "platform/platform.h"
#include "platform/platform_readback.h"
#include "tests/platform/platform_test_window.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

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

// A present converts only the pixels that changed since the last one (from the first to the last that
// differs in each row), stretches a smaller frame to the window itself (a software renderer, as the dummy
// driver has), copies only the changed part to a window that keeps its picture (the software renderer's)
// and leaves black around an unstretched smaller frame: whatever the path, the window must show exactly
// the last frame presented.
TEST_F(PlatformDisplay, TheWindowShowsTheLastFrameWhicheverPixelsChanged)
{
    const auto shown = [](uint16_t p) {
        uint32_t out = 0;
        plat_pixels_to_rgb888(&p, &out, 1, PLAT_PIXEL_565);
        return out;
    };
    // Frame pixel (x, y) of a w x h frame seen at window pixel (wx, wy) when stretched, nearest pixel.
    const auto expect_window = [&](const std::vector<uint16_t> &frame, int w, int h, bool stretch,
                                   const char *what) {
        std::vector<uint32_t> window;
        int ww = 0, wh = 0;
        ASSERT_TRUE(plat_window_read_pixels(window, &ww, &wh)) << plat_last_error();
        ASSERT_EQ(ww, 640);
        ASSERT_EQ(wh, 480);
        int wrong = 0;
        for (int y = 0; y < wh; y++)
            for (int x = 0; x < ww; x++) {
                uint32_t want = 0;
                if (stretch)
                    want = shown(frame[static_cast<size_t>(y * h / wh) * w + x * w / ww]);
                else if (x < w && y < h)
                    want = shown(frame[static_cast<size_t>(y) * w + x]);
                wrong += window[static_cast<size_t>(y) * ww + x] != want;
            }
        EXPECT_EQ(wrong, 0) << what;
    };
    uint32_t dice = 3;
    const auto random_frame = [&dice](int w, int h) {
        std::vector<uint16_t> f(static_cast<size_t>(w) * h);
        for (uint16_t &p : f) {
            dice = dice * 1103515245u + 12345u;
            p = static_cast<uint16_t>(dice >> 12);
        }
        return f;
    };
    struct Step {
        const char *what;
        int w, h;
        bool stretch;
        int first_row, rows;               // rows changed before the present (all for a new frame)
        int first_column = 0, columns = 0; // the part of those rows that changed; 0 columns: all
    };
    const Step steps[] = {
        {"a smaller frame stretched", 320, 240, true, 0, 240},
        {"a band of its rows changed", 320, 240, true, 100, 11},
        {"its first and last rows changed", 320, 240, true, 0, 1},
        {"nothing changed", 320, 240, true, 0, 0},
        {"a frame of the window's size", 640, 480, true, 0, 480},
        {"a few of its rows changed", 640, 480, true, 477, 3},
        {"a smaller frame not stretched, black around it", 320, 200, false, 0, 200},
        {"a band of the unstretched frame changed, black still around it", 320, 200, false, 150, 50},
        {"a frame of the window's size after the smaller one", 640, 480, false, 0, 480},
        {"the middle of it changed", 640, 480, false, 200, 80},
        {"a few pixels inside some of its rows changed", 640, 480, false, 100, 40, 300, 9},
        {"three of its corners changed", 640, 480, false, 0, 1, 0, 1},
        {"one pixel at the right edge changed", 640, 480, false, 479, 1, 639, 1},
        {"a smaller frame stretched again", 320, 240, true, 0, 240},
        {"a few pixels inside some of its rows changed, stretched", 320, 240, true, 50, 17, 101, 5},
        {"three of its corners changed, stretched", 320, 240, true, 0, 1, 0, 1},
        {"one pixel at the right edge of the last row changed, stretched", 320, 240, true, 239, 1, 319, 1},
        {"a frame stretched by less than twice, its columns shown once or twice", 400, 300, true, 0, 300},
        {"a few pixels inside some of its rows changed, stretched unevenly", 400, 300, true, 120, 7, 201, 4},
        {"one pixel at the right edge changed, stretched unevenly", 400, 300, true, 299, 1, 399, 1},
    };
    std::vector<uint16_t> frame;
    int w = 0, h = 0;
    for (const Step &s : steps) {
        if (s.w != w || s.h != h) {
            w = s.w;
            h = s.h;
            frame = random_frame(w, h);
        } else {
            const std::vector<uint16_t> changed = random_frame(w, h);
            const int x0 = s.columns ? s.first_column : 0;
            const int n = s.columns ? s.columns : w;
            const auto change_row = [&](int y) {
                const size_t at = static_cast<size_t>(y) * w + x0;
                std::copy_n(&changed[at], n, &frame[at]);
            };
            for (int y = s.first_row; y < s.first_row + s.rows; y++)
                change_row(y);
            if (s.first_row == 0 && s.rows == 1) {
                change_row(h - 1);
                if (s.columns) // and the last pixel of the first row
                    frame[static_cast<size_t>(w) - 1] =
                        static_cast<uint16_t>(~frame[static_cast<size_t>(w) - 1]);
            }
        }
        const uint32_t before = plat_present_count();
        ASSERT_TRUE(plat_present(frame.data(), w, h, w * 2, s.stretch))
            << s.what << ": " << plat_last_error();
        EXPECT_EQ(plat_present_count(), before + 1) << s.what;
        expect_window(frame, w, h, s.stretch, s.what);
    }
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
    // A row is converted in blocks: every length, block and rest alike, gives each pixel's own value.
    std::vector<uint16_t> row(41);
    for (size_t i = 0; i < row.size(); i++)
        row[i] = static_cast<uint16_t>(i * 0x9E37u + 0x1234u);
    for (const int32_t format : {int32_t{PLAT_PIXEL_565}, int32_t{PLAT_PIXEL_555}})
        for (int count = 0; count <= static_cast<int>(row.size()); count++) {
            SCOPED_TRACE(testing::Message() << format << " " << count);
            std::vector<uint32_t> whole(row.size() + 1, 0xABCDEF);
            plat_pixels_to_rgb888(row.data(), whole.data(), count, format);
            for (int i = 0; i < count; i++) {
                uint32_t one = 0;
                plat_pixels_to_rgb888(&row[static_cast<size_t>(i)], &one, 1, format);
                EXPECT_EQ(whole[static_cast<size_t>(i)], one) << i;
            }
            EXPECT_EQ(whole[static_cast<size_t>(count)], 0xABCDEFu) << "nothing past the row";
        }
}

} // namespace
