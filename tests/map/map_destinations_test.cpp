// Road access tiles, ring tests, wharves, boats and area marks around buildings.
#include "map/map_clear.h"
#include "map/map_destinations.h"
#include "map/map_rings.h"
#include "map_fixture.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "sim/city_coverage.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace
{

// The 56 x 56 map: tiles near its corners lie outside the playable diamond and read as water, so the
// cases stay near the centre (28, 28).
class MapDestinations : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        map_fixture_new(MAP_CLASS_56);
        // The grid reset leaves the distances of the last route search; these tests set their own.
        std::memset(route_distance_grid, 0, sizeof(route_distance_grid));
        std::memset(g_buildings, 0, sizeof(g_buildings));
        std::memset(g_city_records, 0, sizeof(g_city_records));
        std::memset(figure_array, 0, sizeof(figure_array));
        std::memset(building_count_by_type, 0, sizeof(building_count_by_type));
        scenario_record = ScenarioRecord{};
        highest_building_id = 0;
        // Every network is unlisted unless a test lists it (network id 0 must not match by accident).
        for (auto &e : city_current().road_network_top)
            e.network_id = -1;
    }
    void TearDown() override
    {
        std::memset(g_buildings, 0, sizeof(g_buildings));
        std::memset(figure_array, 0, sizeof(figure_array));
    }

    static void road(int32_t x, int32_t y, uint8_t network = 0)
    {
        int32_t o = map_grid_offset(x, y);
        terrain_grid[o] |= TERRAIN_ROAD;
        road_network_grid[o] = network;
    }
    static void set(int32_t x, int32_t y, uint32_t bits)
    {
        terrain_grid[map_grid_offset(x, y)] |= bits;
    }
    static int32_t add_building(int32_t id, int32_t type, int32_t x, int32_t y, int32_t size = 1)
    {
        Building &b = building_get(id);
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.size = static_cast<uint8_t>(size);
        for (int32_t dy = 0; dy < size; dy++) {
            for (int32_t dx = 0; dx < size; dx++) {
                int32_t o = map_grid_offset(x + dx, y + dy);
                terrain_grid[o] |= TERRAIN_BUILDING;
                building_grid[o] = static_cast<int16_t>(id);
            }
        }
        highest_building_id = std::max(highest_building_id, id);
        return id;
    }
    static std::pair<int32_t, int32_t> result()
    {
        return {search_result_tile.x, search_result_tile.y};
    }
};

// Each ring holds the 4n side tiles, no corners, clockwise from the top left, ended by a 0 delta.
TEST_F(MapDestinations, RingsHoldTheSideTilesClockwise)
{
    EXPECT_EQ(footprint_ring_offsets[0][0].delta, 0);
    for (int32_t n = 1; n <= 6; n++) {
        SCOPED_TRACE(testing::Message() << "size " << n);
        const auto &ring = footprint_ring_offsets[n];
        std::set<std::pair<int, int>> seen;
        for (int32_t i = 0; i < 4 * n; i++) {
            const FootprintRingOffset &e = ring[i];
            EXPECT_EQ(e.delta, e.dx + 228 * e.dy);
            bool side = ((e.dy == -1 || e.dy == n) && e.dx >= 0 && e.dx < n) ||
                        ((e.dx == -1 || e.dx == n) && e.dy >= 0 && e.dy < n);
            EXPECT_TRUE(side) << e.dx << "," << e.dy;
            EXPECT_TRUE(seen.insert({e.dx, e.dy}).second);
        }
        EXPECT_EQ(ring[4 * n].delta, 0);
        // One entry per side start: top left to right, right downwards, bottom right to left, left upwards.
        EXPECT_EQ(std::make_pair(int{ring[0].dx}, int{ring[0].dy}), std::make_pair(0, -1));
        EXPECT_EQ(std::make_pair(int{ring[n].dx}, int{ring[n].dy}), std::make_pair(n, 0));
        EXPECT_EQ(std::make_pair(int{ring[2 * n].dx}, int{ring[2 * n].dy}), std::make_pair(n - 1, n));
        EXPECT_EQ(std::make_pair(int{ring[3 * n].dx}, int{ring[3 * n].dy}), std::make_pair(-1, n - 1));
    }
}

// One road tile on each side of each footprint size, at both ends of the side: that tile is found; the
// diagonal corners are never road access.
TEST_F(MapDestinations, RoadAccessFindsEverySideTileOfEverySize)
{
    const int32_t x = 20, y = 20;
    for (int32_t n = 1; n <= 6; n++) {
        struct Side {
            const char *name;
            int32_t x0, y0, x1, y1; // the side's first and last tile
        };
        const Side sides[] = {
            {"top", x, y - 1, x + n - 1, y - 1},
            {"right", x + n, y, x + n, y + n - 1},
            {"bottom", x, y + n, x + n - 1, y + n},
            {"left", x - 1, y, x - 1, y + n - 1},
        };
        for (const Side &s : sides) {
            for (int32_t end = 0; end < 2; end++) {
                SCOPED_TRACE(testing::Message() << "size " << n << " " << s.name << " end " << end);
                map_grids_clear_all();
                int32_t rx = end ? s.x1 : s.x0, ry = end ? s.y1 : s.y0;
                road(rx, ry);
                ASSERT_TRUE(map_road_access_for_building(x, y, n));
                EXPECT_EQ(result(), std::make_pair(rx, ry));
            }
        }
        SCOPED_TRACE(testing::Message() << "size " << n << " corners");
        map_grids_clear_all();
        road(x - 1, y - 1);
        road(x + n, y - 1);
        road(x + n, y + n);
        road(x - 1, y + n);
        EXPECT_FALSE(map_road_access_for_building(x, y, n));
        EXPECT_TRUE(map_road_access_at_radius(x, y, n, 1)); // the square includes the corners
        EXPECT_EQ(result(), std::make_pair(x - 1, y - 1));
    }
}

TEST_F(MapDestinations, RoadAccessPrefersListedNetworksThenRingOrder)
{
    const int32_t x = 25, y = 25;
    road(x - 1, y, 7); // left: ring order would lose to the top tile
    road(x, y - 1, 3); // top
    EXPECT_TRUE(map_road_access_for_building(x, y, 1));
    EXPECT_EQ(result(), std::make_pair(x, y - 1)); // both unlisted: the top one, first in ring order

    city_current().road_network_top[0].network_id = 7;
    city_current().road_network_top[1].network_id = 3;
    EXPECT_TRUE(map_road_access_for_building(x, y, 1));
    EXPECT_EQ(result(), std::make_pair(x - 1, y)); // the larger network wins over ring order

    // The radius search ranks over the first five entries only: a sixth entry counts as unlisted.
    city_current().road_network_top[0].network_id = 3;
    city_current().road_network_top[1].network_id = -1;
    city_current().road_network_top[5].network_id = 7;
    road(x - 1, y - 1, 7);
    EXPECT_TRUE(map_road_access_at_radius(x, y, 1, 1));
    EXPECT_EQ(result(), std::make_pair(x, y - 1));
    EXPECT_EQ(map_road_network_rank(map_grid_offset(x - 1, y), 10), 5);
    EXPECT_EQ(map_road_network_rank(map_grid_offset(x - 1, y), 5), 11);
}

// Roads under water, a ferry landing or a no-access tile are no access for the building search; the
// radius search takes the ferry and no-access tiles but never water.
TEST_F(MapDestinations, ExcludedRoadTiles)
{
    const int32_t x = 25, y = 25;
    road(x, y - 1);
    set(x, y - 1, TERRAIN_WATER);
    EXPECT_FALSE(map_road_access_for_building(x, y, 1));
    EXPECT_FALSE(map_road_access_at_radius(x, y, 1, 1));

    for (int32_t type : {BUILD_FERRY, BUILD_NO_ACCESS}) {
        SCOPED_TRACE(type);
        map_grids_clear_all();
        std::memset(g_buildings, 0, sizeof(g_buildings));
        add_building(5, type, x + 1, y);
        road(x + 1, y);
        EXPECT_FALSE(map_road_access_for_building(x, y, 1));
        EXPECT_FALSE(map_road_access_2x2(x, y));
        EXPECT_FALSE(map_road_access_long(x + 2, y + 1, 1));
        EXPECT_TRUE(map_road_access_at_radius(x, y, 1, 1));
        EXPECT_EQ(result(), std::make_pair(x + 1, y));
    }
    EXPECT_FALSE(map_road_access_in_radius(30, 30, 1, 3));
    road(34, 30);
    EXPECT_TRUE(map_road_access_in_radius(30, 30, 1, 4));
    EXPECT_EQ(result(), std::make_pair(34, 30));
}

// The radius search reads only the ring each radius adds and stops at a tile of the largest network;
// it finds what a scan of every square, radius after radius, finds: roads of listed and unlisted
// networks, some under water, scattered over the map up to its edges, around areas of every size.
TEST_F(MapDestinations, RadiusSearchFindsWhatWholeSquaresFind)
{
    const int32_t w = map_view_record.map_width;
    const int32_t h = map_view_record.map_height;
    city_current().road_network_top[0].network_id = 4;
    city_current().road_network_top[2].network_id = 9;
    city_current().road_network_top[4].network_id = 2;
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int32_t i = 0; i < 260; i++) {
        const int32_t x = static_cast<int32_t>(next(static_cast<uint32_t>(w)));
        const int32_t y = static_cast<int32_t>(next(static_cast<uint32_t>(h)));
        road(x, y, static_cast<uint8_t>(next(12)));
        if (next(9) == 0)
            set(x, y, TERRAIN_WATER);
    }
    // The rule as written: each whole square in turn, row by row, the lowest rank over the first five
    // entries, the first among equals.
    const auto whole_squares = [&](int32_t x, int32_t y, int32_t size, int32_t radius) {
        for (int32_t r = 1; r <= radius; r++) {
            int32_t best = 99;
            std::pair<int32_t, int32_t> tile{-1, -1};
            for (int32_t ty = std::max(y - r, 0); ty <= std::min(y + size + r - 1, h - 1); ty++) {
                for (int32_t tx = std::max(x - r, 0); tx <= std::min(x + size + r - 1, w - 1); tx++) {
                    const int32_t o = map_grid_offset(tx, ty);
                    if (!(terrain_grid[o] & TERRAIN_ROAD) || (terrain_grid[o] & TERRAIN_WATER))
                        continue;
                    const int32_t rank = map_road_network_rank(o, 5);
                    if (rank < best) {
                        best = rank;
                        tile = {tx, ty};
                    }
                }
            }
            if (best != 99)
                return tile;
        }
        return std::make_pair(-1, -1);
    };
    for (int32_t size = 1; size <= 4; size++) {
        for (int32_t y = -3; y < h + 2; y += 3) {
            for (int32_t x = -2; x < w + 2; x += 3) {
                SCOPED_TRACE(testing::Message() << x << "," << y << " size " << size);
                const auto expected = whole_squares(x, y, size, 4);
                search_result_tile = {-1, -1};
                EXPECT_EQ(map_road_access_in_radius(x, y, size, 4), expected.first >= 0);
                if (expected.first >= 0) {
                    EXPECT_EQ(result(), expected);
                }
            }
        }
    }
}

TEST_F(MapDestinations, TwoByTwoAndFixedReportTheirTile)
{
    road(10, 11);
    road(8, 10); // two steps left: later in the list
    EXPECT_TRUE(map_road_access_2x2(10, 10));
    EXPECT_EQ(result(), std::make_pair(10, 11));
    map_grids_clear_all();
    road(10, 12);
    EXPECT_TRUE(map_road_access_2x2(10, 10));
    EXPECT_EQ(result(), std::make_pair(10, 12));
    EXPECT_FALSE(map_road_access_2x2(20, 20));

    const std::pair<int32_t, int32_t> fixed[] = {{12, 9}, {14, 12}, {11, 14}, {9, 11}};
    for (const auto &f : fixed) {
        SCOPED_TRACE(testing::Message() << f.first << "," << f.second);
        map_grids_clear_all();
        road(f.first, f.second);
        road(13, 9); // not one of the four
        EXPECT_TRUE(map_road_access_fixed(10, 10));
        EXPECT_EQ(result(), f);
    }
}

// The frame of the long rectangle per orientation: each corner and a side tile are found, an inner tile
// of a middle column is not.
TEST_F(MapDestinations, LongFramePerOrientation)
{
    const int32_t x = 20, y = 20;
    struct Case {
        int32_t orientation;
        int32_t x0, y0, columns, rows;
    };
    const Case cases[] = {{0, x - 1, y - 3, 15, 9},
                          {4, x - 1, y - 3, 15, 9},
                          {1, x - 3, y - 1, 9, 15},
                          {2, x - 3, y - 1, 9, 15},
                          {3, x - 3, y - 1, 9, 15}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orientation);
        const std::pair<int32_t, int32_t> frame[] = {{c.x0, c.y0},
                                                     {c.x0 + c.columns - 1, c.y0},
                                                     {c.x0, c.y0 + c.rows - 1},
                                                     {c.x0 + c.columns - 1, c.y0 + c.rows - 1},
                                                     {c.x0 + 1, c.y0 + c.rows - 1},
                                                     {c.x0, c.y0 + 1}};
        for (const auto &t : frame) {
            map_grids_clear_all();
            road(t.first, t.second);
            EXPECT_TRUE(map_road_access_long(x, y, c.orientation)) << t.first << "," << t.second;
            EXPECT_EQ(result(), t);
        }
        map_grids_clear_all();
        road(c.x0 + 1, c.y0 + 1);
        road(c.x0 - 1, c.y0);
        road(c.x0 + c.columns, c.y0);
        EXPECT_FALSE(map_road_access_long(x, y, c.orientation));
    }
}

TEST_F(MapDestinations, ReachedPrefersReachedRoadThenNearestTile)
{
    const int32_t x = 25, y = 25;
    auto dist = [](int32_t tx, int32_t ty, int32_t d) { route_distance_grid[map_grid_offset(tx, ty)] = d; };
    road(x, y - 1); // unreached road
    dist(x + 1, y, 9);
    dist(x - 1, y, 4);
    dist(x, y + 1, 4);
    // No reached road: the lowest distance, first in ring order among equals (bottom before left).
    EXPECT_EQ(map_road_access_reached(x, y, 1), map_grid_offset(x, y + 1) + 1);
    road(x + 1, y);
    EXPECT_EQ(map_road_access_reached(x, y, 1), map_grid_offset(x + 1, y) + 1);
    set(x + 1, y, TERRAIN_WATER); // the plain search refuses wet roads; the long one does not
    EXPECT_EQ(map_road_access_reached(x, y, 1), map_grid_offset(x, y + 1) + 1);
    EXPECT_EQ(map_road_access_reached_long(x - 6, y, 1), map_grid_offset(x + 1, y) + 1);
    EXPECT_EQ(map_road_access_reached(30, 30, 2), 0);
}

TEST_F(MapDestinations, RingTests)
{
    const int32_t x = 20, y = 20;
    EXPECT_FALSE(map_has_water_around(x, y, 2));
    EXPECT_FALSE(map_has_wall_around(x, y, 2));
    set(x - 1, y - 1, TERRAIN_WATER | TERRAIN_WALL); // corner: not in the ring
    EXPECT_FALSE(map_has_water_around(x, y, 2));
    EXPECT_FALSE(map_has_wall_around(x, y, 2));
    set(x + 2, y + 1, TERRAIN_WATER | TERRAIN_WALL);
    EXPECT_TRUE(map_has_water_around(x, y, 2));
    EXPECT_TRUE(map_has_wall_around(x, y, 2));
    EXPECT_FALSE(map_water_reached_around(x, y, 2));
    route_distance_grid[map_grid_offset(x + 2, y + 1)] = 3;
    EXPECT_TRUE(map_water_reached_around(x, y, 2));

    // Open water needs all eight neighbours wet and no building on the tile (a wharf stands on water).
    map_grids_clear_all();
    for (int32_t ty = y - 3; ty <= y + 4; ty++)
        for (int32_t tx = x - 2; tx <= x + 5; tx++)
            set(tx, ty, TERRAIN_WATER);
    EXPECT_TRUE(map_open_water_next_to(x, y, 2));
    EXPECT_EQ(result(), std::make_pair(x, y - 1));
    terrain_grid[map_grid_offset(x - 1, y - 2)] = 0; // a dry diagonal neighbour of (x, y - 1)
    EXPECT_TRUE(map_open_water_next_to(x, y, 2));
    EXPECT_EQ(result(), std::make_pair(x + 1, y - 1));
    set(x + 1, y - 1, TERRAIN_BUILDING);
    EXPECT_TRUE(map_open_water_next_to(x, y, 2));
    EXPECT_EQ(result(), std::make_pair(x + 2, y));
    terrain_grid[map_grid_offset(x, y)] = 0; // a dry footprint touches every ring tile
    terrain_grid[map_grid_offset(x + 1, y + 1)] = 0;
    EXPECT_FALSE(map_open_water_next_to(x, y, 2));

    // Free tile: a road, or nothing but ignored bits (meadow, floodplain, groundwater ...).
    map_grids_clear_all();
    set(x, y - 1, TERRAIN_TREES);
    set(x + 1, y - 1, TERRAIN_MEADOW | TERRAIN_GROUNDWATER);
    EXPECT_TRUE(map_free_tile_around(x, y, 2));
    EXPECT_EQ(result(), std::make_pair(x + 1, y - 1));
}

TEST_F(MapDestinations, FreeWallTileIsTheScanCursor)
{
    std::memset(wall_routing_grid, 1, sizeof(wall_routing_grid));
    EXPECT_FALSE(map_free_tile_in_radius(10, 10, 1, 2));
    wall_routing_grid[map_grid_offset(12, 8)] = 0; // in the square grown by 2, not by 1
    EXPECT_TRUE(map_free_tile_in_radius(10, 10, 1, 2));
    EXPECT_EQ(result(), std::make_pair(12, 8));
}

// Buildings on every edge and corner of the largest map, and origins beyond it, with every grid cell
// set: no search reads outside the 228 x 228 grids (the sanitizer build checks the reads).
TEST_F(MapDestinations, EdgeBuildingsStayInsideTheGrids)
{
    map_fixture_new(MAP_CLASS_226);
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        terrain_grid[o] = TERRAIN_ROAD | TERRAIN_WATER | TERRAIN_WALL;
        route_distance_grid[o] = 1;
    }
    std::memset(wall_routing_grid, 1, sizeof(wall_routing_grid));
    const int32_t w = map_view_record.map_width;
    for (int32_t n = 1; n <= 6; n++) {
        const int32_t positions[] = {-40, -7, -1, 0, w - n, w - 1, w, w + 6, 400};
        for (int32_t px : positions) {
            for (int32_t py : positions) {
                map_has_water_around(px, py, n);
                map_has_wall_around(px, py, n);
                map_water_reached_around(px, py, n);
                map_open_water_next_to(px, py, n);
                map_free_tile_around(px, py, n);
                map_road_access_for_building(px, py, n);
                map_road_access_in_radius(px, py, n, 8);
                map_road_access_2x2(px, py);
                map_road_access_long(px, py, n % 2);
                map_road_access_fixed(px, py);
                map_road_access_reached(px, py, n);
                map_road_access_reached_long(px, py, n);
                EXPECT_FALSE(map_free_tile_in_radius(px, py, n, 6));
            }
        }
    }
    // A tile in the outer margin of the square is still read and found.
    terrain_grid[map_grid_offset(0, -1)] = TERRAIN_ROAD;
    EXPECT_TRUE(map_road_access_for_building(0, 0, 1));
    EXPECT_EQ(result(), std::make_pair(0, -1));
}

TEST_F(MapDestinations, WharvesAndDocks)
{
    EXPECT_EQ(building_find_wharf_for_boat(1), 0);
    add_building(9, BUILD_FISHING_WHARF, 30, 30, 2); // nearer ids lose to the lowest id
    add_building(4, BUILD_WARSHIP_WHARF, 10, 10, 2);
    building_get(4).boat_id = 77;
    building_get(9).variant = 1;
    EXPECT_EQ(building_find_wharf_for_boat(5), 9);
    EXPECT_EQ(result(), std::make_pair(32, 31));
    EXPECT_EQ(building_find_wharf_for_boat(77), 4);
    EXPECT_EQ(result(), std::make_pair(11, 9));
    const int32_t variants[4][3] = {{0, 11, 9}, {1, 12, 11}, {2, 11, 12}, {7, 9, 11}};
    for (const auto &v : variants) {
        building_get(4).variant = static_cast<uint8_t>(v[0]);
        EXPECT_EQ(building_find_wharf_for_boat(77), 4);
        EXPECT_EQ(result(), std::make_pair(v[1], v[2])) << v[0];
    }

    city_current().dock_slots[3] = 12;
    EXPECT_EQ(dock_index_of(12), -1); // the city counts no dock
    building_count_by_type[BUILD_DOCK] = 1;
    EXPECT_EQ(dock_index_of(12), 3);
    EXPECT_EQ(dock_index_of(0), -1);
    EXPECT_EQ(dock_index_of(13), -1);
}

TEST_F(MapDestinations, FishingPointsAndFreeWater)
{
    Figure &boat = *figure_get(3);
    boat.tile_x = 20;
    boat.tile_y = 20;
    EXPECT_FALSE(map_fishing_point_choose(3));
    scenario_record.fishing_points_x[2] = 30; // distance 10
    scenario_record.fishing_points_y[2] = 20;
    scenario_record.fishing_points_x[5] = 26; // distance 9 by the larger of dx, dy
    scenario_record.fishing_points_y[5] = 29;
    EXPECT_TRUE(map_fishing_point_choose(3));
    EXPECT_EQ(result(), std::make_pair(26, 29));

    // Heading its tile: true and no tile. Not heading it and nothing free: true as well.
    figure_grid[map_grid_offset(20, 20)] = 3;
    EXPECT_TRUE(figure_boat_free_water_tile(3));
    figure_grid[map_grid_offset(20, 20)] = 8;
    EXPECT_TRUE(figure_boat_free_water_tile(3));
    set(22, 19, TERRAIN_WATER);
    set(23, 20, TERRAIN_WATER); // farther away: loses
    EXPECT_FALSE(figure_boat_free_water_tile(3));
    EXPECT_EQ(result(), std::make_pair(22, 19));

    // A wreck needs water two steps away on all four sides.
    Figure &wreck = *figure_get(4);
    wreck.tile_x = 28;
    wreck.tile_y = 28;
    EXPECT_FALSE(figure_wreck_free_water_tile(4));
    for (int32_t ty = 26; ty <= 32; ty++)
        for (int32_t tx = 29; tx <= 33; tx++)
            set(tx, ty, TERRAIN_WATER);
    EXPECT_TRUE(figure_wreck_free_water_tile(4));
    EXPECT_EQ(result(), std::make_pair(31, 28));
    set(28, 28, TERRAIN_WATER);
    figure_grid[map_grid_offset(28, 28)] = 4;
    EXPECT_FALSE(figure_wreck_free_water_tile(4));
}

TEST_F(MapDestinations, AreaMarksAndHouseWater)
{
    add_building(1, BUILD_WELL, 20, 20);
    EXPECT_EQ(building_area_all_have_flag(1, 2), 2);
    int32_t a = add_building(2, 10, 21, 22);
    int32_t b = add_building(3, 10, 22, 20, 2); // only its left column is within 2 tiles
    int32_t far = add_building(4, 10, 25, 20);
    building_get(a).house_class = building_get(b).house_class = building_get(far).house_class = 1;
    building_get(a).service_access[SERVICE_WATER_CARRIER] = 5;
    building_get(b).service_access[SERVICE_WATER_CARRIER] = 5;
    EXPECT_EQ(building_area_all_have_flag(1, 2), 1);
    building_get(b).service_access[SERVICE_WATER_CARRIER] = 0;
    EXPECT_EQ(building_area_all_have_flag(1, 2), 0);
    EXPECT_EQ(building_area_all_have_flag(1, 1), 2);

    buildings_mark_in_area(1, 2);
    EXPECT_EQ(building_get(a).well_sup, 1);
    EXPECT_EQ(building_get(b).well_sup, 1);
    EXPECT_EQ(building_get(far).well_sup, 0);
    // A stray id in the grid never marks the inert record 0.
    building_grid[map_grid_offset(19, 19)] = 5000;
    buildings_mark_in_area(1, 2);
    EXPECT_EQ(building_get(0).well_sup, 0);
}

} // namespace
