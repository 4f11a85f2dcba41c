// Storage records, shipyard repair queues, ferry queues and figure aux records: allocation, release and
// the rebinding after a load, which trusts no index it finds in the building records.
#include "sim/building_pools.h"

#include "core/log.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/storage_record.h"
#include "scenario/goods_lists.h"

#include <cstdio>
#include <cstring>

// Hands out, frees and rebuilds slots in four fixed arrays: storage records, shipyard repair
// queues, ferry queues and figure aux records. A slot is taken while its in-use mark is set, and a
// search takes the lowest free one. Buildings hold the slot number and, for the first three pools,
// the slot side names its owner, so both ends have to change together. The rebind functions reset
// marks and owners, mark the slots that building records name, then settle the claims building by
// building in id order.
int32_t storage_records_highest_in_use;
int16_t shipyard_repair_queue_owner[REPAIR_QUEUE_COUNT];
IntQueue ferry_queues[FERRY_QUEUE_COUNT];
FigureAuxRecord figure_ferry_records[FIGURE_AUX_RECORD_COUNT];

namespace
{

// Storage limits of a granary or yard for every resource at creation, units.
constexpr int16_t STORAGE_DEFAULT_LIMIT = 3200;
constexpr int32_t STORAGE_DEFAULT_RESOURCES = 31; // resources 0..30

// Decides which buildings the rebind looks at; for other types the storage_record byte is ignored
// there.
bool uses_storage_record(int32_t type)
{
    return type == BUILD_MARKET || type == BUILD_GRANARY || type == BUILD_WAREHOUSE || type == 190 ||
           type == BUILD_GRANARY2 || type == BUILD_WAREHOUSE2;
}

// Walks upward, so the last hit is the highest index; with no record in use the result stays 0.
void storage_records_recount_highest()
{
    storage_records_highest_in_use = 0;
    for (int32_t i = 1; i < MAX_STORAGE_RECORDS; i++)
        if (storage_records[i].in_use)
            storage_records_highest_in_use = i;
}

// Refusing everything first leaves the caller to switch on only what the type may hold. Refused
// resources get their limits too, so one that is switched on later already has 3200.
void storage_refuse_all(StorageRecord &record)
{
    for (int32_t r = 0; r < STORAGE_DEFAULT_RESOURCES; r++) {
        record.mode[r] = STORAGE_REFUSE;
        record.accept_limit[r] = STORAGE_DEFAULT_LIMIT;
        record.get_limit[r] = STORAGE_DEFAULT_LIMIT;
    }
}

// Guards the writes into record.mode: 0 and anything at or beyond the slot count is turned away,
// whatever the goods lists contain.
bool resource_in_range(int32_t resource)
{
    return resource > 0 && resource < STORAGE_RESOURCE_SLOTS;
}

// The first free repair queue, or -1.
int32_t repair_queue_find_free()
{
    for (int32_t i = 0; i < REPAIR_QUEUE_COUNT; i++)
        if (!repair_queues[i].flag)
            return i;
    // None is -1 here and not 0, because queue 0 is a usable one.
    return -1;
}

// Also called on a queue that is already taken, to empty a damaged one while its landing keeps it.
void ferry_queue_take(int32_t index, int32_t building_id)
{
    IntQueue &q = ferry_queues[index];
    std::memset(&q, 0, sizeof q);
    // A zeroed queue has capacity 0 and would refuse every push: make it a real empty queue.
    int_queue_init(&q);
    // Flag and owner are set last because the memset above wipes them along with the entries.
    q.reserved_0 = 1;
    q.reserved_16 = building_id;
}

// Starts at 1, so 0 is left to mean that no queue is free.
int32_t ferry_queue_find_free()
{
    for (int32_t i = 1; i < FERRY_QUEUE_COUNT; i++)
        if (!ferry_queues[i].reserved_0)
            return i;
    return 0;
}

} // namespace

// ---- storage records ----------------------------------------------------------------------------

void storage_records_clear()
{
    std::memset(storage_records, 0, sizeof storage_records);
    storage_records_highest_in_use = 0;
}

// Index 0 is left to mean failure. The building's own storage_record is not written here; the
// caller has to store the result.
int32_t storage_record_create(int32_t building_id)
{
    // Brings the lists up to date before they decide, further down, what the new record accepts.
    goods_lists_update();
    int32_t index = 0;
    for (int32_t i = 1; i < MAX_STORAGE_RECORDS; i++) {
        if (!storage_records[i].in_use) {
            index = i;
            break;
        }
    }
    if (index == 0)
        return 0;
    StorageRecord &record = storage_records[index];
    std::memset(&record, 0, sizeof record);
    record.in_use = 1;
    record.building_id = static_cast<int16_t>(building_id);
    if (index > storage_records_highest_in_use)
        storage_records_highest_in_use = index;

    // Other types that use a record keep the zeroed one, without the 3200 limits.
    int32_t type = building_get(building_id).type;
    if (type == BUILD_GRANARY) {
        storage_refuse_all(record);
        for (int32_t i = 0; i < foods_list_count && i < FOODS_LIST_MAX; i++)
            if (resource_in_range(foods_list[i]))
                record.mode[foods_list[i]] = STORAGE_ACCEPT;
    } else if (type == BUILD_WAREHOUSE) {
        storage_refuse_all(record);
        // Resources 1 to 8 stay refused in a yard even when the goods list has them: an entry of 8
        // is skipped, an entry of 9 is accepted.
        for (int32_t i = 0; i < goods_list_count && i < GOODS_LIST_MAX; i++)
            if (resource_in_range(goods_list[i]) && goods_list[i] > 8)
                record.mode[goods_list[i]] = STORAGE_ACCEPT;
    }
    return index;
}

void storage_records_rebind()
{
    // Flags of records no building names would hold them for ever, so every flag is set afresh.
    for (int32_t i = 0; i < MAX_STORAGE_RECORDS; i++) {
        storage_records[i].building_id = 0;
        storage_records[i].in_use = 0;
    }
    // Named records are all marked before a new one is created. If building 3 has none and
    // building 9 names record 1, an unmarked record 1 would be given to building 3.
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_FREE && uses_storage_record(b.type) && b.storage_record > 0 &&
            b.storage_record < MAX_STORAGE_RECORDS)
            storage_records[b.storage_record].in_use = 1;
    }
    // A building the player cleared gave its record up at once, and one placed before the daily sweep may
    // hold it now: the buildings that stay claim their records first, and a cleared one whose record another
    // holds takes no new one (the sweep takes it off the map).
    for (const bool cleared : {false, true}) {
        for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
            Building &b = g_buildings[id];
            if (b.state == BUILDING_STATE_FREE || !uses_storage_record(b.type) ||
                (b.state == BUILDING_STATE_CLEARED) != cleared)
                continue;
            int32_t index = b.storage_record;
            // An owner of 0 means the record is still unclaimed, so of two buildings in one pass
            // that name the same record the lower id keeps it.
            if (index > 0 && index < MAX_STORAGE_RECORDS && storage_records[index].building_id == 0) {
                storage_records[index].building_id = static_cast<int16_t>(id);
                continue;
            }
            if (cleared && index > 0 && index < MAX_STORAGE_RECORDS)
                continue;
            if (index >= MAX_STORAGE_RECORDS)
                log_write("ERR:building names a storage record out of range, building ", nullptr, id + 1);
            // Also reached with index 0. When the pool is full this stores 0, which stands for no
            // record.
            b.storage_record = static_cast<uint8_t>(storage_record_create(id));
        }
    }
    // The marks were set directly and creation can only raise the highest index, so it is counted
    // afresh.
    storage_records_recount_highest();
}

// ---- shipyard repair queues ----------------------------------------------------------------------

void shipyard_repair_queues_clear()
{
    repair_queues_init();
    for (int32_t i = 0; i < REPAIR_QUEUE_COUNT; i++) {
        repair_queues[i].flag = 0;
        shipyard_repair_queue_owner[i] = 0;
    }
}

// The building stores the queue index plus one: queue 0 is stored as 1, and a stored 0 means no
// queue.
void shipyard_repair_queue_assign(int32_t building_id)
{
    Building &b = building_get(building_id);
    int32_t index = repair_queue_find_free();
    // Record 0 is not a real building, so it is refused even when a queue is free.
    if (index < 0 || &b == &g_buildings[0]) {
        std::fputs("unable to find a repair queue for this shipyard!\n", stderr);
        b.repair_queue = 0;
        return;
    }
    repair_queues[index].flag = 1;
    shipyard_repair_queue_owner[index] = static_cast<int16_t>(building_id);
    b.repair_queue = static_cast<uint8_t>(index + 1);
}

// A stored number outside the valid range frees nothing but is still reset to 0, so a second call
// for the same shipyard changes nothing.
void shipyard_repair_queue_free(int32_t building_id)
{
    Building &b = building_get(building_id);
    int32_t q = b.repair_queue;
    if (q >= 1 && q <= REPAIR_QUEUE_COUNT) {
        repair_queues[q - 1].flag = 0;
        shipyard_repair_queue_owner[q - 1] = 0;
    }
    if (&b != &g_buildings[0])
        b.repair_queue = 0;
}

void shipyard_repair_queues_rebind()
{
    // Only owners and flags are reset; the entries in the queues stay as they are.
    for (int32_t i = 0; i < REPAIR_QUEUE_COUNT; i++) {
        shipyard_repair_queue_owner[i] = 0;
        repair_queues[i].flag = 0;
    }
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_FREE && b.type == BUILD_SHIPYARD && b.repair_queue >= 1 &&
            b.repair_queue <= REPAIR_QUEUE_COUNT)
            repair_queues[b.repair_queue - 1].flag = 1;
    }
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_FREE || b.type != BUILD_SHIPYARD)
            continue;
        int32_t q = b.repair_queue;
        // The lowest id wins a shared queue; a later shipyard naming it falls through and asks for
        // a free one.
        if (q >= 1 && q <= REPAIR_QUEUE_COUNT && shipyard_repair_queue_owner[q - 1] == 0) {
            shipyard_repair_queue_owner[q - 1] = static_cast<int16_t>(id);
            continue;
        }
        b.repair_queue = 0;
        shipyard_repair_queue_assign(id);
    }
}

// ---- ferry queues --------------------------------------------------------------------------------

bool ferry_queue_in_use(int32_t index)
{
    return index > 0 && index < FERRY_QUEUE_COUNT && ferry_queues[index].reserved_0 != 0;
}

int32_t ferry_queue_owner(int32_t index)
{
    return index > 0 && index < FERRY_QUEUE_COUNT ? ferry_queues[index].reserved_16 : 0;
}

void ferry_queues_clear()
{
    std::memset(ferry_queues, 0, sizeof ferry_queues);
}

// The landing's ferry_queue field is left to the caller.
int32_t ferry_queue_alloc(int32_t building_id)
{
    int32_t index = ferry_queue_find_free();
    if (index > 0)
        ferry_queue_take(index, building_id);
    return index;
}

void ferry_queues_rebind()
{
    // Resetting just these two words keeps the waiting entries, which clearing the whole array
    // would lose.
    for (int32_t i = 0; i < FERRY_QUEUE_COUNT; i++) {
        ferry_queues[i].reserved_16 = 0;
        ferry_queues[i].reserved_0 = 0;
    }
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_FREE && b.type == BUILD_FERRY && b.ferry_queue > 0 &&
            b.ferry_queue < FERRY_QUEUE_COUNT)
            ferry_queues[b.ferry_queue].reserved_0 = 1;
    }
    // Landings the player cleared claim their queues after the rest, as storage records do above.
    for (const bool cleared : {false, true}) {
        for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
            Building &b = g_buildings[id];
            if (b.state == BUILDING_STATE_FREE || b.type != BUILD_FERRY ||
                (b.state == BUILDING_STATE_CLEARED) != cleared)
                continue;
            int32_t index = b.ferry_queue;
            if (index > 0 && index < FERRY_QUEUE_COUNT && ferry_queues[index].reserved_16 == 0) {
                IntQueue &q = ferry_queues[index];
                q.reserved_16 = id;
                // A damaged queue is emptied in place, so the landing keeps its queue number and
                // loses only the entries.
                if (!int_queue_is_valid(&q)) {
                    log_write("ERR:ferry queue damaged, emptied, landing ", nullptr, id + 1);
                    ferry_queue_take(index, id);
                }
                continue;
            }
            // A cleared landing whose queue went to another takes no new one, which leaves the
            // free queues to landings that stay.
            if (cleared && index > 0 && index < FERRY_QUEUE_COUNT)
                continue;
            if (index >= FERRY_QUEUE_COUNT)
                log_write("ERR:building names a ferry queue out of range, building ", nullptr, id + 1);
            b.ferry_queue = static_cast<uint8_t>(ferry_queue_alloc(id));
        }
    }
}

// ---- figure aux records --------------------------------------------------------------------------

void figure_aux_pool_clear()
{
    std::memset(figure_ferry_records, 0, sizeof figure_ferry_records);
}

// Zeroing on taking keeps leftovers of the previous user from reaching the next one; the flag must
// be set after it.
int32_t figure_aux_record_alloc()
{
    for (int32_t i = 1; i < FIGURE_AUX_RECORD_COUNT; i++) {
        if (!figure_ferry_records[i].in_use) {
            std::memset(&figure_ferry_records[i], 0, sizeof figure_ferry_records[i]);
            figure_ferry_records[i].in_use = 1;
            return i;
        }
    }
    return 0;
}

int32_t figure_aux_int_get(int32_t record, int32_t index)
{
    if (record <= 0 || record >= FIGURE_AUX_RECORD_COUNT || index < 0 || index >= FIGURE_AUX_INTS)
        return 0;
    int32_t value;
    // Index counts in steps of 4 bytes, so int 10, the last, covers bytes 40 to 43. memcpy is used
    // because the record is declared as bytes, not as ints.
    std::memcpy(&value, reinterpret_cast<const uint8_t *>(&figure_ferry_records[record]) + 4 * index,
                sizeof value);
    return value;
}

void figure_aux_int_set(int32_t record, int32_t index, int32_t value)
{
    if (record <= 0 || record >= FIGURE_AUX_RECORD_COUNT || index < 0 || index >= FIGURE_AUX_INTS)
        return;
    // Writing int 0 replaces in_use together with the first three data bytes, so the value has to
    // carry the flag if the record is to stay taken.
    std::memcpy(reinterpret_cast<uint8_t *>(&figure_ferry_records[record]) + 4 * index, &value, sizeof value);
}
