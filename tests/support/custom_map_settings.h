// The settings of a custom-map game on the normal difficulty, played by "Tamit": what the tests that start
// the demo maps as custom maps share.
#pragma once

#include "records/settings_record.h"
#include "scenario/mission_start.h"

#include <cstdio>

inline void custom_map_settings_set()
{
    settings_record_defaults(settings_record);
    std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "Tamit");
    settings_record.custom_map_flag = 1;
    settings_record.difficulty = 2;
    mission_start_mode = MISSION_START_CUSTOM_MAP;
}
