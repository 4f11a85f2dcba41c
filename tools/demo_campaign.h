// Builder of the demo "campaign.txt": six missions over two periods, with one choice screen and a merge.
#pragma once

#include <cstdint>
#include <string>

// The campaign text, lines ending in "\r\n".
std::string demo_campaign_text();
// The number of missions the campaign names (its mission numbers are 0 .. count - 1).
int demo_campaign_mission_count();
// Writes "campaign.txt" into root.
int demo_campaign_write(const std::string &root);

// The population a campaign mission after the first two asks for, set on its start position; 0 where the
// mission keeps its map's own goal. Each is a town its briefing's words grow in about three years.
int32_t demo_campaign_population_goal(int32_t mission);
