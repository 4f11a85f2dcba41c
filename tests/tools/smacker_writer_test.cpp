// The Smacker writer against the platform's decoder: every kind of block, palette colours, frame count
// and timing, the sound track, and frames clipped to a smaller buffer.
#include "platform/platform.h"
#include "tests/support/temp_folder.h"
#include "tools/smacker_writer.h"

#include <cmath>
#include <cstdlib>

namespace
{

// Adds nothing to the temporary folder fixture; both tests write their movie as t.smk and open it
// again by that bare name.
class SmackerWriterTest : public TempFolderTest
{
};

// The colour a decoded pixel should have: the entry's three palette levels, of which red and blue
// keep the top 5 bits and green the top 6.
uint16_t rgb565(const SmackerMovie &m, uint8_t index)
{
    const uint8_t r = smacker_palette_level(m.palette[index * 3u]);
    const uint8_t g = smacker_palette_level(m.palette[index * 3u + 1]);
    const uint8_t b = smacker_palette_level(m.palette[index * 3u + 2]);
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Compares channel by channel, since one step of red alone is 2048 in the packed value; a
// difference of one step per channel passes as rounding.
bool close_565(uint16_t a, uint16_t b)
{
    return std::abs((a >> 11) - (b >> 11)) <= 1 && std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) <= 1 &&
           std::abs((a & 31) - (b & 31)) <= 1;
}

// Four frames of 32 x 16: one colour, two-colour, many-colour and unchanged blocks, changing per frame.
SmackerMovie test_movie()
{
    SmackerMovie m;
    m.width = 32;
    m.height = 16;
    m.frame_ms = 80;
    // Palette entries stay within 0..63, and smacker_palette_level widens them when the expected
    // colour is worked out.
    for (int i = 0; i < 256; i++) {
        m.palette[i * 3u] = static_cast<uint8_t>(i % 64);
        m.palette[i * 3u + 1] = static_cast<uint8_t>((i * 7) % 64);
        m.palette[i * 3u + 2] = static_cast<uint8_t>((i * 13) % 64);
    }
    for (int f = 0; f < 4; f++) {
        std::vector<uint8_t> px(32 * 16);
        for (int y = 0; y < 16; y++) {
            for (int x = 0; x < 32; x++) {
                // Each band is 8 pixels wide, two of the format's 4 x 4 blocks, so no block mixes
                // two kinds. The largest index is 40 + 23 + 45 + 3 = 111, within a byte.
                uint8_t c = 9; // one colour
                if (x >= 8 && x < 16)
                    c = ((x + y + f) & 1) ? 30 : 31; // two colours
                else if (x >= 16 && x < 24)
                    c = static_cast<uint8_t>(40 + x + y * 3 + f); // many colours
                else if (x >= 24)
                    c = static_cast<uint8_t>(100 + y / 4); // unchanged after the first frame
                px[static_cast<size_t>(y) * 32 + x] = c;
            }
        }
        m.frames.push_back(px);
    }
    // Two samples for each of 7056 moments, 320 ms at 22050 Hz, as long as four frames of 80 ms.
    // Multiplying before dividing keeps the count exact: 22050 / 1000 first would give 22 and only
    // 7040.
    m.sound.assign(static_cast<size_t>(22050) * 320 / 1000 * 2, 0);
    for (size_t i = 0; i < m.sound.size(); i++)
        m.sound[i] = static_cast<int16_t>(5000 * std::sin(static_cast<double>(i) * 0.05));
    return m;
}

TEST_F(SmackerWriterTest, EveryFrameDecodesToItsPaletteColours)
{
    const SmackerMovie m = test_movie();
    put_bytes("t.smk", smacker_encode(m));
    ASSERT_TRUE(plat_audio_open_null());
    PlatVideoInfo info{};
    const int32_t video = plat_video_open("t.smk", &info, nullptr);
    ASSERT_GT(video, 0) << plat_last_error();
    EXPECT_EQ(info.width, 32);
    EXPECT_EQ(info.height, 16);
    EXPECT_EQ(info.frame_count, 4);
    EXPECT_EQ(info.frame_ms, 80);
    std::vector<uint16_t> screen(32 * 16);
    for (size_t f = 0; f < m.frames.size(); f++) {
        SCOPED_TRACE(f);
        // The pitch is in bytes: 32 pixels of 2 bytes make 64.
        ASSERT_TRUE(plat_video_decode_frame(video, screen.data(), 32, 16, 64, 0, 0, PLAT_PIXEL_565));
        // Mismatches are counted so that a bad frame reports once, not up to 512 times.
        int wrong = 0;
        for (size_t i = 0; i < screen.size(); i++)
            wrong += !close_565(screen[i], rgb565(m, m.frames[f][i]));
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_FALSE(plat_video_decode_frame(video, screen.data(), 32, 16, 64, 0, 0, PLAT_PIXEL_565))
        << "no fifth";
    const int32_t sound = plat_video_sound(video);
    ASSERT_GT(sound, 0);
    EXPECT_NEAR(plat_sound_length_ms(sound), 320, 5);
    // Released in the reverse order of opening: sound, video, audio.
    plat_sound_free(sound);
    plat_video_close(video);
    plat_audio_close();
}

TEST_F(SmackerWriterTest, FramesAreClippedToTheBuffer)
{
    const SmackerMovie m = test_movie();
    put_bytes("t.smk", smacker_encode(m));
    PlatVideoInfo info{};
    const int32_t video = plat_video_open("t.smk", &info, nullptr);
    ASSERT_GT(video, 0);
    // A 20 x 10 buffer with a guard row around it; the frame hangs over every edge.
    std::vector<uint16_t> big(22 * 12, 0xBEEF);
    // Skips the guard row of 22 pixels and one guard pixel at the left.
    uint16_t *inner = big.data() + 22 + 1;
    // The pitch of 44 bytes spans all 22 pixels, guards included. At (-4, -2) the frame covers x
    // -4..27 and y -2..13, beyond the 20 x 10 area on all sides.
    ASSERT_TRUE(plat_video_decode_frame(video, inner, 20, 10, 44, -4, -2, PLAT_PIXEL_565));
    for (int y = 0; y < 12; y++) {
        for (int x = 0; x < 22; x++) {
            if (y == 0 || y == 11 || x == 0 || x == 21) {
                ASSERT_EQ(big[static_cast<size_t>(y) * 22 + x], 0xBEEF) << x << "," << y;
            }
        }
    }
    // The first visible pixel is the frame's column 4, row 2, as the offset cuts off what lies
    // before it.
    EXPECT_TRUE(close_565(inner[0], rgb565(m, m.frames[0][2 * 32 + 4])));
    plat_video_close(video);
    // A movie without frames encodes to no bytes at all.
    EXPECT_TRUE(smacker_encode(SmackerMovie{}).empty());
}

} // namespace
