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
