// The empire map's objects and the binding of trade routes to the cities at their ends.
#pragma once

#include <cstdint>

// Sets the route's start and end city to the city objects whose picture holds its first and last point.
void trade_route_bind_end_cities(int32_t route_id);

// Scrolls the empire map one step (direction 0..7, 8 none).
void empire_map_scroll(int32_t direction);
void empire_city_icons_set();
void empire_count_objects();
void empire_editor_object_validate(int32_t object);
void empire_editor_own_city_check();
void empire_editor_trade_role_check();

// True when the player's own city object lists the resource among its goods.
bool empire_own_city_sells(int32_t resource);
