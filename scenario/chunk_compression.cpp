// Compressed chunks: the 4-byte word, the packed or stored bytes, and the checks that keep a corrupt file
// from reading or writing outside the scratch buffer or the destination.
#include "scenario/chunk_compression.h"

#include "core/log.h"
#include "core/scratch_buffer.h"
#include "platform/platform.h"

#include <array>
#include <cstring>

namespace
{

constexpr std::array<uint32_t, 256> make_crc_table()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; bit++)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crc_table = make_crc_table();

bool length_allowed(int32_t length)
{
    if (length >= 0 && length <= CHUNK_MAX_LENGTH)
        return true;
    log_writef("ERR:COMP Chunk length %d refused, the limit is %d.", length, CHUNK_MAX_LENGTH);
    return false;
}

bool write_bytes(FILE *file, const void *data, size_t count)
{
    return count == 0 || std::fwrite(data, 1, count, file) == count;
}

void put_word(uint8_t out[4], uint32_t word)
{
    out[0] = static_cast<uint8_t>(word);
    out[1] = static_cast<uint8_t>(word >> 8);
    out[2] = static_cast<uint8_t>(word >> 16);
    out[3] = static_cast<uint8_t>(word >> 24);
}

// The output of implode or explode did not fit its buffer: with some space left the stream was not what
// the chunk's length promised; with none the buffer was full.
void log_output_failure(int32_t result)
{
    if (result == PLAT_DCL_OUT_DOES_NOT_FIT)
        log_write("ERR:COMP1 Corrupt.", nullptr, 0);
    else if (result == PLAT_DCL_OUT_FULL)
        log_write("ERR:COMP2 Out of buffer space.", nullptr, 0);
}

// The destination of a failed read is cleared so that no half-decoded records stay behind.
int read_failed(void *destination, int32_t length)
{
    if (length > 0)
        std::memset(destination, 0, static_cast<size_t>(length));
    return 0;
}

} // namespace

uint32_t chunk_crc32(const uint8_t *data, int32_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (int32_t i = 0; i < length; i++)
        crc = crc_table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool chunk_implode(uint32_t *crc, int32_t *packed_length, const uint8_t *source, uint8_t *destination,
                   int32_t length)
{
    *packed_length = 0;
    *crc = chunk_crc32(source, length);
    int32_t n = plat_dcl_implode(source, length, destination, length, PLAT_DCL_BINARY, CHUNK_DICTIONARY_SIZE);
    if (n <= 0) {
        log_output_failure(n);
        log_write("ERR:COMP Error occurred while compressing.", nullptr, 0);
        return false;
    }
    *packed_length = n;
    return true;
}

bool chunk_explode(uint32_t *crc, const uint8_t *source, int32_t packed_length, uint8_t *destination,
                   int32_t length)
{
    *crc = 0;
    int32_t n = plat_dcl_explode(source, packed_length, destination, length);
    if (n < 0) {
        // A corrupt stream, or one that expands past the chunk's length.
        log_output_failure(n);
        log_write("ERR:COMP Error uncompressing.", nullptr, 0);
        return false;
    }
    *crc = chunk_crc32(destination, n);
    if (n != length) {
        log_writef("ERR:COMP Error uncompressing. The chunk ends after %d of %d bytes.", n, length);
        return false;
    }
    return true;
}

int chunk_write_compressed(FILE *file, const void *data, int32_t length)
{
    return chunk_write_compressed_via(file, data, length, scratch_buffer, scratch_buffer_size);
}

int chunk_write_compressed_via(FILE *file, const void *data, int32_t length, uint8_t *buffer,
                               int32_t buffer_size)
{
    if (!file || (!data && length > 0) || !length_allowed(length))
        return 0;
    const auto *bytes = static_cast<const uint8_t *>(data);
    uint8_t word[4];
    int32_t packed = 0;
    uint32_t crc = 0;
    // The packed bytes may take at most length bytes of the buffer; without the buffer, or for an empty
    // chunk, the chunk is stored as it is.
    if (length > 0 && buffer && buffer_size >= length &&
        chunk_implode(&crc, &packed, bytes, buffer, length)) {
        put_word(word, static_cast<uint32_t>(packed));
        if (!write_bytes(file, word, 4) || !write_bytes(file, buffer, static_cast<size_t>(packed)))
            return 0;
        return 1;
    }
    put_word(word, CHUNK_WORD_STORED);
    if (!write_bytes(file, word, 4) || !write_bytes(file, bytes, static_cast<size_t>(length)))
        return 0;
    return 1;
}

int chunk_read_compressed(FILE *file, void *destination, int32_t length)
{
    if (!file || (!destination && length > 0) || !length_allowed(length))
        return 0;
    auto *out = static_cast<uint8_t *>(destination);
    uint8_t word_bytes[4];
    size_t got = std::fread(word_bytes, 1, 4, file);
    if (got != 4) {
        log_writef("ERR:COMP Chunk word cut short: %d of 4 bytes.", static_cast<int>(got));
        return read_failed(destination, length);
    }
    uint32_t word = static_cast<uint32_t>(word_bytes[0]) | static_cast<uint32_t>(word_bytes[1]) << 8 |
                    static_cast<uint32_t>(word_bytes[2]) << 16 | static_cast<uint32_t>(word_bytes[3]) << 24;

    if (word == 0) {
        if (length > 0)
            std::memset(out, 0, static_cast<size_t>(length));
        return 1;
    }
    if (word == CHUNK_WORD_STORED) {
        got = length > 0 ? std::fread(out, 1, static_cast<size_t>(length), file) : 0;
        if (got != static_cast<size_t>(length)) {
            log_writef("ERR:COMP Stored chunk cut short: %d of %d bytes.", static_cast<int>(got), length);
            return read_failed(destination, length);
        }
        return 1;
    }
    // The word is a packed length; the other values with the top bit set are no length at all.
    if (word > CHUNK_WORD_STORED) {
        log_writef("ERR:COMP Packed length %d refused.", static_cast<int32_t>(word));
        return read_failed(destination, length);
    }
    int32_t packed = static_cast<int32_t>(word);
    if (!scratch_buffer || packed > scratch_buffer_size) {
        log_writef("ERR:COMP Packed length %d does not fit the buffer of %d bytes.", packed,
                   scratch_buffer ? scratch_buffer_size : 0);
        return read_failed(destination, length);
    }
    got = std::fread(scratch_buffer, 1, static_cast<size_t>(packed), file);
    if (got != static_cast<size_t>(packed)) {
        log_writef("ERR:COMP Packed chunk cut short: %d of %d bytes.", static_cast<int>(got), packed);
        return read_failed(destination, length);
    }
    uint32_t crc = 0;
    if (!chunk_explode(&crc, scratch_buffer, packed, out, length))
        return read_failed(destination, length);
    return 1;
}
