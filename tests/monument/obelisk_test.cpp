// Obelisks: progress and stages by job, the order their jobs are worked in, pictures by progress, and
// which obelisk is worked.
#include "monument/monument_jobs.h"
#include "monument/worker_animations.h"
#include "monument/obelisk.h"
#include "platform/platform.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// A worker is put in this state by hand before the first work call. DONE is passed to
// obelisk_job_work as the state to leave the worker in, so a job counts as over once the worker is
// no longer WORKING.
constexpr uint8_t WORKING = 11;
constexpr uint8_t DONE = 12;

class Obelisks : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        plat_srand(9);
        worker_animations_clear();
    }

    // An obelisk in use at the tile, named by the monument slot, freshly set up.
    int32_t obelisk(int32_t id, int32_t type, int32_t slot, int32_t x)
    {
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.size = type == BUILD_OBELISK5x5 ? 5 : 3;
        b.x = static_cast<int16_t>(x);
        b.y = 20;
        b.grid_offset = 20 * MAP_GRID_SIZE + x;
        b.access_x = static_cast<int16_t>(x);
        b.access_y = 19;
        b.sub_type = static_cast<int16_t>(slot);
        // 33 is the progress with no job done, which is stage 1.
        b.obelisk.progress = 33;
        g_city_records[CITY_PLAYER].monument_buildings[slot] = id;
        obelisk_jobs_reset(id);
        return id;
    }

    // Workers of whatever type the obelisk's stage needs, one at a time, until it is complete; the index
    // of each job that was worked.
    std::vector<int32_t> work_to_completion(int32_t id, const JobList &list)
    {
        std::vector<int32_t> worked;
        // The larger obelisk needs 17 jobs, so the limit of 40 only ends a run whose progress
        // stops rising.
        while (building_get(id).obelisk.progress < 100 && worked.size() < 40) {
            const int32_t type =
                obelisk_job_open_for_type(FIG_STONE_MASON, id) ? FIG_STONE_MASON : FIG_CARPENTER;
            // Neither trade has an open job. Stopping here leaves the list short, so the caller's
            // comparison of the order fails instead of the loop spinning.
            if (!obelisk_job_open_for_type(type, id))
                break;
            const int32_t w = figure_create(0, type, 10, 10, 0);
            EXPECT_EQ(obelisk_job_find_for_worker(w), id);
            figure_get(w)->action_state = WORKING;
            // The first work call ties the worker to a job's animation. The index is read straight
            // afterwards, while bound_figure still names this worker and before the job is worked
            // to its end.
            obelisk_job_work(id, w, DONE);
            for (int32_t i = 0; i < list.count; i++)
                if (list.animations[i].bound_figure == w)
                    worked.push_back(i);
            // Work calls and animation ticks alternate until the job ends; 1000 rounds is the cap
            // for a job that never does.
            for (int32_t t = 0; figure_get(w)->action_state == WORKING && t < 1000; t++) {
                obelisk_job_work(id, w, DONE);
                worker_animations_tick_all();
            }
            figure_get(w)->state = FIGURE_STATE_DEAD;
        }
        return worked;
    }
};

TEST_F(Obelisks, ProgressAndStageByJob)
{
    struct Case {
        int32_t type;
        int32_t jobs_done;
        int32_t progress;
        int32_t stage;
    };
    // Each job adds 7 to the small obelisk and 4 to the large one, from 33 and capped at 100: 9
    // small jobs give 33 + 63 = 96, 11 large ones 33 + 44 = 77. The stage is the jobs done plus 1,
    // but from 11 jobs on the large one is a stage further, and the last job raises no stage.
    const Case cases[] = {
        {BUILD_OBELISK3x3, 0, 33, 1},    {BUILD_OBELISK3x3, 1, 40, 2},    {BUILD_OBELISK3x3, 9, 96, 10},
        {BUILD_OBELISK3x3, 10, 100, 10}, // 103 capped
        {BUILD_OBELISK5x5, 0, 33, 1},    {BUILD_OBELISK5x5, 10, 73, 11},  {BUILD_OBELISK5x5, 11, 77, 13},
        {BUILD_OBELISK5x5, 16, 97, 18},  {BUILD_OBELISK5x5, 17, 100, 18},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type * 100 + c.jobs_done);
        const int32_t id = obelisk(5, c.type, 0, 20);
        bool complete = false;
        // Only the last call's result is kept. With no jobs it stays false, which agrees with a
        // progress of 33.
        for (int32_t k = 0; k < c.jobs_done; k++)
            complete = obelisk_add_job_progress(id);
        EXPECT_EQ(building_get(id).obelisk.progress, c.progress);
        EXPECT_EQ(obelisk_stage(id), c.stage);
        EXPECT_EQ(complete, c.progress == 100);
    }
}

TEST_F(Obelisks, JobsAreWorkedStageByStageAndTheLargeOneSkipsStageTwelve)
{
    const int32_t small = obelisk(5, BUILD_OBELISK3x3, 0, 20);
    const std::vector<int32_t> small_order = work_to_completion(
        small, {small_obelisk_jobs, small_obelisk_job_animations, SMALL_OBELISK_JOB_COUNT});
    EXPECT_EQ(small_order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(building_get(small).obelisk.progress, 100);
    EXPECT_EQ(obelisk_find_unfinished(), 0);

    // The small obelisk in slot 0 is complete by now, so the search passes it over and the workers
    // made here are sent to slot 1.
    const int32_t large = obelisk(6, BUILD_OBELISK5x5, 1, 30);
    const std::vector<int32_t> large_order = work_to_completion(
        large, {large_obelisk_jobs, large_obelisk_job_animations, LARGE_OBELISK_JOB_COUNT});
    // Job 11 (stage 12) is never offered: progress jumps from stage 11 to 13.
    EXPECT_EQ(large_order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(building_get(large).obelisk.progress, 100);
    // The skipped job still has its full work left, so no worker touched it.
    EXPECT_EQ(large_obelisk_job_animations[11].work_left, large_obelisk_jobs[11].work);
}

TEST_F(Obelisks, PictureVariantFollowsProgress)
{
    struct Case {
        int32_t type;
        uint8_t progress;
        int32_t variant;
    };
    // The last picture is reached one job before the end, at 96 or 97, and stays the same at 100.
    const Case cases[] = {{BUILD_OBELISK3x3, 33, 0}, {BUILD_OBELISK3x3, 66, 0},  {BUILD_OBELISK3x3, 75, 1},
                          {BUILD_OBELISK3x3, 96, 3}, {BUILD_OBELISK3x3, 100, 3}, {BUILD_OBELISK5x5, 67, 0},
                          {BUILD_OBELISK5x5, 77, 1}, {BUILD_OBELISK5x5, 97, 5},  {BUILD_OBELISK5x5, 100, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type * 1000 + c.progress);
        const int32_t id = obelisk(5, c.type, 0, 20);
        // Progress is set directly, with no job worked, so the picture is shown to depend on type
        // and progress alone.
        g_buildings[id].obelisk.progress = c.progress;
        EXPECT_EQ(obelisk_picture_variant(id), c.variant);
    }
}

TEST_F(Obelisks, TheLowerSlotIsWorkedFirst)
{
    // The obelisk in the higher slot is set up first and has the lower building id, so neither age
    // nor id could give the expected answer.
    const int32_t in_slot_2 = obelisk(8, BUILD_OBELISK3x3, 2, 40);
    const int32_t in_slot_1 = obelisk(9, BUILD_OBELISK5x5, 1, 20);
    EXPECT_EQ(obelisk_find_unfinished(), in_slot_1);
    g_buildings[in_slot_1].obelisk.progress = 100;
    EXPECT_EQ(obelisk_find_unfinished(), in_slot_2);
    const int32_t mason = figure_create(0, FIG_STONE_MASON, 10, 10, 0);
    EXPECT_EQ(obelisk_job_find_for_worker(mason), 0) << "stage 1 is carpenters' work";
    const int32_t carpenter = figure_create(0, FIG_CARPENTER, 10, 10, 0);
    EXPECT_EQ(obelisk_job_find_for_worker(carpenter), in_slot_2);
    // 19 is the obelisk's access_y, the row above its own tile at 20.
    EXPECT_EQ(figure_get(carpenter)->destination_y, 19);
    // Its progress is still 33, so it is the state alone that takes it out of the search.
    g_buildings[in_slot_2].state = 0;
    EXPECT_EQ(obelisk_find_unfinished(), 0);
}
} // namespace
