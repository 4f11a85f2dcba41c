// The two settings records held in memory: "Mervask.inf" (SettingsRecord) and "Mervaskmap.inf"
// (MapViewRecord, which is also the live map geometry).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int SETTINGS_PLAYER_NAME_SIZE = 32;
// The saved block of per-game values: 99 i32 from byte 0x9C, the last of which is victory_video_toggle.
constexpr int SETTINGS_PER_GAME_VALUES = 99;

// 564 bytes, the file read and written whole, little-endian. Bytes not named here are 0 and not read.
struct SettingsRecord {
    int32_t colour_depth; // desktop bits per pixel, rewritten by every display start
    int32_t full_screen;  // 1 full screen, 0 in a window
    uint8_t paused;       // forced to 0 at every start
    uint8_t reserved_009;
    uint8_t data_drive; // drive letter of the alternative data root
    uint8_t effects_enabled;
    uint8_t music_enabled;
    uint8_t speech_enabled;
    uint8_t reserved_00e[2];
    int32_t resolution_mode;                     // 1 640x480, 2 800x600, 3 1024x768
    int32_t game_speed;                          // 0..100 in steps of 10
    int32_t scroll_speed;                        // 0..100 in steps of 10
    char player_name[SETTINGS_PLAYER_NAME_SIZE]; // current_player_name, NUL-terminated
    int32_t dev_overlay_page;                    // 0..27; 16 at every start
    uint8_t reserved_040[12];
    int32_t last_advisor; // 1..14
    // The campaign session: mission number (127: the next step is a choice screen), period 0..4, previous
    // link (-1 none) and current link, then the carried values below and custom_map_flag.
    int8_t campaign_mission;
    int8_t campaign_period;
    int8_t campaign_previous_link;
    int8_t campaign_current_link;
    int32_t tooltip_level; // 0 none, 1 some, 2 all
    int32_t start_kingdom_rating;
    int32_t carried_savings;
    int32_t period_missions_won;
    int32_t custom_map_flag; // the game runs a map file, not a campaign mission
    uint8_t ambient_enabled;
    uint8_t warnings_enabled;
    uint8_t autosave; // write "last.sav" at every month end
    uint8_t reserved_06b;
    int32_t effects_volume; // 0..100 each
    int32_t music_volume;
    int32_t speech_volume;
    int32_t ambient_volume;
    int32_t reserved_07c; // 2
    int32_t ram;          // megabytes, from the ini key "RAM"
    int32_t cpu;          // from the ini key "CPU"
    int32_t reserved_088;
    int32_t confirmed_resolution_mode; // the mode that last started
    uint8_t reserved_090[4];
    int32_t menu_flag_94;     // toggled by an options menu item; nothing else reads it
    int32_t message_flash_always; // read by city_message_post
    int32_t per_game_values[SETTINGS_PER_GAME_VALUES - 1];
    int32_t victory_video_toggle; // which victory video plays next
    int32_t difficulty;           // 0 very easy .. 4 impossible
    int32_t gods_enabled;
    uint8_t city_name_style; // 0 city names from text group 195, 1 from group 21
    uint8_t reserved_231;    // 1
    uint8_t reserved_232[2];
};

// "Mervask.inf" is this record byte for byte, and save chunk 134 stores the 99 integers from 0x9C.
static_assert(sizeof(SettingsRecord) == 564);
static_assert(std::is_trivially_copyable_v<SettingsRecord>);
static_assert(std::is_standard_layout_v<SettingsRecord>);
static_assert(offsetof(SettingsRecord, colour_depth) == 0x000);
static_assert(offsetof(SettingsRecord, full_screen) == 0x004);
static_assert(offsetof(SettingsRecord, paused) == 0x008);
static_assert(offsetof(SettingsRecord, reserved_009) == 0x009);
static_assert(offsetof(SettingsRecord, data_drive) == 0x00A);
static_assert(offsetof(SettingsRecord, effects_enabled) == 0x00B);
static_assert(offsetof(SettingsRecord, music_enabled) == 0x00C);
static_assert(offsetof(SettingsRecord, speech_enabled) == 0x00D);
static_assert(offsetof(SettingsRecord, reserved_00e) == 0x00E);
static_assert(offsetof(SettingsRecord, resolution_mode) == 0x010);
static_assert(offsetof(SettingsRecord, game_speed) == 0x014);
static_assert(offsetof(SettingsRecord, scroll_speed) == 0x018);
static_assert(offsetof(SettingsRecord, player_name) == 0x01C);
static_assert(offsetof(SettingsRecord, dev_overlay_page) == 0x03C);
static_assert(offsetof(SettingsRecord, reserved_040) == 0x040);
static_assert(offsetof(SettingsRecord, last_advisor) == 0x04C);
static_assert(offsetof(SettingsRecord, campaign_mission) == 0x050);
static_assert(offsetof(SettingsRecord, campaign_period) == 0x051);
static_assert(offsetof(SettingsRecord, campaign_previous_link) == 0x052);
static_assert(offsetof(SettingsRecord, campaign_current_link) == 0x053);
static_assert(offsetof(SettingsRecord, tooltip_level) == 0x054);
static_assert(offsetof(SettingsRecord, start_kingdom_rating) == 0x058);
static_assert(offsetof(SettingsRecord, carried_savings) == 0x05C);
static_assert(offsetof(SettingsRecord, period_missions_won) == 0x060);
static_assert(offsetof(SettingsRecord, custom_map_flag) == 0x064);
static_assert(offsetof(SettingsRecord, ambient_enabled) == 0x068);
static_assert(offsetof(SettingsRecord, warnings_enabled) == 0x069);
static_assert(offsetof(SettingsRecord, autosave) == 0x06A);
static_assert(offsetof(SettingsRecord, reserved_06b) == 0x06B);
static_assert(offsetof(SettingsRecord, effects_volume) == 0x06C);
static_assert(offsetof(SettingsRecord, music_volume) == 0x070);
static_assert(offsetof(SettingsRecord, speech_volume) == 0x074);
static_assert(offsetof(SettingsRecord, ambient_volume) == 0x078);
static_assert(offsetof(SettingsRecord, reserved_07c) == 0x07C);
static_assert(offsetof(SettingsRecord, ram) == 0x080);
static_assert(offsetof(SettingsRecord, cpu) == 0x084);
static_assert(offsetof(SettingsRecord, reserved_088) == 0x088);
static_assert(offsetof(SettingsRecord, confirmed_resolution_mode) == 0x08C);
static_assert(offsetof(SettingsRecord, reserved_090) == 0x090);
static_assert(offsetof(SettingsRecord, menu_flag_94) == 0x094);
static_assert(offsetof(SettingsRecord, message_flash_always) == 0x098);
static_assert(offsetof(SettingsRecord, per_game_values) == 0x09C);
static_assert(offsetof(SettingsRecord, victory_video_toggle) == 0x224);
static_assert(offsetof(SettingsRecord, per_game_values) + SETTINGS_PER_GAME_VALUES * 4 == 0x228);
static_assert(offsetof(SettingsRecord, difficulty) == 0x228);
static_assert(offsetof(SettingsRecord, gods_enabled) == 0x22C);
static_assert(offsetof(SettingsRecord, city_name_style) == 0x230);
static_assert(offsetof(SettingsRecord, reserved_231) == 0x231);
static_assert(offsetof(SettingsRecord, reserved_232) == 0x232);

// 84 bytes, 21 i32: the file "Mervaskmap.inf", and the live map geometry. The bounds from map_start_x on
// are absolute grid coordinates in the 228 x 228 square.
struct MapViewRecord {
    int32_t region;   // atlas region of the current map
    int32_t camera_x; // top-left visible cell of the city view (column, row)
    int32_t camera_y;
    int32_t cursor_grid_offset; // tile under the mouse, 0 none
    int32_t cursor_x;
    int32_t cursor_y;
    int32_t map_width;
    int32_t map_height;
    int32_t map_first_tile; // grid offset of the map's first tile
    int32_t map_row_skip;   // 228 - width
    int32_t orientation;    // 0, 2, 4 or 6
    int32_t construction_value;
    int32_t map_start_x; // left margin
    int32_t map_start_y; // top margin
    int32_t map_end_x;   // last column of the map rectangle
    int32_t map_end_y;   // last row
    int32_t map_centre_x;
    int32_t map_centre_y;
    int32_t drag_start_grid_offset;
    int32_t drag_start_x;
    int32_t drag_start_y;
};

// "Mervaskmap.inf" and the map atlas templates are this record byte for byte.
static_assert(sizeof(MapViewRecord) == 84);
static_assert(std::is_trivially_copyable_v<MapViewRecord>);
static_assert(std::is_standard_layout_v<MapViewRecord>);
static_assert(offsetof(MapViewRecord, region) == 0x00);
static_assert(offsetof(MapViewRecord, camera_x) == 0x04);
static_assert(offsetof(MapViewRecord, camera_y) == 0x08);
static_assert(offsetof(MapViewRecord, cursor_grid_offset) == 0x0C);
static_assert(offsetof(MapViewRecord, cursor_x) == 0x10);
static_assert(offsetof(MapViewRecord, cursor_y) == 0x14);
static_assert(offsetof(MapViewRecord, map_width) == 0x18);
static_assert(offsetof(MapViewRecord, map_height) == 0x1C);
static_assert(offsetof(MapViewRecord, map_first_tile) == 0x20);
static_assert(offsetof(MapViewRecord, map_row_skip) == 0x24);
static_assert(offsetof(MapViewRecord, orientation) == 0x28);
static_assert(offsetof(MapViewRecord, construction_value) == 0x2C);
static_assert(offsetof(MapViewRecord, map_start_x) == 0x30);
static_assert(offsetof(MapViewRecord, map_start_y) == 0x34);
static_assert(offsetof(MapViewRecord, map_end_x) == 0x38);
static_assert(offsetof(MapViewRecord, map_end_y) == 0x3C);
static_assert(offsetof(MapViewRecord, map_centre_x) == 0x40);
static_assert(offsetof(MapViewRecord, map_centre_y) == 0x44);
static_assert(offsetof(MapViewRecord, drag_start_grid_offset) == 0x48);
static_assert(offsetof(MapViewRecord, drag_start_x) == 0x4C);
static_assert(offsetof(MapViewRecord, drag_start_y) == 0x50);

extern SettingsRecord settings_record;
extern MapViewRecord map_view_record;

// Writes the default of every field over the whole record; unnamed bytes become 0. The player name is
// left empty: start-up fills it from the text file. The last good resolution mode is the default mode.
void settings_record_defaults(SettingsRecord &settings);
