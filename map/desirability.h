// Desirability: values spread in rings around footprints into desirability_grid (-100..100).
#pragma once

#include <cstdint>

constexpr int32_t DESIRABILITY_MAX_RANGE = 6;

// The value added to rings 1..n of a source (n = min(range, 6) rings, none when range <= 0): value at
// ring 1, growing by step after every step_every rings (after every ring when step_every <= 0).
// Returns n and writes the values to out[0..n-1].
int32_t desirability_schedule(int32_t value, int32_t step_every, int32_t step, int32_t range,
                              int32_t out[DESIRABILITY_MAX_RANGE]);

// Spreads the schedule around the s x s footprint at (x, y); nothing when s <= 0.
void desirability_add_rings(int32_t x, int32_t y, int32_t s, int32_t value, int32_t step_every, int32_t step,
                            int32_t range);
// Adds value to every tile of ring k of size s (1..6), clamping each to -100..100; ring tiles beyond
// the band one cell around the map rectangle are skipped.
void desirability_add_ring(int32_t x, int32_t y, int32_t s, int32_t k, int32_t value);

// The daily recompute: the grid is cleared and every building in use adds the rings of its type's
// model row; then plazas, parks and rubble tiles add theirs.
void desirability_from_buildings();
void desirability_from_terrain();
