// Construction state shared by the build menu, the mouse input, placement, the drag builders, undo and the
// city view: plain globals, as every one of them reads and writes them directly.
#pragma once

#include <cstdint>

// The build type chosen in the menu; 0 none.
extern int32_t construction_type;
// 1 while the map editor is active: map clicks go to the terrain brush, the game tick skips the city
// schedule and the flood, and the goal test never ends a mission. Nothing in the game sets it.
extern uint8_t editor_mode;
