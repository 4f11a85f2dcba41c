// The terrain's shape as the nearest-tile searches index it: water, reeds and the off-map mark.
#pragma once

#include "records/map_grid.h"

#include <cstdint>

// Water, reeds and the off-map mark: the bits the nearest-tile searches keep an index of (map_spiral).
// Whatever changes one of them on a tile raises terrain_shape_revision (terrain_set and terrain_shape_note
// for a tile, terrain_shape_changed for a grid written whole), so an index made before is made anew; a
// change that is not told leaves those searches answering from the old terrain.
constexpr uint32_t TERRAIN_SHAPE_BITS = TERRAIN_WATER | TERRAIN_REEDS | TERRAIN_OFFMAP;
extern uint32_t terrain_shape_revision;
inline void terrain_shape_changed()
{
    terrain_shape_revision++;
}
inline void terrain_shape_note(uint32_t before, uint32_t after)
{
    if ((before ^ after) & TERRAIN_SHAPE_BITS)
        terrain_shape_revision++;
}
// terrain_grid[o] = value, told.
inline void terrain_set(int32_t o, uint32_t value)
{
    terrain_shape_note(terrain_grid[o], value);
    terrain_grid[o] = value;
}
