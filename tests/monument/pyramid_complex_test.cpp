// The complex walk from a ramp start: mortuary temple, causeway pieces towards +x, valley temple at water.
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "map/construction_undo.h"
#include "monument/monument_jobs.h"
#include "monument/monument_models.h"
#include "monument/pyramid.h"
#include "monument/pyramid_pictures.h"
#include "monument/pyramid_site.h"
#include "monument/pyramid_workers.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/building_lifecycle.h"
#include "tests/map/map_fixture.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

// Checks the complex beside a large pyramid, from finding its route on the map to masons building
// it and the placement check that depends on it. The first tests lay water and obstacles on a bare
// map, call pyramid_complex_trace in one of its modes and read the outcome from global trace
// state, so results must be read before the next call. Later tests create a whole pyramid, let
// masons look for work and drive them tick by tick until the pieces stand. Terrain, buildings,
// figures and the pyramid's kind and size are all globals, so the cases set up their own map and
// put changed globals back where a later test could meet them.
struct WalkCase {
    const char *name;
    int32_t water_column; // first column of the river (two columns wide), 0 none
    int32_t rock_column;  // a rock tile on row y + 1 at this column, 0 none
    // Causeway pieces only, without the two temples; a value above 20 means the count is not
    // checked for that case.
    int32_t expect_pieces;
    bool expect_end;
};

class PyramidComplexTrace : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        map_fixture_new(MAP_CLASS_56);
    }
    // Floods every row from the column to the map's far +x edge, so the walk meets the water
    // whichever row it starts on.
    static void water_from(int32_t column)
    {
        for (int32_t y = 0; y < map_view_record.map_height; y++)
            for (int32_t x = column; x < map_view_record.map_width; x++)
                terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
    }
};

TEST_F(PyramidComplexTrace, TheWalkEndsAtTheWaterOrFails)
{
    // Pieces are two tiles wide. From x 20 the mortuary temple covers columns 20 and 21, four
    // causeway pieces start at 22, 24, 26 and 28, and the valley temple at 30 has its right column
    // on the water at 31. With water from 23 the first piece after the mortuary temple would
    // already touch the river, and the walk fails with no piece counted.
    const WalkCase cases[] = {
        {"causeway of four pieces to the river", 31, 0, 4, true},
        {"river right after the mortuary temple: no causeway, no valley temple", 23, 0, 0, false},
        {"rock under the third piece", 31, 25, 1, false},
        {"no water: the walk runs into the map's margin", 0, 0, 99, false},
    };
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each case because water and rock are only ever added to the terrain bits;
        // without a new map the river of one case would still lie there in the next.
        SetUp();
        if (c.water_column)
            water_from(c.water_column);
        // Row 21 is the lower row of the pieces, so this case fails only if the walk looks beyond
        // a piece's first tile. Column 25 belongs to the piece at 24, which leaves just the piece
        // at 22 counted.
        if (c.rock_column)
            terrain_grid[map_grid_offset(c.rock_column, 21)] |= TERRAIN_ROCK;
        pyramid_complex_trace(20, 20, PYRAMID_TRACE_TEST, 0);
        if (c.expect_pieces <= 20) {
            EXPECT_EQ(pyramid_complex_trace_state.causeway_pieces, c.expect_pieces);
        }
        // An end offset of 0 stands for a walk that found no place for the valley temple.
        EXPECT_EQ(pyramid_complex_trace_state.end_offset != 0, c.expect_end);
        if (c.expect_end) { // the valley temple stands where the river begins one column further
            EXPECT_EQ(pyramid_complex_trace_state.end_offset, map_grid_offset(30, 20));
        }
    }
}

TEST_F(PyramidComplexTrace, FindMissingNamesTheFirstFreePieceInOrder)
{
    // Only the building id on a piece's first tile is filled in here; no building record is set up
    // for ids 5 and 6. This mode is thus tested on the grid alone.
    water_from(31);
    // Mortuary temple and the first two causeway pieces stand; the third is the next missing piece.
    for (int32_t x : {20, 22, 24})
        building_grid[map_grid_offset(x, 20)] = 5;
    // The result tells what kind of piece is missing, 219 for causeway and 220 for the valley
    // temple, while found_offset tells where. With 20, 22 and 24 occupied the first gap is at 26.
    pyramid_complex_trace(20, 20, PYRAMID_TRACE_FIND_MISSING, 0);
    EXPECT_EQ(pyramid_complex_trace_result, 219);
    EXPECT_EQ(pyramid_complex_trace_state.found_offset, map_grid_offset(26, 20));

    for (int32_t x : {26, 28})
        building_grid[map_grid_offset(x, 20)] = 5;
    pyramid_complex_trace(20, 20, PYRAMID_TRACE_FIND_MISSING, 0);
    EXPECT_EQ(pyramid_complex_trace_result, 220) << "only the valley temple is left";

    building_grid[map_grid_offset(30, 20)] = 6;
    pyramid_complex_trace(20, 20, PYRAMID_TRACE_FIND_MISSING, 0);
    EXPECT_EQ(pyramid_complex_trace_result, 0) << "every piece stands";
}

TEST_F(PyramidComplexTrace, MarkRestoreAndClearWorkOnTheFourTilesOfEachPiece)
{
    water_from(31);
    const int32_t marker = sprite_group_first_image(PYRAMID_GROUND_GROUP) + PYRAMID_PIC_MARKER;
    // A picture number the walk would not write, so a tile still holding it afterwards was left
    // alone.
    const int32_t sentinel = 777777;
    // Columns 20 to 31 on two rows are 24 tiles, exactly the six pieces of four tiles each.
    for (int32_t x = 20; x <= 31; x++)
        for (int32_t y = 20; y <= 21; y++)
            image_grid[map_grid_offset(x, y)] = sentinel;
    pyramid_complex_trace(20, 20, PYRAMID_TRACE_MARK, 0);
    for (int32_t x = 20; x <= 31; x++) {
        for (int32_t y = 20; y <= 21; y++) {
            SCOPED_TRACE(testing::Message() << "tile " << x << "," << y);
            const int32_t o = map_grid_offset(x, y);
            // The site bit is expected on all four tiles of the valley temple too, including its
            // water tiles, although only its first tile gets the marker picture.
            EXPECT_TRUE(terrain_grid[o] & TERRAIN_MONUMENT_SITE);
            // The valley temple's site shows its marker on its first tile only: the rest is river.
            const bool marked = x < 30 || (x == 30 && y == 20);
            EXPECT_EQ(image_grid[o], marked ? marker : sentinel);
        }
    }

    // A causeway piece stands at (22, 20): restore marks only the free sites again.
    const int32_t standing = 5;
    g_buildings[standing].state = BUILDING_STATE_IN_USE;
    g_buildings[standing].type = BUILD_CAUSEWAY;
    // The four grid steps of a two by two piece: its first tile, the one to the right, and the two
    // on the row below.
    for (int32_t t : {0, 1, MAP_GRID_SIZE, MAP_GRID_SIZE + 1}) {
        building_grid[map_grid_offset(22, 20) + t] = standing;
        terrain_grid[map_grid_offset(22, 20) + t] |= TERRAIN_BUILDING;
    }
    // Both pictures are wiped before restoring, one on the standing piece and one on a free site,
    // so the two outcomes can be told apart: the first must stay wiped, the second must get its
    // marker back.
    image_grid[map_grid_offset(22, 20)] = sentinel;
    image_grid[map_grid_offset(24, 20)] = sentinel;
    pyramid_complex_trace(20, 20, PYRAMID_TRACE_RESTORE, 0);
    EXPECT_EQ(image_grid[map_grid_offset(22, 20)], sentinel) << "a standing piece keeps its picture";
    EXPECT_EQ(image_grid[map_grid_offset(24, 20)], marker);
    EXPECT_EQ(pyramid_complex_trace_state.end_offset, map_grid_offset(30, 20))
        << "a standing piece does not block the walk once the monument exists";

    // Clearing removes the standing piece the player's way (undoable) and strips the free sites.
    construction_undo_clear();
    // The undo list was emptied just before, so the single entry checked below can only come from
    // this call.
    pyramid_complex_trace(20, 20, PYRAMID_TRACE_CLEAR, 0);
    EXPECT_EQ(g_buildings[standing].state, BUILDING_STATE_CLEARED);
    EXPECT_EQ(g_buildings[standing].marked_for_removal, 1);
    EXPECT_EQ(undo_count, 1);
    EXPECT_EQ(undo_building_ids[0], standing) << "the cleared piece can be brought back";
    // The tile is the lower right neighbour's row of the free piece at 24, showing that the site
    // bit goes from more than the first tile.
    EXPECT_FALSE(terrain_grid[map_grid_offset(24, 21)] & TERRAIN_MONUMENT_SITE);
    EXPECT_TRUE(terrain_grid[map_grid_offset(31, 21)] & TERRAIN_WATER) << "the river stays a river";
    construction_undo_clear();
}

// At most 20 causeway pieces: a river 20 pieces away is reached, one 21 pieces away is not.
TEST_F(PyramidComplexTrace, TheCausewayHasAtMostTwentyPieces)
{
    // Twenty pieces from x 62 end with the one at 100, so the valley temple stands at 102 and
    // needs water at 103. For water at 105 a 21st piece would be needed at 102: the counter does
    // reach 21, but the walk then gives up and leaves the end offset at 0.
    struct Row {
        int32_t water_column;
        int32_t pieces;
        bool reached;
    };
    // The mortuary temple at (60, 110); the pieces stand at x 62, 64, ...
    for (const Row r : {Row{103, 20, true}, Row{105, 21, false}, Row{101, 19, true}}) {
        SCOPED_TRACE(r.water_column);
        // A new map for each row matters here, as the river at 103 from the first row would
        // otherwise still end the walk of the second row, whose river starts at 105.
        map_fixture_new(MAP_CLASS_226);
        water_from(r.water_column);
        pyramid_complex_trace(60, 110, PYRAMID_TRACE_TEST, 0);
        EXPECT_EQ(pyramid_complex_trace_state.causeway_pieces, r.pieces);
        EXPECT_EQ(pyramid_complex_trace_state.end_offset,
                  r.reached ? map_grid_offset(r.water_column - 1, 110) : 0);
    }
}

// The valley temple stands where the causeway meets the water: water without an end-mask bit on both tiles
// of its +x column, dry ground under its lower-left tile.
TEST_F(PyramidComplexTrace, TheValleyTempleNeedsWaterOnItsRightColumnAndGroundOnItsLeft)
{
    struct Row {
        const char *name;
        uint32_t upper_right, lower_right, lower_left; // extra terrain at (31, 20), (31, 21), (30, 21)
        bool reached;
    };
    // Only one condition differs from the first row in each failing case. The flood plain row has
    // water on both right tiles and is still refused, so the water bit by itself is not enough.
    const Row rows[] = {
        {"river on both right tiles", TERRAIN_WATER, TERRAIN_WATER, 0, true},
        {"water on the upper right only", TERRAIN_WATER, 0, 0, false},
        {"water on the lower right only", 0, TERRAIN_WATER, 0, false},
        {"water under the lower left too", TERRAIN_WATER, TERRAIN_WATER, TERRAIN_WATER, false},
        {"rock in the water", TERRAIN_WATER | TERRAIN_ROCK, TERRAIN_WATER, 0, false},
        {"trees in the water", TERRAIN_WATER, TERRAIN_WATER | TERRAIN_TREES, 0, false},
        {"flood plain water", TERRAIN_WATER | TERRAIN_FLOODPLAIN, TERRAIN_WATER | TERRAIN_FLOODPLAIN, 0,
         false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        terrain_grid[map_grid_offset(31, 20)] |= r.upper_right;
        terrain_grid[map_grid_offset(31, 21)] |= r.lower_right;
        terrain_grid[map_grid_offset(30, 21)] |= r.lower_left;
        pyramid_complex_trace(20, 20, PYRAMID_TRACE_TEST, 0);
        // The count is 4 even where the walk fails, because the changed tiles all lie under the
        // piece at x 30 and the four pieces before it are unaffected.
        EXPECT_EQ(pyramid_complex_trace_state.causeway_pieces, 4);
        EXPECT_EQ(pyramid_complex_trace_state.end_offset, r.reached ? map_grid_offset(30, 20) : 0);
    }
}

// Only the two largest pyramids have a complex; it starts just beyond their +x side.
TEST(PyramidComplexStart, TheRampStartsBeyondThePlusXSideOfTheLargestPyramids)
{
    // The step in x is 6 + 2 * size, giving 12 for size 3 and 14 for size 4. The start lies one
    // row below the main part, hence y 101 for a pyramid at y 100.
    struct Row {
        int32_t kind;
        int32_t size;
        bool complex;
        int32_t dx;
    };
    const Row rows[] = {
        {PYRAMID_KIND_PYRAMID, 0, false, 0}, {PYRAMID_KIND_PYRAMID, 2, false, 0},
        {PYRAMID_KIND_PYRAMID, 3, true, 12}, {PYRAMID_KIND_PYRAMID, 4, true, 14},
        {PYRAMID_KIND_STEPPED, 3, true, 12}, {PYRAMID_KIND_BENT, 4, true, 14},
        {PYRAMID_KIND_MASTABA, 2, false, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " size " << r.size);
        walker_city_reset(MAP_CLASS_226);
        // Kind and size must be set before the site is created. They travel through these globals:
        // the number passed to pyramid_create stays 2 for every row, whatever its size.
        pyramid_kind = r.kind;
        pyramid_size_index = r.size;
        const int32_t main = building_create(CITY_PLAYER, BUILD_PYRAMID, 100, 100, PYRAMID_PARTS_MAX, 0);
        pyramid_create(CITY_PLAYER, 100, 100, 2, main);
        g_buildings[main].state = BUILDING_STATE_IN_USE;
        EXPECT_EQ(pyramid_has_complex(r.size), r.complex);
        int32_t x = -1, y = -1;
        EXPECT_EQ(pyramid_ramp_start(main, &x, &y), r.complex);
        if (r.complex) {
            EXPECT_EQ(x, 100 + r.dx);
            EXPECT_EQ(y, 101);
        }
    }
    // This test has no fixture to tidy up after it, so the global kind is put back by hand.
    pyramid_kind = PYRAMID_KIND_PYRAMID;
}

// A size-3 pyramid at (8, 19): its ramp start is (20, 20) and the river begins at column 31.
struct PyramidComplexBuild : ::testing::Test {
    int32_t main = 0;
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        pyramid_kind = PYRAMID_KIND_PYRAMID;
        map_view_record.orientation = 0;
        for (int32_t y = 0; y < map_view_record.map_height; y++)
            for (int32_t x = 31; x < map_view_record.map_width; x++)
                terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
        pyramid_size_index = 3;
        // The position is chosen to fit the walk tests: 8 + 12 and 19 + 1 give the ramp start (20,
        // 20), so the pieces fall on the same columns, 20 to 30.
        main = building_create(CITY_PLAYER, BUILD_PYRAMID, 8, 19, PYRAMID_PARTS_MAX, 0);
        pyramid_create(CITY_PLAYER, 8, 19, 3, main);
        // Follows the chain of parts until the next id is 0. With each part in use and at the top
        // stage, a test need only set blocks_remaining to 0 to leave the complex as the sole work.
        for (int32_t id = main; id; id = g_buildings[id].next_part) {
            g_buildings[id].state = BUILDING_STATE_IN_USE;
            g_buildings[id].pyramid.stage = PYRAMID_STAGE_TOP;
        }
    }
    void TearDown() override
    {
        pyramid_kind = PYRAMID_KIND_PYRAMID;
    }
    // Creates a figure at (5, 5) in action state 8, the state from which a mason looks for work.
    // In these tests 9 is walking to work, 11 is working and 12 is heading home.
    int32_t worker(int32_t type)
    {
        const int32_t id = figure_create(CITY_PLAYER, type, 5, 5, 0);
        figure_array[id].action_state = 8;
        return id;
    }
};

TEST_F(PyramidComplexBuild, MasonsRaiseThePiecesInOrderAndTheMonumentCompletesAfterTheValleyTemple)
{
    ASSERT_NE(main, 0);
    ASSERT_TRUE(pyramid_has_complex(3));
    g_buildings[main].pyramid.blocks_remaining = 0;
    EXPECT_FALSE(pyramid_is_complete(main)) << "all blocks laid, but the complex is missing";
    EXPECT_EQ(pyramid_brick_layer_find_work(worker(FIG_BRICK_LAYER)), 0) << "only masons build pieces";

    struct Piece {
        int32_t x;
        int32_t type;
    };
    const Piece order[] = {{20, BUILD_MORTUARY_TEMPLE}, {22, BUILD_CAUSEWAY}, {24, BUILD_CAUSEWAY},
                           {26, BUILD_CAUSEWAY},        {28, BUILD_CAUSEWAY}, {30, BUILD_VALLEY_TEMPLE}};
    // The action state handed to pyramid_build_complex_piece, which puts the mason into it once
    // the piece stands or when the mason has come for the wrong piece.
    constexpr uint8_t done = 12;
    for (const Piece &p : order) {
        SCOPED_TRACE(testing::Message() << "piece at x " << p.x);
        const int32_t m = worker(FIG_STONE_MASON);
        // The search returns the pyramid's main part, not the piece, since the piece has no
        // building yet. Where to build is carried only by the mason's destination tile.
        ASSERT_EQ(pyramid_mason_find_work(m), main);
        Figure &f = figure_array[m];
        const int32_t o = map_grid_offset(p.x, 20);
        EXPECT_EQ(f.destination_grid_offset, o);
        EXPECT_EQ(f.destination_x, p.x);
        EXPECT_EQ(f.destination_building, main);

        // A mason bound for a piece further on is sent home at once.
        if (p.x < 30) {
            // The other mason is aimed two tiles further, at the next piece in the row. Pieces
            // rise strictly in order, so it must not build there yet; the last piece at 30 has no
            // successor to try.
            const int32_t other = worker(FIG_STONE_MASON);
            figure_array[other].destination_grid_offset = map_grid_offset(p.x + 2, 20);
            pyramid_build_complex_piece(main, other, done);
            EXPECT_EQ(figure_array[other].action_state, done);
        }

        f.action_state = 11;
        f.wait_ticks = 0;
        // The piece appears on the 200th call: 199 calls here must leave the tile empty and the
        // mason working, and the one after the checks creates the building.
        for (int32_t t = 0; t < 199; t++)
            pyramid_build_complex_piece(main, m, done);
        EXPECT_EQ(building_grid[o], 0) << "199 ticks of work are not enough";
        EXPECT_EQ(f.action_state, 11);
        pyramid_build_complex_piece(main, m, done);
        ASSERT_NE(building_grid[o], 0);
        EXPECT_EQ(g_buildings[building_grid[o]].type, p.type);
        EXPECT_EQ(f.action_state, done);
        EXPECT_EQ(pyramid_owner_of(building_grid[o]), main);
        // The new building is put in use by hand before the next mason searches, as no city
        // simulation runs in this test to do it.
        g_buildings[building_grid[o]].state = BUILDING_STATE_IN_USE;
    }
    EXPECT_TRUE(pyramid_is_complete(main));
    // Completion needs both halves, so a single block still to lay undoes it even with all six
    // pieces standing.
    g_buildings[main].pyramid.blocks_remaining = 1;
    EXPECT_FALSE(pyramid_is_complete(main)) << "the whole complex stands, but one block is still to lay";
    g_buildings[main].pyramid.blocks_remaining = 0;
    EXPECT_EQ(pyramid_mason_find_work(worker(FIG_STONE_MASON)), 0) << "nothing is left to build";
    // For a building outside the complex pyramid_owner_of hands back the id it was given.
    EXPECT_EQ(pyramid_owner_of(main + 1), main + 1) << "a pyramid part is no complex piece";
}

// An idle mason with both a pyramid's piece and the sphinx to work takes the pyramid's first.
TEST_F(PyramidComplexBuild, AnIdleMasonTakesThePyramidsWorkBeforeTheSphinxs)
{
    g_buildings[main].pyramid.blocks_remaining = 0;
    g_city_records[CITY_PLAYER].sphinx_stage = 4; // masons' work
    sphinx_jobs_reset();
    const int32_t sphinx = building_create(CITY_PLAYER, BUILD_SPHINX, 4, 30, 1, 0);
    Building &s = g_buildings[sphinx];
    s.state = BUILDING_STATE_IN_USE;
    s.access_x = 4;
    s.access_y = 29;
    const int32_t lodge = building_create(CITY_PLAYER, BUILD_STONEMASON_LODGE, 4, 40, 1, 0);
    g_buildings[lodge].state = BUILDING_STATE_IN_USE;
    // Guards the point of the test: if the sphinx had no open job for masons, choosing the pyramid
    // would prove nothing about which comes first.
    ASSERT_TRUE(sphinx_job_open_for_type(FIG_STONE_MASON)) << "the sphinx has work for masons";
    const int32_t m = worker(FIG_STONE_MASON);
    Figure &f = figure_array[m];
    f.home_building = static_cast<int16_t>(lodge);
    f.wait_ticks = 100; // past any search clock
    // stone_mason_action takes no argument and works on the figure named by this global, so it is
    // set before the call and returned to MAX_FIGURES afterwards.
    current_figure_id = m;
    stone_mason_action();
    current_figure_id = MAX_FIGURES;
    EXPECT_EQ(f.action_state, 9) << "to work";
    EXPECT_EQ(f.destination_grid_offset, map_grid_offset(20, 20)) << "the complex's first piece";
    // The fixture's TearDown resets only the pyramid kind, so the sphinx stage is put back here.
    g_city_records[CITY_PLAYER].sphinx_stage = 0;
}

TEST_F(PyramidComplexBuild, AMasonFromItsLodgeBuildsThePieceAndGoesHome)
{
    g_buildings[main].pyramid.blocks_remaining = 0;
    const int32_t lodge = building_create(CITY_PLAYER, BUILD_STONEMASON_LODGE, 4, 40, 1, 0);
    g_buildings[lodge].state = BUILDING_STATE_IN_USE;
    const int32_t m = worker(FIG_STONE_MASON);
    Figure &f = figure_array[m];
    f.home_building = static_cast<int16_t>(lodge);
    ASSERT_EQ(pyramid_mason_find_work(m), main);
    // The search was called directly above, so the mason is moved on to walking by hand instead of
    // waiting in its idle state.
    f.action_state = 9; // to work
    const int32_t piece = map_grid_offset(20, 20);
    auto tick = [&] {
        current_figure_id = m;
        stone_mason_action();
    };
    // Over open land or, without a way, put straight on the piece: either way it ends up working there.
    for (int32_t t = 0; t < 2000 && f.action_state == 9; t++)
        tick();
    ASSERT_EQ(f.action_state, 11);
    EXPECT_EQ(f.grid_offset, piece);
    // 200 ticks are just enough for one piece, so a mason that needed longer would fail the checks
    // below.
    for (int32_t t = 0; t < 200 && f.action_state == 11; t++)
        tick();
    ASSERT_NE(building_grid[piece], 0);
    EXPECT_EQ(g_buildings[building_grid[piece]].type, BUILD_MORTUARY_TEMPLE);
    EXPECT_EQ(f.action_state, 12) << "the piece done, the mason heads home";
    current_figure_id = MAX_FIGURES;
}

TEST(PyramidComplexPlacement, PlacementNeedsTheComplexToReachTheRiver)
{
    // Regression: the placement read the missing-piece result of the test walk, which that walk never
    // sets, so every pyramid with a complex was refused.
    walker_city_reset(MAP_CLASS_226);
    pyramid_kind = PYRAMID_KIND_PYRAMID;
    const int32_t x = 110, y = 110; // ramp start (122, 111)
    // Adds or removes the water on one and the same map, so the two placement checks differ in
    // nothing but the river.
    auto river_from = [](int32_t column, bool water) {
        for (int32_t ty = 0; ty < map_view_record.map_height; ty++)
            for (int32_t tx = column; tx < map_view_record.map_width; tx++) {
                if (water)
                    terrain_grid[map_grid_offset(tx, ty)] |= TERRAIN_WATER;
                else
                    terrain_grid[map_grid_offset(tx, ty)] &= ~static_cast<uint32_t>(TERRAIN_WATER);
            }
    };
    // From the ramp start at 122 the causeway pieces stand at 124, 126, 128 and 130, and the
    // valley temple at 132 has its right column on the water at 133.
    river_from(133, true);
    int32_t flags = 0;
    EXPECT_TRUE(pyramid_placement_check(map_grid_offset(x, y), 3, &flags));
    EXPECT_EQ(flags, 0);
    river_from(133, false);
    // Cleared before the second check so that the flag compared below can only come from that
    // call.
    flags = 0;
    EXPECT_FALSE(pyramid_placement_check(map_grid_offset(x, y), 3, &flags));
    EXPECT_EQ(flags, PYRAMID_BLOCKED_COMPLEX) << "land all the way: no valley temple";
}

} // namespace
