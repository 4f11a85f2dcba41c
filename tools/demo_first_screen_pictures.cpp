// Demo pictures of the first screens: 640 x 480 backdrops (the notice's 1024 x 768) with their name
// written large in a 5 x 7 block font, a 27 x 27 "OK" button in its four states, and the campaign's choice
// map.
#include "tools/demo_first_screen_pictures.h"

#include "tools/demo_info_pictures.h"

#include <string>

namespace
{

uint16_t rgb(int r, int g, int b)
{
    auto c = [](int v) { return v < 0 ? 0 : v > 31 ? 31 : v; };
    return static_cast<uint16_t>(c(r) << 10 | c(g) << 5 | c(b));
}

struct BlockGlyph {
    char c;
    const char *rows[7];
};

// clang-format off
const BlockGlyph block_font[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
};
// clang-format on

const BlockGlyph *glyph_of(char c)
{
    for (const BlockGlyph &g : block_font)
        if (g.c == c)
            return &g;
    return nullptr;
}

// Writes the text with each font dot as a scale x scale square, centred on (cx, top).
void write_text(std::vector<uint16_t> &px, int w, int h, const std::string &text, int cx, int top, int scale,
                uint16_t colour)
{
    const int advance = 6 * scale;
    int x0 = cx - static_cast<int>(text.size()) * advance / 2;
    for (char c : text) {
        if (const BlockGlyph *g = glyph_of(c))
            for (int row = 0; row < 7; row++)
                for (int col = 0; col < 5; col++)
                    if (g->rows[row][col] == '#')
                        for (int dy = 0; dy < scale; dy++)
                            for (int dx = 0; dx < scale; dx++) {
                                int x = x0 + col * scale + dx;
                                int y = top + row * scale + dy;
                                if (x >= 0 && x < w && y >= 0 && y < h)
                                    px[static_cast<size_t>(y) * w + x] = colour;
                            }
        x0 += advance;
    }
}

// A w x h picture of colour_at(x, y) in a frame `border` pixels wide.
template <typename ColourAt>
std::vector<uint16_t> framed_pixels(int w, int h, int border, uint16_t frame, ColourAt colour_at)
{
    std::vector<uint16_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const bool edge = x < border || y < border || x >= w - border || y >= h - border;
            px[static_cast<size_t>(y) * w + x] = edge ? frame : colour_at(x, y);
        }
    return px;
}

// A backdrop of w x h (640 x 480 unless said): sky over sand with a pyramid, framed, its name written
// large with its top at name_top (no name when it is empty). The pyramid stands 170 pixels right of the
// middle, its foot on the horizon at two thirds of h less 20.
std::vector<DemoSpriteImage> backdrop(const std::string &name, int hue, int name_top = 60, int w = 640,
                                      int h = 480)
{
    const int apex_x = w / 2 + 150;
    const int horizon = h * 5 / 8;
    const int apex_y = horizon - 130;
    std::vector<uint16_t> px = framed_pixels(w, h, 4, rgb(31, 28, 10), [=](int x, int y) {
        const int peak = apex_x - x > 0 ? apex_x - x : x - apex_x;
        if (y >= apex_y + peak && y < horizon)
            return x < apex_x ? rgb(28, 24, 14) : rgb(22, 18, 10);
        return y < horizon ? rgb(6 + hue + y * 12 / h, 12 + y * 16 / h, 24 - y * 16 / h)
                           : rgb(26, 22, 12 - (y - horizon) * 12 / h);
    });
    if (!name.empty())
        write_text(px, w, h, name, w / 2, name_top, 8, rgb(31, 31, 31));
    return {demo_image_raw(w, h, px)};
}

// A quit picture: a backdrop of its own hue with its name, and below the horizon on a dark band the words
// that say what a click does. Each of the three (variant 0..2) differs from the others in hue and name.
std::vector<DemoSpriteImage> farewell(const std::string &name, const std::string &click, int variant)
{
    const int w = 640;
    const int h = 480;
    const int band_top = 372;
    const int band_height = 48;
    std::vector<uint16_t> px = framed_pixels(w, h, 4, rgb(31, 28, 10), [=](int x, int y) {
        const int apex_x = w / 2 + (variant - 1) * 170;
        const int horizon = h * 5 / 8;
        const int peak = apex_x - x > 0 ? apex_x - x : x - apex_x;
        if (y >= band_top && y < band_top + band_height)
            return rgb(4, 3, 2);
        if (y >= horizon - 130 + peak && y < horizon)
            return x < apex_x ? rgb(28, 24, 14) : rgb(22, 18, 10);
        if (y < horizon)
            return variant == 0   ? rgb(24 - y * 12 / h, 12 + y * 8 / h, 8)
                   : variant == 1 ? rgb(10 + y * 10 / h, 6 + y * 6 / h, 18 - y * 8 / h)
                                  : rgb(4 + y * 6 / h, 6 + y * 8 / h, 12 + y * 6 / h);
        return rgb(26, 22, 12 - (y - horizon) * 12 / h);
    });
    write_text(px, w, h, name, w / 2, 60, 8, rgb(31, 31, 31));
    write_text(px, w, h, click, w / 2, band_top + 10, 4, rgb(31, 31, 20));
    return {demo_image_raw(w, h, px)};
}

// The four states of a sprite button: normal, lit, pressed, disabled.
std::vector<DemoSpriteImage> ok_button()
{
    const int size = 27;
    const uint16_t faces[4] = {rgb(8, 18, 8), rgb(12, 26, 12), rgb(4, 12, 4), rgb(14, 14, 14)};
    std::vector<DemoSpriteImage> images;
    for (uint16_t face : faces) {
        std::vector<uint16_t> px(static_cast<size_t>(size) * size, face);
        for (int i = 0; i < size; i++) {
            px[i] = px[static_cast<size_t>(size - 1) * size + i] = rgb(31, 28, 10);
            px[static_cast<size_t>(i) * size] = px[static_cast<size_t>(i) * size + size - 1] =
                rgb(31, 28, 10);
        }
        write_text(px, size, size, "OK", size / 2 + 1, 6, 2, rgb(31, 31, 31));
        images.push_back(demo_image_raw(size, size, px));
    }
    return images;
}

// The choice map's backdrop: plain parchment in a dark frame, so that the title and the chosen path's
// words (dark text at y 410 and 440) stand out under the map.
std::vector<DemoSpriteImage> choice_backdrop()
{
    const int w = 640;
    const int h = 480;
    const std::vector<uint16_t> px =
        framed_pixels(w, h, 6, rgb(12, 8, 3), [](int x, int y) { return rgb(27, 24, 16 + (x + y) % 3); });
    return {demo_image_raw(w, h, px)};
}

// The map of the demo campaign's branch (picture 2 of the choice maps): sand, green hills to the west, a
// river running down to the south-east, drawn over the top 400 rows of the backdrop.
std::vector<DemoSpriteImage> choice_map()
{
    const int w = 640;
    const int h = 400;
    std::vector<uint16_t> px = framed_pixels(w, h, 6, rgb(12, 8, 3), [](int x, int y) {
        const int river = 300 + y * 3 / 4 + (y / 20) % 3 * 4;
        if (x >= river && x < river + 18)
            return rgb(6, 12, 26);
        const int hill = (x - 150) * (x - 150) + (y - 120) * (y - 120) * 2;
        if (hill < 90 * 90)
            return hill < 50 * 50 ? rgb(12, 20, 8) : rgb(16, 24, 10);
        return rgb(28, 23, 13 + (x * 3 + y) % 4 / 3);
    });
    write_text(px, w, h, "CHOOSE", w / 2, 24, 4, rgb(12, 8, 3));
    return {demo_image_raw(w, h, px)};
}

// The choice map's path marker, 44 x 44, in its three states: normal, under the mouse, selected.
std::vector<DemoSpriteImage> choice_markers()
{
    const int size = 44;
    const uint16_t faces[3] = {rgb(8, 18, 8), rgb(14, 28, 14), rgb(30, 24, 4)};
    std::vector<DemoSpriteImage> images;
    for (uint16_t face : faces) {
        std::vector<uint16_t> px(static_cast<size_t>(size) * size);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) {
                const int dx = x - size / 2;
                const int dy = y - size / 2;
                const int d = dx * dx + dy * dy;
                px[static_cast<size_t>(y) * size + x] = d < 18 * 18   ? face
                                                        : d < 21 * 21 ? rgb(12, 8, 3)
                                                                      : 0xF81F;
            }
        images.push_back(demo_image_rle(size, size, px));
    }
    return images;
}

} // namespace

std::vector<DemoSpriteImage> demo_first_screen_group_images(int32_t group)
{
    switch (group) {
    case 7: // the game's name; the title screen writes its "click to continue" line at the foot
        return backdrop("MERVASK", 0);
    case 12:
        return choice_backdrop();
    case 15:
        return choice_map();
    case 20: {
        // The choice map's markers, then the gods' pictures of the temple pages.
        std::vector<DemoSpriteImage> images = choice_markers();
        demo_pictures_pad(images, DEMO_GOD_PICTURE_FIRST);
        for (DemoSpriteImage &image : demo_god_pictures())
            images.push_back(std::move(image));
        return images;
    }
    case 14: // the name stays above the menu's first button (y 100)
        return backdrop("MAIN MENU", 4, 24);
    case 17: {
        std::vector<DemoSpriteImage> images;
        for (int i = 0; i < 4; i++)
            images.push_back(backdrop("LOADING", 2)[0]);
        return images;
    }
    // The quit pictures: the first (screen 55) goes on to the second at a click, which (like the third) ends
    // the game at a click; each says so.
    case 6:
        return farewell("FAREWELL", "CLICK TO GO ON", 0);
    case 5:
        return farewell("GOODBYE", "CLICK TO LEAVE", 1);
    case 4:
        return farewell("SAFE TRAVELS", "CLICK TO LEAVE", 2);
    case 9:
        return backdrop("NOTICE", 3, 60, 1024, 768);
    case 18: // shown before a mission and behind its result: the name stays below the result's panel
        return backdrop("THE KINGDOM", 1, 380);
    case 31: // the continue menu's panel covers the middle: no name
        return backdrop("", 5);
    case 461:
        return ok_button();
    default:
        return {};
    }
}
