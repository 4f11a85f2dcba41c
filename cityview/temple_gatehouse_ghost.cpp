// The placement ghosts of the temple complex, its add-ons and the stone gatehouses, and the gatehouse's
// arch and far tower drawn again over the walkers.
#include "cityview/city_frame.h"
#include "cityview/construction_ghost_parts.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/construction.h"
#include "map/construction_state.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/gatehouse.h"
#include "sim/temple_complex.h"

#include <algorithm>
#include <vector>

namespace
{

// Draws placement ghosts at the current ghost tile, and redraws the upper pictures of a standing
// gatehouse. Each ghost function first decides whether the site is allowed; a refused site gets
// tile masks and an early return, an allowed one gets green-tinted pictures. Positions follow one
// path: a part's origin on the map, shifted to its draw tile for the view, then converted to
// screen pixels. The temple complex and the gatehouse share construction_rotation, which their
// ghosts update while drawing. The redraw of a standing gatehouse takes its rotation from the
// building record instead.
constexpr int32_t TEMPLE_ARCHIVE_SLOT = 11;
// Indexed by the result of temple_complex_god_of_type, so the order has to follow the god numbers.
constexpr const char *temple_image_keys[GOD_COUNT] = {"TEMPLE_NILE", "TEMPLE_RA", "TEMPLE_PTAH",
                                                      "TEMPLE_SETH", "TEMPLE_BAST"};
constexpr int32_t GROUP_GATEHOUSE_ARCH = 489;
// The test is a strict less-than: a treasury of -4999 still allows an add-on, -5000 refuses it.
constexpr int32_t COMPLEX_TREASURY_LIMIT = -4999;
// Terrain bits that may be present under a complex; any bit outside this set makes the tile count
// as blocked.
constexpr uint32_t SITE_ALLOWED = TERRAIN_GROUNDWATER | TERRAIN_MEADOW | TERRAIN_WELL_REACH |
                                  TERRAIN_WATER_SUPPLY_REACH | TERRAIN_MONUMENT_SITE;

// The mask leaves 0, 2, 4 or 6, one value per quarter turn, which the comparisons and the modulo
// sums below rely on.
int32_t view()
{
    return map_view_record.orientation & 6;
}

// The tile a footprint of the size at (x, y) is drawn from in the current view.
void draw_tile(int32_t size, int32_t &x, int32_t &y)
{
    // The origin is the corner with the smallest x and y, and turning the view changes which
    // corner is drawn from. For size 3 at (10, 20), view 0 keeps (10, 20), view 2 gives (12, 20),
    // view 4 gives (12, 22) and view 6 gives (10, 22).
    if (view() == 2 || view() == 4)
        x += size - 1;
    if (view() == 4 || view() == 6)
        y += size - 1;
}

void tile_screen(int32_t x, int32_t y, int32_t &sx, int32_t &sy)
{
    city_view_tile_to_screen(x, y, &sx, &sy);
}

// A picture tinted green on its draw tile; pictures lower on the screen are drawn later.
struct GhostPicture {
    int32_t image;
    // Screen pixels, not map tiles; y is also the key that pictures_draw sorts by.
    int32_t x;
    int32_t y;
};

void pictures_draw(std::vector<GhostPicture> &pictures)
{
    // The sort reorders the caller's vector. It is stable, so pictures at the same height keep the
    // order in which they were added.
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const GhostPicture &a, const GhostPicture &b) { return a.y < b.y; });
    for (const GhostPicture &p : pictures)
        ghost_picture_green(p.image, p.x, p.y);
}

// Whether a tile of a refused complex's area shows green: a herd point refuses the whole area (the
// placement says why), but reddens no tile of it.
bool tile_free_for_complex(int32_t x, int32_t y)
{
    // Has to come before the grid reads, since the precinct can reach past the map's edge while
    // the mouse is near it.
    if (!map_tile_in_rect(x, y))
        return false;
    const int32_t o = map_grid_offset(x, y);
    return building_grid[o] == 0 && !(terrain_grid[o] & ~SITE_ALLOWED);
}

int32_t temple_complex_god_of_type(int32_t type)
{
    // A type without a god in range falls back to 0, which keeps the index into temple_image_keys
    // within bounds.
    const int32_t god = building_type_temple_god(type);
    return god >= 0 && god < GOD_COUNT ? god : 0;
}

bool gatehouse_tile_free(const GatehousePiece &p, int32_t x, int32_t y)
{
    // A piece that spans the road accepts a road tile outright; without this exception the general
    // footprint test would decide. The rectangle test comes first so that the terrain grid is read
    // only for tiles on the map.
    if (p.on_road && map_tile_in_rect(x, y) && (terrain_grid[map_grid_offset(x, y)] & TERRAIN_ROAD))
        return true;
    return map_footprint_is_free(x, y, 1, 1, 0xFFFFFFFFu, 0, 0) != 0;
}

} // namespace

void temple_complex_draw_preview(int32_t type)
{
    const GhostTile t = ghost_tile_current();
    construction_rotation =
        temple_complex_rotation_for_view(construction_rotation, view(), r_key_pressed_since_last_poll());
    // Rotation counts quarter turns and the view counts in twos, so the rotation is doubled before
    // subtracting. The added 8 keeps the result from going negative: rotation 0 in view 2 gives
    // -2, which becomes 6.
    const int32_t f = ((2 * construction_rotation - view()) % 8 + 8) % 8;
    const CityRecord &c = city_current();
    const bool taken = c.has_temple_complex != 0;
    // The area is checked only when the city has no complex yet, and only a result of exactly 1
    // allows the site.
    const bool free = !taken && temple_complex_area_check(t.x, t.y) == 1;
    if (!free) {
        for (int32_t r = 0; r < TEMPLE_PRECINCT_ROWS; r++)
            for (int32_t col = 0; col < TEMPLE_PRECINCT_COLUMNS; col++) {
                const TempleTile tile = temple_complex_precinct_tile(t.x, t.y, f, col, r);
                int32_t sx, sy;
                tile_screen(tile.x, tile.y, sx, sy);
                // With a complex already in the city every precinct tile is marked as blocked,
                // whatever its terrain; otherwise each tile is judged by itself.
                ghost_mask_tile(sx, sy, taken || !tile_free_for_complex(tile.x, tile.y));
            }
        return;
    }
    sprite_archive_load(temple_image_keys[temple_complex_god_of_type(type)], TEMPLE_ARCHIVE_SLOT);
    std::vector<GhostPicture> pictures;
    for (int32_t part = 0; part < 3; part++) {
        TempleTile o = temple_complex_part_origin(t.x, t.y, f, part);
        // The three parts are 3 by 3, so their origins move to the draw tile; the single precinct
        // tiles below need no such shift.
        draw_tile(3, o.x, o.y);
        GhostPicture p{temple_complex_part_image(f, view(), part, 0), 0, 0};
        tile_screen(o.x, o.y, p.x, p.y);
        pictures.push_back(p);
    }
    for (int32_t r = 0; r < TEMPLE_PRECINCT_ROWS; r++)
        for (int32_t col = 0; col < TEMPLE_PRECINCT_COLUMNS; col++) {
            const int32_t image = temple_complex_precinct_image(col, r, f, view());
            // An image of 0 means that this precinct cell has no picture of its own.
            if (image == 0)
                continue;
            const TempleTile tile = temple_complex_precinct_tile(t.x, t.y, f, col, r);
            GhostPicture p{image, 0, 0};
            tile_screen(tile.x, tile.y, p.x, p.y);
            pictures.push_back(p);
        }
    // Parts and precinct tiles are sorted together, so that nearer pictures overlap farther ones;
    // at equal height the parts go first.
    pictures_draw(pictures);
}

void temple_addon_draw_preview(int32_t type)
{
    const GhostTile t = ghost_tile_current();
    const CityRecord &c = city_current();
    // An offset outside the grid gives building 0 instead of reading past the array.
    const int32_t under = t.grid_offset >= 0 && t.grid_offset < MAP_GRID_CELLS
                              ? building_main_part(building_grid[t.grid_offset])
                              : 0;
    const int32_t addon = type == BUILD_TEMP_UPGRADE1 ? 1 : 2;
    const bool on_complex =
        building_id_valid(under) && building_type_is_temple_complex(building_get(under).type);
    // The mouse has to be over a temple complex, which must have reached stage 2 and still lack
    // this add-on.
    if (c.treasury < COMPLEX_TREASURY_LIMIT || !c.has_temple_complex ||
        temple_complex_stage(current_city_index) < 2 || !on_complex ||
        temple_complex_has_addon(c.temple_complex_id, addon)) {
        ghost_footprint_tiles(t.grid_offset, 3, t.screen_x, t.screen_y, [](int32_t) { return true; });
        return;
    }
    // The add-on goes on the part drawn from group 583 (the first) or 582 (the second).
    const int32_t wanted = addon == 1 ? 583 : 582;
    // The ghost is anchored to the city's complex, not to the mouse tile, so it stays in place
    // whichever tile of the complex is pointed at.
    const Building &main = building_get(c.temple_complex_id);
    const int32_t f = main.variant & 6;
    // Combines the add-ons already recorded with the new one, so the picture shows both: 2
    // recorded and 1 being placed gives 3. The building itself is not changed.
    const int32_t addons = main.show_days[2] | addon;
    for (int32_t part = 0; part < 3; part++) {
        // Which part carries the wanted group depends on rotation and view, so it is looked up on
        // each call rather than fixed by index.
        if (temple_complex_part_group(f, view(), part) != wanted)
            continue;
        TempleTile o = temple_complex_part_origin(main.x, main.y, f, part);
        draw_tile(3, o.x, o.y);
        int32_t sx, sy;
        tile_screen(o.x, o.y, sx, sy);
        ghost_picture_green(temple_complex_part_image(f, view(), part, addons), sx, sy);
    }
}

void gatehouse_draw_ghost(int32_t)
{
    const GhostTile t = ghost_tile_current();
    // A gatehouse has only two rotations, so the key switches between 0 and 1; any other value
    // left in the shared variable turns to 1.
    if (r_key_pressed_since_last_poll())
        construction_rotation = construction_rotation == 1 ? 0 : 1;
    // Reads any nonzero rotation as 1 without writing it back.
    const int32_t r = construction_rotation == 0 ? 0 : 1;
    if (!gatehouse_placement_check(t.x, t.y, r)) {
        for (const GatehousePiece &p : gatehouse_parts) {
            const GatehouseTile o = gatehouse_piece_origin(p, t.x, t.y, r);
            // Walks every tile of the piece from its map origin, so no shift to a draw tile is
            // needed here.
            for (int32_t dy = 0; dy < p.size; dy++)
                for (int32_t dx = 0; dx < p.size; dx++) {
                    int32_t sx, sy;
                    tile_screen(o.x + dx, o.y + dy, sx, sy);
                    ghost_mask_tile(sx, sy, !gatehouse_tile_free(p, o.x + dx, o.y + dy));
                }
        }
        return;
    }
    const int32_t e = (r + view()) % 8;
    // Picks the second image of the group when the gatehouse lies along one screen diagonal.
    // Rotation 0 in view 0 gives e = 0 and offset 1; a quarter turn to view 2 gives e = 2 and
    // offset 0.
    const int32_t offset = (e == 0 || e == 3 || e == 4 || e == 7) ? 1 : 0;
    // The order for this e replaces the sort by height used for the complex.
    const int32_t *order = gatehouse_draw_order(e);
    for (int32_t k = 0; k < GATEHOUSE_PIECES; k++) {
        const GatehousePiece &p = gatehouse_parts[order[k]];
        GatehouseTile o = gatehouse_piece_origin(p, t.x, t.y, r);
        draw_tile(p.size, o.x, o.y);
        int32_t sx, sy;
        tile_screen(o.x, o.y, sx, sy);
        ghost_picture_green(sprite_group_first_image(p.on_road ? p.group : gatehouse_tower_group()) + offset,
                            sx, sy);
    }
}

void gatehouse_draw_upper(int32_t building_id, int32_t, int32_t)
{
    if (!building_id_valid(building_id))
        return;
    const Building &b = building_get(building_id);
    // Only the lowest bit of the variant is the rotation, matching the 0 or 1 used by the ghost.
    const int32_t r = b.variant & 1;
    const int32_t e = (r + view()) % 8;
    const bool offset = e == 0 || e == 3 || e == 4 || e == 7;
    const int32_t *order = gatehouse_draw_order(e);
    // The mask is shared drawing state and tints everything drawn until it is reset at the end of
    // this function.
    if (b.state == BUILDING_STATE_CLEARED)
        draw_state.colour_mask = DRAW_TINT_RED;
    // The arch over the crossing at the third piece of the drawing order.
    const GatehousePiece &arch = gatehouse_parts[order[2]];
    // The arch is placed from its unshifted map origin; the pixel offsets below, one pair for each
    // image, set it over the crossing.
    const GatehouseTile a = gatehouse_piece_origin(arch, b.x, b.y, r);
    int32_t ax, ay;
    tile_screen(a.x, a.y, ax, ay);
    const int32_t arch_image = sprite_group_first_image(GROUP_GATEHOUSE_ARCH) + (offset ? 1 : 0);
    image_draw(arch_image, ax + (offset ? -1 : 12), ay + (offset ? -65 : -64));
    image_draw_top(arch_image, ax + (offset ? -1 : 12), ay + (offset ? -65 : -64));
    // The far tower, the fourth piece.
    const GatehousePiece &tower = gatehouse_parts[order[3]];
    GatehouseTile o = gatehouse_piece_origin(tower, b.x, b.y, r);
    // Same shift and image choice as in the ghost, so the tower lands where the ghost showed it.
    draw_tile(tower.size, o.x, o.y);
    int32_t tx, ty;
    tile_screen(o.x, o.y, tx, ty);
    const int32_t tower_image =
        sprite_group_first_image(tower.on_road ? tower.group : gatehouse_tower_group()) + (offset ? 1 : 0);
    image_draw(tower_image, tx, ty);
    image_draw_top(tower_image, tx, ty);
    // Cleared on every path that could have set it, otherwise later drawing would stay red.
    draw_state.colour_mask = 0;
}
