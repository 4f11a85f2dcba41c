// The temple complex: three 3 x 3 temple buildings in a row, chained main -> part 1 -> part 2, inside a
// 13 x 7 precinct of decorated tiles that belong to the main building. The row faces one of four map
// directions f (0, 2, 4, 6), kept in every part's variant byte.
#include "sim/temple_complex.h"

#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "records/terrain_shape.h"
#include "screens/side_panel.h"
#include "sim/building_lifecycle.h"

#include <algorithm>

namespace
{

// Each part group is read at two images: the first, and the one 3 further on for a row that runs
// the other way on screen. The addon group is read at offsets 0 and 1 for the middle part, 2 and 3
// for the right one.
constexpr int32_t GROUP_PART_LEFT = 581;
constexpr int32_t GROUP_PART_MIDDLE = 582;
constexpr int32_t GROUP_PART_RIGHT = 583;
constexpr int32_t GROUP_ADDONS = 587;
constexpr int32_t GROUP_GROUND_PLAIN = 500;
constexpr int32_t PART_SIZE = 3;
// Written to the city record when a complex is created; temple_complex_stage hands this field back
// unchanged.
constexpr int32_t COMPLEX_BUILT = 2;
constexpr int32_t BAST_FLAG = 10;
constexpr uint8_t DRAW_TILE_BIT = 0x40;
// A precinct tile is free when it carries no terrain bit but these.
constexpr uint32_t SITE_ALLOWED = TERRAIN_GROUNDWATER | TERRAIN_MEADOW | TERRAIN_WELL_REACH |
                                  TERRAIN_WATER_SUPPLY_REACH | TERRAIN_MONUMENT_SITE;
// What a cleared precinct tile keeps of its terrain.
constexpr uint32_t CLEARED_KEEP = TERRAIN_WATER | TERRAIN_GROUNDWATER | TERRAIN_ELEVATION | TERRAIN_RAMP |
                                  TERRAIN_MEADOW | TERRAIN_WELL_REACH | TERRAIN_FLOODPLAIN | TERRAIN_REEDS |
                                  TERRAIN_WATER_SUPPLY_REACH | TERRAIN_DUNES;

struct Delta {
    int32_t dx;
    int32_t dy;
};
// By f / 2: where part i stands (origin + i x step) and where precinct cell (0, 0) lies.
constexpr Delta part_steps[4] = {{3, 0}, {0, -3}, {-3, 0}, {0, 3}};
// Chosen so that rows 2 to 4 and columns 0 to 8 of the plan, its empty cells, fall exactly on the
// three parts. With f = 2 the anchor is (x + 4, y + 2): rows 2 to 4 give x + 2 down to x, columns
// 0 to 8 give y + 2 down to y - 6, which is where steps of (0, -3) put the parts. Change the steps
// and anchors together.
constexpr Delta precinct_anchors[4] = {{0, -2}, {4, 2}, {2, 4}, {-2, 0}};

// Groups of parts 0, 1, 2 by f / 2 and view orientation / 2: part 1 is always the middle group, the
// outer two swap.
constexpr bool parts_swapped[4][4] = {
    {false, true, true, false},
    {true, true, false, false},
    {true, false, false, true},
    {false, false, true, true},
};

struct PrecinctCell {
    int16_t group; // 0 empty
    int8_t views;  // 1: one offset for every view, 4: one per view
    int8_t offsets[4];
};
// Marks the ground under the three parts. Setting and clearing the precinct both skip these cells,
// because the parts own those tiles.
constexpr PrecinctCell E{0, 0, {0, 0, 0, 0}};
constexpr PrecinctCell P0{584, 1, {0, 0, 0, 0}};
constexpr PrecinctCell P1{584, 1, {1, 1, 1, 1}};
constexpr PrecinctCell P2{584, 1, {2, 2, 2, 2}};
constexpr PrecinctCell P3{584, 1, {3, 3, 3, 3}};
// The offsets are indexed by the view relative to the facing, so the wall turns with the map.
constexpr PrecinctCell WN{585, 4, {0, 3, 2, 1}}; // the wall of row 0
constexpr PrecinctCell WS{585, 4, {2, 1, 0, 3}}; // the wall of row 6
constexpr PrecinctCell G1{586, 4, {5, 2, 0, 7}};
constexpr PrecinctCell G2{586, 4, {4, 3, 1, 6}};
constexpr PrecinctCell G4{586, 4, {1, 6, 4, 3}};
constexpr PrecinctCell G5{586, 4, {0, 7, 5, 2}};
// clang-format off
constexpr PrecinctCell precinct[TEMPLE_PRECINCT_ROWS][TEMPLE_PRECINCT_COLUMNS] = {
    {WN, WN, P1, WN, WN, P1, WN, WN, P0, P2, P3, P2, P3},
    {P0, P0, P1, P0, P0, P1, P0, P0, P0, P0, G1, G1, G1},
    {E,  E,  E,  E,  E,  E,  E,  E,  E,  P0, G2, G2, G2},
    {E,  E,  E,  E,  E,  E,  E,  E,  E,  P1, P1, P1, P1},
    {E,  E,  E,  E,  E,  E,  E,  E,  E,  P0, G4, G4, G4},
    {P0, P0, P1, P0, P0, P1, P0, P0, P0, P0, G5, G5, G5},
    {WS, WS, P1, WS, WS, P1, WS, WS, P0, P2, P3, P2, P3},
};
// clang-format on

int32_t view_orientation()
{
    // Masking drops the lowest bit, leaving 0, 2, 4 or 6, so half of it is a safe index into the
    // four-entry tables.
    return map_view_record.orientation & 6;
}

int32_t wrap8(int32_t v)
{
    // The remainder of a negative number is negative in C++, hence the second step: -2 gives -2 +
    // 8 = 6, and 10 gives 2 + 8 = 10, then 2.
    return ((v % 8) + 8) % 8;
}

int32_t facing_of_rotation()
{
    // The rotation counts quarter turns as seen on screen; subtracting the view turns it into a
    // map direction. Rotation 0 in view 2 gives -2, which wraps to f = 6.
    return wrap8(2 * construction_rotation - view_orientation());
}

// Tests the type only. Parts 1 and 2 are created with the type passed to temple_complex_build, so
// a caller that needs the head of the chain must check prev_part too, as temple_complex_map_setup
// does.
bool is_main_complex(int32_t id)
{
    if (!building_id_valid(id))
        return false;
    const Building &b = building_get(id);
    return building_type_is_temple_complex(b.type) || (b.type >= 156 && b.type <= 160);
}

// The rectangle test comes first because the offset is only meaningful for a tile on the map.
// grid_offset is left untouched when that test fails, but is already written when only the
// playable test fails.
bool tile_inside_playable(int32_t x, int32_t y, int32_t &grid_offset)
{
    if (!map_tile_in_rect(x, y))
        return false;
    grid_offset = map_grid_offset(x, y);
    return map_inside_playable(grid_offset % MAP_GRID_SIZE, grid_offset / MAP_GRID_SIZE);
}

// The precinct's bounding box for the complex at (x, y) facing f, for the picture passes.
void precinct_box(int32_t x, int32_t y, int32_t f, int32_t &x0, int32_t &y0, int32_t &x1, int32_t &y1)
{
    // Two opposite corners are enough, but which one is smaller depends on f. For a complex at
    // (20, 20) with f = 4 they are (22, 24) and (10, 18), so the box is x 10 to 22, y 18 to 24.
    const TempleTile a = temple_complex_precinct_tile(x, y, f, 0, 0);
    const TempleTile b =
        temple_complex_precinct_tile(x, y, f, TEMPLE_PRECINCT_COLUMNS - 1, TEMPLE_PRECINCT_ROWS - 1);
    x0 = std::min(a.x, b.x);
    y0 = std::min(a.y, b.y);
    x1 = std::max(a.x, b.x);
    y1 = std::max(a.y, b.y);
}

} // namespace

TempleTile temple_complex_part_origin(int32_t x, int32_t y, int32_t f, int32_t part)
{
    // Part 0 stands at (x, y) itself; with f = 2 and (20, 20), part 2 stands at (20, 14).
    const Delta s = part_steps[(f & 6) / 2];
    return {x + part * s.dx, y + part * s.dy};
}

TempleTile temple_complex_precinct_tile(int32_t x, int32_t y, int32_t f, int32_t column, int32_t row)
{
    // Columns run along the row of temples and rows across it. For f 0 and 4 columns move in x;
    // for 2 and 6 they move in y, so the precinct is 7 wide and 13 high there. Callers must still
    // check the map bounds, since the result may lie outside.
    const Delta a = precinct_anchors[(f & 6) / 2];
    const int32_t ax = x + a.dx;
    const int32_t ay = y + a.dy;
    switch (f & 6) {
    case 0:
        return {ax + column, ay + row};
    case 2:
        return {ax - row, ay - column};
    case 4:
        return {ax - column, ay - row};
    default:
        return {ax + row, ay + column};
    }
}

// Returns 0 for a cell outside the plan and for the empty cells under the parts.
int32_t temple_complex_precinct_image(int32_t column, int32_t row, int32_t f, int32_t view)
{
    if (column < 0 || column >= TEMPLE_PRECINCT_COLUMNS || row < 0 || row >= TEMPLE_PRECINCT_ROWS)
        return 0;
    const PrecinctCell &cell = precinct[row][column];
    if (cell.group == 0)
        return 0;
    // The difference can be negative: view 0 with f = 2 gives -2, wrapped to 6, so index 3, and a
    // row 0 wall tile then uses offset 1. Both values must be even for the halving to be exact.
    const int32_t index = cell.views == 1 ? 0 : wrap8(view - f) / 2;
    return sprite_group_first_image(cell.group) + cell.offsets[index];
}

int32_t temple_complex_part_group(int32_t f, int32_t view, int32_t part)
{
    if (part == 1)
        return GROUP_PART_MIDDLE;
    const bool swapped = parts_swapped[(f & 6) / 2][(view & 6) / 2];
    // The comparison works as an exclusive or. With f = 2 in view 0 the table says swapped, so
    // part 0 takes the right group and part 2 the left one.
    return (part == 0) != swapped ? GROUP_PART_LEFT : GROUP_PART_RIGHT;
}

int32_t temple_complex_part_image(int32_t f, int32_t view, int32_t part, int32_t addons)
{
    const int32_t group = temple_complex_part_group(f, view, part);
    const bool turned = f == 2 || f == 6;
    // Views 2 and 6 turn the map a quarter, which exchanges the two directions a row can have on
    // screen. With f = 2 the shifted image is used in views 0 and 4, with f = 0 in views 2 and 6.
    const bool shifted = (view == 0 || view == 4) ? turned : !turned;
    // The addon picture follows the group, not the part number: bit 1 replaces whichever outer
    // part currently shows as the right one, so it moves between parts 0 and 2 as the view turns.
    // Bit 2 belongs to the middle part, which is part 1 in every view.
    if ((addons & 1) && group == GROUP_PART_RIGHT)
        return sprite_group_first_image(GROUP_ADDONS) + 2 + (shifted ? 1 : 0);
    if ((addons & 2) && group == GROUP_PART_MIDDLE)
        return sprite_group_first_image(GROUP_ADDONS) + (shifted ? 1 : 0);
    return sprite_group_first_image(group) + (shifted ? 3 : 0);
}

// Returns 1 when the site is free, -1 when a tile is blocked and -2 when herd points are in the
// way; the first obstacle in row order decides. The empty cells are tested as well, because the
// parts will stand on them. The facing comes from the current construction rotation, the same
// source temple_complex_build uses for a new complex.
int32_t temple_complex_area_check(int32_t x, int32_t y)
{
    const int32_t f = facing_of_rotation();
    for (int32_t r = 0; r < TEMPLE_PRECINCT_ROWS; r++) {
        for (int32_t c = 0; c < TEMPLE_PRECINCT_COLUMNS; c++) {
            const TempleTile t = temple_complex_precinct_tile(x, y, f, c, r);
            // A tile past the map rectangle is off the map: never free.
            if (!map_tile_in_rect(t.x, t.y))
                return -1;
            const int32_t o = map_grid_offset(t.x, t.y);
            if (building_grid[o] != 0)
                return -1;
            if (construction_area_has_herd_points(t.x, t.y, t.x, t.y))
                return -2;
            if (terrain_grid[o] & ~SITE_ALLOWED)
                return -1;
        }
    }
    return 1;
}

void temple_complex_set_surroundings(int32_t main_id)
{
    if (!is_main_complex(main_id))
        return;
    const Building &b = building_get(main_id);
    const int32_t f = b.variant & 6;
    const int32_t view = view_orientation();
    for (int32_t r = 0; r < TEMPLE_PRECINCT_ROWS; r++) {
        for (int32_t c = 0; c < TEMPLE_PRECINCT_COLUMNS; c++) {
            if (precinct[r][c].group == 0)
                continue;
            // The record's position and variant place the precinct, so both must be set before
            // this is called.
            const TempleTile t = temple_complex_precinct_tile(b.x, b.y, f, c, r);
            int32_t o = 0;
            if (!tile_inside_playable(t.x, t.y, o))
                continue;
            image_grid[o] = temple_complex_precinct_image(c, r, f, view);
            // Overwrites the whole edge byte, so that nothing from an earlier multi-tile picture
            // remains on this one-tile cell.
            edge_grid[o] = DRAW_TILE_BIT;
            canal_water_grid[o] = 0;
            bitfields_grid[o] &= 0xf0;
            // Naming the main building here is what lets temple_complex_clear_surroundings
            // recognise the tiles that are still its own.
            building_grid[o] = static_cast<int16_t>(main_id);
            terrain_grid[o] |= TERRAIN_BUILDING;
        }
    }
    int32_t x0, y0, x1, y1;
    precinct_box(b.x, b.y, f, x0, y0, x1, y1);
    map_tiles_update_region_buildings(x0, y0, x1, y1, 1, 0);
}

void temple_complex_clear_surroundings(int32_t main_id)
{
    // The type is not tested as it is when setting the precinct, because the record may already
    // have become a ruin. Its position and variant must still be intact, as they locate the tiles.
    if (!building_id_valid(main_id))
        return;
    const Building &b = building_get(main_id);
    const int32_t f = b.variant & 6;
    for (int32_t r = 0; r < TEMPLE_PRECINCT_ROWS; r++) {
        for (int32_t c = 0; c < TEMPLE_PRECINCT_COLUMNS; c++) {
            if (precinct[r][c].group == 0)
                continue;
            const TempleTile t = temple_complex_precinct_tile(b.x, b.y, f, c, r);
            if (!map_tile_in_rect(t.x, t.y))
                continue;
            const int32_t o = map_grid_offset(t.x, t.y);
            // A tile that now belongs to another building, or to none, is left alone.
            if (building_grid[o] != main_id)
                continue;
            // Remembers which building stood here. Once the record is a ruin its original type is
            // gone, so whatever the grid already holds is kept.
            if (b.type != BUILD_RUIN)
                rubble_type_grid[o] = static_cast<uint8_t>(b.type & 0xff);
            bitfields_grid[o] &= 0xf0;
            edge_grid[o] = static_cast<uint8_t>((edge_grid[o] & 0xc0) | DRAW_TILE_BIT);
            building_grid[o] = 0;
            damage_grid[o] = 0;
            bridge_grid[o] = 0;
            canal_water_grid[o] = 0;
            const uint32_t terrain = terrain_grid[o] & ~static_cast<uint32_t>(TERRAIN_BUILDING);
            // Floodplain counts as land even when it carries the water bit, so it keeps its
            // terrain and gets a ground image. Only water without floodplain takes the other
            // branch, where it is reduced to the plain water bit and redrawn as water.
            if (!(terrain & TERRAIN_WATER) || (terrain & TERRAIN_FLOODPLAIN)) {
                terrain_set(o, terrain & CLEARED_KEEP);
                // The low three random bits pick one of eight ground images, the same one each
                // time while the tile's random value is unchanged.
                image_grid[o] = sprite_group_first_image(GROUP_GROUND_PLAIN) + (random_grid[o] & 7);
            } else {
                terrain_set(o, TERRAIN_WATER);
                map_tile_set_water(t.x, t.y, 1);
            }
        }
    }
    int32_t x0, y0, x1, y1;
    precinct_box(b.x, b.y, f, x0, y0, x1, y1);
    // The area refreshes wait until the whole precinct has been cleared, so they don't work from a
    // half-cleared grid.
    map_tiles_update_roads_in_area(x0, y0, x1, y1);
    map_tiles_update_region_buildings(x0, y0, x1, y1, 0, 0);
    map_tiles_update_region_meadow(x0, y0, x1, y1);
    map_tiles_update_region_floodplain(x0, y0, x1, y1);
    map_tiles_update_region_water(x0, y0, x1, y1, 1);
    map_tiles_update_region_rubble(x0, y0, x1, y1);
    side_panel_minimap_request_redraw();
}

// With create set, starts a new complex: fills the city record, takes the facing from the
// construction rotation and builds the other two parts. Without it, the existing chain is laid on
// the map again with its stored facing. Returns 0 for an invalid id or for a building that is not
// the head of its chain, otherwise 1.
int32_t temple_complex_build(int32_t main_id, int32_t x, int32_t y, int32_t city, int32_t type,
                             int32_t create)
{
    if (!building_id_valid(main_id))
        return 0;
    Building &main = building_get(main_id);
    if (main.prev_part != 0)
        return 0;
    CityRecord &c = city_record_get(city);
    int32_t f = main.variant & 6;
    if (create) {
        // This byte holds the addon bits, 1 and 2, with 3 for both; a new complex starts with
        // neither.
        main.show_days[2] = 0;
        c.has_temple_complex = 1;
        c.temple_complex_state = COMPLEX_BUILT;
        c.temple_complex_id = main_id;
        f = facing_of_rotation();
        main.variant = static_cast<uint8_t>(f);
        main.next_part = 0;
        int32_t previous = main_id;
        for (int32_t part = 1; part <= 2; part++) {
            const TempleTile o = temple_complex_part_origin(x, y, f, part);
            const int32_t id = building_create(city, type, o.x, o.y, 1, 0);
            // On failure the chain ends at the last part made, whose next_part is still 0.
            if (id <= 0)
                break;
            construction_undo_remember(id);
            Building &p = building_get(id);
            p.variant = static_cast<uint8_t>(f);
            // Links run both ways, and a nonzero prev_part is what marks a building as not being
            // the main one.
            p.prev_part = static_cast<int16_t>(previous);
            p.next_part = 0;
            building_get(previous).next_part = static_cast<int16_t>(id);
            previous = id;
        }
    }
    const int32_t turned = (f == 2 || f == 6) ? 3 : 0;
    const int32_t view = view_orientation();
    int32_t id = main_id;
    for (int32_t part = 0; part < 3 && building_id_valid(id); part++) {
        Building &p = building_get(id);
        // Sub types 0 to 2 are the parts of a row along x, 3 to 5 those of a row along y: part 1
        // with f = 6 gets 4.
        p.sub_type = static_cast<int16_t>(part + turned);
        const TempleTile o = temple_complex_part_origin(x, y, f, part);
        // The addon bits are read from the main building for every part; the other parts' own
        // bytes are not consulted.
        map_building_tiles_add(id, o.x, o.y, PART_SIZE, PART_SIZE,
                               temple_complex_part_image(f, view, part, main.show_days[2]), TERRAIN_BUILDING);
        id = p.next_part;
    }
    temple_complex_set_surroundings(main_id);
    // Rewritten on each successful call, also when an existing complex is only laid out again, so
    // a complex of another god resets it to 0.
    c.temple_complex_bast_flag = building_type_temple_god(type) == GOD_BAST ? BAST_FLAG : 0;
    return 1;
}

// Redraws an existing complex for the current view, for instance after the map turns. Unlike
// temple_complex_build it leaves the city record, the chain and the sub types alone; frame is
// added to the part images only, not to the precinct.
void temple_complex_map_setup(int32_t main_id, int32_t frame)
{
    if (!is_main_complex(main_id) || building_get(main_id).prev_part != 0)
        return;
    const Building &main = building_get(main_id);
    const int32_t f = main.variant & 6;
    const int32_t view = view_orientation();
    int32_t id = main_id;
    for (int32_t part = 0; part < 3 && building_id_valid(id); part++) {
        const Building &p = building_get(id);
        const TempleTile o = temple_complex_part_origin(main.x, main.y, f, part);
        map_building_tiles_add(id, o.x, o.y, PART_SIZE, PART_SIZE,
                               temple_complex_part_image(f, view, part, main.show_days[2]) + frame,
                               TERRAIN_BUILDING);
        id = p.next_part;
    }
    temple_complex_set_surroundings(main_id);
}

int32_t temple_complex_stage(int32_t city)
{
    return city_record_get(city).temple_complex_state;
}

bool temple_complex_has_addon(int32_t building_id, int32_t addon)
{
    if (!building_id_valid(building_id))
        return false;
    const int32_t addons = building_get(building_id).show_days[2];
    // Works for a single addon, 1 or 2: a stored 3 satisfies either, while a stored 1 satisfies
    // only 1.
    return addons == addon || addons == 3;
}

bool city_temple_complex_has_addon(int32_t god, int32_t addon)
{
    const CityRecord &city = city_current();
    // The flag is tested first, so the stored building id is used only when the city has a
    // complex.
    if (!city.has_temple_complex ||
        building_type_temple_god(building_get(city.temple_complex_id).type) != god)
        return false;
    return temple_complex_has_addon(city.temple_complex_id, addon);
}

int32_t temple_complex_rotation_for_view(int32_t rotation, int32_t view, bool r_pressed)
{
    const int32_t v = (view & 6) / 2;
    // The key toggles between v and the rotation before it. In view 4, v is 2: rotation 2 becomes
    // (2 + 3) % 4 = 1, and the next press brings back 2. In view 0 the pair is 0 and 3.
    if (r_pressed)
        rotation = rotation != v ? v : (v + 3) % 4;
    // Each view allows the two rotations that face the row along f 0 or 6; another value falls back to
    // the lower of the pair.
    const int32_t low = v == 0 ? 0 : v - 1;
    const int32_t high = v == 0 ? 3 : v;
    // Reached with a foreign value only when the key was not pressed, such as after the view
    // turned: rotation 0 in view 6, where the pair is 2 and 3, becomes 2.
    if (rotation != low && rotation != high)
        rotation = v == 0 ? 0 : low;
    return rotation;
}
