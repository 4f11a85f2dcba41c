// String and byte-buffer helpers; every scan is bounded by its stated limit or by the string's NUL.
#include "gfx/text_string.h"

#include <cstring>

// Scans, converts and shifts bytes in memory the caller owns, with no state shared between calls.
// The searches report a miss differently: mem_find_byte returns 1-based positions so that 0 means
// absent, mem_find_string returns 0 both for a match at the start and for none, and
// string_find_number returns its limit.
int32_t string_length(const char *text)
{
    int32_t n = 0;
    while (text && n < STRING_LENGTH_MAX && text[n])
        n++;
    return n;
}

void string_to_upper(char *text)
{
    for (; text && *text; text++)
        if (*text >= 'a' && *text <= 'z')
            *text = static_cast<char>(*text - 'a' + 'A');
}

int32_t string_to_int(const char *text)
{
    if (!text)
        return 0;
    bool negative = false;
    if (*text == '-') {
        negative = true;
        text++;
    }
    int32_t value = 0;
    // Eight digits give at most 99,999,999, so the value cannot overflow. "-12a" stops at 'a' and
    // gives -12.
    for (int32_t digits = 0; digits < 8 && *text >= '0' && *text <= '9'; digits++, text++)
        value = value * 10 + (*text - '0');
    return negative ? -value : value;
}

int32_t string_find_number(const char *text)
{
    for (int32_t i = 0; text && i < STRING_FIND_NUMBER_LIMIT && text[i]; i++)
        if ((text[i] >= '0' && text[i] <= '9') || text[i] == '-')
            return i;
    return STRING_FIND_NUMBER_LIMIT;
}

int32_t mem_find_string(const char *buffer, const char *text, int32_t n)
{
    if (!buffer || !text)
        return 0;
    auto length = static_cast<int32_t>(std::strlen(text));
    if (length == 0)
        return 0;
    // With n 5 and a text of 3 bytes, only starts 0 to 2 are tried, so no compare reads past n.
    for (int32_t i = 0; i + length <= n; i++)
        if (std::memcmp(buffer + i, text, static_cast<size_t>(length)) == 0)
            return i;
    return 0;
}

int32_t mem_find_byte(const void *buffer, uint8_t byte, int32_t n)
{
    const auto *b = static_cast<const uint8_t *>(buffer);
    for (int32_t i = 0; b && i < n; i++)
        if (b[i] == byte)
            return i + 1;
    return 0;
}

int32_t mem_compare(const void *first, const void *second, int32_t n)
{
    const auto *a = static_cast<const uint8_t *>(first);
    const auto *b = static_cast<const uint8_t *>(second);
    for (int32_t i = 0; i < n; i++)
        if (a[i] != b[i])
            return i + 1;
    return 0;
}

void mem_copy(const void *source, void *destination, int32_t n)
{
    if (n > 0)
        std::memmove(destination, source, static_cast<size_t>(n));
}

void string_delete_char(char *position, char *end)
{
    if (!position || !end || position >= end)
        return;
    // For "ABCD" with position at 'B' and end just after 'D', two bytes move left and the NUL
    // replaces the old 'D', giving "ACD".
    std::memmove(position, position + 1, static_cast<size_t>(end - position - 1));
    end[-1] = '\0';
}

void string_insert_gap(char *position, char *end)
{
    if (!position || !end || end < position)
        return;
    // The old character stays at position as well until the caller overwrites it: "AC" opened at
    // 'C' reads "ACC".
    std::memmove(position + 1, position, static_cast<size_t>(end - position));
    end[1] = '\0';
}
