// Per-tile terrain setters: the picture chosen per kind and context, the marks, the counts and refunds,
// and the tiles a setter may touch.
#include "cityview/city_view.h"
#include "map/tile_match.h"
#include "map/tile_setters.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "sim/flood.h"
#include "terrain_fixture.h"

#include <functional>
#include <string>

namespace
{

// A tile in the middle of the 56 x 56 diamond.
constexpr int32_t CX = 28;
constexpr int32_t CY = 28;

bool marked(int32_t o)
{
    return (bitfields_grid[o] & 0x0f) == 0 && (edge_grid[o] & 0x40) != 0;
}

} // namespace

using TileSetters = TerrainMapTest;

// Meadow pictures by fertility band F and groundwater band G, with the three special corners.
TEST_F(TileSetters, MeadowPictureByFertilityAndGroundwater)
{
    struct Case {
        uint8_t fertility;
        uint8_t groundwater;
        int32_t group;
        bool random_variant; // + (r & 7)
        int32_t offset;
    };
    const Case cases[] = {
        {1, 0, 563, true, 0},      // F 0, G 0: dry grass
        {0, 0, 563, true, 0},      // fertility 0 truncates towards zero, not to -1
        {99, 95, 551, true, 0},    // F 2, G 11
        {99, 0, 552, true, 0},     // F 2, G 0
        {50, 50, 534, false, 18},  // F 1, G 6
        {0, 100, 534, false, 12},  // F 0, G 12
        {99, 140, 534, false, 36}, // an edge code counts as full groundwater: F 2, G 12
        {255, 50, 534, false, 30}, // a damaged fertility byte stays in the last band: F 2, G 6
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "fertility " << int(c.fertility) << " groundwater " << int(c.groundwater));
        int32_t o = at(CX, CY);
        terrain_grid[o] = TERRAIN_MEADOW;
        fertility_grid[o] = c.fertility;
        groundwater_grid[o] = c.groundwater;
        bitfields_grid[o] = 0x23;
        edge_grid[o] = 0;
        canal_water_grid[o] = 9;
        map_tile_set_meadow(CX, CY, 1);
        int32_t r = random_grid[o];
        EXPECT_EQ(image_grid[o], picture(c.group, c.offset + (c.random_variant ? (r & 7) : 0)));
        EXPECT_TRUE(marked(o));
        EXPECT_EQ(bitfields_grid[o] & 0x20, 0x20) << "the ground variant bit stays";
        EXPECT_EQ(canal_water_grid[o], 0);
    }
}

// The meadow picker leaves roads, parks, rubble and buildings (other than monument sites) alone.
TEST_F(TileSetters, MeadowSkipsCoveredTiles)
{
    const uint32_t covers[] = {TERRAIN_ROAD, TERRAIN_PARK, TERRAIN_RUBBLE, TERRAIN_CANAL, TERRAIN_BUILDING};
    for (uint32_t cover : covers) {
        SCOPED_TRACE(cover);
        int32_t o = at(CX, CY);
        terrain_grid[o] = TERRAIN_MEADOW | cover;
        image_grid[o] = 77;
        map_tile_set_meadow(CX, CY, 1);
        EXPECT_EQ(image_grid[o], 77);
    }
    int32_t o = at(CX, CY);
    terrain_grid[o] = TERRAIN_MEADOW | TERRAIN_BUILDING | TERRAIN_MONUMENT_SITE;
    fertility_grid[o] = 50;
    groundwater_grid[o] = 50;
    map_tile_set_meadow(CX, CY, 1);
    EXPECT_EQ(image_grid[o], picture(534, 18)) << "a bare monument site shows its grass";
}

// The shore of a water tile beside a flood-bank tile and flood plain, by view orientation.
TEST_F(TileSetters, WaterShoreBesideFloodBank)
{
    struct Case {
        int32_t orientation;
        int32_t floodplain_dir;
        int32_t expected_offset;
    };
    // The same bank to the north is the view's north side in orientation 0 and its west side in 2.
    const Case cases[] = {{0, 1, 73}, {0, 7, 72}, {2, 1, 67}, {2, 7, 66}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "orientation " << c.orientation << " flood plain " << c.floodplain_dir);
        view_orientation = c.orientation;
        map_view_record.orientation = c.orientation;
        fill_playable(TERRAIN_WATER);
        int32_t o = at(CX, CY);
        int32_t north = o - MAP_GRID_SIZE;
        terrain_grid[north] = 0;
        int32_t fp = c.floodplain_dir == 1 ? north + 1 : north - 1;
        terrain_grid[fp] = TERRAIN_FLOODPLAIN;
        flood_tiles_reset();
        flood_tile_record_file(north, FLOOD_LEVELS, false);
        map_tile_set_water(CX, CY, 1);
        EXPECT_EQ(image_grid[o], picture(528, c.expected_offset));
        EXPECT_TRUE(marked(o));
        flood_tiles_reset();
    }
}

// Without a flood-bank neighbour, water beside flood plain shows its ordinary edge; a canal running into
// it on the shore side shows the canal mouth.
TEST_F(TileSetters, WaterEdgeAndCanalMouth)
{
    fill_playable(TERRAIN_WATER);
    int32_t o = at(CX, CY);
    int32_t north = o - MAP_GRID_SIZE;
    terrain_grid[north] = TERRAIN_FLOODPLAIN;
    map_tile_set_water(CX, CY, 1);
    int32_t r = random_grid[o];
    // Land only to the north: offset 16 of the water edge table, four variants chosen by r.
    EXPECT_EQ(image_grid[o], picture(516, 16 + r % 4));

    terrain_grid[north] = TERRAIN_FLOODPLAIN | TERRAIN_CANAL;
    map_tile_set_water(CX, CY, 1);
    EXPECT_EQ(image_grid[o], picture(541, 1));

    // Off the flood plain the same shore is the plain edge picture, and no canal mouth is looked for.
    terrain_grid[north] = TERRAIN_CANAL;
    map_tile_set_water(CX, CY, 1);
    EXPECT_EQ(image_grid[o], picture(502, 16 + r % 4));
}

// Clearing water takes the open-water bit too, and the shores around it are re-picked at once.
TEST_F(TileSetters, ClearingWaterRepicksNeighbours)
{
    fill_playable(TERRAIN_WATER);
    int32_t o = at(CX, CY);
    terrain_grid[o] |= TERRAIN_OPEN_WATER;
    map_tile_set_water(CX, CY, 0);
    EXPECT_EQ(terrain_grid[o] & (TERRAIN_WATER | TERRAIN_OPEN_WATER), 0u);
    EXPECT_EQ(image_grid[o], 0) << "the land tile itself keeps its picture for the ground pass";
    int32_t east = o + 1;
    EXPECT_EQ(image_grid[east], picture(502, 12 + random_grid[east] % 4)) << "land to the west";
    int32_t south = o + MAP_GRID_SIZE;
    EXPECT_EQ(image_grid[south], picture(502, 16 + random_grid[south] % 4)) << "land to the north";
    int32_t far = o + 2;
    EXPECT_EQ(image_grid[far], 0) << "outside the 3 x 3 block nothing is re-picked";
}

// Open water with open water all around shows the open-water picture; a water tile in a lake of plain
// water shows plain water.
TEST_F(TileSetters, OpenAndPlainWater)
{
    fill_playable(TERRAIN_WATER | TERRAIN_OPEN_WATER);
    int32_t o = at(CX, CY);
    map_tile_set_water(CX, CY, 1);
    int32_t r = random_grid[o];
    // The open-water table is matched backwards, where seed 0 steps the row's counter (reset to 0) instead.
    int32_t open_step = r == 0 ? 1 : r % 6;
    EXPECT_EQ(image_grid[o], picture(558, 15 * open_step + 14));

    fill_playable(TERRAIN_WATER);
    map_tile_set_water(CX, CY, 1);
    EXPECT_EQ(image_grid[o], picture(516, r % 6));
}

// Walls: a kind change counts one tile and refunds half the wall it replaces.
TEST_F(TileSetters, WallRefunds)
{
    constexpr uint32_t MUD = 0x4000, BRICK = 0x404000, STONE = 0x804000;
    g_building_models[6].cost = 12;
    g_building_models[168].cost = 40;
    struct Case {
        uint32_t before;
        uint32_t kind;
        int32_t placed;
        int32_t refund;
    };
    const Case cases[] = {
        {0, MUD, 1, 0},   {MUD, BRICK, 1, 6},   {BRICK, STONE, 1, 20}, {MUD, STONE, 1, 6},
        {MUD, MUD, 0, 0}, {STONE, BRICK, 1, 0}, {BRICK, MUD, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.before << " -> " << c.kind);
        int32_t o = at(CX, CY);
        terrain_grid[o] = c.before;
        bitfields_grid[o] = 0x10;
        construction_tiles_placed = 0;
        construction_refunds = 0;
        map_tile_set_wall(CX, CY, 1, c.kind);
        EXPECT_EQ(construction_tiles_placed, c.placed);
        EXPECT_EQ(construction_refunds, c.refund);
        EXPECT_EQ(terrain_grid[o] & (TERRAIN_WALL | TERRAIN_WALL_KIND), c.kind);
        EXPECT_EQ(bitfields_grid[o] & 0x10, 0);
    }
    int32_t o = at(CX, CY);
    map_tile_set_wall(CX, CY, 0, STONE);
    EXPECT_EQ(terrain_grid[o] & (TERRAIN_WALL | TERRAIN_WALL_KIND), 0u);
}

// A lone wall, and a straight wall: pictures from the wall table.
TEST_F(TileSetters, WallPictures)
{
    int32_t o = at(CX, CY);
    map_tile_set_wall(CX, CY, 1, TERRAIN_WALL);
    EXPECT_EQ(image_grid[o], picture(407, 26)) << "no wall around";
    map_tile_set_wall(CX, CY + 1, 1, TERRAIN_WALL);
    EXPECT_EQ(image_grid[o], picture(407, 10)) << "wall only to the south";
    EXPECT_TRUE(marked(o));
}

// Roads: unpaved, paved by desirability or a well's reach, on flood plain, and a tile with a building.
TEST_F(TileSetters, RoadPictureByGround)
{
    struct Case {
        const char *name;
        uint32_t ground;
        int8_t desirability;
        int32_t expected;
    };
    const Case cases[] = {
        {"unpaved", 0, 4, picture(540, 12)},
        {"paved", 0, 5, picture(530, 12)},
        {"well reach", TERRAIN_WELL_REACH, 1, picture(530, 12)},
        {"well reach, no desirability", TERRAIN_WELL_REACH, 0, picture(540, 12)},
        {"flood plain", TERRAIN_FLOODPLAIN, 50, picture(548, 12)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int32_t o = at(CX, CY);
        terrain_grid[o] = c.ground;
        desirability_grid[o] = c.desirability;
        map_tile_set_road(CX, CY, 1);
        EXPECT_EQ(image_grid[o], c.expected);
        EXPECT_TRUE(marked(o));
        map_tile_set_road(CX, CY, 0);
    }
}

// A road on flood plain over a groundwater edge piece takes the road version of that piece.
TEST_F(TileSetters, RoadOverFloodplainEdgePieces)
{
    struct Case {
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {{48, 84}, {50, 85}, {52, 86}, {54, 87}, {86, 86}, {49, 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        int32_t o = at(CX, CY);
        terrain_grid[o] = TERRAIN_FLOODPLAIN;
        image_grid[o] = picture(528, c.before);
        map_tile_set_road(CX, CY, 1);
        EXPECT_EQ(image_grid[o], c.after == 12 ? picture(548, 12) : picture(528, c.after));
    }
}

// Roads count only tiles that were not road before; a road tile of a building keeps its picture.
TEST_F(TileSetters, RoadCountAndBuildingTiles)
{
    map_tile_set_road(CX, CY, 1);
    map_tile_set_road(CX, CY, 1);
    map_tile_set_road(CX + 1, CY, 1);
    EXPECT_EQ(construction_tiles_placed, 2);
    int32_t o = at(CX, CY);
    EXPECT_EQ(image_grid[o], picture(540, 8 + 1)) << "a road end with its link to the east";

    int32_t below = at(CX, CY + 1);
    building_grid[below] = 5;
    image_grid[below] = 1234;
    terrain_grid[below] = TERRAIN_ROAD;
    map_current_tile = below;
    map_tile_pick_road();
    EXPECT_EQ(image_grid[below], 1234);
}

// Canals: the dry half until water comes, the connection code in the canal water byte, counted once.
TEST_F(TileSetters, CanalDryHalfAndConnection)
{
    map_tile_set_canal(CX, CY, 1, 1);
    map_tile_set_canal(CX, CY + 1, 1, 1);
    map_tile_set_canal(CX, CY + 1, 1, 1);
    EXPECT_EQ(construction_tiles_placed, 2);
    int32_t o = at(CX, CY);
    EXPECT_EQ(image_grid[o], picture(506, 1 + 48)) << "dry canal end with a link to the south";
    EXPECT_EQ(canal_water_grid[o], 3);
    map_tiles_update_region_canals(CX - 1, CY - 1, CX + 1, CY + 1);
    EXPECT_EQ(image_grid[o], picture(506, 1)) << "the region pass takes the wet half";
    // The pass between two tiles keeps the half each canal is in.
    image_grid[o] = picture(506, 49);
    map_tiles_update_canals_between(CX, CY, CX, CY + 1, 0);
    EXPECT_EQ(image_grid[o], picture(506, 49));
    terrain_grid[o] |= TERRAIN_FLOODPLAIN;
    map_tiles_update_canals_between(CX, CY, CX, CY, 1);
    EXPECT_EQ(image_grid[o], picture(506, 1 + 48 + 21));
}

// A road over a canal: the crossing picture, paved or not, and the plaza mark goes.
TEST_F(TileSetters, CanalUnderRoad)
{
    map_tile_set_canal(CX, CY - 1, 0, 1);
    map_tile_set_canal(CX, CY, 0, 1);
    map_tile_set_canal(CX, CY + 1, 0, 1);
    int32_t o = at(CX, CY);
    terrain_grid[o] |= TERRAIN_ROAD;
    bitfields_grid[o] |= 0x80;
    map_current_tile = o;
    map_tile_pick_canal(0);
    EXPECT_EQ(bitfields_grid[o] & 0x80, 0);
    EXPECT_EQ(image_grid[o], picture(506, 1 + 15))
        << "no canal link under the road, no road to the north, unpaved";
    desirability_grid[o] = 10;
    map_tile_pick_canal(0);
    EXPECT_EQ(image_grid[o], picture(506, 1 + 42));
}

// Regression: a crossing whose canal joins three or four ways (water on two sides of a flood-plain
// crossing, or a water lift beside a paved one) used to take a picture in the dry half when wet (48 or
// more past the canal group), so each redraw and each day's water update turned it dry, or into a plain
// canal piece without its road. It now takes the straight crossing along the canal, in the half it is in.
TEST_F(TileSetters, CrossingOfABranchingCanalStaysInItsHalf)
{
    struct Case {
        const char *name;
        int32_t expected; // offset in the canal group when wet
    };
    const Case cases[] = {{"flood plain by the river", 37}, {"paved beside a water lift", 43}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        int32_t o = at(CX, CY);
        if (c.expected == 37) {
            // Water to the north and west, the canal on to the south, the road on to the east.
            terrain_grid[o] = TERRAIN_FLOODPLAIN | TERRAIN_CANAL | TERRAIN_ROAD;
            terrain_grid[at(CX, CY - 1)] = TERRAIN_WATER;
            terrain_grid[at(CX - 1, CY)] = TERRAIN_WATER;
            terrain_grid[at(CX, CY + 1)] = TERRAIN_FLOODPLAIN | TERRAIN_CANAL;
            terrain_grid[at(CX + 1, CY)] = TERRAIN_FLOODPLAIN | TERRAIN_ROAD;
        } else {
            // The canal north and south, a water lift to the east, a flooded road to the west.
            terrain_grid[o] = TERRAIN_CANAL | TERRAIN_ROAD;
            desirability_grid[o] = 10;
            terrain_grid[at(CX, CY - 1)] = TERRAIN_CANAL;
            terrain_grid[at(CX, CY + 1)] = TERRAIN_CANAL;
            terrain_grid[at(CX - 1, CY)] = TERRAIN_FLOODPLAIN | TERRAIN_SUBMERGED_ROAD;
            Building &lift = g_buildings[4];
            lift = Building{};
            lift.state = BUILDING_STATE_IN_USE;
            lift.type = BUILD_WATERLIFT;
            lift.variant = 3;
            building_grid[at(CX + 1, CY)] = 4;
            terrain_grid[at(CX + 1, CY)] = TERRAIN_BUILDING;
        }
        map_current_tile = o;
        const std::function<void()> redraws[] = {
            [] {
                map_tile_snapshot_neighbours(TERRAIN_ROAD | TERRAIN_SUBMERGED_ROAD);
                map_tile_snapshot_gatehouses();
                map_tile_pick_road();
            },
            [] { map_tile_pick_canal(0); },
        };
        for (const auto &redraw : redraws) {
            image_grid[o] = picture(506, c.expected);
            redraw();
            EXPECT_EQ(image_grid[o], picture(506, c.expected)) << "wet, drawn once";
            redraw();
            EXPECT_EQ(image_grid[o], picture(506, c.expected)) << "wet, drawn again";
        }
        // The road picker keeps a dry crossing dry.
        image_grid[o] = picture(506, c.expected + 48);
        map_tile_snapshot_neighbours(TERRAIN_ROAD | TERRAIN_SUBMERGED_ROAD);
        map_tile_pick_road();
        EXPECT_EQ(image_grid[o], picture(506, c.expected + 48));
    }
}

// Rock, dunes and rubble pictures, and the flood-plain picture with and without a flood record.
TEST_F(TileSetters, SimpleKinds)
{
    int32_t o = at(CX, CY);
    int32_t r = random_grid[o];
    map_tile_set_rock(CX, CY, 1);
    EXPECT_EQ(image_grid[o], picture(503, 24)) << "a lone rock";
    EXPECT_EQ(bitfields_grid[o] & 0x80, 0x80);
    map_tile_set_rock(CX, CY, 0);
    EXPECT_EQ(terrain_grid[o] & (TERRAIN_ROCK | TERRAIN_ROCK_KIND), 0u);
    EXPECT_EQ(bitfields_grid[o] & 0x80, 0);

    map_tile_set_dunes(CX, CY);
    EXPECT_EQ(image_grid[o], picture(510, r & 7));
    EXPECT_TRUE(terrain_grid[o] & TERRAIN_DUNES);

    canal_water_grid[o] = 4;
    map_tile_set_rubble(CX, CY);
    EXPECT_EQ(image_grid[o], picture(531, r & 7));
    EXPECT_EQ(canal_water_grid[o], 0);

    terrain_grid[o] = 0;
    map_tile_set_floodplain(CX, CY, 1);
    EXPECT_EQ(image_grid[o], picture(528, 0)) << "no flood record";

    fertility_grid[o] = 75; // 75 * 0.08 = 6
    // A record whose level list took two recede passes: step 2.
    flood_tiles_reset();
    flood_tile_record_file(o, 20, true);
    for (int32_t pass = 0; pass < 2; pass++)
        flood_level_list_recede_pass(19);
    terrain_grid[o] = TERRAIN_FLOODPLAIN;
    fertility_grid[o] = 75;
    map_tile_set_floodplain(CX, CY, 1);
    EXPECT_EQ(image_grid[o], picture(528, 2 + 6 * (6 | (r & 1))));
    flood_tiles_reset();
}

// Trees and reeds hand the picture to the vegetation code for every tile of their kind in the block.
TEST_F(TileSetters, TreesAndReedsAskVegetation)
{
    for (int32_t dy = -1; dy <= 1; dy++)
        for (int32_t dx = -1; dx <= 1; dx++)
            terrain_grid[at(CX + dx, CY + dy)] = TERRAIN_REEDS;
    map_tile_set_reeds(CX, CY, 1);
    int32_t o = at(CX, CY);
    EXPECT_EQ(image_grid[o], picture(529, random_grid[o] & 7)) << "grown reeds all around";
    int32_t edge = at(CX + 1, CY);
    EXPECT_EQ(image_grid[edge] / TERRAIN_GROUP_SPACING, 508) << "a shore reed keeps its edge picture";

    image_grid[o] = 77;
    terrain_grid[o] = TERRAIN_TREES | TERRAIN_ELEVATION;
    terrain_grid[o + 1] = TERRAIN_TREES;
    canal_water_grid[o + 1] = 3;
    map_tile_set_trees(CX, CY, 1);
    EXPECT_EQ(image_grid[o], 77) << "trees on elevation keep their picture";
    EXPECT_EQ(image_grid[o + 1], picture(501, random_grid[o + 1] & 7));
    EXPECT_EQ(canal_water_grid[o + 1], 0);
}

// A setter on a tile outside the playable diamond, or outside the map, changes nothing at all.
TEST_F(TileSetters, OutsideDiamondUntouched)
{
    const std::function<void(int32_t, int32_t)> setters[] = {
        [](int32_t x, int32_t y) { map_tile_set_trees(x, y, 1); },
        [](int32_t x, int32_t y) { map_tile_set_rock(x, y, 1); },
        [](int32_t x, int32_t y) { map_tile_set_dunes(x, y); },
        [](int32_t x, int32_t y) { map_tile_set_meadow(x, y, 1); },
        [](int32_t x, int32_t y) { map_tile_set_floodplain(x, y, 1); },
        [](int32_t x, int32_t y) { map_tile_set_rubble(x, y); },
        [](int32_t x, int32_t y) { map_tile_set_water(x, y, 0); },
        [](int32_t x, int32_t y) { map_tile_set_reeds(x, y, 1); },
        [](int32_t x, int32_t y) { map_tile_set_wall(x, y, 1, TERRAIN_WALL); },
        [](int32_t x, int32_t y) { map_tile_set_road(x, y, 1); },
        [](int32_t x, int32_t y) { map_tile_set_canal(x, y, 1, 1); },
    };
    const int32_t tiles[][2] = {{0, 0}, {55, 55}, {-1, 30}, {56, 30}, {30, -300}, {1000, 1000}};
    Grids before = grids();
    for (const auto &set : setters)
        for (const auto &t : tiles)
            set(t[0], t[1]);
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        ASSERT_FALSE(cell_changed(before, o)) << "cell " << o;
    EXPECT_EQ(construction_tiles_placed, 0);
}

// The block of a setter on the edge of the largest map stays inside the map rectangle.
TEST_F(TileSetters, BlockClippedToMapRectangle)
{
    map_fixture_new(MAP_CLASS_226);
    const MapViewRecord &v = map_view_record;
    // Flood the whole square (the one-cell margin included) so that a block leaving the rectangle
    // would find water to re-pick there.
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        terrain_grid[o] = TERRAIN_WATER;
    Grids before = grids();
    for (int32_t x = 0; x < v.map_width; x++) {
        map_tile_set_water(x, 0, 1);
        map_tile_set_water(x, v.map_height - 1, 1);
    }
    for (int32_t y = 0; y < v.map_height; y++) {
        map_tile_set_water(0, y, 1);
        map_tile_set_water(v.map_width - 1, y, 1);
    }
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        int32_t x = o % MAP_GRID_SIZE - v.map_start_x;
        int32_t y = o / MAP_GRID_SIZE - v.map_start_y;
        if (!map_tile_in_rect(x, y)) {
            ASSERT_FALSE(cell_changed(before, o)) << "cell " << o << " outside the map rectangle";
        }
    }
}
