// Orders given on the map: selecting legions and ships, and the order modes' targets.
#pragma once

#include <cstdint>

// The formation selected for orders (screens 30 and 73).
extern int32_t selected_legion;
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
// Whether the transport ship carries troops.
bool transport_ship_has_troops(int32_t figure_id);
