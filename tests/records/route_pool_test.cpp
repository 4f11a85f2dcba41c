// The two route pool arrays survive byte round trips of their chunks; bad slots get the unused slot 0.
#include "records/route_pool.h"
#include "scenario/save_chunk.h"
#include "tests/support/byte_round_trip.h"

#include <gtest/gtest.h>

// Checks the two global pool arrays through their save chunk sizes and through the steps getter.
// The round trips take their byte counts from entries 22 and 23 of the save chunk table, as record
// size times record count. The getter is then compared with the direction rows themselves.
TEST(RoutePool, RoundTripsAsItsSaveChunks)
{
    const SaveChunkDescriptor &owners = save_chunk_table[22];
    const SaveChunkDescriptor &directions = save_chunk_table[23];
    expect_byte_round_trip(route_pool_owners, size_t(owners.record_size) * size_t(owners.record_count));
    expect_byte_round_trip(route_pool_directions,
                           size_t(directions.record_size) * size_t(directions.record_count));
}

TEST(RoutePool, StepsGetterRangeChecks)
{
    for (int slot : ids_out_of_range(ROUTE_POOL_SLOTS)) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(route_pool_steps(slot), route_pool_directions[0]);
    }
    EXPECT_EQ(route_pool_steps(0), route_pool_directions[0]);
    EXPECT_EQ(route_pool_steps(7), route_pool_directions[7]);
    EXPECT_EQ(route_pool_steps(ROUTE_POOL_SLOTS - 1), route_pool_directions[ROUTE_POOL_SLOTS - 1]);
}
