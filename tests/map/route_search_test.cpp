// The route searches: distances, passability by terrain usage, fights, lists, the weighted search of
// invaders, searches from the edge of the grid, and route extraction.
#include "map/map_directions.h"
#include "map/map_routing.h"
#include "map/route_search.h"
#include "map_fixture.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/route_pool.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{

class RouteSearchTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        start(MAP_CLASS_56);
    }
    void TearDown() override
    {
        std::memset(static_cast<void *>(figure_array), 0, sizeof(figure_array));
    }

    static void start(int32_t size_class)
    {
        map_fixture_new(size_class);
        std::memset(land_routing_grid, 255, sizeof(land_routing_grid));
        std::memset(noncitizen_routing_grid, 255, sizeof(noncitizen_routing_grid));
        std::memset(wall_routing_grid, 255, sizeof(wall_routing_grid));
        std::memset(static_cast<void *>(figure_array), 0, sizeof(figure_array));
    }

    // Writes rows of a grid from (x0, y0): '#' 255, '.' 0, a digit its value, 'B' 1 on building 7's tile.
    static void paint(uint8_t *grid, int32_t x0, int32_t y0, const std::vector<std::string> &rows)
    {
        for (size_t r = 0; r < rows.size(); r++) {
            for (size_t c = 0; c < rows[r].size(); c++) {
                const int32_t o = map_grid_offset(x0 + int32_t(c), y0 + int32_t(r));
                const char ch = rows[r][c];
                grid[o] = ch == '#' ? 255 : ch == '.' ? 0 : ch == 'B' ? 1 : static_cast<uint8_t>(ch - '0');
                if (ch == 'B')
                    building_grid[o] = 7;
            }
        }
    }

    static int32_t dist(int32_t x, int32_t y)
    {
        return route_distance_grid[map_grid_offset(x, y)];
    }

    // Follows a route from (x, y) and answers where it ends.
    static std::pair<int32_t, int32_t> walk(int32_t x, int32_t y, const uint8_t *route, int32_t steps)
    {
        for (int32_t i = 0; i < steps; i++) {
            x += route_direction_steps[route[i]].dx;
            y += route_direction_steps[route[i]].dy;
        }
        return {x, y};
    }

    static std::vector<int> route_of(int32_t slot, int32_t steps)
    {
        const uint8_t *r = route_pool_steps(slot);
        return std::vector<int>(r, r + steps);
    }

    static void put_figure(int32_t id, int32_t x, int32_t y, uint8_t side, uint8_t action, int16_t next = 0)
    {
        Figure &f = figure_array[id];
        f.state = FIGURE_STATE_ALIVE;
        f.yields_tile = side;
        f.action_state = action;
        f.next_on_tile = next;
        if (x >= 0)
            figure_grid[map_grid_offset(x, y)] = static_cast<int16_t>(id);
    }
};

TEST_F(RouteSearchTest, DistancesCountStepsAroundBlockedTiles)
{
    paint(land_routing_grid, 10, 10,
          {
              ".....",
              ".###.",
              "....#",
          });
    EXPECT_TRUE(route_search_usage1(10, 10, 14, 10));
    EXPECT_EQ(dist(10, 10), 1);
    EXPECT_EQ(dist(14, 10), 5);
    EXPECT_EQ(dist(11, 11), 0) << "blocked";
    EXPECT_EQ(route_search_source, map_grid_offset(10, 10));

    // A full flood: the far corner is reached around the wall.
    EXPECT_FALSE(route_flood_land(10, 10, -2, -2));
    EXPECT_EQ(dist(14, 11), 6);
    EXPECT_EQ(dist(13, 12), 6);
    EXPECT_EQ(dist(14, 12), 0);
    EXPECT_EQ(dist(9, 10), 0) << "outside the painted area";

    EXPECT_FALSE(route_search_usage1(10, 10, 14, 12)) << "target on a blocked tile";
    EXPECT_EQ(route_extract_path(4, 1, 10, 10, 14, 12), 0);
}

TEST_F(RouteSearchTest, SourceEqualToTargetStopsAtOnce)
{
    paint(land_routing_grid, 10, 10, {"..."});
    uint8_t *route = route_pool_steps(3);
    route[0] = 77;
    EXPECT_TRUE(route_search_usage0(11, 10, 11, 10));
    EXPECT_EQ(dist(11, 10), 1);
    EXPECT_EQ(dist(10, 10), 0) << "the search stopped before expanding the source";
    EXPECT_EQ(route_extract_path(8, 3, 11, 10, 11, 10), 0);
    EXPECT_EQ(route[0], 77) << "an empty route writes nothing";
}

// One neighbour between source and target carries each land value; the search passes it or not.
TEST_F(RouteSearchTest, PassabilityByTerrainUsage)
{
    struct ValueCase {
        const char *name;
        uint8_t value;
        uint32_t terrain;
        int16_t building;
    };
    // clang-format off
    const ValueCase values[] = {
        {"0", 0, 0, 0}, {"1", 1, 0, 0}, {"2", 2, 0, 0}, {"3", 3, 0, 0}, {"4", 4, 0, 0}, {"5", 5, 0, 0},
        {"6", 6, 0, 0}, {"250", 250, 0, 0}, {"251", 251, 0, 0}, {"252", 252, 0, 0}, {"255", 255, 0, 0},
        {"255 rubble", 255, TERRAIN_RUBBLE, 0},
        {"255 water", 255, TERRAIN_WATER, 0},
        {"255 flood plain", 255, TERRAIN_FLOODPLAIN, 0},
        {"255 water with building", 255, TERRAIN_WATER, 9},
    };
    using Search = bool (*)(int32_t, int32_t, int32_t, int32_t);
    struct SearchCase {
        const char *name;
        Search search;
        const char *passes; // one Y or N per value case
    };
    const SearchCase searches[] = {
        {"usage0",            route_search_usage0,          "YYYYYNNNNNNYNNN"},
        {"usage1",            route_search_usage1,          "YYYNNNNNNNNNNNN"},
        {"usage3 fallback",   route_search_usage3_fallback, "YYYNYNNNNNNYNNN"},
        {"usage5",            route_search_usage5,          "YNYNYYYNNNNNNNN"},
        {"usage6",            route_search_usage6,          "YYYYYYYNNNNNYYN"},
        {"usage7",            route_search_usage7,          "YYYNNYNNNNNNNNN"},
        {"usage7 fallback",   route_search_usage7_fallback, "YYYNYYYNNNNNNNN"},
        {"usage9",            route_search_usage9,          "YNYNYNYNNNNYNNN"},
        {"usage10",           route_search_usage10,         "YYYYYNYNNNNYNNN"},
        {"flood land",        route_flood_land,             "YYYYYYYNNNNNNNN"},
        {"nearest usage0",    [](int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
             const int32_t list[] = {map_grid_offset(tx, ty)};
             return route_nearest_usage0(sx, sy, list, 1) == 1; },               "YYYYYNNNNNNYNNN"},
        {"nearest usage1",    [](int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
             const int32_t list[] = {map_grid_offset(tx, ty)};
             return route_nearest_usage1(sx, sy, list, 1) == 1; },               "YYYNNNNNNNNNNNN"},
        {"nearest usage3",    [](int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
             const int32_t list[] = {map_grid_offset(tx, ty)};
             return route_nearest_usage3(sx, sy, list, 1) == 1; },               "YYYNYNNNNNNYNNN"},
        {"nearest usage9",    [](int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
             const int32_t list[] = {map_grid_offset(tx, ty)};
             return route_nearest_usage9(sx, sy, list, 1) == 1; },               "YNYNYNYNNNNYNNN"},
        {"nearest usage10",   [](int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
             const int32_t list[] = {map_grid_offset(tx, ty)};
             return route_nearest_usage10(sx, sy, list, 1) == 1; },              "YYYYYNYNNNNYNNN"},
    };
    // clang-format on
    for (const SearchCase &s : searches) {
        ASSERT_EQ(std::strlen(s.passes), std::size(values));
        for (size_t i = 0; i < std::size(values); i++) {
            const ValueCase &v = values[i];
            SCOPED_TRACE(testing::Message() << s.name << " over " << v.name);
            start(MAP_CLASS_56);
            paint(land_routing_grid, 20, 20, {"...", "###"});
            const int32_t o = map_grid_offset(21, 20);
            land_routing_grid[o] = v.value;
            terrain_grid[o] = v.terrain;
            building_grid[o] = v.building;
            EXPECT_EQ(s.search(20, 20, 22, 20), s.passes[i] == 'Y');
        }
    }
}

TEST_F(RouteSearchTest, WallAndNonCitizenFallbackGrids)
{
    paint(wall_routing_grid, 20, 20, {"0123"});
    EXPECT_TRUE(route_search_usage4(20, 20, 21, 20));
    EXPECT_TRUE(route_search_usage4(20, 20, 22, 20));
    EXPECT_FALSE(route_search_usage4(20, 20, 23, 20)) << "only 0 is ever written, but up to 2 passes";
    const int32_t list[] = {map_grid_offset(22, 20)};
    EXPECT_EQ(route_nearest_usage4(20, 20, list, 1), 1);

    paint(noncitizen_routing_grid, 20, 22, {"012345", "######"});
    noncitizen_routing_grid[map_grid_offset(26, 22)] = 127;
    noncitizen_routing_grid[map_grid_offset(27, 22)] = 128;
    noncitizen_routing_grid[map_grid_offset(28, 22)] = 0;
    EXPECT_TRUE(route_search_usage2_fallback(20, 22, 26, 22)) << "every value below 128 passes, forts too";
    EXPECT_FALSE(route_search_usage2_fallback(20, 22, 28, 22));
    const int32_t far[] = {map_grid_offset(28, 22), map_grid_offset(25, 22)};
    EXPECT_EQ(route_nearest_usage2_fallback(20, 22, far, 2), 2);
}

TEST_F(RouteSearchTest, FloodsFromATile)
{
    paint(land_routing_grid, 20, 20, {".1234"});
    const int32_t searches = route_search_count;
    route_flood_from_tile(20, 20);
    EXPECT_EQ(route_search_count, searches + 1);
    EXPECT_GT(dist(22, 20), 0);
    EXPECT_EQ(dist(23, 20), 0) << "only values up to 2";

    paint(land_routing_grid, 20, 22, {"4444", "4.44"});
    route_flood_open_land(20, 22);
    EXPECT_EQ(route_search_count, searches + 1) << "the open-land flood is not counted";
    EXPECT_EQ(dist(23, 22), 4);
    EXPECT_EQ(dist(21, 23), 0);
    EXPECT_EQ(dist(22, 23), 4);
}

// A search whose source lies on the edge of the 228 x 228 square, or outside it, never reads outside the
// grids: with every routing value 0 the whole square is flooded from a corner.
TEST_F(RouteSearchTest, SearchesFromTheEdgeOfTheGridStayInside)
{
    struct Case {
        int32_t sx, sy;
        int32_t far_offset; // -1: the source is outside the square
    };
    // On the 226 map, tile (-1, -1) is cell 0 and (226, 226) the last cell.
    const Case cases[] = {
        {-1, -1, MAP_GRID_CELLS - 1}, {226, 226, 0}, {-1, 226, MAP_GRID_SIZE - 1}, {-2, 5, -1}, {5, 227, -1},
        {-100000, 100000, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy);
        start(MAP_CLASS_226);
        std::memset(land_routing_grid, 0, sizeof(land_routing_grid));
        std::memset(noncitizen_routing_grid, 0, sizeof(noncitizen_routing_grid));
        for (int kind = 0; kind < 3; kind++) {
            SCOPED_TRACE(kind);
            if (kind == 0)
                EXPECT_FALSE(route_search_usage1(c.sx, c.sy, -2, -2));
            else if (kind == 1)
                EXPECT_FALSE(route_search_usage2(c.sx, c.sy, -2, -2, 0, ROUTE_STEP_LIMIT_PLANNER));
            else
                EXPECT_FALSE(route_search_open_blocker(c.sx, c.sy, -2, -2));
            int32_t reached = 0;
            for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
                reached += route_distance_grid[o] > 0;
            if (c.far_offset < 0) {
                EXPECT_EQ(reached, 0);
                EXPECT_EQ(route_search_source, -1);
                continue;
            }
            EXPECT_EQ(reached, MAP_GRID_CELLS) << "every cell, the queue wrapping once";
            EXPECT_EQ(route_distance_grid[c.far_offset], 2 * (MAP_GRID_SIZE - 1) + 1);
        }
        if (c.far_offset < 0) {
            EXPECT_EQ(route_extract_path(4, 1, c.sx, c.sy, c.sx, c.sy), 0);
            continue;
        }
        // Route to the opposite corner: 454 steps, which lead there.
        route_search_usage1(c.sx, c.sy, -2, -2);
        const int32_t tx = c.far_offset % MAP_GRID_SIZE - 1;
        const int32_t ty = c.far_offset / MAP_GRID_SIZE - 1;
        const int32_t steps = route_extract_path(4, 5, c.sx, c.sy, tx, ty);
        ASSERT_EQ(steps, 2 * (MAP_GRID_SIZE - 1));
        EXPECT_EQ(walk(c.sx, c.sy, route_pool_steps(5), steps), std::make_pair(tx, ty));
    }
}

TEST_F(RouteSearchTest, ExtractionOffTheGridOrWithoutASearchGivesNoRoute)
{
    route_search_usage1(20, 20, 21, 20);
    for (auto [tx, ty] : {std::pair{-300, 0}, {0, 500}, {30, 30}}) {
        SCOPED_TRACE(testing::Message() << tx << "," << ty);
        EXPECT_EQ(route_extract_path(8, 1, 20, 20, tx, ty), 0);
    }
}

TEST_F(RouteSearchTest, ExtractedRoutesLeadFromSourceToTarget)
{
    std::memset(land_routing_grid, 0, sizeof(land_routing_grid));
    struct Case {
        int32_t directions;
        std::vector<int> route;
    };
    // With four directions the lowest direction (north) wins each tie walking back from the target, so
    // the route runs east first, then south; with eight it cuts the corners.
    const Case cases[] = {{4, {2, 2, 2, 4, 4}}, {0, {2, 2, 2, 4, 4}}, {5, {2, 2, 2, 4, 4}}, {8, {2, 3, 3}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.directions);
        ASSERT_TRUE(route_search_usage1(10, 10, 13, 12));
        const int32_t steps = route_extract_path(c.directions, 2, 10, 10, 13, 12);
        EXPECT_EQ(route_of(2, steps), c.route);
        EXPECT_EQ(route_search_source, map_grid_offset(13, 12)) << "extraction starts at the target";
    }
}

// Between two equally short ways the route bends toward the straight line to the source: from the
// target west of a blocked tile, east (toward the source) beats north, the lower direction.
TEST_F(RouteSearchTest, TiesGoTowardTheSource)
{
    std::memset(land_routing_grid, 0, sizeof(land_routing_grid));
    land_routing_grid[map_grid_offset(9, 10)] = 255;
    ASSERT_TRUE(route_search_usage1(10, 10, 7, 10));
    EXPECT_EQ(dist(7, 9), dist(8, 10));
    const int32_t steps = route_extract_path(4, 2, 10, 10, 7, 10);
    EXPECT_EQ(route_of(2, steps), (std::vector<int>{0, 6, 6, 4, 6}));
}

// A winding corridor of n steps: routes of up to 499 steps are stored, longer ones are refused.
TEST_F(RouteSearchTest, RoutesOfFiveHundredStepsAreRefused)
{
    for (int32_t n : {499, 500, 700}) {
        SCOPED_TRACE(n);
        start(MAP_CLASS_226);
        int32_t x = 0, y = 0, dx = 1;
        land_routing_grid[map_grid_offset(x, y)] = 0;
        for (int32_t i = 0; i < n; i++) {
            // East or west along the even rows, two tiles south at each end; the odd rows stay blocked
            // but for the one tile of the turn.
            if (y % 2 == 1) {
                y++;
                dx = -dx;
            } else if ((dx > 0 && x == 200) || (dx < 0 && x == 0)) {
                y++;
            } else {
                x += dx;
            }
            land_routing_grid[map_grid_offset(x, y)] = 0;
        }
        ASSERT_TRUE(route_search_usage1(0, 0, x, y));
        ASSERT_EQ(dist(x, y), n + 1) << "the corridor has no short cut";
        const uint8_t sentinel = 0x5a;
        std::memset(route_pool_steps(4), sentinel, ROUTE_MAX_STEPS);
        const int32_t steps = route_extract_path(4, 4, 0, 0, x, y);
        if (n < 500) {
            ASSERT_EQ(steps, n);
            EXPECT_EQ(walk(0, 0, route_pool_steps(4), steps), std::make_pair(x, y));
        } else {
            EXPECT_EQ(steps, 0);
            EXPECT_EQ(route_pool_steps(4)[0], sentinel) << "a refused route leaves the slot alone";
        }
    }
}

TEST_F(RouteSearchTest, ListSearchesFindTheNearestTakenEntry)
{
    paint(land_routing_grid, 20, 20, {"........"});
    const int32_t near = map_grid_offset(22, 20);
    const int32_t far = map_grid_offset(26, 20);
    const int32_t source = map_grid_offset(20, 20);
    const int32_t off = -5;

    const int32_t far_first[] = {far, off, near};
    EXPECT_EQ(route_nearest_usage1(20, 20, far_first, 3), 3);
    const int32_t twice[] = {near, far, near};
    EXPECT_EQ(route_nearest_usage1(20, 20, twice, 3), 3) << "the later of two equal entries";

    const int32_t with_source[] = {near, source};
    EXPECT_EQ(route_nearest_usage0(20, 20, with_source, 2), 2);
    EXPECT_EQ(dist(21, 20), 0) << "the source was found before it was expanded";

    EXPECT_EQ(route_nearest_usage1(20, 20, far_first, 0), 0);
    EXPECT_EQ(dist(27, 20), 8) << "an empty list floods everything";
    EXPECT_EQ(route_nearest_usage1(20, 20, nullptr, 4), 0);
    EXPECT_EQ(route_nearest_usage1(-500, 20, far_first, 3), 0);
}

TEST_F(RouteSearchTest, NearestUsage3NeverFindsTheSource)
{
    paint(land_routing_grid, 20, 20, {"....#."});
    const int32_t source = map_grid_offset(20, 20);
    const int32_t beside = map_grid_offset(21, 20);
    const int32_t walled_off = map_grid_offset(25, 20);
    const int32_t blocked = map_grid_offset(24, 20);

    const int32_t only_source[] = {source};
    EXPECT_EQ(route_nearest_usage3(20, 20, only_source, 1), 0);
    const int32_t with_source[] = {source, beside};
    EXPECT_EQ(route_nearest_usage3(20, 20, with_source, 2), 2);
    const int32_t unreachable[] = {walled_off, blocked, -7, MAP_GRID_CELLS + 3};
    EXPECT_EQ(route_nearest_usage3(20, 20, unreachable, 4), 0);
    const int32_t twice[] = {beside, walled_off, beside};
    EXPECT_EQ(route_nearest_usage3(20, 20, twice, 3), 3) << "of two equal entries the later one";

    const int32_t searches = route_search_count;
    route_distance_grid[source] = 99;
    EXPECT_EQ(route_nearest_usage3(20, 20, with_source, 0), 0);
    EXPECT_EQ(route_search_count, searches) << "no search for an empty list";
    EXPECT_EQ(route_distance_grid[source], 0) << "but the grid is cleared";
}

// The list search of usage 3 leaves its marks (negative) on the tiles it did not reach. Route extraction
// must not take a mark for a short cut: it would end the route on the marked tile, not at the source.
TEST_F(RouteSearchTest, ExtractionIgnoresMarksOfTheListSearch)
{
    paint(land_routing_grid, 20, 20,
          {
              ".....",
              "....#",
          });
    const int32_t list[] = {map_grid_offset(24, 20), map_grid_offset(24, 21)};
    ASSERT_EQ(route_nearest_usage3(20, 20, list, 2), 1);
    ASSERT_LT(dist(24, 21), 0) << "the blocked entry keeps its mark";
    const int32_t steps = route_extract_path(4, 6, 20, 20, 24, 20);
    ASSERT_EQ(steps, 4);
    EXPECT_EQ(route_of(6, steps), (std::vector<int>{2, 2, 2, 2}));
}

// A citizen-side fight closes its tile to walkers of usages 0, 3 (second try), 7, 9 and 10, not to carts;
// an invader's fight closes it to the invaders' search only.
TEST_F(RouteSearchTest, FightsCloseTilesToTheirSide)
{
    struct Case {
        const char *name;
        uint8_t side;
        bool usage0, usage1, usage3, usage7, usage9, usage10, usage2;
    };
    const Case cases[] = {
        {"citizen fight", 1, false, true, false, false, false, false, true},
        {"invader fight", 0, true, true, true, true, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(MAP_CLASS_56);
        paint(land_routing_grid, 20, 20, {"...", "###"});
        paint(noncitizen_routing_grid, 20, 20, {"...", "###"});
        // The fighter is second in the tile's list, behind a figure that is not fighting.
        put_figure(5, 21, 20, c.side, 1, 6);
        put_figure(6, -1, -1, c.side, ROUTE_FIGHTING_ACTION);
        EXPECT_EQ(route_search_usage0(20, 20, 22, 20), c.usage0);
        EXPECT_EQ(route_search_usage1(20, 20, 22, 20), c.usage1);
        EXPECT_EQ(route_search_usage3_fallback(20, 20, 22, 20), c.usage3);
        EXPECT_EQ(route_search_usage7(20, 20, 22, 20), c.usage7);
        EXPECT_EQ(route_search_usage9(20, 20, 22, 20), c.usage9);
        EXPECT_EQ(route_search_usage10(20, 20, 22, 20), c.usage10);
        EXPECT_EQ(route_search_usage2(20, 20, 22, 20, 0, ROUTE_STEP_LIMIT_PLANNER), c.usage2);
        EXPECT_TRUE(route_search_usage2_fallback(20, 20, 22, 20));
        EXPECT_TRUE(route_search_usage5(20, 20, 22, 20)) << "animals cross fights";
    }
}

// A figure naming itself as the next one ends the walk; a corrupt list that loops ends too.
TEST_F(RouteSearchTest, FigureListsThatLoopEndTheWalk)
{
    paint(land_routing_grid, 20, 20, {"...", "###"});
    put_figure(5, 21, 20, 1, 1, 5);
    EXPECT_TRUE(route_search_usage0(20, 20, 22, 20));
    put_figure(5, 21, 20, 1, 1, 6);
    put_figure(6, -1, -1, 1, 1, 5);
    EXPECT_TRUE(route_search_usage0(20, 20, 22, 20));
    put_figure(6, -1, -1, 1, 1, 30000);
    EXPECT_TRUE(route_search_usage0(20, 20, 22, 20));
}

// The weighted search: a wall costs 40 steps more, a building 10 more; forts and blocked tiles never.
TEST_F(RouteSearchTest, WeightedSearchCostsWallsAndBuildings)
{
    paint(noncitizen_routing_grid, 20, 20,
          {
              ".3124.5.",
              "########",
          });
    const int32_t searches = route_search_count;
    const int32_t weighted = route_search_count_noncitizen;
    EXPECT_FALSE(route_search_usage2(20, 20, 27, 20, 0, ROUTE_STEP_LIMIT_PLANNER));
    EXPECT_EQ(route_search_count, searches + 1);
    EXPECT_EQ(route_search_count_noncitizen, weighted + 1);
    EXPECT_EQ(dist(21, 20), 1 + 41) << "wall";
    EXPECT_EQ(dist(22, 20), 42 + 11) << "building";
    EXPECT_EQ(dist(23, 20), 53 + 1) << "ramp";
    EXPECT_EQ(dist(24, 20), 54 + 1) << "gate";
    EXPECT_EQ(dist(25, 20), 55 + 1);
    EXPECT_EQ(dist(26, 20), 0) << "fort";
}

// The queue serves the cheapest tile first, so a detour of open ground beats breaking through.
TEST_F(RouteSearchTest, WeightedSearchPrefersACheaperDetour)
{
    paint(noncitizen_routing_grid, 10, 9,
          {
              "...",
              ".1.",
          });
    ASSERT_TRUE(route_search_usage2(10, 10, 12, 10, 0, ROUTE_STEP_LIMIT_PLANNER));
    EXPECT_EQ(dist(12, 10), 5) << "around, not 13 through the building";
    const int32_t steps = route_extract_path(8, 1, 10, 10, 12, 10);
    EXPECT_EQ(walk(10, 10, route_pool_steps(1), steps), std::make_pair(12, 10));
    for (int32_t i = 0; i < steps; i++)
        EXPECT_NE(route_pool_steps(1)[i], DIR_EAST) << "never through the building at (11, 10)";

    const int32_t list[] = {map_grid_offset(11, 10), map_grid_offset(12, 10)};
    EXPECT_EQ(route_nearest_usage2(10, 10, list, 2, 0, ROUTE_STEP_LIMIT_PLANNER), 2);
}

TEST_F(RouteSearchTest, WeightedSearchStopsAfterTheStepLimit)
{
    paint(noncitizen_routing_grid, 20, 20, {"...........", "###########"});
    // The target is ten expansions away: the source and the nine tiles before it.
    EXPECT_FALSE(route_search_usage2(20, 20, 30, 20, 0, 9));
    EXPECT_EQ(dist(29, 20), 10);
    EXPECT_TRUE(route_search_usage2(20, 20, 30, 20, 0, 10));
    EXPECT_FALSE(route_search_usage2(20, 20, 30, 20, 0, 0));
    EXPECT_EQ(dist(21, 20), 0) << "with limit 0 the source is not expanded";
}

TEST_F(RouteSearchTest, SearchThroughOneBuildingOnly)
{
    paint(noncitizen_routing_grid, 20, 20, {".B2.1.", "######"});
    building_grid[map_grid_offset(24, 20)] = 8;
    EXPECT_TRUE(route_search_usage2(20, 20, 23, 20, 7, 0)) << "no step limit in this mode";
    EXPECT_EQ(dist(21, 20), 2) << "plain steps";
    EXPECT_FALSE(route_search_usage2(20, 20, 25, 20, 7, 0)) << "another building's tile blocks";
    EXPECT_FALSE(route_search_usage2(20, 20, 23, 20, 8, 0));
    const int32_t list[] = {map_grid_offset(23, 20)};
    EXPECT_EQ(route_nearest_usage2(20, 20, list, 1, 7, 0), 1);
}

// The road-access check opens the first wall, canal or park tile that blocks the flood, then searches
// again over the rebuilt grid.
TEST_F(RouteSearchTest, OpenBlockerOpensTheFirstWallMet)
{
    paint(land_routing_grid, 20, 20, {"..##..", "######"});
    const int32_t wall = map_grid_offset(22, 20);
    const int32_t rock = map_grid_offset(23, 20);
    terrain_grid[wall] = TERRAIN_WALL | TERRAIN_MEADOW | TERRAIN_BUILDING;
    terrain_grid[rock] = TERRAIN_ROCK;
    edge_grid[wall] = 0x09;
    bitfields_grid[wall] = 0x35;
    EXPECT_FALSE(route_search_open_blocker(20, 20, 25, 20));
    EXPECT_EQ(terrain_grid[wall], static_cast<uint32_t>(TERRAIN_MEADOW));
    EXPECT_EQ(edge_grid[wall], 0x40);
    EXPECT_EQ(bitfields_grid[wall], 0x30);
    EXPECT_EQ(terrain_grid[rock], static_cast<uint32_t>(TERRAIN_ROCK)) << "only one blocker per search";

    map_routing_update_land(22, 20, 22, 20, 0);
    EXPECT_EQ(land_routing_grid[wall], 4);
    EXPECT_FALSE(route_search_open_blocker(20, 20, 25, 20)) << "rock is never opened";
    EXPECT_EQ(terrain_grid[rock], static_cast<uint32_t>(TERRAIN_ROCK));
    land_routing_grid[rock] = 0;
    EXPECT_TRUE(route_search_open_blocker(20, 20, 25, 20));
}

// Walls, canals and parks are the blockers the road-access check may open; each keeps its ground bits.
TEST_F(RouteSearchTest, OpenBlockerOpensWallsCanalsAndParks)
{
    const struct {
        const char *what;
        uint32_t terrain;
        bool opened;
    } cases[] = {{"wall", TERRAIN_WALL, true},
                 {"canal", TERRAIN_CANAL, true},
                 {"park", TERRAIN_PARK, true},
                 {"trees", TERRAIN_TREES, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        paint(land_routing_grid, 20, 20, {"..#..", "#####"});
        const int32_t blocker = map_grid_offset(22, 20);
        terrain_grid[blocker] = c.terrain | TERRAIN_MEADOW;
        EXPECT_FALSE(route_search_open_blocker(20, 20, 24, 20));
        EXPECT_EQ(terrain_grid[blocker],
                  c.opened ? static_cast<uint32_t>(TERRAIN_MEADOW) : c.terrain | TERRAIN_MEADOW);
    }
}

// ---- the searches against plain reference searches on seeded random maps ------------------------------

// What a search leaves behind: the distance grid, the queue in its final order (expanded tiles first,
// in the order they were taken, up to the tail) with its head and tail, and the routes extracted from it.
struct SearchTrace {
    std::vector<int32_t> distance;
    std::vector<int32_t> queue;
    int32_t head = 0;
    int32_t tail = 0;
    std::vector<int> route4;
    std::vector<int> route8;
};

// The searches as plain reference code: a first-in first-out queue expanded north, east, south, west
// with the column found by division, and for the weighted search a scan of the whole queue for the
// entry to take. Both write their own arrays, not the game's.
struct ReferenceSearch {
    std::vector<int32_t> distance = std::vector<int32_t>(MAP_GRID_CELLS);
    std::vector<int32_t> queue = std::vector<int32_t>(ROUTE_QUEUE_SIZE);
    int32_t head = 0;
    int32_t tail = 0;

    static int32_t next(int32_t i)
    {
        return i + 1 == ROUTE_QUEUE_SIZE ? 0 : i + 1;
    }
    void append(int32_t offset, int32_t d)
    {
        distance[offset] = d;
        queue[tail] = offset;
        tail = next(tail);
    }
    bool start(int32_t sx, int32_t sy)
    {
        std::fill(distance.begin(), distance.end(), 0);
        std::fill(queue.begin(), queue.end(), 0);
        head = tail = 0;
        const int32_t source = map_grid_offset_checked(sx, sy);
        if (source < 0)
            return false;
        append(source, 1);
        return true;
    }
    void neighbours(int32_t offset, const std::function<void(int32_t)> &visit) const
    {
        const int32_t column = offset % MAP_GRID_SIZE;
        if (offset >= MAP_GRID_SIZE)
            visit(offset - MAP_GRID_SIZE);
        if (column != MAP_GRID_SIZE - 1)
            visit(offset + 1);
        if (offset < MAP_GRID_CELLS - MAP_GRID_SIZE)
            visit(offset + MAP_GRID_SIZE);
        if (column != 0)
            visit(offset - 1);
    }

    void plain(int32_t sx, int32_t sy, int32_t tx, int32_t ty, const std::function<bool(int32_t)> &pass)
    {
        if (!start(sx, sy))
            return;
        const int32_t target = map_grid_offset_checked(tx, ty);
        while (head != tail) {
            const int32_t offset = queue[head];
            if (offset == target)
                return;
            const int32_t d = distance[offset] + 1;
            neighbours(offset, [&](int32_t n) {
                if (distance[n] == 0 && pass(n))
                    append(n, d);
            });
            head = next(head);
        }
    }

    void weighted(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t step_limit)
    {
        if (!start(sx, sy))
            return;
        const int32_t target = map_grid_offset_checked(tx, ty);
        int32_t last = 0;
        int32_t expanded = 0;
        while (head != tail) {
            // When the head's distance rose above the last one taken, the entry of smallest distance
            // (the first of equal ones; any entry not above the last ends the scan) is swapped to the head.
            int32_t best = distance[queue[head]];
            if (best > last) {
                int32_t best_index = head;
                for (int32_t i = next(head); i != tail; i = next(i)) {
                    const int32_t d = distance[queue[i]];
                    if (d < best) {
                        best = d;
                        best_index = i;
                        if (best <= last)
                            break;
                    }
                }
                std::swap(queue[head], queue[best_index]);
                last = best;
            }
            const int32_t offset = queue[head];
            if (offset == target || ++expanded > step_limit)
                return;
            const int32_t d = distance[offset] + 1;
            neighbours(offset, [&](int32_t n) {
                if (distance[n] != 0)
                    return;
                switch (noncitizen_routing_grid[n]) {
                case NONCITIZEN_ROUTE_WALL:
                    append(n, d + 40);
                    break;
                case NONCITIZEN_ROUTE_BUILDING:
                    append(n, d + 10);
                    break;
                case NONCITIZEN_ROUTE_OPEN:
                case NONCITIZEN_ROUTE_RAMP:
                case NONCITIZEN_ROUTE_GATE:
                    append(n, d);
                    break;
                default:
                    break;
                }
            });
            head = next(head);
        }
    }
};

// The routes from the distances now in route_distance_grid.
void extract_routes(SearchTrace &t, int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    for (int directions : {4, 8}) {
        const int32_t steps = route_extract_path(directions, 1, sx, sy, tx, ty);
        const uint8_t *r = route_pool_steps(1);
        (directions == 4 ? t.route4 : t.route8).assign(r, r + steps);
    }
}

SearchTrace game_trace(int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    SearchTrace t;
    t.distance.assign(route_distance_grid, route_distance_grid + MAP_GRID_CELLS);
    t.queue.assign(route_queue, route_queue + route_queue_tail);
    t.head = route_queue_head;
    t.tail = route_queue_tail;
    extract_routes(t, sx, sy, tx, ty);
    return t;
}

SearchTrace reference_trace(const ReferenceSearch &r, int32_t sx, int32_t sy, int32_t tx, int32_t ty)
{
    SearchTrace t;
    t.distance = r.distance;
    t.queue.assign(r.queue.begin(), r.queue.begin() + r.tail);
    t.head = r.head;
    t.tail = r.tail;
    std::copy(r.distance.begin(), r.distance.end(), route_distance_grid);
    extract_routes(t, sx, sy, tx, ty);
    return t;
}

void expect_same_search(const SearchTrace &got, const SearchTrace &want)
{
    EXPECT_EQ(got.head, want.head);
    EXPECT_EQ(got.tail, want.tail);
    EXPECT_TRUE(got.queue == want.queue) << "the tiles were taken in another order";
    EXPECT_TRUE(got.distance == want.distance);
    EXPECT_EQ(got.route4, want.route4);
    EXPECT_EQ(got.route8, want.route8);
}

// A seeded generator whose sequence is the same everywhere.
struct MapDice {
    uint32_t state;
    uint32_t next(uint32_t n)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    }
    // A coordinate anywhere on the 228 x 228 square, its edges included, or now and then outside it.
    int32_t coordinate()
    {
        const uint32_t r = next(20);
        return r == 0   ? 0
               : r == 1 ? MAP_GRID_SIZE - 1
               : r == 2 ? -2
                        : static_cast<int32_t>(next(MAP_GRID_SIZE));
    }
};

// Seeded random maps: for each seed the routing grid is filled over the whole square, its border
// included, from a table of values by weight; then four searches between random tiles each call
// search(run, dice, sx, sy, tx, ty) under a trace naming them.
template <typename Search>
void for_random_searches(uint32_t seeds, uint8_t *grid, const std::vector<uint8_t> &values, Search &&search)
{
    for (uint32_t seed = 1; seed <= seeds; seed++) {
        MapDice dice{seed};
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
            grid[o] = values[dice.next(static_cast<uint32_t>(values.size()))];
        for (int32_t run = 0; run < 4; run++) {
            const int32_t sx = dice.coordinate(), sy = dice.coordinate();
            const int32_t tx = dice.coordinate(), ty = dice.coordinate();
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << " from " << sx << "," << sy << " to " << tx << "," << ty);
            search(run, dice, sx, sy, tx, ty);
        }
    }
}

// The weighted search takes its tiles from a heap; on random maps full of ties it must take them in
// exactly the order of a scan of the whole queue, leave the same queue behind and give the same routes.
TEST_F(RouteSearchTest, WeightedSearchTakesTilesInTheOrderOfTheQueueScan)
{
    start(MAP_CLASS_226);
    ReferenceSearch reference;
    // Mostly open ground and buildings (ties between a detour and a breach are common), walls, ramps,
    // gates, forts and blocked tiles.
    const std::vector<uint8_t> values = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 3, 4, 5, 255, 255};
    for_random_searches(12, noncitizen_routing_grid, values,
                        [&](int32_t run, MapDice &dice, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
                            const int32_t limit =
                                run == 3 ? static_cast<int32_t>(dice.next(3000)) : ROUTE_STEP_LIMIT_PLANNER;
                            SCOPED_TRACE(testing::Message() << "limit " << limit);
                            route_search_usage2(sx, sy, tx, ty, 0, limit);
                            const SearchTrace got = game_trace(sx, sy, tx, ty);
                            reference.weighted(sx, sy, tx, ty, limit);
                            expect_same_search(got, reference_trace(reference, sx, sy, tx, ty));
                        });
}

// The plain searches find a tile's neighbours from a table of the square's border; they must visit the
// same tiles in the same order as a search that divides for the column at every step, the square's
// edges included.
TEST_F(RouteSearchTest, PlainSearchesVisitTilesInTheOrderOfTheReferenceSearch)
{
    start(MAP_CLASS_226);
    ReferenceSearch reference;
    struct Usage {
        bool (*search)(int32_t, int32_t, int32_t, int32_t);
        std::function<bool(int32_t)> pass;
    };
    const Usage usages[] = {
        {route_search_usage0, [](int32_t n) { return land_routing_grid[n] <= 4; }},
        {route_search_usage1, [](int32_t n) { return land_routing_grid[n] <= 2; }},
        {route_flood_land, [](int32_t n) { return land_routing_grid[n] < 250; }},
    };
    const std::vector<uint8_t> values = {0, 0, 0, 1, 2, 3, 4, 4, 4, 5, 6, 250, 251, 255, 255, 255};
    for_random_searches(8, land_routing_grid, values,
                        [&](int32_t, MapDice &, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
                            for (const Usage &u : usages) {
                                u.search(sx, sy, tx, ty);
                                const SearchTrace got = game_trace(sx, sy, tx, ty);
                                reference.plain(sx, sy, tx, ty, u.pass);
                                expect_same_search(got, reference_trace(reference, sx, sy, tx, ty));
                            }
                        });
}

} // namespace

namespace
{

// What came before the last plain search: nothing, another plain search, a weighted one, a search from
// outside the square, or a writer of its own (the placement and water floods) after the whole clear.
enum class Before { Nothing, Plain, Weighted, OutsideSource, OwnWriter };

// Searches clear only the cells the last plain search marked. A stale mark of whatever ran before would
// give a wrong distance or a short cut to a route: the grid after the last search must equal the grid of
// the same search after a whole clear.
TEST_F(RouteSearchTest, ASearchLeavesNoMarkOfWhatRanBefore)
{
    for (const Before before :
         {Before::Nothing, Before::Plain, Before::Weighted, Before::OutsideSource, Before::OwnWriter}) {
        start(MAP_CLASS_56);
        paint(land_routing_grid, 10, 10, {"......", ".####.", "......"});
        paint(land_routing_grid, 30, 30, {"....", "...."});
        paint(noncitizen_routing_grid, 10, 20, {".3124.5."});
        switch (before) {
        case Before::Nothing:
            break;
        case Before::Plain:
            route_flood_land(10, 10, -2, -2);
            break;
        case Before::Weighted:
            route_flood_land(10, 10, -2, -2);
            route_search_usage2(10, 20, 17, 20, 0, ROUTE_STEP_LIMIT_PLANNER);
            break;
        case Before::OutsideSource:
            route_flood_land(10, 10, -2, -2);
            route_flood_land(-40, -40, -2, -2);
            break;
        case Before::OwnWriter:
            route_flood_land(10, 10, -2, -2);
            route_distance_grid_clear();
            route_distance_grid[map_grid_offset(40, 40)] = 7;
            route_distance_grid[map_grid_offset(12, 12)] = -1;
            break;
        }
        EXPECT_TRUE(route_search_usage0(30, 30, 33, 31));
        std::vector<int32_t> after(route_distance_grid, route_distance_grid + MAP_GRID_CELLS);
        route_distance_grid_clear();
        EXPECT_TRUE(route_search_usage0(30, 30, 33, 31));
        EXPECT_TRUE(std::equal(after.begin(), after.end(), route_distance_grid))
            << "marks left before the search, case " << static_cast<int>(before);
    }
}

} // namespace
