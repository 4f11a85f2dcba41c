// The saved-game chunk table: every chunk has a size, and every chunk fits the one compression buffer.
#include "scenario/save_chunk.h"

#include <cstdint>
#include <gtest/gtest.h>

TEST(SaveChunkTable, EveryChunkFitsTheCompressionBuffer)
{
    // Compression packs a chunk in the shared scratch buffer of 1,200,000 bytes; a longer chunk could
    // neither be written nor read.
    constexpr int64_t scratch_bytes = 1200000;
    for (int row = 0; row < SAVE_CHUNK_COUNT; row++) {
        SCOPED_TRACE(row);
        const SaveChunkDescriptor &chunk = save_chunk_table[row];
        EXPECT_GT(chunk.record_size, 0);
        EXPECT_GT(chunk.record_count, 0);
        EXPECT_LE(int64_t(chunk.record_size) * chunk.record_count, scratch_bytes);
        EXPECT_EQ(chunk.data_address, 0u);
        EXPECT_EQ(chunk.converter_list, 0u);
    }
}
