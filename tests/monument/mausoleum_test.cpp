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
#include <utility>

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

// Worked to the end by laborers, carpenters and masons: the ground first, the chambers' first pass,
// then scaffolding, the second pass, and the finishing of the ground. No mason lays a high bit before all
// four low bytes are full and its chamber has its scaffolding.
TEST_F(Mausoleum, AFreshMausoleumIsWorkedToCompletionInOrder)
{
    MausoleumProgress p{};
    EXPECT_EQ(mausoleum_progress_record(main, &p), 0);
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
    EXPECT_EQ(mausoleum_progress_record(main, &p), 100);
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
