// The compressed chunk reader of saved games and map files: chunks read one after another from the input
// as from a file (the first input byte chooses the chunk length, as the chunk table does), and the
// explode routine on the raw bytes. Whatever the bytes, a read fills the destination or zeroes it.
#include "core/scratch_buffer.h"
#include "fuzz/fuzz_support.h"
#include "scenario/chunk_compression.h"

#include <string>
#include <vector>

namespace
{

// Lengths of real chunks: small records, a map grid of bytes and of 16-bit values, the largest allowed.
constexpr int32_t lengths[] = {0, 4, 64, 264, 51984, 103968, CHUNK_MAX_LENGTH};

// The demo tree holds no saved game yet: with MERVASK_FUZZ_SEEDS naming a folder, chunks written by the
// game's own writer (packed, stored and zero) go there as seeds, one file per chunk length.
void seeds_write(const char *folder)
{
    for (size_t which = 0; which < sizeof lengths / sizeof lengths[0]; which++) {
        const int32_t length = lengths[which];
        std::vector<uint8_t> record(static_cast<size_t>(length));
        for (size_t i = 0; i < record.size(); i++)
            record[i] = (i % 264 < 12) ? static_cast<uint8_t>(i * 7 + which) : 0;
        std::string path = std::string(folder) + "/chunk_" + std::to_string(length);
        FILE *f = std::fopen(path.c_str(), "wb");
        if (!f)
            std::abort();
        std::fputc(static_cast<int>(which), f);
        chunk_write_compressed(f, record.data(), length);
        std::vector<uint8_t> noise(static_cast<size_t>(length));
        for (size_t i = 0; i < noise.size(); i++)
            noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
        chunk_write_compressed(f, noise.data(), length); // does not shrink: stored
        const uint32_t zero = 0;
        std::fwrite(&zero, sizeof zero, 1, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_folder_enter();
    if (!scratch_buffer_allocate(0, 0))
        std::abort();
    if (const char *folder = std::getenv("MERVASK_FUZZ_SEEDS"))
        seeds_write(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    if (size < 2)
        return 0;
    const int32_t length = lengths[data[0] % (sizeof lengths / sizeof lengths[0])];
    static std::vector<uint8_t> destination(CHUNK_MAX_LENGTH + 16);
    FILE *file = fmemopen(const_cast<uint8_t *>(data + 1), size - 1, "rb");
    if (!file)
        return 0;
    for (int chunk = 0; chunk < 4; chunk++)
        if (!chunk_read_compressed(file, destination.data(), length))
            break;
    std::fclose(file);

    uint32_t crc = 0;
    chunk_explode(&crc, data + 1, static_cast<int32_t>(size - 1), destination.data(), length);
    return 0;
}
