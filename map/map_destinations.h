// Tiles around buildings that walkers, carts and boats head for, and area tests around buildings.
// Every search that succeeds leaves its tile in search_result_tile (map/map_grid.h); read it at once.
// Tiles outside the 228 x 228 square are never read: they count as tiles that do not qualify.
#pragma once

#include <array>
#include <cstdint>

// Ring of an n x n footprint (n = 1..6): the 4n tiles touching its sides, corners excluded, clockwise
// from the top left: row above left to right, column right top to bottom, row below right to left,
// column left bottom to top. Ended by a 0 delta; size 0 has no entries.
struct FootprintRingOffset {
    int16_t delta; // grid-offset step from the origin: dx + 228 dy
    int8_t dx;
    int8_t dy;
};
constexpr int32_t FOOTPRINT_RING_OFFSET_MAX = 24;
using FootprintRingTables = std::array<std::array<FootprintRingOffset, FOOTPRINT_RING_OFFSET_MAX + 1>, 7>;
extern const FootprintRingTables footprint_ring_offsets;

// Rank of a road tile's network in the current city's largest-networks list: the index 0..limit-1 of the
// first entry with that id, 11 when not listed (limit is 10 or 5).
int32_t map_road_network_rank(int32_t grid_offset, int32_t limit);

// Road access around the footprint of size with origin (x, y): true and the tile in search_result_tile.
bool map_road_access_for_building(int32_t x, int32_t y, int32_t size);
bool map_road_access_in_radius(int32_t x, int32_t y, int32_t size, int32_t max_radius);
bool map_road_access_at_radius(int32_t x, int32_t y, int32_t size, int32_t r);
// Over (x, y-1), (x+1, y), (x, y+1), (x-1, y) then the same two steps away (shrines).
bool map_road_access_2x2(int32_t x, int32_t y);
// The frame of the 15 x 9 (orientation 0 or 4) or 9 x 15 rectangle around a large temple.
bool map_road_access_long(int32_t x, int32_t y, int32_t orientation);
// The first of four fixed tiles around a granary with a road.
bool map_road_access_fixed(int32_t x, int32_t y);
// Grid offset + 1 of a ring tile the last flood reached (road first), 0 when none.
int32_t map_road_access_reached(int32_t x, int32_t y, int32_t size);
// The same over the rings at x, x + 3 and x + 6.
int32_t map_road_access_reached_long(int32_t x, int32_t y, int32_t size);

// Tests over the ring of the footprint of size at (x, y).
bool map_open_water_next_to(int32_t x, int32_t y, int32_t size);
bool map_free_tile_around(int32_t x, int32_t y, int32_t size);
bool map_has_water_around(int32_t x, int32_t y, int32_t size);
bool map_water_reached_around(int32_t x, int32_t y, int32_t size);
// map_has_wall_around is declared in map/map_rings.h.
// For r = 1..max_radius, the first tile of the square grown by r with wall_routing_grid 0.
bool map_free_tile_in_radius(int32_t x, int32_t y, int32_t size, int32_t max_radius);
bool map_free_wall_tile_at_radius(int32_t x, int32_t y, int32_t size, int32_t r);

// Boats and wharves.
// Index 0..9 of the building in the current city's dock slots, -1 when absent or the city has no dock.
int32_t dock_index_of(int32_t building_id);
constexpr int32_t DOCK_SLOT_COUNT = 10;
struct Building;
// The water tile where a ship berths at the dock, by the dock's orientation.
void dock_berth_tile(const Building &dock, int32_t *x, int32_t *y);
// From the ship's dock_slot up to slot 9, the first dock whose boat is none or this ship: the dock takes
// the ship and its berth tile goes to search_result_tile. 0, and nothing reserved, when none is free.
int32_t dock_reserve_for_ship(int32_t figure_id);
// A place to wait near a dock from the ship's dock_slot on: the near waiting tile of every dock first,
// then the far one; the first without a figure. Nothing is reserved. 0 when none.
int32_t dock_find_free(int32_t figure_id);
// The lowest-id working wharf whose boat is none or this boat; its mooring tile in search_result_tile.
int32_t building_find_wharf_for_boat(int32_t figure_id);
// The set fishing point nearest the boat (Chebyshev distance); false when none is set.
bool map_fishing_point_choose(int32_t figure_id);
// True when the boat heads its tile's list or no free water lies within 5 tiles; false names a tile.
bool figure_boat_free_water_tile(int32_t figure_id);
// True and a tile when the wreck must move to a clear water tile within 5 tiles.
bool figure_wreck_free_water_tile(int32_t figure_id);

// Area marks over x - r .. x + r, y - r .. y + r of building b's origin, clamped to the map.
void buildings_mark_in_area(int32_t building_id, int32_t r);
// Over the house tiles within r of the building: 0 at the first house without water-carrier access, 1
// when houses were met and all had it, 2 when there was no house.
int32_t building_area_all_have_flag(int32_t building_id, int32_t r);
