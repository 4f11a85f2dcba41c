// Workers on a pyramid-family site: the scaffold path they climb, the rings they walk, the pairs of twin
// parts a block serves, when a bound worker counts as working, where a site is entered, the steps between
// parts, and the spacing and pairing of the haulers.
#include "tests/monument/pyramid_fixture.h"

#include <set>
#include <utility>
#include <vector>

namespace
{

using PathRows = std::vector<std::pair<int32_t, int32_t>>; // part index, level

// A mason entering at the start part climbs the scaffold path row by row while the work is higher up.
PathRows climb(PyramidFixture &, int32_t main)
{
    for (int32_t id = main; id; id = g_buildings[id].next_part) {
        g_buildings[id].pyramid.layer = 7; // level 42: above every path
        g_buildings[id].pyramid.blocks_in_layer = 0;
    }
    const int32_t start =
        pyramid_part_id(main, pyramid_start_part_index(g_buildings[main].pyramid.size_index));
    const int32_t mason =
        figure_create(CITY_PLAYER, FIG_STONE_MASON, g_buildings[start].x, g_buildings[start].y, 0);
    Figure &f = figure_array[mason];
    f.action_state = 15;
    f.destination_x = g_buildings[start].x;
    f.destination_y = g_buildings[start].y;
    f.destination_grid_offset = g_buildings[start].grid_offset;
    pyramid_worker_start_on_site(mason);
    PathRows rows;
    for (int32_t call = 0; call < 20000 && f.action_state == 15; call++) {
        const int32_t to = f.site_to_part, level = f.site_to_level;
        pyramid_worker_arrive(mason, SITE_WORKER_BLOCK_LAYER, 12, 11);
        if (f.site_to_part != to || f.site_to_level != level)
            rows.emplace_back(g_buildings[f.site_to_part].sub_type, f.site_to_level);
    }
    EXPECT_EQ(f.action_state, 11) << "works once the path ends";
    EXPECT_EQ(f.site_substate, 4);
    return rows;
}

TEST_F(PyramidFixture, MasonsClimbTheScaffoldPathOfEachSize)
{
    // clang-format off
    const PathRows pyramids[5] = {
        {{13,1},{14,2},{15,2},{11,3},{9,4},{7,4},{6,5},{5,6},{0,7},{2,8},{3,9},{1,10},{0,11},{2,12}},
        {{31,1},{32,2},{33,3},{34,4},{35,4},{29,5},{27,6},{9,7},{7,7},{6,8},{5,9},{4,9},{8,10},{10,11},{12,11},
         {13,12},{3,13},{1,14},{0,15},{2,16},{3,17},{1,18}},
        {{57,1},{58,2},{59,3},{60,4},{61,5},{62,6},{63,6},{55,6},{29,7},{27,8},{25,9},{23,10},{21,10},{20,11},
         {19,12},{5,13},{4,13},{8,14},{10,15},{12,15},{13,16},{14,17},{15,17},{11,18},{1,19},{0,20},{2,21},
         {3,22},{1,23},{0,24}},
        {{91,1},{92,2},{93,3},{94,4},{95,5},{96,6},{62,7},{63,7},{55,8},{53,9},{51,10},{49,11},{47,12},{45,12},
         {43,12},{42,12},{20,13},{19,14},{18,15},{17,16},{16,16},{22,17},{24,18},{10,19},{12,19},{13,20},
         {14,21},{15,21},{11,22},{9,23},{7,23},{6,24},{0,25},{2,26},{3,27},{1,28},{3,29},{1,30}},
        {{133,1},{134,2},{135,3},{136,4},{137,5},{138,6},{96,7},{97,8},{98,9},{99,9},{89,10},{87,11},{85,12},
         {51,13},{49,14},{47,15},{45,16},{43,16},{42,17},{41,18},{19,19},{18,20},{17,21},{16,21},{22,22},
         {24,23},{26,24},{28,24},{30,24},{31,24},{13,25},{14,26},{15,26},{11,27},{9,28},{7,28},{6,29},{5,30},
         {0,31},{2,32},{3,33},{1,34},{3,35},{1,36}},
    };
    const PathRows mastabas[3] = {
        {{8,1},{8,2},{8,3},{8,4},{8,5},{8,6}},
        {{19,1},{19,2},{19,3},{19,4},{19,5},{19,6}},
        {{33,1},{33,2},{33,3},{33,4},{33,5},{33,6},{18,7},{18,8},{18,9},{18,10},{18,11},{18,12}},
    };
    // clang-format on
    for (int32_t size = 0; size < 5; size++) {
        SCOPED_TRACE(testing::Message() << "pyramid size " << size);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, size, 27, 25);
        EXPECT_EQ(pyramid_start_part_index(size), pyramids[size][0].first);
        EXPECT_EQ(climb(*this, main), pyramids[size]);
    }
    for (int32_t size = 0; size < 3; size++) {
        SCOPED_TRACE(testing::Message() << "mastaba size " << size);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place_prepared(PYRAMID_KIND_MASTABA, size, 27, 25);
        EXPECT_EQ(pyramid_start_part_index(size), mastabas[size][0].first);
        EXPECT_EQ(climb(*this, main), mastabas[size]);
    }
}

// A ring is walked along its first row from high to low index, down the -x side, along its last row and up
// the +x side, back to its start.
TEST(PyramidRings, EachRingIsWalkedRoundOnceInItsOrder)
{
    const std::vector<int32_t> ring1 = {0, 2, 3, 1, 0};
    const std::vector<int32_t> ring2 = {4, 8, 10, 12, 13, 14, 15, 11, 9, 7, 6, 5, 4};
    for (const std::vector<int32_t> *walk : {&ring1, &ring2})
        for (size_t i = 0; i + 1 < walk->size(); i++)
            EXPECT_EQ(pyramid_ring_next_index((*walk)[i]), (*walk)[i + 1]) << "after " << (*walk)[i];
    const int32_t rings[6][2] = {{0, 3}, {4, 15}, {16, 35}, {36, 63}, {64, 99}, {100, 143}};
    for (const auto &r : rings) {
        SCOPED_TRACE(r[0]);
        std::set<int32_t> seen;
        int32_t index = r[0];
        do {
            EXPECT_TRUE(seen.insert(index).second) << index;
            EXPECT_GE(index, r[0]);
            EXPECT_LE(index, r[1]);
            index = pyramid_ring_next_index(index);
        } while (index != r[0] && seen.size() < 200);
        EXPECT_EQ(static_cast<int32_t>(seen.size()), r[1] - r[0] + 1);
    }
    // The last part of a ring's first row is reached from the row after it on the +x side.
    EXPECT_EQ(pyramid_ring_next_index(17), 16);
    EXPECT_EQ(pyramid_ring_next_index(16), 22);
    EXPECT_EQ(pyramid_ring_next_index(35), 29);
    EXPECT_EQ(pyramid_ring_next_index(29), 27);
}

// Every part has a twin; a block serves a pair, the first part of each pair first.
TEST_F(PyramidFixture, TwinPartsPairByRingAndByTheMastabasTables)
{
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    struct Row {
        int32_t kind;
        int32_t size;
        Pairs pairs; // first of a pair, second
    };
    // clang-format off
    const Row rows[] = {
        {PYRAMID_KIND_PYRAMID, 0, {{0,1},{2,3},{4,5},{6,7},{8,10},{9,11},{12,13},{14,15}}},
        {PYRAMID_KIND_PYRAMID, 1, {{16,17},{18,19},{20,21},{22,24},{23,25},{26,28},{27,29},{30,31},{32,33},
                                   {34,35}}},
        {PYRAMID_KIND_MASTABA, 0, {{1,2},{3,4},{0,5},{6,7},{8,9}}},
        {PYRAMID_KIND_MASTABA, 1, {{11,12},{13,10},{1,2},{3,4},{15,14},{0,5},{6,7},{8,9},{17,16},{19,20}}},
        {PYRAMID_KIND_MASTABA, 2, {{21,22},{23,24},{25,10},{11,12},{26,13},{1,2},{27,14},{3,4},{28,15},{0,5},
                                   {29,16},{6,7},{30,17},{8,9},{31,18},{19,20},{32,33},{34,35}}},
    };
    // clang-format on
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " size " << r.size);
        pyramid_kind = r.kind;
        for (const auto &[first, second] : r.pairs) {
            EXPECT_EQ(pyramid_part_twin_index(r.size, first), second);
            EXPECT_EQ(pyramid_part_twin_index(r.size, second), first);
            EXPECT_FALSE(pyramid_part_is_second_of_pair(r.size, first)) << first;
            EXPECT_TRUE(pyramid_part_is_second_of_pair(r.size, second)) << second;
        }
    }
}

// On a mastaba the first of a pair is the one its table lists first, whatever the indices: the block layer
// of part 13 is served before its twin 10's.
TEST_F(PyramidFixture, TheMastabasFirstOfAPairIsServedFirst)
{
    const int32_t main = place_prepared(PYRAMID_KIND_MASTABA, 1);
    const int32_t p13 = pyramid_part_id(main, 13), p10 = pyramid_part_id(main, 10);
    const int32_t w13 = worker(FIG_BRICK_LAYER, BRICK_LAYER_ACTION_WAITING);
    const int32_t w10 = worker(FIG_BRICK_LAYER, BRICK_LAYER_ACTION_WAITING);
    bind(p13, w13);
    bind(p10, w10);
    EXPECT_EQ(pyramid_find_worker_awaiting_block(main, false), w13);
    pyramid_open_parts_build(main);
    EXPECT_TRUE(pyramid_part_waits_for_twin(p10));
    EXPECT_FALSE(pyramid_part_waits_for_twin(p13));
    EXPECT_EQ(pyramid_twin_waiting_worker(p10), w13);
    // The twin's worker not waiting: no candidate (0), and a part without a listed twin: -1.
    figure_array[w10].action_state = BRICK_LAYER_ACTION_LAYING;
    EXPECT_EQ(pyramid_twin_waiting_worker(p13), 0);
    EXPECT_EQ(pyramid_find_worker_awaiting_block(main, false), 0);
    set_level(g_buildings[p10], 0, 3);
    pyramid_open_parts_build(main);
    EXPECT_EQ(pyramid_twin_waiting_worker(p13), -1);
    EXPECT_EQ(pyramid_find_worker_awaiting_block(main, false), w13) << "served alone";
}

// On the mudbrick pyramid a brick layer takes only a part whose next block is a body block and a mason only
// a part at its top layer.
TEST_F(PyramidFixture, OnAMudbrickPyramidBrickLayersLayTheBodyAndMasonsTheTop)
{
    const int32_t main = place_prepared(PYRAMID_KIND_MUDBRICK, 0);
    for (int32_t id = main; id; id = g_buildings[id].next_part)
        g_buildings[id].pyramid.spot1_level = 1; // no part waits for a work spot
    const int32_t layer = worker(FIG_BRICK_LAYER, 8);
    const int32_t mason = worker(FIG_STONE_MASON, 8);
    const int32_t body = pyramid_find_part_for_worker(layer, false);
    ASSERT_NE(body, 0);
    EXPECT_TRUE(pyramid_part_is_body(body));
    // Every part at its top layer: nothing for the brick layer, a part for the mason.
    for (int32_t id = main; id; id = g_buildings[id].next_part) {
        set_level(g_buildings[id], g_buildings[id].pyramid.top_layer, 0);
        g_buildings[id].pyramid.worker = 0;
    }
    EXPECT_EQ(pyramid_find_part_for_worker(layer, false), 0);
    const int32_t top = pyramid_find_part_for_worker(mason, true);
    ASSERT_NE(top, 0);
    EXPECT_FALSE(pyramid_part_is_body(top));
}

// Whether the figure a part names is at work there, by its type and action (a ferry's passenger by the
// action it saved); a figure not at work loses the link only in the cases named.
TEST_F(PyramidFixture, ABoundWorkerCountsAsWorkingByTypeAndAction)
{
    struct Row {
        int32_t type;
        uint8_t action;
        uint8_t saved;
        bool active;
        bool link_kept;
    };
    const Row rows[] = {
        {FIG_CARPENTER, 9, 0, true, true},     {FIG_CARPENTER, 10, 0, true, true},
        {FIG_CARPENTER, 11, 0, false, true},   {FIG_CARPENTER, 12, 0, true, true},
        {FIG_BRICK_LAYER, 9, 0, false, true},  {FIG_BRICK_LAYER, 10, 0, true, true},
        {FIG_BRICK_LAYER, 15, 0, true, true},  {FIG_BRICK_LAYER, 16, 0, false, true},
        {FIG_STONE_MASON, 9, 0, true, true},   {FIG_STONE_MASON, 10, 0, true, true},
        {FIG_STONE_MASON, 11, 0, true, true},  {FIG_STONE_MASON, 12, 0, false, true},
        {FIG_STONE_MASON, 13, 0, true, true},  {FIG_STONE_MASON, 16, 0, true, true},
        {FIG_STONE_MASON, 17, 0, false, true}, {FIG_LABORER, 14, 0, false, true},
        {FIG_LABORER, 15, 0, true, true},      {FIG_LABORER, 22, 0, true, true},
        {FIG_LABORER, 23, 0, false, true},     {FIG_LABORER, 28, 0, false, true},
        {FIG_LABORER, 29, 0, true, true},      {FIG_LABORER, 30, 0, true, true},
        {FIG_LABORER, 31, 0, false, true},     {FIG_LABORER, 6, 16, true, true},
        {FIG_LABORER, 7, 23, false, true},     {FIG_IMMIGRANT, 10, 0, false, true},
    };
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    const int32_t id = pyramid_part_id(main, 3);
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << " action " << static_cast<int>(r.action));
        const int32_t w = worker(r.type, r.action);
        figure_array[w].saved_action = r.saved;
        bind(id, w);
        EXPECT_EQ(pyramid_part_worker_active(id), r.active);
        EXPECT_EQ(g_buildings[id].pyramid.worker, r.link_kept ? w : 0);
        figure_array[w].state = FIGURE_STATE_DEAD;
        EXPECT_FALSE(pyramid_part_worker_active(id)) << "dead";
        EXPECT_EQ(g_buildings[id].pyramid.worker, 0);
    }
    // A waiting mason counts only on the part it is heading for, and never where a spot is wanted.
    const int32_t mason = worker(FIG_STONE_MASON, MASON_ACTION_WAITING);
    bind(id, mason);
    figure_array[mason].destination_grid_offset = part(main, 9).grid_offset;
    EXPECT_FALSE(pyramid_part_worker_active(id));
    EXPECT_EQ(g_buildings[id].pyramid.worker, 0);
    const int32_t spot_part = pyramid_part_id(main, 13);
    set_level(g_buildings[spot_part], 0, 1);
    const int32_t busy = worker(FIG_STONE_MASON, MASON_ACTION_WORKING);
    bind(spot_part, busy);
    EXPECT_FALSE(pyramid_part_worker_active(spot_part));
    EXPECT_EQ(g_buildings[spot_part].pyramid.worker, 0);
}

// The tile by which a site is entered: beside the start part on its outer side, by the part's shape; two
// rows below it on a mastaba.
TEST_F(PyramidFixture, ASiteIsEnteredBesideItsPartByTheShape)
{
    struct Row {
        int32_t kind;
        int32_t index;
        int32_t dx, dy;
    };
    const Row rows[] = {
        {PYRAMID_KIND_PYRAMID, 4, 0, 0},  // corner
        {PYRAMID_KIND_PYRAMID, 5, 0, -1}, // -y edge
        {PYRAMID_KIND_PYRAMID, 8, -1, 0}, // -x edge
        {PYRAMID_KIND_PYRAMID, 9, 2, 0},  // +x edge
        {PYRAMID_KIND_PYRAMID, 13, 0, 2}, // +y edge
        {PYRAMID_KIND_PYRAMID, 15, 0, 0}, // corner
        {PYRAMID_KIND_MASTABA, 8, 0, 2},  {PYRAMID_KIND_MASTABA, 0, 0, 2},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " part " << r.index);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place_prepared(r.kind, 0);
        const Building &p = part(main, r.index);
        int32_t o = 0, x = 0, y = 0;
        ASSERT_TRUE(pyramid_access_tile(pyramid_part_id(main, r.index), &o, &x, &y));
        EXPECT_EQ(x, p.x + r.dx);
        EXPECT_EQ(y, p.y + r.dy);
        EXPECT_EQ(o, map_grid_offset(x, y));
    }
}

// A step to a part is 15 per whole tile of distance; with facing the walk sub-state is 3 for the turned
// shapes 0, 1, 4 and 7 and 2 for the others.
TEST_F(PyramidFixture, AStepToAPartIsMeasuredAndFacedByTheTurnedShape)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    struct Row {
        int32_t orientation;
        int32_t index;
        int32_t substate;
    };
    const Row rows[] = {
        {0, 4, 3}, {0, 5, 3}, {0, 9, 2}, {0, 13, 2}, {0, 15, 2}, {0, 12, 3}, {0, 8, 3}, {0, 7, 2},
        {2, 4, 3}, {2, 5, 3}, {2, 9, 3}, {2, 13, 2}, {2, 15, 2}, {2, 12, 2}, {2, 8, 2}, {2, 7, 3},
    };
    const int32_t w = worker(FIG_STONE_MASON, 15);
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "view " << r.orientation << " part " << r.index);
        map_view_record.orientation = r.orientation;
        pyramid_worker_move_to_part(w, pyramid_part_id(main, r.index), 3, true);
        EXPECT_EQ(figure_array[w].site_substate, r.substate);
        EXPECT_EQ(figure_array[w].site_to_level, 3);
        EXPECT_EQ(figure_array[w].site_step, 0);
    }
    // 15 times the whole square root of the squared distance from the figure's tile.
    struct Dist {
        int32_t dx, dy, length;
    };
    for (const Dist d : {Dist{0, 0, 0}, Dist{1, 1, 15}, Dist{3, 4, 75}, Dist{2, 2, 30}, Dist{3, 3, 60}}) {
        Figure &f = figure_array[w];
        const Building &p = part(main, 9);
        f.tile_x = static_cast<int16_t>(p.x - d.dx);
        f.tile_y = static_cast<int16_t>(p.y - d.dy);
        pyramid_worker_move_to_part(w, pyramid_part_id(main, 9), 1, false);
        EXPECT_EQ(f.site_step_length, d.length) << d.dx << "," << d.dy;
    }
}

// A hauler on its way keeps 8 steps or more from another hauler whose block layer waits on the same site.
TEST_F(PyramidFixture, HaulersKeepTheirDistanceFromHaulersOfWaitingBlockLayers)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    auto hauler = [&](int32_t left) {
        const int32_t id = worker(FIG_LABORER, 17);
        Figure &f = figure_array[id];
        f.route_slot = 1;
        f.route_length = static_cast<int16_t>(left + 3);
        f.route_index = 3;
        f.destination_grid_offset = g_buildings[main].grid_offset;
        return id;
    };
    const int32_t me = hauler(20);
    const int32_t other = hauler(27);
    const int32_t mason = worker(FIG_STONE_MASON, MASON_ACTION_WAITING);
    figure_array[other].leader_figure = static_cast<int16_t>(mason);
    EXPECT_FALSE(pyramid_hauler_spacing_ok(me)) << "7 steps apart";
    figure_array[other].route_length = 31;
    EXPECT_TRUE(pyramid_hauler_spacing_ok(me)) << "8 steps apart";
    figure_array[other].route_length = 16;
    EXPECT_FALSE(pyramid_hauler_spacing_ok(me)) << "7 steps behind";
    // Its block layer no longer waits: no distance to keep.
    figure_array[mason].action_state = MASON_ACTION_WORKING;
    EXPECT_TRUE(pyramid_hauler_spacing_ok(me));
    figure_array[mason].action_state = MASON_ACTION_WAITING;
    figure_array[other].action_state = 18;
    EXPECT_TRUE(pyramid_hauler_spacing_ok(me)) << "not on its way";
    figure_array[other].action_state = 17;
    figure_array[me].route_slot = 0;
    EXPECT_TRUE(pyramid_hauler_spacing_ok(me)) << "no route";
}

// A laborer serves its block layer in actions 15 to 20, 29 and 30 (a ferry's passenger by the action it
// saved), and only the block layer its link names.
TEST_F(PyramidFixture, ALaborerServesItsBlockLayerInTheHaulingActions)
{
    const int32_t mason = worker(FIG_STONE_MASON, MASON_ACTION_WAITING);
    struct Row {
        uint8_t action, saved;
        bool serves;
    };
    const Row rows[] = {
        {14, 0, false}, {15, 0, true}, {20, 0, true},  {21, 0, false}, {28, 0, false},
        {29, 0, true},  {30, 0, true}, {31, 0, false}, {6, 20, true},  {7, 21, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(static_cast<int>(r.action));
        const int32_t laborer = worker(FIG_LABORER, r.action);
        figure_array[laborer].saved_action = r.saved;
        figure_array[laborer].leader_figure = static_cast<int16_t>(mason);
        EXPECT_EQ(pyramid_laborer_serves(laborer, mason), r.serves);
        EXPECT_FALSE(pyramid_laborer_serves(laborer, mason + 1)) << "another block layer";
        figure_array[laborer].state = FIGURE_STATE_DEAD;
        EXPECT_FALSE(pyramid_laborer_serves(laborer, mason)) << "dead";
    }
}

// A waiting block layer whose laborer has not set off yet (actions 15 and 16) may be taken from it when
// stealing is allowed; one whose laborer is under way (17 on) keeps it.
TEST_F(PyramidFixture, AWaitingBlockLayerIsTakenFromALaborerNotYetUnderWay)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    const int32_t a = worker(FIG_STONE_MASON, MASON_ACTION_WAITING);
    const int32_t b = worker(FIG_STONE_MASON, MASON_ACTION_WAITING);
    bind(pyramid_part_id(main, 4), a);
    bind(pyramid_part_id(main, 5), b);
    ASSERT_EQ(pyramid_find_worker_awaiting_block(main, false), a);
    const int32_t laborer = worker(FIG_LABORER, 15);
    struct Row {
        uint8_t action;
        bool taken;
    };
    for (const Row r : {Row{15, true}, Row{16, true}, Row{17, false}, Row{20, false}, Row{29, false}}) {
        SCOPED_TRACE(static_cast<int>(r.action));
        figure_array[laborer].action_state = r.action;
        figure_array[laborer].leader_figure = static_cast<int16_t>(a);
        figure_array[a].leader_figure = static_cast<int16_t>(laborer);
        EXPECT_EQ(pyramid_find_worker_awaiting_block(main, false), 0) << "served, and no stealing";
        EXPECT_EQ(pyramid_find_worker_awaiting_block(main, true), r.taken ? a : 0);
        EXPECT_EQ(figure_array[a].leader_figure, r.taken ? 0 : laborer);
    }
}

// A step on the monument grows by the amount up to its length and is complete there; a step of no length
// is complete at once.
TEST_F(PyramidFixture, AStepGrowsUpToItsLength)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    const int32_t w = worker(FIG_STONE_MASON, 15);
    Figure &f = figure_array[w];
    f.site_to_part = static_cast<int16_t>(pyramid_part_id(main, 9));
    f.site_from_part = 0;
    struct Row {
        int32_t length, step, amount;
        bool done;
        int32_t after;
    };
    const Row rows[] = {
        {30, 20, 5, false, 25}, {30, 25, 5, true, 30}, {30, 25, 10, true, 30}, {0, 0, 1, true, 0}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.step << " + " << r.amount << " of " << r.length);
        f.site_step_length = static_cast<int16_t>(r.length);
        f.site_step = static_cast<int16_t>(r.step);
        EXPECT_EQ(pyramid_worker_step(w, r.amount), r.done);
        EXPECT_EQ(f.site_step, r.after);
    }
}

// A mason choosing its part at the working height takes the part farthest from the scaffold path's row at
// that height (size 0: part 13), a pair counting by the farther of its two parts: parts 6 and 7. Of the
// two, equal in score, the first listed wins, unless the other's twin holds a block layer waiting for its
// block (here the mason itself).
TEST_F(PyramidFixture, AMasonChoosesTheFarthestPartAndOnATieTheTwinOfAWaitingLayer)
{
    constexpr uint8_t DONE = 12, WAIT = 10, MOVE = 16;
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    const int32_t p6 = pyramid_part_id(main, 6), p7 = pyramid_part_id(main, 7);
    pyramid_open_parts_build(main);
    int32_t first = 0;
    for (int32_t i = 0; i < pyramid_open_part_count && !first; i++)
        if (pyramid_open_parts[i] == p6 || pyramid_open_parts[i] == p7)
            first = pyramid_open_parts[i];
    ASSERT_NE(first, 0);
    const int32_t second = first == p6 ? p7 : p6;
    const int32_t mason = worker(FIG_STONE_MASON, MASON_ACTION_WAITING);
    figure_array[mason].destination_grid_offset = part(main, 13).grid_offset;
    pyramid_worker_choose_part(mason, true, DONE, WAIT, MOVE);
    EXPECT_EQ(figure_array[mason].site_to_part, first);
    EXPECT_EQ(figure_array[mason].action_state, MOVE);
    EXPECT_EQ(g_buildings[first].pyramid.worker, mason);

    // A part another mason is working on loses to a free one: a newcomer takes the free twin.
    const int32_t newcomer = worker(FIG_STONE_MASON, MASON_ACTION_WAITING);
    figure_array[mason].action_state = MASON_ACTION_WORKING;
    figure_array[newcomer].destination_grid_offset = part(main, 13).grid_offset;
    pyramid_worker_choose_part(newcomer, true, DONE, WAIT, MOVE);
    EXPECT_EQ(figure_array[newcomer].site_to_part, second);
    g_buildings[second].pyramid.worker = 0;
    figure_array[newcomer].state = FIGURE_STATE_DEAD;

    // Bound to the first and waiting there for its block: the second part, the twin of a waiting layer.
    g_buildings[first].pyramid.worker = 0;
    bind(first, mason);
    figure_array[mason].action_state = MASON_ACTION_WAITING;
    pyramid_worker_choose_part(mason, true, DONE, WAIT, MOVE);
    EXPECT_EQ(figure_array[mason].site_to_part, second);
    EXPECT_EQ(g_buildings[second].pyramid.worker, mason);

    // At a working height of 1 the reference is still the path's row of level 1 (part 13), not the next
    // row (part 14 at level 2, from which parts 4 and 5 would be the farthest).
    for (int32_t id = main; id; id = g_buildings[id].next_part) {
        set_level(g_buildings[id], 0, 1);
        g_buildings[id].pyramid.worker = 0;
    }
    figure_array[mason].destination_grid_offset = part(main, 13).grid_offset;
    pyramid_worker_choose_part(mason, true, DONE, WAIT, MOVE);
    EXPECT_EQ(figure_array[mason].site_to_level, 1);
    EXPECT_EQ(figure_array[mason].site_to_part, first);
}

// The open parts are sorted farthest first from the path's row at the working height by the farther of a
// part and its twin: part 10 (8 from part 13, its twin 8 at 20) comes before part 15 (16, its twin 14 at 4).
TEST_F(PyramidFixture, OpenPartsAreSortedByTheFartherOfAPairsParts)
{
    const int32_t main = place_prepared(PYRAMID_KIND_PYRAMID, 0);
    pyramid_open_parts_build(main);
    pyramid_open_parts_sort();
    auto position = [&](int32_t index) {
        const int32_t id = pyramid_part_id(main, index);
        for (int32_t i = 0; i < pyramid_open_part_count; i++)
            if (pyramid_open_parts[i] == id)
                return i;
        return -1;
    };
    ASSERT_GE(position(10), 0);
    ASSERT_GE(position(15), 0);
    EXPECT_LT(position(10), position(15));
    EXPECT_LT(position(6), 2);
    EXPECT_LT(position(7), 2);
}

} // namespace
