// Per-tile terrain setters and pickers: put one kind on a tile and re-pick its neighbours' pictures.
#pragma once

#include <cstdint>

// Setters take tile coordinates relative to the map rectangle and do nothing for a tile outside the
// playable diamond. Each re-picks the pictures of the 3 x 3 block around the tile (clipped to the map
// rectangle); map_current_tile names the block tile being worked on.
void map_tile_set_trees(int32_t x, int32_t y, int32_t set);
void map_tile_set_rock(int32_t x, int32_t y, int32_t set);
void map_tile_set_dunes(int32_t x, int32_t y);
void map_tile_set_meadow(int32_t x, int32_t y, int32_t set);
void map_tile_set_floodplain(int32_t x, int32_t y, int32_t set);
void map_tile_set_rubble(int32_t x, int32_t y);
// Clearing also takes TERRAIN_OPEN_WATER off the tile.
void map_tile_set_water(int32_t x, int32_t y, int32_t set);
void map_tile_set_reeds(int32_t x, int32_t y, int32_t set);
// kind: TERRAIN_WALL with the wall kind bits (0x4000 mud, 0x404000 brick, 0x804000 stone). A changed
// kind counts one placed tile and refunds half the cost of the mud or brick wall it replaces.
void map_tile_set_wall(int32_t x, int32_t y, int32_t set, uint32_t kind);
// Both count one placed tile when the tile did not carry the bit before.
void map_tile_set_road(int32_t x, int32_t y, int32_t set);
void map_tile_set_canal(int32_t x, int32_t y, int32_t dry, int32_t set);

// Pickers for map_current_tile. The road picker expects the caller to have taken the road-like
// neighbour snapshot and the gatehouse snapshot.
void map_tile_pick_road();
void map_tile_pick_canal(int32_t dry);

// Wall picker (with the building pass around each tile) over the size x size square from (x-1, y-1).
void map_tiles_update_walls_area(int32_t x, int32_t y, int32_t size);
// Road picker over road tiles without water and building: a size x size square from (x-1, y-1), an
// inclusive rectangle, or the whole map rectangle.
void map_tiles_update_roads_square(int32_t x, int32_t y, int32_t size);
void map_tiles_update_roads_in_area(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_tiles_update_all_roads();
// After a load: a road tile whose picture in the file is the same piece with the other paving keeps it.
// Paving follows the desirability, which the roads catch up with at the month's end (and where something
// is built beside them); the file holds them as they were last drawn.
void map_road_pictures_keep(const int32_t *saved);
// Canal picker (wet) over canal tiles without water, building and plaza mark.
void map_tiles_update_region_canals(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void map_tiles_update_canals_all();
// Canal picker over the bounding box of two tiles grown by one; keeps a canal's dry half.
void map_tiles_update_canals_between(int32_t xa, int32_t ya, int32_t xb, int32_t yb, int32_t dry);

// A road is paved off the flood plain where desirability is above 4, or above 0 within a well's reach.
bool map_tile_road_is_paved();
bool map_offset_road_is_paved(int32_t grid_offset);
