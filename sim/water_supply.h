// Water supply and road networks: the canal fill, water lifts, wells and the road network labels.
#pragma once

#include <cstdint>

constexpr int32_t WATER_LIFT_LIST_MAX = 4000;
constexpr int32_t WELL_LIST_MAX = 499;
// Ring queue of the flood fills, in tile offsets; the walks take at most one step per grid cell.
constexpr int32_t SUPPLY_FILL_QUEUE_SIZE = 1000;
constexpr int32_t SUPPLY_FILL_MAX_STEPS = 51984;
// A dry canal tile shows its wet image id + 48.
constexpr int32_t CANAL_DRY_IMAGE_SHIFT = 48;
constexpr int32_t CANAL_IMAGE_GROUP = 506;
constexpr int32_t WELL_IMAGE_GROUP = 292;
constexpr int32_t LARGE_WELL_IMAGE_GROUP = 338;
// Mark in the bitfields byte that keeps a canal tile's image as it is.
constexpr uint8_t CANAL_IMAGE_LOCKED = 0x80;

// Water lifts of the last water pass and wells of the last wells pass (both saved with the game).
extern int16_t water_lift_list[WATER_LIFT_LIST_MAX];
extern int32_t water_lift_list_count;
extern int16_t well_list[WELL_LIST_MAX + 1];
extern int32_t well_list_count;

// Tick 7 and after loading: numbers the road networks and keeps the ten largest in the city record.
void map_road_networks_update();
// Fills the road network holding start with id (start included); returns the tiles it labelled.
int32_t road_network_fill(int32_t start_grid_offset, uint8_t id);
// Tick 27: water over the terrain from the water lifts and canals.
void city_water_update();
// Tick 28: wells, houses' water and farms' irrigation.
void city_wells_update();
// Wets the canal network holding the tile and marks the ground around it as watered; no-op off canals.
void canal_fill_from(int32_t grid_offset);
// Every canal back to dry before a water pass.
void canals_mark_dry();
// First image id of a dry canal: the first image of the canal group + 48.
int32_t canal_dry_image_threshold();
