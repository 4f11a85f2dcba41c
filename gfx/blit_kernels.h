// Blit kernels: copy raw, run-length packed (RLE) and tile pixels into the back buffer through draw_state.
//
// Every kernel reads its placement from draw_state as the clip step (clip_compute_horizontal, then
// clip_compute_vertical) left it: draw x/y, image size, first row/column, visible rows/width, skips.
// The caller never runs a kernel when either clip mode is CLIP_HIDDEN. Rows are cut by every kernel;
// columns only by the kernels named for the edge (clip_left, clip_right, clipped).
//
// RLE data, per row, no terminator: 0xFF k = k transparent pixels; n (1..16) followed by n little-endian
// 16-bit pixels = n opaque pixels. Runs of a row cover exactly the image width (see rle_validate).
// Source pointers are byte pointers and need no alignment.
#pragma once

#include <cstddef>
#include <cstdint>

// 1 when `bytes` of RLE data describe `height` rows of exactly `width` pixels each with literal runs of
// 1 to 16 pixels and no read past the end; 0 otherwise. Loaders run it once per image so the kernels
// never meet data they would overrun on.
int rle_validate(const uint8_t *data, size_t bytes, int32_t width, int32_t height);
// As rle_validate, and on success *rows_bytes holds the bytes the rows take. When literal is not null
// it gets each literal run (its pixels, its pixel count) as the walk reaches it, so that a loader checks
// and converts a picture in one pass; after a failure some runs may have been passed to it already.
using RleLiteralFn = void (*)(uint8_t *pixels, int32_t count);
int rle_validate_walk(uint8_t *data, size_t bytes, int32_t width, int32_t height, RleLiteralFn literal,
                      size_t *rows_bytes);
// The same walk with any callable for the literal runs, which the compiler can put in line.
template <class Literal>
int rle_validate_walk_with(uint8_t *data, size_t bytes, int32_t width, int32_t height, Literal &&literal,
                           size_t *rows_bytes)
{
    if (data == nullptr || width <= 0 || height <= 0)
        return 0;
    size_t at = 0;
    for (int32_t row = 0; row < height; row++) {
        int32_t col = 0;
        while (col < width) {
            if (at >= bytes)
                return 0;
            const uint8_t n = data[at];
            if (n == 0xFF) {
                if (bytes - at < 2)
                    return 0;
                col += data[at + 1];
                at += 2;
            } else {
                if (n == 0 || n > 16 || bytes - at < 1 + 2 * static_cast<size_t>(n))
                    return 0;
                literal(data + at + 1, static_cast<int32_t>(n));
                col += n;
                at += 1 + 2 * static_cast<size_t>(n);
            }
        }
        // A run crossing the row end would make the kernels write past the image's right edge.
        if (col != width)
            return 0;
    }
    if (rows_bytes)
        *rows_bytes = at;
    return 1;
}

// RLE kernels; `data` is the start of the image's RLE data.
void blit_rle(const uint8_t *data);
// Whether blit_rle copies runs with the processor's masked moves, where it has them; tests turn it off to
// compare with the plain copies.
extern bool blit_masked_moves;
// Whether pictures drawn from their decoded rows (rle_rows.h) are blended into the buffer with 256-bit
// moves where the processor has them but not the masked moves above; tests turn it off as well.
extern bool blit_blend_moves;
// What the processor has, which is what the two switches start as.
bool blit_cpu_masked_moves();
bool blit_cpu_blend_moves();
void blit_rle_clip_left(const uint8_t *data);
void blit_rle_clip_right(const uint8_t *data);

// Mirrored: source pixel k of a row lands at column x0 + w - k (x0 = the image's own left edge, w its
// width), i.e. on columns x0 + 1 .. x0 + w. Only pixels inside the clip rectangle are written.
void blit_rle_mirror(const uint8_t *data);
void blit_rle_mirror_clip_left(const uint8_t *data);
void blit_rle_mirror_clip_right(const uint8_t *data);

// Mask passes: under each opaque pixel the back-buffer pixel is ANDed with `mask`.
void blit_rle_mask(const uint8_t *data, uint16_t mask);
void blit_rle_mask_clip_left(const uint8_t *data, uint16_t mask);
void blit_rle_mask_clip_right(const uint8_t *data, uint16_t mask);
// The mask passes that match the mirrored kernels pixel for pixel.
void blit_rle_mirror_mask(const uint8_t *data, uint16_t mask);
void blit_rle_mirror_mask_clip_left(const uint8_t *data, uint16_t mask);
void blit_rle_mirror_mask_clip_right(const uint8_t *data, uint16_t mask);

// Solid-colour shapes (font glyphs): draw_state.text_colour under each opaque pixel.
void blit_rle_fill(const uint8_t *data);
void blit_rle_fill_clip_left(const uint8_t *data);
void blit_rle_fill_clip_right(const uint8_t *data);

// Raw kernels; `first_visible` = image pixels + 2 x (image width x first row + first column) bytes.
// Keyed kernels skip PIXEL_TRANSPARENT_KEY.
void blit_raw_keyed(const uint8_t *first_visible);         // whole rows of image width pixels
void blit_raw_keyed_clipped(const uint8_t *first_visible); // visible width pixels per row
void blit_raw_mirror(const uint8_t *first_visible);
void blit_raw_mirror_clipped(const uint8_t *first_visible);
void blit_raw_mask(const uint8_t *first_visible, uint16_t mask);
void blit_raw_mask_clipped(const uint8_t *first_visible, uint16_t mask);
void blit_raw_mirror_mask(const uint8_t *first_visible, uint16_t mask);
void blit_raw_mirror_mask_clipped(const uint8_t *first_visible, uint16_t mask);

// Opaque copy (the key is copied too) of visible rows x visible width pixels; after each row the source
// moves on by the source skip and the destination by the destination skip. At least one row.
void blit_copy(const uint8_t *source);

// Whole opaque tiles (rows of 32, 48 or 64 bytes back to back) at the draw position, unclipped: only for
// tiles wholly inside the clip rectangle.
void blit_tile_16(const uint8_t *source);
void blit_tile_24(const uint8_t *source);
void blit_tile_32(const uint8_t *source);

// Block save/restore between the back buffer at the draw position and memory: image height rows of
// image width x 4 pixels (the width counts groups of 4 pixels); after each row both pointers move on by
// the row plus their skip bytes. At least one row.
void blit_buffer_to_screen(const uint8_t *source, int32_t screen_row_skip, int32_t buffer_row_skip);
void blit_screen_to_buffer(uint8_t *destination, int32_t screen_row_skip, int32_t buffer_row_skip);
