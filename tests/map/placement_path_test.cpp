// Road and canal placement paths: the crossing tests, the floods' start and neighbour rules, the walk.
#include "construction_fixture.h"
#include "map/map_routing.h"
#include "map/placement_path.h"
#include "records/building_types.h"

namespace
{

constexpr int32_t CANAL_GROUP = 506;

} // namespace

class PlacementPath : public ConstructionTest
{
};

// A road crosses a straight canal piece when the tiles beside the canal along the road carry no road;
// a corner piece stops it.
TEST_F(PlacementPath, RoadsCrossStraightCanalPiecesOnly)
{
    struct Case {
        const char *name;
        int32_t piece; // canal picture offset in its group
        bool road_beside;
        bool crossable;
    };
    const Case cases[] = {
        {"straight piece across the road", 0, false, true},
        {"straight piece with a road beside", 0, true, false},
        {"corner piece", 2, false, false},
        {"dry half of a straight piece", 48, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t o = at(28, 28);
        terrain_grid[o] = TERRAIN_CANAL;
        image_grid[o] = picture(CANAL_GROUP, c.piece);
        if (c.road_beside)
            terrain_grid[at(29, 28)] = TERRAIN_ROAD;
        EXPECT_EQ(canal_piece_crossable_by_road(o), c.crossable);
        map_routing_update_land_all();
        ASSERT_TRUE(placement_path_flood(28, 25, PLACEMENT_PATH_ROAD));
        bool built = placement_path_build(28, 25, 28, 31, PLACEMENT_WALK_ROAD);
        EXPECT_EQ(built && (terrain_grid[o] & TERRAIN_ROAD), c.crossable);
    }
}

// A canal is refused on a road junction picture (offsets 4 to 7) and passes a straight road and a
// no-access tile.
TEST_F(PlacementPath, CanalsCrossStraightRoadsOnly)
{
    for (int32_t p : {0, 1, 4, 7}) {
        SCOPED_TRACE(p);
        const int32_t o = at(28, 28);
        terrain_grid[o] = TERRAIN_ROAD;
        image_grid[o] = picture(540, p);
        const bool crossable = p < 4;
        EXPECT_EQ(road_piece_crossable_by_canal(o), crossable);
    }
    // A no-access tile takes a canal whatever its picture.
    const int32_t o = at(28, 28);
    put(BUILD_NO_ACCESS, 28, 28);
    image_grid[o] = picture(540, 4);
    EXPECT_TRUE(road_piece_crossable_by_canal(o));
}

// The game flood refuses a start in the three-tile band inside the diamond's edge and never enters it;
// the whole-map flood allows both.
TEST_F(PlacementPath, GameFloodKeepsOutOfTheEdgeBand)
{
    // The playable diamond of the 56 x 56 map touches row 0 at its top corner; a tile near the top
    // corner lies in the band.
    int32_t bx = -1;
    for (int32_t x = 0; x < 56 && bx < 0; x++)
        if (!(terrain_grid[at(x, 2)] & TERRAIN_OFFMAP))
            bx = x;
    ASSERT_GE(bx, 0);
    EXPECT_FALSE(placement_path_flood(bx, 2, PLACEMENT_PATH_ROAD));
    EXPECT_TRUE(placement_path_flood_whole_map(bx, 2, PLACEMENT_PATH_ROAD));
    EXPECT_TRUE(placement_path_flood(28, 28, PLACEMENT_PATH_ROAD));
    EXPECT_EQ(route_distance_grid[at(bx, 2)], 0) << "the game flood never enters the band";
    EXPECT_GT(route_distance_grid[at(28, 10)], 0);
    // Across the middle row the band is three tiles deep: the first three playable tiles refuse a start,
    // the fourth takes it.
    int32_t first = -1;
    for (int32_t x = 0; x < 56 && first < 0; x++)
        if (!(terrain_grid[at(x, 28)] & TERRAIN_OFFMAP))
            first = x;
    ASSERT_GE(first, 0);
    for (int32_t d = 0; d <= 3; d++)
        EXPECT_EQ(placement_path_flood(first + d, 28, PLACEMENT_PATH_ROAD), d == 3) << d;
}

// A walk of 399 tiles reaches its start; one of 400 gives up. The drag runs along a corridor through a
// wood on the largest map: east along one row, two tiles south, and back west along the next row but one.
TEST_F(PlacementPath, AWalkReachesItsStartWithin399Tiles)
{
    for (const auto &[tiles, reached] : {std::pair{399, true}, std::pair{400, false}}) {
        SCOPED_TRACE(tiles);
        map_fixture_new(MAP_CLASS_226);
        constexpr int32_t WEST = 10, EAST = 210, ROW = 113;
        for (int32_t y = ROW - 1; y <= ROW + 3; y++)
            for (int32_t x = WEST - 5; x <= EAST + 5; x++)
                terrain_grid[at(x, y)] = TERRAIN_TREES;
        for (int32_t x = WEST; x <= EAST; x++)
            terrain_grid[at(x, ROW)] = 0;
        terrain_grid[at(EAST, ROW + 1)] = terrain_grid[at(EAST, ROW + 2)] = 0;
        // The row back west ends where the path has the tiles wanted.
        const int32_t end_x = EAST - (tiles - (EAST - WEST + 1) - 2);
        for (int32_t x = end_x; x < EAST; x++)
            terrain_grid[at(x, ROW + 2)] = 0;
        map_routing_update_land_all();
        ASSERT_TRUE(placement_path_flood(WEST, ROW, PLACEMENT_PATH_ROAD));
        EXPECT_EQ(placement_path_build(WEST, ROW, end_x, ROW + 2, PLACEMENT_WALK_COUNT), reached);
        if (reached) {
            EXPECT_EQ(construction_tiles_placed, tiles);
        }
    }
}

// A canal passes a water lift only along the lift's axis: value 250 for north or south steps, 252 for
// east or west steps. A road never enters it.
TEST_F(PlacementPath, CanalsPassWaterLiftsAlongTheirAxis)
{
    struct Case {
        uint8_t value;
        bool sides_open; // trees close the north and south sides instead of east and west
        int32_t from_x, from_y;
        bool reached;
    };
    const Case cases[] = {
        {LAND_ROUTE_WATERLIFT_EVEN, false, 28, 25, true},
        {LAND_ROUTE_WATERLIFT_ODD, false, 28, 25, false},
        {LAND_ROUTE_WATERLIFT_ODD, true, 25, 28, true},
        {LAND_ROUTE_WATERLIFT_EVEN, true, 25, 28, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.value) << " from " << c.from_x << "," << c.from_y);
        TearDown();
        SetUp();
        put(BUILD_WATERLIFT, 28, 28);
        if (c.sides_open) {
            terrain_grid[at(28, 27)] = terrain_grid[at(28, 29)] = TERRAIN_TREES;
        } else {
            terrain_grid[at(27, 28)] = terrain_grid[at(29, 28)] = TERRAIN_TREES;
        }
        map_routing_update_land_all();
        land_routing_grid[at(28, 28)] = c.value;
        ASSERT_TRUE(placement_path_flood_whole_map(c.from_x, c.from_y, PLACEMENT_PATH_CANAL));
        EXPECT_EQ(route_distance_grid[at(28, 28)] > 0, c.reached);
        ASSERT_TRUE(placement_path_flood_whole_map(c.from_x, c.from_y, PLACEMENT_PATH_ROAD));
        EXPECT_EQ(route_distance_grid[at(28, 28)], 0);
    }
}

// The walk: one tile drags place that tile; a walk that cannot come nearer stops with what it laid.
TEST_F(PlacementPath, WalkPlacesItsTilesAndStopsWhenCutOff)
{
    ASSERT_TRUE(placement_path_flood(28, 28, PLACEMENT_PATH_ROAD));
    EXPECT_TRUE(placement_path_build(28, 28, 28, 28, PLACEMENT_WALK_ROAD));
    EXPECT_EQ(construction_tiles_placed, 1);
    EXPECT_NE(terrain_grid[at(28, 28)] & TERRAIN_ROAD, 0u);

    ASSERT_TRUE(placement_path_flood(24, 28, PLACEMENT_PATH_ROAD));
    EXPECT_TRUE(placement_path_build(24, 28, 30, 30, PLACEMENT_WALK_COUNT));
    EXPECT_EQ(construction_tiles_placed, 9);
    // Cut the distances behind the walk's third tile: it lays three tiles and gives up.
    route_distance_grid[at(27, 30)] = 0;
    route_distance_grid[at(27, 29)] = 0;
    route_distance_grid[at(28, 29)] = 0;
    EXPECT_FALSE(placement_path_build(24, 28, 30, 30, PLACEMENT_WALK_ROAD));
    EXPECT_EQ(construction_tiles_placed, 3);
    EXPECT_NE(terrain_grid[at(28, 30)] & TERRAIN_ROAD, 0u) << "tiles laid before the failure stay";
}

// The picture offsets of crossings.
TEST_F(PlacementPath, CrossingPictureOffsets)
{
    const int32_t pairs[][2] = {{48, 84}, {50, 85}, {52, 86}, {54, 87}, {49, 49}, {0, 0}};
    for (const auto &pair : pairs)
        EXPECT_EQ(bank_crossing_image_offset(pair[0]), pair[1]);
    EXPECT_EQ(canal_image_floodplain_variant(1000), 1021);
    const int32_t o = at(28, 28);
    terrain_grid[o] = TERRAIN_CANAL | TERRAIN_ROAD;
    image_grid[o] = picture(CANAL_GROUP, 0);
    EXPECT_EQ(road_canal_crossing_image_offset(o), 15);
    image_grid[o] = picture(CANAL_GROUP, 2);
    EXPECT_EQ(road_canal_crossing_image_offset(o), 1);
}
