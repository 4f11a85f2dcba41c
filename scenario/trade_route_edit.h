// Editing a trade route's control points (empire editor); every edit samples the route's path again
// (trade_route_build_path).
#pragma once

#include "scenario/trade_routes.h"

#include <cstdint>

// Pixels within which a pick finds a point, in x and in y separately.
constexpr int32_t TRADE_ROUTE_PICK_RADIUS = 8;

// The number of control points - 1 (-1 for an empty route).
int32_t trade_route_last_point(int32_t route_id);
// No control points, no sampled points; returns 1.
int32_t trade_route_clear(int32_t route_id);
void trade_route_set_flag(int32_t route_id, int32_t value);
int32_t trade_route_start_city(int32_t route_id);
int32_t trade_route_end_city(int32_t route_id);

// Removes a control point, moving the later ones down, and samples the path again; false for an index
// outside 0..count - 1.
bool trade_route_point_remove(int32_t route_id, int32_t index);
// Appends a control point and samples the path again; false when the route already has its 50 points.
bool trade_route_point_append(int32_t route_id, int32_t x, int32_t y);
// Moves a control point and samples the path again; false for an index outside 0..count - 1.
bool trade_route_point_move(int32_t route_id, int32_t index, int32_t x, int32_t y);
// The index of the first control point within the pick radius (is_control_point = 1), else the segment
// of the first sampled point within it (is_control_point = 0), else -1.
int32_t trade_route_pick(int32_t route_id, int32_t x, int32_t y, int32_t *is_control_point);

// Stores the scenario's climate (0..2) and recomputes the water distances and the terrain pictures of
// the whole map (editor); false, changing nothing, for another value.
bool scenario_set_climate(int32_t climate);
