// The campaign file reader and the player profile reader (the same record read whole from a file, then
// repaired), each over the input; a profile read back after being written must come back unchanged.
#include "fuzz/fuzz_support.h"
#include "scenario/campaign.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    static CampaignRecord record;
    static CampaignRecord again;
    fuzz_file_write("campaign.txt", data, size);
    campaign_record_clear(record);
    campaign_load(record, "campaign.txt");

    fuzz_file_write("profile.dat", data, size);
    campaign_record_clear(record);
    if (campaign_profile_read(record, "profile.dat")) {
        if (!campaign_profile_write(record, "again.dat"))
            std::abort();
        campaign_record_clear(again);
        if (!campaign_profile_read(again, "again.dat") || std::memcmp(&record, &again, sizeof record) != 0)
            __builtin_trap(); // a repaired profile must read back as written
    }
    return 0;
}
