// Text input fields: numbered fields over the screens' own character buffers, the current field, the
// editing keys, and the blinking cursor drawn where text drawing placed the cursor character.
#pragma once

#include <cstdint>

// Field numbers 1..TEXT_INPUT_FIELD_MAX; 0 means no field (its entry is never defined).
constexpr int32_t TEXT_INPUT_FIELD_MAX = 8;

// Flags of a field (the flags byte of text_input_define).
enum TextInputFlags : uint8_t {
    TEXT_INPUT_NO_PUNCTUATION = 1, // ',', '.', '?' and '!' are refused
    // The text names a file or folder (player name, saved game or map name): '.', '\', '/' and ':' are
    // refused when typed and replaced by '-' when the buffer already holds them, so the name can never
    // climb out of its folder (".." ) or name another one.
    TEXT_INPUT_NAMES_FILE = 2,
};

enum TextInputStatus : int32_t {
    TEXT_INPUT_OK = 0,
    TEXT_INPUT_CURSOR_AT_END = 1,
    TEXT_INPUT_FULL = 2,
};

// Blink cycle of the cursor, ms of frame time: hidden first, then shown.
constexpr uint32_t TEXT_CURSOR_HIDDEN_MS = 200;
constexpr uint32_t TEXT_CURSOR_SHOWN_MS = 400;
// The character that replaces path characters in a file-naming field.
constexpr char TEXT_INPUT_NAME_REPLACEMENT = '-';

struct TextInputField {
    char *buffer;      // the screen's own text; it must hold max_chars + 1 bytes
    int32_t max_chars; // the text never grows beyond this
    int32_t max_width; // pixels; typing stops when the measured text reaches it
    uint8_t flags;     // TextInputFlags
    int32_t font;      // font id for measuring
    int32_t length;    // characters before the NUL; kept right after every edit
    int32_t cursor;    // index of the character the cursor stands on (length = after the last)
};

struct TextInputState {
    int32_t current;       // current field number, 0 = none
    int32_t status;        // TextInputStatus of the last check
    uint8_t insert_mode;   // shared by all fields; 0 = overwrite
    uint8_t enter_pressed; // set by Enter, read and cleared by the screens
    uint8_t blink_shown;
    uint32_t blink_stamp; // frame time of the last blink switch
};

extern TextInputField text_input_fields[TEXT_INPUT_FIELD_MAX + 1];
extern TextInputState text_input;

// Whether a field with these flags takes the character.
bool text_input_char_accepted(uint8_t c, uint8_t flags);
// Whether a field of at most max_chars characters with these flags could hold the name as it stands: not
// empty, no blank at either end, every character one the field takes. Names read from a folder listing
// or a file are held to this before they are joined into a path.
bool text_input_name_acceptable(const char *name, int32_t max_chars, uint8_t flags);

// Sets up field (1..max) over the buffer with length 0 and cursor 0; clears the edit status and the
// cursor's drawn y. A field number out of range, a null buffer or a maximum below 0 defines nothing.
void text_input_define(int32_t field, char *buffer, int32_t max_chars, int32_t max_width, uint8_t flags,
                       int32_t font);
// Makes the field current (an undefined or out-of-range number makes none current) and recounts its
// length. A buffer without a NUL within max_chars + 1 bytes is cut at max_chars; a file-naming field's
// path characters are replaced. Both mends are logged.
void text_input_select(int32_t field);
// A typed character: accepted ones are inserted, then the check runs.
void text_input_char(uint8_t character);
void text_input_backspace();
void text_input_delete();
void text_input_cursor_left();
void text_input_cursor_right();
void text_input_cursor_home();
void text_input_cursor_end();
void text_input_toggle_insert();
void text_input_enter();
// The check run after every edit: status, cursor bounds, measured width against the maximum.
void text_input_check();
// The current field's cursor index (0 when no field is current): text drawing places the cursor there.
int32_t text_input_current_cursor();
// The current field's record, or null when none is current.
TextInputField *text_input_current_field();
// Draws the blinking cursor at (x + cursor x, y + cursor y) of text_cursor_track, after the field's text was
// drawn (between text_draw_counters_reset and this call). The blink clock is plat_time_ms.
void text_input_cursor_draw(int32_t x, int32_t y, uint16_t colour);
// Replaces '.', '\', '/', ':' and bytes below 32 before the NUL with TEXT_INPUT_NAME_REPLACEMENT;
// returns the number replaced.
int32_t text_input_name_mend(char *text, int32_t length);
