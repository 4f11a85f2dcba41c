// The log file: line layout with a fixed clock, cutting, and what happens when the file cannot be written.
#include "core/log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace
{

const std::string FIRST_SUFFIX = "Thu Mar  7\r\n" + std::string(60, '-') + "\r\n";

using LogTest = TempFolderTest;

TEST_F(LogTest, FirstLineCarriesDateOnlyAndLaterLinesTheTime)
{
    log_write("Debug and status report on ", "ignored detail", 5);
    EXPECT_EQ(read("status.txt"), "Debug and status report on " + FIRST_SUFFIX);
    EXPECT_EQ(log_started, 1);

    struct Case {
        const char *message;
        const char *detail;
        int32_t number;
        const char *expected;
    };
    const Case cases[] = {
        {"OK :plain", nullptr, 0, " 14:05:09   OK :plain\r\n"},
        {"OK :number one is zero ", nullptr, 1, " 14:05:09   OK :number one is zero 0  \r\n"},
        {"OK :value ", nullptr, 43, " 14:05:09   OK :value 42  \r\n"},
        {"ERR:with detail ", "file.map", 0, " 14:05:09   ERR:with detail file.map  \r\n"},
        {"ERR:both ", "x", 8, " 14:05:09   ERR:both x  7  \r\n"},
        {"MEM:negative value ", nullptr, -4, " 14:05:09   MEM:negative value -5  \r\n"},
        {"", "", 0, " 14:05:09     \r\n"},
    };
    std::string expected = read("status.txt");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        log_write(c.message, c.detail, c.number);
        expected += c.expected;
        EXPECT_EQ(read("status.txt"), expected);
    }
}

TEST_F(LogTest, MessageDetailAndFormattedTextAreCutTo100Characters)
{
    const std::string long_text(150, 'm');
    log_write(long_text.c_str(), nullptr, 0);
    EXPECT_EQ(read("status.txt"), std::string(100, 'm') + FIRST_SUFFIX);

    log_write(long_text.c_str(), std::string(150, 'd').c_str(), 0);
    std::string expected = std::string(100, 'm') + FIRST_SUFFIX + " 14:05:09   " + std::string(100, 'm') +
                           std::string(100, 'd') + "  \r\n";
    EXPECT_EQ(read("status.txt"), expected);

    log_writef("ERR:%s %d", long_text.c_str(), 7);
    expected += " 14:05:09   ERR:" + std::string(96, 'm') + "\r\n";
    EXPECT_EQ(read("status.txt"), expected);
}

TEST_F(LogTest, LineThatCannotBeWrittenIsDroppedAndTheNextStartsTheFile)
{
    // A folder in the place of the log makes it unwritable.
    std::filesystem::create_directory(folder_ / "status.txt");
    log_write("OK :lost first", nullptr, 0);
    EXPECT_EQ(log_started, 0);
    std::filesystem::remove(folder_ / "status.txt");

    log_write("OK :new first", nullptr, 3);
    EXPECT_EQ(read("status.txt"), "OK :new first" + FIRST_SUFFIX);

    // A later line that fails is lost too and does not start a new file.
    std::filesystem::rename(folder_ / "status.txt", folder_ / "kept.txt");
    std::filesystem::create_directory(folder_ / "status.txt");
    log_write("OK :lost later", nullptr, 0);
    EXPECT_EQ(log_started, 1);
    std::filesystem::remove(folder_ / "status.txt");
    std::filesystem::rename(folder_ / "kept.txt", folder_ / "status.txt");
    log_write("OK :appended", nullptr, 0);
    EXPECT_EQ(read("status.txt"), "OK :new first" + FIRST_SUFFIX + " 14:05:09   OK :appended\r\n");
}

// A link planted at the log's name once the run has begun, leading to a file elsewhere: each line appended
// through it would land in that file. The line is refused instead, and the next one starts a new log in
// the link's place.
TEST_F(LogTest, ALinkPlantedAtTheLogIsNeverAppendedThrough)
{
    log_write("OK :first", nullptr, 0);
    put("elsewhere/kept.txt", "kept");
    std::filesystem::remove(folder_ / "status.txt");
    std::filesystem::create_symlink(folder_ / "elsewhere/kept.txt", folder_ / "status.txt");
    log_write("OK :refused", nullptr, 0);
    EXPECT_EQ(read("elsewhere/kept.txt"), "kept");
    log_write("OK :anew", nullptr, 0);
    EXPECT_EQ(read("elsewhere/kept.txt"), "kept");
    EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "status.txt"));
    EXPECT_EQ(read("status.txt"), "OK :anew" + FIRST_SUFFIX);
}

TEST_F(LogTest, NewRunTruncatesTheOldLog)
{
    put("status.txt", "old contents of an earlier run\r\n");
    log_write("First ", nullptr, 0);
    EXPECT_EQ(read("status.txt"), "First " + FIRST_SUFFIX);
    EXPECT_FALSE(exists("status.txt.tmp"));
}

} // namespace
