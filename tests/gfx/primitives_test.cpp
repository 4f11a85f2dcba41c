// 2-D primitives and the blit clip computation.
#include "gfx/draw_state.h"
#include "gfx/primitives.h"
#include "tests/gfx/gfx_test_buffer.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace
{

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

// Draws into small test buffers and compares the pixels that differ from the background, or the
// clip fields in draw_state, with expected values. The drawing calls take no buffer argument: they
// paint the TestBackBuffer created last, so each picture to be compared gets its own buffer just
// before its draw. The clip rectangle is shared state too and is set after the buffer exists. Clip
// tests fill in the image size and position, then run the horizontal computation before the
// vertical one.
PixelSet changed_pixels(const TestBackBuffer &bb)
{
    PixelSet out;
    for (int32_t y = 0; y < bb.height(); y++)
        for (int32_t x = 0; x < bb.width(); x++)
            if (bb.changed(x, y))
                out.insert({x, y});
    return out;
}

// Image width and x go in; the mode, the first source column shown, the number of columns shown
// and the possibly moved x are expected back.
struct HorizontalCase {
    const char *name;
    int32_t width, x;
    uint8_t mode;
    int32_t first_column, visible_width, draw_x;
};

// A 100-wide image at x 70 loses the 30 columns before 100, so it starts at source column 30,
// shows 70 and is drawn at x 100. A cut on the right leaves x alone. The window's right edge is
// exclusive for images: x 300 is already hidden. An image cut on both sides reports CLIP_LEFT,
// with the visible width limited to the window's 200.
TEST(ClipCompute, HorizontalTable)
{
    // Clip window 100..300 on a 640-pixel buffer.
    // clang-format off
    const HorizontalCase cases[] = {
        {"whole",                    100, 150, CLIP_NONE,   0,   100, 150},
        {"flush with the right",     100, 200, CLIP_NONE,   0,   100, 200},
        {"cut left by 30",           100,  70, CLIP_LEFT,   30,  70,  100},
        {"cut right to 30",          100, 270, CLIP_RIGHT,  0,   30,  270},
        {"at the right edge",        100, 300, CLIP_HIDDEN, 0,   0,   300},
        {"ends at the left edge",    100,   0, CLIP_HIDDEN, 0,   0,   0},
        {"wider than the window",    400,  50, CLIP_LEFT,   50,  200, 100},
        {"zero width",                 0, 150, CLIP_HIDDEN, 0,   0,   150},
    };
    // clang-format on
    for (const HorizontalCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestBackBuffer bb(640, 4);
        clip_rect_set(100, 0, 300, 4);
        draw_state.image_width = static_cast<int16_t>(c.width);
        draw_state.image_height = 2;
        draw_state.x = c.x;
        draw_state.y = 0;
        // Horizontal goes first. Rows 0..1 lie inside the clip rows, so a vertical CLIP_HIDDEN
        // below can only be carried over from the horizontal result or come from that same cause.
        clip_compute_horizontal();
        clip_compute_vertical();
        EXPECT_EQ(draw_state.clip_mode_horizontal, c.mode);
        EXPECT_EQ(draw_state.first_column, c.first_column);
        EXPECT_EQ(draw_state.visible_width, c.visible_width);
        EXPECT_EQ(draw_state.x, c.draw_x);
        // Both skips are in bytes, at 2 per pixel. For the image cut left by 30 they are 2 * 30 =
        // 60 in the source and 2 * (640 - 70) = 1140 in the buffer, the distance from the end of
        // one drawn row to the start of the next.
        EXPECT_EQ(draw_state.source_skip, 2 * (c.width - c.visible_width));
        EXPECT_EQ(draw_state.destination_skip, 2 * (640 - c.visible_width));
        // A hidden image is hidden vertically too.
        EXPECT_EQ(draw_state.clip_mode_vertical == CLIP_HIDDEN, c.mode == CLIP_HIDDEN);
    }
}

// The vertical twin of HorizontalCase: height and y go in, the other numbers are expected back.
struct VerticalCase {
    const char *name;
    int32_t height, y;
    uint8_t mode;
    int32_t first_row, visible_rows, draw_y;
};

// A 30-high image at y 45 loses 5 rows and is drawn at y 50 with 25 left. At y 130 only 20 rows
// fit before 150 and y stays. At y 120 it ends exactly at 150 and is not cut. The 200-high image
// at y 10 skips 40 rows and shows the window's full 100, reported as CLIP_TOP.
TEST(ClipCompute, VerticalTable)
{
    // Clip window rows 50..150.
    // clang-format off
    const VerticalCase cases[] = {
        {"whole",                  30,  60, CLIP_NONE,   0,  30,  60},
        {"flush with the bottom",  30, 120, CLIP_NONE,   0,  30, 120},
        {"cut at the top by 5",    30,  45, CLIP_TOP,    5,  25,  50},
        {"cut at the bottom",      30, 130, CLIP_BOTTOM, 0,  20, 130},
        {"below",                  30, 150, CLIP_HIDDEN, 0,   0, 150},
        {"above",                  30,  20, CLIP_HIDDEN, 0,   0,  20},
        {"taller than the window", 200, 10, CLIP_TOP,   40, 100,  50},
        {"zero height",             0,  60, CLIP_HIDDEN, 0,   0,  60},
    };
    // clang-format on
    for (const VerticalCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestBackBuffer bb(16, 200);
        clip_rect_set(0, 50, 16, 150);
        draw_state.image_width = 4;
        draw_state.image_height = static_cast<int16_t>(c.height);
        // Columns 2..5 lie inside the clip window, so the horizontal pass hides nothing and the
        // mode depends on the rows alone.
        draw_state.x = 2;
        draw_state.y = c.y;
        clip_compute_horizontal();
        clip_compute_vertical();
        EXPECT_EQ(draw_state.clip_mode_vertical, c.mode);
        EXPECT_EQ(draw_state.first_row, c.first_row);
        EXPECT_EQ(draw_state.visible_rows, c.visible_rows);
        EXPECT_EQ(draw_state.y, c.draw_y);
    }
}

TEST(ClipCompute, EmptyClipRectangleHidesEverything)
{
    TestBackBuffer bb(64, 64);
    // Left equals right, so the window has no columns although the image at 15..24 spans x 20. Its
    // rows 25..34 are inside 20..40, so the vertical mode is hidden only because the horizontal
    // one is.
    clip_rect_set(20, 20, 20, 40);
    draw_state.image_width = 10;
    draw_state.image_height = 10;
    draw_state.x = 15;
    draw_state.y = 25;
    clip_compute_horizontal();
    clip_compute_vertical();
    EXPECT_EQ(draw_state.clip_mode_horizontal, CLIP_HIDDEN);
    EXPECT_EQ(draw_state.clip_mode_vertical, CLIP_HIDDEN);
}

TEST(ClipRect, SetIsCutToTheBufferAndResetRestoresIt)
{
    TestBackBuffer bb(64, 48);
    clip_rect_set(-5, -6, 100, 200);
    EXPECT_EQ(draw_state.clip.left, 0);
    EXPECT_EQ(draw_state.clip.top, 0);
    EXPECT_EQ(draw_state.clip.right, 64);
    EXPECT_EQ(draw_state.clip.bottom, 48);
    // The point test accepts both 10 and 20, unlike image clipping, where an image starting at the
    // right edge is hidden.
    clip_rect_set(10, 10, 20, 20);
    EXPECT_TRUE(clip_rect_contains(20, 20)); // right and bottom count as inside
    EXPECT_TRUE(clip_rect_contains(10, 10));
    EXPECT_FALSE(clip_rect_contains(9, 15));
    EXPECT_FALSE(clip_rect_contains(15, 21));
    // Reset returns to the whole buffer, not to the rectangle set before.
    clip_rect_reset();
    EXPECT_EQ(draw_state.clip.right, 64);
    EXPECT_EQ(draw_state.clip.bottom, 48);
}

// The pixel count is the longer of the two distances plus one, since one pixel is drawn per step
// along that axis: 10 by 3 gives 11.
struct LineCase {
    const char *name;
    int32_t x1, y1, x2, y2;
    int32_t pixels;
    std::pair<int32_t, int32_t> last; // the pixel drawn at the major coordinate's end
};

// A line need not reach its given end on the shorter axis: 0,0 to 10,3 finishes at 10,2, and 2,1
// to 4,9 at 3,9. The 3 by 1 and 1 by 3 lines do reach theirs, which pins the case where the error
// lands exactly on the step limit.
TEST(DrawLine, Table)
{
    // clang-format off
    const LineCase cases[] = {
        {"shallow stops short",    0, 0, 10, 3, 11, {10, 2}},
        {"shallow 6 by 2",         0, 0,  6, 2,  7, {6, 1}},
        {"diagonal",               0, 0,  5, 5,  6, {5, 5}},
        {"steep",                  2, 1,  4, 9,  9, {3, 9}},
        {"horizontal",             3, 4, 12, 4, 10, {12, 4}},
        {"vertical",               7, 2,  7, 8,  7, {7, 8}},
        {"point",                  5, 5,  5, 5,  1, {5, 5}},
        {"falling right to left", 12, 1,  2, 6, 11, {12, 1}},
        {"shallow, error reaching 1",  0, 0,  3, 1,  4, {3, 1}},
        {"steep, error reaching 1",    0, 0,  1, 3,  4, {1, 3}},
    };
    // clang-format on
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestBackBuffer forward(20, 20);
        draw_line(c.x1, c.y1, c.x2, c.y2, 0xFFFF);
        const PixelSet a = changed_pixels(forward);
        // Swapping the ends must give the same set of pixels, so a line can be drawn over an
        // earlier one from either end without leaving stray pixels.
        TestBackBuffer backward(20, 20);
        draw_line(c.x2, c.y2, c.x1, c.y1, 0xFFFF);
        const PixelSet b = changed_pixels(backward);
        EXPECT_EQ(static_cast<int32_t>(a.size()), c.pixels);
        EXPECT_EQ(a, b) << "the same pixels whichever end comes first";
        EXPECT_TRUE(a.count(c.last)) << c.last.first << "," << c.last.second;
    }
}

TEST(DrawLine, DiagonalIsExact)
{
    TestBackBuffer bb(20, 20);
    draw_line(0, 0, 5, 5, 0xFFFF);
    for (int32_t i = 0; i <= 5; i++)
        EXPECT_TRUE(bb.changed(i, i));
    EXPECT_FALSE(bb.changed(10, 3));
}

TEST(DrawLine, CutByTheScreenNotByTheClipRectangle)
{
    // The line asks for columns -5..30, of which 0..19 exist, hence 20 pixels. The clip rectangle
    // set to 5..10 would leave far fewer if it counted. The guards show that nothing was written
    // outside the buffer.
    TestBackBuffer bb(20, 10);
    clip_rect_set(5, 0, 10, 10);
    draw_line(-5, 3, 30, 3, 0xF800);
    EXPECT_EQ(bb.changed_count(), 20);
    EXPECT_TRUE(bb.guards_intact());
}

TEST(Rectangles, NegativeCornerMovesTheRectangle)
{
    // The corner moves from -10 to 0 and the width stays 50, so the right side is at column 49,
    // not 39. The outline has two rows of 50 and two sides of 18, as the corners belong to the
    // rows.
    TestBackBuffer bb(100, 40);
    draw_rect(-10, 5, 50, 20, 0xFFFF);
    EXPECT_TRUE(bb.changed(0, 5));
    EXPECT_TRUE(bb.changed(49, 5));
    EXPECT_FALSE(bb.changed(50, 5));
    EXPECT_TRUE(bb.changed(49, 24));
    EXPECT_FALSE(bb.changed(1, 6));
    EXPECT_EQ(bb.changed_count(), 2 * 50 + 2 * 18);
}

// Width and height may be zero or negative, and then nothing is covered.
struct RectCase {
    const char *name;
    int32_t x, y, w, h;
    int32_t filled; // pixels a filled rectangle covers
};

// The rows marked "regression" pin a fault: a rectangle lying past the right or bottom edge had its size
// cut to a negative value, and its reversed edge lines then painted the screen's last column or row.
TEST(Rectangles, FillAndMaskTable)
{
    // clang-format off
    const RectCase cases[] = {
        {"inside",                     2,  3, 10,  5, 50},
        {"zero width",                 2,  3,  0,  5,  0},
        {"negative height",            2,  3, 10, -1,  0},
        {"cut at the right",          35,  0, 10,  2, 10},
        {"cut at the bottom",          0, 28,  3, 10,  6},
        {"negative corner keeps size", -5, -5, 4,  4, 16},
        {"regression: past the right", 45, 3, 10,  5,  0},
        {"regression: below",          3, 31,  5,  5,  0},
    };
    // clang-format on
    for (const RectCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestBackBuffer fill(40, 30);
        // At x 35 only 5 of 10 columns fit in 40, times 2 rows is 10 pixels; at y 28 only 2 rows
        // of 3 fit, which is 6. The rectangle at -5,-5 moves to 0,0 and keeps all 16.
        fill_rect(c.x, c.y, c.w, c.h, 0x0000);
        EXPECT_EQ(fill.changed_count(), c.filled);
        TestBackBuffer mask(40, 30);
        and_mask_rect(c.x, c.y, c.w, c.h, 0x0FF0);
        EXPECT_EQ(mask.changed_count(), c.filled);
        if (c.filled > 0) {
            // The first covered pixel: a negative corner has been moved to 0, any other stays
            // where it was given.
            const int32_t x = std::max(c.x, 0), y = std::max(c.y, 0);
            EXPECT_EQ(mask.at(x, y), TEST_BACKGROUND & 0x0FF0);
        }
        TestBackBuffer outline(40, 30);
        draw_rect(c.x, c.y, c.w, c.h, 0xFFFF);
        // An outline paints fewer pixels than a fill, so only whether anything was drawn is
        // compared.
        EXPECT_EQ(outline.changed_count() == 0, c.filled == 0);
        TestBackBuffer frame(40, 30);
        draw_frame_inset(c.x, c.y, c.w, c.h);
        EXPECT_EQ(frame.changed_count() == 0, c.filled == 0);
        EXPECT_TRUE(fill.guards_intact() && mask.guards_intact() && outline.guards_intact() &&
                    frame.guards_intact());
    }
}

TEST(Rectangles, FrameCornersFollowTheEdgeOrder)
{
    // Width 10 and height 8 from 5,5 put the right edge at column 14 and the bottom at row 12.
    // Each corner belongs to two edges and shows the colour of the one drawn later, so reordering
    // the edges changes these pixels.
    TestBackBuffer inset(40, 30);
    draw_frame_inset(5, 5, 10, 8);
    EXPECT_EQ(inset.at(14, 5), COLOUR_WHITE); // top-right: the right edge drawn after the top
    EXPECT_EQ(inset.at(5, 12), COLOUR_GREY);  // bottom-left: the left edge drawn after the bottom
    EXPECT_EQ(inset.at(8, 5), COLOUR_GREY);
    EXPECT_EQ(inset.at(8, 12), COLOUR_WHITE);
    TestBackBuffer outset(40, 30);
    draw_frame_outset(5, 5, 10, 8);
    EXPECT_EQ(outset.at(14, 5), COLOUR_GREY);
    EXPECT_EQ(outset.at(5, 12), COLOUR_WHITE);
}

// The expected colour cycle, written out apart from the drawing code: black, white, red, then
// black again. No step returns the colour it was given, so a single step can be seen by comparing.
uint16_t step_colour(uint16_t c, int32_t steps)
{
    for (int32_t i = 0; i < steps; i++)
        c = c == COLOUR_BLACK ? COLOUR_WHITE : c == COLOUR_WHITE ? COLOUR_RED : COLOUR_BLACK;
    return c;
}

// The frame clipped by the clip rectangle keeps its colour runs where the unclipped frame has them.
TEST(AntsFrame, ClippedFrameKeepsItsColourRuns)
{
    TestBackBuffer whole(80, 80);
    draw_ants_frame(10, 10, 30, 20);
    // The copy includes the guard pixels in front of the first row, which is why the lookup below
    // adds GUARD.
    const std::vector<uint16_t> unclipped = whole.store();

    TestBackBuffer cut(80, 80);
    // Column 25 itself is still drawn, as the clip rectangle's right edge counts as inside here.
    // No colour advance may come between the two draws, or their base colours could differ.
    clip_rect_set(0, 0, 25, 80);
    draw_ants_frame(10, 10, 30, 20);
    int32_t drawn = 0;
    for (int32_t y = 0; y < 80; y++) {
        for (int32_t x = 0; x < 80; x++) {
            const uint16_t want = x <= 25 ? unclipped[TestBackBuffer::GUARD + y * 80 + x] : TEST_BACKGROUND;
            EXPECT_EQ(cut.at(x, y), want) << x << "," << y;
            drawn += cut.changed(x, y);
        }
    }
    // Rules out a clipped frame that drew nothing at all.
    EXPECT_GT(drawn, 0);
    // Along the top edge, pixel k has the base colour stepped k / 4 times.
    for (int32_t k = 0; k < 16; k++)
        EXPECT_EQ(whole.at(10 + k, 10), step_colour(ants_base_colour, k / 4)) << k;
}

TEST(AntsFrame, BaseColourStepsEvery20Advances)
{
    // Earlier calls may have left the counter anywhere, so the test cannot assume which call steps
    // the colour. If 20 calls are still needed the step falls on the last one, otherwise within
    // the first 19.
    const uint16_t start = ants_base_colour;
    for (int32_t i = 0; i < 19; i++)
        ants_colour_advance();
    const uint16_t before = ants_base_colour;
    ants_colour_advance();
    const uint16_t after = ants_base_colour;
    // The counter is global: wherever it stood, 20 calls make exactly one step.
    EXPECT_TRUE((before == start && after == step_colour(start, 1)) ||
                (before == step_colour(start, 1) && after == before));
    // 40 calls are two full periods, so they give two steps from any starting point.
    for (int32_t i = 0; i < 40; i++)
        ants_colour_advance();
    EXPECT_EQ(ants_base_colour, step_colour(after, 2));
    // From one step to the next: exactly 20 calls.
    const uint16_t stepped = ants_base_colour;
    int32_t calls = 0;
    // This loop only runs up to the next step, so that the count after it starts on a period
    // boundary. The limit of 40 ends both loops if the colour never changes.
    while (ants_base_colour == stepped && calls < 40) {
        ants_colour_advance();
        calls++;
    }
    const uint16_t next = ants_base_colour;
    calls = 0;
    while (ants_base_colour == next && calls < 40) {
        ants_colour_advance();
        calls++;
    }
    EXPECT_EQ(calls, 20);
}

} // namespace
