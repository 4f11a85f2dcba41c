// Demo pictures of the advisor screen, drawn from a few colours with a 3 x 5 block font for the labels of
// the button row and the portraits.
#include "tools/demo_advisor_pictures.h"

#include "screens/advisor_frame.h"
#include "screens/advisor_labour.h"
#include "screens/advisor_population.h"
#include "screens/advisor_ratings.h"
#include "screens/advisors.h"
#include "screens/city_message_list.h"
#include "tools/demo_info_pictures.h"
#include "tools/demo_ui_pictures.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace
{

// The group whose images take the global ids the wage and tax arrows name (pressed up, up, pressed down,
// down from ADVISOR_ARROW_UP_IMAGE - 1 on); images before them in the group fill the ids up to there.
constexpr int32_t ARROW_HOLDER_GROUP = 13;
constexpr int32_t BACKGROUND_WIDTH = 1024;
constexpr int32_t BACKGROUND_HEIGHT = 768;
constexpr const char *BACKGROUND_BITMAP = "advisors.bmp";
constexpr uint16_t KEY = SPRITE_TRANSPARENT_KEY;
// The tokens of the goods: one per resource number 0..35.
constexpr int RESOURCE_TOKENS = 36;

uint16_t rgb(int r, int g, int b)
{
    auto c = [](int v) { return v < 0 ? 0 : v > 31 ? 31 : v; };
    return static_cast<uint16_t>(c(r) << 10 | c(g) << 5 | c(b));
}

using PixelFn = std::function<uint16_t(int x, int y)>;

std::vector<uint16_t> pixels(int w, int h, const PixelFn &fn)
{
    std::vector<uint16_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            px[static_cast<size_t>(y) * w + x] = fn(x, y);
    return px;
}

DemoSpriteImage raw(int w, int h, const PixelFn &fn)
{
    return demo_image_raw(w, h, pixels(w, h, fn));
}

DemoSpriteImage rle(int w, int h, const PixelFn &fn)
{
    return demo_image_rle(w, h, pixels(w, h, fn));
}

struct MiniGlyph {
    char c;
    const char *rows[5];
};
// clang-format off
const MiniGlyph mini_font[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}}, {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}}, {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'P', {"##.", "#.#", "##.", "#..", "#.."}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}}, {'?', {"##.", "..#", ".#.", "...", ".#."}},
};
// Labels of the row buttons (advisors 1, 2, 4..14, then the exit).
const char *const row_labels[ADVISOR_COUNT] = {
    "LAB", "MIL", "KNG", "RAT", "TRD", "POP", "HLT", "EDU", "ENT", "REL", "FIN", "CHF", "MON", "X",
};
// clang-format on

const MiniGlyph *mini_glyph(char c)
{
    for (const MiniGlyph &g : mini_font)
        if (g.c == c)
            return &g;
    return nullptr;
}

int glyph_columns(char c)
{
    const MiniGlyph *g = mini_glyph(c);
    return g ? static_cast<int>(std::strlen(g->rows[0])) : 3;
}

// Width in pixels of a label drawn at the scale: the glyphs' dots and one dot between glyphs.
int label_width(const std::string &text, int scale)
{
    int dots = 0;
    for (char c : text)
        dots += glyph_columns(c) + 1;
    return text.empty() ? 0 : (dots - 1) * scale;
}

// Draws the label centred on (cx, top); glyphs are 5 dots high and 3 to 5 wide.
void label_draw(std::vector<uint16_t> &px, int w, int h, const std::string &text, int cx, int top, int scale,
                uint16_t colour)
{
    int x0 = cx - label_width(text, scale) / 2;
    for (char c : text) {
        const int columns = glyph_columns(c);
        if (const MiniGlyph *g = mini_glyph(c))
            for (int row = 0; row < 5; row++)
                for (int col = 0; col < columns; col++)
                    if (g->rows[row][col] == '#')
                        for (int dy = 0; dy < scale; dy++)
                            for (int dx = 0; dx < scale; dx++) {
                                const int x = x0 + col * scale + dx;
                                const int y = top + row * scale + dy;
                                if (x >= 0 && x < w && y >= 0 && y < h)
                                    px[static_cast<size_t>(y) * w + x] = colour;
                            }
        x0 += (columns + 1) * scale;
    }
}

// Stone with carved bands: what shows around the pages.
std::vector<DemoSpriteImage> background(DemoSpriteArchive &archive)
{
    archive.bitmaps.push_back(BACKGROUND_BITMAP);
    const auto bitmap = static_cast<uint8_t>(archive.bitmaps.size() - 1);
    const std::vector<uint16_t> px = pixels(BACKGROUND_WIDTH, BACKGROUND_HEIGHT, [](int x, int y) {
        const int grain = (x * 13 + y * 7) % 5 - 2;
        if (y % 48 < 3)
            return rgb(10, 8, 5);
        if ((x / 6 + y / 8) % 9 == 0 && y % 48 > 12 && y % 48 < 36)
            return rgb(13, 10, 6);
        return rgb(17 + grain, 14 + grain, 9 + grain);
    });
    return {demo_image_external(BACKGROUND_WIDTH, BACKGROUND_HEIGHT, px, false, bitmap)};
}

// The ratings picture: sky over a temple court with four plinths under the pillars.
std::vector<DemoSpriteImage> ratings_picture()
{
    const int w = 520;
    const int h = 236;
    return {raw(w, h, [=](int x, int y) {
        if (y < 150)
            return rgb(12 + y / 20, 18 + y / 25, 28 - y / 30);
        // Under each pillar: the pillars stand 50 pixels into each 120-pixel column of the picture.
        if (y > 200 && (x + 76) % 120 < 72)
            return rgb(22, 19, 13);
        return rgb(26, 22, 13 - (y - 150) / 20);
    })};
}

// The pillar: base, one-pixel slice, cap.
std::vector<DemoSpriteImage> pillar()
{
    return {
        rle(60, 20, [](int x, int y) { return y < 2 || x < 2 || x > 57 ? rgb(12, 9, 5) : rgb(24, 20, 12); }),
        raw(30, 1, [](int x, int) { return x < 3 || x > 26 ? rgb(16, 12, 6) : rgb(28, 24, 14); }),
        rle(64, 12,
            [](int x, int y) {
                const int inset = 11 - y;
                return x < inset || x >= 64 - inset ? KEY : y < 2 ? rgb(31, 27, 8) : rgb(26, 20, 4);
            }),
    };
}

// The group of the population graph's background and the religion page's pictures. The large graph's
// background: a light panel with a line at the axis maximum, its half and zero. Drawn 4 pixels above and
// left of the graph, its last row is 5 pixels under the bars' base line: the labels under the graph are
// drawn 10 pixels under that line, and their tallest glyphs reach 3 pixels higher.
std::vector<DemoSpriteImage> graph_and_religion_pictures()
{
    std::vector<DemoSpriteImage> images;
    for (int i = 0; i < POPULATION_GRAPH_BACKGROUND_IMAGE; i++)
        images.push_back(raw(8, 8, [](int, int) { return rgb(20, 18, 12); }));
    images.push_back(raw(424, 210, [](int x, int y) {
        if (x < 2 || y < 2 || x > 421 || y > 207)
            return rgb(12, 9, 5);
        if (y == 4 || y == 104 || y == 204)
            return rgb(18, 16, 11);
        return rgb(29, 27, 21);
    }));
    // The religion page's festival status picture, then the gods' pictures of the page and its festival
    // dialog.
    std::vector<uint16_t> festival = pixels(96, 88, [](int x, int y) {
        if (x < 2 || y < 2 || x > 93 || y > 85)
            return rgb(8, 5, 2);
        const int dx = x - 48, dy = y - 34;
        if (dx * dx + dy * dy <= 20 * 20)
            return rgb(30, 22, 4);
        return rgb(24, 20, 12);
    });
    label_draw(festival, 96, 88, "FEAST", 48, 66, 2, rgb(8, 5, 2));
    images.push_back(demo_image_raw(96, 88, festival));
    demo_pictures_pad(images, DEMO_GOD_PICTURE_FIRST);
    for (DemoSpriteImage &image : demo_god_pictures())
        images.push_back(std::move(image));
    return images;
}

// Bars 200 pixels high for columns every 20, 10, 4 and 2 pixels.
std::vector<DemoSpriteImage> graph_bars()
{
    std::vector<DemoSpriteImage> images;
    for (int width : {18, 8, 3, 1})
        images.push_back(raw(width, 200, [=](int x, int y) {
            if (width > 2 && (x == 0 || x == width - 1))
                return rgb(4, 6, 16);
            return rgb(8, 12 + y / 25, 26 - y / 40);
        }));
    return images;
}

std::vector<DemoSpriteImage> bullet()
{
    return {rle(10, 10, [](int x, int y) {
        const int dx = 2 * x - 9, dy = 2 * y - 9;
        const int d = dx * dx + dy * dy;
        return d > 81 ? KEY : d > 49 ? rgb(14, 9, 2) : rgb(30, 24, 6);
    })};
}

std::vector<DemoSpriteImage> priority_mark()
{
    return {rle(16, 16, [](int x, int y) {
        const bool pole = x >= 2 && x <= 3;
        const bool flag = x > 3 && x < 15 && y >= 1 && y <= 8 && x - 3 <= 12 - y / 2;
        return pole ? rgb(10, 6, 2) : flag ? rgb(28, 6, 4) : KEY;
    })};
}

// Four states of a labelled button: normal, lit, pressed, disabled.
std::vector<DemoSpriteImage> labelled_states(int w, int h, const std::string &label, int scale)
{
    std::vector<DemoSpriteImage> images;
    for (int state = 0; state < 4; state++) {
        const uint16_t face = state == 1   ? rgb(29, 24, 12)
                              : state == 2 ? rgb(15, 11, 5)
                              : state == 3 ? rgb(16, 16, 16)
                                           : rgb(24, 19, 9);
        const uint16_t ink = state == 3 ? rgb(10, 10, 10) : state == 2 ? rgb(31, 29, 18) : rgb(6, 3, 1);
        std::vector<uint16_t> px = pixels(w, h, [=](int x, int y) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            return edge ? (state == 2 ? rgb(31, 28, 16) : rgb(8, 5, 2)) : face;
        });
        label_draw(px, w, h, label, w / 2, (h - 5 * scale) / 2, scale, ink);
        images.push_back(demo_image_raw(w, h, px));
    }
    return images;
}

std::vector<DemoSpriteImage> row_buttons()
{
    std::vector<DemoSpriteImage> images;
    for (int32_t i = 0; i < ADVISOR_COUNT; i++)
        for (DemoSpriteImage &image : labelled_states(advisor_buttons[i].width, 32, row_labels[i], 2))
            images.push_back(std::move(image));
    return images;
}

std::vector<DemoSpriteImage> row_bar()
{
    return {raw(640, 48, [](int x, int y) {
        if (y < 2 || y > 45)
            return rgb(8, 5, 2);
        const int grain = (x / 3 + y * 5) % 7 - 3;
        return rgb(16 + grain, 10 + grain, 4);
    })};
}

// clang-format off
// The colour of each good's token, by resource number (0 and the unused numbers a neutral clay). Where the
// message list takes its icons from the same group (images 14..19: new and read, for the plain, located
// and kept messages), the pairs are one hue, bright then dim.
const uint16_t token_colours[RESOURCE_TOKENS] = {
    rgb(20, 16, 10), rgb(28, 24, 6),  rgb(26, 8, 8),   rgb(10, 26, 8),  rgb(26, 22, 12), rgb(28, 6, 12),
    rgb(18, 8, 20),  rgb(10, 18, 26), rgb(20, 12, 6),  rgb(30, 28, 14), rgb(16, 16, 18), rgb(24, 14, 8),
    rgb(22, 10, 6),  rgb(26, 16, 8),  rgb(31, 27, 8),  rgb(17, 14, 4),  rgb(12, 22, 31), rgb(7, 12, 18),
    rgb(30, 12, 30), rgb(16, 6, 16),  rgb(16, 10, 4),  rgb(31, 26, 4),  rgb(14, 22, 8),  rgb(26, 26, 18),
    rgb(20, 20, 20), rgb(28, 28, 24), rgb(14, 14, 16), rgb(20, 16, 10), rgb(22, 16, 10), rgb(28, 16, 6),
    rgb(28, 22, 14), rgb(31, 28, 8),  rgb(20, 16, 10), rgb(20, 16, 10), rgb(20, 16, 10), rgb(20, 16, 10),
};
// clang-format on

// A good's token: a rounded plaque of its colour in a dark rim, lit along its top and left edges.
DemoSpriteImage token(int w, int h, uint16_t colour)
{
    const int r = colour >> 10 & 31, g = colour >> 5 & 31, b = colour & 31;
    return rle(w, h, [=](int x, int y) {
        const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
        if (corner)
            return KEY;
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
            return rgb(6, 4, 2);
        if (x == 1 || y == 1)
            return rgb(r + 5, g + 5, b + 5);
        if (x == w - 2 || y == h - 2)
            return rgb(r - 6, g - 6, b - 6);
        return colour;
    });
}

// The tokens of every resource number at the size.
std::vector<DemoSpriteImage> tokens(int w, int h)
{
    std::vector<DemoSpriteImage> images;
    for (uint16_t colour : token_colours)
        images.push_back(token(w, h, colour));
    return images;
}

std::vector<DemoSpriteImage> help_and_close()
{
    std::vector<DemoSpriteImage> images = labelled_states(27, 27, "?", 3);
    for (DemoSpriteImage &image : labelled_states(24, 24, "X", 3))
        images.push_back(std::move(image));
    return images;
}

// Fillers up to the arrows' global ids, then the four arrows. Ids count from 1 in the first archive.
std::vector<DemoSpriteImage> arrows(const DemoSpriteArchive &archive)
{
    std::vector<DemoSpriteImage> images;
    const int first_id = static_cast<int>(archive.images.size()) + 1;
    for (int id = first_id; id < ADVISOR_ARROW_UP_IMAGE - 1; id++)
        images.push_back(raw(8, 8, [](int, int) { return rgb(20, 18, 12); }));
    for (DemoSpriteImage &image : demo_ui_group_images(DEMO_ARROW_GROUP, 0))
        images.push_back(std::move(image));
    return images;
}

} // namespace

std::vector<DemoSpriteImage> demo_advisor_group_images(int32_t group, DemoSpriteArchive &archive)
{
    switch (group) {
    case RATINGS_PICTURE_GROUP:
        return ratings_picture();
    case ADVISOR_BACKGROUND_GROUP:
        return background(archive);
    case ARROW_HOLDER_GROUP:
        return arrows(archive);
    case POPULATION_GRAPH_BACKGROUND_GROUP:
        return graph_and_religion_pictures();
    case LABOUR_PRIORITY_ICON_GROUP:
        return priority_mark();
    case ADVISOR_PORTRAIT_GROUP:
        // Image k is advisor portrait k and the icon of resource k at once, and the house page draws the
        // food icons a row above the goods icons: tokens in the goods' colours, short enough for the row,
        // serve both.
        return tokens(RESOURCE_ICON_WIDTH, RESOURCE_ICON_HEIGHT);
    case MESSAGE_ICON_GROUP:
        // The small icons of the goods (trade, the empire map, the kingdom's requests) and the message
        // list's row icons (images 14..19): tokens of the same colours, within a list row.
        return tokens(SMALL_TOKEN_WIDTH, SMALL_TOKEN_HEIGHT);
    case ADVISOR_HELP_GROUP:
        return help_and_close();
    case POPULATION_GRAPH_BAR_GROUP:
        return graph_bars();
    case ADVISOR_BULLET_GROUP:
        return bullet();
    case ADVISOR_ROW_GROUP:
        return row_buttons();
    case ADVISOR_ROW_BAR_GROUP:
        return row_bar();
    case RATING_PILLAR_GROUP:
        return pillar();
    default:
        return {};
    }
}
