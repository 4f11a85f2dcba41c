// Packs raw 16-bit pixels into the RLE format the blit kernels draw (for writers of sprite data).
#pragma once

#include "gfx/draw_state.h"

#include <cstdint>
#include <vector>

// Appends `height` rows of `width` pixels to `out`: pixels equal to `key` become transparent runs
// (0xFF, k with k <= 255), the others literal runs of at most 16 pixels. Returns the bytes appended.
size_t rle_encode(const uint16_t *pixels, int32_t width, int32_t height, std::vector<uint8_t> &out,
                  uint16_t key = PIXEL_TRANSPARENT_KEY);
