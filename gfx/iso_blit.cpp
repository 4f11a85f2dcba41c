// Isometric diamond kernels and the footprint drawer.
#include "gfx/iso_blit.h"

#include "gfx/draw_state.h"
#include "gfx/primitives.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{

// Tile columns a kernel draws, and where: tile column C0 lands on the draw x.
//   whole diamond [0, 58); cut at the left [30, 58); cut at the right [0, 28).
constexpr int32_t LEFT_CUT_FIRST_COLUMN = 30;
constexpr int32_t RIGHT_CUT_END_COLUMN = 28;

constexpr int32_t span_begin(int32_t row, int32_t c0)
{
    return std::max(iso_row_first_column(row), c0);
}
constexpr int32_t span_end(int32_t row, int32_t c1)
{
    return std::min(iso_row_first_column(row) + iso_row_pixels(row), c1);
}

#define MERVASK_ISO_INLINE [[gnu::always_inline]] inline

template <bool Masked> MERVASK_ISO_INLINE void copy_span(uint16_t *dst, const uint8_t *src, int32_t n, uint16_t mask)
{
    if constexpr (Masked) {
        for (int32_t i = 0; i < n; i++) {
            uint16_t v;
            std::memcpy(&v, src + 2 * i, 2);
            dst[i] = static_cast<uint16_t>(v & mask);
        }
    } else {
        std::memcpy(dst, src, 2 * static_cast<size_t>(n));
    }
}

// One row of a half with every bound known at compile time: a fixed-size copy.
template <int32_t Row, int32_t C0, int32_t C1, bool Masked>
MERVASK_ISO_INLINE void row_fixed(uint16_t *dst, const uint8_t *diamond, uint16_t mask)
{
    constexpr int32_t a = span_begin(Row, C0);
    constexpr int32_t b = span_end(Row, C1);
    if constexpr (b > a) {
        constexpr int32_t src_pixel = iso_row_offset(Row) + a - iso_row_first_column(Row);
        if constexpr (Masked) {
            copy_span<true>(dst + (a - C0), diamond + 2 * src_pixel, b - a, mask);
        } else {
            std::memcpy(dst + (a - C0), diamond + 2 * src_pixel, 2 * (b - a));
        }
    }
}

template <int32_t FirstRow, int32_t C0, int32_t C1, bool Masked, int32_t... I>
MERVASK_ISO_INLINE void half_fixed(uint16_t *dst, ptrdiff_t pitch, const uint8_t *diamond, uint16_t mask,
                       std::integer_sequence<int32_t, I...>)
{
    (row_fixed<FirstRow + I, C0, C1, Masked>(dst + I * pitch, diamond, mask), ...);
}

// Draws the 15 rows of one half (FirstRow 0 or 15) with their first row on screen row `screen_y` and tile
// column C0 on screen column `screen_x`. When the whole block lies inside the clip rectangle the rows
// are straight-line copies; otherwise every row is cut to the clip rectangle, so a tile cut off its half
// lines never writes outside the clip rectangle (and so never outside the buffer).
template <int32_t FirstRow, int32_t C0, int32_t C1, bool Masked>
MERVASK_ISO_INLINE void draw_half(const uint8_t *diamond, int32_t screen_x, int32_t screen_y, uint16_t mask)
{
    const DrawState &s = draw_state;
    const ClipRect &clip = s.clip;
    const ptrdiff_t pitch = s.buffer_width;
    if (screen_y >= clip.top && screen_y + ISO_HALF_ROWS <= clip.bottom && screen_x >= clip.left &&
        screen_x + (C1 - C0) <= clip.right) {
        uint16_t *dst = s.buffer + static_cast<ptrdiff_t>(screen_y) * pitch + screen_x;
        half_fixed<FirstRow, C0, C1, Masked>(dst, pitch, diamond, mask,
                                             std::make_integer_sequence<int32_t, ISO_HALF_ROWS>{});
        return;
    }
    for (int32_t i = 0; i < ISO_HALF_ROWS; i++) {
        const int32_t row = FirstRow + i;
        const int32_t sy = screen_y + i;
        if (sy < clip.top || sy >= clip.bottom)
            continue;
        const int32_t first = iso_row_first_column(row);
        // Tile columns of this row inside both the kernel's window and the clip rectangle.
        const int32_t a = std::max({first, C0, clip.left - screen_x + C0});
        const int32_t b = std::min({first + iso_row_pixels(row), C1, clip.right - screen_x + C0});
        if (b <= a)
            continue;
        uint16_t *dst = s.buffer + static_cast<ptrdiff_t>(sy) * pitch + (screen_x + a - C0);
        copy_span<Masked>(dst, diamond + 2 * (iso_row_offset(row) + a - first), b - a, mask);
    }
}

template <int32_t C0, int32_t C1, bool Masked> MERVASK_ISO_INLINE void draw_diamond(const uint8_t *diamond, uint8_t half)
{
    const int32_t x = draw_state.x;
    const int32_t y = draw_state.y;
    const uint16_t mask = draw_state.colour_mask;
    if (half != CLIP_TOP)
        draw_half<0, C0, C1, Masked>(diamond, x, y, mask);
    if (half == CLIP_BOTTOM)
        return;
    // Cut at the top, the draw y sits on the clip top and the lower half is placed right there.
    draw_half<ISO_HALF_ROWS, C0, C1, Masked>(diamond, x, half == CLIP_TOP ? y : y + ISO_HALF_ROWS, mask);
}

// The whole diamond's rows are fixed-size copies the compiler makes of 16-byte moves. Wider moves (the
// compiler's 64-byte ones for the longer rows, or 32-byte ones with the row's end masked or overlapped)
// were measured slower here: the rows start at any even address, and the wider moves cross more cache
// lines.
void draw_whole(const uint8_t *pixels, uint8_t half)
{
    draw_diamond<0, ISO_TILE_WIDTH, false>(pixels, half);
}

} // namespace

void iso_tile_draw_inside(const uint8_t *pixels, uint16_t *dst)
{
    const ptrdiff_t pitch = draw_state.buffer_width;
    half_fixed<0, 0, ISO_TILE_WIDTH, false>(dst, pitch, pixels, 0,
                                            std::make_integer_sequence<int32_t, ISO_HALF_ROWS>{});
    half_fixed<ISO_HALF_ROWS, 0, ISO_TILE_WIDTH, false>(dst + ISO_HALF_ROWS * pitch, pitch, pixels, 0,
                                                        std::make_integer_sequence<int32_t, ISO_HALF_ROWS>{});
}

void iso_tile_state_inside(int32_t x, int32_t y)
{
    DrawState &s = draw_state;
    s.image_width = ISO_TILE_WIDTH;
    s.image_height = ISO_TILE_HEIGHT;
    s.x = x;
    s.y = y;
    s.clip_mode_horizontal = CLIP_NONE;
    s.first_column = 0;
    s.visible_width = ISO_TILE_WIDTH;
    s.source_skip = 0;
    s.destination_skip = 2 * (s.buffer_width - ISO_TILE_WIDTH);
    s.clip_mode_vertical = CLIP_NONE;
    s.first_row = 0;
    s.visible_rows = ISO_TILE_HEIGHT;
}

void iso_tile_draw(const uint8_t *pixels, uint8_t half)
{
    if (draw_state.colour_mask != 0)
        iso_tile_draw_masked(pixels, half);
    else
        draw_whole(pixels, half);
}

void iso_tile_draw_clip_left(const uint8_t *pixels, uint8_t half)
{
    if (draw_state.colour_mask != 0)
        iso_tile_draw_masked_clip_left(pixels, half);
    else
        draw_diamond<LEFT_CUT_FIRST_COLUMN, ISO_TILE_WIDTH, false>(pixels, half);
}

void iso_tile_draw_clip_right(const uint8_t *pixels, uint8_t half)
{
    if (draw_state.colour_mask != 0)
        iso_tile_draw_masked_clip_right(pixels, half);
    else
        draw_diamond<0, RIGHT_CUT_END_COLUMN, false>(pixels, half);
}

void iso_tile_draw_masked(const uint8_t *pixels, uint8_t half)
{
    draw_diamond<0, ISO_TILE_WIDTH, true>(pixels, half);
}

void iso_tile_draw_masked_clip_left(const uint8_t *pixels, uint8_t half)
{
    draw_diamond<LEFT_CUT_FIRST_COLUMN, ISO_TILE_WIDTH, true>(pixels, half);
}

void iso_tile_draw_masked_clip_right(const uint8_t *pixels, uint8_t half)
{
    draw_diamond<0, RIGHT_CUT_END_COLUMN, true>(pixels, half);
}

int32_t iso_footprint_draw(int32_t n)
{
    if (n < 2 || n > 6)
        return 0;
    const uint8_t *pixels = draw_state.pixels;
    const int32_t x = draw_state.x;
    const int32_t y = draw_state.y;
    DrawState &s = draw_state;
    const int32_t left = x - 30 * (n - 1);
    if (s.colour_mask == 0 && left >= s.clip.left && left + 60 * n - 2 <= s.clip.right && y >= s.clip.top &&
        y + 30 * n <= s.clip.bottom) {
        // Every tile lies wholly inside the clip: no clip step per tile, and the draw state is left as the
        // last tile's clip step leaves it.
        const uint8_t *diamond = pixels;
        for (int32_t r = 0; r <= 2 * n - 2; r++) {
            const int32_t m = std::min(r, 2 * n - 2 - r) + 1;
            uint16_t *dst = s.buffer + static_cast<ptrdiff_t>(y + 15 * r) * s.buffer_width + x - 30 * (m - 1);
            for (int32_t i = 0; i < m; i++, diamond += ISO_TILE_BYTES)
                iso_tile_draw_inside(diamond, dst + 60 * i);
        }
        iso_tile_state_inside(x, y + 30 * (n - 1));
        return ISO_TILE_WIDTH;
    }
    int32_t tile = 0;
    for (int32_t r = 0; r <= 2 * n - 2; r++) {
        const int32_t m = std::min(r, 2 * n - 2 - r) + 1;
        for (int32_t i = 0; i < m; i++, tile++) {
            draw_state.image_width = ISO_TILE_WIDTH;
            draw_state.image_height = ISO_TILE_HEIGHT;
            draw_state.x = x - 30 * (m - 1) + 60 * i;
            draw_state.y = y + 15 * r;
            clip_compute_horizontal();
            clip_compute_vertical();
            if (draw_state.clip_mode_horizontal == CLIP_HIDDEN ||
                draw_state.clip_mode_vertical == CLIP_HIDDEN)
                continue;
            const uint8_t *diamond = pixels + static_cast<ptrdiff_t>(ISO_TILE_BYTES) * tile;
            switch (draw_state.clip_mode_horizontal) {
            case CLIP_LEFT:
                iso_tile_draw_clip_left(diamond, draw_state.clip_mode_vertical);
                break;
            case CLIP_RIGHT:
                iso_tile_draw_clip_right(diamond, draw_state.clip_mode_vertical);
                break;
            default:
                iso_tile_draw(diamond, draw_state.clip_mode_vertical);
                break;
            }
        }
    }
    return ISO_TILE_WIDTH;
}
