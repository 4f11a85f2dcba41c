// What the construction ghost of the city view reads of the construction state, and the placement tests
// it shares with construction placement so that its red and green agree with what a click does.
#pragma once

#include "map/map_rings.h"

#include <cstdint>

// The tile the construction aims at: the tile under the cursor unless locked. x and y count from the map
// rectangle's corner; grid offset 0 = no tile.
struct ConstructionTile {
    int32_t grid_offset;
    int32_t x;
    int32_t y;
};
extern ConstructionTile construction_tile;
// Toggled by a key: the construction tile stays put, and the ghost is drawn even while the view moves.
extern uint8_t construction_tile_locked;
// Cost of the dragged construction as the preview last computed it; the cost label clears it.
extern int32_t preview_cost;

// Placement needs of the chosen type; at most one is set.
extern int32_t need_floodplain_or_meadow; // farms: flood plain or meadow near the 3 x 3
extern TerrainTest need_tile_test;        // quarries and mines: a rock tile near the 2 x 2
extern int32_t need_water;                // clay pit: water or flood plain within 3 of the 2 x 2
extern int32_t need_wall;                 // towers: every tile of the 2 x 2 is wall
extern int32_t need_road;                 // the 1 x 1 stands on a road
extern int32_t need_bit80;                // at least this many footprint tiles with ground water

// Map editor points and the obelisk's monument slot chosen in the build menu.
extern int32_t editor_point_index; // invasion points 1..8 on land, 9 and up at sea
extern int32_t monument_slot_selected;

// Ferry landings are placed in pairs: 0 none waiting, else the first landing waits for its partner.
extern int32_t ferry_pairing_state;
extern int32_t ferry_first_landing;

// Roads on flood plain and over canals, canals over roads.
bool map_floodplain_road_ok(int32_t grid_offset);
// Offset in the flood-plain group of the road picture for a tile whose picture has image_offset there.
int32_t map_floodplain_road_image(int32_t grid_offset, int32_t image_offset);
bool map_canal_road_crossing_ok(int32_t grid_offset);
// Offset in the canal group of the crossing picture.
int32_t map_canal_road_crossing_image(int32_t grid_offset);
bool map_road_canal_crossing_ok(int32_t grid_offset);
// Whether a neighbour above or below (left or right) has a bit of the mask.
bool map_bit_up_or_down(int32_t grid_offset, uint32_t mask);
bool map_bit_left_or_right(int32_t grid_offset, uint32_t mask);

// The straight span over water from a shore tile.
struct BridgeSpan {
    int32_t length;    // tiles, 0 when there is no span
    int32_t direction; // 0, 2, 4 or 6
    int32_t end;       // grid offset of the far shore, 0 when the span is not valid
};
BridgeSpan map_bridge_scan(int32_t x, int32_t y);
// Facing 0..7 of a ferry landing on the shore at (x, y) (a negative value is turned into 0..7 by the
// caller) and the water tiles ahead of it (40 once the far shore is reached).
struct CrossingFacing {
    int32_t facing;
    int32_t range;
};
CrossingFacing map_bridge_orientation(int32_t x, int32_t y);
// 1 when open water joins the landing at (x, y) to the other one and a water route between them exists.
// The route goes into route (capacity entries; none when null), its length into *count.
int32_t ferry_route_plan(int32_t x, int32_t y, int32_t other_x, int32_t other_y, int32_t other_size,
                         int32_t side, int32_t facing, int32_t *route, int32_t capacity, int32_t *count);
// The 2 x 2 block at the tile is one ferry landing.
bool map_is_ferry_landing_at(int32_t grid_offset);
bool map_water_on_four_sides(int32_t grid_offset);
// An open-water tile on the edge of open water.
bool editor_is_fishing_point_tile(int32_t x, int32_t y);
// First image of the water-lift picture group for a side 0..3, plus 4 on flood plain.
int32_t building_image_base_by_side(int32_t side, int32_t on_floodplain);
