// BMP screenshots of the back buffer, and flipping 8-bit BMPs held in memory against lying headers.
#include "core/bmp.h"
#include "shell/display_state.h"
#include "shell/screenshot.h"
#include "tests/support/temp_folder.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

// Reads saved screenshots back as raw bytes, and flips pictures built in memory. The screenshot
// tests write into the fixture's folder, load the file into a string and check it by byte offset;
// one goes through the global display_state, the other passes buffer, sizes, pitch and format as
// arguments. The flip tests start from bmp8, whose pixel values encode their position, and then
// spoil one header field or the length to provoke a refusal.
uint32_t u32_at(const std::string &s, size_t at)
{
    uint32_t v = 0;
    // Starts from the highest byte, so 36 10 0E 00 becomes 0x000E1036, which is 921654. Without
    // the cast, a signed char of 0x80 or more would sign-extend into the upper bits.
    for (int i = 3; i >= 0; i--)
        v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

uint16_t u16_at(const std::string &s, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

using ScreenshotTest = TempFolderTest;

TEST_F(ScreenshotTest, FullScreenShotIsByteExact)
{
    constexpr int W = 640, H = 480;
    struct Case {
        int32_t format;
        uint16_t white;
        uint8_t blue, green, red;
    };
    // A full 5-bit channel is expected as 31 << 3 = 248 and the 6-bit green of 565 as 63 << 2 =
    // 252; the low bits stay zero instead of being stretched to 255.
    const Case cases[] = {
        {PIXEL_FORMAT_565, 0xFFFF, 248, 252, 248},
        {PIXEL_FORMAT_555, 0x7FFF, 248, 248, 248},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        std::vector<uint16_t> pixels(W * H, 0);
        pixels[0] = c.white;               // top-left: last row of the file
        pixels[(H - 1) * W + 1] = c.white; // bottom row, second pixel: first row of the file
        // Only a raw pointer is stored, and the vector dies at the end of each pass, so it has to
        // be set again for the next format.
        display_state.pixels = pixels.data();
        display_state.width = W;
        display_state.height = H;
        display_state.pitch = W * 2;
        display_state.pixel_format_mode = c.format;
        ASSERT_EQ(screenshot_write_bmp("shot1.bmp"), 1);
        std::string f = read("shot1.bmp");
        // 54 header bytes plus 640 * 480 * 3. It is an ASSERT because the offsets below index
        // straight into f.
        ASSERT_EQ(f.size(), 921654u);
        EXPECT_EQ(f.substr(0, 2), "BM");
        EXPECT_EQ(u32_at(f, 2), 921654u);
        EXPECT_EQ(u32_at(f, 6), 0u);
        EXPECT_EQ(u32_at(f, 10), 54u);
        EXPECT_EQ(u32_at(f, 14), 40u);
        EXPECT_EQ(u32_at(f, 18), 640u);
        EXPECT_EQ(u32_at(f, 22), 480u);
        EXPECT_EQ(u16_at(f, 26), 1);
        EXPECT_EQ(u16_at(f, 28), 24);
        EXPECT_EQ(u32_at(f, 30), 0u);
        EXPECT_EQ(u32_at(f, 34), 921600u);
        for (size_t at = 38; at < 54; at += 4)
            EXPECT_EQ(u32_at(f, at), 0u);

        // Rows run from the bottom up: the bottom row's second pixel is at byte 57, the top-left
        // one at 54 + 479 * 1920 = 919734.
        size_t bottom_second = 54 + 3;
        size_t top_first = 54 + size_t(H - 1) * W * 3;
        for (size_t at : {bottom_second, top_first}) {
            EXPECT_EQ(static_cast<uint8_t>(f[at]), c.blue);
            EXPECT_EQ(static_cast<uint8_t>(f[at + 1]), c.green);
            EXPECT_EQ(static_cast<uint8_t>(f[at + 2]), c.red);
        }
        // Two white pixels of three non-zero bytes each make 6; more would mean colour spilled
        // onto black pixels.
        size_t lit = 0;
        for (size_t i = 54; i < f.size(); i++)
            lit += f[i] != 0;
        EXPECT_EQ(lit, 6u);
        EXPECT_FALSE(exists("shot1.bmp.tmp"));
    }
    // Drops the pointer to the freed pixels before another test can use it.
    display_state = DisplayState{};
}

TEST_F(ScreenshotTest, ColourChannelsAndPitch)
{
    // 2 x 1 pixels in a row of 3: pure red, green and blue of each format; the third pixel is padding.
    const uint16_t px565[3] = {0xF800, 0x07E0, 0xBEEF};
    ASSERT_EQ(screenshot_write_bmp_from("a.bmp", px565, 2, 1, 6, PIXEL_FORMAT_565), 1);
    // The explicit length is needed because the literal begins with a NUL, where a plain
    // conversion to std::string would stop.
    EXPECT_EQ(read("a.bmp").substr(54), std::string("\x00\x00\xF8\x00\xFC\x00", 6));
    const uint16_t px555[2] = {0x001F, 0x03E0};
    ASSERT_EQ(screenshot_write_bmp_from("b.bmp", px555, 2, 1, 4, PIXEL_FORMAT_555), 1);
    // Green has only five bits here, so 0x03E0 gives F8 and not the FC of 565.
    EXPECT_EQ(read("b.bmp").substr(54), std::string("\xF8\x00\x00\x00\xF8\x00", 6));

    // No buffer, sizes that cannot be, a pitch shorter than the row, an unknown format, too large.
    EXPECT_EQ(screenshot_write_bmp_from("c.bmp", nullptr, 2, 1, 4, PIXEL_FORMAT_555), 0);
    EXPECT_EQ(screenshot_write_bmp_from("c.bmp", px555, 0, 1, 4, PIXEL_FORMAT_555), 0);
    EXPECT_EQ(screenshot_write_bmp_from("c.bmp", px555, 2, -1, 4, PIXEL_FORMAT_555), 0);
    EXPECT_EQ(screenshot_write_bmp_from("c.bmp", px555, 2, 1, 2, PIXEL_FORMAT_555), 0);
    EXPECT_EQ(screenshot_write_bmp_from("c.bmp", px555, 2, 1, 4, 1), 0);
    // px555 holds just two pixels, so the refusal must come from the sizes, before the buffer is
    // read.
    EXPECT_EQ(screenshot_write_bmp_from("c.bmp", px555, 20000, 20000, 40000, PIXEL_FORMAT_555), 0);
    EXPECT_FALSE(exists("c.bmp"));
}

// An 8-bit BMP: headers, a 4-entry palette, then rows of width bytes padded to 4.
std::vector<uint8_t> bmp8(int32_t width, int32_t height)
{
    const uint32_t offset = 54 + 16;
    // Rounds up to a multiple of 4: width 5 gives 8, and width 8 stays 8.
    const uint32_t stride = (uint32_t(width) + 3) & ~3u;
    std::vector<uint8_t> b(offset + stride * uint32_t(height), 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(b.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    b[26] = 1;
    b[28] = 8;
    put32(34, stride * uint32_t(height));
    // The row goes in the upper four bits and the column in the lower, so values are unique up to
    // 16 x 16; padding stays 0.
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++)
            b[offset + y * stride + x] = static_cast<uint8_t>(y * 16 + x);
    return b;
}

TEST(Bmp, FlipRowsTurnsAGoodPictureUpsideDown)
{
    std::vector<uint8_t> b = bmp8(5, 3);
    EXPECT_EQ(bmp_pixel_offset(b.data(), b.size()), 70);
    // The offset field fills bytes 10 to 13, so a 13-byte buffer cuts it short.
    EXPECT_EQ(bmp_pixel_offset(b.data(), 13), 0);
    ASSERT_EQ(bmp_flip_rows(b.data(), b.size()), 1);
    const uint8_t *rows = b.data() + 70;
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++)
            EXPECT_EQ(rows[y * 8 + x], (2 - y) * 16 + x) << y << "," << x;
    // A second flip must restore the whole buffer, headers, palette and padding included.
    EXPECT_EQ(bmp_flip_rows(b.data(), b.size()), 1);
    EXPECT_EQ(b, bmp8(5, 3));
}

TEST(Bmp, FlipRowsRefusesHeadersThatDoNotFitTheBuffer)
{
    const std::vector<uint8_t> good = bmp8(5, 3);
    struct Case {
        const char *what;
        size_t at;
        uint32_t value; // written as 32 bits, or 16 for the bits field
        size_t size;    // 0 = the whole buffer
    };
    // The good picture has 3 rows of 8 bytes, 24 in all. Height 4 would need 32, and width 9 a
    // stride of 12 and so 36. Cutting the last byte loses only padding, yet that is refused too.
    const Case cases[] = {
        {"height past the end", 22, 4, 0},
        {"huge height", 22, 0x7FFFFFFF, 0},
        {"negative height", 22, 0xFFFFFFFD, 0},
        {"zero width", 18, 0, 0},
        {"width past the stride", 18, 9, 0},
        {"huge width", 18, 0x40000000, 0},
        {"pixel offset past the end", 10, 1000, 0},
        {"pixel offset inside the headers", 10, 20, 0},
        {"image size short of the rows", 34, 23, 0},
        {"24 bits", 28, 24, 0},
        {"compressed", 30, 1, 0},
        {"buffer cut in the rows", 0, 'B', good.size() - 1},
        {"buffer cut in the headers", 0, 'B', 53},
        {"not a BMP", 0, 'X', 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> b = good;
        if (c.at == 28)
            b[28] = static_cast<uint8_t>(c.value);
        else if (c.at == 0)
            b[0] = static_cast<uint8_t>(c.value);
        else
            std::memcpy(b.data() + c.at, &c.value, 4);
        // Taken after the damage, so the comparison shows that a refusal moves no row and repairs
        // no header.
        std::vector<uint8_t> before = b;
        EXPECT_EQ(bmp_flip_rows(b.data(), c.size ? c.size : b.size()), 0);
        EXPECT_EQ(b, before);
    }
    // An image size of 0 is allowed for uncompressed pictures.
    std::vector<uint8_t> b = good;
    std::memset(b.data() + 34, 0, 4);
    EXPECT_EQ(bmp_flip_rows(b.data(), b.size()), 1);
}

} // namespace
