// The animated workers of the monuments built by job lists (the sphinx, the obelisks, the sun temple): one
// animation per job, in four tables saved with the game. Each animation's path kind is fixed by the program;
// a saved game can change every other field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int32_t SPHINX_JOB_COUNT = 22;
constexpr int32_t SUN_TEMPLE_JOB_COUNT = 13;
constexpr int32_t SMALL_OBELISK_JOB_COUNT = 10;
constexpr int32_t LARGE_OBELISK_JOB_COUNT = 18;

enum WorkerAnimationState : int16_t {
    WORKER_ANIMATION_RUNNING = 0,
    WORKER_ANIMATION_HOLD = 1, // at the end of its segment
    WORKER_ANIMATION_PAUSED = 2,
    WORKER_ANIMATION_STOPPED = 3, // not drawn
};

// 24 bytes.
struct WorkerAnimation {
    int32_t path_kind; // 0..55, the program's own
    int32_t segment;   // -1 none
    int32_t frame;
    int32_t work_left;
    int16_t state;        // WorkerAnimationState
    int16_t bound_figure; // 0 none
    uint8_t bound_action; // the bound figure's action state when it was bound
    uint8_t reversed;     // the segment plays backwards
    uint8_t unused_22[2];
};

// Saved games hold the four tables byte for byte; a failing assert means old files no longer load.
static_assert(sizeof(WorkerAnimation) == 24);
static_assert(std::is_trivially_copyable_v<WorkerAnimation>);
static_assert(offsetof(WorkerAnimation, path_kind) == 0);
static_assert(offsetof(WorkerAnimation, state) == 16);
static_assert(offsetof(WorkerAnimation, bound_figure) == 18);
static_assert(offsetof(WorkerAnimation, bound_action) == 20);
static_assert(offsetof(WorkerAnimation, reversed) == 21);

extern WorkerAnimation sphinx_job_animations[SPHINX_JOB_COUNT];
extern WorkerAnimation sun_temple_job_animations[SUN_TEMPLE_JOB_COUNT];
extern WorkerAnimation small_obelisk_job_animations[SMALL_OBELISK_JOB_COUNT];
extern WorkerAnimation large_obelisk_job_animations[LARGE_OBELISK_JOB_COUNT];

// The path kind each job's animation follows, table by table.
extern const int32_t sphinx_job_path_kinds[SPHINX_JOB_COUNT];
extern const int32_t sun_temple_job_path_kinds[SUN_TEMPLE_JOB_COUNT];
extern const int32_t small_obelisk_job_path_kinds[SMALL_OBELISK_JOB_COUNT];
extern const int32_t large_obelisk_job_path_kinds[LARGE_OBELISK_JOB_COUNT];

// Every animation stopped, without a segment, a worker or work, on its job's path.
void worker_animations_clear();
// Puts the program's path kind back into every animation, whatever the other fields hold.
void worker_animations_restore_path_kinds();
