// The settings readers: the input's first byte picks "Mervask.inf", "Mervask.ini" or "Mervaskmap.inf",
// the rest is that file; the whole settings load and the map view read follow. Whatever was read, every
// field must be back in its range and the settings must write again.
#include "app/settings.h"
#include "fuzz/demo_seeds.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace
{
constexpr const char *files[] = {SETTINGS_FILE_NAME, INI_FILE_NAME, MAP_VIEW_FILE_NAME};
constexpr size_t FILE_COUNT = sizeof files / sizeof files[0];
constexpr int32_t DESKTOP_WIDTH = 1024;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    settings_record_defaults(settings_record);
    if (!settings_files_write())
        std::abort();
    for (size_t f = 0; f < FILE_COUNT; f++) {
        std::vector<uint8_t> seed{static_cast<uint8_t>(f)};
        const std::vector<uint8_t> file = fuzz_file_read(files[f]);
        seed.insert(seed.end(), file.begin(), file.end());
        fuzz_seed_write("settings_" + std::to_string(f), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    if (size < 1)
        return 0;
    std::error_code ignored;
    for (const char *name : files)
        std::filesystem::remove(name, ignored);
    fuzz_file_write(files[data[0] % FILE_COUNT], data + 1, size - 1);
    settings_load(DESKTOP_WIDTH);
    map_view_record_read();
    alt_root_set_drive('D');
    if (settings_clamp(settings_record) != 0 || !settings_files_write())
        __builtin_trap(); // the load leaves every field in range, and what it read writes again
    return 0;
}
