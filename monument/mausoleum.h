// The mausoleum: a main building followed by 115 parts at consecutive ids on a 22 x 8 rectangle: four
// 4 x 4 burial chambers in a row, surrounded by single-tile ground parts.
#pragma once

#include <cstdint>

constexpr int32_t MAUSOLEUM_PARTS = 116;
constexpr int32_t MAUSOLEUM_CHAMBERS = 4;
constexpr int32_t MAUSOLEUM_WIDTH = 22;
constexpr int32_t MAUSOLEUM_DEPTH = 8;

// Completion flags of the main building.
enum : int32_t {
    MAUS_FLAG_FIRST_PASS = 0x1, // every chamber's low byte is full
    MAUS_FLAG_CHAMBERS = 0x2,   // every chamber's mask is full
    MAUS_FLAG_PREPARED = 0x4,   // every ground part at stage 1 or more
    MAUS_FLAG_GROUND = 0x8,     // every ground part at stage 2
    MAUS_FLAG_SCAFFOLD = 0x10,  // << chamber: the carpenters' scaffolding of that chamber
};

struct MausoleumRow {
    int8_t x; // tile offset within the 22 x 8 rectangle
    int8_t y;
    int8_t kind;     // 0..3 the chambers, 4..13 ground
    int8_t size;     // 4 for the chambers, else 1
    int8_t chamber;  // the chamber a work position belongs to, -1 for none
    int8_t position; // work position 1..4 of that chamber, 0 for none
    int8_t marker;   // a corner marker stands here while the ground is bare
};
// The layout row of a part index; row 0 for an index outside 0..115.
const MausoleumRow &mausoleum_row(int32_t index);
// The row laid for view v of a mausoleum placed at view p: only x, y change.
MausoleumRow mausoleum_layout_row(int32_t index, int32_t view, int32_t placed_view);

struct MausoleumProgress {
    int32_t phase;
    int32_t ground_bare;
    int32_t chamber_bits_missing;
    int32_t ground_unfinished;
    int32_t masons;
    int32_t masons_waiting;
    int32_t laborers;
    int32_t sandstone_needed;
    int32_t percent;
    int32_t total; // always 25600
    int32_t carpenters;
    int32_t chambers_awaiting_carpenters;
};

// The main building of the mausoleum a part belongs to, or 0.
int32_t mausoleum_main(int32_t building_id);
bool mausoleum_placement_check(int32_t grid_offset);
// A part's picture and how it is laid: mode 0 a chamber picture, 1 finished ground, 5 other ground.
int32_t mausoleum_part_image(int32_t part_id, int32_t *mode);
bool mausoleum_access_tile(int32_t part_id, int32_t *x, int32_t *y);
// Whether the worker bound to the part is still on its way or at work; the binding is dropped when not.
bool mausoleum_part_worker_active(int32_t part_id);
// Whether the part has work for the worker; with bind the worker is given it and sent to the part.
bool mausoleum_part_find_work(int32_t part_id, int32_t worker_id, bool bind);
// The first mausoleum building (in id order) with work for the worker, who is sent there; 0 if none.
int32_t mausoleum_find_with_work(int32_t worker_id);
// A worker's tick on a part: 50 ticks of ground work, scaffolding or one course of a chamber's stones.
void mausoleum_part_work(int32_t part_id, int32_t worker_id, int32_t done_action);
// Percent complete (0..100) of the mausoleum the building belongs to, with the whole record when one is
// given; 0 for a building that is no mausoleum.
int32_t mausoleum_progress(int32_t building_id, MausoleumProgress *out = nullptr);
// After a view rotation: the part's tile for the current view, its bound worker following it, its pictures.
void mausoleum_part_relayout(int32_t part_id);
// After a view rotation: every part of every mausoleum re-laid.
void mausoleum_relayout_all();
