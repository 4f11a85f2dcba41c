// Trade-route path editing: control points of the empire editor and the sampled path.
#include "scenario/trade_route_edit.h"

#include "cityview/city_view.h"
#include "map/groundwater.h"
#include "map/terrain_images.h"
#include "records/scenario_record.h"
#include "records/trade_route.h"
#include "scenario/empire_objects.h"

#include <cstdlib>

namespace
{
// Route 0 is the inert route of trade_route_get; editing works on 1..49 only.
TradeRoute *editable_route(int32_t route_id)
{
    // Null makes the calling edit function do nothing or return false. The functions that only
    // read go through trade_route_get instead and never pass here.
    if (route_id <= 0 || route_id >= MAX_TRADE_ROUTES)
        return nullptr;
    return &trade_routes[route_id];
}

// A stored count of 200 is read as 50, so indexes taken from this result stay inside the waypoint
// array.
int32_t control_count(const TradeRoute &route)
{
    // The count byte comes from files: never trust it beyond the array.
    return route.waypoint_count > TRADE_ROUTE_MAX_WAYPOINTS ? TRADE_ROUTE_MAX_WAYPOINTS
                                                            : route.waypoint_count;
}
} // namespace

int32_t trade_route_last_point(int32_t route_id)
{
    return control_count(*trade_route_get(route_id)) - 1;
}

int32_t trade_route_clear(int32_t route_id)
{
    TradeRoute *route = editable_route(route_id);
    if (route) {
        // No path build follows here, so both counts are zeroed by hand. Old waypoints and samples
        // stay in memory, but the zero counts keep readers away from them.
        route->waypoint_count = 0;
        route->point_count = 0;
    }
    return 1;
}

void trade_route_set_flag(int32_t route_id, int32_t value)
{
    if (TradeRoute *route = editable_route(route_id))
        route->in_use = static_cast<uint8_t>(value);
}

int32_t trade_route_start_city(int32_t route_id)
{
    return trade_route_get(route_id)->start_city;
}

int32_t trade_route_end_city(int32_t route_id)
{
    return trade_route_get(route_id)->end_city;
}

bool trade_route_point_remove(int32_t route_id, int32_t index)
{
    TradeRoute *route = editable_route(route_id);
    if (!route)
        return false;
    int32_t count = control_count(*route);
    if (index < 0 || index >= count)
        return false;
    // Removing index 1 of 4 copies 2 to 1 and 3 to 2; slot 3 is then reset and the count becomes
    // 3.
    for (int32_t i = index; i + 1 < count; i++)
        route->waypoints[i] = route->waypoints[i + 1];
    route->waypoints[count - 1] = TradeWaypoint{};
    route->waypoint_count = static_cast<uint8_t>(count - 1);
    // The build reads waypoint_count, so the lowered count must be stored first.
    trade_route_build_path(route_id);
    return true;
}

bool trade_route_point_append(int32_t route_id, int32_t x, int32_t y)
{
    TradeRoute *route = editable_route(route_id);
    if (!route)
        return false;
    int32_t count = control_count(*route);
    if (count >= TRADE_ROUTE_MAX_WAYPOINTS)
        return false;
    // Coordinates are narrowed to 16 bits, so callers must pass values that fit. The check above
    // keeps count a valid index.
    route->waypoints[count] = TradeWaypoint{static_cast<int16_t>(x), static_cast<int16_t>(y), {0, 0}};
    route->waypoint_count = static_cast<uint8_t>(count + 1);
    trade_route_build_path(route_id);
    return true;
}

bool trade_route_point_move(int32_t route_id, int32_t index, int32_t x, int32_t y)
{
    TradeRoute *route = editable_route(route_id);
    if (!route || index < 0 || index >= control_count(*route))
        return false;
    route->waypoints[index].x = static_cast<int16_t>(x);
    route->waypoints[index].y = static_cast<int16_t>(y);
    trade_route_build_path(route_id);
    return true;
}

int32_t trade_route_pick(int32_t route_id, int32_t x, int32_t y, int32_t *is_control_point)
{
    const TradeRoute &route = *trade_route_get(route_id);
    // The pick area is a square: a point 8 pixels off in both x and y still hits, one 9 off in
    // either misses.
    auto near = [x, y](int32_t px, int32_t py) {
        return std::abs(px - x) <= TRADE_ROUTE_PICK_RADIUS && std::abs(py - y) <= TRADE_ROUTE_PICK_RADIUS;
    };
    int32_t count = control_count(route);
    // Control points are tried before samples because the path runs through them; otherwise a
    // click on one could be taken for its segment. The lowest index wins, not the nearest point.
    for (int32_t i = 0; i < count; i++) {
        if (near(route.waypoints[i].x, route.waypoints[i].y)) {
            if (is_control_point)
                *is_control_point = 1;
            return i;
        }
    }
    int32_t points = 0;
    // For a bad route the pointer is null, but points is then 0 and the loop below never reads it.
    const TradePathPoint *path = trade_route_path_points(route_id, &points);
    for (int32_t i = 0; i < points; i++) {
        if (near(path[i].x, path[i].y)) {
            if (is_control_point)
                *is_control_point = 0;
            // A hit between waypoints 2 and 3 returns 2, the same number as control point 2; only
            // is_control_point tells them apart. On a miss that flag is left unwritten.
            return path[i].segment;
        }
    }
    return -1;
}

bool scenario_set_climate(int32_t climate)
{
    if (climate < 0 || climate > 2)
        return false;
    scenario_record.climate = static_cast<uint8_t>(climate);
    map_water_distance_update();
    map_terrain_recompute();
    return true;
}
