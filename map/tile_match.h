// Tile-context matching: a snapshot of the eight neighbours of map_current_tile and the pattern
// tables that turn it into an image offset, an extra value and a variant step.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

// Neighbour states of a pattern row.
enum TilePatternState : uint8_t {
    PATTERN_ABSENT = 0,
    PATTERN_PRESENT = 1,
    PATTERN_EITHER = 2,
};

struct TilePatternRow {
    uint8_t states[8];  // by direction 0..7
    uint8_t offsets[4]; // image offset by view orientation / 2
    uint8_t extra;
    uint8_t count;   // image variants
    uint8_t counter; // running variant counter, 0 after a reset
};
static_assert(sizeof(TilePatternRow) == 15);
static_assert(std::is_trivially_copyable_v<TilePatternRow>);

constexpr int32_t WATER_EDGE_PATTERN_ROWS = 47;
constexpr int32_t WALL_PATTERN_ROWS = 47;
constexpr int32_t WALL_TOWER_PATTERN_ROWS = 15;
constexpr int32_t ROCK_PATTERN_ROWS = 17;
constexpr int32_t GROUNDWATER_EDGE_PATTERN_ROWS = 26;
constexpr int32_t ROAD_PATTERN_ROWS = 17;
constexpr int32_t PAVED_ROAD_PATTERN_ROWS = 48;
constexpr int32_t CANAL_PATTERN_ROWS = 16;

// Fixed tables; only the counters change.
extern std::array<TilePatternRow, WATER_EDGE_PATTERN_ROWS> water_edge_patterns;
extern std::array<TilePatternRow, WALL_PATTERN_ROWS> wall_patterns;
extern std::array<TilePatternRow, WALL_TOWER_PATTERN_ROWS> wall_tower_patterns;
extern std::array<TilePatternRow, ROCK_PATTERN_ROWS> rock_patterns;
extern std::array<TilePatternRow, GROUNDWATER_EDGE_PATTERN_ROWS> groundwater_edge_patterns;
extern std::array<TilePatternRow, ROAD_PATTERN_ROWS> road_patterns;
extern std::array<TilePatternRow, PAVED_ROAD_PATTERN_ROWS> paved_road_patterns;
extern std::array<TilePatternRow, CANAL_PATTERN_ROWS> canal_patterns;

// Neighbours of map_current_tile by direction 0..7; an entry is present when non-zero.
extern int32_t tile_neighbour_snapshot[8];

// Results of the last successful match.
extern int32_t pattern_image_offset;
extern int32_t pattern_extra;
extern int32_t pattern_step;

// Snapshot builders; all read the neighbours of map_current_tile.
void map_tile_snapshot_neighbours(uint32_t mask);
void map_tile_snapshot_neighbours_excluding(uint32_t mask, uint32_t exclude);
void map_tile_snapshot_or_bit(uint32_t mask, int32_t k);
void map_tile_snapshot_marked_rock();
bool map_tile_snapshot_wall_buildings();
void map_tile_snapshot_add_walls();
// Orthogonal entries set to 1 for a gatehouse neighbour running across the line to it.
void map_tile_snapshot_gatehouses();
void map_tile_snapshot_canal_links();
void map_tile_snapshot_invert();
void map_tile_snapshot_normalise();
int32_t map_tile_snapshot_count();

// First row that fits the snapshot (forwards from row 0, or backwards from the last row); returns its
// 1-based position in scanning order, 0 when none fits (the results then keep their old values).
int32_t map_tiles_match_pattern(TilePatternRow *table, int32_t rows, int32_t seed, int32_t backwards);
// Whether some row of the table gives the image offset (row offset plus variant step) in the current view
// orientation, whatever the neighbours.
bool map_pattern_table_gives(const TilePatternRow *table, int32_t rows, int32_t offset);
void map_pattern_counters_reset(TilePatternRow *table, int32_t rows);
// Every table but groundwater_edge_patterns, as the grid reset of a new map does.
void map_pattern_counters_reset_for_new_map();

// Road links for routing, read at a given grid offset.
bool map_road_crossing_at(int32_t grid_offset);
// Orthogonal entries: road bits of the neighbour, or 1 for a ferry or no-access building; returns
// the number of linked sides. Diagonal entries are left as they were.
int32_t map_road_links_orthogonal(int32_t grid_offset);
