// What the sun temple and the mausoleum share: a chain of parts at consecutive ids, bare ground laid tile by
// tile, workers bound to a part, and the laborers who fetch sandstone for a part's stone mason.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

// Creates parts 1..count-1 of the monument whose main building is main_id, each of the type at the tile
// tile_of gives, at the id after the previous one, linked to it, given its part index and set up by setup.
// A part that cannot take its id would break the chain every part is found by, so the chain ends there.
void monument_parts_chain(int32_t main_id, int32_t type, int32_t count,
                          const std::function<void(int32_t index, int32_t *x, int32_t *y)> &tile_of,
                          const std::function<void(int32_t id, int32_t index)> &setup);
// One tile of a part's bare ground: monument-site terrain, the part in the building grid, the ground under
// it drawn anew by the terrain passes, the tile drawn on its own, and the picture over the ground (levelled
// ground takes the tile's random variant); image 0 shows the ground.
void monument_part_ground_tile(int32_t part_id, int32_t x, int32_t y, int32_t image);
// Whether the worker bound to the part is alive and on its way or at work (carpenter 9, 10; mason 9, 10,
// 11; laborer in one of laborer_actions); the binding is dropped when not.
bool monument_part_worker_active(int32_t part_id, std::initializer_list<int32_t> laborer_actions);
// The worker bound to the part and sent to the tile in the given action.
void monument_part_send(int32_t part_id, int32_t worker_id, int32_t x, int32_t y, uint8_t action);
// The first in-use building of the type (in id order) for which find gives the worker work; 0 if none.
int32_t monument_parts_find_with_work(int32_t type,
                                      bool (*find)(int32_t part_id, int32_t worker_id, bool bind),
                                      int32_t worker_id);
// A laborer asked to fetch sandstone for the stone mason bound to a part. False when there is no such
// mason or its partner, in one of the served actions, already fetches for it. With bind the laborer is
// sent to the nearest storage holding sandstone, or dies when none does.
bool monument_sandstone_fetcher(int32_t part_id, int32_t laborer_id, bool bind,
                                std::initializer_list<int32_t> served_actions);
// Whether the size x size square at (x, y) lies inside the map's margin of 3 with no tile whose terrain
// blocks a monument.
bool monument_square_is_open(int32_t x, int32_t y, int32_t size);
