// The campaign and the player's progress through it, read from "campaign.txt" at start-up. The whole
// CampaignRecord, byte for byte, is also the player profile "save\<name>.dat".
#pragma once

#include "records/high_score_record.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int CAMPAIGN_MAX_LINKS = 100;
constexpr int CAMPAIGN_MAX_NAMES = 100;
// A mission name holds at most 49 characters and its NUL.
constexpr int CAMPAIGN_NAME_SIZE = 50;
constexpr int CAMPAIGN_PERIOD_COUNT = 5;
constexpr int CAMPAIGN_MAX_MERGES = 5;
constexpr int CAMPAIGN_MAX_CHOICES = 2;
// The mission number of a link that is only a choice screen.
constexpr int32_t CAMPAIGN_CHOICE_SCREEN_MISSION = 127;
constexpr int CAMPAIGN_LAST_SAVED_GAME_SIZE = 65;
// A line of "campaign.txt" holds at most this many characters before its line end.
constexpr int CAMPAIGN_LINE_MAX = 199;
// "campaign.txt" larger than this is refused rather than parsed.
constexpr int32_t CAMPAIGN_FILE_MAX_SIZE = 256 * 1024;
constexpr int32_t CAMPAIGN_PROFILE_SIZE = 19076;

// A marker of a choice screen and the path it leads to; 12 bytes.
struct CampaignChoice {
    int32_t x;
    int32_t y;
    int16_t text_id;
    uint8_t path;
    uint8_t unused;
};

// One step of the campaign graph; 64 bytes.
struct CampaignLink {
    uint8_t period;                      // 0..4, the section the link came from; 0xff when cleared
    uint8_t path;                        // path id; 0: the link follows any path
    uint8_t merges[CAMPAIGN_MAX_MERGES]; // further path ids that lead into this link
    uint8_t merge_count;                 // 0..5
    int32_t intro_id;                    // message of the mission briefing
    int32_t mission;                     // index into mission_names, or CAMPAIGN_CHOICE_SCREEN_MISSION
    int32_t transition_text;             // text of the mission result page
    int32_t unused_20;
    int32_t choice_text;
    int32_t choice_background;
    CampaignChoice choices[CAMPAIGN_MAX_CHOICES];
    int32_t choice_count; // 0..2
    uint8_t won;          // the player has won this link's mission
    uint8_t unused_61[3];
};

struct CampaignRecord {
    CampaignLink links[CAMPAIGN_MAX_LINKS];
    int32_t link_count;
    char mission_names[CAMPAIGN_MAX_NAMES][CAMPAIGN_NAME_SIZE];
    int32_t name_count;
    // Path of the player's last saved game of a campaign run.
    char last_saved_game[CAMPAIGN_LAST_SAVED_GAME_SIZE];
    uint8_t unused_11473[3];
    HighScoreRecord best_results[HIGH_SCORE_RECORD_COUNT]; // by mission number
};

// The profile file is the record byte for byte: a moved field makes every stored profile unreadable.
static_assert(sizeof(CampaignChoice) == 12);
static_assert(sizeof(CampaignLink) == 64);
static_assert(offsetof(CampaignLink, merges) == 2);
static_assert(offsetof(CampaignLink, merge_count) == 7);
static_assert(offsetof(CampaignLink, intro_id) == 8);
static_assert(offsetof(CampaignLink, mission) == 12);
static_assert(offsetof(CampaignLink, transition_text) == 16);
static_assert(offsetof(CampaignLink, choice_text) == 24);
static_assert(offsetof(CampaignLink, choice_background) == 28);
static_assert(offsetof(CampaignLink, choices) == 32);
static_assert(offsetof(CampaignLink, choice_count) == 56);
static_assert(offsetof(CampaignLink, won) == 60);
static_assert(sizeof(CampaignRecord) == CAMPAIGN_PROFILE_SIZE);
static_assert(offsetof(CampaignRecord, link_count) == 6400);
static_assert(offsetof(CampaignRecord, mission_names) == 6404);
static_assert(offsetof(CampaignRecord, name_count) == 11404);
static_assert(offsetof(CampaignRecord, last_saved_game) == 11408);
static_assert(offsetof(CampaignRecord, best_results) == 11476);
static_assert(std::is_trivially_copyable_v<CampaignRecord>);
static_assert(std::is_standard_layout_v<CampaignRecord>);

// The campaign of the process, cleared before main; loaded at start-up, replaced by a player's profile.
extern CampaignRecord campaign_record;

// Parses the file into the record; true when no error was logged. A file that cannot be opened or is
// larger than CAMPAIGN_FILE_MAX_SIZE leaves the record untouched.
bool campaign_load(CampaignRecord &record, const char *file_name);
// The whole record from or to the profile file in one block; true when the block was transferred. A
// profile of the wrong size leaves the record untouched; a read one is checked by campaign_record_repair.
bool campaign_profile_read(CampaignRecord &record, const char *path);
bool campaign_profile_write(const CampaignRecord &record, const char *path);
// Brings counts, indices and texts of a record read from a file back into range, one log line per
// repair; returns the number of repairs.
int campaign_record_repair(CampaignRecord &record, const char *source);

// Every link cleared, counts 0, names, last saved game and best results emptied.
void campaign_record_clear(CampaignRecord &record);
void campaign_link_clear(CampaignLink &link);
// Adds a copy of the link; false when 100 links exist or its period is above 4.
bool campaign_link_append(CampaignRecord &record, const CampaignLink &link);

// The next link of the period after link_index (from the first link when link_index is negative) that
// follows the path: that of choice `choice` when the link has choices, else the link's own path, 0 when no
// link is given. A link is reached when its path is 0, equals the path or is among its merges. -1 when
// none, when link_index is at or beyond the link count, or when choice is not 0 or 1.
int campaign_link_find_next(const CampaignRecord &record, int32_t period, int32_t link_index, int32_t choice);
// Index of the first link of that mission number, -1 when none.
int campaign_link_find_by_mission(const CampaignRecord &record, int32_t mission);
// The name of a mission number; "" when it has none.
const char *campaign_mission_name(const CampaignRecord &record, int32_t mission);

bool campaign_period_valid(int32_t period);
// Some link of the period is won and has no next link.
bool campaign_period_completed(const CampaignRecord &record, int32_t period);
bool campaign_any_mission_won(const CampaignRecord &record);
bool campaign_any_period_completed(const CampaignRecord &record);
void campaign_mark_all_won(CampaignRecord &record);

// Removes leading and trailing characters up to 32 (blanks, control characters) in place from the name in
// a buffer of size bytes; the result is always NUL-terminated inside the buffer.
void player_name_trim(char *name, size_t size);
// Removes every character below 33, wherever it stands, in place.
void campaign_line_trim(char *line);

// Selects a campaign period (the settings load starts period 0).
void campaign_period_begin(int32_t period);
