// Loading the text file and the message file: the demo files, and short or lying files refused with the
// loaded data kept.
#include "core/text_files.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_text_files.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

// Fixture for a loader that keeps its result in globals: each test writes its files into the
// temporary folder of the base class, loads them by bare name and reads blocks, index and
// templates straight from those globals.
class TextFilesTest : public TempFolderTest
{
  protected:
    void TearDown() override
    {
        // Frees the blocks first, so that no test starts with what another one loaded.
        text_files_free();
        TempFolderTest::TearDown();
    }

    // Group 0 holds two strings, group 1 none, group 2 one. Each string takes its characters and a
    // closing zero, so the block is 5 + 4 + 10 = 19 bytes long.
    std::vector<uint8_t> small_text()
    {
        return demo_text_file_build({{"Zero", "One"}, {}, {"Group two"}});
    }

    // Message 0 stays blank and message 1 carries the values, so a template read from the wrong
    // slot shows.
    std::vector<uint8_t> small_messages()
    {
        DemoMessage m{};
        m.layout.kind = 7;
        m.layout.category = 4;
        m.layout.width_blocks = 30;
        m.layout.urgent = 2;
        m.video = "smk\\news.smk";
        m.title = "Title";
        m.body = "Body";
        return demo_message_file_build({DemoMessage{}, m});
    }
};

// Spoils one field of a built file. No bounds are checked: at + 4 must not exceed the size of the
// vector.
void put_i32(std::vector<uint8_t> &bytes, size_t at, int32_t value)
{
    std::memcpy(bytes.data() + at, &value, sizeof(value));
}

TEST_F(TextFilesTest, LoadsIndexTemplatesAndStringBlocks)
{
    put_bytes("Mervask_Text.eng", small_text());
    put_bytes("Mervask_MM.eng", small_messages());
    ASSERT_EQ(text_files_load("Mervask_Text.eng", "Mervask_MM.eng"), 1);

    EXPECT_EQ(text_string_block_size, 19);
    EXPECT_STREQ(text_string_block + text_group_index[0].offset, "Zero");
    // 5 bytes on: the four letters of "Zero" and their closing zero.
    EXPECT_STREQ(text_string_block + text_group_index[0].offset + 5, "One");
    EXPECT_STREQ(text_string_block + text_group_index[2].offset, "Group two");
    // Groups without strings point at the end of the block, where the padding makes an empty string.
    EXPECT_EQ(text_group_index[999].offset, text_string_block_size);
    EXPECT_STREQ(text_string_block + text_group_index[999].offset, "");

    const MessageTemplate &m = message_templates[1];
    EXPECT_EQ(m.kind, 7);
    EXPECT_EQ(m.category, 4);
    EXPECT_EQ(m.width_blocks, 30);
    EXPECT_EQ(m.urgent, 2);
    EXPECT_STREQ(message_string_block + m.video_offset, "smk\\news.smk");
    EXPECT_STREQ(message_string_block + m.title_offset, "Title");
    EXPECT_STREQ(message_string_block + m.body_offset, "Body");
    // The subtitle was never set, yet its offset must still lead to a readable empty string.
    EXPECT_STREQ(message_string_block + m.subtitle_offset, "");
}

TEST_F(TextFilesTest, DemoTreeFilesLoad)
{
    ASSERT_EQ(demo_text_files_write(folder_.string()), 0);
    ASSERT_EQ(text_files_load("mervask_text.ENG", "MERVASK_MM.eng"), 1);
    EXPECT_EQ(text_string_block + text_group_index[123].offset, demo_text_groups()[123][0]);
    EXPECT_STREQ(message_string_block + message_templates[999].title_offset, "Message 999");
}

TEST_F(TextFilesTest, ShortOrLyingFilesAreRefusedAndTheLoadedDataKept)
{
    put_bytes("good.eng", small_text());
    put_bytes("good.mm", small_messages());
    ASSERT_EQ(text_files_load("good.eng", "good.mm"), 1);
    // A refused load must leave these very blocks in place, so the pointers are compared as well
    // as the strings.
    const char *kept_text = text_string_block;
    const char *kept_messages = message_string_block;

    // A well-formed file with every offset 0 and no strings. Paired with a cut message file below,
    // it shows that a good text file alone replaces nothing.
    std::vector<uint8_t> header_only(TEXT_FILE_BLOCK_OFFSET, 0);
    std::vector<uint8_t> group_past_end = small_text();
    // An index entry is 8 bytes, so this is the offset of group 5, 40 bytes into the index. The
    // block has 19 bytes and an offset of 19 is allowed, so 20 is the first one to be refused.
    put_i32(group_past_end, TEXT_FILE_HEADER_SIZE + 8 * 5, 20);
    std::vector<uint8_t> group_negative = small_text();
    put_i32(group_negative, TEXT_FILE_HEADER_SIZE + 8 * 999, -1);
    std::vector<uint8_t> body_past_end = small_messages();
    // A template takes 80 bytes and the body offset is its last four, from byte 76.
    put_i32(body_past_end, MESSAGE_FILE_HEADER_SIZE + 80 * 1 + 76, 1 << 30);
    std::vector<uint8_t> video_negative = small_messages();
    put_i32(video_negative, MESSAGE_FILE_HEADER_SIZE + 80 * 999 + 60, -8);

    struct Case {
        const char *what;
        std::vector<uint8_t> text;
        std::vector<uint8_t> messages;
    };
    const Case cases[] = {
        {"empty text file", {}, small_messages()},
        {"text file cut in its header", std::vector<uint8_t>(27, 0), small_messages()},
        {"text file cut in its index", std::vector<uint8_t>(TEXT_FILE_BLOCK_OFFSET - 1, 0), small_messages()},
        {"group offset past the block", group_past_end, small_messages()},
        {"negative group offset", group_negative, small_messages()},
        {"message file cut in its templates", header_only,
         std::vector<uint8_t>(MESSAGE_FILE_BLOCK_OFFSET - 1)},
        {"text offset past the block", small_text(), body_past_end},
        {"negative video offset", small_text(), video_negative},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put_bytes("bad.eng", c.text);
        put_bytes("bad.mm", c.messages);
        // Each case starts a fresh log; otherwise the error of the case before would satisfy the
        // check below.
        std::filesystem::remove(folder_ / "status.txt");
        log_started = 0;
        EXPECT_EQ(text_files_load("bad.eng", "bad.mm"), 0);
        // With start 0, rfind can match only at the very beginning, so 0 means that the log opens
        // with the error.
        EXPECT_EQ(read("status.txt").rfind("ERR:", 0), 0u);
        EXPECT_EQ(text_string_block, kept_text);
        EXPECT_EQ(message_string_block, kept_messages);
        // Index and templates are tables apart from the blocks, so a load that filled them before
        // finding the fault would show here.
        EXPECT_STREQ(text_string_block + text_group_index[2].offset, "Group two");
        EXPECT_EQ(message_templates[1].kind, 7);
    }
    EXPECT_EQ(text_files_load("missing.eng", "good.mm"), 0);
    EXPECT_EQ(text_files_load("good.eng", "missing.mm"), 0);
    EXPECT_EQ(text_string_block, kept_text);

    // A file that is all header and index holds an empty string block and loads.
    put_bytes("bare.eng", header_only);
    put_bytes("bare.mm", std::vector<uint8_t>(MESSAGE_FILE_BLOCK_OFFSET, 0));
    EXPECT_EQ(text_files_load("bare.eng", "bare.mm"), 1);
    EXPECT_EQ(text_string_block_size, 0);
    EXPECT_EQ(message_string_block_size, 0);
    EXPECT_STREQ(text_string_block, "");
}

} // namespace
