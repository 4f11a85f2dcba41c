// The map editor's terrain brush: the brush shapes, every tool's per-tile step and the pictures refreshed
// around it, the shape rules and the groundwater recompute, the elevation tools and the point tools.
#include "app/window.h"
#include "construction_fixture.h"
#include "map/editor_brush.h"
#include "map/groundwater.h"
#include "records/building_types.h"

#include <set>
#include <utility>

class EditorBrush : public ConstructionTest
{
  public:
    void SetUp() override
    {
        ConstructionTest::SetUp();
        editor_mode = 1;
        editor_brush_size = 2;
        ctrl_held = 0;
        water_derived_dirty = 0;
        construction_drag_start_height = 0;
    }
    void TearDown() override
    {
        editor_mode = 0;
        editor_brush_size = 2;
        ctrl_held = 0;
        water_derived_dirty = 0;
        ConstructionTest::TearDown();
    }

    static void paint(int32_t tool, int32_t x, int32_t y)
    {
        construction_type = tool;
        editor_brush_apply(x, y);
    }
    static std::set<int32_t> tiles_with(uint32_t bits, uint32_t without = 0)
    {
        std::set<int32_t> out;
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
            if ((terrain_grid[o] & bits) == bits && !(terrain_grid[o] & without))
                out.insert(o);
        return out;
    }
};

// The five brushes are the tiles with |dx| + |dy| <= size; at the map's corner only the tiles inside the
// map rectangle are painted, on the playable diamond or not; the ramp paints one tile.
TEST_F(EditorBrush, BrushShapes)
{
    for (int32_t size = 0; size < EDITOR_BRUSH_SIZES; size++) {
        SCOPED_TRACE(size);
        TearDown();
        SetUp();
        editor_brush_size = size;
        paint(BUILD_MAP_MEADOW, 28, 28);
        std::set<int32_t> expected;
        for (int32_t dy = -size; dy <= size; dy++)
            for (int32_t dx = -size; dx <= size; dx++)
                if (std::abs(dx) + std::abs(dy) <= size)
                    expected.insert(at(28 + dx, 28 + dy));
        EXPECT_EQ(tiles_with(TERRAIN_MEADOW), expected);
        EXPECT_EQ(static_cast<int32_t>(expected.size()), editor_brush_tile_count(size));
    }
    TearDown();
    SetUp();
    editor_brush_size = 4;
    paint(BUILD_MAP_MEADOW, 0, 0);
    EXPECT_EQ(tiles_with(TERRAIN_MEADOW).size(), 15u) << "dx, dy >= 0 and dx + dy <= 4";

    TearDown();
    SetUp();
    editor_brush_size = 4;
    terrain_grid[at(28, 28)] = TERRAIN_ELEVATION;
    const int32_t beside = put(92, 28, 27);
    const int32_t under = put(92, 28, 28);
    paint(BUILD_MAP_RAMP, 28, 28);
    EXPECT_EQ(tiles_with(TERRAIN_ELEVATION).size(), 1u) << "the ramp touches its one tile only";
    EXPECT_EQ(g_buildings[under].state, BUILDING_STATE_FREE) << "the building under the ramp goes";
    EXPECT_EQ(building_grid[at(28, 27)], beside) << "the one beside it, inside the brush, stays";
}

// Each terrain tool's step on a tile: what it clears and sets, and the tiles it leaves exactly alone.
TEST_F(EditorBrush, TerrainSteps)
{
    struct Case {
        const char *name;
        int32_t tool;
        uint32_t before;
        uint8_t height;
        uint32_t after;
    };
    const uint32_t keep = TERRAIN_GROUNDWATER | TERRAIN_RUBBLE | TERRAIN_WALL;
    const Case cases[] = {
        {"grass clears the kinds", BUILD_MAP_GRASS, TERRAIN_TREES | TERRAIN_ROAD | keep, 0, keep},
        {"trees", BUILD_MAP_TREES, TERRAIN_ROCK | keep, 0, TERRAIN_TREES | keep},
        {"water at height 0", BUILD_MAP_WATER, TERRAIN_CANAL | TERRAIN_TREES, 0,
         TERRAIN_CANAL | TERRAIN_WATER},
        {"water on a raised tile", BUILD_MAP_WATER, TERRAIN_TREES, 1, TERRAIN_TREES},
        {"meadow", BUILD_MAP_MEADOW, TERRAIN_REEDS, 0, TERRAIN_MEADOW},
        {"road keeps canal and flood plain", BUILD_MAP_ROAD,
         TERRAIN_CANAL | TERRAIN_FLOODPLAIN | TERRAIN_TREES, 0,
         TERRAIN_CANAL | TERRAIN_FLOODPLAIN | TERRAIN_ROAD},
        {"irrigation keeps road and flood plain", BUILD_MAP_IRRIGATION, TERRAIN_ROAD | TERRAIN_ROCK, 0,
         TERRAIN_ROAD | TERRAIN_CANAL},
        {"flood plain on a raised tile", BUILD_MAP_FLOODPLAIN, 0, 2, 0},
        {"marsh", BUILD_MAP_MARSHLAND, TERRAIN_DUNES, 0, TERRAIN_REEDS},
        {"dunes keep flood plain", BUILD_MAP_SAND_DUNE, TERRAIN_FLOODPLAIN | TERRAIN_TREES, 0,
         TERRAIN_FLOODPLAIN | TERRAIN_DUNES},
        {"gold rock", BUILD_MAP_GOLD_ROCK, TERRAIN_ROCK, 0, TERRAIN_ROCK | 0x100000},
        {"finishing rock over gold", BUILD_MAP_FINISHING_ROCK, TERRAIN_ROCK | 0x100000, 0,
         TERRAIN_ROCK | 0x300000},
        {"scrub changes no bit", BUILD_MAP_SCRUB, TERRAIN_TREES, 0, TERRAIN_TREES},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        editor_brush_size = 0;
        terrain_grid[at(28, 28)] = c.before;
        height_grid[at(28, 28)] = c.height;
        paint(c.tool, 28, 28);
        EXPECT_EQ(terrain_grid[at(28, 28)], c.after);
    }
    // The grass step leaves a tile whose terrain word is 0 entirely alone, edge byte included.
    terrain_grid[at(28, 28)] = 0;
    edge_grid[at(28, 28)] = 0x05;
    bitfields_grid[at(28, 28)] = 0x03;
    editor_set_grass(28, 28);
    EXPECT_EQ(edge_grid[at(28, 28)], 0x05);
    EXPECT_EQ(bitfields_grid[at(28, 28)], 0x03);
}

// After a step that changes no water, the tool's refresh redraws the pictures of the square around the
// brush; a building under the brush is removed even when the terrain does not change.
TEST_F(EditorBrush, PicturesAroundTheBrushAreRefreshed)
{
    struct Case {
        int32_t tool;
        uint32_t terrain;
    };
    const Case cases[] = {{BUILD_MAP_TREES, TERRAIN_TREES},
                          {BUILD_MAP_ORDINARY_ROCK, TERRAIN_ROCK},
                          {BUILD_MAP_SAND_DUNE, TERRAIN_DUNES},
                          {BUILD_MAP_ROAD, TERRAIN_ROAD},
                          {BUILD_MAP_GRASS, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        TearDown();
        SetUp();
        set_terrain(24, 24, 32, 32, c.terrain == 0 ? uint32_t{TERRAIN_MEADOW} : 0u);
        for (int32_t y = 22; y <= 34; y++)
            for (int32_t x = 22; x <= 34; x++)
                image_grid[at(x, y)] = 0;
        paint(c.tool, 28, 28);
        EXPECT_EQ(terrain_grid[at(28, 28)] & ~TERRAIN_GROUNDWATER, c.terrain);
        EXPECT_NE(image_grid[at(28, 28)], 0) << "the painted tile has its picture";
        EXPECT_NE(image_grid[at(28, 26)], 0) << "so has the rest of the brush";
        EXPECT_EQ(water_derived_dirty, 0);
    }
    // The refreshed square reaches the brush size's margin of 2, 3, 4, 5 or 6 tiles, its ground pictures
    // one tile farther, and no more.
    const int32_t margins[EDITOR_BRUSH_SIZES] = {2, 3, 4, 5, 6};
    for (int32_t size = 0; size < EDITOR_BRUSH_SIZES; size++) {
        SCOPED_TRACE(size);
        TearDown();
        SetUp();
        editor_brush_size = size;
        for (int32_t y = 16; y <= 40; y++)
            for (int32_t x = 16; x <= 40; x++)
                image_grid[at(x, y)] = 0;
        paint(BUILD_MAP_GRASS, 28, 28);
        const int32_t g = margins[size] + 1;
        EXPECT_NE(image_grid[at(28 - g, 28)], 0) << "the ground's edge, west";
        EXPECT_NE(image_grid[at(28, 28 - g)], 0) << "the ground's edge, north";
        EXPECT_EQ(image_grid[at(28 - g - 1, 28)], 0) << "past it, west";
        EXPECT_EQ(image_grid[at(28, 28 - g - 1)], 0) << "past it, north";
    }

    // Trees over trees: no terrain change, but the building under the brush goes.
    TearDown();
    SetUp();
    const int32_t id = put(92, 28, 28);
    terrain_grid[at(28, 28)] = TERRAIN_TREES | TERRAIN_BUILDING;
    paint(BUILD_MAP_TREES, 28, 28);
    EXPECT_EQ(building_grid[at(28, 28)], 0);
    EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_FREE);
    EXPECT_EQ(terrain_grid[at(28, 28)] & TERRAIN_TREES, TERRAIN_TREES);
}

// Water or flood plain changed: without Ctrl the recompute is deferred (no picture drawn); with Ctrl the
// groundwater and the pictures are recomputed over the climate's reach. Water on raised land changes
// nothing and refreshes the margin square only.
TEST_F(EditorBrush, WaterChangesDeferOrRecomputeTheGroundwater)
{
    auto clear_pictures = [] {
        for (int32_t y = 0; y < map_view_record.map_height; y++)
            for (int32_t x = 0; x < map_view_record.map_width; x++)
                image_grid[at(x, y)] = 0;
    };
    editor_brush_size = 0;
    clear_pictures();
    paint(BUILD_MAP_WATER, 28, 28);
    EXPECT_EQ(water_derived_dirty, 1);
    EXPECT_EQ(image_grid[at(28, 28)], 0) << "no picture is drawn until the recompute";
    EXPECT_EQ(image_grid[at(27, 28)], 0);

    water_derived_dirty = 0;
    ctrl_held = 1;
    scenario_record.climate = 0;
    clear_pictures();
    paint(BUILD_MAP_WATER, 30, 30);
    EXPECT_EQ(water_derived_dirty, 0);
    EXPECT_NE(image_grid[at(30, 30)], 0);
    EXPECT_NE(image_grid[at(5, 30)], 0) << "the pictures are redrawn over the climate's reach of 47 tiles";

    // Climate 2: a groundwater reach of 8, redrawn over 9 tiles around the brush and no farther.
    scenario_record.climate = 2;
    clear_pictures();
    paint(BUILD_MAP_WATER, 30, 26);
    EXPECT_EQ(water_derived_dirty, 0);
    EXPECT_NE(image_grid[at(21, 26)], 0) << "9 tiles west";
    EXPECT_EQ(image_grid[at(20, 26)], 0) << "10 tiles west";
    EXPECT_NE(image_grid[at(30, 35)], 0) << "9 tiles south";
    EXPECT_EQ(image_grid[at(30, 36)], 0) << "10 tiles south";
    scenario_record.climate = 0;

    clear_pictures();
    height_grid[at(32, 32)] = 1;
    paint(BUILD_MAP_WATER, 32, 32);
    EXPECT_EQ(terrain_grid[at(32, 32)] & TERRAIN_WATER, 0u);
    EXPECT_NE(image_grid[at(30, 30)], 0) << "the margin square is refreshed: the water painted before";
    EXPECT_EQ(image_grid[at(5, 30)], 0) << "and nothing beyond it";

    // The shape rules run on each painted tile by its new terrain word. Flood plain: the dry tile
    // pinched between it and the flood plain east of it becomes flood plain too.
    terrain_grid[at(36, 34)] = TERRAIN_FLOODPLAIN;
    paint(BUILD_MAP_FLOODPLAIN, 34, 34);
    EXPECT_NE(terrain_grid[at(35, 34)] & TERRAIN_FLOODPLAIN, 0u) << "filled";
    // Trees: the flood plain around them goes.
    paint(BUILD_MAP_TREES, 34, 34);
    EXPECT_EQ(terrain_grid[at(35, 34)] & TERRAIN_FLOODPLAIN, 0u) << "cleared around the trees";
    // Plain ground between two flood-plain tiles: one of them is trimmed to dry groundwater land.
    terrain_grid[at(33, 34)] = TERRAIN_FLOODPLAIN;
    terrain_grid[at(35, 34)] = TERRAIN_FLOODPLAIN;
    paint(BUILD_MAP_GRASS, 34, 34);
    const bool west = terrain_grid[at(33, 34)] & TERRAIN_FLOODPLAIN;
    const bool east = terrain_grid[at(35, 34)] & TERRAIN_FLOODPLAIN;
    EXPECT_NE(west, east) << "exactly one neighbour trimmed";
    EXPECT_NE(terrain_grid[at(west ? 35 : 33, 34)] & TERRAIN_GROUNDWATER, 0u);
}

// Raising and lowering compare with the height of the tile the stroke started on; the release smooths.
TEST_F(EditorBrush, ElevationStrokesAndSmoothing)
{
    for (int32_t y = 24; y <= 32; y++)
        for (int32_t x = 24; x <= 32; x++)
            height_grid[at(x, y)] = (x + y) % 2 ? 1 : 2;
    height_grid[at(28, 29)] = 5;
    construction_drag_start_height = 1;
    for (int32_t step = 0; step < 3; step++)
        paint(BUILD_MAP_PLATEAU, 28, 28);
    EXPECT_EQ(height_grid[at(28, 27)], 2) << "a height-1 tile rose once";
    EXPECT_EQ(height_grid[at(28, 28)], 2) << "a height-2 tile stays";
    EXPECT_EQ(height_grid[at(28, 29)], 5) << "height 5 never rises";
    // The cap from a stroke that starts at the tile's own height: 4 rises to 5, 5 stays.
    for (const auto &[start, after] : {std::pair{4, 5}, std::pair{5, 5}}) {
        SCOPED_TRACE(start);
        height_grid[at(40, 40)] = static_cast<uint8_t>(start);
        construction_drag_start_height = start;
        editor_raise_tile(40, 40);
        EXPECT_EQ(height_grid[at(40, 40)], after);
    }
    construction_drag_start_height = 1;

    construction_drag_start_height = 2;
    terrain_grid[at(29, 28)] = TERRAIN_RAMP;
    paint(BUILD_MAP_ANTI_PLATEAU, 28, 28);
    EXPECT_EQ(height_grid[at(28, 28)], 1);
    EXPECT_EQ(terrain_grid[at(29, 28)] & (TERRAIN_RAMP | TERRAIN_ELEVATION), 0u)
        << "a ramp becomes an elevation edge and is lowered with it";

    // The release smooths four times; each pass takes a lone peak down one step, to one above its
    // neighbours.
    for (const auto &[peak, after] : {std::pair{3, 1}, std::pair{5, 1}}) {
        SCOPED_TRACE(peak);
        std::memset(height_grid, 0, sizeof(height_grid));
        height_grid[at(28, 28)] = static_cast<uint8_t>(peak);
        editor_elevation_finish();
        EXPECT_EQ(height_grid[at(28, 28)], after);
    }
}

// Point tools: each tests its tile and keeps the old point when the tile does not qualify.
TEST_F(EditorBrush, PointTools)
{
    // The diamond's edge on row 28 is its first playable tile; the band holds it and three more.
    int32_t edge_x = -1;
    for (int32_t x = 0; x < 56 && edge_x < 0; x++)
        if (!(terrain_grid[at(x, 28)] & TERRAIN_OFFMAP))
            edge_x = x;
    ASSERT_GE(edge_x, 0);
    scenario_record.entry_point = ScenarioPoint{-1, -1};
    paint(BUILD_MAP_ENTRY_POINT, edge_x + 4, 28);
    EXPECT_EQ(scenario_record.entry_point.x, -1) << "too far in";
    terrain_grid[at(edge_x + 3, 28)] = TERRAIN_TREES;
    paint(BUILD_MAP_ENTRY_POINT, edge_x + 3, 28);
    EXPECT_EQ(scenario_record.entry_point.x, -1) << "trees";
    paint(BUILD_MAP_ENTRY_POINT, edge_x, 28);
    EXPECT_EQ(scenario_record.entry_point.x, edge_x);
    paint(BUILD_MAP_ENTRY_POINT, edge_x + 2, 28);
    EXPECT_EQ(scenario_record.entry_point.x, edge_x + 2);

    editor_invasion_point = 9;
    paint(BUILD_MAP_INVASION_POINT, edge_x + 1, 28);
    EXPECT_EQ(scenario_record.invasion_points_x[8], 0) << "a sea point on land";
    terrain_grid[at(edge_x + 1, 28)] = TERRAIN_WATER;
    paint(BUILD_MAP_INVASION_POINT, edge_x + 1, 28);
    EXPECT_EQ(scenario_record.invasion_points_x[8], edge_x + 1);
    editor_invasion_point = 1;
    paint(BUILD_MAP_INVASION_POINT, edge_x + 1, 28);
    EXPECT_EQ(scenario_record.invasion_points_x[0], 0) << "a land point on water";
    // Points 1 to 8 are land points, 9 to 16 sea points.
    editor_invasion_point = 8;
    paint(BUILD_MAP_INVASION_POINT, edge_x + 1, 28);
    EXPECT_EQ(scenario_record.invasion_points_x[7], 0) << "land point 8 on water";
    editor_invasion_point = 16;
    paint(BUILD_MAP_INVASION_POINT, edge_x + 1, 28);
    EXPECT_EQ(scenario_record.invasion_points_x[15], edge_x + 1) << "sea point 16 on water";
    editor_invasion_point = 8;
    paint(BUILD_MAP_INVASION_POINT, edge_x + 2, 28);
    EXPECT_EQ(scenario_record.invasion_points_x[7], edge_x + 2) << "land point 8 on land";

    set_terrain(26, 26, 32, 32, TERRAIN_WATER | TERRAIN_OPEN_WATER);
    editor_disembark_point = 2;
    paint(BUILD_MAP_DISEMBARK_POINT, 29, 29);
    EXPECT_EQ(scenario_record.landing_points_x[1], 0) << "open water all around";
    paint(BUILD_MAP_DISEMBARK_POINT, 26, 29);
    EXPECT_EQ(scenario_record.landing_points_x[1], 26) << "open water at its edge";

    editor_fishing_point = 3;
    paint(BUILD_MAP_FISHING_POINT, 29, 29);
    EXPECT_EQ(scenario_record.fishing_points_x[2], 29);

    set_terrain(edge_x, 27, edge_x + 3, 29, TERRAIN_WATER);
    paint(BUILD_MAP_RIVER_IN, edge_x + 1, 28);
    EXPECT_EQ(scenario_record.river_entry_point.x, edge_x + 1);
    // A new set of flotsam starts from the moved river entry.
    int32_t flotsam_at_entry = 0;
    for (const Figure &f : figure_array)
        flotsam_at_entry += f.state == FIGURE_STATE_ALIVE && f.type == FIG_FLOTSAM &&
                            f.tile_x == edge_x + 1 && f.tile_y == 28;
    EXPECT_EQ(flotsam_at_entry, 20);
}
