// The per-row tables of the sun temple's and the mausoleum's layouts (grid steps and pixel offsets for the
// four view orientations) and the placement ghosts drawn from them.
#include "cityview/city_frame.h"
#include "cityview/construction_ghost.h"
#include "cityview/view_geometry.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/construction_state.h"
#include "monument/mausoleum.h"
#include "monument/monument_draw.h"
#include "monument/monument_tables.h"
#include "monument/sun_temple.h"
#include "records/map_grid.h"

namespace
{

// Turns the layout rows of the sun temple and the mausoleum into lookup tables of map grid steps
// and screen pixel offsets, and draws the placement ghosts from the pixel half. Two init functions
// fill separate fields of the same records: monument_offset_tables_init the grid steps,
// monument_layout_tables_init the pixels. Until they run, the tables read as zero. The pixel half
// uses the tile size held in city_view_geometry at the time of the call, so it has to be filled
// again whenever that size changes.
constexpr uint16_t GHOST_GREEN = 0x1FE3;
constexpr uint16_t GHOST_RED = 0xF863;
constexpr int32_t VIEWS = 4; // orientations 0, 2, 4, 6

// The grid step counts map cells from the layout's origin; x and y hold one pixel offset per view,
// indexed by orientation / 2.
struct RowOffsets {
    int32_t grid_step;
    int32_t x[VIEWS];
    int32_t y[VIEWS];
};

RowOffsets sun_temple_rows[SUN_TEMPLE_PARTS];
// The mausoleum is laid for the view it is placed in, so its rows differ per view.
RowOffsets mausoleum_rows[VIEWS][MAUSOLEUM_PARTS];

// Passing the same view twice asks for the layout as placed and seen in view v; index 3 becomes
// orientation 6.
MausoleumRow mausoleum_row_for_view(int32_t row, int32_t v)
{
    return mausoleum_layout_row(row, 2 * v, 2 * v);
}

void fill_pixels(RowOffsets &r, int32_t dx, int32_t dy)
{
    for (int32_t v = 0; v < VIEWS; v++)
        monument_tile_pixel_offset(dx, dy, 2 * v, &r.x[v], &r.y[v]);
}

int32_t view_index()
{
    // The mask keeps the index inside the tables for any orientation: 6 gives 3, and 8 wraps to 0.
    return (map_view_record.orientation / 2) & 3;
}

// Each footprint tile of a row: the tile mask at the construction tile's screen position plus the tile's
// offset in the view.
void ghost_row(const RowOffsets &r, int32_t size, uint16_t colour)
{
    const int32_t v = view_index();
    int32_t sx, sy;
    city_view_tile_to_screen(construction_tile.x, construction_tile.y, &sx, &sy);
    const int32_t mask = sprite_group_first_image(GHOST_MASK_GROUP);
    for (int32_t j = 0; j < size; j++)
        for (int32_t i = 0; i < size; i++) {
            int32_t ox, oy;
            // The stored row offset reaches the part's first tile; the tiles within its square are
            // turned here for the current view, so a part of size 4 draws 16 masks.
            monument_tile_pixel_offset(i, j, 2 * v, &ox, &oy);
            image_draw_mask(mask, sx + r.x[v] + ox, sy + r.y[v] + oy, colour);
        }
}

bool construction_tile_set()
{
    return construction_tile.grid_offset > 0;
}

} // namespace

// One step along dx moves by (w, h) at orientation 0, (w, -h) at 2, (-w, -h) at 4 and (-w, h) at
// 6. The low bit of the orientation is ignored.
void monument_tile_pixel_offset(int32_t dx, int32_t dy, int32_t orientation, int32_t *x, int32_t *y)
{
    const int32_t w = city_view_geometry.half_tile_width + 1;
    const int32_t h = city_view_geometry.half_tile_height;
    switch (orientation & 6) {
    case 2:
        *x = (dx + dy) * w;
        *y = (dy - dx) * h;
        break;
    case 4:
        *x = (dy - dx) * w;
        *y = -(dx + dy) * h;
        break;
    case 6:
        *x = -(dx + dy) * w;
        *y = (dx - dy) * h;
        break;
    default:
        *x = (dx - dy) * w;
        *y = (dx + dy) * h;
        break;
    }
}

void monument_offset_tables_init()
{
    for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++) {
        const SunTempleRow &r = sun_temple_row(i);
        sun_temple_rows[i].grid_step = r.dx + MAP_GRID_SIZE * r.dy;
    }
    for (int32_t v = 0; v < VIEWS; v++)
        for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++) {
            const MausoleumRow r = mausoleum_row_for_view(i, v);
            // One step in y is a whole map row: x 3, y 2 gives 3 + 2 * MAP_GRID_SIZE.
            mausoleum_rows[v][i].grid_step = r.x + MAP_GRID_SIZE * r.y;
        }
}

void monument_layout_tables_init()
{
    for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++)
        fill_pixels(sun_temple_rows[i], sun_temple_row(i).dx, sun_temple_row(i).dy);
    for (int32_t v = 0; v < VIEWS; v++)
        for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++) {
            const MausoleumRow r = mausoleum_row_for_view(i, v);
            fill_pixels(mausoleum_rows[v][i], r.x, r.y);
        }
}

int32_t sun_temple_row_grid_step(int32_t row)
{
    return row >= 0 && row < SUN_TEMPLE_PARTS ? sun_temple_rows[row].grid_step : 0;
}

void sun_temple_row_pixel_offset(int32_t row, int32_t orientation, int32_t *x, int32_t *y)
{
    const RowOffsets &r = sun_temple_rows[row >= 0 && row < SUN_TEMPLE_PARTS ? row : 0];
    *x = r.x[(orientation / 2) & 3];
    *y = r.y[(orientation / 2) & 3];
}

int32_t mausoleum_row_grid_step(int32_t row, int32_t orientation)
{
    return row >= 0 && row < MAUSOLEUM_PARTS ? mausoleum_rows[(orientation / 2) & 3][row].grid_step : 0;
}

// The orientation is used twice, to pick the layout placed for that view and then the pixels as
// seen in it. A row out of range reads row 0, whereas the grid step getter returns 0.
void mausoleum_row_pixel_offset(int32_t row, int32_t orientation, int32_t *x, int32_t *y)
{
    const RowOffsets &r = mausoleum_rows[(orientation / 2) & 3][row >= 0 && row < MAUSOLEUM_PARTS ? row : 0];
    *x = r.x[(orientation / 2) & 3];
    *y = r.y[(orientation / 2) & 3];
}

void sun_temple_draw_placement_ghost()
{
    if (!construction_tile_set())
        return;
    const uint16_t colour =
        sun_temple_placement_check(construction_tile.grid_offset) ? GHOST_GREEN : GHOST_RED;
    for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++)
        ghost_row(sun_temple_rows[i], sun_temple_row(i).size, colour);
}

void mausoleum_draw_placement_ghost()
{
    if (!construction_tile_set())
        return;
    // One check decides the colour for all rows, so the ghost is wholly green or wholly red.
    const uint16_t colour =
        mausoleum_placement_check(construction_tile.grid_offset) ? GHOST_GREEN : GHOST_RED;
    const int32_t v = view_index();
    // Only the size comes from mausoleum_row, since it is the same in every view; the position
    // must come from the current view's table.
    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
        ghost_row(mausoleum_rows[v][i], mausoleum_row(i).size, colour);
}
