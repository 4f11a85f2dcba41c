// Orders given on the map: selecting legions and ships, and the order modes' targets.
#pragma once

#include <cstdint>

// The formation selected for orders (screens 30 and 73).
extern int32_t military_selected_formation;
// The ship selected for orders and whether its order mode is armed (screens 31 and 32).
extern int32_t transport_order_ship;
extern int32_t transport_order_armed;
extern int32_t warship_order_ship;
extern int32_t warship_order_armed;

// A left press on the city view: selects what stands under the cursor; non-zero when it did.
int32_t military_select_legion_at_cursor();
int32_t military_select_transport_at_cursor();
int32_t military_select_warship_at_cursor();
// A left press in an order mode: the order of the mode at the tile under the cursor.
void military_order_legion_at_cursor();
void military_order_legion_other_at_cursor();
void military_order_transport_at_cursor();
void military_order_warship_at_cursor();
// The farthest tile on the straight line from (sx, sy) towards (tx, ty) a legion can stand on: a road tile,
// or a tile with no water on it or around it; a later tile wins ties. When that is the source itself, its
// first neighbour without water (north, north-east, south, north-west, east, south-east, west,
// south-west). The source for a line of no length.
void route_farthest_land_tile_on_line(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t *out_x,
                                      int32_t *out_y);
// Whether the transport ship carries troops.
bool transport_ship_has_troops(int32_t figure_id);
