// Integer helpers for percentages and divisions shared by the whole program (signed 32-bit results).
#pragma once

#include <cstdint>

// a * b / 100, truncating towards zero.
int32_t calc_percent_of(int32_t a, int32_t b);
// a * 100 / b, truncating towards zero; 0 when b is 0.
int32_t calc_percentage(int32_t a, int32_t b);
// a / b truncated, plus 1 when a % b is not 0; 0 when b is 0. The ceiling of a / b for a >= 0, b > 0.
int32_t calc_div_round_up(int32_t a, int32_t b);
// The value clamped into the signed 32-bit range: sums and products of values read from files are
// computed in 64 bits and stored through this.
int32_t calc_saturate_i32(int64_t value);
