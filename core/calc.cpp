// Integer helpers for percentages and divisions. Products are formed in 64 bits so a caller that strays
// outside the 32-bit range gets a wrapped value, never undefined behaviour.
#include "core/calc.h"

int32_t calc_percent_of(int32_t a, int32_t b)
{
    return static_cast<int32_t>(int64_t(a) * b / 100);
}

int32_t calc_percentage(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    return static_cast<int32_t>(int64_t(a) * 100 / b);
}

int32_t calc_div_round_up(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    int64_t q = int64_t(a) / b;
    if (int64_t(a) % b != 0)
        q++;
    return static_cast<int32_t>(q);
}

int32_t calc_saturate_i32(int64_t value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
