// The map-view record "Mervaskmap.inf": 84 bytes, 21 i32, also the live map geometry of the grids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct MapViewRecord {
    int32_t atlas_value;        // +0x00 a value of the map atlas
    int32_t camera_x;           // +0x04 camera tile
    int32_t camera_y;           // +0x08
    int32_t cursor_grid_offset; // +0x0C tile under the mouse
    int32_t cursor_x;           // +0x10
    int32_t cursor_y;           // +0x14
    int32_t width;              // +0x18 map rectangle, tiles
    int32_t height;             // +0x1C
    int32_t start_offset;       // +0x20 grid offset of the map's first tile
    int32_t row_skip;           // +0x24 228 - width
    int32_t orientation;        // +0x28 view orientation 0, 2, 4, 6
    int32_t construction_value; // +0x2C
    int32_t start_x;            // +0x30 left margin (absolute column of tile x = 0)
    int32_t start_y;            // +0x34 top margin
    int32_t end_x;              // +0x38 right edge (last column of the rectangle)
    int32_t end_y;              // +0x3C bottom edge
    int32_t centre_x;           // +0x40
    int32_t centre_y;           // +0x44
    int32_t drag_start_offset;  // +0x48
    int32_t drag_start_x;       // +0x4C
    int32_t drag_start_y;       // +0x50
};
static_assert(sizeof(MapViewRecord) == 84, "Mervaskmap.inf is read and written as this record");
static_assert(offsetof(MapViewRecord, width) == 0x18 && offsetof(MapViewRecord, orientation) == 0x28);
static_assert(offsetof(MapViewRecord, centre_y) == 0x44 && offsetof(MapViewRecord, drag_start_y) == 0x50);
static_assert(std::is_trivially_copyable_v<MapViewRecord>);

extern MapViewRecord g_map_view;
