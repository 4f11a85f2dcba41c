// The formation array survives a byte round trip of its chunk, and formation_get answers bad ids with 0.
#include "records/formation.h"
#include "scenario/save_chunk.h"
#include "tests/support/byte_round_trip.h"

#include <gtest/gtest.h>

TEST(FormationArray, RoundTripsAsItsSaveChunk)
{
    const SaveChunkDescriptor &chunk = save_chunk_table[24];
    expect_byte_round_trip(formation_array, size_t(chunk.record_size) * size_t(chunk.record_count));
}

TEST(FormationArray, GetterRangeChecks)
{
    for (int id : ids_out_of_range(MAX_FORMATIONS)) {
        SCOPED_TRACE(id);
        EXPECT_EQ(formation_get(id), &formation_array[0]);
    }
    EXPECT_EQ(formation_get(0), &formation_array[0]);
    EXPECT_EQ(formation_get(1), &formation_array[1]);
    EXPECT_EQ(formation_get(MAX_FORMATIONS - 1), &formation_array[MAX_FORMATIONS - 1]);
}
