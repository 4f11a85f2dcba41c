// The sun temple: a main building (the temple, built by job list) followed by 99 parts at consecutive ids:
// altar, walls and corners, court, path and gateway, each built in steps.
#pragma once

#include <cstdint>

constexpr int32_t SUN_TEMPLE_PARTS = 100;
constexpr int32_t SUN_TEMPLE_STAGE_COMPLETE = 13; // of the temple part

enum SunTempleKind : int8_t {
    SUN_KIND_TEMPLE = 0,
    SUN_KIND_ALTAR = 1,
    SUN_KIND_CORNER_FIRST = 2, // 2..5
    SUN_KIND_CORNER_LAST = 5,
    SUN_KIND_SIDE_WALL = 6,
    SUN_KIND_END_WALL = 7,
    SUN_KIND_COURT_FIRST = 8, // 8..11; 9 also the path
    SUN_KIND_COURT_LAST = 11,
    SUN_KIND_GATEWAY = 12,
};

// Completion flags of the main building.
enum : int32_t {
    SUN_FLAG_TEMPLE = 0x1,
    SUN_FLAG_COURT_LEVELLED = 0x2,
    SUN_FLAG_ALTAR = 0x4,
    SUN_FLAG_WALLS = 0x8,
    SUN_FLAG_COURT_PAVED = 0x10,
    SUN_FLAG_GATEWAY = 0x20,
    SUN_FLAG_ANNOUNCED = 0x40, // the completion message was posted
};

struct SunTempleRow {
    int8_t dx; // tile offset from the placed tile
    int8_t dy;
    int8_t kind; // SunTempleKind
    int8_t size;
};
// The layout row of a part index; row 0 for an index outside 0..99.
const SunTempleRow &sun_temple_row(int32_t index);

struct SunTempleProgress {
    int32_t phase;
    int32_t open_units;
    int32_t temple_jobs_left;
    int32_t altar_steps;
    int32_t wall_steps;
    int32_t court_steps;
    int32_t gateway_steps;
    int32_t masons;
    int32_t masons_waiting;
    int32_t laborers;
    int32_t carpenters;
    int32_t sandstone_needed;
    int32_t percent;
    int32_t total; // always 38000
};

// Footprint size of a sun temple part, by its part number.
int32_t sun_temple_part_size(int32_t building_id);
void sun_temple_create(int32_t x, int32_t y, int32_t main_building_id);
void sun_temple_jobs_reset();
void sun_temple_part_place_images(int32_t building_id);
int32_t sun_temple_complete_exists();
// Percent complete (0..100) of the sun temple the building belongs to, with the whole record when one is
// given; 0 for a building that is no sun temple.
int32_t sun_temple_progress(int32_t building_id, SunTempleProgress *out = nullptr);
// The temple's next stage (while at most 12); the 13th sets the temple flag; the pictures are set again.
void sun_temple_advance(int32_t part_id);
// The main building of the temple a part belongs to, or 0.
int32_t sun_temple_main(int32_t building_id);
// A worker's tick on a part: the temple's jobs, or a 50-tick step of any other part.
void sun_temple_part_work(int32_t part_id, int32_t worker_id, int32_t done_action);
// The temple's next stage once its stage's jobs are done; the 13th sets the temple flag.
void sun_temple_part_check_done(int32_t part_id);
// Whether every part's footprint, placed at the tile, lies inside the map's margin on open ground.
bool sun_temple_placement_check(int32_t grid_offset);
// A part's picture and how it is laid: mode 0 a building picture, 5 ground on every tile, 7 corner markers.
int32_t sun_temple_part_image(int32_t part_id, int32_t *mode);
// Whether the worker bound to the part is still on its way or at work; the binding is dropped when not.
bool sun_temple_part_worker_active(int32_t part_id);
// Whether the part has work for the worker; with bind the worker is given it and sent to the part.
bool sun_temple_part_find_work(int32_t part_id, int32_t worker_id, bool bind);
// The first sun temple building (in id order) with work for the worker, who is sent there; 0 if none.
int32_t sun_temple_find_with_work(int32_t worker_id);
// The road tile a part's workers use.
bool sun_temple_access_tile(int32_t part_id, int32_t *x, int32_t *y);
