// The map atlas: an 8-bit palette picture "Mervaskmaps.bmp" whose 34 regions are the editor's blank maps,
// each palette index a kind of terrain; a new map is read from a region and a map's terrain written back.
#pragma once

#include "records/settings_record.h"

#include <cstdint>

constexpr const char *MAP_ATLAS_FILE = "Mervaskmaps.bmp";
constexpr int32_t MAP_ATLAS_REGIONS = 34;
// The whole file must fit this buffer.
constexpr int32_t MAP_ATLAS_BUFFER_SIZE = 1500000;

// Palette indices of the atlas.
constexpr uint8_t ATLAS_PLAIN = 2;
constexpr uint8_t ATLAS_GROUND_MARK = 3; // bitfields bit 0x20
constexpr uint8_t ATLAS_WATER = 4;
constexpr uint8_t ATLAS_ROAD = 8;
constexpr uint8_t ATLAS_TREES = 11;
constexpr uint8_t ATLAS_ROCK = 16;

struct MapAtlasRegion {
    int32_t x; // pixel origin in the atlas, row 0 at the top
    int32_t y;
    int32_t size; // square map edge in tiles
};
// The region's origin and size; the entry of region 0 for a number outside 0..33.
const MapAtlasRegion &map_atlas_region(int32_t region);
// The map-view record a region's map starts with: region number, size and placement in the grid.
MapViewRecord map_atlas_template(int32_t region);

// The palette index written for a tile and what an index does to a tile.
uint8_t map_atlas_index_for(uint32_t terrain, uint8_t bitfields);
void map_atlas_apply_index(uint8_t index, uint32_t *terrain, uint8_t *bitfields);

// Results of the atlas operations.
enum MapAtlasResult : int32_t {
    MAP_ATLAS_OK = 0,
    MAP_ATLAS_BAD_REGION = 1,
    MAP_ATLAS_NO_MEMORY = 2,
    MAP_ATLAS_UNREADABLE = 3, // missing, larger than the buffer, or not an 8-bit picture holding the regions
    MAP_ATLAS_WRITE_FAILED = 4,
};

// A new map from region 0..33: the map-view record from the region's template, every grid cleared, the
// region's pixels as terrain and the terrain pictures recomputed. On a failure the grids stay untouched.
int32_t map_new_from_atlas(int32_t region);
// Reads the region's pixels into the cleared grids of a map already placed by its template.
int32_t map_atlas_read_region(int32_t region);
// Writes the current map's terrain into the region's pixels and the file back whole.
int32_t map_atlas_write(int32_t region);
