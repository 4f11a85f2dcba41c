// The saved-game dialog: typed names turned into paths inside the player's folder, names from the disk
// cut to the field, the scroll rules, and the load, delete and save answers.
#include "app/screen_dispatch.h"
#include "gfx/button_params.h"
#include "gfx/message_box.h"
#include "gfx/text_lookup.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/file_lists.h"
#include "scenario/mission_flow.h"
#include "scenario/mission_start.h"
#include "scenario/save_game.h"
#include "screens/file_dialog.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "tests/map/map_fixture.h"
#include "tests/support/blank_game.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

int32_t answer = MESSAGE_BOX_ANSWER_YES;
int32_t questions;

const char *asked_title;
std::string asked_text;
int32_t asked_flags;

int32_t answer_hook(const char *title, const char *text, int32_t flags)
{
    questions++;
    asked_title = title;
    asked_text = text;
    asked_flags = flags;
    return answer;
}

class FileDialogTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The games saved here are loaded back: they must be games.
        blank_game_set_up();
        // The player's saved games are in "save\Nebet".
        std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "%s", "Nebet");
        std::filesystem::create_directories("save/Nebet");
        message_box_set_answer_hook(answer_hook);
        questions = 0;
        answer = MESSAGE_BOX_ANSWER_YES;
        campaign_record_clear(campaign_record);
        mission_start_mode = MISSION_START_CUSTOM_MAP;
    }
    void TearDown() override
    {
        message_box_set_answer_hook(nullptr);
        file_list.clear();
        TempFolderTest::TearDown();
    }
    void typed(const char *name)
    {
        file_dialog_name_set(file_dialog_game_name, sizeof file_dialog_game_name, name);
    }
    // A save the dialog starts is written on the worker; the checks read the file once it is done.
    void confirm()
    {
        button_param1 = 1;
        file_dialog_confirm();
        save_game_write_finish();
    }
};

TEST_F(FileDialogTest, TypedNamesBecomePathsInsideTheFolder)
{
    const struct {
        const char *typed;
        const char *path; // nullptr: refused
    } cases[] = {
        {"city", "save\\city.sav"},
        {"city.map", "save\\city.sav"}, // a typed extension gives way to the dialog's
        {"city.tar.gz", "save\\city.sav"},
        {"../../etc/passwd", nullptr},     // cut at its first '.': nothing is left
        {"a/b\\c:d", "save\\a-b-c-d.sav"}, // path characters follow the name fields' rule
        {"tab\there", "save\\tab-here.sav"},
        {"", nullptr},
        {"   ", nullptr},
        {".sav", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        char path[64];
        const bool named = file_dialog_path(c.typed, "save", "sav", path, sizeof path);
        EXPECT_EQ(named, c.path != nullptr);
        if (c.path) {
            EXPECT_STREQ(path, c.path);
        }
    }
    char small[8];
    EXPECT_FALSE(file_dialog_path("long name", "save", "sav", small, sizeof small)) << "never cut mid-path";
}

// A name on disk longer than the 32-character field was copied whole over the memory behind it.
TEST_F(FileDialogTest, ANameFromTheDiskIsCutToTheField)
{
    const std::string long_name(50, 'n');
    put("save/Nebet/" + long_name + ".sav", "x");
    put("save/Nebet/b.sav", "x");
    file_dialog_open(FILE_DIALOG_LOAD, 48);
    ASSERT_EQ(file_list.count, 2);
    EXPECT_STREQ(file_list.name(0), "b") << "extensions cut, sorted";
    std::memset(file_dialog_game_name, 'z', sizeof file_dialog_game_name);
    button_param1 = 1;
    file_dialog_pick();
    EXPECT_EQ(std::strlen(file_dialog_game_name), sizeof file_dialog_game_name - 1);
    EXPECT_EQ(std::string(file_dialog_game_name), long_name.substr(0, 32));

    std::strcpy(file_dialog_game_name, "kept");
    button_param1 = 2;
    file_dialog_pick();
    EXPECT_STREQ(file_dialog_game_name, "kept") << "an empty row changes nothing";
}

// The saved games are listed by name whatever the case each was typed in: "apis" before "Bast" before
// "cobra" before "Delta".
TEST_F(FileDialogTest, SavedGamesAreListedByNameWhateverTheirCase)
{
    for (const char *name : {"cobra", "Bast", "apis", "Delta"})
        put(std::string("save/Nebet/") + name + ".sav", "x");
    file_dialog_open(FILE_DIALOG_LOAD, 48);
    ASSERT_EQ(file_list.count, 4);
    std::vector<std::string> names;
    for (int32_t i = 0; i < file_list.count; i++)
        names.emplace_back(file_list.name(i));
    EXPECT_EQ(names, (std::vector<std::string>{"apis", "Bast", "cobra", "Delta"}));
}

TEST_F(FileDialogTest, ScrollingNeedsMoreThanTwelveNames)
{
    for (int32_t count : {12, 14}) {
        SCOPED_TRACE(count);
        std::filesystem::remove_all("save");
        for (int32_t i = 0; i < count; i++)
            put("save/Nebet/g" + std::to_string(100 + i) + ".sav", "x");
        file_dialog_open(FILE_DIALOG_LOAD, 48);
        button_param1 = 1;
        for (int32_t i = 0; i < 5; i++)
            file_dialog_scroll();
        EXPECT_EQ(file_list_first_row, std::max(0, count - FILE_DIALOG_ROWS));
        button_param1 = 0;
        file_dialog_scroll();
        EXPECT_EQ(file_list_first_row, std::max(0, count - FILE_DIALOG_ROWS - 1));
    }
}

// The scroll bar turns the pressed height into a share of the rows that do not fit: its top is the
// first row, 130 pixels down and below that the last, never past it.
TEST_F(FileDialogTest, TheScrollBarPutsTheFirstRowByItsShareOfTheTrack)
{
    for (int32_t i = 0; i < 20; i++)
        put("save/Nebet/g" + std::to_string(100 + i) + ".sav", "x");
    file_dialog_open(FILE_DIALOG_LOAD, 48);
    ASSERT_EQ(file_list.count, 20);
    const struct {
        int32_t x, y;
        int32_t row; // -1: the press is outside the bar and changes nothing
    } cases[] = {{464, 145, 0}, {480, 210, 4},  {495, 274, 7}, {480, 275, 8},
                 {480, 299, 8}, {480, 144, -1}, {463, 200, -1}};
    const int32_t ox = (display_state.width - 640) / 2;
    const int32_t oy = (display_state.height - 480) / 2;
    mouse_state.left_held = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        file_list_first_row = 3;
        mouse_state.x = ox + c.x;
        mouse_state.y = oy + c.y;
        file_dialog_scrollbar_click();
        EXPECT_EQ(file_list_first_row, c.row < 0 ? 3 : c.row);
    }
    mouse_state = MouseState{};
}

TEST_F(FileDialogTest, AMissingGameStaysWithTheNotFoundTitle)
{
    file_dialog_open(FILE_DIALOG_LOAD, 48);
    typed("nothing.xyz");
    confirm();
    EXPECT_EQ(current_screen_id, SCREEN_FILE_DIALOG);
    EXPECT_EQ(file_not_found_countdown, FILE_NOT_FOUND_FRAMES);
    EXPECT_STREQ(file_dialog_game_name, "nothing") << "the typed extension is cut";

    button_param1 = 0;
    file_dialog_confirm();
    EXPECT_EQ(current_screen_id, 48) << "cancel returns to the screen that opened it";
}

// The name box is shared by the three modes: the load and delete dialogs offered the save dialog's proposal,
// or a game deleted since, which their OK then answered with the not-found title. They keep only a name of
// a game on disk; the save dialog keeps any name.
TEST_F(FileDialogTest, LoadAndDeleteOfferOnlyAGameOnDisk)
{
    put("save/Nebet/city.sav", "x");
    const struct {
        uint8_t mode;
        const char *box;
        const char *offered;
    } cases[] = {
        {FILE_DIALOG_LOAD, "city", "city"},         {FILE_DIALOG_DELETE, "city", "city"},
        {FILE_DIALOG_LOAD, "Savegame", ""},         {FILE_DIALOG_DELETE, "Savegame", ""},
        {FILE_DIALOG_SAVE, "Savegame", "Savegame"}, {FILE_DIALOG_LOAD, "../city", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.box);
        typed(c.box);
        file_dialog_open(c.mode, 1);
        EXPECT_STREQ(file_dialog_game_name, c.offered);
    }
    typed("");
    file_dialog_open(FILE_DIALOG_SAVE, 1);
    EXPECT_STREQ(file_dialog_game_name, text_get(9, 6)) << "an emptied box proposes the default name again";
}

// Delete mode is its own answer: the dialog's title names it, so the named game goes at once.
TEST_F(FileDialogTest, DeletingRemovesTheNamedGameWithoutAQuestion)
{
    put("save/Nebet/old.sav", "x");
    file_dialog_open(FILE_DIALOG_DELETE, 1);
    typed("old");
    answer = MESSAGE_BOX_ANSWER_NO;
    confirm();
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(exists("save/Nebet/old.sav"));
    EXPECT_EQ(file_list.count, 0) << "the list is filled again";
    EXPECT_STREQ(file_dialog_game_name, "") << "the name leaves the box with the game";
    EXPECT_STREQ(last_game_name, "old");
    EXPECT_EQ(current_screen_id, SCREEN_FILE_DIALOG) << "deleting stays on the dialog";
}

// Deleting a saved game whose name is a folder did nothing and said nothing. A delete takes only a saved
// game, a plain file: whatever else stands at the name (a folder, a FIFO, a socket, a link to a device or
// to a FIFO) stays, nothing waits, and the box a failed delete gets says why, with its line in the log.
TEST_F(FileDialogTest, ADeleteOfWhatIsNoSavedGameLeavesItAndTheBoxSaysWhy)
{
    namespace fs = std::filesystem;
    for (NotAFile kind : NOT_A_FILE_KINDS) {
        SCOPED_TRACE(not_a_file_name(kind));
        NotAFileGuard guard;
        ASSERT_TRUE(guard.plant(kind, folder_ / "save/Nebet/odd.sav"));
        const fs::file_type planted = fs::symlink_status("save/Nebet/odd.sav").type();
        file_dialog_open(FILE_DIALOG_DELETE, 1);
        typed("odd");
        questions = 0;
        EXPECT_TRUE(guard.returns_without_waiting([&] { confirm(); })) << "the open waited for a writer";
        ASSERT_EQ(questions, 1);
        EXPECT_STREQ(asked_title, "Game not deleted");
        EXPECT_EQ(asked_text, "The game was not deleted: save/Nebet/odd.sav is not a plain file.");
        EXPECT_EQ(fs::symlink_status("save/Nebet/odd.sav").type(), planted) << "left as it was";
        EXPECT_EQ(file_not_found_countdown, 0);
        EXPECT_EQ(current_screen_id, SCREEN_FILE_DIALOG);
        EXPECT_NE(read("status.txt")
                      .find("ERR:Saved game save\\Nebet\\odd.sav could not be removed: "
                            "save/Nebet/odd.sav is not a plain file"),
                  std::string::npos);
    }
}

// A name typed in the load box or the map dialog where a FIFO stands held the game until a writer came
// (the box looks whether the game is there by opening it), and one in the save box held it the same way
// before the overwrite question; a folder was taken for a game. A load or a map's open finds only a plain
// file: anything else is not found, as with nothing there. A save never waits either; the game takes the
// name's place, or where a folder stands the box says it was not saved.
TEST_F(FileDialogTest, NoNameTypedInTheBoxesIsWaitedOnOrTakenForAGame)
{
    namespace fs = std::filesystem;
    fs::create_directories("maps");
    for (NotAFile kind : NOT_A_FILE_KINDS) {
        SCOPED_TRACE(not_a_file_name(kind));
        NotAFileGuard guard;
        ASSERT_TRUE(guard.plant(kind, folder_ / "save/Nebet/odd.sav"));
        ASSERT_TRUE(guard.plant(kind, folder_ / "maps/odd.map"));
        questions = 0;
        file_dialog_open(FILE_DIALOG_LOAD, 48);
        typed("odd");
        EXPECT_TRUE(guard.returns_without_waiting([&] { confirm(); })) << "the load waited for a writer";
        EXPECT_EQ(file_not_found_countdown, FILE_NOT_FOUND_FRAMES);
        EXPECT_EQ(current_screen_id, SCREEN_FILE_DIALOG);

        editor_map_open_dialog();
        file_not_found_countdown = 0;
        std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", "odd");
        button_param1 = 1;
        EXPECT_TRUE(guard.returns_without_waiting([&] { map_dialog_confirm(); })) << "the map waited";
        EXPECT_EQ(file_not_found_countdown, FILE_NOT_FOUND_FRAMES);
        EXPECT_EQ(current_screen_id, SCREEN_MAP_DIALOG);
        EXPECT_EQ(questions, 0);

        file_dialog_open(FILE_DIALOG_SAVE, 1);
        typed("odd");
        EXPECT_TRUE(guard.returns_without_waiting([&] { confirm(); })) << "the save waited for a writer";
        EXPECT_EQ(current_screen_id, 1);
        if (kind == NotAFile::Folder) {
            ASSERT_EQ(questions, 1);
            EXPECT_STREQ(asked_title, "Game not saved");
            EXPECT_TRUE(fs::is_directory(fs::symlink_status("save/Nebet/odd.sav")));
        } else {
            EXPECT_EQ(questions, 0) << "no question: no game stood there";
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("save/Nebet/odd.sav")));
            EXPECT_EQ(save_game_load("save\\Nebet\\odd.sav"), SAVE_GAME_OK);
        }
    }
}

// A game that loads leaves the briefing state alone; one that fails to load still becomes the last name,
// but the dialog stays, since nothing was loaded to show.
TEST_F(FileDialogTest, LoadingRecordsTheNameWhetherOrNotTheGameLoads)
{
    ASSERT_EQ(save_game_write("save\\Nebet\\good.sav"), SAVE_GAME_OK);
    put("save/Nebet/broken.sav", "not a saved game");
    for (const bool good : {false, true}) {
        SCOPED_TRACE(good);
        std::memset(last_game_name, 0, sizeof last_game_name);
        briefing_started = 0;
        file_dialog_open(FILE_DIALOG_LOAD, SCREEN_FILE_DIALOG + 1);
        typed(good ? "good.sav" : "broken");
        confirm();
        EXPECT_STREQ(last_game_name, good ? "good" : "broken");
        EXPECT_EQ(current_screen_id, good ? 1 : SCREEN_FILE_DIALOG);
        EXPECT_EQ(briefing_started, 0) << "a game loaded here has no briefing of its own";
    }
}

// The save routine logs a write that fails and keeps the old file; the dialog goes on as after a save,
// but a campaign game that was not written is not remembered as the player's last game.
TEST_F(FileDialogTest, AFailedSaveStillEndsTheDialog)
{
    mission_start_mode = MISSION_START_PERIOD_BEGUN;
    std::filesystem::create_directories("save/Nebet/blocked.sav/inside");
    file_dialog_open(FILE_DIALOG_SAVE, SCREEN_FILE_DIALOG + 1);
    typed("blocked");
    answer = MESSAGE_BOX_ANSWER_YES;
    confirm();
    EXPECT_STREQ(last_game_name, "blocked");
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_STREQ(campaign_record.last_saved_game, "");
}

TEST_F(FileDialogTest, SavingOverAGameAsksAndACampaignGameIsRemembered)
{
    put("save/Nebet/city.sav", "old");
    file_dialog_open(FILE_DIALOG_SAVE, 1);
    typed("city");
    answer = MESSAGE_BOX_ANSWER_NO;
    confirm();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(read("save/Nebet/city.sav"), "old") << "a no keeps the old game";
    EXPECT_EQ(current_screen_id, SCREEN_FILE_DIALOG);

    answer = MESSAGE_BOX_ANSWER_YES;
    confirm();
    EXPECT_GT(read("save/Nebet/city.sav").size(), 3u) << "the running game was written over it";
    EXPECT_EQ(save_game_load("save\\Nebet\\city.sav"), SAVE_GAME_OK) << "and reads back";
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_STREQ(campaign_record.last_saved_game, "") << "a custom map's game is not the campaign's";
    EXPECT_FALSE(exists("save/Nebet.dat"));

    mission_start_mode = MISSION_START_PERIOD_BEGUN;
    file_dialog_open(FILE_DIALOG_SAVE, 1);
    typed("camp");
    confirm();
    EXPECT_TRUE(exists("save/Nebet/camp.sav"));
    EXPECT_STREQ(campaign_record.last_saved_game, "save\\Nebet\\camp.sav");
    CampaignRecord profile{};
    ASSERT_TRUE(campaign_profile_read(profile, "save\\Nebet.dat")) << "the profile remembers it";
    EXPECT_STREQ(profile.last_saved_game, "save\\Nebet\\camp.sav");
}

// A map whose herd point stands in the river would start a game with a herd that never appears: the save
// dialog does not open, a box says why, and it opens once the point is on dry land.
TEST_F(FileDialogTest, AMapIsSavedOnlyWithItsHerdPointsOnUsableGround)
{
    map_fixture_new(MAP_CLASS_56);
    const ScenarioRecord kept = scenario_record;
    scenario_record = ScenarioRecord{};
    scenario_record.climate = 1;
    for (int32_t i = 0; i < 4; i++) {
        scenario_record.predator_points_x[i] = scenario_record.predator_points_y[i] = -1;
        scenario_record.prey_points_x[i] = scenario_record.prey_points_y[i] = -1;
    }
    scenario_record.prey_points_x[1] = 25;
    scenario_record.prey_points_y[1] = 25;
    terrain_grid[map_grid_offset(25, 25)] |= TERRAIN_WATER;
    screen_change(1);
    answer = MESSAGE_BOX_ANSWER_OK;
    editor_map_save_dialog();
    EXPECT_EQ(questions, 1);
    EXPECT_STREQ(asked_title, text_get(5, 108));
    EXPECT_EQ(asked_flags, 0) << "one OK button";
    EXPECT_EQ(current_screen_id, 1) << "no dialog over an unusable herd point";

    terrain_grid[map_grid_offset(25, 25)] &= ~TERRAIN_WATER;
    editor_map_save_dialog();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(current_screen_id, SCREEN_MAP_DIALOG);
    EXPECT_EQ(file_dialog_mode, FILE_DIALOG_SAVE);
    scenario_record = kept;
    map_fixture_new(MAP_CLASS_56);
}

} // namespace
