// Builder of the demo "campaign.txt": six missions over two periods, with one choice screen and a merge.
#pragma once

#include <string>

// The campaign text, lines ending in "\r\n".
std::string demo_campaign_text();
// The number of missions the campaign names (its mission numbers are 0 .. count - 1).
int demo_campaign_mission_count();
// Writes "campaign.txt" into root.
int demo_campaign_write(const std::string &root);
