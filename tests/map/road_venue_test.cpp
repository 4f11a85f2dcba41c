// Road-junction venues: the junction and fit tests, the stage layouts of the four builders, their
// pictures, and the removal that gives the road back.
#include "construction_fixture.h"
#include "map/building_footprint.h"
#include "map/road_venue.h"
#include "records/building_types.h"
#include "sim/building_lifecycle.h"
#include "sim/fire.h"

#include <cstring>
#include <string>

namespace
{

// A crossing of two roads through (28, 28): row 28 and column 28 from 20 to 36.
void crossing()
{
    for (int32_t k = 20; k <= 36; k++) {
        terrain_grid[map_grid_offset(k, 28)] = TERRAIN_ROAD;
        terrain_grid[map_grid_offset(28, k)] = TERRAIN_ROAD;
    }
}

// A T junction: row 28 from 20 to 36 and column 28 from 28 down to 36.
void t_junction()
{
    for (int32_t k = 20; k <= 36; k++)
        terrain_grid[map_grid_offset(k, 28)] = TERRAIN_ROAD;
    for (int32_t k = 28; k <= 36; k++)
        terrain_grid[map_grid_offset(28, k)] = TERRAIN_ROAD;
}

int32_t venue_at(int32_t type, int32_t x, int32_t y)
{
    construction_tile = ConstructionTile{map_grid_offset(x, y), x, y};
    switch (type) {
    case BUILD_JUGGLER:
        return road_venue_build_juggler(0, x, y, x, y);
    case BUILD_MUSICIAN:
        return road_venue_build_musician(0, x, y, x, y);
    case BUILD_DANCER:
        return road_venue_build_dancer(0, x, y, x, y);
    default:
        return road_venue_build_festival(0, x, y, x, y);
    }
}

} // namespace

class RoadVenue : public ConstructionTest
{
};

// Which squares fit which venue over which junction.
TEST_F(RoadVenue, FitNeedsAJunctionInTheRightPlace)
{
    struct Case {
        const char *name;
        std::function<void()> roads;
        int32_t type;
        int32_t x, y;
        bool fits;
    };
    const Case cases[] = {
        {"juggler over a crossing", crossing, BUILD_JUGGLER, 27, 27, true},
        {"juggler over a T", t_junction, BUILD_JUGGLER, 27, 28, true},
        {"juggler beside a straight road", t_junction, BUILD_JUGGLER, 23, 27, false},
        {"musician with the crossing mid-edge", crossing, BUILD_MUSICIAN, 27, 28, true},
        {"musician centred on a crossing", crossing, BUILD_MUSICIAN, 27, 27, false},
        {"dancer over a crossing", crossing, BUILD_DANCER, 27, 27, true},
        {"festival square centred", crossing, BUILD_FESTIVAL, 26, 26, true},
        {"festival square off centre", crossing, BUILD_FESTIVAL, 25, 26, false},
        {"juggler with trees in the square",
         [] {
             crossing();
             terrain_grid[map_grid_offset(27, 27)] = TERRAIN_TREES;
         },
         BUILD_JUGGLER, 27, 27, false},
        {"juggler over a building without terrain bits",
         [] {
             crossing();
             building_grid[map_grid_offset(27, 27)] = 5;
         },
         BUILD_JUGGLER, 27, 27, false},
        // A T junction takes the small squares only where its closed side lies on the square's edge, and
        // never the festival square, which needs a crossing.
        {"dancer with the T's closed side at the edge", t_junction, BUILD_DANCER, 27, 28, true},
        {"dancer with the T's closed side inside", t_junction, BUILD_DANCER, 27, 27, false},
        {"festival square centred on a T", t_junction, BUILD_FESTIVAL, 26, 26, false},
        {"dancer with the crossing in its last column",
         [] {
             for (int32_t k = 20; k <= 36; k++)
                 terrain_grid[map_grid_offset(k, 29)] = terrain_grid[map_grid_offset(30, k)] = TERRAIN_ROAD;
         },
         BUILD_DANCER, 27, 27, true},
        // An open side needs road all the way to the square's edge.
        {"musician with a side road reaching the edge",
         [] {
             for (int32_t k = 20; k <= 36; k++)
                 terrain_grid[map_grid_offset(27, k)] = TERRAIN_ROAD;
             terrain_grid[map_grid_offset(28, 28)] = terrain_grid[map_grid_offset(29, 28)] = TERRAIN_ROAD;
         },
         BUILD_MUSICIAN, 27, 27, true},
        {"musician with a side road one short of the edge",
         [] {
             for (int32_t k = 20; k <= 36; k++)
                 terrain_grid[map_grid_offset(27, k)] = TERRAIN_ROAD;
             terrain_grid[map_grid_offset(28, 28)] = TERRAIN_ROAD;
         },
         BUILD_MUSICIAN, 27, 27, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.roads();
        construction_tile = ConstructionTile{at(c.x, c.y), c.x, c.y};
        EXPECT_EQ(road_venue_fits(c.type), c.fits);
    }
}

// A dancer venue needs a free 2 x 2 block besides the junction: roads that leave none refuse it.
TEST_F(RoadVenue, DancerNeedsAFreeTwoByTwoBlock)
{
    crossing();
    for (int32_t k = 27; k <= 30; k++)
        terrain_grid[at(k, 30)] = terrain_grid[at(30, k)] = TERRAIN_ROAD;
    for (int32_t k = 27; k <= 30; k++)
        terrain_grid[at(k, 27)] = terrain_grid[at(27, k)] = TERRAIN_ROAD;
    construction_tile = ConstructionTile{at(27, 27), 27, 27};
    EXPECT_TRUE(road_venue_fits(BUILD_DANCER)) << "the junction itself is fine";
    EXPECT_EQ(road_venue_build_dancer(1, 27, 27, 27, 27), 0) << "but no 2 x 2 stage fits";
}

// The builders: the stage buildings with their chain, the venue data on the main part, paving on the
// road tiles (routing kept as road) and garden elsewhere.
TEST_F(RoadVenue, BuildersLayTheirStagesAndPictures)
{
    struct Case {
        int32_t type;
        int32_t x, y;
        std::vector<int32_t> chain_types;
    };
    const Case cases[] = {
        {BUILD_JUGGLER, 27, 27, {BUILD_JUGGLER}},
        {BUILD_MUSICIAN, 27, 28, {BUILD_MUSICIAN, BUILD_MUSICIAN, BUILD_JUGGLER}},
        {BUILD_DANCER, 27, 27, {BUILD_DANCER, BUILD_JUGGLER, BUILD_MUSICIAN, BUILD_MUSICIAN}},
        {BUILD_FESTIVAL, 26, 26, {BUILD_FESTIVAL}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        crossing();
        begin_drag(c.type, c.x, c.y);
        ASSERT_EQ(venue_at(c.type, c.x, c.y), 1);
        EXPECT_EQ(construction_tiles_placed, 1);
        // The main part is the first building created; follow its chain.
        int32_t main = 0;
        for (int32_t id = 1; id < MAX_BUILDINGS && !main; id++)
            if (g_buildings[id].state == BUILDING_STATE_CREATED)
                main = id;
        ASSERT_GT(main, 0);
        std::vector<int32_t> chain;
        for (int32_t id = main; id > 0 && chain.size() < 8; id = g_buildings[id].next_part) {
            chain.push_back(g_buildings[id].type);
            // Every part holds the square's origin too (they once held none).
            EXPECT_EQ(g_buildings[id].venue_links[VENUE_LINK_ORIGIN], at(c.x, c.y))
                << "part " << chain.size();
        }
        EXPECT_EQ(chain, c.chain_types);
        EXPECT_EQ(g_buildings[main].venue_links[VENUE_LINK_ORIGIN], at(c.x, c.y));
        EXPECT_EQ(g_buildings[main].venue_links[VENUE_LINK_SET], 1);
        EXPECT_EQ(undo_count, static_cast<int32_t>(c.chain_types.size()));
        const int32_t s = road_venue_size(c.type);
        const int32_t paving = c.type == BUILD_JUGGLER    ? 381
                               : c.type == BUILD_MUSICIAN ? 327
                               : c.type == BUILD_DANCER   ? 319
                                                          : 318;
        for (int32_t j = 0; j < s; j++) {
            for (int32_t i = 0; i < s; i++) {
                const int32_t o = at(c.x + i, c.y + j);
                EXPECT_NE(building_grid[o], 0);
                EXPECT_NE(terrain_grid[o] & TERRAIN_BUILDING, 0u);
                if (terrain_grid[o] & TERRAIN_ROAD) {
                    EXPECT_EQ(image_grid[o], picture(paving, j * s + i));
                    EXPECT_EQ(land_routing_grid[o], 0) << "walkers keep using the paving as road";
                } else if (image_grid[o] / 1000 == 328) {
                    EXPECT_NE(terrain_grid[o] & TERRAIN_PARK, 0u) << "garden";
                }
            }
        }
    }
}

// Removal gives the road back and leaves plain ground elsewhere; a destroyed venue leaves rubble on the
// former garden.
TEST_F(RoadVenue, RemovalGivesTheRoadBack)
{
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        TearDown();
        SetUp();
        crossing();
        begin_drag(BUILD_MUSICIAN, 27, 28);
        ASSERT_EQ(venue_at(BUILD_MUSICIAN, 27, 28), 1);
        // The two-tile stage stands on the first free column: (27, 29) and (27, 30).
        int32_t main = building_grid[at(27, 29)];
        ASSERT_GT(main, 0);
        EXPECT_EQ(building_grid[at(27, 30)], g_buildings[main].next_part);
        while (g_buildings[main].prev_part > 0)
            main = g_buildings[main].prev_part;
        road_venue_rubble = destroyed ? 1 : 0;
        road_venue_remove(main);
        EXPECT_EQ(road_venue_rubble, 0) << "the flag lasts one removal";
        for (int32_t j = 0; j < 3; j++)
            for (int32_t i = 0; i < 3; i++) {
                const int32_t o = at(27 + i, 28 + j);
                EXPECT_EQ(building_grid[o], 0);
                const bool road = 27 + i == 28 || 28 + j == 28;
                EXPECT_EQ((terrain_grid[o] & TERRAIN_ROAD) != 0, road);
                EXPECT_EQ(terrain_grid[o] & (TERRAIN_PARK | TERRAIN_BUILDING), 0u);
                if (!road) {
                    EXPECT_EQ((terrain_grid[o] & TERRAIN_RUBBLE) != 0, destroyed);
                }
                EXPECT_EQ(rubble_type_grid[o], BUILD_MUSICIAN);
            }
    }
}

// A second festival square is refused while the first one's position is set.
TEST_F(RoadVenue, OneFestivalSquare)
{
    crossing();
    begin_drag(BUILD_FESTIVAL, 26, 26);
    ASSERT_EQ(venue_at(BUILD_FESTIVAL, 26, 26), 1);
    EXPECT_EQ(city_current().festival_square_x, 26);
    EXPECT_EQ(city_current().has_festival_square, 1);
    EXPECT_EQ(road_venue_build_festival(1, 26, 26, 26, 26), 0);
    // Removing it clears the city's flag.
    int32_t main = 0;
    for (int32_t o = at(26, 26); o <= at(30, 30) && !main; o++)
        main = building_grid[o];
    ASSERT_GT(main, 0);
    while (g_buildings[main].prev_part > 0)
        main = g_buildings[main].prev_part;
    road_venue_remove(main);
    EXPECT_EQ(city_current().has_festival_square, 0);
}

// A venue that collapses or is destroyed takes its whole square off the map: the road comes back, the
// rest is rubble, and no tile keeps the venue's id or building bit. Once the sweep has freed the records,
// a new building that takes the venue's id is not reached from the old square (a collapsed booth's square
// once opened the shrine built elsewhere with its id).
TEST_F(RoadVenue, ACollapsedOrDestroyedVenueLeavesNoSquareBehind)
{
    struct Kind {
        int32_t type;
        int32_t x, y;
    };
    const Kind kinds[] = {
        {BUILD_JUGGLER, 27, 27}, {BUILD_MUSICIAN, 27, 28}, {BUILD_DANCER, 27, 27}, {BUILD_FESTIVAL, 26, 26}};
    for (bool collapse : {true, false}) {
        for (const Kind &k : kinds) {
            SCOPED_TRACE(std::string(collapse ? "collapsed " : "destroyed ") + std::to_string(k.type));
            TearDown();
            SetUp();
            crossing();
            begin_drag(k.type, k.x, k.y);
            ASSERT_EQ(venue_at(k.type, k.x, k.y), 1);
            building_sweep(); // the venue's records go live
            const int32_t s = road_venue_size(k.type);
            const int32_t main = building_grid[at(k.x + (k.type == BUILD_FESTIVAL ? 0 : 1), k.y + 1)];
            ASSERT_GT(main, 0);
            ASSERT_EQ(g_buildings[main].prev_part, 0) << "a paving tile names the main part";
            std::vector<int32_t> parts;
            for (int32_t id = main; id > 0 && parts.size() < 8; id = g_buildings[id].next_part)
                parts.push_back(id);

            if (collapse) {
                for (int32_t type : {BUILD_JUGGLER, BUILD_MUSICIAN, BUILD_DANCER, BUILD_FESTIVAL}) {
                    g_building_models[type].damage_risk = FIRE_COLLAPSE_LIMIT;
                    g_building_models[type].fire_risk = 0;
                }
                building_fire_collapse_update();
            } else {
                building_destroy_at_tile(k.x, k.y + 1, at(k.x, k.y + 1));
            }
            for (int32_t id : parts)
                EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_DESTROYED) << "part " << id;
            for (int32_t j = 0; j < s; j++)
                for (int32_t i = 0; i < s; i++) {
                    const int32_t o = at(k.x + i, k.y + j);
                    const bool road = k.x + i == 28 || k.y + j == 28;
                    SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
                    EXPECT_EQ(building_grid[o], 0);
                    EXPECT_EQ(terrain_grid[o] & (TERRAIN_BUILDING | TERRAIN_PARK), 0u);
                    EXPECT_EQ((terrain_grid[o] & TERRAIN_ROAD) != 0, road);
                    EXPECT_EQ((terrain_grid[o] & TERRAIN_RUBBLE) != 0, !road);
                }

            building_sweep();
            std::memset(undo_building_ids, 0, sizeof(undo_building_ids));
            const int32_t shrine = building_create(CITY_PLAYER, BUILD_SHRINE_GOD0, 20, 40, 1, main);
            ASSERT_EQ(shrine, main) << "the id is free again";
            const int32_t size = g_buildings[shrine].size;
            map_building_tiles_add(shrine, 20, 40, size, size, picture(140, 0), TERRAIN_BUILDING);
            for (int32_t j = 0; j < s; j++)
                for (int32_t i = 0; i < s; i++)
                    EXPECT_NE(building_grid[at(k.x + i, k.y + j)], shrine) << i << "," << j;
        }
    }
}
