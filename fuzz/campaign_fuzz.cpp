// The campaign file reader: the input as "campaign.txt", read into a campaign record that is then written
// as a profile and read back, which must give the same bytes.
#include "fuzz/demo_seeds.h"
#include "scenario/campaign.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    fuzz_seed_write("campaign.txt", fuzz_file_read("campaign.txt"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    fuzz_file_write("fuzz_campaign.txt", data, size);
    static CampaignRecord record, again;
    if (!campaign_load(record, "fuzz_campaign.txt"))
        return 0;
    if (!campaign_profile_write(record, "fuzz.dat") || !campaign_profile_read(again, "fuzz.dat") ||
        std::memcmp(&record, &again, sizeof record) != 0)
        __builtin_trap(); // a campaign that was read must keep as a profile
    return 0;
}
