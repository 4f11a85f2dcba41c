// Sprite rows: the decoded form of RLE pictures and its kernels.
#include "gfx/rle_rows.h"

#include "gfx/blit_kernels.h"
#include "gfx/draw_state.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MERVASK_ROWS_MASKED 1
#include <immintrin.h>
#else
#define MERVASK_ROWS_MASKED 0
#endif

namespace
{

constexpr uint8_t TRANSPARENT_RUN = 0xFF;
constexpr uint32_t FULL_BLOCK = 0xFFFFFFFFu;

int32_t line_blocks(int32_t width)
{
    return std::max(1, (width + RLE_ROWS_BLOCK - 1) / RLE_ROWS_BLOCK);
}

// The lanes of a row with its padding of the key: its width to a multiple of RLE_ROWS_KEYED.
int32_t keyed_span(int32_t width)
{
    return (width + RLE_ROWS_KEYED - 1) & ~(RLE_ROWS_KEYED - 1);
}

RleRowsLine line_at(const uint8_t *block, int32_t row)
{
    RleRowsLine l;
    std::memcpy(&l, block + sizeof(RleRowsLine) * static_cast<size_t>(row), sizeof l);
    return l;
}

uint32_t load_mask(const uint8_t *p)
{
    uint32_t m;
    std::memcpy(&m, p, 4);
    return m;
}

// The lanes of a block starting at image column c0 that fall in image columns [lo, hi).
uint32_t window_lanes(int32_t c0, int32_t lo, int32_t hi)
{
    const int32_t a = std::clamp(lo - c0, 0, RLE_ROWS_BLOCK);
    const int32_t b = std::clamp(hi - c0, 0, RLE_ROWS_BLOCK);
    if (b <= a)
        return 0;
    return static_cast<uint32_t>(((uint64_t{1} << b) - 1) & ~((uint64_t{1} << a) - 1));
}

// Copies the lanes set in `lanes` from src to line + lane0, one stretch of neighbouring lanes at a time;
// positions are formed only for lanes that are written.
void copy_lanes(uint16_t *line, ptrdiff_t lane0, const uint8_t *src, uint32_t lanes)
{
    while (lanes != 0) {
        const int start = std::countr_zero(lanes);
        const int length = std::countr_one(lanes >> start);
        std::memcpy(line + (lane0 + start), src + 2 * start, 2 * static_cast<size_t>(length));
        lanes = start + length >= RLE_ROWS_BLOCK ? 0 : lanes & (FULL_BLOCK << (start + length));
    }
}

// One row through copy_lanes, each block cut to image columns [lo, hi).
void draw_line_cut(const RleRows &r, const RleRowsLine &l, uint16_t *line, int32_t x0, int32_t lo, int32_t hi)
{
    const int32_t blocks = line_blocks(l.width);
    const uint8_t *masks = r.block.data() + l.at;
    const uint8_t *pixels = masks + 4 * blocks;
    for (int32_t k = 0; k < blocks; k++) {
        const int32_t c0 = l.column + RLE_ROWS_BLOCK * k;
        copy_lanes(line, x0 + c0, pixels + 2 * RLE_ROWS_BLOCK * k,
                   load_mask(masks + 4 * k) & window_lanes(c0, lo, hi));
    }
}

bool inside(const RleRows &r, int32_t lo, int32_t hi)
{
    return r.first_column >= lo && r.end_column <= hi;
}

void draw_plain(const RleRows &r, int32_t x0, int32_t lo, int32_t hi)
{
    const DrawState &s = draw_state;
    const ptrdiff_t pitch = s.buffer_width;
    uint16_t *line = s.buffer + static_cast<ptrdiff_t>(s.y) * pitch;
    const int32_t last = s.first_row + s.visible_rows;
    for (int32_t row = s.first_row; row < last; row++, line += pitch)
        draw_line_cut(r, line_at(r.block.data(), row), line, x0, lo, hi);
}

#if MERVASK_ROWS_MASKED
// One masked store per block, of 16 lanes for a last block with no more pixels. The store's first lane
// is the row's first opaque pixel; lanes past its last one are masked off and touch no memory. The pixel
// loads may read into the next row's data or the padding after the last row.
// Pictures whose rows are all at most 16 or 32 pixels wide take one store per row and no branch; those
// up to 64 pixels wide (the small buildings) two, the second with no lanes for a row of one block.
template <int32_t Lanes>
__attribute__((target("avx512f,avx512bw,avx512vl,bmi2"))) void draw_narrow(const RleRows &r, int32_t x0)
{
    const DrawState &s = draw_state;
    const ptrdiff_t pitch = s.buffer_width;
    uint16_t *line = s.buffer + (static_cast<ptrdiff_t>(s.y) * pitch + x0);
    const uint8_t *block = r.block.data();
    const int32_t last = s.first_row + s.visible_rows;
    for (int32_t row = s.first_row; row < last; row++, line += pitch) {
        const RleRowsLine l = line_at(block, row);
        const uint8_t *masks = block + l.at;
        uint16_t *dst = line + l.column;
        // A row of at most 8 or 16 pixels takes the narrower store: on processors that split or merge
        // masked stores by width (walkers' rows are mostly this narrow) it costs less than the wide one.
        if (Lanes != 64 && l.width <= 8) {
            _mm_mask_storeu_epi16(dst, static_cast<__mmask8>(load_mask(masks)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i *>(masks + 4)));
        } else if (Lanes == 16 || (Lanes == 32 && l.width <= 16)) {
            _mm256_mask_storeu_epi16(dst, static_cast<__mmask16>(load_mask(masks)),
                                     _mm256_loadu_si256(reinterpret_cast<const __m256i *>(masks + 4)));
        } else if constexpr (Lanes == 64) {
            // A second block's mask follows the first; the pixels follow the masks.
            // Both stores are made, the second with no lanes for a row of one block: no branch to
            // mispredict where the rows of a picture change between one block and two.
            const bool two = l.width > RLE_ROWS_BLOCK;
            const uint32_t second = two ? load_mask(masks + 4) : 0;
            const uint8_t *src = masks + (two ? 8 : 4);
            _mm512_mask_storeu_epi16(dst, static_cast<__mmask32>(load_mask(masks)), _mm512_loadu_si512(src));
            _mm512_mask_storeu_epi16(dst + RLE_ROWS_BLOCK, static_cast<__mmask32>(second),
                                     _mm512_loadu_si512(src + 2 * RLE_ROWS_BLOCK));
        } else {
            _mm512_mask_storeu_epi16(dst, static_cast<__mmask32>(load_mask(masks)),
                                     _mm512_loadu_si512(masks + 4));
        }
    }
}

// A picture cut by the clip window: each block's store keeps only its lanes in image columns [lo, hi),
// so that nothing outside the window is touched. Positions are formed as integers: a block's first lane
// may lie left of the buffer when none of its written lanes does.
__attribute__((target("avx512f,avx512bw,avx512vl,bmi2"))) void draw_cut(const RleRows &r, int32_t x0, int32_t lo,
                                                                        int32_t hi)
{
    const DrawState &s = draw_state;
    const ptrdiff_t pitch = 2 * static_cast<ptrdiff_t>(s.buffer_width);
    uintptr_t line = reinterpret_cast<uintptr_t>(s.buffer) + static_cast<ptrdiff_t>(s.y) * pitch;
    const uint8_t *block = r.block.data();
    const int32_t last = s.first_row + s.visible_rows;
    for (int32_t row = s.first_row; row < last; row++, line += pitch) {
        const RleRowsLine l = line_at(block, row);
        const int32_t blocks = line_blocks(l.width);
        const uint8_t *masks = block + l.at;
        const uint8_t *src = masks + 4 * blocks;
        for (int32_t k = 0, c0 = l.column; k < blocks; k++, c0 += RLE_ROWS_BLOCK, src += 2 * RLE_ROWS_BLOCK) {
            const uint32_t lanes = load_mask(masks + 4 * k) & window_lanes(c0, lo, hi);
            if (lanes != 0)
                _mm512_mask_storeu_epi16(reinterpret_cast<void *>(line + 2 * static_cast<ptrdiff_t>(x0 + c0)),
                                         static_cast<__mmask32>(lanes), _mm512_loadu_si512(src));
        }
    }
}

__attribute__((target("avx512f,avx512bw,avx512vl,bmi2"))) void draw_wide(const RleRows &r, int32_t x0)
{
    const DrawState &s = draw_state;
    const ptrdiff_t pitch = s.buffer_width;
    uint16_t *line = s.buffer + (static_cast<ptrdiff_t>(s.y) * pitch + x0);
    const uint8_t *block = r.block.data();
    const int32_t last = s.first_row + s.visible_rows;
    for (int32_t row = s.first_row; row < last; row++, line += pitch) {
        const RleRowsLine l = line_at(block, row);
        const uint8_t *masks = block + l.at;
        const uint8_t *src = masks + 4 * line_blocks(l.width);
        uint16_t *dst = line + l.column;
        int32_t left = l.width;
        for (; left > RLE_ROWS_BLOCK / 2;
             left -= RLE_ROWS_BLOCK, masks += 4, src += 2 * RLE_ROWS_BLOCK, dst += RLE_ROWS_BLOCK)
            _mm512_mask_storeu_epi16(dst, static_cast<__mmask32>(load_mask(masks)), _mm512_loadu_si512(src));
        if (left > 0)
            _mm256_mask_storeu_epi16(dst, static_cast<__mmask16>(load_mask(masks)),
                                     _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src)));
    }
}

// Without masked 16-bit stores: each stretch of 16 lanes is read from the buffer, blended with the
// picture's pixels and written back whole, so lanes not drawn keep the values just read and the pixels
// drawn are those of the masked stores. A row's stretches start at its first opaque pixel and end within
// 15 pixels after its last one; a row whose stretches would run past the buffer's end is copied lane by
// lane instead. The lanes drawn are those whose pixel is not the picture's key (the padding after a row
// holds the key too), or for a picture cut by the clip window, or one without a key, those set in the
// block's mask and inside the window.
__attribute__((target("avx2"))) __m256i lanes_of_mask(uint32_t bits)
{
    const __m256i bit = _mm256_setr_epi16(0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080,
                                          0x0100, 0x0200, 0x0400, 0x0800, 0x1000, 0x2000, 0x4000,
                                          static_cast<int16_t>(0x8000));
    return _mm256_cmpeq_epi16(_mm256_and_si256(_mm256_set1_epi16(static_cast<int16_t>(bits)), bit), bit);
}

__attribute__((target("avx2"))) void blend_16(uint16_t *dst, const uint8_t *src, uint32_t bits)
{
    const __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(dst));
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst),
                        _mm256_blendv_epi8(old, pixels, lanes_of_mask(bits)));
}

// 16 lanes of a keyed row: the buffer's value where the picture holds its key.
__attribute__((target("avx2"))) void blend_keyed(uint16_t *dst, const uint8_t *src, __m256i key)
{
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src));
    const __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(dst));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst),
                        _mm256_blendv_epi8(pixels, old, _mm256_cmpeq_epi16(pixels, key)));
}

// A whole picture with a key: each row's stretches of 16 lanes are blended from its first opaque pixel
// on. Pictures whose rows are all at most 16 or 32 pixels wide (the walkers) take one stretch per row
// and a second only for a row wider than 16; all their rows have one block, so the pixels follow one
// mask. Checked: a row whose stretches would run past the buffer's end is copied lane by lane instead.
template <int32_t Widest, bool Checked>
__attribute__((target("avx2"))) void draw_keyed_rows(const RleRows &r, int32_t x0)
{
    const DrawState &s = draw_state;
    const ptrdiff_t pitch = s.buffer_width;
    const uint16_t *const buffer_end = s.buffer + pitch * s.buffer_height;
    uint16_t *line = s.buffer + static_cast<ptrdiff_t>(s.y) * pitch;
    const uint8_t *block = r.block.data();
    const __m256i key = _mm256_set1_epi16(static_cast<int16_t>(r.key));
    const int32_t last = s.first_row + s.visible_rows;
    for (int32_t row = s.first_row; row < last; row++, line += pitch) {
        const RleRowsLine l = line_at(block, row);
        if (l.width == 0)
            continue;
        const uint8_t *src = block + l.at + (Widest != 0 ? 4 : 4 * line_blocks(l.width));
        uint16_t *dst = line + (x0 + l.column);
        if (Checked && buffer_end - dst < keyed_span(l.width)) {
            draw_line_cut(r, l, line, x0, 0, r.width);
            continue;
        }
        blend_keyed(dst, src, key);
        if constexpr (Widest == 2 * RLE_ROWS_KEYED) {
            if (l.width > RLE_ROWS_KEYED)
                blend_keyed(dst + RLE_ROWS_KEYED, src + 2 * RLE_ROWS_KEYED, key);
        } else if constexpr (Widest == 0) {
            for (int32_t left = l.width - RLE_ROWS_KEYED; left > 0; left -= RLE_ROWS_KEYED) {
                src += 2 * RLE_ROWS_KEYED;
                dst += RLE_ROWS_KEYED;
                blend_keyed(dst, src, key);
            }
        }
    }
}

template <int32_t Widest> void draw_keyed_widest(const RleRows &r, int32_t x0, bool checked)
{
    if (checked)
        draw_keyed_rows<Widest, true>(r, x0);
    else
        draw_keyed_rows<Widest, false>(r, x0);
}

// A row's stretches end at most 15 lanes past the picture's last opaque column: when that lies before the
// buffer's end on the last row drawn, no row needs the test.
void draw_keyed(const RleRows &r, int32_t x0)
{
    const DrawState &s = draw_state;
    const ptrdiff_t reach = (static_cast<ptrdiff_t>(s.y) + s.visible_rows - 1) * s.buffer_width + x0 +
                            r.end_column + (RLE_ROWS_KEYED - 1);
    const bool checked = reach > static_cast<ptrdiff_t>(s.buffer_width) * s.buffer_height;
    if (r.widest <= RLE_ROWS_KEYED)
        draw_keyed_widest<RLE_ROWS_KEYED>(r, x0, checked);
    else if (r.widest <= 2 * RLE_ROWS_KEYED)
        draw_keyed_widest<2 * RLE_ROWS_KEYED>(r, x0, checked);
    else
        draw_keyed_widest<0>(r, x0, checked);
}

// A picture cut by the clip window: each stretch of 16 lanes with lanes in image columns [lo, hi) is
// blended as above, with only those lanes taken from the picture; one that would reach outside the buffer
// is copied lane by lane. Positions are formed as integers, as in draw_cut.
__attribute__((target("avx2"))) void draw_blend_cut(const RleRows &r, int32_t x0, int32_t lo, int32_t hi)
{
    const DrawState &s = draw_state;
    const ptrdiff_t pitch = s.buffer_width;
    const ptrdiff_t buffer_pixels = pitch * s.buffer_height;
    ptrdiff_t line = static_cast<ptrdiff_t>(s.y) * pitch;
    const uint8_t *block = r.block.data();
    const int32_t last = s.first_row + s.visible_rows;
    for (int32_t row = s.first_row; row < last; row++, line += pitch) {
        const RleRowsLine l = line_at(block, row);
        const int32_t blocks = line_blocks(l.width);
        const uint8_t *masks = block + l.at;
        const uint8_t *src = masks + 4 * blocks;
        for (int32_t k = 0, c0 = l.column; k < blocks; k++, c0 += RLE_ROWS_BLOCK, src += 2 * RLE_ROWS_BLOCK) {
            const uint32_t lanes = load_mask(masks + 4 * k) & window_lanes(c0, lo, hi);
            for (int32_t half = 0; half < 2; half++) {
                const uint32_t bits = (lanes >> (16 * half)) & 0xFFFFu;
                if (bits == 0)
                    continue;
                const int32_t lane0 = x0 + c0 + 16 * half;
                const ptrdiff_t at = line + lane0;
                if (at >= 0 && buffer_pixels - at >= 16)
                    blend_16(s.buffer + at, src + 32 * half, bits);
                else
                    copy_lanes(s.buffer + line, lane0, src + 32 * half, bits);
            }
        }
    }
}
#endif

bool lane_opaque(const uint8_t *masks, int32_t lane)
{
    return (load_mask(masks + 4 * (lane / RLE_ROWS_BLOCK)) >> (lane % RLE_ROWS_BLOCK) & 1) != 0;
}

// For rows whose opaque pixels include the transparent key's value: `key` becomes the lowest value no
// opaque pixel has and is put in every lane the rows' transparent pixels and padding hold; false where
// the opaque pixels take every value.
bool choose_key(std::vector<uint8_t> &rows_data, const std::vector<RleRowsLine> &lines, uint16_t &key)
{
    auto each_lane = [&](auto &&f) {
        for (const RleRowsLine &l : lines) {
            uint8_t *masks = rows_data.data() + l.at;
            uint8_t *pixels = masks + 4 * line_blocks(l.width);
            for (int32_t lane = 0; lane < keyed_span(l.width); lane++)
                f(lane < l.width && lane_opaque(masks, lane), pixels + 2 * lane);
        }
    };
    std::vector<uint64_t> taken(65536 / 64, 0);
    each_lane([&](bool opaque, const uint8_t *p) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        if (opaque)
            taken[v / 64] |= uint64_t{1} << (v % 64);
    });
    const auto free_word =
        std::find_if(taken.begin(), taken.end(), [](uint64_t w) { return w != ~uint64_t{0}; });
    if (free_word == taken.end())
        return false;
    key = static_cast<uint16_t>(64 * (free_word - taken.begin()) + std::countr_one(*free_word));
    each_lane([&](bool opaque, uint8_t *p) {
        if (!opaque)
            std::memcpy(p, &key, 2);
    });
    return true;
}

} // namespace

bool rle_rows_build(const uint8_t *data, size_t bytes, int32_t width, int32_t height, RleRows &out)
{
    out = RleRows{};
    if (data == nullptr || width <= 0 || height <= 0 || width > 0xFFFF)
        return false;
    auto refuse = [&out] {
        out = RleRows{};
        return false;
    };
    std::vector<uint16_t> row_pixels(static_cast<size_t>(width));
    std::vector<uint8_t> opaque(static_cast<size_t>(width));
    std::vector<RleRowsLine> lines(static_cast<size_t>(height));
    std::vector<uint8_t> rows_data;
    auto put = [&rows_data](const void *p, size_t n) {
        const auto *b = static_cast<const uint8_t *>(p);
        rows_data.insert(rows_data.end(), b, b + n);
    };
    out.first_column = width;
    bool key_taken = false; // an opaque pixel has the transparent key's value
    size_t at = 0;
    for (int32_t row = 0; row < height; row++) {
        std::fill(opaque.begin(), opaque.end(), 0);
        std::fill(row_pixels.begin(), row_pixels.end(), PIXEL_TRANSPARENT_KEY);
        int32_t col = 0;
        while (col < width) {
            if (at >= bytes)
                return refuse();
            const uint8_t n = data[at];
            if (n == TRANSPARENT_RUN) {
                if (bytes - at < 2)
                    return refuse();
                col += data[at + 1];
                at += 2;
                continue;
            }
            if (n == 0 || n > 16 || bytes - at < 1 + 2 * static_cast<size_t>(n) || col + n > width)
                return refuse();
            std::memcpy(row_pixels.data() + col, data + at + 1, 2 * static_cast<size_t>(n));
            std::fill_n(opaque.begin() + col, n, 1);
            key_taken = key_taken || std::find(row_pixels.begin() + col, row_pixels.begin() + col + n,
                                               PIXEL_TRANSPARENT_KEY) != row_pixels.begin() + col + n;
            col += n;
            at += 1 + 2 * static_cast<size_t>(n);
        }
        // A run crossing the row end: the RLE kernels refuse such data too.
        if (col != width)
            return refuse();
        RleRowsLine &l = lines[static_cast<size_t>(row)];
        l = RleRowsLine{};
        l.at = static_cast<uint32_t>(rows_data.size());
        const auto first = std::find(opaque.begin(), opaque.end(), 1);
        if (first == opaque.end()) {
            const uint32_t none = 0;
            put(&none, 4);
            continue;
        }
        const int32_t begin = static_cast<int32_t>(first - opaque.begin());
        const int32_t end =
            width - static_cast<int32_t>(std::find(opaque.rbegin(), opaque.rend(), 1) - opaque.rbegin());
        l.column = static_cast<uint16_t>(begin);
        l.width = static_cast<uint16_t>(end - begin);
        out.first_column = std::min(out.first_column, begin);
        out.end_column = std::max(out.end_column, end);
        out.widest = std::max(out.widest, end - begin);
        for (int32_t c0 = begin; c0 < end; c0 += RLE_ROWS_BLOCK) {
            uint32_t mask = 0;
            for (int32_t i = 0; i < RLE_ROWS_BLOCK && c0 + i < end; i++)
                mask |= static_cast<uint32_t>(opaque[static_cast<size_t>(c0 + i)]) << i;
            put(&mask, 4);
        }
        put(row_pixels.data() + begin, 2 * static_cast<size_t>(end - begin));
        for (int32_t lane = end - begin; lane < keyed_span(end - begin); lane++)
            put(&PIXEL_TRANSPARENT_KEY, 2);
    }
    out.key = PIXEL_TRANSPARENT_KEY;
    out.keyed = !key_taken || choose_key(rows_data, lines, out.key);
    const size_t lines_bytes = sizeof(RleRowsLine) * lines.size();
    if (lines_bytes + rows_data.size() > UINT32_MAX - 2 * RLE_ROWS_BLOCK)
        return refuse();
    for (RleRowsLine &l : lines)
        l.at += static_cast<uint32_t>(lines_bytes);
    // The last row's last block is read whole, and the block after it by the two stores of a row of at
    // most 64 pixels: two blocks of padding.
    out.block.resize(lines_bytes + rows_data.size() + 4 * RLE_ROWS_BLOCK, 0);
    std::memcpy(out.block.data(), lines.data(), lines_bytes);
    std::memcpy(out.block.data() + lines_bytes, rows_data.data(), rows_data.size());
    if (out.end_column == 0)
        out.first_column = 0;
    out.width = width;
    out.height = height;
    return true;
}

void blit_rle_rows(const RleRows &rows, int32_t x0, int32_t lo, int32_t hi)
{
    lo = std::max(lo, 0);
    hi = std::min(hi, rows.width);
    if (lo >= hi || draw_state.first_row < 0 || draw_state.visible_rows <= 0 ||
        draw_state.first_row + draw_state.visible_rows > rows.height)
        return;
#if MERVASK_ROWS_MASKED
    if (blit_masked_moves && inside(rows, lo, hi)) {
        if (rows.widest <= RLE_ROWS_BLOCK / 2)
            draw_narrow<16>(rows, x0);
        else if (rows.widest <= RLE_ROWS_BLOCK)
            draw_narrow<32>(rows, x0);
        else if (rows.widest <= 2 * RLE_ROWS_BLOCK)
            draw_narrow<64>(rows, x0);
        else
            draw_wide(rows, x0);
        return;
    }
    if (blit_masked_moves) {
        draw_cut(rows, x0, lo, hi);
        return;
    }
    if (blit_blend_moves) {
        if (rows.keyed && inside(rows, lo, hi))
            draw_keyed(rows, x0);
        else
            draw_blend_cut(rows, x0, lo, hi);
        return;
    }
#endif
    draw_plain(rows, x0, lo, hi);
}

void blit_rle_rows_clipped(const RleRows &rows)
{
    const DrawState &s = draw_state;
    switch (s.clip_mode_horizontal) {
    case CLIP_LEFT:
        blit_rle_rows(rows, s.x - s.first_column, s.first_column, s.first_column + s.visible_width);
        break;
    case CLIP_RIGHT:
        blit_rle_rows(rows, s.x, 0, s.visible_width);
        break;
    default:
        blit_rle_rows(rows, s.x, 0, rows.width);
        break;
    }
}
