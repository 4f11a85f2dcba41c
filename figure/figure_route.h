// Route slots of the pool and route planning (figure_route_free is declared with the pool): a figure's route
// from its tile to its destination, found by the searches of its terrain usage and kept as direction steps in
// a slot (records/route_pool.h).
#pragma once

#include "records/route_pool.h"

#include <cstdint>

// Terrain usages that have searches; 8 and above 10 never get a route.
constexpr int32_t TERRAIN_USAGE_ANY = 0;
constexpr int32_t TERRAIN_USAGE_ROADS = 1;
constexpr int32_t TERRAIN_USAGE_ENEMY = 2;
constexpr int32_t TERRAIN_USAGE_PREFER_ROADS = 3;
constexpr int32_t TERRAIN_USAGE_WALLS = 4;
constexpr int32_t TERRAIN_USAGE_ANIMAL = 5;
constexpr int32_t TERRAIN_USAGE_FLOODPLAIN = 6;
constexpr int32_t TERRAIN_USAGE_MONUMENT = 7;
constexpr int32_t TERRAIN_USAGE_LEGION = 9;
constexpr int32_t TERRAIN_USAGE_TRAINING = 10;

// A slot for the figure: its own slot when it owns one (released for reuse: the figure's route_slot and
// the owner entry are cleared), else the first free or stale slot. False, with *slot 0, when all 999 are
// validly owned.
bool route_slot_alloc(int32_t figure_id, int32_t *slot);
// Plans a route from the figure's tile to its destination tile into a new slot; without one (full pool,
// unreachable destination, or a path of no steps) the figure has route_slot 0.
void figure_route_compute(int32_t figure_id);
// The same towards the nearest reachable of count candidate grid offsets: the chosen one becomes the
// destination. Returns its 1-based index, 0 when none is reachable. Walkers only.
int32_t figure_route_compute_to_any(int32_t figure_id, const int32_t *grid_offsets, int32_t count);
// New game: every direction byte and owner entry 0.
void figure_routes_clear();
// After a load: owner entries whose figure is not alive or does not name the slot are cleared.
void figure_routes_validate();
// Owner entries 1..999 that are 0.
int32_t figure_routes_count_free();
// Figure.direction from the route: the next step, or 8 (arrived) when the route is used up, which frees
// the slot. Without a slot: 8 on the destination, else 10 (no route).
void figure_route_next_direction(int32_t figure_id);
// The direction the route would give next, changing nothing.
int32_t figure_route_peek_direction(int32_t figure_id);
// Along the rest of the figure's route: 1 when it reaches the landing's partner landing and both have
// workers, 0 when it reaches the partner but one of them has none, 2 when it never reaches the partner.
int32_t figure_route_ferry_check(int32_t figure_id, int32_t landing_id);
