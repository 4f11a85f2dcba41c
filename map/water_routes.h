// Water routes for boats and ferries: floods over the water routing grid and the extraction of a path.
#pragma once

#include "records/map_grid.h"

#include <cstdint>

// Tiles a water flood takes at most: the limit that bounds a flood on a large lake.
constexpr int32_t WATER_FLOOD_TILE_LIMIT = 50000;
// Times a map-edge tile goes back to the queue's tail before the boat flood expands it.
constexpr uint8_t WATER_EDGE_REQUEUES = 4;
// Extra distance of a map-edge tile over an inner one.
constexpr int32_t WATER_EDGE_EXTRA_COST = 4;
// slot_or_code values from this one on ask route_extract_path_ferry for a list instead of a route slot.
constexpr int32_t WATER_PATH_LIST_CODE = 1000;

// Per tile, how often the last boat flood put a map-edge tile back into the queue.
extern uint8_t water_edge_wait[MAP_GRID_CELLS];

// Flood the water distances from (x, y) into route_distance_grid, four directions, map-edge tiles last and
// dearer, never under a bridge; false (the distances cleared, nothing else) when the tile is not
// navigable. The second floods in eight directions through everything but blocked water (drifting
// figures).
bool route_search_water(int32_t x, int32_t y);
bool route_search_water_from_entry(int32_t x, int32_t y);
// The path from (sx, sy) to (tx, ty) of the last water flood into the route slot: its number of steps,
// 0 when there is none. flag 1 breaks ties at random (drifting figures). The limited form leaves the
// destination on a straight line towards the source for limit + 1 steps and gives 0 when it cannot.
int32_t route_extract_path_boat(int32_t route_slot, int32_t sx, int32_t sy, int32_t tx, int32_t ty,
                                int32_t flag);
int32_t route_extract_path_boat_limited(int32_t route_slot, int32_t sx, int32_t sy, int32_t tx, int32_t ty,
                                        int32_t limit);
// Flood for ferry paths between two water tiles; false when the source is blocked. It does not stop at
// the target.
bool route_search_ferry(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
// The path of the last ferry flood in four directions. With slot_or_code 1000 or more the steps are written
// as direction codes into out (walking order, source to target), which holds capacity entries. Returns the
// number of steps, 0 when there is no route or it would not fit into out.
int32_t route_extract_path_ferry(int32_t slot_or_code, int32_t sx, int32_t sy, int32_t tx, int32_t ty,
                                 int32_t random_ties, int32_t *out, int32_t capacity);

// The farthest tile a ship can sail to on the straight line from (sx, sy) towards (tx, ty), after a boat
// flood from the source: a tile whose four straight neighbours are water too, navigable and reached by the
// flood; the larger squared distance wins, a later tile on ties. Returns that squared distance and writes
// the tile; when no tile qualifies it returns -1 and writes the source, so that callers that only read the
// tile keep the ship where it is and callers that compare candidates can tell "none" from "here".
int32_t route_farthest_water_tile_on_line(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t *out_x,
                                          int32_t *out_y);
// The farthest dry tile on the straight line from (sx, sy) towards (tx, ty) where a legion can go ashore: a
// road, or land without water among its eight neighbours; the larger squared distance wins, a later tile
// on ties. When none beats the source, its first dry neighbour (N, NE, S, NW, E, SE, W, SW) is taken.
void route_farthest_land_tile_on_line(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t *out_x,
                                      int32_t *out_y);
