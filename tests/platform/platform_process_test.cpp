// SIGINT and SIGTERM as close requests, and the single-instance lock file: held, refused to a second
// holder, removed at release, never blocked by a file a crashed run left.
#include "platform/platform.h"
#include "tests/support/temp_folder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace
{

// Signals are turned into close requests here, and the instance lock is tried against a second
// holder. The signal tests run once for each signal number given as parameter, with the handlers
// installed before the platform is started and removed after it is shut down. A request stays
// pending until its close message is taken from the queue or the handlers are removed. The lock
// tests work on files in a folder of their own and play the other running copy by locking the same
// file through a separate descriptor.
class PlatformCloseSignals : public ::testing::TestWithParam<int>
{
  protected:
    // Starting the platform is left to each test, because one of them needs the signal to come
    // before plat_init. The last argument of setenv replaces a driver already set in the
    // environment.
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        plat_close_signals_install();
    }
    void TearDown() override
    {
        plat_shutdown();
        plat_close_signals_remove();
    }

    // Empties the queue as it counts: messages of other types are taken and dropped, each adding
    // 0.
    static int count_close_messages()
    {
        int closes = 0;
        PlatMessage m{};
        while (plat_peek_message(&m, true))
            closes += m.type == PLAT_MSG_CLOSE;
        return closes;
    }
};

TEST_P(PlatformCloseSignals, ASignalBeforeStartUpBecomesOneCloseMessage)
{
    // raise returns after the handler has run, so the request can be checked at once. Without the
    // handler the signal's default action would end the test program.
    std::raise(GetParam());
    EXPECT_TRUE(plat_close_requested()) << "seen before the platform is started";
    ASSERT_TRUE(plat_init());
    EXPECT_TRUE(plat_close_requested());
    EXPECT_EQ(count_close_messages(), 1);
    EXPECT_FALSE(plat_close_requested()) << "taken once";
}

TEST_P(PlatformCloseSignals, ASignalEndsAWaitForTheNextMessage)
{
    ASSERT_TRUE(plat_init());
    const int signal = GetParam();
    std::thread sender([signal] {
        // Gives the main thread time to be inside the wait, so that the signal has to wake it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Sent to the process, not with raise, which would deliver it to this sender thread alone.
        kill(getpid(), signal);
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(plat_wait_message(0)) << "a wait for ever still sees the signal";
    // Joined before the remaining checks, since destroying a thread that is still joinable ends
    // the program.
    sender.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(count_close_messages(), 1);
}

TEST_P(PlatformCloseSignals, ARequestNotTakenIsForgottenWithTheHandlers)
{
    std::raise(GetParam());
    // Removing the handlers must drop the pending request, or the next install would begin with a
    // close nobody asked for.
    plat_close_signals_remove();
    plat_close_signals_install();
    EXPECT_FALSE(plat_close_requested());
}

INSTANTIATE_TEST_SUITE_P(SigintAndSigterm, PlatformCloseSignals, ::testing::Values(SIGINT, SIGTERM));

TEST(PlatformCloseRequest, ACloseMessageInTheQueueIsARequest)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(plat_init());
    EXPECT_FALSE(plat_close_requested());
    PlatMessage key{PLAT_MSG_KEYDOWN, 'A', 0, 0, 0};
    // Put in the queue ahead of the close: a key alone is no request, and the close must later be
    // found behind it without either message being taken.
    plat_post_message(key);
    EXPECT_FALSE(plat_close_requested());
    ASSERT_TRUE(plat_window_create("close", 320, 240, false));
    PlatTestInput close{};
    close.type = PLAT_TEST_WINDOW_CLOSE;
    ASSERT_TRUE(plat_test_inject(close));
    EXPECT_TRUE(plat_close_requested());
    PlatMessage m{};
    ASSERT_TRUE(plat_peek_message(&m, true));
    EXPECT_EQ(m.type, PLAT_MSG_KEYDOWN) << "looking leaves the queue in order";
    plat_shutdown();
}

class PlatformInstanceLock : public TempFolderTest
{
  protected:
    // Releases even when a test stopped early with the lock held, as the lock belongs to the
    // process and would reach into the next test.
    void TearDown() override
    {
        plat_instance_lock_release();
        TempFolderTest::TearDown();
    }

    std::string lock_path(const char *key)
    {
        char path[4096];
        EXPECT_TRUE(plat_instance_lock_path(key, path, sizeof path));
        return path;
    }

    // What another running copy does with the same file.
    static bool other_copy_can_lock(const std::string &path)
    {
        // flock ties a lock to the open file, not to the process, so a second open here conflicts
        // just as one from another process would.
        int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0)
            return false;
        // LOCK_NB makes a held lock fail at once instead of waiting for its release. Closing the
        // descriptor then drops a lock that was gained.
        bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        close(fd);
        return locked;
    }
};

TEST_F(PlatformInstanceLock, HeldUntilReleaseThenRemoved)
{
    const std::string path = lock_path("/games/one");
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(lock_folder_));
    EXPECT_NE(path, lock_path("/games/two")) << "each working folder has a lock of its own";

    ASSERT_TRUE(plat_instance_lock_take("/games/one"));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(other_copy_can_lock(path));
    EXPECT_TRUE(plat_instance_lock_take("/games/one")) << "taking it again while held";
    plat_instance_lock_release();
    EXPECT_FALSE(std::filesystem::exists(path)) << "a normal end leaves no lock file";
    plat_instance_lock_release();

    // A file left by a run that crashed holds no lock: the next start takes it and removes it after.
    std::ofstream(path) << "";
    ASSERT_TRUE(plat_instance_lock_take("/games/one"));
    plat_instance_lock_release();
    EXPECT_TRUE(std::filesystem::is_empty(lock_folder_));
}

TEST_F(PlatformInstanceLock, RefusedWhileAnotherCopyHoldsIt)
{
    const std::string path = lock_path("/games/one");
    int other = open(path.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(plat_instance_lock_take("/games/one"));
    // Nothing was taken, so this release must not remove the file the other descriptor still has
    // locked.
    plat_instance_lock_release();
    EXPECT_TRUE(std::filesystem::exists(path)) << "the refused start leaves the other copy's file alone";
    close(other);
    EXPECT_TRUE(plat_instance_lock_take("/games/one")) << "free once the other copy ended";
}

TEST_F(PlatformInstanceLock, ALinkPlantedAtTheLocksNameIsNeverFollowed)
{
    // Anyone may write in the temporary folder: a link put at the lock's name before the start would have
    // the game make an empty file wherever it leads, or hold another file open.
    const std::string path = lock_path("/games/one");
    // The folder is made but the file is not: opening through the link with a create flag would
    // succeed and make the file, which the check below would see.
    const std::filesystem::path target =
        std::filesystem::path(lock_folder_) / "elsewhere" / "made_by_the_game";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::create_symlink(target, path);
    EXPECT_FALSE(plat_instance_lock_take("/games/one"));
    EXPECT_FALSE(std::filesystem::exists(target)) << "nothing is made where the link leads";
    EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link is left as it was";
    plat_instance_lock_release();
    EXPECT_TRUE(std::filesystem::is_symlink(path)) << "a refused start removes nothing";
}

TEST_F(PlatformInstanceLock, TheSystemsTemporaryFolderByDefault)
{
    // A null folder drops the one set for the tests and goes back to the default choice.
    plat_instance_lock_folder_set(nullptr);
    const char *saved = std::getenv("TMPDIR");
    // Copied because the pointer from getenv may no longer hold the old value once setenv has run.
    std::string saved_value = saved ? saved : "";
    struct Case {
        const char *tmpdir;
        std::string folder;
    };
    // Just the last value, an absolute path, is used; unset, empty and relative ones fall back to
    // /tmp.
    const Case cases[] = {
        {nullptr, "/tmp"}, {"", "/tmp"}, {"relative/tmp", "/tmp"}, {"/var/tmp/x", "/var/tmp/x"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tmpdir ? c.tmpdir : "unset");
        if (c.tmpdir)
            setenv("TMPDIR", c.tmpdir, 1);
        else
            unsetenv("TMPDIR");
        EXPECT_EQ(std::filesystem::path(lock_path("/games/one")).parent_path(),
                  std::filesystem::path(c.folder));
    }
    // An unset variable is put back as unset, not as an empty one.
    if (saved)
        setenv("TMPDIR", saved_value.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

} // namespace
