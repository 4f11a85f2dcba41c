// The storage records survive a byte round trip of their chunk; bad indices get the unbound record 0.
#include "records/storage_record.h"
#include "scenario/save_chunk.h"
#include "tests/support/byte_round_trip.h"

#include <gtest/gtest.h>

TEST(StorageRecords, RoundTripAsTheirSaveChunk)
{
    const SaveChunkDescriptor &chunk = save_chunk_table[113];
    expect_byte_round_trip(storage_records, size_t(chunk.record_size) * size_t(chunk.record_count));
}

TEST(StorageRecords, GetterRangeChecks)
{
    for (int id : ids_out_of_range(MAX_STORAGE_RECORDS)) {
        SCOPED_TRACE(id);
        EXPECT_EQ(storage_record_get(id), &storage_records[0]);
    }
    EXPECT_EQ(storage_record_get(0), &storage_records[0]);
    EXPECT_EQ(storage_record_get(1), &storage_records[1]);
    EXPECT_EQ(storage_record_get(MAX_STORAGE_RECORDS - 1), &storage_records[MAX_STORAGE_RECORDS - 1]);
}
