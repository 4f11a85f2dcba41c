// The four job animation tables and the path kinds that belong to them.
#include "records/worker_animation.h"

#include <iterator>

// clang-format off
const int32_t sphinx_job_path_kinds[SPHINX_JOB_COUNT] = {
    0, 1, 2, 4, 5, 3, 4, 5, 7, 5, 7, 8, 6, 8, 7, 8, 9, 10, 11, 12, 13, 14};
// Indexed by job: job 0 follows kind 43, job 12 kind 55. No kind here occurs in another table,
// while several sphinx jobs share one.
const int32_t sun_temple_job_path_kinds[SUN_TEMPLE_JOB_COUNT] = {
    43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55};
const int32_t small_obelisk_job_path_kinds[SMALL_OBELISK_JOB_COUNT] = {
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
const int32_t large_obelisk_job_path_kinds[LARGE_OBELISK_JOB_COUNT] = {
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
// clang-format on

WorkerAnimation sphinx_job_animations[SPHINX_JOB_COUNT];
WorkerAnimation sun_temple_job_animations[SUN_TEMPLE_JOB_COUNT];
WorkerAnimation small_obelisk_job_animations[SMALL_OBELISK_JOB_COUNT];
WorkerAnimation large_obelisk_job_animations[LARGE_OBELISK_JOB_COUNT];

namespace
{
struct Table {
    WorkerAnimation *animations;
    const int32_t *path_kinds;
    int32_t count;
};

// Both functions below reach the animations only through this list, so a table missing here would
// be neither cleared nor restored. Each count bounds both arrays of its row.
const Table tables[] = {
    {sphinx_job_animations, sphinx_job_path_kinds, SPHINX_JOB_COUNT},
    {sun_temple_job_animations, sun_temple_job_path_kinds, SUN_TEMPLE_JOB_COUNT},
    {small_obelisk_job_animations, small_obelisk_job_path_kinds, SMALL_OBELISK_JOB_COUNT},
    {large_obelisk_job_animations, large_obelisk_job_path_kinds, LARGE_OBELISK_JOB_COUNT},
};

// The tables hold their path kinds from the start of the process.
[[maybe_unused]] const bool cleared_at_start = [] {
    // Zeroed storage alone would mean segment 0 in the running state, so the clear has to happen
    // at start.
    worker_animations_clear();
    return true;
}();
} // namespace

// Replaces each record whole, so progress and figure bindings are lost; the figures themselves are
// not touched.
void worker_animations_clear()
{
    for (const Table &t : tables)
        for (int32_t i = 0; i < t.count; i++)
            t.animations[i] =
                WorkerAnimation{t.path_kinds[i], -1, 0, 0, WORKER_ANIMATION_STOPPED, 0, 0, 0, {}};
}

// Call it after saved tables are read in, since the read overwrites path_kind; sun temple job 2
// then gets 45 again.
void worker_animations_restore_path_kinds()
{
    for (const Table &t : tables)
        for (int32_t i = 0; i < t.count; i++)
            t.animations[i].path_kind = t.path_kinds[i];
}
