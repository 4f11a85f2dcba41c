// Trade routes: the sampled paths and the checks of stored routes, the trade-city table with its quotas,
// the yearly reset, and the partner and obtainability queries.
#include "records/city_record.h"
#include "records/empire.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "scenario/empire_objects.h"
#include "scenario/trade_routes.h"
#include "tests/scenario/empire_city.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

// The arrays these tests work on are global, so every test starts and ends with a wipe. A typical
// test fills the empire objects through add_objects, which also builds the trade-city table,
// adjusts single records by hand and then asks the queries. The path tests write a route's
// waypoints directly and read the sampled points back through path.
class TradeRoutesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        clear();
        // The gods leave every quota as it is.
        CityRecord &city = city_current();
        // The city record is not part of what clear resets, so these three fields are zeroed
        // separately. A value left by another test could shift the quotas expected below.
        city.god_trade_favour = city.god_trade_disfavour = city.god_trade_wrath = 0;
    }
    void TearDown() override
    {
        clear();
    }
    static void clear()
    {
        std::memset(empire_objects, 0, sizeof(empire_objects));
        std::memset(trade_cities, 0, sizeof(trade_cities));
        std::memset(route_quotas, 0, sizeof(route_quotas));
        std::memset(route_traded_amounts, 0, sizeof(route_traded_amounts));
        // Routes get their default member values instead of zero bytes. A step of 0 is rejected by
        // trade_route_build_path, and tests that never set a step, such as the one for end cities,
        // rely on the default being valid.
        for (TradeRoute &r : trade_routes)
            r = TradeRoute{};
        // Built points are dropped as well, so that a route which only carries a count finds no
        // path from an earlier test.
        trade_routes_release_paths();
        scenario_record = ScenarioRecord{};
    }
    // Object i of the list goes to index i, and its trade-city record is i + 1, because record 0
    // is never a city. Sold goods get trade level 1 and bought goods level 2, which the table
    // build turns into quotas of 15 and 25. Objects beyond the list are left as they were, so
    // clear must come first when a test adds objects again.
    static void add_objects(std::initializer_list<EmpireObject> objects)
    {
        int32_t i = 0;
        for (const EmpireObject &o : objects) {
            empire_objects[i] = o;
            // A slot holding 0 is empty and gets no level.
            for (int32_t k = 0; k < EMPIRE_OBJECT_SELLS; k++)
                if (o.sells[k])
                    empire_object_set_trade_level(i, o.sells[k], 1);
            for (int32_t k = 0; k < EMPIRE_OBJECT_BUYS; k++)
                if (o.buys[k])
                    empire_object_set_trade_level(i, o.buys[k], 2);
            i++;
        }
        // The build comes last because it reads the objects and levels set above. Anything a test
        // changes in trade_cities or route_quotas must therefore come after this call.
        trade_city_table_build();
    }
    // Returns a copy, so the points stay usable after the route is built again or its path
    // released.
    static std::vector<TradePathPoint> path(int32_t route)
    {
        int32_t count = 0;
        const TradePathPoint *points = trade_route_path_points(route, &count);
        return std::vector<TradePathPoint>(points, points + count);
    }
};

TEST_F(TradeRoutesTest, PathsAreSampledAtTheStep)
{
    struct Case {
        const char *name;
        uint8_t step;
        std::vector<TradeWaypoint> waypoints;
        // A segment of some length gives its start and then one point per full step: 49 / 50 = 0
        // full steps leaves 1 point, and 10 / 5 = 2 steps gives 3. Two segments of 10 give 3 + 3 =
        // 6, as the corner is counted in both.
        size_t points;
    };
    const std::vector<Case> cases = {
        {"step 50 on a segment of 49", 50, {{0, 0, {}}, {49, 0, {}}}, 1},
        {"step 5 on a segment of 10: both ends", 5, {{0, 0, {}}, {0, 10, {}}}, 3},
        {"an end point repeats as the next start", 5, {{0, 0, {}}, {10, 0, {}}, {10, 10, {}}}, 6},
        {"a zero-length segment adds nothing", 5, {{7, 7, {}}, {7, 7, {}}, {17, 7, {}}}, 3},
        {"one waypoint", 5, {{3, 4, {}}}, 0},
        {"none", 5, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TradeRoute &r = trade_routes[5];
        // All cases share route 5, so waypoints and counts of the case before must go first.
        r = TradeRoute{};
        r.step = c.step;
        for (size_t k = 0; k < c.waypoints.size(); k++)
            r.waypoints[k] = c.waypoints[k];
        r.waypoint_count = static_cast<uint8_t>(c.waypoints.size());
        trade_route_build_path(5);
        EXPECT_EQ(path(5).size(), c.points);
    }
    const std::vector<TradePathPoint> bent = [] {
        TradeRoute &r = trade_routes[6];
        r.step = 5;
        r.waypoints[0] = {0, 0, {}};
        r.waypoints[1] = {10, 0, {}};
        r.waypoints[2] = {10, 10, {}};
        r.waypoint_count = 3;
        trade_route_build_path(6);
        return path(6);
    }();
    ASSERT_EQ(bent.size(), 6u);
    // Points 0 to 2 lie on the first segment at x = 0, 5 and 10. Point 3 is the same corner again,
    // now as the start of segment 1, and point 5 is the far end at (10, 10).
    EXPECT_EQ(bent[2].x, 10);
    EXPECT_EQ(bent[2].segment, 0);
    EXPECT_EQ(bent[3].x, 10);
    EXPECT_EQ(bent[3].y, 0);
    EXPECT_EQ(bent[3].segment, 1);
    EXPECT_EQ(bent[5].y, 10);
}

// A diagonal of step 1 asks for more points than the estimate from the longer axis: the buffer grows
// before every point it cannot hold, so the path is written whole and within the buffer.
TEST_F(TradeRoutesTest, ADiagonalPathLongerThanItsEstimateFitsItsBuffer)
{
    TradeRoute &r = trade_routes[7];
    r.step = 1;
    r.waypoints[0] = {0, 0, {}};
    r.waypoints[1] = {600, 600, {}};
    r.waypoint_count = 2;
    trade_route_build_path(7);
    const std::vector<TradePathPoint> p = path(7);
    ASSERT_EQ(p.size(), 849u); // every whole pixel of a diagonal of length 848.5
    EXPECT_EQ(r.point_count, 849);
    // The last sample lies at distance 848, not at the waypoint: 848 / 1.4142 is about 599.6,
    // which is cut to 599. The path therefore stops just short of 600.
    EXPECT_EQ(p.back().x, static_cast<int16_t>(static_cast<float>(848) / std::sqrt(2.0f)));
}

TEST_F(TradeRoutesTest, StoredRoutesWithImpossibleValuesAreReset)
{
    struct Case {
        const char *name;
        // Spoils one field of a route that is otherwise valid, so each case shows that this value
        // alone causes the reset.
        void (*damage)(TradeRoute &);
    };
    const Case cases[] = {
        {"step 0", [](TradeRoute &r) { r.step = 0; }},
        {"step 51", [](TradeRoute &r) { r.step = 51; }},
        {"kind 3", [](TradeRoute &r) { r.kind = 3; }},
        {"51 waypoints", [](TradeRoute &r) { r.waypoint_count = 51; }},
        {"a buffer word", [](TradeRoute &r) { r.point_buffer = 0x1234; }},
        {"a capacity", [](TradeRoute &r) { r.capacity = 9; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TradeRoute &r = trade_routes[8];
        // The route starts out in use with two waypoints, so the zeros expected below can only
        // come from the reset.
        r = TradeRoute{};
        r.waypoints[0] = {1, 1, {}};
        r.waypoints[1] = {90, 1, {}};
        r.waypoint_count = 2;
        r.in_use = 1;
        c.damage(r);
        trade_route_build_path(8);
        // The whole route goes back to its defaults; the bad field is not merely corrected. Even
        // with only the kind wrong, the waypoints and the in-use mark are lost.
        EXPECT_EQ(r.step, 5);
        EXPECT_EQ(r.kind, TRADE_ROUTE_KIND_LAND);
        EXPECT_EQ(r.waypoint_count, 0);
        EXPECT_EQ(r.in_use, 0);
        EXPECT_TRUE(path(8).empty());
    }
    // Route 0 is always empty after a rebuild.
    trade_routes[0].waypoint_count = 2;
    trade_routes[0].point_count = 10;
    trade_routes_rebuild_all();
    EXPECT_EQ(trade_routes[0].waypoint_count, 0);
    EXPECT_EQ(trade_routes[0].point_count, 0);
    // A count from a file with no path built in this run names no points.
    trade_routes[9].point_count = 500;
    EXPECT_TRUE(path(9).empty());
    // The time comes from the stored count and the default step of 5, without needing a built
    // path: 2500 / 400 = 6.25, cut to 6.
    EXPECT_EQ(trade_route_travel_time(9), 6) << "5 x 500 / 400";
    // Here the same sum gives 0, which is raised to 1.
    EXPECT_EQ(trade_route_travel_time(10), 1) << "an empty route takes one month";
    EXPECT_FALSE(trade_route_is_sea(50));
    EXPECT_FALSE(trade_route_is_sea(-1));
}

TEST_F(TradeRoutesTest, EndCitiesAreBoundEvenWithOneWaypoint)
{
    EmpireObject a = empire_city(EMPIRE_ROLE_OWN, 0, {});
    a.x = 100;
    a.y = 100;
    a.width = 40;
    a.height = 40;
    EmpireObject b = empire_city(EMPIRE_ROLE_TRADING, 1, {});
    b.x = 300;
    b.y = 100;
    b.width = 40;
    b.height = 40;
    empire_objects[0] = a;
    // Index 4 leaves a gap after the first city, so the expected end_city of 4 shows that routes
    // store object indices. A trade-city record number would be 5.
    empire_objects[4] = b;
    TradeRoute &r = trade_routes[1];
    r.waypoints[0] = {110, 110, {}};
    r.waypoint_count = 1;
    trade_route_build_path(1);
    EXPECT_EQ(r.start_city, 0);
    // The only waypoint is both first and last, so both ends bind to the city around (110, 110),
    // although one waypoint gives no points.
    EXPECT_EQ(r.end_city, 0);
    EXPECT_EQ(r.point_count, 0);
    r.waypoints[1] = {320, 139, {}};
    r.waypoint_count = 2;
    trade_route_build_path(1);
    // A picture at y = 100 with height 40 covers rows 100 to 139, so 139 still hits it and 140
    // does not.
    EXPECT_EQ(r.end_city, 4);
    r.waypoints[1] = {320, 140, {}}; // just below its picture
    trade_route_build_path(1);
    EXPECT_EQ(r.end_city, -1);
}

TEST_F(TradeRoutesTest, TheTradeCityTable)
{
    add_objects({
        empire_city(EMPIRE_ROLE_OWN, 0, {RESOURCE_WHEAT}),
        empire_city(EMPIRE_ROLE_TRADING, 25, {RESOURCE_BEER}, {RESOURCE_FLAX}),
        empire_city(EMPIRE_ROLE_NOT_TRADING, 3, {RESOURCE_GEMS}, {RESOURCE_LINEN}),
        empire_city(EMPIRE_ROLE_TRADING_PICTURE, 2, {RESOURCE_REED}),
    });
    trade_routes[2].kind = TRADE_ROUTE_KIND_SEA;
    // The route's kind was changed after add_objects had built the table. The sea_route mark is
    // taken over during a build, so a second one is needed.
    trade_city_table_build();
    EXPECT_EQ(trade_cities[0].in_use, 0) << "record 0 is never a city";
    ASSERT_EQ(trade_cities[2].in_use, 1);
    EXPECT_EQ(trade_cities[2].route_id, 19) << "route ids are held to 0..19";
    EXPECT_EQ(empire_objects[1].route_id, 19) << "and the clamp is written back";
    EXPECT_EQ(trade_cities[2].sells[RESOURCE_BEER], 1);
    EXPECT_EQ(trade_cities[2].buys[RESOURCE_FLAX], 1);
    // Beer is sold, at level 1, and flax is bought, at level 2. Both quotas are stored under the
    // clamped route 19, not under 25.
    EXPECT_EQ(route_quotas[19][RESOURCE_BEER], 15);
    EXPECT_EQ(route_quotas[19][RESOURCE_FLAX], 25);
    EXPECT_EQ(trade_cities[3].sells[RESOURCE_GEMS], 0) << "a city that does not trade lists nothing";
    EXPECT_EQ(route_quotas[3][RESOURCE_GEMS], 15) << "but its route's quotas are set";
    EXPECT_EQ(trade_cities[4].sea_route, 1);
    EXPECT_EQ(trade_cities[4].object_index, 3);
    EXPECT_EQ(trade_cities[4].trader_countdown, 4);
    EXPECT_EQ(trade_city_find_by_object(3), 4);
    EXPECT_EQ(trade_city_find_by_route(2), 4);
    EXPECT_EQ(trade_city_find_by_route(7), 0) << "no city: 0, which names no record";
    EXPECT_FALSE(trade_route_opened(7));
    // A failed search can be passed straight on: record 0 gives a null pointer, so one null check
    // covers both calls.
    EXPECT_EQ(trade_city_get(trade_city_find_by_route(7)), nullptr);

    // A 61st city object gets no record.
    std::memset(empire_objects, 0, sizeof empire_objects);
    // Objects 0 to 59 take records 1 to 60, which fills the table; object 60 is the one left out.
    for (int32_t i = 0; i < 61; i++)
        empire_objects[i] = empire_city(EMPIRE_ROLE_TRADING, 1, {});
    trade_city_table_build();
    EXPECT_EQ(trade_cities[60].object_index, 59);
    EXPECT_EQ(trade_city_find_by_object(60), 0);
}

TEST_F(TradeRoutesTest, TheYearlyResetClearsOnlyOpenedRoutes)
{
    add_objects({empire_city(EMPIRE_ROLE_TRADING, 1, {RESOURCE_BEER}),
                 empire_city(EMPIRE_ROLE_TRADING, 2, {RESOURCE_BEER})});
    trade_cities[1].route_open = 1;
    route_traded_amounts[1][RESOURCE_BEER] = 5;
    route_traded_amounts[2][RESOURCE_BEER] = 6;
    // Route 1 is open, yet this entry must survive: the reset goes through the traded resources
    // and does not wipe the whole row.
    route_traded_amounts[1][31] = 2; // outside the traded resources
    trade_route_amounts_reset();
    EXPECT_EQ(route_traded_amounts[1][RESOURCE_BEER], 0);
    EXPECT_EQ(route_traded_amounts[2][RESOURCE_BEER], 6);
    EXPECT_EQ(route_traded_amounts[1][31], 2);
}

TEST_F(TradeRoutesTest, PartnersAndWhatCanBeObtained)
{
    scenario_record.allowed_buildings[41] = 1;
    add_objects({
        empire_city(EMPIRE_ROLE_OWN, 0, {RESOURCE_CLAY, RESOURCE_FLAX}),
        empire_city(EMPIRE_ROLE_TRADING, 1, {RESOURCE_BARLEY, RESOURCE_COPPER}, {RESOURCE_POTTERY}),
        empire_city(EMPIRE_ROLE_UNIQUE_TRADING, 2, {RESOURCE_STRAW}),
        empire_city(EMPIRE_ROLE_NOT_TRADING, 3, {RESOURCE_GEMS}),
    });
    trade_cities[3].route_open = 1; // the unique city (object 2) has its route open
    // This query ignores whether the route is open; the open_route variants also demand that.
    // Barley's route is still closed, while straw's was opened above.
    EXPECT_TRUE(trade_partner_sells(RESOURCE_BARLEY));
    EXPECT_FALSE(trade_partner_sells_open_route(RESOURCE_BARLEY));
    EXPECT_TRUE(trade_partner_sells_open_route(RESOURCE_STRAW));
    EXPECT_FALSE(trade_partner_sells(RESOURCE_GEMS)) << "not a trading city";
    EXPECT_FALSE(trade_partner_sells(RESOURCE_CLAY)) << "the own city is no partner";
    EXPECT_TRUE(trade_partner_buys(RESOURCE_POTTERY));
    EXPECT_FALSE(trade_partner_buys_open_route(RESOURCE_POTTERY));
    // The first ids outside the range at either end answer false instead of being used as an
    // index.
    EXPECT_FALSE(trade_partner_sells(-1));
    EXPECT_FALSE(trade_partner_sells(RESOURCE_COUNT));
    struct Case {
        int32_t r;
        int32_t obtainable;
        int32_t direct;
    };
    // The two queries differ for goods that can only be bought: straw and barley count for the
    // direct query alone. Bought materials count in both, so weapons follow from the partner's
    // copper with entry 41, and bricks from bought straw with the city's own clay.
    const Case cases[] = {
        {RESOURCE_CLAY, 1, 1},    {RESOURCE_POTTERY, 1, 1},  {RESOURCE_BEER, 1, 1},  {RESOURCE_LINEN, 1, 1},
        {RESOURCE_WEAPONS, 1, 1}, {RESOURCE_BRICKS, 1, 1},   {RESOURCE_STRAW, 0, 1}, {RESOURCE_BARLEY, 0, 1},
        {RESOURCE_PAPYRUS, 0, 0}, {RESOURCE_CHARIOTS, 0, 0}, {RESOURCE_GEMS, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(trade_resource_obtainable(c.r), c.obtainable);
        EXPECT_EQ(trade_resource_obtainable_direct(c.r), c.direct);
    }
    // A quota of 0 leaves the partner selling nothing.
    route_quotas[1][RESOURCE_BARLEY] = 0;
    // The quota is read when the query runs, so the change takes effect without building the table
    // again.
    EXPECT_FALSE(trade_partner_sells(RESOURCE_BARLEY));
}

// Made goods are obtainable from their materials: straw from the own city's wheat; weapons only with
// entry 41 allowed and chariots only with entry 42; bricks from wheat with bought clay, or from bought
// straw and clay, but not from wheat and bought straw alone.
TEST_F(TradeRoutesTest, MadeGoodsAreObtainableFromTheirMaterials)
{
    struct Case {
        const char *what;
        uint8_t own_sells[2];     // the own city's goods, 0 = none
        uint8_t partner_sells[2]; // a trading partner's goods
        int32_t allowed;          // the allowed_buildings entry set, -1 none
        int32_t r;
        int32_t obtainable;
    };
    // Production can take two stages: the city's wheat gives straw, and that straw with bought
    // clay gives bricks. Wheat with bought straw only supplies straw twice, and the clay is still
    // missing.
    const Case cases[] = {
        {"straw from the own city's wheat", {RESOURCE_WHEAT, 0}, {0, 0}, -1, RESOURCE_STRAW, 1},
        {"no straw without wheat", {RESOURCE_CLAY, 0}, {0, 0}, -1, RESOURCE_STRAW, 0},
        {"weapons with entry 41 and bought copper", {0, 0}, {RESOURCE_COPPER, 0}, 41, RESOURCE_WEAPONS, 1},
        {"no weapons with entry 42 only", {0, 0}, {RESOURCE_COPPER, 0}, 42, RESOURCE_WEAPONS, 0},
        {"chariots with entry 42 and bought timber", {0, 0}, {RESOURCE_TIMBER, 0}, 42, RESOURCE_CHARIOTS, 1},
        {"no chariots with entry 41 only", {0, 0}, {RESOURCE_TIMBER, 0}, 41, RESOURCE_CHARIOTS, 0},
        {"bricks from own wheat and bought clay",
         {RESOURCE_WHEAT, 0},
         {RESOURCE_CLAY, 0},
         -1,
         RESOURCE_BRICKS,
         1},
        {"no bricks from own wheat and bought straw",
         {RESOURCE_WHEAT, 0},
         {RESOURCE_STRAW, 0},
         -1,
         RESOURCE_BRICKS,
         0},
        {"bricks from bought straw and clay",
         {0, 0},
         {RESOURCE_STRAW, RESOURCE_CLAY},
         -1,
         RESOURCE_BRICKS,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Must run before the allowed entry is set, because it also resets the scenario record.
        // Without it, entry 41 from one case would still be allowed in the next.
        clear();
        if (c.allowed >= 0)
            scenario_record.allowed_buildings[c.allowed] = 1;
        EmpireObject own = empire_city(EMPIRE_ROLE_OWN, 0, {});
        EmpireObject partner = empire_city(EMPIRE_ROLE_TRADING, 1, {});
        for (int32_t k = 0; k < 2; k++) {
            own.sells[k] = c.own_sells[k];
            partner.sells[k] = c.partner_sells[k];
        }
        // The partner's route stays closed in every case, so its goods count as materials before
        // the route is opened.
        add_objects({own, partner});
        EXPECT_EQ(trade_resource_obtainable(c.r), c.obtainable);
    }
}

TEST_F(TradeRoutesTest, TheRouteToTheOwnCity)
{
    add_objects({empire_city(EMPIRE_ROLE_TRADING, 1, {}), empire_city(EMPIRE_ROLE_OWN, 0, {}),
                 empire_city(EMPIRE_ROLE_TRADING, 2, {})});
    TradeRoute &stub = trade_routes[3]; // in use with one waypoint: dropped by the search
    stub.in_use = 1;
    stub.waypoint_count = 1;
    TradeRoute &r = trade_routes[4];
    r.in_use = 1;
    r.waypoint_count = 2;
    // Route ends are object indices, while the search below takes a trade-city record. Record 1 is
    // object 0, the route's end, and object 1 is the own city at its start.
    r.start_city = 1;
    r.end_city = 0;
    int32_t from_own = -1;
    EXPECT_EQ(trade_route_to_own_city(1, &from_own), 4);
    // Set to 1 because the route starts at the own city; the -1 it began with shows that the call
    // wrote it.
    EXPECT_EQ(from_own, 1);
    // The search is not a pure query: it frees the unfinished route 3, which has too few
    // waypoints, on its way to route 4.
    EXPECT_EQ(stub.in_use, 0);
    EXPECT_EQ(trade_route_to_own_city(3, &from_own), -1) << "no route joins the other city";
    EXPECT_EQ(trade_route_to_own_city(0, &from_own), -1) << "record 0 is no city";
    // Route 4 still joins the same two objects. Only the role changes, and the search notices it
    // without a new table build.
    empire_objects[1].role = EMPIRE_ROLE_TRADING;
    EXPECT_EQ(trade_route_to_own_city(1, &from_own), -1) << "no own city";
}

} // namespace
