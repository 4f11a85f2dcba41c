// The saved-game chunk table: every chunk has a size, and every chunk fits the one compression buffer.
#include "core/scratch_buffer.h"
#include "scenario/chunk_compression.h"
#include "scenario/save_chunk.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// Every row of the table: stored packed or raw, its record size and its record count.
TEST(SaveChunkTable, EveryRowHasItsPackingRecordSizeAndCount)
{
    struct Row {
        int32_t compressed, size, count;
    };
    // clang-format off
    const Row rows[SAVE_CHUNK_COUNT] = {
        {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 4, 1}, {0, 4, 1}, {0, 20, 300}, {1, 4, 51984},
        {1, 1, 51984}, {1, 2, 51984}, {1, 4, 51984}, {1, 1, 51984}, {1, 2, 51984}, {1, 1, 51984}, {1, 1, 51984},
        {0, 1, 51984}, {1, 1, 51984}, {1, 1, 51984}, {1, 2, 51984}, {1, 1, 51984}, {1, 1, 51984}, {1, 388, 2000},
        {1, 2, 1000}, {1, 1, 500000}, {1, 144, 50}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {1, 18904, 2}, {0, 2, 2},
        {0, 32, 2}, {0, 4, 1}, {1, 264, 4000}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1},
        {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1},
        {0, 4, 1}, {0, 4, 1}, {1, 106, 61}, {0, 4, 36}, {0, 4, 36}, {0, 8, 36}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1},
        {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1},
        {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1},
        {0, 1592, 1}, {0, 4, 1}, {1, 48, 1000}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 1, 10}, {0, 4, 20},
        {0, 4, 20}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {1, 32, 101}, {0, 4, 1},
        {0, 128, 70}, {0, 4, 1}, {0, 88, 100}, {0, 4, 1}, {1, 2, 500}, {1, 2, 500}, {1, 2, 4000}, {0, 4, 1},
        {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1},
        {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 196, 200}, {1, 144, 20}, {1, 144, 20}, {0, 4, 1},
        {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1},
        {0, 2, 1}, {0, 4, 1}, {0, 4, 1}, {0, 65, 1}, {0, 8, 4}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 99},
        {0, 1, 51984}, {0, 18628, 1}, {0, 224, 50}, {0, 44, 50}, {0, 4, 4}, {0, 820, 10}, {1, 32, 40},
        {1, 76, 200}, {1, 324, 50}, {0, 1, 51984}, {0, 20, 1}, {0, 24, 22}, {1, 36, 1}, {1, 4, 51984}, {0, 24, 13},
        {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1},
        {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 4, 1}, {0, 1, 23}, {0, 1, 15},
        {1, 1, 51984}, {0, 1, 1}, {1, 1, 51984}, {0, 24, 10}, {0, 24, 18}, {0, 4, 1}, {0, 4, 1},
    };
    // clang-format on
    static_assert(SAVE_CHUNK_COUNT == 175);
    for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++) {
        SCOPED_TRACE(row);
        EXPECT_EQ(save_chunk_table[row].compressed != 0, rows[row].compressed != 0);
        EXPECT_EQ(save_chunk_table[row].record_size, rows[row].size);
        EXPECT_EQ(save_chunk_table[row].record_count, rows[row].count);
    }
}

namespace
{

// A three-row table: a record chunk of 4 records of 8 bytes, raw or packed.
constexpr int32_t TABLE_SIZE = 8;
constexpr int32_t TABLE_COUNT = 4;

// Stored record i byte b: a value that tells every record and byte apart.
uint8_t stored_byte(int32_t record, int32_t byte)
{
    return static_cast<uint8_t>(1 + record * 16 + byte);
}

struct StoredRow {
    const char *name;
    int32_t size;  // the writer's record size
    int32_t count; // the writer's record count
};

// The chunk as a writer with that row stored it (raw or packed), followed by a guard byte.
std::vector<uint8_t> stored_chunk(const StoredRow &row, bool packed)
{
    std::vector<uint8_t> records(static_cast<size_t>(row.size) * static_cast<size_t>(row.count));
    for (int32_t i = 0; i < row.count; i++)
        for (int32_t b = 0; b < row.size; b++)
            records[static_cast<size_t>(i * row.size + b)] = stored_byte(i, b);
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    if (packed)
        chunk_write_compressed(out, records.data(), static_cast<int32_t>(records.size()));
    else if (!records.empty()) // an empty vector's data() may be null, which fwrite must not get
        std::fwrite(records.data(), 1, records.size(), out);
    std::fputc(0xEE, out);
    std::fclose(out);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

} // namespace

// A stored row of another size or count than the table's: records move to the table's layout, a longer
// record is cut, a shorter one zero-extended, records beyond the table's count are dropped and records the
// file lacks are zero. The reader stops exactly at the chunk's end.
TEST(SaveChunkRead, StoredRowsOfOtherSizesAndCountsMoveIntoTheTablesLayout)
{
    const bool own_scratch = scratch_buffer == nullptr;
    ASSERT_TRUE(!own_scratch || scratch_buffer_allocate(0, 0));
    const StoredRow rows[] = {
        {"the same", 8, 4},          {"more records", 8, 7},    {"fewer records", 8, 2},
        {"longer records", 12, 4},   {"shorter records", 5, 4}, {"longer and more", 12, 9},
        {"shorter and fewer", 3, 1}, {"no records", 8, 0},      {"longer, fewer, past the array", 40, 3},
    };
    for (bool packed : {false, true}) {
        const SaveChunkDescriptor table[1] = {{packed ? 1 : 0, 0, TABLE_SIZE, TABLE_COUNT, 0}};
        for (const StoredRow &row : rows) {
            SCOPED_TRACE(std::string(row.name) + (packed ? ", packed" : ", raw"));
            ChunkFileState state;
            state.stored_count = 1;
            state.stored_table[0] = SaveChunkDescriptor{packed ? 1 : 0, 0, row.size, row.count, 0};
            std::vector<uint8_t> bytes = stored_chunk(row, packed);
            FILE *f = fmemopen(bytes.data(), bytes.size(), "rb");
            uint8_t destination[TABLE_SIZE * TABLE_COUNT];
            std::memset(destination, 0xAB, sizeof destination);
            ASSERT_TRUE(save_chunk_read(f, table, 0, nullptr, state, destination));
            EXPECT_EQ(std::fgetc(f), 0xEE) << "the reader took the stored chunk's bytes, no more";
            std::fclose(f);
            for (int32_t i = 0; i < TABLE_COUNT; i++)
                for (int32_t b = 0; b < TABLE_SIZE; b++) {
                    const uint8_t expected = i < row.count && b < row.size ? stored_byte(i, b) : 0;
                    ASSERT_EQ(destination[i * TABLE_SIZE + b], expected) << "record " << i << " byte " << b;
                }
        }
    }
    if (own_scratch)
        scratch_buffer_free();
}

// Sizes and counts come from the file: a chunk whose record size times count would overflow, is negative
// or is longer than a chunk may be is refused before any buffer is sized from it.
TEST(SaveChunkRead, StoredSizesAndCountsAreCheckedBeforeAnythingIsSizedFromThem)
{
    const SaveChunkDescriptor table[1] = {{0, 0, TABLE_SIZE, TABLE_COUNT, 0}};
    const StoredRow rows[] = {
        {"a product past 32 bits", 0x10000, 0x10000},
        {"a negative size", -8, 4},
        {"a negative count", 8, -4},
        {"one byte past a chunk", 1, CHUNK_MAX_LENGTH + 1},
        {"the largest count", 1, 0x7fffffff},
    };
    for (const StoredRow &row : rows) {
        SCOPED_TRACE(row.name);
        ChunkFileState state;
        state.stored_count = 1;
        state.stored_table[0] = SaveChunkDescriptor{0, 0, row.size, row.count, 0};
        std::vector<uint8_t> bytes(64, 0x11);
        FILE *f = fmemopen(bytes.data(), bytes.size(), "rb");
        uint8_t destination[TABLE_SIZE * TABLE_COUNT] = {};
        EXPECT_FALSE(save_chunk_read(f, table, 0, nullptr, state, destination));
        std::fclose(f);
    }
}
