// Construction undo: the exact bytes of the changed tiles and records come back, and nothing else when
// the simulation changed other tiles in between; the lifetime and the rules that end the undo; the store.
#include "construction_fixture.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "sim/building_lifecycle.h"

#include <algorithm>
#include <functional>

namespace
{

constexpr int32_t ROAD = 5;

// What the simulation might do elsewhere between a placement and its undo, away from the action's tiles:
// a burnt house left rubble, two plots merged (a 2 x 2 footprint written over them). Returns the cells.
std::vector<int32_t> simulation_changes_elsewhere()
{
    std::vector<int32_t> cells;
    const int32_t rubble = map_grid_offset(38, 36);
    terrain_grid[rubble] = TERRAIN_RUBBLE;
    image_grid[rubble] = 531007;
    edge_grid[rubble] = 0x40;
    cells.push_back(rubble);
    for (int32_t d : {0, 1, MAP_GRID_SIZE, MAP_GRID_SIZE + 1}) {
        const int32_t o = map_grid_offset(16, 34) + d;
        terrain_grid[o] = TERRAIN_BUILDING;
        building_grid[o] = 77;
        bitfields_grid[o] = 1;
        image_grid[o] = 296000;
        cells.push_back(o);
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

} // namespace

class Undo : public ConstructionTest
{
};

// Undoing a drag restores every byte of the tiles it changed and hands the money back; tiles the
// simulation changed elsewhere in the meantime keep what the simulation put there.
TEST_F(Undo, DragUndoRestoresItsTilesAndNothingElse)
{
    struct Case {
        const char *name;
        int32_t type;
        std::function<void()> ground;
        int32_t x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"road with a bend", ROAD, [] {}, 24, 26, 30, 28},
        {"canal", 8, [] {}, 24, 26, 30, 26},
        {"mud wall", 6, [] {}, 24, 26, 30, 27},
        {"plaza", BUILD_PLAZA, [] { ConstructionTest::set_terrain(24, 26, 30, 26, TERRAIN_ROAD); }, 24, 26,
         30, 26},
        {"park", BUILD_SMALL_PARK, [] {}, 24, 26, 27, 28},
        {"clearing trees", BUILD_DIG, [] { ConstructionTest::set_terrain(24, 26, 28, 27, TERRAIN_TREES); },
         24, 26, 28, 27},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.ground();
        const Snapshot before = snapshot(true);
        drag_and_place(c.type, c.x0, c.y0, c.x1, c.y1);
        const Snapshot built = snapshot(true);
        ASSERT_FALSE(changed_cells(before, built).empty()) << "the drag changed the map";
        if (c.type == BUILD_DIG)
            construction_undo_arm(); // a clearing without buildings is armed by hand here
        ASSERT_EQ(undo_armed, 1);
        const int32_t treasury = city_current().treasury;
        const int32_t charged = undo_cost;
        const std::vector<int32_t> simulated = simulation_changes_elsewhere();
        construction_undo_last();
        const Snapshot after = snapshot(true);
        EXPECT_EQ(changed_cells(before, after), simulated) << "only the simulation's own changes remain";
        EXPECT_EQ(city_current().treasury, treasury + charged);
        EXPECT_EQ(undo_possible, 0);
        construction_undo_last();
        EXPECT_TRUE(snapshot(true) == after) << "a second undo does nothing";
    }
}

// When the simulation changes a tile the action changed (the flood over a new road), the undo ends: it
// would otherwise bring back the old tile over the flood. Recomputed reach bits do not count.
TEST_F(Undo, SimulationTouchingTheActionsTilesEndsTheUndo)
{
    drag_and_place(ROAD, 24, 26, 30, 26);
    ASSERT_EQ(undo_armed, 1);
    terrain_grid[at(26, 26)] |= TERRAIN_GROUNDWATER | TERRAIN_WATER_SUPPLY_REACH | TERRAIN_WELL_REACH;
    construction_undo_tick();
    EXPECT_EQ(undo_possible, 1) << "derived bits are no change of the simulation";
    terrain_grid[at(27, 26)] |= TERRAIN_WATER;
    construction_undo_tick();
    EXPECT_EQ(undo_possible, 0);
    const Snapshot flooded = snapshot(true);
    construction_undo_last();
    EXPECT_TRUE(snapshot(true) == flooded);
}

// A clearing comes back whole: the records byte for byte (less what the Part resets), their footprints
// and the cleared tiles; a tile the simulation changed elsewhere after the sweep stays.
TEST_F(Undo, ClearingUndoPutsTheBuildingsBack)
{
    const int32_t well = put(92, 27, 27);
    image_grid[at(27, 27)] = 292000;
    edge_grid[at(27, 27)] = 0x40;
    const int32_t dentist = put(49, 29, 27);
    image_grid[at(29, 27)] = 336000;
    edge_grid[at(29, 27)] = 0x40;
    g_buildings[dentist].fire_risk = 123;
    terrain_grid[at(28, 28)] = TERRAIN_TREES;
    const Snapshot before = snapshot(true);
    const Building well_before = g_buildings[well];
    const Building dentist_before = g_buildings[dentist];

    drag_and_place(BUILD_DIG, 26, 26, 30, 28);
    EXPECT_EQ(g_buildings[well].state, BUILDING_STATE_CLEARED);
    EXPECT_EQ(undo_armed, 0);
    building_sweep();
    EXPECT_EQ(g_buildings[well].state, BUILDING_STATE_FREE) << "the sweep took it off the map";
    EXPECT_EQ(building_grid[at(27, 27)], 0);
    EXPECT_EQ(undo_armed, 1) << "the sweep's deletion armed the undo";
    const std::vector<int32_t> simulated = simulation_changes_elsewhere();
    construction_undo_last();

    EXPECT_EQ(std::memcmp(&g_buildings[well], &well_before, sizeof(Building)), 0);
    EXPECT_EQ(std::memcmp(&g_buildings[dentist], &dentist_before, sizeof(Building)), 0);
    EXPECT_EQ(changed_cells(before, snapshot(true)), simulated);
}

// Clearing the buildings a city has one of takes their flags and records out of the city record, and the
// undo that puts them back writes them again, as it counts a warship wharf again.
TEST_F(Undo, ClearingUndoBringsBackTheOnePerCityRecords)
{
    const int32_t types[] = {BUILD_PALACE1,          BUILD_GOV_MANSION1, BUILD_DIST_CENTRE,
                             BUILD_MILITARY_ACADEMY, BUILD_BARRACKS,     BUILD_WARSHIP_WHARF};
    for (const int32_t type : types) {
        SCOPED_TRACE(type);
        TearDown();
        SetUp();
        const int32_t size = building_properties_get(type).size;
        const int32_t id = building_create(CITY_PLAYER, type, 24, 24, 1, 0);
        building_map_setup(CITY_PLAYER, type, id, 24, 24, size, 1);
        g_buildings[id].state = BUILDING_STATE_IN_USE;
        const CityRecord placed = city_current();
        const int32_t wharves = construction_warship_wharf_count;

        drag_and_place(BUILD_DIG, 24, 24, 24, 24);
        building_sweep();
        ASSERT_EQ(g_buildings[id].state, BUILDING_STATE_FREE);
        construction_undo_last();
        ASSERT_EQ(g_buildings[id].state, BUILDING_STATE_IN_USE);
        const CityRecord &c = city_current();
        EXPECT_EQ(c.has_palace, placed.has_palace);
        EXPECT_EQ(c.palace_offset, placed.palace_offset);
        EXPECT_EQ(c.palace_id, placed.palace_id);
        EXPECT_EQ(c.has_mansion, placed.has_mansion);
        EXPECT_EQ(c.has_dist_centre, placed.has_dist_centre);
        EXPECT_EQ(c.dist_centre_offset, placed.dist_centre_offset);
        EXPECT_EQ(c.has_military_academy, placed.has_military_academy);
        EXPECT_EQ(c.barracks_offset, placed.barracks_offset);
        EXPECT_EQ(c.barracks_id, placed.barracks_id);
        EXPECT_EQ(construction_warship_wharf_count, wharves);
    }
}

// Undoing a clearing turns every empty house of the city back into a plot, the ones it did not touch too;
// an inhabited house keeps its level.
TEST_F(Undo, ClearingUndoTurnsEveryEmptyHouseIntoAPlot)
{
    const int32_t well = put(92, 27, 27);
    const int32_t empty = put(BUILD_HOUSE3, 40, 40);
    const int32_t lived_in = put(BUILD_HOUSE5, 42, 40);
    for (int32_t id : {empty, lived_in})
        g_buildings[id].house_class = 1;
    g_buildings[lived_in].pop = 5;
    drag_and_place(BUILD_DIG, 26, 26, 28, 28);
    building_sweep();
    ASSERT_EQ(undo_armed, 1);
    ASSERT_EQ(g_buildings[well].state, BUILDING_STATE_FREE);
    construction_undo_last();
    EXPECT_EQ(g_buildings[well].state, BUILDING_STATE_IN_USE);
    EXPECT_EQ(g_buildings[empty].type, BUILD_HOUSE1) << "an empty house away from the clearing";
    EXPECT_EQ(g_buildings[lived_in].type, BUILD_HOUSE5);
}

// Regression: a water lift is remembered by its site test and again by the placement. The second call
// must not lower the count of held buildings to 0, which ended the undo at the next tick and let an undo
// pressed before that refund the lift while it stayed standing.
TEST_F(Undo, WaterLiftRememberedTwiceStaysUndoable)
{
    ConstructionTest::set_terrain(18, 18, 38, 25, TERRAIN_WATER | TERRAIN_OPEN_WATER);
    int32_t lx = -1, ly = -1;
    for (int32_t y = 16; y <= 27 && lx < 0; y++)
        for (int32_t x = 18; x <= 37 && lx < 0; x++)
            if (map_shore_fit_2x2(x, y, 0, 1) == 0) {
                lx = x;
                ly = y;
            }
    ASSERT_GE(lx, 0) << "a shore site for the lift";
    drag_and_place(7, lx, ly, lx, ly);
    ASSERT_EQ(undo_armed, 1);
    const int32_t lift = undo_building_ids[0];
    ASSERT_GT(lift, 0);
    EXPECT_EQ(g_buildings[lift].type, BUILD_WATERLIFT);
    EXPECT_EQ(undo_count, 1);
    EXPECT_EQ(construction_undo_remember(lift), 0) << "held already";
    EXPECT_EQ(undo_count, 1) << "the count stays the number held";
    construction_undo_tick();
    EXPECT_EQ(undo_possible, 1);
    const int32_t treasury = city_current().treasury;
    construction_undo_last();
    EXPECT_EQ(g_buildings[lift].state, BUILDING_STATE_REMOVE) << "the refunded lift goes";
    EXPECT_GT(city_current().treasury, treasury);
}

// Single buildings go back by their removal state; the charge comes back.
TEST_F(Undo, PlacedBuildingsAreRemovedBySweep)
{
    construction_tile = ConstructionTile{at(MID_X, MID_Y), MID_X, MID_Y};
    construction_type = 92;
    construction_undo_backup();
    construction_place(CITY_PLAYER, 0, MID_X, MID_Y, MID_X, MID_Y, 92);
    const int32_t id = building_grid[at(MID_X, MID_Y)];
    ASSERT_GT(id, 0);
    const int32_t treasury = city_current().treasury;
    construction_undo_last();
    EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_REMOVE);
    EXPECT_EQ(city_current().treasury, treasury + 10 + 92);
    EXPECT_EQ(city_current().construction_this_year, 0) << "the expense line goes back too";
    building_sweep();
    EXPECT_EQ(building_grid[at(MID_X, MID_Y)], 0);
}

// The per-tick rules: the lifetime, people in a new plot, a held building changed or removed.
TEST_F(Undo, TickRulesEndTheUndo)
{
    struct Case {
        const char *name;
        int32_t type;
        std::function<void(Building &)> change;
        int32_t ticks_until_end; // 0: still possible after 3 ticks
    };
    const Case cases[] = {
        {"untouched building", 92, [](Building &) {}, 0},
        {"people in a plot", BUILD_HOUSE1,
         [](Building &b) {
             b.house_class = 1;
             b.pop = 3;
         },
         1},
        {"one person in a plot", BUILD_HOUSE1,
         [](Building &b) {
             b.house_class = 1;
             b.pop = 1;
         },
         1},
        {"building burnt", 92, [](Building &b) { b.state = BUILDING_STATE_DESTROYED; }, 1},
        {"building waiting for the sweep", 92, [](Building &b) { b.state = BUILDING_STATE_REMOVE; }, 1},
        {"building cleared by the player", 92, [](Building &b) { b.state = BUILDING_STATE_CLEARED; }, 0},
        {"people in another kind of building", 92, [](Building &b) { b.pop = 3; }, 0},
        {"building freed", 92, [](Building &b) { b.state = BUILDING_STATE_FREE_ONLY; }, 1},
        {"building changed type", 92, [](Building &b) { b.type = BUILD_RUIN; }, 1},
        {"building moved", 92, [](Building &b) { b.grid_offset++; }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        drag_and_place(c.type, MID_X, MID_Y, MID_X, MID_Y);
        ASSERT_EQ(undo_armed, 1);
        c.change(g_buildings[undo_building_ids[0]]);
        int32_t ended_at = 0;
        for (int32_t tick = 1; tick <= 3 && !ended_at; tick++) {
            construction_undo_tick();
            if (!undo_possible)
                ended_at = tick;
        }
        EXPECT_EQ(ended_at, c.ticks_until_end);
    }
    // No building held: a building type's undo ends at the next tick, a drag's does not.
    for (const int32_t type : {92, ROAD}) {
        SCOPED_TRACE(type);
        TearDown();
        SetUp();
        drag_and_place(type, MID_X, MID_Y, MID_X + 2, MID_Y);
        ASSERT_EQ(undo_armed, 1);
        undo_count = 0;
        construction_undo_tick();
        EXPECT_EQ(undo_possible, type == ROAD ? 1 : 0);
    }
    // The lifetime: 500 ticks, then the store forgets its buildings. At the top speed, whose ticks come
    // eleven times as fast as at 90 %, it counts one for every eleven ticks: a road laid there was no
    // longer undoable a second later.
    for (const int32_t speed : {90, 10, 100}) {
        SCOPED_TRACE(speed);
        TearDown();
        SetUp();
        settings_record.game_speed = speed;
        drag_and_place(speed == 100 ? ROAD : 92, MID_X, MID_Y, MID_X + 2, MID_Y);
        const int32_t ticks = speed == 100 ? 500 * 11 : 500;
        for (int32_t tick = 0; tick < ticks; tick++)
            construction_undo_tick();
        EXPECT_EQ(undo_possible, 1);
        for (int32_t tick = 0; tick < (speed == 100 ? 11 : 1); tick++)
            construction_undo_tick();
        EXPECT_EQ(undo_possible, 0);
        EXPECT_EQ(undo_building_ids[0], 0);
    }
    settings_record.game_speed = 90;
}

// The backup refuses while a building waits for removal; a building cleared by the player only makes
// this action not undoable.
TEST_F(Undo, BackupRefusesWhileABuildingWaitsForRemoval)
{
    const int32_t id = put(92, 40, 40);
    g_buildings[id].state = BUILDING_STATE_REMOVE;
    EXPECT_EQ(construction_undo_backup(), 0);
    EXPECT_EQ(undo_possible, 0);
    g_buildings[id].state = BUILDING_STATE_CLEARED;
    EXPECT_EQ(construction_undo_backup(), 1);
    EXPECT_EQ(undo_possible, 0);
    g_buildings[id].state = BUILDING_STATE_IN_USE;
    EXPECT_EQ(construction_undo_backup(), 1);
    EXPECT_EQ(undo_possible, 1);
}

// The store holds 500 buildings; the 501st ends the undo. An id is held once; ids of 0 or below never.
TEST_F(Undo, StoreHoldsFiveHundredBuildingsOnce)
{
    construction_undo_backup();
    for (int32_t id = 1; id <= 500; id++)
        EXPECT_EQ(construction_undo_remember(id), 1);
    EXPECT_EQ(undo_count, 500);
    EXPECT_EQ(construction_undo_remember(7), 0) << "already held";
    EXPECT_EQ(undo_count, 500) << "the count stays the number held";
    EXPECT_EQ(construction_undo_remember(0), 0);
    EXPECT_EQ(construction_undo_remember(-3), 0);
    EXPECT_EQ(undo_possible, 1);
    EXPECT_EQ(construction_undo_remember(500 + 1), 0);
    EXPECT_EQ(undo_possible, 0) << "the 501st building ends the undo";

    // construction_undo_contains protects held ids only while the undo is armed and possible.
    construction_undo_backup();
    construction_undo_remember(12);
    EXPECT_FALSE(construction_undo_contains(12));
    construction_undo_arm();
    EXPECT_TRUE(construction_undo_contains(12));
    EXPECT_FALSE(construction_undo_contains(13));
}

// Goods go back as the citywide store allows; a shortfall is reported, never silently lost.
TEST_F(Undo, GoodsGoBackThroughTheCitywideStore)
{
    // One empty yard taking both: the first resource fills it, the second finds no room.
    yards_holding(26, 0);
    for (StorageRecord &record : storage_records)
        if (record.in_use) {
            record.mode[30] = STORAGE_ACCEPT;
            record.accept_limit[30] = STORAGE_YARD_CAPACITY;
        }
    construction_undo_backup();
    undo_goods_taken[26] = 10000;
    undo_goods_taken[30] = 500;
    undo_armed = 1;
    construction_undo_last();
    EXPECT_EQ(yards_total(26), STORAGE_YARD_CAPACITY);
    EXPECT_EQ(yards_total(30), 0);
}
