// The job lists, the job rule the craftsmen follow at the sphinx, and the worker animation engine.
#include "gfx/sprite_archive.h"
#include "monument/monument_jobs.h"
#include "monument/monument_slots.h"
#include "monument/worker_animations.h"
#include "platform/platform.h"
#include "sim/building_lifecycle.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
constexpr uint8_t WORKING = 11;
constexpr uint8_t DONE = 12;

class SphinxJobs : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        plat_srand(5);
        worker_animations_clear();
        g_city_records[CITY_PLAYER].sphinx_stage = 1;
        sphinx_jobs_reset();
    }

    int32_t worker(int32_t type)
    {
        const int32_t id = figure_create(0, type, 10, 10, 0);
        figure_get(id)->action_state = WORKING;
        return id;
    }

    // Works the worker until the job rule sends it off; the ticks it worked.
    int32_t work_until_done(int32_t id)
    {
        int32_t ticks = 0;
        while (figure_get(id)->action_state == WORKING && ticks < 100000) {
            sphinx_job_work(1, id, DONE);
            worker_animations_tick_all();
            ticks++;
        }
        return ticks;
    }

    int16_t stage() const
    {
        return g_city_records[CITY_PLAYER].sphinx_stage;
    }
};

// One worker at a time, always of a type the stage still needs: the jobs are taken in table order, each
// runs its full work, and the stage moves only when its last job is done.
TEST_F(SphinxJobs, StagesAdvanceAfterTheirLastJobInTableOrder)
{
    struct Step {
        int16_t stage;
        int32_t type;
        int32_t ticks;
        int32_t job; // the job the worker was bound to
    };
    std::vector<Step> steps;
    while (stage() < SPHINX_STAGE_LAST && steps.size() < 40) {
        const int16_t s = stage();
        const int32_t type = sphinx_job_open_for_type(FIG_STONE_MASON) ? FIG_STONE_MASON : FIG_CARPENTER;
        ASSERT_TRUE(sphinx_job_open_for_type(type)) << "stage " << s;
        const int32_t id = worker(type);
        sphinx_job_work(1, id, DONE);
        int32_t job = -1;
        for (int32_t i = 0; i < SPHINX_JOB_COUNT; i++)
            if (sphinx_job_animations[i].bound_figure == id)
                job = i;
        const int32_t ticks = 1 + work_until_done(id);
        steps.push_back({s, type, ticks, job});
        figure_get(id)->state = FIGURE_STATE_DEAD;
    }
    ASSERT_EQ(stage(), SPHINX_STAGE_LAST);
    ASSERT_EQ(static_cast<int32_t>(steps.size()), SPHINX_JOB_COUNT);
    for (int32_t i = 0; i < SPHINX_JOB_COUNT; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].job, i);
        EXPECT_EQ(steps[i].stage, sphinx_jobs[i].stage);
        EXPECT_EQ(steps[i].type, sphinx_jobs[i].worker_type);
        EXPECT_EQ(steps[i].ticks, sphinx_jobs[i].work);
    }
    // Stage 4: the first two masons' jobs leave the stage where it is.
    EXPECT_EQ(steps[3].stage, 4);
    EXPECT_EQ(steps[4].stage, 4);
    EXPECT_EQ(steps[5].stage, 4);
    EXPECT_EQ(steps[6].stage, 5);
    // The complete sphinx offers no more work.
    const int32_t late = worker(FIG_STONE_MASON);
    sphinx_job_work(1, late, DONE);
    EXPECT_EQ(figure_get(late)->action_state, DONE);
}

// A stage is done only once every job of it has no work left: one tick left on one job holds it.
TEST_F(SphinxJobs, AStageWaitsForTheLastTickOfEachOfItsJobs)
{
    const JobList list = sphinx_job_list();
    for (int32_t i = 0; i < SPHINX_JOB_COUNT; i++)
        if (sphinx_jobs[i].stage == 4)
            list.animations[i].work_left = 0;
    EXPECT_TRUE(monument_jobs_stage_done(list, 4));
    ASSERT_EQ(sphinx_jobs[5].stage, 4);
    list.animations[5].work_left = 1;
    EXPECT_FALSE(monument_jobs_stage_done(list, 4));
    EXPECT_FALSE(monument_jobs_stage_done(list, 5)) << "the next stage's jobs are untouched";
}

// Removing the sphinx detaches each of its three buildings; the stage the first one finds is kept aside
// for the undo, which puts it back once per restored building.
TEST_F(SphinxJobs, ARemovedSphinxKeepsItsStageForTheUndo)
{
    int32_t parts[3];
    for (int32_t k = 0; k < 3; k++) {
        parts[k] = building_create(CITY_PLAYER, BUILD_SPHINX, 10 + 6 * k, 20, 1, 0);
        ASSERT_GT(parts[k], 0);
        g_buildings[parts[k]].prev_part = static_cast<int16_t>(k ? parts[k - 1] : 0);
    }
    g_city_records[CITY_PLAYER].sphinx_stage = 9;
    for (int32_t id : parts)
        building_detach_links(id);
    EXPECT_EQ(stage(), 0);
    for (int32_t k = 0; k < 3; k++) {
        sphinx_stage_restore();
        EXPECT_EQ(stage(), 9);
    }
}

TEST_F(SphinxJobs, AWorkerThatLeavesKeepsTheRestOfItsJobForTheNext)
{
    g_city_records[CITY_PLAYER].sphinx_stage = 4;
    const int32_t a = worker(FIG_STONE_MASON);
    for (int32_t t = 0; t < 100; t++)
        sphinx_job_work(1, a, DONE);
    EXPECT_EQ(sphinx_job_animations[3].bound_figure, a);
    EXPECT_EQ(sphinx_jobs_count_busy(FIG_STONE_MASON), 1);
    EXPECT_EQ(figure_get(a)->draw_apart, 1) << "the animation draws the worker";
    // A carpenter has nothing to do at stage 4.
    const int32_t c = worker(FIG_CARPENTER);
    sphinx_job_work(1, c, DONE);
    EXPECT_EQ(figure_get(c)->action_state, DONE);

    figure_get(a)->action_state = DONE; // called away (a fight, a ferry ...)
    worker_animations_tick_all();
    EXPECT_EQ(sphinx_job_animations[3].bound_figure, 0);
    EXPECT_EQ(sphinx_job_animations[3].state, WORKER_ANIMATION_STOPPED);
    EXPECT_EQ(sphinx_job_animations[3].work_left, 500);

    const int32_t b = worker(FIG_STONE_MASON);
    sphinx_job_work(1, b, DONE);
    EXPECT_EQ(sphinx_job_animations[3].bound_figure, b);
    EXPECT_EQ(1 + work_until_done(b), 500) << "the 500 ticks the first mason left";
    EXPECT_EQ(stage(), 4) << "two jobs of the stage still open";
}

TEST_F(SphinxJobs, AFinishedJobStopsItsAnimationUntilTheReset)
{
    const int32_t id = worker(FIG_CARPENTER);
    sphinx_job_work(1, id, DONE);
    EXPECT_NE(sphinx_job_animations[0].state, WORKER_ANIMATION_STOPPED);
    work_until_done(id);
    worker_animations_tick_all();
    int32_t x, y, image;
    EXPECT_FALSE(worker_animation_get_frame(sphinx_job_animations[0], &x, &y, &image));
    for (int32_t t = 0; t < 200; t++)
        worker_animations_tick_all();
    EXPECT_EQ(sphinx_job_animations[0].state, WORKER_ANIMATION_STOPPED);
    sphinx_jobs_reset();
    EXPECT_EQ(sphinx_job_animations[0].work_left, 500);
    EXPECT_EQ(sphinx_job_animations[0].bound_figure, 0);
}

TEST_F(SphinxJobs, WorkSearchProgressAndHeadingQueries)
{
    Building &b = g_buildings[7];
    b.state = BUILDING_STATE_IN_USE;
    b.type = BUILD_SPHINX;
    b.access_x = 20;
    b.access_y = 21;
    b.grid_offset = 30 * MAP_GRID_SIZE + 30;
    building_grid[b.grid_offset] = 7;

    const int32_t mason = worker(FIG_STONE_MASON);
    EXPECT_EQ(sphinx_job_find_for_worker(mason), 0) << "stage 1 is carpenters' work";
    const int32_t carpenter = worker(FIG_CARPENTER);
    figure_get(carpenter)->roam_counter = 9;
    EXPECT_FALSE(figure_type_heading_to_sphinx(FIG_CARPENTER));
    EXPECT_EQ(sphinx_job_find_for_worker(carpenter), 7);
    const Figure &f = *figure_get(carpenter);
    EXPECT_EQ(f.destination_x, 20);
    EXPECT_EQ(f.destination_y, 21);
    EXPECT_EQ(f.destination_grid_offset, b.grid_offset);
    EXPECT_EQ(f.roam_counter, 0);
    EXPECT_TRUE(figure_type_heading_to_sphinx(FIG_CARPENTER));
    EXPECT_FALSE(figure_type_heading_to_sphinx(FIG_STONE_MASON));

    // Carpenters' jobs lie at stages 1, 2, 3, 7 and 14; masons' at 4 and above.
    struct Case {
        int16_t stage;
        int32_t carpenter_percent, carpenter_done, mason_percent, mason_done;
    };
    const Case cases[] = {{1, 0, 0, 0, 0}, {4, 60, 3, 0, 0}, {8, 80, 4, 52, 9}, {16, 100, 5, 100, 17}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stage);
        g_city_records[CITY_PLAYER].sphinx_stage = c.stage;
        const JobProgress p = sphinx_jobs_progress();
        EXPECT_EQ(p.carpenter_jobs, 5);
        EXPECT_EQ(p.mason_jobs, 17);
        EXPECT_EQ(p.carpenter_done, c.carpenter_done);
        EXPECT_EQ(p.carpenter_percent, c.carpenter_percent);
        EXPECT_EQ(p.mason_done, c.mason_done);
        EXPECT_EQ(p.mason_percent, c.mason_percent);
    }
}

// The four job tables: stage, worker type and ticks of work of every job, and the path its animation
// follows.
TEST(MonumentJobTables, EveryJobHasItsStageWorkerWorkAndPath)
{
    constexpr int32_t C = FIG_CARPENTER, M = FIG_STONE_MASON;
    struct Job {
        int32_t stage, type, work, path;
    };
    // clang-format off
    const std::vector<Job> sphinx = {
        {1, C, 500, 0}, {2, C, 700, 1}, {3, C, 400, 2}, {4, M, 600, 4}, {4, M, 800, 5}, {4, M, 400, 3},
        {5, M, 600, 4}, {5, M, 800, 5}, {5, M, 1200, 7}, {6, M, 800, 5}, {7, M, 1200, 7}, {7, M, 650, 8},
        {7, C, 600, 6}, {8, M, 650, 8}, {8, M, 1200, 7}, {9, M, 650, 8}, {10, M, 650, 9}, {11, M, 900, 10},
        {12, M, 500, 11}, {13, M, 400, 12}, {14, C, 540, 13}, {15, M, 450, 14},
    };
    const std::vector<Job> sun_temple = {
        {0, C, 260, 43}, {1, C, 260, 44}, {2, C, 450, 45}, {3, C, 450, 46}, {4, M, 360, 47}, {5, C, 520, 48},
        {6, M, 360, 49}, {7, C, 520, 50}, {8, M, 300, 51}, {9, C, 290, 52}, {10, M, 270, 53}, {11, C, 310, 54},
        {12, M, 380, 55},
    };
    const std::vector<Job> small = {
        {1, C, 320, 15}, {2, C, 320, 16}, {3, C, 600, 17}, {4, C, 600, 18}, {5, M, 580, 19},
        {6, M, 580, 20}, {7, M, 520, 21}, {8, M, 520, 22}, {9, M, 340, 23}, {10, M, 340, 24},
    };
    const std::vector<Job> large = {
        {1, C, 320, 25}, {2, C, 320, 26}, {3, C, 610, 27}, {4, C, 610, 28}, {5, C, 680, 29}, {6, C, 680, 30},
        {7, C, 750, 31}, {8, C, 750, 32}, {9, M, 740, 33}, {10, M, 740, 34}, {11, M, 670, 35},
        {12, M, 670, 36}, {13, M, 500, 37}, {14, M, 500, 38}, {15, M, 530, 39}, {16, M, 530, 40},
        {17, M, 340, 41}, {18, M, 340, 42},
    };
    // clang-format on
    struct Table {
        const char *name;
        const std::vector<Job> *expected;
        const MonumentJob *jobs;
        const int32_t *paths;
        int32_t count;
    };
    const Table tables[] = {
        {"sphinx", &sphinx, sphinx_jobs, sphinx_job_path_kinds, SPHINX_JOB_COUNT},
        {"sun temple", &sun_temple, sun_temple_jobs, sun_temple_job_path_kinds, SUN_TEMPLE_JOB_COUNT},
        {"small obelisk", &small, small_obelisk_jobs, small_obelisk_job_path_kinds, SMALL_OBELISK_JOB_COUNT},
        {"large obelisk", &large, large_obelisk_jobs, large_obelisk_job_path_kinds, LARGE_OBELISK_JOB_COUNT},
    };
    for (const Table &t : tables) {
        ASSERT_EQ(t.count, static_cast<int32_t>(t.expected->size())) << t.name;
        for (int32_t i = 0; i < t.count; i++) {
            SCOPED_TRACE(testing::Message() << t.name << " job " << i);
            const Job &e = (*t.expected)[i];
            EXPECT_EQ(t.jobs[i].stage, e.stage);
            EXPECT_EQ(t.jobs[i].worker_type, e.type);
            EXPECT_EQ(t.jobs[i].work, e.work);
            EXPECT_EQ(t.paths[i], e.path);
        }
    }
    // The frame records every path shares: group, first image, frame count, image step.
    const WorkerFrameRecord frames[14] = {
        {184, 0, 12, 8}, {186, 0, 7, 8},  {187, 0, 7, 8},  {185, 0, 8, 1},  {185, 7, 1, 1},
        {184, 10, 1, 1}, {188, 0, 12, 2}, {189, 0, 12, 8}, {191, 0, 7, 8},  {190, 0, 8, 1},
        {190, 7, 1, 1},  {194, 0, 12, 8}, {192, 0, 7, 8},  {193, 0, 12, 2},
    };
    for (int32_t i = 0; i < 14; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(worker_frame_records[i].group, frames[i].group);
        EXPECT_EQ(worker_frame_records[i].first, frames[i].first);
        EXPECT_EQ(worker_frame_records[i].count, frames[i].count);
        EXPECT_EQ(worker_frame_records[i].step, frames[i].step);
    }
}

// A worker bound to a job of another stage than the current one gets its done action and keeps the rest
// of the job; a job's last tick of work finishes it.
TEST_F(SphinxJobs, AWorkerBoundToAnotherStagesJobIsDone)
{
    g_city_records[CITY_PLAYER].sphinx_stage = 4;
    const int32_t m = worker(FIG_STONE_MASON);
    sphinx_job_work(1, m, DONE);
    ASSERT_EQ(sphinx_job_animations[3].bound_figure, m);
    EXPECT_EQ(sphinx_job_animations[3].work_left, 599);
    g_city_records[CITY_PLAYER].sphinx_stage = 5;
    sphinx_job_work(1, m, DONE);
    EXPECT_EQ(figure_get(m)->action_state, DONE);
    EXPECT_EQ(sphinx_job_animations[3].work_left, 599);
    // The second mason at stage 4 takes the next job of the stage, not the bound one.
    g_city_records[CITY_PLAYER].sphinx_stage = 4;
    const int32_t n = worker(FIG_STONE_MASON);
    sphinx_job_work(1, n, DONE);
    EXPECT_EQ(sphinx_job_animations[4].bound_figure, n);
    // One tick of work left: this tick ends the job and the worker is done.
    sphinx_job_animations[4].work_left = 1;
    sphinx_job_work(1, n, DONE);
    EXPECT_EQ(sphinx_job_animations[4].work_left, 0);
    EXPECT_EQ(figure_get(n)->action_state, DONE);
    EXPECT_FALSE(sphinx_job_open_for_type(FIG_CARPENTER));
    EXPECT_TRUE(sphinx_job_open_for_type(FIG_STONE_MASON)) << "job 5 of stage 4";
}

// The engine on the program's own paths.
class WorkerAnimationEngine : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plat_srand(3);
        a = WorkerAnimation{0, -1, 0, 0, WORKER_ANIMATION_STOPPED, 0, 0, 0, {}};
    }
    WorkerAnimation a{};
};

TEST_F(WorkerAnimationEngine, FramesRunAlongSegmentsAndFollowTransitions)
{
    const WorkerAnimationPath &p = *worker_animation_path(0);
    worker_animation_start(a, WORKER_ANIMATION_RUNNING);
    ASSERT_EQ(a.segment, 0);
    EXPECT_EQ(a.frame, 0);
    const int32_t length = p.segments[0].length;
    for (int32_t t = 0; t < length; t++)
        worker_animation_tick(a);
    EXPECT_EQ(a.segment, 0);
    EXPECT_EQ(a.frame, length) << "the end frame is still on the segment";
    worker_animation_tick(a);
    EXPECT_EQ(a.segment, 1);
    EXPECT_EQ(a.frame, 0);

    // Held at the end of its segment.
    a.state = WORKER_ANIMATION_HOLD;
    for (int32_t t = 0; t < 3 * p.segments[1].length; t++)
        worker_animation_tick(a);
    EXPECT_EQ(a.segment, 1);
    EXPECT_EQ(a.frame, p.segments[1].length);

    // Paused: nothing moves.
    a.state = WORKER_ANIMATION_PAUSED;
    a.frame = 4;
    worker_animation_tick(a);
    EXPECT_EQ(a.frame, 4);

    // The walk in played backwards has no successor: the animation restarts stopped.
    a.state = WORKER_ANIMATION_RUNNING;
    a.segment = 0;
    a.reversed = 1;
    a.frame = 0;
    worker_animation_tick(a);
    EXPECT_EQ(a.state, WORKER_ANIMATION_STOPPED);
    int32_t x, y, image;
    EXPECT_FALSE(worker_animation_get_frame(a, &x, &y, &image));
}

TEST_F(WorkerAnimationEngine, FrameImageAndPositionByRecordAndView)
{
    const int32_t saved_view = view_orientation;
    struct Case {
        int32_t kind; // a carpenter's path and a mason's
        int32_t segment;
        int32_t frame;
        int32_t reversed;
        int32_t view;
    };
    const Case cases[] = {
        {0, 0, 13, 0, 0}, {0, 0, 6, 1, 2}, {0, 1, 9, 0, 4}, {3, 2, 23, 0, 6}, {3, 1, 31, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.segment * 100 + c.frame);
        view_orientation = c.view;
        const WorkerAnimationPath &p = *worker_animation_path(c.kind);
        const WorkerPathSegment &s = p.segments[c.segment];
        const WorkerFrameRecord &r = worker_frame_records[static_cast<int32_t>(s.frames)];
        a = WorkerAnimation{
            c.kind, c.segment, c.frame, 0, WORKER_ANIMATION_RUNNING, 0, 0, static_cast<uint8_t>(c.reversed),
            {}};
        int32_t x, y, image;
        ASSERT_TRUE(worker_animation_get_frame(a, &x, &y, &image));
        const int32_t v = c.view / 2;
        const int32_t dir = c.reversed ? s.backward[v] : s.forward[v];
        EXPECT_EQ(image, sprite_group_first_image(r.group) + r.first + dir * (r.step / 8) +
                             r.step * (c.frame % r.count));
        const WorkerPathPoint &from = p.points[static_cast<int32_t>(s.start)];
        const WorkerPathPoint &to = p.points[static_cast<int32_t>(s.end)];
        const ImageRecord *img = sprite_image_record(image);
        EXPECT_EQ(x, p.origin_x + from.x[v] + (to.x[v] - from.x[v]) * c.frame / s.length - img->offset_x);
        EXPECT_EQ(y, p.origin_y + from.y[v] + (to.y[v] - from.y[v]) * c.frame / s.length - img->offset_y);
    }
    // Carpenters' paths show the carpenter's groups, masons' the mason's.
    EXPECT_EQ(worker_frame_records[worker_animation_path(0)->segments[0].frames].group, 184);
    EXPECT_EQ(worker_frame_records[worker_animation_path(3)->segments[0].frames].group, 189);

    // Nothing is drawn for a frame past the segment, a bad kind or no segment.
    int32_t x, y, image;
    a = WorkerAnimation{0, 0, 99, 0, WORKER_ANIMATION_RUNNING, 0, 0, 0, {}};
    EXPECT_FALSE(worker_animation_get_frame(a, &x, &y, &image));
    a = WorkerAnimation{56, 0, 1, 0, WORKER_ANIMATION_RUNNING, 0, 0, 0, {}};
    EXPECT_FALSE(worker_animation_get_frame(a, &x, &y, &image));
    a = WorkerAnimation{0, -1, 1, 0, WORKER_ANIMATION_RUNNING, 0, 0, 0, {}};
    EXPECT_FALSE(worker_animation_get_frame(a, &x, &y, &image));
    EXPECT_EQ(image, 0);
    view_orientation = saved_view;
}
} // namespace
