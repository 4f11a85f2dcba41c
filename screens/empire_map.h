// The empire map's choice of a city and the opening of a trade route to it.
#pragma once

#include <cstdint>

// 1-based index of the chosen empire object (0 none) and the trade city of a chosen city object.
extern int32_t empire_selected_object;
extern int32_t empire_selected_trade_city;
extern int32_t empire_hovered_marker;
// 0..100, one step each time the map is drawn: the edited route's running marker.
extern int32_t empire_anim_counter;

// The 1-based index of the object nearest the map point (within 8 pixels of its picture and nearer than
// limit by the larger axis distance to its centre; earlier objects win ties), 0 none.
int32_t empire_map_object_at(int32_t map_x, int32_t map_y, int32_t limit = 30);
// The mouse in map-picture pixels (the scroll added).
int32_t empire_map_mouse_map_x();
int32_t empire_map_mouse_map_y();
// The open-route button: asks to confirm the opening cost, or refuses when the funds are at -5000 or below.
void trade_route_open_request();
// The confirm popup's answer: a yes pays the cost and opens the route, then shows the route-opened dialog.
void trade_route_open_confirmed();
void empire_map_reopen();
