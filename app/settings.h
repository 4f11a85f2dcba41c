// Loading the settings: defaults, the hardware hints of "Mervask.ini", the stored "Mervask.inf", and the
// range checks every index-like field gets before anything reads it.
#pragma once

#include "records/settings_record.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t INI_BUFFER_SIZE = 20000; // bytes read from "Mervask.ini" at most
constexpr char SETTINGS_FILE_NAME[] = "Mervask.inf";
constexpr char MAP_VIEW_FILE_NAME[] = "Mervaskmap.inf";
constexpr char INI_FILE_NAME[] = "Mervask.ini";

// The text numbers the options menu shows for the state of its toggles, set by settings_load.
struct OptionsMenuTexts {
    int32_t tooltip;  // 4 all, 3 some; 0 keeps the menu table's own text
    int32_t warnings; // 6 when warnings are on, else 0 (the table's text)
    int32_t toggle_a; // 10 set, 9 clear
    int32_t message;  // 7 set, 8 clear
    int32_t name_set; // 8 set, 7 clear
};
extern OptionsMenuTexts options_menu_texts;

// Defaults, ini, "Mervask.inf", ini again, range checks; sets the alternative data drive. Always 1.
// desktop_width is the width of the screen the program starts on.
int settings_load(int32_t desktop_width);
// Reads "RAM" and "CPU" of "Mervask.ini" into the settings: 1 read, 0 when the file does not open.
int ini_read();
// The ini key rule: the first occurrence of key in the NUL-terminated text; the decimal integer after
// the first '=' that follows it (leading blanks, optional sign, digits; none give 0). Returns false when
// the key does not occur (the setting then keeps its value); a key with no '=' after it gives 0.
bool ini_key_value(const char *text, const char *key, int32_t *value);
// Puts every field that indexes a table or names a choice back into its range; the player name is
// NUL-terminated. Returns the number of fields changed.
int32_t settings_clamp(SettingsRecord &settings);
// Start-up names from the text file: text 9/5 becomes the player name, 9/6 the file dialog's game name
// and 9/7 the map name entry.
void settings_default_names_from_text();
// Writes "Mervask.inf" and "Mervaskmap.inf" whole: 1 when both were written.
int settings_files_write();
// Reads "Mervaskmap.inf" over the map-view record (a missing or oversized file leaves it as it was) and
// resets geometry that cannot describe a map inside the 228 x 228 grid. 1 when read.
int map_view_record_read();
