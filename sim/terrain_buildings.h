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
// every hut is linked to its nearest chief: the hut's sub_type holds the chief's building id, which its
// walker spawning and its natives read.
void map_spawn_terrain_buildings();
// Whether a picture is one of the native pictures the scenario's terrain_building_images name.
bool terrain_building_image_is_native(int32_t image);
// After a load: a hut of a game whose huts were linked through their previous-part field (and no
// sub-type) takes the link into its sub-type, and its part link is cleared.
void native_huts_link_after_load();
