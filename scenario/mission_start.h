// Mission start: from the campaign's mission pack or from a map file, the reset of every simulation
// array in its fixed order, the city set up from the scenario, the per-mission unlocks, the interface
// reset and the editor's new empty map.
#pragma once

#include <cstdint>

constexpr int32_t DIFFICULTY_LEVELS = 5;
constexpr int32_t SALARY_LEVELS = 11;
constexpr int32_t ADVISOR_FLAGS = 15;
constexpr int32_t MISSION_FLAGS = 7;
constexpr int32_t MISSION_UNLOCK_ROWS = 23;
constexpr int32_t CHOSEN_MAP_NAME_SIZE = 65;
constexpr int32_t CITY_PLAYER_NAME_SIZE = 32;
// The size class of the editor's new map: 140 x 140.
constexpr int32_t EDITOR_NEW_MAP_CLASS = 3;

// How the mission was started (save chunk 169).
enum MissionStartMode : uint8_t {
    MISSION_START_CUSTOM_MAP = 0,
    MISSION_START_PERIOD_BEGUN = 1,
    MISSION_START_PERIOD_REPLAYED = 2,
    MISSION_START_CAMPAIGN_CHOSEN = 3,
};

// Results of mission_start.
enum MissionStartResult : int32_t {
    MISSION_STARTED = 0,
    MISSION_START_NO_MAP = 1,  // the custom map file is missing: the city screen shows, nothing was reset
    MISSION_START_REFUSED = 2, // the map file or the pack could not be read: the previous game is untouched
};

extern const int32_t funds_factor_by_difficulty[DIFFICULTY_LEVELS]; // percent
extern const int32_t start_kingdom_by_difficulty[DIFFICULTY_LEVELS];
extern const int32_t salary_levels[SALARY_LEVELS];

// A row of the per-mission unlocks: tutorial stages 0..11, then the introductions of missions 0..10. A
// mission start uses the mission and the advisors; the stage's buildings are the tutorial's own.
struct MissionUnlock {
    int32_t mission;
    int32_t advisor_count;
    int8_t advisors[7];
    int32_t message; // city message posted when the stage unlocks
};
extern const MissionUnlock mission_unlock_table[MISSION_UNLOCK_ROWS];

extern uint8_t mission_start_mode;
extern int32_t first_mission_flag;
// While set, opening the empire map shows a warning instead.
extern int32_t empire_map_locked;
extern int32_t mission_flags[MISSION_FLAGS];
extern uint8_t high_score_unranked;
// The bare name of the chosen map (the new-game list writes it), and the text buffers of the file dialog
// and the debug command line.
extern char chosen_map_name[CHOSEN_MAP_NAME_SIZE];
extern char file_dialog_game_name[33];
extern char command_text[257];
// The player's name in each city record (save chunk 30).
extern char city_player_names[2][CITY_PLAYER_NAME_SIZE];

// Starts the mission: a custom map from "maps\" + name, or with campaign nonzero (or without the custom
// map flag) the campaign mission's start position. MissionStartResult; on MISSION_START_REFUSED nothing of
// the running game changed.
int32_t mission_start(const char *map_name, int32_t campaign);
// The reset of a custom map or the editor, in its fixed order; false when the map could not be set up
// (the arrays are then freshly reset).
bool game_state_reset_new(const char *path);
// The reset of a custom map for a map already read, without loading the map's extra sprite archives:
// the start positions of the mission pack are set up with it.
struct MapFileImage;
bool game_state_reset_from_map(const char *map_name, MapFileImage &image);
// The interface state: view, camera, random history, text fields, warning slots.
void game_ui_reset();
// A new empty map of size class 0..5 with the scenario's defaults.
void editor_new_map(int32_t size_class);
// Loads "maps\" + the chosen map name and makes it playable; false when the map could not be read.
bool map_file_setup();
// The player's city from the loaded scenario; false when the map could not be read.
bool scenario_city_setup();
// Applies the tutorial and advisor unlocks of the mission (step 8 of a mission start).
void mission_unlocks_apply(int32_t mission, bool all_open);
// The map's size, first tile and row skip from the scenario record, and the bounds derived from them:
// the geometry every tile coordinate and grid offset of the map is read against.
void map_geometry_from_scenario();
