// The sun temple: its layout, the steps of its parts and the flags they raise, the temple's jobs, and the
// progress record.
#include "monument/monument_jobs.h"
#include "monument/sun_temple.h"
#include "platform/platform.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace
{
constexpr int32_t MAIN = 100;
constexpr int32_t PX = 30; // the placed tile
constexpr int32_t PY = 30;
constexpr uint8_t WORKING = 11;
constexpr uint8_t DONE = 12;

class SunTemple : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        plat_srand(4);
        worker_animations_clear();
        for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++) {
            const SunTempleRow &r = sun_temple_row(i);
            Building &b = g_buildings[MAIN + i];
            b.state = BUILDING_STATE_IN_USE;
            b.type = BUILD_SUN_TEMPLE;
            b.sub_type = static_cast<int16_t>(i);
            b.x = static_cast<int16_t>(PX + r.dx);
            b.y = static_cast<int16_t>(PY + r.dy);
            b.size = static_cast<uint8_t>(r.size);
            b.grid_offset = b.y * MAP_GRID_SIZE + b.x;
            b.monument_site.main_flag = i == 0;
        }
        sun_temple_jobs_reset();
    }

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
        while (figure_get(w)->action_state == WORKING && ticks < 100) {
            sun_temple_part_work(part, w, DONE);
            ticks++;
        }
        EXPECT_EQ(ticks, 50);
        EXPECT_EQ(g_buildings[part].monument_site.worker, 0);
        figure_get(w)->state = FIGURE_STATE_DEAD;
    }

    // Every part of the kinds to the stage, one step at a time.
    void raise(bool (*kind_test)(int32_t), int32_t stage, int32_t skip = -1)
    {
        for (int32_t i = 1; i < SUN_TEMPLE_PARTS; i++)
            while (i != skip && kind_test(sun_temple_row(i).kind) &&
                   g_buildings[MAIN + i].monument_site.stage < stage)
                step(MAIN + i, FIG_LABORER);
    }
};

bool wall(int32_t k)
{
    return k >= SUN_KIND_CORNER_FIRST && k <= SUN_KIND_END_WALL;
}
bool court(int32_t k)
{
    return k >= SUN_KIND_COURT_FIRST && k <= SUN_KIND_COURT_LAST;
}

TEST_F(SunTemple, LayoutFootprintsNeverOverlap)
{
    std::set<std::pair<int32_t, int32_t>> tiles;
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
    EXPECT_EQ(counts[8] + counts[9] + counts[10] + counts[11], 61);
    EXPECT_EQ(counts[9], 17) << "the path";
    EXPECT_EQ(counts[SUN_KIND_GATEWAY], 1);
    EXPECT_EQ(sun_temple_main(MAIN + 57), MAIN);
    EXPECT_EQ(sun_temple_part_size(MAIN + 99), 3);
}

TEST_F(SunTemple, PartStepsRaiseTheFlagsThatOpenTheNextWork)
{
    SunTempleProgress p{};
    EXPECT_EQ(sun_temple_progress_record(MAIN, &p), 0);
    EXPECT_EQ(p.phase, 1);
    EXPECT_EQ(p.temple_jobs_left + p.altar_steps + p.wall_steps + p.court_steps + p.gateway_steps +
                  p.open_units,
              212);
    EXPECT_EQ(p.sandstone_needed, 400 + 36 * 400 + 1200);
    EXPECT_EQ(p.total, 38000);

    raise(court, 1);
    EXPECT_EQ(flags(), SUN_FLAG_COURT_LEVELLED);
    EXPECT_EQ(sun_temple_progress_record(MAIN, &p), 29) << "151 of 213 units open";
    EXPECT_EQ(p.phase, 2) << "court levelled while the temple is at stage 0";

    step(MAIN + 1, FIG_LABORER);
    step(MAIN + 1, FIG_STONE_MASON);
    EXPECT_EQ(flags() & SUN_FLAG_ALTAR, SUN_FLAG_ALTAR);
    // The walls' flag waits for the last wall.
    step(MAIN + 37, FIG_LABORER);
    raise(wall, 2, 37);
    EXPECT_EQ(flags() & SUN_FLAG_WALLS, 0) << "part 37 is still at stage 1";
    step(MAIN + 37, FIG_STONE_MASON);
    EXPECT_EQ(flags() & SUN_FLAG_WALLS, SUN_FLAG_WALLS);
    raise(court, 2);
    EXPECT_EQ(flags() & SUN_FLAG_COURT_PAVED, SUN_FLAG_COURT_PAVED);
    for (int32_t k = 0; k < 4; k++)
        step(MAIN + 99, FIG_STONE_MASON);
    EXPECT_EQ(flags() & SUN_FLAG_GATEWAY, SUN_FLAG_GATEWAY);
    EXPECT_EQ(flags() & SUN_FLAG_TEMPLE, 0);
}

// The temple's 13 jobs in order, carpenters and masons as each stage asks; the last sets flag 1.
TEST_F(SunTemple, TheTempleJobsCompleteTheTemple)
{
    int32_t jobs = 0;
    while (g_buildings[MAIN].monument_site.stage < SUN_TEMPLE_STAGE_COMPLETE && jobs < 20) {
        const int32_t stage = g_buildings[MAIN].monument_site.stage;
        const int32_t type = sun_temple_jobs[stage].worker_type;
        const int32_t other = type == FIG_CARPENTER ? FIG_STONE_MASON : FIG_CARPENTER;
        const int32_t idle = figure_create(0, other, 10, 10, 0);
        EXPECT_EQ(sun_temple_find_with_work(idle), 0) << "stage " << stage;
        const int32_t w = figure_create(0, type, 10, 10, 0);
        ASSERT_EQ(sun_temple_find_with_work(w), MAIN);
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
    sun_temple_progress_record(MAIN, &p);
    EXPECT_EQ(p.phase, 4);
    EXPECT_EQ(p.temple_jobs_left, 0);
    EXPECT_EQ(sun_temple_complete_exists(), 0);
    for (int32_t i = 1; i < SUN_TEMPLE_PARTS; i++)
        g_buildings[MAIN + i].monument_site.stage = i == 99 ? 4 : 2;
    EXPECT_EQ(sun_temple_progress(MAIN + 40), 100);
    EXPECT_EQ(sun_temple_complete_exists(), 1);
}
} // namespace
