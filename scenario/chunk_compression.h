// Compressed chunks of saved games and map files: one chunk written or read at a time through the shared
// scratch buffer, packed with DCL implode (binary, 4096-byte dictionary).
//
// A chunk in a file is a little-endian 32-bit word followed by its bytes:
//   n > 0            n bytes of implode output that explode to exactly the chunk's length
//   0x80000000       the chunk's length bytes, stored as they are (implode did not pay)
//   0                nothing follows; the chunk is all zero (never written, accepted when read)
// No CRC or length is stored besides the word.
#pragma once

#include <cstdint>
#include <cstdio>

// Chunks longer than the scratch buffer's guaranteed size are refused by both directions.
constexpr int32_t CHUNK_MAX_LENGTH = 1200000;
constexpr uint32_t CHUNK_WORD_STORED = 0x80000000u;
constexpr int32_t CHUNK_DICTIONARY_SIZE = 4096;

// Writes the chunk packed, or stored when implode fails or does not make it smaller. 1 written; 0 when the
// length is outside 0..CHUNK_MAX_LENGTH (nothing is written) or a write to the file failed.
int chunk_write_compressed(FILE *file, const void *data, int32_t length);
// The same with the packed bytes put in the given buffer instead of the scratch buffer (a thread other than
// the game's): a buffer shorter than the chunk, or none, stores it as it is.
int chunk_write_compressed_via(FILE *file, const void *data, int32_t length, uint8_t *buffer,
                               int32_t buffer_size);

// Reads one chunk of exactly length bytes into the destination. 1 when the destination holds the chunk;
// 0 when the length is outside 0..CHUNK_MAX_LENGTH (nothing is read, the destination is untouched), or the
// file is short, the word is not a length the scratch buffer can hold, or the packed bytes do not explode
// to exactly length bytes; the destination is then all zero. Each failure writes one "ERR:COMP" log line.
int chunk_read_compressed(FILE *file, void *destination, int32_t length);

// Implodes length bytes of source into destination, which takes at most length bytes. crc receives the
// CRC-32 of the source. False, with a log line, when implode fails or the output would not fit.
bool chunk_implode(uint32_t *crc, int32_t *packed_length, const uint8_t *source, uint8_t *destination,
                   int32_t length);
// Explodes packed_length bytes of source into destination, which takes at most length bytes. crc receives
// the CRC-32 of the output. True only when the output is exactly length bytes; false, with a log line, on a
// corrupt stream, one that expands past length, or one that ends short of it.
bool chunk_explode(uint32_t *crc, const uint8_t *source, int32_t packed_length, uint8_t *destination,
                   int32_t length);

// The CRC-32 that the compression library keeps (reflected polynomial 0xEDB88320, starting at all ones,
// complemented at the end).
uint32_t chunk_crc32(const uint8_t *data, int32_t length);
