// Isometric diamond kernels (58 x 30 ground tiles) and the footprint drawer for buildings of 2x2 to 6x6.
//
// A diamond is 900 raw pixels (1800 bytes, no key), row by row: row r < 15 holds 2 + 4r pixels starting
// at tile column 28 - 2r; row r >= 15 holds 2 + 4(29 - r) pixels starting at column 2(r - 15).
#pragma once

#include <cstdint>

inline constexpr int32_t ISO_TILE_WIDTH = 58;
inline constexpr int32_t ISO_TILE_HEIGHT = 30;
inline constexpr int32_t ISO_HALF_ROWS = 15;
inline constexpr int32_t ISO_TILE_PIXELS = 900;
inline constexpr int32_t ISO_TILE_BYTES = 1800;

constexpr int32_t iso_row_first_column(int32_t row)
{
    return row < ISO_HALF_ROWS ? 28 - 2 * row : 2 * (row - ISO_HALF_ROWS);
}
constexpr int32_t iso_row_pixels(int32_t row)
{
    return row < ISO_HALF_ROWS ? 2 + 4 * row : 2 + 4 * (29 - row);
}
// Pixel index of the row's first pixel within the diamond's data.
constexpr int32_t iso_row_offset(int32_t row)
{
    return row <= ISO_HALF_ROWS ? 2 * row * row : ISO_TILE_PIXELS - 2 * (30 - row) * (30 - row);
}

// Image width of an n x n footprint image (n = 2..6): 118, 178, 238, 298, 358.
constexpr int32_t iso_footprint_width(int32_t n)
{
    return 60 * n - 2;
}

// `half` is the vertical clip mode of draw_state: CLIP_TOP (3) draws only the lower half, placed at the
// draw y; CLIP_BOTTOM (4) only the upper half; anything else both. With a non-zero draw_state.colour_mask
// the unmasked kernels hand over to their masked twins.
//
// Whole diamond with its top-left at the draw position.
void iso_tile_draw(const uint8_t *pixels, uint8_t half);
// The whole unmasked diamond with its top-left pixel at dst in the back buffer, nothing tested: the caller
// has made sure it lies wholly inside the clip rectangle. draw_state is neither read (but for the
// buffer's width) nor written.
void iso_tile_draw_inside(const uint8_t *pixels, uint16_t *dst);
// Leaves draw_state's placement and clip fields as the clip step leaves them for a whole 58 x 30 tile at
// (x, y) lying inside the clip rectangle.
void iso_tile_state_inside(int32_t x, int32_t y);
// Cut at the left: tile columns 30..57 of rows 1..28, column 30 landing on the draw x (the clip left).
void iso_tile_draw_clip_left(const uint8_t *pixels, uint8_t half);
// Cut at the right: tile columns 0..27 of rows 1..28 at the unmoved draw x.
void iso_tile_draw_clip_right(const uint8_t *pixels, uint8_t half);
// Same pixels, each written as source AND draw_state.colour_mask.
void iso_tile_draw_masked(const uint8_t *pixels, uint8_t half);
void iso_tile_draw_masked_clip_left(const uint8_t *pixels, uint8_t half);
void iso_tile_draw_masked_clip_right(const uint8_t *pixels, uint8_t half);

// Draws the n x n diamonds at draw_state.pixels (1800 x n x n bytes in drawing order) with the top tile
// at the draw position, each tile clipped on its own. Returns 58; 0 (nothing drawn) when n is not 2..6.
// Leaves draw_state with the last tile's position and clip results.
int32_t iso_footprint_draw(int32_t n);
