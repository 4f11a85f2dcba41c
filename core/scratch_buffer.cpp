// The shared scratch buffer, sized for the display.
#include "core/scratch_buffer.h"

#include <cstdlib>

// Keeps one zero-filled heap block behind a global pointer and size; each allocation frees the old
// block first, so a pointer kept from before it no longer points at live memory.
uint8_t *scratch_buffer;
int32_t scratch_buffer_size;

bool scratch_buffer_allocate(int32_t width, int32_t height)
{
    scratch_buffer_free();
    // Widened to 64 bits before multiplying; 640 x 480 gives 614400, which the minimum then raises
    // to 1200000.
    int64_t size = 2 * static_cast<int64_t>(width) * height;
    if (size < SCRATCH_BUFFER_MIN_SIZE)
        size = SCRATCH_BUFFER_MIN_SIZE;
    scratch_buffer = static_cast<uint8_t *>(std::calloc(static_cast<size_t>(size), 1));
    if (!scratch_buffer)
        return false;
    scratch_buffer_size = static_cast<int32_t>(size);
    return true;
}

void scratch_buffer_free()
{
    std::free(scratch_buffer);
    scratch_buffer = nullptr;
    scratch_buffer_size = 0;
}
