// The built-in tables of the wild animals by climate, the herd layouts they graze and rest on, and the
// type tests of prey and predators.
#pragma once

#include <cstdint>

// Fields of a herd table row (int index).
constexpr int32_t HERD_FIELD_TYPE = 0;           // the animal type
constexpr int32_t HERD_FIELD_TERRAIN = 1;        // extra terrain classes the animal may stand on
constexpr int32_t HERD_FIELD_SIZE = 2;           // animals a herd holds
constexpr int32_t HERD_FIELD_NO_REBREED = 3;     // predators: 1 = an emptied herd never breeds again
constexpr int32_t HERD_FIELD_BREED_INTERVAL = 4; // herd updates between two births
constexpr int32_t HERD_FIELD_MOVE_INTERVAL = 5;  // herd updates between two moves of the herd's point
constexpr int32_t HERD_FIELD_MOVE_RADIUS = 6;    // tiles, halved
constexpr int32_t HERD_FIELD_WATER = 7;          // 1 = a water animal
constexpr int32_t HERD_FIELD_HUNT_INTERVAL = 8;  // predators: ticks between two looks for prey
constexpr int32_t HERD_FIELD_HUNT_RADIUS = 9;    // predators: tiles
constexpr int32_t HERD_FIELD_LAYOUT = 11;        // the layout given to the herd's formation
constexpr int32_t HERD_TABLE_FIELDS = 12;
constexpr int32_t HERD_CLIMATES = 3;

extern const int32_t herd_prey_table[HERD_CLIMATES][HERD_TABLE_FIELDS];
extern const int32_t herd_predator_table[HERD_CLIMATES][HERD_TABLE_FIELDS];

// The scenario's climate, held to 0..2 (the value comes from a file).
int32_t herd_climate();
// The row of the scenario's climate: prey nonzero the prey row, else the predator row.
const int32_t *herd_row(int32_t prey);

struct HerdOffset {
    int8_t dx;
    int8_t dy;
};
// The 16 slot offsets of the formation layouts 5 (predators' placement) and 9 (grazing, resting and
// breeding spots, prey placement).
extern const HerdOffset herd_layout5[16];
extern const HerdOffset herd_layout9[16];

bool herd_prey_type(int32_t type);     // 68..70
bool herd_predator_type(int32_t type); // 82..84
