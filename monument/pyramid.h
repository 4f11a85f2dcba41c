// The pyramid family: part chains, temple complexes and their progress.
#pragma once

#include <cstdint>

constexpr int32_t PYRAMID_TRACE_FIND_MISSING = 3;

// Walks the temple complex of the pyramid at (x, y) in the given mode; mode 3 looks for the next missing
// piece and leaves a non-zero pyramid_complex_trace_result when one is missing.
void pyramid_complex_trace(int32_t x, int32_t y, int32_t mode, int32_t arg);
extern int32_t pyramid_complex_trace_result;

// Kind 1..5 of the pyramid-family monument being placed (by material: 1 and 4 stone and special stone, 2
// bricks and special stone, 3 stone only, 5 bricks only); 0 when the placement is no pyramid.
int32_t pyramid_placement_kind();
// Construction stage the tile of a pyramid part shows (2 before its work began); -1 for a tile without a
// pyramid part.
int32_t pyramid_tile_stage(int32_t grid_offset);
// For stages 3 and 5..10 writes the tile's stage picture and returns true; for stage 4 returns redraw
// (first redrawing the tile's ground with redraw set); false for other stages.
bool pyramid_stage_picture(int32_t building_id, int32_t grid_offset, int32_t stage, int32_t redraw);
// Queues the pyramid of a pyramid part for a redraw of its temple complex (at most four are queued).
void pyramid_redraw_queue_add(int32_t building_id);
// Redraws the complexes of the queued pyramids and empties the queue.
void pyramid_redraw_queued();
// One step of a worker on a pyramid site by increment sub-steps along its site step; true when the step
// completed.
bool pyramid_worker_step(int32_t figure_id, int32_t increment);
// Percent complete (0..100) of the pyramid-family monument whose main part is the building.
int32_t pyramid_percent_complete(int32_t building_id);
