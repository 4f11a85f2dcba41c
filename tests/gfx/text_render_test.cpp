// A headless page of wrapped text in each demo font, with accented letters, numbers and a text field
// with its cursor, written as "text_fonts.bmp" beside the test binary for a person to read.
#include "core/bmp.h"
#include "gfx/text_draw.h"
#include "gfx/text_input.h"
#include "platform/platform.h"
#include "shell/display_state.h"
#include "tests/gfx/font_test_archives.h"
#include "tests/gfx/gfx_test_buffer.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using TextRender = FontFolderTest;

// Draws a number label and the same wrapped paragraph once per font, moving y down by the height
// each drawing reports, then places a text field below the last one. A pixel count taken around
// each paragraph shows that it left ink. The field is drawn under a hand-set clock, and the
// finished buffer is saved as a bitmap.
TEST_F(TextRender, WrappedTextInEveryFont)
{
    constexpr int32_t W = 800, H = 600;
    TestBackBuffer buffer(W, H);
    const uint16_t paper = (27 << 10) | (25 << 5) | 19;
    const uint16_t ink = (4 << 10) | (3 << 5) | 1;
    fill_rect(0, 0, W, H, paper);

    // The literal is split because a hex escape takes in every hex digit after it: unsplit, \xDC
    // would swallow the "be" of "ber".
    const char *paragraph = "The river rose early this year: the floodplain farms will give 1,250 bushels of "
                            "grain. Caf\xE9"
                            " d\xE9"
                            "j\xE0 vu, \xC0 la fa\xE7on, \xC9LAN, NA\xCFVE, \xDC"
                            "ber!";
    auto inked = [&]() {
        int32_t n = 0;
        for (int32_t py = 0; py < H; py++)
            for (int32_t px = 0; px < W; px++)
                n += buffer.at(px, py) != paper;
        return n;
    };
    int32_t y = 6;
    for (int32_t i = 0; i < FONT_COUNT; i++) {
        SCOPED_TRACE(FONT_GROUP_FIRST + i);
        const int32_t font = fonts[i];
        text_x_advance = 0;
        text_draw_number(FONT_GROUP_FIRST + i, '@', ":", 4, y, font, ink);
        const int32_t box = i >= 6 ? 700 : 360;
        text_y_advance = 0;
        // Counted after the number is drawn, so only the paragraph's own pixels can raise the
        // count.
        const int32_t before = inked();
        text_draw_wrapped(paragraph, 70, y, box, font, ink);
        EXPECT_GT(inked(), before);
        y += text_y_advance + 6;
    }
    // Leaves room for the 24-pixel field: at y = 569 it ends at 593, inside 600.
    EXPECT_LT(y, H - 30);

    // A player-name field with the overwrite cursor on its third character.
    char name[33] = "Nefertari";
    text_input = TextInputState{};
    text_input_define(1, name, 32, 200, TEXT_INPUT_NO_PUNCTUATION | TEXT_INPUT_NAMES_FILE, fonts[1]);
    text_input_select(1);
    text_input_fields[1].cursor = 2;
    draw_rect(400, y, 210, 24, ink);
    text_draw_counters_reset();
    text_draw(name, 406, y + 7, fonts[1], ink);
    // With the clock held at 1000 and the stamp at 700, the blink is always 300 old, whatever the
    // machine's speed.
    plat_clock_manual(true);
    plat_clock_set(1000);
    text_input.blink_stamp = 700;
    text_input_cursor_draw(406, y + 7 - 14 + 11, (31 << 10));
    plat_clock_manual(false);
    text_input_select(0);
    EXPECT_TRUE(buffer.guards_intact());

    const std::string path = (previous_ / "text_fonts.bmp").string();
    EXPECT_EQ(screenshot_write_bmp_from(path.c_str(), buffer.pixels(), W, H, W * 2, PIXEL_FORMAT_555), 1);
}

} // namespace
