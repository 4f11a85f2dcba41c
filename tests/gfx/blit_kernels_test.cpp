// Blit kernels: RLE and raw, plain, mirrored, masked and filled, cut at every edge, against a reference.
#include "gfx/blit_kernels.h"
#include "gfx/draw_state.h"
#include "gfx/primitives.h"
#include "gfx/rle_encode.h"
#include "gfx/rle_rows.h"
#include "tests/gfx/blit_paths.h"
#include "tests/gfx/gfx_test_buffer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr int32_t IMG_W = 23;
constexpr int32_t IMG_H = 17;
constexpr uint16_t MASK = 0x7BDE;
constexpr uint16_t TEXT_COLOUR = 0x03E0;

// A picture with transparent holes, a row with a 12-pixel hole at its start (row 3) and a row of 23
// opaque pixels (row 10: longer than one literal run).
std::vector<uint16_t> make_test_image()
{
    std::vector<uint16_t> px(IMG_W * IMG_H);
    for (int32_t j = 0; j < IMG_H; j++) {
        for (int32_t i = 0; i < IMG_W; i++) {
            bool hole = (j != 10) && ((i + j) % 9 == 0 || (j == 3 && i < 12));
            px[j * IMG_W + i] = hole ? PIXEL_TRANSPARENT_KEY : static_cast<uint16_t>(0x4000 + j * 64 + i);
        }
    }
    return px;
}

std::vector<uint8_t> raw_bytes(const std::vector<uint16_t> &px)
{
    std::vector<uint8_t> bytes(px.size() * 2);
    std::memcpy(bytes.data(), px.data(), bytes.size());
    return bytes;
}

enum class Kernel {
    Rle,
    RleRows,
    RleMirror,
    RleMask,
    RleMirrorMask,
    RleFill,
    Raw,
    RawMirror,
    RawMask,
    RawMirrorMask
};

const char *kernel_name(Kernel k)
{
    switch (k) {
    case Kernel::Rle:
        return "rle";
    case Kernel::RleRows:
        return "rle decoded rows";
    case Kernel::RleMirror:
        return "rle mirror";
    case Kernel::RleMask:
        return "rle mask";
    case Kernel::RleMirrorMask:
        return "rle mirror mask";
    case Kernel::RleFill:
        return "rle fill";
    case Kernel::Raw:
        return "raw keyed";
    case Kernel::RawMirror:
        return "raw mirror";
    case Kernel::RawMask:
        return "raw mask";
    case Kernel::RawMirrorMask:
        return "raw mirror mask";
    }
    return "?";
}

bool is_mirror(Kernel k)
{
    return k == Kernel::RleMirror || k == Kernel::RleMirrorMask || k == Kernel::RawMirror ||
           k == Kernel::RawMirrorMask;
}

// Chooses the kernel by the clip result the way the image drawer does.
void draw_with(Kernel k, const std::vector<uint8_t> &rle, const std::vector<uint8_t> &raw, int32_t x,
               int32_t y, int32_t w = IMG_W, int32_t h = IMG_H)
{
    draw_state.image_width = static_cast<int16_t>(w);
    draw_state.image_height = static_cast<int16_t>(h);
    draw_state.x = x;
    draw_state.y = y;
    draw_state.text_colour = TEXT_COLOUR;
    clip_compute_horizontal();
    clip_compute_vertical();
    if (draw_state.clip_mode_vertical == CLIP_HIDDEN)
        return;
    const uint8_t mode = draw_state.clip_mode_horizontal;
    const uint8_t *first_visible =
        raw.data() + 2 * (static_cast<ptrdiff_t>(w) * draw_state.first_row + draw_state.first_column);
    const uint8_t *r = rle.data();
    switch (k) {
    case Kernel::Rle:
        mode == CLIP_LEFT ? blit_rle_clip_left(r) : mode == CLIP_RIGHT ? blit_rle_clip_right(r) : blit_rle(r);
        break;
    case Kernel::RleRows: {
        RleRows rows;
        ASSERT_TRUE(rle_rows_build(r, rle.size(), w, h, rows));
        blit_rle_rows_clipped(rows);
        break;
    }
    case Kernel::RleMirror:
        mode == CLIP_LEFT    ? blit_rle_mirror_clip_left(r)
        : mode == CLIP_RIGHT ? blit_rle_mirror_clip_right(r)
                             : blit_rle_mirror(r);
        break;
    case Kernel::RleMask:
        mode == CLIP_LEFT    ? blit_rle_mask_clip_left(r, MASK)
        : mode == CLIP_RIGHT ? blit_rle_mask_clip_right(r, MASK)
                             : blit_rle_mask(r, MASK);
        break;
    case Kernel::RleMirrorMask:
        mode == CLIP_LEFT    ? blit_rle_mirror_mask_clip_left(r, MASK)
        : mode == CLIP_RIGHT ? blit_rle_mirror_mask_clip_right(r, MASK)
                             : blit_rle_mirror_mask(r, MASK);
        break;
    case Kernel::RleFill:
        mode == CLIP_LEFT    ? blit_rle_fill_clip_left(r)
        : mode == CLIP_RIGHT ? blit_rle_fill_clip_right(r)
                             : blit_rle_fill(r);
        break;
    case Kernel::Raw:
        mode == CLIP_NONE ? blit_raw_keyed(first_visible) : blit_raw_keyed_clipped(first_visible);
        break;
    case Kernel::RawMirror:
        mode == CLIP_NONE ? blit_raw_mirror(first_visible) : blit_raw_mirror_clipped(first_visible);
        break;
    case Kernel::RawMask:
        mode == CLIP_NONE ? blit_raw_mask(first_visible, MASK) : blit_raw_mask_clipped(first_visible, MASK);
        break;
    case Kernel::RawMirrorMask:
        mode == CLIP_NONE ? blit_raw_mirror_mask(first_visible, MASK)
                          : blit_raw_mirror_mask_clipped(first_visible, MASK);
        break;
    }
}

// What the back buffer must hold afterwards: every opaque image pixel at its place (x + i, or x + w - i
// when mirrored) that lies inside the clip rectangle, unless the clip step hides the unmirrored image.
std::vector<uint16_t> expected_buffer(Kernel k, const std::vector<uint16_t> &img, int32_t bw, int32_t bh,
                                      ClipRect c, int32_t x, int32_t y)
{
    std::vector<uint16_t> out(static_cast<size_t>(bw) * bh, TEST_BACKGROUND);
    if (x + IMG_W <= c.left || x >= c.right || y + IMG_H <= c.top || y >= c.bottom)
        return out;
    for (int32_t j = 0; j < IMG_H; j++) {
        for (int32_t i = 0; i < IMG_W; i++) {
            const uint16_t v = img[j * IMG_W + i];
            if (v == PIXEL_TRANSPARENT_KEY)
                continue;
            const int32_t sx = is_mirror(k) ? x + IMG_W - i : x + i;
            const int32_t sy = y + j;
            if (sx < c.left || sx >= c.right || sy < c.top || sy >= c.bottom)
                continue;
            uint16_t &d = out[static_cast<size_t>(sy) * bw + sx];
            switch (k) {
            case Kernel::RleMask:
            case Kernel::RleMirrorMask:
            case Kernel::RawMask:
            case Kernel::RawMirrorMask:
                d = TEST_BACKGROUND & MASK;
                break;
            case Kernel::RleFill:
                d = TEXT_COLOUR;
                break;
            default:
                d = v;
                break;
            }
        }
    }
    return out;
}

struct PlacementCase {
    const char *name;
    int32_t buffer_w, buffer_h;
    ClipRect clip;
    int32_t x, y;
};

// The last three rows pin a fault: cut at the left, the RLE kernels wrote every pixel from the cut on,
// so an image wider than the clip window ran past its right edge (and off the buffer's last row).
// clang-format off
const PlacementCase placement_cases[] = {
    {"inside",                          100, 80, {20, 15, 80, 60},  30, 25},
    {"cut at the top by 5 rows",        100, 80, {20, 15, 80, 60},  30, 10},
    {"cut at the left by 7 columns",    100, 80, {20, 15, 80, 60},  13, 25},
    {"cut at the right",                100, 80, {20, 15, 80, 60},  70, 25},
    {"cut at the bottom",               100, 80, {20, 15, 80, 60},  30, 50},
    {"cut top and left",                100, 80, {20, 15, 80, 60},  10,  8},
    {"cut bottom and right",            100, 80, {20, 15, 80, 60},  75, 55},
    {"touching the right edge",         100, 80, {20, 15, 80, 60},  57, 25},
    {"hidden left",                     100, 80, {20, 15, 80, 60},  -3, 25},
    {"hidden right",                    100, 80, {20, 15, 80, 60},  80, 25},
    {"hidden above",                    100, 80, {20, 15, 80, 60},  30, -2},
    {"wider and taller than the clip",  100, 80, {30, 20, 40, 30},  25, 15},
    {"bottom-right corner of buffer",   100, 80, {0, 0, 100, 80},   77, 63},
    {"top-left corner of buffer",       100, 80, {0, 0, 100, 80},   -5, -4},
    {"wider than the buffer",            16, 12, {0, 0, 16, 12},    -3,  2},
};
// clang-format on

const Kernel all_kernels[] = {
    Kernel::Rle,     Kernel::RleRows, Kernel::RleMirror, Kernel::RleMask, Kernel::RleMirrorMask,
    Kernel::RleFill, Kernel::Raw,     Kernel::RawMirror, Kernel::RawMask, Kernel::RawMirrorMask};

// Where the processor has masked moves blit_rle copies its runs with them, and the decoded rows are drawn
// with them or with blended moves; every way the processor has is checked, down to the plain copies.
void expect_every_kernel_at_every_placement(const std::vector<uint16_t> &img)
{
    std::vector<uint8_t> rle;
    rle_encode(img.data(), IMG_W, IMG_H, rle);
    ASSERT_EQ(rle_validate(rle.data(), rle.size(), IMG_W, IMG_H), 1);
    const std::vector<uint8_t> raw = raw_bytes(img);

    const BlitPathRestore restore;
    for (const BlitPath &path : blit_paths())
        for (const PlacementCase &pc : placement_cases) {
            for (Kernel k : all_kernels) {
                path.use();
                SCOPED_TRACE(std::string(pc.name) + " / " + kernel_name(k) + " / " + path.name);
                TestBackBuffer bb(pc.buffer_w, pc.buffer_h);
                clip_rect_set(pc.clip.left, pc.clip.top, pc.clip.right, pc.clip.bottom);
                draw_with(k, rle, raw, pc.x, pc.y);
                const std::vector<uint16_t> want =
                    expected_buffer(k, img, pc.buffer_w, pc.buffer_h, pc.clip, pc.x, pc.y);
                EXPECT_TRUE(bb.guards_intact());
                int32_t wrong = 0;
                for (int32_t y = 0; y < pc.buffer_h; y++)
                    for (int32_t x = 0; x < pc.buffer_w; x++)
                        wrong += bb.at(x, y) != want[static_cast<size_t>(y) * pc.buffer_w + x];
                EXPECT_EQ(wrong, 0);
            }
        }
}

TEST(BlitKernels, EveryKernelMatchesTheReferenceAtEveryPlacement)
{
    expect_every_kernel_at_every_placement(make_test_image());
}

// The kernels copy runs of different lengths in different ways (forward and turned round for the
// mirror): rows of opaque runs of every length 1..16, one transparent pixel apart, each row starting
// with another length.
TEST(BlitKernels, RunsOfEveryLengthMatchTheReference)
{
    std::vector<uint16_t> img(IMG_W * IMG_H);
    for (int32_t j = 0; j < IMG_H; j++) {
        int32_t run = j % 16;
        int32_t left = 1 + run;
        for (int32_t i = 0; i < IMG_W; i++) {
            if (left == 0) {
                img[j * IMG_W + i] = PIXEL_TRANSPARENT_KEY;
                run = (run + 1) % 16;
                left = 1 + run;
                continue;
            }
            img[j * IMG_W + i] = static_cast<uint16_t>(0x2000 + j * 64 + i);
            left--;
        }
    }
    expect_every_kernel_at_every_placement(img);
}

TEST(BlitKernels, CutAtTheTopStartsWithTheFirstVisibleDataRowAtTheClipTop)
{
    const std::vector<uint16_t> img = make_test_image();
    std::vector<uint8_t> rle;
    rle_encode(img.data(), IMG_W, IMG_H, rle);
    TestBackBuffer bb(100, 80);
    clip_rect_set(0, 20, 100, 80);
    draw_with(Kernel::Rle, rle, raw_bytes(img), 30, 15);
    EXPECT_EQ(draw_state.first_row, 5);
    EXPECT_EQ(bb.at(30 + 1, 20), img[5 * IMG_W + 1]);
    EXPECT_FALSE(bb.changed_outside(0, 20, 100, 80));
}

// A mirrored image lands one column right of the unmirrored placement and stops at the clip's right edge,
// also when the clip step found it wholly inside.
TEST(BlitKernels, MirroredPlacementAndRightEdge)
{
    const std::vector<uint16_t> row(10, 0x0421);
    std::vector<uint8_t> rle;
    rle_encode(row.data(), 10, 1, rle);
    const std::vector<uint8_t> raw = raw_bytes(row);
    struct Case {
        int32_t clip_right, first, last;
    };
    for (const Case c : {Case{200, 101, 110}, Case{105, 101, 104}, Case{110, 101, 109}}) {
        for (Kernel k : {Kernel::RleMirror, Kernel::RawMirror}) {
            SCOPED_TRACE(std::string(kernel_name(k)) + " right edge " + std::to_string(c.clip_right));
            TestBackBuffer bb(200, 4);
            clip_rect_set(0, 0, c.clip_right, 4);
            draw_with(k, rle, raw, 100, 1, 10, 1);
            for (int32_t x = 95; x < 120; x++)
                EXPECT_EQ(bb.changed(x, 1), x >= c.first && x <= c.last) << "column " << x;
        }
    }
}

// Regression: the unclipped raw mirror wrote its shifted last column past the buffer's right edge, which
// on the bottom row is past the buffer's end.
TEST(BlitKernels, MirrorAtTheBufferCornerStaysInside)
{
    const std::vector<uint16_t> px(4 * 3, 0x0421);
    std::vector<uint8_t> rle;
    rle_encode(px.data(), 4, 3, rle);
    for (Kernel k : {Kernel::RawMirror, Kernel::RleMirror}) {
        SCOPED_TRACE(kernel_name(k));
        TestBackBuffer bb(16, 8);
        draw_with(k, rle, raw_bytes(px), 12, 5, 4, 3);
        EXPECT_EQ(draw_state.clip_mode_horizontal, CLIP_NONE);
        EXPECT_TRUE(bb.guards_intact());
        EXPECT_EQ(bb.changed_count(), 3 * 3);
        EXPECT_FALSE(bb.changed(0, 6)); // would be the wrapped column
    }
}

TEST(BlitKernels, TransparentImagesDrawNothing)
{
    const std::vector<uint16_t> keyed(IMG_W * IMG_H, PIXEL_TRANSPARENT_KEY);
    std::vector<uint8_t> rle;
    rle_encode(keyed.data(), IMG_W, IMG_H, rle);
    for (Kernel k : all_kernels) {
        SCOPED_TRACE(kernel_name(k));
        TestBackBuffer bb(64, 40);
        draw_with(k, rle, raw_bytes(keyed), 10, 10);
        EXPECT_EQ(bb.changed_count(), 0);
    }
}

TEST(BlitKernels, EmptyTransparentRunPassesNoPixel)
{
    // Width 3: 0xFF 0 (nothing), two pixels, one transparent pixel.
    const uint8_t data[] = {0xFF, 0, 2, 0x11, 0x11, 0x22, 0x22, 0xFF, 1};
    ASSERT_EQ(rle_validate(data, sizeof data, 3, 1), 1);
    TestBackBuffer bb(8, 2);
    draw_state.image_width = 3;
    draw_state.image_height = 1;
    draw_state.x = 2;
    draw_state.y = 1;
    clip_compute_horizontal();
    clip_compute_vertical();
    blit_rle(data);
    EXPECT_EQ(bb.at(2, 1), 0x1111);
    EXPECT_EQ(bb.at(3, 1), 0x2222);
    EXPECT_EQ(bb.changed_count(), 2);
}

// With a colour mask the drawer runs the matching mask pass after the kernel: every drawn pixel ends up
// as value AND mask, the pixels around keep theirs; also for mirrored images.
TEST(BlitKernels, MaskPassTintsExactlyTheDrawnPixels)
{
    const std::vector<uint16_t> img = make_test_image();
    std::vector<uint8_t> rle;
    rle_encode(img.data(), IMG_W, IMG_H, rle);
    const std::vector<uint8_t> raw = raw_bytes(img);
    struct Pair {
        Kernel draw, mask;
    };
    for (const Pair p :
         {Pair{Kernel::Rle, Kernel::RleMask}, Pair{Kernel::RleMirror, Kernel::RleMirrorMask},
          Pair{Kernel::Raw, Kernel::RawMask}, Pair{Kernel::RawMirror, Kernel::RawMirrorMask}}) {
        for (int32_t x : {30, 13, 70}) {
            SCOPED_TRACE(std::string(kernel_name(p.draw)) + " at x " + std::to_string(x));
            TestBackBuffer bb(100, 80);
            clip_rect_set(20, 15, 80, 60);
            draw_with(p.draw, rle, raw, x, 25);
            const std::vector<uint16_t> drawn(bb.store().begin() + TestBackBuffer::GUARD,
                                              bb.store().end() - TestBackBuffer::GUARD);
            draw_with(p.mask, rle, raw, x, 25);
            int32_t wrong = 0;
            for (int32_t y = 0; y < 80; y++) {
                for (int32_t xx = 0; xx < 100; xx++) {
                    const uint16_t before = drawn[static_cast<size_t>(y) * 100 + xx];
                    const uint16_t want = before == TEST_BACKGROUND ? TEST_BACKGROUND : before & MASK;
                    wrong += bb.at(xx, y) != want;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(BlitKernels, RleValidateRejectsDataTheKernelsWouldOverrun)
{
    struct Case {
        const char *name;
        std::vector<uint8_t> data;
        int32_t width, height;
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        {"two rows of 4",                {0xFF, 1, 3, 1, 0, 2, 0, 3, 0,  4, 1, 0, 2, 0, 3, 0, 4, 0}, 4, 2, 1},
        {"truncated literal",            {4, 1, 0, 2, 0, 3, 0},                                        4, 1, 0},
        {"truncated transparent run",    {0xFF},                                                       4, 1, 0},
        {"missing second row",           {0xFF, 4},                                                    4, 2, 0},
        {"run crossing the row end",     {0xFF, 3, 2, 1, 0, 2, 0},                                     4, 1, 0},
        {"transparent run past the row", {0xFF, 9},                                                    4, 1, 0},
        {"literal count 0",              {0, 0xFF, 4},                                                 4, 1, 0},
        {"literal count 17",             std::vector<uint8_t>(1 + 34, 17),                            17, 1, 0},
        {"zero width",                   {0xFF, 0},                                                    0, 1, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rle_validate(c.data.data(), c.data.size(), c.width, c.height), c.expected);
        RleRows rows;
        EXPECT_EQ(rle_rows_build(c.data.data(), c.data.size(), c.width, c.height, rows), c.expected == 1)
            << "the decoded rows refuse what the kernels refuse";
    }
}

TEST(BlitKernels, TilesCopyLikeBlitCopy)
{
    for (int32_t n : {16, 24, 32}) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> tile(2 * n * n);
        for (size_t i = 0; i < tile.size(); i++)
            tile[i] = static_cast<uint8_t>(i * 7 + 1);
        // The key is copied too by opaque copies.
        tile[0] = 0x1F;
        tile[1] = 0xF8;
        TestBackBuffer a(64, 48);
        draw_state.image_width = static_cast<int16_t>(n);
        draw_state.image_height = static_cast<int16_t>(n);
        draw_state.x = 5;
        draw_state.y = 3;
        clip_compute_horizontal();
        clip_compute_vertical();
        blit_copy(tile.data());
        const std::vector<uint16_t> by_copy = a.store();
        TestBackBuffer b(64, 48);
        draw_state.x = 5;
        draw_state.y = 3;
        n == 16 ? blit_tile_16(tile.data()) : n == 24 ? blit_tile_24(tile.data()) : blit_tile_32(tile.data());
        EXPECT_EQ(b.store(), by_copy);
        EXPECT_EQ(b.at(5, 3), PIXEL_TRANSPARENT_KEY);
        EXPECT_EQ(b.changed_count(), n * n);
    }
}

TEST(BlitKernels, BlockSaveAndRestoreRoundTrip)
{
    TestBackBuffer bb(40, 20);
    for (int32_t y = 0; y < 20; y++)
        for (int32_t x = 0; x < 40; x++)
            bb.pixels()[y * 40 + x] = static_cast<uint16_t>(y * 40 + x);
    const std::vector<uint16_t> original = bb.store();
    // 3 groups of 4 pixels x 5 rows at (6, 7); the saved block keeps 2 spare pixels after each row.
    draw_state.image_width = 3;
    draw_state.image_height = 5;
    draw_state.x = 6;
    draw_state.y = 7;
    std::vector<uint8_t> saved(5 * (24 + 4), 0);
    blit_screen_to_buffer(saved.data(), 2 * (40 - 12), 4);
    uint16_t first;
    std::memcpy(&first, saved.data(), 2);
    EXPECT_EQ(first, 7 * 40 + 6);
    fill_rect(0, 0, 40, 20, 0);
    blit_buffer_to_screen(saved.data(), 2 * (40 - 12), 4);
    for (int32_t y = 0; y < 20; y++)
        for (int32_t x = 0; x < 40; x++)
            EXPECT_EQ(bb.at(x, y), (x >= 6 && x < 18 && y >= 7 && y < 12)
                                       ? original[TestBackBuffer::GUARD + y * 40 + x]
                                       : 0)
                << x << "," << y;
}

TEST(BlitKernels, BlitCopyHonoursBothSkips)
{
    // A 6 x 4 window of a 10-pixel-wide picture copied to (2, 1) of a 12-pixel-wide buffer.
    std::vector<uint16_t> pic(10 * 4);
    for (size_t i = 0; i < pic.size(); i++)
        pic[i] = static_cast<uint16_t>(0x100 + i);
    const std::vector<uint8_t> bytes = raw_bytes(pic);
    TestBackBuffer bb(12, 6);
    draw_state.x = 2;
    draw_state.y = 1;
    draw_state.visible_width = 6;
    draw_state.visible_rows = 4;
    draw_state.source_skip = 2 * (10 - 6);
    draw_state.destination_skip = 2 * (12 - 6);
    blit_copy(bytes.data() + 2 * 3);
    EXPECT_EQ(bb.changed_count(), 24);
    EXPECT_EQ(bb.at(2, 1), 0x103);
    EXPECT_EQ(bb.at(7, 4), 0x100 + 3 * 10 + 3 + 5);
    EXPECT_TRUE(bb.guards_intact());
}

// The decoded rows cut every row into blocks of 32 pixels from its first opaque pixel: a picture of a
// few blocks, with rows that are wholly transparent, wholly opaque, opaque only at one end, and
// with holes on and next to the block edges, drawn at placements that cut it on every side, must match
// the RLE kernels pixel for pixel, by every way of copying pixels the processor has. Last, three of its
// rows (the whole one, the short runs, and the holes at the block edges, whose last opaque pixel ends the
// picture) are drawn at the end of a buffer of just their size, whole and cut at the right edge: the
// blended moves read what they write, and there is no guard band, so a sanitizer build shows any read
// past the buffer's end.
// A picture of w x h pixels drawn on the bottom rows of a buffer of just bw x bh pixels, at column x.
struct Tight {
    int32_t w, h;
    int32_t bw, bh;
    int32_t x;
};

// The buffer after drawing the picture at `at`: by its decoded rows through `path`, or by the RLE kernel
// of its clip mode with plain copies.
std::vector<uint16_t> draw_tight(const Tight &at, const std::vector<uint8_t> &rle, const RleRows &rows,
                                 const BlitPath &path, bool decoded)
{
    std::vector<uint16_t> buffer(static_cast<size_t>(at.bw) * at.bh, TEST_BACKGROUND);
    draw_state = DrawState{};
    draw_state_set_buffer(buffer.data(), at.bw, at.bh);
    draw_state.image_width = static_cast<int16_t>(at.w);
    draw_state.image_height = static_cast<int16_t>(at.h);
    draw_state.x = at.x;
    draw_state.y = at.bh - at.h;
    clip_compute_horizontal();
    clip_compute_vertical();
    if (decoded) {
        path.use();
        blit_rle_rows_clipped(rows);
    } else {
        BlitPath{"plain copies", false, false}.use();
        draw_state.clip_mode_horizontal == CLIP_RIGHT ? blit_rle_clip_right(rle.data())
                                                      : blit_rle(rle.data());
    }
    return buffer;
}

void expect_decoded_rows_match(int32_t W)
{
    SCOPED_TRACE(testing::Message() << "width " << W);
    constexpr int32_t H = 13;
    std::vector<uint16_t> img(W * H, PIXEL_TRANSPARENT_KEY);
    for (int32_t j = 0; j < H; j++) {
        for (int32_t i = 0; i < W; i++) {
            // Row 0 holds nothing, row 1 everything, row 2 only its last pixel, row 3 only its first, row 4
            // holes on the block edges, row 5 two pixels, row 6 short runs all along; the last row three
            // pixels, one block: the kernels' reads past it stay inside the rows' data (a fault a sanitizer
            // build shows, the two stores of a row of at most 64 pixels reading a block past a short row).
            const bool opaque = j == H - 1 ? i < 3
                                : j == 0   ? false
                                : j == 1 ? true
                                : j == 2 ? i == W - 1
                                : j == 3 ? i == 0
                                : j == 4 ? i >= 5 && i % 32 != 4 && i % 32 != 5
                                : j == 5 ? i >= 31 && i < 33
                                : j == 6 ? (i / 3) % 2 == 0
                                         : (i * 7 + j * 3) % 11 > 2;
            if (opaque)
                img[static_cast<size_t>(j * W + i)] = static_cast<uint16_t>(0x1000 + j * 128 + i);
        }
    }
    std::vector<uint8_t> rle;
    rle_encode(img.data(), W, H, rle);
    ASSERT_EQ(rle_validate(rle.data(), rle.size(), W, H), 1);
    RleRows rows;
    ASSERT_TRUE(rle_rows_build(rle.data(), rle.size(), W, H, rows));
    struct Place {
        int32_t x, y;
    };
    const ClipRect clip{10, 5, 150, 30};
    const Place places[] = {{20, 10}, {-40, 10}, {-1, 0}, {60, 22}, {120, 3}, {9, 4}, {10, 5}, {49, 18}};
    const BlitPathRestore restore;
    for (const BlitPath &path : blit_paths())
        for (const Place &p : places) {
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " " << path.name);
            auto draw = [&](bool decoded) {
                TestBackBuffer bb(160, 36);
                clip_rect_set(clip.left, clip.top, clip.right, clip.bottom);
                draw_state.image_width = W;
                draw_state.image_height = H;
                draw_state.x = p.x;
                draw_state.y = p.y;
                clip_compute_horizontal();
                clip_compute_vertical();
                if (draw_state.clip_mode_horizontal != CLIP_HIDDEN &&
                    draw_state.clip_mode_vertical != CLIP_HIDDEN) {
                    const uint8_t mode = draw_state.clip_mode_horizontal;
                    BlitPath{"plain copies", false, false}.use();
                    if (!decoded)
                        mode == CLIP_LEFT    ? blit_rle_clip_left(rle.data())
                        : mode == CLIP_RIGHT ? blit_rle_clip_right(rle.data())
                                             : blit_rle(rle.data());
                    path.use();
                    if (decoded)
                        blit_rle_rows_clipped(rows);
                }
                EXPECT_TRUE(bb.guards_intact());
                return bb.store();
            };
            const std::vector<uint16_t> want = draw(false);
            EXPECT_EQ(draw(true), want);
        }
    constexpr int32_t END_H = 3;
    std::vector<uint16_t> end_img;
    for (int32_t j : {1, 6, 4})
        end_img.insert(end_img.end(), img.begin() + j * W, img.begin() + (j + 1) * W);
    std::vector<uint8_t> end_rle;
    rle_encode(end_img.data(), W, END_H, end_rle);
    RleRows end_rows;
    ASSERT_TRUE(rle_rows_build(end_rle.data(), end_rle.size(), W, END_H, end_rows));
    for (const BlitPath &path : blit_paths())
        for (int32_t cut : {0, 5}) {
            SCOPED_TRACE(testing::Message() << "at the buffer's end, cut " << cut << " " << path.name);
            const int32_t bw = W + 7 - cut;
            const int32_t bh = END_H + 2;
            const Tight at{W, END_H, bw, bh, bw - W + cut};
            EXPECT_EQ(draw_tight(at, end_rle, end_rows, path, true),
                      draw_tight(at, end_rle, end_rows, path, false));
        }
}

TEST(BlitKernels, DecodedRowsOfWidePicturesMatchTheRleKernels)
{
    // Rows of several blocks; rows of at most 64 pixels (two stores per row, the second left out for a
    // row of one block, 58 as the small buildings' pictures, 40 with a short second block); rows of at
    // most 32 and at most 16 pixels (one store per row).
    for (int32_t width : {101, 58, 40, 30, 14})
        expect_decoded_rows_match(width);
}

// Where the processor has blended moves, a picture's transparent pixels and the padding after each row
// hold a key no opaque pixel has, and a whole picture is drawn without a test per row when its rows'
// padding ends before the buffer's. Each case must match the RLE kernels by every way of copying pixels,
// drawn into a buffer of just its size (a sanitizer build shows any access past its end): opaque pixels
// with the transparent key's value and the lowest values (another key is chosen); opaque pixels of every
// value (no key: the masks are used); rows of 17 pixels, whose padding runs 15 pixels past them, drawn
// so that the last row's padding ends exactly at the buffer's end, and one pixel past it.
TEST(BlitKernels, KeyedDecodedRowsMatchTheRleKernels)
{
    struct Case {
        const char *name;
        int32_t width, height; // of the picture
        int32_t spare;         // buffer columns right of the picture
        bool keyed;
    };
    const Case cases[] = {
        {"key among the opaque pixels", 40, 6, 3, true},
        {"every value opaque", 260, 256, 2, false},
        {"padding ends at the buffer's end", 17, 3, 15, true},
        {"padding one past the buffer's end", 17, 3, 14, true},
    };
    constexpr uint16_t OTHER_KEY = 0x5A5A; // transparent in the encoder's input of the first case
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rle;
        if (!c.keyed) {
            // Row j: 256 opaque pixels of the values j * 256 .. j * 256 + 255 in runs of 16, then a
            // transparent run.
            for (int32_t j = 0; j < c.height; j++) {
                for (int32_t run = 0; run < 16; run++) {
                    rle.push_back(16);
                    for (int32_t i = 0; i < 16; i++) {
                        const uint16_t v = static_cast<uint16_t>(j * 256 + run * 16 + i);
                        rle.push_back(static_cast<uint8_t>(v & 0xFF));
                        rle.push_back(static_cast<uint8_t>(v >> 8));
                    }
                }
                rle.insert(rle.end(), {0xFF, static_cast<uint8_t>(c.width - 256)});
            }
        } else {
            std::vector<uint16_t> img(static_cast<size_t>(c.width * c.height), OTHER_KEY);
            for (int32_t j = 0; j < c.height; j++)
                for (int32_t i = 0; i < c.width; i++) {
                    const bool opaque = c.width == 17 || (i * 5 + j) % 7 > 1;
                    const uint16_t values[] = {PIXEL_TRANSPARENT_KEY, 0, 1,
                                               static_cast<uint16_t>(0x2000 + i)};
                    if (opaque)
                        img[static_cast<size_t>(j * c.width + i)] = values[(i + j) % 4];
                }
            rle_encode(img.data(), c.width, c.height, rle, OTHER_KEY);
        }
        ASSERT_EQ(rle_validate(rle.data(), rle.size(), c.width, c.height), 1);
        RleRows rows;
        ASSERT_TRUE(rle_rows_build(rle.data(), rle.size(), c.width, c.height, rows));
        EXPECT_EQ(rows.keyed, c.keyed);
        const int32_t bw = c.width + 5 + c.spare;
        const int32_t bh = c.height + 4;
        const BlitPathRestore restore;
        for (const BlitPath &path : blit_paths()) {
            SCOPED_TRACE(path.name);
            const Tight at{c.width, c.height, bw, bh, 5};
            EXPECT_EQ(draw_tight(at, rle, rows, path, true), draw_tight(at, rle, rows, path, false));
        }
    }
}

} // namespace
