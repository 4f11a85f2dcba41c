// Tests of the pyramid-family sites: layout by kind and size, placement, creation, preparation, block
// laying, work spots, status and the slots recount over a damaged chain.
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "gfx/sprite_archive.h"
#include "monument/monument_models.h"
#include "monument/pyramid_pictures.h"
#include "monument/pyramid_site.h"
#include "monument/pyramid_workers.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "sim/building_lifecycle.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace
{

struct PyramidSiteTest : ::testing::Test {
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        pyramid_kind = PYRAMID_KIND_PYRAMID;
        view_orientation = 0;
        map_view_record.orientation = 0;
    }
    void TearDown() override
    {
        pyramid_kind = PYRAMID_KIND_PYRAMID;
        map_view_record.orientation = 0;
    }

    // A pyramid of the kind and size with its main part at (x, y), every part in use.
    int32_t place(int32_t kind, int32_t size, int32_t x = 24, int32_t y = 20)
    {
        pyramid_kind = kind;
        pyramid_size_index = size;
        const int32_t main = building_create(CITY_PLAYER, BUILD_PYRAMID, x, y, PYRAMID_PARTS_MAX, 0);
        pyramid_create(CITY_PLAYER, x, y, 2, main);
        for (int32_t id = main; id; id = g_buildings[id].next_part)
            g_buildings[id].state = BUILDING_STATE_IN_USE;
        return main;
    }

    // Every part prepared: the site goes to block laying.
    void prepare_all(int32_t main)
    {
        int32_t ids[PYRAMID_PARTS_MAX];
        const int32_t n = pyramid_parts_of(main, ids);
        for (int32_t i = 0; i < n; i++) {
            g_buildings[ids[i]].pyramid.stage = static_cast<uint8_t>(pyramid_foundation_stage());
            g_buildings[ids[i]].pyramid.tile_mask = 15;
        }
        if (pyramid_kind == PYRAMID_KIND_MASTABA)
            pyramid_prep_check_done(main);
        else
            pyramid_prep_tile_done(g_buildings[main].x + 1, g_buildings[main].y + 1);
    }

    // Lays one block on the part by a mason standing there, as its handler does tick by tick.
    void lay(int32_t part, int32_t mason)
    {
        g_buildings[part].pyramid.worker = static_cast<int16_t>(mason);
        Figure &f = figure_array[mason];
        f.action_state = MASON_ACTION_WORKING;
        f.destination_grid_offset = g_buildings[part].grid_offset;
        f.wait_ticks = 0;
        for (int32_t t = 0; t < PYRAMID_BLOCK_TICKS_UP && g_buildings[part].pyramid.worker == mason; t++)
            pyramid_lay_block(part, mason);
    }

    int32_t mason()
    {
        const int32_t id = figure_create(CITY_PLAYER, FIG_STONE_MASON, 5, 5, 0);
        figure_array[id].action_state = MASON_ACTION_WORKING;
        return id;
    }
};

// The cursor's anchor search reaches 4, 6, 8, 10 and 12 tiles by size; a size outside the table searches
// nothing.
TEST_F(PyramidSiteTest, AnchorSearchRadiusBySize)
{
    const struct {
        int32_t size, radius;
    } rows[] = {{-1, 0}, {0, 4}, {1, 6}, {2, 8}, {3, 10}, {4, 12}, {5, 0}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.size);
        EXPECT_EQ(pyramid_anchor_radius(r.size), r.radius);
    }
}

TEST_F(PyramidSiteTest, LayoutByKindAndSizeKeepsPartPositionsAndBlockCounts)
{
    struct Row {
        int32_t kind;
        int32_t size;
        int32_t parts;
        int32_t blocks;
        int32_t edge; // tiles covered along x and along y by the parts
    };
    // clang-format off
    const Row rows[] = {
        {PYRAMID_KIND_PYRAMID, 0, 16, 216, 8},   {PYRAMID_KIND_PYRAMID, 4, 144, 3048, 24},
        {PYRAMID_KIND_STEPPED, 0, 16, 120, 8},   {PYRAMID_KIND_STEPPED, 2, 64, 720, 16},
        {PYRAMID_KIND_STEPPED, 4, 144, 2184, 24},
        {PYRAMID_KIND_MUDBRICK, 1, 36, 552, 12}, {PYRAMID_KIND_MUDBRICK, 3, 100, 1920, 20},
        {PYRAMID_KIND_BENT, 0, 16, 192, 8},      {PYRAMID_KIND_BENT, 1, 36, 444, 12},
        {PYRAMID_KIND_BENT, 2, 64, 996, 16},
        {PYRAMID_KIND_MASTABA, 0, 10, 55, 0},    {PYRAMID_KIND_MASTABA, 1, 21, 121, 0},
        {PYRAMID_KIND_MASTABA, 2, 36, 373, 0},
        {PYRAMID_KIND_MASTABA, 3, 0, 0, 0},      {PYRAMID_KIND_PYRAMID, 5, 0, 0, 0},
        {0, 0, 0, 0, 0},
    };
    // clang-format on
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " size " << r.size);
        EXPECT_EQ(pyramid_part_count(r.kind, r.size), r.parts);
        EXPECT_EQ(pyramid_blocks_needed(r.kind, r.size), r.blocks);
        std::set<std::pair<int32_t, int32_t>> tiles;
        int32_t lo = 99, hi = -99;
        for (int32_t i = 0; i < r.parts; i++) {
            const PyramidPartLayout l = pyramid_part_layout(r.kind, r.size, i);
            // A part keeps its place in every larger size.
            if (r.kind != PYRAMID_KIND_MASTABA && r.size < 4) {
                EXPECT_EQ(pyramid_part_layout(r.kind, 4, i).dx, l.dx);
                EXPECT_EQ(pyramid_part_layout(r.kind, 4, i).dy, l.dy);
            }

            for (int32_t t = 0; t < 4; t++)
                EXPECT_TRUE(tiles.insert({l.dx + (t & 1), l.dy + (t >> 1)}).second)
                    << "overlap at part " << i;
            lo = std::min<int32_t>(lo, l.dx);
            hi = std::max<int32_t>(hi, l.dx + 2);
        }
        if (r.edge) {
            EXPECT_EQ(hi - lo, r.edge);
        }
    }
    const PyramidPartLayout last = pyramid_part_layout(PYRAMID_KIND_PYRAMID, 4, 143);
    EXPECT_EQ(last.dx, 12);
    EXPECT_EQ(last.dy, 12);
    // The centre parts are the corners of the first ring with all the layers.
    const int32_t centre_shapes[4] = {0, 3, 1, 2};
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_PYRAMID, 2, i).shape, centre_shapes[i]);
        EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_PYRAMID, 2, i).top_layer, 3);
    }
    EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_PYRAMID, 2, 63).top_layer, 0);
    // Mastaba size 2: the ends and the raised body.
    EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_MASTABA, 2, 25).shape, 7);
    EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_MASTABA, 2, 25).top_layer, 1);
    EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_MASTABA, 2, 33).shape, 5);
    EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_MASTABA, 2, 33).top_layer, 0);
    EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_MASTABA, 1, 1).shape, 8);
}

// The entrance row beyond the +y side, the entrance tile and the anchor search radius by kind and size;
// the first parts of a pyramid ring by ring.
TEST_F(PyramidSiteTest, EntranceRowTileAndSearchRadius)
{
    struct Row {
        int32_t kind, size;
        int32_t row_dx, row_dy, row_length;
        int32_t tile_dx, tile_dy;
    };
    const Row rows[] = {
        {PYRAMID_KIND_PYRAMID, 0, -2, 6, 8, 0, 6},       {PYRAMID_KIND_PYRAMID, 1, -4, 8, 12, -2, 8},
        {PYRAMID_KIND_STEPPED, 2, -6, 10, 16, -4, 10},   {PYRAMID_KIND_BENT, 3, -8, 12, 20, -6, 12},
        {PYRAMID_KIND_MUDBRICK, 4, -10, 14, 24, -8, 14}, {PYRAMID_KIND_MASTABA, 0, -2, 6, 4, -2, 6},
        {PYRAMID_KIND_MASTABA, 1, -4, 8, 6, -2, 8},      {PYRAMID_KIND_MASTABA, 2, -6, 10, 8, -4, 10},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " size " << r.size);
        int32_t dx = 0, dy = 0, length = 0;
        pyramid_entrance_row(r.kind, r.size, &dx, &dy, &length);
        EXPECT_EQ(dx, r.row_dx);
        EXPECT_EQ(dy, r.row_dy);
        EXPECT_EQ(length, r.row_length);
        pyramid_entrance_tile(r.kind, r.size, &dx, &dy);
        EXPECT_EQ(dx, r.tile_dx);
        EXPECT_EQ(dy, r.tile_dy);
    }
    const int32_t radii[] = {4, 6, 8, 10, 12};
    for (int32_t size = 0; size < 5; size++)
        EXPECT_EQ(pyramid_anchor_radius(size), radii[size]) << size;
    // Parts 0 to 3 are the centre block, part 4 opens the second ring at its -x, -y corner.
    const int32_t first_parts[5][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {-2, -2}};
    for (int32_t i = 0; i < 5; i++) {
        const PyramidPartLayout l = pyramid_part_layout(PYRAMID_KIND_PYRAMID, 1, i);
        EXPECT_EQ(l.dx, first_parts[i][0]) << i;
        EXPECT_EQ(l.dy, first_parts[i][1]) << i;
    }
    // The top layer is the rings outside the part's own: the outermost ring has one layer.
    EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_PYRAMID, 1, 4).top_layer, 1);
    EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_PYRAMID, 1, 35).top_layer, 0);
    EXPECT_EQ(pyramid_part_layout(PYRAMID_KIND_PYRAMID, 1, 0).top_layer, 2);
}

TEST_F(PyramidSiteTest, TopPicturesTurnWithTheViewOrientation)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    const int32_t base = sprite_group_first_image(PYRAMID_PART_GROUP);
    // Part 4 is the (-x, -y) corner, part 5 on the -y edge; both have their top layer at layer 0.
    struct Row {
        int32_t orientation;
        int32_t corner_shape;
        int32_t edge_shape;
    };
    const Row rows[] = {{0, 0, 7}, {2, 1, 4}, {4, 2, 5}, {6, 3, 6}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.orientation);
        map_view_record.orientation = r.orientation;
        for (int32_t index : {4, 5}) {
            Building &p = g_buildings[pyramid_part_id(main, index)];
            p.pyramid.stage = PYRAMID_STAGE_LAYING;
            p.pyramid.blocks_in_layer = 2;
            EXPECT_EQ(pyramid_part_picture(p) - base,
                      PYRAMID_PIC_TOP + (index == 4 ? r.corner_shape : r.edge_shape) + 8);
        }
    }
}

TEST_F(PyramidSiteTest, PlacementChecksMarginFootprintAndEntranceRow)
{
    pyramid_kind = PYRAMID_KIND_PYRAMID;
    int32_t flags = -1;
    EXPECT_TRUE(pyramid_placement_check(map_grid_offset(24, 20), 0, &flags));
    EXPECT_EQ(flags, 0);
    // Moving the site towards the left edge: the first refused place is refused by the margin alone, at
    // once and with no flag.
    int32_t x = 24;
    while (x > 0 && pyramid_placement_check(map_grid_offset(x, 20), 0, &flags))
        x--;
    EXPECT_GT(x, 0);
    EXPECT_EQ(flags, 0);
    // The margin's edge on each side of the 56-tile map: the last place that fits and the next one out,
    // refused by the margin of 3 tiles alone.
    struct Edge {
        int32_t x, y;
        bool fits;
    };
    const Edge edges[] = {{14, 20, true}, {13, 20, false}, {38, 20, true}, {39, 20, false},
                          {24, 10, true}, {24, 9, false},  {24, 42, true}, {24, 43, false}};
    for (const Edge &e : edges) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y);
        EXPECT_EQ(pyramid_placement_check(map_grid_offset(e.x, e.y), 0, &flags), e.fits);
        EXPECT_EQ(flags, 0);
    }
    // A road on the entrance row (y + 6) does not block; a road under a part does.
    terrain_grid[map_grid_offset(24, 26)] = TERRAIN_ROAD;
    EXPECT_TRUE(pyramid_placement_check(map_grid_offset(24, 20), 0, &flags));
    terrain_grid[map_grid_offset(25, 21)] = TERRAIN_ROAD;
    EXPECT_FALSE(pyramid_placement_check(map_grid_offset(24, 20), 0, &flags));
    EXPECT_EQ(flags, PYRAMID_BLOCKED_FOOTPRINT);
    terrain_grid[map_grid_offset(25, 21)] = 0;
    terrain_grid[map_grid_offset(22, 26)] = TERRAIN_ROCK;
    EXPECT_FALSE(pyramid_placement_check(map_grid_offset(24, 20), 0, &flags));
    EXPECT_EQ(flags, PYRAMID_BLOCKED_ENTRANCE);
}

// The footprint test covers exactly the tiles the parts will take, whatever the view orientation: a
// size-0 pyramid at (24, 20) takes x 22..29 and y 18..25. Read as the view-rotated 2 x 2 offsets, the test
// would check a row and a column beside the site and leave the site's last row and column unchecked, and a
// pyramid could be laid over a building standing there.
TEST_F(PyramidSiteTest, FootprintTestCoversThePartsTilesInEveryViewOrientation)
{
    struct Case {
        int32_t x, y;
        bool blocked;
    };
    const Case cases[] = {
        {22, 18, true},  {29, 25, true},  {29, 18, true},  {22, 25, true},
        {21, 18, false}, {22, 17, false}, {30, 25, false}, {30, 26, false}, // the entrance row: x 22..29
    };
    for (const int32_t orientation : {0, 2, 4, 6}) {
        view_orientation = orientation;
        map_view_record.orientation = orientation;
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "orientation " << orientation << " rock at " << c.x << ", " << c.y);
            const int32_t o = map_grid_offset(c.x, c.y);
            const uint32_t kept = terrain_grid[o];
            terrain_grid[o] = TERRAIN_ROCK;
            int32_t flags = -1;
            EXPECT_EQ(pyramid_placement_check(map_grid_offset(24, 20), 0, &flags), !c.blocked);
            EXPECT_EQ(flags, c.blocked ? PYRAMID_BLOCKED_FOOTPRINT : 0);
            terrain_grid[o] = kept;
        }
    }
}

TEST_F(PyramidSiteTest, CreationChainsThePartsAndMarksTheCorners)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    int32_t ids[PYRAMID_PARTS_MAX];
    ASSERT_EQ(pyramid_parts_of(main, ids), 16);
    for (int32_t i = 0; i < 16; i++) {
        const Building &p = g_buildings[ids[i]];
        EXPECT_EQ(ids[i], main + i);
        EXPECT_EQ(p.sub_type, i);
        EXPECT_EQ(pyramid_main_of(ids[i]), main);
        const bool marker = i == 4 || i == 7 || i == 12 || i == 15;
        EXPECT_EQ(p.pyramid.stage, marker ? PYRAMID_STAGE_MARKER : PYRAMID_STAGE_SURVEYED) << i;
        EXPECT_EQ(building_grid[p.grid_offset + MAP_GRID_SIZE + 1], ids[i]);
    }
    EXPECT_EQ(g_buildings[main].pyramid.blocks_remaining, 216);
    // The entrance building names the main part.
    const int32_t entrance = building_grid[map_grid_offset(24, 26)];
    ASSERT_GT(entrance, 0);
    EXPECT_EQ(g_buildings[entrance].type, BUILD_THINGAMABOB);
    EXPECT_EQ(pyramid_of_entrance(entrance), main);
}

TEST_F(PyramidSiteTest, PreparationStagesAndTileChoice)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    Building &m = g_buildings[main];
    int32_t x = 0, y = 0;
    // A fresh site: levelling first, nearest to the main part's corner.
    ASSERT_TRUE(pyramid_prep_find_tile(main, &x, &y, false));
    EXPECT_EQ(x, m.x);
    EXPECT_EQ(y, m.y);
    // The first tile of a fresh part skips stage 3: 2 -> 4.
    EXPECT_EQ(pyramid_prep_tile_done(m.x, m.y), main);
    EXPECT_EQ(m.pyramid.stage, PYRAMID_STAGE_LEVELLING);
    EXPECT_EQ(m.pyramid.tile_mask, 1);
    // A corner-marker part levels all four tiles with its first but needs the other three.
    Building &corner = g_buildings[pyramid_part_id(main, 4)];
    pyramid_prep_tile_done(corner.x + 1, corner.y);
    EXPECT_EQ(corner.pyramid.stage, PYRAMID_STAGE_LEVELLING);
    EXPECT_EQ(corner.pyramid.tile_mask, 2);
    EXPECT_EQ(pyramid_tile_stage(corner.grid_offset), PYRAMID_STAGE_SURVEYED);
    // Stage 5 completes with a single tile.
    corner.pyramid.tile_mask = 15;
    pyramid_prep_tile_done(corner.x, corner.y);
    EXPECT_EQ(corner.pyramid.stage, PYRAMID_STAGE_COURSE);
    EXPECT_EQ(corner.pyramid.tile_mask, 15);
    // The centre is offered last, only once the main part is at stage 10 with a full mask.
    int32_t ids[PYRAMID_PARTS_MAX];
    pyramid_parts_of(main, ids);
    for (int32_t i = 0; i < 16; i++) {
        g_buildings[ids[i]].pyramid.stage = PYRAMID_STAGE_FOUNDATION_LAST;
        g_buildings[ids[i]].pyramid.tile_mask = 15;
    }
    ASSERT_TRUE(pyramid_prep_find_tile(main, &x, &y, false));
    EXPECT_EQ(x, m.x + 1);
    EXPECT_EQ(y, m.y + 1);
    pyramid_prep_tile_done(x, y);
    for (int32_t i = 0; i < 16; i++)
        EXPECT_EQ(g_buildings[ids[i]].pyramid.stage, PYRAMID_STAGE_LAYING) << i;
}

// The courses of stages 6 to 10 take their pictures by stage from the same neighbour pattern; stages 6 and
// 8 lay the same ground and share one set.
TEST_F(PyramidSiteTest, PreparedGroundStagesSixAndEightShareTheirPictures)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    int32_t ids[PYRAMID_PARTS_MAX];
    pyramid_parts_of(main, ids);
    for (int32_t i = 0; i < 16; i++) {
        g_buildings[ids[i]].pyramid.stage = 6;
        g_buildings[ids[i]].pyramid.tile_mask = 15;
    }
    const int32_t o = g_buildings[pyramid_part_id(main, 4)].grid_offset;
    const int32_t six = pyramid_prep_tile_image(o, 6);
    struct Case {
        int32_t stage, sets_after_six;
    };
    for (const Case c : {Case{7, 1}, Case{8, 0}, Case{9, 3}, Case{10, 4}}) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(pyramid_prep_tile_image(o, c.stage), six + 24 * c.sets_after_six);
    }
}

TEST_F(PyramidSiteTest, WorkSpotsAreOfferedAtTheirLevelOnly)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    prepare_all(main);
    // Size 0: rows 13, 14, 11, 9, 6, 5 get spots at levels 1 to 6.
    struct Row {
        int32_t part;
        int32_t level_reached;
        int32_t needed;
    };
    const Row rows[] = {{13, 0, 0}, {13, 1, 1}, {14, 1, 0}, {14, 2, 1}, {5, 5, 0}, {5, 6, 1}, {0, 6, 0}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "part " << r.part << " level " << r.level_reached);
        Building &p = g_buildings[pyramid_part_id(main, r.part)];
        p.pyramid.layer = static_cast<uint8_t>(r.level_reached / 7);
        p.pyramid.blocks_in_layer = static_cast<uint8_t>(r.level_reached % 7);
        EXPECT_EQ(pyramid_spot_needed(pyramid_part_id(main, r.part)), r.needed);
    }
    // A carpenter builds a needed spot in 30 ticks and leaves.
    const int32_t part = pyramid_part_id(main, 5);
    const int32_t carpenter = figure_create(CITY_PLAYER, FIG_CARPENTER, 5, 5, 0);
    g_buildings[part].pyramid.worker = static_cast<int16_t>(carpenter);
    figure_array[carpenter].action_state = CARPENTER_ACTION_WORKING;
    int32_t ticks = 0;
    while (figure_array[carpenter].action_state == CARPENTER_ACTION_WORKING && ticks < 100) {
        pyramid_carpenter_work(part, carpenter);
        ticks++;
    }
    EXPECT_EQ(ticks, PYRAMID_SPOT_TICKS);
    EXPECT_EQ(g_buildings[part].pyramid.spot1_level, 6);
    EXPECT_EQ(pyramid_spot_needed(part), 0);
}

TEST_F(PyramidSiteTest, BlockLayingOpensLayersAndTheDownwardPass)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    prepare_all(main);
    const int32_t w = mason();
    Building &p = g_buildings[main];
    for (int32_t k = 0; k < 6; k++)
        lay(main, w);
    EXPECT_EQ(pyramid_part_level(p), 6);
    EXPECT_FALSE(pyramid_part_is_body(main)); // the next block opens the top layer
    lay(main, w);
    EXPECT_EQ(p.pyramid.layer, 1);
    EXPECT_EQ(p.pyramid.blocks_in_layer, 1);
    for (int32_t k = 0; k < 5; k++)
        lay(main, w);
    EXPECT_EQ(p.pyramid.stage, PYRAMID_STAGE_TOP);
    EXPECT_EQ(p.pyramid.blocks_in_layer, 6);
    lay(main, w);
    EXPECT_EQ(p.pyramid.blocks_in_layer, 5);
    EXPECT_EQ(p.pyramid.layer, 1);
    EXPECT_EQ(p.pyramid.blocks_remaining, 216 - 13);
}

TEST_F(PyramidSiteTest, OpenPartsRiseEvenly)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    EXPECT_EQ((pyramid_open_parts_build(main), pyramid_open_part_count), 0);
    prepare_all(main);
    pyramid_open_parts_build(main);
    EXPECT_EQ(pyramid_open_part_count, 16);
    lay(main, mason());
    pyramid_open_parts_build(main);
    EXPECT_EQ(pyramid_open_part_count, 15);
    EXPECT_NE(pyramid_open_parts[0], main);
}

// A block serves a pair of twin parts: the first part's block layer is served only once the twin's
// waits too, and delivering to it lets the twin's layer lay as well.
TEST_F(PyramidSiteTest, TwinPartsAreServedTogether)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    prepare_all(main);
    const int32_t first = pyramid_part_id(main, 4), second = pyramid_part_id(main, 5);
    ASSERT_EQ(pyramid_part_twin_index(0, 4), 5);
    const int32_t a = mason(), b = mason();
    for (auto [part, w] : {std::pair{first, a}, std::pair{second, b}}) {
        g_buildings[part].pyramid.worker = static_cast<int16_t>(w);
        figure_array[w].destination_grid_offset = g_buildings[part].grid_offset;
    }
    figure_array[a].action_state = MASON_ACTION_WAITING;
    figure_array[b].action_state = 15; // still stepping onto its part
    EXPECT_EQ(pyramid_find_worker_awaiting_block(main, false), 0);
    figure_array[b].action_state = MASON_ACTION_WAITING;
    EXPECT_EQ(pyramid_find_worker_awaiting_block(main, false), a) << "the first of the pair is served";
    figure_array[a].action_state = MASON_ACTION_WORKING;
    pyramid_hauler_deliver(a);
    EXPECT_EQ(figure_array[b].action_state, MASON_ACTION_WORKING);
}

// A laborer arriving on the site takes over the block layer earliest in the sorted list from another
// laborer with the same block still on its way; that laborer gets the arriving one's block layer.
TEST_F(PyramidSiteTest, HaulersExchangeBlockLayersSoTheEarliestPartIsServedFirst)
{
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    prepare_all(main);
    pyramid_open_parts_build(main);
    pyramid_open_parts_sort();
    ASSERT_GE(pyramid_open_part_count, 4);
    const int32_t early = pyramid_open_parts[0];
    const int32_t late = pyramid_open_parts[pyramid_open_part_count - 1];
    ASSERT_NE(pyramid_part_twin_index(0, g_buildings[early].sub_type), g_buildings[late].sub_type);
    const int32_t w_early = mason(), w_late = mason();
    for (auto [part, w] : {std::pair{early, w_early}, std::pair{late, w_late}}) {
        g_buildings[part].pyramid.worker = static_cast<int16_t>(w);
        figure_array[w].destination_grid_offset = g_buildings[part].grid_offset;
        figure_array[w].action_state = MASON_ACTION_WAITING;
    }
    const int32_t on_way = figure_create(CITY_PLAYER, FIG_LABORER, 5, 5, 0);
    const int32_t arrived = figure_create(CITY_PLAYER, FIG_LABORER, 5, 5, 0);
    auto bind = [](int32_t laborer, int32_t worker, uint8_t action) {
        figure_array[laborer].leader_figure = static_cast<int16_t>(worker);
        figure_array[laborer].action_state = action;
        figure_array[laborer].cart_kind = RESOURCE_STONE;
        figure_array[worker].leader_figure = static_cast<int16_t>(laborer);
    };
    bind(on_way, w_early, 15);
    bind(arrived, w_late, 18);
    figure_array[arrived].site_to_part = static_cast<int16_t>(late);
    pyramid_hauler_bind(arrived);
    EXPECT_EQ(figure_array[arrived].leader_figure, w_early);
    EXPECT_EQ(figure_array[w_early].leader_figure, arrived);
    EXPECT_EQ(figure_array[on_way].leader_figure, w_late);
    EXPECT_EQ(figure_array[w_late].leader_figure, on_way);

    // The earlier block layer need not wait for its block: one laying while its laborer hauls the next
    // block (actions 17 to 20, 29, 30) is taken over the same way.
    for (const uint8_t action : {17, 20, 29, 30}) {
        SCOPED_TRACE(static_cast<int>(action));
        bind(on_way, w_early, action);
        bind(arrived, w_late, 18);
        figure_array[w_early].action_state = MASON_ACTION_WORKING;
        pyramid_hauler_bind(arrived);
        EXPECT_EQ(figure_array[arrived].leader_figure, w_early);
        EXPECT_EQ(figure_array[on_way].leader_figure, w_late);
        figure_array[w_early].action_state = MASON_ACTION_WAITING;
    }

    // A laborer bringing another resource keeps its block layer, and so does one in an action that
    // serves nobody.
    bind(on_way, w_early, 15);
    bind(arrived, w_late, 18);
    figure_array[on_way].cart_kind = RESOURCE_SPECIAL_STONE;
    pyramid_hauler_bind(arrived);
    EXPECT_EQ(figure_array[arrived].leader_figure, w_late);
    EXPECT_EQ(figure_array[on_way].leader_figure, w_early);
    bind(on_way, w_early, 21);
    bind(arrived, w_late, 18);
    pyramid_hauler_bind(arrived);
    EXPECT_EQ(figure_array[arrived].leader_figure, w_late);
    EXPECT_EQ(figure_array[on_way].leader_figure, w_early);
}

// Status percentages at the edges of the phases, on every kind the edges differ for.
TEST_F(PyramidSiteTest, StatusPercentagesAtPhaseEdges)
{
    PyramidStatus s;
    {
        const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase, 1);
        EXPECT_EQ(s.overall_percent, 0);
        EXPECT_EQ(s.lowest_stage, 2);
        EXPECT_EQ(s.highest_stage, 3);
        EXPECT_EQ(s.preparation_total, 0) << "filled once the preparation is done";
        // All but the cornerstone: 400 of 401 units, still below 5 %.
        int32_t ids[PYRAMID_PARTS_MAX];
        pyramid_parts_of(main, ids);
        for (int32_t i = 0; i < 16; i++) {
            g_buildings[ids[i]].pyramid.stage = PYRAMID_STAGE_FOUNDATION_LAST;
            g_buildings[ids[i]].pyramid.tile_mask = 15;
        }
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase_percent, 99);
        EXPECT_EQ(s.overall_percent, 4);
        pyramid_prep_tile_done(g_buildings[main].x + 1, g_buildings[main].y + 1);
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase, 2);
        EXPECT_EQ(s.overall_percent, 5);
        EXPECT_EQ(s.preparation_total, 401);
        EXPECT_EQ(s.preparation_done, 401);
        EXPECT_EQ(s.body_total, 12);
        EXPECT_EQ(s.casing_total, 48);
        // Every block up: the downward pass starts (phase 3 at 0 %).
        g_buildings[main].pyramid.blocks_remaining = 96;
        for (int32_t i = 0; i < 16; i++) {
            Building &p = g_buildings[ids[i]];
            p.pyramid.stage = PYRAMID_STAGE_TOP;
            p.pyramid.layer = p.pyramid.top_layer;
            p.pyramid.blocks_in_layer = 6;
        }
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase, 3);
        EXPECT_EQ(s.phase_percent, 0);
        EXPECT_EQ(s.overall_percent, (216 - 96) * 95 / 216 + 5);
        EXPECT_EQ(s.body_remaining, 0);
        for (int32_t i = 0; i < 16; i++)
            g_buildings[ids[i]].pyramid.blocks_in_layer = 0;
        g_buildings[main].pyramid.blocks_remaining = 0;
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase, 4);
        EXPECT_EQ(s.overall_percent, 100);
    }
    {
        // Mastaba size 1 is counted against 126 units while its work is 105.
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place(PYRAMID_KIND_MASTABA, 1);
        int32_t ids[PYRAMID_PARTS_MAX];
        const int32_t n = pyramid_parts_of(main, ids);
        for (int32_t i = 0; i < n; i++) {
            g_buildings[ids[i]].pyramid.stage = PYRAMID_STAGE_COURSE;
            g_buildings[ids[i]].pyramid.tile_mask = 15;
        }
        g_buildings[main].pyramid.stage = PYRAMID_STAGE_LEVELLING;
        g_buildings[main].pyramid.tile_mask = 7;
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase, 1);
        EXPECT_EQ(s.phase_percent, (20 * 5 + 3) * 100 / 126);
    }
    {
        // Stepped pyramid: no downward pass; from 5 % straight to complete.
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = place(PYRAMID_KIND_STEPPED, 0);
        prepare_all(main);
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase, 2);
        EXPECT_EQ(s.phase_percent, 0);
        EXPECT_EQ(s.overall_percent, 5);
        g_buildings[main].pyramid.blocks_remaining = 1;
        pyramid_get_status(main, &s);
        EXPECT_EQ(s.phase_percent, 119 * 100 / 120);
        EXPECT_EQ(s.overall_percent, 119 * 95 / 120 + 5);
    }
}

// A damaged save: the chain of a pyramid has a gap (a part's next link points at a building that is not
// its next part). The recount keeps the monument in its slot, cuts the broken link, and does not count
// the stranded parts as monuments of their own.
TEST_F(PyramidSiteTest, RecountSurvivesAChainWithAGap)
{
    scenario_record.monuments[0] = 13; // pyramid, size 0
    scenario_record.monuments[1] = 13;
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    CityRecord &c = g_city_records[CITY_PLAYER];
    EXPECT_EQ(c.monument_models[0], 13);
    EXPECT_EQ(c.monument_buildings[0], main);
    // The save lost part 6: part 5 links to a house instead.
    const int32_t house = building_create(CITY_PLAYER, BUILD_HOUSE1, 40, 40, 1, 0);
    g_buildings[house].state = BUILDING_STATE_IN_USE;
    g_buildings[main + 5].next_part = static_cast<int16_t>(house);
    g_buildings[main + 6].state = BUILDING_STATE_FREE;
    city_monuments_recount();
    EXPECT_EQ(c.monument_models[0], 13);
    EXPECT_EQ(c.monument_buildings[0], main);
    EXPECT_EQ(c.monument_models[1], 0);
    EXPECT_EQ(c.monument_buildings[1], 0);
    EXPECT_EQ(g_buildings[main + 5].next_part, 0);
    // Walks of the damaged chain stop at the cut.
    int32_t ids[PYRAMID_PARTS_MAX];
    EXPECT_EQ(pyramid_parts_of(main, ids), 6);
    PyramidStatus s;
    pyramid_get_status(main + 9, &s);
    EXPECT_EQ(s.phase, 1);
}

TEST_F(PyramidSiteTest, SlotsAndMaterialsFollowTheScenario)
{
    scenario_record.monuments[0] = 13;
    scenario_record.monuments[2] = 18;
    EXPECT_EQ(pyramid_kind_from_scenario(), PYRAMID_KIND_PYRAMID);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_STONE), 4800);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_SPECIAL_STONE), 19200);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_BRICKS), 10800);
    EXPECT_TRUE(monument_needs_lodge_goods(BUILD_STONEMASON_LODGE));
    EXPECT_TRUE(monument_needs_lodge_goods(BUILD_CARPENTER_LODGE));
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    prepare_all(main);
    EXPECT_EQ(city_monument_slot_of_building(main), 0);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_STONE), 4800);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_SPECIAL_STONE), 19200);
    // A part of the chain never takes a slot; releasing the main part frees it.
    EXPECT_EQ(city_monument_slot_assign(main + 1), -1);
    city_monument_slot_release(main);
    EXPECT_EQ(g_city_records[CITY_PLAYER].monument_models[0], 0);
    // Obelisk slot numbers out of range (from a damaged save) pick no archive slot.
    obelisk_load_sprites_for_slot(-1);
    obelisk_load_sprites_for_slot(7);
}

// A worker on the ground stands 15 below the tile point; higher up it stands on the full layers below its
// level (45 for a bent layer), half a tile right; between two parts it is drawn along the line.
TEST_F(PyramidSiteTest, WorkersStandOnTheLayersBelowTheirLevel)
{
    const CityViewGeometry saved = city_view_geometry;
    city_view_geometry.half_tile_width = 29;
    struct Case {
        int32_t kind, level, dx, dy;
    };
    const Case cases[] = {
        {PYRAMID_KIND_PYRAMID, 0, 0, 15},     {PYRAMID_KIND_PYRAMID, 1, 30, 19},
        {PYRAMID_KIND_PYRAMID, 6, 30, 19},    {PYRAMID_KIND_PYRAMID, 7, 30, -71},
        {PYRAMID_KIND_PYRAMID, 13, 30, -161}, {PYRAMID_KIND_BENT, 7, 30, -71},
        {PYRAMID_KIND_BENT, 13, 30, -116},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        building_clear_all();
        const int32_t main = place(c.kind, 0);
        int32_t dx = -1, dy = -1;
        pyramid_worker_offset(main, c.level, &dx, &dy);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
    }

    building_clear_all();
    const int32_t main = place(PYRAMID_KIND_PYRAMID, 0);
    const int32_t next = g_buildings[main].next_part;
    const int32_t w = mason();
    Figure &f = figure_array[w];
    f.site_from_part = static_cast<int16_t>(main);
    f.site_from_level = 0;
    f.site_to_part = static_cast<int16_t>(next);
    f.site_to_level = 7;
    f.site_step_length = 30;
    // The points stand on the corner of each 2 x 2 part that the view draws its picture from.
    struct Corner {
        int32_t orientation, dx, dy;
    };
    for (const Corner c : {Corner{0, 0, 1}, Corner{2, 0, 0}, Corner{4, 1, 0}, Corner{6, 1, 1}}) {
        map_view_record.orientation = c.orientation;
        int32_t ax, ay, bx, by;
        city_view_tile_to_screen(g_buildings[main].x + c.dx, g_buildings[main].y + c.dy, &ax, &ay);
        city_view_tile_to_screen(g_buildings[next].x + c.dx, g_buildings[next].y + c.dy, &bx, &by);
        ay += 15;
        bx += 30, by += -71;
        for (const int32_t step : {0, 15, 30}) {
            SCOPED_TRACE(testing::Message() << "view " << c.orientation << " step " << step);
            f.site_step = static_cast<int16_t>(step);
            int32_t x = 0, y = 0;
            pyramid_worker_screen_position(w, &x, &y);
            EXPECT_EQ(x, ax + (bx - ax) * step / 30);
            EXPECT_EQ(y, ay + (by - ay) * step / 30);
        }
    }
    map_view_record.orientation = 0;
    city_view_geometry = saved;
}

} // namespace
