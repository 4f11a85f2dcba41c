// Small helpers over NUL-terminated byte strings and byte buffers, used all over the program.
#pragma once

#include <cstdint>

constexpr int32_t STRING_LENGTH_MAX = 10000;
constexpr int32_t STRING_FIND_NUMBER_LIMIT = 999;

// Characters before the NUL, counting at most 10,000.
int32_t string_length(const char *text);
// Turns 'a'..'z' into 'A'..'Z' in place.
void string_to_upper(char *text);
// Optional '-', then decimal digits up to the first non-digit; at most 8 digits are read.
int32_t string_to_int(const char *text);
// Index of the first digit or '-' among the first 999 characters; 999 when there is none before the NUL.
int32_t string_find_number(const char *text);
// Position of the first occurrence of the string lying wholly within the first n bytes of the buffer;
// 0 also when there is none (and for an empty string).
int32_t mem_find_string(const char *buffer, const char *text, int32_t n);
// 1 + index of the first occurrence of the byte within n bytes; 0 when absent.
int32_t mem_find_byte(const void *buffer, uint8_t byte, int32_t n);
// 0 when the first n bytes are equal, else 1 + the index of the first difference.
int32_t mem_compare(const void *first, const void *second, int32_t n);
// Copies n bytes (the areas may overlap).
void mem_copy(const void *source, void *destination, int32_t n);
// Removes the character at position; the characters up to end (exclusive) move left and a NUL goes at
// end - 1. Nothing when position is not before end.
void string_delete_char(char *position, char *end);
// Moves the characters from position up to end (exclusive) one place right and puts a NUL after them
// (at end + 1): the buffer must hold end + 2 bytes. Nothing when end is before position.
void string_insert_gap(char *position, char *end);
