// Text drawing over the demo fonts: number formatting, measuring against drawing, the large fonts'
// measuring difference, the accent lift, centring, composed forms, cursor tracking and word wrapping.
#include "core/text_files.h"
#include "gfx/text_draw.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "shell/display_state.h"
#include "tests/gfx/font_test_archives.h"
#include "tests/gfx/gfx_test_buffer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

TEST(NumberFormat, WritesSignAndDigitsAtThePosition)
{
    struct Case {
        int32_t value;
        int32_t position;
        int32_t plus;
        const char *expected; // from position 0; '~' marks a byte left NUL
        int32_t result;
    };
    const Case cases[] = {
        {-42, 0, 0, "-42", 3},
        {7, 0, 1, "+7", 2},
        {0, 0, 0, "0", 1},
        {0, 0, 1, "+0", 2},
        {-7, 0, 1, "-7", 2},
        {1000000000, 0, 0, "", 0},
        {999999999, 0, 0, "999999999", 9},
        {-1000000000, 0, 0, "-", 1},
        {INT32_MIN, 0, 0, "-", 1},
        {INT32_MAX, 0, 1, "+", 1},
        {5, 3, 0, "~~~5", 4},
        {12, 1, 0, "~12", 3},
        {3, 300, 0, "3", 1},
        {3, -4, 0, "3", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.position));
        std::memset(number_text_buffer, 'x', sizeof(number_text_buffer));
        EXPECT_EQ(number_format(c.value, c.position, c.plus), c.result);
        std::string got;
        for (int32_t i = 0; i < c.result; i++)
            got += number_text_buffer[i] ? number_text_buffer[i] : '~';
        EXPECT_EQ(got, c.expected);
        for (int32_t i = c.result; i < NUMBER_TEXT_BUFFER_SIZE; i++)
            ASSERT_EQ(number_text_buffer[i], '\0') << "the whole buffer is cleared";
    }
}

class TextDrawTest : public FontFolderTest
{
  protected:
    void SetUp() override
    {
        FontFolderTest::SetUp();
        // Every test draws: a buffer of its own is made by those that look at the pixels.
        screen_ = std::make_unique<TestBackBuffer>(640, 200);
        text_input = TextInputState{};
        text_draw_counters_reset();
        text_wrap_widest = 0;
    }
    void TearDown() override
    {
        text_files_free();
        FontFolderTest::TearDown();
    }

    std::unique_ptr<TestBackBuffer> screen_;

    // Sum of glyph widths + per-glyph extra, spaces at the given width: what a line advances by.
    int32_t advance_of(const char *text, int32_t font, bool measuring) const
    {
        const FontMetrics &m = font_metrics(font);
        int32_t w = 0;
        for (const char *p = text; *p; p++) {
            if (*p == ' ')
                w += measuring ? m.measure_space_width : m.space_width;
            else
                w += glyph_width(*p, font) + (measuring ? m.measure_extra : m.extra_per_glyph);
        }
        return w;
    }
};

TEST_F(TextDrawTest, MeasureMatchesDrawnAdvanceAndInk)
{
    TestBackBuffer buffer(640, 120);
    const char *text = "Mervask 1234 grain, (ok)?";
    for (int32_t i = 0; i < FONT_COUNT; i++) {
        SCOPED_TRACE(FONT_GROUP_FIRST + i);
        const int32_t font = fonts[i];
        const FontMetrics &m = font_metrics(font);
        fill_rect(0, 0, 640, 120, TEST_BACKGROUND);
        text_x_advance = 0;
        EXPECT_EQ(text_draw(text, 10, 40, font, 0x7FFF), 0);
        EXPECT_EQ(text_line_height, m.line_height);
        const int32_t drawn = text_x_advance - m.space_width; // the end adds one space
        EXPECT_EQ(drawn, advance_of(text, font, false));
        EXPECT_EQ(text_width(text, font), advance_of(text, font, true));
        if (m.measure_extra == m.extra_per_glyph && m.measure_space_width == m.space_width) {
            EXPECT_EQ(text_width(text, font), drawn);
        }
        EXPECT_GT(buffer.changed_count(), 0);
        EXPECT_FALSE(buffer.changed_outside(10, 40 - 3 - 8, 10 + drawn + 2, 40 - 3 + m.line_height + 8));
        EXPECT_TRUE(buffer.guards_intact());
    }
}

// Each font's metrics: the space and the extra pixels per glyph when drawing and when measuring, and the
// line height. "ab " draws two glyphs, a blank and the space that ends every line.
TEST_F(TextDrawTest, EachFontDrawsAndMeasuresByItsOwnMetrics)
{
    struct Metrics {
        int32_t space, extra, line, measure_space, measure_extra;
    };
    const Metrics metrics[FONT_COUNT] = {
        {4, 1, 9, 4, 1},  {6, 0, 11, 6, 0}, {6, 0, 11, 6, 0},  {6, 0, 11, 6, 0},
        {6, 0, 11, 6, 0}, {6, 0, 11, 6, 0}, {8, 0, 23, 10, 1}, {8, 0, 24, 10, 1},
    };
    for (int32_t i = 0; i < FONT_COUNT; i++) {
        SCOPED_TRACE(FONT_GROUP_FIRST + i);
        const Metrics &m = metrics[i];
        const int32_t font = fonts[i];
        const int32_t wa = glyph_width('a', font);
        const int32_t wb = glyph_width('b', font);
        text_x_advance = 0;
        text_draw("ab ", 0, 30, font, 0xFFFF);
        EXPECT_EQ(text_x_advance, wa + wb + 2 * m.extra + 2 * m.space);
        EXPECT_EQ(text_line_height, m.line);
        EXPECT_EQ(text_width("ab ", font), wa + wb + 2 * m.measure_extra + m.measure_space);
        EXPECT_EQ(char_width(' ', font), 4) << "a blank in a text field";
        EXPECT_EQ(char_width('a', font), wa + 1);
    }
}

TEST_F(TextDrawTest, LargeFontsMeasureWiderThanTheyDraw)
{
    // Two letters and a space in font 652: measured 10 + 2 x (glyph width + 1), drawn 8 + 2 x glyph width.
    const int32_t font = fonts[FONT_GROUP_TITLE - FONT_GROUP_FIRST];
    const int32_t wa = glyph_width('a', font);
    const int32_t wb = glyph_width('b', font);
    EXPECT_EQ(text_width("ab ", font), 10 + wa + 1 + wb + 1);
    text_x_advance = 0;
    text_draw("ab ", 0, 30, font, 0xFFFF);
    EXPECT_EQ(text_x_advance, wa + wb + 8 + 8);
    // '_' counts as its glyph when measuring but draws as a blank; '#' counts nothing.
    const int32_t body = fonts[1];
    EXPECT_EQ(text_width("a_#", body), glyph_width('a', body) + font_glyph_width(body, 80));
    text_x_advance = 0;
    text_draw("a_#", 0, 30, body, 0xFFFF);
    EXPECT_EQ(text_x_advance, glyph_width('a', body) + 6 + 6 + 6);
    // Control codes are skipped when drawing but measured through the glyph table.
    EXPECT_EQ(text_width("\x01", body), font_glyph_width(body, 9));
    text_x_advance = 0;
    text_draw("\x01", 0, 30, body, 0xFFFF);
    EXPECT_EQ(text_x_advance, 6);
}

TEST_F(TextDrawTest, NumbersAndComposedForms)
{
    const int32_t font = fonts[1]; // space 6, no extra
    text_x_advance = 0;
    text_draw_number(5, '@', " ", 0, 20, font, 0);
    EXPECT_STREQ(number_text_buffer, "@5 ");
    EXPECT_EQ(text_x_advance, 6 + glyph_width('5', font) + 6 + 6);

    std::vector<std::string> units = {"owed", "Db"};
    std::vector<std::string> houses = {"house", "houses"};
    std::vector<char> block;
    auto add_group = [&](int32_t g, const std::vector<std::string> &texts) {
        text_group_index[g].offset = static_cast<int32_t>(block.size());
        for (const std::string &t : texts) {
            block.insert(block.end(), t.begin(), t.end());
            block.push_back('\0');
        }
    };
    add_group(TEXT_GROUP_AMOUNT_UNITS, units);
    add_group(30, houses);
    const int32_t size = static_cast<int32_t>(block.size());
    for (int32_t g = 0; g < TEXT_GROUP_COUNT; g++)
        if (g != TEXT_GROUP_AMOUNT_UNITS && g != 30)
            text_group_index[g].offset = size;
    block.resize(block.size() + TEXT_BLOCK_NUL_PADDING, '\0');
    text_string_block = block.data();
    text_string_block_size = size;

    struct Case {
        int32_t value;
        const char *number; // as drawn before the word
        const char *word;
    };
    const Case cases[] = {{-1, "-1", "house"}, {1, " 1", "house"}, {2, " 2", "houses"}, {-3, "-3", "houses"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        text_draw_number_and_group(30, 0, c.value, 0, 20, font, 0);
        EXPECT_EQ(text_x_advance,
                  advance_of(c.number, font, false) + 6 + advance_of(c.word, font, false) + 6);
    }

    // Amounts: the unit word after a negative amount (pulled back by 8 for kind 1), before any other.
    text_draw_amount(1, -250, 0, 20, font, 0);
    EXPECT_EQ(text_x_advance, advance_of(" 250 ", font, false) + 6 - 8 + advance_of("owed", font, false) + 6);
    text_draw_amount(2, -250, 0, 20, font, 0);
    EXPECT_EQ(text_x_advance,
              advance_of(" 250 ", font, false) + 6 - 11 + advance_of("owed", font, false) + 6);
    text_draw_amount(1, 40, 0, 20, font, 0);
    EXPECT_EQ(text_x_advance, advance_of("Db", font, false) + 6 + advance_of(" 40 ", font, false) + 6);

    // Composed centred strings, cut at 255 characters.
    text_draw_with_number_centered(-12, "Year", "BC", 0, 20, 300, font, 0);
    EXPECT_STREQ(number_text_buffer, "Year -12 BC");
    const std::string long_first(300, 'a');
    text_draw_two_centered(long_first.c_str(), "b", 0, 20, 300, font, 0);
    EXPECT_EQ(std::strlen(number_text_buffer), 255u);
    text_draw_two_centered("", "b", 0, 20, 300, font, 0);
    EXPECT_STREQ(number_text_buffer, " b");
    text_draw_two_centered(nullptr, "b", 0, 20, 300, font, 0);
    EXPECT_STREQ(number_text_buffer, "b");
}

TEST_F(TextDrawTest, CentringRoundsTowardZeroAndNeverGoesLeft)
{
    const int32_t font = fonts[1];
    const int32_t w = text_width("Mervask", font);
    for (int32_t box : {w + 7, w + 8, w, w - 1, w - 2, w - 3, 0}) {
        SCOPED_TRACE(box);
        text_draw_centered("Mervask", 0, 20, box, font, 0);
        EXPECT_EQ(text_last_center_offset, box > w ? (box - w) / 2 : 0);
    }
}

TEST_F(TextDrawTest, CursorTrackingPlacesTheFieldCursor)
{
    char name[16] = "abcd";
    text_input_define(1, name, 15, 500, 0, fonts[1]);
    text_input_select(1);
    const int32_t font = fonts[1];
    struct Case {
        int32_t cursor;
        int32_t x;
        int32_t width;
    };
    const int32_t wa = glyph_width('a', font), wb = glyph_width('b', font), wc = glyph_width('c', font);
    const Case cases[] = {{0, 0, wa}, {2, wa + wb, wc}, {4, advance_of("abcd", font, false), 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cursor);
        text_input_fields[1].cursor = c.cursor;
        text_draw_counters_reset();
        text_draw(name, 100, 50, font, 0);
        EXPECT_TRUE(text_cursor_track.placed);
        EXPECT_EQ(text_cursor_track.x, c.x);
        EXPECT_EQ(text_cursor_track.width, c.width);
        EXPECT_EQ(text_cursor_track.y, 0);
    }
    text_input_select(0);
}

TEST_F(TextDrawTest, AccentedCapitalsAreLiftedOntoTheBaseline)
{
    // A font whose glyph 116 (code 200) is 13 rows with line height 11, glyph 101 (codes 199 and 231)
    // likewise; other glyphs 11 rows. Solid 3-pixel-wide blocks show where each glyph landed.
    DemoSpriteArchive archive = demo_sprite_archive_for_slot(14, 0);
    const int32_t body_first = archive.group_first[1];
    auto block = [](int32_t h) {
        return demo_image_shape(3, h, std::vector<uint16_t>(static_cast<size_t>(3 * h), 0x7FFF));
    };
    for (int32_t g = 1; g <= FONT_GLYPH_MAX; g++)
        archive.images[body_first - 1 + g - 1] = block(g == 116 || g == 101 ? 13 : 11);
    sprite_manager_reset();
    for (int32_t slot = 0; slot < 14; slot++)
        ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names));
    ASSERT_EQ(demo_sprite_archive_write(root(), sprite_startup_archive_names[14], archive), 0);
    ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names));
    const int32_t font = font_id(FONT_GROUP_BODY);

    TestBackBuffer buffer(64, 64);
    auto top_row = [&](int32_t x) {
        for (int32_t y = 0; y < 64; y++)
            if (buffer.changed(x, y))
                return y;
        return -1;
    };
    const char text[] = {
        'E', static_cast<char>(200), static_cast<char>(199), static_cast<char>(231), static_cast<char>(128),
        0};
    text_draw(text, 0, 30, font, 0x7FFF);
    EXPECT_EQ(top_row(0), 27) << "plain capital at y - 3";
    EXPECT_EQ(top_row(3), 25) << "code 200 lifted by 13 - 11";
    EXPECT_EQ(top_row(6), 25) << "code 199 lifted";
    EXPECT_EQ(top_row(9), 27) << "code 231 is never lifted";
    EXPECT_EQ(top_row(12), 25) << "code 128, the first lifted";
}

TEST_F(TextDrawTest, WrappingKeepsLinesInsideTheBoxAndTheLineBuffer)
{
    TestBackBuffer buffer(640, 480);
    const int32_t font = fonts[1];

    // An ordinary paragraph: every line narrower than the box.
    const char *text =
        "The river rose early this year and the farms of the floodplain will give a fine harvest.";
    text_y_advance = 0;
    int32_t lines = text_draw_wrapped(text, 20, 20, 150, font, 0x7FFF);
    EXPECT_GT(lines, 2);
    EXPECT_LT(lines, TEXT_WRAP_MAX_LINES);
    EXPECT_EQ(text_y_advance, lines * (11 + TEXT_WRAP_LINE_GAP));
    EXPECT_LT(text_wrap_widest, 150 + 6 + 6) << "a line's words stay below the box, plus the end's space";
    EXPECT_FALSE(buffer.changed_outside(20, 0, 20 + 150, 20 + lines * 16));

    // A word wider than the box is never placed: the box stays empty and 99 line steps are taken.
    fill_rect(0, 0, 640, 480, TEST_BACKGROUND);
    text_y_advance = 0;
    EXPECT_EQ(text_draw_wrapped("Supercalifragilistic word", 20, 20, 40, font, 0x7FFF), TEXT_WRAP_MAX_LINES);
    EXPECT_EQ(text_y_advance, TEXT_WRAP_MAX_LINES * 16);
    EXPECT_EQ(buffer.changed_count(), 0);

    // 400 one-letter words in a box far wider than they measure: each line holds at most 199 characters.
    std::string many;
    for (int i = 0; i < 400; i++)
        many += i ? " a" : "a";
    text_y_advance = 0;
    lines = text_draw_wrapped(many.c_str(), 0, 0, 1000000, font, 0x7FFF);
    EXPECT_EQ(lines, 5); // 100 words of 199 characters, then 99 two-character words a line
    EXPECT_LE(std::strlen(text_wrap_line), size_t(TEXT_WRAP_LINE_SIZE - 1));

    // A single word longer than the line buffer that measures nothing (no glyphs) is not placed either.
    std::string blanks(500, '@');
    text_y_advance = 0;
    EXPECT_EQ(text_draw_wrapped(blanks.c_str(), 0, 0, 1000000, font, 0x7FFF), TEXT_WRAP_MAX_LINES);
    EXPECT_TRUE(buffer.guards_intact());
}

// A word for wrapping runs up to a blank or '$' that follows a character with a glyph: leading blanks,
// '$' and characters without a glyph belong to it; a blank counts 4 pixels, '$' nothing.
TEST_F(TextDrawTest, AWordEndsAtABlankAfterAGlyph)
{
    const int32_t font = fonts[1];
    const int32_t ab = char_width('a', font) + char_width('b', font);
    const struct {
        const char *text;
        int32_t count;
        int32_t width;
    } cases[] = {
        {"ab cd", 2, ab}, {"  ab cd", 4, 8 + ab}, {"$ab$cd", 3, ab}, {"@ ab cd", 4, 4 + ab}, {"ab", 2, ab},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(word_width(c.text, font), c.width);
        EXPECT_EQ(word_char_count, c.count);
    }
}

// '_' and '#' are drawn as blanks of the font's space width, like a blank itself.
TEST_F(TextDrawTest, UnderscoreAndHashAreDrawnAsBlanks)
{
    for (int32_t i = 0; i < FONT_COUNT; i++) {
        SCOPED_TRACE(FONT_GROUP_FIRST + i);
        const int32_t font = fonts[i];
        const char *texts[] = {"a b", "a_b", "a#b"};
        int32_t advances[3];
        for (int32_t k = 0; k < 3; k++) {
            text_x_advance = 0;
            text_draw(texts[k], 0, 20, font, 0x7FFF);
            advances[k] = text_x_advance;
        }
        EXPECT_EQ(advances[1], advances[0]);
        EXPECT_EQ(advances[2], advances[0]);
    }
}

// A line takes a word only while the line stays narrower than the box: a word that would make it exactly
// as wide as the box goes to the next line, and a first word exactly as wide as the box is never placed.
TEST_F(TextDrawTest, AWordThatExactlyFillsTheLineGoesToTheNext)
{
    TestBackBuffer buffer(640, 480);
    const int32_t font = fonts[1];
    const int32_t first = word_width("grain two", font);
    const int32_t second = word_width(" two", font);
    ASSERT_EQ(first, word_width("grain", font));
    const struct {
        int32_t box;
        int32_t lines;
    } cases[] = {
        {first + second + 1, 1}, {first + second, 2},          {first + second - 1, 2},
        {first + 1, 2},          {first, TEXT_WRAP_MAX_LINES},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(text_draw_wrapped("grain two", 0, 0, c.box, font, 0x7FFF), c.lines);
    }
}

// A word that does not fit is carried to the next line with the space before it; that line used to be
// drawn from the space, one blank in from the box's edge.
TEST_F(TextDrawTest, AWrappedLineStartsAtTheBoxEdgeLikeTheFirst)
{
    TestBackBuffer buffer(640, 480);
    const int32_t font = fonts[1];
    const auto first_inked_column = [&](int32_t top, int32_t bottom) {
        for (int32_t x = 0; x < 640; x++)
            for (int32_t y = top; y < bottom; y++)
                if (buffer.changed(x, y))
                    return x;
        return -1;
    };
    const int32_t box = word_width("HHHH", font) + 10; // the second word cannot join the first
    EXPECT_EQ(text_draw_wrapped("HHHH HHHH", 20, 20, box, font, 0x7FFF), 2);
    const int32_t step = 11 + TEXT_WRAP_LINE_GAP;
    const int32_t first = first_inked_column(0, 20 + step - 4);
    const int32_t second = first_inked_column(20 + step - 4, 20 + 2 * step);
    ASSERT_GE(first, 0);
    EXPECT_EQ(second, first) << "the second line starts where the first does";
}

TEST_F(TextDrawTest, ButtonHelpersDrawFromTheButtonCornerInTheDialog)
{
    TestBackBuffer buffer(800, 600);
    display_state.width = 800;
    display_state.height = 600;
    const ButtonRect button{100, 50, 200, 70};
    const int32_t font = fonts[1];
    button_string_draw("I", button, font, 0x7FFF, 2, 3);
    // Dialog origin (80, 60); glyph top at y - 3.
    EXPECT_FALSE(buffer.changed_outside(80 + 102, 60 + 53 - 3, 80 + 102 + 10, 60 + 53 - 3 + 11));
    EXPECT_GT(buffer.changed_count(), 0);
    button_number_draw_centered(7, '@', "", button, font, 0, 0, 0);
    EXPECT_EQ(text_last_center_offset, (100 - text_width("@7", font)) / 2);
    display_state.width = 0;
    display_state.height = 0;
}

} // namespace
