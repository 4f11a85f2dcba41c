// File reads of the sprite code over the C library.
#include "gfx/sprite_file.h"

#include <cstdio>
#include <string>

namespace
{

// Program paths use '\\' between parts; the host wants '/'.
std::FILE *open_program_path(const char *path)
{
    std::string host(path);
    for (char &c : host)
        if (c == '\\')
            c = '/';
    return std::fopen(host.c_str(), "rb");
}

} // namespace

int64_t sprite_file_read(const char *path, int64_t offset, int64_t max_bytes, std::vector<uint8_t> &out)
{
    // Clearing first leaves out empty on every early return, and also when offset lies at or past
    // the end of the file.
    out.clear();
    std::FILE *f = open_program_path(path);
    if (!f)
        return -1;
    int64_t size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    if (size < 0) {
        std::fclose(f);
        return -1;
    }
    // With a size of 1000, an offset of 200 and max_bytes 500, want goes from 800 down to 500. The
    // returned size stays 1000, so a caller can tell that the cap cut the data.
    int64_t want = size > offset ? size - offset : 0;
    if (want > max_bytes)
        want = max_bytes;
    if (want > 0 && std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0) {
        out.resize(static_cast<size_t>(want));
        // The second resize trims out to the bytes actually read, so a short read leaves no
        // zero-filled tail.
        out.resize(std::fread(out.data(), 1, out.size(), f));
    }
    std::fclose(f);
    return size;
}

// The buffer needs room for count bytes. A failed seek gives 0 as well, and a read across the end
// of the file gives the smaller count.
int32_t sprite_file_read_at(const char *path, void *buffer, int32_t count, int64_t offset)
{
    if (count <= 0 || offset < 0)
        return 0;
    std::FILE *f = open_program_path(path);
    if (!f)
        return 0;
    int32_t got = 0;
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0)
        got = static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), f));
    std::fclose(f);
    return got;
}

// Rows are packed in the buffer without gaps: with offset 100, row_bytes 4 and stride 10, file
// bytes 100..103 and 110..113 land at 0..3 and 4..7.
int32_t sprite_file_read_rows(const char *path, uint8_t *buffer, int32_t row_bytes, int32_t rows,
                              int64_t offset, int64_t stride)
{
    if (row_bytes <= 0 || rows <= 0 || offset < 0)
        return 0;
    std::FILE *f = open_program_path(path);
    if (!f)
        return 0;
    int32_t total = 0;
    for (int32_t r = 0; r < rows; r++) {
        if (std::fseek(f, static_cast<long>(offset + stride * r), SEEK_SET) != 0)
            break;
        size_t got = std::fread(buffer + total, 1, static_cast<size_t>(row_bytes), f);
        total += static_cast<int32_t>(got);
        // A short row ends the read, but its bytes are already in total.
        if (got != static_cast<size_t>(row_bytes))
            break;
    }
    std::fclose(f);
    return total;
}
