// The trade cities built from the empire's city objects, the yearly quotas and amounts of the 20 trade
// routes, and the import and export prices; all saved with the game.
#pragma once

#include "records/resource_types.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_TRADE_CITIES = 61; // record 0 is never a city
constexpr int TRADE_QUOTA_ROUTES = 20;
constexpr int TRADE_CITY_TRADERS = 3;

// 106 bytes, stored raw in saved games (chunk 50).
struct TradeCity {
    uint8_t in_use;
    uint8_t reserved_1;
    uint8_t role; // copied from the city object
    uint8_t subkind;
    uint8_t route_id; // 0..19
    uint8_t route_open;
    uint8_t buys[RESOURCE_COUNT];  // 1: the city object buys the resource
    uint8_t sells[RESOURCE_COUNT]; // 1: the city object sells it
    int16_t route_cost;
    int16_t built_mark;       // 10 when the table is built; nothing else reads it
    int16_t trader_countdown; // 4 when the table is built
    int16_t trader_pending;   // 0 when built and when one of its traders is deleted
    int16_t object_index;     // empire object of the city
    uint8_t sea_route;        // 1: the route is a sea route
    uint8_t reserved_89;
    int16_t traders[TRADE_CITY_TRADERS]; // figure ids on the way, 0 free
    uint8_t reserved_96[10];
};

// Save chunk 50 holds trade_cities byte for byte.
static_assert(sizeof(TradeCity) == 106);
static_assert(std::is_trivially_copyable_v<TradeCity>);
static_assert(std::is_standard_layout_v<TradeCity>);
static_assert(offsetof(TradeCity, role) == 2);
static_assert(offsetof(TradeCity, subkind) == 3);
static_assert(offsetof(TradeCity, route_id) == 4);
static_assert(offsetof(TradeCity, route_open) == 5);
static_assert(offsetof(TradeCity, buys) == 6);
static_assert(offsetof(TradeCity, sells) == 42);
static_assert(offsetof(TradeCity, route_cost) == 78);
static_assert(offsetof(TradeCity, built_mark) == 80);
static_assert(offsetof(TradeCity, trader_countdown) == 82);
static_assert(offsetof(TradeCity, trader_pending) == 84);
static_assert(offsetof(TradeCity, object_index) == 86);
static_assert(offsetof(TradeCity, sea_route) == 88);
static_assert(offsetof(TradeCity, traders) == 90);
static_assert(offsetof(TradeCity, reserved_96) == 96);

// The price of one load (100 units) of a resource.
struct TradePrice {
    int32_t buy;  // paid by the city for an import
    int32_t sell; // received for an export
};
static_assert(sizeof(TradePrice) == 8);

extern TradeCity trade_cities[MAX_TRADE_CITIES];
// Loads a year by route id (0..19) and resource: the partner's quota, and what was traded this year.
extern int32_t route_quotas[TRADE_QUOTA_ROUTES][RESOURCE_COUNT];
extern int32_t route_traded_amounts[TRADE_QUOTA_ROUTES][RESOURCE_COUNT];
// By resource; map chunk 22 and save chunk 53. Starts as the default table.
extern TradePrice trade_prices[RESOURCE_COUNT];

// Puts the default price table back.
void trade_prices_reset();
// Trade city t, or nullptr outside 1..MAX_TRADE_CITIES - 1 (record 0 is no city).
TradeCity *trade_city_get(int32_t t);
// Route id clamped into the quota rows: outside 0..19 becomes 19, as the table build writes it.
int32_t trade_quota_row(int32_t route_id);
