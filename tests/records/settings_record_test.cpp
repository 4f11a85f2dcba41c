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
