// Font metrics, the glyph table and glyph drawing through image drawing.
#include "gfx/font.h"

#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"

#include <array>

namespace
{

// One exception to the regular letter and digit runs: build_glyph_table writes the glyph number
// into the entry of the character code. Several codes may share a glyph, as 223 to 104 shows the
// plain case and 253 and 255 both give 25.
struct GlyphPair {
    uint8_t code;
    uint8_t glyph;
};

// clang-format off
constexpr GlyphPair glyph_pairs[] = {
    {'!', 63}, {'"', 64}, {'%', 65}, {'*', 66}, {'(', 67}, {')', 68}, {'-', 69}, {'+', 70}, {'=', 71},
    {':', 72}, {';', 73}, {'\'', 74}, {'?', 75}, {'/', 77}, {',', 78}, {'.', 79}, {'_', 80}, {'\\', 99},
    // Control codes: only text_width looks these up.
    {1, 9}, {2, 68}, {7, 1}, {16, 92}, {17, 42}, {18, 46}, {19, 115}, {20, 97}, {21, 118}, {24, 115},
    {25, 97}, {26, 118}, {27, 101}, {28, 92},
    // Accented and other letters of the upper half.
    {128, 101}, {129, 97}, {130, 86}, {131, 84}, {132, 81}, {133, 83}, {134, 1}, {135, 103}, {136, 129},
    {137, 85}, {138, 87}, {139, 89}, {140, 110}, {141, 93}, {142, 105}, {143, 27}, {144, 106}, {145, 103},
    {146, 109}, {147, 96}, {148, 93}, {149, 95}, {150, 100}, {151, 99}, {152, 25}, {153, 123}, {154, 107},
    {156, 111}, {160, 82}, {161, 127}, {162, 94}, {163, 98}, {164, 102}, {165, 108}, {166, 1}, {167, 15},
    {168, 128}, {176, 130}, {191, 128}, {192, 114}, {193, 112}, {194, 113}, {195, 113}, {196, 105},
    {197, 131}, {198, 109}, {199, 101}, {200, 116}, {201, 106}, {202, 115}, {203, 115}, {204, 119},
    {205, 117}, {206, 118}, {207, 118}, {209, 108}, {210, 122}, {211, 120}, {212, 121}, {213, 121},
    {214, 123}, {216, 132}, {217, 126}, {218, 124}, {219, 125}, {220, 107}, {221, 51}, {223, 104},
    {224, 83}, {225, 82}, {226, 84}, {227, 81}, {228, 81}, {229, 133}, {230, 103}, {231, 101}, {232, 87},
    {233, 86}, {234, 88}, {235, 85}, {236, 91}, {237, 90}, {238, 92}, {239, 89}, {241, 102}, {242, 95},
    {243, 94}, {244, 96}, {245, 96}, {246, 93}, {248, 134}, {249, 99}, {250, 98}, {251, 100}, {252, 97},
    {253, 25}, {255, 25},
};

// Drawing and measuring metrics, indexed by font group - 646.
constexpr FontMetrics font_metrics_table[FONT_COUNT] = {
    {4, 1, 9, 4, 1},   // 646 small
    {6, 0, 11, 6, 0},  // 647 body text
    {6, 0, 11, 6, 0},  // 648 good news
    {6, 0, 11, 6, 0},  // 649 figures, neutral verdicts
    {6, 0, 11, 6, 0},  // 650 bad news, hovered rows
    {6, 0, 11, 6, 0},  // 651 links, window titles
    {8, 0, 23, 10, 1}, // 652 titles
    {8, 0, 24, 10, 1}, // 653 large titles
};
// clang-format on
static_assert(std::size(font_metrics_table) == FONT_COUNT);

// Runs at compile time. Entries start at 0, which means no glyph, so a code that is not set below
// draws nothing. The runs give a..z 1..26, A..Z 27..52 and 1..9 53..61; 'C' becomes 2 + 27 = 29.
constexpr std::array<uint8_t, 256> build_glyph_table()
{
    std::array<uint8_t, 256> t{};
    for (int c = 'a'; c <= 'z'; c++)
        t[c] = static_cast<uint8_t>(c - 'a' + 1);
    for (int c = 'A'; c <= 'Z'; c++)
        t[c] = static_cast<uint8_t>(c - 'A' + 27);
    for (int c = '1'; c <= '9'; c++)
        t[c] = static_cast<uint8_t>(c - '1' + 53);
    // Zero follows nine in the glyph order, so it cannot be part of the digit loop.
    t['0'] = 62;
    // Written last, so a pair would override a run above, and the later of two pairs with the same
    // code would win.
    for (const GlyphPair &p : glyph_pairs)
        t[p.code] = p.glyph;
    return t;
}

} // namespace

constexpr std::array<uint8_t, 256> font_glyph_table = build_glyph_table();
static_assert(font_glyph_table['a'] == 1 && font_glyph_table['Z'] == 52 && font_glyph_table['0'] == 62);
// Blanks must stay without a glyph: char_width gives the space its own width, and glyph_draw
// returns 0 for it.
static_assert(font_glyph_table[' '] == 0 && font_glyph_table['#'] == 0 && font_glyph_table['$'] == 0);

int32_t font_id(int32_t group)
{
    return sprite_group_first_image(group);
}

const FontMetrics &font_metrics(int32_t font)
{
    // An unloaded font group also has first image 0, so without this test font 0 would match the
    // first group and get the small metrics instead of the body ones.
    if (font > 0) {
        // Font ids are global image ids known only at run time, so the group is found by comparing
        // each group's first image.
        for (int32_t i = 0; i < FONT_COUNT; i++)
            if (font == sprite_group_first_image(FONT_GROUP_FIRST + i))
                return font_metrics_table[i];
    }
    return font_metrics_table[FONT_GROUP_BODY - FONT_GROUP_FIRST];
}

int32_t font_glyph_width(int32_t font, int32_t glyph)
{
    if (font <= 0 || glyph <= 0)
        return 0;
    // Glyphs count from 1, so glyph 1 is the font's first image.
    return sprite_image_record(font + glyph - 1)->width;
}

int32_t glyph_draw(int32_t font, uint8_t character, int32_t x, int32_t y)
{
    int32_t glyph = font_glyph_table[character];
    if (glyph == 0 || font <= 0)
        return 0;
    const int32_t id = font + glyph - 1;
    const ImageRecord *record = sprite_image_record(id);
    int32_t lift = 0;
    // A glyph taller than the line is raised by the excess so that its bottom stays in place:
    // height 14 on a line of 11 gives a lift of 3, drawn at y - 6. Lower codes and 231 are drawn
    // without a lift.
    if (character >= 128 && character != 231 && record->height > text_line_height)
        lift = record->height - text_line_height;
    image_draw(id, x, y - 3 - lift);
    return record->width;
}

int32_t char_width(uint8_t character, int32_t font)
{
    // Tested first because the space has no glyph and would otherwise measure 0. The 4 applies to
    // every font, unlike the per-font widths in FontMetrics.
    if (character == ' ')
        return 4;
    int32_t glyph = font_glyph_table[character];
    if (character == 0 || glyph == 0)
        return 0;
    // The extra pixel is the gap to the next character.
    return font_glyph_width(font, glyph) + 1;
}
