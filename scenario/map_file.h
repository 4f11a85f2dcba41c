// Map files: the terrain, the scenario record, the events and the empire of a map, without any city, as
// 24 chunks after the magic word "MAPS"; and the resets that follow reading one.
#pragma once

#include "scenario/save_chunk.h"

#include <cstdint>
#include <cstdio>
#include <vector>

constexpr int MAP_CHUNK_COUNT = 24;
constexpr int32_t MAP_FILE_VERSION = 150;
constexpr const char *MAP_FILE_MAGIC = "MAPS";

// The map file: these chunks follow one another in row order with no header. Grids are 228 x 228.
// clang-format off
inline constexpr SaveChunkDescriptor map_chunk_table[MAP_CHUNK_COUNT] = {
    {0, 0, 4, 1, 0},           //  0 magic "MAPS", read as it is
    {0, 0, 4, 1, 0},           //  1 file version (150 when written)
    {0, 0, 4, 1, 0},           //  2 chunk count (24 when written)
    {0, 0, 20, 300, 0},        //  3 this table as the writer had it, 300 rows, unused rows zero
    {0, 0, 4, 51984, 0},       //  4 image id grid
    {0, 0, 1, 51984, 0},       //  5 edge grid
    {0, 0, 4, 51984, 0},       //  6 terrain flag grid
    {0, 0, 1, 51984, 0},       //  7 bitfields grid
    {0, 0, 1, 51984, 0},       //  8 random grid
    {0, 0, 1, 51984, 0},       //  9 height grid
    {0, 0, 4, 1, 0},           // 10 random generator register A
    {0, 0, 4, 1, 0},           // 11 random generator register B
    {0, 0, 4, 1, 0},           // 12 camera x
    {0, 0, 4, 1, 0},           // 13 camera y
    {0, 0, 1592, 1, 0},        // 14 ScenarioRecord
    {0, 0, 1, 51984, 0},       // 15 fertility grid
    {0, 0, 18628, 1, 0},       // 16 ScenarioEventList (converted from older files)
    {1, 0, 32, 40, 0},         // 17 EmpireDescriptor records
    {1, 0, 76, 200, 0},        // 18 EmpireObject records
    {1, 0, 324, 50, 0},        // 19 TradeRoute records
    {0, 0, 1, 51984, 0},       // 20 vegetation growth grid
    {1, 0, 36, 1, 0},          // 21 FloodState
    {0, 0, 8, 36, 0},          // 22 trade_prices {buy, sell} by resource
    {1, 0, 1, 51984, 0},       // 23 water-distance (groundwater) grid
};
// clang-format on

// Results of map_file_load.
enum MapFileResult : int32_t {
    MAP_FILE_LOADED = 0,
    MAP_FILE_NOT_OPENED = 1,
    MAP_FILE_REFUSED = 2, // a bad magic word or a chunk that could not be read; nothing was changed
};

// The version of the last map or saved game read (150 once its rebuild is done).
extern int32_t chunk_file_version;

// Every chunk of a map file, read and checked but not yet in the live arrays.
struct MapFileImage {
    ChunkFileState state;
    std::vector<uint8_t> rows[MAP_CHUNK_COUNT];
};

// Reads and checks a whole map file into image; no live state changes. MAP_FILE_NOT_OPENED when the file
// does not open; MAP_FILE_REFUSED, after one "ERR:" log line and the message box, for a bad magic word, a
// chunk that fails, or chunks that make no map this program could have written (chunk_file_map_sound).
int32_t map_file_read(const char *path, MapFileImage &image);
// The same from an open file (at its position); name is the file's name for the log lines.
int32_t map_file_read_from(FILE *file, const char *name, MapFileImage &image);
// Puts a read image into the live arrays, then the upgrades of older files and the route rebuild.
void map_file_image_apply(MapFileImage &image);

// Encodes the live map as a map file: stores the native building pictures, brings the stored grids up to
// date and writes the 24 chunks. Returns false when a chunk could not be encoded.
bool map_file_encode(std::vector<uint8_t> &out);
// Writes the map file through a temporary file renamed into place: 0 written, 1 not created.
int32_t map_file_write(const char *path);
// The rest of map_file_load for an image already read.
void map_file_load_image(MapFileImage &image, int32_t preview);
// Reads a map file into the live arrays (map_file_read, then map_file_image_apply), sets the current
// empire from the scenario and, without preview, loads the map's sprites. MapFileResult.
int32_t map_file_load(const char *path, int32_t preview);
// True when the path with the ".map" extension exists here or in the alternative data folder.
bool map_file_check(const char *path);
// The reset after map_file_setup placed a loaded map: pictures, flood, vegetation, events, festival
// square, empire icons, the warship wharf count.
void map_loaded_scenario_reset();
