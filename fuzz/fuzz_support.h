// What every fuzz target shares: a private working folder, each input written there as the file its
// reader opens, a log truncated at every input, and yes/no boxes answered without a screen.
#pragma once

#include "core/file_io.h"
#include "core/log.h"
#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

// Enters a fresh temporary working folder once per process; the readers resolve names against it.
inline void fuzz_folder_enter()
{
    static bool entered = false;
    if (entered)
        return;
    char pattern[] = "/tmp/mervask_fuzz_XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) {
        std::perror("mervask fuzz: working folder");
        std::abort();
    }
    static std::string folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    start_folder_take();
    alt_root_set_drive('D');
    unsetenv("MERVASK_DRIVE_D");
    plat_message_box_set_hook([](const char *, const char *) { return int32_t(PLAT_ANSWER_YES); });
    entered = true;
}

// Starts the log anew, so it holds the lines of one input only.
inline void fuzz_input_begin()
{
    fuzz_folder_enter();
    log_started = 0;
}

// Writes the bytes as the named file (relative, with '/' folders made as needed); aborts when it cannot,
// since every later step would then test nothing.
inline void fuzz_file_write(const std::string &name, const uint8_t *data, size_t size)
{
    std::filesystem::path path(name);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    FILE *f = std::fopen(name.c_str(), "wb");
    if (!f || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror("mervask fuzz: input file");
        std::abort();
    }
}

// Cuts an input into two files: its first four bytes (little-endian) give the first file's length, clamped to
// what follows; the rest is the second file.
struct FuzzPair {
    const uint8_t *first;
    size_t first_size;
    const uint8_t *second;
    size_t second_size;
};

inline FuzzPair fuzz_pair_split(const uint8_t *data, size_t size)
{
    uint32_t length = 0;
    for (size_t i = 0; i < 4 && i < size; i++)
        length |= static_cast<uint32_t>(data[i]) << (8 * i);
    const size_t body = size > 4 ? size - 4 : 0;
    const size_t first = length < body ? length : body;
    return {data + (size - body), first, data + (size - body) + first, body - first};
}

// The seed of a pair: the first file's length, the first file, the second.
inline std::vector<uint8_t> fuzz_pair_join(const std::vector<uint8_t> &first,
                                           const std::vector<uint8_t> &second)
{
    std::vector<uint8_t> bytes(4);
    const uint32_t length = static_cast<uint32_t>(first.size());
    for (size_t i = 0; i < 4; i++)
        bytes[i] = static_cast<uint8_t>(length >> (8 * i));
    bytes.insert(bytes.end(), first.begin(), first.end());
    bytes.insert(bytes.end(), second.begin(), second.end());
    return bytes;
}
