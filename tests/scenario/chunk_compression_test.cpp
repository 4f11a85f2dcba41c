// Compressed chunks: round trips of the save table's chunk lengths and of the live record arrays, the
// stored form for data implode cannot shrink, the zero word, and a table of truncated, oversized and
// corrupt inputs that must fail with a log line and never read or write outside a buffer.
#include "core/scratch_buffer.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/flood_state.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/storage_record.h"
#include "records/trade_route.h"
#include "scenario/chunk_compression.h"
#include "scenario/save_chunk.h"
#include "sim/city_message.h"
#include "tests/support/byte_round_trip.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

// Repetitive bytes like those of a sparse record array: mostly zero, with a few set fields per record.
std::vector<uint8_t> record_like_bytes(size_t n, size_t record_size, unsigned seed)
{
    std::vector<uint8_t> bytes(n, 0);
    // The noise is shorter than the number of set fields, so k wraps round it. The extra 16 keeps
    // it non-empty for small n, where n / 7 is 0 and the modulo would divide by zero.
    std::vector<uint8_t> noise = pattern_bytes(n / 7 + 16, seed);
    // f restarts at every record while k runs on, so each record has the same offsets set, mostly
    // to different values: with 20-byte records, offsets 0, 9 and 18. The mask keeps values below
    // 32.
    for (size_t i = 0, k = 0; i < n; i += record_size) {
        for (size_t f = 0; f < record_size && i + f < n; f += 9)
            bytes[i + f] = noise[k++ % noise.size()] & 0x1F;
    }
    return bytes;
}

// Gives each test a private scratch buffer and an anonymous file. The helpers share file_ and its
// position: chunk writes leave it at the end, where file_bytes() needs it, and reads start
// wherever it stands, so a test rewinds between writing and reading.
class ChunkCompression : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The scratch buffer is global to the program; the old pointer and size are kept so
        // TearDown can put them back for later tests.
        saved_scratch_ = scratch_buffer;
        saved_size_ = scratch_buffer_size;
        // Filled with a non-zero byte, so code that counted on a cleared scratch buffer would show
        // up. The vector must not be resized afterwards, since the global points into it.
        scratch_.assign(SCRATCH_BUFFER_MIN_SIZE, 0xCD);
        scratch_buffer = scratch_.data();
        scratch_buffer_size = static_cast<int32_t>(scratch_.size());
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
    }

    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when file_ may still be null.
        if (file_)
            std::fclose(file_);
        // The global must stop pointing at scratch_ here, because the vector is freed with the
        // fixture right after.
        scratch_buffer = saved_scratch_;
        scratch_buffer_size = saved_size_;
        TempFolderTest::TearDown();
    }

    // Replaces the file's content with the bytes and rewinds it.
    void set_file(const std::vector<uint8_t> &bytes)
    {
        // Opening a new temporary file drops whatever the old one held, so a shorter content never
        // leaves stale bytes behind it. file_ must be open on entry.
        std::fclose(file_);
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
        if (!bytes.empty()) {
            ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file_), bytes.size());
        }
        // C requires a reposition between writing and reading the same stream; this also puts the
        // next read at the first byte.
        std::rewind(file_);
    }

    // Takes the current position as the file's size, so it must be called with the stream at its
    // end, as after a write or a full read. It leaves the stream rewound, ready for a read of the
    // same chunk.
    std::vector<uint8_t> file_bytes()
    {
        std::fflush(file_);
        long end = std::ftell(file_);
        std::rewind(file_);
        std::vector<uint8_t> bytes(static_cast<size_t>(end));
        if (end > 0) {
            EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file_), bytes.size());
        }
        std::rewind(file_);
        return bytes;
    }

    // Decodes the chunk's leading word as little-endian whatever the host's byte order: 00 00 00
    // 80 gives 0x80000000. The caller makes sure there are at least four bytes.
    static uint32_t word_of(const std::vector<uint8_t> &bytes)
    {
        return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
               uint32_t(bytes[3]) << 24;
    }

    // Writes the chunk to a fresh file and reads it back into a buffer with guard bytes on both sides.
    void expect_round_trip(const std::vector<uint8_t> &data)
    {
        // Starting from an empty file lets the end-of-file check below prove that the reader took
        // everything the writer put out.
        set_file({});
        ASSERT_EQ(chunk_write_compressed(file_, data.data(), static_cast<int32_t>(data.size())), 1);
        std::rewind(file_);
        std::vector<uint8_t> back = read_guarded(static_cast<int32_t>(data.size()), 1);
        ASSERT_EQ(back.size(), data.size());
        EXPECT_TRUE(back == data);
        EXPECT_EQ(std::fgetc(file_), EOF) << "the reader consumes exactly the chunk";
    }

    // Reads one chunk into the middle of a buffer whose guard bytes must survive; returns the chunk bytes.
    std::vector<uint8_t> read_guarded(int32_t length, int expected_result)
    {
        constexpr size_t guard = 64;
        // The whole buffer, destination included, starts as 0xA5, so bytes the reader failed to
        // write come back as 0xA5 and cannot pass for a cleared or correct chunk.
        std::vector<uint8_t> buffer(static_cast<size_t>(length) + 2 * guard, 0xA5);
        // An EXPECT rather than an ASSERT, so the guards are still checked when the result is
        // wrong. It also has to be: ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(chunk_read_compressed(file_, buffer.data() + guard, length), expected_result);
        for (size_t i = 0; i < guard; i++) {
            EXPECT_EQ(buffer[i], 0xA5) << "byte before the destination written";
            EXPECT_EQ(buffer[guard + static_cast<size_t>(length) + i], 0xA5) << "byte after it written";
        }
        return std::vector<uint8_t>(buffer.begin() + guard, buffer.begin() + guard + length);
    }

    // The log gathers lines over a whole test, so a match may come from any earlier call unless
    // the test removes the file first.
    std::string log_text() const
    {
        return read("status.txt");
    }

    FILE *file_ = nullptr;
    // Owns the memory that the global scratch_buffer points to while a test runs.
    std::vector<uint8_t> scratch_;
    uint8_t *saved_scratch_ = nullptr;
    int32_t saved_size_ = 0;
};

TEST_F(ChunkCompression, EveryChunkLengthOfTheSaveTableRoundTrips)
{
    // A set, because several chunks may share a length and each length needs only one run. The
    // product is widened to 64 bits before multiplying, so it cannot overflow in 32.
    std::set<int64_t> lengths;
    for (const SaveChunkDescriptor &chunk : save_chunk_table)
        lengths.insert(int64_t(chunk.record_size) * chunk.record_count);
    for (int64_t length : lengths) {
        SCOPED_TRACE(length);
        expect_round_trip(record_like_bytes(static_cast<size_t>(length), 20, static_cast<unsigned>(length)));
    }
}

TEST_F(ChunkCompression, LiveRecordArraysRoundTrip)
{
    struct Array {
        const char *name;
        void *data;
        size_t bytes;
    };
    const Array arrays[] = {
        {"Building", g_buildings, sizeof g_buildings},
        {"Figure", figure_array, sizeof figure_array},
        {"Formation", formation_array, sizeof formation_array},
        {"CityRecord", g_city_records, sizeof g_city_records},
        {"ScenarioRecord", &scenario_record, sizeof scenario_record},
        {"CityMessage", city_message_array, sizeof city_message_array},
        {"StorageRecord", storage_records, sizeof storage_records},
        {"TradeRoute", trade_routes, sizeof trade_routes},
        {"FloodState", &flood_state, sizeof flood_state},
        {"image grid", image_grid, sizeof image_grid},
        {"terrain grid", terrain_grid, sizeof terrain_grid},
    };
    for (const Array &a : arrays) {
        SCOPED_TRACE(a.name);
        // Checked before the casts to int32_t below, and it ends the test before the array is
        // touched.
        ASSERT_LE(a.bytes, size_t(CHUNK_MAX_LENGTH));
        auto *raw = static_cast<uint8_t *>(a.data);
        // These are the program's own global arrays, so their content is saved here and copied
        // back at the end of each pass. In between they hold patterned bytes, not valid records,
        // and only the chunk functions may use them.
        std::vector<uint8_t> original(raw, raw + a.bytes);
        std::vector<uint8_t> filled = record_like_bytes(a.bytes, 44, 7);
        std::memcpy(raw, filled.data(), a.bytes);

        set_file({});
        ASSERT_EQ(chunk_write_compressed(file_, raw, static_cast<int32_t>(a.bytes)), 1);
        // Wipes the source, since reading goes back into the same memory: without this, a reader
        // that wrote nothing would still compare equal.
        std::memset(raw, 0xEE, a.bytes);
        std::rewind(file_);
        ASSERT_EQ(chunk_read_compressed(file_, raw, static_cast<int32_t>(a.bytes)), 1);
        EXPECT_EQ(std::memcmp(raw, filled.data(), a.bytes), 0);

        std::memcpy(raw, original.data(), a.bytes);
    }
}

TEST_F(ChunkCompression, CompressibleChunkIsStoredPacked)
{
    std::vector<uint8_t> data(51984, 0);
    set_file({});
    ASSERT_EQ(chunk_write_compressed(file_, data.data(), static_cast<int32_t>(data.size())), 1);
    std::vector<uint8_t> bytes = file_bytes();
    ASSERT_GE(bytes.size(), 5u);
    uint32_t word = word_of(bytes);
    // For a packed chunk the word is the packed length and does not count its own four bytes.
    EXPECT_EQ(word, bytes.size() - 4);
    EXPECT_LT(word, data.size() / 10);
    EXPECT_EQ(bytes[4], 0) << "binary compression type";
    // The second byte of an implode stream gives the dictionary size as 64 shifted left by it: 64
    // << 6 is 4096.
    EXPECT_EQ(bytes[5], 6) << "4096-byte dictionary";
}

// Noise does not shrink: implode runs out of room and the chunk goes out as its own bytes.
TEST_F(ChunkCompression, IncompressibleChunkIsStoredRawAndReadBack)
{
    // The lengths run from a single byte to more than one 4096-byte block. Each stored chunk costs
    // exactly the four bytes of its word on top of the data.
    for (size_t length : {size_t(1), size_t(4), size_t(300), size_t(5000)}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> data = pattern_bytes(length, 99);
        set_file({});
        ASSERT_EQ(chunk_write_compressed(file_, data.data(), static_cast<int32_t>(length)), 1);
        std::vector<uint8_t> bytes = file_bytes();
        ASSERT_EQ(bytes.size(), 4 + length);
        EXPECT_EQ(word_of(bytes), CHUNK_WORD_STORED);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), bytes.begin() + 4));
        // Reads the same file again; file_bytes() has left it rewound.
        EXPECT_TRUE(read_guarded(static_cast<int32_t>(length), 1) == data);
    }
    // Checked once after the loop: the log holds the lines of all four lengths, and it does not
    // matter which of them produced each message.
    EXPECT_NE(log_text().find("ERR:COMP Error occurred while compressing."), std::string::npos);
    EXPECT_NE(log_text().find("ERR:COMP1 Corrupt."), std::string::npos)
        << "the packed bytes outgrew the chunk";
}

TEST_F(ChunkCompression, EmptyChunkIsStoredAsAWordAlone)
{
    set_file({});
    // A null pointer is accepted in both directions as long as the length is 0.
    ASSERT_EQ(chunk_write_compressed(file_, nullptr, 0), 1);
    std::vector<uint8_t> bytes = file_bytes();
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(word_of(bytes), CHUNK_WORD_STORED);
    EXPECT_EQ(chunk_read_compressed(file_, nullptr, 0), 1);
}

TEST_F(ChunkCompression, WithoutScratchBufferChunksAreStoredRaw)
{
    scratch_buffer = nullptr;
    scratch_buffer_size = 0;
    // A thousand equal bytes would pack well, so a stored word here comes from the missing scratch
    // buffer and not from the data.
    std::vector<uint8_t> data(1000, 3);
    expect_round_trip(data);
    // The round trip has read to the end of the file, so file_bytes() sees the whole chunk.
    EXPECT_EQ(word_of(file_bytes()), CHUNK_WORD_STORED);
}

TEST_F(ChunkCompression, ZeroWordReadsAsAllZeroChunk)
{
    // The trailing 0x77 is a marker: the four zero bytes alone must yield the full 1592 bytes of
    // output, and the marker must still be the next byte in the file.
    set_file({0, 0, 0, 0, 0x77});
    std::vector<uint8_t> back = read_guarded(1592, 1);
    EXPECT_TRUE(back == std::vector<uint8_t>(1592, 0));
    EXPECT_EQ(std::fgetc(file_), 0x77) << "nothing follows the zero word";
}

TEST_F(ChunkCompression, LengthsOutsideTheLimitAreRefusedBothWays)
{
    // One byte longer than the limit, so even the refused length describes memory that really
    // exists.
    std::vector<uint8_t> big(size_t(CHUNK_MAX_LENGTH) + 1, 0);
    set_file({});
    EXPECT_EQ(chunk_write_compressed(file_, big.data(), CHUNK_MAX_LENGTH + 1), 0);
    EXPECT_EQ(chunk_write_compressed(file_, big.data(), -1), 0);
    EXPECT_TRUE(file_bytes().empty()) << "nothing written";

    // A valid chunk follows; the refused reads must leave it and the destination alone.
    set_file({0x00, 0x00, 0x00, 0x80, 1, 2});
    // The rest of the buffer is zero, so clearing it would go unnoticed; this byte makes such a
    // write visible.
    big[0] = 0x5A;
    EXPECT_EQ(chunk_read_compressed(file_, big.data(), CHUNK_MAX_LENGTH + 1), 0);
    EXPECT_EQ(chunk_read_compressed(file_, big.data(), -5), 0);
    EXPECT_EQ(big[0], 0x5A);
    // The length is refused before the word is read, which leaves the chunk whole for the valid
    // read that follows.
    EXPECT_EQ(std::ftell(file_), 0);
    EXPECT_TRUE(read_guarded(2, 1) == std::vector<uint8_t>({1, 2}));
    EXPECT_NE(log_text().find("ERR:COMP Chunk length 1200001 refused"), std::string::npos);
    EXPECT_NE(log_text().find("ERR:COMP Chunk length -5 refused"), std::string::npos);
}

TEST_F(ChunkCompression, LargestChunkOfTheTableFits)
{
    // 4000 buildings of 264 bytes: the longest chunk, packed and unpacked through the one buffer.
    expect_round_trip(record_like_bytes(264 * 4000, 264, 5));
    // The limit itself still passes, stored raw when the bytes do not shrink.
    expect_round_trip(pattern_bytes(size_t(CHUNK_MAX_LENGTH), 11));
}

// Builds a chunk from a little-endian word and any tail. The two need not agree, which is how the
// cases below claim lengths that their bytes do not have: 0x80000010 becomes 10 00 00 80 in front
// of the tail.
std::vector<uint8_t> with_word(uint32_t word, const std::vector<uint8_t> &tail)
{
    std::vector<uint8_t> bytes(4 + tail.size());
    for (int i = 0; i < 4; i++)
        bytes[size_t(i)] = uint8_t(word >> (8 * i));
    std::copy(tail.begin(), tail.end(), bytes.begin() + 4);
    return bytes;
}

// Every input here is refused: the reader returns 0, logs one line naming the fault, clears the
// destination and touches nothing beyond it.
TEST_F(ChunkCompression, CorruptInputsFailCleanly)
{
    constexpr int32_t length = 4096;
    std::vector<uint8_t> data = record_like_bytes(length, 16, 3);
    set_file({});
    ASSERT_EQ(chunk_write_compressed(file_, data.data(), length), 1);
    std::vector<uint8_t> good = file_bytes();
    // Drops the word, leaving the bare implode stream for the cases that put another word in front
    // of it or damage its header.
    std::vector<uint8_t> packed(good.begin() + 4, good.end());
    ASSERT_LT(packed.size(), size_t(length)) << "the fixture must be a packed chunk";
    const uint32_t n = static_cast<uint32_t>(packed.size());

    // Valid chunks of 8192 and 2048 bytes. Read back as 4096, one stream yields too much and the
    // other too little, though neither is damaged.
    std::vector<uint8_t> bigger = record_like_bytes(length * 2, 16, 3);
    set_file({});
    ASSERT_EQ(chunk_write_compressed(file_, bigger.data(), length * 2), 1);
    std::vector<uint8_t> bigger_chunk = file_bytes();

    std::vector<uint8_t> smaller = record_like_bytes(length / 2, 16, 3);
    set_file({});
    ASSERT_EQ(chunk_write_compressed(file_, smaller.data(), length / 2), 1);
    std::vector<uint8_t> smaller_chunk = file_bytes();

    std::vector<uint8_t> bad_header = packed;
    bad_header[0] = 7; // neither binary nor ascii
    std::vector<uint8_t> bad_dictionary = packed;
    // The dictionary byte of an implode stream may be 4, 5 or 6.
    bad_dictionary[1] = 9;

    struct Case {
        const char *name;
        std::vector<uint8_t> file;
        const char *log;
        // Last in the struct with a default, so a row names a length only when it differs from
        // 4096.
        int32_t read_length = length;
    };
    // Each log text is searched for as a part of the log, so rows may leave out the changing tail
    // of a message. As examples, 0xFFFFFFFB is -5 as a signed word, and the row with length - 1000
    // offers 3096 bytes to a first block of 4096.
    const Case cases[] = {
        {"empty file", {}, "ERR:COMP Chunk word cut short: 0 of 4"},
        {"word cut to three bytes", {good[0], good[1], good[2]}, "ERR:COMP Chunk word cut short: 3 of 4"},
        {"stored chunk cut short", with_word(CHUNK_WORD_STORED, std::vector<uint8_t>(100, 1)),
         "ERR:COMP Stored chunk cut short: 100 of 4096"},
        {"packed bytes cut short", std::vector<uint8_t>(good.begin(), good.end() - 10),
         "ERR:COMP Packed chunk cut short"},
        {"negative packed length", with_word(0xFFFFFFFBu, packed), "ERR:COMP Packed length -5 refused"},
        {"top bit with a length", with_word(0x80000010u, packed), "ERR:COMP Packed length"},
        {"packed length beyond the buffer", with_word(uint32_t(CHUNK_MAX_LENGTH) + 1, packed),
         "does not fit the buffer"},
        {"packed length beyond the file", with_word(n + 1000, packed), "ERR:COMP Packed chunk cut short"},
        // The library hands out 4096 bytes at a time: past a full destination, or larger than the
        // space left in a shorter one.
        {"stream expands past the full chunk", bigger_chunk, "ERR:COMP2 Out of buffer space."},
        {"stream expands past the space left", good, "ERR:COMP1 Corrupt.", length - 1000},
        {"stream ends short of the chunk", smaller_chunk,
         "ERR:COMP Error uncompressing. The chunk ends after"},
        {"unknown compression type", with_word(n, bad_header), "ERR:COMP Error uncompressing."},
        {"unknown dictionary size", with_word(n, bad_dictionary), "ERR:COMP Error uncompressing."},
        {"stream cut in half, length adjusted",
         with_word(n / 2, std::vector<uint8_t>(packed.begin(), packed.begin() + n / 2)),
         "ERR:COMP Error uncompressing."},
        {"one-byte stream", with_word(1, {0}), "ERR:COMP Error uncompressing."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the log and resetting log_started makes each case start a new one, so a message
        // from an earlier case cannot satisfy this one.
        std::remove("status.txt");
        log_started = 0;
        set_file(c.file);
        std::vector<uint8_t> back = read_guarded(c.read_length, 0);
        EXPECT_TRUE(back == std::vector<uint8_t>(size_t(c.read_length), 0)) << "destination cleared";
        EXPECT_NE(log_text().find(c.log), std::string::npos) << log_text();
    }
}

// Flipped bytes anywhere in a packed stream may decode to other bytes, but never outside the buffers;
// whatever the outcome, success means exactly the chunk's length came out.
TEST_F(ChunkCompression, FlippedBytesNeverEscapeTheBuffers)
{
    constexpr int32_t length = 3000;
    std::vector<uint8_t> data = record_like_bytes(length, 12, 8);
    set_file({});
    ASSERT_EQ(chunk_write_compressed(file_, data.data(), length), 1);
    std::vector<uint8_t> good = file_bytes();
    ASSERT_NE(word_of(good), CHUNK_WORD_STORED);
    // Starts after the word, so the length stays right and only the stream itself, header
    // included, is damaged.
    for (size_t at = 4; at < good.size(); at++) {
        // The masks flip the lowest bit, the highest bit and all eight bits of the byte.
        for (uint8_t mask : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
            SCOPED_TRACE(testing::Message() << "byte " << at << " mask " << int(mask));
            std::vector<uint8_t> bad = good;
            bad[at] ^= mask;
            set_file(bad);
            constexpr size_t guard = 32;
            std::vector<uint8_t> buffer(length + 2 * guard, 0xA5);
            // The result is not checked, because a flipped stream may be refused or may still
            // decode; only the guard bytes matter here.
            chunk_read_compressed(file_, buffer.data() + guard, length);
            for (size_t i = 0; i < guard; i++) {
                ASSERT_EQ(buffer[i], 0xA5);
                ASSERT_EQ(buffer[guard + length + i], 0xA5);
            }
        }
    }
}

TEST(ChunkCrc, MatchesTheKnownCheckValue)
{
    const char text[] = "123456789";
    // The length of 9 leaves out the string's terminating zero. The expected value is the standard
    // CRC-32 check value for these nine digits.
    EXPECT_EQ(chunk_crc32(reinterpret_cast<const uint8_t *>(text), 9), 0xCBF43926u);
    EXPECT_EQ(chunk_crc32(nullptr, 0), 0u);
}

TEST(ChunkImplodeExplode, CrcOfInputAndOutputAgree)
{
    std::vector<uint8_t> data = record_like_bytes(2000, 10, 4);
    std::vector<uint8_t> packed(2000), out(2000);
    // The two start out different, so they can only agree if the calls really set them.
    uint32_t crc_in = 0, crc_out = 1;
    int32_t n = 0;
    // The last argument is the input length, and the packed buffer has the same size, so success
    // also means the stream fitted in 2000 bytes.
    ASSERT_TRUE(chunk_implode(&crc_in, &n, data.data(), packed.data(), 2000));
    ASSERT_GT(n, 0);
    ASSERT_TRUE(chunk_explode(&crc_out, packed.data(), n, out.data(), 2000));
    EXPECT_EQ(crc_in, crc_out);
    EXPECT_EQ(crc_in, chunk_crc32(data.data(), 2000));
    EXPECT_TRUE(out == data);
}

} // namespace
