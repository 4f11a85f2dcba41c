// Construction state shared by the build menu, the mouse input, placement, the drag builders, undo and the
// city view: plain globals, as every one of them reads and writes them directly.
#pragma once

#include <cstdint>

// The build type chosen in the menu; 0 none.
extern int32_t construction_type;
// 1 while the map editor is active: map clicks go to the terrain brush, the game tick skips the city
// schedule and the flood, and the goal test never ends a mission. Nothing in the game sets it.
extern uint8_t editor_mode;
// Non-zero while a construction drag runs (mouse down on the map until release); holds the simulation.
extern int32_t construction_in_progress;
// Debug toggle: every build-menu item is available, monuments take no goods, workshops animate without
// their inputs.
extern int32_t debug_free_build;
// Accumulators of one construction action: tiles a drag builder built (or would build), and money
// handed back by builders that replace something, subtracted from the charge.
extern int32_t construction_tiles_placed;
extern int32_t construction_refunds;
