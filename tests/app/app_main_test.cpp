// The whole program headless on the demo data tree: start-up, a few frames, the close message and the
// shutdown; and the start-up failure points with their exact log lines and the files they leave.
#include "app/app_main.h"
#include "app/window.h"
#include "core/text_files.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "map/editor_brush.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace
{

class AppMainTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
    }
    void TearDown() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        TempFolderTest::TearDown();
    }

    // The messages of the log, without the date of the first line and the time of the others.
    std::vector<std::string> log_messages() const
    {
        std::vector<std::string> out;
        std::istringstream in(read("status.txt"));
        std::string line;
        bool first = true;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (first) {
                const std::string date = "Thu Mar  7";
                if (line.size() >= date.size() &&
                    line.compare(line.size() - date.size(), date.size(), date) == 0)
                    line.resize(line.size() - date.size());
                out.push_back(line);
                first = false;
            } else if (line.size() > 12 && line[0] == ' ') {
                out.push_back(line.substr(12));
            }
        }
        return out;
    }

    // Whether the wanted messages appear in this order (others may stand between them).
    static ::testing::AssertionResult in_order(const std::vector<std::string> &log,
                                               const std::vector<std::string> &wanted)
    {
        size_t at = 0;
        for (const std::string &w : wanted) {
            while (at < log.size() && log[at] != w)
                at++;
            if (at == log.size())
                return ::testing::AssertionFailure() << "missing or out of order: \"" << w << "\"";
            at++;
        }
        return ::testing::AssertionSuccess();
    }

    static bool no_errors(const std::vector<std::string> &log)
    {
        for (const std::string &line : log)
            if (line.rfind("ERR", 0) == 0 || line.rfind("Err", 0) == 0)
                return false;
        return true;
    }
};

TEST_F(AppMainTest, StartsRunsFramesAndShutsDownOnTheCloseMessage)
{
    SettingsRecord stored;
    settings_record_defaults(stored);
    std::strcpy(stored.player_name, "Somebody");
    stored.paused = 1;
    put("Mervask.inf", std::string(reinterpret_cast<const char *>(&stored), sizeof stored));
    // Interface state a previous run (or test) left behind; start-up clears it.
    editor_mode = 1;
    editor_tool = 7;
    editor_brush_size = 4;
    std::strcpy(file_dialog_game_name, "old game");
    std::strcpy(chosen_map_name, "old map");

    EXPECT_EQ(app_main(5), 0);
    EXPECT_EQ(editor_mode, 0);
    EXPECT_EQ(editor_tool, 0);
    EXPECT_EQ(editor_brush_size, 2);
    EXPECT_GE(app_frames_run, 5);

    std::vector<std::string> log = log_messages();
    EXPECT_TRUE(no_errors(log)) << read("status.txt");
    EXPECT_TRUE(
        in_order(log, {"OK :Game text loaded.", "Debug and status report on ", "OK :GFX DirectDraw enabled.",
                       "OK :Direct draw initialised.", "OK :Setup loaded DAT files.", "OK :Mervask setup.",
                       "OK :Direct sound initialised.", "OK :Launching game loop.",
                       "OK :removed manmades=0  ", "OK :Exited Normally  "}))
        << read("status.txt");
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "OK :removed manmades=0  ");
    EXPECT_EQ(log.back(), "OK :Exited Normally  ");

    std::string inf = read("Mervask.inf");
    ASSERT_EQ(inf.size(), 564u);
    EXPECT_EQ(read("Mervaskmap.inf").size(), 84u);
    SettingsRecord written;
    std::memcpy(&written, inf.data(), sizeof written);
    // Text 9/5 of the text file, whatever the settings file held.
    ASSERT_EQ(text_files_load("Mervask_Text.eng", "Mervask_MM.eng"), 1);
    EXPECT_STREQ(written.player_name, text_get(9, 5));
    EXPECT_STRNE(written.player_name, "Somebody");
    ASSERT_NE(text_get(9, 6), nullptr);
    ASSERT_NE(text_get(9, 7), nullptr);
    EXPECT_STREQ(file_dialog_game_name, text_get(9, 6));
    EXPECT_STREQ(chosen_map_name, text_get(9, 7));
    text_files_free();
    EXPECT_EQ(written.paused, 0);
    EXPECT_EQ(written.dev_overlay_page, 16);
    EXPECT_TRUE(exists("Save"));
    // The demo tree brings its maps in "maps"; the game's names match folders without regard to case.
    EXPECT_TRUE(exists("Maps") || exists("maps"));
}

TEST_F(AppMainTest, AQuitAskedByAScreenStopsFramesAndClosesOnce)
{
    // No frame runs while the quit is pending.
    quit_request = 1;
    app_frames_run = 0;
    EXPECT_EQ(app_idle_frame(), 0);
    EXPECT_EQ(app_frames_run, 0);
    quit_request = 0;
}

// Holds the single-instance lock of the working folder as a running copy would.
struct LockHolder {
    int fd = -1;
    bool take()
    {
        char path[64];
        if (!window_instance_lock_path(path, sizeof path))
            return false;
        fd = open(path, O_RDWR | O_CREAT, 0600);
        return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~LockHolder()
    {
        if (fd >= 0)
            close(fd);
    }
};

TEST_F(AppMainTest, FailurePointsLogTheirLineExitWithZeroAndWriteSettingsOnlyAfterTheWindow)
{
    struct Case {
        const char *name;
        std::function<void(const std::filesystem::path &, LockHolder &)> spoil;
        const char *last_line;
        bool settings_written;
    };
    const Case cases[] = {
        {"no text file",
         [](const std::filesystem::path &folder, LockHolder &) {
             std::filesystem::remove(folder / "Mervask_Text.eng");
         },
         "ERR:Exited Mervask, 'Mervask_Text.eng' or 'Mervask_MM.eng' files not found or too large.", false},
        {"no message file",
         [](const std::filesystem::path &folder, LockHolder &) {
             std::filesystem::remove(folder / "Mervask_MM.eng");
         },
         "ERR:Exited Mervask, 'Mervask_Text.eng' or 'Mervask_MM.eng' files not found or too large.", false},
        {"truncated text file",
         [](const std::filesystem::path &folder, LockHolder &) {
             std::filesystem::resize_file(folder / "Mervask_Text.eng", 100);
         },
         "ERR:Exited Mervask, 'Mervask_Text.eng' or 'Mervask_MM.eng' files not found or too large.", false},
        {"no display",
         [](const std::filesystem::path &, LockHolder &) { setenv("SDL_VIDEODRIVER", "no_such_driver", 1); },
         "ERR:Exited Mervask, couldn't start direct draw.", false},
        {"missing building model",
         [](const std::filesystem::path &folder, LockHolder &) {
             std::filesystem::remove(folder / "Mervask_Model_Normal.txt");
         },
         "ERR:Exited Mervask, could not load model.", true},
        {"missing figure model",
         [](const std::filesystem::path &folder, LockHolder &) {
             std::filesystem::remove(folder / "Figure_model_Normal.txt");
         },
         "ERR:Exited Mervask, could not load figures.", true},
        {"missing tax sentiment model",
         [](const std::filesystem::path &folder, LockHolder &) {
             std::filesystem::remove(folder / "Tax_Sentiment_Model_Normal.txt");
         },
         "ERR:Exited Mervask, could not load tax sentiment data.", true},
        {"missing trade recommendations",
         [](const std::filesystem::path &folder, LockHolder &) {
             std::filesystem::remove(folder / "trade_recommends.txt");
         },
         "ERR:Exited Mervask, could not trade advisor recommendations.", true},
        {"second instance", [](const std::filesystem::path &, LockHolder &lock) { ASSERT_TRUE(lock.take()); },
         "ERR:Exited Mervask, couldn't start direct draw.", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &entry : std::filesystem::directory_iterator(folder_))
            std::filesystem::remove_all(entry.path());
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        log_started = 0;
        LockHolder lock;
        c.spoil(folder_, lock);
        EXPECT_EQ(app_main(3), 0);
        std::vector<std::string> log = log_messages();
        ASSERT_FALSE(log.empty());
        if (c.settings_written) {
            // After the window the failure exit runs the whole shutdown, which ends the log.
            ASSERT_GE(log.size(), 3u);
            EXPECT_EQ(log[log.size() - 3], c.last_line) << read("status.txt");
            EXPECT_EQ(log[log.size() - 2], "OK :removed manmades=0  ");
            EXPECT_EQ(log.back(), "OK :Exited Normally  ");
            EXPECT_EQ(read("Mervask.inf").size(), 564u);
            EXPECT_EQ(read("Mervaskmap.inf").size(), 84u);
        } else {
            EXPECT_EQ(log.back(), c.last_line) << read("status.txt");
        }
        EXPECT_EQ(exists("Mervask.inf"), c.settings_written);
        EXPECT_EQ(exists("Mervaskmap.inf"), c.settings_written);
    }
}

// A line the campaign parser refuses ends start-up after its own log line, like a missing model file.
TEST_F(AppMainTest, ABrokenCampaignFileEndsStartUp)
{
    std::ofstream(folder_ / "campaign.txt", std::ios::binary | std::ios::app) << "bogus\r\n";
    EXPECT_EQ(app_main(3), 0);
    std::vector<std::string> log = log_messages();
    ASSERT_GE(log.size(), 4u) << read("status.txt");
    EXPECT_EQ(log[log.size() - 4].rfind("ERR: campaign.txt line 22: bogus unrecognized line", 0), 0u)
        << read("status.txt");
    EXPECT_EQ(log[log.size() - 3], "ERR:Exited Mervask, could not load campaign data.") << read("status.txt");
    EXPECT_EQ(log.back(), "OK :Exited Normally  ");
}

} // namespace
