// Block laying on a pyramid-family site: the work-spot table, the blocks of each layer, the time a block
// takes, the open-part list, the downward pass with its spots, the last block, and the carpenters' work.
#include "tests/monument/pyramid_fixture.h"

#include <vector>

namespace
{

struct SpotRow {
    int32_t part;
    int32_t linked; // the stepped pyramid's mirror part, -1 none
};

// Row i of a size's table has its spot at level i + 1.
TEST_F(PyramidFixture, EverySizeHasItsWorkSpotRows)
{
    // clang-format off
    const std::vector<SpotRow> tables[5] = {
        {{13, -1}, {14, 15}, {11, -1}, {9, 7}, {6, -1}, {5, -1}},
        {{31, -1}, {32, -1}, {33, -1}, {34, 35}, {29, -1}, {27, -1}, {9, 7}, {6, -1}, {5, -1}, {8, -1},
         {10, 12}, {13, -1}},
        {{57, -1}, {58, -1}, {59, -1}, {60, -1}, {61, -1}, {62, -1}, {29, -1}, {27, -1}, {25, -1}, {23, 21},
         {20, -1}, {19, -1}, {5, 4}, {8, -1}, {10, -1}, {13, -1}, {14, 15}, {11, -1}},
        {{91, -1}, {92, -1}, {93, -1}, {94, -1}, {95, -1}, {96, -1}, {62, 63}, {55, -1}, {53, -1}, {51, -1},
         {49, -1}, {47, -1}, {20, -1}, {19, -1}, {18, -1}, {17, 16}, {22, -1}, {24, -1}, {10, 12}, {13, -1},
         {14, -1}, {11, -1}, {9, 7}, {6, -1}},
        {{133, -1}, {134, -1}, {135, -1}, {136, -1}, {137, -1}, {138, -1}, {96, -1}, {97, -1}, {98, -1},
         {89, -1}, {87, -1}, {85, -1}, {51, -1}, {49, -1}, {47, -1}, {45, 43}, {42, -1}, {41, -1}, {19, -1},
         {18, -1}, {17, -1}, {22, -1}, {24, -1}, {26, -1}, {13, -1}, {14, 15}, {11, -1}, {9, 7}, {6, -1},
         {5, -1}},
    };
    // clang-format on
    for (int32_t size = 0; size < 5; size++) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        int32_t rows_found = 0;
        for (int32_t index = 0; index < pyramid_part_count(PYRAMID_KIND_PYRAMID, size); index++) {
            int32_t level = -1, linked = -2;
            const bool has = pyramid_spot_row(size, index, &level, &linked);
            int32_t row = -1;
            for (int32_t r = 0; r < static_cast<int32_t>(tables[size].size()); r++)
                if (tables[size][r].part == index)
                    row = r;
            ASSERT_EQ(has, row >= 0) << "part " << index;
            if (row < 0)
                continue;
            rows_found++;
            EXPECT_EQ(level, row + 1) << "part " << index;
            EXPECT_EQ(linked, tables[size][row].linked) << "part " << index;
        }
        EXPECT_EQ(rows_found, static_cast<int32_t>(tables[size].size()));
    }
    // A mastaba has no work spots.
    pyramid_kind = PYRAMID_KIND_MASTABA;
    int32_t level = 0, linked = 0;
    EXPECT_FALSE(pyramid_spot_row(0, 8, &level, &linked));
}

// Blocks in a layer: 6; 3 on the bent pyramid's marked layers; 1 in every layer of a mastaba's main part.
TEST(PyramidLayers, BlocksInALayerByKindSizePartAndLayer)
{
    struct Row {
        int32_t size;
        uint8_t bent_layers; // bit per layer
    };
    const Row bent[] = {{0, 0x02}, {1, 0x06}, {2, 0x0c}, {3, 0}, {4, 0}};
    for (const Row &r : bent)
        for (int32_t layer = 0; layer < 6; layer++) {
            SCOPED_TRACE(testing::Message() << "size " << r.size << " layer " << layer);
            const bool marked = r.bent_layers >> layer & 1;
            EXPECT_EQ(pyramid_layer_is_bent(r.size, layer), marked);
            EXPECT_EQ(pyramid_layer_blocks(PYRAMID_KIND_BENT, r.size, 5, layer), marked ? 3 : 6);
            EXPECT_EQ(pyramid_layer_blocks(PYRAMID_KIND_PYRAMID, r.size, 5, layer), 6);
            EXPECT_EQ(pyramid_layer_blocks(PYRAMID_KIND_STEPPED, r.size, 0, layer), 6);
        }
    for (int32_t size = 0; size < 3; size++) {
        EXPECT_EQ(pyramid_layer_blocks(PYRAMID_KIND_MASTABA, size, 0, 0), 1) << size;
        EXPECT_EQ(pyramid_layer_blocks(PYRAMID_KIND_MASTABA, size, 1, 0), 6) << size;
        EXPECT_EQ(pyramid_layer_blocks(PYRAMID_KIND_PYRAMID, size, 0, 0), 6) << size;
    }
    // Blocks needed per kind and size (the bent pyramid's sizes with bent layers).
    const int32_t needed[4][5] = {{192, 444, 996, 0, 0},
                                  {216, 552, 1104, 1920, 3048},
                                  {120, 336, 720, 1320, 2184},
                                  {216, 552, 1104, 1920, 3048}};
    for (int32_t kind = PYRAMID_KIND_BENT; kind <= PYRAMID_KIND_PYRAMID; kind++)
        for (int32_t size = 0; size < (kind == PYRAMID_KIND_BENT ? 3 : 5); size++)
            EXPECT_EQ(pyramid_blocks_needed(kind, size), needed[kind - 1][size]) << kind << " " << size;
    const int32_t mastaba[3] = {55, 121, 373};
    for (int32_t size = 0; size < 3; size++)
        EXPECT_EQ(pyramid_blocks_needed(PYRAMID_KIND_MASTABA, size), mastaba[size]) << size;
    EXPECT_TRUE(pyramid_kind_has_downward_pass(PYRAMID_KIND_BENT));
    EXPECT_TRUE(pyramid_kind_has_downward_pass(PYRAMID_KIND_MUDBRICK));
    EXPECT_FALSE(pyramid_kind_has_downward_pass(PYRAMID_KIND_STEPPED));
    EXPECT_FALSE(pyramid_kind_has_downward_pass(PYRAMID_KIND_MASTABA));
}

// A block takes 110 ticks of work laid upwards and 40 on the downward pass.
TEST_F(PyramidFixture, ABlockTakes110TicksUpAnd40Down)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    struct Row {
        int32_t stage;
        int32_t ticks;
    };
    for (const Row r : {Row{PYRAMID_STAGE_LAYING, 110}, Row{PYRAMID_STAGE_TOP, 40}}) {
        SCOPED_TRACE(r.stage);
        Building &p = part(main, 9); // an outer part: top layer 0
        p.pyramid.stage = static_cast<uint8_t>(r.stage);
        set_level(p, 0, r.stage == PYRAMID_STAGE_TOP ? 6 : 2);
        const int32_t mason = worker(FIG_STONE_MASON, MASON_ACTION_WORKING);
        bind(pyramid_part_id(main, 9), mason);
        const int32_t before = g_buildings[main].pyramid.blocks_remaining;
        int32_t ticks = 0;
        while (p.pyramid.worker == mason && ticks < 500) {
            pyramid_lay_block(pyramid_part_id(main, 9), mason);
            ticks++;
        }
        EXPECT_EQ(ticks, r.ticks);
        EXPECT_EQ(g_buildings[main].pyramid.blocks_remaining, before - 1);
        EXPECT_EQ(p.pyramid.blocks_in_layer, r.stage == PYRAMID_STAGE_TOP ? 5 : 3);
        figure_array[mason].state = FIGURE_STATE_DEAD;
    }
}

// The level steps of a block laid upwards: the layer fills to its blocks; the next block opens the next
// layer with 1 block; the top layer full is the part's top.
TEST_F(PyramidFixture, ABlockRaisesTheLevelAndTheTopEndsTheWayUp)
{
    struct Row {
        int32_t kind;
        int32_t index; // part
        int32_t layer, blocks;
        int32_t new_stage, new_layer, new_blocks;
    };
    const Row rows[] = {
        {PYRAMID_KIND_PYRAMID, 0, 0, 5, 0, 0, 6}, // layer 0 of 2 filled, no more
        {PYRAMID_KIND_PYRAMID, 0, 0, 6, 0, 1, 1}, // the 7th block opens layer 1
        {PYRAMID_KIND_PYRAMID, 0, 1, 5, 1, 1, 6}, // the top layer full: the top
        {PYRAMID_KIND_PYRAMID, 9, 0, 5, 1, 0, 6}, // an outer part's only layer
        {PYRAMID_KIND_BENT, 0, 1, 2, 1, 1, 3},    // bent size 0: layer 1 holds 3, the top at level 9
        {PYRAMID_KIND_BENT, 0, 0, 6, 0, 1, 1},
        {PYRAMID_KIND_MASTABA, 0, 0, 0, 1, 0, 1}, // a mastaba's main part: 1 block a layer
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " part " << r.index << " layer " << r.layer
                                        << " blocks " << r.blocks);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place_prepared(r.kind, 0);
        const int32_t id = pyramid_part_id(main, r.index);
        Building &p = g_buildings[id];
        set_level(p, r.layer, r.blocks);
        const int32_t mason = worker(FIG_STONE_MASON, MASON_ACTION_WORKING);
        bind(id, mason);
        for (int32_t t = 0; t < 110 && p.pyramid.worker == mason; t++)
            pyramid_lay_block(id, mason);
        EXPECT_EQ(p.pyramid.stage, r.new_stage);
        EXPECT_EQ(p.pyramid.layer, r.new_layer);
        EXPECT_EQ(p.pyramid.blocks_in_layer, r.new_blocks);
    }
}

// On the downward pass a spot whose level is above the blocks left in the layer goes; the last block
// removes the entrance building, and on the stepped pyramid every spot.
TEST_F(PyramidFixture, TheDownwardPassTakesTheSpotsAndTheLastBlockTheEntrance)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    Building &p = part(main, 5);
    p.pyramid.stage = PYRAMID_STAGE_TOP;
    set_level(p, 0, 6);
    p.pyramid.spot1_level = 5;
    p.pyramid.spot2_level = 6;
    const int32_t mason = worker(FIG_STONE_MASON, MASON_ACTION_WORKING);
    bind(pyramid_part_id(main, 5), mason);
    for (int32_t t = 0; t < 40; t++)
        pyramid_lay_block(pyramid_part_id(main, 5), mason);
    EXPECT_EQ(p.pyramid.blocks_in_layer, 5);
    EXPECT_EQ(p.pyramid.spot1_level, 5) << "level 5 is not above 5 blocks";
    EXPECT_EQ(p.pyramid.spot2_level, 0);

    // Once the main part too has its top, a mason carries on round the ring at its level after each block
    // instead of being done.
    g_buildings[main].pyramid.stage = PYRAMID_STAGE_TOP;
    bind(pyramid_part_id(main, 5), mason);
    Figure &m = figure_array[mason];
    m.action_state = MASON_ACTION_WORKING;
    m.wait_ticks = 0;
    m.site_to_part = static_cast<int16_t>(pyramid_part_id(main, 5));
    m.site_to_level = 6;
    for (int32_t t = 0; t < 40; t++)
        pyramid_lay_block(pyramid_part_id(main, 5), mason);
    EXPECT_EQ(p.pyramid.blocks_in_layer, 4);
    EXPECT_EQ(m.action_state, 16);
    EXPECT_EQ(m.site_to_part, pyramid_ring_next_part(pyramid_part_id(main, 5)));
    EXPECT_EQ(m.site_to_level, 6);
    m.action_state = MASON_ACTION_WORKING;

    // The last block of the monument.
    const int32_t entrance = building_grid[map_grid_offset(24, 26)];
    ASSERT_EQ(g_buildings[entrance].type, BUILD_THINGAMABOB);
    g_buildings[main].pyramid.blocks_remaining = 1;
    part(main, 13).pyramid.spot1_level = 1;
    bind(pyramid_part_id(main, 5), mason);
    for (int32_t t = 0; t < 40; t++)
        pyramid_lay_block(pyramid_part_id(main, 5), mason);
    EXPECT_EQ(g_buildings[main].pyramid.blocks_remaining, 0);
    EXPECT_EQ(g_buildings[entrance].state, 2) << "removed at the next daily sweep";
    EXPECT_EQ(part(main, 13).pyramid.spot1_level, 1) << "kept: not the stepped pyramid";

    // The stepped pyramid drops every spot with its last block.
    walker_city_reset(MAP_CLASS_56);
    const int32_t stepped = place_prepared(PYRAMID_KIND_STEPPED, 0);
    part(stepped, 13).pyramid.spot1_level = 1;
    part(stepped, 6).pyramid.spot1_level = 5;
    Building &last = part(stepped, 9);
    set_level(last, 0, 5);
    g_buildings[stepped].pyramid.blocks_remaining = 1;
    const int32_t m2 = worker(FIG_STONE_MASON, MASON_ACTION_WORKING);
    bind(pyramid_part_id(stepped, 9), m2);
    for (int32_t t = 0; t < 110; t++)
        pyramid_lay_block(pyramid_part_id(stepped, 9), m2);
    EXPECT_EQ(part(stepped, 13).pyramid.spot1_level, 0);
    EXPECT_EQ(part(stepped, 6).pyramid.spot1_level, 0);
}

// A worker at a part whose monument has no block left is done at once: a mason with action 12, a brick
// layer with 9.
TEST_F(PyramidFixture, AWorkerOnAFinishedMonumentIsDone)
{
    const int32_t main = place_prepared(PYRAMID_KIND_MUDBRICK, 0);
    g_buildings[main].pyramid.blocks_remaining = 0;
    struct Row {
        int32_t type;
        uint8_t done;
    };
    for (const Row r : {Row{FIG_STONE_MASON, 12}, Row{FIG_BRICK_LAYER, 9}}) {
        const int32_t w = worker(r.type, 11);
        figure_array[w].site_substate = 4;
        bind(pyramid_part_id(main, 3), w);
        pyramid_lay_block(pyramid_part_id(main, 3), w);
        EXPECT_EQ(figure_array[w].action_state, r.done) << r.type;
        EXPECT_EQ(figure_array[w].site_substate, 0);
    }
}

// The open list: the lowest level of the parts laying upwards; parts at the top only once none lays
// upwards, the highest first; the stepped pyramid and the mastaba skip their tops.
TEST_F(PyramidFixture, TheOpenListHoldsTheLowestRisingOrTheHighestDescendingParts)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    set_level(part(main, 4), 0, 1);
    pyramid_open_parts_build(main);
    EXPECT_EQ(pyramid_open_part_count, 15);
    for (int32_t i = 0; i < 16; i++)
        if (i != 4)
            set_level(part(main, i), 0, 1);
    set_level(part(main, 0), 0, 2);
    pyramid_open_parts_build(main);
    EXPECT_EQ(pyramid_open_part_count, 15);
    // Descending: stage-1 parts count only without rising ones; the highest first.
    for (int32_t i = 0; i < 16; i++) {
        part(main, i).pyramid.stage = PYRAMID_STAGE_TOP;
        set_level(part(main, i), part(main, i).pyramid.top_layer, 6);
    }
    set_level(part(main, 9), 0, 0); // finished
    pyramid_open_parts_build(main);
    ASSERT_EQ(pyramid_open_part_count, 4);
    EXPECT_EQ(pyramid_open_parts[0], main);
    part(main, 12).pyramid.stage = PYRAMID_STAGE_LAYING;
    set_level(part(main, 12), 0, 3);
    pyramid_open_parts_build(main);
    ASSERT_EQ(pyramid_open_part_count, 1);
    EXPECT_EQ(pyramid_open_parts[0], pyramid_part_id(main, 12));
    // On the stepped pyramid the tops are done.
    for (int32_t kind : {PYRAMID_KIND_STEPPED, PYRAMID_KIND_MASTABA}) {
        walker_city_reset(MAP_CLASS_56);
        const int32_t m = place_prepared(kind, 0);
        for (int32_t id = m; id; id = g_buildings[id].next_part) {
            g_buildings[id].pyramid.stage = PYRAMID_STAGE_TOP;
            set_level(g_buildings[id], g_buildings[id].pyramid.top_layer, 6);
        }
        pyramid_open_parts_build(m);
        EXPECT_EQ(pyramid_open_part_count, 0) << kind;
    }
    // Nothing is open while the site is prepared.
    walker_city_reset(MAP_CLASS_56);
    const int32_t fresh = place(PYRAMID_KIND_PYRAMID, 0);
    pyramid_open_parts_build(fresh);
    EXPECT_EQ(pyramid_open_part_count, 0);
}

// A spot is needed once the part's level reaches its row's level and the spot is not built; never on a
// mastaba, never once the part and the main part are both at the top.
TEST_F(PyramidFixture, ASpotIsNeededFromItsLevelUntilBuilt)
{
    struct Row {
        int32_t index;
        int32_t layer, blocks;
        int32_t spot1;
        int32_t part_stage, main_stage;
        int32_t needed;
    };
    const Row rows[] = {
        {11, 0, 2, 0, 0, 0, 0}, {11, 0, 3, 0, 0, 0, 1}, {11, 0, 4, 0, 0, 0, 1},
        {11, 0, 3, 3, 0, 0, 0}, {5, 0, 6, 0, 0, 0, 1},  {5, 0, 6, 0, 1, 0, 1},
        {5, 0, 6, 0, 1, 1, 0},  {5, 0, 6, 0, 0, 1, 1},  {0, 1, 6, 0, 0, 0, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "part " << r.index << " level " << r.layer * 6 + r.blocks);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
        Building &p = part(main, r.index);
        set_level(p, r.layer, r.blocks);
        p.pyramid.spot1_level = static_cast<uint8_t>(r.spot1);
        p.pyramid.stage = static_cast<uint8_t>(r.part_stage);
        if (r.index != 0)
            g_buildings[main].pyramid.stage = static_cast<uint8_t>(r.main_stage);
        EXPECT_EQ(pyramid_spot_needed(pyramid_part_id(main, r.index)), r.needed);
        EXPECT_EQ(pyramid_work_spot_pending(main), r.needed != 0);
    }
    walker_city_reset(MAP_CLASS_56);
    const int32_t mastaba = place_prepared(PYRAMID_KIND_MASTABA, 0);
    set_level(part(mastaba, 8), 0, 6);
    EXPECT_EQ(pyramid_spot_needed(pyramid_part_id(mastaba, 8)), 0);
    EXPECT_FALSE(pyramid_work_spot_pending(mastaba));
}

// A carpenter builds the spot of its row's level; on the stepped pyramid the mirror part gets it too.
TEST_F(PyramidFixture, ASpotBuiltOnTheSteppedPyramidIsMirrored)
{
    for (int32_t kind : {PYRAMID_KIND_STEPPED, PYRAMID_KIND_PYRAMID}) {
        SCOPED_TRACE(kind);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place_prepared(kind, 0);
        set_level(part(main, 9), 0, 4);
        const int32_t carpenter = worker(FIG_CARPENTER, CARPENTER_ACTION_WORKING);
        bind(pyramid_part_id(main, 9), carpenter);
        for (int32_t t = 0; t < 29; t++)
            pyramid_carpenter_work(pyramid_part_id(main, 9), carpenter);
        EXPECT_EQ(part(main, 9).pyramid.spot1_level, 0) << "29 ticks";
        pyramid_carpenter_work(pyramid_part_id(main, 9), carpenter);
        EXPECT_EQ(part(main, 9).pyramid.spot1_level, 4);
        EXPECT_EQ(figure_array[carpenter].action_state, CARPENTER_ACTION_DONE);
        EXPECT_EQ(part(main, 7).pyramid.spot1_level, kind == PYRAMID_KIND_STEPPED ? 4 : 0);
    }
}

// The carpenters' search: the first row needing a spot, unless a worker is at work on it, which passes
// the whole monument over.
TEST_F(PyramidFixture, CarpentersAreSentToTheFirstRowNeedingASpot)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    for (int32_t i = 0; i < 16; i++)
        set_level(part(main, i), 1, 6);
    const int32_t carpenter = worker(FIG_CARPENTER, 8);
    EXPECT_EQ(pyramid_carpenter_find_work(carpenter), pyramid_part_id(main, 13)) << "the start part";
    EXPECT_EQ(part(main, 13).pyramid.worker, carpenter);
    const int32_t second = worker(FIG_CARPENTER, 8);
    figure_array[carpenter].action_state = CARPENTER_ACTION_WORKING;
    EXPECT_EQ(pyramid_carpenter_find_work(second), 0) << "its first row is worked";
    part(main, 13).pyramid.spot1_level = 1;
    EXPECT_NE(pyramid_carpenter_find_work(second), 0);
    EXPECT_EQ(part(main, 14).pyramid.worker, second);
    pyramid_kind = PYRAMID_KIND_MASTABA;
    EXPECT_EQ(pyramid_carpenter_find_work(worker(FIG_CARPENTER, 8)), 0);
}

} // namespace
