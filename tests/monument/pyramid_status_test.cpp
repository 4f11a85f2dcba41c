// The status of a pyramid-family site: its highest level, body and casing counts, the downward pass's
// share of the progress, the open parts by material, and the workers counted on the parts.
#include "tests/monument/pyramid_fixture.h"

namespace
{

TEST_F(PyramidFixture, TheHighestLevelFollowsKindAndSize)
{
    struct Row {
        int32_t kind;
        int32_t levels[5];
        int32_t sizes;
    };
    const Row rows[] = {
        {PYRAMID_KIND_PYRAMID, {12, 18, 24, 30, 36}, 5}, {PYRAMID_KIND_MUDBRICK, {12, 18, 24, 30, 36}, 5},
        {PYRAMID_KIND_STEPPED, {12, 18, 24, 30, 36}, 5}, {PYRAMID_KIND_BENT, {9, 12, 18, 0, 0}, 3},
        {PYRAMID_KIND_MASTABA, {6, 6, 12, 0, 0}, 3},
    };
    for (const Row &r : rows)
        for (int32_t size = 0; size < r.sizes; size++) {
            SCOPED_TRACE(testing::Message() << "kind " << r.kind << " size " << size);
            walker_city_reset(MAP_CLASS_56);
            const int32_t main = place(r.kind, size, 27, 25);
            PyramidStatus s;
            pyramid_get_status(main, &s);
            EXPECT_EQ(s.highest_level, 0) << "not filled during preparation";
            set_all(main, PYRAMID_STAGE_LAYING, 15);
            pyramid_get_status(main, &s);
            EXPECT_EQ(s.highest_level, r.levels[size]);
        }
}

// Halved block counts before any block: the body is every layer below the tops, the casing the tops (on
// the kinds with a downward pass; the others count their tops as body). The bent pyramid counts a top by
// the mark of the part's current layer.
TEST_F(PyramidFixture, BodyAndCasingTotalsByKind)
{
    struct Row {
        int32_t kind;
        int32_t size;
        int32_t body_total, casing_total;
        int32_t open_body, open_casing;
    };
    const Row rows[] = {
        {PYRAMID_KIND_PYRAMID, 0, 12, 48, 2, 6}, {PYRAMID_KIND_MUDBRICK, 1, 60, 108, 8, 10},
        {PYRAMID_KIND_BENT, 0, 12, 48, 2, 6},    {PYRAMID_KIND_STEPPED, 0, 60, 0, 8, 0},
        {PYRAMID_KIND_MASTABA, 0, 27, 0, 5, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " size " << r.size);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place_prepared(r.kind, r.size);
        PyramidStatus s;
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase, 2);
        EXPECT_EQ(s.body_total, r.body_total);
        EXPECT_EQ(s.casing_total, r.casing_total);
        EXPECT_EQ(s.body_remaining, r.body_total);
        EXPECT_EQ(s.casing_remaining, r.casing_total);
        EXPECT_EQ(s.open_body_parts, r.open_body);
        EXPECT_EQ(s.open_casing_parts, r.open_casing);
        EXPECT_EQ(s.preparation_done, s.preparation_total);
    }
    // The bent pyramid's centre parts on their marked layer count a 3-block top.
    walker_city_reset(MAP_CLASS_56);
    const int32_t bent = place_prepared(PYRAMID_KIND_BENT, 0);
    for (int32_t i = 0; i < 4; i++)
        set_level(part(bent, i), 1, 0);
    PyramidStatus s;
    pyramid_get_status(bent, &s);
    EXPECT_EQ(s.casing_total, (12 * 6 + 4 * 3) / 2);
    EXPECT_EQ(s.body_laid, 4 * 6 / 2);
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.next_level, 1);
}

// Laid blocks: lower layers and the current layer's blocks as body, the top's as casing; a part at the
// top counts its whole top as casing.
TEST_F(PyramidFixture, LaidBlocksCountAsBodyOrCasingByLayer)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    set_level(part(main, 0), 0, 4); // centre part: top layer 1
    set_level(part(main, 1), 1, 3);
    set_level(part(main, 9), 0, 5); // outer part: its only layer is its top
    Building &top = part(main, 12);
    top.pyramid.stage = PYRAMID_STAGE_TOP;
    set_level(top, 0, 2);
    PyramidStatus s;
    pyramid_get_status(main, &s);
    EXPECT_EQ(s.body_laid, (4 + 6) / 2);
    EXPECT_EQ(s.casing_laid, (3 + 5 + 6) / 2);
    EXPECT_EQ(s.body_remaining, (24 - 10) / 2);
    EXPECT_EQ(s.casing_remaining, (96 - 14) / 2);
    // The stepped pyramid counts everything as body.
    walker_city_reset(MAP_CLASS_56);
    const int32_t stepped = place_prepared(PYRAMID_KIND_STEPPED, 0);
    set_level(part(stepped, 1), 1, 3);
    part(stepped, 12).pyramid.stage = PYRAMID_STAGE_TOP;
    set_level(part(stepped, 12), 0, 6);
    pyramid_get_status(stepped, &s);
    EXPECT_EQ(s.body_laid, (6 + 3 + 6) / 2);
    EXPECT_EQ(s.casing_laid, 0);
}

// The downward pass is its own phase on the kinds that have one: 84, 168, 336 blocks on the bent pyramid
// of sizes 0 to 2, 6 per part on the pyramid and the mudbrick pyramid.
TEST_F(PyramidFixture, TheDownwardPassHasItsOwnPhaseAndShare)
{
    struct Row {
        int32_t kind;
        int32_t size;
        int32_t downward;
    };
    const Row rows[] = {
        {PYRAMID_KIND_BENT, 0, 84},     {PYRAMID_KIND_BENT, 1, 168},    {PYRAMID_KIND_BENT, 2, 336},
        {PYRAMID_KIND_PYRAMID, 1, 216}, {PYRAMID_KIND_MUDBRICK, 0, 96},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " size " << r.size);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place_prepared(r.kind, r.size, 27, 25);
        for (int32_t id = main; id; id = g_buildings[id].next_part) {
            Building &p = g_buildings[id];
            p.pyramid.stage = PYRAMID_STAGE_TOP;
            set_level(p, p.pyramid.top_layer,
                      pyramid_layer_blocks(r.kind, r.size, p.sub_type, p.pyramid.top_layer));
        }
        const int32_t needed = pyramid_blocks_needed(r.kind, r.size);
        g_buildings[main].pyramid.blocks_remaining = static_cast<int16_t>(r.downward / 2);
        PyramidStatus s;
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase, 3);
        EXPECT_EQ(s.phase_percent, 50);
        EXPECT_EQ(s.overall_percent, (needed - r.downward / 2) * 95 / needed + 5);
        // One block more up: back on the way up, measured against the blocks up.
        part(main, 9).pyramid.stage = PYRAMID_STAGE_LAYING;
        set_level(part(main, 9), 0, 0);
        g_buildings[main].pyramid.blocks_remaining = static_cast<int16_t>(r.downward + 1);
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase, 2);
        EXPECT_EQ(s.phase_percent, (needed - r.downward - 1) * 100 / (needed - r.downward));
    }
}

// Workers counted on the parts: each kind by its type; a block layer waiting with no hauler counts as
// waiting, for a body or a casing block by its part, and asks 200 units of it.
TEST_F(PyramidFixture, WorkersOnThePartsAreCountedByWhatTheyDo)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    bind(pyramid_part_id(main, 0), worker(FIG_STONE_MASON, MASON_ACTION_WAITING)); // body
    bind(pyramid_part_id(main, 4), worker(FIG_STONE_MASON, MASON_ACTION_WAITING)); // casing
    bind(pyramid_part_id(main, 5), worker(FIG_STONE_MASON, MASON_ACTION_WORKING));
    bind(pyramid_part_id(main, 6), worker(FIG_BRICK_LAYER, BRICK_LAYER_ACTION_WAITING)); // casing
    const int32_t served = worker(FIG_STONE_MASON, MASON_ACTION_WAITING);
    bind(pyramid_part_id(main, 1), served);
    const int32_t hauler = worker(FIG_LABORER, 17);
    figure_array[hauler].leader_figure = static_cast<int16_t>(served);
    figure_array[served].leader_figure = static_cast<int16_t>(hauler);
    bind(pyramid_part_id(main, 8), worker(FIG_CARPENTER, CARPENTER_ACTION_WORKING));
    bind(pyramid_part_id(main, 10), worker(FIG_LABORER, 16));
    bind(pyramid_part_id(main, 11), worker(FIG_CARPENTER, CARPENTER_ACTION_DONE)); // not working
    PyramidStatus s;
    pyramid_get_status(main, &s);
    EXPECT_EQ(s.masons, 4);
    EXPECT_EQ(s.brick_layers, 1);
    EXPECT_EQ(s.block_layers, 5);
    EXPECT_EQ(s.carpenters, 1);
    EXPECT_EQ(s.laborers, 1);
    EXPECT_EQ(s.waiting, 3);
    EXPECT_EQ(s.waiting_for_body, 1);
    EXPECT_EQ(s.waiting_for_casing, 2);
    EXPECT_EQ(s.body_wanted, 200);
    EXPECT_EQ(s.casing_wanted, 400);

    // On the stepped pyramid every waiting layer waits for body.
    walker_city_reset(MAP_CLASS_56);
    const int32_t stepped = place_prepared(PYRAMID_KIND_STEPPED, 0);
    bind(pyramid_part_id(stepped, 4), worker(FIG_STONE_MASON, MASON_ACTION_WAITING));
    pyramid_get_status(stepped, &s);
    EXPECT_EQ(s.waiting_for_body, 1);
    EXPECT_EQ(s.waiting_for_casing, 0);
}

// During preparation only the stages, the laborers and the work units are filled.
TEST_F(PyramidFixture, APreparedSiteReportsItsStagesAndLaborers)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    set_all(main, 6, 15);
    part(main, 3).pyramid.stage = 5;
    part(main, 7).pyramid.stage = 9;
    bind(pyramid_part_id(main, 2), worker(FIG_LABORER, 16));
    bind(pyramid_part_id(main, 6), worker(FIG_STONE_MASON, MASON_ACTION_WORKING));
    PyramidStatus s;
    pyramid_get_status(main, &s);
    EXPECT_EQ(s.phase, 1);
    EXPECT_EQ(s.lowest_stage, 5);
    EXPECT_EQ(s.highest_stage, 9);
    EXPECT_EQ(s.laborers, 1);
    EXPECT_EQ(s.masons, 0);
    EXPECT_EQ(s.preparation_done, 14 * 9 + 5 + 21);
    EXPECT_EQ(s.phase_percent, s.preparation_done * 100 / 401);
    EXPECT_EQ(s.overall_percent, s.phase_percent * 5 / 100);
    EXPECT_EQ(s.body_total, 0);
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.highest_level, 0);
    EXPECT_EQ(s.preparation_total, 0) << "the percent is taken of 401, but the field is filled only later";
    // Not a pyramid: all zero.
    const int32_t house = building_create(CITY_PLAYER, BUILD_HOUSE1, 5, 5, 1, 0);
    pyramid_get_status(house, &s);
    EXPECT_EQ(s.phase, 0);
    EXPECT_EQ(s.highest_level, 0);
}

} // namespace
