// The system text face: measured by its cells, drawn over its paper, unknown bytes as '?', and never
// written outside the buffer it is given.
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr uint16_t INK = 0x0001;
constexpr uint16_t PAPER = 0xFFFF;
constexpr uint16_t GUARD = 0x5A5A;

// Renders the text alone into a buffer just its size and returns the pixels.
std::vector<uint16_t> render(const std::string &text, int *w, int *h)
{
    plat_system_text_size(text.c_str(), w, h);
    std::vector<uint16_t> px(static_cast<size_t>(*w) * *h, GUARD);
    plat_system_text_draw(px.data(), *w, *w, *h, 0, 0, text.c_str(), INK, PAPER);
    return px;
}

TEST(SystemText, CellsAreSixBySixteenAndEveryPixelIsInkOrPaper)
{
    int w = 0;
    int h = 0;
    plat_system_text_size("", &w, &h);
    EXPECT_EQ(w, 0);
    plat_system_text_size(nullptr, &w, &h);
    EXPECT_EQ(w, 0);
    const std::vector<uint16_t> px = render("Loading", &w, &h);
    EXPECT_EQ(w, 7 * 6);
    EXPECT_EQ(h, 16);
    int ink = 0;
    for (uint16_t p : px) {
        EXPECT_TRUE(p == INK || p == PAPER);
        ink += p == INK;
    }
    EXPECT_GT(ink, 7 * 8) << "every letter leaves some ink";
}

TEST(SystemText, GlyphsHaveTheirShapesAndUnknownBytesShowAsQuestionMarks)
{
    int w = 0;
    int h = 0;
    // 'I' is a bar in its middle column with serifs; '-' is one row across the cell.
    const std::vector<uint16_t> bar = render("I", &w, &h);
    for (int y = 1; y < 15; y++)
        EXPECT_EQ(bar[static_cast<size_t>(y) * w + 2], INK) << "row " << y;
    EXPECT_EQ(bar[static_cast<size_t>(7) * w + 0], PAPER);
    EXPECT_EQ(bar[static_cast<size_t>(0) * w + 2], PAPER) << "a blank row above every letter";
    for (int y = 0; y < h; y++)
        EXPECT_EQ(bar[static_cast<size_t>(y) * w + 5], PAPER) << "the sixth column spaces letters";
    const std::vector<uint16_t> unknown = render("\xE9\x7F", &w, &h);
    const std::vector<uint16_t> question = render("??", &w, &h);
    EXPECT_EQ(unknown, question);
}

TEST(SystemText, DrawingIsClippedToTheBuffer)
{
    const int bw = 20;
    const int bh = 10;
    const int pitch = 24; // four guard pixels after each row
    std::vector<uint16_t> px(static_cast<size_t>(pitch) * bh + pitch, GUARD);
    const int places[][2] = {{-7, -5}, {15, 3}, {-100, 0}, {0, 9}, {19, -15}};
    for (const auto &at : places)
        plat_system_text_draw(px.data(), pitch, bw, bh, at[0], at[1], "WWWW", INK, PAPER);
    for (int y = 0; y <= bh; y++) {
        for (int x = 0; x < pitch; x++) {
            if (y == bh || x >= bw) {
                EXPECT_EQ(px[static_cast<size_t>(y) * pitch + x], GUARD) << x << "," << y;
            }
        }
    }
    // Refused arguments write nothing at all.
    std::vector<uint16_t> small(16, GUARD);
    plat_system_text_draw(small.data(), 2, 4, 4, 0, 0, "W", INK, PAPER);
    plat_system_text_draw(nullptr, 4, 4, 4, 0, 0, "W", INK, PAPER);
    plat_system_text_draw(small.data(), 4, 4, 4, 0, 0, nullptr, INK, PAPER);
    EXPECT_EQ(small, std::vector<uint16_t>(16, GUARD));
}

} // namespace
