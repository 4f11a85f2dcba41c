// Per-tile terrain setters and the pickers that choose a tile's picture from its neighbours.
#include "map/tile_setters.h"

#include "cityview/city_view.h"
#include "core/calc.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction_state.h"
#include "map/map_directions.h"
#include "map/terrain_images.h"
#include "map/tile_match.h"
#include "map/vegetation.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "records/terrain_shape.h"
#include "sim/building_model.h"
#include "sim/flood.h"

namespace
{

// Sprite groups of the terrain pictures.
constexpr int32_t GROUP_WALL = 407;
constexpr int32_t GROUP_ROCK = 503;
constexpr int32_t GROUP_CANAL = 506;
constexpr int32_t GROUP_REEDS = 508;
constexpr int32_t GROUP_DUNES = 510;
constexpr int32_t GROUP_WATER_EDGE = 502;
constexpr int32_t GROUP_WATER = 516;
constexpr int32_t GROUP_FLOODPLAIN = 528;
constexpr int32_t GROUP_PAVED_ROAD = 530;
constexpr int32_t GROUP_RUBBLE = 531;
constexpr int32_t GROUP_MEADOW = 534;
constexpr int32_t GROUP_ROAD = 540;
constexpr int32_t GROUP_CANAL_MOUTH = 541;
constexpr int32_t GROUP_FLOODPLAIN_ROAD = 548;
constexpr int32_t GROUP_MEADOW_GREEN = 551;
constexpr int32_t GROUP_MEADOW_FERTILE = 552;
constexpr int32_t GROUP_OPEN_WATER = 558;
constexpr int32_t GROUP_MEADOW_DRY = 563;

// Offset of the dry half of the canal pictures.
constexpr int32_t CANAL_DRY = 48;
// Building model rows of the walls whose replacement is refunded.
constexpr int32_t MUD_WALL_TYPE = 6;
constexpr int32_t BRICK_WALL_TYPE = 168;

// A submerged road still counts as a road neighbour, so the pictures beside it go on joining up
// with it.
constexpr uint32_t ROAD_LIKE = TERRAIN_ROAD | TERRAIN_SUBMERGED_ROAD;
// The wall flag and the kind bits are read, cleared and written as one unit, so that kind bits of
// an old wall never mix with those of a new one.
constexpr uint32_t WALL_BITS = TERRAIN_WALL | TERRAIN_WALL_KIND;
constexpr uint32_t WALL_KIND_BRICK = 0x400000;
constexpr uint32_t WALL_STONE = 0x804000;

int32_t group(int32_t g)
{
    return sprite_group_first_image(g);
}

// The tile shows its own picture: size code cleared, draw-tile bit set.
void set_marked(int32_t o, int32_t image_id)
{
    image_grid[o] = image_id;
    // Only the low four bits go; the high ones, such as the 0x80 and 0x10 bits that setters in
    // this file manage themselves, survive a repaint.
    bitfields_grid[o] &= 0xf0;
    edge_grid[o] |= 0x40;
}

int32_t neighbour(int32_t o, int32_t d)
{
    // Masking with 7 wraps a sum of directions: view 6 plus side 4 is 10, which becomes direction
    // 2. The result is not range-checked, so read it through terrain_of or is_bank, which are.
    return o + route_direction_offsets[static_cast<size_t>(d & 7)];
}

uint32_t terrain_of(int32_t o)
{
    // An offset outside the grid reads as off-map terrain, which lets callers test neighbours of
    // tiles at the grid's edge without a check of their own.
    return (o >= 0 && o < MAP_GRID_CELLS) ? terrain_grid[o] : TERRAIN_OFFMAP_WORD;
}

bool is_bank(int32_t o)
{
    // The range test comes first and short-circuits, so flood_tile_is_bank is not called with an
    // offset outside the grid.
    return o >= 0 && o < MAP_GRID_CELLS && flood_tile_is_bank(o);
}

int32_t mod8(int32_t a)
{
    // The % operator keeps the sign of its left side, so -2 % 8 is -2; adding 8 and reducing again
    // gives 6. Expressions such as v - 2 with v at 0 depend on this.
    return ((a % 8) + 8) % 8;
}

// Grid offset of a tile of the playable diamond, or -1.
int32_t playable_offset(int32_t x, int32_t y)
{
    // Two tests are needed because the map rectangle has corners outside the diamond. The
    // rectangle is checked first, and the setters return on the -1 before they touch a grid.
    if (!map_tile_in_rect(x, y))
        return -1;
    int32_t o = map_grid_offset(x, y);
    if (map_offset_is_offmap(o))
        return -1;
    return o;
}

// Runs pick on every tile of the 3 x 3 block around (x, y) inside the map rectangle. Off-map cells in
// the rectangle's corners carry water and tree bits but never a picture, so they are left alone.
template <typename Pick> void for_block(int32_t x, int32_t y, Pick pick)
{
    for (int32_t by = y - 1; by <= y + 1; by++) {
        for (int32_t bx = x - 1; bx <= x + 1; bx++) {
            if (!map_tile_in_rect(bx, by))
                continue;
            int32_t o = map_grid_offset(bx, by);
            if (terrain_grid[o] & TERRAIN_OFFMAP)
                continue;
            // The snapshot builders work from map_current_tile rather than from an argument, so it
            // has to be set before pick runs. It stays at the last visited tile after the loop.
            map_current_tile = o;
            pick(o);
        }
    }
}

// The same over an inclusive rectangle clipped to the map rectangle.
template <typename Pick> void for_rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pick pick)
{
    map_clip_rect(x0, y0, x1, y1);
    for (int32_t y = y0; y <= y1; y++) {
        for (int32_t x = x0; x <= x1; x++) {
            int32_t o = map_grid_offset(x, y);
            if (terrain_grid[o] & TERRAIN_OFFMAP)
                continue;
            // Set afresh for each tile from the loop's own counters, so a pick that moves
            // map_current_tile does not upset the walk.
            map_current_tile = o;
            pick(x, y, o);
        }
    }
}

void set_or_clear(int32_t o, uint32_t bits, int32_t set)
{
    terrain_set(o, set ? terrain_grid[o] | bits : terrain_grid[o] & ~bits);
}

// ---- pickers --------------------------------------------------------------------------------------

void pick_trees(int32_t o)
{
    uint32_t t = terrain_grid[o];
    // Trees on raised ground or ramps are skipped, which leaves the picture of the slope in place.
    if (!(t & TERRAIN_TREES) || (t & (TERRAIN_ELEVATION | TERRAIN_RAMP)))
        return;
    vegetation_pick_image(o);
    // The same bit changes as set_marked makes, written out here because the image comes from
    // vegetation_pick_image and not from an id at hand.
    bitfields_grid[o] &= 0xf0;
    edge_grid[o] |= 0x40;
    // pick_canal keeps the extra value of a canal's pattern in this grid; a tree tile has none, so
    // any leftover is wiped.
    canal_water_grid[o] = 0;
}

void pick_rock(int32_t o)
{
    // Rock without the 0x80 bit keeps its picture. map_tile_set_rock sets that bit together with
    // the terrain bit, before it repaints, so its tiles pass this test.
    if (!(terrain_grid[o] & TERRAIN_ROCK) || !(bitfields_grid[o] & 0x80))
        return;
    map_tile_snapshot_marked_rock();
    int32_t image = group(GROUP_ROCK);
    // When no row fits, the pattern results still belong to an earlier match, so they are added
    // only on success and the first rock picture stands otherwise.
    if (map_tiles_match_pattern(rock_patterns.data(), ROCK_PATTERN_ROWS, -1, 0))
        image += pattern_step + pattern_image_offset;
    set_marked(o, image);
}

void pick_meadow(int32_t o)
{
    uint32_t t = terrain_grid[o];
    if (!(t & TERRAIN_MEADOW))
        return;
    if (t & (TERRAIN_CANAL | TERRAIN_ELEVATION | TERRAIN_RAMP | TERRAIN_ROAD | TERRAIN_PARK | TERRAIN_RUBBLE))
        return;
    // A building hides the meadow beneath it, except on a monument site, where the meadow is still
    // drawn.
    if ((t & TERRAIN_BUILDING) && !(t & TERRAIN_MONUMENT_SITE))
        return;
    // Fertility 0..99 gives 0..2 and groundwater 0..100 gives 0..12; a byte beyond (only a damaged file
    // holds one) is held to the last row so the picture stays inside the meadow groups.
    int32_t f = (static_cast<int32_t>(fertility_grid[o]) - 1) * 3 / 99;
    int32_t gw = groundwater_grid[o] > 100 ? 100 : groundwater_grid[o];
    // Integer division truncates towards zero, so groundwater 0 gives -12 / 96 = 0 and not a
    // negative column. Groundwater 50 gives 49 * 12 / 96 = 6.
    int32_t g = (gw - 1) * 12 / 96;
    // Fertility 34 gives 33 * 3 / 99 = 1 and 99 gives 2, but 100 would already give 3, one row too
    // many.
    if (f > 2)
        f = 2;
    // The three special combinations below choose one of eight pictures by the tile's random
    // value. The rest have one fixed picture at 12 * f + g, so f 1 with g 6 is picture 18.
    int32_t r = random_grid[o];
    int32_t image;
    if (f == 0 && g == 0)
        image = group(GROUP_MEADOW_DRY) + (r & 7);
    else if (f == 2 && g == 0)
        image = group(GROUP_MEADOW_FERTILE) + (r & 7);
    else if (f == 2 && g == 11)
        image = group(GROUP_MEADOW_GREEN) + (r & 7);
    else
        image = group(GROUP_MEADOW) + 12 * f + g;
    set_marked(o, image);
    canal_water_grid[o] = 0;
}

void pick_floodplain(int32_t o)
{
    uint32_t t = terrain_grid[o];
    // Buildings, roads and canals on the flood plain are painted by other code, so their pictures
    // must not be overwritten here.
    if (!(t & TERRAIN_FLOODPLAIN) || (t & (TERRAIN_BUILDING | TERRAIN_ROAD | TERRAIN_CANAL)))
        return;
    int32_t image = group(GROUP_FLOODPLAIN);
    int32_t step = flood_tile_recede_step(o);
    // A negative step means no recede picture applies, and the tile shows the first picture of the
    // group.
    if (step >= 0) {
        if (step > 5)
            step = 5;
        // Fertility 0..99 gives 0..7; larger bytes are held to 7.
        int32_t f8 = fertility_grid[o] * 8 / 100;
        if (f8 > 7)
            f8 = 7;
        // The low bit of the fertility step is replaced by a random bit, giving two looks per
        // fertility pair. Fertility 70 makes f8 5; an odd random value gives v 5, and with step 3
        // the offset is 3 + 6 * 5 = 33. The largest offset is 5 + 6 * 7 = 47.
        int32_t v = (f8 & ~1) | (random_grid[o] & 1);
        image += step + 6 * v;
    }
    set_marked(o, image);
    canal_water_grid[o] = 0;
}

// Shore of a water tile next to flood-bank tiles; -1 when no tested side has one.
int32_t water_bank_shore(int32_t o, int32_t pattern_offset, int32_t floodplain_count,
                         const int32_t *floodplain)
{
    // View-relative sides to test for a flood-bank neighbour, by the water edge offset.
    struct BankTest {
        int32_t offset;
        // Sides are tried in the listed order and the first with a bank decides, so offset 24
        // prefers side 6 to side 4. With a count of 1 the second entry is only padding.
        int32_t sides[2];
        int32_t count;
    };
    // clang-format off
    static const BankTest tests[] = {
        {8, {4, 0}, 1},  {12, {6, 0}, 1}, {16, {0, 0}, 1}, {20, {2, 0}, 1},
        {24, {6, 4}, 2}, {28, {6, 0}, 2}, {32, {2, 0}, 2}, {36, {2, 4}, 2},
    };
    // clang-format on
    int32_t v = view_orientation & 6;
    for (const BankTest &bt : tests) {
        if (bt.offset != pattern_offset)
            continue;
        for (int32_t i = 0; i < bt.count; i++) {
            int32_t c = bt.sides[i];
            // Adding v turns the view-relative side into a map direction, the form in which the
            // neighbour offsets and the floodplain array are indexed.
            if (!is_bank(neighbour(o, v + c)))
                continue;
            int32_t e = 0;
            // Straight shores keep e at 0. Corner shores use 2 when the only flood plain neighbour
            // is a diagonal one, and 4 in other cases.
            if (bt.count == 2) {
                bool orthogonal_fp = floodplain[0] || floodplain[2] || floodplain[4] || floodplain[6];
                e = (floodplain_count == 1 && !orthogonal_fp) ? 2 : 4;
            }
            // Each side owns six pictures, starting at 60 for side 4, 66 for side 6, 72 for side 0
            // and 78 for side 2. For side 0, mod8(-4) is 4 and 3 * 24 is 72; e and the final 1
            // then select within the six.
            int32_t image = group(GROUP_FLOODPLAIN) + 3 * (20 + mod8(c - 4)) + e;
            // The odd picture of a pair is used when the flood plain also lies at one of the next
            // two directions after the bank side.
            if (floodplain[mod8(v + c + 1)] || floodplain[mod8(v + c + 2)])
                image += 1;
            return image;
        }
        return -1;
    }
    return -1;
}

// A canal running into the water: the mouth picture, or the candidate when none fits.
int32_t water_canal_mouth(int32_t pattern_offset, int32_t candidate)
{
    // This overwrites the shared snapshot, so anything the caller still needs from the earlier one
    // must have been copied out.
    map_tile_snapshot_neighbours_excluding(TERRAIN_CANAL, TERRAIN_WATER);
    // A mouth opens through an orthogonal side only, so the diagonal entries are dropped before
    // the count.
    for (int32_t d = 1; d < 8; d += 2)
        tile_neighbour_snapshot[d] = 0;
    if (map_tile_snapshot_count() == 0)
        return candidate;
    int32_t v = view_orientation & 6;
    // From here n, e, s and w are sides as seen on screen: with v at 2, n reads map direction 2
    // and w reads direction 0.
    bool n = tile_neighbour_snapshot[mod8(v)] != 0;
    bool e = tile_neighbour_snapshot[mod8(v + 2)] != 0;
    bool s = tile_neighbour_snapshot[mod8(v + 4)] != 0;
    bool w = tile_neighbour_snapshot[mod8(v - 2)] != 0;
    int32_t mouth = group(GROUP_CANAL_MOUTH);
    // On a straight shore only the side the water edge faces can hold the mouth; a canal on
    // another side leaves the candidate. The sides agree with the bank table of water_bank_shore,
    // for example offset 8 and side 4.
    switch (pattern_offset) {
    case 8:
        return s ? mouth + 3 : candidate;
    case 12:
        return w ? mouth + 0 : candidate;
    case 16:
        return n ? mouth + 1 : candidate;
    case 20:
        return e ? mouth + 2 : candidate;
    default:
        break;
    }
    // Fallback for two adjoining canal sides. The corner cases below take precedence: at offset 24
    // with canals on w and s, mouth + 11 is returned and k is not used. At offset 0 the same
    // canals give mouth + 7.
    int32_t k = -1;
    if (w && s)
        k = 7;
    else if (w && n)
        k = 4;
    else if (e && n)
        k = 5;
    else if (e && s)
        k = 6;
    switch (pattern_offset) {
    case 24:
        if (s)
            return mouth + 11;
        if (w)
            return mouth + 8;
        break;
    case 28:
        if (w)
            return mouth + 13;
        if (n)
            return mouth + 10;
        break;
    case 32:
        if (e)
            return mouth + 12;
        if (n)
            return mouth + 15;
        break;
    case 36:
        if (e)
            return mouth + 9;
        if (s)
            return mouth + 14;
        break;
    default:
        break;
    }
    return k >= 0 ? mouth + k : candidate;
}

void pick_water(int32_t o)
{
    uint32_t t = terrain_grid[o];
    if (!(t & TERRAIN_WATER) || (t & TERRAIN_BUILDING))
        return;
    int32_t r = random_grid[o];
    // The match reads the shared snapshot, so building it, inverting it and matching must follow
    // one another with no other builder in between.
    map_tile_snapshot_neighbours(TERRAIN_WATER);
    map_tile_snapshot_invert();
    int32_t pattern_offset = 0;
    int32_t step = 0;
    if (map_tiles_match_pattern(water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS, r, 0)) {
        // Copied to locals because the open-water match further down overwrites the shared results
        // while the edge values may still be wanted. With no match both stay 0, which means plain
        // water.
        pattern_offset = pattern_image_offset;
        step = pattern_step;
    }
    // -1 stands for no picture chosen yet; the shore and mouth cases may fill it, and the general
    // choice below runs only if it is still negative.
    int32_t image = -1;
    if (t & TERRAIN_FLOODPLAIN) {
        // Flooded land: its shores, or plain water below.
        if (pattern_offset >= 8)
            image = group(GROUP_WATER) + step + pattern_offset;
    } else {
        map_tile_snapshot_neighbours(TERRAIN_FLOODPLAIN);
        int32_t floodplain[8];
        for (int32_t d = 0; d < 8; d++)
            floodplain[d] = tile_neighbour_snapshot[d];
        // Without flood plain beside the tile there is neither a bank shore nor a mouth to look
        // for. With some, the bank shore is tried first and the canal mouth second, and the latter
        // always yields a picture.
        int32_t n = map_tile_snapshot_count();
        if (n > 0) {
            image = water_bank_shore(o, pattern_offset, n, floodplain);
            if (image < 0)
                image = water_canal_mouth(pattern_offset, group(GROUP_WATER) + step + pattern_offset);
        }
    }
    if (image < 0) {
        if (t & TERRAIN_OPEN_WATER) {
            // Starting the variant counters from zero for each tile keeps the result independent
            // of how many open-water tiles were matched before it.
            map_pattern_counters_reset(groundwater_edge_patterns.data(), GROUNDWATER_EDGE_PATTERN_ROWS);
            map_tile_snapshot_neighbours(TERRAIN_OPEN_WATER);
            map_tile_snapshot_invert();
            // Some arrangements of open water around the tile fit no row; such a tile shows the plain
            // open-water picture rather than whatever the previous match left behind.
            int32_t open_offset = 14;
            int32_t open_step = r % 6;
            // The last argument scans from the last row upwards, so where several rows fit, the
            // one latest in the table wins.
            if (map_tiles_match_pattern(groundwater_edge_patterns.data(), GROUNDWATER_EDGE_PATTERN_ROWS, r,
                                        1)) {
                open_offset = pattern_image_offset;
                open_step = pattern_step;
            }
            // Pictures are laid out fifteen per variant: variant 2 with the plain offset 14 is
            // picture 15 * 2 + 14 = 44.
            image = group(GROUP_OPEN_WATER) + 15 * open_step + open_offset;
        } else if (pattern_offset == 0) {
            image = group(GROUP_WATER) + step;
        } else {
            image = group(GROUP_WATER_EDGE) + step + pattern_offset;
        }
    }
    set_marked(o, image);
}

void pick_reeds(int32_t o)
{
    uint32_t t = terrain_grid[o];
    if (!(t & TERRAIN_REEDS) || (t & TERRAIN_BUILDING))
        return;
    map_tile_snapshot_neighbours(TERRAIN_REEDS);
    map_tile_snapshot_invert();
    int32_t image = group(GROUP_REEDS);
    // Reeds borrow the water edge table, and with it the running counters that pick_water uses.
    if (map_tiles_match_pattern(water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS, random_grid[o], 0))
        image += pattern_step + pattern_image_offset;
    set_marked(o, image);
    // Called after set_marked so that a picture it writes for the tile is not overwritten.
    vegetation_pick_image(o);
}

void pick_wall(int32_t o)
{
    uint32_t t = terrain_grid[o];
    if (!(t & TERRAIN_WALL) || (t & TERRAIN_BUILDING))
        return;
    map_tile_snapshot_neighbours(TERRAIN_WALL);
    map_tile_snapshot_invert();
    int32_t image = group(GROUP_WALL);
    if (map_tiles_match_pattern(wall_patterns.data(), WALL_PATTERN_ROWS, -1, 0))
        image += pattern_step + pattern_image_offset;
    // The tower pass runs second and replaces the plain wall picture only if one of its rows fits.
    // Walls are added to the building snapshot, so the two builders must keep this order.
    if (map_tile_snapshot_wall_buildings()) {
        map_tile_snapshot_add_walls();
        if (map_tiles_match_pattern(wall_tower_patterns.data(), WALL_TOWER_PATTERN_ROWS, -1, 0))
            image = group(GROUP_WALL) + pattern_step + pattern_image_offset;
    }
    set_marked(o, image);
}

bool road_tile_selected(int32_t o)
{
    // A road tile that is under water or carries a building is not repainted as a road.
    uint32_t t = terrain_grid[o];
    return (t & TERRAIN_ROAD) && !(t & (TERRAIN_WATER | TERRAIN_BUILDING));
}

void pick_road_at(int32_t o)
{
    if (!road_tile_selected(o))
        return;
    // map_tile_pick_road expects the road snapshot to be ready, with gatehouse links added on top
    // of the road neighbours; calling it without these steps would match stale neighbours.
    map_tile_snapshot_neighbours(ROAD_LIKE);
    map_tile_snapshot_gatehouses();
    map_tile_pick_road();
}

bool canal_tile_selected(int32_t o)
{
    uint32_t t = terrain_grid[o];
    return (t & TERRAIN_CANAL) && !(t & (TERRAIN_WATER | TERRAIN_BUILDING));
}

// Offset in the canal group of the road-over-canal pictures of the tile's ground: paved, unpaved on the
// flood plain, unpaved elsewhere.
int32_t crossing_base(int32_t o)
{
    // Testing paved first loses no flood plain case, because map_offset_road_is_paved refuses
    // flood plain tiles.
    if (map_offset_road_is_paved(o))
        return 42;
    return (terrain_grid[o] & TERRAIN_FLOODPLAIN) ? 15 + 21 : 15;
}

// A crossing takes the canal's piece offset only while that keeps its picture in the wet half: past it
// the picture would read as dry (the redraw and the daily water update tell the halves apart by it), so
// such a crossing, where the canal branches, shows the straight crossing along the canal instead.
bool crossing_leaves_wet_half(int32_t piece_offset, int32_t base)
{
    // Base 42 leaves room for pieces 0 to 5, base 36 for 0 to 11 and base 15 for 0 to 32.
    return base + piece_offset >= CANAL_DRY;
}

// The canal picker; with north_road_like the road test of a crossing looks for any road-like
// neighbour to the north, otherwise only for TERRAIN_ROAD.
void pick_canal(int32_t dry_offset, bool north_road_like)
{
    int32_t o = map_current_tile;
    if (building_grid[o] != 0)
        return;
    uint32_t t = terrain_grid[o];
    map_tile_snapshot_canal_links();
    // Used when no row fits: piece 1 with no extra value.
    int32_t pattern_offset = 1;
    int32_t step = 0;
    int32_t extra = 0;
    if (map_tiles_match_pattern(canal_patterns.data(), CANAL_PATTERN_ROWS, -1, 0)) {
        pattern_offset = pattern_image_offset;
        step = pattern_step;
        extra = pattern_extra;
    }
    if (t & TERRAIN_ROAD) {
        // map_tile_pick_road and the region canal pass skip tiles with this bit, so a crossing
        // that kept it would be left out of later repaints.
        bitfields_grid[o] &= static_cast<uint8_t>(~0x80);
        int32_t base = crossing_base(o);
        // A paved crossing with piece 6 would reach 42 + 6 = 48, the first dry picture, so it
        // falls back to a straight one: piece 0 with a road to the north, else piece 1.
        if (extra == 0 || crossing_leaves_wet_half(step + pattern_offset, base)) {
            uint32_t north = terrain_of(neighbour(o, DIR_NORTH));
            bool road = north_road_like ? (north & ROAD_LIKE) != 0 : (north & TERRAIN_ROAD) != 0;
            pattern_offset = road ? 0 : 1;
        }
        pattern_offset += map_offset_road_is_paved(o) ? 42 : 15;
    }
    // The parts add up: an unpaved crossing on the flood plain with piece 1 and the dry offset is
    // 1 + 15 + 48 + 21 = 85. Crossings get their flood plain share from the last 21, so only 15 or
    // 42 was added above.
    int32_t image = group(GROUP_CANAL) + step + pattern_offset + dry_offset;
    if (t & TERRAIN_FLOODPLAIN)
        image += 21;
    set_marked(o, image);
    // Kept per tile because the pattern results last only until the next successful match.
    canal_water_grid[o] = static_cast<uint8_t>(extra);
}

} // namespace

// ---- setters ----------------------------------------------------------------------------------------

void map_tile_set_trees(int32_t x, int32_t y, int32_t set)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    // The terrain changes before the block is repainted. After clearing, the picker skips the tile
    // itself, which no longer has the bit, and repaints just the trees around it.
    set_or_clear(o, TERRAIN_TREES, set);
    for_block(x, y, pick_trees);
}

void map_tile_set_rock(int32_t x, int32_t y, int32_t set)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    if (set) {
        terrain_grid[o] |= TERRAIN_ROCK;
        // Both marks go on together, since pick_rock ignores a rock tile that lacks this one.
        bitfields_grid[o] |= 0x80;
    } else {
        terrain_grid[o] &= ~(TERRAIN_ROCK | TERRAIN_ROCK_KIND);
        bitfields_grid[o] &= static_cast<uint8_t>(~0x80);
    }
    for_block(x, y, pick_rock);
}

void map_tile_set_dunes(int32_t x, int32_t y)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    terrain_grid[o] |= TERRAIN_DUNES;
    // The picture depends only on the tile's random value and not on its surroundings, so the
    // neighbours need no repaint.
    set_marked(o, group(GROUP_DUNES) + (random_grid[o] & 7));
}

void map_tile_set_meadow(int32_t x, int32_t y, int32_t set)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    set_or_clear(o, TERRAIN_MEADOW, set);
    for_block(x, y, pick_meadow);
}

void map_tile_set_floodplain(int32_t x, int32_t y, int32_t set)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    set_or_clear(o, TERRAIN_FLOODPLAIN, set);
    for_block(x, y, pick_floodplain);
}

void map_tile_set_rubble(int32_t x, int32_t y)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    terrain_grid[o] |= TERRAIN_RUBBLE;
    set_marked(o, group(GROUP_RUBBLE) + (random_grid[o] & 7));
    canal_water_grid[o] = 0;
}

void map_tile_set_water(int32_t x, int32_t y, int32_t set)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    const uint32_t t = terrain_grid[o];
    // Removing water also removes the open-water mark, which pick_water reads only on water tiles;
    // setting water leaves that mark as it was.
    terrain_set(o, set ? t | TERRAIN_WATER : t & ~(TERRAIN_WATER | TERRAIN_OPEN_WATER));
    for_block(x, y, pick_water);
}

void map_tile_set_reeds(int32_t x, int32_t y, int32_t set)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    set_or_clear(o, TERRAIN_REEDS, set);
    for_block(x, y, pick_reeds);
}

void map_tile_set_wall(int32_t x, int32_t y, int32_t set, uint32_t kind)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    // Masking stops a caller from changing unrelated terrain. The wall flag itself must be part of
    // kind, as nothing else here sets it.
    kind &= WALL_BITS;
    uint32_t current = terrain_grid[o] & WALL_BITS;
    if (set) {
        // Laying the same wall again neither counts as placed nor refunds anything. A replaced
        // wall refunds half its cost, rounded towards zero, so 25 gives back 12; a brick wall does
        // so only when stone replaces it.
        if (current != kind) {
            construction_tiles_placed = calc_saturate_i32(int64_t{construction_tiles_placed} + 1);
            // Costs come from the model file and may be any 32-bit value.
            if (current == TERRAIN_WALL)
                construction_refunds = calc_saturate_i32(int64_t{construction_refunds} +
                                                         building_model_get(MUD_WALL_TYPE).cost / 2);
            else if (current == (TERRAIN_WALL | WALL_KIND_BRICK) && kind == WALL_STONE)
                construction_refunds = calc_saturate_i32(int64_t{construction_refunds} +
                                                         building_model_get(BRICK_WALL_TYPE).cost / 2);
        }
        terrain_grid[o] = (terrain_grid[o] & ~WALL_BITS) | kind;
    } else {
        terrain_grid[o] &= ~WALL_BITS;
    }
    bitfields_grid[o] &= static_cast<uint8_t>(~0x10);
    for_block(x, y, pick_wall);
    map_tiles_update_around(x, y, 1);
}

void map_tile_set_road(int32_t x, int32_t y, int32_t set)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    // Tested before the bit is set, so a road laid over an existing one is not counted again.
    if (set && !(terrain_grid[o] & TERRAIN_ROAD))
        construction_tiles_placed++;
    set_or_clear(o, TERRAIN_ROAD, set);
    bitfields_grid[o] &= static_cast<uint8_t>(~0x10);
    for_block(x, y, pick_road_at);
    map_tiles_update_around(x - 1, y - 1, 3);
}

void map_tile_set_canal(int32_t x, int32_t y, int32_t dry, int32_t set)
{
    int32_t o = playable_offset(x, y);
    if (o < 0)
        return;
    if (set && !(terrain_grid[o] & TERRAIN_CANAL))
        construction_tiles_placed++;
    set_or_clear(o, TERRAIN_CANAL, set);
    bitfields_grid[o] &= static_cast<uint8_t>(~0x10);
    int32_t dry_offset = dry ? CANAL_DRY : 0;
    // Canal neighbours in the block are repainted with the same dry offset as the tile being set,
    // whichever half they showed before.
    for_block(x, y, [dry_offset](int32_t b) {
        if (canal_tile_selected(b))
            pick_canal(dry_offset, true);
    });
    map_tiles_update_around(x - 1, y - 1, 3);
}

// ---- pickers and passes -------------------------------------------------------------------------------

void map_tile_pick_road()
{
    // Works on map_current_tile with a snapshot the caller has prepared; only the canal branch
    // builds its own.
    int32_t o = map_current_tile;
    if (o < 0 || o >= MAP_GRID_CELLS)
        return;
    if (building_grid[o] != 0 || (bitfields_grid[o] & 0x80))
        return;
    uint32_t t = terrain_grid[o];
    int32_t image;
    if (t & TERRAIN_CANAL) {
        // The wet or dry state is known only from the present picture, so it must be read before
        // the new one is stored. An offset of 64 is in the dry half and keeps the 48.
        int32_t dry = image_grid[o] - group(GROUP_CANAL) >= CANAL_DRY ? CANAL_DRY : 0;
        map_tile_snapshot_canal_links();
        int32_t pattern_offset = 1;
        int32_t extra = 0;
        if (map_tiles_match_pattern(canal_patterns.data(), CANAL_PATTERN_ROWS, -1, 0)) {
            pattern_offset = pattern_image_offset;
            extra = pattern_extra;
        }
        const int32_t base = crossing_base(o);
        if (extra == 0 || crossing_leaves_wet_half(pattern_offset, base)) {
            // A canal to the west or east means it runs along that line, which calls for piece 0;
            // otherwise piece 1 is used.
            bool across = (terrain_of(neighbour(o, DIR_WEST)) & TERRAIN_CANAL) ||
                          (terrain_of(neighbour(o, DIR_EAST)) & TERRAIN_CANAL);
            pattern_offset = across ? 0 : 1;
        }
        image = group(GROUP_CANAL) + pattern_offset + dry + base;
    } else if ((t & TERRAIN_FLOODPLAIN) || is_bank(o)) {
        int32_t p = image_grid[o] - group(GROUP_FLOODPLAIN);
        // These four flood plain pictures have road versions of their own at 84 to 87, so 52
        // becomes 84 + 2 = 86. The next branch leaves a picture already converted as it is, which
        // makes a repeated call harmless.
        if (p == 48 || p == 50 || p == 52 || p == 54) {
            image = group(GROUP_FLOODPLAIN) + 84 + (p - 48) / 2;
        } else if (p >= 84 && p <= 87) {
            image = group(GROUP_FLOODPLAIN) + p;
        } else {
            image = group(GROUP_FLOODPLAIN_ROAD);
            if (map_tiles_match_pattern(road_patterns.data(), ROAD_PATTERN_ROWS, -1, 0))
                image += pattern_step + pattern_image_offset;
        }
    } else if (map_offset_road_is_paved(o)) {
        image = group(GROUP_PAVED_ROAD);
        if (map_tiles_match_pattern(paved_road_patterns.data(), PAVED_ROAD_PATTERN_ROWS, -1, 0))
            image += pattern_step + pattern_image_offset;
    } else {
        image = group(GROUP_ROAD);
        if (map_tiles_match_pattern(road_patterns.data(), ROAD_PATTERN_ROWS, -1, 0))
            image += pattern_step + pattern_image_offset;
    }
    set_marked(o, image);
}

void map_tile_pick_canal(int32_t dry)
{
    // pick_canal indexes the grids without a range test, so the check has to be made here.
    if (map_current_tile < 0 || map_current_tile >= MAP_GRID_CELLS)
        return;
    pick_canal(dry ? CANAL_DRY : 0, true);
}

void map_tiles_update_walls_area(int32_t x, int32_t y, int32_t size)
{
    // The square starts one tile up and left of (x, y): with x 10 and size 3 it covers columns 9
    // to 11.
    for_rect(x - 1, y - 1, x + size - 2, y + size - 2, [](int32_t tx, int32_t ty, int32_t o) {
        uint32_t t = terrain_grid[o];
        if (!(t & TERRAIN_WALL) || (t & TERRAIN_BUILDING))
            return;
        pick_wall(o);
        map_tiles_update_around(tx, ty, 1);
    });
}

void map_tiles_update_walls_all()
{
    for_rect(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1,
             [](int32_t, int32_t, int32_t o) { pick_wall(o); });
}

void map_tiles_update_roads_square(int32_t x, int32_t y, int32_t size)
{
    // The same one-tile shift as in the wall pass, so size 3 is centred on (x, y).
    map_tiles_update_roads_in_area(x - 1, y - 1, x + size - 2, y + size - 2);
}

void map_tiles_update_roads_in_area(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for_rect(x0, y0, x1, y1, [](int32_t, int32_t, int32_t o) { pick_road_at(o); });
}

void map_tiles_update_all_roads()
{
    map_tiles_update_roads_in_area(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
}

void map_road_pictures_keep(const int32_t *saved)
{
    map_pictures_keep(saved, [](int32_t, int32_t, int32_t o, int32_t, int32_t file) {
        // Canal, flood plain and bank tiles take road pictures from other groups, so the two
        // tables below cannot vouch for them and they are refused.
        if ((terrain_grid[o] & (TERRAIN_OFFMAP | TERRAIN_CANAL | TERRAIN_FLOODPLAIN)) || !road_tile_selected(o) ||
            building_grid[o] != 0 || (bitfields_grid[o] & 0x80) || is_bank(o))
            return false;
        // A picture from either table is accepted, whether or not the road would count as paved
        // now.
        return map_pattern_table_gives(road_patterns.data(), ROAD_PATTERN_ROWS, file - group(GROUP_ROAD)) ||
               map_pattern_table_gives(paved_road_patterns.data(), PAVED_ROAD_PATTERN_ROWS,
                                       file - group(GROUP_PAVED_ROAD));
    });
}

void map_tiles_update_region_canals(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for_rect(x0, y0, x1, y1, [](int32_t, int32_t, int32_t o) {
        // The zero offset repaints these canals from the wet half, whatever they showed before.
        if (canal_tile_selected(o) && !(bitfields_grid[o] & 0x80))
            pick_canal(0, true);
    });
}

void map_tiles_update_canals_all()
{
    map_tiles_update_region_canals(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
}

void map_tiles_update_canals_between(int32_t xa, int32_t ya, int32_t xb, int32_t yb, int32_t dry)
{
    int32_t x0 = xa < xb ? xa : xb;
    int32_t x1 = xa < xb ? xb : xa;
    int32_t y0 = ya < yb ? ya : yb;
    int32_t y1 = ya < yb ? yb : ya;
    // One tile is added on each side because canals bordering the changed stretch may need a
    // different piece.
    for_rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [dry](int32_t, int32_t, int32_t o) {
        if (!canal_tile_selected(o) || canal_water_grid[o] > 15)
            return;
        // A canal keeps the dry half its picture is in (or any picture outside the canal group).
        int32_t p = image_grid[o] - group(GROUP_CANAL);
        // A wet canal can turn dry in this pass, but a dry one stays dry even when dry is 0:
        // picture 50 keeps the offset, while picture 20 gets it only on request.
        int32_t dry_offset = (dry || p < 0 || p >= CANAL_DRY) ? CANAL_DRY : 0;
        pick_canal(dry_offset, false);
    });
}

bool map_offset_road_is_paved(int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return false;
    uint32_t t = terrain_grid[grid_offset];
    if (t & TERRAIN_FLOODPLAIN)
        return false;
    int32_t d = desirability_grid[grid_offset];
    // Desirability of 5 or more paves the road by itself, 1 to 4 only within reach of a well, and
    // 0 or less not at all.
    return d > 4 || (d > 0 && (t & TERRAIN_WELL_REACH));
}

bool map_tile_road_is_paved()
{
    return map_offset_road_is_paved(map_current_tile);
}
