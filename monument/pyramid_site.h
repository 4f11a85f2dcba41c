// The pyramid family's sites: the layout of the part chain by kind and size, creation, preparation of the
// ground, block laying with its work spots, and the status computed from the parts.
#pragma once

#include "monument/pyramid.h"

#include <cstdint>

struct Building;

constexpr int32_t PYRAMID_PARTS_MAX = 144;
constexpr int32_t PYRAMID_LAYER_BLOCKS = 6;
constexpr int32_t PYRAMID_BLOCK_TICKS_UP = 110;
constexpr int32_t PYRAMID_BLOCK_TICKS_DOWN = 40;
constexpr int32_t PYRAMID_PREP_TILE_TICKS = 50;
constexpr int32_t PYRAMID_SPOT_TICKS = 30;

// Stages of a part.
constexpr int32_t PYRAMID_STAGE_LAYING = 0;
constexpr int32_t PYRAMID_STAGE_TOP = 1;
constexpr int32_t PYRAMID_STAGE_SURVEYED = 2;
constexpr int32_t PYRAMID_STAGE_MARKER = 3;
constexpr int32_t PYRAMID_STAGE_LEVELLING = 4;
constexpr int32_t PYRAMID_STAGE_COURSE = 5;
constexpr int32_t PYRAMID_STAGE_FOUNDATION_LAST = 10;
constexpr int32_t PYRAMID_STAGE_CORNERSTONE = 11;

// Placement check flags.
constexpr int32_t PYRAMID_BLOCKED_FOOTPRINT = 1;
constexpr int32_t PYRAMID_BLOCKED_COMPLEX = 2;
constexpr int32_t PYRAMID_BLOCKED_ENTRANCE = 4;

// Terrain that blocks a part's footprint, and the entrance row (the same without the road bit).
constexpr uint32_t PYRAMID_FOOTPRINT_BLOCKING = 0xFEFFD76Eu;
constexpr uint32_t PYRAMID_ENTRANCE_BLOCKING = 0xFEFFD72Eu;

struct PyramidPartLayout {
    int8_t dx; // tile offset of the part's top-left tile from the main part's
    int8_t dy;
    int8_t shape;
    int8_t top_layer;
};

struct PyramidStatus {
    int32_t phase; // 1 preparation, 2 laying upwards, 3 downward pass, 4 complete
    int32_t level;
    int32_t next_level;
    int32_t highest_level;
    int32_t body_laid;
    int32_t casing_laid;
    int32_t open_body_parts;
    int32_t open_casing_parts;
    int32_t body_remaining;
    int32_t casing_remaining;
    int32_t body_total;
    int32_t casing_total;
    int32_t phase_percent;
    int32_t overall_percent;
    int32_t lowest_stage;
    int32_t highest_stage;
    int32_t preparation_done;
    int32_t preparation_total;
    int32_t masons;
    int32_t brick_layers;
    int32_t waiting_for_body;
    int32_t waiting_for_casing;
    int32_t carpenters;
    int32_t waiting;
    int32_t block_layers;
    int32_t laborers;
    int32_t body_wanted;
    int32_t casing_wanted;
};
static_assert(sizeof(PyramidStatus) == 28 * 4);

// ---- layout (kind and size; a kind outside 1..5 or a size it does not have gives 0 parts) ----------------
int32_t pyramid_part_count(int32_t kind, int32_t size);
// Layout row of part index i; a zero row outside the layout.
PyramidPartLayout pyramid_part_layout(int32_t kind, int32_t size, int32_t index);
int32_t pyramid_blocks_needed(int32_t kind, int32_t size);
int32_t pyramid_anchor_radius(int32_t size);
// Blocks in layer `layer` of part `index`: 6, 3 on a bent layer, 1 for the mastaba's main part.
int32_t pyramid_layer_blocks(int32_t kind, int32_t size, int32_t index, int32_t layer);
bool pyramid_kind_has_downward_pass(int32_t kind);
bool pyramid_layer_is_bent(int32_t size, int32_t layer);
bool pyramid_has_complex(int32_t size);
// Entrance tile and row (offsets from the main part's top-left tile).
void pyramid_entrance_tile(int32_t kind, int32_t size, int32_t *dx, int32_t *dy);
void pyramid_entrance_row(int32_t kind, int32_t size, int32_t *dx, int32_t *dy, int32_t *length);

// ---- the chain --------------------------------------------------------------------------------------
// The main part of a part (id - part index), 0 when the building is no part of a pyramid in use.
int32_t pyramid_main_of(int32_t building_id);
// The id of part index i of the monument (walking the chain), 0 when the chain is shorter.
int32_t pyramid_part_id(int32_t main_id, int32_t index);
// Part ids of the monument in part order; the count written.
int32_t pyramid_parts_of(int32_t main_id, int32_t *ids);
int32_t pyramid_part_level(const Building &part);

// ---- placement and creation -------------------------------------------------------------------------
extern int32_t pyramid_build_size;
bool pyramid_placement_check(int32_t grid_offset, int32_t size, int32_t *flags);
void pyramid_anchor_search(int32_t x, int32_t y);
void pyramid_part_mark_tiles(int32_t part_id);
void pyramid_entrance_create(int32_t main_id);
int32_t pyramid_entrance_remove(int32_t main_id, int32_t by_player);
int32_t pyramid_of_entrance(int32_t entrance_id);
void pyramid_part_set_images(int32_t part_id);
void pyramid_images_refresh(int32_t main_id);
void pyramid_images_refresh_all();

// ---- preparation -------------------------------------------------------------------------------------
bool pyramid_prep_find_tile(int32_t main_id, int32_t *x, int32_t *y, bool skip_busy);
bool pyramid_prep_send_laborer(int32_t laborer_id);
int32_t pyramid_prep_tile_work_ticks(int32_t grid_offset);
bool pyramid_prep_work(int32_t laborer_id);
int32_t pyramid_prep_tile_done(int32_t x, int32_t y);
void pyramid_prep_check_done(int32_t main_id);
void pyramid_start_building(int32_t main_id);
void pyramid_mark_corners(int32_t main_id);
// Preparation work units done on the monument, and the total the status divides by.
int32_t pyramid_prep_units_done(int32_t main_id);
int32_t pyramid_prep_units_total(int32_t kind, int32_t size);

// ---- block laying ------------------------------------------------------------------------------------
extern int32_t pyramid_open_parts[PYRAMID_PARTS_MAX];
extern int32_t pyramid_open_part_count;
void pyramid_open_parts_build(int32_t part_id);
bool pyramid_part_is_body(int32_t part_id);
void pyramid_lay_block(int32_t part_id, int32_t worker_id);
int32_t pyramid_spot_needed(int32_t part_id);
void pyramid_spot_build(int32_t part_id);
void pyramid_carpenter_work(int32_t part_id, int32_t carpenter_id);
int32_t pyramid_carpenter_find_work(int32_t carpenter_id);
bool pyramid_work_spot_pending(int32_t main_id);
// Work-spot table row of a part index: true with the spot-1 level.
bool pyramid_spot_row(int32_t size, int32_t index, int32_t *spot1_level, int32_t *linked);

// ---- workers -----------------------------------------------------------------------------------------
bool pyramid_part_worker_active(int32_t part_id);

// ---- status ------------------------------------------------------------------------------------------
void pyramid_get_status(int32_t building_id, PyramidStatus *status);
bool pyramid_is_complete(int32_t building_id);
