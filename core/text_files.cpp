// Loads the text file and the message file; both are checked whole before the live data is replaced.
#include "core/text_files.h"

#include "core/file_io.h"
#include "core/log.h"

#include <bit>
#include <cstring>
#include <vector>

// Each file is read into a local byte vector and its offsets are checked in a staging table;
// headers, tables and string blocks reach the globals only after both files have passed. The
// public block pointers refer either to the two live vectors here or to a short run of NUL bytes,
// so pointer, size and vector have to change together. A successful load or a free ends the life
// of string pointers taken earlier.
static_assert(std::endian::native == std::endian::little, "the index and templates are copied as stored");

namespace
{
const char empty_block[TEXT_BLOCK_NUL_PADDING] = {};
} // namespace

uint8_t text_file_header[TEXT_FILE_HEADER_SIZE];
TextGroupIndexEntry text_group_index[TEXT_GROUP_COUNT];
const char *text_string_block = empty_block;
int32_t text_string_block_size;
uint8_t message_file_header[MESSAGE_FILE_HEADER_SIZE];
MessageTemplate message_templates[MESSAGE_TEMPLATE_COUNT];
const char *message_string_block = empty_block;
int32_t message_string_block_size;

namespace
{

// 28 + 1000 x 8 = 8028; changing a count or an entry size alone stops the build here instead of
// shifting every string.
static_assert(TEXT_FILE_HEADER_SIZE + TEXT_GROUP_COUNT * sizeof(TextGroupIndexEntry) ==
              TEXT_FILE_BLOCK_OFFSET);
static_assert(MESSAGE_FILE_HEADER_SIZE + MESSAGE_TEMPLATE_COUNT * sizeof(MessageTemplate) ==
              MESSAGE_FILE_BLOCK_OFFSET);

// These own the bytes behind the public block pointers; whatever resizes or swaps one must set its
// pointer again.
std::vector<char> live_text_block;
std::vector<char> live_message_block;

// Reads a whole file whose fixed part is fixed_size bytes; refuses (with a log line) a file shorter than
// that or with a string block over the limit.
bool read_data_file(const char *name, int32_t fixed_size, std::vector<char> &bytes)
{
    FILE *f = file_open(name, "rb");
    if (!f) {
        log_write("ERR:Cannot open text file ", name, 0);
        return false;
    }
    // Stays -1 when the seek fails, so that case and ftell's own -1 both end in the size check
    // below.
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    if (size < fixed_size || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        // The log takes a number plus one, as 0 prints none: a 500-byte file passes 501 and the
        // line shows 500.
        log_write("ERR:Text file shorter than its header and index ", name, size < 0 ? 0 : int32_t(size) + 1);
        return false;
    }
    // The size is at least fixed_size by now, so the difference is not negative; the limit also
    // keeps the later casts to int32_t in range.
    if (size - fixed_size > TEXT_BLOCK_MAX_SIZE) {
        std::fclose(f);
        log_write("ERR:Text file too large ", name, 0);
        return false;
    }
    // The read below asks for size bytes only, so the four added at the end stay NUL.
    bytes.resize(static_cast<size_t>(size) + TEXT_BLOCK_NUL_PADDING, '\0');
    size_t got = std::fread(bytes.data(), 1, static_cast<size_t>(size), f);
    std::fclose(f);
    if (got != static_cast<size_t>(size)) {
        log_write("ERR:Text file could not be read whole ", name, int32_t(got) + 1);
        return false;
    }
    return true;
}

bool offset_in_block(int32_t offset, int32_t block_size)
{
    // An offset equal to the block size passes because it lands on the first padding NUL: in a
    // block of 100 bytes, 100 reads as an empty string and 101 is refused.
    return offset >= 0 && offset <= block_size;
}

} // namespace

int text_files_load(const char *text_file_name, const char *message_file_name)
{
    std::vector<char> text_bytes;
    if (!read_data_file(text_file_name, TEXT_FILE_BLOCK_OFFSET, text_bytes))
        return 0;
    // Static storage keeps the 8000-byte table off the stack, and checking this copy leaves the
    // live index untouched on failure.
    static TextGroupIndexEntry index[TEXT_GROUP_COUNT];
    std::memcpy(index, text_bytes.data() + TEXT_FILE_HEADER_SIZE, sizeof(index));
    // The vector holds header, index, block and padding: a file of 10000 bytes gives 10004 - 4 -
    // 8028 = 1972 bytes of strings.
    int32_t text_size =
        static_cast<int32_t>(text_bytes.size()) - TEXT_BLOCK_NUL_PADDING - TEXT_FILE_BLOCK_OFFSET;
    for (int32_t g = 0; g < TEXT_GROUP_COUNT; g++) {
        if (!offset_in_block(index[g].offset, text_size)) {
            log_write("ERR:Text group starts outside the string block ", text_file_name, g + 1);
            return 0;
        }
    }

    std::vector<char> message_bytes;
    if (!read_data_file(message_file_name, MESSAGE_FILE_BLOCK_OFFSET, message_bytes))
        return 0;
    static MessageTemplate templates[MESSAGE_TEMPLATE_COUNT];
    std::memcpy(templates, message_bytes.data() + MESSAGE_FILE_HEADER_SIZE, sizeof(templates));
    int32_t message_size =
        static_cast<int32_t>(message_bytes.size()) - TEXT_BLOCK_NUL_PADDING - MESSAGE_FILE_BLOCK_OFFSET;
    for (int32_t t = 0; t < MESSAGE_TEMPLATE_COUNT; t++) {
        const MessageTemplate &m = templates[t];
        if (!offset_in_block(m.video_offset, message_size) ||
            !offset_in_block(m.title_offset, message_size) ||
            !offset_in_block(m.subtitle_offset, message_size) ||
            !offset_in_block(m.body_offset, message_size)) {
            log_write("ERR:Message text outside the string block ", message_file_name, t + 1);
            return 0;
        }
    }

    // Both files are sound: replace the live data.
    std::memcpy(text_file_header, text_bytes.data(), sizeof(text_file_header));
    std::memcpy(text_group_index, index, sizeof(text_group_index));
    // Moves the string block to the front of the vector, padding included, so that the offsets
    // stored in the file index it directly.
    text_bytes.erase(text_bytes.begin(), text_bytes.begin() + TEXT_FILE_BLOCK_OFFSET);
    // The previous block ends up in the local vector and is freed on return, so the public pointer
    // has to be set again before then.
    live_text_block.swap(text_bytes);
    text_string_block = live_text_block.data();
    text_string_block_size = text_size;

    std::memcpy(message_file_header, message_bytes.data(), sizeof(message_file_header));
    std::memcpy(message_templates, templates, sizeof(message_templates));
    message_bytes.erase(message_bytes.begin(), message_bytes.begin() + MESSAGE_FILE_BLOCK_OFFSET);
    live_message_block.swap(message_bytes);
    message_string_block = live_message_block.data();
    message_string_block_size = message_size;
    return 1;
}

void text_files_free()
{
    std::memset(text_file_header, 0, sizeof(text_file_header));
    std::memset(text_group_index, 0, sizeof(text_group_index));
    std::memset(message_file_header, 0, sizeof(message_file_header));
    std::memset(message_templates, 0, sizeof(message_templates));
    // Swapping with an empty temporary gives the memory back, which clear() need not do.
    std::vector<char>().swap(live_text_block);
    std::vector<char>().swap(live_message_block);
    text_string_block = empty_block;
    text_string_block_size = 0;
    message_string_block = empty_block;
    message_string_block_size = 0;
}
