// The mission score of a won campaign mission, the shared high-score file "save\highscore.vqm" with one
// record per mission number, the player's own best results in the profile, and the high-score screen (83).
#pragma once

#include "records/high_score_record.h"

#include <cstdint>

constexpr const char *HIGH_SCORE_FILE = "save\\highscore.vqm";
constexpr int32_t HIGH_SCORE_FILE_SIZE =
    HIGH_SCORE_RECORD_COUNT * static_cast<int32_t>(sizeof(HighScoreRecord));
constexpr uint8_t SCREEN_HIGH_SCORES = 83;
// Rows the high-score list shows at once.
constexpr int32_t HIGH_SCORE_VISIBLE_ROWS = 20;

// Values of high_score_result, read by the mission result page.
enum HighScoreResult : int32_t {
    HIGH_SCORE_CUSTOM_MAP = 0,
    HIGH_SCORE_UNRANKED = 1,
    HIGH_SCORE_FIRST = 2,
    HIGH_SCORE_OWN_NOT_BEATEN = 3,
    HIGH_SCORE_OWN_BEATEN = 4,
    HIGH_SCORE_OTHER_BEATEN = 5,
    HIGH_SCORE_OTHER_NOT_BEATEN = 6,
};

extern HighScoreRecord high_score_table[HIGH_SCORE_RECORD_COUNT];
extern int32_t high_score_result;
// The name of the player whose record was beaten (result 5), NUL-terminated.
extern char high_score_beaten_name[HIGH_SCORE_PLAYER_NAME_SIZE];
// The high-score screen's list: the number of used records of the table and the first row shown.
extern int32_t high_score_entry_count;
extern int32_t high_score_scroll;

// The score of the current city after `months` months (a mission won within its first month counts one
// month). The total is computed in double precision and held inside the int32 range before the cheat
// penalty is taken off.
int32_t mission_score_compute(int32_t months);
// Months the mission took: the current month plus 12 times the years since the scenario's start year.
int32_t mission_months_taken();
// The city's monument goals that are complete (their slot's progress is 100).
int32_t mission_monuments_completed();
// After a won campaign mission: scores the city, compares it with the table's record of the mission and
// the profile's best result, stores what it beat and sets high_score_result.
void high_score_rank_mission();

// The table from or to the file in one block of 7600 bytes; true when the block was transferred. A read
// of a short, long or missing file leaves the table as it was; every name read is NUL-terminated.
bool high_score_file_read(HighScoreRecord *table, const char *path);
bool high_score_file_write(const HighScoreRecord *table, const char *path);
// Fills record `mission` of the table from the current city and writes the file.
void high_score_record_store(int32_t mission, int32_t monuments, int32_t score, int32_t months);
// The same record into the profile's best results, then the profile is written.
void campaign_best_score_store(int32_t mission, int32_t monuments, int32_t score, int32_t months);

// Reads the file, counts the used records for the list and shows screen 83.
void highscore_screen_open();
// Moves the table's first shown row by delta, kept within the table.
void highscore_scroll_step(int32_t delta);
// The used record shown on list row `row` counted from the scroll position; -1 when none.
int32_t high_score_row_record(int32_t row);
