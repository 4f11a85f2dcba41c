// Whether a load may change hands with a trade partner now, and the automatic stock targets that stand in
// for the player's level in the automatic trade states.
#pragma once

#include "records/city_record.h"
#include "records/resource_types.h"

#include <cstdint>

// Trade states by resource (CityRecord.trade_state).
enum TradeState : int16_t {
    TRADE_STATE_NONE = 0,
    TRADE_STATE_IMPORT = 1,      // up to the player's level
    TRADE_STATE_EXPORT = 2,      // what exceeds the player's level
    TRADE_STATE_IMPORT_AUTO = 3, // up to the automatic target
    TRADE_STATE_EXPORT_AUTO = 4, // what exceeds the automatic target
};

// By resource 1..30, in units; index 0 unused. Not saved: rebuilt daily and after a load.
extern int32_t trade_stock_targets[RESOURCE_GOODS_LAST + 1];

// The city may sell a load of r to trade city t now (t = 0 asks without a partner).
bool trade_export_allowed(const CityRecord &city, int32_t t, int32_t r);
// The city may buy a load of r from trade city t now (never from t = 0).
bool trade_import_allowed(const CityRecord &city, int32_t t, int32_t r);
// Recomputes trade_stock_targets; tick 2 of the day.
void trade_stock_targets_update();
// Working industries that use r as an input.
int32_t trade_workshop_count_for_resource(int32_t r);
// 0 for a negative amount, else at most the resource's cap.
int32_t trade_stock_target_cap(int32_t r, int64_t amount);
