// Text lookup: the string-end rule with control bytes, skipped leading control bytes, and lookups that
// run past a group, past the block or out of range, over hand-made blocks and over loaded files.
#include "gfx/text_lookup.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_text_files.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Points the loaded text data at a hand-made block (the exact bytes plus the NUL padding the loader
// keeps) with the given group offsets; the other groups start at the block's end.
class TextBlockTest : public ::testing::Test
{
  protected:
    void use_block(const std::string &bytes, std::vector<int32_t> offsets)
    {
        block_.assign(bytes.begin(), bytes.end());
        block_.resize(bytes.size() + TEXT_BLOCK_NUL_PADDING, '\0');
        text_string_block = block_.data();
        text_string_block_size = static_cast<int32_t>(bytes.size());
        for (int32_t g = 0; g < TEXT_GROUP_COUNT; g++)
            text_group_index[g].offset =
                g < static_cast<int32_t>(offsets.size()) ? offsets[g] : text_string_block_size;
    }

    void TearDown() override
    {
        text_files_free();
    }

    std::vector<char> block_;
};

TEST_F(TextBlockTest, StringEndsAndSkippedControlBytes)
{
    struct Case {
        const char *what;
        std::string block;
        int32_t n;
        std::string expected;
    };
    const Case cases[] = {
        {"first of two", std::string("A\0B\0", 4), 0, "A"},
        {"second of two", std::string("A\0B\0", 4), 1, "B"},
        {"NUL after a control byte belongs to the string", std::string("A\x05\0C\0D\0", 7), 0, "A\x05"},
        {"string after one with an embedded control NUL", std::string("A\x05\0C\0D\0", 7), 1, "D"},
        {"leading line feed skipped", std::string("\nX\0Y\0", 5), 0, "X"},
        {"empty string yields the next", std::string("A\0\0B\0", 5), 1, "B"},
        {"empty string counts as a string", std::string("A\0\0B\0", 5), 2, "B"},
        {"NUL at the block start ends an empty string", std::string("\0A\0B\0", 5), 1, "A"},
        {"past the last string", std::string("A\0B\0", 4), 2, ""},
        {"far past the last string", std::string("A\0B\0", 4), 500, ""},
        {"negative number", std::string("A\0B\0", 4), -1, ""},
        {"trailing control bytes only", std::string("A\0\x03\x04", 4), 1, ""},
        {"a string ending in a blank ends at its NUL", std::string("A \0B\0", 5), 1, "B"},
        {"leading byte 31 skipped",
         std::string("\x1f"
                     "X\0",
                     3),
         0, "X"},
        {"a leading blank kept", std::string(" X\0", 3), 0, " X"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        use_block(c.block, {0});
        EXPECT_EQ(std::string(text_get(0, c.n)), c.expected);
        EXPECT_EQ(text_current_pointer, text_get(0, c.n));
    }
}

// A message's video offset of 0 names no video, even where the block's first string is a file name.
TEST_F(TextBlockTest, AVideoOffsetOfZeroNamesNoVideo)
{
    static const char block[] = "intro.smk\0victory.smk";
    message_string_block = block;
    message_string_block_size = static_cast<int32_t>(sizeof block);
    message_templates[3].video_offset = 0;
    EXPECT_STREQ(message_video(3), "");
    message_templates[3].video_offset = 10;
    EXPECT_STREQ(message_video(3), "victory.smk");
    message_templates[3] = MessageTemplate{};
    message_string_block = nullptr;
    message_string_block_size = 0;
}

TEST_F(TextBlockTest, LookupStaysInsideItsGroupAndTheBlock)
{
    // Group 1 is stored before group 0, group 2 starts at group 0's last string's end.
    use_block(std::string("one\0G0a\0G0b\0G2\0", 15), {4, 0, 12});
    EXPECT_STREQ(text_get(0, 1), "G0b");
    EXPECT_STREQ(text_get(0, 2), "") << "group 0 ends where group 2 starts";
    EXPECT_STREQ(text_get(1, 0), "one");
    EXPECT_STREQ(text_get(1, 1), "") << "group 1 ends where group 0 starts";
    EXPECT_STREQ(text_get(2, 0), "G2");
    EXPECT_STREQ(text_get(2, 1), "");
    EXPECT_STREQ(text_get(3, 0), "") << "a group starting at the block's end is empty";
    EXPECT_STREQ(text_get(-1, 0), "");
    EXPECT_STREQ(text_get(TEXT_GROUP_COUNT, 0), "");

    // The second pointer keeps its own result.
    text_get_second(1, 0);
    text_get(2, 0);
    EXPECT_STREQ(text_second_pointer, "one");
    EXPECT_STREQ(text_current_pointer, "G2");
}

TEST_F(TextBlockTest, EmptyBlockBeforeLoading)
{
    text_files_free();
    EXPECT_STREQ(text_get(0, 0), "");
    EXPECT_STREQ(text_get(999, 3), "");
    EXPECT_STREQ(message_title(0), "");
}

class LoadedTextTest : public TempFolderTest
{
  protected:
    void TearDown() override
    {
        text_files_free();
        TempFolderTest::TearDown();
    }
};

TEST_F(LoadedTextTest, CutLastStringAndEdgeOffsetsStayBounded)
{
    // The file ends inside its last string and on a control byte: no NUL of its own.
    std::vector<uint8_t> text = demo_text_file_build({{"Zero", "One"}, {"Two", "cut\x07"}});
    text.pop_back(); // drop the last NUL; the empty groups still start at the (now shorter) end
    const int32_t text_size = static_cast<int32_t>(text.size()) - TEXT_FILE_BLOCK_OFFSET;
    for (int32_t g = 2; g < TEXT_GROUP_COUNT; g++)
        std::memcpy(text.data() + TEXT_FILE_HEADER_SIZE + 8 * g, &text_size, 4);
    put_bytes("cut.eng", text);
    DemoMessage m{};
    m.title = "Title";
    m.body = "Body";
    std::vector<uint8_t> messages = demo_message_file_build({m});
    // Template 1's body at the very end of the block, template 2 out of range of the table.
    const int32_t block_size = static_cast<int32_t>(messages.size()) - MESSAGE_FILE_BLOCK_OFFSET;
    std::memcpy(messages.data() + MESSAGE_FILE_HEADER_SIZE + 80 + 76, &block_size, 4);
    put_bytes("cut.mm", messages);
    ASSERT_EQ(text_files_load("cut.eng", "cut.mm"), 1);

    EXPECT_STREQ(text_get(1, 1), "cut\x07");
    EXPECT_STREQ(text_get(1, 2), "");
    EXPECT_STREQ(text_get(1, 50), "");
    EXPECT_STREQ(text_get(0, 2), "") << "group 0 does not run into group 1";
    EXPECT_STREQ(message_title(0), "Title");
    EXPECT_STREQ(message_body(0), "Body");
    EXPECT_STREQ(message_video(0), "");
    EXPECT_STREQ(message_body(1), "");
    EXPECT_STREQ(message_body(MESSAGE_TEMPLATE_COUNT), "");
    EXPECT_EQ(message_template_get(-1)->width_blocks, 0);
    EXPECT_STREQ(message_string_at(block_size + 100), "");
    EXPECT_STREQ(message_string_at(-5), "");
}

TEST_F(LoadedTextTest, DemoTextFileHoldsEveryLookedUpNumber)
{
    ASSERT_EQ(demo_text_files_write(folder_.string()), 0);
    ASSERT_EQ(text_files_load("Mervask_Text.eng", "Mervask_MM.eng"), 1);
    struct Case {
        int32_t group;
        int32_t n;
        const char *text;
    };
    const Case cases[] = {
        {9, 5, "Player"},    {9, 6, "Savegame"},        {5, 0, "Quit Mervask"},
        {20, 1, "AD"},       {19, 216, "Commands off"}, // warning 218: entry id - 2 of group 19
        {61, 219, "61.219"}, {3, 99, "3.99"},           {999, 0, "999.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.n));
        EXPECT_STREQ(text_get(c.group, c.n), c.text);
    }
    // The player name text is a name a folder can carry.
    EXPECT_EQ(std::strpbrk(text_get(9, 5), ".\\/:"), nullptr);
}

} // namespace
