// Monuments built by job lists (the sphinx, the obelisks, one kind of sun-temple part): each job needs a
// carpenter or a stone mason for a number of ticks of work, shown by its animated worker.
#pragma once

#include "records/worker_animation.h"

#include <cstdint>

// Stage, worker figure type and work (ticks when full); job i owns animation i of its table.
struct MonumentJob {
    int32_t stage; // the sun temple: the part stage it belongs to
    int32_t worker_type;
    int32_t work;
};

constexpr int32_t SPHINX_STAGE_LAST = 16; // complete

extern const MonumentJob sphinx_jobs[SPHINX_JOB_COUNT];
extern const MonumentJob sun_temple_jobs[SUN_TEMPLE_JOB_COUNT];
extern const MonumentJob small_obelisk_jobs[SMALL_OBELISK_JOB_COUNT];
extern const MonumentJob large_obelisk_jobs[LARGE_OBELISK_JOB_COUNT];

// A job table with its animations.
struct JobList {
    const MonumentJob *jobs;
    WorkerAnimation *animations;
    int32_t count;
};

// The common job rule for a worker at a monument whose current stage is `stage`: true when the worker
// keeps working; false when it must take its done action (no job for it, or its job just ran out).
// `done` is set when the job's work reached 0 this tick (the caller runs its stage check).
bool monument_job_work(const JobList &list, int32_t stage, int32_t worker_id, bool *done);
// An unbound job of that stage and worker type with work left.
bool monument_job_open(const JobList &list, int32_t stage, int32_t worker_type);
// Jobs of a worker type whose animation holds a worker.
int32_t monument_jobs_busy(const JobList &list, int32_t worker_type);
// No job of the stage has work left.
bool monument_jobs_stage_done(const JobList &list, int32_t stage);
// Every animation unbound and stopped, work left full.
void monument_jobs_reset(const JobList &list);
// Draws each animation that has an image at (x + its x, y + its y).
void monument_jobs_draw(const JobList &list, int32_t x, int32_t y);

// Sends a worker to a job monument's road tile: destination tile and grid offset, roaming count cleared.
void monument_job_send_worker(int32_t worker_id, int32_t x, int32_t y, int32_t grid_offset);
// Some living figure of the type heads for a building the test accepts.
bool monument_figure_heading_to(int32_t figure_type, bool (*accept)(int32_t building_id, int32_t arg),
                                int32_t arg);

JobList sphinx_job_list();
JobList sun_temple_job_list();

// The sphinx. A worker's job tick at the sphinx; it gets `done_action` when it is finished there.
void sphinx_job_work(int32_t building_id, int32_t worker_id, int32_t done_action);
// The first sphinx with open work for the worker's type, the worker sent to its access tile; else 0.
int32_t sphinx_job_find_for_worker(int32_t worker_id);
void sphinx_stage_check_done();
// The next sphinx stage (up to complete) with its pictures loaded.
void sphinx_advance_stage();
int32_t sphinx_jobs_count_busy(int32_t worker_type);
bool figure_type_heading_to_sphinx(int32_t figure_type);
bool sphinx_job_open_for_type(int32_t worker_type);
struct JobProgress {
    int32_t carpenter_percent;
    int32_t mason_percent;
    int32_t carpenter_jobs;
    int32_t carpenter_done;
    int32_t mason_jobs;
    int32_t mason_done;
};
JobProgress sphinx_jobs_progress();

// The sun temple's job parts; `stage` is the part's own stage.
void sun_temple_job_work(int32_t stage, int32_t worker_id, int32_t done_action, bool *done);
int32_t sun_temple_jobs_count_busy(int32_t worker_type);
bool sun_temple_job_open_for_type(int32_t worker_type, int32_t stage);

// Ticks the job animations of the obelisk under construction.
void obelisk_jobs_tick();
