// Text drawing and measuring: single lines, centring, numbers and the composed forms, word-wrapped text,
// the generic-button text helpers, and the cursor tracking that the text input fields read.
#pragma once

#include "gfx/font.h"

#include <cstdint>

constexpr int32_t NUMBER_TEXT_BUFFER_SIZE = 256;
constexpr int32_t TEXT_WRAP_LINE_SIZE = 200; // bytes of the line buffer, NUL included
constexpr int32_t TEXT_WRAP_MAX_LINES = 99;
constexpr int32_t TEXT_WRAP_LINE_GAP = 5; // pixels between wrapped lines, beyond the line height
constexpr int32_t TEXT_MEASURE_MAX_CHARS = 10000;
constexpr int32_t WORD_MAX_CHARS = 1999;
// Text group of the amount unit words: 0 after a negative amount, 1 before any other.
constexpr int32_t TEXT_GROUP_AMOUNT_UNITS = 20;

// Where text drawing placed the current text field's cursor character (x and width in pixels as
// text_x_advance values, y a text_y_advance value).
struct TextCursorTrack {
    int32_t char_count; // characters passed since the last reset
    uint8_t placed;
    int32_t x;
    int32_t y;
    int32_t width;
};

// Shared text state of the one drawing thread.
extern int32_t text_line_height;
extern int32_t text_x_advance;
extern int32_t text_y_advance;
extern TextCursorTrack text_cursor_track;
extern char number_text_buffer[NUMBER_TEXT_BUFFER_SIZE];
extern char text_wrap_line[TEXT_WRAP_LINE_SIZE];
extern int32_t text_wrap_widest; // widest line drawn so far (the rich-text drawer reads and writes it)
extern int32_t word_char_count;  // characters of the last word word_width measured
extern int32_t text_last_center_offset;

// Clears the cursor tracking (counter, placed flag, width) and both advances.
void text_draw_counters_reset();

// One line from (x, y), top-left. '_' and '#' draw as blanks, codes below 32 are skipped, characters
// without glyph advance by the font's space width. text_x_advance grows by every advance and by one more
// space width at the end. Returns 0.
int32_t text_draw(const char *text, int32_t x, int32_t y, int32_t font, uint16_t colour);
// The line at x + max(0, (box width - text_width) / 2).
void text_draw_centered(const char *text, int32_t x, int32_t y, int32_t box_width, int32_t font,
                        uint16_t colour);
void text_draw_group(int32_t group, int32_t n, int32_t x, int32_t y, int32_t font, uint16_t colour);
void text_draw_group_centered(int32_t group, int32_t n, int32_t x, int32_t y, int32_t box_width, int32_t font,
                              uint16_t colour);
// prefix, '-' when negative, the digits, the suffix ('@' as prefix leaves a blank: it has no glyph).
void text_draw_number(int32_t value, char prefix, const char *suffix, int32_t x, int32_t y, int32_t font,
                      uint16_t colour);
void text_draw_number_centered(int32_t value, char prefix, const char *suffix, int32_t x, int32_t y,
                               int32_t box_width, int32_t font, uint16_t colour);
// The magnitude after '-' (negative) or ' ', then string (group, n) for 1 and -1, else (group, n + 1).
void text_draw_number_and_group(int32_t group, int32_t n, int32_t value, int32_t x, int32_t y, int32_t font,
                                uint16_t colour);
// An amount with its unit word from text group 20; kind 1 and 2 pull a negative amount's word back by 8
// and 11 pixels. No minus sign is drawn.
void text_draw_amount(int32_t kind, int32_t amount, int32_t x, int32_t y, int32_t font, uint16_t colour);
// first (when not null, even empty) and one space, then second; cut at 255 characters; centred.
void text_draw_two_centered(const char *first, const char *second, int32_t x, int32_t y, int32_t box_width,
                            int32_t font, uint16_t colour);
// first, space, the number, space, second; centred.
void text_draw_with_number_centered(int32_t value, const char *first, const char *second, int32_t x,
                                    int32_t y, int32_t box_width, int32_t font, uint16_t colour);
// Word-wrapped lines (at most 99) below one another, each line_height + 5 pixels apart; a line holds
// the words whose summed width stays below the box width, and at most 199 characters. A word that never
// fits stays unplaced: the lines after it stay empty up to the limit. Returns the lines drawn.
int32_t text_draw_wrapped(const char *text, int32_t x, int32_t y, int32_t box_width, int32_t font,
                          uint16_t colour);
int32_t text_draw_group_wrapped(int32_t group, int32_t n, int32_t x, int32_t y, int32_t box_width,
                                int32_t font, uint16_t colour);

// Width in pixels with the measuring metrics; at most 10,000 characters are looked at. Control codes
// with a glyph count; '#' counts nothing.
int32_t text_width(const char *text, int32_t font);
// Width of the next word for wrapping; leaves its character count (leading spaces and '$' included) in
// word_char_count.
int32_t word_width(const char *text, int32_t font);
// Clears number_text_buffer and writes the value at the position: '-' for a negative value, '+' for 0
// and above with the plus flag, then the digits (none for a magnitude of 1,000,000,000 or more). Returns
// the position after the last digit. A position outside 0..244 is treated as 0.
int32_t number_format(int32_t value, int32_t position, int32_t plus);

// The first four fields of a generic button record: its rectangle relative to the dialog origin.
struct ButtonRect {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
// A button's border (the plain or the lit set) round its rectangle, at the dialog origin + (dx, dy). The
// style is accepted for the callers' sake and has no effect.
void button_frame_draw(int32_t style, const ButtonRect &button, int32_t highlighted, int32_t dx, int32_t dy);
// Text relative to a button's top-left corner + the dialog origin + (dx, dy).
void button_text_draw(int32_t group, int32_t n, const ButtonRect &button, int32_t font, uint16_t colour,
                      int32_t dx, int32_t dy);
void button_text_draw_centered(int32_t group, int32_t n, const ButtonRect &button, int32_t font,
                               uint16_t colour, int32_t dx, int32_t dy);
void button_number_draw(int32_t value, char prefix, const char *suffix, const ButtonRect &button,
                        int32_t font, uint16_t colour, int32_t dx, int32_t dy);
void button_number_draw_centered(int32_t value, char prefix, const char *suffix, const ButtonRect &button,
                                 int32_t font, uint16_t colour, int32_t dx, int32_t dy);
void button_amount_draw(int32_t kind, int32_t amount, const ButtonRect &button, int32_t font, uint16_t colour,
                        int32_t dx, int32_t dy);
void button_string_draw(const char *text, const ButtonRect &button, int32_t font, uint16_t colour, int32_t dx,
                        int32_t dy);
