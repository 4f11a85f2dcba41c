// 2-D primitives and the blit clip computation.
#include "gfx/primitives.h"

#include "gfx/draw_state.h"

#include <algorithm>
#include <cstdlib>

// Draws pixels, lines, rectangles and frames into the 16-bit back buffer of draw_state and keeps
// its clip rectangle. Lines and outlines go through pixel_plot_on_screen, which tests each pixel
// against the buffer, while the fills write to memory directly and rely on rect_clamp. The clip
// rectangle does not affect these; here it limits the ants frame alone. That frame starts from a
// shared base colour, which ants_colour_advance steps to animate it.
uint16_t ants_base_colour = COLOUR_BLACK;

namespace
{

int32_t ants_call_counter = 0;

// Black -> white -> red -> black.
uint16_t ants_colour_step(uint16_t colour)
{
    switch (colour) {
    case COLOUR_BLACK:
        return COLOUR_WHITE;
    case COLOUR_WHITE:
        return COLOUR_RED;
    default:
        return COLOUR_BLACK;
    }
}

// The clamp shared by the rectangles: a negative corner moves to 0 with the size unchanged, then the
// size is cut at the far screen edges. False when nothing of the rectangle is left on the screen.
bool rect_clamp(int32_t &x, int32_t &y, int32_t &w, int32_t &h)
{
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    // On a 640 wide buffer, x = 600 with w = 100 is cut to 40, and x = 700 gives -60, which the
    // final test rejects along with sizes that were not positive to begin with.
    if (x + w >= draw_state.buffer_width)
        w = draw_state.buffer_width - x;
    if (y + h >= draw_state.buffer_height)
        h = draw_state.buffer_height - y;
    return w > 0 && h > 0;
}

// The frames cut only a positive corner; a corner at or left of 0 moves to 0 and keeps its size.
bool frame_clamp(int32_t &x, int32_t &y, int32_t &w, int32_t &h)
{
    if (x > 0) {
        if (x + w >= draw_state.buffer_width)
            w = draw_state.buffer_width - x;
    } else {
        // The size is not cut here, so an overlong side runs past the edge and
        // pixel_plot_on_screen drops the excess. On a 640 wide buffer, x = 0 with w = 700 shows no
        // right edge, but x = 1 is cut to 639 and shows it in the last column.
        x = 0;
    }
    if (y > 0) {
        if (y + h >= draw_state.buffer_height)
            h = draw_state.buffer_height - y;
    } else {
        y = 0;
    }
    return w > 0 && h > 0;
}

void draw_frame(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t top_left, uint16_t bottom_right)
{
    if (!frame_clamp(x, y, w, h))
        return;
    // Order matters: the top-right corner takes the right edge's colour, the bottom-left the left's.
    draw_line(x, y, x + w - 1, y, top_left);
    draw_line(x + w - 1, y, x + w - 1, y + h - 1, bottom_right);
    draw_line(x, y + h - 1, x + w - 1, y + h - 1, bottom_right);
    draw_line(x, y, x, y + h - 1, top_left);
}

// Carries the colour pattern along one frame: runs of four pixels, so from black the path goes 0-3
// black, 4-7 white, 8-11 red, then black again.
struct AntsPath {
    uint16_t colour;
    int32_t pixel_counter;

    void visit(int32_t x, int32_t y)
    {
        if (clip_rect_contains(x, y)) {
            // The plot call takes no colour argument, so the colour is handed over through
            // draw_state first.
            draw_state.ants_colour = colour;
            pixel_plot_dash(x, y);
        }
        // The colour runs keep their place along the path whether or not the pixel was drawn.
        if (++pixel_counter == 4) {
            pixel_counter = 0;
            colour = ants_colour_step(colour);
        }
    }
};

} // namespace

void pixel_plot_on_screen(int32_t x, int32_t y, uint16_t colour)
{
    if (x < 0 || x >= draw_state.buffer_width || y < 0 || y >= draw_state.buffer_height)
        return;
    // Widened before multiplying so that the offset is computed in pointer width; the stride is in
    // pixels, not bytes.
    draw_state.buffer[static_cast<ptrdiff_t>(y) * draw_state.buffer_width + x] = colour;
}

void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour)
{
    int32_t dx = std::abs(x1 - x2);
    int32_t dy = std::abs(y1 - y2);
    // Swaps the ends if needed so that the longer axis counts upwards; equal deltas count as
    // x-major. The step signs then serve the shorter axis.
    bool first_is_start = dy > dx ? y1 <= y2 : x1 <= x2;
    int32_t start_x = first_is_start ? x1 : x2;
    int32_t start_y = first_is_start ? y1 : y2;
    int32_t end_x = first_is_start ? x2 : x1;
    int32_t end_y = first_is_start ? y2 : y1;
    int32_t step_x = end_x < start_x ? -1 : 1;
    int32_t step_y = end_y < start_y ? -1 : 1;

    if (x1 == x2) {
        for (int32_t y = start_y; y <= end_y; y++)
            pixel_plot_on_screen(x1, y, colour);
    } else if (y1 == y2) {
        for (int32_t x = start_x; x <= end_x; x++)
            pixel_plot_on_screen(x, y1, colour);
    } else if (dy > dx) {
        int32_t e = 2 * dx - dy;
        int32_t x = start_x;
        for (int32_t y = start_y; y <= end_y; y++) {
            pixel_plot_on_screen(x, y, colour);
            e += e < 0 ? 2 * dx : 2 * (dx - dy);
            dy--;
            if (e >= 1) {
                dx--;
                x += step_x;
            }
        }
    } else {
        // The loop bound is end_x, so shrinking dx and dy changes the slope but not the length.
        // From (0,0) to (4,2), e starts at 0 and goes -4, 0, 0, 2: y steps once, after x = 3, and
        // the last pixel is (4,1).
        int32_t e = 2 * dy - dx;
        int32_t y = start_y;
        for (int32_t x = start_x; x <= end_x; x++) {
            pixel_plot_on_screen(x, y, colour);
            e += e < 0 ? 2 * dy : 2 * (dy - dx);
            dx--;
            if (e >= 1) {
                dy--;
                y += step_y;
            }
        }
    }
}

void draw_rect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour)
{
    if (!rect_clamp(x, y, w, h))
        return;
    draw_line(x, y, x + w - 1, y, colour);
    draw_line(x, y + h - 1, x + w - 1, y + h - 1, colour);
    draw_line(x, y, x, y + h - 1, colour);
    draw_line(x + w - 1, y, x + w - 1, y + h - 1, colour);
}

void draw_frame_inset(int32_t x, int32_t y, int32_t w, int32_t h)
{
    draw_frame(x, y, w, h, COLOUR_GREY, COLOUR_WHITE);
}

void draw_frame_outset(int32_t x, int32_t y, int32_t w, int32_t h)
{
    draw_frame(x, y, w, h, COLOUR_WHITE, COLOUR_GREY);
}

void fill_rect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour)
{
    // There is no per-pixel test below, so the clamp is what keeps x to x + w - 1 inside each row
    // and the rows inside the buffer.
    if (w <= 0 || h <= 0 || !rect_clamp(x, y, w, h))
        return;
    for (int32_t row = y; row < y + h; row++)
        std::fill_n(draw_state.buffer + static_cast<ptrdiff_t>(row) * draw_state.buffer_width + x, w, colour);
}

void and_mask_rect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t mask)
{
    if (w <= 0 || h <= 0 || !rect_clamp(x, y, w, h))
        return;
    for (int32_t row = y; row < y + h; row++) {
        uint16_t *pixels = draw_state.buffer + static_cast<ptrdiff_t>(row) * draw_state.buffer_width + x;
        for (int32_t i = 0; i < w; i++)
            pixels[i] &= mask;
    }
}

void draw_ants_frame(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // One path serves all four sides, so runs carry over from side to side. With a black base and
    // w = 10, the top ends two pixels into a red run and the bottom side begins with the other
    // two.
    AntsPath path{ants_base_colour, 0};
    for (int32_t i = x; i <= x + w - 1; i++)
        path.visit(i, y);
    for (int32_t i = x; i <= x + w - 1; i++)
        path.visit(i, y + h - 1);
    for (int32_t i = y; i <= y + h - 1; i++)
        path.visit(x, i);
    for (int32_t i = y; i <= y + h - 1; i++)
        path.visit(x + w - 1, i);
}

void ants_colour_advance()
{
    // The base colour returns to its start after three steps, that is 60 calls.
    if (++ants_call_counter == 20) {
        ants_call_counter = 0;
        ants_base_colour = ants_colour_step(ants_base_colour);
    }
}

bool clip_rect_contains(int32_t x, int32_t y)
{
    const ClipRect &c = draw_state.clip;
    return x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
}

void clip_rect_reset()
{
    // Copies the buffer size as it is now, so a later change of size needs another call.
    draw_state.clip = ClipRect{0, 0, draw_state.buffer_width, draw_state.buffer_height};
}

void clip_rect_set(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    ClipRect &c = draw_state.clip;
    c.left = std::clamp(left, 0, draw_state.buffer_width);
    c.top = std::clamp(top, 0, draw_state.buffer_height);
    // Left and top must be set first, since they are the lower limits here. Reversed edges
    // collapse to an empty rectangle: left 300 with right 200 gives right = 300, which the blit
    // clip computation treats as hidden.
    c.right = std::clamp(right, c.left, draw_state.buffer_width);
    c.bottom = std::clamp(bottom, c.top, draw_state.buffer_height);
}
