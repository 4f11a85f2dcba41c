// Text drawing glyph by glyph, measuring, number formatting and word wrapping.
#include "gfx/text_draw.h"

#include "gfx/draw_state.h"
#include "gfx/panels.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "shell/display_state.h"

#include <cstring>

// Draws strings glyph by glyph, and measures, wraps and centres them. The drawing calls end in
// text_draw, which adds each character's advance to the shared text_x_advance; callers zero that
// counter and read it back to place the next piece behind the last. Numbers and joined strings are
// built in the one number_text_buffer, so each new build overwrites the one before. Wrapping takes
// words from word_width and the line height that text_draw leaves behind. The button functions
// only turn dialog coordinates into screen coordinates and pass the work on.
int32_t text_line_height = 11;
// Adds up over successive text_draw calls until someone zeroes it, and includes one space width
// after each call.
int32_t text_x_advance;
int32_t text_y_advance;
TextCursorTrack text_cursor_track;
char number_text_buffer[NUMBER_TEXT_BUFFER_SIZE];
char text_wrap_line[TEXT_WRAP_LINE_SIZE];
int32_t text_wrap_widest;
// Second result of word_width: the characters the last measured word took, leading spaces
// included. The next call overwrites it.
int32_t word_char_count;
int32_t text_last_center_offset;

namespace
{

// Largest position number_format writes at: a sign and nine digits must fit before the last byte.
constexpr int32_t NUMBER_POSITION_MAX = NUMBER_TEXT_BUFFER_SIZE - 12;

// A text 60 wide in a box of 100 starts 20 in. A text wider than the box gets 0, so it starts at
// the left edge and runs over the right one.
int32_t center_offset(const char *text, int32_t box_width, int32_t font)
{
    int32_t offset = (box_width - text_width(text, font)) / 2;
    if (offset < 0)
        offset = 0;
    text_last_center_offset = offset;
    return offset;
}

// Appends text to the buffer from position at, keeping the last byte for the NUL; returns the new end.
int32_t append(char *buffer, int32_t size, int32_t at, const char *text)
{
    // A null text counts as empty. The position must already lie inside the buffer, because the
    // NUL is written there even when nothing is appended.
    while (text && *text && at < size - 1)
        buffer[at++] = *text++;
    buffer[at] = '\0';
    return at;
}

// Left edge of a 640 x 480 dialog area centred on the display: a width of 1024 gives 192.
int32_t dialog_x()
{
    return (display_state.width - 640) / 2;
}

int32_t dialog_y()
{
    return (display_state.height - 480) / 2;
}

void number_text_build(int32_t value, char prefix, const char *suffix)
{
    // Formatting at position 1 keeps byte 0 free for the prefix. The prefix has to be stored
    // afterwards, because number_format clears the whole buffer. Value 250 with prefix ' ' and
    // suffix "%" becomes " 250%".
    int32_t end = number_format(value, 1, 0);
    number_text_buffer[0] = prefix;
    append(number_text_buffer, NUMBER_TEXT_BUFFER_SIZE, end, suffix);
}

} // namespace

// Starts a new run of text for cursor tracking. Character count and advances carry on over several
// text_draw calls, so a text drawn in pieces is counted as one until the next reset.
void text_draw_counters_reset()
{
    text_cursor_track.char_count = 0;
    text_cursor_track.placed = 0;
    text_cursor_track.width = 0;
    text_x_advance = 0;
    text_y_advance = 0;
}

// The drawn width is reported through text_x_advance, not through the return value, which is 0 for
// every text. A null text draws nothing but still sets the line height and colour.
int32_t text_draw(const char *text, int32_t x, int32_t y, int32_t font, uint16_t colour)
{
    const FontMetrics &m = font_metrics(font);
    text_line_height = m.line_height;
    draw_state.text_colour = colour;
    const int32_t cursor = text_input_current_cursor();
    // Read as unsigned bytes, so that characters from 128 up index the glyph table at 128..255 and
    // not below its start.
    for (const uint8_t *p = reinterpret_cast<const uint8_t *>(text); p && *p; p++) {
        uint8_t c = *p;
        int32_t advance;
        // Both characters are drawn as a blank of one space width, without looking for a glyph.
        if (c == '_' || c == '#')
            advance = m.space_width;
        else if (c < 32)
            advance = 0;
        else if (font_glyph_table[c] == 0)
            advance = m.space_width;
        else
            advance = glyph_draw(font, c, x, y) + m.extra_per_glyph;
        // The first character with a width at the cursor's index fixes the mark; placed then keeps
        // later characters and calls from moving it until the counters are reset.
        if (advance > 0 && !text_cursor_track.placed && text_cursor_track.char_count == cursor) {
            text_cursor_track.x = text_x_advance;
            text_cursor_track.width = advance;
            text_cursor_track.y = text_y_advance;
            text_cursor_track.placed = 1;
        }
        text_cursor_track.char_count++;
        x += advance;
        text_x_advance += advance;
    }
    // No character took the cursor, as when it stands behind the last one: the mark goes to the
    // end of the text, 4 pixels wide.
    if (!text_cursor_track.placed) {
        text_cursor_track.x = text_x_advance;
        text_cursor_track.width = 4;
        text_cursor_track.y = text_y_advance;
        text_cursor_track.placed = 1;
    }
    // The extra space separates this text from a piece the caller draws next at x +
    // text_x_advance.
    text_x_advance += m.space_width;
    return 0;
}

void text_draw_centered(const char *text, int32_t x, int32_t y, int32_t box_width, int32_t font,
                        uint16_t colour)
{
    text_draw(text, x + center_offset(text, box_width, font), y, font, colour);
}

void text_draw_group(int32_t group, int32_t n, int32_t x, int32_t y, int32_t font, uint16_t colour)
{
    text_draw(text_get(group, n), x, y, font, colour);
}

void text_draw_group_centered(int32_t group, int32_t n, int32_t x, int32_t y, int32_t box_width, int32_t font,
                              uint16_t colour)
{
    text_draw_centered(text_get(group, n), x, y, box_width, font, colour);
}

void text_draw_number(int32_t value, char prefix, const char *suffix, int32_t x, int32_t y, int32_t font,
                      uint16_t colour)
{
    number_text_build(value, prefix, suffix);
    text_draw(number_text_buffer, x, y, font, colour);
}

void text_draw_number_centered(int32_t value, char prefix, const char *suffix, int32_t x, int32_t y,
                               int32_t box_width, int32_t font, uint16_t colour)
{
    number_text_build(value, prefix, suffix);
    text_draw_centered(number_text_buffer, x, y, box_width, font, colour);
}

// Draws a count and its noun, such as a number followed by a unit name, with the noun placed by
// the advance the number leaves.
void text_draw_number_and_group(int32_t group, int32_t n, int32_t value, int32_t x, int32_t y, int32_t font,
                                uint16_t colour)
{
    text_x_advance = 0;
    // The magnitude goes through number_format, which writes no digits for the one value without one.
    int32_t magnitude = value < 0 && value != INT32_MIN ? -value : value;
    // The sign travels as the prefix and the value as a magnitude, so -5 gives "-5" and 5 gives "
    // 5", with the digits after a one-character prefix in both cases.
    text_draw_number(magnitude, value < 0 ? '-' : ' ', "", x, y, font, colour);
    // Entry n is the singular and n + 1 the plural: 1 and -1 take n, while 0 and 5 take n + 1.
    int32_t which = value == 1 || value == -1 ? n : n + 1;
    text_draw(text_get(group, which), x + text_x_advance, y, font, colour);
}

// A negative amount is drawn as its magnitude followed by unit text 0; zero and positive amounts
// are drawn after unit text 1.
void text_draw_amount(int32_t kind, int32_t amount, int32_t x, int32_t y, int32_t font, uint16_t colour)
{
    text_x_advance = 0;
    if (amount < 0) {
        // Negating INT32_MIN would overflow, so that value is passed on unchanged.
        int32_t magnitude = amount == INT32_MIN ? amount : -amount;
        text_draw_number(magnitude, ' ', " ", x, y, font, colour);
        // Kinds 1 and 2 pull the unit text back towards the number by 8 or 11 pixels; other kinds
        // keep the full gap.
        if (kind == 1)
            text_x_advance -= 8;
        else if (kind == 2)
            text_x_advance -= 11;
        text_draw(text_get(TEXT_GROUP_AMOUNT_UNITS, 0), x + text_x_advance, y, font, colour);
    } else {
        text_draw(text_get(TEXT_GROUP_AMOUNT_UNITS, 1), x, y, font, colour);
        text_draw_number(amount, ' ', " ", x + text_x_advance, y, font, colour);
    }
}

// Both strings are joined before drawing so that they are centred as one. A null first string also
// drops the space between them. Neither may point into number_text_buffer, whose first byte is
// cleared before they are read.
void text_draw_two_centered(const char *first, const char *second, int32_t x, int32_t y, int32_t box_width,
                            int32_t font, uint16_t colour)
{
    int32_t at = 0;
    number_text_buffer[0] = '\0';
    if (first) {
        at = append(number_text_buffer, NUMBER_TEXT_BUFFER_SIZE, at, first);
        at = append(number_text_buffer, NUMBER_TEXT_BUFFER_SIZE, at, " ");
    }
    append(number_text_buffer, NUMBER_TEXT_BUFFER_SIZE, at, second);
    text_draw_centered(number_text_buffer, x, y, box_width, font, colour);
}

void text_draw_with_number_centered(int32_t value, const char *first, const char *second, int32_t x,
                                    int32_t y, int32_t box_width, int32_t font, uint16_t colour)
{
    // number_format clears the whole buffer, so the number is formatted first and kept aside.
    char digits[16];
    int32_t end = number_format(value, 0, 0);
    // The longest result is a sign and nine digits, 10 characters, so 16 bytes hold the number
    // with its NUL.
    std::memcpy(digits, number_text_buffer, sizeof(digits));
    digits[end < 15 ? end : 15] = '\0';
    number_text_buffer[0] = '\0';
    int32_t at = append(number_text_buffer, NUMBER_TEXT_BUFFER_SIZE, 0, first);
    at = append(number_text_buffer, NUMBER_TEXT_BUFFER_SIZE, at, " ");
    at = append(number_text_buffer, NUMBER_TEXT_BUFFER_SIZE, at, digits);
    at = append(number_text_buffer, NUMBER_TEXT_BUFFER_SIZE, at, " ");
    append(number_text_buffer, NUMBER_TEXT_BUFFER_SIZE, at, second);
    text_draw_centered(number_text_buffer, x, y, box_width, font, colour);
}

// Returns the number of lines drawn; an empty or null text still counts as one in a box of
// positive width. text_wrap_widest is only ever raised here, so a caller who wants the width of
// one text must clear it beforehand.
int32_t text_draw_wrapped(const char *text, int32_t x, int32_t y, int32_t box_width, int32_t font,
                          uint16_t colour)
{
    const char *p = text ? text : "";
    int32_t lines = 0;
    bool last = false;
    // The line limit also ends the loop when the next word never fits, since p then stays where it
    // is.
    while (lines < TEXT_WRAP_MAX_LINES && !last) {
        // Zeroing the line supplies its NUL, as at most TEXT_WRAP_LINE_SIZE - 1 characters are
        // copied in.
        std::memset(text_wrap_line, 0, sizeof(text_wrap_line));
        int32_t length = 0;
        int32_t width = 0;
        while (width < box_width) {
            if (*p == '\0') {
                last = true;
                break;
            }
            int32_t w = word_width(p, font);
            int32_t count = word_char_count;
            // The word must fit the box and the line buffer, whatever its glyphs measure.
            if (width + w >= box_width || length + count > TEXT_WRAP_LINE_SIZE - 1)
                break;
            std::memcpy(text_wrap_line + length, p, static_cast<size_t>(count));
            length += count;
            width += w;
            p += count;
            if (*p == '\0') {
                last = true;
                break;
            }
        }
        // A word carried to a new line brings the space before it: a continuation line starts at the box's
        // edge, as the first does.
        const char *drawn = text_wrap_line;
        if (lines > 0)
            while (*drawn == ' ')
                drawn++;
        // Zeroed for each line, so that after the draw it holds this line's width alone, trailing
        // space included.
        text_x_advance = 0;
        text_draw(drawn, x, y, font, colour);
        if (text_x_advance > text_wrap_widest)
            text_wrap_widest = text_x_advance;
        // text_draw sets text_line_height from the font, so the step down has to come after the
        // draw. text_y_advance moves by the same amount to keep the cursor's y in line.
        y += text_line_height + TEXT_WRAP_LINE_GAP;
        text_y_advance += text_line_height + TEXT_WRAP_LINE_GAP;
        lines++;
    }
    return lines;
}

int32_t text_draw_group_wrapped(int32_t group, int32_t n, int32_t x, int32_t y, int32_t box_width,
                                int32_t font, uint16_t colour)
{
    return text_draw_wrapped(text_get(group, n), x, y, box_width, font, colour);
}

// Measures without drawing, and stops after TEXT_MEASURE_MAX_CHARS characters. Spacing comes from
// the font's measure_ fields, which are separate from those text_draw advances by.
int32_t text_width(const char *text, int32_t font)
{
    if (!text)
        return 0;
    const FontMetrics &m = font_metrics(font);
    int32_t width = 0;
    for (int32_t i = 0; i < TEXT_MEASURE_MAX_CHARS && text[i]; i++) {
        auto c = static_cast<uint8_t>(text[i]);
        if (c == ' ') {
            width += m.measure_space_width;
            continue;
        }
        int32_t glyph = font_glyph_table[c];
        if (glyph)
            width += font_glyph_width(font, glyph) + m.measure_extra;
    }
    return width;
}

// Measures one word together with the spaces before it. "  ab cd" gives a count of 4, two spaces
// and "ab", and the next call starts at " cd" with a count of 3. A null text gives 0 for both
// results.
int32_t word_width(const char *text, int32_t font)
{
    int32_t width = 0;
    int32_t count = 0;
    bool glyph_seen = false;
    // A longer run is cut at WORD_MAX_CHARS, and its rest is measured as a new word by the next
    // call.
    while (text && count < WORD_MAX_CHARS) {
        auto c = static_cast<uint8_t>(text[count]);
        if (c == 0)
            break;
        // A space or '$' ends the word only once a glyph has been seen; before that it belongs to
        // the word, a space adding 4 pixels and a '$' none.
        if (c == ' ' || c == '$') {
            if (glyph_seen)
                break;
            if (c == ' ')
                width += 4;
        } else if (c >= 32) {
            width += char_width(c, font);
            if (font_glyph_table[c])
                glyph_seen = true;
        }
        count++;
    }
    word_char_count = count;
    return width;
}

// Returns the index just behind the last character written, where a suffix can be appended. Bytes
// before position are left as NUL, so a caller starting further in must fill them before using the
// buffer as a string.
int32_t number_format(int32_t value, int32_t position, int32_t plus)
{
    std::memset(number_text_buffer, 0, sizeof(number_text_buffer));
    if (position < 0 || position > NUMBER_POSITION_MAX)
        position = 0;
    // Held in 64 bits because the magnitude of INT32_MIN does not fit in 32.
    int64_t magnitude = value;
    if (value < 0) {
        number_text_buffer[position++] = '-';
        magnitude = -magnitude;
    } else if (plus) {
        number_text_buffer[position++] = '+';
    }
    // Values of ten digits get no digits at all, only the sign if there is one;
    // NUMBER_POSITION_MAX leaves room for nine.
    if (magnitude >= 1000000000)
        return position;
    int32_t digits = 1;
    // For 250 the powers 10 and 100 pass and 1000 stops, giving 3 digits. Zero keeps the initial 1
    // and is written as "0".
    for (int64_t power = 10; power <= magnitude; power *= 10)
        digits++;
    // Filled from the right, since the remainder by 10 yields the last digit first.
    for (int32_t i = digits - 1; i >= 0; i--) {
        number_text_buffer[position + i] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    return position + digits;
}

void button_frame_draw(int32_t style, const ButtonRect &button, int32_t highlighted, int32_t dx, int32_t dy)
{
    (void)style;
    // Button edges are relative to the dialog area, so its screen origin is added to the corner,
    // while width and height are plain differences of the edges.
    button_border_draw(dialog_x() + button.left + dx, dialog_y() + button.top + dy,
                       button.right - button.left, button.bottom - button.top, highlighted);
}

void button_text_draw(int32_t group, int32_t n, const ButtonRect &button, int32_t font, uint16_t colour,
                      int32_t dx, int32_t dy)
{
    text_draw_group(group, n, dialog_x() + button.left + dx, dialog_y() + button.top + dy, font, colour);
}

// Centres across the button's width only; the text's top stays at the button's top edge plus dy.
void button_text_draw_centered(int32_t group, int32_t n, const ButtonRect &button, int32_t font,
                               uint16_t colour, int32_t dx, int32_t dy)
{
    text_draw_group_centered(group, n, dialog_x() + button.left + dx, dialog_y() + button.top + dy,
                             button.right - button.left, font, colour);
}

void button_number_draw(int32_t value, char prefix, const char *suffix, const ButtonRect &button,
                        int32_t font, uint16_t colour, int32_t dx, int32_t dy)
{
    text_draw_number(value, prefix, suffix, dialog_x() + button.left + dx, dialog_y() + button.top + dy, font,
                     colour);
}

void button_number_draw_centered(int32_t value, char prefix, const char *suffix, const ButtonRect &button,
                                 int32_t font, uint16_t colour, int32_t dx, int32_t dy)
{
    text_draw_number_centered(value, prefix, suffix, dialog_x() + button.left + dx,
                              dialog_y() + button.top + dy, button.right - button.left, font, colour);
}

void button_amount_draw(int32_t kind, int32_t amount, const ButtonRect &button, int32_t font, uint16_t colour,
                        int32_t dx, int32_t dy)
{
    text_draw_amount(kind, amount, dialog_x() + button.left + dx, dialog_y() + button.top + dy, font, colour);
}

void button_string_draw(const char *text, const ButtonRect &button, int32_t font, uint16_t colour, int32_t dx,
                        int32_t dy)
{
    text_draw(text, dialog_x() + button.left + dx, dialog_y() + button.top + dy, font, colour);
}
