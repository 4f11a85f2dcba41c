// Player profiles: the input's first byte is a name length, the name follows (as typed, any bytes but
// those no file name can hold), the rest is the profile. The list reads it; a delete of that name never
// removes the "Save" folder itself.
#include "fuzz/demo_seeds.h"
#include "gfx/confirm_popup.h"
#include "scenario/campaign.h"
#include "scenario/player_profiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace
{
constexpr size_t NAME_MAX = 31;

std::vector<uint8_t> seed(const std::string &name, const CampaignRecord &record)
{
    std::vector<uint8_t> bytes{static_cast<uint8_t>(name.size())};
    bytes.insert(bytes.end(), name.begin(), name.end());
    const auto *p = reinterpret_cast<const uint8_t *>(&record);
    bytes.insert(bytes.end(), p, p + sizeof record);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    static CampaignRecord record;
    campaign_load(record, "campaign.txt");
    fuzz_seed_write("nebet.dat", seed("Nebet", record));
    campaign_mark_all_won(record);
    fuzz_seed_write("tamit.dat", seed("Tamit Ka", record));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    if (size < 1)
        return 0;
    const size_t length = std::min<size_t>({static_cast<size_t>(data[0]), NAME_MAX, size - 1});
    std::string name;
    for (size_t i = 0; i < length; i++)
        if (data[1 + i] != 0 && data[1 + i] != '/')
            name += static_cast<char>(data[1 + i]);
    std::error_code ignored;
    std::filesystem::remove_all("Save", ignored);
    std::filesystem::create_directories("Save", ignored);
    if (!name.empty() && name != "." && name != "..")
        fuzz_file_write("Save/" + name + ".dat", data + 1 + length, size - 1 - length);
    player_list_selected = 0;
    player_list_open();
    std::memset(settings_record.player_name, 0, sizeof settings_record.player_name);
    std::memcpy(settings_record.player_name, name.data(), std::min(name.size(), NAME_MAX));
    confirm_result = 1;
    player_profile_delete_confirmed();
    if (!std::filesystem::is_directory("Save"))
        __builtin_trap(); // a delete must never take the folder of all players
    return 0;
}
