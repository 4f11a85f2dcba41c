// The settings and map-view records held in memory for the whole process.
#include "records/settings_record.h"

// Holds the process-wide settings and map-view records and gives the settings their defaults; no
// defaults are set here for the map view, which simply starts zeroed.
SettingsRecord settings_record;
MapViewRecord map_view_record;

void settings_record_defaults(SettingsRecord &settings)
{
    // Zeroes the whole record first, so fields not set below, such as paused, autosave and
    // player_name, keep nothing from earlier.
    settings = SettingsRecord{};
    settings.colour_depth = 16;
    settings.full_screen = 1;
    settings.data_drive = 'D';
    settings.effects_enabled = 1;
    settings.music_enabled = 1;
    settings.speech_enabled = 1;
    settings.resolution_mode = 1;
    settings.game_speed = 90;
    settings.scroll_speed = 70;
    settings.dev_overlay_page = 16;
    settings.last_advisor = 1;
    settings.tooltip_level = 2;
    settings.ambient_enabled = 1;
    settings.warnings_enabled = 1;
    settings.effects_volume = 100;
    settings.music_volume = 80;
    settings.speech_volume = 100;
    settings.ambient_volume = 100;
    settings.reserved_07c = 2;
    settings.ram = 15;
    settings.cpu = 66;
    // Must follow the resolution_mode assignment, since it copies that field; both end as 1.
    settings.confirmed_resolution_mode = settings.resolution_mode;
    settings.difficulty = 2;
    settings.gods_enabled = 1;
    settings.reserved_231 = 1;
}
