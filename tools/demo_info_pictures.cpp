// Demo pictures of the building information window, drawn from a few colours with a 3 x 5 block font for
// the labels.
#include "tools/demo_info_pictures.h"

#include "buildinginfo/info_draw.h"
#include "gfx/panels.h"
#include "tools/demo_city_pictures.h"
#include "tools/demo_texts_walkers.h"
#include "tools/demo_ui_pictures.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace
{

constexpr uint16_t KEY = SPRITE_TRANSPARENT_KEY;
constexpr int32_t FIGURE_TYPES = 102;
// The city view's top, below the menu bar: the walkers' portraits are cut from no higher.
constexpr int32_t CITY_VIEW_TOP_Y = 30;

uint16_t rgb(int r, int g, int b)
{
    return demo_ui_rgb(r, g, b);
}

uint16_t shade(uint16_t c, int d)
{
    return rgb((c >> 10 & 31) + d, (c >> 5 & 31) + d, (c & 31) + d);
}

struct Glyph {
    char c;
    const char *rows[5];
};
// clang-format off
const Glyph glyphs[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
};
// Advisors 1, 2 (and 3, who shares the military portrait), 4 .. 14, at offsets 0, 3, .. 36 of the group.
const char *const advisor_labels[] = {
    "LAB", "MIL", "KNG", "RAT", "TRD", "POP", "HLT", "EDU", "ENT", "REL", "FIN", "CHF", "MON",
};
// clang-format on

const Glyph *glyph_of(char c)
{
    for (const Glyph &g : glyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

struct Canvas {
    int w, h;
    std::vector<uint16_t> px;
    Canvas(int width, int height, uint16_t fill)
        : w(width), h(height), px(static_cast<size_t>(width) * height, fill)
    {
    }
    void set(int x, int y, uint16_t c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
            px[static_cast<size_t>(y) * w + x] = c;
    }
    // The label centred on cx with its top at y, in blocks of `scale` pixels.
    void label(const std::string &text, int cx, int y, int scale, uint16_t ink)
    {
        const int width = static_cast<int>(text.size()) * 4 * scale - scale;
        int x = cx - width / 2;
        for (char c : text) {
            if (const Glyph *g = glyph_of(c))
                for (int r = 0; r < 5; r++)
                    for (int k = 0; k < 3; k++)
                        if (g->rows[r][k] == '#')
                            for (int dy = 0; dy < scale; dy++)
                                for (int dx = 0; dx < scale; dx++)
                                    set(x + k * scale + dx, y + r * scale + dy, ink);
            x += 4 * scale;
        }
    }
    DemoSpriteImage raw() const
    {
        return demo_image_raw(w, h, px);
    }
};

// The first three letters of a name, capitals.
std::string label_of(const char *name)
{
    std::string out;
    for (const char *p = name; *p && out.size() < 3; p++)
        if (std::isalpha(static_cast<unsigned char>(*p)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return out;
}

// A walker's portrait: a figure in its kind's colour on a sandy ground in a dark frame, its label below.
DemoSpriteImage portrait(const std::string &label, uint16_t colour)
{
    const int w = DEMO_PORTRAIT_WIDTH, h = DEMO_PORTRAIT_HEIGHT;
    Canvas c(w, h, rgb(27, 23, 15));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                c.set(x, y, rgb(8, 5, 2));
            else if (y > 40)
                c.set(x, y, rgb(22, 18, 10));
        }
    const int cx = w / 2;
    for (int y = 6; y < 20; y++)
        for (int x = cx - 7; x <= cx + 7; x++) {
            const int dx = x - cx, dy = y - 13;
            if (dx * dx + dy * dy <= 42)
                c.set(x, y, dx * dx + dy * dy > 30 ? rgb(10, 6, 3) : rgb(25, 17, 10));
        }
    for (int y = 20; y < 44; y++) {
        const int half = 5 + (y - 20) / 3;
        for (int x = cx - half; x <= cx + half; x++)
            c.set(x, y, x == cx - half || x == cx + half ? shade(colour, -8) : colour);
    }
    c.label(label, cx, 47, 2, rgb(4, 3, 1));
    return c.raw();
}

uint16_t type_colour(int t)
{
    return rgb(6 + (t * 7) % 22, 6 + (t * 13) % 22, 6 + (t * 5) % 22);
}

std::vector<DemoSpriteImage> portraits_by_type()
{
    std::vector<DemoSpriteImage> images;
    for (int t = 0; t < FIGURE_TYPES; t++)
        images.push_back(portrait(label_of(demo_figure_type_name(t)), type_colour(t)));
    return images;
}

// A square picture in a state: 0 normal, 1 lit, 2 pressed, 3 disabled.
uint16_t face_of(uint16_t colour, int state)
{
    return state == 1   ? shade(colour, 5)
           : state == 2 ? shade(colour, -6)
           : state == 3 ? rgb(16, 16, 16)
                        : colour;
}

void frame(Canvas &c, int state)
{
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            const bool outer = x == 0 || y == 0 || x == c.w - 1 || y == c.h - 1;
            if (outer)
                c.set(x, y, state == 2 ? rgb(31, 28, 16) : state == 1 ? rgb(31, 29, 12) : rgb(8, 5, 2));
        }
}

// Each advisor's portrait, lit and pressed, at offsets 0, 3, .. of the group.
std::vector<DemoSpriteImage> advisor_shortcuts()
{
    std::vector<DemoSpriteImage> images;
    int k = 0;
    for (const char *label : advisor_labels) {
        const uint16_t colour = rgb(8 + (k * 5) % 18, 8 + (k * 11) % 18, 10 + (k * 3) % 16);
        for (int state = 0; state < 3; state++) {
            Canvas c(27, 27, face_of(colour, state));
            frame(c, state);
            c.label(label, 14, 6, 1, state == 2 ? rgb(31, 31, 24) : rgb(31, 30, 20));
            // A head and shoulders under the label.
            for (int y = 13; y < 25; y++)
                for (int x = 7; x < 20; x++) {
                    const int dx = x - 13, dy = y - 16;
                    if ((y < 20 && dx * dx + dy * dy <= 9) || (y >= 20 && std::abs(dx) <= y - 16))
                        c.set(x, y, rgb(26, 19, 12));
                }
            images.push_back(c.raw());
        }
        k++;
    }
    return images;
}

// A limit button in its four states with a triangle pointing down (lower) or up (raise).
std::vector<DemoSpriteImage> limit_button(bool up)
{
    std::vector<DemoSpriteImage> images;
    for (int state = 0; state < 4; state++) {
        Canvas c(17, 17, face_of(rgb(24, 19, 9), state));
        frame(c, state);
        for (int row = 0; row < 6; row++) {
            const int y = up ? 5 + row : 11 - row;
            for (int x = 8 - row; x <= 8 + row; x++)
                c.set(x, y, state == 3 ? rgb(10, 10, 10) : rgb(6, 3, 1));
        }
        images.push_back(c.raw());
    }
    return images;
}

// The occupants' icon (two people) and the workers' icon (a man with a hoe), 16 x 16, dark on the inset.
DemoSpriteImage occupants_icon()
{
    Canvas c(16, 16, KEY);
    const uint16_t ink = rgb(6, 4, 2);
    for (int p = 0; p < 2; p++) {
        const int cx = 4 + 7 * p;
        for (int y = 1; y < 16; y++)
            for (int x = cx - 3; x <= cx + 3; x++) {
                const int dx = x - cx, dy = y - 3;
                if ((y < 6 && dx * dx + dy * dy <= 4) || (y >= 7 && std::abs(dx) <= (y - 7) / 3 + 1))
                    c.set(x, y, ink);
            }
    }
    return c.raw();
}

DemoSpriteImage workers_icon()
{
    Canvas c(16, 16, KEY);
    const uint16_t ink = rgb(6, 4, 2);
    for (int y = 1; y < 16; y++)
        for (int x = 2; x < 10; x++) {
            const int dx = x - 6, dy = y - 3;
            if ((y < 6 && dx * dx + dy * dy <= 4) || (y >= 7 && std::abs(dx) <= (y - 7) / 3 + 1))
                c.set(x, y, ink);
        }
    // The hoe: a handle from the hands up to the right, its blade at the top.
    for (int k = 0; k < 7; k++)
        c.set(8 + k / 2 + 1, 9 - k, rgb(14, 8, 2));
    for (int x = 10; x < 15; x++)
        c.set(x, 2, rgb(10, 10, 12));
    return c.raw();
}

} // namespace

std::vector<DemoSpriteImage> demo_god_pictures()
{
    struct God {
        const char *label;
        uint16_t colour;
    };
    const God gods[5] = {{"OSIRIS", rgb(6, 20, 8)},
                         {"RA", rgb(30, 24, 4)},
                         {"PTAH", rgb(8, 20, 28)},
                         {"SETH", rgb(26, 6, 6)},
                         {"BAST", rgb(28, 14, 22)}};
    std::vector<DemoSpriteImage> images;
    for (int lit = 0; lit < 2; lit++)
        for (const God &g : gods) {
            const int w = DEMO_GOD_PICTURE_WIDTH, h = DEMO_GOD_PICTURE_HEIGHT;
            const uint16_t ground = lit ? rgb(31, 28, 18) : rgb(24, 20, 12);
            Canvas c(w, h, ground);
            const int cx = w / 2;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2)
                        c.set(x, y, lit ? rgb(31, 30, 12) : rgb(8, 5, 2));
            // A sun disc above a standing figure in the god's colour.
            for (int y = 8; y < 30; y++)
                for (int x = cx - 11; x <= cx + 11; x++) {
                    const int dx = x - cx, dy = y - 19;
                    if (dx * dx + dy * dy <= 110)
                        c.set(x, y, shade(g.colour, lit ? 4 : 0));
                }
            for (int y = 30; y < 72; y++) {
                const int half = 6 + (y - 30) / 4;
                for (int x = cx - half; x <= cx + half; x++)
                    c.set(x, y, x == cx - half || x == cx + half ? shade(g.colour, -8) : g.colour);
            }
            c.label(g.label, cx, 77, 2, rgb(4, 3, 1));
            images.push_back(c.raw());
        }
    return images;
}

void demo_pictures_pad(std::vector<DemoSpriteImage> &images, size_t count)
{
    while (images.size() < count)
        images.push_back(demo_image_raw(8, 8, std::vector<uint16_t>(64, rgb(20, 18, 12))));
}

std::vector<DemoSpriteImage> demo_info_group_images(int32_t group, int32_t variant)
{
    switch (group) {
    case DEMO_PORTRAIT_GROUP:
        return portraits_by_type();
    case DEMO_PORTRAIT_GROUP + 1:
        // The hunter of the ostrich lands.
        return {portrait("HUN", type_colour(69))};
    case DEMO_PORTRAIT_GROUP + 2:
        // The hunter of the bird marshes, then the priests of Bast, Ptah, Ra and Seth.
        return {portrait("HUN", type_colour(68)), portrait("BAS", rgb(28, 14, 22)),
                portrait("PTA", rgb(8, 20, 28)), portrait("RA", rgb(30, 24, 4)),
                portrait("SET", rgb(26, 6, 6))};
    case ADVISOR_SHORTCUT_GROUP:
        return advisor_shortcuts();
    case ORDERS_LOWER_GROUP:
        return limit_button(false);
    case ORDERS_RAISE_GROUP:
        return limit_button(true);
    case INFO_ICONS_GROUP: {
        std::vector<DemoSpriteImage> images = demo_ui_group_images(PANEL_GROUP_INSET, variant);
        images.resize(INFO_OCCUPANTS_ICON, demo_ui_picture(16, 16, [](int, int) { return KEY; }));
        images.push_back(occupants_icon());
        images.push_back(workers_icon());
        return images;
    }
    case PORTRAIT_TOP_GROUP: {
        // The chariot maker's pictures, then one as tall as the top bar above the city view.
        std::vector<DemoSpriteImage> images = demo_city_group_images(PORTRAIT_TOP_GROUP);
        if (images.size() < PORTRAIT_TOP_IMAGE)
            images.resize(PORTRAIT_TOP_IMAGE, demo_ui_picture(1, 1, [](int, int) { return KEY; }));
        images.insert(images.begin() + PORTRAIT_TOP_IMAGE,
                      demo_ui_picture(1, CITY_VIEW_TOP_Y, [](int, int) { return KEY; }));
        return images;
    }
    default:
        return {};
    }
}
