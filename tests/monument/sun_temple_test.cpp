// The sun temple: its layout, the steps of its parts and the flags they raise, the temple's jobs, and the
// progress record.
#include "monument/monument_jobs.h"
#include "monument/monument_labor.h"
#include "monument/sun_temple.h"
#include "platform/platform.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace
{
// The temple's building id. Part i of the layout lives at MAIN + i, so the parts fill ids 100 to
// 199, with the altar at 101 and the gateway at 199.
constexpr int32_t MAIN = 100;
constexpr int32_t PX = 30; // the placed tile
constexpr int32_t PY = 30;
// Action states given to figures by hand. The work loops run while the figure is in state 11;
// state 12 is passed to sun_temple_part_work as its last argument.
constexpr uint8_t WORKING = 11;
constexpr uint8_t DONE = 12;

// A finished site built by hand, without sun_temple_create, so that a test can set a part's stage,
// worker and flags directly and watch one rule at a time.
class SunTemple : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        // A fixed seed keeps any random choice the same from run to run.
        plat_srand(4);
        worker_animations_clear();
        for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++) {
            const SunTempleRow &r = sun_temple_row(i);
            Building &b = g_buildings[MAIN + i];
            b.state = BUILDING_STATE_IN_USE;
            b.type = BUILD_SUN_TEMPLE;
            // The subtype is the part's row in the layout table, which ties a building back to its
            // kind, offset and size.
            b.sub_type = static_cast<int16_t>(i);
            b.x = static_cast<int16_t>(PX + r.dx);
            b.y = static_cast<int16_t>(PY + r.dy);
            b.size = static_cast<uint8_t>(r.size);
            // Computed from b.x and b.y, so it has to come after both are set.
            b.grid_offset = b.y * MAP_GRID_SIZE + b.x;
            // Marks part 0 as the main building, the one whose completion flags the tests read and
            // set for the whole temple.
            b.monument_site.main_flag = i == 0;
        }
        sun_temple_jobs_reset();
    }

    // The flags are kept on the main building, not on the part whose step raised them.
    int32_t flags() const
    {
        return g_buildings[MAIN].monument_site.completion_flags;
    }

    // One step of a part by a worker of the type: 50 ticks, then the worker is sent off.
    void step(int32_t part, int32_t type)
    {
        const int32_t w = figure_create(0, type, 10, 10, 0);
        figure_get(w)->action_state = WORKING;
        g_buildings[part].monument_site.worker = w;
        int32_t ticks = 0;
        // The limit of 100 is twice the expected 50 ticks, so a step that never ends fails the
        // count below instead of hanging the test.
        while (figure_get(w)->action_state == WORKING && ticks < 100) {
            sun_temple_part_work(part, w, DONE);
            ticks++;
        }
        EXPECT_EQ(ticks, 50);
        // Finishing a step also unbinds the worker, which leaves the part free for the next one.
        EXPECT_EQ(g_buildings[part].monument_site.worker, 0);
        figure_get(w)->state = FIGURE_STATE_DEAD;
    }

    // Every part of the kinds to the stage, one step at a time.
    void raise(bool (*kind_test)(int32_t), int32_t stage, int32_t skip = -1)
    {
        // Starts at 1 because the temple advances by its own jobs. The laborer is used even for
        // stone steps: sun_temple_part_work does not turn a worker away by type here, as that
        // choice is tested through sun_temple_part_find_work.
        for (int32_t i = 1; i < SUN_TEMPLE_PARTS; i++)
            while (i != skip && kind_test(sun_temple_row(i).kind) &&
                   g_buildings[MAIN + i].monument_site.stage < stage)
                step(MAIN + i, FIG_LABORER);
    }
};

// Relies on the corner, side wall and end wall kinds being consecutive. The range takes in 4
// corners, 16 side walls and 16 end walls, 36 parts in all.
bool wall(int32_t k)
{
    return k >= SUN_KIND_CORNER_FIRST && k <= SUN_KIND_END_WALL;
}
// Takes in the path as well as the other court tiles, 61 parts in all, so raising the court also
// raises the path.
bool court(int32_t k)
{
    return k >= SUN_KIND_COURT_FIRST && k <= SUN_KIND_COURT_LAST;
}

// Collects every tile of every part as an offset from the placed tile. A second insert of the same
// offset returns false, which reports the part that overlaps an earlier one.
TEST_F(SunTemple, LayoutFootprintsNeverOverlap)
{
    std::set<std::pair<int32_t, int32_t>> tiles;
    // One slot for each kind from 0 to 12. A new kind above 12 would need a larger array.
    int32_t counts[13] = {};
    for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++) {
        const SunTempleRow &r = sun_temple_row(i);
        counts[static_cast<int32_t>(r.kind)]++;
        for (int32_t y = 0; y < r.size; y++)
            for (int32_t x = 0; x < r.size; x++)
                EXPECT_TRUE(tiles.insert({r.dx + x, r.dy + y}).second) << "part " << i;
        EXPECT_EQ(sun_temple_part_size(MAIN + i), r.size);
    }
    EXPECT_EQ(counts[SUN_KIND_TEMPLE], 1);
    EXPECT_EQ(counts[SUN_KIND_ALTAR], 1);
    EXPECT_EQ(counts[SUN_KIND_SIDE_WALL], 16);
    EXPECT_EQ(counts[SUN_KIND_END_WALL], 16);
    // Kinds 8 to 11 together make up the court: 38 + 3 path tiles before the altar, 14 after it
    // and the 6 tiles of kind 11 beside the temple.
    EXPECT_EQ(counts[8] + counts[9] + counts[10] + counts[11], 61);
    EXPECT_EQ(counts[9], 17) << "the path";
    EXPECT_EQ(counts[SUN_KIND_GATEWAY], 1);
    EXPECT_EQ(sun_temple_main(MAIN + 57), MAIN);
    EXPECT_EQ(sun_temple_part_size(MAIN + 99), 3);
}

// Runs the steps directly, so parts advance here even where sun_temple_part_find_work would still
// refuse them: the altar gets its stone while the temple is at stage 0. What is tested is which
// finished steps raise which flag.
TEST_F(SunTemple, PartStepsRaiseTheFlagsThatOpenTheNextWork)
{
    SunTempleProgress p{};
    EXPECT_EQ(sun_temple_progress(MAIN, &p), 0);
    EXPECT_EQ(p.phase, 1);
    // At the start the open units are 13 temple jobs, 1 altar step, 36 x 2 wall steps, 61 x 2
    // court steps, 3 gateway steps and 1 open unit: 13 + 1 + 72 + 122 + 3 + 1 = 212.
    EXPECT_EQ(p.temple_jobs_left + p.altar_steps + p.wall_steps + p.court_steps + p.gateway_steps +
                  p.open_units,
              212);
    // 400 for the altar, 400 for each of the 36 wall parts and 1200 for the gateway, 16000
    // together. The temple and the court add nothing to it.
    EXPECT_EQ(p.sandstone_needed, 400 + 36 * 400 + 1200);
    EXPECT_EQ(p.total, 38000);

    raise(court, 1);
    EXPECT_EQ(flags(), SUN_FLAG_COURT_LEVELLED);
    // Levelling closes 61 of the 212 units and leaves 151, so the result is (213 - 151) * 100 /
    // 213 = 6200 / 213, cut down to 29.
    EXPECT_EQ(sun_temple_progress(MAIN, &p), 29) << "151 of 213 units open";
    EXPECT_EQ(p.phase, 2) << "court levelled while the temple is at stage 0";

    // The altar takes two steps, ground and then stone, and its flag is up after the second.
    step(MAIN + 1, FIG_LABORER);
    step(MAIN + 1, FIG_STONE_MASON);
    EXPECT_EQ(flags() & SUN_FLAG_ALTAR, SUN_FLAG_ALTAR);
    // The walls' flag waits for the last wall.
    step(MAIN + 37, FIG_LABORER);
    // Part 37 has had its ground step just above, and the skip holds it at stage 1 while the other
    // 35 wall parts reach stage 2.
    raise(wall, 2, 37);
    EXPECT_EQ(flags() & SUN_FLAG_WALLS, 0) << "part 37 is still at stage 1";
    step(MAIN + 37, FIG_STONE_MASON);
    EXPECT_EQ(flags() & SUN_FLAG_WALLS, SUN_FLAG_WALLS);
    raise(court, 2);
    EXPECT_EQ(flags() & SUN_FLAG_COURT_PAVED, SUN_FLAG_COURT_PAVED);
    // The gateway needs four steps, from stage 0 to 4, where the walls and court tiles need two.
    // The flag must stay down before each of them.
    for (int32_t k = 0; k < 4; k++) {
        EXPECT_EQ(flags() & SUN_FLAG_GATEWAY, 0) << "the gateway at stage " << k;
        step(MAIN + 99, FIG_STONE_MASON);
    }
    EXPECT_EQ(flags() & SUN_FLAG_GATEWAY, SUN_FLAG_GATEWAY);
    EXPECT_EQ(flags() & SUN_FLAG_TEMPLE, 0);
}

// The temple's 13 jobs in order, carpenters and masons as each stage asks; the last sets flag 1.
TEST_F(SunTemple, TheTempleJobsCompleteTheTemple)
{
    int32_t jobs = 0;
    // The limit of 20 is above the 13 jobs expected, so a stage that stops advancing ends the loop
    // and fails the count after it.
    while (g_buildings[MAIN].monument_site.stage < SUN_TEMPLE_STAGE_COMPLETE && jobs < 20) {
        const int32_t stage = g_buildings[MAIN].monument_site.stage;
        const int32_t type = sun_temple_jobs[stage].worker_type;
        const int32_t other = type == FIG_CARPENTER ? FIG_STONE_MASON : FIG_CARPENTER;
        const int32_t idle = figure_create(0, other, 10, 10, 0);
        // The worker of the wrong trade must find nothing anywhere on the site: the other parts
        // are still at stage 0, which has no work for a mason or a carpenter.
        EXPECT_EQ(sun_temple_find_with_work(idle), 0) << "stage " << stage;
        const int32_t w = figure_create(0, type, 10, 10, 0);
        ASSERT_EQ(sun_temple_find_with_work(w), MAIN);
        // The temple's corner lies 3 left of and 8 above the placed tile, and its workers go to
        // the tile 2 right and 5 down from that corner, just below the middle of the 5 x 5
        // footprint: (29, 27).
        EXPECT_EQ(figure_get(w)->destination_x, PX - 3 + 2);
        EXPECT_EQ(figure_get(w)->destination_y, PY - 8 + 5);
        figure_get(w)->action_state = WORKING;
        int32_t ticks = 0;
        while (figure_get(w)->action_state == WORKING && ticks < 1000) {
            sun_temple_part_work(MAIN, w, DONE);
            ticks++;
        }
        EXPECT_EQ(ticks, sun_temple_jobs[stage].work);
        EXPECT_EQ(g_buildings[MAIN].monument_site.stage, stage + 1);
        figure_get(w)->state = figure_get(idle)->state = FIGURE_STATE_DEAD;
        jobs++;
    }
    EXPECT_EQ(jobs, 13);
    EXPECT_EQ(flags(), SUN_FLAG_TEMPLE);
    SunTempleProgress p{};
    sun_temple_progress(MAIN, &p);
    EXPECT_EQ(p.phase, 4);
    EXPECT_EQ(p.temple_jobs_left, 0);
    // A finished temple is not yet a finished monument: the altar, walls, court and gateway are
    // still at stage 0.
    EXPECT_EQ(sun_temple_complete_exists(), 0);
    for (int32_t i = 1; i < SUN_TEMPLE_PARTS; i++)
        g_buildings[MAIN + i].monument_site.stage = i == 99 ? 4 : 2;
    // Asked through an ordinary part, the progress is still that of the whole monument, and the
    // record argument may be left out.
    EXPECT_EQ(sun_temple_progress(MAIN + 40), 100);
    EXPECT_EQ(sun_temple_complete_exists(), 1);
}
} // namespace

namespace
{
// Work offered by a part: the part's kind, stage and the temple's flags decide who is taken.
TEST_F(SunTemple, EachPartOffersItsWorkOnlyOnceTheWorkBeforeItIsDone)
{
    struct Case {
        const char *what;
        int32_t part;
        int32_t stage;
        int32_t flags;
        int32_t worker_type;
        bool taken;
    };
    // Part 1 is the altar, 20 a side wall, 60 a court tile and 99 the gateway. The stage picks the
    // step and the trade it needs; the flags say whether the earlier work that step depends on is
    // done.
    const Case cases[] = {
        {"altar ground by a laborer", 1, 0, 0, FIG_LABORER, true},
        {"altar ground is no mason's work", 1, 0, 0, FIG_STONE_MASON, false},
        {"altar stone waits for the temple", 1, 1, SUN_FLAG_COURT_LEVELLED, FIG_STONE_MASON, false},
        {"altar stone once the temple is done", 1, 1, SUN_FLAG_TEMPLE, FIG_STONE_MASON, true},
        {"wall stone waits for the altar", 20, 1, SUN_FLAG_TEMPLE, FIG_STONE_MASON, false},
        {"wall stone once the altar is done", 20, 1, SUN_FLAG_ALTAR, FIG_STONE_MASON, true},
        {"court levelling", 60, 0, 0, FIG_LABORER, true},
        {"court paving waits for the temple", 60, 1, SUN_FLAG_COURT_LEVELLED, FIG_LABORER, false},
        {"court paving", 60, 1, SUN_FLAG_COURT_LEVELLED | SUN_FLAG_TEMPLE, FIG_LABORER, true},
        {"court is never a mason's", 60, 1, SUN_FLAG_COURT_LEVELLED | SUN_FLAG_TEMPLE, FIG_STONE_MASON,
         false},
        {"gateway stone waits for the court", 99, 2, SUN_FLAG_WALLS, FIG_STONE_MASON, false},
        {"gateway stone", 99, 2, SUN_FLAG_WALLS | SUN_FLAG_COURT_PAVED, FIG_STONE_MASON, true},
        {"gateway's last stone step", 99, 3, SUN_FLAG_WALLS | SUN_FLAG_COURT_PAVED, FIG_STONE_MASON, true},
        {"finished gateway", 99, 4, SUN_FLAG_WALLS | SUN_FLAG_COURT_PAVED, FIG_STONE_MASON, false},
        {"carpenters only build the temple", 1, 0, 0, FIG_CARPENTER, false},
    };
    for (const Case &c : cases) {
        g_buildings[MAIN + c.part].monument_site.stage = c.stage;
        g_buildings[MAIN + c.part].monument_site.worker = 0;
        // The flags go on the main building, not on the part under test, because that is where the
        // gating flags are read from.
        g_buildings[MAIN].monument_site.completion_flags = c.flags;
        const int32_t w = figure_create(0, c.worker_type, 10, 10, 0);
        EXPECT_EQ(sun_temple_part_find_work(MAIN + c.part, w, false), c.taken) << c.what;
        figure_get(w)->state = FIGURE_STATE_DEAD;
        // Puts the part back to bare ground, so a case does not leave its stage to later ones.
        g_buildings[MAIN + c.part].monument_site.stage = 0;
    }
}

// A mason bound to a part keeps it while at work; once it is gone the binding is dropped and the part
// is offered again. The laborer sent to fetch its sandstone dies when no storage holds any.
TEST_F(SunTemple, ABoundMasonKeepsItsPartAndAFetcherWithoutSandstoneDies)
{
    g_buildings[MAIN + 1].monument_site.stage = 1;
    g_buildings[MAIN].monument_site.completion_flags = SUN_FLAG_TEMPLE;
    const int32_t mason = figure_create(0, FIG_STONE_MASON, 10, 10, 0);
    ASSERT_EQ(sun_temple_find_with_work(mason), MAIN + 1);
    EXPECT_EQ(g_buildings[MAIN + 1].monument_site.worker, mason);
    EXPECT_EQ(figure_get(mason)->action_state, 9);
    // The altar stands at (30, 30) and is 2 x 2, so the tile the mason walks to, (31, 32), lies
    // just below its right column.
    EXPECT_EQ(figure_get(mason)->destination_x, PX + 1);
    EXPECT_EQ(figure_get(mason)->destination_y, PY + 2);

    const int32_t other = figure_create(0, FIG_STONE_MASON, 10, 10, 0);
    EXPECT_EQ(sun_temple_find_with_work(other), 0) << "the altar is taken";

    figure_get(mason)->action_state = 10; // waiting for its sandstone
    const int32_t laborer = figure_create(0, FIG_LABORER, 10, 10, 0);
    // The work counts as taken even though the laborer dies in the same call, so a true result
    // does not mean that the laborer is still alive.
    EXPECT_TRUE(sun_temple_part_find_work(MAIN + 1, laborer, true));
    EXPECT_EQ(figure_get(laborer)->state, FIGURE_STATE_DEAD) << "no storage holds sandstone";

    figure_get(mason)->state = FIGURE_STATE_DEAD;
    // This query also changes state: on finding the bound mason dead it clears the part's worker
    // link, and that is what lets the second mason take the altar below.
    EXPECT_FALSE(sun_temple_part_worker_active(MAIN + 1));
    EXPECT_EQ(g_buildings[MAIN + 1].monument_site.worker, 0);
    EXPECT_EQ(sun_temple_find_with_work(other), MAIN + 1);
}

// The temple placed on open ground: 100 parts at consecutive ids, linked in layout order, each on its
// row's tile with the row's size; the temple itself moved onto its 5 x 5 footprint.
TEST(SunTempleSite, CreationLaysEveryPartOnItsRowAndThePlacementCheckGuardsTheSite)
{
    walker_city_reset(MAP_CLASS_56);
    const int32_t x = 25, y = 25;
    // The check is given the tile the player places on, not the corner of the temple, which ends
    // up 3 tiles left and 8 above it.
    EXPECT_TRUE(sun_temple_placement_check(map_grid_offset(x, y)));
    EXPECT_FALSE(sun_temple_placement_check(map_grid_offset(2, 12))) << "inside the margin";
    // The margin's edge on each side of the 56-tile map: the last place that fits and the next one out.
    struct Edge {
        int32_t x, y;
        bool fits;
    };
    // Places from 17 to 40 fit on both axes and 16 and 41 do not. Each edge is tried with the
    // other coordinate at 28, so only one side decides the result.
    const Edge edges[] = {{17, 28, true}, {16, 28, false}, {40, 28, true}, {41, 28, false},
                          {28, 17, true}, {28, 16, false}, {28, 40, true}, {28, 41, false}};
    for (const Edge &e : edges)
        EXPECT_EQ(sun_temple_placement_check(map_grid_offset(e.x, e.y)), e.fits) << e.x << ", " << e.y;
    terrain_grid[map_grid_offset(x + 1, y + 8)] |= TERRAIN_BUILDING; // on the path
    EXPECT_FALSE(sun_temple_placement_check(map_grid_offset(x, y)));
    // Clears the blocking tile again, since the temple is about to be created over it.
    terrain_grid[map_grid_offset(x + 1, y + 8)] &= ~TERRAIN_BUILDING;

    const int32_t main = building_create(CITY_PLAYER, BUILD_SUN_TEMPLE, x, y, SUN_TEMPLE_PARTS, 0);
    ASSERT_GT(main, 0);
    sun_temple_create(x, y, main);
    const Building &m = g_buildings[main];
    EXPECT_EQ(m.x, x - 3);
    EXPECT_EQ(m.y, y - 8);
    EXPECT_EQ(m.size, 5);
    EXPECT_EQ(m.monument_site.main_flag, 1);
    // The moved temple covers x 22 to 26 and y 17 to 21. This tile, (24, 21), is the middle of its
    // bottom row, so it shows that the grid was filled for the new place.
    EXPECT_EQ(building_grid[map_grid_offset(x - 1, y - 4)], main);
    // Follows the chain by hand: id is the part before i, so each pass checks the link in both
    // directions before moving on.
    int32_t id = main;
    for (int32_t i = 1; i < SUN_TEMPLE_PARTS; i++) {
        const Building &p = g_buildings[main + i];
        ASSERT_EQ(g_buildings[id].next_part, main + i) << "part " << i;
        EXPECT_EQ(p.prev_part, id);
        EXPECT_EQ(p.sub_type, i);
        EXPECT_EQ(p.x, x + sun_temple_row(i).dx);
        EXPECT_EQ(p.y, y + sun_temple_row(i).dy);
        EXPECT_EQ(p.monument_site.main_flag, 0);
        EXPECT_EQ(sun_temple_main(main + i), main);
        id = main + i;
    }
    // The gateway covers x 24 to 26 and y 34 to 36, and this is its middle tile, (25, 35).
    EXPECT_EQ(building_grid[map_grid_offset(x, y + 10)], main + 99) << "the gateway's footprint";
    EXPECT_NE(terrain_grid[map_grid_offset(x, y + 5)] & TERRAIN_MONUMENT_SITE, 0u) << "the path";
    EXPECT_FALSE(sun_temple_placement_check(map_grid_offset(x, y))) << "the site is taken";
}

// How each part is drawn: the temple as a building, bare ground by markers or levelled tiles, finished
// parts from the temple's picture group.
TEST_F(SunTemple, PartPicturesFollowTheStage)
{
    struct Case {
        int32_t part;
        int32_t stage;
        int32_t mode;
    };
    // The altar and the court tile are finished at stage 2, the gateway at 4, and all three then
    // use mode 0 like the temple. The court tile keeps mode 5 at both stages before that.
    const Case cases[] = {
        {0, 0, 0},  {1, 0, 5},  {1, 2, 0},  {60, 0, 5}, {60, 1, 5},
        {60, 2, 0}, {99, 0, 7}, {99, 2, 5}, {99, 4, 0},
    };
    for (const Case &c : cases) {
        g_buildings[MAIN + c.part].monument_site.stage = c.stage;
        // Starts at a value no case expects, so a call that leaves the mode unset fails.
        int32_t mode = -1;
        sun_temple_part_image(MAIN + c.part, &mode);
        EXPECT_EQ(mode, c.mode) << "part " << c.part << " stage " << c.stage;
    }
}
} // namespace

namespace
{
// With no pyramid in the city, a work camp's laborer is given the sun temple's ground work.
TEST_F(SunTemple, ALaborerWithoutPyramidWorkPreparesTheTemplesGround)
{
    // The fixture leaves all parts at stage 0 with no flags raised, so ground work is open, and
    // the altar comes before the walls and court because its id is lowest.
    const int32_t laborer = figure_create(0, FIG_LABORER, 10, 10, 0);
    ASSERT_TRUE(monument_laborer_assign(laborer));
    EXPECT_EQ(figure_get(laborer)->action_state, 24);
    EXPECT_EQ(g_buildings[MAIN + 1].monument_site.worker, laborer) << "the altar, first in id order";
    EXPECT_EQ(figure_get(laborer)->destination_x, PX + 1);
    EXPECT_EQ(figure_get(laborer)->destination_y, PY + 2);
}
} // namespace

namespace
{
// The members are filled by position, so their order must match the braces in expected_layout.
struct Row {
    int32_t dx, dy, kind, size;
};

// The 100 rows of the layout: the temple, the altar, the walls and corners round the court, the court,
// the path and the gateway.
std::vector<Row> expected_layout()
{
    std::vector<Row> r = {{-3, -8, 0, 5}, {0, 0, 1, 2}};
    // Rows 2 to 8, the wall in line with the altar. Offsets 0 and 1 are missing because the 2 x 2
    // altar fills them.
    for (int32_t dx : {-1, 2, -2, 3, -3, -4, -5})
        r.push_back({dx, 0, 7, 1});
    r.push_back({4, 0, 4, 1});
    r.push_back({-6, 0, 5, 1});
    // Rows 11 to 26, going up and alternating sides, so part 11 is on the right at (4, -1) and
    // part 12 on the left at (-6, -1).
    for (int32_t y = -1; y >= -8; y--) {
        r.push_back({4, y, 6, 1});
        r.push_back({-6, y, 6, 1});
    }
    r.push_back({4, -9, 3, 1});
    r.push_back({-6, -9, 2, 1});
    // Rows 29 to 37, the wall behind the temple. The last of them, part 37, is the one held back
    // in the flag test.
    for (int32_t dx : {3, -5, 2, -4, 1, -3, 0, -2, -1})
        r.push_back({dx, -9, 7, 1});
    // Rows 38 to 43, single tiles in the columns just left and right of the temple, which covers x
    // -3 to 1.
    for (auto [dx, dy] : {std::pair{-4, -8}, {-4, -6}, {-4, -4}, {2, -8}, {2, -6}, {2, -4}})
        r.push_back({dx, dy, 11, 1});
    // clang-format off
    const int32_t court[38][3] = {
        {-5, -8, 8}, {-5, -7, 8}, {-4, -7, 10}, {3, -8, 8}, {3, -7, 8}, {2, -7, 10}, {-5, -6, 8}, {-5, -5, 8},
        {-4, -5, 10}, {3, -6, 8}, {3, -5, 8}, {2, -5, 10}, {-5, -4, 8}, {-5, -3, 8}, {-4, -3, 8}, {3, -4, 8},
        {3, -3, 8}, {2, -3, 8}, {-3, -3, 8}, {-2, -3, 8}, {-1, -3, 8}, {0, -3, 8}, {-5, -2, 8}, {-4, -2, 8},
        {-3, -2, 8}, {-2, -2, 8}, {-1, -2, 8}, {0, -2, 8}, {2, -2, 8}, {3, -2, 8}, {3, -1, 8}, {2, -1, 8},
        {-5, -1, 8}, {-4, -1, 8}, {-3, -1, 8}, {-2, -1, 8}, {-1, -1, 8}, {0, -1, 8},
    };
    // clang-format on
    for (const auto &c : court)
        r.push_back({c[0], c[1], c[2], 1});
    // Rows 82 to 84. The ground inside the walls is 9 x 8 = 72 tiles; the temple takes 25 and
    // leaves 47, which is 6 + 38 + these 3.
    for (int32_t y = -3; y <= -1; y++)
        r.push_back({1, y, 9, 1});
    // Rows 85 to 98, two tiles wide, from just below the altar down to the gateway's top row at y
    // 9.
    for (int32_t y = 2; y <= 8; y++) {
        r.push_back({0, y, 9, 1});
        r.push_back({1, y, 9, 1});
    }
    r.push_back({-1, 9, 12, 3});
    return r;
}

TEST(SunTempleLayout, EveryRowHasItsTileKindAndSize)
{
    const std::vector<Row> rows = expected_layout();
    // Must stop the test on failure, since the loop below indexes the vector up to
    // SUN_TEMPLE_PARTS.
    ASSERT_EQ(static_cast<int32_t>(rows.size()), SUN_TEMPLE_PARTS);
    for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++) {
        SCOPED_TRACE(i);
        const SunTempleRow &got = sun_temple_row(i);
        EXPECT_EQ(got.dx, rows[i].dx);
        EXPECT_EQ(got.dy, rows[i].dy);
        EXPECT_EQ(got.kind, rows[i].kind);
        EXPECT_EQ(got.size, rows[i].size);
    }
}

// The road tile of each kind of part, from the part's own tile.
TEST_F(SunTemple, EachKindOfPartIsReachedFromItsOwnSide)
{
    struct Case {
        int32_t part;
        int32_t dx, dy;
    };
    // Corners (28, 27, 9, 10) are reached from the diagonal tile inside the court. Side walls 11
    // and 12 share a kind but are reached from opposite sides, so the part's position decides too.
    // End walls and court tiles use their own tile, and the gateway its middle.
    const Case cases[] = {
        {0, 2, 5},  {1, 1, 2}, {28, 1, 1}, {27, -1, 1}, {9, -1, -1}, {10, 1, -1}, {11, -1, 0},
        {12, 1, 0}, {2, 0, 0}, {44, 0, 0}, {46, 0, 0},  {38, 0, 0},  {85, 0, 0},  {99, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.part);
        int32_t x = 0, y = 0;
        ASSERT_TRUE(sun_temple_access_tile(MAIN + c.part, &x, &y));
        EXPECT_EQ(x, g_buildings[MAIN + c.part].x + c.dx);
        EXPECT_EQ(y, g_buildings[MAIN + c.part].y + c.dy);
    }
}

// The open units and the sandstone each part still counts, by its kind and stage.
TEST_F(SunTemple, EachPartCountsItsOpenStepsAndSandstoneByStage)
{
    struct Case {
        int32_t part;
        int32_t stage;
        int32_t temple, altar, walls, court, gateway, open;
        int32_t sandstone;
    };
    // Columns after the stage are the temple, altar, wall, court, gateway and open units, then the
    // sandstone. A wall counts its 400 at both unfinished stages, while the gateway's need falls
    // by 400 with each stone step: 1200, 1200, 800, 400.
    const Case cases[] = {
        {0, 0, 13, 0, 0, 0, 0, 0, 0},   {0, 12, 1, 0, 0, 0, 0, 0, 0},    {1, 0, 0, 1, 0, 0, 0, 0, 400},
        {1, 1, 0, 0, 0, 0, 0, 0, 400},  {2, 0, 0, 0, 2, 0, 0, 0, 400},   {2, 1, 0, 0, 1, 0, 0, 0, 400},
        {9, 0, 0, 0, 2, 0, 0, 0, 400},  {60, 0, 0, 0, 0, 2, 0, 0, 0},    {60, 1, 0, 0, 0, 1, 0, 0, 0},
        {85, 1, 0, 0, 0, 1, 0, 0, 0},   {99, 0, 0, 0, 0, 0, 3, 1, 1200}, {99, 1, 0, 0, 0, 0, 3, 0, 1200},
        {99, 2, 0, 0, 0, 0, 2, 0, 800}, {99, 3, 0, 0, 0, 0, 1, 0, 400},
    };
    // Brings each part to its final stage: 13 for the temple, 4 for the gateway, 2 for the rest.
    // With one part then set back, whatever the record still counts belongs to that part.
    auto finish_all = [] {
        for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++)
            g_buildings[MAIN + i].monument_site.stage = i == 0 ? SUN_TEMPLE_STAGE_COMPLETE
                                                        : sun_temple_row(i).kind == SUN_KIND_GATEWAY ? 4
                                                                                                     : 2;
    };
    finish_all();
    EXPECT_EQ(sun_temple_progress(MAIN), 100);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " stage " << c.stage);
        finish_all();
        g_buildings[MAIN + c.part].monument_site.stage = c.stage;
        SunTempleProgress p{};
        const int32_t percent = sun_temple_progress(MAIN, &p);
        EXPECT_EQ(p.temple_jobs_left, c.temple);
        EXPECT_EQ(p.altar_steps, c.altar);
        EXPECT_EQ(p.wall_steps, c.walls);
        EXPECT_EQ(p.court_steps, c.court);
        EXPECT_EQ(p.gateway_steps, c.gateway);
        EXPECT_EQ(p.open_units, c.open);
        EXPECT_EQ(p.sandstone_needed, c.sandstone);
        const int32_t units = c.temple + c.altar + c.walls + c.court + c.gateway + c.open;
        // With the temple alone at stage 0 this is (213 - 13) * 100 / 213 = 93; the gateway at
        // stage 0 has 3 + 1 units left and gives 98.
        EXPECT_EQ(percent, (213 - units) * 100 / 213);
    }
    // Phase by the temple's stage (0 is 2 once the court's first pass is done).
    struct Phase {
        int32_t stage;
        int32_t flags;
        int32_t phase;
    };
    // The stages sit at the edges of the phases: 1 and 3 give phase 2, 4 and 12 give phase 3, and
    // 13 gives phase 4.
    for (const Phase ph : {Phase{0, 0, 1}, Phase{0, SUN_FLAG_COURT_LEVELLED, 2}, Phase{1, 0, 2},
                           Phase{3, 0, 2}, Phase{4, 0, 3}, Phase{12, 0, 3}, Phase{13, 0, 4}}) {
        g_buildings[MAIN].monument_site.stage = ph.stage;
        g_buildings[MAIN].monument_site.completion_flags = ph.flags;
        SunTempleProgress p{};
        sun_temple_progress(MAIN, &p);
        EXPECT_EQ(p.phase, ph.phase) << ph.stage << " " << ph.flags;
    }
}

// A bound worker counts as working by its type and action; a passenger at a ferry by the action it saved.
TEST_F(SunTemple, ABoundWorkerCountsAsWorkingByTypeAndAction)
{
    struct Case {
        int32_t type;
        uint8_t action;
        uint8_t saved;
        bool active;
    };
    // Carpenters work in 9 and 10, masons in 9 to 11, laborers in 15, 16 and 23 to 25. In actions
    // 6 and 7 the saved action is judged instead, so a laborer in 7 counts with 16 saved but not
    // with 26. The immigrant shows that a working action number is not enough without a fitting
    // type.
    const Case cases[] = {
        {FIG_CARPENTER, 9, 0, true},    {FIG_CARPENTER, 10, 0, true},   {FIG_CARPENTER, 11, 0, false},
        {FIG_STONE_MASON, 9, 0, true},  {FIG_STONE_MASON, 11, 0, true}, {FIG_STONE_MASON, 12, 0, false},
        {FIG_LABORER, 15, 0, true},     {FIG_LABORER, 16, 0, true},     {FIG_LABORER, 17, 0, false},
        {FIG_LABORER, 23, 0, true},     {FIG_LABORER, 25, 0, true},     {FIG_LABORER, 26, 0, false},
        {FIG_LABORER, 6, 24, true},     {FIG_LABORER, 7, 16, true},     {FIG_LABORER, 7, 26, false},
        {FIG_STONE_MASON, 6, 10, true}, {FIG_IMMIGRANT, 9, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " action " << static_cast<int>(c.action));
        const int32_t w = figure_create(0, c.type, 10, 10, 0);
        figure_get(w)->action_state = c.action;
        figure_get(w)->saved_action = c.saved;
        g_buildings[MAIN + 2].monument_site.worker = w;
        EXPECT_EQ(sun_temple_part_worker_active(MAIN + 2), c.active);
        // The link survives for a working figure and is cleared by the query itself for the
        // others.
        EXPECT_EQ(g_buildings[MAIN + 2].monument_site.worker, c.active ? w : 0);
        figure_get(w)->state = FIGURE_STATE_DEAD;
    }
}

// The progress record counts only the workers at work on their parts: one bound but gone home, or in an
// action that is not work, is not counted (and its link is dropped).
TEST_F(SunTemple, ProgressCountsOnlyTheWorkersAtWork)
{
    struct Case {
        int32_t type;
        uint8_t action;
        int32_t carpenters, masons, masons_waiting, laborers;
    };
    // The last four numbers are carpenters, masons, waiting masons and laborers. A mason in action
    // 10 appears in two of them, since the waiting masons are also part of the mason count.
    const Case cases[] = {
        {FIG_CARPENTER, 9, 1, 0, 0, 0},    {FIG_CARPENTER, 11, 0, 0, 0, 0},
        {FIG_STONE_MASON, 10, 0, 1, 1, 0}, {FIG_STONE_MASON, 11, 0, 1, 0, 0},
        {FIG_STONE_MASON, 12, 0, 0, 0, 0}, {FIG_LABORER, 16, 0, 0, 0, 1},
        {FIG_LABORER, 17, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " action " << static_cast<int>(c.action));
        const int32_t w = figure_create(0, c.type, 10, 10, 0);
        figure_get(w)->action_state = c.action;
        g_buildings[MAIN + 2].monument_site.worker = w;
        SunTempleProgress p{};
        sun_temple_progress(MAIN, &p);
        EXPECT_EQ(p.carpenters, c.carpenters);
        EXPECT_EQ(p.masons, c.masons);
        EXPECT_EQ(p.masons_waiting, c.masons_waiting);
        EXPECT_EQ(p.laborers, c.laborers);
        figure_get(w)->state = FIGURE_STATE_DEAD;
        // Unbinds the part for the next case, so a leftover link cannot add to its counts.
        g_buildings[MAIN + 2].monument_site.worker = 0;
    }
}
} // namespace

namespace
{
// A laborer fetches sandstone for a part's mason only while that mason works there.
TEST_F(SunTemple, ALaborerFetchesSandstoneOnlyForAWorkingMason)
{
    // Stage 1 with the temple's flag raised is the altar's stone step, the one a mason needs
    // sandstone for.
    g_buildings[MAIN + 1].monument_site.stage = 1;
    g_buildings[MAIN].monument_site.completion_flags = SUN_FLAG_TEMPLE;
    const int32_t mason = figure_create(0, FIG_STONE_MASON, 10, 10, 0);
    const int32_t laborer = figure_create(0, FIG_LABORER, 10, 10, 0);
    struct Case {
        uint8_t action;
        bool alive;
        bool fetches;
    };
    // Actions 9, 10 and 11 are a mason's working actions and 12 is not. The last case repeats
    // action 10 with a dead mason, so the figure's state matters as well as its action.
    for (const Case c : {Case{9, true, true}, Case{10, true, true}, Case{11, true, true},
                         Case{12, true, false}, Case{10, false, false}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.action) << " " << c.alive);
        figure_get(mason)->action_state = c.action;
        figure_get(mason)->state = c.alive ? FIGURE_STATE_ALIVE : FIGURE_STATE_DEAD;
        // Bound afresh on every pass, because a check that finds the mason not working may have
        // dropped the link.
        g_buildings[MAIN + 1].monument_site.worker = mason;
        EXPECT_EQ(sun_temple_part_find_work(MAIN + 1, laborer, false), c.fetches);
    }
}
} // namespace
