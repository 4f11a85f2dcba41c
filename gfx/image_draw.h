// Image drawing by global image id: mirrored images, external images and full-screen pictures read on
// demand, kernel choice by type, RLE flag, mirroring and clip result, colour mask passes, building tops.
#pragma once

#include <cstdint>

// The id and position of the latest image_draw or image_draw_mirrored call (the construction preview
// records what it drew from them).
struct ImageLastDraw {
    int32_t id;
    int32_t x;
    int32_t y;
};
extern ImageLastDraw image_last_draw;

// The part of a large picture shown on screen. A full-screen picture sets it to the back buffer's size
// centred in 1024 x 768; the empire map screens set it to their scroll window.
struct PictureWindow {
    int32_t width;
    int32_t height;
    int32_t left;
    int32_t top;
};
extern PictureWindow picture_window;

// The buffer holding the last external image read: the scratch buffer, or null.
extern const uint8_t *external_image_buffer;

// The shared scratch buffer (at least 1,200,000 bytes and 2 x width x height of the back buffer),
// handed over by its owner at start-up and after every reallocation; external images are read into it.
void image_scratch_set(uint8_t *buffer, int32_t size);

// The current screen id as the frame driver last set it; the empire map picture (first image of group
// 588) is drawn as a window copy only on screens 20 and 21.
extern int32_t image_draw_screen;
// True on those two screens.
inline bool image_draw_on_empire_screen()
{
    return image_draw_screen == 20 || image_draw_screen == 21;
}

// Whether unmirrored RLE pictures of the archives (and the tops of isometric ones) are drawn from their
// decoded rows (rle_rows.h), built at their first draw; tests turn it off to compare with the RLE kernels.
extern bool image_decoded_rows;

// Results: 0 when nothing was drawn; 58 for an isometric footprint; the back buffer's width for a
// full-screen picture; the window width for the empire map picture; the image width for other external
// images; else the visible width after clipping.
int32_t image_draw(int32_t id, int32_t x, int32_t y);
// As image_draw, but the record's own pixels are drawn, always mirrored (covering x + 1 .. x + width).
int32_t image_draw_mirrored(int32_t id, int32_t x, int32_t y);
// Draws the RLE top part of an isometric building image; (x, y) is the footprint's top tile as for
// image_draw. 1 when the image has a top part (drawn or clipped away), else 0.
// Whether the image has an upper part that image_draw_top may draw (an isometric image with its top,
// usable, with pixels); when not, image_draw_top draws nothing and touches nothing.
bool image_has_top(int32_t id);
int32_t image_draw_top(int32_t id, int32_t x, int32_t y);
// ANDs the back-buffer pixels under the image's opaque pixels with mask; the visible width, 0 when
// nothing was tinted. Isometric images are not tinted this way (their diamonds draw masked themselves).
int32_t image_draw_mask(int32_t id, int32_t x, int32_t y, uint16_t mask);
// Copies the image's first two pixels to (x, y) (minimap marks); nothing when they would not lie wholly
// on the back buffer.
void image_draw_pixel_pair(int32_t id, int32_t x, int32_t y);
// Reads rows x bytes_per_row bytes of "data\" + name (extension "555") from the byte offset, skipping
// the rest of each row of the picture (draw_state's image width x 2 bytes a row), into buffer, which
// holds capacity bytes. Converts what was read to the display format; returns the bytes read, 0 when the
// window does not fit the buffer or the file cannot be opened.
int32_t picture_read_window(const char *name, uint8_t *buffer, int32_t capacity, int32_t bytes_per_row,
                            int32_t rows, int32_t offset);
