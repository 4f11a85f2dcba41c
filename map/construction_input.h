// Construction by mouse on the city view: the tile under the cursor, press, drag, release and the right
// click that cancels.
#pragma once

#include <cstdint>

// Stores the tile under the mouse as the cursor tile (and as construction_tile unless locked), and for a
// ferry landing the site verdict of construction_tile; its grid offset, 0 when no map tile lies under
// the mouse.
int32_t map_tile_under_cursor();
// Press: starts a drag and backs the grids up for undo. Nothing while the game is paused.
void construction_mouse_down();
// Each drag step: the preview, or in the map editor the terrain brush.
void construction_mouse_drag();
// Release: the placement.
void construction_mouse_up();
// Returns to idle; true when the screen was not the city screen or a build type was chosen (else the
// caller opens the building information window).
bool construction_cancel_click();
// Whether the tile is water (terrain).
bool map_tile_is_water(int32_t grid_offset);
