// Construction undo: copies of the map grids taken at mouse down, the buildings the action created or
// marked for removal, the money and goods to hand back; kept for 500 game ticks after a placement.
#pragma once

#include "records/building.h"
#include "records/map_grid.h"

#include <cstdint>

constexpr int32_t UNDO_BUILDING_SLOTS = 500;
constexpr int32_t UNDO_LIFETIME_TICKS = 500;
// One amount per resource, as the arrays by resource have.
constexpr int32_t UNDO_RESOURCE_SLOTS = 36;

extern int32_t undo_possible;                          // undo may still be done
extern int32_t undo_armed;                             // an action has finished and can be undone
extern int32_t undo_lifetime;                          // game ticks left
extern int32_t undo_cost;                              // money to hand back
extern int32_t undo_type;                              // construction_type at mouse down
extern int32_t undo_count;                             // building ids held
extern int16_t undo_building_ids[UNDO_BUILDING_SLOTS]; // 0 free, filled from the front
extern Building undo_building_copies[UNDO_BUILDING_SLOTS];
extern int32_t undo_goods_taken[UNDO_RESOURCE_SLOTS];

// The grids as they were at mouse down.
extern int32_t undo_image_backup[MAP_GRID_CELLS];
extern uint32_t undo_terrain_backup[MAP_GRID_CELLS];
extern uint8_t undo_canal_water_backup[MAP_GRID_CELLS];
extern uint8_t undo_bitfields_backup[MAP_GRID_CELLS];
extern uint8_t undo_edge_backup[MAP_GRID_CELLS];
extern uint8_t undo_bridge_backup[MAP_GRID_CELLS];

// Mouse down: empties the store and copies the grids. 0 (no backup, no construction) when a building
// waits for removal by the daily sweep.
int32_t construction_undo_backup();
// Buildings the player marked for removal in the store are put back in use; the store forgets its ids.
void construction_undo_clear();
// Holds the building and a copy of its record; 1 when added. A 501st building ends the undo.
int32_t construction_undo_remember(int32_t building_id);
// True while the undo could still bring the building back: building_create never hands out such an id.
bool construction_undo_contains(int32_t building_id);
// Arms the undo for 500 ticks (after a placement, and when the sweep frees a cleared building).
void construction_undo_arm();
// Notes which tiles the finished drag action changed, with what it left there: undo restores only these
// tiles and ends when the simulation changes one of them first.
void construction_undo_note_action();
// Once per game tick: the undo's lifetime counts down, and the undo ends when the world changed under it.
void construction_undo_tick();
// The undo button.
void construction_undo_last();

// Restores from the backups: terrain and canal water, with the pictures of the building-free playable
// tiles; and, for builders that also touch them, the bitfields and edge bytes.
void undo_restore_terrain_and_canals();
void undo_restore_bitfields_and_edges();
void undo_restore_free_tile_images();
