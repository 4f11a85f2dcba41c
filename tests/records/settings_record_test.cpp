// The settings records survive byte round trips at their file sizes, and the defaults write every byte.
#include "records/settings_record.h"
#include "tests/support/byte_round_trip.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(SettingsRecord, RoundTripsAtTheSizeOfItsFile)
{
    expect_byte_round_trip(settings_record, 564);
    expect_byte_round_trip(map_view_record, 84);
}

TEST(SettingsRecord, DefaultsLeaveNoStaleByteBehind)
{
    // Bytes the table does not name must be 0 after the defaults, whatever the record held: a settings
    // file shorter than the record keeps the rest from the defaults and writes it back at exit.
    SettingsRecord settings;
    std::memset(&settings, 0xAB, sizeof(settings));
    settings_record_defaults(settings);

    SettingsRecord clean;
    std::memset(&clean, 0, sizeof(clean));
    settings_record_defaults(clean);
    EXPECT_EQ(std::memcmp(&settings, &clean, sizeof(settings)), 0);
    EXPECT_EQ(settings.per_game_values[0], 0);
    EXPECT_EQ(settings.player_name[0], '\0');
    EXPECT_EQ(settings.paused, 0);
    EXPECT_EQ(settings.confirmed_resolution_mode, settings.resolution_mode);
}

// A first start without a settings file plays with these: the music at 80 and the other sounds at 100,
// the game at speed 90 and scrolling at 70, on the normal difficulty with the gods, the warnings, the
// ambient sound and every tooltip on and no autosave, full screen at 640 x 480.
TEST(SettingsRecord, DefaultsOfAFirstStart)
{
    SettingsRecord s;
    settings_record_defaults(s);
    const struct {
        const char *field;
        int32_t value, expected;
    } cases[] = {
        {"colour depth", s.colour_depth, 16},
        {"full screen", s.full_screen, 1},
        {"data drive", s.data_drive, 'D'},
        {"effects on", s.effects_enabled, 1},
        {"music on", s.music_enabled, 1},
        {"speech on", s.speech_enabled, 1},
        {"resolution mode", s.resolution_mode, 1},
        {"game speed", s.game_speed, 90},
        {"scroll speed", s.scroll_speed, 70},
        {"overlay page", s.dev_overlay_page, 16},
        {"last advisor", s.last_advisor, 1},
        {"tooltips", s.tooltip_level, 2},
        {"ambient on", s.ambient_enabled, 1},
        {"warnings on", s.warnings_enabled, 1},
        {"autosave", s.autosave, 0},
        {"effects volume", s.effects_volume, 100},
        {"music volume", s.music_volume, 80},
        {"speech volume", s.speech_volume, 100},
        {"ambient volume", s.ambient_volume, 100},
        {"RAM", s.ram, 15},
        {"CPU", s.cpu, 66},
        {"last good mode", s.confirmed_resolution_mode, 1},
        {"difficulty", s.difficulty, 2},
        {"gods on", s.gods_enabled, 1},
        {"name set", s.city_name_style, 0},
        {"paused", s.paused, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.value, c.expected);
    }
}
