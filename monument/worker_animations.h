// The monument workers' job animations: the 56 drawn paths and the engine that walks an animation along them.
#pragma once

#include "records/worker_animation.h"

#include <cstdint>

constexpr int32_t WORKER_PATH_COUNT = 56;
constexpr int32_t WORKER_PATH_FRAME_RECORDS = 14;

// A run of walker images: the image of frame f in sprite direction d is
// group's first + first + d * (step / 8) + step * (f mod count).
struct WorkerFrameRecord {
    int16_t group;
    int16_t first;
    int16_t count;
    int16_t step;
};

struct WorkerPathPoint {
    int16_t x[4]; // pixel offset by view orientation / 2 (slots 0..3 kept for all four views)
    int16_t y[4];
};

struct WorkerPathSegment {
    int8_t start; // point index
    int8_t end;
    int8_t frames;     // frame record
    int16_t length;    // in frames
    int8_t forward[4]; // sprite direction per view orientation; -1 not drawn
    int8_t backward[4];
};

// The successors of a segment played in one sense; segment -1 is the path's start entry.
struct WorkerPathTransition {
    int8_t segment;
    int8_t reversed;
    int8_t next_segment[4]; // negative ends the list
    int8_t next_reversed[4];
};

struct WorkerAnimationPath {
    const WorkerPathPoint *points;
    int32_t point_count;
    const WorkerPathSegment *segments;
    int32_t segment_count;
    const WorkerPathTransition *transitions;
    int32_t transition_count;
    int16_t origin_x;
    int16_t origin_y;
};

extern const WorkerFrameRecord worker_frame_records[WORKER_PATH_FRAME_RECORDS];
// The path of a kind; null outside 0..55.
const WorkerAnimationPath *worker_animation_path(int32_t kind);

// Sets the state and picks one of the start entry's successors (platform rand); no start entry: segment -1.
void worker_animation_start(WorkerAnimation &a, int16_t state);
void worker_animation_bind_figure(WorkerAnimation &a, int32_t figure_id);
// One frame along the path; a bound worker whose action changed is let go and the animation stopped.
void worker_animation_tick(WorkerAnimation &a);
// The image and its draw position relative to the monument; false (all 0) when nothing is drawn.
bool worker_animation_get_frame(const WorkerAnimation &a, int32_t *x, int32_t *y, int32_t *image);

// Advances every monument job animation once per game tick.
void worker_animations_tick_all();
