// The integer percentage and division helpers.
#include "core/calc.h"

#include <gtest/gtest.h>

namespace
{

// Runs one table of arguments and expected results through three int32_t helpers by function
// pointer, pinning truncation, zero divisors and 32-bit wrap-around.
TEST(Calc, Table)
{
    struct Case {
        int32_t (*fn)(int32_t, int32_t);
        const char *name;
        int32_t a, b, expected;
    };
    // -7 * 50 / 100 is -3.5 and truncates to -3. 30000000 * 100 is 3000000000, which wraps to
    // -1294967296. For -7 and 2, the expected -2 is one above the truncated quotient -3.
    const Case cases[] = {
        {calc_percent_of, "percent_of", 200, 50, 100},
        {calc_percent_of, "percent_of", -7, 50, -3},
        {calc_percent_of, "percent_of", 7, -50, -3},
        {calc_percent_of, "percent_of", 99, 1, 0},
        {calc_percentage, "percentage", 5, 0, 0},
        {calc_percentage, "percentage", 1, 3, 33},
        {calc_percentage, "percentage", -1, 3, -33},
        {calc_percentage, "percentage", 3, 3, 100},
        {calc_percentage, "percentage", 30000000, 1, -1294967296},
        {calc_div_round_up, "div_round_up", 7, 2, 4},
        {calc_div_round_up, "div_round_up", 6, 3, 2},
        {calc_div_round_up, "div_round_up", 0, 5, 0},
        {calc_div_round_up, "div_round_up", 5, 0, 0},
        {calc_div_round_up, "div_round_up", -7, 2, -2},
        {calc_div_round_up, "div_round_up", INT32_MIN, -1, INT32_MIN},
    };
    for (const Case &c : cases) {
        // A function pointer would not identify the failing row, so the name and arguments are
        // traced.
        SCOPED_TRACE(testing::Message() << c.name << "(" << c.a << ", " << c.b << ")");
        EXPECT_EQ(c.fn(c.a, c.b), c.expected);
    }
}

} // namespace
