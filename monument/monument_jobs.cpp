// The job lists of the sphinx, the sun temple and the obelisks, the job rule the workers follow and the
// sphinx's stages.
#include "monument/monument_jobs.h"

#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "monument/monument_draw.h"
#include "monument/monument_models.h"
#include "monument/monument_slots.h"
#include "monument/sun_temple.h"
#include "monument/worker_animations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"

namespace
{
// Runs monument construction from job tables, each job paired by index with an animation that also
// stores its bound worker and the work left. Sending a worker to a site reserves nothing:
// monument_job_work binds it to a job on its first call there and takes off one tick per call.
// When a sphinx job runs out, the stage check looks for other work left in the stage and, finding
// none, advances the stage kept in the player's city record and loads its pictures. The sun temple
// functions take the stage from their caller instead.
constexpr int32_t C = FIG_CARPENTER;
constexpr int32_t M = FIG_STONE_MASON;
} // namespace

// clang-format off
const MonumentJob sphinx_jobs[SPHINX_JOB_COUNT] = {
    {1, C, 500}, {2, C, 700}, {3, C, 400},
    {4, M, 600}, {4, M, 800}, {4, M, 400},
    {5, M, 600}, {5, M, 800}, {5, M, 1200},
    {6, M, 800},
    {7, M, 1200}, {7, M, 650}, {7, C, 600},
    {8, M, 650}, {8, M, 1200},
    {9, M, 650}, {10, M, 650}, {11, M, 900}, {12, M, 500}, {13, M, 400}, {14, C, 540}, {15, M, 450},
};
// Each stage from 0 to 12 has a single job, so one worker at a time can work on a stage. Stage 0
// is a working stage here, while the sphinx's jobs start at 1.
const MonumentJob sun_temple_jobs[SUN_TEMPLE_JOB_COUNT] = {
    {0, C, 260}, {1, C, 260}, {2, C, 450}, {3, C, 450}, {4, M, 360}, {5, C, 520}, {6, M, 360},
    {7, C, 520}, {8, M, 300}, {9, C, 290}, {10, M, 270}, {11, C, 310}, {12, M, 380},
};
const MonumentJob small_obelisk_jobs[SMALL_OBELISK_JOB_COUNT] = {
    {1, C, 320}, {2, C, 320}, {3, C, 600}, {4, C, 600}, {5, M, 580},
    {6, M, 580}, {7, M, 520}, {8, M, 520}, {9, M, 340}, {10, M, 340},
};
// Rows are matched to animations by position, so moving a row also changes which animation shows
// it.
const MonumentJob large_obelisk_jobs[LARGE_OBELISK_JOB_COUNT] = {
    {1, C, 320}, {2, C, 320}, {3, C, 610}, {4, C, 610}, {5, C, 680}, {6, C, 680},
    {7, C, 750}, {8, C, 750}, {9, M, 740}, {10, M, 740}, {11, M, 670}, {12, M, 670},
    {13, M, 500}, {14, M, 500}, {15, M, 530}, {16, M, 530}, {17, M, 340}, {18, M, 340},
};
// clang-format on

bool monument_job_work(const JobList &list, int32_t stage, int32_t worker_id, bool *done)
{
    *done = false;
    Figure &f = *figure_get(worker_id);
    f.draw_apart = 1;
    int32_t job = -1;
    // A worker already bound keeps its job. If that job belongs to another stage, the worker is
    // turned away with done still false, and no second job is looked for.
    for (int32_t i = 0; i < list.count; i++)
        if (list.animations[i].bound_figure == worker_id) {
            if (list.jobs[i].stage != stage)
                return false;
            job = i;
            break;
        }
    if (job < 0) {
        // A new worker takes the first free job in table order that fits the stage and its type
        // and has work left. Someone else may have taken the job it was sent for, in which case it
        // leaves with done false.
        for (int32_t i = 0; i < list.count && job < 0; i++)
            if (list.jobs[i].stage == stage && list.animations[i].bound_figure == 0 &&
                list.jobs[i].worker_type == f.type && list.animations[i].work_left > 0)
                job = i;
        if (job < 0)
            return false;
        WorkerAnimation &a = list.animations[job];
        worker_animation_bind_figure(a, worker_id);
        worker_animation_start(a, WORKER_ANIMATION_RUNNING);
    }
    WorkerAnimation &a = list.animations[job];
    // The call that binds a worker already counts as a tick: a job of 260 stands at 259 after it,
    // and the 260th call reaches 0 and sets done. The test keeps an exhausted job from going below
    // 0.
    if (a.work_left > 0)
        a.work_left--;
    if (a.work_left > 0)
        return true;
    *done = true;
    return false;
}

// Uses the same conditions as the search for a new job in monument_job_work, so a true result
// means a worker of this type arriving now would be given a job.
bool monument_job_open(const JobList &list, int32_t stage, int32_t worker_type)
{
    for (int32_t i = 0; i < list.count; i++)
        if (list.jobs[i].stage == stage && list.jobs[i].worker_type == worker_type &&
            list.animations[i].bound_figure == 0 && list.animations[i].work_left > 0)
            return true;
    return false;
}

int32_t monument_jobs_busy(const JobList &list, int32_t worker_type)
{
    int32_t n = 0;
    for (int32_t i = 0; i < list.count; i++)
        if (list.jobs[i].worker_type == worker_type && list.animations[i].bound_figure)
            n++;
    return n;
}

// A stage without jobs counts as done. Sphinx stage 4 is done only when all three of its mason
// jobs, 600, 800 and 400, have reached 0.
bool monument_jobs_stage_done(const JobList &list, int32_t stage)
{
    for (int32_t i = 0; i < list.count; i++)
        if (list.jobs[i].stage == stage && list.animations[i].work_left > 0)
            return false;
    return true;
}

void monument_jobs_reset(const JobList &list)
{
    // The bindings are cleared on the animation side only; the figures that held them are not
    // changed here.
    for (int32_t i = 0; i < list.count; i++) {
        WorkerAnimation &a = list.animations[i];
        a.bound_figure = 0;
        a.bound_action = 0;
        worker_animation_start(a, WORKER_ANIMATION_STOPPED);
        a.work_left = list.jobs[i].work;
    }
}

void monument_jobs_draw(const JobList &list, int32_t x, int32_t y)
{
    for (int32_t i = 0; i < list.count; i++) {
        int32_t ax = 0, ay = 0, image = 0;
        // Image 0 means there is nothing to draw, even when a frame was returned.
        if (worker_animation_get_frame(list.animations[i], &ax, &ay, &image) && image)
            image_draw(image, x + ax, y + ay);
    }
}

JobList sphinx_job_list()
{
    return {sphinx_jobs, sphinx_job_animations, SPHINX_JOB_COUNT};
}

JobList sun_temple_job_list()
{
    return {sun_temple_jobs, sun_temple_job_animations, SUN_TEMPLE_JOB_COUNT};
}

// The building id is not needed, because the stage and the job list are shared by the whole city.
void sphinx_job_work(int32_t, int32_t worker_id, int32_t done_action)
{
    bool done = false;
    if (monument_job_work(sphinx_job_list(), g_city_records[CITY_PLAYER].sphinx_stage, worker_id, &done))
        return;
    // done is also false when the worker found no job, and then the stage cannot have changed.
    if (done)
        sphinx_stage_check_done();
    figure_get(worker_id)->action_state = static_cast<uint8_t>(done_action);
}

int32_t sphinx_job_find_for_worker(int32_t worker_id)
{
    // Testing the shared job list first avoids scanning the buildings when no sphinx job is open
    // for this worker.
    if (!sphinx_job_open_for_type(figure_get(worker_id)->type))
        return 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.type != BUILD_SPHINX)
            continue;
        // The tile is the access tile, but the grid offset is the building's own;
        // monument_figure_heading_to later looks that offset up in building_grid to tell where the
        // worker is going.
        monument_job_send_worker(worker_id, b.access_x, b.access_y, b.grid_offset);
        return id;
    }
    return 0;
}

void sphinx_stage_check_done()
{
    if (monument_jobs_stage_done(sphinx_job_list(), g_city_records[CITY_PLAYER].sphinx_stage))
        sphinx_advance_stage();
}

void sphinx_advance_stage()
{
    CityRecord &city = g_city_records[CITY_PLAYER];
    // Only stages 1 to 15 advance. The guard matters because stages 0 and 16 have no jobs and so
    // pass the stage check at once.
    if (city.sphinx_stage <= 0 || city.sphinx_stage >= SPHINX_STAGE_LAST)
        return;
    city.sphinx_stage = static_cast<int16_t>(sphinx_stage_next(city.sphinx_stage));
    monument_archives_load_sphinx_stage(city.sphinx_stage);
}

namespace
{
// The stage of the last sphinx removed, for the undo that puts it back.
int16_t sphinx_stage_aside;
} // namespace

void sphinx_release(int32_t building_id)
{
    CityRecord &city = g_city_records[CITY_PLAYER];
    // Each of the sphinx's three buildings is released; only the first still finds the stage.
    if (city.sphinx_stage != 0)
        sphinx_stage_aside = city.sphinx_stage;
    // The stage must be copied before this line. At stage 0 no sphinx job is open, as the table
    // starts at stage 1.
    city.sphinx_stage = 0;
    city_monument_slot_release(building_id);
}

// Brings back the stage number and its pictures; the work left in the jobs is not set here.
void sphinx_stage_restore()
{
    if (sphinx_stage_aside == 0)
        return;
    g_city_records[CITY_PLAYER].sphinx_stage = sphinx_stage_aside;
    monument_archives_load_sphinx_stage(sphinx_stage_aside);
}

int32_t sphinx_jobs_count_busy(int32_t worker_type)
{
    return monument_jobs_busy(sphinx_job_list(), worker_type);
}

// Neither the action state nor a job binding is set here; the caller changes the state, and the
// job is bound on arrival.
void monument_job_send_worker(int32_t worker_id, int32_t x, int32_t y, int32_t grid_offset)
{
    Figure &f = *figure_get(worker_id);
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
    f.destination_grid_offset = grid_offset;
    f.roam_counter = 0;
}

bool monument_figure_heading_to(int32_t figure_type, bool (*accept)(int32_t building_id, int32_t arg),
                                int32_t arg)
{
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_ALIVE || f.type != figure_type)
            continue;
        const int32_t g = f.destination_grid_offset;
        // The offset is checked before it indexes the grid, and the id before it reaches accept,
        // so a test may index g_buildings directly.
        if (g >= 0 && g < MAP_GRID_CELLS && building_grid[g] > 0 && building_grid[g] < MAX_BUILDINGS &&
            accept(building_grid[g], arg))
            return true;
    }
    return false;
}

bool figure_type_heading_to_sphinx(int32_t figure_type)
{
    return monument_figure_heading_to(
        figure_type,
        [](int32_t building_id, int32_t) { return g_buildings[building_id].type == BUILD_SPHINX; }, 0);
}

bool sphinx_job_open_for_type(int32_t worker_type)
{
    return monument_job_open(sphinx_job_list(), g_city_records[CITY_PLAYER].sphinx_stage, worker_type);
}

// Only jobs of earlier stages count as done, so finished jobs of the current stage do not show
// yet. At stage 5, 3 of 5 carpenter jobs give 60 percent and 3 of 17 mason jobs give 17, rounded
// down.
JobProgress sphinx_jobs_progress()
{
    JobProgress p{};
    const int32_t stage = g_city_records[CITY_PLAYER].sphinx_stage;
    for (const MonumentJob &j : sphinx_jobs) {
        const bool done = j.stage < stage;
        if (j.worker_type == FIG_CARPENTER) {
            p.carpenter_jobs++;
            p.carpenter_done += done;
        } else {
            p.mason_jobs++;
            p.mason_done += done;
        }
    }
    p.carpenter_percent = p.carpenter_jobs ? p.carpenter_done * 100 / p.carpenter_jobs : 0;
    p.mason_percent = p.mason_jobs ? p.mason_done * 100 / p.mason_jobs : 0;
    return p;
}

void sphinx_jobs_reset()
{
    monument_jobs_reset(sphinx_job_list());
}

void sphinx_jobs_draw(int32_t x, int32_t y)
{
    monument_jobs_draw(sphinx_job_list(), x, y);
}

// The stage check is left to the caller through done, which can be true although the worker is
// sent off with its done action.
void sun_temple_job_work(int32_t stage, int32_t worker_id, int32_t done_action, bool *done)
{
    if (monument_job_work(sun_temple_job_list(), stage, worker_id, done))
        return;
    figure_get(worker_id)->action_state = static_cast<uint8_t>(done_action);
}

int32_t sun_temple_jobs_count_busy(int32_t worker_type)
{
    return monument_jobs_busy(sun_temple_job_list(), worker_type);
}

bool sun_temple_job_open_for_type(int32_t worker_type, int32_t stage)
{
    return monument_job_open(sun_temple_job_list(), stage, worker_type);
}

void sun_temple_jobs_reset()
{
    monument_jobs_reset(sun_temple_job_list());
}

void sun_temple_jobs_draw(int32_t x, int32_t y)
{
    monument_jobs_draw(sun_temple_job_list(), x, y);
}
