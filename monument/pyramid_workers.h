// Workers on a pyramid-family site: binding a worker to a part, finding work, moving on the monument along
// the scaffold path and round the rings, and pairing haulers with the block layers waiting for a block.
#pragma once

#include <cstdint>

// Action numbers of the craftsmen and laborers the site operations set.
constexpr uint8_t CARPENTER_ACTION_WORKING = 10;
constexpr uint8_t CARPENTER_ACTION_DONE = 11;
constexpr uint8_t BRICK_LAYER_ACTION_WAITING = 11;
constexpr uint8_t BRICK_LAYER_ACTION_LAYING = 12;
constexpr uint8_t MASON_ACTION_WAITING = 10;
constexpr uint8_t MASON_ACTION_WORKING = 11;
constexpr uint8_t MASON_ACTION_HOME = 12;
constexpr uint8_t MASON_ACTION_RING = 16;

// Worker kinds of pyramid_worker_arrive.
constexpr int32_t SITE_WORKER_BLOCK_LAYER = 0;
constexpr int32_t SITE_WORKER_CARPENTER = 1;
constexpr int32_t SITE_WORKER_LABORER = 2;

int32_t pyramid_find_part_for_worker(int32_t figure_id, bool is_mason);
int32_t pyramid_mason_find_work(int32_t figure_id);
int32_t pyramid_brick_layer_find_work(int32_t figure_id);
// Sends the figure to the site's start part; the start part id (0 for no pyramid).
int32_t pyramid_worker_go_to_start_part(int32_t figure_id, int32_t part_id);
bool pyramid_access_tile(int32_t part_id, int32_t *grid_offset, int32_t *x, int32_t *y);
// Index of the start part (the first scaffold-path row) of the monument of the given size.
int32_t pyramid_start_part_index(int32_t size);

void pyramid_worker_start_on_site(int32_t figure_id);
void pyramid_worker_move_to_part(int32_t figure_id, int32_t part_id, int32_t level, bool facing);
void pyramid_worker_arrive(int32_t figure_id, int32_t kind, uint8_t done_action, uint8_t work_action);
void pyramid_worker_place_on_part(int32_t figure_id);
void pyramid_worker_choose_part(int32_t figure_id, bool reset_level, int32_t done_action, int32_t wait_action,
                                int32_t move_action);
void pyramid_worker_find_ring_part(int32_t mason_id);
// The next part round the ring of a part (by id), 0 for no part.
int32_t pyramid_ring_next_part(int32_t part_id);
int32_t pyramid_ring_next_index(int32_t index);
// Twin of a part index in the monument's pairing; -1 when it has none.
int32_t pyramid_part_twin_index(int32_t size, int32_t index);
// Whether the part index is the second of its pair (served with the first).
bool pyramid_part_is_second_of_pair(int32_t size, int32_t index);
// The twin part id, -1 when the part has none.
int32_t pyramid_part_twin(int32_t part_id);
// The twin when it is in the open list (-1 otherwise), telling whether the part is the second of the pair.
int32_t pyramid_twin_in_open_list(int32_t part_id, bool *is_second);
// The twin is listed and the part is the second of the pair.
bool pyramid_part_waits_for_twin(int32_t part_id);
// -1 when no twin is listed; else the twin's worker when it waits for a block, else 0.
int32_t pyramid_twin_waiting_worker(int32_t part_id);

void pyramid_open_parts_sort();
int32_t pyramid_find_worker_awaiting_block(int32_t part_id, bool steal);
bool pyramid_laborer_serves(int32_t laborer_id, int32_t worker_id);
void pyramid_hauler_bind(int32_t laborer_id);
bool pyramid_hauler_spacing_ok(int32_t laborer_id);
void pyramid_hauler_deliver(int32_t block_layer_id);
// The block resource a block layer on the part needs.
int32_t pyramid_block_resource(int32_t part_id);

// A worker's pixel offset from the tile point of a part it stands on at a level: on the ground (level 0)
// 15 down; higher, lifted by the full layers below the level, half a tile right and (1, 19) on. The
// finer offset by the part's shape and the block's place in its layer is not applied.
void pyramid_worker_offset(int32_t part_id, int32_t level, int32_t *dx, int32_t *dy);
// Screen position of a worker on a site (city view).
void pyramid_worker_screen_position(int32_t figure_id, int32_t *x, int32_t *y);
