// Blit kernels for raw, RLE and tile pixels.
#include "gfx/blit_kernels.h"

#include "gfx/draw_state.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MERVASK_MASKED_MOVES 1
#include <cpuid.h>
#include <immintrin.h>
#else
#define MERVASK_MASKED_MOVES 0
#endif

namespace
{

constexpr uint8_t RLE_TRANSPARENT_RUN = 0xFF;

uint16_t load_pixel(const uint8_t *p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

ptrdiff_t row_index(int32_t y)
{
    return static_cast<ptrdiff_t>(y) * draw_state.buffer_width;
}

// Copies a run of 1..16 pixels with at most two fixed-size moves that may overlap in the middle (every
// pixel is written with its own value), so no run length needs its own branch or a library call.
void copy_run(uint16_t *dst, const uint8_t *src, int32_t n)
{
    if (n >= 8) {
        std::memcpy(dst, src, 16);
        std::memcpy(dst + n - 8, src + 2 * (n - 8), 16);
    } else if (n >= 4) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 4, src + 2 * (n - 4), 8);
    } else if (n >= 2) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 2, src + 2 * (n - 2), 4);
    } else {
        std::memcpy(dst, src, 2);
    }
}

// Four and eight source pixels written in reverse order from dst on.
void copy_four_reversed(uint16_t *dst, const uint8_t *src)
{
    uint64_t v;
    std::memcpy(&v, src, 8);
    v = v >> 32 | v << 32;
    v = (v >> 16 & 0x0000FFFF0000FFFFu) | (v & 0x0000FFFF0000FFFFu) << 16;
    std::memcpy(dst, &v, 8);
}

void copy_eight_reversed(uint16_t *dst, const uint8_t *src)
{
#if defined(__SSE2__)
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src));
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), v);
#else
    copy_four_reversed(dst, src + 8);
    copy_four_reversed(dst + 4, src);
#endif
}

// What a kernel writes under opaque source pixels: run() for n pixels left to right from dst,
// run_mirrored() for source pixel i landing on last - i, pixel() for one (the keyed raw kernels).
struct OpCopy {
    void run(uint16_t *dst, const uint8_t *src, int32_t n) const
    {
        copy_run(dst, src, n);
    }
    void pixel(uint16_t *dst, const uint8_t *src) const
    {
        *dst = load_pixel(src);
    }
    void run_mirrored(uint16_t *last, const uint8_t *src, int32_t n) const
    {
        // Source pixel i lands on last - i. As copy_run: two fixed-size groups that may overlap.
        if (n >= 8) {
            copy_eight_reversed(last - 7, src);
            copy_eight_reversed(last - (n - 1), src + 2 * (n - 8));
        } else if (n >= 4) {
            copy_four_reversed(last - 3, src);
            copy_four_reversed(last - (n - 1), src + 2 * (n - 4));
        } else {
            for (int32_t i = 0; i < n; i++)
                last[-i] = load_pixel(src + 2 * i);
        }
    }
};

struct OpMask {
    uint16_t mask;
    void run(uint16_t *dst, const uint8_t *, int32_t n) const
    {
        for (int32_t i = 0; i < n; i++)
            dst[i] &= mask;
    }
    void pixel(uint16_t *dst, const uint8_t *) const
    {
        *dst &= mask;
    }
    void run_mirrored(uint16_t *last, const uint8_t *src, int32_t n) const
    {
        run(last - (n - 1), src, n);
    }
};

struct OpFill {
    uint16_t colour;
    void run(uint16_t *dst, const uint8_t *, int32_t n) const
    {
        for (int32_t i = 0; i < n; i++)
            dst[i] = colour;
    }
    void pixel(uint16_t *dst, const uint8_t *) const
    {
        *dst = colour;
    }
    void run_mirrored(uint16_t *last, const uint8_t *src, int32_t n) const
    {
        run(last - (n - 1), src, n);
    }
};

// Steps over one run without drawing: advances col by the pixels it covers and returns the next run.
// Without branches on the kind of run, so skipping never waits on a wrong guess.
const uint8_t *rle_step(const uint8_t *p, int32_t &col)
{
    const int32_t n = p[0];
    const bool transparent = n == RLE_TRANSPARENT_RUN;
    col += transparent ? p[1] : n;
    return p + (transparent ? 2 : 1 + 2 * n);
}

// Steps over whole rows of RLE data without drawing.
const uint8_t *rle_skip_rows(const uint8_t *p, int32_t rows, int32_t width)
{
    for (int32_t row = 0; row < rows; row++) {
        int32_t col = 0;
        while (col < width)
            p = rle_step(p, col);
    }
    return p;
}

// Unclipped columns: every opaque pixel of the visible rows.
template <class Op> void rle_draw_whole(const uint8_t *p, const Op &op)
{
    const DrawState &s = draw_state;
    const int32_t width = s.image_width;
    const int32_t rows = s.visible_rows;
    const ptrdiff_t pitch = s.buffer_width;
    const ptrdiff_t first = row_index(s.y) + s.x;
    p = rle_skip_rows(p, s.first_row, width);
    for (int32_t row = 0; row < rows; row++) {
        uint16_t *dst = s.buffer + (first + row * pitch);
        uint16_t *const end = dst + width;
        while (dst < end) {
            int32_t n = *p;
            if (n == RLE_TRANSPARENT_RUN) {
                // A gap is mostly followed by pixels: take them in the same step.
                dst += p[1];
                p += 2;
                if (dst >= end)
                    break;
                n = *p;
                if (n == RLE_TRANSPARENT_RUN)
                    continue;
            }
            op.run(dst, p + 1, n);
            dst += n;
            p += 1 + 2 * n;
        }
    }
}

#if MERVASK_MASKED_MOVES
// Whether the system saves the register state named by the XCR0 bits in `state` (it uses XSAVE and has
// them turned on).
bool system_saves(uint32_t state)
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & (1u << 27)))
        return false;
    uint32_t low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (low & state) == state;
}

// Whether the processor has 16-bit masked moves (AVX-512 BW and VL, with BMI2) and the system saves the
// mask and vector registers they use.
bool cpu_has_masked_moves()
{
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx512bw") || !__builtin_cpu_supports("avx512vl") ||
        !__builtin_cpu_supports("bmi2"))
        return false;
    return system_saves(0x2 | 0x4 | 0x20 | 0x40 | 0x80); // SSE, AVX, mask registers, upper vectors
}

// Whether the processor has AVX2 and the system saves the upper halves of its vector registers.
bool cpu_has_blend_moves()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && system_saves(0x2 | 0x4); // SSE, AVX
}

// The unclipped copy with masked moves: a literal run of 1..16 pixels is one masked load and one masked
// store of its lanes, a transparent run the same with no lane at all (which touches no memory), so a row
// is walked without a branch on the kind or the length of a run.
__attribute__((target("avx512bw,avx512vl,bmi2"))) void rle_copy_whole_masked(const uint8_t *p)
{
    const DrawState &s = draw_state;
    const int32_t width = s.image_width;
    const ptrdiff_t pitch = s.buffer_width;
    p = rle_skip_rows(p, s.first_row, width);
    uint16_t *line = s.buffer + (row_index(s.y) + s.x);
    for (int32_t row = 0; row < s.visible_rows; row++, line += pitch) {
        int32_t col = 0;
        while (col < width) {
            const uint32_t n = p[0];
            const bool gap = n == RLE_TRANSPARENT_RUN;
            const auto lanes = static_cast<__mmask16>(_bzhi_u32(0xFFFFu, gap ? 0 : n));
            const __m256i pixels = _mm256_maskz_loadu_epi16(lanes, p + 1);
            _mm256_mask_storeu_epi16(line + col, lanes, pixels);
            col += gap ? p[1] : static_cast<int32_t>(n);
            p += gap ? 2 : 1 + 2 * n;
        }
    }
}
#else
bool cpu_has_masked_moves()
{
    return false;
}

bool cpu_has_blend_moves()
{
    return false;
}
#endif

// Columns cut: image columns [lo, hi) are drawn, image column c landing on screen column x0 + c, or on
// x0 + width - c when mirrored. Runs wholly before lo or from hi on are stepped over; the runs between
// are written whole, cut at lo and hi. Positions are formed only for columns inside the window, so
// nothing points outside the buffer.
template <bool Mirror, class Op>
void rle_draw_window(const uint8_t *p, int32_t x0, int32_t lo, int32_t hi, const Op &op)
{
    const DrawState &s = draw_state;
    const int32_t width = s.image_width;
    lo = std::max(lo, 0);
    hi = std::min(hi, width);
    p = rle_skip_rows(p, s.first_row, width);
    for (int32_t row = 0; row < s.visible_rows; row++) {
        uint16_t *const line = s.buffer + row_index(s.y + row);
        int32_t col = 0;
        // Runs that end at or before lo.
        while (col < width && col + (p[0] == RLE_TRANSPARENT_RUN ? p[1] : p[0]) <= lo)
            p = rle_step(p, col);
        while (col < hi) {
            const int32_t n = *p;
            if (n == RLE_TRANSPARENT_RUN) {
                col += p[1];
                p += 2;
                continue;
            }
            int32_t a = col;
            int32_t b = col + n;
            if (a < lo || b > hi) [[unlikely]] {
                a = std::max(a, lo);
                b = std::min(b, hi);
            }
            const uint8_t *src = p + 1 + 2 * (a - col);
            if constexpr (Mirror)
                op.run_mirrored(line + (x0 + width - a), src, b - a);
            else
                op.run(line + (x0 + a), src, b - a);
            col += n;
            p += 1 + 2 * n;
        }
        while (col < width)
            p = rle_step(p, col);
    }
}

// Cut at the left: the image's own left edge lies first_column pixels left of the draw x. Only the
// visible width is drawn, so an image wider than the clip window stops at its right edge too.
template <class Op> void rle_draw_clip_left(const uint8_t *p, const Op &op)
{
    const DrawState &s = draw_state;
    rle_draw_window<false>(p, s.x - s.first_column, s.first_column, s.first_column + s.visible_width, op);
}

template <class Op> void rle_draw_clip_right(const uint8_t *p, const Op &op)
{
    const DrawState &s = draw_state;
    rle_draw_window<false>(p, s.x, 0, s.visible_width, op);
}

// Mirrored images cover x0 + 1 .. x0 + width; only columns inside the clip rectangle are drawn, whatever
// the clip mode says (the mode was computed for the unmirrored placement).
// Mirrored and wholly inside the clip rectangle: every run of the visible rows, right to left from
// column x0 + width.
template <class Op> void rle_draw_whole_mirrored(const uint8_t *p, int32_t x0, const Op &op)
{
    const DrawState &s = draw_state;
    const int32_t width = s.image_width;
    p = rle_skip_rows(p, s.first_row, width);
    for (int32_t row = 0; row < s.visible_rows; row++) {
        ptrdiff_t last = row_index(s.y + row) + x0 + width;
        int32_t remaining = width;
        while (remaining > 0) {
            const int32_t n = *p;
            if (n == RLE_TRANSPARENT_RUN) {
                last -= p[1];
                remaining -= p[1];
                p += 2;
            } else {
                op.run_mirrored(s.buffer + last, p + 1, n);
                last -= n;
                remaining -= n;
                p += 1 + 2 * n;
            }
        }
    }
}

template <class Op> void rle_draw_mirror(const uint8_t *p, const Op &op)
{
    const DrawState &s = draw_state;
    const int32_t x0 = s.x - s.first_column;
    const int32_t width = s.image_width;
    if (x0 + 1 >= s.clip.left && x0 + width < s.clip.right) {
        rle_draw_whole_mirrored(p, x0, op);
        return;
    }
    // Screen column x0 + width - c lies in [left, right) for c in [x0 + width - right + 1, x0 + width -
    // left].
    rle_draw_window<true>(p, x0, x0 + width - s.clip.right + 1, x0 + width - s.clip.left + 1, op);
}

// Raw rows: `row_pixels` source pixels per row, `source_advance` bytes from one row start to the next;
// the destination row start moves on by the row plus the destination skip.
template <class Op>
void raw_draw_keyed(const uint8_t *src, int32_t row_pixels, ptrdiff_t source_advance, const Op &op)
{
    const DrawState &s = draw_state;
    const ptrdiff_t destination_advance = row_pixels + s.destination_skip / 2;
    ptrdiff_t dst_at = row_index(s.y) + s.x;
    ptrdiff_t src_at = 0;
    for (int32_t row = 0; row < s.visible_rows;
         row++, src_at += source_advance, dst_at += destination_advance) {
        const uint8_t *src_row = src + src_at;
        uint16_t *dst_row = s.buffer + dst_at;
        for (int32_t i = 0; i < row_pixels; i++) {
            if (load_pixel(src_row + 2 * i) != PIXEL_TRANSPARENT_KEY)
                op.pixel(dst_row + i, src_row + 2 * i);
        }
    }
}

// Mirrored raw: source pixel k of a row goes to x0 + width - k, only inside the clip rectangle.
template <class Op> void raw_draw_mirror(const uint8_t *first_visible, const Op &op)
{
    const DrawState &s = draw_state;
    const int32_t width = s.image_width;
    const int32_t x0 = s.x - s.first_column;
    const int32_t lo = std::max(0, x0 + width - s.clip.right + 1);
    const int32_t hi = std::min(width, x0 + width - s.clip.left + 1);
    for (int32_t row = 0; row < s.visible_rows; row++) {
        const uint8_t *row_start = first_visible + 2 * (static_cast<ptrdiff_t>(row) * width - s.first_column);
        const ptrdiff_t base = row_index(s.y + row) + x0 + width;
        for (int32_t k = lo; k < hi; k++) {
            if (load_pixel(row_start + 2 * k) != PIXEL_TRANSPARENT_KEY)
                op.pixel(s.buffer + base - k, row_start + 2 * k);
        }
    }
}

template <int N> void blit_tile(const uint8_t *source)
{
    for (int32_t row = 0; row < N; row++)
        std::memcpy(draw_state.buffer + row_index(draw_state.y + row) + draw_state.x, source + 2 * N * row,
                    2 * N);
}

} // namespace

int rle_validate_walk(uint8_t *data, size_t bytes, int32_t width, int32_t height, RleLiteralFn literal,
                      size_t *rows_bytes)
{
    return rle_validate_walk_with(
        data, bytes, width, height,
        [literal](uint8_t *pixels, int32_t count) {
            if (literal)
                literal(pixels, count);
        },
        rows_bytes);
}

int rle_validate(const uint8_t *data, size_t bytes, int32_t width, int32_t height)
{
    // Without a literal callback the walk only reads.
    return rle_validate_walk(const_cast<uint8_t *>(data), bytes, width, height, nullptr, nullptr);
}

bool blit_cpu_masked_moves()
{
    return cpu_has_masked_moves();
}

bool blit_cpu_blend_moves()
{
    return cpu_has_blend_moves();
}

bool blit_masked_moves = cpu_has_masked_moves();
bool blit_blend_moves = cpu_has_blend_moves();

void blit_rle(const uint8_t *data)
{
#if MERVASK_MASKED_MOVES
    if (blit_masked_moves) {
        rle_copy_whole_masked(data);
        return;
    }
#endif
    rle_draw_whole(data, OpCopy{});
}

void blit_rle_clip_left(const uint8_t *data)
{
    rle_draw_clip_left(data, OpCopy{});
}

void blit_rle_clip_right(const uint8_t *data)
{
    rle_draw_clip_right(data, OpCopy{});
}

void blit_rle_mirror(const uint8_t *data)
{
    rle_draw_mirror(data, OpCopy{});
}

void blit_rle_mirror_clip_left(const uint8_t *data)
{
    rle_draw_mirror(data, OpCopy{});
}

void blit_rle_mirror_clip_right(const uint8_t *data)
{
    rle_draw_mirror(data, OpCopy{});
}

void blit_rle_mask(const uint8_t *data, uint16_t mask)
{
    rle_draw_whole(data, OpMask{mask});
}

void blit_rle_mask_clip_left(const uint8_t *data, uint16_t mask)
{
    rle_draw_clip_left(data, OpMask{mask});
}

void blit_rle_mask_clip_right(const uint8_t *data, uint16_t mask)
{
    rle_draw_clip_right(data, OpMask{mask});
}

void blit_rle_mirror_mask(const uint8_t *data, uint16_t mask)
{
    rle_draw_mirror(data, OpMask{mask});
}

void blit_rle_mirror_mask_clip_left(const uint8_t *data, uint16_t mask)
{
    rle_draw_mirror(data, OpMask{mask});
}

void blit_rle_mirror_mask_clip_right(const uint8_t *data, uint16_t mask)
{
    rle_draw_mirror(data, OpMask{mask});
}

void blit_rle_fill(const uint8_t *data)
{
    rle_draw_whole(data, OpFill{draw_state.text_colour});
}

void blit_rle_fill_clip_left(const uint8_t *data)
{
    rle_draw_clip_left(data, OpFill{draw_state.text_colour});
}

void blit_rle_fill_clip_right(const uint8_t *data)
{
    rle_draw_clip_right(data, OpFill{draw_state.text_colour});
}

void blit_raw_keyed(const uint8_t *first_visible)
{
    const int32_t w = draw_state.image_width;
    raw_draw_keyed(first_visible, w, 2 * static_cast<ptrdiff_t>(w), OpCopy{});
}

void blit_raw_keyed_clipped(const uint8_t *first_visible)
{
    const int32_t vw = draw_state.visible_width;
    raw_draw_keyed(first_visible, vw, 2 * static_cast<ptrdiff_t>(vw) + draw_state.source_skip, OpCopy{});
}

// The unclipped mirror tests the clip rectangle too: the shifted column x0 + width reaches one past the
// image, which at the buffer's right edge would land on the next row (or past the buffer's end).
void blit_raw_mirror(const uint8_t *first_visible)
{
    raw_draw_mirror(first_visible, OpCopy{});
}

void blit_raw_mirror_clipped(const uint8_t *first_visible)
{
    raw_draw_mirror(first_visible, OpCopy{});
}

void blit_raw_mask(const uint8_t *first_visible, uint16_t mask)
{
    const int32_t w = draw_state.image_width;
    raw_draw_keyed(first_visible, w, 2 * static_cast<ptrdiff_t>(w), OpMask{mask});
}

void blit_raw_mask_clipped(const uint8_t *first_visible, uint16_t mask)
{
    const int32_t vw = draw_state.visible_width;
    raw_draw_keyed(first_visible, vw, 2 * static_cast<ptrdiff_t>(vw) + draw_state.source_skip, OpMask{mask});
}

void blit_raw_mirror_mask(const uint8_t *first_visible, uint16_t mask)
{
    raw_draw_mirror(first_visible, OpMask{mask});
}

void blit_raw_mirror_mask_clipped(const uint8_t *first_visible, uint16_t mask)
{
    raw_draw_mirror(first_visible, OpMask{mask});
}

void blit_copy(const uint8_t *source)
{
    const DrawState &s = draw_state;
    const size_t row_bytes = 2 * static_cast<size_t>(std::max(s.visible_width, 0));
    auto *dst = reinterpret_cast<uint8_t *>(s.buffer + row_index(s.y) + s.x);
    int32_t rows = s.visible_rows;
    for (;;) {
        std::memcpy(dst, source, row_bytes);
        if (--rows <= 0)
            break;
        source += row_bytes + s.source_skip;
        dst += row_bytes + s.destination_skip;
    }
}

void blit_tile_16(const uint8_t *source)
{
    blit_tile<16>(source);
}

void blit_tile_24(const uint8_t *source)
{
    blit_tile<24>(source);
}

void blit_tile_32(const uint8_t *source)
{
    blit_tile<32>(source);
}

void blit_buffer_to_screen(const uint8_t *source, int32_t screen_row_skip, int32_t buffer_row_skip)
{
    const DrawState &s = draw_state;
    const size_t row_bytes = 8 * static_cast<size_t>(std::max<int32_t>(s.image_width, 0));
    auto *dst = reinterpret_cast<uint8_t *>(s.buffer + row_index(s.y) + s.x);
    int32_t rows = s.image_height;
    for (;;) {
        std::memcpy(dst, source, row_bytes);
        if (--rows <= 0)
            break;
        source += row_bytes + buffer_row_skip;
        dst += row_bytes + screen_row_skip;
    }
}

void blit_screen_to_buffer(uint8_t *destination, int32_t screen_row_skip, int32_t buffer_row_skip)
{
    const DrawState &s = draw_state;
    const size_t row_bytes = 8 * static_cast<size_t>(std::max<int32_t>(s.image_width, 0));
    auto *src = reinterpret_cast<const uint8_t *>(s.buffer + row_index(s.y) + s.x);
    int32_t rows = s.image_height;
    for (;;) {
        std::memcpy(destination, src, row_bytes);
        if (--rows <= 0)
            break;
        destination += row_bytes + buffer_row_skip;
        src += row_bytes + screen_row_skip;
    }
}
