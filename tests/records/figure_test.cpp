// The figure array survives a byte round trip of its chunk, and figure_get answers bad ids with record 0.
#include "records/figure.h"
#include "scenario/save_chunk.h"
#include "tests/support/byte_round_trip.h"

#include <gtest/gtest.h>

TEST(FigureArray, RoundTripsAsItsSaveChunk)
{
    const SaveChunkDescriptor &chunk = save_chunk_table[21];
    expect_byte_round_trip(figure_array, size_t(chunk.record_size) * size_t(chunk.record_count));
}

TEST(FigureArray, GetterRangeChecks)
{
    for (int id : ids_out_of_range(MAX_FIGURES)) {
        SCOPED_TRACE(id);
        EXPECT_EQ(figure_get(id), &figure_array[0]);
    }
    EXPECT_EQ(figure_get(0), &figure_array[0]);
    EXPECT_EQ(figure_get(1), &figure_array[1]);
    EXPECT_EQ(figure_get(MAX_FIGURES - 1), &figure_array[MAX_FIGURES - 1]);
}
