// The campaign and the player's progress through it, read from "campaign.txt" at start-up.
#pragma once

#include <cstdint>

struct CampaignRecord;
extern CampaignRecord campaign_record;

// Parses the file into the record; true when no error was logged.
bool campaign_load(CampaignRecord &record, const char *file_name);
// Selects a campaign period (the settings load starts period 0).
void campaign_period_begin(int32_t period);
