// File reads of the sprite code: program paths ("data\\SprMain.555") read whole or in part.
#pragma once

#include <cstdint>
#include <vector>

// Reads the file from byte offset to its end, at most max_bytes, into out. Returns the file's whole
// size, or -1 when it cannot be opened (out is then empty).
int64_t sprite_file_read(const char *path, int64_t offset, int64_t max_bytes, std::vector<uint8_t> &out);
// Reads count bytes at byte offset into buffer; returns the bytes read (0 when it cannot be opened).
int32_t sprite_file_read_at(const char *path, void *buffer, int32_t count, int64_t offset);
// Reads `rows` rows of row_bytes bytes into buffer, the first at byte offset and each next one stride
// bytes after the previous; stops at the end of the file. Returns the bytes read.
int32_t sprite_file_read_rows(const char *path, uint8_t *buffer, int32_t row_bytes, int32_t rows,
                              int64_t offset, int64_t stride);
