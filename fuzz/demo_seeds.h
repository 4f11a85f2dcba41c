// What the saved-game fuzz targets share: the demo data tree written into the working folder (the loads'
// rebuild reads its model files), and seeds cut from its files.
#pragma once

#include "core/scratch_buffer.h"
#include "fuzz/fuzz_support.h"
#include "gfx/message_box.h"
#include "records/settings_record.h"
#include "tests/support/demo_tree_cache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Once per process: the demo tree in the working folder, the scratch buffer and the settings' defaults.
// The tree is copied from MERVASK_DEMO_TREE when that names one (scripts/fuzz.sh writes it once for all
// the targets: writing it under the sanitizers takes longer than a short run), else written here.
inline void fuzz_demo_tree_enter()
{
    fuzz_folder_enter();
    if (!scratch_buffer && !scratch_buffer_allocate(0, 0))
        std::abort();
    if (demo_tree_copy_to(".") != 0)
        std::abort();
    settings_record_defaults(settings_record);
    settings_record.custom_map_flag = 1;
    // The modal box would wait for a click no one makes.
    message_box_set_answer_hook([](const char *, const char *, int32_t) { return int32_t(0); });
}

inline std::vector<uint8_t> fuzz_file_read(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes a seed into the folder MERVASK_FUZZ_SEEDS names, when it names one.
inline void fuzz_seed_write(const std::string &name, const std::vector<uint8_t> &bytes)
{
    const char *folder = std::getenv("MERVASK_FUZZ_SEEDS");
    if (!folder || !*folder)
        return;
    std::ofstream out(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The start positions of the demo mission pack, each a whole saved game.
inline std::vector<std::vector<uint8_t>> fuzz_pack_positions()
{
    const std::vector<uint8_t> pack = fuzz_file_read("mission1.pak");
    std::vector<int32_t> offsets;
    for (size_t at = 0; at + 4 <= pack.size() && at < 512; at += 4) {
        int32_t offset = 0;
        std::memcpy(&offset, pack.data() + at, 4);
        if (offset > 0)
            offsets.push_back(offset);
    }
    std::vector<std::vector<uint8_t>> positions;
    for (size_t i = 0; i < offsets.size(); i++) {
        const size_t from = static_cast<size_t>(offsets[i]);
        const size_t to = i + 1 < offsets.size() ? static_cast<size_t>(offsets[i + 1]) : pack.size();
        if (from < to && to <= pack.size())
            positions.emplace_back(pack.begin() + static_cast<std::ptrdiff_t>(from),
                                   pack.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return positions;
}
