// The trade route record: a route of the empire map with its waypoints, and the array of all routes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_TRADE_ROUTES = 50;
constexpr int TRADE_ROUTE_MAX_WAYPOINTS = 50;
constexpr uint8_t TRADE_ROUTE_KIND_LAND = 1;
constexpr uint8_t TRADE_ROUTE_KIND_SEA = 2;

// A waypoint in empire-map pixels.
struct TradeWaypoint {
    int16_t x;
    int16_t y;
    uint8_t reserved_4[2];
};
static_assert(sizeof(TradeWaypoint) == 6);

// 324 bytes, stored raw in the empire file, map files and saved games. The member initialisers are the
// route defaults, so a value-initialised record (and every route at program start) is a default route.
// The interpolated path points are not in the record: the pointer word cannot hold a 64-bit address, so
// point_buffer and capacity stay 0 in a file and in memory and the points are kept outside, by route.
struct TradeRoute {
    uint8_t step = 5; // empire-map pixels between consecutive path points, valid 1..50
    uint8_t reserved_1[3] = {};
    uint32_t point_buffer = 0; // stored as 0
    TradeWaypoint waypoints[TRADE_ROUTE_MAX_WAYPOINTS] = {};
    int32_t point_count = 0;
    int32_t capacity = 0;    // stored as 0
    int16_t start_city = -1; // empire object of the city at the first waypoint, -1 none
    int16_t end_city = -1;   // empire object of the city at the last waypoint, -1 none
    uint8_t kind = TRADE_ROUTE_KIND_LAND;
    uint8_t waypoint_count = 0; // 0..50
    uint8_t in_use = 0;         // set while drawing; cleared whenever fewer than 2 waypoints are found
    uint8_t reserved_323 = 0;
};

// Chunk 143 of a saved game and the route blocks of the empire file hold these records byte for byte.
static_assert(sizeof(TradeRoute) == 324);
static_assert(std::is_trivially_copyable_v<TradeRoute>);
static_assert(std::is_standard_layout_v<TradeRoute>);
static_assert(offsetof(TradeRoute, step) == 0);
static_assert(offsetof(TradeRoute, reserved_1) == 1);
static_assert(offsetof(TradeRoute, point_buffer) == 4);
static_assert(offsetof(TradeRoute, waypoints) == 8);
static_assert(offsetof(TradeRoute, point_count) == 308);
static_assert(offsetof(TradeRoute, capacity) == 312);
static_assert(offsetof(TradeRoute, start_city) == 316);
static_assert(offsetof(TradeRoute, end_city) == 318);
static_assert(offsetof(TradeRoute, kind) == 320);
static_assert(offsetof(TradeRoute, waypoint_count) == 321);
static_assert(offsetof(TradeRoute, in_use) == 322);
static_assert(offsetof(TradeRoute, reserved_323) == 323);

// Routes 0..49, default routes from program start; route 0 is always empty.
extern TradeRoute trade_routes[MAX_TRADE_ROUTES];

// The route with this index, or the empty route 0 when the index is outside 1..MAX_TRADE_ROUTES - 1.
TradeRoute *trade_route_get(int id);
