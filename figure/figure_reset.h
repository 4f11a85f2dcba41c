// The figure-side resets of a new game and a loaded map, and the figures a map starts with.
#pragma once

#include <cstdint>

// New game: every formation, every route slot and the invading armies cleared.
void formations_clear_all();
void figure_routes_clear();
void invasion_armies_clear();
// Routes read from a file whose owners no longer match are freed.
void figure_routes_validate();
// The enemy nation's figure properties copied over the enemy types.
void enemy_nation_load();
// Map start: the map flags and their figures, the seagulls and flotsam at the river entry (flotsam only
// with with_flotsam set), the jumping fish at the fishing points and the herds at the prey and predator
// points.
void figures_reset_with_map_flags();
void figures_spawn_seagulls_flotsam(int32_t river_x, int32_t river_y, int32_t with_flotsam);
void figures_spawn_jumping_fish();
void figures_spawn_herds();
