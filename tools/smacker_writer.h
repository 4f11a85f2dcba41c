// A small Smacker (".smk", version 2) writer: 8-bit paletted frames coded as 4 x 4 blocks (unchanged,
// one colour, two colours or full), balanced code trees, and one uncompressed 16-bit stereo sound track.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct SmackerMovie {
    int32_t width = 0;  // a multiple of 4
    int32_t height = 0; // a multiple of 4
    int32_t frame_ms = 100;
    // 256 colours, 6 bits a component (0..63), r g b.
    std::array<uint8_t, 768> palette{};
    // Each frame width x height palette indices, top row first.
    std::vector<std::vector<uint8_t>> frames;
    // Interleaved stereo at sound_rate; split evenly over the frames. Empty for no sound track.
    std::vector<int16_t> sound;
    int32_t sound_rate = 22050;
};

// The whole file; empty when the movie is not writable (size not a multiple of 4, no frames, a frame of
// the wrong size).
std::vector<uint8_t> smacker_encode(const SmackerMovie &movie);

// The 8-bit component a 6-bit palette value shows as.
uint8_t smacker_palette_level(uint8_t six_bits);
