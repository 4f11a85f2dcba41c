// The information overlays of the city view: which buildings each overlay keeps standing, the flat
// footprints of the others, the water and desirability tiles, and the overlay's footprint and tops passes
// (declared with the city view).
#pragma once

#include "cityview/city_view.h"

#include <cstdint>

// Overlay ids run 0..49; 0 is the plain city.
constexpr int32_t OVERLAY_ID_COUNT = 50;

// Sprite groups: flat footprint outlines (variants 0..3, houses 4..7), the water shades of plain tiles
// (houses one group on), the desirability levels of other buildings and houses, wall rubble.
constexpr int32_t OVERLAY_FLAT_GROUP = 517;
constexpr int32_t OVERLAY_WATER_GROUP = 556;
constexpr int32_t OVERLAY_WATER_HOUSE_GROUP = 557;
constexpr int32_t OVERLAY_DESIRABILITY_GROUP = 554;
constexpr int32_t OVERLAY_DESIRABILITY_HOUSE_GROUP = 555;
constexpr int32_t OVERLAY_WALL_GROUP = 507;

// Terrain bits whose tiles the water and desirability overlays draw as they are.
constexpr uint32_t OVERLAY_NATURAL_TERRAIN = 0x6341777;
constexpr uint32_t TERRAIN_ANY_WALL = 0xC04000;

// Whether the overlay lists the build type among the buildings it draws as themselves.
bool overlay_lists_type(int32_t overlay, int32_t type);
// True when the active overlay lists the building's type, or shows fire and the building burns.
bool overlay_building_shown(int32_t building_id);
// Variant 0..3 of the flat tile at footprint position (a, b) of an n x n footprint.
int32_t overlay_flat_variant(int32_t a, int32_t b, int32_t n);
// Shade 0..2 of a plain tile in the water overlay: 2 with bit 0x2000, 1 with 0x80 alone, else 0.
int32_t overlay_water_shade(uint32_t terrain);
// Image index within the desirability groups for a desirability value: 0 below -10, 9 above 69, else
// d / 10 + 2 (truncated toward zero).
int32_t overlay_desirability_index(int32_t desirability);
// The footprint of a building in overlay mode, on its draw tile at cell position (x, y).
void overlay_building_footprint(int32_t building_id, int32_t grid_offset, int32_t x, int32_t y);
