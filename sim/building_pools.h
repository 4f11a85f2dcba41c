// The small record pools that hang off buildings: storage records (markets, granaries, storage yards),
// shipyard repair queues, ferry landing queues and figure aux records, with their rebinding after a load.
#pragma once

#include "core/int_queue.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// ---- storage records (the array is sim/storage_record.h) ----------------------------------------

// Highest storage record index in use, 0 when none.
extern int32_t storage_records_highest_in_use;

void storage_records_clear();
// A fresh record for the building with the defaults of its type; 0 when all of 1..199 are taken.
int32_t storage_record_create(int32_t building_id);
// After a load or an undo: every market, granary and storage yard gets its record back, or a new one
// when its index is bad, shared with an earlier building, or missing.
void storage_records_rebind();

// ---- shipyard repair queues (the queues are core/int_queue.h; flag is the in-use byte) ------------

// Owning shipyard of each queue, 0 none. Not saved: rebuilt from the shipyards after a load.
extern int16_t shipyard_repair_queue_owner[REPAIR_QUEUE_COUNT];

void shipyard_repair_queues_clear();
// The first free queue becomes the shipyard's (repair_queue = index + 1); none left: the shipyard has
// none and a line goes to the debugger output.
void shipyard_repair_queue_assign(int32_t building_id);
void shipyard_repair_queue_free(int32_t building_id);
void shipyard_repair_queues_rebind();

// ---- ferry landing queues ------------------------------------------------------------------------

// 50 queues saved whole with the game; index 0 is never used. The queue's reserved_0 word is the in-use
// flag and its reserved_16 word the owning landing's building id.
constexpr int32_t FERRY_QUEUE_COUNT = 50;
extern IntQueue ferry_queues[FERRY_QUEUE_COUNT];

bool ferry_queue_in_use(int32_t index);
int32_t ferry_queue_owner(int32_t index);
void ferry_queues_clear();
// The first free queue among 1..49, emptied and owned by the building; 0 when all are taken.
int32_t ferry_queue_alloc(int32_t building_id);
void ferry_queues_rebind();

// ---- figure aux records --------------------------------------------------------------------------

constexpr int32_t FIGURE_AUX_RECORD_COUNT = 50;
// 44 bytes saved whole with the game; index 0 is never used. The content belongs to walker spawning.
struct FigureAuxRecord {
    uint8_t in_use;
    uint8_t data[43];
};
static_assert(sizeof(FigureAuxRecord) == 44, "figure aux records are saved as 44-byte records");
static_assert(offsetof(FigureAuxRecord, in_use) == 0);
static_assert(std::is_trivially_copyable_v<FigureAuxRecord>);

extern FigureAuxRecord figure_ferry_records[FIGURE_AUX_RECORD_COUNT];

void figure_aux_pool_clear();
// The first free record among 1..49, zeroed and marked in use; 0 when all are taken.
int32_t figure_aux_record_alloc();
// The record seen as eleven int32 (byte 0 of int 0 is the in-use flag). A record or index out of range
// reads 0 and writes nothing.
constexpr int32_t FIGURE_AUX_INTS = 11;
int32_t figure_aux_int_get(int32_t record, int32_t index);
void figure_aux_int_set(int32_t record, int32_t index, int32_t value);
