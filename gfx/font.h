// Fonts: the eight font groups of the font archive, their drawing and measuring metrics, the
// character-to-glyph table and single-glyph drawing.
#pragma once

#include <array>
#include <cstdint>

// Sprite groups of the fonts (archive slot 14, "Mervask_Fonts"). A font is named in every text call by
// the global image id of its group's first image; glyph k of a font is image font + k - 1.
enum FontGroup : int32_t {
    FONT_GROUP_SMALL = 646,       // tooltips, labels
    FONT_GROUP_BODY = 647,        // body text
    FONT_GROUP_GOOD = 648,        // good news
    FONT_GROUP_NEUTRAL = 649,     // figures, neutral or warning verdicts
    FONT_GROUP_BAD = 650,         // bad news, hovered rows
    FONT_GROUP_LINK = 651,        // links, window titles
    FONT_GROUP_TITLE = 652,       // titles
    FONT_GROUP_LARGE_TITLE = 653, // the large title font
};
constexpr int32_t FONT_GROUP_FIRST = FONT_GROUP_SMALL;
constexpr int32_t FONT_COUNT = 8;
// Highest glyph number the glyph table names.
constexpr int32_t FONT_GLYPH_MAX = 134;

// Metrics of one font. Drawing and measuring differ for the two large fonts (a space of 10, not 8, and
// one extra pixel per glyph when measuring), so centred text in those fonts sits a little left.
struct FontMetrics {
    int32_t space_width;         // drawing: advance of a blank
    int32_t extra_per_glyph;     // drawing: pixels added to each glyph's width
    int32_t line_height;         // pixels
    int32_t measure_space_width; // text_width: a space
    int32_t measure_extra;       // text_width: pixels added to each glyph's width
};

// Character code -> glyph number (1..134), 0 = no glyph.
extern const std::array<uint8_t, 256> font_glyph_table;

// The font id of a font group: the global id of its first image (0 while the font archive is not loaded).
int32_t font_id(int32_t group);
// The metrics of a font id; an id that is none of the eight fonts gets the body text metrics.
const FontMetrics &font_metrics(int32_t font);
// Width of glyph g (1..) of the font: its image's width; 0 for g = 0 or a font id of 0.
int32_t font_glyph_width(int32_t font, int32_t glyph);

// Draws the glyph of a character with image_draw at (x, y - 3 - lift), where lift keeps tall accented
// capitals (codes 128 and above except 231) on the baseline: max(0, glyph height - text_line_height).
// Result: the glyph image's width; 0 (nothing drawn) for a character without glyph.
int32_t glyph_draw(int32_t font, uint8_t character, int32_t x, int32_t y);
// 0 for NUL or a character without glyph, 4 for a space, glyph width + 1 otherwise.
int32_t char_width(uint8_t character, int32_t font);
