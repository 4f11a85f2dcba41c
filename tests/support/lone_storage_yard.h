// A storage yard made of bare building records, for tests of the services that only read and write the
// city's storage (requests, gifts, trade): no map is involved.
#pragma once

#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/storage_record.h"
#include "sim/building_lifecycle.h"
#include "sim/building_pools.h"
#include "sim/storage_yard.h"

// A working storage yard that accepts r, its eight spaces chained after it: the city's storage holds
// `amount` of r and has room for the rest of the yard's capacity. No map is needed for the storage
// services, so the records stand alone.
inline int32_t lone_storage_yard(int32_t r, int32_t amount)
{
    const int32_t yard = building_create(CITY_PLAYER, BUILD_WAREHOUSE, 10, 10, 1, 0);
    Building &b = g_buildings[yard];
    b.state = BUILDING_STATE_IN_USE;
    b.employees = 10;
    b.storage_flag = 1;
    b.rome = 1;
    b.storage_record = static_cast<uint8_t>(storage_record_create(yard));
    StorageRecord &st = *storage_record_get(b.storage_record);
    st.mode[r] = STORAGE_ACCEPT;
    st.accept_limit[r] = st.get_limit[r] = STORAGE_YARD_CAPACITY;
    int32_t previous = yard;
    for (int32_t k = 1; k < 9; k++) {
        const int32_t space =
            building_create(CITY_PLAYER, BUILD_WAREHOUSE_SPACE, 10 + k % 3, 10 + k / 3, 1, 0);
        g_buildings[space].state = BUILDING_STATE_IN_USE;
        g_buildings[space].prev_part = static_cast<int16_t>(previous);
        g_buildings[previous].next_part = static_cast<int16_t>(space);
        previous = space;
    }
    if (amount > 0)
        storage_yard_add_resource(CITY_PLAYER, yard, r, amount);
    return yard;
}
