// Log lines held back on a worker thread: none reaches the file from there, the game thread's own lines go
// on being written meanwhile, and the held ones are written later in their order, as they were.
#include "core/log.h"
#include "core/log_hold.h"
#include "tests/support/temp_folder.h"

#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace
{

using LogHoldTest = TempFolderTest;

TEST_F(LogHoldTest, AWorkersLinesWaitForTheGameThreadInTheirOrder)
{
    log_write("Debug and status report on ", nullptr, 0);
    std::string expected = read("status.txt");
    std::vector<LogLine> held;
    std::promise<void> first_held, go_on;
    std::thread worker([&] {
        log_hold_lines(&held);
        log_write("ERR:first ", "detail", 0);
        first_held.set_value();
        go_on.get_future().wait();
        log_writef("ERR:second %d", 2);
        log_write("OK :third ", nullptr, 43);
        log_hold_lines(nullptr);
    });
    first_held.get_future().wait();
    log_write("OK :the game thread's own", nullptr, 0);
    expected += " 14:05:09   OK :the game thread's own\r\n";
    EXPECT_EQ(read("status.txt"), expected) << "written at once, while the worker holds its lines";
    go_on.set_value();
    worker.join();
    EXPECT_EQ(read("status.txt"), expected) << "nothing of the worker's reached the file";
    ASSERT_EQ(held.size(), 3u);

    log_write_held(held);
    EXPECT_TRUE(held.empty());
    expected += " 14:05:09   ERR:first detail  \r\n"
                " 14:05:09   ERR:second 2\r\n"
                " 14:05:09   OK :third 42  \r\n";
    EXPECT_EQ(read("status.txt"), expected);
}

} // namespace
