// The built-in per-type table of footprint size, fire immunity, placement ghost picture and labour category.
#pragma once

#include "records/building_types.h"

#include <cstdint>
#include <type_traits>

struct BuildingProperties {
    uint8_t size;           // footprint edge in tiles; 0 for types never placed as a building
    uint8_t fireproof;      // 1: fire does not spread into buildings of this type
    int32_t image_group;    // placement ghost: first image of this sprite group ...
    int32_t image_offset;   // ... plus this offset; group 0 and offset 0 when the ghost has no fixed picture
    int32_t labor_category; // 0..8, or LABOR_CATEGORY_NONE
};
static_assert(std::is_trivially_copyable_v<BuildingProperties>);

inline constexpr int LABOR_CATEGORY_NONE = -1;

// One row per building type 0..222 (BUILD_TYPE_COUNT rows; the definition checks the count).
extern const BuildingProperties building_properties[];

// The row of a type; the inert row of type 0 (size 0, no labour) for a number out of range.
const BuildingProperties &building_properties_get(int type);

// Types that may stand on flood plain: road, canal, dig, the water lift and the farms.
bool building_type_allowed_on_floodplain(int type);
