// Water routes for boats: floods over the water routing grid and the extraction of a boat's path.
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
