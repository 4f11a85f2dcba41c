// Settings: the ini key rule, the load order of defaults, ini and settings file, and the range checks.
#include "app/settings.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_settings.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{

// The key is found by plain text search, with no regard for line starts or word bounds, and the
// number is read after the next equals sign. So in "PROGRAM=5" the RAM inside the word matches and
// gives 5, although a proper RAM line follows.
TEST(IniKeyRule, FirstOccurrenceAndTheIntegerAfterTheNextEquals)
{
    struct Case {
        const char *text;
        const char *key;
        bool found;
        // Compared only when found is true; for a missing key the loop expects its own starting
        // value instead.
        int32_t value;
    };
    const Case cases[] = {
        {"RAM = 64", "RAM", true, 64},
        {"RAM=-12abc", "RAM", true, -12},
        {"RAM 64", "RAM", true, 0},              // no '=' after the key
        {"RAM\r\nCPU=400", "RAM", true, 400},    // the next '=' anywhere after the name
        {"CPU=200", "RAM", false, 0},            // a missing key changes nothing
        {"PROGRAM=5\r\nRAM=64", "RAM", true, 5}, // the first occurrence, even inside a word
        {"RAM=  +7", "RAM", true, 7},
        {"RAM=x", "RAM", true, 0},                   // no digits give 0
        {"RAM=99999999999", "RAM", true, INT32_MAX}, // out of range is held at the limit
        {"", "RAM", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects -1, so a -1 left after the call proves that a missing key wrote nothing.
        int32_t value = -1;
        EXPECT_EQ(ini_key_value(c.text, c.key, &value), c.found);
        if (c.found)
            EXPECT_EQ(value, c.value);
        else
            EXPECT_EQ(value, -1);
    }
}

using SettingsTest = TempFolderTest;

// The ini names no RAM, so the default of 15 stays. That is within the 23 MB limit, and both
// speeds are raised to 100 just as if the ini had asked for 15.
TEST_F(SettingsTest, IniWithOnlyCpuKeepsDefaultRamAndForcesTheLowMemoryChoices)
{
    put("Mervask.ini", "CPU=200");
    settings_load(1024);
    EXPECT_EQ(settings_record.cpu, 200);
    EXPECT_EQ(settings_record.ram, 15);
    EXPECT_EQ(settings_record.game_speed, 100);
    EXPECT_EQ(settings_record.scroll_speed, 100);
    EXPECT_EQ(settings_record.resolution_mode, 1);
}

TEST_F(SettingsTest, LowMemoryChoicesStopAbove23Megabytes)
{
    // A machine of 23 MB or less gets the fastest speeds; 24 MB keeps the defaults.
    const struct {
        const char *ini;
        int32_t speed;
        int32_t scroll;
    } cases[] = {{"RAM=22", 100, 100}, {"RAM=23", 100, 100}, {"RAM=24", 90, 70}, {"RAM=25", 90, 70}};
    // The passes share one global record. The 24 MB case comes straight after a pass that left
    // both speeds at 100, so its 90 and 70 also show that each load starts again from the
    // defaults.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        put("Mervask.ini", c.ini);
        settings_load(1024);
        EXPECT_EQ(settings_record.game_speed, c.speed);
        EXPECT_EQ(settings_record.scroll_speed, c.scroll);
        // The mode is 1 on both sides of the limit, because a desktop 1024 wide gives 1 by itself.
        EXPECT_EQ(settings_record.resolution_mode, 1);
    }
}

TEST_F(SettingsTest, DesktopWidthChoosesTheModeBeforeTheSettingsFile)
{
    // No settings file is put in the folder, so nothing read later replaces the mode chosen from
    // the width.
    put("Mervask.ini", demo_ini_text());
    const struct {
        int32_t desktop;
        // Only widths from 800 to 1023 give mode 2; narrower desktops and those of 1024 and up
        // both give 1. The pairs 799/800 and 1023/1024 pin the two edges.
        int32_t mode;
    } cases[] = {{640, 1}, {799, 1}, {800, 2}, {1023, 2}, {1024, 1}, {1920, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.desktop);
        settings_load(c.desktop);
        EXPECT_EQ(settings_record.resolution_mode, c.mode);
        EXPECT_EQ(settings_record.confirmed_resolution_mode, c.mode);
    }
}

TEST_F(SettingsTest, SettingsFileWinsOverDefaultsAndTheIniWinsOverTheFile)
{
    SettingsRecord stored;
    settings_record_defaults(stored);
    // Mode 3 can come only from the file: the width of 640 passed below would give 1.
    stored.resolution_mode = 3;
    // The file's ram and cpu are set unlike the ini's 512 and 999, so the checks tell which source
    // had the last word.
    stored.ram = 1;
    stored.cpu = 2;
    // Pausing does not outlast a load: the file says 1 and the record must end with 0.
    stored.paused = 1;
    stored.full_screen = 0;
    stored.music_volume = 33;
    std::strcpy(stored.player_name, "Stored");
    // The settings file is a plain byte image of the record, so the test can make one by copying
    // the struct's memory.
    put("Mervask.inf", std::string(reinterpret_cast<const char *>(&stored), sizeof stored));
    put("Mervask.ini", "RAM=512\r\nCPU=999\r\n");
    settings_load(640);
    EXPECT_EQ(settings_record.resolution_mode, 3);
    EXPECT_EQ(settings_record.full_screen, 0);
    EXPECT_EQ(settings_record.music_volume, 33);
    EXPECT_EQ(settings_record.ram, 512);
    EXPECT_EQ(settings_record.cpu, 999);
    EXPECT_EQ(settings_record.paused, 0);
}

TEST_F(SettingsTest, ShortFileOverwritesItsLengthAndALongFileOnlyTheRecord)
{
    SettingsRecord stored;
    settings_record_defaults(stored);
    stored.full_screen = 0;
    stored.resolution_mode = 2;
    std::string bytes(reinterpret_cast<const char *>(&stored), sizeof stored);
    // The speed of 90 expected below depends on this ini: without a RAM value above 23, the
    // low-memory rule would force 100.
    put("Mervask.ini", demo_ini_text());
    // 0x14 is 20 bytes. Fields within them come from the file, while later ones such as the game
    // speed keep what the defaults gave them.
    put("Mervask.inf", bytes.substr(0, 0x14)); // up to and with the resolution mode
    settings_load(1024);
    EXPECT_EQ(settings_record.full_screen, 0);
    EXPECT_EQ(settings_record.resolution_mode, 2);
    EXPECT_EQ(settings_record.game_speed, 90); // beyond the file: the default

    // The 1000 extra bytes are 0x7f rather than zero, so any of them landing in the record would
    // show in the reserved field checked below.
    put("Mervask.inf", bytes + std::string(1000, '\x7f'));
    settings_load(1024);
    EXPECT_EQ(settings_record.resolution_mode, 2);
    EXPECT_EQ(settings_record.reserved_232[1], 0);
}

TEST_F(SettingsTest, MissingIniIsLoggedAndChangesNothing)
{
    settings_load(1024);
    EXPECT_EQ(settings_record.ram, 15);
    EXPECT_EQ(settings_record.cpu, 66);
    std::string log = read("status.txt");
    EXPECT_NE(log.find("Err:Could not read tovrel.ini"), std::string::npos);
}

// Two lengths around the limit: a key cut by the buffer's end counts as missing, and one that just
// fits is read.
TEST_F(SettingsTest, IniFileFillingTheWholeBufferEndsInsideIt)
{
    // 20000 bytes without a NUL and the key cut by the end of the buffer: read no further than the buffer.
    std::string text(INI_BUFFER_SIZE - 2, 'x');
    // Only "RA" falls inside the buffer; the other four characters lie past it. The key is not
    // found and ram keeps its default of 15.
    text += "RAM=64";
    put("Mervask.ini", text);
    settings_load(1024);
    EXPECT_EQ(settings_record.ram, 15);

    // Six bytes are left for the six characters of "RAM=64", so the last digit lands on the
    // buffer's final byte and must still be read.
    std::string fits(INI_BUFFER_SIZE - 6, 'x');
    put("Mervask.ini", fits + "RAM=64");
    settings_load(1024);
    EXPECT_EQ(settings_record.ram, 64);
}

// Fields that index tables came from the file unchecked; a corrupt file must not reach those tables.
TEST_F(SettingsTest, FieldsFromTheFileAreClampedToTheirRanges)
{
    put("Mervask.ini", demo_ini_text());
    // Each case damages a default record through spoil, sends it through the file and a load, and
    // lets check look at the result.
    struct Case {
        const char *name;
        void (*spoil)(SettingsRecord &);
        bool (*check)(const SettingsRecord &);
    };
    // Numbers go to the nearest end of their range: difficulty 9 becomes 4 and -3 becomes 0. The
    // drive letter differs: a character that is no letter becomes D, and a lower-case letter is
    // raised to upper case.
    const Case cases[] = {
        {"difficulty high", [](SettingsRecord &s) { s.difficulty = 9; },
         [](const SettingsRecord &s) { return s.difficulty == 4; }},
        {"difficulty negative", [](SettingsRecord &s) { s.difficulty = -3; },
         [](const SettingsRecord &s) { return s.difficulty == 0; }},
        {"resolution", [](SettingsRecord &s) { s.resolution_mode = 7; },
         [](const SettingsRecord &s) { return s.resolution_mode == 3; }},
        {"resolution zero", [](SettingsRecord &s) { s.resolution_mode = 0; },
         [](const SettingsRecord &s) { return s.resolution_mode == 1; }},
        {"last good mode", [](SettingsRecord &s) { s.confirmed_resolution_mode = -1; },
         [](const SettingsRecord &s) { return s.confirmed_resolution_mode == 1; }},
        {"last advisor", [](SettingsRecord &s) { s.last_advisor = 40; },
         [](const SettingsRecord &s) { return s.last_advisor == 14; }},
        {"tooltip", [](SettingsRecord &s) { s.tooltip_level = 5; },
         [](const SettingsRecord &s) { return s.tooltip_level == 2; }},
        {"game speed", [](SettingsRecord &s) { s.game_speed = 1000; },
         [](const SettingsRecord &s) { return s.game_speed == 100; }},
        {"scroll speed", [](SettingsRecord &s) { s.scroll_speed = -10; },
         [](const SettingsRecord &s) { return s.scroll_speed == 0; }},
        {"volumes",
         [](SettingsRecord &s) {
             s.effects_volume = 101;
             s.music_volume = -1;
             s.speech_volume = 500;
             s.ambient_volume = INT32_MIN;
         },
         [](const SettingsRecord &s) {
             return s.effects_volume == 100 && s.music_volume == 0 && s.speech_volume == 100 &&
                    s.ambient_volume == 0;
         }},
        {"drive letter", [](SettingsRecord &s) { s.data_drive = '#'; },
         [](const SettingsRecord &s) { return s.data_drive == 'D'; }},
        {"drive letter lower case", [](SettingsRecord &s) { s.data_drive = 'e'; },
         [](const SettingsRecord &s) { return s.data_drive == 'E'; }},
        {"campaign period", [](SettingsRecord &s) { s.campaign_period = 9; },
         [](const SettingsRecord &s) { return s.campaign_period == 4; }},
        {"name style", [](SettingsRecord &s) { s.city_name_style = 200; },
         [](const SettingsRecord &s) { return s.city_name_style == 1; }},
        {"player name without end", [](SettingsRecord &s) { std::memset(s.player_name, 'A', 32); },
         [](const SettingsRecord &s) { return s.player_name[31] == '\0'; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case keeps the damage of one from reaching the next.
        SettingsRecord stored;
        settings_record_defaults(stored);
        c.spoil(stored);
        put("Mervask.inf", std::string(reinterpret_cast<const char *>(&stored), sizeof stored));
        settings_load(1024);
        EXPECT_TRUE(c.check(settings_record));
    }
    // Searched once after the loop, so it shows that a correction was logged but not which case
    // caused it.
    EXPECT_NE(read("status.txt").find("ERR:Settings out of range, corrected: Mervask.inf"),
              std::string::npos);
}

TEST_F(SettingsTest, DriveLetterOfTheSettingsBecomesTheAlternativeRoot)
{
    SettingsRecord stored;
    settings_record_defaults(stored);
    stored.data_drive = 'F';
    put("Mervask.inf", std::string(reinterpret_cast<const char *>(&stored), sizeof stored));
    settings_load(1024);
    // The prefix is the letter, a colon and a single backslash; the literal doubles the backslash
    // only as an escape.
    EXPECT_STREQ(alt_root_prefix, "F:\\");
}

// The menu texts are set by settings_load itself from the loaded toggles; no other call is made
// before they are checked.
TEST_F(SettingsTest, OptionsMenuTextsFollowTheToggles)
{
    SettingsRecord stored;
    settings_record_defaults(stored);
    stored.tooltip_level = 1;
    stored.warnings_enabled = 0;
    stored.menu_flag_94 = 1;
    stored.message_flash_always = 1;
    stored.city_name_style = 1;
    put("Mervask.inf", std::string(reinterpret_cast<const char *>(&stored), sizeof stored));
    settings_load(1024);
    EXPECT_EQ(options_menu_texts.tooltip, 3);
    EXPECT_EQ(options_menu_texts.warnings, 0);
    EXPECT_EQ(options_menu_texts.toggle_a, 10);
    EXPECT_EQ(options_menu_texts.message, 7);
    EXPECT_EQ(options_menu_texts.name_set, 8);
}

TEST_F(SettingsTest, SettingsFilesAreWrittenWholeAndTheMapViewIsCheckedOnRead)
{
    settings_record_defaults(settings_record);
    map_view_record = MapViewRecord{};
    map_view_record.map_width = 100;
    map_view_record.orientation = 4;
    ASSERT_EQ(settings_files_write(), 1);
    // Both sizes are part of the file format: a field added to either record changes them, and
    // files already written would no longer line up.
    EXPECT_EQ(read("Mervask.inf").size(), 564u);
    EXPECT_EQ(read("Mervaskmap.inf").size(), 84u);

    // Cleared first, so that the width and orientation checked next can come only from the file.
    map_view_record = MapViewRecord{};
    ASSERT_EQ(map_view_record_read(), 1);
    EXPECT_EQ(map_view_record.map_width, 100);
    EXPECT_EQ(map_view_record.orientation, 4);

    // One bad field discards the whole view: the width of 5000 is out of range, and camera_x, a
    // plausible 7, is zeroed with it. The read still returns 1.
    MapViewRecord bad{};
    bad.map_width = 5000;
    bad.camera_x = 7;
    put("Mervaskmap.inf", std::string(reinterpret_cast<const char *>(&bad), sizeof bad));
    ASSERT_EQ(map_view_record_read(), 1);
    EXPECT_EQ(map_view_record.map_width, 0);
    EXPECT_EQ(map_view_record.camera_x, 0);

    // An oversized file is not read at all; the record stays as it was.
    map_view_record.camera_x = 3;
    // 200 bytes against a record of 84. Unlike an overlong settings file, which is read up to the
    // record's length, this one is refused with 0. The 3 set above would show either a reset or a
    // partial read.
    put("Mervaskmap.inf", std::string(200, '\x01'));
    EXPECT_EQ(map_view_record_read(), 0);
    EXPECT_EQ(map_view_record.camera_x, 3);
}

} // namespace
