// Demo interface pictures drawn from a few colours: papyrus panels with a wooden frame, sunken insets,
// gold button borders, red and blue ribbons, the top bar, the popup and rotation buttons and the warning
// ornament.
#include "tools/demo_ui_pictures.h"

#include "gfx/buttons.h"
#include "gfx/confirm_popup.h"
#include "gfx/panels.h"
#include "scenario/player_profiles.h"
#include "sim/city_warning.h"

#include <cstdlib>
#include <functional>

uint16_t demo_ui_rgb(int r, int g, int b)
{
    auto c = [](int v) { return v < 0 ? 0 : v > 31 ? 31 : v; };
    return static_cast<uint16_t>(c(r) << 10 | c(g) << 5 | c(b));
}

DemoSpriteImage demo_ui_picture(int w, int h, const std::function<uint16_t(int x, int y)> &fn)
{
    std::vector<uint16_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            px[static_cast<size_t>(y) * w + x] = fn(x, y);
    return demo_image_raw(w, h, px);
}

namespace
{

constexpr uint16_t KEY = SPRITE_TRANSPARENT_KEY;

using PixelFn = std::function<uint16_t(int x, int y)>;

uint16_t rgb(int r, int g, int b)
{
    return demo_ui_rgb(r, g, b);
}

DemoSpriteImage picture(int w, int h, const PixelFn &fn)
{
    return demo_ui_picture(w, h, fn);
}

DemoSpriteImage rle_picture(int w, int h, const PixelFn &fn)
{
    std::vector<uint16_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            px[static_cast<size_t>(y) * w + x] = fn(x, y);
    return demo_image_rle(w, h, px);
}

// A grain that differs per variant so repeated tiles show their variant.
int grain(int x, int y, int variant)
{
    return ((x * 7 + y * 13 + variant * 5) % 11 == 0) ? -2 : ((x + y * 3 + variant) % 17 == 0 ? 1 : 0);
}

// A framed 16 x 16 tile of a grid set: frame bands on the sides named by the flags.
uint16_t framed_pixel(int x, int y, bool top, bool bottom, bool left, bool right, int variant, bool sunken,
                      int tint)
{
    const int base_r = sunken ? 24 : 27, base_g = sunken ? 21 : 23, base_b = sunken ? 14 : 14;
    const int g = grain(x, y, variant);
    uint16_t inside = rgb(base_r + g + tint, base_g + g, base_b + g - tint);
    const uint16_t dark = sunken ? rgb(9, 7, 4) : rgb(12, 7, 3);
    const uint16_t light = sunken ? rgb(29, 27, 20) : rgb(22, 14, 6);
    const uint16_t edge = sunken ? rgb(14, 11, 7) : rgb(31, 28, 18);
    const int band = sunken ? 2 : 4;
    if (top && y < band)
        return y == 0 ? dark : (sunken ? dark : light);
    if (left && x < band)
        return x == 0 ? dark : (sunken ? dark : light);
    if (bottom && y >= 16 - band)
        return y == 15 ? dark : (sunken ? light : light);
    if (right && x >= 16 - band)
        return x == 15 ? dark : (sunken ? light : light);
    if ((top && y == band) || (left && x == band))
        return edge;
    return inside;
}

// A (variants + 2)-square grid set as the panel and inset sets are laid out.
std::vector<DemoSpriteImage> grid_set(int variants, bool sunken, int tint)
{
    const int n = variants + 2;
    std::vector<DemoSpriteImage> images;
    for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++) {
            const int variant = r * n + c; // every tile differs, so a test can tell them apart
            images.push_back(picture(16, 16, [=](int x, int y) {
                return framed_pixel(x, y, r == 0, r == n - 1, c == 0, c == n - 1, variant, sunken, tint);
            }));
        }
    return images;
}

// Button border pieces: top-left, top, top-right, right, bottom-right, bottom, bottom-left, left; the
// inside stays transparent.
std::vector<DemoSpriteImage> border_set()
{
    struct Sides {
        bool top, right, bottom, left;
    };
    static const Sides pieces[8] = {
        {true, false, false, true},  {true, false, false, false}, {true, true, false, false},
        {false, true, false, false}, {false, true, true, false},  {false, false, true, false},
        {false, false, true, true},  {false, false, false, true},
    };
    std::vector<DemoSpriteImage> images;
    for (int highlighted = 0; highlighted < 2; highlighted++) {
        const uint16_t outer = highlighted ? rgb(31, 26, 6) : rgb(12, 8, 3);
        const uint16_t inner = highlighted ? rgb(31, 31, 18) : rgb(24, 18, 8);
        for (const Sides &s : pieces)
            images.push_back(picture(16, 16, [=](int x, int y) {
                if ((s.top && y == 0) || (s.bottom && y == 15) || (s.left && x == 0) || (s.right && x == 15))
                    return outer;
                if ((s.top && y == 1) || (s.bottom && y == 14) || (s.left && x == 1) || (s.right && x == 14))
                    return inner;
                return KEY;
            }));
    }
    return images;
}

uint16_t ribbon_colour(int style, int shade_step)
{
    if (style == 0)
        return rgb(24 + shade_step, 6 + shade_step, 5 + shade_step);
    if (style == 1)
        return rgb(6 + shade_step, 10 + shade_step, 24 + shade_step);
    // The lists beside the side panel (style 6): mid-brown wood under their coloured names.
    if (style == 6)
        return rgb(15 + shade_step, 10 + shade_step, 5 + shade_step);
    // The dialog strips (styles 2..5): sand shades.
    return rgb(22 + shade_step + style / 2, 18 + shade_step, 10 + shade_step);
}

// Ribbon set: strips, box pieces and plaques of two styles, then the second strip family.
std::vector<DemoSpriteImage> ribbon_set()
{
    // Two full styles, then the second strip family of the dialog and menu styles 2..6.
    constexpr int STRIP_STYLES = 7;
    std::vector<DemoSpriteImage> images(40 + 3 * STRIP_STYLES);
    auto strip_piece = [](int style, int end, bool second) {
        return rle_picture(16, 20, [=](int x, int y) {
            if ((end == 0 && x < 3 && (y < x || y > 19 - x)) ||
                (end == 2 && x > 12 && (y < 15 - x || y > x + 4)))
                return KEY;
            if (y == 0 || y == 19)
                return rgb(31, 26, 8);
            // The second family's light inner edges stay clear of the text written from row 3 on.
            if (second && (y == 1 || y == 18))
                return rgb(31, 31, 20);
            // The warnings' strip (style 0 of the second family): a light rose, on which their dark words
            // read as well as on the panels.
            if (second && style == 0)
                return rgb(31, 23 + (y < 10 ? 2 : 0), 20 + (y < 10 ? 2 : 0));
            return ribbon_colour(style, (y < 10 ? 2 : 0));
        });
    };
    for (int style = 2; style < STRIP_STYLES; style++)
        for (int end = 0; end < 3; end++)
            images[40 + 3 * style + end] = strip_piece(style, end, true);
    for (int style = 0; style < 2; style++) {
        for (int end = 0; end < 3; end++) {
            images[3 * style + end] = strip_piece(style, end, false);
            images[40 + 3 * style + end] = strip_piece(style, end, true);
        }
        for (int p = 0; p < 9; p++) {
            const int row = p / 3, col = p % 3;
            images[9 * style + 6 + p] = picture(16, 16, [=](int x, int y) {
                if ((row == 0 && y < 2) || (row == 2 && y > 13) || (col == 0 && x < 2) ||
                    (col == 2 && x > 13))
                    return rgb(31, 26, 8);
                return ribbon_colour(style, (x + y) % 5 == 0 ? 3 : 0);
            });
        }
        for (int k = 0; k < 8; k++) {
            const RibbonPlaque &p = ribbon_plaque_table[k < 2 ? 2 * k : k + 2];
            const int w = 32 - 2 * p.dx;
            const int h = 20 - 2 * p.dy > 2 ? 20 - 2 * p.dy : 2;
            images[24 + 8 * style + k] = picture(w, h, [=](int x, int y) {
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                    return rgb(31, 26, 8);
                return ribbon_colour(style, 1);
            });
        }
    }
    return images;
}

// The ornament at both ends of a warning line: a gold lozenge on a transparent ground.
std::vector<DemoSpriteImage> warning_ornament_set()
{
    return {rle_picture(28, 16, [](int x, int y) {
        const int d = std::abs(x - 13) * 16 / 28 + std::abs(y - 7);
        if (d > 7)
            return KEY;
        return d > 5 ? rgb(20, 14, 2) : rgb(31, 27, 10);
    })};
}

// Four states of a square button with a mark: normal, lit, pressed, disabled.
std::vector<DemoSpriteImage> button_states(int size, const std::function<bool(int, int)> &mark)
{
    std::vector<DemoSpriteImage> images;
    for (int state = 0; state < 4; state++)
        images.push_back(picture(size, size, [=](int x, int y) {
            const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            const bool pressed = state == 2;
            if (edge)
                return pressed ? rgb(31, 28, 16) : rgb(8, 5, 2);
            if (mark(x, y))
                return state == 3 ? rgb(14, 14, 14) : state == 1 ? rgb(31, 31, 10) : rgb(4, 16, 4);
            int level = state == 1 ? 29 : state == 2 ? 18 : state == 3 ? 20 : 25;
            return state == 3 ? rgb(level, level, level) : rgb(level, level - 4, level - 12);
        }));
    return images;
}

std::vector<DemoSpriteImage> popup_button_set()
{
    auto check = [](int x, int y) {
        return (y >= 17 && y <= 25 && std::abs((x - 8) - (y - 17)) <= 1 && x < 16) ||
               (x >= 14 && x <= 27 && std::abs((y - 25) + (x - 14)) <= 1);
    };
    auto cross = [](int x, int y) {
        return x > 8 && x < 26 && (std::abs(x - y) <= 1 || std::abs(x + y - 34) <= 1);
    };
    // Scroll arrows of the lists at offsets 8 (up) and 12 (down).
    auto up = [](int x, int y) { return y >= 9 && y <= 24 && std::abs(x - 17) <= (y - 9) / 1.5; };
    auto down = [](int x, int y) { return y >= 9 && y <= 24 && std::abs(x - 17) <= (24 - y) / 1.5; };
    std::vector<DemoSpriteImage> images = button_states(34, check);
    for (const auto &mark : {std::function<bool(int, int)>(cross), std::function<bool(int, int)>(up),
                             std::function<bool(int, int)>(down)})
        for (DemoSpriteImage &image : button_states(34, mark))
            images.push_back(std::move(image));
    return images;
}

bool arrow_up(int x, int y)
{
    return y >= 6 && y <= 17 && std::abs(x - 12) <= (y - 6) / 1.5;
}

bool arrow_down(int x, int y)
{
    return y >= 6 && y <= 17 && std::abs(x - 12) <= (17 - y) / 1.5;
}

bool arrow_left(int x, int y)
{
    return arrow_up(y, x);
}

bool arrow_right(int x, int y)
{
    return arrow_down(y, x);
}

std::vector<DemoSpriteImage> arrow_set()
{
    std::vector<DemoSpriteImage> u = button_states(24, arrow_up);
    std::vector<DemoSpriteImage> d = button_states(24, arrow_down);
    std::vector<DemoSpriteImage> l = button_states(24, arrow_left);
    std::vector<DemoSpriteImage> r = button_states(24, arrow_right);
    std::vector<DemoSpriteImage> images;
    for (DemoSpriteImage *image : {&u[2], &u[0], &d[2], &d[0], &l[0], &r[2], &r[0]})
        images.push_back(std::move(*image));
    return images;
}

// The player list's two arrows as sprite buttons: up in images 0..3, down in 4..7.
std::vector<DemoSpriteImage> player_list_arrow_set()
{
    std::vector<DemoSpriteImage> images = button_states(24, arrow_up);
    for (DemoSpriteImage &image : button_states(24, arrow_down))
        images.push_back(std::move(image));
    return images;
}

// The rotation control: base, lit with zone 0..2, pressed with zone 0..2.
std::vector<DemoSpriteImage> rotate_set()
{
    std::vector<DemoSpriteImage> images;
    for (int i = 0; i < 7; i++) {
        const int zone = i == 0 ? -1 : (i - 1) % 3;
        const bool pressed = i >= 4;
        images.push_back(picture(36, 21, [=](int x, int y) {
            const int z = x < 12 ? 1 : x >= 24 ? 2 : 0;
            if (x == 0 || y == 0 || x == 35 || y == 20 || x == 12 || x == 24)
                return rgb(8, 5, 2);
            if (z == zone)
                return pressed ? rgb(18, 14, 6) : rgb(31, 28, 12);
            return rgb(24, 20, 10);
        }));
    }
    return images;
}

} // namespace

std::vector<DemoSpriteImage> demo_ui_group_images(int32_t group, int32_t variant)
{
    switch (group) {
    case PANEL_GROUP_PANEL:
        return grid_set(10, false, variant % 3);
    case PANEL_GROUP_INSET:
        return grid_set(5, true, variant % 3);
    case PANEL_GROUP_BUTTON_BORDER:
        return border_set();
    case PANEL_GROUP_RIBBONS:
        return ribbon_set();
    case CONFIRM_POPUP_BUTTON_GROUP:
        return popup_button_set();
    case DEMO_ARROW_GROUP:
        return arrow_set();
    case PLAYER_LIST_ARROW_GROUP:
        return player_list_arrow_set();
    case ROTATE_CONTROL_GROUP:
        return rotate_set();
    case CITY_WARNING_ORNAMENT_GROUP:
        return warning_ornament_set();
    default:
        return {};
    }
}
