// The mission pack reader: the input as "mission1.pak", the campaign's missions tried in turn until one
// start position reads; the first mission's with the rebuild of the whole load.
#include "fuzz/demo_seeds.h"
#include "scenario/load_rebuild.h"

namespace
{
constexpr int32_t MISSIONS_TRIED = 6;
constexpr size_t PACK_HEADER = 512;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    // Small packs of one position each, at the offset of mission 0.
    const std::vector<std::vector<uint8_t>> positions = fuzz_pack_positions();
    for (size_t i = 0; i < positions.size(); i++) {
        std::vector<uint8_t> pack(PACK_HEADER, 0);
        const int32_t offset = static_cast<int32_t>(PACK_HEADER);
        std::memcpy(pack.data(), &offset, 4);
        pack.insert(pack.end(), positions[i].begin(), positions[i].end());
        fuzz_seed_write("position_" + std::to_string(i) + ".pak", pack);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    fuzz_file_write(MISSION_PACK_FILE_NAME, data, size);
    for (int32_t mission = 0; mission < MISSIONS_TRIED; mission++) {
        settings_record.campaign_mission = static_cast<int8_t>(mission);
        if (mission_pack_load(0, mission == 0 ? 0 : 1))
            break;
    }
    return 0;
}
