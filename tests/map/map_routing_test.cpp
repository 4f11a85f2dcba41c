// The routing grid builders: land and non-citizen values per terrain, repairs, rectangles, water, walls.
#include "cityview/city_view.h"
#include "figure/figure_action.h"
#include "figure/figure_ferry.h"
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "map/map_routing.h"
#include "map/routing_cleanup.h"
#include "map_fixture.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/building_pools.h"
#include "sim/flood.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class MapRoutingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        map_fixture_new(MAP_CLASS_56);
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        highest_building_id = 0;
    }
    void TearDown() override
    {
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        highest_building_id = 0;
        view_orientation = 0;
    }

    // Puts a one-tile building of this type on the tile, with its building bit.
    static int32_t put_building(int32_t x, int32_t y, int16_t type, uint32_t extra_terrain = 0)
    {
        const int32_t id = ++highest_building_id;
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = type;
        b.size = 1;
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.grid_offset = map_grid_offset(x, y);
        building_grid[b.grid_offset] = static_cast<int16_t>(id);
        terrain_grid[b.grid_offset] = TERRAIN_BUILDING | extra_terrain;
        return id;
    }
};

struct TerrainCase {
    const char *name;
    uint32_t terrain;
    int16_t building_type; // -1: no building
    uint8_t land;
    uint8_t noncitizen;
};

// clang-format off
const TerrainCase terrain_cases[] = {
    {"bare land",               0,                                            -1, 4,   0},
    {"masked bits only",        TERRAIN_MEADOW | TERRAIN_GROUNDWATER | TERRAIN_WELL_REACH |
                                TERRAIN_WATER_SUPPLY_REACH,                   -1, 4,   0},
    {"road",                    TERRAIN_ROAD,                                 -1, 0,   0},
    {"road on dry flood plain", TERRAIN_ROAD | TERRAIN_FLOODPLAIN,            -1, 0,   0},
    {"ramp",                    TERRAIN_RAMP,                                 -1, 2,   2},
    {"rubble",                  TERRAIN_RUBBLE,                               -1, 2,   0},
    {"monument site",           TERRAIN_MONUMENT_SITE,                        -1, 5,   0},
    {"trees",                   TERRAIN_TREES,                                -1, 4,   0},
    {"file bit 0x10",           TERRAIN_FROM_FILE_10,                         -1, 4,   0},
    {"reeds",                   TERRAIN_REEDS,                                -1, 4,   0},
    {"dunes",                   TERRAIN_DUNES,                                -1, 4,   0},
    {"canal",                   TERRAIN_CANAL,                                -1, 4,   0},
    {"dry flood plain",         TERRAIN_FLOODPLAIN,                           -1, 4,   0},
    {"flooded plain",           TERRAIN_FLOODPLAIN | TERRAIN_WATER,           -1, 255, 255},
    {"flooded plain with road", TERRAIN_FLOODPLAIN | TERRAIN_WATER | TERRAIN_ROAD, -1, 255, 255},
    {"water",                   TERRAIN_WATER,                                -1, 255, 255},
    {"rock",                    TERRAIN_ROCK,                                 -1, 255, 255},
    {"elevation",               TERRAIN_ELEVATION,                            -1, 255, 255},
    {"wall",                    TERRAIN_WALL,                                 -1, 255, 3},
    {"off the map",             TERRAIN_OFFMAP_WORD,                          -1, 255, 255},
    {"house",                   0, 10,                                            255, 1},
    {"storage yard",            0, 72,                                            255, 1},
    {"ferry landing",           0, BUILD_FERRY,                                   0,   255},
    {"no-access building",      0, BUILD_NO_ACCESS,                               0,   1},
    {"type 215",                0, BUILD_THINGAMABOB,                             0,   255},
    {"training ground",         0, BUILD_TRAINING_GROUND,                         6,   0},
    {"festival square",         0, BUILD_FESTIVAL,                                4,   1},
    {"fort",                    0, BUILD_FORT,                                    255, 5},
    {"stone gatehouse",         0, BUILD_LARGE_STONE_GATEHOUSE,                   255, 4},
    {"ruin",                    0, BUILD_RUIN,                                    255, 255},
    {"native hut",              0, BUILD_NATIVE_HUT,                              255, 255},
    {"pyramid",                 0, BUILD_PYRAMID,                                 255, 255},
    {"mausoleum",               0, BUILD_MAUSOLEUM,                               255, 255},
    {"native chief's hut",      0, BUILD_NATIVE_CHEIF,                            255, 255},
    {"native field",            0, BUILD_NATIVE_FEILD,                            255, 255},
    {"sphinx",                  0, BUILD_SPHINX,                                  255, 255},
    {"small obelisk",           0, BUILD_OBELISK3x3,                              255, 255},
    {"large obelisk",           0, BUILD_OBELISK5x5,                              255, 255},
    {"sun temple",              0, BUILD_SUN_TEMPLE,                              255, 255},
    {"tower in a wall",         TERRAIN_WALL_BUILDING, 50,                        255, 4},
};
// clang-format on

TEST_F(MapRoutingTest, LandAndNonCitizenValuesByTerrain)
{
    for (const TerrainCase &c : terrain_cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t x = 28, y = 28;
        const int32_t o = map_grid_offset(x, y);
        if (c.building_type >= 0)
            put_building(x, y, c.building_type, c.terrain);
        else
            terrain_grid[o] = c.terrain;
        map_routing_update_land(x, y, x, y, 0);
        map_routing_update_noncitizen(x, y, x, y);
        EXPECT_EQ(land_routing_grid[o], c.land);
        EXPECT_EQ(noncitizen_routing_grid[o], c.noncitizen);
    }
}

// A flood-bank tile is routed by its picture: the ordinary slopes (any picture below the bank group's
// 48th, one from before the group too) are open land, the four straight crossings 48, 50, 52 and 54 bank
// crossings, and the rest blocked.
TEST_F(MapRoutingTest, FloodBankTilesByTheirPicture)
{
    const struct {
        int32_t picture; // offset from the bank group's first picture
        uint8_t land;
    } cases[] = {{-1, 4}, {0, 4}, {47, 4}, {48, 251}, {49, 255}, {50, 251}, {52, 251}, {54, 251}, {55, 255}};
    flood_tiles_reset();
    const int32_t o = map_grid_offset(28, 28);
    ASSERT_TRUE(flood_tile_record_file(o, FLOOD_LEVELS, false));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture);
        image_grid[o] = sprite_group_first_image(528) + c.picture;
        map_routing_update_land(28, 28, 28, 28, 0);
        EXPECT_EQ(land_routing_grid[o], c.land);
    }
    flood_tiles_reset();
}

TEST_F(MapRoutingTest, WaterLiftValueFollowsItsAxisAsSeen)
{
    struct Case {
        uint8_t variant;
        int32_t orientation;
        uint8_t expected;
    };
    // v = variant - orientation / 2; an odd v is one axis (252), an even one the other (250). A negative
    // v (variant 0 seen from orientation 2) is odd as well.
    const Case cases[] = {{1, 2, 250}, {1, 0, 252}, {0, 0, 250}, {0, 2, 252}, {3, 6, 250}, {2, 4, 250}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.variant) << " seen from " << c.orientation);
        SetUp();
        const int32_t id = put_building(20, 20, BUILD_WATERLIFT);
        g_buildings[id].variant = c.variant;
        view_orientation = c.orientation;
        map_routing_update_land(20, 20, 20, 20, 0);
        EXPECT_EQ(land_routing_grid[map_grid_offset(20, 20)], c.expected);
    }
}

// A building bit without a building id is a stray mark: the land rebuild takes it off, draws plain ground
// and counts it; the non-citizen rebuild then sees open ground.
TEST_F(MapRoutingTest, StrayBuildingMarkIsRepairedAndCounted)
{
    const int32_t o = map_grid_offset(25, 26);
    terrain_grid[o] = TERRAIN_BUILDING;
    random_grid[o] = 0x2d;
    edge_grid[o] = 0x09;
    bitfields_grid[o] = 0xa3;
    const int32_t removed_before = removed_manmade_tiles;

    map_routing_update_noncitizen(25, 26, 25, 26);
    EXPECT_EQ(noncitizen_routing_grid[o], 1) << "before the repair it is still a building to break";

    map_routing_update_land(25, 26, 25, 26, 0);
    EXPECT_EQ(land_routing_grid[o], 4);
    EXPECT_EQ(terrain_grid[o] & TERRAIN_BUILDING, 0u);
    EXPECT_EQ(image_grid[o], sprite_group_first_image(507) + 5);
    EXPECT_EQ(edge_grid[o], 0x40);
    EXPECT_EQ(bitfields_grid[o], 0xa0);
    EXPECT_EQ(removed_manmade_tiles, removed_before + 1);

    map_routing_update_noncitizen(25, 26, 25, 26);
    EXPECT_EQ(noncitizen_routing_grid[o], 0);
    map_routing_update_land(25, 26, 25, 26, 0);
    EXPECT_EQ(removed_manmade_tiles, removed_before + 1) << "a repaired tile is not counted again";
}

// A stray tower mark is repaired once, like a stray building mark, not again at every rebuild.
TEST_F(MapRoutingTest, StrayTowerMarkIsRepairedOnce)
{
    const int32_t o = map_grid_offset(25, 26);
    terrain_grid[o] = TERRAIN_WALL_BUILDING;
    const int32_t removed_before = removed_manmade_tiles;
    for (int pass = 0; pass < 3; pass++)
        map_routing_update_land(25, 26, 25, 26, 0);
    EXPECT_EQ(removed_manmade_tiles, removed_before + 1);
    EXPECT_EQ(terrain_grid[o], 0u);
    EXPECT_EQ(land_routing_grid[o], 4);
    map_routing_update_noncitizen(25, 26, 25, 26);
    EXPECT_EQ(noncitizen_routing_grid[o], 0);
}

// A road mark on water without a bridge piece survives a plain rebuild and is cleared by a refresh; on a
// bridge piece it stays.
TEST_F(MapRoutingTest, RefreshClearsLeftOverRoadOnWater)
{
    const int32_t stray = map_grid_offset(30, 30);
    const int32_t bridge = map_grid_offset(31, 30);
    terrain_grid[stray] = TERRAIN_WATER | TERRAIN_ROAD;
    terrain_grid[bridge] = TERRAIN_WATER | TERRAIN_ROAD;
    bridge_grid[bridge] = 3;

    map_routing_update_land(30, 30, 31, 30, 0);
    EXPECT_EQ(land_routing_grid[stray], 0);
    EXPECT_NE(terrain_grid[stray] & TERRAIN_ROAD, 0u);

    map_routing_update_land(30, 30, 31, 30, 1);
    EXPECT_EQ(terrain_grid[stray] & TERRAIN_ROAD, 0u);
    EXPECT_EQ(land_routing_grid[stray], 255);
    EXPECT_NE(terrain_grid[bridge] & TERRAIN_ROAD, 0u);
    EXPECT_EQ(land_routing_grid[bridge], 0);
}

// The refresh marks every live or new landing again: staffed when both landings have workers, else idle
// (and the waiting figures are released). A landing without a partner, removed landings and other types
// get no crossing.
TEST_F(MapRoutingTest, RefreshMarksEachFerryCrossingAgain)
{
    // Open water over the middle rows; the landings stand on it.
    for (int32_t y = 15; y <= 40; y++)
        for (int32_t x = 5; x <= 50; x++)
            terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
    const int32_t a = put_building(10, 28, BUILD_FERRY, TERRAIN_WATER);
    const int32_t b = put_building(40, 28, BUILD_FERRY, TERRAIN_WATER);
    const int32_t lone = put_building(12, 20, BUILD_FERRY, TERRAIN_WATER);
    const int32_t gone = put_building(14, 20, BUILD_FERRY, TERRAIN_WATER);
    const int32_t idle = put_building(20, 35, BUILD_FERRY, TERRAIN_WATER);
    const int32_t idle_partner = put_building(30, 35, BUILD_FERRY, TERRAIN_WATER);
    put_building(16, 20, 10);
    g_buildings[a].employees = 5;
    g_buildings[a].partner_id = b;
    g_buildings[b].employees = 5;
    g_buildings[b].partner_id = a;
    g_buildings[b].state = BUILDING_STATE_CREATED;
    g_buildings[lone].employees = 5;
    g_buildings[lone].partner_id = -1; // partner removed: must not be read as a record
    g_buildings[gone].state = BUILDING_STATE_REMOVE;
    g_buildings[gone].partner_id = lone;
    g_buildings[idle].partner_id = idle_partner;
    g_buildings[idle_partner].partner_id = idle;
    g_buildings[idle_partner].employees = 5;

    // A walker waiting at the idle landing.
    g_buildings[idle].ferry_queue = static_cast<uint8_t>(ferry_queue_alloc(idle));
    const int32_t waiting = figure_create(1, FIG_CART, 20, 36, 0);
    figure_array[waiting].saved_action = 8;
    figure_array[waiting].action_state = FIGURE_ACTION_FERRY_QUEUE;
    int_queue_push(ferry_landing_queue(idle), waiting);

    map_routing_update_water_all();
    map_routing_update_land(0, 0, 0, 0, 1);
    // The crossing runs over the open water in front of the landings, from the tile above one landing to
    // the tile above the other.
    EXPECT_EQ(land_routing_grid[map_grid_offset(10, 27)], LAND_ROUTE_FERRY_STAFFED);
    EXPECT_EQ(land_routing_grid[map_grid_offset(40, 27)], LAND_ROUTE_FERRY_STAFFED);
    EXPECT_EQ(land_routing_grid[map_grid_offset(20, 34)], LAND_ROUTE_FERRY_IDLE);
    EXPECT_EQ(land_routing_grid[map_grid_offset(30, 34)], LAND_ROUTE_FERRY_IDLE);
    EXPECT_NE(terrain_grid[map_grid_offset(10, 27)] & TERRAIN_ROAD, 0u)
        << "the crossing carries the road bit";
    EXPECT_EQ(terrain_grid[map_grid_offset(12, 19)] & TERRAIN_ROAD, 0u) << "a landing without partner";
    EXPECT_EQ(terrain_grid[map_grid_offset(14, 19)] & TERRAIN_ROAD, 0u) << "a removed landing";
    EXPECT_EQ(figure_array[waiting].action_state, 8) << "idle landings release their waiting figures";

    land_routing_grid[map_grid_offset(10, 27)] = 77;
    map_routing_update_land(0, 0, 0, 0, 0);
    EXPECT_EQ(land_routing_grid[map_grid_offset(10, 27)], 77) << "no ferry refresh without the refresh flag";
    figure_array[waiting] = Figure{};
}

// The rectangle is clamped to the map: nothing outside the map or the rectangle is written.
TEST_F(MapRoutingTest, RectangleIsClampedToTheMap)
{
    std::memset(land_routing_grid, 77, sizeof(land_routing_grid));
    std::memset(noncitizen_routing_grid, 77, sizeof(noncitizen_routing_grid));
    std::memset(water_routing_grid, 77, sizeof(water_routing_grid));
    map_routing_update_land(-10, -10, 2, 2, 1);
    map_routing_update_noncitizen(-10, -10, 2, 2);
    map_routing_update_water(-10, -10, 2, 2);
    for (const uint8_t *grid : {land_routing_grid, noncitizen_routing_grid, water_routing_grid}) {
        int32_t changed = 0;
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
            changed += grid[o] != 77;
        EXPECT_EQ(changed, 9) << "only tiles (0..2, 0..2) are off the map and rebuilt to 255";
        EXPECT_EQ(grid[map_grid_offset(3, 0)], 77);
        EXPECT_EQ(grid[map_grid_offset(0, 0) - 1], 77);
    }
    // A rectangle reaching past the far edge, and an empty one.
    map_routing_update_land(50, 50, 500, 500, 0);
    EXPECT_EQ(land_routing_grid[map_grid_offset(55, 55)], 255);
    EXPECT_EQ(land_routing_grid[map_grid_offset(55, 55) + 1], 77);
    map_routing_update_land(5, 5, 4, 4, 0);
    EXPECT_EQ(land_routing_grid[map_grid_offset(5, 5)], 77);
}

TEST_F(MapRoutingTest, WholeMapRebuildsFillTheMarginWithBlocked)
{
    std::memset(land_routing_grid, 0, sizeof(land_routing_grid));
    std::memset(noncitizen_routing_grid, 0, sizeof(noncitizen_routing_grid));
    std::memset(water_routing_grid, 0, sizeof(water_routing_grid));
    std::memset(wall_routing_grid, 0, sizeof(wall_routing_grid));
    terrain_grid[map_grid_offset(28, 28)] = TERRAIN_ROAD;
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_water_all();
    map_routing_update_walls_all();
    for (const uint8_t *grid :
         {land_routing_grid, noncitizen_routing_grid, water_routing_grid, wall_routing_grid}) {
        EXPECT_EQ(grid[0], 255);
        EXPECT_EQ(grid[MAP_GRID_CELLS - 1], 255);
        EXPECT_EQ(grid[map_grid_offset(0, 0)], 255) << "outside the playable diamond";
    }
    EXPECT_EQ(land_routing_grid[map_grid_offset(28, 28)], 0);
    EXPECT_EQ(land_routing_grid[map_grid_offset(28, 27)], 4);

    map_routing_clear_land();
    EXPECT_EQ(land_routing_grid[map_grid_offset(28, 28)], 255);
}

// Paints terrain from rows of characters at (x0, y0): '~' water, '.' land, 'b' water under bridge piece 5.
void paint_water(int32_t x0, int32_t y0, const std::vector<std::string> &rows)
{
    for (size_t r = 0; r < rows.size(); r++) {
        for (size_t c = 0; c < rows[r].size(); c++) {
            const int32_t o = map_grid_offset(x0 + int32_t(c), y0 + int32_t(r));
            const char ch = rows[r][c];
            terrain_grid[o] = ch == '.' ? 0u : static_cast<uint32_t>(TERRAIN_WATER);
            bridge_grid[o] = ch == 'b' ? 5 : ch == 'B' ? 13 : ch == '2' ? 2 : 0;
        }
    }
}

TEST_F(MapRoutingTest, WaterGridNeedsWaterAllAround)
{
    paint_water(20, 20,
                {
                    "~~~~~~~",
                    "~~~~~~~",
                    "~~b2B~~",
                    "~~~~~~~",
                    "~~~~~.~",
                    "~~~~~~~",
                });
    map_routing_update_water_all();
    const auto at = [](int32_t x, int32_t y) { return water_routing_grid[map_grid_offset(x, y)]; };
    EXPECT_EQ(at(21, 21), 0);
    EXPECT_EQ(at(22, 22), 253) << "bridge piece 5";
    EXPECT_EQ(at(23, 22), 253) << "bridge piece 2";
    EXPECT_EQ(at(24, 22), 255) << "bridge piece 13";
    EXPECT_EQ(at(24, 23), 255) << "next to land diagonally";
    EXPECT_EQ(at(24, 24), 255) << "next to land";
    EXPECT_EQ(at(25, 23), 255) << "next to land";
    EXPECT_EQ(at(20, 20), 255) << "the painted block's rim touches land";
    EXPECT_EQ(at(25, 24), 255) << "land";
}

// A water tile in the outermost column with water on all eight sides is the map edge (254). Beyond the map
// rectangle lie off-map cells, whose terrain word carries water.
TEST_F(MapRoutingTest, WaterOnTheMapEdgeIsMarked)
{
    for (int32_t y = 26; y <= 30; y++)
        for (int32_t x = 0; x <= 2; x++)
            terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
    map_routing_update_water_all();
    EXPECT_EQ(water_routing_grid[map_grid_offset(0, 28)], 254);
    EXPECT_EQ(water_routing_grid[map_grid_offset(1, 28)], 0);
}

// A 2 x 2 block of wall: in each orientation only the tile whose back three neighbours are wall is open.
TEST_F(MapRoutingTest, WallGridFollowsTheViewOrientation)
{
    struct Case {
        int32_t orientation;
        int32_t open_x; // -1: none open
        int32_t open_y;
    };
    const Case cases[] = {{0, 10, 10}, {2, 11, 10}, {4, 11, 11}, {6, 10, 11}, {1, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orientation);
        SetUp();
        for (int32_t y = 10; y <= 11; y++)
            for (int32_t x = 10; x <= 11; x++)
                terrain_grid[map_grid_offset(x + 10, y + 10)] = TERRAIN_WALL;
        terrain_grid[map_grid_offset(30, 30)] = TERRAIN_WALL;          // one tile thick
        terrain_grid[map_grid_offset(35, 30)] = TERRAIN_WALL_BUILDING; // a tower
        view_orientation = c.orientation;
        map_routing_update_walls_all();
        for (int32_t y = 10; y <= 11; y++) {
            for (int32_t x = 10; x <= 11; x++) {
                const bool open = x == c.open_x && y == c.open_y;
                EXPECT_EQ(wall_routing_grid[map_grid_offset(x + 10, y + 10)], open ? 0 : 255)
                    << x << "," << y;
            }
        }
        EXPECT_EQ(wall_routing_grid[map_grid_offset(30, 30)], 255);
        EXPECT_EQ(wall_routing_grid[map_grid_offset(35, 30)], 0);
    }
}

} // namespace
