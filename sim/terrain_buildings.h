// The native buildings a map's terrain pictures mark, created when a map is set up.
#pragma once

#include <cstdint>

// Sprite groups of the native hut (two looks; the chief's hut is its third picture) and the native field,
// as the building properties give them.
constexpr int32_t IMAGE_GROUP_NATIVE_HUT = 452;
constexpr int32_t IMAGE_GROUP_NATIVE_FIELD = 325;

// Creates the native huts, the chief's hut and fields on the building tiles without a building whose
// pictures the scenario's terrain_building_images name (a field's second look is kept in inventory[0]);
// other such tiles lose their building claim. The first chief's position goes into the city record and
// every hut is linked (prev_part) to its nearest chief.
void map_spawn_terrain_buildings();
