// Road-junction venues: the junction and fit tests, the stage layouts of the four builders, their
// pictures, and the removal that gives the road back.
#include "construction_fixture.h"
#include "map/building_footprint.h"
#include "map/map_directions.h"
#include "map/road_venue.h"
#include "records/building_types.h"
#include "scenario/event_effects.h"
#include "sim/building_lifecycle.h"
#include "sim/building_upkeep.h"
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

bool record_live(int32_t id)
{
    const uint8_t state = g_buildings[id].state;
    return state == BUILDING_STATE_IN_USE || state == BUILDING_STATE_CREATED;
}

// Every live record stands on its origin tile, and no tile names a record that is not live.
void expect_records_and_tiles_agree()
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (record_live(id)) {
            EXPECT_EQ(building_grid[map_grid_offset(b.x, b.y)], id)
                << "record " << id << " of type " << b.type << " has lost its tile " << b.x << "," << b.y;
        }
    }
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        if (building_grid[o] != 0) {
            EXPECT_TRUE(record_live(building_grid[o]))
                << "tile " << o << " names record " << building_grid[o] << ", which is not live";
        }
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

// However a venue goes, part by part, its records and the map stay in step. A venue's parts burn one after
// the other: when a stage part burnt before the main part (fire spreading onto it, an earthquake under it),
// the main part's square removal cleared the stage's fresh ruin off the map, leaving a live ruin without a
// tile. An earthquake's cracked tile kept naming the ruin it freed, so that a building later given that id
// was burnt or opened from the rock.
TEST_F(RoadVenue, EveryRuinOfABurntOrStruckVenueStandsOnItsTile)
{
    struct Kind {
        int32_t type;
        int32_t x, y;
    };
    const Kind kinds[] = {
        {BUILD_JUGGLER, 27, 27}, {BUILD_MUSICIAN, 27, 28}, {BUILD_DANCER, 27, 27}, {BUILD_FESTIVAL, 26, 26}};
    enum Strike { FIRE_IN_MAIN, FIRE_SPREADS, QUAKE, COLLAPSE, DESTROYED };
    const char *const strike_names[] = {"fire in the main part", "fire spreading onto", "earthquake under",
                                        "collapse", "destruction of"};
    // What a strike aims at: the main part alone, or a tile of each part and a paving tile.
    struct Shot {
        Strike strike;
        int32_t part; // index in the part chain, or -1 for a paving tile; unused for the main-only strikes
    };
    for (const Kind &k : kinds) {
        const int32_t s = road_venue_size(k.type);
        const auto inside = [&](int32_t x, int32_t y) {
            return x >= k.x && x < k.x + s && y >= k.y && y < k.y + s;
        };
        // The venue's parts, main part first, as a fresh placement chains them.
        const auto place = [&] {
            crossing();
            begin_drag(k.type, k.x, k.y);
            EXPECT_EQ(venue_at(k.type, k.x, k.y), 1);
            int32_t main = building_grid[at(28, 28)];
            std::vector<int32_t> parts;
            for (int32_t id = main; id > 0 && parts.size() < 8; id = g_buildings[id].next_part)
                parts.push_back(id);
            return parts;
        };
        TearDown();
        SetUp();
        const size_t part_count = place().size();
        std::vector<Shot> shots = {{FIRE_IN_MAIN, 0}, {COLLAPSE, 0}};
        for (Strike strike : {FIRE_SPREADS, QUAKE, DESTROYED})
            for (int32_t part = -1; part < static_cast<int32_t>(part_count); part++)
                shots.push_back({strike, part});

        for (const Shot &shot : shots) {
            SCOPED_TRACE(std::string(strike_names[shot.strike]) + " part " + std::to_string(shot.part) +
                         " of venue type " + std::to_string(k.type));
            TearDown();
            SetUp();
            const std::vector<int32_t> parts = place();
            ASSERT_EQ(parts.size(), part_count);
            // The tile struck: one of the part's own with a tile outside the square beside it, off the
            // roads, from which a fire can come; a paving tile for part -1.
            int32_t tx = -1, ty = -1, from_x = -1, from_y = -1, wind = -1;
            for (int32_t j = 0; j < s && wind < 0; j++)
                for (int32_t i = 0; i < s && wind < 0; i++) {
                    const int32_t x = k.x + i, y = k.y + j;
                    const int32_t on = building_grid[at(x, y)];
                    const bool paving = (terrain_grid[at(x, y)] & TERRAIN_ROAD) != 0;
                    if (shot.part < 0 ? !paving : paving || on != parts[static_cast<size_t>(shot.part)])
                        continue;
                    for (int32_t d = 0; d < 8 && wind < 0; d++) {
                        const DirectionStep step = route_direction_steps[static_cast<size_t>(d)];
                        const int32_t fx = x - step.dx, fy = y - step.dy;
                        if (!inside(fx, fy) && fx != 28 && fy != 28) {
                            tx = x, ty = y, from_x = fx, from_y = fy, wind = d;
                        }
                    }
                }
            ASSERT_GE(wind, 0) << "no tile to strike";
            const int32_t struck = building_grid[at(tx, ty)];
            ASSERT_GT(struck, 0);
            int32_t source = 0;
            if (shot.strike == FIRE_SPREADS) {
                source = building_create(CITY_PLAYER, BUILD_HOUSE1, from_x, from_y, 1, 0);
                ASSERT_GT(source, 0);
                map_building_tiles_add(source, from_x, from_y, 1, 1, picture(140, 0), TERRAIN_BUILDING);
            }
            building_sweep(); // the records go live
            const int32_t main = parts.front();
            // The stages' tiles: every tile of every part's footprint (the festival square's is the square).
            std::vector<std::pair<int32_t, int32_t>> stage_tiles;
            for (int32_t id : parts) {
                const Building &b = g_buildings[id];
                for (int32_t j = 0; j < b.size; j++)
                    for (int32_t i = 0; i < b.size; i++)
                        stage_tiles.emplace_back(b.x + i, b.y + j);
            }

            switch (shot.strike) {
            case FIRE_IN_MAIN:
                g_building_models[k.type].damage_risk = 0;
                g_building_models[k.type].fire_risk = FIRE_COLLAPSE_LIMIT;
                g_buildings[main].fire_risk = FIRE_COLLAPSE_LIMIT;
                building_fire_collapse_update();
                break;
            case FIRE_SPREADS: {
                // The burning ruin upwind of the struck tile tries its fire on it every eighth day.
                building_burn_to_ruins(source, 0);
                ruin_wind_direction = wind;
                const int16_t type_before = g_buildings[struck].type;
                for (int32_t n = 0; n < 400 && g_buildings[struck].type == type_before; n++) {
                    g_buildings[source].fire_timer = 7;
                    burning_ruins_update();
                }
                break;
            }
            case QUAKE:
                earthquake_crack_tile(tx, ty);
                break;
            case COLLAPSE:
                for (int32_t type : {BUILD_JUGGLER, BUILD_MUSICIAN, BUILD_DANCER, BUILD_FESTIVAL}) {
                    g_building_models[type].damage_risk = FIRE_COLLAPSE_LIMIT;
                    g_building_models[type].fire_risk = 0;
                }
                building_fire_collapse_update();
                break;
            case DESTROYED:
                building_destroy_at_tile(tx, ty, at(tx, ty));
                break;
            }
            for (int32_t id : parts) {
                EXPECT_FALSE(record_live(id) && g_buildings[id].type != BUILD_RUIN)
                    << "part " << id << " stands";
            }

            // Fire and the earthquake leave a ruin on every tile of the stages but the cracked one.
            if (shot.strike == FIRE_IN_MAIN || shot.strike == FIRE_SPREADS || shot.strike == QUAKE) {
                for (const auto &[x, y] : stage_tiles) {
                    if (shot.strike == QUAKE && x == tx && y == ty)
                        continue;
                    const int32_t on = building_grid[at(x, y)];
                    EXPECT_TRUE(on > 0 && g_buildings[on].type == BUILD_RUIN)
                        << "no ruin on " << x << "," << y;
                }
            }
            expect_records_and_tiles_agree();
            building_sweep();
            expect_records_and_tiles_agree();
        }
    }
}
