// 2-D primitives (pixels, lines, rectangles, 3-D frames, darkening, selection frame) and the blit clip
// computation that sets the kernels' clip modes in draw_state.
#pragma once

#include "gfx/draw_state.h"

#include <algorithm>
#include <cstdint>

inline constexpr uint16_t COLOUR_WHITE = 0xFFFF;
inline constexpr uint16_t COLOUR_GREY = 0x8410;
inline constexpr uint16_t COLOUR_RED = 0xF800;
inline constexpr uint16_t COLOUR_BLACK = 0x0000;

// Base colour of the selection (ants) frame: 0, 0xFFFF or 0xF800; stepped by ants_colour_advance.
extern uint16_t ants_base_colour;

// Writes one pixel when it lies on the back buffer (not tested against the clip rectangle).
void pixel_plot_on_screen(int32_t x, int32_t y, uint16_t colour);
// One-pixel line through pixel_plot_on_screen, both end points included; the major coordinate runs from
// start to end, the minor one may stop short of the end point (the deltas shrink as the line goes).
void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour);
// Outline; a negative x or y moves the rectangle to 0 (size unchanged), the size is cut at the far edges.
void draw_rect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour);
// 3-D frames: inset = top/left grey, right/bottom white; outset the reverse.
void draw_frame_inset(int32_t x, int32_t y, int32_t w, int32_t h);
void draw_frame_outset(int32_t x, int32_t y, int32_t w, int32_t h);
void fill_rect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour);
// ANDs every pixel of the rectangle with the mask (darkening).
void and_mask_rect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t mask);
// Animated black/white/red selection frame; only pixels inside the clip rectangle are drawn.
void draw_ants_frame(int32_t x, int32_t y, int32_t w, int32_t h);
// Once per draw of a screen showing an ants frame: every 20 calls the base colour steps.
void ants_colour_advance();

// True when left <= x <= right and top <= y <= bottom (right and bottom count as inside).
bool clip_rect_contains(int32_t x, int32_t y);
// The blit clip computation; always horizontal then vertical, after the draw position and image size
// are set and before a kernel runs. In line: every picture drawn passes through both.
inline void clip_compute_horizontal()
{
    DrawState &s = draw_state;
    const int32_t w = s.image_width;
    const int32_t left = s.clip.left;
    const int32_t right = s.clip.right;
    s.clip_mode_horizontal = CLIP_NONE;
    s.first_column = 0;
    s.visible_width = w;
    if (w <= 0) {
        s.clip_mode_horizontal = CLIP_HIDDEN;
        s.visible_width = 0;
    } else if (s.x < left) {
        if (s.x + w <= left) {
            s.clip_mode_horizontal = CLIP_HIDDEN;
            s.visible_width = 0;
        } else {
            s.clip_mode_horizontal = CLIP_LEFT;
            s.first_column = left - s.x;
            s.x = left;
            s.visible_width = std::min(w - s.first_column, right - left);
        }
    } else if (s.x > right - w) {
        if (s.x >= right) {
            s.clip_mode_horizontal = CLIP_HIDDEN;
            s.visible_width = 0;
        } else {
            s.clip_mode_horizontal = CLIP_RIGHT;
            s.visible_width = right - s.x;
        }
    }
    // An empty clip rectangle leaves nothing to draw; no kernel may run on a zero width.
    if (s.visible_width <= 0) {
        s.clip_mode_horizontal = CLIP_HIDDEN;
        s.visible_width = 0;
    }
    s.source_skip = 2 * (w - s.visible_width);
    s.destination_skip = 2 * (s.buffer_width - s.visible_width);
}

inline void clip_compute_vertical()
{
    DrawState &s = draw_state;
    const int32_t h = s.image_height;
    const int32_t top = s.clip.top;
    const int32_t bottom = s.clip.bottom;
    s.clip_mode_vertical = CLIP_NONE;
    s.first_row = 0;
    if (h <= 0) {
        s.clip_mode_vertical = CLIP_HIDDEN;
        s.visible_rows = 0;
    } else if (s.y < top) {
        if (s.y + h <= top) {
            s.clip_mode_vertical = CLIP_HIDDEN;
            s.visible_rows = 0;
        } else {
            // Taller than the clip window: cut at both ends.
            s.clip_mode_vertical = CLIP_TOP;
            s.first_row = top - s.y;
            s.visible_rows = std::min(h, bottom - s.y) - s.first_row;
            s.y = top;
        }
    } else if (s.y <= bottom - h) {
        s.visible_rows = h;
    } else if (s.y >= bottom) {
        s.clip_mode_vertical = CLIP_HIDDEN;
        s.visible_rows = 0;
    } else {
        s.clip_mode_vertical = CLIP_BOTTOM;
        s.visible_rows = bottom - s.y;
    }
    if (s.visible_rows <= 0) {
        s.clip_mode_vertical = CLIP_HIDDEN;
        s.visible_rows = 0;
    }
    if (s.clip_mode_horizontal == CLIP_HIDDEN)
        s.clip_mode_vertical = CLIP_HIDDEN;
}

// Clip rectangle = the whole back buffer.
void clip_rect_reset();
// Sets the clip rectangle (right and bottom exclusive), cut to the back buffer.
void clip_rect_set(int32_t left, int32_t top, int32_t right, int32_t bottom);
