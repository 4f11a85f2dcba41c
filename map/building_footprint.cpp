// Building footprints on the map: writing, removing and burning them, finding their origin, and the
// placement and shore tests.
#include "map/building_footprint.h"

#include "cityview/city_view.h"
#include "gfx/sprite_archive.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "map/view_rotation.h"
#include "monument/sun_temple.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "records/terrain_shape.h"
#include "sim/flood.h"

namespace
{

// Masks of the placement tests.
constexpr uint32_t NEVER_BLOCK_FLOODPLAIN_OK =
    0xfefed77f;                                  // groundwater, meadow, well and water reach, flood plain
// A set bit in these masks blocks and a cleared bit is ignored. This one differs from the mask
// above in the single bit 0x10000, so flood plain blocks here.
constexpr uint32_t NEVER_BLOCK = 0xfeffd77f;     // the same without flood plain
// ANDed with a terrain value before a test: the cleared bits are the ones ignored, the set bits
// still count.
constexpr uint32_t PREVIEW_IGNORED = 0xeefed77f; // also monument sites
constexpr uint32_t SHORE_LAND_OBSTACLE = 0x6341237;
constexpr uint32_t WATER_OR_FLOODPLAIN = TERRAIN_WATER | TERRAIN_FLOODPLAIN;

constexpr int32_t GROUP_RUBBLE = 531;
constexpr int32_t GROUP_GROUND = 500;
constexpr int32_t GROUP_ANIMATED_FIELD = 325;

// Guards the functions that index footprint_offsets and the grids: size 1 to FOOTPRINT_MAX_SIZE,
// and the whole rectangle on the map. With map_width 100 and w 3, x may be at most 97.
bool footprint_fits_rect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    const MapViewRecord &v = map_view_record;
    return w >= 1 && h >= 1 && w <= FOOTPRINT_MAX_SIZE && h <= FOOTPRINT_MAX_SIZE && x >= 0 && y >= 0 &&
           x + w - 1 < v.map_width && y + h - 1 < v.map_height;
}

// Whether (col, row) is the tile the footprint's picture is drawn from.
bool is_draw_tile(int32_t orientation, int32_t col, int32_t row, int32_t w, int32_t h)
{
    int32_t draw_col, draw_row;
    map_footprint_draw_tile(orientation, 0, 0, w, h, &draw_col, &draw_row);
    return col == draw_col && row == draw_row;
}

// Stored in the low four bits of bitfields_grid; map_footprint_origin_at turns it back with code +
// 1. Size 2 gives 1 and size 6 gives 5, while size 1 or a size out of range gives 0.
uint8_t size_code_of(int32_t w)
{
    return static_cast<uint8_t>(w >= 2 && w <= FOOTPRINT_MAX_SIZE ? w - 1 : 0);
}

bool offset_in_square(int32_t o)
{
    return o >= 0 && o < MAP_GRID_CELLS;
}

// The range test comes first, so flood_tile_is_bank is not asked about an offset outside the grid.
bool is_bank_tile(int32_t o)
{
    return offset_in_square(o) && flood_tile_is_bank(o);
}

// Writes an s x s building without changing the shore under it: a water tile keeps its terrain
// bits and gains the building bit, a land tile is cut down to its ground bits first. No region
// update follows, unlike in map_building_tiles_add.
void add_oriented(int32_t building_id, int32_t x, int32_t y, int32_t s, int32_t image_id)
{
    if (!footprint_fits_rect(x, y, s, s))
        return;
    int32_t base = map_grid_offset(x, y);
    for (int32_t i = 0; i < s; i++) {
        for (int32_t j = 0; j < s; j++) {
            int32_t o = base + footprint_offsets[i][j].delta;
            uint32_t t = terrain_grid[o];
            terrain_set(o, (t & TERRAIN_WATER) ? (t | TERRAIN_BUILDING)
                                               : ((t & FOOTPRINT_GROUND_BITS) | TERRAIN_BUILDING));
            building_grid[o] = static_cast<int16_t>(building_id);
            // The mask 0xe0 drops the old size code and also 0x10, the mark that
            // construction_footprint_check_floodplain leaves on a tile.
            bitfields_grid[o] = static_cast<uint8_t>((bitfields_grid[o] & 0xe0) | size_code_of(s));
            image_grid[o] = image_id;
            // The edge code says where the tile lies in its footprint, and 0x40 marks the one tile
            // that draws the picture. Row 1, column 2 is 0x0a, or 0x4a when it is the draw tile.
            edge_grid[o] = static_cast<uint8_t>(footprint_offsets[i][j].edge_code |
                                                (is_draw_tile(view_orientation, j, i, s, s) ? 0x40 : 0));
        }
    }
}

// Turns a map side into a view side, one step for each two units of orientation. The added 4 keeps
// the result in 0..3: side 0 at orientation 2 gives -1, then 3.
int32_t rotate_side(int32_t k, int32_t orientation)
{
    return ((k - (orientation & 6) / 2) % 4 + 4) % 4;
}

// Is (col, row) of an s x s footprint on the water side of shore pattern k?
bool shore_water_cell(int32_t k, int32_t col, int32_t row, int32_t s)
{
    // The patterns go round the square: first row, last column, last row, first column.
    // rotate_side counts on this order, as one step in k is a quarter turn.
    switch (k) {
    case 0:
        return row == 0;
    case 1:
        return col == s - 1;
    case 2:
        return row == s - 1;
    default:
        return col == 0;
    }
}

// clang-format off
const int32_t shore_outer_2x2[4][6] = {
    {-1, 2, -229, -226, -228, -227},
    {-227, 457, -226, 458, 2, 230},
    {230, 227, 455, 458, 456, 457},
    {-228, 456, -229, 455, -1, 227},
};
// Two tiles per pattern, just beyond both ends of the water side. In pattern 0, -1 and 3 are the
// tiles left and right of the first row; in pattern 1, -226 and 686 lie above and below the last
// column.
const int32_t shore_outer_3x3[4][2] = {{-1, 3}, {-226, 686}, {459, 455}, {-228, 684}};
// The two tiles directly in front of a 2x2 building, by its variant, as offsets from its origin.
// Variant 1 looks past the last column: 2 is row 0, column 2, and 230 is row 1, column 2.
const int32_t front_deltas[4][2] = {{-228, -227}, {2, 230}, {456, 457}, {-1, 227}};
const int32_t waterlift_groups[4] = {547, 537, 536, 535};
// clang-format on

enum ShoreBankState { SHORE_NONE, SHORE_BANK, SHORE_OPEN };

// Tries the four shore patterns in turn and takes the first that fits. Returns the number of
// obstacles to clear, 0 for a clear site, or 999 when no pattern fits. The shore_fit globals are
// written on success only, so after 999 they still hold an earlier result.
int32_t shore_fit(int32_t x, int32_t y, int32_t s, int32_t anchor_by_view, int32_t flood_bank_allowed)
{
    int32_t orientation = map_view_record.orientation;
    if (anchor_by_view == 1)
        anchor_by_orientation(orientation, s, x, y);
    if (!footprint_fits_rect(x, y, s, s))
        return 999;
    int32_t base = map_grid_offset(x, y);
    // Keeps a 2x2 site from mixing flood bank and open water on its water side. A pattern that
    // fails still leaves its mark: once pattern 0 has met a bank tile, open water that is not bank
    // fails in the later patterns too.
    ShoreBankState bank_state = SHORE_NONE; // kept over all four patterns
    for (int32_t k = 0; k < 4; k++) {
        int32_t obstacles = 0;
        bool cells_ok = true;
        for (int32_t i = 0; i < s && cells_ok; i++) {
            for (int32_t j = 0; j < s && cells_ok; j++) {
                int32_t o = base + footprint_offsets[i][j].delta;
                uint32_t t = terrain_grid[o];
                bool bank = is_bank_tile(o);
                if (shore_water_cell(k, j, i, s)) {
                    bool pass;
                    // A 3x3 footprint needs just the water bit here; the bank state plays no part
                    // for it.
                    if (s == 3) {
                        pass = (t & TERRAIN_WATER) != 0;
                    } else if (bank && bank_state != SHORE_OPEN) {
                        bank_state = SHORE_BANK;
                        pass = flood_bank_allowed != 0;
                    } else if ((t & TERRAIN_WATER) && bank_state != SHORE_BANK) {
                        bank_state = SHORE_OPEN;
                        pass = true;
                    } else {
                        pass = false;
                    }
                    if (!pass) {
                        cells_ok = false;
                        break;
                    }
                    // On the water side road and trees count separately, so a tile with both adds
                    // 2. On the land side a tile adds at most 1, however many obstacles it
                    // carries.
                    obstacles += (t & TERRAIN_ROAD) ? 1 : 0;
                    obstacles += (t & TERRAIN_TREES) ? 1 : 0;
                } else {
                    // Land tiles must be free of water and flood plain. A 3x3 footprint also
                    // refuses bank tiles, while a 2x2 one accepts a bank tile with those bits when
                    // flood_bank_allowed is set.
                    bool pass;
                    if (s == 3)
                        pass = !(t & WATER_OR_FLOODPLAIN) && !bank;
                    else
                        pass = !(t & WATER_OR_FLOODPLAIN) || (flood_bank_allowed && bank);
                    if (!pass) {
                        cells_ok = false;
                        break;
                    }
                    if (t & (TERRAIN_ROAD | SHORE_LAND_OBSTACLE | TERRAIN_BUILDING))
                        obstacles++;
                }
            }
        }
        if (!cells_ok)
            continue;
        bool outer_ok = true;
        if (s == 2) {
            // The six tiles wrapped round the water side must be water too, so that the building
            // faces more than a two-tile pond. With flood_bank_allowed, flood plain and bank tiles
            // count as water.
            for (int32_t d : shore_outer_2x2[k]) {
                int32_t o = base + d;
                bool water =
                    (terrain_grid[o] & TERRAIN_WATER) ||
                    (flood_bank_allowed && ((terrain_grid[o] & TERRAIN_FLOODPLAIN) || is_bank_tile(o)));
                if (!water) {
                    outer_ok = false;
                    break;
                }
            }
        } else {
            for (int32_t d : shore_outer_3x3[k]) {
                if (!(terrain_grid[base + d] & TERRAIN_WATER)) {
                    outer_ok = false;
                    break;
                }
            }
        }
        if (!outer_ok)
            continue;
        // The pattern is the water side in map terms; the orientation is the same side as seen in
        // the current view.
        shore_fit_pattern = k;
        shore_fit_orientation = rotate_side(k, orientation);
        return obstacles;
    }
    return 999;
}

// Tile coordinates of a grid offset; false when it lies outside the map rectangle.
bool tile_of_offset(int32_t o, int32_t &x, int32_t &y)
{
    if (!offset_in_square(o))
        return false;
    // Undoes the grid offset: the remainder is the grid column, the quotient the grid row, and the
    // map's start is taken off both. With rows of 228, offset 2290 is column 10, row 10; a start
    // of (4, 2) makes it tile (6, 8).
    x = o % MAP_GRID_SIZE - map_view_record.map_start_x;
    y = o / MAP_GRID_SIZE - map_view_record.map_start_y;
    return map_tile_in_rect(x, y);
}

} // namespace

// Moves the tile given by the caller to the footprint's corner with the lowest column and row,
// which the offset table starts from. With s = 3, tile (10, 10) becomes (8, 8) at orientation 4,
// (8, 10) at 2 and (10, 8) at 6.
void anchor_by_orientation(int32_t orientation, int32_t s, int32_t &x, int32_t &y)
{
    int32_t d = 1 - s;
    switch (orientation & 6) {
    case 6:
        y += d;
        break;
    case 4:
        x += d;
        y += d;
        break;
    case 2:
        x += d;
        break;
    default:
        break;
    }
}

// Indexed [row][column]. The edge code holds the column in its low three bits and the row in the
// next three: entry [2][3] has delta 459 and code 19.
const FootprintOffset footprint_offsets[FOOTPRINT_MAX_SIZE][FOOTPRINT_MAX_SIZE] = {
#define FOOTPRINT_ROW(i)                                                                                     \
    {                                                                                                        \
        {228 * (i) + 0, 8 * (i) + 0}, {228 * (i) + 1, 8 * (i) + 1}, {228 * (i) + 2, 8 * (i) + 2},            \
            {228 * (i) + 3, 8 * (i) + 3}, {228 * (i) + 4, 8 * (i) + 4},                                      \
        {                                                                                                    \
            228 * (i) + 5, 8 * (i) + 5                                                                       \
        }                                                                                                    \
    }
    FOOTPRINT_ROW(0), FOOTPRINT_ROW(1), FOOTPRINT_ROW(2),
    FOOTPRINT_ROW(3), FOOTPRINT_ROW(4), FOOTPRINT_ROW(5),
#undef FOOTPRINT_ROW
};

// Width and height are side results of map_footprint_origin_at and of
// construction_footprint_check_floodplain. The next call of either overwrites them, so read them
// straight after the call.
int32_t footprint_removal_width;
int32_t footprint_removal_height;
int32_t shore_fit_orientation;
int32_t shore_fit_pattern;
// Set to 1 by a successful construction_footprint_check_floodplain and left as it was on a
// refusal, so a caller that relies on it has to clear it beforehand.
int32_t preview_footprint_ok;

// Refreshes the ground in a band of five tiles round the footprint: x 20 with size 3 gives 15 to
// 28. The bounds are not clamped here.
void map_tiles_update_around(int32_t x, int32_t y, int32_t size)
{
    map_tiles_update_region_ground(x - 5, y - 5, x + size + 5, y + size + 5, 1, 0);
}

// Replaces whatever stood on the tiles: ground bits survive, all other terrain bits give way to
// terrain_bits. A footprint that does not fit is dropped without a sign to the caller.
void map_building_tiles_add(int32_t building_id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t image_id,
                            uint32_t terrain_bits)
{
    if (!footprint_fits_rect(x, y, w, h))
        return;
    int32_t base = map_grid_offset(x, y);
    for (int32_t i = 0; i < h; i++) {
        for (int32_t j = 0; j < w; j++) {
            int32_t o = base + footprint_offsets[i][j].delta;
            terrain_set(o, (terrain_grid[o] & FOOTPRINT_GROUND_BITS) | terrain_bits);
            building_grid[o] = static_cast<int16_t>(building_id);
            // One size is stored, taken from w, so map_footprint_origin_at later reports a square
            // of that width even when h differs.
            bitfields_grid[o] = static_cast<uint8_t>((bitfields_grid[o] & 0xe0) | size_code_of(w));
            image_grid[o] = image_id;
            edge_grid[o] = static_cast<uint8_t>(footprint_offsets[i][j].edge_code |
                                                (is_draw_tile(view_orientation, j, i, w, h) ? 0x40 : 0));
        }
    }
    map_tiles_update_around(x, y, w);
}

// Gives each tile its own picture, numbered row by row from image_base: with w 3, row 1, column 1
// gets image_base + 4. The size code becomes 0 and every tile gets the draw bit, so the tiles are
// drawn singly. No region update follows.
void map_building_tiles_add_per_tile(int32_t building_id, int32_t x, int32_t y, int32_t w, int32_t h,
                                     int32_t image_base, uint32_t terrain_bits)
{
    if (!footprint_fits_rect(x, y, w, h))
        return;
    int32_t base = map_grid_offset(x, y);
    int32_t k = 0;
    for (int32_t i = 0; i < h; i++) {
        for (int32_t j = 0; j < w; j++, k++) {
            int32_t o = base + footprint_offsets[i][j].delta;
            terrain_set(o, (terrain_grid[o] & FOOTPRINT_GROUND_BITS) | terrain_bits);
            building_grid[o] = static_cast<int16_t>(building_id);
            bitfields_grid[o] &= 0xf0;
            edge_grid[o] |= 0x40;
            image_grid[o] = image_base + k;
        }
    }
}

void map_building_tiles_add_oriented_2x2(int32_t building_id, int32_t x, int32_t y, int32_t image_id)
{
    add_oriented(building_id, x, y, 2, image_id);
}

void map_building_tiles_add_oriented_3x3(int32_t building_id, int32_t x, int32_t y, int32_t image_id)
{
    add_oriented(building_id, x, y, 3, image_id);
}

// Burns down the tiles that still belong to the building and leaves the others in the rectangle
// alone. Unlike map_building_tiles_remove, it takes the rectangle from the caller and runs none of
// the region updates.
void map_building_tiles_to_rubble(int32_t building_id, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!footprint_fits_rect(x, y, w, h))
        return;
    int32_t type = building_get(building_id).type;
    int32_t base = map_grid_offset(x, y);
    for (int32_t i = 0; i < h; i++) {
        for (int32_t j = 0; j < w; j++) {
            int32_t o = base + footprint_offsets[i][j].delta;
            if (building_grid[o] != building_id)
                continue;
            // Records which type the rubble came from. A ruin does not overwrite the entry, so the
            // type stored before it stays.
            if (building_id != 0 && type != BUILD_RUIN)
                rubble_type_grid[o] = static_cast<uint8_t>(type & 0xff);
            bitfields_grid[o] &= 0xf0;
            canal_water_grid[o] = 0;
            building_grid[o] = 0;
            damage_grid[o] = 0;
            bridge_grid[o] = 0;
            edge_grid[o] = 0x40;
            uint32_t t = terrain_grid[o];
            // Three cases: open water goes back to plain water with no other bits, flooded flood
            // plain keeps its ground, and dry land turns to rubble.
            if ((t & TERRAIN_WATER) && !(t & TERRAIN_FLOODPLAIN)) {
                terrain_set(o, TERRAIN_WATER);
                map_tile_set_water(x + j, y + i, 1);
            } else if (t & TERRAIN_WATER) {
                // Flood plain under the flood stays flood plain, as removal keeps it; flooded land never
                // carries rubble, and the flood will dry it.
                terrain_set(o, t & FOOTPRINT_REMOVAL_KEEP);
                image_grid[o] = sprite_group_first_image(GROUP_GROUND) + (random_grid[o] & 7);
            } else {
                terrain_set(o, (t & FOOTPRINT_GROUND_BITS) | TERRAIN_RUBBLE);
                // The low three bits of the random value pick one of eight consecutive pictures,
                // so neighbouring rubble tiles can differ.
                image_grid[o] = sprite_group_first_image(GROUP_RUBBLE) + (random_grid[o] & 7);
            }
        }
    }
}

// Finds a footprint's first tile from any of its tiles and sets the removal size on the way.
// Outside the map it returns -1 and leaves the size at 1 x 1.
int32_t map_footprint_origin_at(int32_t x, int32_t y)
{
    footprint_removal_width = footprint_removal_height = 1;
    if (!map_tile_in_rect(x, y))
        return -1;
    int32_t o = map_grid_offset(x, y);
    int32_t code = bitfields_grid[o] & 0x0f;
    int32_t size = (code >= 1 && code <= 5) ? code + 1 : 1;
    footprint_removal_width = footprint_removal_height = size;
    // Edge codes come from saved games; the walk never leaves the map rectangle whatever they say.
    for (int32_t n = 0; n < size && (edge_grid[o] & 0x07) && x > 0; n++, x--)
        o -= 1;
    // The column walk is done, now the same for rows. In a 3x3 footprint, a tile with code 0x0a
    // (row 1, column 2) has gone two steps left and now goes one step up. The limit of size steps
    // stops the walk on damaged codes.
    for (int32_t n = 0; n < size && (edge_grid[o] & 0x38) && y > 0; n++, y--)
        o -= MAP_GRID_SIZE;
    return o;
}

void map_building_tiles_remove(int32_t building_id, int32_t x, int32_t y)
{
    if (!map_tile_in_rect(x, y))
        return;
    const Building &b = building_get(building_id);
    int32_t type = b.type;
    int32_t origin;
    int32_t w, h;
    // A pyramid is not looked up through the edge codes: its record gives the origin, and a 2x2
    // block is cleared.
    if (type == BUILD_PYRAMID) {
        origin = b.grid_offset;
        w = h = 2;
    } else {
        origin = map_footprint_origin_at(x, y);
        w = footprint_removal_width;
        h = footprint_removal_height;
    }
    int32_t ox, oy;
    // Rejects an origin outside the map, which a record's grid_offset could hold, and yields the
    // coordinates that the region updates need.
    if (!tile_of_offset(origin, ox, oy))
        return;
    // An exact comparison: a tile with rock and any other bit goes on to be removed.
    if (terrain_grid[origin] == TERRAIN_ROCK)
        return;
    // For farms and sun temple parts the size comes from the type, overriding the stored size
    // code; the origin found above stays.
    if (building_type_is_farm(type)) {
        w = h = 3;
    } else if (type == BUILD_SUN_TEMPLE) {
        w = h = sun_temple_part_size(building_id);
    }
    if (!footprint_fits_rect(ox, oy, w, h))
        return;
    uint32_t keep = FOOTPRINT_REMOVAL_KEEP;
    // The road and canal bits are read at the origin once, before the loop changes it, and then
    // apply to the whole footprint.
    if (type == BUILD_NO_ACCESS)
        keep |= terrain_grid[origin] & (TERRAIN_ROAD | TERRAIN_CANAL);
    for (int32_t i = 0; i < h; i++) {
        for (int32_t j = 0; j < w; j++) {
            int32_t o = origin + footprint_offsets[i][j].delta;
            // With id 0 the whole footprint is cleared whoever owns it; otherwise tiles of other
            // buildings are skipped.
            if (building_id != 0) {
                if (building_grid[o] != building_id)
                    continue;
                if (type != BUILD_RUIN)
                    rubble_type_grid[o] = static_cast<uint8_t>(type & 0xff);
            }
            building_grid[o] = 0;
            damage_grid[o] = 0;
            canal_water_grid[o] = 0;
            bridge_grid[o] = 0;
            bitfields_grid[o] &= 0xf0;
            // With row and column cleared and the draw bit set, the tile is a footprint of its own
            // again; bit 0x80 is kept.
            edge_grid[o] = static_cast<uint8_t>((edge_grid[o] & 0xc0) | 0x40);
            uint32_t t = terrain_grid[o];
            if ((t & TERRAIN_WATER) && !(t & TERRAIN_FLOODPLAIN)) {
                terrain_set(o, TERRAIN_WATER);
                map_tile_set_water(ox + j, oy + i, 1);
            } else {
                terrain_set(o, t & keep);
                image_grid[o] = sprite_group_first_image(GROUP_GROUND) + (random_grid[o] & 7);
            }
        }
    }
    // The updates wait until all tiles are cleared, so none of them works on a half-removed
    // building. Their upper bounds are one past the last footprint column and row.
    map_tiles_update_region_buildings(ox, oy, ox + w, oy + h, 0, 0);
    map_tiles_update_around(ox, oy, w);
    map_tiles_update_region_meadow(ox, oy, ox + w, oy + h);
    map_tiles_update_region_floodplain(ox, oy, ox + w, oy + h);
    map_tiles_update_region_water(ox, oy, ox + w, oy + h, 0);
    map_tiles_update_region_reeds(ox, oy, ox + w, oy + h);
    map_tiles_update_region_rubble(ox, oy, ox + w, oy + h);
}

// Steps through five pictures, 0 to 4 and back to 0; a negative or too large counter also restarts
// at 0. Only the tile at grid_offset gets the picture.
void building_animate_step(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return;
    Building &b = building_get(building_id);
    // The native field keeps its picture counter in the otherwise unused monument word.
    b.monument_data =
        static_cast<int16_t>(b.monument_data >= 4 || b.monument_data < 0 ? 0 : b.monument_data + 1);
    if (offset_in_square(b.grid_offset))
        image_grid[b.grid_offset] = sprite_group_first_image(GROUP_ANIMATED_FIELD) + b.monument_data;
}

namespace
{

int32_t footprint_free(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t forbidden_mask,
                       int32_t expected_image_plus_one, int32_t floodplain_allowed, bool figures_block)
{
    const MapViewRecord &v = map_view_record;
    if (w < 1 || h < 1 || w > FOOTPRINT_MAX_SIZE || h > FOOTPRINT_MAX_SIZE)
        return 0;
    // Keeps the footprint three tiles away from the map's border: with map_width 100 and w 2, x
    // runs from 3 to 95.
    if (x < 3 || y < 3 || x + w - 1 >= v.map_width - 3 || y + h - 1 >= v.map_height - 3)
        return 0;
    int32_t base = map_grid_offset(x, y);
    int32_t first_floodplain = -1;
    for (int32_t i = 0; i < h; i++) {
        for (int32_t j = 0; j < w; j++) {
            int32_t o = base + footprint_offsets[i][j].delta;
            if (map_in_edge_band(x + j + v.map_start_x, y + i + v.map_start_y, 3))
                return 0;
            // Monument site and flood plain are added to the caller's mask, so a monument site
            // blocks even if the caller did not ask, and the flood plain test below has its bit.
            uint32_t t = terrain_grid[o] & (forbidden_mask | TERRAIN_MONUMENT_SITE | TERRAIN_FLOODPLAIN);
            if (flood_tile_is_bank(o))
                return 0;
            int32_t on_floodplain = (t & TERRAIN_FLOODPLAIN) ? 1 : 0;
            // The first tile decides, and the rest must match: a footprint lies wholly on flood
            // plain or wholly off it.
            if (first_floodplain < 0)
                first_floodplain = on_floodplain;
            else if (first_floodplain != on_floodplain)
                return 0;
            if (t & (floodplain_allowed ? NEVER_BLOCK_FLOODPLAIN_OK : NEVER_BLOCK))
                return 0;
            if (figures_block && figure_grid[o] != 0)
                return 0;
            // The expected picture is passed plus one so that 0 can mean no test; 1 demands
            // picture 0.
            if (expected_image_plus_one != 0 && image_grid[o] != expected_image_plus_one - 1)
                return 0;
        }
    }
    return 1;
}

} // namespace

int32_t map_footprint_is_free(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t forbidden_mask,
                              int32_t expected_image_plus_one, int32_t floodplain_allowed)
{
    return footprint_free(x, y, w, h, forbidden_mask, expected_image_plus_one, floodplain_allowed, true);
}

int32_t map_ground_block_is_free(int32_t x, int32_t y, int32_t size)
{
    // Demands picture 0 on every tile, allows flood plain and lets figures stand there.
    return footprint_free(x, y, size, size, 0xffff, 1, 1, false);
}

// Needs an exact match once the ignored bits are masked out, so a terrain_value that contains an
// ignored bit matches no tile. Figures and the map's border band are not looked at.
int32_t map_footprint_terrain_equals(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t terrain_value,
                                     int32_t expected_image_plus_one)
{
    if (!footprint_fits_rect(x, y, w, h))
        return 0;
    int32_t base = map_grid_offset(x, y);
    for (int32_t i = 0; i < h; i++) {
        for (int32_t j = 0; j < w; j++) {
            int32_t o = base + footprint_offsets[i][j].delta;
            if ((terrain_grid[o] & PREVIEW_IGNORED) != terrain_value)
                return 0;
            if (expected_image_plus_one != 0 && image_grid[o] != expected_image_plus_one - 1)
                return 0;
        }
    }
    return 1;
}

// Tests a site for the build preview and marks it when it passes. The removal size is set even on
// a refusal. Bank tiles are not tested here, as they are in construction_footprint_check_margin.
int32_t construction_footprint_check_floodplain(int32_t size, int32_t x, int32_t y, uint32_t forbidden_mask,
                                                int32_t keep_anchor, int32_t floodplain_allowed)
{
    const MapViewRecord &v = map_view_record;
    footprint_removal_width = footprint_removal_height = size;
    if (size < 1 || size > FOOTPRINT_MAX_SIZE)
        return 0;
    if (!keep_anchor)
        anchor_by_orientation(v.orientation, size, x, y);
    if (x < 3 || y < 3 || x + size - 1 >= v.map_width - 3 || y + size - 1 >= v.map_height - 3)
        return 0;
    int32_t base = map_grid_offset(x, y);
    int32_t first_floodplain = -1;
    for (int32_t i = 0; i < size; i++) {
        for (int32_t j = 0; j < size; j++) {
            int32_t o = base + footprint_offsets[i][j].delta;
            uint32_t t = terrain_grid[o];
            int32_t on_floodplain = (t & TERRAIN_FLOODPLAIN) ? 1 : 0;
            if (on_floodplain && !floodplain_allowed)
                return 0;
            if (first_floodplain < 0)
                first_floodplain = on_floodplain;
            else if (first_floodplain != on_floodplain)
                return 0;
            if (t & forbidden_mask & PREVIEW_IGNORED)
                return 0;
            if (figure_grid[o] != 0)
                return 0;
        }
    }
    // The marks are set after all tiles have passed, so a refused site leaves no partly marked
    // footprint.
    preview_footprint_ok = 1;
    for (int32_t i = 0; i < size; i++)
        for (int32_t j = 0; j < size; j++)
            bitfields_grid[base + footprint_offsets[i][j].delta] |= 0x10;
    return 1;
}

// A test without side effects: it sets no marks and no removal size, ignores figures and accepts a
// mix of flood plain and dry land when flood plain is allowed.
int32_t construction_footprint_check_margin(int32_t size, int32_t x, int32_t y, uint32_t forbidden_mask,
                                            int32_t floodplain_allowed)
{
    const MapViewRecord &v = map_view_record;
    if (size < 1 || size > FOOTPRINT_MAX_SIZE)
        return 0;
    anchor_by_orientation(v.orientation, size, x, y);
    if (!footprint_fits_rect(x, y, size, size))
        return 0;
    int32_t base = map_grid_offset(x, y);
    for (int32_t i = 0; i < size; i++) {
        for (int32_t j = 0; j < size; j++) {
            int32_t o = base + footprint_offsets[i][j].delta;
            if (map_in_edge_band(x + j + v.map_start_x, y + i + v.map_start_y, 3))
                return 0;
            uint32_t t = terrain_grid[o];
            if ((t & TERRAIN_FLOODPLAIN) && !floodplain_allowed)
                return 0;
            if (t & forbidden_mask & PREVIEW_IGNORED)
                return 0;
            if (flood_tile_is_bank(o))
                return 0;
        }
    }
    return 1;
}

void map_footprint_clear_distances(int32_t skip, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (skip != 0 || !footprint_fits_rect(x, y, w, h))
        return;
    int32_t base = map_grid_offset(x, y);
    for (int32_t i = 0; i < h; i++)
        for (int32_t j = 0; j < w; j++)
            route_distance_grid[base + footprint_offsets[i][j].delta] = 0;
}

int32_t map_shore_fit_2x2(int32_t x, int32_t y, int32_t anchor_by_view, int32_t flood_bank_allowed)
{
    return shore_fit(x, y, 2, anchor_by_view, flood_bank_allowed);
}

int32_t map_shore_fit_3x3(int32_t x, int32_t y, int32_t anchor_by_view)
{
    return shore_fit(x, y, 3, anchor_by_view, 0);
}

// Stricter than map_shore_fit_2x2: the two water-side tiles must be water and the other two must
// not. Returns the side in map terms, where 0 is a valid answer and 999 means none, and leaves the
// shore_fit globals alone.
int32_t map_shore_orientation_2x2(int32_t x, int32_t y)
{
    anchor_by_orientation(map_view_record.orientation, 2, x, y);
    if (!footprint_fits_rect(x, y, 2, 2))
        return 999;
    int32_t base = map_grid_offset(x, y);
    for (int32_t k = 0; k < 4; k++) {
        bool match = true;
        for (int32_t i = 0; i < 2 && match; i++) {
            for (int32_t j = 0; j < 2 && match; j++) {
                bool water = (terrain_grid[base + footprint_offsets[i][j].delta] & TERRAIN_WATER) != 0;
                match = water == shore_water_cell(k, j, i, 2);
            }
        }
        if (match)
            return k;
    }
    return 999;
}

int32_t building_on_flood_bank(int32_t building_id)
{
    const Building &b = building_get(building_id);
    for (int32_t i = 0; i < 2; i++) {
        for (int32_t j = 0; j < 2; j++) {
            if (is_bank_tile(b.grid_offset + footprint_offsets[i][j].delta))
                return 1;
        }
    }
    return 0;
}

int32_t building_front_is_water(int32_t building_id)
{
    const Building &b = building_get(building_id);
    // A variant above 3 has no row in front_deltas and counts as having no water in front.
    if (b.variant > 3)
        return 0;
    for (int32_t d : front_deltas[b.variant]) {
        int32_t o = b.grid_offset + d;
        if (offset_in_square(o) && (terrain_grid[o] & TERRAIN_WATER))
            return 1;
    }
    return 0;
}

// Any side number is folded into 0..3 first, so -1 picks group 535, the same as 3.
int32_t building_image_base_by_side(int32_t side, int32_t on_floodplain)
{
    return sprite_group_first_image(waterlift_groups[(side % 4 + 4) % 4]) + (on_floodplain ? 4 : 0);
}

// Rewrites the building's tiles for the current view: the picture follows the variant less the
// view's quarter turns, and the draw tile is worked out anew.
void building_set_oriented_images(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return;
    const Building &b = building_get(building_id);
    int32_t side = ((b.variant - (view_orientation & 6) / 2) % 4 + 4) % 4;
    int32_t image = building_image_base_by_side(side, 0);
    // The base was fetched with on_floodplain 0, so the bank offset is added once, here: 4 without
    // water_sup, 8 with it.
    if (building_on_flood_bank(building_id))
        image += b.water_sup ? 8 : 4;
    map_building_tiles_add_oriented_2x2(building_id, b.x, b.y, image);
}

// Stores the shifted tile before the offset is checked, so search_result_tile changes even when
// the tile lies off the map.
int32_t map_offset_9_6(int32_t x, int32_t y)
{
    search_result_tile.x = x + 9;
    search_result_tile.y = y + 6;
    return map_grid_offset_checked(x + 9, y + 6);
}
