// Placement: the refusal ladder with its warnings (and nothing changed by a refusal), successful
// placements with their charge and undo, the preview's cost, and the saturating cost arithmetic.
#include "construction_fixture.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/map_destinations.h"
#include "map/tile_setters.h"
#include "monument/sun_temple.h"
#include "records/building_types.h"
#include "records/resource_types.h"
#include "sim/building_lifecycle.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace
{

// A three-tile river across the north of the middle: rows 18..25 water between x 18 and 38.
void north_river()
{
    ConstructionTest::set_terrain(18, 18, 38, 25, TERRAIN_WATER | TERRAIN_OPEN_WATER);
}

struct RefusalCase {
    const char *name;
    int32_t type;
    std::function<void(ConstructionTest &)> setup;
    int32_t x0, y0, x1, y1;
    int32_t warning; // 0: refused silently
    bool marks_cleared;
};

} // namespace

class RefusalLadder : public ConstructionTest
{
};

// Each refusal shows its one warning (or none) and leaves the treasury, the buildings, the map (but for
// the preview marks the refusal clears) and the undo store as they were.
TEST_F(RefusalLadder, EachRefusalShowsItsWarningAndChangesNothing)
{
    const int32_t X = MID_X;
    const int32_t Y = MID_Y;
    auto nothing = [](ConstructionTest &) {};
    // clang-format off
    const RefusalCase cases[] = {
        {"treasury at the floor", 92, [](ConstructionTest &) { city_current().treasury = -5000; },
         X, Y, X, Y, 3, true},
        {"enemy near a road", 5, [](ConstructionTest &) { ConstructionTest::enemy_at(MID_X + 14, MID_Y + 12); },
         X - 2, Y, X + 2, Y, 50, false},
        {"enemy near a well", 92, [](ConstructionTest &) { ConstructionTest::enemy_at(MID_X - 12, MID_Y + 3); },
         X, Y, X, Y, 50, true},
        {"obelisk unfinished", BUILD_OBELISK3x3, [](ConstructionTest &) {
             Building &b = building_get(7);
             b.state = BUILDING_STATE_IN_USE;
             b.type = BUILD_OBELISK5x5;
             b.obelisk.progress = 50;
             g_city_records[CITY_PLAYER].monument_buildings[1] = 7; },
         X, Y, X, Y, 88, true},
        {"herd point on a road", 5, [](ConstructionTest &) { scenario_record.predator_points_x[0] = 27;
                                                             scenario_record.predator_points_y[0] = 28; },
         X - 2, Y, X + 2, Y, 61, true},
        {"herd point under plots", BUILD_HOUSE1, [](ConstructionTest &) { scenario_record.prey_points_x[2] = 29;
                                                                         scenario_record.prey_points_y[2] = 29; },
         X, Y, X + 2, Y + 2, 61, true},
        {"herd point at a building's drag start", 92,
         [](ConstructionTest &) { scenario_record.predator_points_x[3] = 28; scenario_record.predator_points_y[3] = 28; },
         X, Y, X, Y, 61, true},
        {"juggler venue without a junction", BUILD_JUGGLER, nothing, X, Y, X, Y, 77, true},
        {"musician venue without a junction", BUILD_MUSICIAN, nothing, X, Y, X, Y, 77, false},
        {"second festival square", BUILD_FESTIVAL, [](ConstructionTest &) { city_current().has_festival_square = 1; },
         X, Y, X, Y, 4, false},
        {"festival square without a junction", BUILD_FESTIVAL, nothing, X, Y, X, Y, 215, false},
        {"bridge on land", 82, nothing, X, Y, X, Y, 25, false},
        {"wharf on dry land", BUILD_FISHING_WHARF, nothing, X, Y, X, Y, 25, false},
        {"water lift on dry land", 7, nothing, X, Y, X, Y, 25, true},
        {"stone gatehouse site", BUILD_LARGE_STONE_GATEHOUSE,
         [](ConstructionTest &) { terrain_grid[map_grid_offset(MID_X + 1, MID_Y + 4)] |= TERRAIN_ROCK; },
         X, Y, X, Y, 2, true},
        {"shipyard on dry land", BUILD_SHIPYARD, nothing, X, Y, X, Y, 25, false},
        {"shipyard cut off from the river", BUILD_SHIPYARD, [](ConstructionTest &) { north_river(); },
         26, 25, 26, 25, 56, false},
        {"seventh warship wharf", BUILD_WARSHIP_WHARF,
         [](ConstructionTest &) { north_river(); scenario_record.river_entry_point = {28, 20};
                                  map_routing_update_water_all();
                                   for (int32_t k = 0; k < 6; k++) ConstructionTest::put(BUILD_WARSHIP_WHARF, 40, 10 + k);
                                  construction_warship_wharf_count = city_count_type_182(); },
         26, 25, 26, 25, 84, false},
        // The six were placed today and wait for the day's sweep to go live: they count from their placement.
        // Only wharves in use were once counted, so a paused city took any number of them.
        {"seventh warship wharf on the day of the six", BUILD_WARSHIP_WHARF,
         [](ConstructionTest &) { north_river(); scenario_record.river_entry_point = {28, 20};
                                  map_routing_update_water_all();
                                  for (int32_t k = 0; k < 6; k++) {
                                      const int32_t id = building_create(CITY_PLAYER, BUILD_WARSHIP_WHARF, 40, 10 + k, 1, 0);
                                      building_map_setup(CITY_PLAYER, BUILD_WARSHIP_WHARF, id, 40, 10 + k, 3, 1);
                                  } },
         26, 25, 26, 25, 84, false},
        {"ferry landing without a site", BUILD_FERRY, nothing, X, Y, X, Y, 68, false},
        {"ferry click taken by the pairing", BUILD_FERRY, [](ConstructionTest &) { ferry_click_taken = 1; },
         X, Y, X, Y, 0, false},
        {"eleventh dock before its site", BUILD_DOCK, [](ConstructionTest &) { building_count_by_type[BUILD_DOCK] = 10; },
         X, Y, X, Y, 206, false},
        {"trees under a well", 92, [](ConstructionTest &) { terrain_grid[at(28, 28)] = TERRAIN_TREES; },
         X, Y, X, Y, 2, true},
        {"library short of papyrus", BUILD_LIBRARY, [](ConstructionTest &) { city_current().goods_stock[23] = 499; },
         X, Y, X, Y, 79, true},
        {"obelisk short of granite", BUILD_OBELISK3x3, [](ConstructionTest &) { city_current().goods_stock[26] = 9999; },
         X, Y, X, Y, 85, true},
        {"large obelisk short of granite", BUILD_OBELISK5x5, nothing, X, Y, X, Y, 86, true},
        {"gold mine away from ore", BUILD_GOLD_MINE, [](ConstructionTest &) { need_tile_test = need_ore_rock; },
         X, Y, X, Y, 22, false},
        {"farm away from flood plain and meadow", BUILD_WHEAT_FARM,
         [](ConstructionTest &) { need_floodplain_or_meadow = 1; }, X, Y, X, Y, 20, false},
        {"quarry away from rock", BUILD_QUARRY, [](ConstructionTest &) { need_tile_test = need_any_rock; },
         X, Y, X, Y, 22, false},
        {"clay pit away from water", BUILD_CLAY_PIT, [](ConstructionTest &) { need_water = 1; }, X, Y, X, Y, 21, false},
        {"tower off the walls", 59, [](ConstructionTest &) { need_wall = 1; }, X, Y, X, Y, 49, false},
        {"roadblock off the road", BUILD_NO_ACCESS, [](ConstructionTest &) { need_road = 1; }, X, Y, X, Y, 66, false},
        {"roadblock on a bridge", BUILD_NO_ACCESS,
         [](ConstructionTest &) { need_road = 1; terrain_grid[at(28, 28)] = TERRAIN_ROAD | TERRAIN_WATER;
                                  bridge_grid[at(28, 28)] = 5; },
         X, Y, X, Y, 2, false},
        {"well without groundwater", 92, [](ConstructionTest &) { need_bit80 = 1; }, X, Y, X, Y, 76, false},
        {"fort's training ground blocked", 40, [](ConstructionTest &) { terrain_grid[at(32, 27)] = TERRAIN_TREES; },
         X, Y, X, Y, 2, false},
        {"seventh legion", 44, [](ConstructionTest &) { formation_legion_count = 6; }, X, Y, X, Y, 52, false},
        {"second sphinx", BUILD_SPHINX, [](ConstructionTest &) { ConstructionTest::put(BUILD_SPHINX, 40, 40); },
         20, 20, 20, 20, 4, false},
        {"sun temple site", BUILD_SUN_TEMPLE, [](ConstructionTest &t) { terrain_grid[t.at(X + 1, Y + 4)] |= TERRAIN_ROCK; },
         X, Y, X, Y, 2, false},
        {"sun temple already complete", BUILD_SUN_TEMPLE,
         [](ConstructionTest &) {
             // A finished temple elsewhere: every part at its last stage (off the map grid).
             for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++) {
                 Building &p = building_get(1000 + i);
                 p.state = BUILDING_STATE_IN_USE;
                 p.type = BUILD_SUN_TEMPLE;
                 p.sub_type = static_cast<int16_t>(i);
                 p.monument_site.main_flag = i == 0;
                 p.monument_site.stage = i == 0 ? SUN_TEMPLE_STAGE_COMPLETE : i == SUN_TEMPLE_PARTS - 1 ? 4 : 2;
             } },
         X, Y, X, Y, 91, false},
        {"sun temple short of sandstone", BUILD_SUN_TEMPLE, nothing, X, Y, X, Y, 90, false},
        {"mausoleum site", BUILD_MAUSOLEUM,
         [](ConstructionTest &t) { map_view_record.drag_start_grid_offset = t.at(X - 11, Y);
                                   terrain_grid[t.at(X + 10, Y + 7)] |= TERRAIN_ROCK; },
         X, Y, X, Y, 2, false},
        {"mausoleum short of sandstone", BUILD_MAUSOLEUM,
         [](ConstructionTest &t) { map_view_record.drag_start_grid_offset = t.at(X - 11, Y); },
         X, Y, X, Y, 190, false},
        {"second temple complex", 65, [](ConstructionTest &) { city_current().has_temple_complex = 1; },
         X, Y, X, Y, 4, true},
        {"temple complex site blocked", 66,
         [](ConstructionTest &) { terrain_grid[map_grid_offset(MID_X + 12, MID_Y + 4)] |= TERRAIN_TREES; },
         X, Y, X, Y, 2, true},
        {"temple complex over a herd point", 67, [](ConstructionTest &) { scenario_record.prey_points_x[1] = MID_X + 7;
                                                                         scenario_record.prey_points_y[1] = MID_Y + 1; },
         X, Y, X, Y, 61, true},
        {"add-on without a complex", BUILD_TEMP_UPGRADE1, nothing, X, Y, X, Y, 73, true},
        {"add-on over another building", BUILD_TEMP_UPGRADE1,
         [](ConstructionTest &) { city_current().has_temple_complex = 1; ConstructionTest::put(92, 28, 28); },
         X, Y, X, Y, 75, true},
        {"add-on before the complex is done", BUILD_TEMP_UPGRADE2,
         [](ConstructionTest &) { city_current().has_temple_complex = 1; ConstructionTest::put(65, 28, 28);
                                   city_current().temple_complex_state = 1; },
         X, Y, X, Y, 78, true},
        {"add-on already there", BUILD_TEMP_UPGRADE2,
         [](ConstructionTest &) { city_current().has_temple_complex = 1;
                                   const int32_t complex = ConstructionTest::put(65, 28, 28);
                                   g_buildings[complex].show_days[2] = 2; // the complex's add-on bits
                                   city_current().temple_complex_state = 2; },
         X, Y, X, Y, 74, true},
        {"second palace", BUILD_PALACE2, [](ConstructionTest &) { ConstructionTest::put(BUILD_PALACE1, 40, 40); },
         X, Y, X, Y, 4, true},
        // Regression: a palace placed today, not yet made live by the daily sweep, let a second one be placed.
        {"second palace on the first one's day", BUILD_PALACE2,
         [](ConstructionTest &) { g_buildings[ConstructionTest::put(BUILD_PALACE1, 40, 40)].state = BUILDING_STATE_CREATED; },
         X, Y, X, Y, 4, true},
        {"second mansion", 78, [](ConstructionTest &) { ConstructionTest::put(77, 40, 40); }, X, Y, X, Y, 4, true},
        {"second academy", BUILD_MILITARY_ACADEMY,
         [](ConstructionTest &) { ConstructionTest::put(BUILD_MILITARY_ACADEMY, 40, 40); }, X, Y, X, Y, 4, true},
        {"second barracks", BUILD_BARRACKS, [](ConstructionTest &) { building_count_by_type[BUILD_BARRACKS] = 1; },
         X, Y, X, Y, 4, true},
        {"type 86 without a palace", 86, nothing, X, Y, X, Y, 89, true},
        {"pyramid site", BUILD_PYRAMID, [](ConstructionTest &t) { terrain_grid[t.at(X, Y + 6)] |= TERRAIN_ROCK; }, X, Y, X, Y, 213, false},
    };
    // clang-format on
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setup(*this);
        construction_tile = ConstructionTile{at(c.x1, c.y1), c.x1, c.y1};
        construction_type = c.type;
        construction_undo_backup();
        bitfields_grid[at(20, 30)] |= 0x10; // a preview mark elsewhere on the map
        const int32_t treasury = city_current().treasury;
        const int32_t buildings = buildings_in_use();
        const Snapshot before = snapshot();
        construction_place(CITY_PLAYER, 0, c.x0, c.y0, c.x1, c.y1, c.type);
        std::vector<int32_t> expected;
        if (c.warning)
            expected.push_back(c.warning);
        EXPECT_EQ(warnings(), expected);
        EXPECT_EQ(city_current().treasury, treasury);
        EXPECT_EQ(charged(), 0) << "a refusal charges nothing";
        EXPECT_EQ(buildings_in_use(), buildings) << "a refusal creates no building";
        EXPECT_TRUE(snapshot() == before) << "a refusal leaves the map as it was";
        EXPECT_EQ((bitfields_grid[at(20, 30)] & 0x10) == 0, c.marks_cleared);
        EXPECT_EQ(undo_armed, 0);
        EXPECT_EQ(undo_count, 0);
    }
}

// A refused road with an enemy near gives the preview's tentative road back to the map: terrain, canal
// water and the pictures of the building-free tiles.
TEST_F(RefusalLadder, EnemyNearARoadTakesTheTentativeRoadAway)
{
    const std::vector<uint32_t> terrain(terrain_grid, terrain_grid + MAP_GRID_CELLS);
    const std::vector<int32_t> images(image_grid, image_grid + MAP_GRID_CELLS);
    begin_drag(5, 24, 28);
    construction_update_preview(24, 28, 32, 28, 5);
    ASSERT_NE(terrain_grid[at(28, 28)] & TERRAIN_ROAD, 0u) << "the preview lays the road tentatively";
    enemy_at(20, 40); // 12 tiles from the drag start in each direction
    construction_place(CITY_PLAYER, 0, 24, 28, 32, 28, 5);
    EXPECT_EQ(warnings(), std::vector<int32_t>{50});
    EXPECT_TRUE(std::equal(terrain.begin(), terrain.end(), terrain_grid));
    EXPECT_TRUE(std::equal(images.begin(), images.end(), image_grid));
    EXPECT_EQ(charged(), 0);
}

// The treasury rule and the dig's immunity to enemies, at their edges.
TEST_F(RefusalLadder, TreasuryFloorAndDigAgainstEnemies)
{
    city_current().treasury = -4999;
    construction_tile = ConstructionTile{at(MID_X, MID_Y), MID_X, MID_Y};
    construction_undo_backup();
    construction_place(CITY_PLAYER, 0, MID_X, MID_Y, MID_X, MID_Y, 92);
    EXPECT_EQ(charged(), 10 + 92) << "-4999 still builds";
    city_warning_layout_reset();
    city_current().treasury = START_TREASURY;

    terrain_grid[at(30, 30)] = TERRAIN_TREES;
    enemy_at(31, 30);
    construction_type = BUILD_DIG;
    construction_undo_backup();
    construction_place(CITY_PLAYER, 0, 30, 30, 30, 30, BUILD_DIG);
    EXPECT_TRUE(warnings().empty()) << "clearing land is never refused for enemies";
    EXPECT_EQ(terrain_grid[at(30, 30)] & TERRAIN_TREES, 0u);
    EXPECT_EQ(undo_armed, 0) << "a clearing arms its undo only when the sweep removes a building";
}

class Placement : public ConstructionTest
{
};

// A click builds at the cursor; the footprint extends behind the cursor by the view orientation; the
// charge is the model cost and the undo is armed with it.
TEST_F(Placement, FootprintAnchoredByOrientationChargedAndUndoable)
{
    struct Case {
        int32_t orientation;
        int32_t origin_x, origin_y;
    };
    const Case cases[] = {{0, 28, 28}, {2, 26, 28}, {4, 26, 26}, {6, 28, 26}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orientation);
        TearDown();
        SetUp();
        map_view_record.orientation = c.orientation;
        construction_tile = ConstructionTile{at(28, 28), 28, 28};
        construction_type = BUILD_LIBRARY; // 3 x 3
        debug_free_build = 1;
        construction_undo_backup();
        construction_place(CITY_PLAYER, c.orientation, 28, 28, 28, 28, BUILD_LIBRARY);
        const int32_t id = building_grid[at(c.origin_x, c.origin_y)];
        ASSERT_GT(id, 0);
        const Building &b = g_buildings[id];
        EXPECT_EQ(b.type, BUILD_LIBRARY);
        EXPECT_EQ(b.state, BUILDING_STATE_CREATED);
        EXPECT_EQ(b.x, c.origin_x);
        EXPECT_EQ(b.y, c.origin_y);
        EXPECT_EQ(building_grid[at(28, 28)], id) << "the cursor tile is covered";
        EXPECT_EQ(charged(), 10 + BUILD_LIBRARY);
        EXPECT_EQ(undo_armed, 1);
        EXPECT_EQ(undo_cost, 10 + BUILD_LIBRARY);
        EXPECT_EQ(undo_count, 1);
        EXPECT_EQ(undo_building_ids[0], id);
    }
}

// A palace placed at the cursor (4 x 4, the cursor its top corner) beside a street on any of its sides
// has road access, and placement says nothing of the road; a street a tile further off gives none, and
// placement warns at once.
TEST_F(Placement, APalaceBesideAStreetOnAnySideHasRoadAccess)
{
    constexpr int32_t X = 28, Y = 28, N = 4, NO_ROAD_ACCESS = 11, ROAD = 5;
    struct Case {
        const char *name;
        int32_t x0, y0, x1, y1; // the street
        bool access;
    };
    const Case cases[] = {
        {"above", X - 2, Y - 1, X + N + 1, Y - 1, true},
        {"right", X + N, Y - 2, X + N, Y + N + 1, true},
        {"below", X - 2, Y + N, X + N + 1, Y + N, true},
        {"left", X - 1, Y - 2, X - 1, Y + N + 1, true},
        {"a tile off above", X - 2, Y - 2, X + N + 1, Y - 2, false},
        {"a tile off left", X - 2, Y - 2, X - 2, Y + N + 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        player_construction_drag(ROAD, c.x0, c.y0, c.x1, c.y1);
        city_warning_layout_reset();
        player_construction_drag(BUILD_PALACE1, X, Y, X, Y);
        const int32_t id = building_grid[at(X, Y)];
        ASSERT_GT(id, 0);
        const Building &b = g_buildings[id];
        ASSERT_EQ(b.type, BUILD_PALACE1);
        EXPECT_EQ(b.size, N);
        EXPECT_EQ(building_grid[at(X + N - 1, Y + N - 1)], id);
        EXPECT_EQ(map_road_access_for_building(b.x, b.y, b.size), c.access);
        const std::vector<int32_t> shown = warnings();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), NO_ROAD_ACCESS), c.access ? 0 : 1);
    }
}

// A farm may stand wholly on flood plain, a house plot may not, and no footprint may mix the two.
TEST_F(Placement, FloodPlainFootprints)
{
    struct Case {
        const char *name;
        int32_t type;
        int32_t floodplain_columns; // columns 27.. of the 3 x 3 square at (27, 27) that are flood plain
        bool placed;
    };
    const Case cases[] = {
        {"farm on flood plain", BUILD_WHEAT_FARM, 3, true},
        {"farm half on flood plain", BUILD_WHEAT_FARM, 1, false},
        {"dentist on flood plain", 49, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int32_t dx = 0; dx < c.floodplain_columns; dx++)
            for (int32_t dy = 0; dy < 3; dy++)
                terrain_grid[at(27 + dx, 27 + dy)] = TERRAIN_FLOODPLAIN;
        need_floodplain_or_meadow = c.type == BUILD_WHEAT_FARM;
        construction_tile = ConstructionTile{at(27, 27), 27, 27};
        construction_undo_backup();
        construction_place(CITY_PLAYER, 0, 27, 27, 27, 27, c.type);
        bool placed = false;
        for (const Building &b : g_buildings)
            placed |= b.state != BUILDING_STATE_FREE && b.type == c.type;
        EXPECT_EQ(placed, c.placed);
        if (!c.placed) {
            EXPECT_EQ(warnings(), std::vector<int32_t>{2});
        }
    }
}

// The goods a monument or a library takes go back to storage when the building cannot be created; no
// undo is armed and nothing is charged. The barracks is counted only once it exists.
TEST_F(Placement, CreationFailureReturnsTheGoodsAndCountsNothing)
{
    struct Case {
        const char *name;
        int32_t type;
        int32_t resource;
        int32_t amount;
    };
    const Case cases[] = {{"library", BUILD_LIBRARY, RESOURCE_PAPYRUS, 500},
                          {"obelisk", BUILD_OBELISK3x3, RESOURCE_GRANITE, 10000},
                          {"barracks", BUILD_BARRACKS, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.resource) {
            yards_holding(c.resource, c.amount);
        }
        // Every other id is taken: the creation fails with warning 65.
        for (int32_t id = 1; id < MAX_BUILDINGS; id++)
            if (g_buildings[id].state != BUILDING_STATE_IN_USE)
                g_buildings[id].state = BUILDING_STATE_FREE_ONLY;
        construction_tile = ConstructionTile{at(MID_X, MID_Y), MID_X, MID_Y};
        construction_undo_backup();
        construction_place(CITY_PLAYER, 0, MID_X, MID_Y, MID_X, MID_Y, c.type);
        ASSERT_FALSE(warnings().empty());
        EXPECT_EQ(warnings().back(), 65);
        EXPECT_EQ(charged(), 0);
        EXPECT_EQ(undo_armed, 0);
        EXPECT_EQ(building_count_by_type[BUILD_BARRACKS], 0) << "no barracks was counted";
        if (c.resource) {
            EXPECT_EQ(yards_total(c.resource), c.amount) << "the goods taken went back to storage";
        }
        EXPECT_EQ(undo_goods_taken[c.resource], 0);
    }
    TearDown();
    SetUp();
    construction_tile = ConstructionTile{at(MID_X, MID_Y), MID_X, MID_Y};
    construction_undo_backup();
    construction_place(CITY_PLAYER, 0, MID_X, MID_Y, MID_X, MID_Y, BUILD_BARRACKS);
    EXPECT_EQ(building_count_by_type[BUILD_BARRACKS], 1) << "a placed barracks is counted at once";
}

// A monument's goods are recorded for undo and the undo gives them back through the storage yards.
TEST_F(Placement, MonumentGoodsAreRecordedForUndo)
{
    yards_holding(RESOURCE_GRANITE, 12000);
    construction_tile = ConstructionTile{at(MID_X, MID_Y), MID_X, MID_Y};
    construction_undo_backup();
    construction_place(CITY_PLAYER, 0, MID_X, MID_Y, MID_X, MID_Y, BUILD_OBELISK3x3);
    EXPECT_EQ(undo_goods_taken[RESOURCE_GRANITE], 10000);
    EXPECT_EQ(yards_total(RESOURCE_GRANITE), 2000);
    construction_undo_last();
    EXPECT_EQ(yards_total(RESOURCE_GRANITE), 12000) << "the undo put the granite back";
}

// Costs and refunds from a model file may be any 32-bit value: counts times costs and refund sums
// saturate instead of wrapping.
TEST_F(Placement, CostsSaturateInsteadOfOverflowing)
{
    g_building_models[6].cost = INT32_MAX;
    g_building_models[168].cost = INT32_MAX;
    g_building_models[5].cost = INT32_MAX;
    // Three mud-wall tiles turned to brick: three refunds of half the mud wall's cost.
    for (int32_t x = 26; x <= 28; x++)
        terrain_grid[at(x, 28)] = TERRAIN_WALL;
    construction_tile_locked = 0;
    drag_and_place(168, 26, 28, 28, 28);
    EXPECT_EQ(construction_tiles_placed, 3);
    EXPECT_EQ(construction_refunds, INT32_MAX) << "three refunds of 1073741823 saturate";
    EXPECT_EQ(charged(), 0) << "INT32_MAX x 3 saturates, less the saturated refunds";

    // A long road at the largest cost: the preview and the charge stay at the top of the range.
    drag_and_place(5, 22, 30, 34, 30);
    EXPECT_EQ(charged(), INT32_MAX);
    city_current().treasury = START_TREASURY;
    construction_update_preview(22, 31, 34, 31, 5);
    EXPECT_EQ(preview_cost, INT32_MAX);

    // The charge itself saturates the treasury and the expense line.
    city_current().treasury = -4999;
    drag_and_place(5, 22, 32, 34, 32);
    EXPECT_EQ(city_current().treasury, INT32_MIN);
    EXPECT_EQ(city_current().construction_this_year, INT32_MAX);
}

class Preview : public ConstructionTest
{
};

// The preview's cost: drag builders by their count, a failing need shows no cost, a fitting building
// its marks; a treasury at the floor shows nothing.
TEST_F(Preview, CostAndMarks)
{
    construction_in_progress = 1;
    begin_drag(5, 24, 28);
    construction_update_preview(24, 28, 30, 28, 5);
    EXPECT_EQ(preview_cost, 7 * (10 + 5));

    need_water = 1;
    construction_update_preview(MID_X, MID_Y, MID_X, MID_Y, BUILD_CLAY_PIT);
    EXPECT_EQ(preview_cost, 0) << "a failing need ends the preview without a cost";
    construction_needs_clear();

    // Off the tentative road: the dentist fits and marks its tile; on the road it marks nothing.
    preview_footprint_ok = 0;
    construction_update_preview(MID_X, MID_Y, MID_X, MID_Y, 49);
    EXPECT_EQ(preview_cost, 10 + 49);
    EXPECT_EQ(preview_footprint_ok, 0);
    construction_update_preview(MID_X, MID_Y + 3, MID_X, MID_Y + 3, 49);
    EXPECT_EQ(preview_footprint_ok, 1);
    EXPECT_NE(bitfields_grid[at(MID_X, MID_Y + 3)] & 0x10, 0) << "the footprint is marked";

    city_current().treasury = -5000;
    construction_update_preview(MID_X, MID_Y + 3, MID_X, MID_Y + 3, 49);
    EXPECT_EQ(preview_cost, 0);
    EXPECT_NE(bitfields_grid[at(MID_X, MID_Y + 3)] & 0x10, 0) << "at the floor the preview changes nothing";
}
