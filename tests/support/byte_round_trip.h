// Byte round trip of a global record or array, as a chunk write and read do it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

// `n` bytes of a seeded pseudo-random pattern, the same for the same seed, to stand in for a saved chunk.
inline std::vector<uint8_t> pattern_bytes(size_t n, unsigned seed)
{
    std::vector<uint8_t> bytes(n);
    uint32_t v = seed;
    for (auto &b : bytes) {
        v = v * 1103515245u + 12345u;
        b = static_cast<uint8_t>(v >> 16);
    }
    return bytes;
}

// Fills `bytes` bytes from the start of the object with a pattern, copies them out, clears the object,
// copies them back and compares every byte; then puts back what the object held before. `bytes` is the
// length a file holds for the object, so a record or array that drifted from it fails here first.
template <typename T> void expect_byte_round_trip(T &object, size_t bytes)
{
    ASSERT_EQ(bytes, sizeof(object));
    auto *raw = reinterpret_cast<unsigned char *>(&object);
    std::vector<unsigned char> original(raw, raw + bytes);
    std::vector<unsigned char> pattern(bytes);
    for (size_t i = 0; i < bytes; i++)
        pattern[i] = static_cast<unsigned char>((i * 131 + i / 251 + 7) & 0xff);

    std::memcpy(raw, pattern.data(), bytes);
    std::vector<unsigned char> saved(bytes);
    std::memcpy(saved.data(), raw, bytes);
    std::memset(raw, 0, bytes);
    std::memcpy(raw, saved.data(), bytes);
    EXPECT_EQ(std::memcmp(raw, pattern.data(), bytes), 0);

    std::memcpy(raw, original.data(), bytes);
}

// Ids that a getter must answer with its inert record, given the array's size.
inline std::vector<int> ids_out_of_range(int size)
{
    return {-1, size, size + 1, -2147483647 - 1, 2147483647};
}
