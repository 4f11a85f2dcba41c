// The shared scratch buffer: image loading, the model files and save compression read into it.
#pragma once

#include <cstdint>

constexpr int32_t SCRATCH_BUFFER_MIN_SIZE = 1200000;

extern uint8_t *scratch_buffer;
extern int32_t scratch_buffer_size;

// (Re)allocates max(2 x width x height, 1,200,000) bytes, zero-filled; false when out of memory (the
// buffer is then null).
bool scratch_buffer_allocate(int32_t width, int32_t height);
void scratch_buffer_free();
