// Preparation of a pyramid-family site: the corner markers set at creation, the tile each stage sends a
// laborer to, what finishing a tile changes, the work units counted, and when block laying starts.
#include "monument/pyramid.h"
#include "tests/monument/pyramid_fixture.h"

#include <vector>

namespace
{

struct Mark {
    int32_t part;
    int32_t step; // grid step of the marked tile inside the part
};

// The outer corners of every site (the largest pyramid also has marks along its sides).
TEST_F(PyramidFixture, CreationMarksTheCornerPartsOfEverySize)
{
    constexpr int32_t E = 1, S = MAP_GRID_SIZE, SE = MAP_GRID_SIZE + 1;
    struct Row {
        int32_t kind;
        int32_t size;
        std::vector<Mark> marks;
    };
    const Row rows[] = {
        {PYRAMID_KIND_PYRAMID, 0, {{4, 0}, {7, E}, {12, S}, {15, SE}}},
        {PYRAMID_KIND_STEPPED, 1, {{16, 0}, {21, E}, {30, S}, {35, SE}}},
        {PYRAMID_KIND_PYRAMID, 2, {{36, 0}, {43, E}, {56, S}, {63, SE}}},
        {PYRAMID_KIND_BENT, 3, {{64, 0}, {73, E}, {90, S}, {99, SE}}},
        {PYRAMID_KIND_PYRAMID,
         4,
         {{100, 0},
          {104, 0},
          {107, E},
          {111, E},
          {118, 0},
          {119, E},
          {124, S},
          {125, SE},
          {132, S},
          {136, S},
          {139, SE},
          {143, SE}}},
        {PYRAMID_KIND_MASTABA, 0, {{1, 0}, {2, E}, {8, S}, {9, SE}}},
        {PYRAMID_KIND_MASTABA, 1, {{10, 0}, {12, E}, {18, S}, {20, SE}}},
        {PYRAMID_KIND_MASTABA, 2, {{21, 0}, {24, E}, {32, S}, {35, SE}}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " size " << r.size);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place(r.kind, r.size, 27, 25);
        const int32_t n = pyramid_part_count(r.kind, r.size);
        for (int32_t i = 0; i < n; i++) {
            const Building &p = part(main, i);
            const Mark *mark = nullptr;
            for (const Mark &m : r.marks)
                if (m.part == i)
                    mark = &m;
            ASSERT_EQ(p.pyramid.stage, mark ? PYRAMID_STAGE_MARKER : PYRAMID_STAGE_SURVEYED) << "part " << i;
            EXPECT_EQ(p.pyramid.tile_mask, mark ? 0 : 15) << "part " << i;
            if (!mark)
                continue;
            for (int32_t step : {0, E, S, SE})
                EXPECT_EQ(pyramid_tile_stage(p.grid_offset + step),
                          step == mark->step ? PYRAMID_STAGE_MARKER : PYRAMID_STAGE_SURVEYED)
                    << "part " << i << " step " << step;
        }
    }
}

// A tile's stage: the part's stage where its mask bit is set, else the stage before it (4 after 2).
TEST_F(PyramidFixture, ATilesStageIsThePartsWhereItsBitIsSetElseTheStageBefore)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    Building &p = part(main, 5);
    struct Row {
        int32_t stage;
        int32_t mask;
        int32_t done_tile, open_tile;
    };
    const Row rows[] = {
        {2, 15, 2, -1}, {4, 1, 4, 2},   {5, 15, 5, -1},   {6, 2, 6, 5},
        {7, 4, 7, 6},   {10, 8, 10, 9}, {11, 15, 11, -1},
    };
    constexpr int32_t STEPS[4] = {0, 1, MAP_GRID_SIZE, MAP_GRID_SIZE + 1};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << r.stage << " mask " << r.mask);
        p.pyramid.stage = static_cast<uint8_t>(r.stage);
        p.pyramid.tile_mask = static_cast<uint8_t>(r.mask);
        for (int32_t j = 0; j < 4; j++)
            EXPECT_EQ(pyramid_tile_stage(p.grid_offset + STEPS[j]),
                      r.mask >> j & 1 ? r.done_tile : r.open_tile)
                << "tile " << j;
        EXPECT_EQ(pyramid_prep_tile_work_ticks(p.grid_offset), r.stage >= 2 && r.stage <= 12 ? 50 : 0);
    }
    EXPECT_EQ(pyramid_tile_stage(map_grid_offset(5, 5)), -1) << "no part on the tile";
    // Work ticks: 50 for a tile at stage 2 to 12, none otherwise.
    for (int32_t stage : {0, 1, 2, 12, 13}) {
        p.pyramid.stage = static_cast<uint8_t>(stage);
        p.pyramid.tile_mask = 15;
        EXPECT_EQ(pyramid_prep_tile_work_ticks(p.grid_offset), stage >= 2 && stage <= 12 ? 50 : 0) << stage;
    }
}

// Which tile a laborer is sent to, by the stage every part is at: nearest the main part's corner (stages
// 2-5, 7, 10), nearest the reference part on the +x side (6, 9), farthest from it (8).
TEST_F(PyramidFixture, TheStageChoosesTheTileLaborersApproachFirst)
{
    enum Target { MAIN_CORNER, REFERENCE, FARTHEST };
    struct Row {
        int32_t stage;
        int32_t mask;
        Target target;
    };
    const Row rows[] = {
        {2, 0, MAIN_CORNER},  {2, 15, MAIN_CORNER}, {3, 0, MAIN_CORNER}, {4, 0, MAIN_CORNER},
        {4, 15, MAIN_CORNER}, {5, 0, MAIN_CORNER},  {5, 15, REFERENCE},  {6, 0, REFERENCE},
        {7, 0, MAIN_CORNER},  {7, 15, FARTHEST},    {8, 0, FARTHEST},    {9, 0, REFERENCE},
        {10, 0, MAIN_CORNER},
    };
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    const Building &m = g_buildings[main];
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << r.stage << " mask " << r.mask);
        set_all(main, r.stage, r.mask);
        int32_t x = -1, y = -1;
        ASSERT_TRUE(pyramid_prep_find_tile(main, &x, &y, false));
        // Reference part 11 stands at (4, 2); the site covers (-2, -2) to (5, 5), whose farthest tile from
        // the reference is its (-2, -2) corner.
        const int32_t ex = r.target == MAIN_CORNER ? m.x : r.target == REFERENCE ? m.x + 4 : m.x - 2;
        const int32_t ey = r.target == MAIN_CORNER ? m.y : r.target == REFERENCE ? m.y + 2 : m.y - 2;
        EXPECT_EQ(x, ex);
        EXPECT_EQ(y, ey);
    }
    // The reference part of every size: the part at (4 + 2 size, 2).
    for (int32_t size = 0; size <= 4; size++) {
        SCOPED_TRACE(size);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main2 = place(PYRAMID_KIND_PYRAMID, size, 27, 25);
        set_all(main2, 6, 0);
        int32_t x = -1, y = -1;
        ASSERT_TRUE(pyramid_prep_find_tile(main2, &x, &y, false));
        EXPECT_EQ(x, 27 + 4 + 2 * size);
        EXPECT_EQ(y, 25 + 2);
    }
}

// Across parts the lowest stage wins before the best score; ties keep the earlier part and the lower tile.
TEST_F(PyramidFixture, TheLowestStageWinsAcrossPartsThenTheBestScore)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    set_all(main, 6, 0);
    Building &far = part(main, 4); // at (-2, -2), far from the reference part
    far.pyramid.stage = 5;
    int32_t x = 0, y = 0;
    ASSERT_TRUE(pyramid_prep_find_tile(main, &x, &y, false));
    // Its tile nearest the main part's corner.
    EXPECT_EQ(x, far.x + 1);
    EXPECT_EQ(y, far.y + 1);
    // Done tiles are not offered: with tiles 0 and 1 done the nearest open tile is tile 2.
    set_all(main, 4, 15);
    Building &m = g_buildings[main];
    m.pyramid.tile_mask = 3;
    m.pyramid.stage = 4;
    ASSERT_TRUE(pyramid_prep_find_tile(main, &x, &y, false));
    EXPECT_EQ(x, m.x);
    EXPECT_EQ(y, m.y + 1);
    // Equal scores within a part: with tile 3 of the corner part done, its tiles 1 and 2 are both 5 from
    // the main part's corner, and tile 1 wins.
    set_all(main, 4, 15);
    far.pyramid.stage = 4;
    far.pyramid.tile_mask = 8;
    ASSERT_TRUE(pyramid_prep_find_tile(main, &x, &y, false));
    EXPECT_EQ(x, far.x + 1);
    EXPECT_EQ(y, far.y);
    // Equal stage and score across parts: parts 5 (above the main part) and 8 (beside it) both offer a
    // tile 1 from its corner, and the earlier part wins.
    set_all(main, 4, 15);
    for (int32_t index : {5, 8}) {
        part(main, index).pyramid.stage = 4;
        part(main, index).pyramid.tile_mask = 0;
    }
    ASSERT_TRUE(pyramid_prep_find_tile(main, &x, &y, false));
    EXPECT_EQ(x, part(main, 5).x);
    EXPECT_EQ(y, part(main, 5).y + 1);
}

// A part worked by a laborer is skipped when busy parts are to be skipped; with nothing else to offer the
// search then fails instead of offering the centre.
TEST_F(PyramidFixture, BusyPartsAreSkippedAndTheCentreIsOfferedOnlyWhenAllIsDone)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    set_all(main, 10, 15);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(pyramid_prep_find_tile(main, &x, &y, true));
    EXPECT_EQ(x, g_buildings[main].x + 1);
    EXPECT_EQ(y, g_buildings[main].y + 1);
    // A laborer at work on a centre part holds the cornerstone back.
    const int32_t laborer = worker(FIG_LABORER, 16);
    bind(pyramid_part_id(main, 2), laborer);
    EXPECT_FALSE(pyramid_prep_find_tile(main, &x, &y, true));
    EXPECT_TRUE(pyramid_prep_find_tile(main, &x, &y, false));
    // The main part below stage 10 with a full mask: no centre.
    g_buildings[main].pyramid.worker = 0;
    part(main, 2).pyramid.worker = 0;
    g_buildings[main].pyramid.stage = 9;
    g_buildings[main].pyramid.tile_mask = 15;
    ASSERT_TRUE(pyramid_prep_find_tile(main, &x, &y, false)); // its stage-10 tiles
    g_buildings[main].pyramid.stage = 10;
    g_buildings[main].pyramid.tile_mask = 7;
    ASSERT_TRUE(pyramid_prep_find_tile(main, &x, &y, false));
    EXPECT_EQ(x, g_buildings[main].x + 1);
    EXPECT_EQ(y, g_buildings[main].y + 1) << "its last open tile";
    // A busy part with open tiles is skipped, and when it was the only one the search fails.
    set_all(main, 10, 15);
    Building &p = part(main, 9);
    p.pyramid.tile_mask = 7;
    bind(pyramid_part_id(main, 9), laborer);
    EXPECT_FALSE(pyramid_prep_find_tile(main, &x, &y, true));
    // A mastaba never offers a centre.
    walker_city_reset(MAP_CLASS_56);
    const int32_t mastaba = place(PYRAMID_KIND_MASTABA, 0);
    set_all(mastaba, 5, 15);
    EXPECT_FALSE(pyramid_prep_find_tile(mastaba, &x, &y, false));
}

// Finishing one tile of a part: the next stage once the mask is full (2 goes to 4, and stage 5 is done in
// one tile), the tile's bit otherwise; a marker part goes to levelling.
TEST_F(PyramidFixture, FinishingATileMovesThePartOn)
{
    struct Row {
        int32_t stage, mask, tile;
        int32_t new_stage, new_mask;
    };
    const Row rows[] = {
        {2, 15, 1, 4, 2}, {3, 0, 2, 4, 4},   {4, 15, 0, 5, 15}, {4, 3, 2, 4, 7},    {5, 0, 3, 5, 15},
        {5, 15, 2, 6, 4}, {6, 14, 0, 6, 15}, {9, 15, 3, 10, 8}, {10, 7, 3, 10, 15},
    };
    constexpr int32_t DX[4] = {0, 1, 0, 1}, DY[4] = {0, 0, 1, 1};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << r.stage << " mask " << r.mask << " tile " << r.tile);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
        set_all(main, 2, 15);
        Building &p = part(main, 9);
        p.pyramid.stage = static_cast<uint8_t>(r.stage);
        p.pyramid.tile_mask = static_cast<uint8_t>(r.mask);
        EXPECT_EQ(pyramid_prep_tile_done(p.x + DX[r.tile], p.y + DY[r.tile]), pyramid_part_id(main, 9));
        EXPECT_EQ(p.pyramid.stage, r.new_stage);
        EXPECT_EQ(p.pyramid.tile_mask, r.new_mask);
        // Levelling (stage 4 and below) lays the levelled-ground terrain on the tile; a marker part on
        // all four.
        const uint32_t site = TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING;
        const int32_t o = map_grid_offset(p.x + DX[r.tile], p.y + DY[r.tile]);
        if (r.new_stage <= 4) {
            EXPECT_EQ(terrain_grid[o], site);
        }
        if (r.stage == 3) {
            for (int32_t j = 0; j < 4; j++) {
                EXPECT_EQ(terrain_grid[map_grid_offset(p.x + DX[j], p.y + DY[j])], site) << j;
            }
        }
    }
    // A full part at stage 10 other than the main part: nothing done.
    walker_city_reset(MAP_CLASS_56);
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    set_all(main, 10, 15);
    Building &p = part(main, 9);
    EXPECT_EQ(pyramid_prep_tile_done(p.x, p.y), 0);
    EXPECT_EQ(p.pyramid.stage, 10);
    // The main part full at stage 10 raises the four centre parts to the cornerstone, and the site starts.
    EXPECT_EQ(pyramid_prep_tile_done(g_buildings[main].x + 1, g_buildings[main].y + 1), main);
    for (int32_t i = 0; i < 16; i++)
        EXPECT_EQ(part(main, i).pyramid.stage, PYRAMID_STAGE_LAYING) << i;
}

// A laborer works a tile 50 ticks, then the tile is done and the part freed.
TEST_F(PyramidFixture, ALaborerWorksATileFiftyTicks)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    const int32_t laborer = worker(FIG_LABORER, 16);
    Building &m = g_buildings[main];
    Figure &f = figure_array[laborer];
    f.destination_building = static_cast<int16_t>(main);
    ASSERT_TRUE(pyramid_prep_send_laborer(laborer));
    EXPECT_EQ(f.destination_x, m.x);
    EXPECT_EQ(f.destination_y, m.y);
    EXPECT_EQ(m.pyramid.worker, laborer);
    figure_tile_list_remove(laborer);
    f.tile_x = m.x;
    f.tile_y = m.y;
    f.grid_offset = m.grid_offset;
    int32_t ticks = 1;
    while (pyramid_prep_work(laborer) && ticks < 200)
        ticks++;
    EXPECT_EQ(ticks, 50);
    EXPECT_EQ(m.pyramid.stage, PYRAMID_STAGE_LEVELLING);
    EXPECT_EQ(m.pyramid.tile_mask, 1);
    EXPECT_EQ(m.pyramid.worker, 0);
    // Only to a part under preparation.
    set_all(main, PYRAMID_STAGE_LAYING, 15);
    EXPECT_FALSE(pyramid_prep_send_laborer(laborer));
}

// Preparation work units: stage 4 its bits, 5 five, 6 to 10 bits plus 5, 9, 13, 17, 21; one unit for the
// cornerstone; and the totals each status divides by.
TEST_F(PyramidFixture, PreparationUnitsCountByStageAndBits)
{
    struct Row {
        int32_t stage, mask, units;
    };
    const Row rows[] = {
        {2, 15, 0}, {3, 0, 0},  {4, 7, 3},   {4, 15, 4}, {5, 15, 5},   {6, 1, 6},
        {7, 0, 9},  {7, 3, 11}, {8, 15, 17}, {9, 8, 18}, {10, 15, 25}, {10, 0, 21},
    };
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << r.stage << " mask " << r.mask);
        set_all(main, 2, 15);
        part(main, 7).pyramid.stage = static_cast<uint8_t>(r.stage);
        part(main, 7).pyramid.tile_mask = static_cast<uint8_t>(r.mask);
        EXPECT_EQ(pyramid_prep_units_done(main), r.units);
    }
    set_all(main, 10, 15);
    for (int32_t i = 0; i < 4; i++)
        part(main, i).pyramid.stage = PYRAMID_STAGE_CORNERSTONE;
    EXPECT_EQ(pyramid_prep_units_done(main), 12 * 25 + 1) << "the cornerstone counts once";

    const int32_t pyramids[5] = {401, 901, 1601, 2501, 3601};
    for (int32_t size = 0; size < 5; size++)
        for (int32_t kind : {PYRAMID_KIND_BENT, PYRAMID_KIND_STEPPED, PYRAMID_KIND_PYRAMID})
            EXPECT_EQ(pyramid_prep_units_total(kind, size), pyramids[size]) << kind << " " << size;
    const int32_t mastabas[3] = {50, 126, 180};
    for (int32_t size = 0; size < 3; size++)
        EXPECT_EQ(pyramid_prep_units_total(PYRAMID_KIND_MASTABA, size), mastabas[size]) << size;
}

// Block laying starts once every part has reached its end: a mastaba part stage 5 with a full mask, a
// pyramid part stage 10 with a full mask, the centre parts the cornerstone.
TEST_F(PyramidFixture, BlockLayingStartsOnceEveryPartIsPrepared)
{
    const int32_t mastaba = place(PYRAMID_KIND_MASTABA, 0);
    set_all(mastaba, 5, 15);
    part(mastaba, 6).pyramid.tile_mask = 7;
    pyramid_prep_check_done(mastaba);
    EXPECT_EQ(g_buildings[mastaba].pyramid.stage, 5);
    part(mastaba, 6).pyramid.tile_mask = 15;
    pyramid_prep_check_done(mastaba);
    EXPECT_EQ(part(mastaba, 6).pyramid.stage, PYRAMID_STAGE_LAYING);

    walker_city_reset(MAP_CLASS_56);
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    set_all(main, 10, 15);
    for (int32_t i = 0; i < 4; i++)
        part(main, i).pyramid.stage = PYRAMID_STAGE_CORNERSTONE;
    part(main, 3).pyramid.stage = 10;
    pyramid_prep_check_done(main);
    EXPECT_EQ(part(main, 5).pyramid.stage, 10) << "a centre part still at 10";
    part(main, 3).pyramid.stage = PYRAMID_STAGE_CORNERSTONE;
    part(main, 12).pyramid.tile_mask = 14;
    pyramid_prep_check_done(main);
    EXPECT_EQ(part(main, 5).pyramid.stage, 10) << "an outer part without a full mask";
    part(main, 12).pyramid.tile_mask = 15;
    pyramid_prep_check_done(main);
    EXPECT_EQ(part(main, 5).pyramid.stage, PYRAMID_STAGE_LAYING);
}

} // namespace
