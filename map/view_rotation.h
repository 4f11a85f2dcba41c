// Turning the map data with the view: draw tiles of footprints, bridge pieces and edge markers.
#pragma once

#include <cstdint>

// Set by the rotate control before each quarter turn: 1 when the orientation went down by 2.
extern int32_t view_rotation_direction;

// One quarter turn, run after view_orientation has changed (twice for a half turn).
void map_view_rotate_quarter();
// The tile of the w x h footprint at (x, y) that its picture is drawn from in the view orientation: column
// 0, row h - 1 in orientation 0; (0, 0) in 2; (w - 1, 0) in 4; (w - 1, h - 1) in 6.
void map_footprint_draw_tile(int32_t orientation, int32_t x, int32_t y, int32_t w, int32_t h, int32_t *tile_x,
                             int32_t *tile_y);
// Moves the draw-tile bit 0x40 of every multi-tile footprint to the draw tile of view_orientation.
void map_draw_tiles_reorient();
// Turns the bridge piece codes 1..6 of water tiles by a quarter in view_rotation_direction.
void map_bridge_codes_turn();

// Edge markers: rock-marked tiles beside the scenario's map entry and exit points.
// remove != 0 takes the two kept markers off; remove == 0 places them anew.
void map_edge_markers_place(int32_t remove);
// Places markers for the given points (tile coordinates; a point off the rectangle's edge gets none).
void map_edge_markers_place_at(int32_t entry_x, int32_t entry_y, int32_t exit_x, int32_t exit_y);
// Drops the kept marker tiles without touching the grids (a new map makes them meaningless).
void map_edge_markers_forget();
// Tile of marker 0 (entry) or 1 (exit); false when that marker is not on the map.
bool map_edge_marker_tile(int32_t which, int32_t *x, int32_t *y);

// Around writing a saved game: markers come off first so their rock never reaches the file, and go
// back afterwards when they were on.
void map_edge_markers_save_begin();
void map_edge_markers_save_end();
