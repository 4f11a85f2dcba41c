// The 228 x 228 per-tile grids, the terrain word bits, the map rectangle and its playable diamond.
#pragma once

#include "records/settings_record.h"

#include <cstddef>
#include <cstdint>

// ---- geometry -----------------------------------------------------------------------------------

constexpr int32_t MAP_GRID_SIZE = 228;
constexpr int32_t MAP_GRID_CELLS = MAP_GRID_SIZE * MAP_GRID_SIZE; // 51984
// The largest map keeps one cell of margin on every side, which ring walks rely on.
constexpr int32_t MAP_MAX_SIZE = MAP_GRID_SIZE - 2;

// ---- terrain word -------------------------------------------------------------------------------

enum TerrainBits : uint32_t {
    TERRAIN_TREES = 0x1,
    TERRAIN_ROCK = 0x2,
    TERRAIN_WATER = 0x4,
    TERRAIN_BUILDING = 0x8,
    TERRAIN_FROM_FILE_10 = 0x10, // only read from files; converted to trees on load and save
    TERRAIN_PARK = 0x20,
    TERRAIN_ROAD = 0x40,
    TERRAIN_GROUNDWATER = 0x80,
    TERRAIN_CANAL = 0x100,
    TERRAIN_ELEVATION = 0x200,
    TERRAIN_RAMP = 0x400,
    TERRAIN_MEADOW = 0x800,
    TERRAIN_RUBBLE = 0x1000,
    TERRAIN_WELL_REACH = 0x2000,
    TERRAIN_WALL = 0x4000,
    TERRAIN_WALL_BUILDING = 0x8000,
    TERRAIN_FLOODPLAIN = 0x10000,
    TERRAIN_BLOCK_20000 = 0x20000, // only part of the construction-blocking masks
    TERRAIN_REEDS = 0x40000,
    TERRAIN_OFFMAP = 0x80000,
    TERRAIN_ROCK_KIND = 0x300000, // 0 ordinary, 1 gold, 2 gem, 3 finishing
    TERRAIN_WALL_KIND = 0xC00000, // 0 mud, 1 brick, 2 stone
    TERRAIN_WATER_SUPPLY_REACH = 0x1000000,
    TERRAIN_DUNES = 0x2000000,
    TERRAIN_OPEN_WATER = 0x4000000,
    TERRAIN_SUBMERGED_ROAD = 0x8000000,
    TERRAIN_MONUMENT_SITE = 0x10000000,
};

// Every cell outside the playable diamond: off-map, water and trees, so every test treats it as blocked.
constexpr uint32_t TERRAIN_OFFMAP_WORD = TERRAIN_OFFMAP | TERRAIN_WATER | TERRAIN_TREES;

// ---- grids --------------------------------------------------------------------------------------

extern uint32_t terrain_grid[MAP_GRID_CELLS];
extern int32_t image_grid[MAP_GRID_CELLS];    // image id; a multi-tile picture stands on its draw tile
extern int16_t building_grid[MAP_GRID_CELLS]; // Building id, 0 none
extern int16_t figure_grid[MAP_GRID_CELLS];   // first figure of the tile's list
extern int16_t damage_grid[MAP_GRID_CELLS];
extern uint8_t edge_grid[MAP_GRID_CELLS];      // bits 0-2 column, 3-5 row in footprint, 0x40 draw tile
extern uint8_t bitfields_grid[MAP_GRID_CELLS]; // bits 0-3 size code, 0x10/0x40 preview, 0x20 ground, 0x80
extern uint8_t random_grid[MAP_GRID_CELLS];
extern int8_t desirability_grid[MAP_GRID_CELLS]; // -100..100
extern uint8_t height_grid[MAP_GRID_CELLS];      // 0..5
extern uint8_t fertility_grid[MAP_GRID_CELLS];
extern uint8_t canal_water_grid[MAP_GRID_CELLS];
extern uint8_t bridge_grid[MAP_GRID_CELLS];
extern uint8_t rubble_type_grid[MAP_GRID_CELLS];
extern uint8_t road_network_grid[MAP_GRID_CELLS];
extern uint8_t road_network_pass_grid[MAP_GRID_CELLS];
extern uint8_t formation_weight_grid[MAP_GRID_CELLS];
extern uint8_t vegetation_growth_grid[MAP_GRID_CELLS]; // 255 = grown
extern uint8_t groundwater_grid[MAP_GRID_CELLS];
extern uint32_t service_visit_grid[MAP_GRID_CELLS]; // ten 3-bit visit counters
extern uint8_t land_routing_grid[MAP_GRID_CELLS];
extern uint8_t noncitizen_routing_grid[MAP_GRID_CELLS];
extern uint8_t water_routing_grid[MAP_GRID_CELLS];
extern uint8_t wall_routing_grid[MAP_GRID_CELLS];
extern int32_t route_distance_grid[MAP_GRID_CELLS];

// One row per grid: where it lives, its element width and which files carry it. The save and map
// file chunk tables are built from the two flags.
struct MapGridLayer {
    const char *name;
    void *cells;
    int32_t element_size; // bytes per cell: 1, 2 or 4
    uint8_t in_saved_game;
    uint8_t in_map_file;
};

constexpr int32_t MAP_GRID_LAYER_COUNT = 25;
extern const MapGridLayer map_grid_layers[MAP_GRID_LAYER_COUNT];

// ---- size classes, bounds, spans -----------------------------------------------------------------

struct MapSizeClass {
    int32_t width;
    int32_t height;
    int32_t start_offset; // 228 * top margin + left margin
    int32_t row_skip;     // 228 - width
};

constexpr int32_t MAP_SIZE_CLASS_COUNT = 6;
extern const MapSizeClass map_size_classes[MAP_SIZE_CLASS_COUNT];

// Per map row r (absolute row top margin + r): first playable x, one past the last, first offset.
extern int32_t map_row_first_x[MAP_GRID_SIZE];
extern int32_t map_row_end_x[MAP_GRID_SIZE];
extern int32_t map_row_first_offset[MAP_GRID_SIZE];

// Perimeter of the square -r..r for r = 1..12 ([r - 1]), 8r cells in row-major order.
struct RingDelta {
    int8_t dx;
    int8_t dy;
};
constexpr int32_t SQUARE_RING_MAX = 12;
extern RingDelta square_rings[SQUARE_RING_MAX][8 * SQUARE_RING_MAX];

// The tile the picture setters and neighbour snapshots work on; passes are not re-entrant.
extern int32_t map_current_tile;

// The tile a search found, and the running cursor of the area scans.
struct SearchResultTile {
    int32_t x;
    int32_t y;
};
extern SearchResultTile search_result_tile;

// Derives margins, edges, centre, start offset, row skip and the row spans from the width and height
// of map_view_record. A size outside 1..226 (a corrupt file) is refused: logged, and the largest map is
// used instead so no later pass leaves the square. Returns false when it had to refuse.
bool map_compute_bounds();

// Diamond tests, absolute grid coordinates (column, row of the 228 x 228 square).
bool map_inside_playable(int32_t gx, int32_t gy);
// The same for a map of the given size (1..226 each) instead of the live one: a file's own map, before it
// is the live one.
bool map_size_inside_playable(int32_t width, int32_t height, int32_t gx, int32_t gy);
bool map_in_edge_band(int32_t gx, int32_t gy, int32_t n);
bool map_offset_is_offmap(int32_t grid_offset);

// Tile coordinates relative to the map rectangle.
inline int32_t map_grid_offset(int32_t x, int32_t y);
bool map_tile_in_rect(int32_t x, int32_t y);
// Clips an inclusive rectangle of tile coordinates to the map rectangle (it may come out empty).
void map_clip_rect(int32_t &x0, int32_t &y0, int32_t &x1, int32_t &y1);
// Grid offset of tile (x, y), or -1 when the cell lies outside the 228 x 228 square: a search whose
// target is such a cell (the (-2, -2) target on the largest map) is refused, never read.
inline int32_t map_grid_offset_checked(int32_t x, int32_t y);

// Steps of the reset of a new map or a load (map_grids_clear_all in map/map_clear.h).
void map_mark_offmap();
void map_random_grid_fill();
void map_images_fill_playable();
void map_square_rings_build();

// ---- inline bodies ------------------------------------------------------------------------------

inline int32_t map_grid_offset(int32_t x, int32_t y)
{
    return map_view_record.map_first_tile + MAP_GRID_SIZE * y + x;
}

inline int32_t map_grid_offset_checked(int32_t x, int32_t y)
{
    const int32_t gx = x + map_view_record.map_start_x;
    const int32_t gy = y + map_view_record.map_start_y;
    if (gx < 0 || gx >= MAP_GRID_SIZE || gy < 0 || gy >= MAP_GRID_SIZE)
        return -1;
    return MAP_GRID_SIZE * gy + gx;
}
