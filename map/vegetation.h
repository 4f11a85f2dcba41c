// Vegetation regrowth: trees and reeds grow back on harvested tiles.
#pragma once

#include <cstdint>

// Growth a tile gains per day before the temple bonus, plus random_a_15 mod 10.
constexpr int32_t VEGETATION_TREE_GROWTH = 35;
constexpr int32_t VEGETATION_REED_GROWTH = 25;
// Grid offsets of grown tiles: trees from the front, reeds from the back.
constexpr int32_t VEGETATION_GROWN_LIST_SIZE = 4000;

// Set by the growth pass when a working lumber mill (reed farm) can reach a grown tree (reed) tile;
// cleared by every pass and by a harvest search that finds nothing. Walkers are sent only while set.
extern uint8_t trees_reachable;
extern uint8_t reeds_reachable;
extern int32_t vegetation_grown_list[VEGETATION_GROWN_LIST_SIZE];

// The daily growth pass.
void vegetation_grow();
// Sets the picture of a tree or reed tile from its growth, groundwater and surroundings.
void vegetation_pick_image(int32_t grid_offset);
// The harvest search over the whole map from (x, y); mask TERRAIN_TREES or TERRAIN_REEDS.
bool vegetation_update_images(int32_t x, int32_t y, uint32_t mask);
// Nearest grown tile of mask among x0..x1 - 1, y0..y1 - 1 reachable from (x, y); on success
// search_result_tile holds its coordinates.
bool vegetation_find_harvest_tile(int32_t x, int32_t y, uint32_t mask, int32_t x0, int32_t y0, int32_t x1,
                                  int32_t y1);
