// The storage record: per-resource orders of one storage yard, granary or market, and the array of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_STORAGE_RECORDS = 200;
constexpr int STORAGE_MODE_SLOTS = 42;     // mode bytes by resource; only 0..35 carry resources
constexpr int STORAGE_RESOURCE_SLOTS = 36; // limits by resource

// Values of StorageRecord.mode[r].
constexpr uint8_t STORAGE_ACCEPT = 0; // take r up to the accept limit
constexpr uint8_t STORAGE_REFUSE = 1;
constexpr uint8_t STORAGE_GET = 2;   // take r up to the get limit and send walkers to fetch it
constexpr uint8_t STORAGE_EMPTY = 3; // send r out

// 196 bytes, the array saved whole with the game. A building names its record by index (storage_record).
struct StorageRecord {
    uint8_t reserved_0[4]; // zero
    int16_t building_id;   // owner
    uint8_t reserved_6[2];
    uint8_t in_use;
    uint8_t reserved_9;
    uint8_t mode[STORAGE_MODE_SLOTS];             // by resource
    int16_t accept_limit[STORAGE_RESOURCE_SLOTS]; // by resource, units
    int16_t get_limit[STORAGE_RESOURCE_SLOTS];    // by resource, units
};

// Save chunk 113 holds storage_records byte for byte; a failing assert means old files no longer load.
static_assert(sizeof(StorageRecord) == 196);
static_assert(std::is_trivially_copyable_v<StorageRecord>);
static_assert(std::is_standard_layout_v<StorageRecord>);
static_assert(offsetof(StorageRecord, reserved_0) == 0);
static_assert(offsetof(StorageRecord, building_id) == 4);
static_assert(offsetof(StorageRecord, reserved_6) == 6);
static_assert(offsetof(StorageRecord, in_use) == 8);
static_assert(offsetof(StorageRecord, reserved_9) == 9);
static_assert(offsetof(StorageRecord, mode) == 10);
static_assert(offsetof(StorageRecord, accept_limit) == 52);
static_assert(offsetof(StorageRecord, get_limit) == 124);

// Records 0..199; record 0 is never bound and stays all zero: a building that found no free record uses it
// and behaves as if every mode and limit were 0.
extern StorageRecord storage_records[MAX_STORAGE_RECORDS];

// The record with this index, or the unbound record 0 when the index is outside 1..MAX_STORAGE_RECORDS - 1.
StorageRecord *storage_record_get(int id);
