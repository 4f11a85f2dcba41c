// Sprite rows: an RLE picture decoded once into a form whose rows draw independently of each other.
//
// The RLE walk has to read every run's length before it finds the next run, so a row of many short runs
// costs a chain of dependent loads however fast each run is copied. Here every row is one stretch from
// its first to its last opaque pixel, cut into blocks of 32 pixels, each with a bit mask of its opaque
// pixels. A block is drawn by one masked store (of 16 pixels for a last block that holds no more), or by
// the copies of its opaque stretches where the processor has no masked moves. Where it has blended
// moves, the picture's key marks what is not drawn: the transparent pixels of a row hold it and the row is
// filled with it up to a whole number of 16 pixels, so that 16 pixels are blended with the buffer by one
// compare against the key and no mask is expanded. The pixels drawn are exactly those the RLE kernels draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int32_t RLE_ROWS_BLOCK = 32; // pixels per block
inline constexpr int32_t RLE_ROWS_KEYED = 16; // a row's pixels are filled with the key to a multiple of this

struct RleRowsLine {
    uint32_t at;     // byte offset in RleRows::block of the row's block masks, its pixels following them
    uint16_t column; // image column of the row's first opaque pixel
    uint16_t width;  // up to and with the row's last opaque pixel; 0 for a row with none
};
static_assert(sizeof(RleRowsLine) == 8);

// `block` holds the rows' RleRowsLine records, then per row one 32-bit mask per block (one zero mask for
// a row without opaque pixels) and the row's `width` pixels, the key under transparent ones, filled with
// the key to a multiple of RLE_ROWS_KEYED pixels; then two blocks of padding. One allocation, so that a
// picture's rows and pixels lie together.
struct RleRows {
    int32_t width = 0;
    int32_t height = 0;
    int32_t first_column = 0; // the leftmost first opaque pixel of all rows
    int32_t end_column = 0;   // one past the rightmost last opaque pixel of all rows
    int32_t widest = 0;       // the largest row width
    uint16_t key = 0;         // the value of the rows' transparent pixels, which no opaque pixel has
    bool keyed = false;       // false for a picture whose opaque pixels take every value: no key
    std::vector<uint8_t> block;
};

// Decodes `height` rows of `width` pixels of RLE data (the layout of blit_kernels.h) within `bytes`;
// false, with `out` emptied, for data the RLE kernels would refuse (see rle_validate) or a width above
// 65,535.
bool rle_rows_build(const uint8_t *data, size_t bytes, int32_t width, int32_t height, RleRows &out);

// Draws the picture's visible rows as the RLE kernels place them, from draw_state after the clip step:
// rows first_row .. first_row + visible_rows - 1 on screen rows from the draw y; image columns [lo, hi)
// only, image column c landing on screen column x0 + c. The caller keeps that window inside the clip
// rectangle (the clip modes' windows: unclipped [0, width) at the draw x; cut at the left
// [first_column, first_column + visible_width) at draw x - first_column; cut at the right
// [0, visible_width) at the draw x).
void blit_rle_rows(const RleRows &rows, int32_t x0, int32_t lo, int32_t hi);
// The same through the draw state's clip mode (not CLIP_HIDDEN).
void blit_rle_rows_clipped(const RleRows &rows);
