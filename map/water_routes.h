// Water routes for boats and ferries: floods over the water routing grid and the extraction of a path.
#pragma once

#include <cstdint>

// Flood the water distances from (x, y) into route_distance_grid; the second seeds from the river entry.
void route_search_water(int32_t x, int32_t y);
void route_search_water_from_entry(int32_t x, int32_t y);
// The path from (sx, sy) to (tx, ty) of the last water flood into the route slot: its number of steps,
// 0 when there is none. flag 1 breaks ties at random (drifting figures). The limited form stops after
// limit steps.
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
