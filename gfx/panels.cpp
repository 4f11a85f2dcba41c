// Panels, inset boxes, button borders, ribbons and the top bar, tile by tile.
#include "gfx/panels.h"

#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "shell/display_state.h"

int32_t ribbon_slot_sizes[RIBBON_SLOT_COUNT];

// clang-format off
const RibbonPlaque ribbon_plaque_table[10] = {
    {0, 14, 10}, {0, 14, 10}, {1, 13, 9}, {1, 13, 9}, {2, 12, 8},
    {3, 11, 7},  {4, 9, 5},   {5, 7, 3},  {6, 5, 1},  {7, 4, 0},
};
// clang-format on

namespace
{

// A framed tile set: a (variants + 2)-wide square grid whose first and last rows and columns are the
// frame and whose inside holds `variants` centre variants per row and `variants` edge rows.
struct TileSet {
    int32_t group;
    int32_t variants;
};
constexpr TileSet PANEL_SET = {PANEL_GROUP_PANEL, 10};
constexpr TileSet INSET_SET = {PANEL_GROUP_INSET, 5};

int32_t piece(int32_t group, int32_t offset)
{
    return sprite_group_first_image(group) + offset;
}

// Row r of a framed box h rows high uses the set's top row (r = 0, also when h = 1), its bottom row
// (r = h - 1) or edge row 1 + r mod variants; column c the left piece, the right piece or centre
// variant c mod variants, the same in every row.
void framed_draw(const TileSet &set, int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles)
{
    const int32_t stride = set.variants + 2;
    for (int32_t r = 0; r < height_tiles; r++) {
        int32_t set_row;
        if (r == 0)
            set_row = 0;
        else if (r == height_tiles - 1)
            set_row = stride - 1;
        else
            set_row = 1 + r % set.variants;
        for (int32_t c = 0; c < width_tiles; c++) {
            int32_t column;
            if (c == 0)
                column = 0;
            else if (c == width_tiles - 1)
                column = stride - 1;
            else
                column = 1 + c % set.variants;
            image_draw(piece(set.group, set_row * stride + column), x + PANEL_TILE * c, y + PANEL_TILE * r);
        }
    }
}

int32_t slot_size(int32_t slot)
{
    return slot >= 0 && slot < RIBBON_SLOT_COUNT ? ribbon_slot_sizes[slot] : 0;
}

// Draws the plaque of opening step s (5..14) at (x, y) plus its offsets.
void plaque_draw(int32_t s, int32_t x, int32_t y, int32_t style)
{
    const RibbonPlaque &p = ribbon_plaque_table[s - 5];
    image_draw(piece(PANEL_GROUP_RIBBONS, 24 + 8 * style + p.k), x + p.dx, y + p.dy);
}

// n strip pieces from x (left end, middles, right end; a single piece is the left end).
void strip_pieces_draw(int32_t first, int32_t x, int32_t y, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        int32_t offset = i == 0 ? 0 : i == n - 1 ? 2 : 1;
        image_draw(piece(PANEL_GROUP_RIBBONS, first + offset), x + PANEL_TILE * i, y);
    }
}

} // namespace

void panel_draw(int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles)
{
    framed_draw(PANEL_SET, x, y, width_tiles, height_tiles);
}

void panel_centre_fill(int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles)
{
    for (int32_t r = 0; r < height_tiles; r++)
        for (int32_t c = 0; c < width_tiles; c++)
            image_draw(piece(PANEL_GROUP_PANEL, 13 + c % 10 + 12 * (r % 10)), x + PANEL_TILE * c,
                       y + PANEL_TILE * r);
}

void inset_box_draw(int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles)
{
    framed_draw(INSET_SET, x, y, width_tiles, height_tiles);
}

void inset_bottom_strip_draw(int32_t x, int32_t y, int32_t width_tiles)
{
    for (int32_t c = 0; c < width_tiles; c++) {
        int32_t offset = c == 0 ? 42 : c == width_tiles - 1 ? 48 : 43 + c % 5;
        image_draw(piece(PANEL_GROUP_INSET, offset), x + PANEL_TILE * c, y);
    }
}

void button_border_draw(int32_t x, int32_t y, int32_t width, int32_t height, int32_t highlighted)
{
    if (width <= 0 || height <= 0)
        return;
    const int32_t wt = (width + PANEL_TILE - 1) / PANEL_TILE;
    const int32_t ht = (height + PANEL_TILE - 1) / PANEL_TILE;
    const int32_t dx = PANEL_TILE * wt - width;
    const int32_t dy = PANEL_TILE * ht - height;
    const int32_t base = sprite_group_first_image(PANEL_GROUP_BUTTON_BORDER) + (highlighted ? 8 : 0);
    const int32_t right = x + PANEL_TILE * (wt - 1) - dx;
    const int32_t bottom = y + PANEL_TILE * (ht - 1) - dy;
    // Pieces: top-left 0, top 1, top-right 2, right 3, bottom-right 4, bottom 5, bottom-left 6, left 7.
    image_draw(base + 0, x, y);
    for (int32_t c = 1; c < wt - 1; c++)
        image_draw(base + 1, x + PANEL_TILE * c, y);
    image_draw(base + 2, right, y);
    for (int32_t r = 1; r < ht - 1; r++) {
        image_draw(base + 7, x, y + PANEL_TILE * r);
        image_draw(base + 3, right, y + PANEL_TILE * r);
    }
    image_draw(base + 6, x, bottom);
    for (int32_t c = 1; c < wt - 1; c++)
        image_draw(base + 5, x + PANEL_TILE * c, bottom);
    image_draw(base + 4, right, bottom);
}

void ribbon_draw(int32_t slot, int32_t x, int32_t y, int32_t width_tiles, int32_t style)
{
    const int32_t s = slot_size(slot);
    if (s < 5)
        return;
    if (s <= 14) {
        plaque_draw(s, x + (PANEL_TILE * (width_tiles - 2)) / 2, y, style);
        return;
    }
    int32_t n = s - 13;
    if (n > width_tiles)
        n = width_tiles;
    else
        x += (PANEL_TILE * (width_tiles - n)) / 2;
    strip_pieces_draw(3 * style, x, y, n);
}

void ribbon_strip_draw(int32_t slot, int32_t x, int32_t y, int32_t width_tiles, int32_t force, int32_t style)
{
    ribbon_strip_draw_step(slot_size(slot), x, y, width_tiles, force, style);
}

namespace
{
// An opening strip shows step - this many pieces.
constexpr int32_t RIBBON_STRIP_STEP_OFFSET = 18;
} // namespace

int32_t ribbon_strip_open_step(int32_t width_tiles)
{
    return width_tiles + RIBBON_STRIP_STEP_OFFSET;
}

void ribbon_strip_draw_step(int32_t s, int32_t x, int32_t y, int32_t width_tiles, int32_t force,
                            int32_t style)
{
    int32_t n = width_tiles;
    if (force != 1) {
        if (s < 20)
            return;
        n = s - RIBBON_STRIP_STEP_OFFSET;
        if (n > width_tiles)
            n = width_tiles;
        else
            x += (PANEL_TILE * (width_tiles - n)) / 2;
    }
    strip_pieces_draw(40 + 3 * style, x, y, n);
}

void ribbon_box_draw(int32_t slot, int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles,
                     int32_t style)
{
    const int32_t s = slot_size(slot);
    if (s < 5)
        return;
    if (s <= 14) {
        plaque_draw(s, x + (PANEL_TILE * (width_tiles - 2)) / 2, y + (PANEL_TILE * (height_tiles - 2)) / 2,
                    style);
        return;
    }
    const int32_t n = s - 13;
    const int32_t bw = n < width_tiles ? n : width_tiles;
    const int32_t bh = n < height_tiles ? n : height_tiles;
    x += (PANEL_TILE * (width_tiles - bw)) / 2;
    y += (PANEL_TILE * (height_tiles - bh)) / 2;
    const int32_t first = 9 * style + 6;
    for (int32_t r = 0; r < bh; r++) {
        const int32_t row = r == 0 ? 0 : r == bh - 1 ? 2 : 1;
        for (int32_t c = 0; c < bw; c++) {
            const int32_t column = c == 0 ? 0 : c == bw - 1 ? 2 : 1;
            const int32_t id = piece(PANEL_GROUP_RIBBONS, first + 3 * row + column);
            if (slot == RIBBON_SLOT_MASK)
                image_draw_mask(id, x + PANEL_TILE * c, y + PANEL_TILE * r, RIBBON_MASK_COLOUR);
            else
                image_draw(id, x + PANEL_TILE * c, y + PANEL_TILE * r);
        }
    }
}

int32_t ribbon_slot_mark(int32_t)
{
    ribbon_slot_sizes[6] = 100;
    return 1;
}

void top_bar_background_draw()
{
    int32_t x;
    switch (display_state.width) {
    case 640:
        x = -360;
        break;
    case 800:
        x = -240;
        break;
    case 1024:
        x = 0;
        break;
    default:
        return;
    }
    image_draw(piece(PANEL_GROUP_TOP_BAR, 8), x, 0);
}

void top_bar_end_draw_800()
{
    image_draw(piece(PANEL_GROUP_TOP_BAR, 3), 760, 0);
}

void top_bar_end_draw_1024()
{
    image_draw(piece(PANEL_GROUP_TOP_BAR, 2), 1000, 0);
}
