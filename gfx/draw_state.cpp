// The shared draw state, memory helpers and single-pixel helpers.
#include "gfx/draw_state.h"

#include <cassert>
#include <cstring>

// Holds the one global record that image and text drawing share, with byte-wise memory helpers and
// pixel helpers that work on its buffer. The state starts zeroed, so a buffer must be set before
// anything is drawn. Bounds are asserted in most pixel helpers, which means nothing is checked
// when NDEBUG is defined; pixel_plot_dash tests its own range instead. The pair helpers take their
// position from the state, not from arguments.
DrawState draw_state = {};

// Keeps only the pointer, so the pixels must outlive their use here. A clip rectangle set earlier
// is lost.
void draw_state_set_buffer(uint16_t *pixels, int32_t width, int32_t height)
{
    draw_state.buffer = pixels;
    draw_state.buffer_width = width;
    draw_state.buffer_height = height;
    draw_state.clip = ClipRect{0, 0, width, height};
}

void mem_copy_small(const void *source, void *destination, size_t count)
{
    std::memcpy(destination, source, count);
}

void mem_copy_blocks(const void *source, void *destination, size_t count)
{
    std::memcpy(destination, source, count);
}

void mem_fill(void *buffer, size_t count, uint8_t value)
{
    std::memset(buffer, value, count);
}

void mem_and(void *buffer, size_t count, uint8_t mask)
{
    auto *bytes = static_cast<uint8_t *>(buffer);
    for (size_t i = 0; i < count; i++)
        bytes[i] &= mask;
}

namespace
{

uint16_t *pixel_at(int32_t x, int32_t y)
{
    assert(x >= 0 && x < draw_state.buffer_width && y >= 0 && y < draw_state.buffer_height);
    // Rows are packed without padding: in a buffer 800 wide, (5, 2) is pixel 2 * 800 + 5 = 1605.
    return draw_state.buffer + static_cast<ptrdiff_t>(y) * draw_state.buffer_width + x;
}

} // namespace

void pixel_set(int32_t x, int32_t y, uint16_t value)
{
    *pixel_at(x, y) = value;
}

void pixel_and(int32_t x, int32_t y, uint16_t mask)
{
    *pixel_at(x, y) &= mask;
}

void pixel_or(int32_t x, int32_t y, uint16_t bits)
{
    *pixel_at(x, y) |= bits;
}

uint16_t pixel_read_masked(int32_t x, int32_t y, uint16_t mask)
{
    return static_cast<uint16_t>(*pixel_at(x, y) & mask);
}

void pixel_plot_dash(int32_t x, int32_t y)
{
    // In a buffer 600 rows high the last row written is 567.
    if (x < 0 || x >= draw_state.buffer_width || y < 0 || y >= draw_state.buffer_height - 32)
        return;
    *pixel_at(x, y) = draw_state.ants_colour;
}

void pixel_pair_copy(const uint8_t *source)
{
    // The pair may run past the row end into the next row, never past the buffer.
    assert(static_cast<int64_t>(draw_state.y) * draw_state.buffer_width + draw_state.x + 2 <=
           static_cast<int64_t>(draw_state.buffer_width) * draw_state.buffer_height);
    // Copied as bytes because the source need not be aligned for 16-bit reads.
    std::memcpy(pixel_at(draw_state.x, draw_state.y), source, 4);
}

void pixel_pair_store(uint32_t value)
{
    assert(static_cast<int64_t>(draw_state.y) * draw_state.buffer_width + draw_state.x + 2 <=
           static_cast<int64_t>(draw_state.buffer_width) * draw_state.buffer_height);
    // The value lands in the machine's byte order: on a little-endian processor its low half
    // becomes the left pixel.
    std::memcpy(pixel_at(draw_state.x, draw_state.y), &value, 4);
}
