// Text input fields: editing keeps the length and the terminator right after every change, so a field
// never runs past its buffer however many characters arrive within one frame.
#include "gfx/text_input.h"

#include "core/log.h"
#include "gfx/primitives.h"
#include "gfx/text_draw.h"
#include "platform/platform.h"

#include <cstring>

// Edits NUL-terminated text in place, in buffers the callers own. text_input_define binds a buffer
// to a numbered entry, text_input_select makes that entry current and counts the text already in
// it, and the typing and cursor functions then work on the current entry. Inserting and deleting
// move the tail, then set length and terminator, and text_input_check derives the status that can
// block the next character. Entry 0 stands for no field: define refuses it, so cursor keys pressed
// without a current field act on an entry with no text.
TextInputField text_input_fields[TEXT_INPUT_FIELD_MAX + 1];
TextInputState text_input;

namespace
{

// The current field when it has a buffer to edit.
TextInputField *editable()
{
    TextInputField *f = text_input_current_field();
    return f && f->buffer ? f : nullptr;
}

void insert(uint8_t c)
{
    TextInputField *f = editable();
    if (!f)
        return;
    // The check runs first so that the status describes the text as it is now. A full field
    // refuses overwriting as well as inserting.
    text_input_check();
    if (text_input.status == TEXT_INPUT_FULL)
        return;
    if (text_input.insert_mode || f->cursor >= f->length) {
        // Inserting, or overwriting past the last character: the text grows by one.
        if (f->length >= f->max_chars)
            return;
        // Only the characters after the cursor move, not the NUL, which is written again at the
        // new length. With "AC" and the cursor at 1, 'C' moves to index 2, length becomes 3, the
        // NUL goes to index 3 and the new character lands at index 1.
        std::memmove(f->buffer + f->cursor + 1, f->buffer + f->cursor,
                     static_cast<size_t>(f->length - f->cursor));
        f->length++;
        f->buffer[f->length] = '\0';
    }
    f->buffer[f->cursor] = static_cast<char>(c);
    f->cursor++;
}

} // namespace

bool text_input_char_accepted(uint8_t c, uint8_t flags)
{
    if (c == ',' || c == '.' || c == '?' || c == '!') {
        if (flags & TEXT_INPUT_NO_PUNCTUATION)
            return false;
        // Of the four marks only '.' is refused for a file-naming field; ',', '?' and '!' still
        // pass there.
        return !(c == '.' && (flags & TEXT_INPUT_NAMES_FILE));
    }
    // Everything not listed is refused whatever the flags, which already covers '\', '/' and ':'.
    // The ranges from 0x80 up work because the parameter is unsigned; a signed char would be
    // negative there.
    return c == ' ' || c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z') || (c >= 0x80 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA7) || c == 0xE1;
}

bool text_input_name_acceptable(const char *name, int32_t max_chars, uint8_t flags)
{
    // Refusing the empty name here also keeps length - 1 below a valid index.
    if (!name || !name[0] || name[0] == ' ')
        return false;
    int32_t length = 0;
    // The length limit is tested only on a character that is not the NUL, so with max_chars 8 a
    // name of 8 passes and a ninth character fails it.
    for (; name[length]; length++)
        if (length >= max_chars || !text_input_char_accepted(static_cast<uint8_t>(name[length]), flags))
            return false;
    return name[length - 1] != ' ';
}

void text_input_define(int32_t field, char *buffer, int32_t max_chars, int32_t max_width, uint8_t flags,
                       int32_t font)
{
    if (field < 1 || field > TEXT_INPUT_FIELD_MAX || !buffer || max_chars < 0)
        return;
    // Length 0 holds only until text_input_select counts the buffer. After redefining a field
    // whose buffer has text, select it again before editing.
    text_input_fields[field] = TextInputField{buffer, max_chars, max_width, flags, font, 0, 0};
    text_input.status = TEXT_INPUT_OK;
    text_cursor_track.y = 0;
}

void text_input_select(int32_t field)
{
    if (field < 1 || field > TEXT_INPUT_FIELD_MAX || !text_input_fields[field].buffer) {
        text_input.current = 0;
        return;
    }
    text_input.current = field;
    TextInputField &f = text_input_fields[field];
    int32_t n = 0;
    // Index max_chars is looked at too, since the NUL of a full text stands there. With max_chars
    // 8, indexes 0 to 8 are read and n reaches 9 only when none of them is a NUL.
    while (n <= f.max_chars && f.buffer[n])
        n++;
    if (n > f.max_chars) {
        f.buffer[f.max_chars] = '\0';
        n = f.max_chars;
        log_write("ERR:Text field without end cut to its length ", nullptr, field + 1);
    }
    f.length = n;
    // Runs after the cut, so the length passed is within the buffer. Characters are replaced one
    // for one, so the length stays right.
    if ((f.flags & TEXT_INPUT_NAMES_FILE) && text_input_name_mend(f.buffer, f.length) > 0)
        log_write("ERR:Path characters replaced in name field ", f.buffer, field + 1);
    // The cursor survives from the last use of the field, while the screen may have put a shorter
    // text into the buffer since.
    if (f.cursor > f.length)
        f.cursor = f.length;
    if (f.cursor < 0)
        f.cursor = 0;
}

void text_input_check()
{
    TextInputField *f = editable();
    if (!f)
        return;
    // Starts from OK each time, so deleting characters opens a full field again. Later tests
    // overwrite earlier ones: FULL wins over CURSOR_AT_END.
    text_input.status = TEXT_INPUT_OK;
    int32_t width = text_width(f->buffer, f->font);
    // The length is kept right after every edit, so the cursor never needs to stand beyond it.
    if (f->cursor > f->length) {
        f->cursor = f->length;
        text_input.status = TEXT_INPUT_CURSOR_AT_END;
    }
    if (f->cursor >= f->max_chars) {
        f->cursor = f->max_chars;
        text_input.status = TEXT_INPUT_FULL;
    }
    // A text exactly max_width wide already counts as full. One accepted character can still carry
    // the text past the limit, because the width is measured before it is added.
    if (width >= f->max_width)
        text_input.status = TEXT_INPUT_FULL;
    if (f->cursor < 0)
        f->cursor = 0;
}

void text_input_char(uint8_t character)
{
    TextInputField *f = editable();
    if (f && text_input_char_accepted(character, f->flags))
        insert(character);
    // Runs for refused characters too, so the status is fresh after every key.
    text_input_check();
}

void text_input_backspace()
{
    TextInputField &f = text_input_fields[text_input.current];
    // Deleting backwards is a step left and then a forward delete. At cursor 0 nothing happens,
    // and the check does not run either.
    if (f.cursor > 0) {
        f.cursor--;
        text_input_delete();
    }
}

void text_input_delete()
{
    TextInputField *f = editable();
    if (!f)
        return;
    if (f->cursor >= 0 && f->cursor < f->length) {
        // The count leaves out the deleted character and the NUL. With "ABC" and the cursor at 0,
        // two bytes move left, length becomes 2 and the NUL goes to index 2. With the cursor at
        // the end there is nothing to delete.
        std::memmove(f->buffer + f->cursor, f->buffer + f->cursor + 1,
                     static_cast<size_t>(f->length - f->cursor - 1));
        f->length--;
        f->buffer[f->length] = '\0';
    }
    text_input_check();
}

void text_input_cursor_left()
{
    TextInputField &f = text_input_fields[text_input.current];
    if (f.cursor > 0)
        f.cursor--;
}

void text_input_cursor_right()
{
    TextInputField &f = text_input_fields[text_input.current];
    // The cursor may reach length itself, one past the last character, where typing appends.
    if (f.cursor < f.length)
        f.cursor++;
}

void text_input_cursor_home()
{
    text_input_fields[text_input.current].cursor = 0;
}

void text_input_cursor_end()
{
    TextInputField &f = text_input_fields[text_input.current];
    f.cursor = f.length;
}

void text_input_toggle_insert()
{
    text_input.insert_mode = text_input.insert_mode ? 0 : 1;
}

void text_input_enter()
{
    text_input.enter_pressed = 1;
}

int32_t text_input_current_cursor()
{
    const TextInputField *f = text_input_current_field();
    return f ? f->cursor : 0;
}

TextInputField *text_input_current_field()
{
    if (text_input.current < 1 || text_input.current > TEXT_INPUT_FIELD_MAX)
        return nullptr;
    return &text_input_fields[text_input.current];
}

void text_input_cursor_draw(int32_t x, int32_t y, uint16_t colour)
{
    uint32_t now = plat_time_ms();
    // Unsigned subtraction stays right when the clock wraps: stamp 0xFFFFFFF0 and now 0x10 give
    // 32.
    uint32_t since = now - text_input.blink_stamp;
    if (!text_input.blink_shown && since >= TEXT_CURSOR_HIDDEN_MS) {
        text_input.blink_shown = 1;
        // The stamp takes the current time, not the due time, so a long pause causes one switch
        // and no burst of catching up.
        text_input.blink_stamp = now;
    } else if (text_input.blink_shown && since >= TEXT_CURSOR_SHOWN_MS) {
        text_input.blink_shown = 0;
        text_input.blink_stamp = now;
    }
    if (!text_input.blink_shown)
        return;
    const int32_t cx = x + text_cursor_track.x;
    const int32_t cy = y + text_cursor_track.y;
    // Insert mode draws a vertical bar with a short line at each end; overwrite mode draws a
    // two-pixel underline as wide as the tracked character.
    if (text_input.insert_mode) {
        draw_line(cx - 3, cy - 3, cx + 1, cy - 3, colour);
        draw_line(cx - 1, cy - 3, cx - 1, cy + 13, colour);
        draw_line(cx - 3, cy + 14, cx + 1, cy + 14, colour);
    } else {
        fill_rect(cx, cy + 14, text_cursor_track.width, 2, colour);
    }
}

int32_t text_input_name_mend(char *text, int32_t length)
{
    int32_t replaced = 0;
    for (int32_t i = 0; text && i < length && text[i]; i++) {
        // The cast keeps bytes from 0x80 up from looking negative and so being replaced as control
        // codes. "a.b/c" becomes "a-b-c" and counts 2.
        auto c = static_cast<uint8_t>(text[i]);
        if (c == '.' || c == '\\' || c == '/' || c == ':' || c < 32) {
            text[i] = TEXT_INPUT_NAME_REPLACEMENT;
            replaced++;
        }
    }
    return replaced;
}
