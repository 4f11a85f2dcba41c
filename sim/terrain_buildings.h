// The native buildings a map's terrain pictures mark, created when a map is set up.
#pragma once

#include <cstdint>

// Sprite groups of the native hut (the chief's hut is its third picture) and the native field.
constexpr int32_t IMAGE_GROUP_NATIVE_HUT = 443;
constexpr int32_t IMAGE_GROUP_NATIVE_FIELD = 446;

// Creates the native huts, the chief's hut and fields on the tiles whose pictures the scenario's
// terrain_building_images name.
void map_spawn_terrain_buildings();
