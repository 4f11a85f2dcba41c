// The mausoleum: its layout and how it turns with the view, creation, the order its work is offered in
// and its progress.
#include "cityview/city_view.h"
#include "gfx/sprite_archive.h"
#include "map/terrain_images.h"
#include "map/view_rotation.h"
#include "monument/mausoleum.h"
#include "monument/monument_slots.h"
#include "platform/platform.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t PX = 20;
constexpr int32_t PY = 30;
constexpr uint8_t WORKING = 11;
constexpr uint8_t DONE = 12;

class Mausoleum : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        map_view_record.orientation = 0;
        main = building_create(CITY_PLAYER, BUILD_MAUSOLEUM, PX, PY, MAUSOLEUM_PARTS, 0);
        ASSERT_GT(main, 0);
        mausoleum_create(PX, PY, main);
        for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
            g_buildings[main + i].state = BUILDING_STATE_IN_USE;
    }

    int32_t flags() const
    {
        return g_buildings[main].monument_site.completion_flags;
    }

    // A worker of the type looks for work and does it; the part worked, or 0 when none was offered.
    int32_t work_once(int32_t type)
    {
        const int32_t w = figure_create(0, type, 10, 10, 0);
        const int32_t part = mausoleum_find_with_work(w);
        if (part) {
            EXPECT_EQ(g_buildings[part].monument_site.worker, w);
            figure_get(w)->action_state = WORKING;
            int32_t ticks = 0;
            while (figure_get(w)->action_state == WORKING && ticks < 100) {
                mausoleum_part_work(part, w, DONE);
                ticks++;
            }
            EXPECT_EQ(ticks, 50) << "part " << part - main;
            EXPECT_EQ(g_buildings[part].monument_site.worker, 0);
        }
        figure_get(w)->state = FIGURE_STATE_DEAD;
        return part;
    }

    // The tiles the parts' footprints cover.
    std::set<int32_t> covered() const
    {
        std::set<int32_t> tiles;
        for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++) {
            const Building &b = g_buildings[main + i];
            for (int32_t dy = 0; dy < b.size; dy++)
                for (int32_t dx = 0; dx < b.size; dx++)
                    tiles.insert(map_grid_offset(b.x + dx, b.y + dy));
        }
        return tiles;
    }

    int32_t main = 0;
};

// Every view of every placement lays the 116 parts over the same 22 x 8 tiles without overlap.
TEST(MausoleumLayout, EveryViewLaysThePartsOverTheSameRectangle)
{
    int32_t ground = 0, markers = 0;
    std::set<std::pair<int32_t, int32_t>> positions;
    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++) {
        const MausoleumRow &r = mausoleum_row(i);
        ground += r.kind >= 4;
        markers += r.marker;
        if (r.chamber >= 0) {
            EXPECT_TRUE(positions.insert({r.chamber, r.position}).second) << "row " << i;
        }
    }
    EXPECT_EQ(ground, 112);
    EXPECT_EQ(markers, 4);
    EXPECT_EQ(positions.size(), 16u) << "four work positions per chamber";
    for (int32_t placed = 0; placed < 8; placed += 2) {
        for (int32_t view = 0; view < 8; view += 2) {
            std::set<std::pair<int32_t, int32_t>> tiles;
            const bool across = placed == 2 || placed == 6;
            for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++) {
                const MausoleumRow r = mausoleum_layout_row(i, view, placed);
                for (int32_t y = 0; y < r.size; y++)
                    for (int32_t x = 0; x < r.size; x++) {
                        EXPECT_TRUE(tiles.insert({r.x + x, r.y + y}).second)
                            << placed << view << " row " << i;
                        EXPECT_LT(r.x + x, across ? MAUSOLEUM_DEPTH : MAUSOLEUM_WIDTH);
                        EXPECT_LT(r.y + y, across ? MAUSOLEUM_WIDTH : MAUSOLEUM_DEPTH);
                    }
            }
            EXPECT_EQ(tiles.size(), 176u);
        }
    }
    // Turned half way round, the first chamber takes the place of the last.
    EXPECT_EQ(mausoleum_layout_row(0, 4, 0).x, 16);
    EXPECT_EQ(mausoleum_layout_row(0, 4, 0).y, 2);
}

// The placement check refuses a rectangle that reaches into the margin of 3 tiles or over blocked ground:
// the last place that fits and the next one out on each side of the 56-tile map.
TEST(MausoleumLayout, ThePlacementCheckStopsAtTheMarginAndAtBlockedGround)
{
    walker_city_reset(MAP_CLASS_56);
    map_view_record.orientation = 0;
    struct Edge {
        int32_t x, y;
        bool fits;
    };
    const Edge edges[] = {{6, 24, true},  {5, 24, false},  {28, 24, true}, {29, 24, false},
                          {20, 16, true}, {20, 15, false}, {20, 32, true}, {20, 33, false}};
    for (const Edge &e : edges)
        EXPECT_EQ(mausoleum_placement_check(map_grid_offset(e.x, e.y)), e.fits) << e.x << ", " << e.y;
    terrain_grid[map_grid_offset(20, 24)] |= TERRAIN_BUILDING;
    EXPECT_FALSE(mausoleum_placement_check(map_grid_offset(20, 24)));
}

// Worked to the end by laborers, carpenters and masons: the ground first, the chambers' first pass,
// then scaffolding, the second pass, and the finishing of the ground. No mason lays a high bit before all
// four low bytes are full and its chamber has its scaffolding.
TEST_F(Mausoleum, AFreshMausoleumIsWorkedToCompletionInOrder)
{
    MausoleumProgress p{};
    EXPECT_EQ(mausoleum_progress(main, &p), 0);
    EXPECT_EQ(p.phase, 1);
    EXPECT_EQ(p.ground_bare + p.ground_unfinished + p.chamber_bits_missing, 288);
    EXPECT_EQ(p.sandstone_needed, 4 * 6400);
    EXPECT_EQ(g_buildings[main].x, PX + 2);
    EXPECT_EQ(g_buildings[main + 115].monument_site.placement_x, PX);

    const int32_t carpenter = figure_create(0, FIG_CARPENTER, 10, 10, 0);
    EXPECT_EQ(mausoleum_find_with_work(carpenter), 0) << "no scaffolding before the first pass";
    figure_get(carpenter)->state = FIGURE_STATE_DEAD;

    int32_t rounds = 0, laid_before_scaffold = 0;
    while (rounds < 2000) {
        int32_t any = 0;
        for (int32_t type : {FIG_LABORER, FIG_STONE_MASON, FIG_CARPENTER}) {
            int32_t masks_before[MAUSOLEUM_CHAMBERS];
            for (int32_t n = 0; n < MAUSOLEUM_CHAMBERS; n++)
                masks_before[n] = g_buildings[main + n].monument_site.stage;
            const int32_t flags_before = flags();
            const int32_t part = work_once(type);
            any |= part;
            for (int32_t n = 0; part && n < MAUSOLEUM_CHAMBERS; n++) {
                const int32_t added = g_buildings[main + n].monument_site.stage & ~masks_before[n];
                if ((added & 0xFF00) &&
                    (!(flags_before & MAUS_FLAG_FIRST_PASS) || !(flags_before & (MAUS_FLAG_SCAFFOLD << n))))
                    laid_before_scaffold++;
            }
        }
        if (!any)
            break;
        rounds++;
    }
    EXPECT_EQ(laid_before_scaffold, 0);
    EXPECT_EQ(flags(), 0xFF);
    EXPECT_EQ(mausoleum_progress(main, &p), 100);
    EXPECT_EQ(p.phase, 3);
    EXPECT_EQ(p.sandstone_needed, 0);
    EXPECT_EQ(mausoleum_progress(main + 57), 100);
}

// Finishing a piece of the far gate's front row finishes the piece behind it with it.
TEST_F(Mausoleum, TheFarGatesFrontPieceBringsItsBackPieceAlong)
{
    const int32_t front = main + 80;
    ASSERT_EQ(mausoleum_row(80).kind, 10);
    ASSERT_EQ(mausoleum_row(81).kind, 11);
    const int32_t w = figure_create(0, FIG_LABORER, 10, 10, 0);
    EXPECT_FALSE(mausoleum_part_find_work(main + 81, w, false)) << "the back piece offers no work";
    g_buildings[front].monument_site.worker = w;
    for (int32_t t = 0; t < 50; t++)
        mausoleum_part_work(front, w, DONE);
    EXPECT_EQ(g_buildings[front].monument_site.stage, 1);
    EXPECT_EQ(g_buildings[front + 1].monument_site.stage, 1);
}
} // namespace

namespace
{
// Turning the view re-lays the parts over the same tiles and takes the bound workers along: a mason at
// work stands on its part's new tile, a laborer on its way heads for it.
TEST_F(Mausoleum, TurningTheViewReLaysThePartsAndMovesTheirWorkers)
{
    const std::set<int32_t> before = covered();
    const int32_t position = main + 20; // chamber 0's first work position
    const int32_t mason = figure_create(0, FIG_STONE_MASON, 10, 10, 0);
    figure_get(mason)->action_state = 11;
    g_buildings[position].monument_site.worker = mason;
    const int32_t laborer = figure_create(0, FIG_LABORER, 10, 10, 0);
    figure_get(laborer)->action_state = 27;
    g_buildings[main + 50].monument_site.worker = laborer;

    map_view_record.orientation = 4;
    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
        mausoleum_part_relayout(main + i);
    EXPECT_EQ(covered(), before) << "the same 22 x 8 rectangle";
    EXPECT_EQ(g_buildings[main].x, PX + 16) << "the first chamber at the far end";
    EXPECT_EQ(figure_get(mason)->grid_offset, g_buildings[position].grid_offset);
    EXPECT_EQ(figure_get(mason)->tile_x, g_buildings[position].x);
    EXPECT_EQ(figure_get(laborer)->destination_x, g_buildings[main + 50].x);
    EXPECT_EQ(figure_get(laborer)->destination_y, g_buildings[main + 50].y);
}

// The view turn itself re-lays every part; the ground pass over the site leaves the chambers' own
// pictures alone (it used to paint them over with plain ground).
TEST_F(Mausoleum, AViewTurnReLaysThePartsAndKeepsTheChamberPictures)
{
    const int32_t chamber = main + 1;
    // The chamber archives' groups in place (the test loads no sprites): each chamber has a picture.
    SpriteGroupEntry saved[MAUSOLEUM_CHAMBERS];
    for (int32_t c = 0; c < MAUSOLEUM_CHAMBERS; c++) {
        const int32_t group = monument_archive_place(g_buildings[main].monument_site.slot, c).group;
        saved[c] = sprite_group_table[group];
        sprite_group_table[group].first_image = 100 + 2 * c;
    }
    struct Restore {
        const SpriteGroupEntry *saved;
        int32_t slot;
        ~Restore()
        {
            for (int32_t c = 0; c < MAUSOLEUM_CHAMBERS; c++)
                sprite_group_table[monument_archive_place(slot, c).group] = saved[c];
        }
    } restore{saved, g_buildings[main].monument_site.slot};
    scenario_record.entry_point = {-1, -1};
    scenario_record.exit_point = {-1, -1};
    view_rotation_direction = 0;
    view_orientation = 2;
    map_view_record.orientation = 2;
    map_view_rotate_quarter();
    for (int32_t part : {main, chamber, main + 50}) {
        SCOPED_TRACE(part - main);
        const MausoleumRow r = mausoleum_layout_row(part - main, 2, 0);
        EXPECT_EQ(g_buildings[part].x, PX + r.x);
        EXPECT_EQ(g_buildings[part].y, PY + r.y);
    }
    // The ground pass a building placed beside it runs over the tiles around.
    map_tiles_update_region_ground(PX - 1, PY - 1, PX + MAUSOLEUM_WIDTH, PY + MAUSOLEUM_WIDTH, 0, 0);
    int32_t mode = 0;
    const int32_t picture = mausoleum_part_image(chamber, &mode);
    ASSERT_NE(picture, 0);
    const Building &c = g_buildings[chamber];
    for (int32_t dy = 0; dy < c.size; dy++)
        for (int32_t dx = 0; dx < c.size; dx++) {
            const int32_t o = map_grid_offset(c.x + dx, c.y + dy);
            EXPECT_EQ(building_grid[o], chamber);
            EXPECT_EQ(image_grid[o], picture) << dx << "," << dy;
        }
}
} // namespace

namespace
{
struct Row {
    int32_t x, y, kind, size, chamber, position, marker;
};

// The 116 rows: four chambers, the two columns at the near end, the work positions beside each chamber,
// the ground between and round them, the far gate and the edges.
std::vector<Row> expected_layout()
{
    std::vector<Row> r;
    for (int32_t c = 0; c < 4; c++)
        r.push_back({2 + 4 * c, 2, c, 4, -1, 0, 0});
    for (int32_t y = 0; y < 8; y++) {
        r.push_back({0, y, 4, 1, -1, 0, y == 0 || y == 7});
        r.push_back({1, y, 4, 1, -1, 0, 0});
    }
    for (int32_t c = 0; c < 4; c++) {
        const int32_t x0 = 2 + 4 * c;
        r.push_back({x0, 1, 4, 1, c, 1, 0});
        r.push_back({x0 + 1, 1, 4, 1, -1, 0, 0});
        r.push_back({x0, 6, 4, 1, c, 3, 0});
        r.push_back({x0 + 1, 6, 4, 1, -1, 0, 0});
    }
    for (int32_t y : {1, 2, 5, 6})
        r.push_back({18, y, 4, 1, -1, 0, 0});
    for (int32_t c = 0; c < 4; c++) {
        const int32_t x0 = 4 + 4 * c;
        for (const auto &[dx, y, pos] : {std::tuple{0, 0, 0},
                                         {1, 0, 0},
                                         {0, 1, 0},
                                         {1, 1, 2},
                                         {0, 6, 0},
                                         {1, 6, 4},
                                         {0, 7, 0},
                                         {1, 7, 0}})
            r.push_back({x0 + dx, y, 5, 1, pos ? c : -1, pos, 0});
    }
    for (int32_t y : {3, 4})
        for (int32_t x = 18; x <= 21; x++)
            r.push_back({x, y, 5, 1, -1, 0, 0});
    for (int32_t x = 19; x <= 21; x++) {
        r.push_back({x, 1, 10, 1, -1, 0, 0});
        r.push_back({x, 2, 11, 1, -1, 0, 0});
    }
    for (int32_t x = 19; x <= 21; x++) {
        r.push_back({x, 5, 12, 1, -1, 0, 0});
        r.push_back({x, 6, 13, 1, -1, 0, 0});
    }
    for (int32_t y : {0, 7})
        for (int32_t x : {2, 3, 6, 7, 10, 11, 14, 15})
            r.push_back({x, y, y == 0 ? 8 : 9, 1, -1, 0, 0});
    for (const auto &[x, y] : {std::pair{18, 0}, {20, 0}, {18, 7}, {20, 7}})
        r.push_back({x, y, 6, 1, -1, 0, 0});
    for (const auto &[x, y, m] : {std::tuple{19, 0, 0}, {21, 0, 1}, {19, 7, 0}, {21, 7, 1}})
        r.push_back({x, y, 7, 1, -1, 0, m});
    return r;
}

TEST(MausoleumLayout, EveryRowHasItsTileKindChamberAndPosition)
{
    const std::vector<Row> rows = expected_layout();
    ASSERT_EQ(static_cast<int32_t>(rows.size()), MAUSOLEUM_PARTS);
    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++) {
        SCOPED_TRACE(i);
        const MausoleumRow &got = mausoleum_row(i);
        EXPECT_EQ(got.x, rows[i].x);
        EXPECT_EQ(got.y, rows[i].y);
        EXPECT_EQ(got.kind, rows[i].kind);
        EXPECT_EQ(got.size, rows[i].size);
        EXPECT_EQ(got.chamber, rows[i].chamber);
        EXPECT_EQ(got.position, rows[i].position);
        EXPECT_EQ(got.marker, rows[i].marker);
    }
    // Laid for view V of a mausoleum placed at view P: mirrored for V 2, 4 (P 0, 4) or 4, 6 (P 2, 6), then
    // turned across for P 2, 6.
    struct Turn {
        int32_t row, view, placed, x, y;
    };
    const Turn turns[] = {
        {0, 0, 0, 2, 2},  {0, 2, 0, 16, 2}, {0, 4, 0, 16, 2},   {0, 6, 0, 2, 2},
        {0, 0, 4, 2, 2},  {0, 2, 4, 16, 2}, {0, 0, 2, 2, 2},    {0, 4, 2, 2, 16},
        {0, 6, 2, 2, 16}, {0, 2, 6, 2, 2},  {5, 0, 0, 1, 0},    {5, 2, 0, 20, 7},
        {5, 2, 2, 0, 1},  {5, 4, 6, 7, 20}, {113, 0, 0, 21, 0}, {113, 4, 0, 0, 7},
    };
    for (const Turn &t : turns) {
        SCOPED_TRACE(testing::Message() << "row " << t.row << " view " << t.view << " placed " << t.placed);
        const MausoleumRow r = mausoleum_layout_row(t.row, t.view, t.placed);
        EXPECT_EQ(r.x, t.x);
        EXPECT_EQ(r.y, t.y);
    }
}

// Each work position lays its two low bits on the first pass and its two high bits on the second.
TEST_F(Mausoleum, EachWorkPositionLaysItsOwnBitsInOrder)
{
    // Chamber 1's positions: 1 at row 24, 2 at row 51, 3 at row 26, 4 at row 53.
    struct Case {
        int32_t row;
        int32_t bits[4];
    };
    const Case cases[] = {
        {24, {0x1, 0x2, 0x100, 0x200}},
        {51, {0x4, 0x8, 0x400, 0x800}},
        {26, {0x10, 0x20, 0x1000, 0x2000}},
        {53, {0x40, 0x80, 0x4000, 0x8000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_EQ(mausoleum_row(c.row).chamber, 1);
        g_buildings[main + c.row].monument_site.stage = 1;
        for (int32_t k = 0; k < 4; k++) {
            if (k == 2) {
                // The second pass: every chamber's low byte full and this chamber's scaffolding up.
                for (int32_t n = 0; n < MAUSOLEUM_CHAMBERS; n++)
                    g_buildings[main + n].monument_site.stage |= 0xFF;
                g_buildings[main].monument_site.completion_flags |=
                    MAUS_FLAG_FIRST_PASS | (MAUS_FLAG_SCAFFOLD << 1);
            }
            const int32_t before = g_buildings[main + 1].monument_site.stage;
            const int32_t mason = figure_create(0, FIG_STONE_MASON, 10, 10, 0);
            ASSERT_TRUE(mausoleum_part_find_work(main + c.row, mason, true)) << k;
            figure_get(mason)->action_state = WORKING;
            for (int32_t t = 0; t < 49; t++)
                mausoleum_part_work(main + c.row, mason, DONE);
            EXPECT_EQ(g_buildings[main + 1].monument_site.stage, before) << "49 ticks";
            mausoleum_part_work(main + c.row, mason, DONE);
            EXPECT_EQ(g_buildings[main + 1].monument_site.stage & ~before, c.bits[k] & ~before) << k;
            EXPECT_EQ(figure_get(mason)->action_state, DONE);
            figure_get(mason)->state = FIGURE_STATE_DEAD;
        }
        g_buildings[main + 1].monument_site.stage = 0;
        g_buildings[main].monument_site.completion_flags = 0;
        for (int32_t n = 0; n < MAUSOLEUM_CHAMBERS; n++)
            g_buildings[main + n].monument_site.stage = 0;
    }
}

// Who a part takes: a position tile's mason while its bits remain, its carpenter once the first pass is
// done and its chamber has no scaffolding; the ground's laborers at stage 0, and at stage 1 only once the
// ground is prepared and the chambers done.
TEST_F(Mausoleum, EachPartOffersItsWorkByStageAndFlags)
{
    struct Case {
        const char *what;
        int32_t row; // 20: chamber 0 position 1; 5: plain ground
        int32_t stage;
        int32_t mask; // chamber 0's
        int32_t flags;
        int32_t type;
        bool taken;
    };
    const int32_t FIRST = MAUS_FLAG_FIRST_PASS, SCAFF = MAUS_FLAG_SCAFFOLD;
    const Case cases[] = {
        {"position tile not prepared: ground work", 20, 0, 0, 0, FIG_LABORER, true},
        {"position tile not prepared: no mason", 20, 0, 0, 0, FIG_STONE_MASON, false},
        {"first pass", 20, 1, 0, 0, FIG_STONE_MASON, true},
        {"its low bits laid", 20, 1, 0x3, 0, FIG_STONE_MASON, false},
        {"second pass without scaffolding", 20, 1, 0xFF, FIRST, FIG_STONE_MASON, false},
        {"second pass", 20, 1, 0xFF, FIRST | SCAFF, FIG_STONE_MASON, true},
        {"its high bits laid", 20, 1, 0x3FF, FIRST | SCAFF, FIG_STONE_MASON, false},
        {"carpenter before the first pass", 20, 1, 0, 0, FIG_CARPENTER, false},
        {"carpenter", 20, 1, 0xFF, FIRST, FIG_CARPENTER, true},
        {"carpenter, scaffolding up", 20, 1, 0xFF, FIRST | SCAFF | (SCAFF << 1), FIG_CARPENTER, false},
        {"all masks full: ground finishing", 20, 1, 0xFFFF, FIRST | MAUS_FLAG_CHAMBERS | MAUS_FLAG_PREPARED,
         FIG_LABORER, true},
        {"ground at stage 0", 5, 0, 0, 0, FIG_LABORER, true},
        {"ground at stage 1 before the chambers", 5, 1, 0, MAUS_FLAG_PREPARED, FIG_LABORER, false},
        {"ground at stage 1 before it is all prepared", 5, 1, 0, MAUS_FLAG_CHAMBERS, FIG_LABORER, false},
        {"ground finishing", 5, 1, 0, MAUS_FLAG_PREPARED | MAUS_FLAG_CHAMBERS, FIG_LABORER, true},
        {"finished ground", 5, 2, 0, MAUS_FLAG_PREPARED | MAUS_FLAG_CHAMBERS, FIG_LABORER, false},
        {"ground is no mason's", 5, 0, 0, 0, FIG_STONE_MASON, false},
        {"a chamber offers nothing", 0, 0, 0, 0, FIG_LABORER, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_buildings[main + c.row].monument_site.stage = c.row == 0 ? c.mask : c.stage;
        if (c.row != 0)
            g_buildings[main].monument_site.stage = c.mask;
        g_buildings[main].monument_site.completion_flags = c.flags;
        const int32_t w = figure_create(0, c.type, 10, 10, 0);
        EXPECT_EQ(mausoleum_part_find_work(main + c.row, w, false), c.taken);
        figure_get(w)->state = FIGURE_STATE_DEAD;
        g_buildings[main + c.row].monument_site.stage = 0;
        g_buildings[main].monument_site.stage = 0;
    }
}

// A laborer fetches sandstone only for the position's mason waiting for it; with no storage holding any
// it dies.
TEST_F(Mausoleum, ALaborerFetchesSandstoneOnlyForAWaitingMason)
{
    Building &position = g_buildings[main + 20];
    position.monument_site.stage = 1;
    const int32_t mason = figure_create(0, FIG_STONE_MASON, 10, 10, 0);
    position.monument_site.worker = mason;
    const int32_t laborer = figure_create(0, FIG_LABORER, 10, 10, 0);
    for (uint8_t action : {9, 11}) {
        figure_get(mason)->action_state = action;
        EXPECT_FALSE(mausoleum_part_find_work(main + 20, laborer, false)) << static_cast<int>(action);
    }
    figure_get(mason)->action_state = 10;
    EXPECT_TRUE(mausoleum_part_find_work(main + 20, laborer, true));
    EXPECT_EQ(figure_get(laborer)->state, FIGURE_STATE_DEAD) << "no storage holds sandstone";
    // A mason already served by a laborer on its way needs no other.
    const int32_t fetcher = figure_create(0, FIG_LABORER, 10, 10, 0);
    figure_get(fetcher)->action_state = 26;
    figure_get(fetcher)->leader_figure = static_cast<int16_t>(mason);
    figure_get(mason)->leader_figure = static_cast<int16_t>(fetcher);
    const int32_t another = figure_create(0, FIG_LABORER, 10, 10, 0);
    EXPECT_FALSE(mausoleum_part_find_work(main + 20, another, false));
}

// Progress: 288 units less the ground parts below stage 2, the chamber bits missing and the bare ground.
TEST_F(Mausoleum, ProgressCountsGroundStepsAndChamberBits)
{
    struct Case {
        int32_t ground_stage; // of every ground part
        int32_t mask;         // of every chamber
        int32_t percent;
        int32_t phase;
    };
    const Case cases[] = {
        {0, 0, 0, 1},
        {1, 0, (288 - 112 - 64) * 100 / 288, 2},
        {1, 0xFF, (288 - 112 - 32) * 100 / 288, 3},
        {2, 0x3F, (288 - 4 * 10) * 100 / 288, 2},
        {2, 0xFFFF, 100, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ground_stage << " " << c.mask);
        for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
            g_buildings[main + i].monument_site.stage = i < MAUSOLEUM_CHAMBERS ? c.mask : c.ground_stage;
        g_buildings[main].monument_site.completion_flags = (c.mask & 0xFF) == 0xFF ? MAUS_FLAG_FIRST_PASS : 0;
        MausoleumProgress p{};
        EXPECT_EQ(mausoleum_progress(main, &p), c.percent);
        EXPECT_EQ(p.phase, c.phase);
        EXPECT_EQ(p.sandstone_needed, 4 * (6400 - 400 * __builtin_popcount(static_cast<unsigned>(c.mask))));
        EXPECT_EQ(p.chambers_awaiting_carpenters, (c.mask & 0xFF) == 0xFF ? 4 : 0);
    }
    // One chamber bit laid on bare ground is phase 2.
    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
        g_buildings[main + i].monument_site.stage = 0;
    g_buildings[main].monument_site.completion_flags = 0;
    g_buildings[main + 2].monument_site.stage = 0x4;
    MausoleumProgress p{};
    mausoleum_progress(main, &p);
    EXPECT_EQ(p.phase, 2);
    // No chamber work: one ground part still bare keeps phase 1; that one prepared too, phase 2.
    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
        g_buildings[main + i].monument_site.stage = i < MAUSOLEUM_CHAMBERS ? 0 : 1;
    g_buildings[main + 50].monument_site.stage = 0;
    mausoleum_progress(main, &p);
    EXPECT_EQ(p.phase, 1);
    g_buildings[main + 50].monument_site.stage = 1;
    mausoleum_progress(main, &p);
    EXPECT_EQ(p.phase, 2);
}

// A bound worker counts as working by its type and action; a passenger at a ferry by its saved action.
TEST_F(Mausoleum, ABoundWorkerCountsAsWorkingByTypeAndAction)
{
    struct Case {
        int32_t type;
        uint8_t action;
        uint8_t saved;
        bool active;
    };
    const Case cases[] = {
        {FIG_CARPENTER, 9, 0, true},    {FIG_CARPENTER, 10, 0, true}, {FIG_STONE_MASON, 10, 0, true},
        {FIG_STONE_MASON, 8, 0, false}, {FIG_LABORER, 15, 0, true},   {FIG_LABORER, 23, 0, false},
        {FIG_LABORER, 26, 0, true},     {FIG_LABORER, 28, 0, true},   {FIG_LABORER, 29, 0, false},
        {FIG_LABORER, 6, 27, true},     {FIG_LABORER, 7, 24, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " action " << static_cast<int>(c.action));
        const int32_t w = figure_create(0, c.type, 10, 10, 0);
        figure_get(w)->action_state = c.action;
        figure_get(w)->saved_action = c.saved;
        g_buildings[main + 30].monument_site.worker = w;
        EXPECT_EQ(mausoleum_part_worker_active(main + 30), c.active);
        figure_get(w)->state = FIGURE_STATE_DEAD;
    }
}
} // namespace
