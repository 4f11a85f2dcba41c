// The shared scratch buffer taken at start-up: image loading, the model files and save compression use
// it one at a time.
#pragma once

#include <cstdint>

// Start-up takes max(2 x screen width x screen height, this) bytes.
constexpr int32_t SCRATCH_BUFFER_MIN_SIZE = 1200000;

// nullptr until start-up has taken it; scratch_buffer_size bytes.
extern uint8_t *scratch_buffer;
extern int32_t scratch_buffer_size;

// (Re)allocates max(2 x width x height, SCRATCH_BUFFER_MIN_SIZE) bytes, zero-filled; false when out of
// memory (the buffer is then null).
bool scratch_buffer_allocate(int32_t width, int32_t height);
void scratch_buffer_free();
// The shell hands the buffer to the image drawing (image_scratch_set) after each allocation.
