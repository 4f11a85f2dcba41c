// The demo maps and the empire library: built in the live arrays and written with the game's own map
// and empire writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DemoMap {
    const char *name; // file name under "maps\" without ".map"
    int32_t size_class;
    uint8_t climate;
    int16_t empire;
    bool campaign = true; // a start position of the demo campaign's missions
};

extern const std::vector<DemoMap> demo_maps;
// The demo map a campaign mission starts on: the campaign maps in turn.
size_t demo_campaign_map(int32_t mission);
// The demo mission whose goal is a small pyramid (the first monument of its list).
constexpr const char *DEMO_PYRAMID_MAP_NAME = "The Small Pyramid";
constexpr int16_t DEMO_PYRAMID_MODEL = 13; // a pyramid of size 0
// The demo mission that asks for a small obelisk, a sun temple and a mausoleum in one city.
constexpr const char *DEMO_MONUMENTS_MAP_NAME = "Three Monuments";
constexpr int16_t DEMO_MONUMENTS_MODELS[3] = {22, 24, 25}; // small obelisk, sun temple, mausoleum size 0

// The second campaign mission, Flint Hills, on River Bend: the population it asks for, the one goal it has.
constexpr int32_t FLINT_HILLS_POPULATION_GOAL = 700;

// The demo map with an invasion: its warlike neighbour upstream sends an army up the river, landing it on
// the city bank. The event is announced in the given month and year of the mission and strikes its
// duration in months later, late enough that shorter runs of the map never meet it.
constexpr const char *DEMO_INVASION_MAP_NAME = "River Bend";
constexpr int16_t DEMO_INVASION_YEAR = 3;  // years after the mission's start year
constexpr uint8_t DEMO_INVASION_MONTH = 3; // 0..11
constexpr int16_t DEMO_INVASION_MONTHS = 6;
constexpr int16_t DEMO_INVASION_SOLDIERS = 24;
constexpr int16_t DEMO_INVASION_SEA_ENTRY = 9; // the first sea invasion point, near the river's source
// The campaign mission whose start position carries the border raid: Granite Quarry, which opens the second
// period on the first mission's map. The first mission, where a newcomer learns the game, has no invasion.
constexpr int32_t DEMO_RAID_MISSION = 5;

// Builds demo map i in the live arrays: terrain, the set-up passes (groundwater, pictures, routing), the
// scenario record and the map's empire.
void demo_map_build(size_t i);
// Builds empire e (0..39) in the live empire arrays: descriptor, objects and trade routes.
void demo_empire_build(int32_t e);
// The empire library "Mervask2.emp": 40 empires in the file's layout.
std::vector<uint8_t> demo_empire_file_bytes();
