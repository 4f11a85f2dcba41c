// The construction state globals and the needs' tile predicates.
#include "map/construction_state.h"

#include "records/map_grid.h"

// Storage for the construction globals, which have no initialisers and so start at zero or null,
// together with the three rock tests that need_tile_test can point to.
int32_t construction_type;
uint8_t editor_mode;
int32_t construction_in_progress;
int32_t debug_free_build;
int32_t construction_tiles_placed;
int32_t construction_refunds;

ConstructionTile construction_tile;
uint8_t construction_tile_locked;
int32_t construction_drag_start_x;
int32_t construction_drag_start_y;
int32_t construction_drag_end_x;
int32_t construction_drag_end_y;
int32_t construction_dragged;
int32_t construction_drag_start_height;
int32_t construction_rotation;

int32_t need_floodplain_or_meadow;
ConstructionTileTest need_tile_test;
int32_t need_water;
int32_t need_wall;
int32_t need_road;
int32_t need_bit80;
int32_t need_trees;
int32_t need_reeds;

int32_t construction_cost;
int32_t placement_size;
int32_t preview_cost;

bool need_any_rock(uint32_t terrain)
{
    return (terrain & TERRAIN_ROCK) != 0;
}

bool need_plain_rock(uint32_t terrain)
{
    // The kind bits are masked in with the rock bit, so a rock tile that also carries 0x100000
    // passes need_any_rock but fails here.
    return (terrain & (TERRAIN_ROCK_KIND | TERRAIN_ROCK)) == TERRAIN_ROCK;
}

bool need_ore_rock(uint32_t terrain)
{
    // The kind bits must equal 0x100000 exactly; plain rock and rock with a further kind bit both
    // fail.
    return (terrain & (TERRAIN_ROCK_KIND | TERRAIN_ROCK)) == (0x100000u | TERRAIN_ROCK);
}

void construction_needs_clear()
{
    need_floodplain_or_meadow = 0;
    need_tile_test = nullptr;
    need_water = 0;
    need_wall = 0;
    need_road = 0;
    need_bit80 = 0;
    need_trees = 0;
    need_reeds = 0;
}
