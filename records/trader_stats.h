// What each caravan and trade ship bought and sold: 100 records handed out in turn, saved with the game.
#pragma once

#include "records/resource_types.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int32_t TRADER_STATS_COUNT = 100;

// 88 bytes.
struct TraderStats {
    int32_t loads_sold;   // loads the city sold to this trader
    int32_t loads_bought; // loads the city bought from this trader
    uint8_t sold_by_resource[RESOURCE_COUNT];
    uint8_t bought_by_resource[RESOURCE_COUNT];
    int32_t value_sold;   // the export prices received
    int32_t value_bought; // the import prices paid
};

// Saved games hold trader_stats byte for byte; a failing assert means old files no longer load.
static_assert(sizeof(TraderStats) == 88);
static_assert(std::is_trivially_copyable_v<TraderStats>);
static_assert(offsetof(TraderStats, sold_by_resource) == 8);
static_assert(offsetof(TraderStats, bought_by_resource) == 44);
static_assert(offsetof(TraderStats, value_sold) == 80);
static_assert(offsetof(TraderStats, value_bought) == 84);

extern TraderStats trader_stats[TRADER_STATS_COUNT];
// The record the next trader takes, 0..99.
extern int32_t trader_stats_next;
