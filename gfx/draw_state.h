// The shared draw state every image and text draw passes through, plus memory and single-pixel helpers.
#pragma once

#include <cstddef>
#include <cstdint>

// Raw images never draw this pixel value; it is stored unconverted in both pixel formats.
inline constexpr uint16_t PIXEL_TRANSPARENT_KEY = 0xF81F;

// Horizontal clip modes use 0, 1, 2, 5; vertical ones 0, 3, 4, 5.
enum ClipMode : uint8_t {
    CLIP_NONE = 0,
    CLIP_LEFT = 1,
    CLIP_RIGHT = 2,
    CLIP_TOP = 3,
    CLIP_BOTTOM = 4,
    CLIP_HIDDEN = 5,
};

// Right and bottom are exclusive. Kept inside the back buffer by clip_rect_set and clip_rect_reset.
struct ClipRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct DrawState {
    // Target: the program's 16-bit back buffer, width x height pixels, pitch = width x 2 bytes.
    uint16_t *buffer;
    int32_t buffer_width;
    int32_t buffer_height;

    // Screen position of the visible part's top-left pixel (moved to the clip edge when cut there).
    int32_t x;
    int32_t y;
    int16_t image_width;
    int16_t image_height;
    int32_t visible_width;
    int32_t visible_rows;
    int32_t first_column;     // columns cut at the left
    int32_t first_row;        // rows cut at the top
    int32_t source_skip;      // bytes: (image width - visible width) x 2
    int32_t destination_skip; // bytes: (buffer width - visible width) x 2
    uint8_t clip_mode_horizontal;
    uint8_t clip_mode_vertical;
    ClipRect clip;

    uint16_t colour_mask; // 0 = none; otherwise drawn pixels end up ANDed with it
    uint16_t text_colour; // colour of solid-colour RLE shapes (font glyphs)
    uint8_t image_type;
    const uint8_t *pixels; // the image being drawn (byte pointer: archive data need not be aligned)
    uint16_t ants_colour;  // running colour of the selection frame, written by pixel_plot_dash
};

extern DrawState draw_state;

// Points the draw state at a back buffer and resets the clip rectangle to the whole of it.
void draw_state_set_buffer(uint16_t *pixels, int32_t width, int32_t height);

// Memory helpers; counts in bytes, buffers must not overlap, nothing is checked.
void mem_copy_small(const void *source, void *destination, size_t count);
void mem_copy_blocks(const void *source, void *destination, size_t count);
void mem_fill(void *buffer, size_t count, uint8_t value);
void mem_and(void *buffer, size_t count, uint8_t mask);

// Single pixels in back-buffer coordinates. No clipping: the caller keeps (x, y) inside the buffer.
void pixel_set(int32_t x, int32_t y, uint16_t value);
void pixel_and(int32_t x, int32_t y, uint16_t mask);
void pixel_or(int32_t x, int32_t y, uint16_t bits);
uint16_t pixel_read_masked(int32_t x, int32_t y, uint16_t mask);

// Writes draw_state.ants_colour when 0 <= x < width and 0 <= y < height - 32 (the bottom 32 rows are
// never touched); elsewhere nothing.
void pixel_plot_dash(int32_t x, int32_t y);

// Two pixels (4 bytes) at the draw position, unclipped.
void pixel_pair_copy(const uint8_t *source);
void pixel_pair_store(uint32_t value);
