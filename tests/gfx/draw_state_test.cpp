// Draw state helpers: the selection-frame pixel store and the memory helpers.
#include "gfx/draw_state.h"
#include "tests/gfx/gfx_test_buffer.h"

#include <gtest/gtest.h>

namespace
{

// Checks drawing helpers that work through the global draw_state, and memory helpers that work on
// plain byte arrays. Constructing a TestBackBuffer resets draw_state and attaches the new buffer,
// so colours, positions and clips must be set after it. Pixels are then read back from the buffer,
// and its guard bands reveal writes outside.
TEST(DrawState, DashPlotSparesTheBottom32RowsAndOffScreen)
{
    struct Case {
        int32_t x, y;
        bool drawn;
    };
    // clang-format off
    const Case cases[] = {
        {10, 48 - 33, true}, {10, 48 - 32, false}, {0, 0, true}, {63, 0, true},
        {64, 0, false}, {-1, 0, false}, {10, -1, false}, {10, 47, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        TestBackBuffer fresh(64, 48);
        draw_state.ants_colour = 0xF800;
        pixel_plot_dash(c.x, c.y);
        // In a buffer 48 rows high the last drawable row is 15; row 16 already belongs to the
        // spared 32.
        EXPECT_EQ(fresh.changed_count(), c.drawn ? 1 : 0);
        if (c.drawn) {
            EXPECT_EQ(fresh.at(c.x, c.y), 0xF800);
        }
        EXPECT_TRUE(fresh.guards_intact());
    }
}

TEST(DrawState, SettingTheBufferResetsTheClipRectangle)
{
    TestBackBuffer bb(64, 48);
    // The constructor already set a full clip, so odd values are planted for the second call to
    // replace.
    draw_state.clip = ClipRect{5, 6, 7, 8};
    draw_state_set_buffer(bb.pixels(), 64, 48);
    EXPECT_EQ(draw_state.clip.left, 0);
    EXPECT_EQ(draw_state.clip.top, 0);
    EXPECT_EQ(draw_state.clip.right, 64);
    EXPECT_EQ(draw_state.clip.bottom, 48);
}

TEST(DrawState, PixelHelpersAndPairs)
{
    TestBackBuffer bb(16, 4);
    pixel_set(3, 2, 0x00F0);
    pixel_or(3, 2, 0x0F00);
    pixel_and(3, 2, 0x0FF0);
    EXPECT_EQ(bb.at(3, 2), 0x0FF0);
    EXPECT_EQ(pixel_read_masked(3, 2, 0x00FF), 0x00F0);
    // Column 14 is the last start at which a pair fits in 16 columns.
    draw_state.x = 14;
    draw_state.y = 3;
    const uint8_t two[] = {0x01, 0x02, 0x03, 0x04};
    pixel_pair_copy(two);
    // Each pixel takes its low byte first: 0x01, 0x02 become 0x0201.
    EXPECT_EQ(bb.at(14, 3), 0x0201);
    EXPECT_EQ(bb.at(15, 3), 0x0403);
    draw_state.x = 0;
    pixel_pair_store(0xAAAA5555u);
    // The low half of the value goes to the left pixel.
    EXPECT_EQ(bb.at(0, 3), 0x5555);
    EXPECT_EQ(bb.at(1, 3), 0xAAAA);
    EXPECT_TRUE(bb.guards_intact());
}

TEST(DrawState, MemoryHelpersHandleTails)
{
    // Odd sizes exercise the block and single-byte tails.
    std::vector<uint8_t> a(131), b(131, 0);
    for (size_t i = 0; i < a.size(); i++)
        a[i] = static_cast<uint8_t>(i * 3 + 1);
    mem_copy_blocks(a.data(), b.data(), 131);
    EXPECT_EQ(a, b);
    std::vector<uint8_t> c(13, 0);
    mem_copy_small(a.data(), c.data(), 13);
    EXPECT_TRUE(std::equal(c.begin(), c.end(), a.begin()));
    mem_fill(b.data(), 67, 0x5A);
    EXPECT_EQ(b[66], 0x5A);
    // Byte 67 still holds the copied 0xCA, so the fill stopped after bytes 0 to 66.
    EXPECT_EQ(b[67], a[67]);
    mem_and(a.data(), 131, 0x0F);
    // Recomputed from the formula because a was masked in place: byte 10 was 0x1F and becomes
    // 0x0F.
    for (size_t i = 0; i < a.size(); i++)
        EXPECT_EQ(a[i], static_cast<uint8_t>((i * 3 + 1) & 0x0F));
}

} // namespace
