// The map editor's terrain brush: the per-tile steps, the flood-plain shape rules and picture refreshes
// after each step, the elevation tools and the point tools.
#include "map/editor_brush.h"

#include "figure/figure_action.h"
#include "map/building_footprint.h"
#include "map/construction_state.h"
#include "map/floodplain_rules.h"
#include "map/groundwater.h"
#include "map/map_spans.h"
#include "map/terrain_images.h"
#include "map/tile_match.h"
#include "map/tile_setters.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/terrain_shape.h"
#include "shell/window.h"
#include "sim/building_lifecycle.h"
#include "sim/farm.h"

// Applies the selected map-editor tool at a tile. Point tools only record coordinates in
// scenario_record. The other tools find a ToolRow and walk a prefix of editor_brush_offsets, and
// on each tile a building is removed, the terrain step runs and the flood-plain shape rule
// follows. If that touched water, flood plain or reeds, the stroke ends in a groundwater update or
// in the water_derived_dirty flag; otherwise the row's refresh redraws a square around the brush
// through an ordered list of picture passes. Heights raised or lowered in a stroke are evened out
// separately by editor_elevation_finish.
int32_t editor_brush_size = 2;
int32_t editor_invasion_point;
int32_t editor_fishing_point;
int32_t editor_herd_point;
int32_t editor_disembark_point;

// clang-format off
const BrushOffset editor_brush_offsets[EDITOR_BRUSH_OFFSETS] = {
    {0, 0},
    {0, -1}, {1, 0}, {0, 1}, {-1, 0},
    {1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {0, -2}, {2, 0}, {0, 2}, {-2, 0},
    {0, -3}, {1, -2}, {2, -1}, {3, 0}, {2, 1}, {1, 2}, {0, 3}, {-1, 2}, {-2, 1}, {-3, 0}, {-2, -1}, {-1, -2},
    {0, -4}, {1, -3}, {2, -2}, {3, -1}, {4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}, {-1, 3}, {-2, 2}, {-3, 1},
    {-4, 0}, {-3, -1}, {-2, -2}, {-1, -3},
};
// clang-format on

namespace
{

// Lengths of the prefix of editor_brush_offsets used by each brush size. The offsets are sorted by
// |dx| + |dy|, so size 2 takes 1 + 4 + 8 = 13 tiles and covers the diamond of radius 2. Reordering
// the offsets would break the shape of the smaller brushes.
constexpr int32_t brush_tiles[EDITOR_BRUSH_SIZES] = {1, 5, 13, 25, 41};
// Half the side of the redrawn square: the brush radius plus two tiles. Size 2 reaches 2 tiles and
// redraws x - 4 to x + 4, a 9 x 9 square.
constexpr int32_t brush_margins[EDITOR_BRUSH_SIZES] = {2, 3, 4, 5, 6};
constexpr int32_t MAX_HEIGHT = 5;
// A smoothing pass lowers a tile by at most one, so a lone tile of height 5 among zeros needs four
// passes (4, 3, 2, 1) until it stands only one step above them.
constexpr int32_t SMOOTH_PASSES = 4;

// The kind bits every terrain step clears first.
constexpr uint32_t KIND_BITS = TERRAIN_TREES | TERRAIN_ROCK | TERRAIN_WATER | TERRAIN_BUILDING |
                               TERRAIN_FROM_FILE_10 | TERRAIN_PARK | TERRAIN_ROAD | TERRAIN_CANAL |
                               TERRAIN_MEADOW | TERRAIN_FLOODPLAIN | TERRAIN_REEDS | TERRAIN_ROCK_KIND |
                               TERRAIN_DUNES | TERRAIN_OPEN_WATER;
// Kinds next to which the shape rules take flood plain away.
constexpr uint32_t BLOCKING_KINDS = 0x2341a33;
// A point may stand on a tile with nothing else than these (road, groundwater, meadow, the reaches, flood
// plain, monument site).
constexpr uint32_t POINT_BLOCKING = 0xeefed73f;
// A change in one of these bits makes editor_brush_apply take the groundwater path instead of the
// plain redraw.
constexpr uint32_t SHAPE_CHANGE_BITS = TERRAIN_WATER | TERRAIN_FLOODPLAIN | TERRAIN_REEDS;

int32_t brush_size()
{
    // An out-of-range size counts as the one-tile brush, which keeps the lookups in brush_tiles
    // and brush_margins within their five entries.
    return editor_brush_size >= 0 && editor_brush_size < EDITOR_BRUSH_SIZES ? editor_brush_size : 0;
}

// Returns -1 for a tile outside the map rectangle. Callers must test for it before they index a
// grid, since brush offsets near the border do leave the map.
int32_t tile_offset(int32_t x, int32_t y)
{
    return map_tile_in_rect(x, y) ? map_grid_offset(x, y) : -1;
}

// Replaces the kind bits of the tile: clears kinds except keep, then sets set.
void set_kind(int32_t x, int32_t y, uint32_t keep, uint32_t set)
{
    int32_t o = tile_offset(x, y);
    if (o < 0)
        return;
    // Bits in keep survive only if the tile already had them; they are not added. Bits outside
    // KIND_BITS, such as elevation and ramp, are left alone.
    terrain_set(o, (terrain_grid[o] & ~(KIND_BITS & ~keep)) | set);
}

bool has(int32_t x, int32_t y, uint32_t bits)
{
    int32_t o = tile_offset(x, y);
    // All the requested bits must be present. Off the map the answer is false, so a caller testing
    // !has() goes on to set_kind, which makes its own bounds test.
    return o >= 0 && (terrain_grid[o] & bits) == bits;
}

bool in_edge_band(int32_t x, int32_t y)
{
    // x and y count from the corner of the map rectangle, while the band test gets them shifted by
    // the map start.
    return map_in_edge_band(map_view_record.map_start_x + x, map_view_record.map_start_y + y, 4);
}

bool free_for_point(int32_t o)
{
    return (terrain_grid[o] & POINT_BLOCKING) == 0;
}

// The point tools: the test of the tile and the point written; silent when the tile does not qualify.
void apply_point_tool(int32_t type, int32_t x, int32_t y)
{
    int32_t o = tile_offset(x, y);
    if (o < 0)
        return;
    bool water = (terrain_grid[o] & TERRAIN_WATER) != 0;
    ScenarioRecord &s = scenario_record;
    auto point = [x, y](ScenarioPoint &p) {
        p.x = static_cast<int16_t>(x);
        p.y = static_cast<int16_t>(y);
    };
    // Used only by the predator and prey tools, which test the terrain under the cursor rather
    // than tile o. A cursor offset of 0 or less, or beyond the grid, yields the off-map word.
    uint32_t cursor_terrain =
        map_view_record.cursor_grid_offset > 0 && map_view_record.cursor_grid_offset < MAP_GRID_CELLS
            ? terrain_grid[map_view_record.cursor_grid_offset]
            : TERRAIN_OFFMAP_WORD;
    switch (type) {
    case BUILD_MAP_EARTHQUAKE:
        if (free_for_point(o))
            point(s.earthquake_point);
        break;
    case BUILD_MAP_ENTRY_POINT:
        if (free_for_point(o) && in_edge_band(x, y))
            point(s.entry_point);
        break;
    case BUILD_MAP_EXIT_POINT:
        if (free_for_point(o) && in_edge_band(x, y))
            point(s.exit_point);
        break;
    case BUILD_MAP_INVASION_POINT: {
        int32_t k = editor_invasion_point;
        // Points 1 to 8 need a tile free for a point, 9 to 16 need water, and both groups must lie
        // in the edge band. The selected number is 1-based and the arrays 0-based, so point 9 is a
        // water point stored at index 8.
        if (k < 1 || k > 16 || !in_edge_band(x, y) || (k <= 8 ? !free_for_point(o) : !water))
            break;
        s.invasion_points_x[k - 1] = static_cast<int16_t>(x);
        s.invasion_points_y[k - 1] = static_cast<int16_t>(y);
        break;
    }
    case BUILD_MAP_FISHING_POINT: {
        int32_t k = editor_fishing_point;
        if (k >= 1 && k <= 8 && water) {
            s.fishing_points_x[k - 1] = static_cast<int16_t>(x);
            s.fishing_points_y[k - 1] = static_cast<int16_t>(y);
        }
        break;
    }
    case BUILD_MAP_KILLER_POINT: {
        // The predator and prey tools share editor_herd_point, with 1 to 4 valid for each. They
        // differ in the arrays written and in the last argument of the passability test.
        int32_t k = editor_herd_point;
        if (k >= 1 && k <= 4 && terrain_passable_for_climate(cursor_terrain, 0)) {
            s.predator_points_x[k - 1] = static_cast<int16_t>(x);
            s.predator_points_y[k - 1] = static_cast<int16_t>(y);
        }
        break;
    }
    case BUILD_MAP_PREY_POINT: {
        int32_t k = editor_herd_point;
        if (k >= 1 && k <= 4 && terrain_passable_for_climate(cursor_terrain, 1)) {
            s.prey_points_x[k - 1] = x;
            s.prey_points_y[k - 1] = y;
        }
        break;
    }
    case BUILD_MAP_DISEMBARK_POINT: {
        int32_t k = editor_disembark_point;
        // Water alone is not enough: the tile must also border something that is not open water,
        // so a point in the middle of the open water is refused.
        if (k >= 1 && k <= 3 && water && editor_is_open_water_edge(x, y)) {
            s.landing_points_x[k - 1] = x;
            s.landing_points_y[k - 1] = y;
        }
        break;
    }
    case BUILD_MAP_RIVER_IN:
        // Both river ends need the edge band and water on the four sides. Only the entry point
        // also spawns figures, and it does so each time it is placed.
        if (in_edge_band(x, y) && map_water_on_four_sides(o)) {
            point(s.river_entry_point);
            figures_spawn_seagulls_flotsam(x, y, 1);
        }
        break;
    case BUILD_MAP_RIVER_OUT:
        if (in_edge_band(x, y) && map_water_on_four_sides(o))
            point(s.river_exit_point);
        break;
    default:
        break;
    }
}

bool is_point_tool(int32_t type)
{
    // Must list the same types as the switch in apply_point_tool. A type missing here would go to
    // the tool_rows lookup, find no row and do nothing.
    switch (type) {
    case BUILD_MAP_EARTHQUAKE:
    case BUILD_MAP_ENTRY_POINT:
    case BUILD_MAP_EXIT_POINT:
    case BUILD_MAP_INVASION_POINT:
    case BUILD_MAP_FISHING_POINT:
    case BUILD_MAP_KILLER_POINT:
    case BUILD_MAP_PREY_POINT:
    case BUILD_MAP_DISEMBARK_POINT:
    case BUILD_MAP_RIVER_IN:
    case BUILD_MAP_RIVER_OUT:
        return true;
    default:
        return false;
    }
}

using TileStep = void (*)(int32_t x, int32_t y);
using Refresh = void (*)(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// The four rock wrappers bind a fixed kind word, because a TileStep receives only the coordinates.
void rock_ordinary(int32_t x, int32_t y)
{
    editor_set_rock(x, y, TERRAIN_ROCK);
}
void rock_gold(int32_t x, int32_t y)
{
    editor_set_rock(x, y, TERRAIN_ROCK | 0x100000);
}
void rock_gem(int32_t x, int32_t y)
{
    editor_set_rock(x, y, TERRAIN_ROCK | 0x200000);
}
void rock_finishing(int32_t x, int32_t y)
{
    editor_set_rock(x, y, TERRAIN_ROCK | 0x300000);
}

// A null step means the tool changes no terrain of its own, as for scrub and ramp. Building
// removal, the shape rule and the refresh still run for it, so refresh must not be null.
struct ToolRow {
    int32_t type;
    TileStep step;
    Refresh refresh;
};
// clang-format off
constexpr ToolRow tool_rows[] = {
    {BUILD_MAP_GRASS,          editor_set_grass,       editor_refresh_grass},
    {BUILD_MAP_TREES,          editor_set_trees,       editor_refresh_trees},
    {BUILD_MAP_WATER,          editor_set_water,       editor_refresh_water},
    {BUILD_MAP_SCRUB,          nullptr,                editor_refresh_scrub},
    {BUILD_MAP_MEADOW,         editor_set_meadow,      editor_refresh_meadow},
    {BUILD_MAP_PLATEAU,        editor_raise_tile,      editor_refresh_elevation},
    {BUILD_MAP_ANTI_PLATEAU,   editor_lower_tile,      editor_refresh_elevation},
    {BUILD_MAP_ROAD,           editor_set_road,        editor_refresh_road},
    {BUILD_MAP_RAMP,           nullptr,                editor_refresh_elevation},
    {BUILD_MAP_FLOODPLAIN,     editor_set_floodplain,  editor_refresh_floodplain},
    {BUILD_MAP_IRRIGATION,     editor_set_irrigation,  editor_refresh_irrigation},
    {BUILD_MAP_ORDINARY_ROCK,  rock_ordinary,          editor_refresh_rock},
    {BUILD_MAP_GOLD_ROCK,      rock_gold,              editor_refresh_rock},
    {BUILD_MAP_GEM_ROCK,       rock_gem,               editor_refresh_rock},
    {BUILD_MAP_FINISHING_ROCK, rock_finishing,         editor_refresh_rock},
    {BUILD_MAP_MARSHLAND,      editor_set_marsh,       editor_refresh_marsh},
    {BUILD_MAP_SAND_DUNE,      editor_set_dunes,       editor_refresh_dunes},
};
// clang-format on

const ToolRow *tool_row(int32_t type)
{
    for (const ToolRow &row : tool_rows)
        if (row.type == type)
            return &row;
    // No row means the construction type is not a brush tool; editor_brush_apply then leaves the
    // map untouched.
    return nullptr;
}

// The shape rule of the new terrain word: true when it changed a tile.
bool shape_rule(int32_t x, int32_t y, uint32_t terrain)
{
    // The order of these tests decides the rule. A tile that is still flood plain after the step
    // takes the fill rule even when it also carries a blocking kind, for example dunes painted on
    // flood plain.
    if (terrain & TERRAIN_FLOODPLAIN)
        return editor_floodplain_fill(x, y);
    if (terrain & BLOCKING_KINDS)
        return editor_floodplain_clear_around(x, y);
    // Water not caught by the tests above leaves the surrounding flood plain as it is; the
    // remaining terrain goes on to the trim rule.
    if (terrain & TERRAIN_WATER)
        return false;
    return editor_floodplain_trim(x, y);
}

void reset_pattern_counters()
{
    map_pattern_counters_reset(water_edge_patterns.data(), WATER_EDGE_PATTERN_ROWS);
    map_pattern_counters_reset(rock_patterns.data(), ROCK_PATTERN_ROWS);
}

// The picture passes of the refreshes: W water with the open-water recompute (W_GROWN over the square
// grown by one tile), Re reeds, Ro rock, RA rock over the whole map, D dunes (DA whole map), G ground,
// F flood plain, T trees, M meadow, RD_GROWN and CN_GROWN roads and canals over the grown square, R_ALL
// and C_ALL every road and canal.
enum Pass : uint8_t { W, W_GROWN, RE, RO, RA, D, DA, G, F, T, M, RD_GROWN, CN_GROWN, R_ALL, C_ALL };

// The passes RA, DA, R_ALL and C_ALL ignore the square and cover the whole map. The grown passes
// widen it by one tile on each side, so 10..18 becomes 9..19.
void run_pass(Pass pass, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    switch (pass) {
    case W:
        map_tiles_update_region_water(x0, y0, x1, y1, 1);
        break;
    case W_GROWN:
        map_tiles_update_region_water(x0 - 1, y0 - 1, x1 + 1, y1 + 1, 1);
        break;
    case RE:
        map_tiles_update_region_reeds(x0, y0, x1, y1);
        break;
    case RO:
        map_tiles_update_region_rock(x0, y0, x1, y1);
        break;
    case RA:
        map_tiles_update_rock_all();
        break;
    case D:
        map_tiles_update_region_dunes(x0, y0, x1, y1);
        break;
    case DA:
        map_tiles_update_dunes_all();
        break;
    case G:
        map_tiles_update_region_ground(x0, y0, x1, y1, 0, 0);
        break;
    case F:
        map_tiles_update_region_floodplain(x0, y0, x1, y1);
        break;
    case T:
        map_tiles_update_region_trees(x0, y0, x1, y1);
        break;
    case M:
        map_tiles_update_region_meadow(x0, y0, x1, y1);
        break;
    case RD_GROWN:
        map_tiles_update_roads_in_area(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
        break;
    case CN_GROWN:
        map_tiles_update_region_canals(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
        break;
    case R_ALL:
        map_tiles_update_all_roads();
        break;
    case C_ALL:
        map_tiles_update_canals_all();
        break;
    }
}

// Every refresh starts from fresh row counters of the water-edge and rock patterns.
template <size_t N> void refresh(const Pass (&passes)[N], int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    reset_pattern_counters();
    // Passes run in array order, so moving an entry in a list changes which pass works on the
    // results of which.
    for (Pass pass : passes)
        run_pass(pass, x0, y0, x1, y1);
}

// clang-format off
constexpr Pass grass_passes[]      = {W, RE, RO, RA, D, G, F, RD_GROWN, CN_GROWN, M};
// Every list contains RA, so even a one-tile edit updates the rock of the whole map and the cost
// of a refresh is not bounded by its square.
constexpr Pass trees_passes[]      = {W, RE, F, RO, D, RA, T};
constexpr Pass water_passes[]      = {W, RE, F, RO, D, RA, RD_GROWN, CN_GROWN};
constexpr Pass rock_passes[]       = {W, RE, F, RO, RA, D};
constexpr Pass dunes_passes[]      = {W, RE, F, RO, RA, DA};
constexpr Pass meadow_passes[]     = {W, RE, F, RO, RA, D, M};
constexpr Pass marsh_passes[]      = {W, F, RO, RA, D, RE};
// The only list that starts with the ground pass; the grass list runs it in the middle and the
// elevation list at the end.
constexpr Pass floodplain_passes[] = {G, W, RE, F, RO, RA, D, RD_GROWN, CN_GROWN};
constexpr Pass road_passes[]       = {W, RE, F, RO, RA, D, R_ALL};
// Flood plain is updated before water here, and water uses the grown square, unlike in the other
// lists.
constexpr Pass irrigation_passes[] = {F, W_GROWN, RE, RO, RA, D, C_ALL};
constexpr Pass elevation_passes[]  = {W, RE, F, T, M, RO, RA, G};
// clang-format on

} // namespace

int32_t editor_brush_tile_count(int32_t size)
{
    // An invalid size gives 1, the same count the brush itself uses after brush_size() falls back
    // to size 0.
    return size >= 0 && size < EDITOR_BRUSH_SIZES ? brush_tiles[size] : 1;
}

void editor_brush_apply(int32_t x, int32_t y)
{
    int32_t type = construction_type;
    if (is_point_tool(type)) {
        apply_point_tool(type, x, y);
        return;
    }
    const ToolRow *row = tool_row(type);
    if (!row)
        return;
    // The ramp tool handles only the centre tile, whatever brush size is selected.
    int32_t n = type == BUILD_MAP_RAMP ? 1 : brush_tiles[brush_size()];
    bool changed = false;
    for (int32_t i = 0; i < n; i++) {
        int32_t ux = x + editor_brush_offsets[i].dx;
        int32_t uy = y + editor_brush_offsets[i].dy;
        int32_t o = tile_offset(ux, uy);
        if (o < 0)
            continue;
        // A building touched by a single brush tile is deleted as a whole. This comes before the
        // step, so that the step works on a tile whose building is already gone; id 0 means no
        // building.
        if (int32_t id = building_grid[o]) {
            map_building_tiles_remove(id, ux, uy);
            building_delete(id);
        }
        // Read after the building removal, so terrain bits altered by that removal do not count as
        // a change made by the tool.
        uint32_t old = terrain_grid[o];
        if (row->step)
            row->step(ux, uy);
        // Judges the terrain word as the step left it, and has to run for each brush tile even
        // when changed is already true, because it edits the map as well as reporting.
        if (shape_rule(ux, uy, terrain_grid[o]))
            changed = true;
        // Catches changes to the tile itself. Trees painted on flood plain clear the flood-plain
        // bit and count; trees painted on bare ground do not, unless the shape rule changed
        // something.
        if ((old ^ terrain_grid[o]) & SHAPE_CHANGE_BITS)
            changed = true;
    }
    if (changed) {
        if (ctrl_held) {
            // One tile more than the groundwater reach: a reach of 2 gives r = 3 and a 7 x 7
            // square. Groundwater is updated first, then the same square is redrawn.
            int32_t r = groundwater_reach(scenario_record.climate) + 1;
            map_groundwater_update(x - r, y - r, x + r, y + r);
            editor_refresh_square(x, y, r);
        } else {
            // Without ctrl nothing is recomputed or redrawn here; the flag only marks the
            // water-derived data as out of date.
            water_derived_dirty = 1;
        }
        return;
    }
    int32_t h = brush_margins[brush_size()];
    if (type == BUILD_MAP_MEADOW) {
        // Meadow needs wider squares than the other tools, and fertility is updated before the
        // pictures. With brush size 2, h is 4, so fertility covers 5 tiles each way and the redraw
        // 8.
        map_fertility_update_region(x - h - 1, y - h - 1, x + h + 1, y + h + 1, true);
        editor_refresh_meadow(x - h - 4, y - h - 4, x + h + 4, y + h + 4);
        return;
    }
    row->refresh(x - h, y - h, x + h, y + h);
}

void editor_elevation_finish()
{
    for (int32_t pass = 0; pass < SMOOTH_PASSES; pass++)
        editor_height_smooth();
    int32_t x1 = map_view_record.map_width - 1;
    int32_t y1 = map_view_record.map_height - 1;
    // Smoothing can lower tiles anywhere on the map, so these updates cover the whole map rather
    // than the brushed area.
    map_tiles_update_rock_all();
    map_tiles_update_region_ground(0, 0, x1, y1, 0, 0);
    map_tiles_update_region_meadow(0, 0, x1, y1);
    map_tiles_update_region_floodplain(0, 0, x1, y1);
}

void editor_set_grass(int32_t x, int32_t y)
{
    int32_t o = tile_offset(x, y);
    // A terrain word of 0 counts as grass already, and then the other grids are not reset either.
    if (o < 0 || terrain_grid[o] == 0)
        return;
    terrain_set(o, terrain_grid[o] & ~KIND_BITS);
    canal_water_grid[o] = 0;
    // Clears only this tile's reference. editor_brush_apply has deleted the building itself
    // beforehand, so a direct caller must see to that first.
    building_grid[o] = 0;
    damage_grid[o] = 0;
    bridge_grid[o] = 0;
    bitfields_grid[o] &= 0xe0;
    // Keeps the top two bits, sets 0x40 and drops the low six: 0x95 becomes 0xc0.
    edge_grid[o] = static_cast<uint8_t>((edge_grid[o] & 0xc0) | 0x40);
}

void editor_set_trees(int32_t x, int32_t y)
{
    // A tile that already has trees is left entirely alone, including any other kind bits on it.
    if (!has(x, y, TERRAIN_TREES))
        set_kind(x, y, 0, TERRAIN_TREES);
}

void editor_set_water(int32_t x, int32_t y)
{
    int32_t o = tile_offset(x, y);
    // Water exists only at height 0. A tile that is already water is skipped, so its other kind
    // bits are not wiped.
    if (o < 0 || height_grid[o] != 0 || (terrain_grid[o] & TERRAIN_WATER))
        return;
    set_kind(x, y, TERRAIN_CANAL | TERRAIN_OPEN_WATER, TERRAIN_WATER);
}

void editor_set_meadow(int32_t x, int32_t y)
{
    if (!has(x, y, TERRAIN_MEADOW))
        set_kind(x, y, 0, TERRAIN_MEADOW);
}

void editor_set_road(int32_t x, int32_t y)
{
    if (!has(x, y, TERRAIN_ROAD))
        set_kind(x, y, TERRAIN_CANAL | TERRAIN_FLOODPLAIN, TERRAIN_ROAD);
}

void editor_set_irrigation(int32_t x, int32_t y)
{
    if (!has(x, y, TERRAIN_CANAL))
        set_kind(x, y, TERRAIN_ROAD | TERRAIN_FLOODPLAIN, TERRAIN_CANAL);
}

void editor_set_floodplain(int32_t x, int32_t y)
{
    int32_t o = tile_offset(x, y);
    // There is no test for existing flood plain, so painting it again still strips other kinds,
    // such as a road or canal, from the tile.
    if (o < 0 || height_grid[o] != 0)
        return;
    set_kind(x, y, 0, TERRAIN_FLOODPLAIN);
}

void editor_set_marsh(int32_t x, int32_t y)
{
    if (!has(x, y, TERRAIN_REEDS))
        set_kind(x, y, 0, TERRAIN_REEDS);
}

void editor_set_dunes(int32_t x, int32_t y)
{
    if (!has(x, y, TERRAIN_DUNES))
        set_kind(x, y, TERRAIN_FLOODPLAIN, TERRAIN_DUNES);
}

void editor_set_rock(int32_t x, int32_t y, uint32_t kind)
{
    int32_t o = tile_offset(x, y);
    // Compares rock bit and rock kind together, so repainting the same rock does nothing while
    // ordinary rock over gold rock still replaces the kind.
    if (o < 0 || (terrain_grid[o] & (TERRAIN_ROCK | TERRAIN_ROCK_KIND)) == kind)
        return;
    set_kind(x, y, 0, kind);
}

void editor_raise_tile(int32_t x, int32_t y)
{
    int32_t o = tile_offset(x, y);
    if (o < 0)
        return;
    // Only tiles at the height where the drag began are raised, so overlapping brush positions
    // lift a tile once per stroke: with a start height of 2 a tile goes to 3 and then no longer
    // matches. Elevation and ramp tiles are skipped.
    if (height_grid[o] >= MAX_HEIGHT || height_grid[o] != construction_drag_start_height ||
        (terrain_grid[o] & (TERRAIN_ELEVATION | TERRAIN_RAMP)))
        return;
    height_grid[o]++;
    // Removes what cannot stay on raised ground; other kinds, such as trees, rock and meadow,
    // remain.
    terrain_set(o, terrain_grid[o] & ~static_cast<uint32_t>(TERRAIN_WATER | TERRAIN_BUILDING | TERRAIN_PARK |
                                                            TERRAIN_ROAD | TERRAIN_OPEN_WATER));
    bitfields_grid[o] &= 0xf0;
}

void editor_lower_tile(int32_t x, int32_t y)
{
    int32_t o = tile_offset(x, y);
    if (o < 0)
        return;
    // A ramp first turns into an elevation tile, then falls through to the height tests, which may
    // clear the elevation bit again.
    if (terrain_grid[o] & TERRAIN_RAMP) {
        terrain_grid[o] = (terrain_grid[o] & ~static_cast<uint32_t>(TERRAIN_RAMP)) | TERRAIN_ELEVATION;
        bitfields_grid[o] &= 0xf0;
        edge_grid[o] |= 0x40;
    }
    // At height 0 only the elevation bit goes; the height is unsigned and must not be decremented
    // below zero.
    if (height_grid[o] == 0) {
        terrain_grid[o] &= ~static_cast<uint32_t>(TERRAIN_ELEVATION);
    } else if (height_grid[o] == construction_drag_start_height) {
        // As with raising, the match with the drag's start height limits a tile to one step down
        // per stroke. Tiles at another height keep their height.
        terrain_grid[o] &= ~static_cast<uint32_t>(TERRAIN_ELEVATION | TERRAIN_RAMP);
        height_grid[o]--;
    }
}

void editor_refresh_grass(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(grass_passes, x0, y0, x1, y1);
}

void editor_refresh_trees(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(trees_passes, x0, y0, x1, y1);
}

void editor_refresh_water(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(water_passes, x0, y0, x1, y1);
}

void editor_refresh_scrub(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Scrub has no terrain step, and its redraw uses the same passes as rock.
    refresh(rock_passes, x0, y0, x1, y1);
}

void editor_refresh_rock(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(rock_passes, x0, y0, x1, y1);
}

void editor_refresh_dunes(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(dunes_passes, x0, y0, x1, y1);
}

void editor_refresh_meadow(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(meadow_passes, x0, y0, x1, y1);
}

void editor_refresh_marsh(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(marsh_passes, x0, y0, x1, y1);
}

void editor_refresh_floodplain(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(floodplain_passes, x0, y0, x1, y1);
}

void editor_refresh_road(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(road_passes, x0, y0, x1, y1);
}

void editor_refresh_irrigation(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(irrigation_passes, x0, y0, x1, y1);
}

void editor_refresh_elevation(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    refresh(elevation_passes, x0, y0, x1, y1);
}

void editor_height_smooth()
{
    const MapViewRecord &v = map_view_record;
    for (int32_t y = 0; y < v.map_height; y++) {
        for (int32_t x = 0; x < v.map_width; x++) {
            // Tiles outside the playable area keep their height, though a playable neighbour may
            // still be compared with them.
            if (!map_inside_playable(v.map_start_x + x, v.map_start_y + y))
                continue;
            int32_t o = map_grid_offset(x, y);
            int32_t h = height_grid[o];
            if (h <= 0)
                continue;
            for (int32_t d : {-MAP_GRID_SIZE, 1, MAP_GRID_SIZE, -1}) {
                int32_t n = o + d;
                // Off-map neighbours are ignored, so the map border does not pull heights down.
                if (n < 0 || n >= MAP_GRID_CELLS || map_offset_is_offmap(n))
                    continue;
                // Neighbouring heights may differ by one. A tile of height 3 beside a 1 is lowered
                // to 2, since 1 < 2; beside a 2 it stays.
                if (height_grid[n] < h - 1) {
                    // The break limits the drop to one per pass. Heights are changed in place, so
                    // tiles visited later in the same pass already see the lowered value.
                    height_grid[o] = static_cast<uint8_t>(h - 1);
                    break;
                }
            }
        }
    }
}

bool editor_is_open_water_edge(int32_t x, int32_t y)
{
    int32_t o = tile_offset(x, y);
    // Both bits are required: water that is not marked as open water never qualifies.
    if (o < 0 ||
        (terrain_grid[o] & (TERRAIN_WATER | TERRAIN_OPEN_WATER)) != (TERRAIN_WATER | TERRAIN_OPEN_WATER))
        return false;
    for (int32_t d : {-MAP_GRID_SIZE, -MAP_GRID_SIZE + 1, 1, MAP_GRID_SIZE + 1, MAP_GRID_SIZE,
                      MAP_GRID_SIZE - 1, -1, -MAP_GRID_SIZE - 1}) {
        int32_t n = o + d;
        // Among the eight neighbours, diagonals included, one outside the grid or without the
        // open-water bit makes this an edge. The bounds tests come first so that the grid is not
        // read out of range.
        if (n < 0 || n >= MAP_GRID_CELLS || !(terrain_grid[n] & TERRAIN_OPEN_WATER))
            return true;
    }
    return false;
}
