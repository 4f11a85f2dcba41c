// Road and canal placement paths: the flood from the drag start over the land routing grid with the rules
// of what a road or a canal may cross, and the walk back from the drag end that lays (or counts) the tiles.
#pragma once

#include <cstdint>

// Mode of a flood.
constexpr int32_t PLACEMENT_PATH_ROAD = 0;
constexpr int32_t PLACEMENT_PATH_CANAL = 1;
// Kind of a walk; any other kind walks without placing.
constexpr int32_t PLACEMENT_WALK_ROAD = 0;
constexpr int32_t PLACEMENT_WALK_COUNT = 2;
constexpr int32_t PLACEMENT_WALK_CANAL = 3;
// A walk of this many steps gives up: a path holds at most 399 tiles.
constexpr int32_t PLACEMENT_WALK_MAX_STEPS = 400;

// The floods write route_distance_grid: the start 1, further tiles their step count + 1, -1 for a tile a
// rule refused after testing it. False when the drag cannot start on (x, y). The whole-map variant has no
// edge-band rule and treats buildings as the map editor's drags need.
bool placement_path_flood(int32_t x, int32_t y, int32_t mode);
bool placement_path_flood_whole_map(int32_t x, int32_t y, int32_t mode);
// Walks from the end tile back to the start over decreasing distances of the last flood, placing by kind;
// true when the start was reached. Tiles placed before a failure keep their bits.
bool placement_path_build(int32_t start_x, int32_t start_y, int32_t end_x, int32_t end_y, int32_t kind);

bool canal_piece_crossable_by_road(int32_t grid_offset);
bool bank_piece_crossable_by_road(int32_t grid_offset);
bool road_piece_crossable_by_canal(int32_t grid_offset);
// Picture offsets within the canal group of a road laid over the canal piece on the tile, and of a
// flood-bank piece with a road on it.
int32_t road_canal_crossing_image_offset(int32_t grid_offset);
int32_t bank_crossing_image_offset(int32_t p);
int32_t canal_image_floodplain_variant(int32_t image);
