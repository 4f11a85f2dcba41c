// The text file and the message file, read whole at start-up and kept for the whole run.
//
// Text file: 28-byte header, 1000 group index entries of 8 bytes at 28, the string block at 8028.
// Message file: 24-byte header, 1000 message templates of 80 bytes at 24, the string block at 80024.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int32_t TEXT_GROUP_COUNT = 1000;
constexpr int32_t TEXT_FILE_HEADER_SIZE = 28;
constexpr int32_t TEXT_FILE_BLOCK_OFFSET = 8028;
constexpr int32_t MESSAGE_TEMPLATE_COUNT = 1000;
constexpr int32_t MESSAGE_FILE_HEADER_SIZE = 24;
constexpr int32_t MESSAGE_FILE_BLOCK_OFFSET = 80024;
// Largest string block accepted from either file; the files that come with the game are far smaller.
constexpr int32_t TEXT_BLOCK_MAX_SIZE = 16 * 1024 * 1024;
// NUL bytes kept after each string block, so a string that runs to the end of its block still ends.
constexpr int32_t TEXT_BLOCK_NUL_PADDING = 4;

struct TextGroupIndexEntry {
    int32_t offset; // byte offset of the group's first string in the string block
    int32_t unused;
};
static_assert(sizeof(TextGroupIndexEntry) == 8, "the text file's group index has 8-byte entries");

// One template of the message file; little-endian, 80 bytes, read byte for byte.
struct MessageTemplate {
    int16_t kind;          // 0: 0 help page (with the way back), 2 city message (date line, its buttons)
    int16_t category;      // 2: a city message's type: go-to, request, mood, no date line, trade city, money
    int16_t unused_4;      // 4
    int16_t dialog_x;      // 6: relative to the dialog origin
    int16_t dialog_y;      // 8
    int16_t width_blocks;  // 10: 16-pixel blocks
    int16_t height_blocks; // 12
    int16_t picture1;      // 14: 0 = none
    int16_t picture1_x;    // 16
    int16_t picture1_y;    // 18
    int16_t picture2;      // 20: 0 = none
    int16_t picture2_x;    // 22
    int16_t picture2_y;    // 24
    int16_t title_x;       // 26: 0 = centred
    int16_t title_y;       // 28
    int16_t subtitle_x;    // 30: 0 = no subtitle
    int16_t subtitle_y;    // 32
    int16_t unused_34[2];  // 34
    int16_t video_x;       // 38
    int16_t video_y;       // 40
    uint8_t unused_42[14]; // 42
    int32_t urgent;        // 56: read when a message is posted
    int32_t video_offset;  // 60: offset of the video file name in the string block, 0 = none
    int32_t unused_64;     // 64
    int32_t title_offset;  // 68: offsets of the texts in the message string block
    int32_t subtitle_offset; // 72
    int32_t body_offset;     // 76
};
// The templates are copied straight from the file: each field must sit where the file has it.
static_assert(sizeof(MessageTemplate) == 80);
static_assert(offsetof(MessageTemplate, kind) == 0);
static_assert(offsetof(MessageTemplate, category) == 2);
static_assert(offsetof(MessageTemplate, dialog_x) == 6);
static_assert(offsetof(MessageTemplate, video_y) == 40);
static_assert(offsetof(MessageTemplate, urgent) == 56);
static_assert(offsetof(MessageTemplate, video_offset) == 60);
static_assert(offsetof(MessageTemplate, title_offset) == 68);
static_assert(offsetof(MessageTemplate, subtitle_offset) == 72);
static_assert(offsetof(MessageTemplate, body_offset) == 76);
static_assert(std::is_trivially_copyable_v<MessageTemplate>);

// The loaded data. Before a load (or after text_files_free) the index and templates are zero and both
// blocks are empty (size 0) but still end in NUL padding, so a lookup at offset 0 finds an empty string.
extern uint8_t text_file_header[TEXT_FILE_HEADER_SIZE];
extern TextGroupIndexEntry text_group_index[TEXT_GROUP_COUNT];
extern const char *text_string_block;
extern int32_t text_string_block_size;
extern uint8_t message_file_header[MESSAGE_FILE_HEADER_SIZE];
extern MessageTemplate message_templates[MESSAGE_TEMPLATE_COUNT];
extern const char *message_string_block;
extern int32_t message_string_block_size;

// Reads both files (names in the working folder). Every group offset and template text offset must lie
// inside its string block. 1 when both were read; 0 with an "ERR:" log line otherwise, the data loaded
// before then left as it was.
int text_files_load(const char *text_file_name, const char *message_file_name);
// Frees both string blocks and clears the index and templates (shutdown).
void text_files_free();
