// Text input fields: inserting and overwriting, refused characters, full fields, deleting, cursor moves,
// the terminator kept however many characters arrive in one frame, file-naming fields that cannot leave
// their folder, and the cursor's blink and shapes.
#include "gfx/text_draw.h"
#include "gfx/text_input.h"
#include "platform/platform.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/support/temp_folder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{

// A field buffer of max + 1 bytes with guard bytes after it.
struct FieldBuffer {
    static constexpr int32_t GUARD = 8;
    char bytes[64 + GUARD];

    FieldBuffer()
    {
        std::memset(bytes, '#', sizeof(bytes));
    }
    void set(const char *text, int32_t max_chars)
    {
        std::memset(bytes, '#', sizeof(bytes));
        std::memcpy(bytes, text, std::strlen(text) + 1);
        max = max_chars;
    }
    bool guards_intact() const
    {
        for (int32_t i = max + 1; i < max + 1 + GUARD; i++)
            if (bytes[i] != '#')
                return false;
        return true;
    }
    int32_t max = 0;
};

// Fonts are not loaded here: glyphs measure 0 and a space 6 pixels (body text metrics of font id 0), so
// a field's measured width is 6 x its spaces.
class TextInputTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        text_input = TextInputState{};
        for (TextInputField &f : text_input_fields)
            f = TextInputField{};
    }
    void TearDown() override
    {
        text_input_select(0);
        plat_clock_manual(false);
        draw_state = DrawState{};
        TempFolderTest::TearDown();
    }

    void open(const char *text, int32_t max_chars, int32_t max_width = 1000, uint8_t flags = 0)
    {
        buffer_.set(text, max_chars);
        text_input_define(1, buffer_.bytes, max_chars, max_width, flags, 0);
        text_input_select(1);
    }
    void type(const std::string &text)
    {
        for (char c : text)
            text_input_char(static_cast<uint8_t>(c));
    }
    std::string text() const
    {
        return buffer_.bytes;
    }
    const TextInputField &field() const
    {
        return text_input_fields[1];
    }

    FieldBuffer buffer_;
};

TEST_F(TextInputTest, InsertAndOverwriteAtTheCursor)
{
    struct Case {
        const char *what;
        const char *start;
        int32_t cursor;
        uint8_t insert;
        const char *typed;
        const char *expected;
        int32_t cursor_after;
    };
    const Case cases[] = {
        {"insert at the start", "ab", 0, 1, "x", "xab", 1},
        {"overwrite at the start", "ab", 0, 0, "x", "xb", 1},
        {"insert in the middle", "ab", 1, 1, "xy", "axyb", 3},
        {"overwrite runs on past the end", "ab", 1, 0, "xyz", "axyz", 4},
        {"append in overwrite mode", "ab", 2, 0, "c", "abc", 3},
        {"insert stops at the maximum", "abcd", 4, 1, "xyz", "abcdx", 5},
        {"overwrite at the end stops at the maximum", "abcd", 4, 0, "xyz", "abcdx", 5},
        {"insert into a full text does nothing", "abcde", 2, 1, "x", "abcde", 2},
        {"overwrite inside a full text", "abcde", 2, 0, "x", "abxde", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(c.start, 5);
        text_input.insert_mode = c.insert;
        text_input_fields[1].cursor = c.cursor;
        type(c.typed); // all within one frame: no select between the characters
        EXPECT_EQ(text(), c.expected);
        EXPECT_EQ(field().cursor, c.cursor_after);
        EXPECT_EQ(field().length, static_cast<int32_t>(std::strlen(c.expected)));
        EXPECT_TRUE(buffer_.guards_intact());
    }
}

// Typing in overwrite mode at the end once wrote over the terminator without moving it, and the length
// was only recounted at the next frame, so a burst of characters ran past the buffer.
TEST_F(TextInputTest, BurstOfCharactersKeepsTheTerminatorAndTheBuffer)
{
    for (uint8_t insert : {0, 1}) {
        SCOPED_TRACE(insert ? "insert" : "overwrite");
        open("ab", 6);
        text_input.insert_mode = insert;
        text_input_cursor_end();
        type("cdefghijklmnop");
        EXPECT_EQ(text(), "abcdef");
        EXPECT_EQ(field().length, 6);
        EXPECT_TRUE(buffer_.guards_intact());
    }
}

TEST_F(TextInputTest, RefusedCharactersChangeNothing)
{
    struct Case {
        const char *what;
        uint8_t flags;
        const char *typed;
        const char *expected;
    };
    const Case cases[] = {
        {"punctuation in a plain field", 0, ",.?!", "ab,.?!"},
        {"punctuation refused", TEXT_INPUT_NO_PUNCTUATION, ",.?!", "ab"},
        {"path and other characters never accepted", 0, "/\\:@#$*<>\"\x01\x7F\x9B\xA8\xE2", "ab"},
        {"accepted letters of the upper half", 0, "\x80\x9A\xA0\xA7\xE1", "ab\x80\x9A\xA0\xA7\xE1"},
        {"a name field refuses the dot", TEXT_INPUT_NAMES_FILE, "..", "ab"},
        {"a name field keeps the rest", TEXT_INPUT_NAMES_FILE, " -x1,?!", "ab -x1,?!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open("ab", 20, 1000, c.flags);
        text_input.insert_mode = 1;
        text_input_cursor_end();
        type(c.typed);
        EXPECT_EQ(text(), c.expected);
    }
}

TEST_F(TextInputTest, NameFieldsCannotLeaveTheirFolder)
{
    // A name that arrives in the buffer from elsewhere (a settings file) is mended when selected.
    open("..\\..\\sys:x/y", 20, 1000, TEXT_INPUT_NO_PUNCTUATION | TEXT_INPUT_NAMES_FILE);
    EXPECT_EQ(text(), "------sys-x-y");
    EXPECT_NE(read("status.txt").find("ERR:Path characters replaced in name field"), std::string::npos);
    // Deleting cannot bring dots together: there are none left to join.
    text_input_cursor_home();
    text_input.insert_mode = 1;
    type("..");
    EXPECT_EQ(text(), "------sys-x-y");
    EXPECT_EQ(text_input_name_mend(nullptr, 5), 0);
}

// A field reports itself full once its cursor reaches the last character it may hold, and not before.
TEST_F(TextInputTest, FullByCountOnceTheCursorReachesTheMaximum)
{
    const struct {
        const char *text;
        int32_t cursor;
        int32_t status;
    } cases[] = {{"abcd", 4, TEXT_INPUT_OK}, {"abcde", 4, TEXT_INPUT_OK}, {"abcde", 5, TEXT_INPUT_FULL}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.cursor);
        open(c.text, 5);
        text_input_fields[1].cursor = c.cursor;
        text_input_check();
        EXPECT_EQ(text_input.status, c.status);
        EXPECT_EQ(field().cursor, c.cursor);
    }
}

TEST_F(TextInputTest, FullByWidthAcceptsNothingMore)
{
    open("", 20, 12);
    text_input.insert_mode = 1;
    type("  ab");
    EXPECT_EQ(text(), "  ") << "two spaces measure 12 pixels, the maximum";
    EXPECT_EQ(text_input.status, TEXT_INPUT_FULL);
}

TEST_F(TextInputTest, DeletingAndMovingTheCursor)
{
    open("abc", 10);
    text_input_fields[1].cursor = 0;
    text_input_backspace();
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(field().cursor, 0);
    text_input_fields[1].cursor = 2;
    text_input_backspace();
    EXPECT_EQ(text(), "ac");
    EXPECT_EQ(field().cursor, 1);
    text_input_delete();
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(field().length, 1);
    text_input_delete(); // at the end: nothing
    EXPECT_EQ(text(), "a");

    open("abc", 10);
    text_input_cursor_home();
    text_input_cursor_left();
    EXPECT_EQ(field().cursor, 0);
    text_input_cursor_end();
    EXPECT_EQ(field().cursor, 3);
    text_input_cursor_right();
    EXPECT_EQ(field().cursor, 3);
    text_input_cursor_left();
    EXPECT_EQ(field().cursor, 2);
    text_input_toggle_insert();
    EXPECT_EQ(text_input.insert_mode, 1);
    text_input_toggle_insert();
    EXPECT_EQ(text_input.insert_mode, 0);
}

TEST_F(TextInputTest, WithoutCurrentFieldOnlyEnterHasAnEffect)
{
    open("abc", 10);
    text_input_select(0);
    text_input.insert_mode = 1;
    type("xyz");
    text_input_backspace();
    text_input_delete();
    text_input_cursor_right();
    EXPECT_EQ(text(), "abc");
    text_input_enter();
    EXPECT_EQ(text_input.enter_pressed, 1);
    text_input_select(TEXT_INPUT_FIELD_MAX + 1);
    EXPECT_EQ(text_input.current, 0);
    text_input_select(3); // never defined
    EXPECT_EQ(text_input.current, 0);
}

TEST_F(TextInputTest, BufferWithoutEndIsCutAtSelection)
{
    open("abc", 3);
    std::memcpy(buffer_.bytes, "abcdefgh", 8); // the terminator overwritten from outside
    text_input_select(1);
    EXPECT_EQ(field().length, 3);
    EXPECT_EQ(text(), "abc");
    EXPECT_NE(read("status.txt").find("ERR:Text field without end"), std::string::npos);
}

TEST_F(TextInputTest, CursorBlinksAndTakesTheModeShape)
{
    TestBackBuffer buffer(64, 48);
    plat_clock_manual(true);
    plat_clock_set(10000);
    text_input.blink_stamp = 10000;
    text_cursor_track = TextCursorTrack{0, 1, 10, 4, 6};
    struct Step {
        uint32_t at;
        bool shown;
    };
    const Step steps[] = {{10000, false}, {10199, false}, {10200, true}, {10599, true},
                          {10600, false}, {10799, false}, {10800, true}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.at);
        fill_rect(0, 0, 64, 48, TEST_BACKGROUND);
        plat_clock_set(s.at);
        text_input_cursor_draw(20, 10, 0x7FFF);
        EXPECT_EQ(buffer.changed_count() > 0, s.shown);
    }
    // Overwrite: a bar 2 rows high, as wide as the cursor character, 14 rows below the text's top.
    EXPECT_FALSE(buffer.changed_outside(30, 28, 36, 30));
    EXPECT_EQ(buffer.changed_count(), 12);
    // Insert: an I-beam from 3 rows above to 14 rows below, centred one pixel left of the cursor x.
    text_input.insert_mode = 1;
    text_input.blink_shown = 1;
    text_input.blink_stamp = 10800;
    fill_rect(0, 0, 64, 48, TEST_BACKGROUND);
    text_input_cursor_draw(20, 10, 0x7FFF);
    EXPECT_FALSE(buffer.changed_outside(27, 11, 32, 29));
    EXPECT_TRUE(buffer.changed(29, 20));
    EXPECT_TRUE(buffer.changed(27, 11));
    EXPECT_TRUE(buffer.changed(31, 28));
}

} // namespace
