// Player profiles: creating one writes the profile and the folder and selects it; a name that is taken (in
// any letter case) is refused; the list selects and scrolls; deleting asks first, takes the profile, its
// saved games and its folder, and never acts without a chosen player.
#include "app/screen_dispatch.h"
#include "core/bmp.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "gfx/message_box.h"
#include "platform/platform_files.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/file_lists.h"
#include "scenario/player_profiles.h"
#include "screens/continue_menu.h"
#include "screens/first_screens.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/screens/screen_run.h"
#include "tests/support/demo_tree_test.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

void name_set(const char *name)
{
    std::memset(settings_record.player_name, 0, sizeof settings_record.player_name);
    std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "%s", name);
}

void touch(const std::string &path)
{
    std::ofstream(path, std::ios::binary) << "x";
}

std::vector<std::string> boxes;

int32_t box_seen(const char *title, const char *text, int32_t)
{
    boxes.push_back(std::string(title) + ": " + text);
    return 0;
}

class PlayerProfilesTest : public DemoTreeTest
{
  protected:
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        std::filesystem::create_directories("Save");
        player_list_selected = 0;
        player_list_scroll = 0;
        current_screen_id = 0;
        name_set("");
    }

    // The new-player entry's OK with the name typed.
    void create(const char *name)
    {
        name_set(name);
        current_screen_id = SCREEN_NEW_PLAYER;
        player_profile_create();
    }
};

TEST_F(PlayerProfilesTest, CreatingAPlayerWritesTheProfileAndFolderAndContinuesWithIt)
{
    create("  Nebet ");
    EXPECT_TRUE(std::filesystem::is_regular_file("Save/Nebet.dat"));
    EXPECT_EQ(std::filesystem::file_size("Save/Nebet.dat"), sizeof(CampaignRecord));
    EXPECT_TRUE(std::filesystem::is_directory("Save/Nebet"));
    EXPECT_STREQ(settings_record.player_name, "Nebet") << "trimmed, then selected again from the list";
    EXPECT_STREQ(player_save_dir_path(), "save\\Nebet");
    EXPECT_STREQ(player_profile_path(), "save\\Nebet.dat");
    EXPECT_EQ(current_screen_id, SCREEN_CONTINUE_MENU) << "continues with the new player";
    EXPECT_GT(campaign_record.link_count, 0) << "a fresh campaign, read from campaign.txt";

    // A second player sorts before the first; creating selects the new one.
    create("Ahmose");
    ASSERT_EQ(player_profile_list.count, 2);
    EXPECT_STREQ(player_profile_list.name(0), "Ahmose");
    EXPECT_EQ(player_list_selected, 0);
    EXPECT_STREQ(settings_record.player_name, "Ahmose");
}

// The save folder replaced by a link to a folder elsewhere: a new player's profile and folder were made
// wherever it led. Neither is made; the refusal is logged and told with its reason.
TEST_F(PlayerProfilesTest, CreatingAPlayerMakesNothingThroughALinkedSaveFolder)
{
    std::filesystem::remove_all("Save");
    std::filesystem::create_directories("outside");
    std::filesystem::create_directory_symlink(std::filesystem::absolute("outside"), "Save");
    boxes.clear();
    message_box_set_answer_hook(box_seen);
    create("Nebet");
    message_box_set_answer_hook(nullptr);
    EXPECT_TRUE(std::filesystem::is_empty("outside"));
    std::ifstream in("status.txt", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("ERR:Player profile save\\Nebet.dat could not be written"), std::string::npos) << log;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Player not created: The player was not created: Save is a link.");
}

// A player whose profile cannot be written (a full disk, a read-only disk) or whose folder cannot be made
// (a file stands in its place): the folder was made all the same, with an ERR line and no box, and the
// game went on to the continue menu as the player chosen before. The new player is not created: nothing of
// it stays (no profile, no folder, no temporary file), the box says why, and the list stays open with the
// player chosen before.
TEST_F(PlayerProfilesTest, APlayerWhoseFilesCannotBeWrittenIsNotCreatedAndTheBoxSaysWhy)
{
    namespace fs = std::filesystem;
    PlatTestDisk full;
    full.new_file_room = 0;
    PlatTestDisk read_only;
    read_only.read_only = true;
    struct Shape {
        const char *name;
        PlatTestDisk disk;
        bool file_in_the_folders_place;
        const char *why;
    };
    const Shape shapes[] = {
        {"a full disk", full, false, "The player was not created: the disk is full."},
        {"a read-only disk", read_only, false,
         "The player was not created: Save/Nebet.dat may not be written (a read-only disk or folder)."},
        {"a file where the folder goes", PlatTestDisk{}, true,
         "The player was not created: Save/Nebet is not a folder."},
    };
    create("Ahmose");
    message_box_set_answer_hook(box_seen);
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        fs::remove_all("Save/Nebet");
        if (shape.file_in_the_folders_place)
            touch("Save/Nebet");
        boxes.clear();
        plat_test_disk_set(shape.disk);
        create("Nebet");
        plat_test_disk_set(PlatTestDisk{});
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes.empty() ? "" : boxes[0], std::string("Player not created: ") + shape.why);
        EXPECT_FALSE(fs::exists("Save/Nebet.dat"));
        EXPECT_EQ(fs::exists("Save/Nebet"), shape.file_in_the_folders_place);
        EXPECT_FALSE(fs::is_directory("Save/Nebet"));
        for (const auto &entry : fs::recursive_directory_iterator("Save"))
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
        EXPECT_EQ(current_screen_id, SCREEN_PLAYER_LIST);
        ASSERT_EQ(player_profile_list.count, 1);
        EXPECT_STREQ(settings_record.player_name, "Ahmose");
    }
    message_box_set_answer_hook(nullptr);
}

TEST_F(PlayerProfilesTest, ANameTakenInAnyLetterCaseOrEmptyIsNotCreated)
{
    create("Nebet");
    const auto written = std::filesystem::last_write_time("Save/Nebet.dat");
    create("NEBET");
    EXPECT_EQ(current_screen_id, SCREEN_CONFIRM_POPUP);
    EXPECT_EQ(confirm_popup_message, PLAYER_POPUP_NAME_TAKEN);
    EXPECT_EQ(std::filesystem::last_write_time("Save/Nebet.dat"), written);

    create("   ");
    EXPECT_EQ(current_screen_id, SCREEN_PLAYER_LIST) << "an empty name goes back to the list";
    EXPECT_FALSE(std::filesystem::exists("Save/.dat"));
}

TEST_F(PlayerProfilesTest, NamesThatWouldLeaveTheSaveFolderAreNotPlayerNames)
{
    const std::pair<const char *, bool> names[] = {
        {"Nebet", true},   {"Nebet 2", true}, {"Ka-Nefer", true}, {"", false},      {" Nebet", false},
        {"Nebet ", false}, {"..", false},     {"a.b", false},     {"up\\x", false}, {"up/x", false},
        {"c:x", false},    {"what?", false},  {"a,b", false},
    };
    for (const auto &[name, valid] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(player_name_valid(name), valid);
    }
    create("../escape");
    EXPECT_FALSE(std::filesystem::exists("escape.dat"));
    EXPECT_FALSE(std::filesystem::exists("Save/../escape.dat"));
}

TEST_F(PlayerProfilesTest, TheListSelectsAndScrolls)
{
    for (int32_t i = 0; i < 13; i++) {
        const std::string name = "Player " + std::string(1, static_cast<char>('A' + i));
        touch("Save/" + name + ".dat");
    }
    player_list_open();
    EXPECT_EQ(current_screen_id, SCREEN_PLAYER_LIST);
    ASSERT_EQ(player_profile_list.count, 13);
    EXPECT_STREQ(settings_record.player_name, "Player A") << "the remembered row is selected";

    button_param1 = 1;
    player_list_scroll_step();
    EXPECT_EQ(player_list_scroll, 1);
    player_list_scroll_step();
    EXPECT_EQ(player_list_scroll, 1) << "never beyond count - 12";
    button_param1 = 11;
    player_profile_select();
    EXPECT_EQ(player_list_selected, 12);
    EXPECT_STREQ(settings_record.player_name, "Player M");
    button_param1 = -1;
    player_list_scroll_step();
    player_list_scroll_step();
    EXPECT_EQ(player_list_scroll, 0);
}

TEST_F(PlayerProfilesTest, DeletingTakesTheProfileItsSavesAndItsFolder)
{
    create("Nebet");
    create("Tamit");
    touch("Save/Tamit/one.sav");
    touch("Save/Tamit/two.sav");
    touch("Save/Nebet/keep.sav");

    // Without a chosen player nothing is asked and nothing goes: the paths would name the save folder.
    name_set("");
    current_screen_id = SCREEN_PLAYER_LIST;
    player_profile_delete();
    EXPECT_EQ(current_screen_id, SCREEN_PLAYER_LIST);
    confirm_result = 1;
    player_profile_delete_confirmed();
    EXPECT_TRUE(std::filesystem::exists("Save/Nebet/keep.sav"));
    EXPECT_TRUE(std::filesystem::exists("Save/Tamit.dat"));

    name_set("Tamit");
    player_profile_delete();
    EXPECT_EQ(current_screen_id, SCREEN_CONFIRM_POPUP);
    EXPECT_EQ(confirm_popup_message, PLAYER_POPUP_DELETE);
    confirm_result = 0;
    player_profile_delete_confirmed();
    EXPECT_TRUE(std::filesystem::exists("Save/Tamit.dat")) << "the second button keeps the player";
    confirm_result = 1;
    player_profile_delete_confirmed();
    EXPECT_FALSE(std::filesystem::exists("Save/Tamit.dat"));
    EXPECT_FALSE(std::filesystem::exists("Save/Tamit"));
    EXPECT_TRUE(std::filesystem::exists("Save/Nebet/keep.sav"));
    EXPECT_EQ(current_screen_id, SCREEN_PLAYER_LIST);

    // A folder that still holds other files stays; the last profile gone, the new-player entry opens.
    touch("Save/Nebet/notes.txt");
    name_set("Nebet");
    player_profile_delete();
    confirm_result = 1;
    player_profile_delete_confirmed();
    EXPECT_FALSE(std::filesystem::exists("Save/Nebet.dat"));
    EXPECT_FALSE(std::filesystem::exists("Save/Nebet/keep.sav"));
    EXPECT_TRUE(std::filesystem::exists("Save/Nebet/notes.txt"));
    EXPECT_EQ(current_screen_id, SCREEN_NEW_PLAYER);
    EXPECT_EQ(new_player_return_screen, SCREEN_PLAYER_LIST);
}

// A kill while a save was written left "<name>.sav.<hex digits>.tmp" in the player's folder (of a game saved
// before, or of one never saved whole); the delete removed only "*.sav", so the folder stayed. Such files
// go with the player; a file of another kind still keeps the folder.
TEST_F(PlayerProfilesTest, DeletingAPlayerTakesTheFilesOfSavesCutShort)
{
    create("Tamit");
    create("Nebet");
    touch("Save/Tamit/one.sav");
    touch("Save/Tamit/one.sav.1f2e3d4c.tmp");
    touch("Save/Tamit/never.sav.9a8b7c.tmp");
    touch("Save/Nebet/two.sav");
    touch("Save/Nebet/two.sav.5e6f.tmp");
    touch("Save/Nebet/two.sav.backup");
    for (const char *name : {"Tamit", "Nebet"}) {
        name_set(name);
        player_profile_delete();
        confirm_result = 1;
        player_profile_delete_confirmed();
    }
    EXPECT_FALSE(std::filesystem::exists("Save/Tamit"));
    EXPECT_FALSE(std::filesystem::exists("Save/Nebet/two.sav.5e6f.tmp"));
    EXPECT_TRUE(std::filesystem::exists("Save/Nebet/two.sav.backup"));
}

// Names in the save folder are outside input. A saved game named to climb out of the player's folder
// must not make the delete remove a file above it, and a profile name the new-player field could not have
// made (too long for the settings record, path characters) is not listed.
TEST_F(PlayerProfilesTest, NamesFromTheFolderThatTheFieldCouldNotMakeAreLeftAlone)
{
    create("Nebet");
    touch("bystander.sav");
    touch("Save/bystander.sav");
    touch("Save/Nebet/..\\..\\bystander.sav");
    touch("Save/Nebet/..\\bystander.sav");
    touch("Save/Nebet/mine.sav");
    name_set("Nebet");
    player_profile_delete();
    confirm_result = 1;
    player_profile_delete_confirmed();
    EXPECT_TRUE(std::filesystem::exists("bystander.sav"));
    EXPECT_TRUE(std::filesystem::exists("Save/bystander.sav"));
    EXPECT_FALSE(std::filesystem::exists("Save/Nebet/mine.sav"));
    EXPECT_FALSE(std::filesystem::exists("Save/Nebet.dat"));

    const std::pair<std::string, bool> saves[] = {
        {"mine.sav", true},   {"Mine 2.SAV", true}, {std::string(32, 'a') + ".sav", true},
        {"..\\x.sav", false}, {"a.b.sav", false},   {std::string(33, 'a') + ".sav", false},
        {"mine.dat", false},  {" mine.sav", false}, {".sav", false},
    };
    for (const auto &[name, valid] : saves) {
        SCOPED_TRACE(name);
        EXPECT_EQ(player_saved_game_name_valid(name.c_str()), valid);
    }

    create("Tamit");
    touch("Save/" + std::string(40, 'L') + ".dat");
    touch("Save/..\\Tamit.dat");
    player_list_open();
    ASSERT_EQ(player_profile_list.count, 1);
    EXPECT_STREQ(player_profile_list.name(0), "Tamit");
}

// Links in the save folder lead out of it: deleting a player removes what lies in the real save folder,
// and a link (the player's folder, a saved game) goes as a link; the files a link leads to stay, and a save
// folder that is itself a link is not gone through at all.
TEST_F(PlayerProfilesTest, DeletingAPlayerFollowsNoLinkOutOfTheSaveFolder)
{
    namespace fs = std::filesystem;
    fs::create_directories("outside/Nebet");
    touch("outside/g.sav");
    touch("outside/Nebet/g.sav");
    touch("outside/Nebet.dat");
    const fs::path outside = fs::absolute("outside");

    // The player's folder and one saved game are links to outside.
    create("Nebet");
    fs::remove_all("Save/Nebet");
    fs::create_directory_symlink(outside, "Save/Nebet");
    fs::create_symlink(outside / "Nebet.dat", "Save/Tamit.dat");
    name_set("Nebet");
    confirm_result = 1;
    player_profile_delete_confirmed();
    EXPECT_FALSE(fs::exists(fs::symlink_status("Save/Nebet"))) << "the link goes as a link";
    EXPECT_FALSE(fs::exists("Save/Nebet.dat"));
    EXPECT_TRUE(fs::exists("outside/g.sav"));
    name_set("Tamit");
    player_profile_delete_confirmed();
    EXPECT_FALSE(fs::exists(fs::symlink_status("Save/Tamit.dat")));
    EXPECT_TRUE(fs::exists("outside/Nebet.dat"));

    // The save folder itself is a link to outside.
    fs::remove_all("Save");
    fs::create_directory_symlink(outside, "Save");
    name_set("Nebet");
    player_profile_delete_confirmed();
    EXPECT_TRUE(fs::exists("outside/Nebet.dat"));
    EXPECT_TRUE(fs::exists("outside/Nebet/g.sav"));
    EXPECT_TRUE(fs::is_symlink("Save"));
}

// Two players whose names differ only in letter case (profiles from another system, or made by hand):
// every operation of one stays with its own profile, folder and saved games. A listed profile is a file
// named exactly "<name>.dat" with a name the new-player field could make; a name is judged whole, never
// cut at its first '.' first, which would list "NEBET.old.dat" as a player whose files are Nebet's.
TEST_F(PlayerProfilesTest, PlayersWhoseNamesDifferOnlyInCaseNeverReachEachOthersFiles)
{
    namespace fs = std::filesystem;
    create("Nebet");
    touch("Save/Nebet/keep.sav");
    touch("Save/nebet.dat");
    player_list_open();
    ASSERT_EQ(player_profile_list.count, 2);

    name_set("nebet");
    confirm_result = 1;
    player_profile_delete_confirmed();
    EXPECT_FALSE(fs::exists("Save/nebet.dat"));
    EXPECT_TRUE(fs::exists("Save/Nebet.dat"));
    EXPECT_TRUE(fs::exists("Save/Nebet/keep.sav"));

    touch("Save/NEBET.old.dat");
    touch("Save/Tamit.DAT");
    player_list_open();
    ASSERT_EQ(player_profile_list.count, 1);
    EXPECT_STREQ(player_profile_list.name(0), "Nebet");

    const std::pair<const char *, bool> files[] = {
        {"Nebet.dat", true},      {"Nebet 2.dat", true}, {"NEBET.old.dat", false}, {"Nebet.DAT", false},
        {"Nebet.dat.dat", false}, {".dat", false},       {"Nebet", false},         {"a.b.dat", false},
    };
    for (const auto &[file, valid] : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(player_profile_file_name_valid(file), valid);
    }
}

TEST_F(PlayerProfilesTest, ContinuingWithoutAPlayerShowsTheNotice)
{
    name_set("");
    player_continue();
    EXPECT_EQ(current_screen_id, SCREEN_CONFIRM_POPUP);
    EXPECT_EQ(confirm_popup_message, PLAYER_POPUP_NO_PLAYER);
}

// Window 47 on the demo pictures: the panel, the rows, the four buttons and, with more than 12 profiles,
// the thumb; clicks on a row and drags in the bar go through the screen table. With MERVASK_TEST_SHOTS
// naming a folder, the drawn window is written there as "player_list.bmp".
class PlayerListWindowTest : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        std::filesystem::remove_all("Save");
        std::filesystem::create_directories("Save");
        player_list_selected = 0;
        settings_record = SettingsRecord{};
    }
    void TearDown() override
    {
        std::filesystem::remove_all("Save");
        WidgetDemoTest::TearDown();
    }
};

TEST_F(PlayerListWindowTest, TheWindowDrawsItsRowsButtonsAndThumbAndTakesClicks)
{
    const char *const names[] = {"Ahmose", "Baketamun", "Djedefre", "Hapu",  "Ineni",  "Kagemni", "Meryre",
                                 "Nakht",  "Nebet",     "Paser",    "Sitre", "Takhat", "Weni",    "Userkaf"};
    for (const char *name : names)
        touch(std::string("Save/") + name + ".dat");
    player_list_open();
    ASSERT_EQ(current_screen_id, SCREEN_PLAYER_LIST);
    screen_draw_background(1);
    run_screen(mouse_at(0, 0));
    if (const char *folder = std::getenv("MERVASK_TEST_SHOTS"))
        screenshot_write_bmp_from((std::string(folder) + "/player_list.bmp").c_str(), buffer_->pixels(),
                                  width_, height_, width_ * 2, display_state.pixel_format_mode);
    // The panel's frame, a row's text and the thumb at the top of the bar are drawn.
    EXPECT_NE(buffer_->at(128 + 4, 40 + 4), 0);
    int32_t row_ink = 0;
    for (int32_t x = 156; x < 300; x++)
        row_ink += buffer_->at(x, 124 + 8) != buffer_->at(156, 124 + 1);
    EXPECT_GT(row_ink, 0) << "the first profile's name";
    EXPECT_NE(buffer_->at(472 + 8, 145 + 8), buffer_->at(480, 200)) << "the thumb at the top of the bar";

    // A press on the third row selects its profile.
    ButtonMouse press = mouse_at(200, 124 + 2 * 16 + 4);
    press.left_pressed = 1;
    run_screen(press);
    EXPECT_EQ(player_list_selected, 2);
    EXPECT_STREQ(settings_record.player_name, "Djedefre");
    // Held at the bottom of the bar, the list shows its last rows.
    ButtonMouse drag = mouse_at(470, 299);
    drag.left_held = 1;
    run_screen(drag);
    EXPECT_EQ(player_list_scroll, 2);
}

} // namespace
