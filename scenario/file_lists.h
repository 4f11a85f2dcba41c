// Growable lists of file names gathered from a folder pattern ("maps\\*.map", "*.sav"): the load/save
// dialog's list, the player list, and the new-game window's list with its campaign mission numbers.
#pragma once

#include <cstdint>

// The sort's comparison of the names at offsets a and b of the text: the compare function on their texts.
int file_list_compare(const char *base, int (*compare)(const char *, const char *), int32_t a, int32_t b);

// Names live in one text buffer, each followed by a zero; offsets[i] is where name i starts. Both buffers
// grow on demand and are owned by the list.
class FileList
{
  public:
    constexpr FileList() = default;
    virtual ~FileList();
    FileList(const FileList &) = delete;
    FileList &operator=(const FileList &) = delete;

    // Gathers the names matching the pattern (folder part up to the last '\\' or '/', then a wildcard
    // pattern). Without append the list is emptied first. True when every matching name is in the list;
    // false when nothing matches, when the folder cannot be read or when memory runs out. On false the
    // names the list held before the call are kept.
    bool fill(const char *pattern, bool append);
    // One pass over the folder: stores the names that fit the present buffers. needed and found count
    // the bytes (with zeros) and names of every match. True only when at least one name matched and all
    // were stored.
    bool scan(const char *pattern, int64_t &needed, int64_t &found);
    // Adds one name at the end, growing the buffers; false when memory runs out.
    bool append(const char *name);
    // Sorts the names with compare (a strcmp-like function, callers pass a case-insensitive one).
    void sort(int (*compare)(const char *, const char *));
    // Name of entry i; nullptr outside 0 .. count - 1.
    const char *name(int32_t i) const;
    // Forgets every name, keeping the buffers.
    void clear();
    // Drops the names keep refuses, keeping the order of the others.
    void keep_if(bool (*keep)(const char *name));

    int32_t *offsets = nullptr;
    int32_t count = 0;
    int32_t offset_capacity = 0;
    char *text = nullptr;
    int32_t text_capacity = 0;
    int32_t text_used = 0;
};

// The new-game window's list: a name per entry plus, in campaign mode, the mission number of each entry.
class ScenarioList : public FileList
{
  public:
    constexpr ScenarioList() = default;
    ~ScenarioList() override;

    // Empties the list; the entries that follow carry no mission of the entries before.
    void clear();
    // Gives entry i its mission number; false outside the list or when memory runs out.
    bool set_mission(int32_t i, int32_t mission);

    int32_t *mission_ids = nullptr;
    int32_t mission_capacity = 0;
};

// Slack added on each regrowth so small changes in the folder need no second allocation.
constexpr int32_t FILE_LIST_TEXT_SLACK = 1000;
constexpr int32_t FILE_LIST_OFFSET_SLACK = 100;
// Passes fill makes before giving up on a folder that keeps growing between passes.
constexpr int32_t FILE_LIST_MAX_PASSES = 8;

// Values of scenario_list_kind.
enum ScenarioListKind : int32_t {
    SCENARIO_LIST_KIND_MAP = 0,
    SCENARIO_LIST_KIND_CAMPAIGN = 1,
    SCENARIO_LIST_KIND_NONE = 3,
};

// The load/save dialog's list.
extern FileList file_list;
// The player profiles shown by the player list.
extern FileList player_profile_list;
// The new-game window's list; its mode is new_game_campaign_mode.
extern ScenarioList new_game_scenario_list;

// Mission number of entry i of the new-game list, -1 outside the list.
int scenario_list_mission(int32_t i);
// SCENARIO_LIST_KIND_NONE outside the list; else CAMPAIGN when the window shows campaign missions, MAP
// when it shows map files.
int scenario_list_kind(int32_t i);
// Shown name of entry i: nullptr outside the list; in campaign mode the campaign's name of its mission
// number ("" when the campaign has none), else the stored file name.
const char *scenario_list_name(int32_t i);
