// Settings load order, the ini key rule, range checks and the two settings files.
#include "app/settings.h"

#include "core/file_io.h"
#include "core/log.h"
#include "gfx/text_lookup.h"
#include "scenario/campaign.h"
#include "scenario/mission_start.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Builds the settings record in layers, each overwriting the one before, then forces it into range
// and derives the options menu's text numbers from it. The ini file is applied twice: first so
// that its RAM figure can steer the starting values, then again so that its figures win over those
// in the stored file. The record goes to and from disk as raw bytes, so its memory layout is the
// file format. The map-view record has its own file and its own check before it replaces the live
// one.
OptionsMenuTexts options_menu_texts;

namespace
{

// Counts only real corrections: 150 against 0 to 100 gives 100 and adds one to changes, while 100
// passes through uncounted.
int32_t clamp_field(int32_t value, int32_t low, int32_t high, int32_t *changes)
{
    int32_t result = value < low ? low : (value > high ? high : value);
    if (result != value)
        (*changes)++;
    return result;
}

// The value is unsigned, so only values above 1 need mending; 255 becomes 1 and stays "on".
uint8_t flag_field(uint8_t value, int32_t *changes)
{
    if (value > 1) {
        (*changes)++;
        return 1;
    }
    return value;
}

// Needs a clamped record: tooltip levels 2, 1 and 0 become 4, 3 and 0, and any other level would
// also fall to 0.
void options_menu_texts_set(const SettingsRecord &s)
{
    options_menu_texts.tooltip = s.tooltip_level == 2 ? 4 : (s.tooltip_level == 1 ? 3 : 0);
    options_menu_texts.warnings = s.warnings_enabled ? 6 : 0;
    options_menu_texts.toggle_a = s.menu_flag_94 ? 10 : 9;
    options_menu_texts.message = s.message_flash_always ? 7 : 8;
    options_menu_texts.name_set = s.city_name_style ? 8 : 7;
}

// "Mervask.inf" from the working folder: at most the record's size is taken, a shorter file overwrites
// only its length.
void settings_file_read()
{
    FILE *f = file_open(SETTINGS_FILE_NAME, "rb");
    if (!f)
        return;
    uint8_t bytes[sizeof(SettingsRecord)];
    size_t got = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    // Fields past the bytes read keep what settings_load put there earlier. Nothing is checked
    // here, so settings_clamp has to follow.
    std::memcpy(&settings_record, bytes, got);
}

} // namespace

// For "RAM = 64MB" the search stops at the '=' and strtol skips the blank, reads 64 and stops at
// the M.
bool ini_key_value(const char *text, const char *key, int32_t *value)
{
    const char *at = std::strstr(text, key);
    if (!at)
        return false;
    const char *equals = std::strchr(at + std::strlen(key), '=');
    if (!equals) {
        *value = 0;
        return true;
    }
    errno = 0;
    long parsed = std::strtol(equals + 1, nullptr, 10);
    // Where long is wider than 32 bits the cast would cut off high bits, so 99999999999 is held at
    // 2147483647 instead.
    if (parsed > INT32_MAX)
        parsed = INT32_MAX;
    if (parsed < INT32_MIN)
        parsed = INT32_MIN;
    *value = static_cast<int32_t>(parsed);
    return true;
}

int ini_read()
{
    FILE *f = file_open(INI_FILE_NAME, "rb");
    if (!f) {
        log_write("Err:Could not read tovrel.ini", nullptr, 0);
        return 0;
    }
    // One byte more than is read, so the text always ends in NUL whatever the file holds.
    static char buffer[INI_BUFFER_SIZE + 1];
    // The buffer is static and settings_load reads the ini twice, so text left from an earlier
    // read must be cleared.
    std::memset(buffer, 0, sizeof buffer);
    std::fread(buffer, 1, INI_BUFFER_SIZE, f);
    std::fclose(f);
    int32_t value = 0;
    if (ini_key_value(buffer, "RAM", &value))
        settings_record.ram = value;
    if (ini_key_value(buffer, "CPU", &value))
        settings_record.cpu = value;
    return 1;
}

int32_t settings_clamp(SettingsRecord &s)
{
    int32_t changes = 0;
    // Any nonzero value becomes 1, and this is not counted as a change.
    s.full_screen = s.full_screen ? 1 : 0;
    s.paused = flag_field(s.paused, &changes);
    char drive = static_cast<char>(s.data_drive);
    // Lower case is accepted silently, so 'e' becomes 'E' uncounted; anything that is still no
    // letter becomes 'D' and counts as a correction.
    if (drive >= 'a' && drive <= 'z')
        drive = static_cast<char>(drive - 'a' + 'A');
    if (drive < 'A' || drive > 'Z') {
        drive = 'D';
        changes++;
    }
    s.data_drive = static_cast<uint8_t>(drive);
    s.effects_enabled = flag_field(s.effects_enabled, &changes);
    s.music_enabled = flag_field(s.music_enabled, &changes);
    s.speech_enabled = flag_field(s.speech_enabled, &changes);
    s.resolution_mode = clamp_field(s.resolution_mode, 1, 3, &changes);
    s.confirmed_resolution_mode = clamp_field(s.confirmed_resolution_mode, 1, 3, &changes);
    s.game_speed = clamp_field(s.game_speed, 0, 100, &changes);
    s.scroll_speed = clamp_field(s.scroll_speed, 0, 100, &changes);
    // Only the last byte is tested, which is enough to guarantee an end to the string whatever
    // bytes the file held.
    if (s.player_name[SETTINGS_PLAYER_NAME_SIZE - 1] != '\0') {
        s.player_name[SETTINGS_PLAYER_NAME_SIZE - 1] = '\0';
        changes++;
    }
    s.dev_overlay_page = clamp_field(s.dev_overlay_page, 0, 27, &changes);
    s.last_advisor = clamp_field(s.last_advisor, 1, 14, &changes);
    s.campaign_period = static_cast<int8_t>(clamp_field(s.campaign_period, 0, 4, &changes));
    s.tooltip_level = clamp_field(s.tooltip_level, 0, 2, &changes);
    s.ambient_enabled = flag_field(s.ambient_enabled, &changes);
    s.warnings_enabled = flag_field(s.warnings_enabled, &changes);
    s.autosave = flag_field(s.autosave, &changes);
    s.effects_volume = clamp_field(s.effects_volume, 0, 100, &changes);
    s.music_volume = clamp_field(s.music_volume, 0, 100, &changes);
    s.speech_volume = clamp_field(s.speech_volume, 0, 100, &changes);
    s.ambient_volume = clamp_field(s.ambient_volume, 0, 100, &changes);
    s.difficulty = clamp_field(s.difficulty, 0, 4, &changes);
    s.city_name_style = flag_field(s.city_name_style, &changes);
    return changes;
}

// The order matters: values set before settings_file_read are only starting values that a stored
// file may replace, and those set after it are final.
int settings_load(int32_t desktop_width)
{
    settings_record_defaults(settings_record);
    ini_read();
    // Uses the RAM figure from the defaults or the first ini read. With 23 or less the game starts
    // at the lowest resolution mode and both speeds at 100.
    if (settings_record.ram <= 23) {
        settings_record.game_speed = 100;
        settings_record.scroll_speed = 100;
        settings_record.resolution_mode = 1;
    }
    // A 640 wide desktop gives mode 1 and an 800 wide one mode 2; from 1024 up the mode chosen so
    // far stands.
    if (desktop_width < 800)
        settings_record.resolution_mode = 1;
    else if (desktop_width < 1024)
        settings_record.resolution_mode = 2;
    settings_record.confirmed_resolution_mode = settings_record.resolution_mode;
    campaign_period_begin(0);
    settings_record.last_advisor = 1;
    settings_file_read();
    ini_read();
    // A pause saved in the stored file must not carry over into a new run.
    settings_record.paused = 0;
    if (int32_t changed = settings_clamp(settings_record))
        log_write("ERR:Settings out of range, corrected: ", SETTINGS_FILE_NAME, changed + 1);
    // Comes after the clamp, so the drive is certain to be a letter from 'A' to 'Z'.
    alt_root_set_drive(static_cast<char>(settings_record.data_drive));
    options_menu_texts_set(settings_record);
    return 1;
}

void settings_default_names_from_text()
{
    const char *name = text_get(9, 5);
    // strncpy fills the rest of the field with zeros, so no tail of a longer earlier name remains
    // in the record that is written out whole.
    std::strncpy(settings_record.player_name, name ? name : "", SETTINGS_PLAYER_NAME_SIZE - 1);
    settings_record.player_name[SETTINGS_PLAYER_NAME_SIZE - 1] = '\0';
    // The file dialog's game name and the map name entry start from their own texts; a missing text
    // leaves the field empty rather than holding an earlier name.
    const char *game = text_get(9, 6);
    std::snprintf(file_dialog_game_name, sizeof file_dialog_game_name, "%s", game ? game : "");
    const char *map = text_get(9, 7);
    std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", map ? map : "");
}

int settings_files_write()
{
    int ok_settings = file_write_all(SETTINGS_FILE_NAME, &settings_record, sizeof settings_record);
    // Both results are taken before they are combined, so the map file is written even when the
    // settings file fails.
    int ok_map = file_write_all(MAP_VIEW_FILE_NAME, &map_view_record, sizeof map_view_record);
    return ok_settings && ok_map;
}

int map_view_record_read()
{
    // Works on a copy, so a failed read or bad geometry never reaches the live record.
    MapViewRecord read = map_view_record;
    if (!file_read_from_offset(MAP_VIEW_FILE_NAME, &read, sizeof read, 0))
        return 0;
    constexpr int32_t GRID = 228;
    // The first tile may be at most 228 * 228 - 1 = 51983. The orientation mask lets through 0, 2,
    // 4 and 6 only; odd, larger and negative values have other bits set.
    bool bad = read.map_width < 0 || read.map_width > GRID || read.map_height < 0 || read.map_height > GRID ||
               read.map_first_tile < 0 || read.map_first_tile >= GRID * GRID || read.map_row_skip < 0 ||
               read.map_row_skip > GRID || (read.orientation & ~6) != 0;
    if (bad) {
        log_write("ERR:Map view out of range, reset: ", MAP_VIEW_FILE_NAME, 0);
        // One bad field discards the whole record, since the fields describe one view together;
        // the call still returns 1.
        read = MapViewRecord{};
    }
    map_view_record = read;
    return 1;
}
