// Construction by dragging: roads, canals, walls, house plots, plazas, park areas and clearing. Each
// builder puts the grids back as they were at mouse down and applies the whole drag again: count mode for
// the preview of every drag step, place mode once at release. construction_tiles_placed holds the tiles
// built (or that would be).
#pragma once

#include <cstdint>

// Coordinates are the drag start and end in map coordinates, in any order.
void construction_build_road(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void construction_build_canal(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// wall_bits: 0x4000 mud, 0x404000 brick, 0x804000 stone.
void construction_build_wall(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                             uint32_t wall_bits);
void construction_build_house_plots(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void construction_build_plaza(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void construction_build_park_area(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The clear-land tool: place mode asks first about monuments, temple complexes, forts and bridges in the
// rectangle. Returns 1 when the clearing ran at once (0 while a confirmation is open, or in count mode).
int32_t construction_dig(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void construction_clear_land(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// Answers of the clear-land confirmations, one per protected class: 0 not asked, 1 confirmed, -1 refused.
enum ClearLandClass {
    CLEAR_MONUMENTS,
    CLEAR_TEMPLE_COMPLEXES,
    CLEAR_FORTS,
    CLEAR_BRIDGES,
    CLEAR_CLASS_COUNT
};
extern int32_t clear_land_permission[CLEAR_CLASS_COUNT];

// Plaza pictures over the rectangle: 2 x 2 blocks where four plaza tiles allow, single tiles elsewhere.
void map_tiles_update_plaza(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t reset);
// The three other tiles of the 2 x 2 block at the tile score 3: roads with the plaza bit, free of water,
// buildings, canals and pictures.
bool plaza_block_2x2_free(int32_t grid_offset);
