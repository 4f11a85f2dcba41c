// Trade routes with the point paths sampled along their waypoints, the trade cities built from the
// empire's city objects, their yearly quotas and traded amounts, and the partner queries.
#pragma once

#include "records/trade_city.h"
#include "records/trade_route.h"

#include <cstdint>

// One sampled point of a route's path: empire-map pixels and the waypoint its segment starts at.
struct TradePathPoint {
    int16_t x;
    int16_t y;
    uint8_t segment;
};

// Yearly loads of a route for trade levels 1, 2 and 3.
constexpr int32_t TRADE_QUOTA_BY_LEVEL[4] = {0, 15, 25, 40};

// Checks the route (a bad step, kind, waypoint count or a stored buffer word resets it to the defaults),
// samples its path and binds its end cities. Every load of the route array ends with this.
void trade_route_build_path(int32_t route);
// Forgets every route's path (before the array is read or written) and empties route 0.
void trade_routes_release_paths();
// Route 0 emptied, then every route checked and its path built.
void trade_routes_rebuild_all();
// The route's sampled points; *count receives its point count (0 and nullptr for a bad route).
const TradePathPoint *trade_route_path_points(int32_t route, int32_t *count);
// max(1, step x point count / 400).
int32_t trade_route_travel_time(int32_t route);
// Route 0..49 of kind 2.
bool trade_route_is_sea(int32_t route);

// Rebuilds trade_cities, the quotas and the traded amounts from the city objects.
void trade_city_table_build();
// Year end: the amounts of every opened route go back to 0 for resources 1..30.
void trade_route_amounts_reset();
// The first in-use trade city with that object / route id; 0 (no city) when none.
int32_t trade_city_find_by_object(int32_t object);
int32_t trade_city_find_by_route(int32_t route_id);
// The first in-use trade city on route id r has its route opened.
bool trade_route_opened(int32_t route_id);
// The god-adjusted quota of trade city t's route for r (0 for no city).
int32_t trade_city_quota(int32_t t, int32_t r);
bool trade_city_quota_available(int32_t t, int32_t r);

// Over the trading cities (roles 1, 3, 5): one sells / buys r with its quota above 0 (and an opened route).
bool trade_partner_sells(int32_t resource);
bool trade_partner_sells_open_route(int32_t resource);
bool trade_partner_buys(int32_t resource);
bool trade_partner_buys_open_route(int32_t resource);
// 1 when a partner sells the resource (with the finished-good and raw-material pairs and the scenario's
// allow flags for weapons and chariots) or the city's own trade city lists it; else 0.
int32_t trade_resource_obtainable(int32_t resource);
int32_t trade_resource_obtainable_direct(int32_t resource);
// The route joining trade city t to the own city (-1 none); from_own tells whether it starts there.
int32_t trade_route_to_own_city(int32_t t, int32_t *from_own);
