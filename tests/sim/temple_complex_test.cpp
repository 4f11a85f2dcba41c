// Tests of the temple complex and the stone gatehouse on the construction map: layouts by facing and
// view, the site tests, placement through construction with the parts, precinct and add-ons written to
// the map, their removal, the gatehouse's pieces, its tower pictures and its burning.
#include "records/building_types.h"
#include "records/god_types.h"
#include "sim/building_lifecycle.h"
#include "sim/gatehouse.h"
#include "sim/temple_complex.h"
#include "tests/map/construction_fixture.h"

#include <set>
#include <utility>
#include <vector>

namespace
{

using Tile = std::pair<int32_t, int32_t>;

// Checks layout functions against tables of coordinates, groups and shifts, then places or creates
// buildings on the construction map and reads the result back from the grids and building records.
// One fixture serves both buildings, the gatehouse tests using it under an alias. The grids, the
// scenario record, the view record and the construction variables are global state, so map tests
// that loop over cases run TearDown and SetUp again before each one. Rotation, view and gods have
// to be set before the call under test, because the pictures are worked out from them at that
// moment.
class TempleComplex : public ConstructionTest
{
  protected:
    // Places the complex of the type with its main part at (x, y) as a click of the player does.
    static void place(int32_t type, int32_t x, int32_t y)
    {
        // Rotation 0 is forced here, so the tests that use this helper can count on parts running
        // towards larger x: main part at x, the next at x + 3, the last at x + 6.
        construction_rotation = 0;
        construction_tile = ConstructionTile{at(x, y), x, y};
        construction_type = type;
        // The undo backup is taken before the placement, so that construction_undo_contains can be
        // asked afterwards about the parts it added.
        construction_undo_backup();
        // Start and end are the same tile, which makes this a click and not a drag.
        construction_place(CITY_PLAYER, 0, x, y, x, y, type);
    }
    // Follows next_part from the given building and returns the ids in order, the main part first.
    static std::vector<int32_t> chain(int32_t main)
    {
        std::vector<int32_t> ids;
        // An id of 0 ends the chain. The cap of 5 stops a chain that loops back on itself, and
        // still lets a chain that is too long show up as a size other than 3.
        for (int32_t id = main; id > 0 && ids.size() < 5; id = g_buildings[id].next_part)
            ids.push_back(id);
        return ids;
    }
};

// Builds two sets of tiles independently, one from the part origins and one from the precinct
// cells that have no picture, and requires them to be equal. That rules out a gap between the
// parts and the precinct as well as an overlap, in each of the four facings.
TEST_F(TempleComplex, ThePartsFillExactlyThePrecinctsEmptyBlockInEveryFacing)
{
    // By facing: part 1's origin relative to the main part, and precinct cell (0, 0).
    struct Case {
        int32_t f;
        Tile part1;
        Tile cell00;
    };
    const Case cases[] = {
        {0, {3, 0}, {0, -2}}, {2, {0, -3}, {4, 2}}, {4, {-3, 0}, {2, 4}}, {6, {0, 3}, {-2, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.f);
        // The origin (100, 100) is arbitrary; subtracting it again leaves the offsets that the
        // table lists.
        const TempleTile p1 = temple_complex_part_origin(100, 100, c.f, 1);
        EXPECT_EQ(Tile(p1.x - 100, p1.y - 100), c.part1);
        const TempleTile a = temple_complex_precinct_tile(100, 100, c.f, 0, 0);
        EXPECT_EQ(Tile(a.x - 100, a.y - 100), c.cell00);

        std::set<Tile> parts, empty, all;
        // Three parts of 3 x 3 tiles give 27 tiles. In facing 0 they cover x 0 to 8 and y 0 to 2
        // from the main part; in facing 2 part 1 lies at y - 3, so they cover x 0 to 2 and y -6 to
        // 2.
        for (int32_t part = 0; part < 3; part++) {
            const TempleTile o = temple_complex_part_origin(100, 100, c.f, part);
            for (int32_t dy = 0; dy < 3; dy++)
                for (int32_t dx = 0; dx < 3; dx++)
                    parts.insert({o.x + dx, o.y + dy});
        }
        for (int32_t r = 0; r < TEMPLE_PRECINCT_ROWS; r++)
            for (int32_t col = 0; col < TEMPLE_PRECINCT_COLUMNS; col++) {
                const TempleTile t = temple_complex_precinct_tile(100, 100, c.f, col, r);
                all.insert({t.x, t.y});
                // Picture 0 marks a cell that the precinct leaves to a part. In facing 0 cell (0,
                // 0) is at y - 2, so the empty cells are columns 0 to 8 of rows 2 to 4.
                if (temple_complex_precinct_image(col, r, c.f, 0) == 0)
                    empty.insert({t.x, t.y});
            }
        // The precinct has 13 columns and 7 rows. Two cells mapped to one tile would merge in the
        // set and bring the size below 91.
        EXPECT_EQ(all.size(), 91u) << "every cell on its own tile";
        EXPECT_EQ(empty, parts);
    }
}

// The table follows the sum of facing and view, mod 8. Part 0 is drawn from 583 when the sum is 2
// or 4 and from 581 when it is 0 or 6; the shift is 3 when the sum is 2 or 6. Facing 4 in view 6
// gives 10, so 2: group 583 with shift 3.
TEST_F(TempleComplex, PartPicturesSwapTheOuterGroupsAndShiftWhenFacingAcrossTheView)
{
    struct Case {
        int32_t f;
        int32_t view;
        int32_t part0_group;
        int32_t shift;
    };
    const Case cases[] = {
        {0, 0, 581, 0}, {0, 2, 583, 3}, {0, 4, 583, 0}, {0, 6, 581, 3}, {2, 0, 583, 3}, {2, 4, 581, 3},
        {2, 6, 581, 0}, {4, 2, 581, 3}, {4, 6, 583, 3}, {6, 0, 581, 3}, {6, 4, 583, 3}, {6, 6, 583, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.f * 10 + c.view);
        // The two outer parts share 581 and 583 between them, so part 2 has whichever group part 0
        // does not; the middle part stays on 582.
        const int32_t part2_group = c.part0_group == 581 ? 583 : 581;
        EXPECT_EQ(temple_complex_part_group(c.f, c.view, 0), c.part0_group);
        EXPECT_EQ(temple_complex_part_group(c.f, c.view, 1), 582);
        EXPECT_EQ(temple_complex_part_group(c.f, c.view, 2), part2_group);
        EXPECT_EQ(temple_complex_part_image(c.f, c.view, 0, 0),
                  sprite_group_first_image(c.part0_group) + c.shift);
        EXPECT_EQ(temple_complex_part_image(c.f, c.view, 1, 0), sprite_group_first_image(582) + c.shift);
        // Add-on 1 replaces the part drawn from 583, add-on 2 the middle one, both replace both.
        const int32_t addon = sprite_group_first_image(587);
        // Add-on pictures turn by one step where the plain parts turn by three, so a shift of 3
        // becomes a step of 1.
        const int32_t step = c.shift ? 1 : 0;
        // The part drawn from 583 is at either end of the chain, 0 or 2. That makes 2 - right_part
        // the opposite end, which keeps its 581 picture whatever add-ons there are.
        const int32_t right_part = c.part0_group == 583 ? 0 : 2;
        // The value is a bit mask: 1 is add-on 1, 2 is add-on 2, 3 is both. For facing 2 in view 0
        // with mask 1, part 0 shows the fourth picture of 587 (2 + 1 past the first), while the
        // middle part keeps 582 shifted by 3.
        for (int32_t addons = 0; addons <= 3; addons++) {
            SCOPED_TRACE(addons);
            EXPECT_EQ(temple_complex_part_image(c.f, c.view, right_part, addons),
                      (addons & 1) ? addon + 2 + step : sprite_group_first_image(583) + c.shift);
            EXPECT_EQ(temple_complex_part_image(c.f, c.view, 1, addons),
                      (addons & 2) ? addon + step : sprite_group_first_image(582) + c.shift);
            EXPECT_EQ(temple_complex_part_image(c.f, c.view, 2 - right_part, addons),
                      sprite_group_first_image(581) + c.shift);
        }
    }
}

// The allowed pairs are 0 and 3 in view 0, 0 and 1 in view 2, 1 and 2 in view 4, 2 and 3 in view
// 6. Without the key an allowed rotation stays and another falls back to the view's default: 0, 0,
// 1 and 2 for views 0, 2, 4 and 6. With the key the result is the other one of the pair.
TEST(TempleComplexLayout, TheRKeyTurnsBetweenTheTwoRotationsEachViewAllows)
{
    struct Case {
        int32_t view;
        int32_t rotation;
        bool pressed;
        int32_t after;
    };
    const Case cases[] = {
        {0, 0, false, 0}, {0, 3, false, 3}, {0, 1, false, 0}, {0, 6, false, 0}, {0, 0, true, 3},
        {0, 3, true, 0},  {2, 1, false, 1}, {2, 3, false, 0}, {2, 1, true, 0},  {2, 0, true, 1},
        {4, 0, false, 1}, {4, 2, true, 1},  {4, 1, true, 2},  {6, 0, false, 2}, {6, 6, false, 2},
        {6, 3, true, 2},  {6, 2, true, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view * 100 + c.rotation * 10 + c.pressed);
        const int32_t r = temple_complex_rotation_for_view(c.rotation, c.view, c.pressed);
        EXPECT_EQ(r, c.after);
        // The remainder of a negative number is negative in C++, hence the second step: rotation 0
        // in view 2 gives -2, then 6 after adding 8.
        const int32_t f = ((2 * r - c.view) % 8 + 8) % 8;
        EXPECT_TRUE(f == 0 || f == 6) << "the complex faces one of two map directions";
    }
}

// The check answers 1 for a free site, -1 for a blocked tile and -2 for a herd point. The first
// obstacle in scan order decides, so the rock in row 1 hides the herd point in row 5 and the
// answer is -1.
TEST_F(TempleComplex, TheSiteTestScansThePrecinctRowByRow)
{
    struct Case {
        const char *name;
        // A plain function pointer, so the set-up lambdas cannot capture anything and work on
        // global state only.
        void (*setup)();
        int32_t result;
    };
    const Case cases[] = {
        {"free", [] {}, 1},
        {"meadow, groundwater and reach are fine",
         [] {
             terrain_grid[at(MID_X + 2, MID_Y)] |= TERRAIN_MEADOW | TERRAIN_GROUNDWATER;
             terrain_grid[at(MID_X + 12, MID_Y - 2)] |= TERRAIN_WELL_REACH | TERRAIN_WATER_SUPPLY_REACH;
         },
         1},
        {"a tree under a part", [] { terrain_grid[at(MID_X + 7, MID_Y + 1)] |= TERRAIN_TREES; }, -1},
        {"a road in a corner", [] { terrain_grid[at(MID_X + 12, MID_Y + 4)] |= TERRAIN_ROAD; }, -1},
        {"another building", [] { ConstructionTest::put(92, MID_X, MID_Y - 2); }, -1},
        {"a herd point",
         [] {
             scenario_record.predator_points_x[2] = MID_X + 10;
             scenario_record.predator_points_y[2] = MID_Y + 3;
         },
         -2},
        {"a herd point after a blocked row",
         [] {
             terrain_grid[at(MID_X + 5, MID_Y - 1)] |= TERRAIN_ROCK;
             scenario_record.predator_points_x[2] = MID_X + 10;
             scenario_record.predator_points_y[2] = MID_Y + 3;
         },
         -1},
        {"past the map's edge", [] { construction_rotation = 2; }, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once before the body and runs TearDown once after it, so
        // this order keeps the two paired while each case starts from a new set-up.
        TearDown();
        SetUp();
        c.setup();
        // The edge case is recognised by its name and is the only one tested at x 50. The string
        // has to stay the same as the one in the table, or that case would be tested at MID_X.
        const int32_t x = c.result == -1 && std::string(c.name) == "past the map's edge" ? 50 : MID_X;
        EXPECT_EQ(temple_complex_area_check(x, MID_Y), c.result);
    }
}

TEST_F(TempleComplex, PlacingWritesThreeChainedPartsAndThePrecinctThenRemovalClearsIt)
{
    // Taken before the placement, because the terrain is compared with it after the removal at the
    // end.
    const Snapshot before = snapshot();
    place(BUILD_TEMP_BAST_LARGE, MID_X, MID_Y);
    EXPECT_TRUE(warnings().empty());
    const CityRecord &c = city_current();
    const int32_t main = building_grid[at(MID_X, MID_Y)];
    ASSERT_GT(main, 0);
    EXPECT_EQ(c.has_temple_complex, 1);
    EXPECT_EQ(temple_complex_stage(CITY_PLAYER), 2);
    EXPECT_EQ(c.temple_complex_id, main);
    EXPECT_EQ(c.temple_complex_bast_flag, 10);
    const std::vector<int32_t> parts = chain(main);
    ASSERT_EQ(parts.size(), 3u);
    for (int32_t k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const Building &b = g_buildings[parts[k]];
        EXPECT_EQ(b.type, BUILD_TEMP_BAST_LARGE);
        EXPECT_EQ(b.sub_type, k);
        EXPECT_EQ(b.variant, 0);
        EXPECT_EQ(b.prev_part, k == 0 ? 0 : parts[k - 1]);
        // The tile at (3k + 2, 2) is the far corner of part k, so together with the origin it
        // shows how far the part reaches: x 2, 5 and 8.
        EXPECT_EQ(building_grid[at(MID_X + 3 * k + 2, MID_Y + 2)], parts[k]) << "a 3 x 3 footprint";
        // In facing 0 and view 0 the parts use groups 581, 582 and 583 in chain order, without a
        // shift.
        EXPECT_EQ(image_grid[b.grid_offset], picture(581 + k, 0));
        // For k 0 the condition holds by itself; it is the two further parts that have to be in
        // the undo list.
        EXPECT_TRUE(construction_undo_contains(parts[k]) || k == 0);
    }
    // Precinct cells belong to the main part and show their picture; the wall's first row turns with the
    // view, the corner tile of the side garden does not.
    EXPECT_EQ(building_grid[at(MID_X, MID_Y - 2)], main);
    // In facing 0 the cell (col, row) lies at (x + col, y - 2 + row). The four tiles checked here
    // are therefore cells (0, 0), (0, 6), (10, 1) and (12, 6), the last being the corner opposite
    // the first.
    EXPECT_EQ(image_grid[at(MID_X, MID_Y - 2)], picture(585, 0));
    EXPECT_EQ(image_grid[at(MID_X, MID_Y + 4)], picture(585, 2));
    EXPECT_EQ(image_grid[at(MID_X + 10, MID_Y - 1)], picture(586, 5));
    EXPECT_EQ(image_grid[at(MID_X + 12, MID_Y + 4)], picture(584, 3));
    EXPECT_EQ(edge_grid[at(MID_X + 12, MID_Y + 4)], 0x40);
    EXPECT_TRUE(terrain_grid[at(MID_X + 12, MID_Y + 4)] & TERRAIN_BUILDING);

    // The sweep's removal of the main part: the precinct goes back to plain ground.
    temple_complex_clear_surroundings(main);
    for (int32_t r = 0; r < TEMPLE_PRECINCT_ROWS; r++)
        for (int32_t col = 0; col < TEMPLE_PRECINCT_COLUMNS; col++) {
            const TempleTile t = temple_complex_precinct_tile(MID_X, MID_Y, 0, col, r);
            const int32_t o = at(t.x, t.y);
            // The 27 cells under the parts are skipped; the other 64 have to be cleared.
            if (temple_complex_precinct_image(col, r, 0, 0) == 0)
                continue;
            SCOPED_TRACE(col * 100 + r);
            EXPECT_EQ(building_grid[o], 0);
            EXPECT_EQ(terrain_grid[o], before.terrain[o]);
            // Dividing by the spacing drops the picture's place within its group and leaves the
            // group number. Groups 584 to 586 are those the precinct was drawn from.
            const int32_t group = image_grid[o] / TERRAIN_GROUP_SPACING;
            EXPECT_TRUE(group < 584 || group > 586) << "plain ground, group " << group;
            // The ground is plain again, but the rubble grid still records which building type
            // stood there.
            EXPECT_EQ(rubble_type_grid[o], BUILD_TEMP_BAST_LARGE);
        }
}

// The add-ons a complex has are kept as a bit mask in the main part's show_days[2], whichever part
// was clicked: 2 after the first add-on, 3 after both.
TEST_F(TempleComplex, BothAddOnsGoOnTheRightPartsAndMarkTheMainPart)
{
    place(BUILD_TEMP_RA_LARGE, MID_X, MID_Y);
    const int32_t main = building_grid[at(MID_X, MID_Y)];
    ASSERT_GT(main, 0);
    EXPECT_EQ(city_current().temple_complex_bast_flag, 0);
    EXPECT_FALSE(temple_complex_has_addon(main, 1));
    // An add-on is placed on any tile of the complex.
    place(BUILD_TEMP_UPGRADE2, MID_X + 4, MID_Y + 1);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(g_buildings[main].show_days[2], 2);
    EXPECT_TRUE(temple_complex_has_addon(main, 2));
    EXPECT_FALSE(temple_complex_has_addon(main, 1));
    // The same question asked through the city and the god: it holds for the god of this complex
    // and not for another.
    EXPECT_TRUE(city_temple_complex_has_addon(GOD_RA, 2));
    EXPECT_FALSE(city_temple_complex_has_addon(GOD_OSIRIS, 2));
    EXPECT_EQ(image_grid[at(MID_X + 3, MID_Y)], picture(587, 0));
    EXPECT_EQ(image_grid[at(MID_X + 6, MID_Y)], picture(583, 0));

    // The click lands on part 0, yet the picture changes on part 2 at x + 6, the one drawn from
    // 583 in this view. The add-on's type picks the part, not the tile clicked.
    place(BUILD_TEMP_UPGRADE1, MID_X + 1, MID_Y + 1);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(g_buildings[main].show_days[2], 3);
    EXPECT_TRUE(temple_complex_has_addon(main, 1));
    EXPECT_TRUE(temple_complex_has_addon(main, 2));
    EXPECT_EQ(image_grid[at(MID_X + 6, MID_Y)], picture(587, 2));
    EXPECT_EQ(image_grid[at(MID_X, MID_Y)], picture(581, 0));

    place(BUILD_TEMP_UPGRADE1, MID_X + 1, MID_Y + 1);
    EXPECT_EQ(warnings(), std::vector<int32_t>{74}) << "an add-on goes on once";
}

TEST_F(TempleComplex, PrecinctCellsOutsideThePlayableDiamondAreLeftAlone)
{
    // Near the top corner of the diamond part of the precinct falls outside it.
    const int32_t x = 21, y = 6;
    int32_t outside = 0;
    for (int32_t col = 0; col < TEMPLE_PRECINCT_COLUMNS; col++) {
        const TempleTile t = temple_complex_precinct_tile(x, y, 0, col, 0);
        outside += (terrain_grid[at(t.x, t.y)] & TERRAIN_OFFMAP) ? 1 : 0;
    }
    // Without a tile off the map the loop below would pass without testing what it is meant to
    // test.
    ASSERT_GT(outside, 0) << "the fixture puts some of row 0 off the map";
    const Snapshot before = snapshot();
    // The building is created and built directly, not through place(), since the site test turns
    // down a precinct that runs past the map's edge.
    const int32_t main = building_create(CITY_PLAYER, BUILD_TEMP_PTAH_LARGE, x, y, 1, 0);
    ASSERT_GT(main, 0);
    temple_complex_build(main, x, y, CITY_PLAYER, BUILD_TEMP_PTAH_LARGE, 1);
    for (int32_t col = 0; col < TEMPLE_PRECINCT_COLUMNS; col++) {
        const TempleTile t = temple_complex_precinct_tile(x, y, 0, col, 0);
        const int32_t o = at(t.x, t.y);
        SCOPED_TRACE(col);
        if (terrain_grid[o] & TERRAIN_OFFMAP) {
            EXPECT_EQ(building_grid[o], before.building[o]);
            EXPECT_EQ(image_grid[o], before.image[o]);
            EXPECT_EQ(terrain_grid[o], before.terrain[o]);
        } else {
            // Row 0 holds no part, so a tile of it on the map belongs to the main part.
            EXPECT_EQ(building_grid[o], main);
        }
    }
    // Called with the second part's id, the function returns 0.
    EXPECT_EQ(
        temple_complex_build(g_buildings[main].next_part, x + 3, y, CITY_PLAYER, BUILD_TEMP_PTAH_LARGE, 0), 0)
        << "only the main part builds";
}

// ---- the stone gatehouse ---------------------------------------------------------------------------------

using Gatehouse = TempleComplex;

// Pieces 0 and 3 are the 2 x 2 towers, pieces 1 and 2 the single road tiles between them. Rotation
// 0 gives a block 2 wide and 5 high, rotation 1 one 5 wide and 2 high.
TEST(GatehouseLayout, PiecesLieAcrossOrAlongTheRoadByRotation)
{
    const Tile r0[GATEHOUSE_PIECES] = {{10, 20}, {10, 22}, {11, 22}, {10, 23}};
    const Tile r1[GATEHOUSE_PIECES] = {{10, 20}, {12, 20}, {12, 21}, {13, 20}};
    for (int32_t k = 0; k < GATEHOUSE_PIECES; k++) {
        SCOPED_TRACE(k);
        const GatehouseTile a = gatehouse_piece_origin(gatehouse_parts[k], 10, 20, 0);
        const GatehouseTile b = gatehouse_piece_origin(gatehouse_parts[k], 10, 20, 1);
        EXPECT_EQ(Tile(a.x, a.y), r0[k]);
        EXPECT_EQ(Tile(b.x, b.y), r1[k]);
    }
    // Every draw order holds each piece once.
    for (int32_t e = 0; e < 8; e++) {
        const int32_t *order = gatehouse_draw_order(e);
        // A set drops duplicates, so four entries that leave a set of four are four different
        // pieces.
        EXPECT_EQ(std::set<int32_t>(order, order + GATEHOUSE_PIECES).size(), 4u) << e;
    }
}

// The draw order of the pieces by e = (rotation + view orientation) mod 8, and the tower group by god.
TEST(GatehouseLayout, DrawOrdersAndTowerGroups)
{
    // clang-format off
    const int32_t orders[8][GATEHOUSE_PIECES] = {
        {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 2, 1, 3}, {3, 1, 2, 0},
        {3, 2, 1, 0}, {3, 2, 1, 0}, {3, 1, 2, 0}, {0, 2, 1, 3},
    };
    // clang-format on
    for (int32_t e = 0; e < 8; e++) {
        SCOPED_TRACE(e);
        // In the expected orders the towers come first and last with the two road tiles between
        // them. Tower 0 leads for e 0, 1, 2 and 7, tower 3 for e 3 to 6.
        const int32_t *order = gatehouse_draw_order(e);
        EXPECT_EQ(std::vector<int32_t>(order, order + GATEHOUSE_PIECES),
                  std::vector<int32_t>(orders[e], orders[e] + GATEHOUSE_PIECES));
    }
    const int32_t groups[GOD_COUNT] = {486, 482, 485, 483, 484};
    for (int32_t god = 0; god < GOD_COUNT; god++) {
        SCOPED_TRACE(god);
        // Cleared on each pass, so that the god of the pass before is no longer a patron and only
        // one is set.
        std::memset(&scenario_record, 0, sizeof scenario_record);
        scenario_record.gods_known[god] = GOD_STATUS_PATRON;
        EXPECT_EQ(gatehouse_tower_group(), groups[god]);
    }
    std::memset(&scenario_record, 0, sizeof scenario_record);
    EXPECT_EQ(gatehouse_tower_group(), 486) << "no god: god 0's emblem";
}

// Each piece's picture is its group's first, plus 1 when e is 0, 3, 4 or 7.
TEST_F(Gatehouse, PicturesShiftByTheRotationAndTheView)
{
    for (int32_t r = 0; r < 2; r++) {
        for (int32_t view = 0; view < 8; view += 2) {
            SCOPED_TRACE(testing::Message() << "rotation " << r << ", view " << view);
            TearDown();
            SetUp();
            const int32_t id = building_create(CITY_PLAYER, BUILD_LARGE_STONE_GATEHOUSE, MID_X, MID_Y, 1, 0);
            ASSERT_GT(id, 0);
            g_buildings[id].state = BUILDING_STATE_IN_USE;
            // The variant holds the rotation. It and the view are set before gatehouse_map_setup,
            // which writes the pictures from them.
            g_buildings[id].variant = static_cast<uint8_t>(r);
            map_view_record.orientation = view;
            gatehouse_map_setup(id);
            // Rotation 1 in view 2 gives e 3 and shift 1; rotation 1 in view 4 gives e 5 and shift
            // 0.
            const int32_t e = (r + view) % 8;
            const int32_t shift = e == 0 || e == 3 || e == 4 || e == 7 ? 1 : 0;
            // Piece 1 is the one checked. Its tile moves with the rotation: y + 2 for rotation 0,
            // x + 2 for rotation 1.
            const GatehouseTile road = gatehouse_piece_origin(gatehouse_parts[1], MID_X, MID_Y, r);
            EXPECT_EQ(image_grid[at(road.x, road.y)], picture(488, shift));
            map_view_record.orientation = 0;
        }
    }
}

// A road is accepted on the crossing but not under a tower, rubble is refused even on the
// crossing, and meadow does not block.
TEST_F(Gatehouse, ARoadThroughTheCrossingIsFineAnythingElseBlocks)
{
    struct Case {
        const char *name;
        Tile tile;
        uint32_t terrain;
        bool ok;
    };
    // Rotation 1 from (MID_X, MID_Y): towers at x 0..1 and 3..4, the road crossing at x 2, y 0..1.
    const Case cases[] = {
        {"plain land", {0, 0}, 0, true},
        {"road through the crossing", {2, 1}, TERRAIN_ROAD, true},
        {"road under a tower", {1, 1}, TERRAIN_ROAD, false},
        {"meadow under a tower", {0, 1}, TERRAIN_MEADOW, true},
        {"rubble under the crossing", {2, 0}, TERRAIN_RUBBLE, false},
        {"tree under the far tower", {4, 1}, TERRAIN_TREES, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        terrain_grid[at(MID_X + c.tile.first, MID_Y + c.tile.second)] |= c.terrain;
        EXPECT_EQ(gatehouse_placement_check(MID_X, MID_Y, 1), c.ok);
    }
    EXPECT_FALSE(gatehouse_placement_check(1, MID_Y, 1)) << "too close to the map's edge";
}

TEST_F(Gatehouse, PlacedPiecesCarryOneIdTheRoadAndThePatronsTowers)
{
    // The road runs through x + 2, the crossing column in rotation 1, and goes on past the
    // gatehouse on both sides.
    set_terrain(MID_X + 2, MID_Y - 3, MID_X + 2, MID_Y + 5, TERRAIN_ROAD);
    // A local god and a patron are both set, to show that the patron's towers win.
    scenario_record.gods_known[GOD_SETH] = GOD_STATUS_LOCAL;
    scenario_record.gods_known[GOD_PTAH] = GOD_STATUS_PATRON;
    construction_rotation = 1;
    construction_tile = ConstructionTile{at(MID_X, MID_Y), MID_X, MID_Y};
    construction_type = BUILD_LARGE_STONE_GATEHOUSE;
    construction_undo_backup();
    construction_place(CITY_PLAYER, 0, MID_X, MID_Y, MID_X, MID_Y, BUILD_LARGE_STONE_GATEHOUSE);
    EXPECT_TRUE(warnings().empty());
    const int32_t id = building_grid[at(MID_X, MID_Y)];
    ASSERT_GT(id, 0);
    EXPECT_EQ(g_buildings[id].variant, 1);
    for (int32_t dy = 0; dy < 2; dy++)
        for (int32_t dx = 0; dx < 5; dx++) {
            SCOPED_TRACE(dx * 10 + dy);
            const uint32_t t = terrain_grid[at(MID_X + dx, MID_Y + dy)];
            EXPECT_EQ(building_grid[at(MID_X + dx, MID_Y + dy)], id);
            EXPECT_TRUE(t & TERRAIN_WALL_BUILDING);
            // The road bit has to survive on the two crossing tiles and must not appear under the
            // towers.
            EXPECT_EQ((t & TERRAIN_ROAD) != 0, dx == 2);
        }
    // View 0, rotation 1: e = 1, no offset; the patron god's tower group.
    EXPECT_EQ(image_grid[at(MID_X, MID_Y)], picture(485, 0));
    EXPECT_EQ(image_grid[at(MID_X + 2, MID_Y)], picture(488, 0));
    EXPECT_EQ(image_grid[at(MID_X + 2, MID_Y + 1)], picture(487, 0));
    // Without a patron the first local god's emblem shows at the next set-up.
    scenario_record.gods_known[GOD_PTAH] = GOD_STATUS_ABSENT;
    // Pictures are written at set-up, so a change of gods or view shows on the map after this
    // call.
    gatehouse_map_setup(id);
    EXPECT_EQ(image_grid[at(MID_X + 3, MID_Y)], picture(483, 0));
    scenario_record.gods_known[GOD_SETH] = GOD_STATUS_ABSENT;
    map_view_record.orientation = 2;
    gatehouse_map_setup(id);
    // Rotation 1 plus view 2 gives e 3, one of the values that shift the picture by 1.
    EXPECT_EQ(image_grid[at(MID_X, MID_Y)], picture(486, 1)) << "god 0's towers, offset in view 2";
}

// Runs the same gatehouse through both ends. Burning turns each of its 10 tiles into a burning
// ruin with a record of its own, while rubble clears the building grid and leaves only the terrain
// bit.
TEST_F(Gatehouse, BurningLeavesARuinOnEveryTileAndRubbleLeavesNoRecord)
{
    for (bool burn : {true, false}) {
        SCOPED_TRACE(burn);
        TearDown();
        SetUp();
        const int32_t id = building_create(CITY_PLAYER, BUILD_LARGE_STONE_GATEHOUSE, MID_X, MID_Y, 1, 0);
        ASSERT_GT(id, 0);
        g_buildings[id].state = BUILDING_STATE_IN_USE;
        // Rotation 0, so the loops below cover 2 tiles in x and 5 in y.
        g_buildings[id].variant = 0;
        gatehouse_map_setup(id);
        if (burn)
            building_burn_to_ruins(id, 1);
        else
            gatehouse_to_rubble(id);
        std::set<int32_t> ruins;
        for (int32_t dy = 0; dy < 5; dy++)
            for (int32_t dx = 0; dx < 2; dx++) {
                const int32_t o = at(MID_X + dx, MID_Y + dy);
                if (!burn) {
                    EXPECT_EQ(building_grid[o], 0);
                    EXPECT_TRUE(terrain_grid[o] & TERRAIN_RUBBLE);
                    // A rubble tile has building id 0, so there is no ruin record to look at.
                    continue;
                }
                const Building &r = g_buildings[building_grid[o]];
                EXPECT_EQ(r.type, BUILD_RUIN);
                EXPECT_EQ(r.size, 1);
                EXPECT_GE(r.fire_timer, 1);
                EXPECT_EQ(r.fire_kind, 1);
                // Collecting the ids in a set shows whether the tiles have separate records; one
                // ruin shared by several tiles would make the set smaller than 10.
                ruins.insert(building_grid[o]);
            }
        if (burn) {
            EXPECT_EQ(ruins.size(), 10u) << "one ruin per tile";
            EXPECT_TRUE(ruins.count(id)) << "the gatehouse's own record is the ruin at its origin";
        }
    }
}

} // namespace
