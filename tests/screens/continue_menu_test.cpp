// The continue menu: what the profile allows when it opens, the continue button with and without a last
// game or a won mission, and the load button.
#include "app/screen_dispatch.h"
#include "records/city_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/period_select.h"
#include "scenario/save_game.h"
#include "screens/continue_menu.h"
#include "screens/file_dialog.h"
#include "tests/support/blank_game.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_campaign.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace
{

class ContinueMenuTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The games saved here are loaded back: they must be games.
        blank_game_set_up();
        campaign_record_clear(campaign_record);
        period_selected = period_unlocked = period_replay_mode = 3;
    }
};

TEST_F(ContinueMenuTest, ADeletedLastGameLeadsToThePeriodSelection)
{
    std::snprintf(campaign_record.last_saved_game, sizeof campaign_record.last_saved_game, "%s",
                  "save\\gone.sav");
    g_city_records[CITY_PLAYER].treasury = 0;
    continue_menu_open();
    EXPECT_EQ(current_screen_id, SCREEN_CONTINUE_MENU);
    EXPECT_EQ(last_game_exists, 0);
    EXPECT_EQ(saves_exist, 0);
    EXPECT_EQ(any_mission_won, 0);
    continue_game();
    EXPECT_EQ(g_city_records[CITY_PLAYER].treasury, 0) << "nothing was loaded";
    EXPECT_EQ(current_screen_id, 23);
    EXPECT_EQ(period_selected, 0);
    EXPECT_EQ(period_unlocked, 0);
    EXPECT_EQ(period_replay_mode, 0);
}

TEST_F(ContinueMenuTest, TheLastGameIsLoadedAndTheSavesOpenInTheDialog)
{
    std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "%s", "Nebet");
    std::filesystem::create_directories("save/Nebet");
    g_city_records[CITY_PLAYER].treasury = 4321;
    settings_record.campaign_current_link = 0;
    ASSERT_EQ(save_game_write("save\\Nebet\\mine.sav"), SAVE_GAME_OK);
    g_city_records[CITY_PLAYER].treasury = 0;
    std::snprintf(campaign_record.last_saved_game, sizeof campaign_record.last_saved_game, "%s",
                  "save\\Nebet\\mine.sav");
    // A mission is won, but not the one of the saved game (its current link is the first).
    campaign_record.links[1].won = 1;
    campaign_record.link_count = 2;
    continue_menu_open();
    EXPECT_EQ(last_game_exists, 1);
    EXPECT_EQ(saves_exist, 1);
    EXPECT_EQ(any_mission_won, 1);
    continue_menu_load();
    EXPECT_EQ(current_screen_id, SCREEN_FILE_DIALOG);
    EXPECT_EQ(file_dialog_mode, FILE_DIALOG_LOAD);
    EXPECT_EQ(file_dialog_return_screen, SCREEN_CONTINUE_MENU);
    continue_game();
    EXPECT_EQ(g_city_records[CITY_PLAYER].treasury, 4321) << "the last game was loaded";
    EXPECT_EQ(current_screen_id, 1);
}

// After a won mission and a game that ended unsaved, the first button read "Begin the campaign" again and
// began the first period anew.
TEST_F(ContinueMenuTest, TheFirstButtonGoesOnWithTheCampaignOnceAMissionIsWon)
{
    struct Case {
        uint8_t last_game;
        uint8_t won;
        int32_t label;
    };
    for (const Case &c : {Case{0, 0, 7}, Case{1, 0, 0}, Case{0, 1, 0}, Case{1, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << "last game " << int(c.last_game) << " won " << int(c.won));
        last_game_exists = c.last_game;
        any_mission_won = c.won;
        EXPECT_EQ(continue_menu_button_label(0), c.label);
        EXPECT_EQ(continue_menu_button_label(2), 2);
    }

    put("campaign.txt", demo_campaign_text());
    ASSERT_TRUE(campaign_load(campaign_record, "campaign.txt"));
    campaign_record.links[0].won = 1;
    continue_menu_open();
    ASSERT_EQ(any_mission_won, 1);
    ASSERT_EQ(last_game_exists, 0);
    continue_game();
    EXPECT_EQ(current_screen_id, 4) << "the timed picture before the next mission's briefing";
    EXPECT_EQ(settings_record.campaign_mission, 1);
    EXPECT_EQ(settings_record.campaign_current_link, 1);
}

// The profile file is outside input: a stored last game that leaves the player's folder is neither offered
// nor loaded, though the file it names is a sound saved game.
TEST_F(ContinueMenuTest, ALastGameOutsideThePlayersFolderIsNotLoaded)
{
    std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "%s", "Nebet");
    std::filesystem::create_directories("save/Nebet/deeper");
    std::filesystem::create_directories("save/Tamit");
    g_city_records[CITY_PLAYER].treasury = 4321;
    for (const char *path :
         {"outside.sav", "save\\Tamit\\theirs.sav", "save\\Nebet\\deeper\\mine.sav", "save\\Nebet\\mine.sav"})
        ASSERT_EQ(save_game_write(path), SAVE_GAME_OK) << path;
    const std::pair<const char *, bool> cases[] = {
        {"save\\Nebet\\mine.sav", true},
        {"SAVE\\nebet\\mine.sav", true},
        {"save\\Nebet\\..\\..\\outside.sav", false},
        {"save\\Nebet/../../outside.sav", false},
        {"outside.sav", false},
        {"save\\Tamit\\theirs.sav", false},
        {"save\\Nebet\\deeper\\mine.sav", false},
        {"save\\Nebet\\mine.dat", false},
    };
    for (const auto &[path, offered] : cases) {
        SCOPED_TRACE(path);
        std::snprintf(campaign_record.last_saved_game, sizeof campaign_record.last_saved_game, "%s", path);
        g_city_records[CITY_PLAYER].treasury = 0;
        continue_menu_open();
        EXPECT_EQ(last_game_exists, offered ? 1 : 0);
        continue_game();
        EXPECT_EQ(g_city_records[CITY_PLAYER].treasury, offered ? 4321 : 0);
    }
}

// Another player's name differs from this one's only in case, and each has a folder: a stored last game
// whose folder part is spelt the other's way is looked for in the current player's own folder, never
// loaded from the other's.
TEST_F(ContinueMenuTest, ALastGameIsNeverLoadedFromAFolderWhoseNameDiffersOnlyInCase)
{
    std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "%s", "Nebet");
    std::filesystem::create_directories("save/Nebet");
    std::filesystem::create_directories("save/nebet");
    g_city_records[CITY_PLAYER].treasury = 1111;
    ASSERT_EQ(save_game_write("save\\Nebet\\g.sav"), SAVE_GAME_OK);
    g_city_records[CITY_PLAYER].treasury = 2222;
    ASSERT_EQ(save_game_write("save\\nebet\\g.sav"), SAVE_GAME_OK);
    std::snprintf(campaign_record.last_saved_game, sizeof campaign_record.last_saved_game, "%s",
                  "save\\nebet\\g.sav");
    g_city_records[CITY_PLAYER].treasury = 0;
    continue_menu_open();
    EXPECT_EQ(last_game_exists, 1);
    continue_game();
    EXPECT_EQ(g_city_records[CITY_PLAYER].treasury, 1111) << "the current player's own game";

    std::filesystem::remove("save/Nebet/g.sav");
    g_city_records[CITY_PLAYER].treasury = 0;
    continue_menu_open();
    EXPECT_EQ(last_game_exists, 0);
    continue_game();
    EXPECT_EQ(g_city_records[CITY_PLAYER].treasury, 0) << "nothing was loaded";
}

// Links lead out of the player's folder: a stored last game reached through one (the game itself, or the
// player's folder) is refused as outside the folder; a link that stays inside it is the player's own.
TEST_F(ContinueMenuTest, ALastGameReachedThroughALinkLeadingOutsideIsNotLoaded)
{
    namespace fs = std::filesystem;
    std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "%s", "Nebet");
    fs::create_directories("save/Nebet");
    fs::create_directories("outside");
    g_city_records[CITY_PLAYER].treasury = 4321;
    ASSERT_EQ(save_game_write("outside\\g.sav"), SAVE_GAME_OK);
    ASSERT_EQ(save_game_write("save\\Nebet\\mine.sav"), SAVE_GAME_OK);
    const fs::path outside = fs::absolute("outside");
    std::snprintf(campaign_record.last_saved_game, sizeof campaign_record.last_saved_game, "%s",
                  "save\\Nebet\\g.sav");
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"the game a link to outside", [&] { fs::create_symlink(outside / "g.sav", "save/Nebet/g.sav"); }},
        {"the folder a link to outside",
         [&] {
             fs::rename("save/Nebet", "save/Kept");
             fs::create_directory_symlink(outside, "save/Nebet");
         }},
    };
    for (const auto &[what, plant] : cases) {
        SCOPED_TRACE(what);
        plant();
        g_city_records[CITY_PLAYER].treasury = 0;
        continue_menu_open();
        EXPECT_EQ(last_game_exists, 0);
        continue_game();
        EXPECT_EQ(g_city_records[CITY_PLAYER].treasury, 0) << "nothing was loaded";
    }
    fs::remove("save/Nebet");
    fs::rename("save/Kept", "save/Nebet");
    fs::remove("save/Nebet/g.sav");
    fs::create_symlink("mine.sav", "save/Nebet/g.sav");
    continue_menu_open();
    EXPECT_EQ(last_game_exists, 1) << "a link within the player's folder";
}

TEST_F(ContinueMenuTest, WithoutSavesTheLoadButtonDoesNothing)
{
    continue_menu_open();
    continue_menu_load();
    EXPECT_EQ(current_screen_id, SCREEN_CONTINUE_MENU);
}

} // namespace
