// Text lookup: strings of the text file by (group, number), and the message file's templates and strings.
#pragma once

#include "core/text_files.h"

#include <cstdint>

// The result of the latest text_get and text_get_second; a few callers read these right after the call.
extern const char *text_current_pointer;
extern const char *text_second_pointer;

// String n of group g of the text file. Strings end at a NUL, except a NUL directly after a byte from 1
// to 31, which belongs to the string; leading bytes below 32 are skipped, so an empty string yields the
// next one. A group outside 0..999, a negative n or a lookup past the last string of the group (the
// group ends where the next group in block order starts) gives an empty string; nothing outside the
// block is read. The result always ends in a NUL inside the block or its padding.
const char *text_get(int32_t group, int32_t n);
// The same lookup, the result kept in text_second_pointer.
const char *text_get_second(int32_t group, int32_t n);
// text_width of string (group, n) in the font.
int32_t text_width_group(int32_t group, int32_t n, int32_t font);

// Message template t (0..999); an all-zero template for any other number.
const MessageTemplate *message_template_get(int32_t t);
// The string at a byte offset of the message string block; empty for an offset outside the block.
const char *message_string_at(int32_t offset);
// A template's texts; empty when the offset is 0 (none) or the template number is out of range.
const char *message_title(int32_t t);
const char *message_subtitle(int32_t t);
const char *message_body(int32_t t);
// The video file name of template t; empty when it has none.
const char *message_video(int32_t t);
