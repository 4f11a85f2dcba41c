// String helpers: number parsing and searching within their limits, byte searches that never read past
// the given length, and the in-place delete and gap used by text editing.
#include "gfx/text_string.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

TEST(TextString, NumbersAndLengths)
{
    struct IntCase {
        const char *text;
        int32_t value;
    };
    const IntCase ints[] = {{"123", 123}, {"-45x", -45},           {"7 8", 7},   {"", 0}, {"-", 0},
                            {"x12", 0},   {"123456789", 12345678}, {"00042", 42}};
    for (const IntCase &c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(string_to_int(c.text), c.value);
    }
    EXPECT_EQ(string_find_number("abc 12"), 4);
    EXPECT_EQ(string_find_number("a-b"), 1);
    EXPECT_EQ(string_find_number("no digits"), STRING_FIND_NUMBER_LIMIT);
    std::string far(1200, 'x');
    far[1100] = '5';
    EXPECT_EQ(string_find_number(far.c_str()), STRING_FIND_NUMBER_LIMIT);

    EXPECT_EQ(string_length("abc"), 3);
    std::string huge(STRING_LENGTH_MAX + 50, 'y');
    EXPECT_EQ(string_length(huge.c_str()), STRING_LENGTH_MAX);
    char upper[] = "Mervask 2, ok!";
    string_to_upper(upper);
    EXPECT_STREQ(upper, "MERVASK 2, OK!");
}

TEST(TextString, SearchesStayWithinTheirLength)
{
    // Exactly n bytes, no terminator: a read past them is caught by the address sanitizer.
    const char *source = "RIVERDATA";
    std::vector<char> bytes(source, source + 9);
    EXPECT_EQ(mem_find_string(bytes.data(), "DATA", 9), 5);
    EXPECT_EQ(mem_find_string(bytes.data(), "DATA", 8), 0) << "a match must lie wholly inside n bytes";
    EXPECT_EQ(mem_find_string(bytes.data(), "VER", 9), 2);
    EXPECT_EQ(mem_find_string(bytes.data(), "XYZ", 9), 0);
    EXPECT_EQ(mem_find_byte(bytes.data(), 'D', 9), 6);
    EXPECT_EQ(mem_find_byte(bytes.data(), 'A', 6), 0);
    EXPECT_EQ(mem_compare(bytes.data(), "RIVERBED!", 5), 0);
    EXPECT_EQ(mem_compare(bytes.data(), "RIVERBED!", 9), 6);

    char overlap[] = "abcdef";
    mem_copy(overlap, overlap + 1, 4);
    EXPECT_STREQ(overlap, "aabcdf");
}

TEST(TextString, DeleteAndGapInPlace)
{
    char text[8] = "abcd";
    string_delete_char(text + 1, text + 4);
    EXPECT_STREQ(text, "acd");
    string_delete_char(text + 3, text + 3); // at the end: nothing
    EXPECT_STREQ(text, "acd");
    string_insert_gap(text + 1, text + 3);
    text[1] = 'X';
    EXPECT_STREQ(text, "aXcd");
}

} // namespace
