// The settings readers: the input stands as "Mervask.ini", "Mervask.inf" and "Mervaskmap.inf". After the
// load the records are written back and read again: a second start must find what the first one left.
#include "app/settings.h"
#include "fuzz/fuzz_support.h"
#include "records/settings_record.h"

#include <cstring>

// The demo tree holds no settings files (the game writes them at its first exit): with
// MERVASK_FUZZ_SEEDS naming a folder, the default records go there as seeds.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_folder_enter();
    if (const char *folder = std::getenv("MERVASK_FUZZ_SEEDS")) {
        settings_record_defaults(settings_record);
        map_view_record = MapViewRecord{};
        if (!settings_files_write())
            std::abort();
        std::filesystem::copy_file("Mervask.inf", std::string(folder) + "/Mervask.inf");
        std::filesystem::copy_file("Mervaskmap.inf", std::string(folder) + "/Mervaskmap.inf");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    fuzz_file_write("Mervask.ini", data, size);
    fuzz_file_write("Mervask.inf", data, size);
    fuzz_file_write("Mervaskmap.inf", data, size);
    map_view_record = MapViewRecord{};
    settings_load(1024);
    map_view_record_read();
    const SettingsRecord first = settings_record;
    const MapViewRecord first_view = map_view_record;
    if (!settings_files_write())
        std::abort();
    settings_load(1024);
    map_view_record_read();
    if (std::memcmp(&first, &settings_record, sizeof first) != 0 ||
        std::memcmp(&first_view, &map_view_record, sizeof first_view) != 0)
        __builtin_trap(); // the settings written back read as something else
    return 0;
}
