// The construction ghost: entry conditions, dispatch by type, the generic ghost with its placement tests,
// statues, forts, the sphinx, the editor ramp, and the cost label.
#include "cityview/construction_ghost.h"

#include "cityview/building_tops.h"
#include "cityview/city_frame.h"
#include "cityview/city_view.h"
#include "cityview/construction_ghost_parts.h"
#include "cityview/view_geometry.h"
#include "figure/figure_action.h"
#include "figure/figure_view.h"
#include "gfx/draw_state.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "map/build_menu.h"
#include "map/building_footprint.h"
#include "map/construction.h"
#include "map/construction_input.h"
#include "map/construction_state.h"
#include "map/editor_brush.h"
#include "map/map_rings.h"
#include "map/map_spans.h"
#include "map/road_venue.h"
#include "map/tile_setters.h"
#include "monument/monument_draw.h"
#include "platform/platform.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "shell/frame.h"
#include "shell/screen_dispatch.h"
#include "sim/farm.h"
#include "sim/flood.h"
#include "sim/gatehouse.h"
#include "sim/temple_complex.h"

// Draws the preview of what a click would build on the construction tile, green where it may stand
// and red where it may not. construction_ghost_draw clears ghost_verdict, checks the entry
// conditions, takes one GhostTile snapshot and hands it to ghost_dispatch, which picks a drawing
// routine by type id. The routines here walk the footprint through the tables below, separate
// reasons that redden the whole footprint from single bad tiles, and draw through ghost_mask_tile
// and ghost_picture_green, which also count into ghost_verdict. The cost label is drawn by its own
// call and uses up preview_cost.
const int32_t footprint_tile_count[7] = {0, 1, 4, 9, 16, 25, 36};

namespace
{

// A step counts tiles along the two screen diagonals from the construction tile, not map x and y;
// footprint_orders turns it into a map direction for each view.
struct Step {
    int32_t a;
    int32_t b;
};

// Footprint steps (a, b) in drawing order: shell s holds (0,s), (s,0), (1,s), (s,1), .., (s,s).
constexpr std::array<Step, FOOTPRINT_TILES_MAX> footprint_steps()
{
    // Shell s adds 2s + 1 entries, so the first n * n entries are exactly the n by n square and
    // one table serves all sizes. For n = 2 they are (0,0), (0,1), (1,0), (1,1).
    std::array<Step, FOOTPRINT_TILES_MAX> steps{};
    int32_t k = 0;
    for (int32_t s = 0; s < 6; s++) {
        for (int32_t i = 0; i < s; i++) {
            steps[k++] = Step{i, s};
            steps[k++] = Step{s, i};
        }
        steps[k++] = Step{s, s};
    }
    return steps;
}

// Turns each step into a grid offset per orientation, so that entry k lands on the same screen
// spot whichever way the city is seen. Step (1,0) becomes +1, +MAP_GRID_SIZE, -1 and
// -MAP_GRID_SIZE for orientations 0 to 3. Its order must stay that of footprint_screen_offsets,
// because callers pair the two tables by index.
constexpr std::array<std::array<int32_t, FOOTPRINT_TILES_MAX>, 4> footprint_orders()
{
    std::array<std::array<int32_t, FOOTPRINT_TILES_MAX>, 4> orders{};
    const std::array<Step, FOOTPRINT_TILES_MAX> steps = footprint_steps();
    for (int32_t k = 0; k < FOOTPRINT_TILES_MAX; k++) {
        const Step s = steps[k];
        orders[0][k] = s.a + MAP_GRID_SIZE * s.b;
        orders[1][k] = MAP_GRID_SIZE * s.a - s.b;
        orders[2][k] = -s.a - MAP_GRID_SIZE * s.b;
        orders[3][k] = -MAP_GRID_SIZE * s.a + s.b;
    }
    return orders;
}

// Pixel offsets of the same steps, independent of orientation: a moves right and down, b moves
// left and down. Entry 1, step (0,1), gives (-30, 15), entry 2 gives (30, 15) and entry 3, step
// (1,1), gives (0, 30).
constexpr std::array<FootprintScreenOffset, FOOTPRINT_TILES_MAX> footprint_screen_offsets()
{
    std::array<FootprintScreenOffset, FOOTPRINT_TILES_MAX> offsets{};
    const std::array<Step, FOOTPRINT_TILES_MAX> steps = footprint_steps();
    for (int32_t k = 0; k < FOOTPRINT_TILES_MAX; k++)
        offsets[k] = FootprintScreenOffset{30 * (steps[k].a - steps[k].b), 15 * (steps[k].a + steps[k].b)};
    return offsets;
}

} // namespace

const std::array<std::array<int32_t, FOOTPRINT_TILES_MAX>, 4> footprint_tile_order = footprint_orders();
const std::array<FootprintScreenOffset, FOOTPRINT_TILES_MAX> footprint_tile_offsets =
    footprint_screen_offsets();

BridgePieceList bridge_piece_list;
// Tally of the red and green drawing calls of the current ghost. It is cleared at the start of
// construction_ghost_draw, so a frame that draws no ghost leaves it empty.
GhostVerdict ghost_verdict;

namespace
{

// Terrain of a tile the ghost looks at; a grid offset outside the grid reads as off-map.
uint32_t terrain_at(int32_t o)
{
    // Footprint walks add offsets without checking them, so the range test here keeps them inside
    // terrain_grid near the map's border.
    return o >= 0 && o < MAP_GRID_CELLS ? terrain_grid[o] : TERRAIN_OFFMAP_WORD;
}

// These types skip placement's footprint test in generic_ghost_draw, are judged by
// editor_point_fits, and show a single green diamond instead of a picture when they fit.
bool is_editor_point(int32_t type)
{
    switch (type) {
    case 126:
    case 127:
    case 128:
    case 130:
    case 131:
    case 132:
    case 133:
    case 139:
    case 214:
        return true;
    default:
        return false;
    }
}

// The editor tools whose ghosts are drawn here in the map editor: the points, the earthquake, the ramp
// and the natives' buildings.
bool editor_type_drawn(int32_t type)
{
    return is_editor_point(type) || type == 119 || type == 129 || type == 88 || type == 89 || type == 93;
}

} // namespace

// Reports the change from up to down, so holding the key turns the ghost once and not on every
// frame.
bool r_key_pressed_since_last_poll()
{
    // The state is shared by all callers and each call updates it: a second call while the key
    // stays down returns false, so a ghost should poll once per frame.
    static bool held_before = false;
    const bool held = plat_key_held('R');
    const bool pressed = held && !held_before;
    held_before = held;
    return pressed;
}

namespace
{

// The size drives both the tile walks and the picture choice; the warehouse is fixed at 3 here
// instead of using its properties entry, matching the nine tiles generic_picture_draw lays out.
int32_t footprint_size(int32_t type)
{
    return type == BUILD_WAREHOUSE ? 3 : building_properties_get(type).size;
}

// ---- the generic ghost --------------------------------------------------------------------------------

bool any_need_set()
{
    // While one of these needs is set, generic_ghost_draw leaves the editor point's own test out
    // and relies on construction_need_refusal.
    return need_floodplain_or_meadow || need_tile_test || need_water || need_wall || need_road ||
           need_bit80 || need_trees || need_reeds;
}

// The map editor's points: false when the point may not go on the construction tile.
bool editor_point_fits(const GhostTile &t)
{
    const int32_t type = t.type;
    const uint32_t terrain = terrain_at(t.grid_offset);
    // The edge band test works in grid coordinates, while the construction tile is in map
    // coordinates, so the map's start is added first.
    const int32_t gx = t.x + map_view_record.map_start_x, gy = t.y + map_view_record.map_start_y;
    switch (type) {
    case 126:
    case 127:
    case 128:
    case 130:
    case 131:
        if (!map_in_edge_band(gx, gy, 4))
            return false;
        // Point 126 has two kinds, told apart by editor_invasion_point: above 8 it must stand on
        // water, otherwise being in the edge band is enough.
        if (type == 126 && editor_invasion_point > 8)
            return (terrain & TERRAIN_WATER) != 0;
        if (type == 130 || type == 131)
            return map_water_on_four_sides(t.grid_offset);
        return true;
    case 132:
        return (terrain & TERRAIN_WATER) != 0;
    case 133:
        return terrain_passable_for_climate(terrain, 0);
    case 139:
        return terrain_passable_for_climate(terrain, 1);
    case 214:
        return editor_is_open_water_edge(t.x, t.y);
    default:
        return true;
    }
}

// The construction tile itself too close to the map rectangle's edge for a footprint of n.
bool near_map_edge(const GhostTile &t, int32_t n)
{
    const MapViewRecord &v = map_view_record;
    // Three tiles are kept free on every side. With a map width of 100 and n = 3, x may run from 3
    // to 94: 94 + 2 = 96 passes, while 95 + 2 = 97 is refused.
    return t.x < 3 || t.x + n - 1 >= v.map_width - 3 || t.y < 3 || t.y + n - 1 >= v.map_height - 3;
}

// Terrain bits that block the type in the tile tests; 0 when the terrain is not tested at all.
uint32_t blocking_mask(int32_t type)
{
    switch (type) {
    case 59:
    case 172:
    case 173:
        // The second mask clears bits 0x4000, 0x400000 and 0x800000, which therefore do not block
        // these three types; the result is 0xEE3E977F.
        return TERRAIN_NOT_PLAIN & 0xFF3FBFFF;
    case BUILD_ARCH:
    case BUILD_PLAZA:
    case 119:
    case 127:
    case 128:
        return TERRAIN_NOT_PLAIN & ~TERRAIN_ROAD;
    case 126:
        // Above 8 the terrain is left wholly to editor_point_fits, which asks for water there.
        return editor_invasion_point > 8 ? 0 : TERRAIN_NOT_PLAIN & ~TERRAIN_ROAD;
    case 130:
    case 131:
    case 132:
    case 133:
    case 139:
    case 214:
        // A zero mask lets any terrain through the tile loop; these are all editor points, whose
        // terrain is judged by editor_point_fits.
        return 0;
    case BUILD_NO_ACCESS:
        // Only a building blocks in the tile loop. The demand for a road underneath is tested
        // separately near the end of generic_ghost_draw.
        return TERRAIN_BUILDING;
    default:
        return TERRAIN_NOT_PLAIN;
    }
}

// A plaza replaces paved road, so the tile needs both the road bit and paving. The range test
// comes first because the offset indexes terrain_grid directly.
bool plaza_tile_ok(int32_t o)
{
    return o >= 0 && o < MAP_GRID_CELLS && (terrain_grid[o] & TERRAIN_ROAD) && map_offset_road_is_paved(o);
}

// The red diamonds of a footprint that cannot be placed (step 8 of the generic ghost).
bool generic_tile_red(int32_t type, int32_t o)
{
    const uint32_t terrain = terrain_at(o);
    // Called only after the footprint was refused, to pick which diamonds show the cause. The four
    // editor types below may stand on road, so road must not colour their tiles.
    uint32_t mask = TERRAIN_NOT_PLAIN;
    if (type == 126 || type == 127 || type == 128 || type == 119)
        mask &= ~TERRAIN_ROAD;
    if (terrain & mask)
        return true;
    if (type == BUILD_PLAZA && !plaza_tile_ok(o))
        return true;
    if (ghost_tile_has_figure(o) || ghost_tile_flooded(o))
        return true;
    // TERRAIN_NOT_PLAIN leaves flood plain out, so it needs this test of its own for types that
    // may not stand there.
    return (terrain & TERRAIN_FLOODPLAIN) && !building_type_allowed_on_floodplain(type);
}

// The picture of a placeable generic ghost, drawn green.
void generic_picture_draw(const GhostTile &t, int32_t n)
{
    // Reached only when nothing refused the footprint. A farm's ground is therefore all flood
    // plain or all dry here, as generic_ghost_draw has already turned mixed ground red.
    const int32_t type = t.type;
    const int32_t sx = t.screen_x, sy = t.screen_y;
    if (type == 195) {
        ghost_picture_green(sprite_group_first_image(293), sx, sy);
    } else if (type == 194) {
        ghost_picture_green(sprite_group_first_image(374), sx, sy);
    } else if (building_type_is_farm(type)) {
        // On flood plain the farm picture follows the average fertility in steps of 14: an average
        // of 50 gives 50 / 14 = 3, the fourth picture of the group. Dry land uses one fixed
        // picture.
        if (map_footprint_has_terrain_bits(t.x, t.y, 3, 3, TERRAIN_FLOODPLAIN))
            ghost_picture_green(sprite_group_first_image(306) + map_average_fertility(t.x, t.y, 3, 3) / 14,
                                sx, sy);
        else
            ghost_picture_green(sprite_group_first_image(494), sx, sy);
    } else if (type == BUILD_OBELISK3x3 || type == BUILD_OBELISK5x5) {
        // Slots 1 to 3 map to groups 576 to 578. Any other slot passes picture 0, which
        // ghost_picture_green counts as green but does not draw.
        const int32_t slot = monument_slot_selected;
        ghost_picture_green(slot >= 1 && slot <= 3 ? sprite_group_first_image(575 + slot) : 0, sx, sy);
    } else if (type == BUILD_WAREHOUSE || type == BUILD_WAREHOUSE2) {
        ghost_picture_green(ghost_type_picture(type), sx, sy);
        ghost_picture_green(sprite_group_first_image(351) + 17, sx - 4, sy - 42, true);
        // Entry 0 is the construction tile, already covered by the first picture, so the storage
        // tiles take entries 1 to 8 of the 3 by 3 square.
        for (int32_t k = 1; k < 9; k++)
            ghost_picture_green(sprite_group_first_image(352), sx + footprint_tile_offsets[k].dx,
                                sy + footprint_tile_offsets[k].dy);
    } else if (type == BUILD_HOUSE1) {
        ghost_picture_green(sprite_group_first_image(305), sx, sy);
    } else if (building_type_is_house(type)) {
        // Other houses have no preview picture; green diamonds over the footprint stand in, since
        // the test given here never answers red.
        ghost_footprint_tiles(t.grid_offset, n, sx, sy, [](int32_t) { return false; });
    } else if (type != BUILD_ARCH) {
        ghost_picture_green(ghost_type_picture(type), sx, sy);
    }
}

void generic_ghost_draw(const GhostTile &t)
{
    // Two levels of refusal are gathered: all_red paints the whole footprint, blocked paints only
    // the tiles that generic_tile_red names. The picture is drawn only if neither is set.
    const int32_t type = t.type;
    // Only types with a positive rotation poll the key, and they switch between the values 1 and
    // 2.
    if (construction_rotation > 0 && r_key_pressed_since_last_poll())
        construction_rotation = construction_rotation == 1 ? 2 : 1;
    const int32_t n = footprint_size(type);
    const int32_t orientation = ghost_orientation_index();
    // The footprint grows away from the construction tile in a direction that depends on the view,
    // while the map tests want its lowest x and y. With n = 3 at (10, 10), orientation 2 gives (8,
    // 8) and orientation 1 gives (8, 10).
    const int32_t ax = (orientation == 1 || orientation == 2) ? t.x - n + 1 : t.x;
    const int32_t ay = (orientation == 2 || orientation == 3) ? t.y - n + 1 : t.y;

    bool all_red = t.low_treasury;
    if (!editor_mode && near_map_edge(t, n))
        all_red = true;
    if (map_any_bit_around(ax, ay, n, 1, TERRAIN_OFFMAP) || construction_need_refusal(ax, ay, n) != 0)
        all_red = true;
    const bool editor_point = is_editor_point(type);
    if (editor_point && !any_need_set() && !editor_point_fits(t))
        all_red = true;
    if (construction_one_per_city_taken(type))
        all_red = true;

    bool blocked = false;
    const uint32_t mask = blocking_mask(type);
    const bool floodplain_allowed = building_type_allowed_on_floodplain(type);
    const auto &order = footprint_tile_order[orientation];
    // -1 means no tile has been seen yet; the first tile sets the value to 0 or 1 and the later
    // ones must match it.
    int32_t first_floodplain = -1;
    // The size is clamped to 0..6 because footprint_tile_count has just seven entries; size 0
    // walks no tile.
    for (int32_t k = 0; k < footprint_tile_count[n < 0 ? 0 : n > 6 ? 6 : n]; k++) {
        const int32_t o = t.grid_offset + order[k];
        const uint32_t terrain = terrain_at(o);
        if (ghost_tile_flooded(o))
            all_red = true;
        const int32_t on_floodplain = (terrain & TERRAIN_FLOODPLAIN) ? 1 : 0;
        // Placement refuses a footprint on flood plain and dry land at once; tile by tile every tile
        // could pass (a farm may stand on either), so the whole footprint shows red.
        if (first_floodplain < 0)
            first_floodplain = on_floodplain;
        else if (first_floodplain != on_floodplain)
            all_red = true;
        if (on_floodplain && !floodplain_allowed)
            blocked = true;
        if (terrain & mask)
            blocked = true;
        if (ghost_tile_has_figure(o))
            blocked = true;
    }
    // What a click does decides in the end: placement's own footprint test (the editor's points are
    // painted by the brush, not placed).
    if (!editor_point && !blocked && !all_red && n > 0 && !construction_builds_by_drag(type) &&
        !map_footprint_is_free(ax, ay, n, n, construction_forbidden_mask(type), 0, floodplain_allowed))
        all_red = true;
    const uint32_t here = terrain_at(t.grid_offset);
    if (type == BUILD_PLAZA && !plaza_tile_ok(t.grid_offset))
        blocked = true;
    // This type must lie on a road tile that is neither on flood plain nor a bridge over water.
    if (type == BUILD_NO_ACCESS && (!(here & TERRAIN_ROAD) || (here & TERRAIN_FLOODPLAIN) ||
                                    ((here & TERRAIN_WATER) && bridge_grid[t.grid_offset] != 0)))
        blocked = true;

    if (blocked || all_red) {
        // With all_red set every diamond is red without asking generic_tile_red; otherwise the
        // good tiles stay green.
        ghost_footprint_tiles(t.grid_offset, n, t.screen_x, t.screen_y,
                              [&](int32_t o) { return all_red || generic_tile_red(type, o); });
        return;
    }
    if (editor_point) {
        ghost_mask_tile(t.screen_x, t.screen_y, false);
        return;
    }
    generic_picture_draw(t, n);
}

// ---- statues, forts, the sphinx ------------------------------------------------------------------------

void statue_ghost_draw(const GhostTile &t)
{
    // construction_rotation packs kind * 16 + side, with kind 0 or 4 and side 0 to 3. Each press
    // flips the kind and moves to the next side when it returns to 0: 0, 64, 1, 65, 2, 66, 3, 67,
    // then 0 again.
    if (r_key_pressed_since_last_poll()) {
        int32_t kind = construction_rotation / 16;
        int32_t side = construction_rotation % 16;
        if (kind == 0) {
            kind = 4;
        } else {
            kind = 0;
            side = side >= 3 ? 0 : side + 1;
        }
        construction_rotation = kind * 16 + side;
    }
    const int32_t kind = construction_rotation / 16;
    const int32_t side = construction_rotation % 16;
    const int32_t n = footprint_size(t.type);
    // The side is taken relative to the view, so the statue keeps its map direction as the city
    // turns. The added 4 repairs a negative remainder: kind 4, side 1 and orientation 2 give -1,
    // then 3, so picture 4 + 3 = 7 of the set.
    const int32_t picture =
        ghost_type_picture(t.type) + kind + (((side - ghost_orientation_index()) % 4) + 4) % 4;
    bool all_red = t.low_treasury || (!editor_mode && near_map_edge(t, n));
    bool blocked = false;
    const auto &order = footprint_tile_order[ghost_orientation_index()];
    for (int32_t k = 0; k < footprint_tile_count[n < 0 ? 0 : n > 6 ? 6 : n]; k++) {
        const int32_t o = t.grid_offset + order[k];
        const uint32_t terrain = terrain_at(o);
        // Flood plain, water or a flooded tile refuses the whole statue; other obstacles redden
        // only their own tile.
        if ((terrain & (TERRAIN_FLOODPLAIN | TERRAIN_WATER)) || ghost_tile_flooded(o))
            all_red = true;
        if ((terrain & TERRAIN_NOT_PLAIN) || ghost_tile_has_figure(o))
            blocked = true;
    }
    if (!all_red && !blocked) {
        ghost_picture_green(picture, t.screen_x, t.screen_y);
        return;
    }
    ghost_footprint_tiles(t.grid_offset, n, t.screen_x, t.screen_y, [&](int32_t o) {
        return all_red || (terrain_at(o) & TERRAIN_NOT_PLAIN) || ghost_tile_has_figure(o);
    });
}

constexpr uint32_t FORT_BLOCKING = 0xEEFFD77F; // flood plain blocks a fort too

void fort_ghost_draw(const GhostTile &t)
{
    // Distance from the fort's construction tile to the parade ground's own base tile, by
    // orientation. It must agree with fort_ground_screen_offset, or the ground is tested in one
    // place and drawn in another.
    static const int32_t fort_ground_grid_offset[4] = {-225, -224, 4, 3};
    // Parade ground picture by orientation: multiples of the tile width and height, of the half tile width
    // and height, and an x nudge in pixels.
    struct GroundScreenOffset {
        int32_t tiles_x, tiles_y, halves_x, halves_y, nudge_x;
    };
    static const GroundScreenOffset fort_ground_screen_offset[4] = {
        {2, 1, 0, 0, 4}, {1, -3, 1, 1, 3}, {-2, -2, 0, 0, -4}, {-2, 1, 1, 1, -3}};
    const CityViewGeometry &g = city_view_geometry;
    const int32_t r = ghost_orientation_index();
    const int32_t fort_n = building_properties_get(BUILD_FORT).size;
    const int32_t ground_n = building_properties_get(BUILD_TRAINING_GROUND).size;
    const int32_t ground = t.grid_offset + fort_ground_grid_offset[r];
    const GroundScreenOffset &so = fort_ground_screen_offset[r];
    // For orientation 1 the row {1, -3, 1, 1, 3} puts the ground one and a half tile widths plus 3
    // pixels to the right and two and a half tile heights up.
    const int32_t gx = t.screen_x + so.tiles_x * g.tile_width + so.halves_x * g.half_tile_width + so.nudge_x;
    const int32_t gy = t.screen_y + so.tiles_y * g.tile_height + so.halves_y * g.half_tile_height;

    // A sixth legion is the last: with six already formed, or too little money, both footprints
    // are red whatever the ground.
    const bool all_red = formation_legion_count >= 6 || t.low_treasury;
    auto bad_ground = [](int32_t o) { return (terrain_at(o) & FORT_BLOCKING) || ghost_tile_flooded(o); };
    bool blocked = false;
    const auto &order = footprint_tile_order[r];
    for (int32_t k = 0; k < footprint_tile_count[fort_n]; k++)
        blocked = blocked || bad_ground(t.grid_offset + order[k]) ||
                  ghost_tile_has_figure(t.grid_offset + order[k]);
    // The fort and its parade ground are placed together, so one bad tile under either withholds
    // the pictures of both.
    for (int32_t k = 0; k < footprint_tile_count[ground_n]; k++)
        blocked = blocked || bad_ground(ground + order[k]) || ghost_tile_has_figure(ground + order[k]);

    if (blocked || all_red) {
        ghost_footprint_tiles(t.grid_offset, fort_n, t.screen_x, t.screen_y,
                              [&](int32_t o) { return all_red || bad_ground(o); });
        ghost_footprint_tiles(ground, ground_n, gx, gy, [&](int32_t o) {
            return all_red || bad_ground(o) || ghost_tile_has_figure(o);
        });
        return;
    }
    const int32_t first = sprite_group_first_image(FORT_GROUP);
    // The emblem picture depends on the fort type: 40 takes the fourth image of the group, 44 the
    // third and 45 the fifth.
    const int32_t emblem = first + (t.type == 40 ? 3 : t.type == 44 ? 2 : 4);
    const int32_t ex = t.screen_x + g.half_tile_width + 4, ey = t.screen_y + g.half_tile_height - 5;
    // In orientations 0 and 3 the parade ground lies lower on the screen and is drawn last, over
    // the fort; in 1 and 2 it lies higher and must come first.
    if (r == 0 || r == 3) {
        ghost_picture_green(first, t.screen_x, t.screen_y);
        ghost_picture_green(emblem, ex, ey, true);
        ghost_picture_green(first + 1, gx, gy);
    } else {
        ghost_picture_green(first + 1, gx, gy);
        ghost_picture_green(first, t.screen_x, t.screen_y);
        ghost_picture_green(emblem, ex, ey, true);
    }
}

void sphinx_ghost_draw(const GhostTile &t)
{
    const CityViewGeometry &g = city_view_geometry;
    const int32_t W = g.tile_width, H = g.tile_height;
    const int32_t r = ghost_orientation_index();
    // Screen offsets (dx, dy) of parts 2 and 3 by orientation.
    const int32_t sphinx_part_screen_offset[4][2][2] = {{{3 * W + 6, 3 * H}, {6 * W + 12, 6 * H}},
                                                        {{3 * W + 6, -3 * H}, {6 * W + 12, -6 * H}},
                                                        {{-3 * W - 6, -3 * H}, {-6 * W - 12, -6 * H}},
                                                        {{-3 * W - 5, 3 * H}, {-6 * W - 10, 6 * H}}};
    const auto &shift = sphinx_part_screen_offset[r];
    // The sphinx is three 6 by 6 footprints whose base tiles lie six columns apart on the map in
    // every orientation; only their screen positions change with the view.
    const int32_t bases[3] = {t.grid_offset, t.grid_offset + 6, t.grid_offset + 12};
    const int32_t xs[3] = {t.screen_x, t.screen_x + shift[0][0], t.screen_x + shift[1][0]};
    const int32_t ys[3] = {t.screen_y, t.screen_y + shift[0][1], t.screen_y + shift[1][1]};

    const bool all_red = construction_one_per_city_taken(BUILD_SPHINX) || t.low_treasury;
    // The range test must come first, as the offset is then split into column and row for the edge
    // band and used to index terrain_grid.
    auto bad = [](int32_t o) {
        if (o < 0 || o >= MAP_GRID_CELLS)
            return true;
        return map_in_edge_band(o % MAP_GRID_SIZE, o / MAP_GRID_SIZE, 3) ||
               (terrain_grid[o] & TERRAIN_NOT_PLAIN);
    };
    bool blocked = false;
    const auto &order = footprint_tile_order[r];
    // All 3 * 36 = 108 tiles must be good, since the sphinx is shown whole or not at all.
    for (int32_t part = 0; part < 3; part++)
        for (int32_t k = 0; k < footprint_tile_count[6]; k++)
            blocked = blocked || bad(bases[part] + order[k]);
    if (blocked || all_red) {
        for (int32_t part = 0; part < 3; part++)
            ghost_footprint_tiles(bases[part], 6, xs[part], ys[part],
                                  [&](int32_t o) { return all_red || bad(o); });
        return;
    }
    // Pictures of parts 1..3 (groups 576..578) in the orientation's drawing order, and whether each is the
    // group's second image.
    struct SphinxPiece {
        int32_t group;
        int32_t x;
        int32_t y;
    };
    const int32_t x0 = t.screen_x, y0 = t.screen_y;
    // In orientations 0 and 3 group 576 stands at the construction tile; in 1 and 2 it stands at
    // the far end and group 578 takes the tile.
    const SphinxPiece order_by_view[4][3] = {
        {{576, x0, y0}, {577, x0 + 3 * W + 6, y0 + 3 * H}, {578, x0 + 6 * W + 12, y0 + 6 * H}},
        {{576, x0 + 6 * W + 12, y0 - 6 * H}, {577, x0 + 3 * W + 6, y0 - 3 * H}, {578, x0, y0}},
        {{578, x0, y0}, {577, x0 - 3 * W - 6, y0 - 3 * H}, {576, x0 - 6 * W - 12, y0 - 6 * H}},
        {{576, x0, y0}, {577, x0 - 3 * W - 6, y0 + 3 * H}, {578, x0 - 6 * W - 12, y0 + 6 * H}},
    };
    const int32_t second_image = (r == 0 || r == 2) ? 1 : 0;
    for (const SphinxPiece &p : order_by_view[r])
        ghost_picture_green(sprite_group_first_image(p.group) + second_image, p.x, p.y);
}

// Types without a case fall to the generic ghost. Routines called without the GhostTile get only a
// type or a number and must find the position themselves.
void ghost_dispatch(const GhostTile &t)
{
    switch (t.type) {
    case 7:
    case 90:
        shore_ghost_draw_2x2(1);
        break;
    case 76:
    case 181:
        shore_ghost_draw_2x2(0);
        break;
    case 74:
        shore_ghost_draw_3x3(523);
        break;
    case 182:
        shore_ghost_draw_3x3(525);
        break;
    case 75:
        shore_ghost_draw_3x3(546);
        break;
    case 192:
        shore_ghost_draw_3x3(524);
        break;
    case 8:
        canal_ghost_draw(t);
        break;
    case 5:
        road_ghost_draw(t);
        break;
    case 82:
    case 83:
        bridge_ghost_draw(t);
        break;
    case BUILD_FERRY:
        ferry_ghost_draw(t);
        break;
    case 40:
    case 44:
    case 45:
        fort_ghost_draw(t);
        break;
    case 41:
    case 42:
    case 43:
        statue_ghost_draw(t);
        break;
    case BUILD_SPHINX:
        sphinx_ghost_draw(t);
        break;
    case BUILD_MAP_RAMP:
        // The ramp is drawn green without any terrain or money test.
        ghost_picture_green(ghost_type_picture(t.type), t.screen_x, t.screen_y);
        break;
    case 30:
    case 31:
    case 33:
    case 209:
        road_venue_ghost_draw(t.type);
        break;
    case 65:
    case 66:
    case 67:
    case 68:
    case 69:
        temple_complex_draw_preview(t.type);
        break;
    case 211:
    case 212:
        temple_addon_draw_preview(t.type);
        break;
    case 171:
    case 202:
        gatehouse_draw_ghost(t.type);
        break;
    case BUILD_PYRAMID:
        pyramid_draw_placement_ghost();
        break;
    case BUILD_SUN_TEMPLE:
        sun_temple_draw_placement_ghost();
        break;
    case BUILD_MAUSOLEUM:
        mausoleum_draw_placement_ghost();
        break;
    default:
        generic_ghost_draw(t);
        break;
    }
}

} // namespace

int32_t ghost_orientation_index()
{
    // Maps 0, 2, 4 and 6 to 0..3; the mask keeps the result a valid index for the four-entry
    // orientation tables.
    return (view_orientation / 2) & 3;
}

GhostTile ghost_tile_current()
{
    GhostTile t{};
    t.type = construction_type;
    t.x = construction_tile.x;
    t.y = construction_tile.y;
    t.grid_offset = construction_tile.grid_offset;
    city_view_tile_to_screen(t.x, t.y, &t.screen_x, &t.screen_y);
    // A treasury exactly at the limit already counts as too low.
    t.low_treasury = city_current().treasury <= GHOST_TREASURY_LIMIT;
    return t;
}

void ghost_mask_tile(int32_t x, int32_t y, bool red)
{
    (red ? ghost_verdict.red : ghost_verdict.green)++;
    image_draw_mask(sprite_group_first_image(GHOST_MASK_GROUP), x, y, red ? DRAW_TINT_RED : DRAW_TINT_GREEN);
}

void ghost_picture_green(int32_t image_id, int32_t x, int32_t y, bool base_only)
{
    // Counted before the picture is checked, so a ghost with no picture still registers as green
    // in ghost_verdict.
    ghost_verdict.green++;
    if (image_id <= 0)
        return;
    draw_state.colour_mask = DRAW_TINT_GREEN;
    image_draw(image_id, x, y);
    if (!base_only)
        image_draw_top(image_id, x, y);
    // The mask is shared drawing state; left set, it would tint whatever is drawn next.
    draw_state.colour_mask = 0;
}

bool ghost_tile_flooded(int32_t grid_offset)
{
    // Offsets outside the grid answer false; terrain_at already reports them as off-map.
    return grid_offset >= 0 && grid_offset < MAP_GRID_CELLS && flood_tile_is_bank(grid_offset);
}

bool ghost_tile_has_figure(int32_t grid_offset)
{
    return grid_offset >= 0 && grid_offset < MAP_GRID_CELLS && figure_grid[grid_offset] != 0;
}

int32_t ghost_type_picture(int32_t type)
{
    const BuildingProperties &p = building_properties_get(type);
    return sprite_group_first_image(p.image_group) + p.image_offset;
}

int32_t view_relative_side(int32_t direction)
{
    // Adding 8 before the second remainder keeps the result in 0..3: direction 0 seen from
    // orientation 6 gives -6, then 2, then side 1. Odd directions round down.
    return (((direction - view_orientation) % 8 + 8) % 8) / 2;
}

void construction_ghost_draw()
{
    // Must precede the early returns below, or the verdict of an earlier frame would survive a
    // frame without a ghost.
    ghost_verdict = GhostVerdict{};
    const int32_t type = construction_type;
    // The construction tile follows the mouse only on the city screen: under a list or a dialog drawn over
    // the city it is the tile of the city screen's last frame, and the ghost stood there.
    if (current_screen_id != SCREEN_ID_CITY)
        return;
    // Offset 0 stands for no construction tile. Scrolling hides the ghost unless the tile is
    // locked, and in the map editor only the types of editor_type_drawn are shown.
    if (construction_tile.grid_offset == 0 || (view_scrolling && !construction_tile_locked) ||
        preview_footprint_ok || type <= 0 || (editor_mode && !editor_type_drawn(type)))
        return;
    ghost_verdict.grid_offset = construction_tile.grid_offset;
    ghost_dispatch(ghost_tile_current());
}

void construction_ghost_draw_cost()
{
    if (construction_tile.grid_offset == 0 || view_scrolling || preview_cost == 0)
        return;
    const CityViewGeometry &g = city_view_geometry;
    // Keeps the label inside the city viewport; the clip is reset at the end so later drawing is
    // not cut.
    clip_rect_set(g.clip_left, g.clip_top, g.clip_right, g.clip_bottom);
    int32_t sx, sy;
    city_view_tile_to_screen(construction_tile.x, construction_tile.y, &sx, &sy);
    const int32_t font = font_id(FONT_GROUP_SMALL);
    // The number is drawn twice, first in colour 0 one pixel right and down as a shadow, then in
    // its own colour on top.
    text_draw_number(preview_cost, '@', " ", sx + g.tile_width + 1, sy + 1, font, 0);
    // The colour changes only when the cost exceeds the treasury: with 500 in hand, 500 still uses
    // 0xFAC1 and 501 uses 0xF800.
    const uint16_t colour = preview_cost > city_current().treasury ? 0xF800 : 0xFAC1;
    text_draw_number(preview_cost, '@', " ", sx + g.tile_width, sy, font, colour);
    // The cost is used up by drawing it, so the label disappears unless preview_cost is set again
    // before the next call.
    preview_cost = 0;
    clip_rect_reset();
}
