// One mission's best result: the record of the high-score file and of a player profile's best results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int HIGH_SCORE_PLAYER_NAME_SIZE = 32;
// One record per campaign mission number.
constexpr int HIGH_SCORE_RECORD_COUNT = 100;

// 76 bytes, little-endian, stored whole in both files.
struct HighScoreRecord {
    int32_t score;
    int32_t mission;                               // campaign mission number
    char player_name[HIGH_SCORE_PLAYER_NAME_SIZE]; // NUL-terminated when shorter than 32
    int32_t culture;                               // ratings at the end of the mission
    int32_t prosperity;
    int32_t kingdom;
    int32_t population;
    int32_t treasury;
    int32_t months;     // months the mission took
    int32_t difficulty; // 0..4
    int32_t monuments_completed;
    int32_t used; // 1 when the record holds a result
};

// The high-score file and the profile hold these bytes; a changed layout breaks every stored file.
static_assert(sizeof(HighScoreRecord) == 76);
static_assert(std::is_trivially_copyable_v<HighScoreRecord>);
static_assert(offsetof(HighScoreRecord, mission) == 4);
static_assert(offsetof(HighScoreRecord, player_name) == 8);
static_assert(offsetof(HighScoreRecord, culture) == 40);
static_assert(offsetof(HighScoreRecord, treasury) == 56);
static_assert(offsetof(HighScoreRecord, months) == 60);
static_assert(offsetof(HighScoreRecord, difficulty) == 64);
static_assert(offsetof(HighScoreRecord, monuments_completed) == 68);
static_assert(offsetof(HighScoreRecord, used) == 72);
