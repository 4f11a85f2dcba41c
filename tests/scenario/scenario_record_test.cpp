// The scenario record survives a byte round trip of its chunk, reserved stretches included.
#include "scenario/save_chunk.h"
#include "scenario/scenario_record.h"
#include "tests/support/byte_round_trip.h"

#include <gtest/gtest.h>

TEST(ScenarioRecord, RoundTripsAsItsSaveChunk)
{
    const SaveChunkDescriptor &chunk = save_chunk_table[75];
    expect_byte_round_trip(scenario_record, size_t(chunk.record_size) * size_t(chunk.record_count));
}
