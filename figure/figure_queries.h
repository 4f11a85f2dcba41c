// Small questions to the figure store (who stands on a tile, an enemy near a site, the n-th warship) and
// the operations that sweep it (ships to wrecks, the recounts after a load, the enemy nation's properties).
// The tile queries walk the tile's list from its first figure; figure_find_enemy_on_tile and
// figure_tile_find_legion are declared in figure/figure_action.h.
#pragma once

#include <cstdint>

// Enemy nations 0..7; a nation number above is taken as the last.
constexpr int32_t ENEMY_NATION_COUNT = 8;
// Sprite archive slot of the enemy nation's pictures.
constexpr int32_t ENEMY_NATION_ARCHIVE_SLOT = 2;

int32_t figure_count_on_tile(int32_t grid_offset);
// The first FIG_TRANSPORT or FIG_WARSHIP on the tile, 0 when none.
int32_t figure_find_transport_on_tile(int32_t grid_offset);
int32_t figure_find_warship_on_tile(int32_t grid_offset);
// The formation of the fort or training ground in use on the tile, 0 for anything else.
int32_t building_fort_formation_at(int32_t grid_offset);
// On the figure's own tile: the first enemy, the first citizen, the first figure of the type; not dying
// for the first two. 0 when none.
int32_t figure_first_enemy_on_own_tile(int32_t figure_id);
int32_t figure_first_citizen_on_own_tile(int32_t figure_id);
int32_t figure_first_of_type_on_own_tile(int32_t figure_id, int32_t type);
// 1 when a living enemy soldier or bedouin stands within 12 tiles (both axes) of either point, else 0.
int32_t figure_enemy_near_points(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The id of the n-th (from 1, in id order) warship of the current city, 0 when there are fewer.
int32_t figure_nth_warship(int32_t n);

// Every living fishing boat, transport and warship becomes a shipwreck, let go by its home building.
void figure_ships_to_wrecks();
// The ship turns for the open water beside its home building (action 11); search_result_tile survives.
void figure_ship_go_home(int32_t ship_id);
// After a load: the current city's enemy ship count from the enemy and Egyptian warships in use.
void figures_recount_warships();
// The scenario's enemy nation, clamped to 0..7 in the record: its archive into slot 2 and its five rows of
// properties over the enemy figure types.
void enemy_nation_load();
// A herd of eight hippos in a new formation (layout 5) at the tile, each on a tile next to it facing a
// random direction.
void figure_hippo_herd_create(int32_t grid_offset);
