// Ring searches round a tile: square rings of growing size, each walked in ring order (top row left to
// right, right column down, bottom row right to left, left column up; corners visited twice).
#pragma once

#include <cstdint>

// Rings 0 to radius round (x, y), tiles inside the map only. With type_count > 0: the first figure on a
// tile whose type is one of the listed types, in list order, that is not self; its id is returned and its
// tile left in (out_x, out_y). Else, or on a tile without such a figure: a tile without the off-map edge
// bit whose terrain has a bit of mask; type_count + 1 is returned with the tile in (out_x, out_y). 0 when
// nothing matches; the out values are then untouched.
int32_t map_spiral_find_figure(int32_t x, int32_t y, int32_t type_count, const int32_t *types, uint32_t mask,
                               int32_t *out_x, int32_t *out_y, int32_t radius, int32_t self);

// Searches by terrain alone (no figure types) over a terrain that does not change for a while: between
// map_spiral_terrain_freeze() and the matching map_spiral_terrain_thaw() such a search reads an index of
// the map's tiles that carry the searched bits, made at the first search for those bits, and walks only
// the ring of the nearest of them; the answer is the one the full walk gives as long as no tile gains or
// loses the searched bits or the off-map bit in between, which the caller promises. Pairs may nest.
void map_spiral_terrain_freeze();
void map_spiral_terrain_thaw();
// Searches by water, reeds or the off-map bit alone (no figure types, no other bit) read such an index at
// any time, made anew whenever one of those bits changes on a tile (terrain_shape_revision).
// With map_spiral_index_checked set (the tests set it), every search answered by an index is walked in full
// as well, and a difference ends the program: some terrain change was not told.
extern bool map_spiral_index_checked;

// The terrain frozen for the life of the object.
struct MapSpiralTerrainFrozen {
    MapSpiralTerrainFrozen()
    {
        map_spiral_terrain_freeze();
    }
    ~MapSpiralTerrainFrozen()
    {
        map_spiral_terrain_thaw();
    }
    MapSpiralTerrainFrozen(const MapSpiralTerrainFrozen &) = delete;
    MapSpiralTerrainFrozen &operator=(const MapSpiralTerrainFrozen &) = delete;
};

// As map_spiral_find_figure with listed types only, matching only a figure whose action_state is action;
// its tile is left in (out_x, out_y).
int32_t map_spiral_find_figure_in_action(int32_t x, int32_t y, int32_t type_count, const int32_t *types,
                                         int32_t *out_x, int32_t *out_y, int32_t radius, int32_t self,
                                         int32_t action);
// Rings 0 to radius round (x, y): the callback is called with the grid offset and argument of each tile
// inside the map without the off-map edge bit; its first nonzero answer is returned with the tile in
// (out_x, out_y). 0 when every answer was 0.
using SpiralVisitor = int32_t (*)(int32_t grid_offset, int32_t argument);
int32_t map_spiral_visit(int32_t x, int32_t y, int32_t *out_x, int32_t *out_y, int32_t radius,
                         int32_t argument, SpiralVisitor callback);
// Rings from radius down to 0 round (x, y): the first tile inside the map with desirability exactly 0, no
// edge bit, passable for the herd kind (prey nonzero) and reachable from (x, y) by the animals' land
// search. 1 with the tile in (out_x, out_y), else 0.
int32_t map_spiral_find_herd_tile(int32_t x, int32_t y, int32_t radius, int32_t *out_x, int32_t *out_y,
                                  int32_t prey);
// Whether every placed predator and prey point of the scenario stands on a tile its herd may stand on; the
// map editor refuses to save a map when not.
bool herd_points_passable();
