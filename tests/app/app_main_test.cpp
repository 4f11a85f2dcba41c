// The whole program headless on the demo data tree: start-up, a few frames, the close message and the
// shutdown; and the start-up failure points with their exact log lines and the files they leave.
#include "app/app_main.h"
#include "app/frame.h"
#include "app/window.h"
#include "core/text_files.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "map/editor_brush.h"
#include "map/routing_cleanup.h"
#include "platform/platform.h"
#include "platform/platform_files.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"
#include "screens/first_screens.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <csignal>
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
        // The count of repaired stray building marks lives for the whole process and goes into the
        // shutdown log: a run here stands for a fresh process, which starts it at zero.
        removed_manmade_tiles = 0;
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
    player_name_choice = 3;
    view_scrolling = 1;
    std::strcpy(file_dialog_game_name, "old game");
    std::strcpy(chosen_map_name, "old map");

    EXPECT_EQ(app_main(5), 0);
    EXPECT_EQ(editor_mode, 0);
    EXPECT_EQ(editor_tool, 0);
    EXPECT_EQ(editor_brush_size, 2);
    EXPECT_EQ(player_name_choice, -1);
    EXPECT_EQ(view_scrolling, 0);
    EXPECT_GE(app_frames_run, 5);

    std::vector<std::string> log = log_messages();
    EXPECT_TRUE(no_errors(log)) << read("status.txt");
    EXPECT_TRUE(
        in_order(log, {"Debug and status report on ", "OK :Game text loaded.", "OK :GFX DirectDraw enabled.",
                       "OK :Direct draw initialised.", "OK :Setup loaded DAT files.", "OK :Mervask setup.",
                       "OK :Direct sound initialised.", "OK :Launching game loop.",
                       "OK :removed manmades=0  ", "OK :Exited Normally  "}))
        << read("status.txt");
    // The header is the run's first line, with the date and without a time.
    EXPECT_EQ(read("status.txt")
                  .rfind("Debug and status report on Thu Mar  7\r\n" + std::string(60, '-') + "\r\n", 0),
              0u)
        << read("status.txt");
    EXPECT_TRUE(std::filesystem::is_empty(lock_folder_)) << "a normal exit removes the lock file";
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

std::vector<std::string> notices;

int32_t note(const char *title, const char *text)
{
    notices.push_back(std::string(title) + ": " + text);
    return PLAT_ANSWER_YES;
}

// A read-only data folder keeps nothing, not even a line of the log, and the player was told nothing. The
// start says so once, in a notice with the reason, and the game runs on.
TEST_F(AppMainTest, AReadOnlyDataFolderIsToldOnceAtTheStartAndTheGameRunsOn)
{
    notices.clear();
    plat_message_box_set_hook(note);
    PlatTestDisk read_only;
    read_only.read_only = true;
    plat_test_disk_set(read_only);
    const int exit_code = app_main(5);
    plat_test_disk_set(PlatTestDisk{});
    plat_message_box_set_hook(nullptr);
    EXPECT_EQ(exit_code, 0);
    EXPECT_GE(app_frames_run, 5);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("may not be written (a read-only disk or folder)"), std::string::npos)
        << notices[0];
    EXPECT_FALSE(exists("status.txt"));
    EXPECT_FALSE(exists("Mervask.inf"));
}

// A disk that fills up while the game runs: the settings files could not be written at the exit, with
// no line about it, and the log still ended "Exited Normally". Which file failed and why is logged, and
// what it means; the files written before stay as they were.
TEST_F(AppMainTest, SettingsThatCannotBeWrittenAtTheExitAreLogged)
{
    SettingsRecord stored;
    settings_record_defaults(stored);
    put("Mervask.inf", std::string(reinterpret_cast<const char *>(&stored), sizeof stored));
    const std::string before = read("Mervask.inf");
    app_frame_hook = [] {
        if (app_frames_run == 2) {
            PlatTestDisk full;
            full.new_file_room = 0;
            plat_test_disk_set(full);
        }
    };
    const int exit_code = app_main(5);
    app_frame_hook = nullptr;
    plat_test_disk_set(PlatTestDisk{});
    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(in_order(log_messages(), {"ERR:Mervask.inf could not be written: the disk is full",
                                          "ERR:Mervaskmap.inf could not be written: the disk is full",
                                          "ERR:Settings not saved; the next start takes those saved before",
                                          "OK :removed manmades=0  ", "OK :Exited Normally  "}))
        << read("status.txt");
    EXPECT_EQ(read("Mervask.inf"), before);
    for (const auto &entry : std::filesystem::directory_iterator(folder_))
        EXPECT_NE(entry.path().extension(), ".tmp");
}

// A start-up found archive slots filled before it (an archive loaded earlier in the process): the load
// into a slot that already held its archive answered "already there" without moving to the next slot,
// and the loading of the remaining archives never ended.
TEST_F(AppMainTest, AStartUpWithArchivesAlreadyLoadedLoadsEachOnceAndGoesOn)
{
    ASSERT_TRUE(sprite_archive_load(sprite_startup_archive_names[1], 1));
    ASSERT_EQ(app_main(3), 0);
    const std::vector<std::string> log = log_messages();
    EXPECT_TRUE(no_errors(log)) << read("status.txt");
    EXPECT_TRUE(
        in_order(log, {"OK :Setup loaded DAT files.", "OK :Launching game loop.", "OK :Exited Normally  "}))
        << read("status.txt");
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
        char path[4096];
        if (!window_instance_lock_path(path, sizeof path))
            return false;
        fd = open(path, O_RDWR | O_CREAT, 0600);
        return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~LockHolder()
    {
        char path[4096];
        if (fd >= 0 && window_instance_lock_path(path, sizeof path))
            unlink(path);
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
        // Only the copy that holds the lock has a lock file; a failed start leaves none of its own.
        size_t lock_files = 0;
        for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(lock_folder_))
            lock_files++;
        EXPECT_EQ(lock_files, lock.fd >= 0 ? 1u : 0u);
    }
}

// A FIFO at a file the start reads: the open waited for a writer, before the window was usable, and for
// the ini file and a sprite archive only SIGKILL ended the wait. Whatever file it stands at, the start
// takes it for a missing file and goes as it goes without the file: it runs (the settings, the ini file,
// the introduction) or stops with the line of its step (the text file, a sprite archive, the campaign),
// and nothing waits.
TEST_F(AppMainTest, AFifoAtAnyFileTheStartReadsIsAMissingFileAndNothingWaits)
{
    // The start's first files, one archive's two, and a file it only looks for (the introduction, which
    // the demo tree does not hold); every other reader takes the same door (FileIoTest).
    const char *files[] = {
        "Mervask.inf",  "Mervask.ini",      "Mervask_Text.eng",    "data/SprMain.kx3",
        "campaign.txt", "data/SprMain.555", "Binks/low/intro.bik",
    };
    // The errors of the run and how it ended.
    const auto ending = [&] {
        std::vector<std::string> lines;
        const std::vector<std::string> log = log_messages();
        for (const std::string &line : log)
            if (line.rfind("ERR", 0) == 0 || line.rfind("Err", 0) == 0)
                lines.push_back(line);
        lines.push_back(log.empty() ? "(no log)" : log.back());
        return lines;
    };
    const auto fresh_tree = [&] {
        for (const auto &entry : std::filesystem::directory_iterator(folder_))
            std::filesystem::remove_all(entry.path());
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        log_started = 0;
    };
    for (const char *file : files) {
        SCOPED_TRACE(file);
        fresh_tree();
        std::filesystem::remove(folder_ / file);
        const int missing_exit = app_main(3);
        const std::vector<std::string> missing = ending();

        fresh_tree();
        NotAFileGuard guard;
        std::filesystem::create_directories((folder_ / file).parent_path());
        ASSERT_TRUE(guard.plant(NotAFile::Fifo, folder_ / file));
        int exit_code = -1;
        EXPECT_TRUE(guard.returns_without_waiting([&] { exit_code = app_main(3); }))
            << "the start waited for a writer";
        EXPECT_EQ(exit_code, missing_exit);
        EXPECT_EQ(ending(), missing) << read("status.txt");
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

// A close request at any moment of the start-up: the test's log clock raises it while the chosen line
// is written, as a signal or the window's close button would come between two steps.
enum CloseKind { CLOSE_BY_SIGTERM, CLOSE_BY_SIGINT, CLOSE_BY_WINDOW };
int32_t close_at_line;
int32_t close_kind;
int32_t lines_stamped;

void clock_asking_to_close(std::tm *out)
{
    *out = std::tm{};
    out->tm_year = 124;
    out->tm_mon = 2;
    out->tm_mday = 7;
    out->tm_wday = 4;
    if (++lines_stamped != close_at_line)
        return;
    if (close_kind == CLOSE_BY_WINDOW) {
        PlatTestInput close{};
        close.type = PLAT_TEST_WINDOW_CLOSE;
        plat_test_inject(close);
    } else {
        std::raise(close_kind == CLOSE_BY_SIGINT ? SIGINT : SIGTERM);
    }
}

class AppMainCloseTest : public AppMainTest
{
  protected:
    void SetUp() override
    {
        AppMainTest::SetUp();
        log_set_time_source(clock_asking_to_close);
    }

    // A fresh copy of the demo tree and a run that is asked to close at the given log line.
    std::vector<std::string> run_closing_at(int32_t line, int32_t kind)
    {
        for (const auto &entry : std::filesystem::directory_iterator(folder_))
            std::filesystem::remove_all(entry.path());
        EXPECT_EQ(demo_tree_copy_to(folder_), 0);
        prepare_tree();
        log_started = 0;
        lines_stamped = 0;
        close_at_line = line;
        close_kind = kind;
        EXPECT_EQ(app_main(200), 0);
        close_at_line = 0;
        return log_messages();
    }

    virtual void prepare_tree() {}
};

// Before both settings files were read nothing may be written back (their contents would be lost);
// from then on every close runs the normal shutdown. Either way the step under way ends, no later step
// of the start-up runs, no frame runs and no lock file is left behind.
TEST_F(AppMainCloseTest, ACloseAtAnyStartUpLineEndsTheRunInOrder)
{
    const std::vector<std::string> whole = run_closing_at(0, CLOSE_BY_SIGTERM);
    const size_t launch = static_cast<size_t>(
        std::find(whole.begin(), whole.end(), "OK :Launching game loop.") - whole.begin());
    const size_t text_loaded =
        static_cast<size_t>(std::find(whole.begin(), whole.end(), "OK :Game text loaded.") - whole.begin());
    ASSERT_LT(launch, whole.size()) << read("status.txt");
    // The lines after which the start-up looks for a close request (the model loads log their own).
    const std::vector<std::string> looks = {"Debug and status report on ", "OK :Game text loaded.",
                                            "OK :Direct draw initialised.", "OK :Mervask setup.",
                                            "OK :Launching game loop."};
    auto next_look = [&](size_t at) {
        while (at < launch && std::find(looks.begin(), looks.end(), whole[at]) == looks.end() &&
               whole[at].find("OK: ") == std::string::npos)
            at++;
        return at;
    };
    const std::vector<std::string> shutdown_lines = {"OK :DD Released.", "OK :removed manmades=0  ",
                                                     "OK :Exited Normally  "};
    // SIGINT takes the same way as SIGTERM (the platform's tests hold both to that); the window's close
    // button, which exists only once the window does, is seen at the same looks.
    std::vector<std::pair<int32_t, size_t>> closes;
    for (size_t at = 0; at <= launch; at++)
        closes.push_back({CLOSE_BY_SIGTERM, at});
    for (const char *line :
         {"OK :Direct draw initialised.", "OK :Mervask setup.", "OK :Launching game loop."})
        closes.push_back({CLOSE_BY_WINDOW,
                          static_cast<size_t>(std::find(whole.begin(), whole.end(), line) - whole.begin())});
    for (const auto &[kind, at] : closes) {
        SCOPED_TRACE(testing::Message() << "close kind " << kind << " at \"" << whole[at] << "\"");
        std::vector<std::string> log = run_closing_at(static_cast<int32_t>(at + 1), kind);
        EXPECT_EQ(app_frames_run, 0);
        size_t same = 0;
        while (same < log.size() && same < whole.size() && log[same] == whole[same] &&
               std::find(shutdown_lines.begin(), shutdown_lines.end(), log[same]) == shutdown_lines.end())
            same++;
        EXPECT_GT(same, at) << read("status.txt");
        EXPECT_LE(same, next_look(at) + 1) << "a later step ran: " << read("status.txt");
        for (size_t i = same; i < log.size(); i++) {
            EXPECT_NE(std::find(shutdown_lines.begin(), shutdown_lines.end(), log[i]), shutdown_lines.end())
                << "after the request only the shutdown runs: " << read("status.txt");
        }
        const bool settings_read = at > text_loaded;
        EXPECT_EQ(exists("Mervask.inf"), settings_read);
        EXPECT_EQ(exists("Mervaskmap.inf"), settings_read);
        if (settings_read) {
            EXPECT_EQ(log.back(), "OK :Exited Normally  ") << read("status.txt");
        }
        EXPECT_TRUE(std::filesystem::is_empty(lock_folder_));
    }
}

// Every archive after the first refused, so each one tried leaves its line: a close asked while one
// archive loads stops the loading before the next.
class AppMainCloseDuringArchivesTest : public AppMainCloseTest
{
  protected:
    void prepare_tree() override
    {
        for (int slot = 1; slot < SPRITE_SLOT_COUNT; slot++)
            std::filesystem::resize_file(
                folder_ / "data" / (std::string(sprite_startup_archive_names[slot]) + ".kx3"), 10);
    }

    static std::vector<size_t> archive_refusals(const std::vector<std::string> &log)
    {
        std::vector<size_t> at;
        for (size_t i = 0; i < log.size(); i++)
            if (log[i].rfind("ERR:Sprite index", 0) == 0)
                at.push_back(i);
        return at;
    }
};

TEST_F(AppMainCloseDuringArchivesTest, ACloseIsHonouredBetweenTwoArchives)
{
    // Without a close: slots 1 to 7 are tried one by one, the rest stop at the first refusal (slot 8).
    const std::vector<size_t> refusals = archive_refusals(run_closing_at(0, CLOSE_BY_SIGTERM));
    ASSERT_EQ(refusals.size(), 8u) << read("status.txt");
    std::vector<std::pair<int32_t, size_t>> closes;
    for (size_t n = 1; n <= refusals.size(); n++)
        closes.push_back({CLOSE_BY_SIGTERM, n});
    closes.push_back({CLOSE_BY_WINDOW, 1}); // between two single loads
    closes.push_back({CLOSE_BY_WINDOW, 5}); // inside the batch of five
    for (const auto &[kind, n] : closes) {
        SCOPED_TRACE(testing::Message() << "close kind " << kind << " while archive " << n << " loads");
        std::vector<std::string> log = run_closing_at(static_cast<int32_t>(refusals[n - 1] + 1), kind);
        EXPECT_EQ(archive_refusals(log).size(), n) << read("status.txt");
        for (const std::string &line : log)
            EXPECT_EQ(line.find("OK: "), std::string::npos) << "no model file loads after the close";
        EXPECT_EQ(log.back(), "OK :Exited Normally  ");
        EXPECT_EQ(read("Mervaskmap.inf").size(), 84u);
    }
}

} // namespace
