// Construction by mouse on the city view and the build menu's list.
#pragma once

#include <cstdint>

// Set while the construction ghost cannot be placed; cleared by the city input every frame.
extern int32_t construction_ghost_blocked;

// Stores the tile under the mouse as the cursor tile (and as construction_tile unless locked); its grid
// offset, 0 when no map tile lies under the mouse.
int32_t map_tile_under_cursor();
void construction_mouse_down();
void construction_mouse_drag();
void construction_mouse_up();
// Cancels the chosen build type; true when one was chosen.
bool construction_cancel_click();
// The build menu's list; non-zero when it took the mouse.
int32_t build_menu_handle_click();
// Whether the tile is water (terrain).
bool map_tile_is_water(int32_t grid_offset);
