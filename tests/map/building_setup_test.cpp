// The per-type set-up of buildings on the map: pictures and footprints, the parts of multi-part types,
// the one-per-city records, the set-up after a load and the main part of a chain.
#include "construction_fixture.h"
#include "figure/figure_reset.h"
#include "map/building_setup.h"
#include "monument/monument_jobs.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/formation.h"
#include "sim/building_lifecycle.h"

namespace
{

int32_t create(int32_t type, int32_t x, int32_t y)
{
    return building_create(CITY_PLAYER, type, x, y, 1, 0);
}

} // namespace

class BuildingSetup : public ConstructionTest
{
};

// Plain pictures: the footprint of the type's size with the table's picture and terrain bits.
TEST_F(BuildingSetup, PlainPicturesAndFootprints)
{
    struct Case {
        int32_t type;
        int32_t size;
        int32_t group, offset;
        uint32_t bits;
    };
    const Case cases[] = {
        {BUILD_SENET_HOUSE, 4, 286, 0, TERRAIN_BUILDING},
        {BUILD_WELL, 1, 292, 0, TERRAIN_BUILDING},
        {BUILD_NATIVE_CHEIF, 2, 452, 2, TERRAIN_BUILDING},
        {BUILD_GRANITE_QUARRY, 2, 307, 0, TERRAIN_BUILDING},
        {BUILD_SHRINE_GOD2, 1, 342, 0, TERRAIN_BUILDING},
        {BUILD_THINGAMABOB, 1, 497, 0, TERRAIN_BUILDING | TERRAIN_ROAD},
        {BUILD_NO_ACCESS, 1, 367, 0, TERRAIN_BUILDING | TERRAIN_ROAD},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        const int32_t id = create(c.type, 27, 27);
        building_map_setup(CITY_PLAYER, c.type, id, 27, 27, c.size, 1);
        for (int32_t dy = 0; dy < c.size; dy++)
            for (int32_t dx = 0; dx < c.size; dx++) {
                const int32_t o = at(27 + dx, 27 + dy);
                EXPECT_EQ(building_grid[o], id);
                EXPECT_EQ(image_grid[o], picture(c.group, c.offset));
                EXPECT_EQ(terrain_grid[o], c.bits);
            }
        EXPECT_EQ(building_grid[at(27 + c.size, 27)], 0);
    }
    // A roadblock keeps the canal it was put on.
    terrain_grid[at(30, 30)] = TERRAIN_CANAL;
    const int32_t id = create(BUILD_NO_ACCESS, 30, 30);
    building_map_setup(CITY_PLAYER, BUILD_NO_ACCESS, id, 30, 30, 1, 1);
    EXPECT_EQ(terrain_grid[at(30, 30)], TERRAIN_BUILDING | TERRAIN_ROAD | TERRAIN_CANAL);
}

// A new storage yard creates its eight spaces right of and below its origin, chained and held for undo,
// in any view orientation; after a load the chain is followed.
TEST_F(BuildingSetup, StorageYardSpaces)
{
    map_view_record.orientation = 4;
    construction_undo_backup();
    const int32_t yard = create(BUILD_WAREHOUSE, 26, 26);
    building_map_setup(CITY_PLAYER, BUILD_WAREHOUSE, yard, 26, 26, 3, 1);
    EXPECT_EQ(building_grid[at(26, 26)], yard);
    EXPECT_EQ(image_grid[at(26, 26)], picture(351, 0));
    std::vector<int32_t> chain;
    for (int32_t id = g_buildings[yard].next_part; id > 0 && chain.size() < 10;
         id = g_buildings[id].next_part)
        chain.push_back(id);
    ASSERT_EQ(chain.size(), 8u);
    const int32_t expected_x[8] = {27, 28, 26, 27, 28, 26, 27, 28};
    const int32_t expected_y[8] = {26, 26, 27, 27, 27, 28, 28, 28};
    for (size_t k = 0; k < chain.size(); k++) {
        SCOPED_TRACE(k);
        const Building &space = g_buildings[chain[k]];
        EXPECT_EQ(space.type, BUILD_WAREHOUSE_SPACE);
        EXPECT_EQ(space.x, expected_x[k]);
        EXPECT_EQ(space.y, expected_y[k]);
        EXPECT_EQ(building_grid[at(expected_x[k], expected_y[k])], chain[k]);
        EXPECT_EQ(image_grid[at(expected_x[k], expected_y[k])], picture(352, 0));
    }
    EXPECT_EQ(undo_count, 8);
    // Set up again as after a load: the same grid content, no new buildings.
    const int32_t in_use = buildings_in_use();
    std::memset(building_grid, 0, sizeof(building_grid));
    building_map_setup(CITY_PLAYER, BUILD_WAREHOUSE, yard, 26, 26, 3, 0);
    EXPECT_EQ(buildings_in_use(), in_use);
    EXPECT_EQ(building_grid[at(28, 28)], chain[7]);
}

// A new fort gets its legion and its training ground two tiles up and three right, chained; a fort of
// type 57 after a load takes its kind from its subtype.
TEST_F(BuildingSetup, FortWithTrainingGround)
{
    formations_clear_all();
    formation_array[1].in_use = 1; // the fort's legion takes the first free record
    construction_undo_backup();
    const int32_t fort = create(BUILD_FORT, 24, 28);
    building_map_setup(CITY_PLAYER, 44, fort, 24, 28, 3, 1);
    const Building &f = g_buildings[fort];
    EXPECT_EQ(f.formation_id, 2);
    EXPECT_EQ(f.sub_type, 11);
    EXPECT_EQ(formation_get(2)->member_type, 11);
    EXPECT_EQ(formation_get(2)->fort_building, fort);
    const int32_t ground = f.next_part;
    ASSERT_GT(ground, 0);
    EXPECT_EQ(g_buildings[ground].type, BUILD_TRAINING_GROUND);
    EXPECT_EQ(g_buildings[ground].prev_part, fort);
    EXPECT_EQ(g_buildings[ground].formation_id, 2);
    for (int32_t dy = 0; dy < 4; dy++)
        for (int32_t dx = 0; dx < 4; dx++)
            EXPECT_EQ(building_grid[at(27 + dx, 27 + dy)], ground);
    EXPECT_EQ(image_grid[at(27, 27)], picture(335, 1));
    EXPECT_EQ(image_grid[at(24, 28)], picture(335, 0));
    EXPECT_EQ(undo_count, 1);
    EXPECT_EQ(undo_building_ids[0], ground) << "the training ground is held for undo";
    formation_array[4] = Formation{};
}

// One-per-city records are filled only when empty; the flags of the festival square follow its set-up.
TEST_F(BuildingSetup, OnePerCityRecordsAreFilledOnlyWhenEmpty)
{
    const int32_t barracks = create(BUILD_BARRACKS, 24, 24);
    building_map_setup(CITY_PLAYER, BUILD_BARRACKS, barracks, 24, 24, 3, 1);
    EXPECT_EQ(city_current().barracks_id, barracks);
    const int32_t second = create(BUILD_BARRACKS, 30, 30);
    building_map_setup(CITY_PLAYER, BUILD_BARRACKS, second, 30, 30, 3, 0);
    EXPECT_EQ(city_current().barracks_id, barracks) << "an existing record is not overwritten";

    const int32_t palace = create(BUILD_PALACE2, 20, 30);
    building_map_setup(CITY_PLAYER, BUILD_PALACE2, palace, 20, 30, 5, 1);
    EXPECT_EQ(city_current().palace_id, palace);
    EXPECT_EQ(image_grid[at(20, 30)], picture(308, 0));
}

// The city record keeps, for the buildings a city has one of, a flag and where the first one stands; the
// set-up writes them at placement and again after a load, and the building's removal clears them. The
// set-up once wrote only the barracks' and palace's ids, so a saved game held zeros for the rest, and a
// placed sphinx never reached its first stage: no job opened and no carpenter came.
TEST_F(BuildingSetup, OnePerCityFlagsAndRecordsFollowTheBuilding)
{
    struct Record {
        int32_t flag, x, y, offset, id;
    };
    struct Case {
        const char *name;
        int32_t type, size;
        Record (*read)(const CityRecord &c); // flag -1: the type has none; offset -1: no position record
    };
    const Case cases[] = {
        {"distribution centre", BUILD_DIST_CENTRE, 3,
         [](const CityRecord &c) {
             return Record{c.has_dist_centre, c.dist_centre_x, c.dist_centre_y, c.dist_centre_offset,
                           c.dist_centre_id};
         }},
        {"barracks", BUILD_BARRACKS, 3,
         [](const CityRecord &c) {
             return Record{-1, c.barracks_x, c.barracks_y, c.barracks_offset, c.barracks_id};
         }},
        {"palace", BUILD_PALACE3, 5,
         [](const CityRecord &c) {
             return Record{c.has_palace, c.palace_x, c.palace_y, c.palace_offset, c.palace_id};
         }},
        {"mansion", BUILD_GOV_MANSION2, 3,
         [](const CityRecord &c) {
             return Record{c.has_mansion, 0, 0, -1, 0};
         }},
        {"military academy", BUILD_MILITARY_ACADEMY, 4,
         [](const CityRecord &c) {
             return Record{c.has_military_academy, 0, 0, -1, 0};
         }},
        {"sphinx", BUILD_SPHINX, 6,
         [](const CityRecord &c) {
             return Record{c.has_sphinx, 0, 0, -1, 0};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t first = create(c.type, 20, 20);
        building_map_setup(CITY_PLAYER, c.type, first, 20, 20, c.size, 1);
        Record r = c.read(city_current());
        if (r.flag >= 0) {
            EXPECT_EQ(r.flag, 1) << "placed";
        }
        if (r.offset >= 0) {
            EXPECT_EQ(r.x, 20);
            EXPECT_EQ(r.y, 20);
            EXPECT_EQ(r.offset, at(20, 20));
            EXPECT_EQ(r.id, first);
        }
        if (c.type == BUILD_SPHINX) {
            EXPECT_TRUE(sphinx_job_open_for_type(FIG_CARPENTER)) << "the first stage's carpenter job is open";
        }

        // Another of the type set up after a load leaves a filled record as it is; a loaded game whose
        // record is empty (a file from before the record was kept) gets it filled.
        const int32_t other = create(c.type, 30, 34);
        g_buildings[other].state = BUILDING_STATE_IN_USE;
        building_map_setup(CITY_PLAYER, c.type, other, 30, 34, c.size, 0);
        EXPECT_EQ(c.read(city_current()).id, r.id) << "a filled record is not overwritten";

        if (c.type == BUILD_SPHINX)
            continue; // the sphinx's stage goes with the monument's own release
        // Removing the building the record names clears the record and the flag.
        building_delete(first);
        r = c.read(city_current());
        if (r.flag >= 0) {
            EXPECT_EQ(r.flag, 0) << "removed";
        }
        if (r.offset >= 0) {
            EXPECT_EQ(r.offset, 0);
            EXPECT_EQ(r.id, 0);
        }
        if (r.offset < 0)
            continue;
        building_map_setup(CITY_PLAYER, c.type, other, 30, 34, c.size, 0);
        r = c.read(city_current());
        EXPECT_EQ(r.offset, at(30, 34)) << "an empty record takes the next one set up";
        EXPECT_EQ(r.id, other);
    }
}

// The player clears the palace (or barracks, or distribution centre) and places another before the daily
// sweep takes the first away, as the placement allows: no other stands in use. Regression: the record
// stayed with the cleared one and went empty at its removal, so the city's forums sent no tax collector
// under the new palace (a load's set-up filled it again).
TEST_F(BuildingSetup, AOnePerCityRecordGoesToTheBuildingPlacedWhileTheFirstAwaitsRemoval)
{
    struct Case {
        const char *name;
        int32_t type, size;
        int32_t (*id)(const CityRecord &c);
    };
    const Case cases[] = {
        {"palace", BUILD_PALACE1, 4, [](const CityRecord &c) { return c.palace_id; }},
        {"barracks", BUILD_BARRACKS, 3, [](const CityRecord &c) { return c.barracks_id; }},
        {"distribution centre", BUILD_DIST_CENTRE, 3, [](const CityRecord &c) { return c.dist_centre_id; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t cleared = create(c.type, 20, 20);
        building_map_setup(CITY_PLAYER, c.type, cleared, 20, 20, c.size, 1);
        g_buildings[cleared].state = BUILDING_STATE_CLEARED;
        const int32_t next = create(c.type, 30, 34);
        building_map_setup(CITY_PLAYER, c.type, next, 30, 34, c.size, 1);
        EXPECT_EQ(c.id(city_current()), next);
        building_delete(cleared);
        EXPECT_EQ(c.id(city_current()), next) << "the cleared one's removal leaves it";
    }
    EXPECT_EQ(city_current().has_dist_centre, 1);
}

// Each warship wharf placed counts at once towards the six a city may have; its removal counts it off.
// A dock of the second type once did not count as a dock.
TEST_F(BuildingSetup, WarshipWharvesAreCountedFromTheirPlacement)
{
    const int32_t a = create(BUILD_WARSHIP_WHARF, 20, 20);
    building_map_setup(CITY_PLAYER, BUILD_WARSHIP_WHARF, a, 20, 20, 3, 1);
    const int32_t b = create(BUILD_WARSHIP_WHARF, 30, 20);
    building_map_setup(CITY_PLAYER, BUILD_WARSHIP_WHARF, b, 30, 20, 3, 1);
    EXPECT_EQ(construction_warship_wharf_count, 2);
    building_map_setup(CITY_PLAYER, BUILD_WARSHIP_WHARF, b, 30, 20, 3, 0);
    EXPECT_EQ(construction_warship_wharf_count, 2) << "the set-up after a load counts nothing";
    building_delete(a);
    EXPECT_EQ(construction_warship_wharf_count, 1);

    // Docks of both types count towards the city's ten docks from their placement.
    for (const int32_t type : {BUILD_DOCK, 192}) {
        const int32_t dock = create(type, 20, 30 + (type == BUILD_DOCK ? 0 : 6));
        building_map_setup(CITY_PLAYER, type, dock, 20, 30 + (type == BUILD_DOCK ? 0 : 6), 3, 1);
    }
    EXPECT_EQ(building_count_by_type[BUILD_DOCK], 2);
}

// Houses after a load: with people (or struck by disease) they keep their level and get their footprint
// back; empty ones go back to level-0 plots.
TEST_F(BuildingSetup, LoadedHousesKeepTheirLevelOnlyWithPeople)
{
    struct Case {
        int16_t pop;
        uint8_t disease;
        int32_t type_after;
    };
    const Case cases[] = {{5, 0, BUILD_HOUSE5}, {0, 1, BUILD_HOUSE5}, {0, 0, BUILD_HOUSE1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pop << " people, disease " << int(c.disease));
        TearDown();
        SetUp();
        const int32_t id = create(BUILD_HOUSE5, 28, 28);
        g_buildings[id].pop = c.pop;
        g_buildings[id].disease_struck = c.disease;
        building_map_setup(CITY_PLAYER, BUILD_HOUSE5, id, 28, 28, 1, 0);
        EXPECT_EQ(g_buildings[id].type, c.type_after);
        EXPECT_EQ(building_grid[at(28, 28)], c.type_after == BUILD_HOUSE5 ? id : 0);
    }
}

// Placing a pyramid ends the construction mode at once; ruins show rubble or their picture.
TEST_F(BuildingSetup, PyramidEndsConstructionAndRuinsShowRubble)
{
    construction_type = BUILD_PYRAMID;
    const int32_t pyramid = create(BUILD_PYRAMID, 28, 28);
    building_map_setup(CITY_PLAYER, BUILD_PYRAMID, pyramid, 28, 28, 2, 1);
    EXPECT_EQ(construction_type, 0);
    // The whole chain of parts stands, the main part's footprint on the map.
    EXPECT_EQ(g_buildings[pyramid].next_part, pyramid + 1);
    EXPECT_EQ(building_grid[at(29, 29)], pyramid);

    const int32_t ruin = create(BUILD_RUIN, 30, 30);
    building_map_setup(CITY_PLAYER, BUILD_RUIN, ruin, 30, 30, 1, 0);
    EXPECT_EQ(image_grid[at(30, 30)], picture(533, 9 * (random_grid[at(30, 30)] & 3)));
    g_buildings[ruin].house_class = 1;
    building_map_setup(CITY_PLAYER, BUILD_RUIN, ruin, 30, 30, 1, 0);
    EXPECT_EQ(image_grid[at(30, 30)], picture(532, 0)) << "the ruin of a lowest-level house";
    g_buildings[ruin].state = BUILDING_STATE_DESTROYED;
    building_map_setup(CITY_PLAYER, BUILD_RUIN, ruin, 30, 30, 1, 0);
    EXPECT_NE(terrain_grid[at(30, 30)] & TERRAIN_RUBBLE, 0u);
}

// The main part of a chain; a chain longer than 144 steps (a damaged file) gives 0. The set-up after a
// load cuts a figure list that loops back to its figure.
TEST_F(BuildingSetup, MainPartAndLoopingFigureLists)
{
    for (int32_t id = 1; id <= 200; id++)
        g_buildings[id].prev_part = static_cast<int16_t>(id - 1);
    EXPECT_EQ(building_main_part(5), 1);
    g_buildings[1].prev_part = 200; // a loop
    EXPECT_EQ(building_main_part(5), 0);
    for (int32_t id = 1; id <= 200; id++)
        g_buildings[id].prev_part = 0;

    figure_array[3].state = FIGURE_STATE_ALIVE;
    figure_array[4].state = FIGURE_STATE_ALIVE;
    figure_array[3].next_on_tile = 4;
    figure_array[4].next_on_tile = 3;
    building_map_setup_all();
    EXPECT_EQ(figure_array[4].next_on_tile, 0) << "the link back to figure 3 is cut";
    EXPECT_EQ(figure_array[3].next_on_tile, 4);
    figure_array[3] = Figure{};
    figure_array[4] = Figure{};
}

// Shore buildings take the side facing the water as their orientation byte and an oriented footprint.
TEST_F(BuildingSetup, ShoreBuildingsFaceTheWater)
{
    set_terrain(18, 18, 38, 25, TERRAIN_WATER | TERRAIN_OPEN_WATER);
    const int32_t wharf = create(BUILD_FISHING_WHARF, 26, 25);
    building_map_setup(CITY_PLAYER, BUILD_FISHING_WHARF, wharf, 26, 25, 2, 1);
    EXPECT_EQ(g_buildings[wharf].variant, 0);
    EXPECT_EQ(image_grid[at(26, 25)], picture(515, 0));
    EXPECT_NE(terrain_grid[at(26, 25)] & TERRAIN_WATER, 0u) << "the water tiles keep their water";
    EXPECT_EQ(building_grid[at(27, 26)], wharf);

    const int32_t dock = create(BUILD_DOCK, 30, 25);
    building_map_setup(CITY_PLAYER, BUILD_DOCK, dock, 30, 25, 3, 1);
    EXPECT_EQ(building_count_by_type[BUILD_DOCK], 1) << "a new dock is counted at once";
}
