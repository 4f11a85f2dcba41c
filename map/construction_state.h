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
// handed back by builders that replace something, subtracted from the charge. Both saturate at the 32-bit
// limits: a model file may hold any 32-bit cost.
extern int32_t construction_tiles_placed;
extern int32_t construction_refunds;

// The tile the construction aims at: the tile under the cursor unless locked. Grid offset 0 is no tile;
// x and y count from the map rectangle's corner.
struct ConstructionTile {
    int32_t grid_offset;
    int32_t x;
    int32_t y;
};
extern ConstructionTile construction_tile;
// Keeps construction_tile where it is; cleared by a menu choice and after each placement.
extern uint8_t construction_tile_locked;

// Drag start and end tiles (map coordinates); construction_dragged is set by the first drag step.
extern int32_t construction_drag_start_x;
extern int32_t construction_drag_start_y;
extern int32_t construction_drag_end_x;
extern int32_t construction_drag_end_y;
extern int32_t construction_dragged;
// Terrain height of the drag start tile (the editor's raise and lower tools compare with it).
extern int32_t construction_drag_start_height;

// Variant of the building being placed: 1 for gatehouses, the arch and statues, the map orientation for
// temple complexes, 0 otherwise. building_create copies it into the variant byte.
extern int32_t construction_rotation;

// Placement needs chosen with the type; at most one is set. need_bit80 is a count of footprint tiles.
using ConstructionTileTest = bool (*)(uint32_t terrain);
extern int32_t need_floodplain_or_meadow;
extern ConstructionTileTest need_tile_test;
extern int32_t need_water;
extern int32_t need_wall;
extern int32_t need_road;
extern int32_t need_bit80;
extern int32_t need_trees;
extern int32_t need_reeds;
// The tile predicates of the quarries and mines.
bool need_any_rock(uint32_t terrain);
bool need_plain_rock(uint32_t terrain);
bool need_ore_rock(uint32_t terrain);
// Clears every need.
void construction_needs_clear();

// The money of one action (saturated to 32 bits), the footprint edge the set-up uses, and the figure the
// city view shows beside the cursor during a drag.
extern int32_t construction_cost;
extern int32_t placement_size;
extern int32_t preview_cost;
