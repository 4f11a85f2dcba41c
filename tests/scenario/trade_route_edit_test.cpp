// Trade-route path editing: removal and resampling, picking, the 50-point limit, the climate setter.
#include "gfx/sprite_archive.h"
#include "map/groundwater.h"
#include "map/terrain_images.h"
#include "records/empire.h"
#include "records/scenario_record.h"
#include "records/trade_route.h"
#include "scenario/trade_route_edit.h"
#include "tests/map/map_fixture.h"

#include <gtest/gtest.h>

namespace
{

constexpr int32_t ROUTE = 3;

class TradeRouteEdit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        trade_routes[ROUTE] = TradeRoute{};
        trade_route_clear(ROUTE);
    }
    std::vector<TradePathPoint> path()
    {
        int32_t count = 0;
        const TradePathPoint *points = trade_route_path_points(ROUTE, &count);
        return std::vector<TradePathPoint>(points, points + count);
    }
};

TEST_F(TradeRouteEdit, SamplesEverySegmentAtTheStep)
{
    // Two cities whose pictures hold the first and the last point become the route's end cities.
    const auto city_at = [](int16_t x, int16_t y) {
        EmpireObject o{};
        o.kind = EMPIRE_OBJECT_CITY;
        o.in_use = 1;
        o.x = x;
        o.y = y;
        o.width = 10;
        o.height = 10;
        return o;
    };
    empire_objects[2] = city_at(-5, -5);
    empire_objects[7] = city_at(15, 5);
    trade_routes[ROUTE].step = 5;
    ASSERT_TRUE(trade_route_point_append(ROUTE, 0, 0));
    ASSERT_TRUE(trade_route_point_append(ROUTE, 20, 0));
    ASSERT_TRUE(trade_route_point_append(ROUTE, 20, 10));
    EXPECT_EQ(trade_route_last_point(ROUTE), 2);
    std::vector<TradePathPoint> p = path();
    // 0, 5, .., 20 on segment 0; 0, 5, 10 down segment 1.
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[4].x, 20);
    EXPECT_EQ(p[4].segment, 0);
    EXPECT_EQ(p[7].x, 20);
    EXPECT_EQ(p[7].y, 10);
    EXPECT_EQ(p[7].segment, 1);
    EXPECT_EQ(trade_routes[ROUTE].start_city, 2);
    EXPECT_EQ(trade_routes[ROUTE].end_city, 7);
    empire_objects[2] = EmpireObject{};
    empire_objects[7] = EmpireObject{};
}

TEST_F(TradeRouteEdit, RemovalMovesLaterPointsDownAndResamples)
{
    trade_routes[ROUTE].step = 1;
    trade_route_point_append(ROUTE, 0, 0);
    trade_route_point_append(ROUTE, 100, 100); // a diagonal asks for more points than its longer axis
    trade_route_point_append(ROUTE, 100, 0);
    EXPECT_FALSE(trade_route_point_remove(ROUTE, 3));
    EXPECT_FALSE(trade_route_point_remove(ROUTE, -1));
    ASSERT_TRUE(trade_route_point_remove(ROUTE, 1));
    EXPECT_EQ(trade_routes[ROUTE].waypoint_count, 2);
    EXPECT_EQ(trade_routes[ROUTE].waypoints[1].x, 100);
    EXPECT_EQ(trade_routes[ROUTE].waypoints[1].y, 0);
    EXPECT_EQ(path().size(), 101u);
    ASSERT_TRUE(trade_route_point_remove(ROUTE, 0));
    ASSERT_TRUE(trade_route_point_remove(ROUTE, 0));
    EXPECT_EQ(trade_route_last_point(ROUTE), -1);
    EXPECT_TRUE(path().empty()) << "removing the only point leaves an empty path";
}

TEST_F(TradeRouteEdit, AppendStopsAtFiftyPoints)
{
    for (int32_t i = 0; i < TRADE_ROUTE_MAX_WAYPOINTS; i++)
        ASSERT_TRUE(trade_route_point_append(ROUTE, i * 3, 0)) << i;
    EXPECT_FALSE(trade_route_point_append(ROUTE, 500, 500));
    EXPECT_EQ(trade_routes[ROUTE].waypoint_count, TRADE_ROUTE_MAX_WAYPOINTS);
    EXPECT_EQ(trade_routes[ROUTE + 1].step, TradeRoute{}.step) << "the next route is untouched";
}

TEST_F(TradeRouteEdit, PickWithinEightPixels)
{
    trade_routes[ROUTE].step = 1;
    trade_route_point_append(ROUTE, 100, 100);
    trade_route_point_append(ROUTE, 200, 100);
    int32_t control = -1;
    EXPECT_EQ(trade_route_pick(ROUTE, 108, 92, &control), 0);
    EXPECT_EQ(control, 1);
    EXPECT_EQ(trade_route_pick(ROUTE, 209, 100, &control), -1) << "9 pixels away";
    EXPECT_EQ(trade_route_pick(ROUTE, 150, 108, &control), 0) << "a path point of segment 0";
    EXPECT_EQ(control, 0);
    EXPECT_EQ(trade_route_pick(ROUTE, 150, 109, &control), -1);
}

TEST_F(TradeRouteEdit, BadRouteIdsAndFileCountsStayInside)
{
    EXPECT_FALSE(trade_route_point_append(0, 1, 1));
    EXPECT_FALSE(trade_route_point_append(MAX_TRADE_ROUTES, 1, 1));
    EXPECT_FALSE(trade_route_point_remove(-4, 0));
    // Counts as a file may hold them: more points than the array, sampled points never computed.
    trade_routes[ROUTE].waypoint_count = 200;
    trade_routes[ROUTE].point_count = 100000;
    EXPECT_EQ(trade_route_last_point(ROUTE), TRADE_ROUTE_MAX_WAYPOINTS - 1);
    int32_t control = 0;
    EXPECT_EQ(trade_route_pick(ROUTE, 30000, 30000, &control), -1);
    EXPECT_TRUE(path().empty());
}

TEST_F(TradeRouteEdit, ClimateIsStoredAndTheMapRecomputed)
{
    map_fixture_new(MAP_CLASS_56);
    // Dry land pinched between flood plain: the water recompute's shape rules fill it.
    terrain_grid[map_grid_offset(28, 27)] |= TERRAIN_FLOODPLAIN;
    terrain_grid[map_grid_offset(28, 29)] |= TERRAIN_FLOODPLAIN;
    water_derived_dirty = 1; // as the editor's climate control leaves it
    // A lone plaza tile with a stale picture: the plaza pass repaints it from the plaza group.
    const int32_t plaza = map_grid_offset(20, 20);
    terrain_grid[plaza] |= TERRAIN_ROAD;
    bitfields_grid[plaza] |= 0x80;
    image_grid[plaza] = 12345;
    EXPECT_TRUE(scenario_set_climate(2));
    EXPECT_EQ(scenario_record.climate, 2);
    EXPECT_NE(terrain_grid[map_grid_offset(28, 28)] & TERRAIN_FLOODPLAIN, 0u);
    // The picture recompute ends with its passes of roads, plazas, walls and canals.
    EXPECT_EQ(image_grid[plaza], sprite_group_first_image(437));
    EXPECT_EQ(water_derived_dirty, 0);
    EXPECT_FALSE(scenario_set_climate(3));
    EXPECT_EQ(scenario_record.climate, 2);
}

} // namespace
