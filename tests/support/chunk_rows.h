// Saved games and map files written from rows of bytes, as older or hostile writers would lay them out:
// each row packed or raw as a table says, some packed rows left out as the bare word 0.
#pragma once

#include "scenario/chunk_compression.h"
#include "scenario/save_chunk.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The rows in table order: a packed row through the chunk writer (a stream that unpacks to its bytes, or
// its bytes stored raw), an unpacked row as its bytes. Packed rows listed in absent are written as the
// bare word 0, the form that stands for a chunk of zeros.
inline std::vector<uint8_t> chunk_file_from_rows(const std::vector<uint8_t> *rows, int32_t count,
                                                 const SaveChunkDescriptor *table,
                                                 const std::vector<int32_t> &absent = {})
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    for (int32_t row = 0; row < count; row++) {
        const std::vector<uint8_t> &bytes = rows[row];
        const bool left_out = std::find(absent.begin(), absent.end(), row) != absent.end();
        if (table[row].compressed && left_out)
            std::fwrite("\0\0\0\0", 1, 4, out);
        else if (table[row].compressed)
            chunk_write_compressed(out, bytes.data(), static_cast<int32_t>(bytes.size()));
        else
            std::fwrite(bytes.data(), 1, bytes.size(), out);
    }
    std::fclose(out);
    std::vector<uint8_t> file(reinterpret_cast<uint8_t *>(buffer),
                              reinterpret_cast<uint8_t *>(buffer) + size);
    std::free(buffer);
    return file;
}
