// Demo font glyphs rasterised at generation time; the game reads them as ordinary sprite images.
#include "tools/demo_fonts.h"

#include "gfx/font.h"

#ifdef MERVASK_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

#include <algorithm>
#include <array>
#include <string>

namespace
{

constexpr const char *FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/";

uint16_t rgb(int r, int g, int b)
{
    return static_cast<uint16_t>(r << 10 | g << 5 | b);
}

struct FontStyle {
    const char *file;
    int32_t line_height;
    uint8_t type;      // IMAGE_TYPE_SHAPE or IMAGE_TYPE_PLAIN
    uint16_t colour;   // plain fonts: the glyph colour
    uint16_t shadow;   // plain fonts: 0 = none, else a shadow one pixel right and down
    int32_t width_cut; // pixels taken off the advance where the font adds its own spacing
};

// clang-format off
const FontStyle font_styles[FONT_COUNT] = {
    {"DejaVuSans.ttf",       9,  IMAGE_TYPE_SHAPE, 0,                0,             1}, // 646 small
    {"DejaVuSans.ttf",       11, IMAGE_TYPE_SHAPE, 0,                0,             0}, // 647 body
    {"DejaVuSans.ttf",       11, IMAGE_TYPE_PLAIN, rgb(2, 18, 4),    0,             0}, // 648 good news
    {"DejaVuSans.ttf",       11, IMAGE_TYPE_PLAIN, rgb(13, 7, 0),    0,             0}, // 649 neutral
    {"DejaVuSans.ttf",       11, IMAGE_TYPE_PLAIN, rgb(24, 2, 2),    0,             0}, // 650 bad news
    {"DejaVuSans.ttf",       11, IMAGE_TYPE_PLAIN, rgb(3, 6, 24),    0,             0}, // 651 links
    {"DejaVuSans-Bold.ttf",  23, IMAGE_TYPE_SHAPE, 0,                0,             0}, // 652 titles
    {"DejaVuSerif-Bold.ttf", 24, IMAGE_TYPE_PLAIN, rgb(30, 24, 6),   rgb(6, 4, 1),  0}, // 653 large title
};

// The old PC code page for 128..168, as unicode.
constexpr uint16_t pc_upper[41] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x20A7, 0x192,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF,
};
// clang-format on

uint32_t code_to_unicode(int code)
{
    if (code >= 128 && code <= 168)
        return pc_upper[code - 128];
    return static_cast<uint32_t>(code);
}

// A glyph that cannot be rendered: a box whose bars follow the glyph number, so glyphs differ.
DemoSpriteImage block_glyph(int32_t glyph, const FontStyle &style)
{
    const int32_t h = style.line_height;
    const int32_t w = 3 + (glyph * 7) % (h / 2 + 2);
    std::vector<uint16_t> px(static_cast<size_t>(w) * h, SPRITE_TRANSPARENT_KEY);
    const uint16_t ink = style.type == IMAGE_TYPE_SHAPE ? rgb(31, 31, 31) : style.colour;
    for (int32_t y = 1; y < h - 1; y++)
        for (int32_t x = 0; x < w - 1; x++)
            if (x == 0 || y == 1 || y == h - 2 || (((glyph >> (x % 5)) & 1) && y % 3 != 0))
                px[static_cast<size_t>(y) * w + x] = ink;
    return style.type == IMAGE_TYPE_SHAPE ? demo_image_shape(w, h, px) : demo_image_rle(w, h, px);
}

std::vector<DemoSpriteImage> block_font(const FontStyle &style)
{
    std::vector<DemoSpriteImage> glyphs;
    for (int32_t g = 1; g <= FONT_GLYPH_MAX; g++)
        glyphs.push_back(block_glyph(g, style));
    return glyphs;
}

#ifdef MERVASK_HAVE_FREETYPE

// One rendered glyph as a 1-bit coverage grid relative to the pen position.
struct Ink {
    int32_t advance = 0;
    int32_t left = 0; // first column relative to the pen
    int32_t top = 0;  // rows above the baseline
    int32_t width = 0;
    int32_t rows = 0;
    std::vector<uint8_t> on;
};

bool render(FT_Face face, uint32_t code, Ink &ink)
{
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap &bm = slot->bitmap;
    ink.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    ink.left = slot->bitmap_left;
    ink.top = slot->bitmap_top;
    ink.width = static_cast<int32_t>(bm.width);
    ink.rows = static_cast<int32_t>(bm.rows);
    ink.on.assign(static_cast<size_t>(ink.width) * ink.rows, 0);
    for (int32_t r = 0; r < ink.rows; r++)
        for (int32_t c = 0; c < ink.width; c++) {
            const uint8_t *row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
            bool set = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[c / 8] >> (7 - c % 8)) & 1 : row[c] >= 128;
            ink.on[static_cast<size_t>(r) * ink.width + c] = set ? 1 : 0;
        }
    return true;
}

// The largest pixel size at which letters and digits fit the line height; sets the baseline row.
int32_t fit_size(FT_Face face, int32_t line_height, int32_t &baseline)
{
    const char *probe = "AbdfghjklpqyQ0123456789";
    for (int32_t size = line_height + 4; size >= 4; size--) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0)
            continue;
        int32_t ascent = 0;
        int32_t descent = 0;
        for (const char *p = probe; *p; p++) {
            Ink ink;
            if (!render(face, static_cast<uint8_t>(*p), ink))
                continue;
            ascent = std::max(ascent, ink.top);
            descent = std::max(descent, ink.rows - ink.top);
        }
        if (ascent + descent <= line_height) {
            baseline = ascent + (line_height - ascent - descent) / 2;
            return size;
        }
    }
    baseline = line_height * 4 / 5;
    return 4;
}

std::vector<DemoSpriteImage> rendered_font(const FontStyle &style)
{
    std::vector<DemoSpriteImage> glyphs;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    const std::string path = std::string(FONT_FOLDER) + style.file;
    if (FT_Init_FreeType(&library) != 0)
        return glyphs;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        return glyphs;
    }
    int32_t baseline = 0;
    fit_size(face, style.line_height, baseline);
    const int32_t shadow = style.shadow ? 1 : 0;
    for (int32_t g = 1; g <= FONT_GLYPH_MAX; g++) {
        const uint32_t code = demo_font_glyph_character(g);
        Ink ink;
        if (code == 0 || !render(face, code_to_unicode(static_cast<int>(code)), ink)) {
            glyphs.push_back(block_glyph(g, style));
            continue;
        }
        // Letters of the upper half that reach above the line get extra rows on top; text drawing lifts
        // them by those rows, so their baseline stays where the other glyphs have it.
        int32_t extra = code >= 128 && ink.top > baseline ? ink.top - baseline : 0;
        const int32_t h = style.line_height + extra;
        const int32_t base = baseline + extra;
        // Fonts whose drawing adds pixels of its own lose them from the advance, taken from the left
        // bearing where there is one; the ink itself is never cut.
        const int32_t shift = std::min(style.width_cut, std::max(0, ink.left));
        ink.left -= shift;
        int32_t w = std::max({1, ink.advance - style.width_cut, ink.left + ink.width}) + shadow;
        std::vector<uint16_t> px(static_cast<size_t>(w) * h, SPRITE_TRANSPARENT_KEY);
        const uint16_t colour = style.type == IMAGE_TYPE_SHAPE ? rgb(31, 31, 31) : style.colour;
        for (int32_t pass = shadow; pass >= 0; pass--)
            for (int32_t r = 0; r < ink.rows; r++)
                for (int32_t c = 0; c < ink.width; c++) {
                    if (!ink.on[static_cast<size_t>(r) * ink.width + c])
                        continue;
                    int32_t x = ink.left + c + pass;
                    int32_t y = base - ink.top + r + pass;
                    if (x >= 0 && x < w && y >= 0 && y < h)
                        px[static_cast<size_t>(y) * w + x] = pass ? style.shadow : colour;
                }
        glyphs.push_back(style.type == IMAGE_TYPE_SHAPE ? demo_image_shape(w, h, px)
                                                        : demo_image_rle(w, h, px));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyphs;
}

#endif

std::vector<DemoSpriteImage> build_font(int32_t index)
{
    const FontStyle &style = font_styles[index];
#ifdef MERVASK_HAVE_FREETYPE
    std::vector<DemoSpriteImage> glyphs = rendered_font(style);
    if (!glyphs.empty())
        return glyphs;
#endif
    return block_font(style);
}

} // namespace

uint32_t demo_font_glyph_character(int32_t glyph)
{
    if (glyph <= 0)
        return 0;
    // ASCII first, then Latin-1 letters, then the rest of the upper half.
    for (int c = 33; c < 127; c++)
        if (font_glyph_table[c] == glyph)
            return static_cast<uint32_t>(c);
    for (int c = 169; c < 256; c++)
        if (font_glyph_table[c] == glyph)
            return static_cast<uint32_t>(c);
    for (int c = 128; c < 169; c++)
        if (font_glyph_table[c] == glyph)
            return static_cast<uint32_t>(c);
    return 0;
}

const std::vector<DemoSpriteImage> &demo_font_group_images(int32_t font_index)
{
    static std::array<std::vector<DemoSpriteImage>, FONT_COUNT> fonts;
    const int32_t i = font_index >= 0 && font_index < FONT_COUNT ? font_index : 0;
    if (fonts[i].empty())
        fonts[i] = build_font(i);
    return fonts[i];
}
