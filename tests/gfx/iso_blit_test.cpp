// Isometric diamond kernels and footprints: pixel counts, placement, masks and clipping at the edges.
#include "gfx/draw_state.h"
#include "gfx/iso_blit.h"
#include "gfx/primitives.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/gfx/iso_tile_draw.h"

#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{

// Pixel p of diamond k: distinct over 36 tiles, never the background or the key.
uint16_t diamond_value(int32_t k, int32_t p)
{
    // The step of 900 is the pixel count of one diamond, so the ranges of two tiles never meet:
    // tile 0 holds 5000 to 5899 and tile 1 starts at 5900. The last of 36 tiles ends at 5000 +
    // 31500 + 899 = 37399, which still fits in 16 bits.
    return static_cast<uint16_t>(5000 + 900 * k + p);
}

// Tiles lie one after another with no gap, each holding only the pixels inside the diamond, row by
// row. Pixel p of tile k therefore starts at byte 2 * (900 * k + p), the layout that the truth
// functions below assume through iso_row_offset.
std::vector<uint8_t> make_diamonds(int32_t count)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(ISO_TILE_BYTES) * count);
    for (int32_t k = 0; k < count; k++) {
        for (int32_t p = 0; p < ISO_TILE_PIXELS; p++) {
            const uint16_t v = diamond_value(k, p);
            std::memcpy(bytes.data() + 2 * (static_cast<size_t>(k) * ISO_TILE_PIXELS + p), &v, 2);
        }
    }
    return bytes;
}

// The true picture: diamond k with its top-left at (x, y), pixels outside the clip rectangle left out.
void truth_diamond(std::vector<uint16_t> &out, int32_t bw, ClipRect c, int32_t x, int32_t y, int32_t k)
{
    // Every pixel is tested against the clip rectangle on its own, with right and bottom
    // exclusive. This is slow but shares no half-tile logic with the kernels, so it can serve as
    // the reference for them.
    for (int32_t r = 0; r < ISO_TILE_HEIGHT; r++) {
        for (int32_t i = 0; i < iso_row_pixels(r); i++) {
            const int32_t sx = x + iso_row_first_column(r) + i;
            const int32_t sy = y + r;
            if (sx >= c.left && sx < c.right && sy >= c.top && sy < c.bottom)
                out[static_cast<size_t>(sy) * bw + sx] = diamond_value(k, iso_row_offset(r) + i);
        }
    }
}

// Tiles are numbered from the top row down and from left to right within a row, and (x, y) is the
// top-left of the top tile, not of the whole footprint. With n = 2 at (100, 50) the tiles land at
// (100, 50), (70, 65), (130, 65) and (100, 80).
void truth_footprint(std::vector<uint16_t> &out, int32_t bw, ClipRect c, int32_t n, int32_t x, int32_t y)
{
    int32_t k = 0;
    for (int32_t r = 0; r <= 2 * n - 2; r++) {
        // Rows grow by one tile up to the middle and then shrink: n = 3 gives 1, 2, 3, 2, 1, nine
        // tiles in all.
        const int32_t m = std::min(r, 2 * n - 2 - r) + 1;
        for (int32_t i = 0; i < m; i++)
            truth_diamond(out, bw, c, x - 30 * (m - 1) + 60 * i, y + 15 * r, k++);
    }
}

// The wanted picture must have the buffer's width and height and be stored row by row without
// guards. Only the visible pixels are compared here, so writes into the guards need guards_intact.
int32_t count_differences(const TestBackBuffer &bb, const std::vector<uint16_t> &want)
{
    int32_t wrong = 0;
    for (int32_t y = 0; y < bb.height(); y++)
        for (int32_t x = 0; x < bb.width(); x++)
            wrong += bb.at(x, y) != want[static_cast<size_t>(y) * bb.width() + x];
    return wrong;
}

// The offsets must be the running sum of the row lengths, since a tile's rows are packed without
// padding. The upper 15 rows hold 450 pixels, half the tile, and the two widest rows, 14 and 15,
// meet at the half line.
TEST(IsoDiamond, RowTableDescribesTheDiamond)
{
    int32_t total = 0;
    for (int32_t r = 0; r < ISO_TILE_HEIGHT; r++) {
        EXPECT_EQ(iso_row_offset(r), total) << r;
        total += iso_row_pixels(r);
    }
    EXPECT_EQ(total, ISO_TILE_PIXELS);
    EXPECT_EQ(iso_row_offset(15), 450);
    EXPECT_EQ(iso_row_pixels(14), 58);
    EXPECT_EQ(iso_row_pixels(15), 58);
}

// The tile covers columns 20 to 77 and rows 10 to 39 of a 100 x 60 buffer, so nothing is clipped
// and all 900 pixels must appear.
TEST(IsoDiamond, WholeDiamondCopiesExactlyItsPixels)
{
    const std::vector<uint8_t> d = make_diamonds(1);
    TestBackBuffer bb(100, 60);
    iso_tile_draw_at(d.data(), 20, 10);
    std::vector<uint16_t> want(100 * 60, TEST_BACKGROUND);
    truth_diamond(want, 100, draw_state.clip, 20, 10, 0);
    EXPECT_EQ(count_differences(bb, want), 0);
    EXPECT_EQ(bb.changed_count(), 900);
}

// In the exact cases the checked pixel sits at (x + col, y + row). In the others the drawn half is
// moved to the clip edge: a tile at y = 15 under a clip top of 20 shows its row 15 at screen row
// 20, not at 30.
struct TileCase {
    const char *name;
    ClipRect clip;
    int32_t x, y;
    int32_t pixels;   // pixels the kernel writes, as the fixed-half algorithm has it
    bool exact;       // the cut lies on the tile's half lines, so the picture is the true one
    int32_t first_sx; // a pixel to check: screen position of tile pixel (col, row)
    int32_t first_sy;
    int32_t col, row;
};

// One half of a diamond cut at the left or right holds 210 pixels; with both halves drawn the kernel
// writes 420.
TEST(IsoDiamond, ClippedTileTable)
{
    // clang-format off
    const TileCase cases[] = {
        {"cut at the top on the half line",  {0, 20, 200, 100},  50,   5, 450, true,   50 + 0, 20, 0, 15},
        {"cut at the top by 5: lower half at the clip top",
                                             {0, 20, 200, 100},  50,  15, 450, false,  50 + 0, 20, 0, 15},
        {"cut at the bottom: upper half",    {0, 0, 200, 100},   50,  85, 450, true,   50 + 28, 85, 28, 0},
        {"cut at the left on the half line", {80, 0, 200, 100},  50,  20, 420, true,   80, 20 + 1, 30, 1},
        {"cut at the left, upper half only", {80, 0, 200, 35},   50,  20, 210, true,   80, 20 + 14, 30, 14},
        {"cut at the left, lower half only", {80, 25, 200, 100}, 50,  10, 210, true,   80, 25 + 13, 30, 28},
        {"cut at the left by 10: column 30 at the clip edge",
                                             {60, 0, 200, 100},  50,  20, 420, false,  60, 20 + 1, 30, 1},
        {"cut at the right on the half line",{0, 0, 78, 100},    50,  20, 420, true,   50 + 27, 20 + 14, 27, 14},
        {"cut at the right, lower half only",{0, 30, 78, 100},   50,  15, 210, true,   50 + 27, 30, 27, 15},
    };
    // clang-format on
    const std::vector<uint8_t> d = make_diamonds(1);
    for (const TileCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestBackBuffer bb(200, 100);
        // The clip is narrowed after the buffer is made and before the draw, because
        // iso_tile_draw_at works out the clip result from draw_state at the time of the call.
        clip_rect_set(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        iso_tile_draw_at(d.data(), c.x, c.y);
        EXPECT_EQ(bb.changed_count(), c.pixels);
        // Turns a tile column and row into an index in the packed pixels: the row's offset plus
        // the distance from the row's first column. Column 28 of row 0 gives 0 and so the value
        // 5000; column 0 of row 15 gives 450 and so 5450.
        const int32_t p = iso_row_offset(c.row) + c.col - iso_row_first_column(c.row);
        EXPECT_EQ(bb.at(c.first_sx, c.first_sy), diamond_value(0, p));
        EXPECT_FALSE(bb.changed_outside(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom));
        // Off the half lines the kernel still draws whole halves, so its picture differs from the
        // per-pixel truth. Those cases rest on the pixel count, the one checked pixel and the clip
        // bounds.
        if (c.exact) {
            std::vector<uint16_t> want(200 * 100, TEST_BACKGROUND);
            truth_diamond(want, 200, c.clip, c.x, c.y, 0);
            EXPECT_EQ(count_differences(bb, want), 0);
        }
    }
}

// Each case is drawn twice at the same place, without and then with the mask, and the second
// picture must be the first with the mask applied to the drawn pixels only. A mask of 0 means no
// masking; it must not turn the tile black.
TEST(IsoDiamond, MaskedKernelsWriteSourceAndMask)
{
    const std::vector<uint8_t> d = make_diamonds(1);
    struct Case {
        const char *name;
        ClipRect clip;
        uint16_t mask;
    };
    // clang-format off
    const Case cases[] = {
        {"whole, mask",      {0, 0, 200, 100},  0x7BDE},
        {"left cut, mask",   {80, 0, 200, 100}, 0x1FE3},
        {"right cut, mask",  {0, 0, 78, 100},   0xF863},
        {"whole, no mask",   {0, 0, 200, 100},  0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestBackBuffer plain(200, 100);
        clip_rect_set(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        iso_tile_draw_at(d.data(), 50, 20);
        const std::vector<uint16_t> unmasked = plain.store();
        TestBackBuffer tinted(200, 100);
        clip_rect_set(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        draw_state.colour_mask = c.mask;
        iso_tile_draw_at(d.data(), 50, 20);
        // The whole store is walked, guards included, so a masked kernel that writes or masks
        // anything beyond the plain kernel's pixels fails too.
        for (size_t i = 0; i < unmasked.size(); i++) {
            const uint16_t u = unmasked[i];
            const bool drawn = u != TEST_BACKGROUND && u != TEST_GUARD;
            // Under mask 0x1FE3 a source value of 5006 (0x138E) must come out as 4994 (0x1382),
            // while background and guard words stay as they were.
            const uint16_t want = drawn && c.mask != 0 ? static_cast<uint16_t>(u & c.mask) : u;
            ASSERT_EQ(tinted.store()[i], want) << i;
        }
    }
}

TEST(IsoFootprint, CoverageOfEachSize)
{
    for (int32_t n = 2; n <= 6; n++) {
        SCOPED_TRACE(n);
        const std::vector<uint8_t> tiles = make_diamonds(n * n);
        TestBackBuffer bb(420, 220);
        // Chosen so that even the largest size fits the 420 x 220 buffer: with n = 6 the leftmost
        // tile starts at 200 - 150 = 50, the rightmost ends at 350 + 58 = 408 and the last row is
        // 189.
        const int32_t x = 200, y = 10;
        draw_state.x = x;
        draw_state.y = y;
        draw_state.pixels = tiles.data();
        // The return value is the width of one tile, whatever the size of the footprint.
        EXPECT_EQ(iso_footprint_draw(n), 58);
        // The count is exact only if no two diamonds share a pixel, so this also shows that
        // neighbouring tiles do not overlap.
        EXPECT_EQ(bb.changed_count(), n * n * 900);
        std::vector<uint16_t> want(420 * 220, TEST_BACKGROUND);
        truth_footprint(want, 420, draw_state.clip, n, x, y);
        EXPECT_EQ(count_differences(bb, want), 0);
        // The footprint spans the image width and 30 rows per tile of its side.
        EXPECT_FALSE(
            bb.changed_outside(x - 30 * (n - 1), y, x - 30 * (n - 1) + iso_footprint_width(n), y + 30 * n));
        // The footprint's outermost pixels lie in the middle row of tiles, which starts 15 * (n -
        // 1) rows down: column 0 of the left tile's row 14, and the last column of the right
        // tile's row 15.
        EXPECT_TRUE(bb.changed(x - 30 * (n - 1), y + 15 * (n - 1) + 14));
        EXPECT_TRUE(bb.changed(x - 30 * (n - 1) + iso_footprint_width(n) - 1, y + 15 * (n - 1) + 15));
        EXPECT_EQ(draw_state.image_width, ISO_TILE_WIDTH);
        EXPECT_EQ(draw_state.image_height, ISO_TILE_HEIGHT);
    }
}

// A footprint wholly inside the clip skips the clip step of each tile; the draw state it leaves must still
// be the last tile's clip result, as when every tile takes its clip step (the pixels are checked above).
TEST(IsoFootprint, LeavesTheLastTilesClipResultInsideAndAtTheEdges)
{
    for (int32_t n = 2; n <= 6; n++) {
        const std::vector<uint8_t> tiles = make_diamonds(n * n);
        const int32_t w = iso_footprint_width(n);
        // Clip [20, 20 + w + 2) x [10, 10 + 30n + 2): the footprint's left edge fits from 20 to 22.
        for (int32_t left : {19, 20, 22, 23})
            for (int32_t y : {9, 10, 12, 13}) {
                SCOPED_TRACE(testing::Message() << n << " at " << left << "," << y);
                TestBackBuffer bb(420, 220);
                clip_rect_set(20, 10, 20 + w + 2, 10 + 30 * n + 2);
                // The draw position names the top tile, which lies 30 * (n - 1) to the right of
                // the footprint's left edge; for n = 3 a left edge of 20 needs x = 80.
                const int32_t x = left + 30 * (n - 1);
                // An odd leftover value that both the draw and the expected state start from, so a
                // field the clip step leaves alone must remain 77 in both.
                draw_state.first_row = 77;
                draw_state.x = x;
                draw_state.y = y;
                draw_state.pixels = tiles.data();
                DrawState want = draw_state;
                EXPECT_EQ(iso_footprint_draw(n), 58);
                // The clip functions work only on the global draw_state. The swap parks the draw's
                // result in want and brings back the state from before the draw; the second swap
                // returns the result to draw_state and leaves the expected state in want.
                std::swap(want, draw_state);
                draw_state.image_width = ISO_TILE_WIDTH;
                draw_state.image_height = ISO_TILE_HEIGHT;
                draw_state.x = x;
                // The last tile is the single one in row 2n - 2, so it has the top tile's x and
                // lies 15 * (2n - 2) rows lower: for n = 3 and y = 10 that is 70.
                draw_state.y = y + 30 * (n - 1);
                clip_compute_horizontal();
                clip_compute_vertical();
                std::swap(want, draw_state);
                EXPECT_EQ(draw_state.x, want.x);
                EXPECT_EQ(draw_state.y, want.y);
                EXPECT_EQ(draw_state.image_width, want.image_width);
                EXPECT_EQ(draw_state.image_height, want.image_height);
                EXPECT_EQ(draw_state.visible_width, want.visible_width);
                EXPECT_EQ(draw_state.visible_rows, want.visible_rows);
                EXPECT_EQ(draw_state.first_column, want.first_column);
                EXPECT_EQ(draw_state.first_row, want.first_row);
                EXPECT_EQ(draw_state.source_skip, want.source_skip);
                EXPECT_EQ(draw_state.destination_skip, want.destination_skip);
                EXPECT_EQ(draw_state.clip_mode_horizontal, want.clip_mode_horizontal);
                EXPECT_EQ(draw_state.clip_mode_vertical, want.clip_mode_vertical);
                // The expected pointer is the one set before the draw, so the footprint must leave
                // it unchanged and not stepped on to a later tile.
                EXPECT_EQ(draw_state.pixels, want.pixels);
                // Only these positions lie wholly inside the clip. At 19 or 23, 9 or 13, the cut
                // misses the half lines and the true picture does not apply.
                if (left >= 20 && left <= 22 && y >= 10 && y <= 12) {
                    std::vector<uint16_t> truth(420 * 220, TEST_BACKGROUND);
                    truth_footprint(truth, 420, draw_state.clip, n, x, y);
                    EXPECT_EQ(count_differences(bb, truth), 0);
                }
            }
    }
}

TEST(IsoFootprint, TwoByTwoAt100x50)
{
    const std::vector<uint8_t> tiles = make_diamonds(4);
    TestBackBuffer bb(300, 200);
    draw_state.x = 100;
    draw_state.y = 50;
    draw_state.pixels = tiles.data();
    iso_footprint_draw(2);
    // The bounds come from the tile positions: the left tile starts at x = 70, the right one ends
    // before 130 + 58 = 188, and the bottom one ends before 80 + 30 = 110.
    EXPECT_FALSE(bb.changed_outside(70, 50, 188, 110));
    EXPECT_TRUE(bb.changed(70, 50 + 29));
    EXPECT_TRUE(bb.changed(187, 50 + 30));
    EXPECT_TRUE(bb.changed(100 + 28, 50));
    EXPECT_TRUE(bb.changed(100 + 28, 109));
    // Drawing order: the second diamond is the left one of the middle row.
    EXPECT_EQ(bb.at(70 + 28, 65), diamond_value(1, 0));
    EXPECT_EQ(bb.at(130 + 28, 65), diamond_value(2, 0));
}

// Footprints cut by the buffer's edges along tile half lines give the true picture.
TEST(IsoFootprint, ClippedAtTheBufferEdges)
{
    struct Case {
        const char *name;
        int32_t n, x, y;
    };
    // clang-format off
    const Case cases[] = {
        {"left column of tiles halved",    3,   30, 20},
        {"right column of tiles halved",   3,  210, 20},
        {"top tile halved",                3,  120, -15},
        {"bottom tile halved",             3,  120, 60},
        {"top-left corner",                4,   60, -15},
        {"bottom-right corner",            4,  180, 45},
        {"mostly off the left",            5,  -90, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> tiles = make_diamonds(c.n * c.n);
        // The size puts the right and bottom cuts on half lines: for n = 3 at x = 210 a tile
        // starts at 240 and is cut after 28 columns, and at y = 60 the bottom tile starts at 120
        // and is cut after 15 rows.
        TestBackBuffer bb(268, 135);
        draw_state.x = c.x;
        draw_state.y = c.y;
        draw_state.pixels = tiles.data();
        EXPECT_EQ(iso_footprint_draw(c.n), 58);
        std::vector<uint16_t> want(268 * 135, TEST_BACKGROUND);
        truth_footprint(want, 268, draw_state.clip, c.n, c.x, c.y);
        EXPECT_EQ(count_differences(bb, want), 0);
        // Two empty pictures would also compare equal, so each case must draw something.
        EXPECT_GT(bb.changed_count(), 0);
        EXPECT_TRUE(bb.guards_intact());
    }
}

// Regression: a tile cut off its half lines drew its fixed halves past the clip rectangle — e.g. the
// upper half's 15 rows from a tile 5 rows above the buffer's bottom, past the end of the buffer.
TEST(IsoFootprint, NoWriteOutsideTheClipAtAnyPosition)
{
    const std::vector<uint8_t> tiles = make_diamonds(4);
    const ClipRect clips[] = {{0, 0, 70, 40}, {8, 5, 62, 35}};
    for (const ClipRect &c : clips) {
        TestBackBuffer bb(70, 40);
        // The range runs from wholly above the buffer (the footprint is 60 rows high, so y = -62
        // ends at -2) to wholly below it. Across, it starts wholly off the left, with the right
        // edge at -2, and goes on until only the last column is reached.
        for (int32_t y = -62; y <= 42; y++) {
            for (int32_t x = -90; x <= 100; x += 3) {
                // One buffer serves all positions, so the background must be restored or pixels
                // from an earlier position would count as changed. The guards are not refilled.
                std::fill(bb.pixels(), bb.pixels() + 70 * 40, TEST_BACKGROUND);
                clip_rect_set(c.left, c.top, c.right, c.bottom);
                draw_state.x = x;
                draw_state.y = y;
                draw_state.pixels = tiles.data();
                iso_footprint_draw(2);
                // The guards catch writes beyond the buffer; the next check catches writes inside
                // the buffer but outside the clip, which matters for the inset rectangle.
                ASSERT_TRUE(bb.guards_intact()) << x << "," << y;
                ASSERT_FALSE(bb.changed_outside(c.left, c.top, c.right, c.bottom)) << x << "," << y;
            }
        }
    }
}

TEST(IsoFootprint, ReturnsTileWidthWhenHiddenAndNothingForBadSizes)
{
    const std::vector<uint8_t> tiles = make_diamonds(36);
    TestBackBuffer bb(100, 60);
    draw_state.x = 500;
    draw_state.y = 500;
    draw_state.pixels = tiles.data();
    EXPECT_EQ(iso_footprint_draw(6), 58);
    EXPECT_EQ(bb.changed_count(), 0);
    // Accepted sizes run from 2 to 6. The position is on screen here, so an unchanged buffer comes
    // from the size being refused and not from clipping, and the return value 0 sets this apart
    // from a hidden footprint's 58.
    for (int32_t n : {0, 1, 7}) {
        draw_state.x = 50;
        draw_state.y = 0;
        EXPECT_EQ(iso_footprint_draw(n), 0) << n;
        EXPECT_EQ(bb.changed_count(), 0) << n;
    }
}

} // namespace
