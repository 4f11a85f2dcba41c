// Editing a trade route's control points (empire editor) and the dense path sampled from them that
// caravans and ships follow. The path lives beside the route array, one per route, never in a file.
#pragma once

#include <cstdint>

// Pixels within which a pick finds a point, in x and in y separately.
constexpr int32_t TRADE_ROUTE_PICK_RADIUS = 8;

// One sampled point of a route's path: empire-map pixels and the segment it lies on (segment i joins
// control points i and i + 1).
struct TradePathPoint {
    int16_t x;
    int16_t y;
    uint8_t segment;
};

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

// Samples the path from the control points at the route's step, then binds the end cities.
void trade_route_path_build(int32_t route_id);
// The route's sampled points; *count receives the route's point_count (0 for a bad id).
const TradePathPoint *trade_route_path_points(int32_t route_id, int32_t *count);

// Stores the scenario's climate (0..2) and recomputes the water distances and the terrain pictures of
// the whole map (editor); false, changing nothing, for another value.
bool scenario_set_climate(int32_t climate);
