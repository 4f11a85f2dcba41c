// The market buyer (FIG_BUYER) and its porters (FIG_GRANARY_BOY): a trip to up to three granaries and
// storage yards that buys what the market lacks; each porter brings what it carries into the market.
#pragma once

#include <cstdint>

constexpr uint8_t BUYER_ACTION_TO_SOURCE = 8;
constexpr uint8_t BUYER_ACTION_GOING_HOME = 9;
// A buyer visits at most this many sources a trip.
constexpr int32_t BUYER_SOURCES_MAX = 3;

// The buyer heads for the source's road tile (by its size, else size 3); without one it turns home.
void buyer_go_to_source(int32_t buyer_id, int32_t source_id);
// Buys at the source what the market's wanted entries lack, then picks the next source or turns home.
void buyer_at_source(int32_t buyer_id, int32_t market_id, int32_t source_id);
// The first FIG_BUYER met along the porter's leader links (at most 8); 0 when none.
int32_t porter_find_buyer(int32_t porter_id);
