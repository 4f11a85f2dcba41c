// Terrain picture passes over a rectangle or the whole map.
#pragma once

#include "records/map_grid.h"

#include <cstdint>

// Every playable tile gets its plain ground picture (group 500 + random byte & 7) and ground variant.
void map_ground_images_initial();

// Region passes over the inclusive rectangle (x0, y0)-(x1, y1), clipped to the map rectangle; each
// runs its kind's setter on the tiles of that kind.
void map_tiles_update_region_trees(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_tiles_update_region_rock(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_tiles_update_region_dunes(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_tiles_update_region_meadow(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_tiles_update_region_floodplain(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// With recompute set, open water is first recomputed over the rectangle grown by 5.
void map_tiles_update_region_water(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t recompute);
void map_tiles_update_region_reeds(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_tiles_update_region_rubble(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The ground pass: groundwater pictures, then (unless keep) plain ground in 1x1 to 4x4 squares. Unless
// exact, the rectangle first grows by one tile on every side.
void map_tiles_update_region_ground(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t keep,
                                    int32_t exact);
// The ground pass under the name the building code uses (keep and exact as above).
void map_tiles_update_region_buildings(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t keep,
                                       int32_t exact);

// Whole-map passes: rock, parks and dunes laid as the largest squares of one kind (3x3, 2x2, 1x1).
void map_tiles_update_rock_all();
void map_tiles_update_park_all();
void map_tiles_update_dunes_all();
// Wall picker over every tile of the map rectangle.
void map_tiles_update_walls_all();

// Every terrain picture of the map again, whole-map rectangle, in this fixed order: rock, rock squares,
// trees, park squares, the edge markers (outside the editor), ground, flood plain, meadow, reeds, dune
// squares, flood plain again, water (no open-water recompute), rubble, roads, plazas, walls, canals.
void map_terrain_recompute();

// Conversions after loading: terrain bit 0x10 becomes TERRAIN_TREES; park pictures give TERRAIN_PARK.
void map_tiles_bit10_to_trees();
void map_tiles_park_from_images();
// Whether the picture is one plain ground is laid with: the first ground of a new map, or a tile of a
// ground block of either ground kind.
bool map_image_is_plain_ground(int32_t image_id);
// After a load has drawn the map again: each tile of the map rectangle whose redrawn picture differs from
// the file's (`saved`, one picture per grid cell) takes the file's picture back where
// `keeps(x, y, grid offset, redrawn picture, file's picture)` holds. The keeps below are its tests, one for
// each kind of picture a redraw of the whole map does not give back as it was drawn.
template <typename Keeps> void map_pictures_keep(const int32_t *saved, Keeps keeps)
{
    for (int32_t y = 0; y < map_view_record.map_height; y++) {
        for (int32_t x = 0; x < map_view_record.map_width; x++) {
            const int32_t o = map_grid_offset(x, y);
            if (saved[o] != image_grid[o] && keeps(x, y, o, image_grid[o], saved[o]))
                image_grid[o] = saved[o];
        }
    }
}
// Every tile of the playable map that shows plain ground, and showed plain ground in the file, keeps the
// file's picture. The blocks plain ground is laid in
// follow the history of the building around them, which a redraw of the whole map does not repeat.
void map_ground_pictures_keep(const int32_t *saved);
// The same for a dry flood-plain tile: its picture shows how far its level had dried when the tile was
// last drawn, before or after the last high water, which no state of the flood keeps; where both the
// file's and the redrawn picture are such pictures, the file's stands.
void map_floodplain_pictures_keep(const int32_t *saved);

// How many of the 8 neighbours of a grid offset have a bit of mask (and, for gained, none of without).
int32_t map_count_neighbours_with(uint32_t mask, int32_t grid_offset);
int32_t map_count_neighbours_gained(uint32_t mask, uint32_t without, int32_t grid_offset);
