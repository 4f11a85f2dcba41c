// Demo pictures of the city view drawn from a table of sprite groups: each row names a group, the kind of
// picture and its colour, label and counts; each kind has one painter.
#include "tools/demo_city_pictures.h"

#include "cityview/building_tops.h"
#include "cityview/city_frame.h"
#include "cityview/construction_ghost.h"
#include "figure/figure_crime.h"
#include "figure/figure_explosion.h"
#include "figure/figure_ship.h"
#include "figure/figure_trade.h"
#include "figure/figure_walker_images.h"
#include "figure/legion_soldier.h"
#include "gfx/iso_blit.h"
#include "monument/pyramid_pictures.h"
#include "monument/worker_animations.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "tools/demo_texts_buildings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace
{

constexpr uint16_t KEY = SPRITE_TRANSPARENT_KEY;

uint16_t rgb(int r, int g, int b)
{
    auto c = [](int v) { return v < 0 ? 0 : v > 31 ? 31 : v; };
    return static_cast<uint16_t>(c(r) << 10 | c(g) << 5 | c(b));
}

uint16_t shade(uint16_t p, int delta)
{
    return rgb((p >> 10 & 31) + delta, (p >> 5 & 31) + delta, (p & 31) + delta);
}

// A fixed pseudo-random grain per pixel and variant, so repeated tiles show their variant.
int grain(int x, int y, int variant)
{
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(variant) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % 7) - 3;
}

// ---- a 3 x 5 label font --------------------------------------------------------------------------------

const char *glyph_rows(char c)
{
    // clang-format off
    switch (c) {
    case '0': return "111101101101111"; case '1': return "010110010010111"; case '2': return "111001111100111";
    case '3': return "111001111001111"; case '4': return "101101111001001"; case '5': return "111100111001111";
    case '6': return "111100111101111"; case '7': return "111001010010010"; case '8': return "111101111101111";
    case '9': return "111101111001111"; case 'A': return "010101111101101"; case 'B': return "110101110101110";
    case 'C': return "011100100100011"; case 'D': return "110101101101110"; case 'E': return "111100110100111";
    case 'F': return "111100110100100"; case 'G': return "011100101101011"; case 'H': return "101101111101101";
    case 'I': return "111010010010111"; case 'J': return "001001001101010"; case 'K': return "101110100110101";
    case 'L': return "100100100100111"; case 'M': return "101111111101101"; case 'N': return "110101101101101";
    case 'O': return "010101101101010"; case 'P': return "110101110100100"; case 'Q': return "010101101110011";
    case 'R': return "110101110110101"; case 'S': return "011100010001110"; case 'T': return "111010010010010";
    case 'U': return "101101101101111"; case 'V': return "101101101101010"; case 'W': return "101101111111101";
    case 'X': return "101101010101101"; case 'Y': return "101101010010010"; case 'Z': return "111001010100111";
    case '-': return "000000111000000"; case '+': return "000010111010000";
    default: return "000000000000000";
    }
    // clang-format on
}

struct Canvas {
    int32_t w;
    int32_t h;
    std::vector<uint16_t> px;
    std::vector<uint8_t> raised; // 1 where the pixel stands above the ground (the top part of a tile)

    Canvas(int32_t width, int32_t height)
        : w(width), h(height), px(static_cast<size_t>(width) * height, KEY),
          raised(static_cast<size_t>(width) * height, 0)
    {
    }
    void set(int32_t x, int32_t y, uint16_t c, bool up = false)
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        px[static_cast<size_t>(y) * w + x] = c;
        raised[static_cast<size_t>(y) * w + x] = up ? 1 : 0;
    }
    void disc(double cx, double cy, double r, uint16_t c, bool up)
    {
        for (int32_t y = static_cast<int32_t>(cy - r) - 1; y <= cy + r + 1; y++)
            for (int32_t x = static_cast<int32_t>(cx - r) - 1; x <= cx + r + 1; x++)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r)
                    set(x, y, shade(c, (x + 0.5 - cx) < 0 && (y + 0.5 - cy) < 0 ? 3 : 0), up);
    }
    static int32_t text_width(const std::string &s)
    {
        return s.empty() ? 0 : 4 * static_cast<int32_t>(s.size()) - 1;
    }
    // Letters 3 x 5 with a dark outline so that they read on any colour.
    void text(int32_t x, int32_t y, const std::string &s, uint16_t c, bool up)
    {
        for (int pass = 0; pass < 2; pass++)
            for (size_t i = 0; i < s.size(); i++) {
                const char *rows = glyph_rows(s[i]);
                for (int gy = 0; gy < 5; gy++)
                    for (int gx = 0; gx < 3; gx++) {
                        if (rows[gy * 3 + gx] != '1')
                            continue;
                        const int32_t px0 = x + 4 * static_cast<int32_t>(i) + gx, py0 = y + gy;
                        if (pass == 0) {
                            for (int oy = -1; oy <= 1; oy++)
                                for (int ox = -1; ox <= 1; ox++)
                                    set(px0 + ox, py0 + oy, rgb(2, 2, 2), up);
                        } else {
                            set(px0, py0, c, up);
                        }
                    }
            }
    }
    void text_centred(double cx, double cy, const std::string &s, uint16_t c, bool up)
    {
        text(static_cast<int32_t>(std::lround(cx - text_width(s) / 2.0)),
             static_cast<int32_t>(std::lround(cy - 2.5)), s, c, up);
    }
};

// ---- isometric images ----------------------------------------------------------------------------------

// An isometric image from a canvas of width 60n - 2 whose bottom 30n rows hold the footprint: the base is
// the n x n diamonds in the order the footprint blitter draws them (transparent pixels there become
// fill); the raised pixels above the footprint's middle row become the top part.
DemoSpriteImage iso_from_canvas(const Canvas &c, int32_t n, uint16_t fill)
{
    DemoSpriteImage image;
    image.record.type = IMAGE_TYPE_ISO;
    image.record.width = static_cast<int16_t>(c.w);
    image.record.height = static_cast<int16_t>(c.h);
    std::vector<uint16_t> diamonds;
    const int32_t footprint_top = c.h - 30 * n;
    for (int32_t r = 0; r <= 2 * n - 2; r++) {
        const int32_t m = std::min(r, 2 * n - 2 - r) + 1;
        for (int32_t i = 0; i < m; i++) {
            const int32_t ox = 30 * (n - m) + 60 * i, oy = footprint_top + 15 * r;
            for (int32_t row = 0; row < ISO_TILE_HEIGHT; row++)
                for (int32_t k = 0; k < iso_row_pixels(row); k++) {
                    const int32_t x = ox + iso_row_first_column(row) + k, y = oy + row;
                    uint16_t p = c.px[static_cast<size_t>(y) * c.w + x];
                    diamonds.push_back(p == KEY ? fill : p);
                }
        }
    }
    image.data = demo_pixel_bytes(diamonds);
    const int32_t top_rows = c.h - (15 * n + 1);
    bool any_raised = false;
    for (int32_t y = 0; y < top_rows; y++)
        for (int32_t x = 0; x < c.w; x++)
            any_raised = any_raised || c.raised[static_cast<size_t>(y) * c.w + x];
    if (top_rows <= 0 || !any_raised)
        return image;
    std::vector<uint16_t> top(static_cast<size_t>(c.w) * top_rows, KEY);
    for (int32_t y = 0; y < top_rows; y++)
        for (int32_t x = 0; x < c.w; x++)
            if (c.raised[static_cast<size_t>(y) * c.w + x])
                top[static_cast<size_t>(y) * c.w + x] = c.px[static_cast<size_t>(y) * c.w + x];
    image.record.has_top = 1;
    image.record.base_length = static_cast<int32_t>(image.data.size());
    std::vector<uint8_t> rle = demo_rle_encode(top, c.w, top_rows);
    image.data.insert(image.data.end(), rle.begin(), rle.end());
    return image;
}

// Whether canvas pixel (x, y) lies in the footprint diamond of an n x n canvas standing rise pixels high,
// shrunk by inset pixels; dx is the pixel's horizontal distance from the middle in half widths.
bool in_footprint(const Canvas &c, int32_t n, int32_t rise, double inset, int32_t x, int32_t y, double *dx)
{
    const double hw = c.w / 2.0 - inset * 2, hh = 15.0 * n - inset;
    const double cx = c.w / 2.0, cy = c.h - 15.0 * n - rise;
    *dx = std::fabs(x + 0.5 - cx) / hw;
    return *dx <= 1.0 && std::fabs(y + 0.5 - cy) <= hh * (1.0 - *dx);
}

using TilePainter = uint16_t (*)(int32_t x, int32_t y, int32_t variant);

// One ground tile painted pixel by pixel.
DemoSpriteImage ground_tile(TilePainter paint, int32_t variant)
{
    Canvas c(58, 30);
    for (int32_t y = 0; y < 30; y++)
        for (int32_t x = 0; x < 58; x++)
            c.set(x, y, paint(x, y, variant));
    return iso_from_canvas(c, 1, paint(29, 15, variant));
}

uint16_t paint_sand(int32_t x, int32_t y, int32_t v)
{
    return shade(rgb(26, 22, 14), grain(x, y, v) / 2 + (v % 3) - 1);
}

uint16_t paint_sand_variant(int32_t x, int32_t y, int32_t v)
{
    return shade(rgb(25, 21, 15), grain(x, y, v + 40) / 2);
}

uint16_t paint_edge(int32_t x, int32_t y, int32_t)
{
    return ((x + y) & 7) == 0 ? rgb(4, 4, 6) : rgb(1, 1, 2);
}

uint16_t paint_meadow(int32_t x, int32_t y, int32_t v)
{
    return shade(grain(x, y, v) > 1 ? rgb(17, 23, 8) : rgb(13, 20, 6), v % 3 - 1);
}

uint16_t paint_groundwater(int32_t x, int32_t y, int32_t v)
{
    return shade(rgb(20, 22, 11), grain(x, y, v) / 2);
}

uint16_t paint_floodplain(int32_t x, int32_t y, int32_t v)
{
    const bool furrow = ((y + x / 2 + v) % 5) == 0;
    return shade(furrow ? rgb(12, 14, 6) : rgb(17, 15, 8), grain(x, y, v) / 3);
}

uint16_t paint_water(int32_t x, int32_t y, int32_t frame)
{
    const bool crest = ((x + 2 * y + 4 * frame) % 14) < 2;
    return crest ? rgb(14, 20, 29) : shade(rgb(4, 10, 23), grain(x, y, 0) / 3);
}

uint16_t paint_open_water(int32_t x, int32_t y, int32_t frame)
{
    const bool crest = ((2 * x + y + 5 * frame) % 18) < 2;
    return crest ? rgb(10, 15, 26) : rgb(2, 6, 17);
}

uint16_t paint_dunes(int32_t x, int32_t y, int32_t v)
{
    const bool ridge = ((y * 3 + static_cast<int>(4 * std::sin((x + v * 5) / 5.0))) % 9) == 0;
    return ridge ? rgb(24, 19, 10) : shade(rgb(30, 26, 17), grain(x, y, v) / 3);
}

uint16_t paint_rubble(int32_t x, int32_t y, int32_t v)
{
    return grain(x, y, v) > 1 ? rgb(9, 8, 8) : shade(rgb(22, 19, 13), grain(x, y, v + 9) / 2);
}

// A burning ruin: rubble under tongues of flame; the nine pictures of each of the four ruins (k / 9) move
// their flames up by k % 9.
uint16_t paint_ruin(int32_t x, int32_t y, int32_t k)
{
    const int32_t frame = k % 9;
    const int32_t heat = (x * 7 + (y + frame) * 13 + (x / 5) * 3) % 10;
    if (heat < 2)
        return rgb(31, 28, 6); // yellow core
    if (heat < 5)
        return rgb(31, 14 + frame, 2); // orange
    if (heat < 6)
        return rgb(24, 4, 2); // embers
    return paint_rubble(x, y, k / 9);
}

// Packed earth over the whole tile, so that road tiles join whatever way the road runs.
uint16_t paint_road(int32_t x, int32_t y, int32_t v)
{
    const bool rut = ((x + 2 * y + v) % 11) == 0 || ((x - 2 * y + 66 + v) % 13) == 0;
    return rut ? rgb(13, 10, 7) : shade(rgb(19, 15, 10), grain(x, y, v) / 3);
}

uint16_t paint_paved(int32_t x, int32_t y, int32_t v)
{
    return ((x + 2 * y) % 10 == 0 || (x - 2 * y + 60) % 10 == 0) ? rgb(12, 12, 13)
                                                                 : shade(rgb(20, 20, 21), grain(x, y, v) / 3);
}

// A canal fills the tile: water (or a dry bed) within a rim of earth.
bool canal_rim(int32_t x, int32_t y)
{
    const int32_t row_first = y < 15 ? 28 - 2 * y : 2 * (y - 15);
    const int32_t row_last = 57 - row_first;
    return x < row_first + 6 || x > row_last - 6 || y < 3 || y > 26;
}

uint16_t paint_canal_wet(int32_t x, int32_t y, int32_t v)
{
    return canal_rim(x, y) ? shade(rgb(17, 13, 8), grain(x, y, v) / 3) : paint_water(x, y, 0);
}

uint16_t paint_canal_dry(int32_t x, int32_t y, int32_t v)
{
    return canal_rim(x, y) ? shade(rgb(17, 13, 8), grain(x, y, v) / 3)
                           : shade(rgb(12, 9, 6), grain(x, y, v) / 3);
}

// Distance in rows into a one-tile picture from one of its four edges: 0 the upper left, 1 the upper
// right, 2 the lower right, 3 the lower left.
int32_t rows_from_edge(int32_t side, int32_t x, int32_t y)
{
    switch (side & 3) {
    case 0:
        return y - (14 - x / 2);
    case 1:
        return y - (x / 2 - 14);
    case 2:
        return 29 - (x - 29) / 2 - y;
    default:
        return 29 - (29 - x) / 2 - y;
    }
}

// Water with a sand fringe on one side (by variant), so a shore reads as one.
DemoSpriteImage shore_tile(int32_t variant, int32_t frame)
{
    Canvas c(58, 30);
    const int32_t side = variant % 4, depth = 6 + 4 * ((variant / 4) % 3);
    for (int32_t y = 0; y < 30; y++)
        for (int32_t x = 0; x < 58; x++) {
            const bool sand = rows_from_edge(side, x, y) < depth;
            c.set(x, y, sand ? paint_sand(x, y, variant) : paint_water(x, y, frame));
        }
    return iso_from_canvas(c, 1, paint_water(29, 15, frame));
}

uint16_t blend(uint16_t a, uint16_t b, int32_t step, int32_t steps)
{
    auto mix = [&](int32_t shift) {
        const int32_t ca = a >> shift & 31, cb = b >> shift & 31;
        return ca + (cb - ca) * step / steps;
    };
    return rgb(mix(10), mix(5), mix(0));
}

// The flood plain's group: the plain itself (0..47), the flood bank around it (48..59), the shallows
// where the river meets the bank (60..83), roads across the bank (84..87). The bank is the grass of the
// groundwater land ending in a steep dark scarp where it meets the plain. The four straight pieces a road
// may cross (48, 50, 52, 54, facing the plain with one side) have a ramp cut through their scarp, a pale
// track down to the plain, and the roads laid over them (84..87) run down that ramp. Sides are those of
// the picture: the plain lies at the upper right of 48, the lower right of 50, the lower left of 52 and
// the upper left of 54; the corners pair two sides.
constexpr int32_t BANK_FIRST = 48, BANK_SHALLOWS = 60, BANK_ROADS = 84, BANK_END = 88;
constexpr int32_t RAMP_HALF_WIDTH = 7;

// A scarp r rows from the plain: the plain at its foot, the dark face, a light lip, then grass.
uint16_t paint_scarp(int32_t x, int32_t y, int32_t v, int32_t r)
{
    if (r < 2)
        return paint_floodplain(x, y, v);
    if (r < 10)
        return shade(x % 3 == 0 ? rgb(4, 3, 1) : rgb(9, 6, 3), grain(x, y, v) / 3 + (r - 2) / 3);
    if (r < 12)
        return shade(rgb(25, 25, 13), grain(x, y, v) / 3);
    return paint_groundwater(x, y, v);
}

// A ramp down to the plain r rows away, q rows from its middle line: a pale track between darker rims,
// turning into the plain's soil at its foot.
uint16_t paint_ramp(int32_t x, int32_t y, int32_t v, int32_t r, int32_t q)
{
    constexpr int32_t LENGTH = 6;
    const uint16_t track = q >= RAMP_HALF_WIDTH - 2 ? rgb(17, 14, 8) : rgb(26, 22, 14);
    const uint16_t c = r >= LENGTH ? track : blend(paint_floodplain(x, y, v), track, std::max(r, 0), LENGTH);
    return shade(c, grain(x, y, v) / 3);
}

// Rows across the line through the picture's centre that runs from the side facing the plain to the
// opposite side.
int32_t rows_across_crossing(int32_t side, int32_t x, int32_t y)
{
    return (side & 1) ? std::abs(2 * (y - 15) + (x - 29)) / 2 : std::abs(2 * (y - 15) - (x - 29)) / 2;
}

uint16_t paint_flood_group(int32_t x, int32_t y, int32_t k)
{
    if (k < BANK_FIRST || k >= BANK_END)
        return paint_floodplain(x, y, k);
    if (k >= BANK_ROADS) {
        // The straight piece 48 + 2 (k - 84) with a road down its ramp.
        const int32_t side = (1 + (k - BANK_ROADS)) & 3;
        const int32_t r = rows_from_edge(side, x, y);
        return rows_across_crossing(side, x, y) < RAMP_HALF_WIDTH + 2 ? paint_road(x, y, k)
                                                                      : paint_scarp(x, y, k, r);
    }
    if (k >= BANK_SHALLOWS) {
        // Shallow water muddied on the side of the bank it meets: 60..65 the lower left, then by sixes
        // the upper left, the upper right and the lower right.
        const int32_t side = 3 + (k - BANK_SHALLOWS) / 6;
        return rows_from_edge(side, x, y) < 5 ? paint_floodplain(x, y, k) : shade(paint_water(x, y, 0), 3);
    }
    const int32_t o = k - BANK_FIRST;
    if (o < 8 && o % 2 == 0) {
        const int32_t side = 1 + o / 2;
        const int32_t r = rows_from_edge(side, x, y);
        const int32_t q = rows_across_crossing(side, x, y);
        return q < RAMP_HALF_WIDTH ? paint_ramp(x, y, k, r, q) : paint_scarp(x, y, k, r);
    }
    if (o < 8) {
        // Plain on two neighbouring sides: 49 upper and lower right, 51 lower right and left, 53 lower and
        // upper left, 55 upper left and right.
        const int32_t first = 1 + (o - 1) / 2;
        return paint_scarp(x, y, k, std::min(rows_from_edge(first, x, y), rows_from_edge(first + 1, x, y)));
    }
    // Plain beyond one corner only: 56 the right, 57 the bottom, 58 the left, 59 the top corner.
    const int32_t first = 1 + (o - 8);
    return paint_scarp(x, y, k, (rows_from_edge(first, x, y) + rows_from_edge(first + 1, x, y)) / 2);
}

// A one-tile picture with something standing on it: trees, reeds, rocks.
// Rock with gold in it is the rock's own picture with a yellow vein across each stone, so that a player
// sees where a gold mine goes.
enum class Growth { Trees, Reeds, Rocks, GoldRocks };

DemoSpriteImage standing_tile(Growth kind, int32_t variant, int32_t tiles = 1)
{
    const int32_t rise = kind == Growth::Trees ? 34 : kind == Growth::Reeds ? 14 : 12 * tiles;
    Canvas c(60 * tiles - 2, 30 * tiles + rise);
    const double cx = c.w / 2.0, cy = c.h - 15.0 * tiles;
    for (int32_t y = c.h - 30 * tiles; y < c.h; y++)
        for (int32_t x = 0; x < c.w; x++) {
            uint16_t ground = kind == Growth::Trees   ? paint_meadow(x, y, variant)
                              : kind == Growth::Reeds ? shade(rgb(8, 16, 14), grain(x, y, variant) / 2)
                                                      : shade(rgb(18, 17, 15), grain(x, y, variant) / 2);
            c.set(x, y, ground);
        }
    const int32_t count = kind == Growth::Trees ? 2 + variant % 3 : kind == Growth::Reeds ? 9 : 2 + tiles;
    for (int32_t i = 0; i < count; i++) {
        const double px = cx + (grain(i, 1, variant) * 5.0) * tiles + (i - count / 2.0) * 5 * tiles;
        const double py = cy + grain(i, 2, variant) * 1.5 * tiles;
        if (kind == Growth::Trees) {
            for (int32_t t = 0; t < 10; t++)
                c.set(static_cast<int32_t>(px), static_cast<int32_t>(py) - t, rgb(12, 8, 4), true);
            c.disc(px, py - 16 - (i % 2) * 4, 8 + (variant % 2),
                   shade(rgb(5, 15, 5), grain(i, 3, variant) / 2), true);
        } else if (kind == Growth::Reeds) {
            for (int32_t t = 0; t < 10 + (i % 4); t++)
                c.set(static_cast<int32_t>(px) + (t > 8 ? 1 : 0), static_cast<int32_t>(py) - t,
                      t > 8 ? rgb(24, 22, 10) : rgb(9, 20, 6), true);
        } else {
            const double r = 6.0 * tiles;
            c.disc(px, py - 5 * tiles, r, shade(rgb(15, 14, 13), grain(i, 4, variant) / 2), true);
            if (kind == Growth::GoldRocks)
                for (int32_t dx = static_cast<int32_t>(-r) + 1; dx < r - 1; dx++)
                    for (int32_t w = -tiles; w <= tiles; w++)
                        c.set(static_cast<int32_t>(px) + dx,
                              static_cast<int32_t>(py - 5 * tiles + dx / 3) + w, rgb(31, 26, 4), true);
        }
    }
    return iso_from_canvas(c, tiles, rgb(12, 12, 12));
}

// A flat square of a ground kind, n x n tiles in one picture (rock and dune fields, gardens).
DemoSpriteImage ground_square(TilePainter paint, int32_t n, int32_t variant)
{
    Canvas c(60 * n - 2, 30 * n);
    for (int32_t y = 0; y < c.h; y++)
        for (int32_t x = 0; x < c.w; x++)
            c.set(x, y, paint(x, y, variant));
    return iso_from_canvas(c, n, paint(0, 0, variant));
}

uint16_t paint_garden(int32_t x, int32_t y, int32_t v)
{
    if (grain(x, y, v) == 3)
        return rgb(29, 10, 14); // flowers
    return shade(rgb(8, 22, 8), grain(x, y, v + 5) / 2);
}

// ---- buildings -----------------------------------------------------------------------------------------

enum class Family {
    House,
    Farm,
    Industry,
    Workshop,
    Storage,
    Religion,
    Entertainment,
    Health,
    Education,
    Safety,
    Military,
    Water,
    Government,
    Monument,
    Decoration,
    Native,
};

struct FamilyLook {
    uint16_t colour;
    int32_t wall; // pixels of wall per tile of footprint
};

FamilyLook family_look(Family f)
{
    switch (f) {
    case Family::House:
        return {rgb(26, 19, 12), 10};
    case Family::Farm:
        return {rgb(20, 26, 8), 4};
    case Family::Industry:
        return {rgb(22, 13, 6), 10};
    case Family::Workshop:
        return {rgb(29, 16, 4), 12};
    case Family::Storage:
        return {rgb(29, 26, 6), 12};
    case Family::Religion:
        return {rgb(19, 10, 27), 16};
    case Family::Entertainment:
        return {rgb(30, 9, 20), 12};
    case Family::Health:
        return {rgb(27, 29, 30), 12};
    case Family::Education:
        return {rgb(8, 14, 30), 12};
    case Family::Safety:
        return {rgb(29, 7, 5), 14};
    case Family::Military:
        return {rgb(15, 9, 8), 14};
    case Family::Water:
        return {rgb(6, 24, 27), 10};
    case Family::Government:
        return {rgb(28, 22, 4), 18};
    case Family::Monument:
        return {rgb(24, 23, 20), 20};
    case Family::Decoration:
        return {rgb(12, 26, 14), 6};
    default:
        return {rgb(20, 16, 10), 8};
    }
}

Family family_of(int32_t type)
{
    if (building_type_is_house(type))
        return Family::House;
    if (building_type_is_farm(type) || type == 194 || type == 195 || type == 199 || type == 93)
        return Family::Farm;
    switch (type) {
    case 106:
    case 107:
    case 108:
    case 109:
    case 115:
    case 161:
    case 162:
    case 216:
    case 217:
    case 221:
        return Family::Industry;
    case 110:
    case 111:
    case 112:
    case 113:
    case 114:
    case 177:
    case 178:
    case 179:
    case 203:
    case 204:
    case 205:
        return Family::Workshop;
    case 70:
    case 71:
    case 72:
    case 73:
    case 190:
    case 191:
    case 193:
        return Family::Storage;
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
        return Family::Entertainment;
    case 46:
    case 47:
    case 48:
    case 49:
        return Family::Health;
    case 51:
    case 53:
    case 80:
        return Family::Education;
    case 55:
    case 81:
    case 167:
        return Family::Safety;
    case 7:
    case 74:
    case 75:
    case 76:
    case 90:
    case 92:
    case 136:
    case 180:
    case 181:
    case 182:
    case 192:
        return Family::Water;
    case 77:
    case 78:
    case 79:
    case 84:
    case 85:
    case 86:
    case 187:
    case 188:
    case 189:
        return Family::Government;
    case 88:
    case 89:
        return Family::Native;
    case 183:
    case 207:
    case 208:
    case 210:
    case 213:
    case 218:
    case 219:
    case 220:
    case 222:
        return Family::Monument;
    case 38:
    case 39:
    case 41:
    case 42:
    case 43:
    case 184:
    case 206:
        return Family::Decoration;
    default:
        break;
    }
    if ((type >= 60 && type <= 69) || (type >= 140 && type <= 160) || type == 211 || type == 212)
        return Family::Religion;
    if ((type >= 40 && type <= 45) || (type >= 54 && type <= 59) || (type >= 94 && type <= 95) ||
        (type >= 170 && type <= 173) || type == 185 || type == 186 || type == 200 || type == 201 ||
        type == 202)
        return Family::Military;
    return Family::Native;
}

// The label of a type: up to six letters of the first word of the name the game shows for it ("STORAG"
// for the storage yard), so that it matches the building's page; a type the game names nowhere takes its
// system name's.
std::string type_label(int32_t type)
{
    std::string name = demo_building_name(type);
    if (name.empty()) {
        name = building_type_name(type);
        if (name.rfind("BUILD_", 0) == 0)
            name = name.substr(6);
    }
    std::string letters;
    for (char ch : name) {
        if (ch == ' ' && !letters.empty())
            break;
        if (std::isalnum(static_cast<unsigned char>(ch)) && letters.size() < 6)
            letters += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return letters;
}

// A box standing on its footprint: a plot around it, walls and a flat roof with the label on it; side
// 0..3 marks one edge of the roof (the side a shore building faces); frames > 0 makes the picture the
// first of an animation (the frames follow it in the group).
DemoSpriteImage building_picture(int32_t n, Family family, const std::string &label,
                                 const std::string &number, int32_t side, uint16_t tint = 0)
{
    const FamilyLook look = family_look(family);
    const uint16_t colour = tint ? tint : look.colour;
    // The walls stop low enough that the row of tiles behind the footprint still shows above the roof: a
    // road touching the back sides stays in sight, and one a tile further off shows ground between.
    const int32_t rise = std::min(look.wall * n / 2 + 8, DEMO_BUILDING_RISE_MAX);
    Canvas c(60 * n - 2, 30 * n + rise);
    const double cx = c.w / 2.0;
    const double base_cy = c.h - 15.0 * n;
    const double hw = c.w / 2.0 - 5.0 * n, hh = 15.0 * n - 2.5 * n;
    for (int32_t y = 0; y < c.h; y++)
        for (int32_t x = 0; x < c.w; x++) {
            double dx;
            if (in_footprint(c, n, 0, 0, x, y, &dx))
                c.set(x, y, shade(rgb(21, 18, 12), grain(x, y, n) / 2));
            const double ddx = std::fabs(x + 0.5 - cx) / hw;
            if (ddx > 1.0)
                continue;
            const double extent = hh * (1.0 - ddx);
            const double roof_cy = base_cy - rise;
            if (std::fabs(y + 0.5 - roof_cy) <= extent) {
                uint16_t roof = shade(colour, 4 - static_cast<int>(3 * ddx));
                // The marked side of the roof: a dark band along that edge.
                const double along_y = (y + 0.5 - roof_cy) / hh, along_x = (x + 0.5 - cx) / hw;
                const bool band = side >= 0 && ((side == 0 && along_y < -0.35 && along_x > 0) ||
                                                (side == 1 && along_y > 0.35 && along_x > 0) ||
                                                (side == 2 && along_y > 0.35 && along_x < 0) ||
                                                (side == 3 && along_y < -0.35 && along_x < 0));
                c.set(x, y, band ? rgb(3, 6, 20) : roof, true);
            } else if (y + 0.5 > roof_cy && y + 0.5 <= base_cy + extent) {
                c.set(x, y, shade(colour, x + 0.5 < cx ? -2 : -9), true);
            }
        }
    const double roof_cy = base_cy - rise;
    if (n == 1) {
        c.text_centred(cx, roof_cy - 3, label.substr(0, 4), rgb(31, 31, 31), true);
        c.text_centred(cx, roof_cy + 4, number, rgb(31, 31, 20), true);
    } else {
        c.text_centred(cx, roof_cy - 4, label, rgb(31, 31, 31), true);
        c.text_centred(cx, roof_cy + 4, number, rgb(31, 31, 20), true);
    }
    DemoSpriteImage image = iso_from_canvas(c, n, rgb(21, 18, 12));
    // The generic animation stands on the roof: the frame is drawn at the picture's top-left plus these.
    image.record.offset_x = static_cast<int16_t>(c.w / 2 - 6);
    image.record.offset_y = static_cast<int16_t>(roof_cy - hh * 0.6 - 6);
    return image;
}

// Farmland: furrows of a crop over the whole footprint, with the label.
DemoSpriteImage farm_picture(int32_t n, uint16_t crop, const std::string &label)
{
    Canvas c(60 * n - 2, 30 * n);
    for (int32_t y = 0; y < c.h; y++)
        for (int32_t x = 0; x < c.w; x++) {
            const bool row = ((x + 2 * y) / 6) % 2 == 0;
            c.set(x, y, row ? shade(crop, grain(x, y, 1) / 2) : rgb(16, 12, 7));
        }
    c.text_centred(c.w / 2.0, c.h / 2.0, label, rgb(31, 31, 31), false);
    return iso_from_canvas(c, n, rgb(16, 12, 7));
}

// ---- small sprites: animation frames, piles, marks ------------------------------------------------------

// A turning wheel: frame k of frames, its spoke pointing k eighths round.
DemoSpriteImage wheel_frame(int32_t size, uint16_t colour, int32_t k, int32_t frames)
{
    Canvas c(size, size);
    const double r = size / 2.0 - 1;
    c.disc(size / 2.0, size / 2.0, r, colour, false);
    c.disc(size / 2.0, size / 2.0, r - 2, shade(colour, -8), false);
    const double angle = 2 * 3.14159265 * k / std::max(frames, 1);
    for (int32_t t = 0; t < r; t++)
        c.set(static_cast<int32_t>(size / 2.0 + std::sin(angle) * t),
              static_cast<int32_t>(size / 2.0 - std::cos(angle) * t), rgb(31, 31, 31));
    DemoSpriteImage image = demo_image_rle(c.w, c.h, c.px);
    return image;
}

std::vector<DemoSpriteImage> wheel_frames(int32_t count, int32_t size, uint16_t colour)
{
    std::vector<DemoSpriteImage> images;
    for (int32_t k = 0; k < count; k++)
        images.push_back(wheel_frame(size, colour, k, count));
    return images;
}

// A small boat seen from above, bobbing: frame k lifts it a little.
DemoSpriteImage boat_frame(uint16_t colour, int32_t k)
{
    Canvas c(30, 20);
    const int32_t lift = (k % 4 == 1 || k % 4 == 2) ? 1 : 0;
    for (int32_t y = 0; y < 8; y++)
        for (int32_t x = 2 + y; x < 28 - y; x++)
            c.set(x, 10 + y - lift, shade(colour, -y));
    for (int32_t y = 0; y < 10; y++)
        c.set(15, y + 1 - lift, rgb(20, 14, 8));
    for (int32_t y = 1; y < 8; y++)
        for (int32_t x = 16; x < 16 + y; x++)
            c.set(x, y - lift, rgb(30, 30, 28));
    return demo_image_rle(c.w, c.h, c.px);
}

// A heap of goods: bigger for higher k.
DemoSpriteImage pile_picture(uint16_t colour, int32_t k, const std::string &label)
{
    Canvas c(26, 18);
    const double r = 4.0 + 1.5 * k;
    for (int32_t y = 0; y < c.h; y++)
        for (int32_t x = 0; x < c.w; x++) {
            const double dx = (x + 0.5 - 13) / (r * 1.4), dy = (y + 0.5 - 17) / r;
            if (dx * dx + dy * dy <= 1.0 && y < 17)
                c.set(x, y, shade(colour, static_cast<int>(-4 * dx) + grain(x, y, k) / 2));
        }
    if (!label.empty())
        c.text_centred(13, 13, label, rgb(31, 31, 31), false);
    return demo_image_rle(c.w, c.h, c.px);
}

DemoSpriteImage mark_picture(int32_t w, int32_t h, uint16_t colour, const std::string &label)
{
    Canvas c(w, h);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++)
            c.set(x, y, (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? rgb(2, 2, 2) : colour);
    c.text_centred(w / 2.0, h / 2.0, label, rgb(31, 31, 31), false);
    return demo_image_rle(w, h, c.px);
}

// The ghost's diamond: a plain (not isometric) picture, so that it can mask the back buffer under it.
DemoSpriteImage ghost_mask_picture()
{
    Canvas c(58, 30);
    for (int32_t row = 0; row < 30; row++)
        for (int32_t k = 0; k < iso_row_pixels(row); k++)
            c.set(iso_row_first_column(row) + k, row, rgb(31, 31, 31));
    return demo_image_rle(58, 30, c.px);
}

// A standard's flag (k = legion) or a map flag marker.
DemoSpriteImage flag_picture(uint16_t colour, const std::string &label)
{
    Canvas c(20, 26);
    for (int32_t y = 0; y < 26; y++)
        c.set(2, y, rgb(14, 10, 6));
    for (int32_t y = 1; y < 13; y++)
        for (int32_t x = 3; x < 19; x++)
            c.set(x, y, colour);
    c.text(5, 4, label, rgb(31, 31, 31), false);
    DemoSpriteImage image = demo_image_rle(20, 26, c.px);
    image.record.offset_x = 2;
    image.record.offset_y = 25;
    return image;
}

// A bridge piece: a deck of planks over the whole tile, raised on its piers, with its number.
DemoSpriteImage bridge_piece(int32_t k)
{
    Canvas c(58, 44);
    for (int32_t y = 0; y < 30; y++)
        for (int32_t x = 0; x < 58; x++) {
            const int32_t first = y < 15 ? 28 - 2 * y : 2 * (y - 15);
            if (x < first || x > 57 - first)
                continue;
            const bool edge = x < first + 3 || x > 54 - first;
            c.set(x, y + 6, edge ? rgb(12, 8, 4) : (((x + 2 * y) / 3) % 2 ? rgb(22, 15, 8) : rgb(19, 12, 6)));
        }
    for (int32_t y = 21; y < 44; y++) {
        c.set(28, y, rgb(10, 7, 4));
        c.set(29, y, rgb(10, 7, 4));
    }
    c.text_centred(29, 21, std::to_string(k), rgb(31, 31, 31), false);
    return demo_image_rle(58, 44, c.px);
}

// ---- figures -------------------------------------------------------------------------------------------

// A walker 24 x 40 facing direction (0 = up the screen, clockwise in eighths), its legs swinging by frame;
// a yellow arm points where it goes and the label sits on its body.
DemoSpriteImage walker_picture(uint16_t colour, const std::string &label, int32_t direction, int32_t frame)
{
    const int32_t w = 24, h = 40;
    Canvas c(w, h);
    for (int32_t y = 0; y < 9; y++)
        for (int32_t x = 7; x < 17; x++)
            if ((x - 11.5) * (x - 11.5) + (y - 4.5) * (y - 4.5) <= 20)
                c.set(x, y, rgb(24, 18, 12));
    for (int32_t y = 9; y < 29; y++)
        for (int32_t x = 5; x < 19; x++)
            c.set(x, y, shade(colour, x < 12 ? 3 : -3));
    const int32_t swing = (frame % 4 == 1) ? 3 : (frame % 4 == 3) ? -3 : 0;
    for (int32_t y = 29; y < 40; y++) {
        const int32_t step = (y - 29) * swing / 10;
        for (int32_t x = 7 + step; x < 11 + step; x++)
            c.set(x, y, rgb(18, 12, 7));
        for (int32_t x = 13 - step; x < 17 - step; x++)
            c.set(x, y, rgb(18, 12, 7));
    }
    const double angle = direction * 3.14159265 / 4;
    for (int32_t t = 0; t < 12; t++)
        c.set(12 + static_cast<int32_t>(std::lround(std::sin(angle) * t)),
              16 - static_cast<int32_t>(std::lround(std::cos(angle) * t)), rgb(31, 31, 0));
    c.text_centred(12, 22, label.substr(0, 5), rgb(31, 31, 31), false);
    DemoSpriteImage image = demo_image_rle(w, h, c.px);
    image.record.offset_x = 12;
    image.record.offset_y = 36;
    return image;
}

std::vector<DemoSpriteImage> walker_images(uint16_t colour, const std::string &label, int32_t frames)
{
    std::vector<DemoSpriteImage> images;
    for (int32_t f = 0; f < frames; f++)
        for (int32_t d = 0; d < 8; d++)
            images.push_back(walker_picture(colour, label, d, f));
    return images;
}

// A fallen walker: eight frames of it sinking to the ground.
std::vector<DemoSpriteImage> corpse_images(uint16_t colour)
{
    std::vector<DemoSpriteImage> images;
    for (int32_t k = 0; k < 8; k++) {
        Canvas c(32, 16);
        for (int32_t y = 8 - k; y < 16; y++)
            for (int32_t x = 2; x < 30; x++)
                if (std::abs(y - 12) * 4 + std::abs(x - 16) < 24)
                    c.set(x, y, shade(colour, -k));
        DemoSpriteImage image = demo_image_rle(32, 16, c.px);
        image.record.offset_x = 16;
        image.record.offset_y = 14;
        images.push_back(image);
    }
    return images;
}

// A cart of goods of a colour seen from eight directions at three loads.
std::vector<DemoSpriteImage> cart_images(uint16_t colour, const std::string &label)
{
    std::vector<DemoSpriteImage> images;
    for (int32_t load = 0; load < 3; load++)
        for (int32_t d = 0; d < 8; d++) {
            Canvas c(28, 22);
            const bool side_on = d == 2 || d == 6;
            const int32_t bw = side_on ? 22 : 14;
            const int32_t x0 = (28 - bw) / 2;
            for (int32_t y = 9; y < 17; y++)
                for (int32_t x = x0; x < x0 + bw; x++)
                    c.set(x, y, rgb(18, 11, 5));
            for (int32_t y = 8 - 2 * load; y < 11; y++)
                for (int32_t x = x0 + 2; x < x0 + bw - 2; x++)
                    c.set(x, y, shade(colour, load));
            c.disc(x0 + 3, 18, 3, rgb(8, 6, 4), false);
            c.disc(x0 + bw - 3, 18, 3, rgb(8, 6, 4), false);
            c.text_centred(14, 13, label, rgb(31, 31, 31), false);
            DemoSpriteImage image = demo_image_rle(28, 22, c.px);
            image.record.offset_x = 14;
            image.record.offset_y = 18;
            images.push_back(image);
        }
    return images;
}

// A ship 88 x 72 heading in direction (0 = up the screen, clockwise in eighths): a brown hull, a mast with
// a sail in the fleet's colour marked T (transport, crates on deck) or W (warship, dark hull with a ram and
// oars that swing by frame). sink 1..11 draws it lower and lower in the water.
DemoSpriteImage ship_picture(bool warship, uint16_t sail, int32_t direction, int32_t frame, int32_t sink)
{
    constexpr int32_t W = 88, H = 72, CX = 44, CY = 48;
    Canvas c(W, H);
    const double a = direction * 3.14159265 / 4;
    const double ux = std::sin(a), uy = -std::cos(a) * 0.5; // along the hull, flattened like the ground
    const double px = -uy * 2, py = ux * 0.5;               // across it
    const uint16_t hull = warship ? rgb(10, 7, 5) : rgb(18, 11, 5);
    const double length = warship ? 30 : 26, beam = warship ? 7 : 10;
    if (warship) {
        // Oars on both sides, swung fore and aft by the frame.
        const double swing = (frame % 2 == 0 ? 1.5 : -1.5);
        for (double t = -0.6; t <= 0.61; t += 0.3)
            for (double r = 0; r <= beam + 9; r += 0.5)
                for (int side : {-1, 1}) {
                    const double ox = CX + t * length * ux + side * r * px + swing * ux * r / 8;
                    const double oy = CY + t * length * uy + side * r * py + swing * uy * r / 8;
                    c.set(static_cast<int32_t>(ox), static_cast<int32_t>(oy), rgb(22, 16, 8));
                }
    }
    for (double t = -1; t <= 1.001; t += 0.02) {
        const double r = beam * std::sqrt(std::max(0.0, 1 - t * t * t * t)) * (t > 0 ? 1 - 0.5 * t : 1);
        c.disc(CX + t * length * ux, CY + t * length * uy, std::max(r, 1.0) * 0.8, hull, false);
    }
    if (warship)
        c.disc(CX + 1.15 * length * ux, CY + 1.15 * length * uy, 2, rgb(4, 4, 4), false);
    else
        for (double t : {-0.5, -0.15})
            for (int32_t y = -3; y <= 2; y++)
                for (int32_t x = -3; x <= 3; x++)
                    c.set(static_cast<int32_t>(CX + t * length * ux) + x,
                          static_cast<int32_t>(CY + t * length * uy) + y - 2, rgb(26, 20, 9));
    // Mast and sail, the sail across the hull.
    const int32_t mx = static_cast<int32_t>(CX + 0.15 * length * ux);
    const int32_t my = static_cast<int32_t>(CY + 0.15 * length * uy);
    for (int32_t y = 0; y < 36; y++)
        for (int32_t x = 0; x < 2; x++)
            c.set(mx + x, my - y, rgb(12, 8, 4));
    // Wide even side-on, so that the fleet's colour always shows.
    const double spread = 8 + 8 * std::fabs(std::cos(a));
    const double slant = direction % 4 == 1 ? -0.3 : direction % 4 == 3 ? 0.3 : 0; // diagonal headings
    for (int32_t h = 10; h <= 32; h++)
        for (double s = -spread; s <= spread; s += 0.5) {
            const int32_t x = mx + static_cast<int32_t>(std::lround(s));
            const int32_t y = my - h + static_cast<int32_t>(std::lround(s * slant));
            c.set(x, y, shade(sail, s < 0 ? 2 : -1));
        }
    c.text_centred(mx, my - 21, warship ? "W" : "T", rgb(31, 31, 31), false);
    if (sink > 0) {
        // Lower the ship by 2 pixels a frame; what lies below the water line is gone.
        Canvas sunk(W, H);
        const int32_t water = CY + 6;
        for (int32_t y = 0; y < H; y++)
            for (int32_t x = 0; x < W; x++) {
                const uint16_t v = c.px[static_cast<size_t>(y) * W + x];
                if (v != KEY && y + 2 * sink <= water)
                    sunk.set(x, y + 2 * sink, shade(v, -sink / 2));
            }
        for (int32_t x = CX - 22; x <= CX + 22; x++)
            sunk.set(x, water, rgb(28, 30, 31));
        c = sunk;
    }
    DemoSpriteImage image = demo_image_rle(W, H, c.px);
    image.record.offset_x = CX;
    image.record.offset_y = CY;
    return image;
}

// A missile in flight among 32 directions (0 = up the screen, clockwise): a shaft with a dark head.
DemoSpriteImage missile_picture(uint16_t colour, int32_t direction)
{
    Canvas c(24, 24);
    const double a = direction * 3.14159265 / 16;
    const double ux = std::sin(a), uy = -std::cos(a) * 0.5;
    for (double t = -7; t <= 7; t += 0.25) {
        const uint16_t v = t > 4 ? rgb(4, 4, 4) : colour;
        c.set(12 + static_cast<int32_t>(std::lround(t * ux)), 12 + static_cast<int32_t>(std::lround(t * uy)),
              v);
        c.set(13 + static_cast<int32_t>(std::lround(t * ux)), 12 + static_cast<int32_t>(std::lround(t * uy)),
              v);
    }
    DemoSpriteImage image = demo_image_rle(24, 24, c.px);
    image.record.offset_x = 12;
    image.record.offset_y = 12;
    return image;
}

// A piece of debris flung by a burst: a splinter in a flame that dies down over the frames.
DemoSpriteImage debris_picture(int32_t k, int32_t frames)
{
    Canvas c(16, 16);
    const double flame = 6.0 * (frames - k) / frames;
    if (flame > 1)
        c.disc(8, 8, flame, k < frames / 3 ? rgb(31, 26, 6) : rgb(30, 14, 4), false);
    for (int32_t y = 6; y <= 9; y++)
        for (int32_t x = 6 + (k & 1); x <= 9; x++)
            c.set(x, y, rgb(12, 8, 4));
    DemoSpriteImage image = demo_image_rle(16, 16, c.px);
    image.record.offset_x = 8;
    image.record.offset_y = 8;
    return image;
}

// Rings on the water, widening over the frames where something went down; the selection marker is a
// yellow ring whose gap goes round by frame.
DemoSpriteImage ripple_picture(uint16_t colour, int32_t k, int32_t frames, bool marker)
{
    constexpr int32_t W = 60, H = 32;
    Canvas c(W, H);
    const double r = marker ? 24 : 4 + 24.0 * k / std::max(frames - 1, 1);
    for (double t = 0; t < 6.2832; t += 0.01) {
        if (marker && std::fabs(std::remainder(t - k * 0.7854, 6.2832)) < 0.5)
            continue;
        const int32_t x = W / 2 + static_cast<int32_t>(std::lround(std::cos(t) * r));
        const int32_t y = H / 2 + static_cast<int32_t>(std::lround(std::sin(t) * r / 2));
        c.set(x, y, marker ? colour : shade(colour, -k / 3));
        if (marker)
            c.set(x, y + 1, colour);
    }
    DemoSpriteImage image = demo_image_rle(W, H, c.px);
    image.record.offset_x = W / 2;
    image.record.offset_y = H / 2;
    return image;
}

// ---- the table -----------------------------------------------------------------------------------------

enum class Kind {
    Ground,          // count plain ground tiles of a painter
    Water,           // six animation frames, then shores
    OpenWater,       // six rows of fifteen variants
    Shore,           // count shore tiles
    Trees,           // count tiles with trees standing
    Reeds,           // count tiles with reeds standing
    Rocks,           // singles 0..7, 2 x 2 fields 8..11, 3 x 3 fields 12..13
    GoldRocks,       // the same with a vein of gold
    Dunes,           // the same layout as rocks, flat
    Garden,          // singles 0..3, 2 x 2 4..6, 3 x 3 7
    Canal,           // wet 0..47, dry 48..
    Wall,            // count one-tile stone boxes
    Building,        // count pictures of a building type (sides or variants), then anim frames
    House,           // the six pictures of a house group
    Farm,            // count farmland pictures of n tiles
    StorageSpace,    // count loaded spaces, 4 fill steps per resource
    Wheel,           // count animation frames of a turning wheel
    Boat,            // count frames of a boat, 4 views each when views is set
    Pile,            // count heaps of growing size
    FoodPiles,       // a heap per food kind 1..8
    Mask,            // the ghost's diamond
    PreviewMark,     // the preview mark tile
    Mark,            // count small labelled marks
    Flags,           // count flags
    Strength,        // 21 strength marks of a standard
    BridgePieces,    // the pieces of the bridges
    Walker,          // 12 frames of 8 directions
    Corpse,          // 8 frames of a fallen walker
    Cart,            // 3 loads of 8 directions
    WalkerAndCorpse, // count walking pictures, then the 8 corpse frames
    Ship,            // count / 8 frames of a ship in 8 directions; type 1 a warship
    ShipSinking,     // count frames of a ship going down (seen from the south-east)
    Debris,          // count frames of a burst's flying piece
    Missile,         // count directions of a missile in flight
    Ripples,         // count frames of rings on the water; type 1 the selection marker's ring
    OverlayTiles,    // count flat tiles of an information overlay, coloured by index
    Column,          // the overlay columns: five colour sets of top, segment and plinth
    Icons,           // count labelled problem icons
    Coins,           // stacks of one to four coins
    MinimapDots,     // count minimap marks: plain pictures whose first two pixels are the mark's colour
    PyramidParts,    // the part pictures of a pyramid kind's archive
    PyramidGround,   // prepared ground of a pyramid site
};

struct GroupRow {
    int32_t group;
    Kind kind;
    int32_t count;
    TilePainter painter; // ground kinds
    uint16_t colour;
    const char *label;
    int32_t tiles;  // buildings and farms: footprint edge
    int32_t type;   // buildings: the type shown, for family and label
    int32_t frames; // buildings: generic animation frames after the picture
};

// A walker group of the table: the figure type it shows and its look.
struct WalkerRow {
    int32_t group;
    int32_t figure_type;
    uint16_t colour;
    const char *label;
};

// clang-format off
const WalkerRow walker_rows[] = {
    {53,  FIG_IMMIGRANT,    rgb(20, 20, 28), "IMM"},
    {41,  FIG_EMMIGRANT,    rgb(14, 14, 18), "EMI"},
    {51,  FIG_VAGRANT,      rgb(16, 12, 10), "WAN"},
    {82,  FIG_CART,         rgb(26, 18, 8),  "CART"},
    {57,  FIG_MARKET_GIRL,  rgb(30, 20, 24), "TRD"},
    {96,  FIG_TEACHER,      rgb(8, 14, 30),  "TCH"},
    {240, FIG_LIBRARIAN,    rgb(10, 18, 30), "LIB"},
    {221, FIG_DENTIST,      rgb(28, 28, 30), "DEN"},
    {110, FIG_PHYSICIAN,    rgb(26, 30, 30), "PHY"},
    {219, FIG_APOTHECARY,   rgb(20, 28, 22), "APO"},
    {234, FIG_EMBALMER,     rgb(16, 16, 20), "EMB"},
    {245, FIG_GHOST,        rgb(28, 28, 28), "SEEK"},
    {236, FIG_PRIEST,       rgb(19, 10, 27), "PRI"},
    {249, FIG_PRIEST,       rgb(30, 24, 4),  "PRI"},
    {226, FIG_PRIEST,       rgb(8, 20, 28),  "PRI"},
    {232, FIG_PRIEST,       rgb(26, 6, 6),   "PRI"},
    {247, FIG_PRIEST,       rgb(28, 14, 22), "PRI"},
    {71,  FIG_THIEF,        rgb(6, 6, 6),    "THF"},
    {68,  FIG_RIOTER_TORCH, rgb(30, 10, 2),  "RIO"},
    {84,  FIG_WAREHOUSEMAN, rgb(24, 16, 6),  "STO"},
    {86,  FIG_BUYER,        rgb(30, 24, 10), "BUY"},
    {88,  FIG_GRANARY_BOY,  rgb(26, 22, 14), "DEL"},
    {150, FIG_HUNTER,       rgb(18, 12, 4),  "HUN"},
    {45,  FIG_BARBARIAN,    rgb(20, 10, 4),  "NAT"},
    {WALKER_GROUP_LUMBERJACK,   FIG_LUMBERJACK,  rgb(10, 18, 6),  "WOO"},
    {WALKER_GROUP_REED_CUTTER,  FIG_REED_CUTTER, rgb(8, 22, 18),  "REE"},
    {WALKER_GROUP_CARPENTER,    FIG_CARPENTER,   rgb(20, 12, 4),  "CAR"},
    {WALKER_GROUP_BRICK_LAYER,  FIG_BRICK_LAYER, rgb(26, 10, 6),  "BRI"},
    {77,  FIG_STONE_MASON,  rgb(24, 24, 26), "MAS"},
    {98,  FIG_LABORER,      rgb(18, 16, 12), "LAB"},
};

// Walker pictures without their own corpse group: the traders (their groups lie side by side, the group
// after the docker's being the carpenter's), the other poses of the gatherers, the hunter's spear and the
// farmers on the flood-plain fields.
const WalkerRow pose_rows[] = {
    {GROUP_CARAVAN,  FIG_CARAVAN,      rgb(24, 18, 8),  "VAN"},
    {FOLLOWER_GROUP, FIG_VAN_FOLLOWER, rgb(22, 16, 10), "FOL"},
    {GROUP_DOCKER,   FIG_DOCKER,       rgb(20, 14, 10), "DOC"},
    {152, FIG_HUNTER,       rgb(22, 12, 4),  "THR"},
    {WALKER_GROUP_HUNTER_CARRY, FIG_HUNTER, rgb(26, 12, 8), "MEA"},
    {157, 0,                rgb(14, 24, 6),  "TND"},
    {158, 0,                rgb(16, 26, 8),  "SOW"},
    {159, 0,                rgb(20, 26, 4),  "HRV"},
    {160, FIG_HUNTER_SPEAR, rgb(28, 28, 20), ""},
    {161, FIG_HUNTER_SPEAR, rgb(6, 6, 6),    ""},
    {WALKER_GROUP_LUMBERJACK_CUT,    FIG_LUMBERJACK,  rgb(12, 20, 8),  "CUT"},
    {WALKER_GROUP_LUMBERJACK_CARRY,  FIG_LUMBERJACK,  rgb(18, 12, 4),  "LOG"},
    {WALKER_GROUP_REED_CUTTER_CUT,   FIG_REED_CUTTER, rgb(10, 24, 20), "CUT"},
    {WALKER_GROUP_REED_CUTTER_CARRY, FIG_REED_CUTTER, rgb(14, 26, 10), "REE"},
    {100, FIG_LABORER,      rgb(22, 18, 10), "PUL"},
    {101, FIG_LABORER,      rgb(24, 20, 8),  "DIG"},
    {102, FIG_STONE_PULLER, rgb(16, 14, 10), "RP"},
    {103, FIG_STONE_PULLER, rgb(12, 10, 8),  "RP"},
    {104, FIG_PULLED_STONE, rgb(28, 27, 22), "STN"},
    // The wild animals and the jumping fish: walking, fighting, grazing, resting, swimming and fleeing rows.
    {153, FIG_BIRDS,        rgb(30, 30, 30), "BRD"},
    {195, FIG_OSTRICH,      rgb(12, 10, 10), "OST"},
    {197, FIG_OSTRICH,      rgb(16, 10, 10), "OST"},
    {198, FIG_OSTRICH,      rgb(10, 14, 10), "OST"},
    {199, FIG_OSTRICH,      rgb(14, 14, 10), "OST"},
    {200, FIG_HYENA,        rgb(22, 18, 8),  "HYE"},
    {201, FIG_HYENA,        rgb(28, 14, 8),  "HYE"},
    {203, FIG_HYENA,        rgb(18, 16, 8),  "HYE"},
    {204, FIG_HYENA,        rgb(20, 18, 10), "HYE"},
    {62,  FIG_CROC,         rgb(6, 16, 6),   "CRO"},
    {64,  FIG_CROC,         rgb(10, 18, 6),  "CRO"},
    {65,  FIG_CROC,         rgb(4, 14, 10),  "CRO"},
    {66,  FIG_CROC,         rgb(4, 12, 12),  "CRO"},
    {611, FIG_HIPPO,        rgb(18, 12, 20), "HIP"},
    {613, FIG_HIPPO,        rgb(24, 10, 20), "HIP"},
    {614, FIG_HIPPO,        rgb(12, 12, 24), "HIP"},
    {615, FIG_HIPPO,        rgb(14, 12, 26), "HIP"},
    {616, FIG_HIPPO,        rgb(12, 14, 26), "HIP"},
    {617, FIG_HIPPO,        rgb(20, 14, 20), "HIP"},
    {619, FIG_ANTELOPE,     rgb(28, 18, 6),  "ANT"},
    {621, FIG_ANTELOPE,     rgb(30, 14, 6),  "ANT"},
    {622, FIG_ANTELOPE,     rgb(24, 20, 8),  "ANT"},
    {623, FIG_ANTELOPE,     rgb(26, 20, 10), "ANT"},
    {624, FIG_ANTELOPE,     rgb(30, 20, 4),  "ANT"},
    {597, FIG_JUMPING_FISH, rgb(8, 16, 30),  "FSH"},
    {589, FIG_SHIPWRECK,    rgb(14, 10, 6),  "WRK"},
};

// The armies: legion soldiers in blues, each with its dying group right after the walk group; the six enemy
// kinds in reds (enemy types share a kind by their type's place in a cycle of six) and the bedouins in
// sand, their corpse frames in the walk group after the walking ones.
const WalkerRow soldier_rows[] = {
    {LEGION_GROUP_INFANTRY, FIG_LEG_AUX,   rgb(6, 12, 30),  "INF"},
    {LEGION_GROUP_ARCHER,   FIG_LEG_MISS,  rgb(6, 22, 30),  "ARC"},
    {LEGION_GROUP_HEAVY,    FIG_LEG_HEAVY, rgb(12, 6, 28),  "CHA"},
};
const WalkerRow enemy_rows[] = {
    {ENEMY_GROUP_FIRST + 0, FIG_ENEMY_MISS,      rgb(30, 8, 6),   "EAR"},
    {ENEMY_GROUP_FIRST + 1, FIG_ENEMY_AUX,       rgb(26, 4, 4),   "ESO"},
    {ENEMY_GROUP_FIRST + 2, FIG_ENEMY_HEAVY,     rgb(18, 2, 2),   "EGD"},
    {ENEMY_GROUP_FIRST + 3, FIG_ENEMY_CAMEL,     rgb(30, 14, 4),  "CAM"},
    {ENEMY_GROUP_FIRST + 4, FIG_ENEMY_ELEPHANT,  rgb(22, 6, 12),  "ELE"},
    {ENEMY_GROUP_FIRST + 5, FIG_BARB_CHARIOT,    rgb(30, 6, 14),  "ECH"},
    {ENEMY_GROUP_BEDOUIN,   FIG_BEDOUIN,         rgb(28, 18, 8),  "BED"},
};

// The ships: the player's sails blue, the invaders' red, the Egyptian navy's gold.
struct ShipRow {
    ShipGroups groups;
    bool warship;
    uint16_t sail;
};
const ShipRow ship_rows[] = {
    {TRANSPORT_GROUPS,       false, rgb(8, 16, 30)},
    {WARSHIP_GROUPS,         true,  rgb(8, 16, 30)},
    {ENEMY_TRANSPORT_GROUPS, false, rgb(30, 6, 4)},
    {ENEMY_WARSHIP_GROUPS,   true,  rgb(30, 6, 4)},
    {EGYPT_TRANSPORT_GROUPS, false, rgb(30, 26, 6)},
    {EGYPT_WARSHIP_GROUPS,   true,  rgb(30, 26, 6)},
};

// The corpses of the animals that lie after a hunter's spear or a fight.
const WalkerRow animal_corpse_rows[] = {
    {196, FIG_OSTRICH,  rgb(12, 10, 10), ""},
    {202, FIG_HYENA,    rgb(22, 18, 8),  ""},
    {63,  FIG_CROC,     rgb(6, 16, 6),   ""},
    {612, FIG_HIPPO,    rgb(18, 12, 20), ""},
    {620, FIG_ANTELOPE, rgb(28, 18, 6),  ""},
};

// The crops of the farms' plots, six growth stages each: barley, flax, wheat, lettuce, pomegranates,
// chickpeas, and figs and reeds (wheat's group is the native fields' picture as well).
constexpr int32_t WHEAT_CROP_GROUP = 325;
const int32_t crop_groups[] = {369, 463, WHEAT_CROP_GROUP, 282, 322, 324, 384};
// clang-format on

std::vector<GroupRow> build_rows()
{
    std::vector<GroupRow> rows;
    auto add = [&rows](GroupRow row) { rows.push_back(row); };
    // Terrain.
    add({498, Kind::Ground, 1, paint_edge, 0, "", 1, 0, 0});
    for (int32_t g : {500, 507})
        add({g, Kind::Ground, 58, paint_sand, 0, "", 1, 0, 0});
    add({504, Kind::Ground, 58, paint_sand_variant, 0, "", 1, 0, 0});
    add({501, Kind::Trees, 64, nullptr, 0, "", 1, 0, 0});
    add({509, Kind::Trees, 64, nullptr, 0, "", 1, 0, 0});
    add({502, Kind::Shore, 96, nullptr, 0, "", 1, 0, 0});
    for (int32_t g : {503, 505})
        add({g, Kind::Rocks, 14, nullptr, 0, "", 1, 0, 0});
    add({539, Kind::GoldRocks, 14, nullptr, 0, "", 1, 0, 0});
    add({510, Kind::Dunes, 14, paint_dunes, 0, "", 1, 0, 0});
    add({328, Kind::Garden, 8, paint_garden, 0, "", 1, 0, 0});
    add({506, Kind::Canal, 112, nullptr, 0, "", 1, 0, 0});
    add({541, Kind::Canal, 16, nullptr, 0, "", 1, 0, 0});
    add({508, Kind::Reeds, 32, nullptr, 0, "", 1, 0, 0});
    add({529, Kind::Reeds, 32, nullptr, 0, "", 1, 0, 0});
    add({WATER_ANIM_GROUP, Kind::Water, 96, nullptr, 0, "", 1, 0, 0});
    // The preview mark is also the top corner of the overlays' flat footprints (images 1..7 after it).
    add({PREVIEW_MARK_GROUP, Kind::PreviewMark, 8, nullptr, 0, "", 1, 0, 0});
    add({GHOST_MASK_GROUP, Kind::Mask, 1, nullptr, 0, "", 1, 0, 0});
    add({528, Kind::Ground, 112, paint_flood_group, 0, "", 1, 0, 0});
    add({530, Kind::Ground, 64, paint_paved, 0, "", 1, 0, 0});
    add({531, Kind::Ground, 8, paint_rubble, 0, "", 1, 0, 0});
    for (int32_t g : {534, 551, 552, 563})
        add({g, Kind::Ground, 48, paint_meadow, 0, "", 1, 0, 0});
    add({540, Kind::Ground, 24, paint_road, 0, "", 1, 0, 0});
    add({548, Kind::Ground, 24, paint_road, 0, "", 1, 0, 0});
    for (int32_t g : {543, 549, 550, 553, 561})
        add({g, Kind::Ground, 48, paint_groundwater, 0, "", 1, 0, 0});
    add({OPEN_WATER_ANIM_GROUP, Kind::OpenWater, 90, nullptr, 0, "", 1, 0, 0});
    add({407, Kind::Wall, 64, nullptr, rgb(20, 19, 16), "", 1, 0, 0});
    add({BRIDGE_PIECE_GROUP, Kind::BridgePieces, 14, nullptr, 0, "", 1, 0, 0});
    // Ruins.
    add({532, Kind::Ground, 1, paint_rubble, 0, "", 1, 0, 0});
    add({533, Kind::Ground, 36, paint_ruin, 0, "", 1, 0, 0});

    // Buildings by type: the picture group of every type, with as many pictures as its offsets need.
    std::map<int32_t, GroupRow> buildings;
    auto building = [&buildings](int32_t group, int32_t type, int32_t count, int32_t tiles, int32_t frames) {
        if (group <= 0 || buildings.count(group))
            return;
        buildings[group] = GroupRow{group, Kind::Building, count, nullptr, 0, "", tiles, type, frames};
    };
    // Pictures with their own layout come first: shore buildings by side, water lifts by side and flood
    // plain, the storage yard with its roof, natives, forts with the training ground and banners.
    building(523, BUILD_SHIPYARD, 4, 3, 0);
    building(524, 192, 4, 3, 0);
    building(525, BUILD_WARSHIP_WHARF, 4, 3, 0);
    building(546, BUILD_DOCK, 4, 3, 0);
    building(515, BUILD_FISHING_WHARF, 4, 2, 0);
    building(514, BUILD_TRANSPORT_WHARF, 4, 2, 0);
    building(520, BUILD_FERRY, 4, 2, 0);
    for (int32_t g : {547, 537, 536, 535})
        building(g, BUILD_WATERLIFT, 8, 2, 0);
    building(452, BUILD_NATIVE_HUT, 3, 1, 0);
    building(404, BUILD_STONE_TOWER, 2, 2, 0);
    building(442, BUILD_MILITARY_ACADEMY, 1, 4, 6);
    building(435, BUILD_BARRACKS, 1, 3, 6);
    building(383, BUILD_JUGGLER, 1, 1, 0);
    building(317, BUILD_DANCER, 1, 2, 0);
    building(361, BUILD_MUSICIAN, 1, 1, 0);
    // The work camp shares its group with the ranch, reed and fig types that no player places: the
    // picture is the camp's, on its footprint.
    building(346, BUILD_PEASANT_HOUSE, 2, 2, 0);
    for (int32_t type = 0; type < BUILD_TYPE_COUNT; type++) {
        const BuildingProperties &p = building_properties_get(type);
        if (p.image_group <= 0 || p.size == 0 || building_type_is_farm(type))
            continue;
        // The native field shows the wheat crop: its group holds the crop's six stages, which the farms
        // draw on their plots.
        if (p.image_group == WHEAT_CROP_GROUP)
            continue;
        // Generic animations only for single-picture groups of the families that work visibly.
        const Family f = family_of(type);
        const bool animated = p.image_offset == 0 &&
                              (f == Family::Industry || f == Family::Workshop || f == Family::Health ||
                               f == Family::Safety || f == Family::Education || f == Family::Entertainment);
        building(p.image_group, type, std::max<int32_t>(p.image_offset + 1, 2), p.size, animated ? 6 : 0);
    }
    for (auto &[group, row] : buildings)
        rows.push_back(row);
    for (int32_t level = 0; level < 10; level++)
        add({295 + level, Kind::House, 6, nullptr, 0, "", 1, BUILD_HOUSE1 + 2 * level, 0});
    add({305, Kind::House, 1, nullptr, 0, "", 1, BUILD_HOUSE1, 0});
    add({494, Kind::Farm, 2, nullptr, rgb(20, 26, 6), "FARM", 3, 0, 0});
    add({306, Kind::Farm, 8, nullptr, rgb(8, 22, 10), "FLOOD", 3, 0, 0});
    add({293, Kind::Farm, 1, nullptr, rgb(10, 24, 14), "REED", 2, 0, 0});
    add({374, Kind::Farm, 1, nullptr, rgb(28, 16, 16), "MEAT", 3, 0, 0});
    add({353, Kind::StorageSpace, 144, nullptr, 0, "", 1, 0, 0});
    add({352, Kind::Ground, 1, paint_paved, 0, "", 1, 0, 0});
    // The paved squares of the venues on road junctions, one picture per cell of the 2 x 2 to 5 x 5 squares.
    for (auto [group, edge] : {std::pair{381, 2}, std::pair{327, 3}, std::pair{319, 4}, std::pair{318, 5}})
        add({group, Kind::Ground, edge * edge, paint_paved, 0, "", 1, 0, 0});

    // Animations of the per-type drawers.
    add({636, Kind::Wheel, 8, nullptr, rgb(29, 26, 6), "", 14, 0, 0}); // granary
    add({640, Kind::Wheel, 8, nullptr, rgb(29, 20, 6), "", 14, 0, 0}); // storage yard
    for (int32_t g = 590; g <= 593; g++)
        add({g, Kind::Wheel, 8, nullptr, rgb(6, 24, 27), "", 12, 0, 0}); // water lifts
    add({595, Kind::Wheel, 12, nullptr, rgb(30, 14, 14), "", 12, 0, 0}); // dancers
    add({596, Kind::Wheel, 12, nullptr, rgb(30, 10, 22), "", 12, 0, 0}); // jugglers
    add({598, Kind::Wheel, 12, nullptr, rgb(26, 8, 30), "", 12, 0, 0});  // musicians
    add({599, Kind::Wheel, 12, nullptr, rgb(22, 6, 26), "", 12, 0, 0});
    add({637, Kind::Wheel, 8, nullptr, rgb(30, 28, 8), "", 12, 0, 0});  // mines
    add({638, Kind::Wheel, 8, nullptr, rgb(20, 20, 20), "", 12, 0, 0}); // quarries
    add({639, Kind::Wheel, 8, nullptr, rgb(26, 24, 20), "", 10, 0, 0});
    for (int32_t g : {634, 641, 643})
        add({g, Kind::Boat, 8, nullptr, g == 641 ? rgb(20, 14, 8) : rgb(26, 20, 10), "", 1, 0, 0});
    for (int32_t g : {635, 644, 645})
        add({g, Kind::Boat, 24, nullptr, rgb(22, 16, 8), "", 4, 0, 0});

    // Piles and marks.
    add({GRANARY_PILE_GROUP, Kind::FoodPiles, 8, nullptr, 0, "", 1, 0, 0});
    const int32_t pile_groups[] = {467, 468, 329, 471, 470, 478, 477, 479, 472, 469, 476, 474, 473, 475};
    for (size_t i = 0; i < std::size(pile_groups); i++)
        add({pile_groups[i], Kind::Pile, 5, nullptr, shade(rgb(22, 14, 6), static_cast<int>(i % 5) * 2 - 4),
             "", 1, 0, 0});
    add({366, Kind::Mark, 1, nullptr, rgb(20, 28, 4), "SICK", 1, 0, 0});
    add({396, Kind::Flags, 8, nullptr, rgb(28, 4, 4), "", 1, 0, 0});
    // The strength marks share their group with the minimap's building classes (five marks per class
    // from image 0): the demo keeps the 21 strength marks first and paints the classes after them.
    add({493, Kind::Strength, 70, nullptr, rgb(28, 28, 4), "", 1, 0, 0});

    // Information overlays and the minimap.
    add({554, Kind::OverlayTiles, 10, nullptr, 0, "", 1, 0, 0}); // desirability, other buildings
    add({555, Kind::OverlayTiles, 10, nullptr, 0, "", 1, 0, 0}); // desirability, houses
    add({556, Kind::OverlayTiles, 3, nullptr, 0, "", 1, 0, 0});  // water shades
    add({557, Kind::OverlayTiles, 3, nullptr, 0, "", 1, 0, 0});  // water shades of houses
    add({372, Kind::Column, 15, nullptr, 0, "", 1, 0, 0});
    add({275, Kind::Icons, 10, nullptr, 0, "", 1, 0, 0});
    add({464, Kind::Coins, 4, nullptr, rgb(30, 26, 6), "", 1, 0, 0});
    for (int32_t g : {410, 411, 412, 414, 415, 416, 417, 418, 420, 421, 480})
        add({g, Kind::MinimapDots, g == 418 ? 55 : 8, nullptr, 0, "", 1, 0, 0});
    add({335, Kind::Building, 5, nullptr, 0, "", 3, BUILD_FORT, 0});

    // Walkers, their corpses and the carts.
    for (const WalkerRow &w : walker_rows) {
        add({w.group, Kind::Walker, DEMO_WALKER_FRAMES * 8, nullptr, w.colour, w.label, 1, w.figure_type, 0});
        add({w.group + 1, Kind::Corpse, 8, nullptr, w.colour, w.label, 1, w.figure_type, 0});
    }
    for (const WalkerRow &w : pose_rows)
        add({w.group, Kind::Walker, DEMO_WALKER_FRAMES * 8, nullptr, w.colour, w.label, 1, w.figure_type, 0});
    // The monument builders at work: carpenter sawing, brick layer idle and laying (23 frames), mason
    // preparing, laying (7 frames) and idle.
    add({105, Kind::Walker, 12 * 8, nullptr, rgb(24, 14, 4), "SAW", 1, FIG_CARPENTER, 0});
    add({106, Kind::Walker, 12 * 8, nullptr, rgb(22, 8, 4), "IDL", 1, FIG_BRICK_LAYER, 0});
    add({107, Kind::Walker, 23 * 8, nullptr, rgb(30, 12, 8), "LAY", 1, FIG_BRICK_LAYER, 0});
    add({108, Kind::Walker, 12 * 8, nullptr, rgb(20, 20, 22), "PRE", 1, FIG_STONE_MASON, 0});
    add({109, Kind::Walker, 7 * 8, nullptr, rgb(28, 28, 30), "LAY", 1, FIG_STONE_MASON, 0});
    add({WALKER_GROUP_MASON_IDLE, Kind::Walker, 12 * 8, nullptr, rgb(18, 18, 20), "IDL", 1, FIG_STONE_MASON,
         0});
    // The monument workers' job animations over a sphinx, obelisk or sun temple: each group as long as its
    // longest run of frames reaches (direction 7, last frame), carpenters' groups first, then masons'.
    std::map<int32_t, int32_t> job_images;
    for (const WorkerFrameRecord &r : worker_frame_records) {
        int32_t &n = job_images[r.group];
        n = std::max<int32_t>(n, r.first + 7 * (r.step / 8) + r.step * (r.count - 1) + 1);
    }
    for (auto [group, images] : job_images) {
        const bool carpenter = group < worker_frame_records[6].group;
        add({group, Kind::Walker, (images + 7) / 8 * 8, nullptr, carpenter ? rgb(24, 14, 4) : rgb(22, 22, 26),
             carpenter ? "CAR" : "MAS", 1, carpenter ? FIG_CARPENTER : FIG_STONE_MASON, 0});
    }
    for (const WalkerRow &w : animal_corpse_rows)
        add({w.group, Kind::Corpse, 8, nullptr, w.colour, w.label, 1, w.figure_type, 0});
    // Soldiers and their corpses; the standard's pole by morale (21) and its flag frames (27); missiles in 32
    // directions (player's pale, enemy's dark red); the ballista in 8 directions.
    for (const WalkerRow &w : soldier_rows) {
        add({w.group, Kind::Walker, DEMO_WALKER_FRAMES * 8, nullptr, w.colour, w.label, 1, w.figure_type, 0});
        add({w.group + 1, Kind::Corpse, 8, nullptr, w.colour, w.label, 1, w.figure_type, 0});
    }
    for (const WalkerRow &w : enemy_rows)
        add({w.group, Kind::WalkerAndCorpse, DEMO_WALKER_FRAMES * 8, nullptr, w.colour, w.label, 1,
             w.figure_type, 0});
    add({LEGION_GROUP_STANDARD, Kind::Flags, 21, nullptr, rgb(4, 10, 30), "", 1, 0, 0});
    add({LEGION_GROUP_FLAG, Kind::Flags, 27, nullptr, rgb(4, 18, 30), "", 1, 0, 0});
    add({MISSILE_GROUP_PLAYER, Kind::Missile, 32, nullptr, rgb(30, 30, 22), "", 1, FIG_PLAYER_MISSILE, 0});
    add({MISSILE_GROUP_ENEMY, Kind::Missile, 32, nullptr, rgb(30, 8, 4), "", 1, FIG_ENEMY_MISSILE, 0});
    add({BALLISTA_GROUP, Kind::Walker, 8, nullptr, rgb(16, 12, 28), "BAL", 1, FIG_BALLISTA, 0});
    // The heavy soldier's team, drawn ahead of it in step with its frames.
    add({LEGION_GROUP_HEAVY_SECOND, Kind::Walker, DEMO_WALKER_FRAMES * 8, nullptr, rgb(20, 12, 6), "HRS", 1,
         FIG_LEG_HEAVY, 0});
    // Ships moving, sinking and standing (type 1 marks a warship), the ripples where one went down and the
    // marker over the ship chosen for orders.
    for (const ShipRow &r : ship_rows) {
        const int32_t type = r.warship ? 1 : 0;
        add({r.groups.moving, Kind::Ship, SHIP_MOVING_FRAMES * 8, nullptr, r.sail, "", 1, type, 0});
        add({r.groups.sinking, Kind::ShipSinking, SHIP_SINKING_FRAMES, nullptr, r.sail, "", 1, type, 0});
        add({r.groups.standing, Kind::Ship, 8, nullptr, r.sail, "", 1, type, 0});
    }
    // The trade ship: moving frame / 3 x 8 facings, lying still, listing (wait ticks 0..32 / 3), sinking.
    add({GROUP_SHIP_MOVING, Kind::Ship, SHIP_MOVING_FRAMES * 8, nullptr, rgb(8, 24, 10), "", 1, 0, 0});
    add({GROUP_SHIP_STILL, Kind::Ship, 8, nullptr, rgb(8, 24, 10), "", 1, 0, 0});
    add({GROUP_SHIP_DYING, Kind::ShipSinking, 11, nullptr, rgb(8, 24, 10), "", 1, 0, 0});
    add({GROUP_SHIP_SINKING, Kind::ShipSinking, 23, nullptr, rgb(8, 24, 10), "", 1, 0, 0});
    // The ripples are the bubbles' too, which reach image 24.
    add({SHIP_DROWNING_GROUP, Kind::Ripples, 25, nullptr, rgb(20, 24, 30), "", 1, 0, 0});
    // A burst's pieces show frame 0 to the last frame they live (15 fast, 20 slow).
    add({EXPLOSION_GROUP_FAST, Kind::Debris, 16, nullptr, 0, "", 1, 0, 0});
    add({EXPLOSION_GROUP_SLOW, Kind::Debris, 21, nullptr, 0, "", 1, 0, 0});
    add({SHIP_SELECTION_GROUP, Kind::Ripples, SHIP_SELECTION_FRAMES, nullptr, rgb(31, 31, 8), "", 1, 1, 0});
    // The map's flags with their point marks, and the four kinds of flotsam.
    add({408, Kind::Flags, 8, nullptr, rgb(4, 10, 28), "", 1, 0, 0});
    add({409, Kind::Mark, 6, nullptr, rgb(28, 24, 4), "PT", 1, 0, 0});
    for (int32_t g = 422; g <= 425; g++)
        add({g, Kind::Pile, 5, nullptr, rgb(16 + (g - 422) * 3, 11, 5), "", 1, 0, 0});
    for (size_t i = 0; i < std::size(crop_groups); i++)
        add({crop_groups[i], Kind::Pile, 6, nullptr, shade(rgb(10, 24, 4), static_cast<int>(i) - 3), "", 1, 0,
             0});
    add({DEMO_CART_GROUP_EMPTY, Kind::Cart, 24, nullptr, rgb(18, 11, 5), "", 1, 0, 0});
    // Pyramid sites: part pictures and prepared ground of the kind's archive.
    add({564, Kind::PyramidParts, 132, nullptr, 0, "", 2, 0, 0});
    add({565, Kind::PyramidGround, 154, nullptr, 0, "", 1, 0, 0});
    for (int32_t resource = 1; resource <= 31; resource++)
        add({DEMO_CART_GROUP_EMPTY + resource, Kind::Cart, 24, nullptr,
             shade(rgb(8 + (resource * 7) % 22, 8 + (resource * 11) % 22, 8 + (resource * 5) % 22), 0), "", 1,
             resource, 0});
    return rows;
}

const std::map<int32_t, GroupRow> &group_table()
{
    static const std::map<int32_t, GroupRow> table = [] {
        std::map<int32_t, GroupRow> t;
        for (const GroupRow &row : build_rows())
            t.emplace(row.group, row); // the first row of a group wins
        return t;
    }();
    return table;
}

// ---- painters by kind -----------------------------------------------------------------------------------

std::vector<DemoSpriteImage> building_group(const GroupRow &row)
{
    std::vector<DemoSpriteImage> images;
    const Family family = family_of(row.type);
    std::string label = row.type > 0 ? type_label(row.type) : std::string(row.label);
    if (label.empty())
        label = "T";
    const std::string number = std::to_string(row.type);
    if (row.group == 335) {
        // The fort, its training ground and the banners of its three kinds.
        images.push_back(building_picture(3, Family::Military, "FORT", "57", -1));
        images.push_back(building_picture(4, Family::Military, "GROUND", "54", -1, rgb(20, 16, 10)));
        // Banners and emblems of the fort kinds: image 2 of types 44, 3 of 40, 4 of 45.
        for (const char *banner : {"44", "40", "45"})
            images.push_back(flag_picture(rgb(28, 4, 4), banner));
        return images;
    }
    const bool sides = row.count == 4 || row.count == 8;
    for (int32_t k = 0; k < row.count; k++) {
        const int32_t side = sides ? k % 4 : -1;
        uint16_t tint = 0;
        if (row.type == BUILD_WATERLIFT && k >= 4)
            tint = rgb(6, 18, 14); // on flood plain
        std::string shown = number;
        if (!sides && k > 0) {
            // Appended one by one, not "+" + the number: GCC 12 at -O3 warns wrongly (-Wrestrict) on that
            // sum.
            shown += '+';
            shown += std::to_string(k);
        }
        DemoSpriteImage image = building_picture(row.tiles, family, label, shown, side, tint);
        if (row.frames > 0 && k == 0) {
            image.record.frame_count = static_cast<int16_t>(row.frames);
            image.record.anim_speed = 3;
        }
        // The per-type animations of these buildings come from their own groups.
        switch (row.type) {
        case BUILD_WATERLIFT:
        case BUILD_SHIPYARD:
        case BUILD_DOCK:
        case 192:
        case BUILD_FISHING_WHARF:
            image.record.frame_count = 8;
            image.record.anim_speed = 4;
            break;
        case BUILD_GRANARY:
        case BUILD_WAREHOUSE:
        case BUILD_GOLD_MINE:
        case BUILD_GEM_MINE:
        case BUILD_COPPER_MINE:
        case BUILD_QUARRY:
        case BUILD_SPECIAL_QUARRY:
        case BUILD_GRANITE_QUARRY:
        case BUILD_SANDSTONE_QUARRY:
            if (k == 0) {
                image.record.frame_count = 8;
                image.record.anim_speed = 4;
            }
            break;
        default:
            break;
        }
        images.push_back(image);
        if (k == 0 && row.frames > 0)
            for (int32_t f = 1; f <= row.frames; f++)
                images.push_back(wheel_frame(12, family_look(family).colour, f, row.frames));
    }
    if (row.type == BUILD_WAREHOUSE) {
        // Image 17: the yard's roof, an awning on poles.
        while (images.size() < 17)
            images.push_back(building_picture(1, Family::Storage, "YARD", number, -1));
        Canvas c(66, 46);
        for (int32_t y = 0; y < 46; y++)
            for (int32_t x = 0; x < 66; x++) {
                const double dx = std::fabs(x + 0.5 - 33) / 33;
                if (std::fabs(y + 0.5 - 16) <= 15 * (1 - dx))
                    c.set(x, y, ((x / 6) % 2) ? rgb(30, 26, 10) : rgb(28, 10, 6));
                else if ((x == 4 || x == 61 || x == 33) && y > 16)
                    c.set(x, y, rgb(14, 9, 4));
            }
        images.push_back(demo_image_rle(66, 46, c.px));
    }
    return images;
}

// A flat footprint tile of the overlays: variant 0 outlines both upper edges (the top corner), 1 the
// upper-left one, 2 the upper-right one, 3 none; houses are warmer.
DemoSpriteImage flat_outline_tile(int32_t variant, bool house)
{
    const uint16_t fill = house ? rgb(21, 16, 11) : rgb(17, 16, 13);
    const uint16_t line = rgb(6, 5, 4);
    Canvas c(58, 30);
    for (int32_t y = 0; y < 30; y++)
        for (int32_t x = 0; x < 58; x++) {
            const bool upper = y < 15;
            const bool left_edge = upper && std::abs(2 * (15 - y) - x) <= 2 && x < 29;
            const bool right_edge = upper && std::abs(2 * (15 - y) - (57 - x)) <= 2 && x >= 29;
            const bool edge = (left_edge && (variant == 0 || variant == 1)) ||
                              (right_edge && (variant == 0 || variant == 2));
            c.set(x, y, edge ? line : shade(fill, grain(x, y, variant) / 3));
        }
    return iso_from_canvas(c, 1, fill);
}

// The tiles of the desirability overlay (red to green by level) and the water overlay's shades.
DemoSpriteImage overlay_tile(int32_t group, int32_t k)
{
    uint16_t fill;
    if (group == 554 || group == 555)
        fill = rgb(28 - 3 * k, 4 + 3 * k, 4);
    else
        fill = k == 2 ? rgb(6, 12, 30) : k == 1 ? rgb(14, 22, 28) : rgb(19, 17, 14);
    const bool house = group == 555 || group == 557;
    Canvas c(58, 30);
    for (int32_t y = 0; y < 30; y++)
        for (int32_t x = 0; x < 58; x++) {
            // A darker rim along the two upper edges shows where one tile ends and the next begins.
            const bool rim =
                y < 15 && (std::abs(2 * (15 - y) - x) <= 1 || std::abs(2 * (15 - y) - (57 - x)) <= 1);
            const bool hatch = house && (x + y) % 6 == 0;
            c.set(x, y, rim || hatch ? shade(fill, -6) : shade(fill, grain(x, y, k) / 3));
        }
    return iso_from_canvas(c, 1, fill);
}

// Column images: set c = 0, 3, 6, 9 (risk from green to red) and 12 (water, blue); within a set the top,
// a segment and the plinth.
DemoSpriteImage column_picture(int32_t k)
{
    static const uint16_t colours[5] = {rgb(6, 24, 8), rgb(28, 28, 4), rgb(30, 16, 2), rgb(30, 4, 4),
                                        rgb(6, 12, 30)};
    const uint16_t colour = colours[std::min(k / 3, 4)];
    const int32_t part = k % 3;
    if (part == 2) {
        // The plinth: the same grey stone base under every colour set, since a column of value 0 shows it
        // alone; it is as tall as the lowest segment drawn over it, which stands in it.
        constexpr int32_t w = 26, h = 14;
        Canvas c(w, h);
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++) {
                const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1 || y == 5;
                c.set(x, y, border ? rgb(5, 5, 5) : y < 5 ? rgb(21, 20, 19) : rgb(14, 13, 13));
            }
        return demo_image_rle(w, h, c.px);
    }
    const int32_t w = part == 0 ? 34 : 10;
    const int32_t h = part == 0 ? 12 : 10;
    Canvas c(w, h);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            const bool border = x == 0 || y == 0 || x == w - 1 || (part != 1 && y == h - 1);
            c.set(x, y, border ? rgb(3, 3, 3) : shade(colour, x < w / 3 ? 3 : 0));
        }
    return demo_image_rle(w, h, c.px);
}

DemoSpriteImage coin_stack(uint16_t colour, int32_t coins)
{
    Canvas c(12, 6 + 3 * coins);
    for (int32_t i = 0; i < coins; i++)
        c.disc(6, c.h - 4 - 3 * i, 4, shade(colour, i % 2 ? -3 : 0), false);
    return demo_image_rle(c.w, c.h, c.px);
}

// The colour of image k of a minimap group.
uint16_t minimap_colour(int32_t group, int32_t k)
{
    // clang-format off
    static const uint16_t classes[14] = {
        rgb(22, 22, 18), rgb(30, 24, 6), rgb(22, 14, 6), rgb(30, 10, 22), rgb(22, 10, 30), rgb(8, 14, 30),
        rgb(24, 30, 30), rgb(30, 6, 6), rgb(30, 28, 16), rgb(16, 6, 6), rgb(12, 26, 12), rgb(30, 30, 20),
        rgb(14, 14, 14), rgb(28, 18, 10),
    };
    // clang-format on
    // The ground's colours are those of the city view's pictures of the same ground: group 410 (land of no
    // other kind) the land with ground water under it that the towns stand on, group 415 the flood plain's
    // soil (meadow shares it).
    switch (group) {
    case 410:
        return shade(rgb(20, 22, 11), k % 4 - 2);
    case 411:
        return shade(rgb(6, 12, 26), k % 4 - 2);
    case 412:
        return shade(rgb(6, 18, 6), k % 4 - 2);
    case 414:
        return shade(rgb(18, 18, 18), k % 4 - 2);
    case 415:
        return shade(rgb(16, 15, 8), k % 4 - 2);
    case 416:
        return rgb(12, 11, 10);
    case 417:
        return rgb(28, 18, 10);
    case 418: // level 0 green to 10 red
        return rgb(4 + 26 * (k / 5) / 10, 28 - 24 * (k / 5) / 10, 4);
    case 420:
        return rgb(8, 20, 30);
    case 421:
        return rgb(2, 2, 2);
    case 480:
        return shade(rgb(30, 26, 14), k % 4 - 2);
    default:
        return classes[std::min(k / 5, 13)];
    }
}

// A minimap mark for size code s: a plain picture 2 (s + 1) wide and 2 s + 1 high.
DemoSpriteImage minimap_dot(uint16_t colour, int32_t s)
{
    const int32_t w = 2 * (s + 1), h = 2 * s + 1;
    return demo_image_raw(w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, colour));
}

// ---- pyramid sites ----------------------------------------------------------------------------------

// A 2 x 2 block of stone standing rise pixels high on its footprint; the top tinted by colour, a band of
// darker stone marking the edge of a part's shape (0..7 corners and edges, -1 none).
DemoSpriteImage pyramid_block_picture(int32_t rise, uint16_t colour, int32_t shape, const std::string &label)
{
    const int32_t n = 2;
    Canvas c(60 * n - 2, 30 * n + rise);
    const double cx = c.w / 2.0;
    const double base_cy = c.h - 15.0 * n;
    const double hw = c.w / 2.0, hh = 15.0 * n;
    for (int32_t y = 0; y < c.h; y++)
        for (int32_t x = 0; x < c.w; x++) {
            const double ddx = std::fabs(x + 0.5 - cx) / hw;
            if (ddx > 1.0)
                continue;
            const double extent = hh * (1.0 - ddx);
            const double top_cy = base_cy - rise;
            const double along_x = (x + 0.5 - cx) / hw, along_y = (y + 0.5 - top_cy) / hh;
            if (std::fabs(y + 0.5 - top_cy) <= extent) {
                const bool edge =
                    shape >= 0 && ((shape == 7 && along_y < -0.4) || (shape == 5 && along_y > 0.4) ||
                                   (shape == 4 && along_x < -0.4) || (shape == 6 && along_x > 0.4) ||
                                   (shape < 4 && std::fabs(along_x) + std::fabs(along_y) > 0.7));
                c.set(x, y, shade(edge ? shade(colour, -6) : colour, grain(x, y, rise) / 2), true);
            } else if (y + 0.5 > top_cy && y + 0.5 <= base_cy + extent) {
                const int32_t course = static_cast<int32_t>(base_cy + extent - y) / 15;
                c.set(x, y, shade(colour, (x + 0.5 < cx ? -3 : -10) - (course & 1)), true);
            }
        }
    c.text_centred(cx, base_cy - rise, label, rgb(31, 31, 31), true);
    return iso_from_canvas(c, n, rgb(21, 18, 12));
}

std::vector<DemoSpriteImage> pyramid_part_images()
{
    std::vector<DemoSpriteImage> images;
    const uint16_t casing = rgb(29, 27, 20), rough = rgb(22, 19, 13), body = rgb(20, 17, 11);
    for (int32_t k = 0; k < 96; k++) {
        // 0..47: blocks 1..6 of a top layer rising; 48..95: the downward pass, 6 - (k - 40) / 8 left.
        // The downward pass smooths the casing: the block keeps its height and lightens as it goes.
        const int32_t blocks = k < 48 ? k / 8 + 1 : 6 - (k - 40) / 8;
        if (k < 48)
            images.push_back(pyramid_block_picture(blocks * 15, casing, k % 8, std::to_string(blocks)));
        else
            images.push_back(
                pyramid_block_picture(90, shade(casing, 2 - std::max(blocks, 0) / 2), k % 8, ""));
    }
    for (int32_t k = 0; k < 12; k++)
        images.push_back(pyramid_block_picture((k % 6 + 1) * 15, shade(rough, k / 6), -1, ""));
    images.push_back(pyramid_block_picture(90, body, -1, ""));
    for (int32_t k = 0; k < 3; k++) { // work spots: a wooden ramp
        Canvas c(30, 40);
        for (int32_t y = 0; y < 40; y++)
            for (int32_t x = 0; x < 30; x++)
                if ((x + y / 2) % 10 < 3 || y % 10 == 0)
                    c.set(x, y, shade(rgb(18, 11, 5), k));
        images.push_back(demo_image_rle(c.w, c.h, c.px));
    }
    while (images.size() < 116)
        images.push_back(pyramid_block_picture(90, shade(body, static_cast<int>(images.size() % 2)), 8, "M"));
    for (int32_t k = 0; k < 16; k++) // cornerstones by view and part
        images.push_back(pyramid_block_picture(12, rgb(28, 26, 18), k % 4, k % 4 == 0 ? "C" : ""));
    return images;
}

std::vector<DemoSpriteImage> pyramid_ground_images()
{
    std::vector<DemoSpriteImage> images;
    // The corner marker: a post on levelled sand.
    {
        Canvas c(58, 30);
        for (int32_t y = 0; y < 30; y++)
            for (int32_t x = 0; x < 58; x++)
                c.set(x, y, (std::abs(x - 29) < 2 && y < 16) ? rgb(26, 4, 4) : paint_sand(x, y, 1));
        images.push_back(iso_from_canvas(c, 1, rgb(26, 22, 14)));
    }
    for (int32_t v = 0; v < 8; v++) { // levelled ground
        Canvas c(58, 30);
        for (int32_t y = 0; y < 30; y++)
            for (int32_t x = 0; x < 58; x++)
                c.set(x, y, shade(rgb(28, 25, 17), grain(x, y, v) / 3));
        images.push_back(iso_from_canvas(c, 1, rgb(28, 25, 17)));
    }
    for (int32_t stage = 5; stage <= 10; stage++) // courses: greyer with each stage
        for (int32_t p = 0; p < 24; p++) {
            Canvas c(58, 30);
            const uint16_t stone = rgb(26 - (stage - 5), 24 - (stage - 5), 19 - (stage - 5));
            for (int32_t y = 0; y < 30; y++)
                for (int32_t x = 0; x < 58; x++)
                    c.set(x, y,
                          ((x / 6 + y / 3 + stage) % 5 == 0) ? shade(stone, -5)
                                                             : shade(stone, grain(x, y, p) / 3));
            images.push_back(iso_from_canvas(c, 1, stone));
        }
    {
        Canvas c(118, 60); // the ground under a part in block laying
        for (int32_t y = 0; y < 60; y++)
            for (int32_t x = 0; x < 118; x++)
                c.set(x, y, shade(rgb(21, 19, 14), grain(x, y, 3) / 3));
        images.push_back(iso_from_canvas(c, 2, rgb(21, 19, 14)));
    }
    return images;
}

std::vector<DemoSpriteImage> row_images(const GroupRow &row)
{
    std::vector<DemoSpriteImage> images;
    switch (row.kind) {
    case Kind::PyramidParts:
        return pyramid_part_images();
    case Kind::PyramidGround:
        return pyramid_ground_images();
    case Kind::Ground:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(ground_tile(row.painter, k));
        break;
    case Kind::Water:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(k < 6 ? ground_tile(paint_water, k) : shore_tile(k, 0));
        break;
    case Kind::OpenWater:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(ground_tile(paint_open_water, k / 15));
        break;
    case Kind::Shore:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(shore_tile(k, k % 6));
        break;
    case Kind::Trees:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(standing_tile(Growth::Trees, k));
        break;
    case Kind::Reeds:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(standing_tile(Growth::Reeds, k));
        break;
    case Kind::Rocks:
    case Kind::GoldRocks:
        for (int32_t k = 0; k < 14; k++)
            images.push_back(standing_tile(row.kind == Kind::Rocks ? Growth::Rocks : Growth::GoldRocks, k,
                                           k < 8    ? 1
                                           : k < 12 ? 2
                                                    : 3));
        break;
    case Kind::Dunes:
        for (int32_t k = 0; k < 14; k++)
            images.push_back(ground_square(row.painter, k < 8 ? 1 : k < 12 ? 2 : 3, k));
        break;
    case Kind::Garden:
        for (int32_t k = 0; k < 8; k++)
            images.push_back(ground_square(row.painter, k < 4 ? 1 : k < 7 ? 2 : 3, k));
        break;
    case Kind::Canal:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(ground_tile(k >= 48 ? paint_canal_dry : paint_canal_wet, k));
        break;
    case Kind::Wall:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(
                building_picture(1, Family::Military, "WALL", std::to_string(k), -1, row.colour));
        break;
    case Kind::Building:
        return building_group(row);
    case Kind::House: {
        const int32_t level = row.type - BUILD_HOUSE1;
        const int32_t n =
            building_properties_get(row.type).size > 0 ? building_properties_get(row.type).size : 1;
        const uint16_t tint = shade(rgb(22, 15, 9), level / 2);
        for (int32_t k = 0; k < row.count; k++) {
            // Images 4 and 5 of the small houses are the merged 2 x 2 house.
            const int32_t tiles = (k >= 4 && n == 1) ? 2 : n;
            const std::string label = row.count == 1 ? "PLOT" : "H" + std::to_string(level + 1 + (k & 1));
            images.push_back(
                building_picture(tiles, Family::House, label, std::to_string(row.type), -1, tint));
        }
        break;
    }
    case Kind::Farm:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(farm_picture(row.tiles, shade(row.colour, k - 3), row.label));
        break;
    case Kind::StorageSpace:
        for (int32_t k = 0; k < row.count; k++) {
            const int32_t resource = k / 4 + 1;
            const uint16_t colour =
                rgb(8 + (resource * 7) % 22, 8 + (resource * 11) % 22, 8 + (resource * 5) % 22);
            images.push_back(building_picture(1, Family::Storage, "R" + std::to_string(resource),
                                              std::to_string(k % 4 + 1), -1, colour));
        }
        break;
    case Kind::Wheel:
        images = wheel_frames(row.count, row.tiles, row.colour);
        break;
    case Kind::Boat:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(boat_frame(row.colour, row.tiles > 1 ? k / row.tiles : k));
        break;
    case Kind::Pile:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(pile_picture(row.colour, k, ""));
        break;
    case Kind::FoodPiles:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(
                pile_picture(rgb(8 + (k + 1) * 3, 24 - (k + 1) * 2, 4 + k), 3, std::to_string(k + 1)));
        break;
    case Kind::Mask:
        images.push_back(ghost_mask_picture());
        break;
    case Kind::PreviewMark: {
        Canvas c(58, 30);
        for (int32_t y = 0; y < 30; y++)
            for (int32_t x = 0; x < 58; x++)
                c.set(x, y,
                      ((x + 2 * y) % 8 < 2 || (x - 2 * y + 64) % 8 < 2) ? rgb(30, 30, 8) : rgb(22, 18, 10));
        images.push_back(iso_from_canvas(c, 1, rgb(22, 18, 10)));
        for (int32_t k = 1; k < row.count; k++)
            images.push_back(flat_outline_tile(k % 4, k >= 4));
        break;
    }
    case Kind::OverlayTiles:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(overlay_tile(row.group, k));
        break;
    case Kind::Column:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(column_picture(k));
        break;
    case Kind::Icons:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(
                mark_picture(13, 11, shade(rgb(28, 8, 6), k % 3), std::string(1, "DFREXSCNIW"[k])));
        break;
    case Kind::Coins:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(coin_stack(row.colour, k + 1));
        break;
    case Kind::MinimapDots:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(
                minimap_dot(minimap_colour(row.group, k),
                            row.group == 418 || row.group == 417 || row.group == 416 ? k % 5 : 0));
        break;
    case Kind::Mark:
        images.push_back(mark_picture(20, 11, row.colour, row.label));
        break;
    case Kind::Flags:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(flag_picture(shade(row.colour, k), std::to_string(k + 1)));
        break;
    case Kind::Strength:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(
                k < 21 ? mark_picture(14, 9, shade(row.colour, -k), std::to_string((20 - k) * 5 / 10))
                       : minimap_dot(minimap_colour(row.group, k), k % 5));
        break;
    case Kind::BridgePieces:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(bridge_piece(k));
        break;
    case Kind::Walker:
        images = walker_images(row.colour, row.label, row.count / 8);
        break;
    case Kind::Corpse:
        images = corpse_images(row.colour);
        break;
    case Kind::WalkerAndCorpse:
        images = walker_images(row.colour, row.label, row.count / 8);
        for (DemoSpriteImage &image : corpse_images(row.colour))
            images.push_back(std::move(image));
        break;
    case Kind::Ship:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(ship_picture(row.type == 1, row.colour, k % 8, k / 8, 0));
        break;
    case Kind::ShipSinking:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(ship_picture(row.type == 1, row.colour, 3, 0, k + 1));
        break;
    case Kind::Debris:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(debris_picture(k, row.count));
        break;
    case Kind::Missile:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(missile_picture(row.colour, k));
        break;
    case Kind::Ripples:
        for (int32_t k = 0; k < row.count; k++)
            images.push_back(ripple_picture(row.colour, k, row.count, row.type == 1));
        break;
    case Kind::Cart:
        images = cart_images(row.colour, row.type > 0 ? std::to_string(row.type) : "");
        break;
    }
    return images;
}

} // namespace

std::vector<DemoSpriteImage> demo_city_group_images(int32_t group)
{
    const auto &table = group_table();
    auto it = table.find(group);
    if (it == table.end())
        return {};
    return row_images(it->second);
}

std::string demo_building_label(int32_t type)
{
    return type_label(type);
}

std::vector<DemoWalkerLabel> demo_walker_labels()
{
    std::vector<DemoWalkerLabel> labels;
    const auto add = [&labels](const auto &rows) {
        for (const WalkerRow &w : rows)
            labels.push_back(DemoWalkerLabel{w.group, w.figure_type, w.label});
    };
    add(walker_rows);
    add(soldier_rows);
    add(enemy_rows);
    return labels;
}

const std::vector<DemoWalkerGroup> &demo_walker_groups()
{
    static const std::vector<DemoWalkerGroup> groups = [] {
        std::vector<DemoWalkerGroup> g;
        for (const WalkerRow &w : walker_rows)
            g.push_back(DemoWalkerGroup{w.group, w.figure_type});
        return g;
    }();
    return groups;
}
