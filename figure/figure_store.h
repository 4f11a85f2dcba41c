// Creating and deleting figures, what a deletion detaches, the per-tile figure lists and the combat sounds.
#pragma once

#include "records/figure.h"

#include <cstdint>

// A figure's tile_list_position never exceeds this, however long its tile's list is.
constexpr int32_t FIGURE_TILE_LIST_POSITION_MAX = 20;

// Highest id figure_create returned since the last figures_clear_all; raised by create, never lowered by
// delete. Saved with the game.
extern int32_t highest_figure_id;
// Given to the next figure's creation_sequence, then raised; only grows (the field keeps its low 16 bits).
extern int32_t figure_creation_counter;

// A new figure of the type at tile (x, y), or 0 when every id 1..1999 is alive or still referenced by a
// ferry queue or passenger record. Sets only what every figure shares; the caller gives the action,
// home and load.
int32_t figure_create(int32_t owner, int32_t type, int32_t x, int32_t y, int32_t direction);
// Detaches the figure from every building, formation, trade city, ferry record, route and tile list that
// names it, then zeroes its record. Ids outside 1..1999 and free records are left alone.
void figure_delete(int32_t id);
// A cart or storage cart that booked a delivery releases the booking on its destination: one load on its
// way at a consumer (the second input of a brick maker when it carries that), one cart and its amount at
// a granary. Nothing for an empty figure.
void figure_undo_delivery_booking(const Figure &f);
// The same booking on a building, raised (sign 1) or released (sign -1).
void figure_delivery_booking_change(const Figure &f, int32_t building_id, int32_t sign);
// The figure loop deletes it right after its handler.
void figure_mark_dead(int32_t id);
// New game and map-start spawns: every record zeroed and highest_figure_id 0; the creation counter keeps
// running.
void figures_clear_all();
// True while an in-use ferry landing queue or an in-use ferry passenger record still holds the id;
// figure_create does not hand out such an id again.
bool figure_id_still_referenced(int32_t id);

// Tile lists: figure_grid (map/map_grid.h) holds each tile's first figure, Figure.next_on_tile the next.
// A figure is in the list of its grid_offset; one with a grid offset outside the grid is in no list and
// these do nothing for it. Whoever moves a figure removes it before changing grid_offset and adds it after.
void figure_tile_list_add(int32_t id);
void figure_tile_list_remove(int32_t id);
// tile_list_position = the figure's index in its list from 0 (the list length when absent), at most 20.
void figure_tile_list_reposition(int32_t id);

// FIG_EXPLOSION figures about the footprint of size at (x, y): 16 with flag 1, else 4.
void figure_spawn_explosions(int32_t x, int32_t y, int32_t size, int32_t flag);

void figure_play_death_sound(int32_t id);
void figure_play_hit_sound(int32_t id);
