// The pyramid family: part chains, temple complexes and their progress.
#pragma once

#include <cstdint>

constexpr int32_t PYRAMID_TRACE_FIND_MISSING = 3;

// Walks the temple complex of the pyramid at (x, y) in the given mode; mode 3 looks for the next missing
// piece and leaves a non-zero pyramid_complex_trace_result when one is missing.
void pyramid_complex_trace(int32_t x, int32_t y, int32_t mode, int32_t arg);
extern int32_t pyramid_complex_trace_result;

// Kind 1..5 of the pyramid-family monument being placed (by material: 1 and 4 stone and special stone, 2
// bricks and special stone, 3 stone only, 5 bricks only); 0 when the placement is no pyramid.
int32_t pyramid_placement_kind();
