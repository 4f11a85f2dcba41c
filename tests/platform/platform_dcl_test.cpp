// PKWARE DCL implode and explode: round trips, and refusals that never write past the buffer.
#include "platform/platform.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Each stretch of 97 bytes starts with 40 random ones, followed by 57 that hold i / 5, so packing
// meets both bytes without a pattern and short runs of one value. Position 50 gives 10, as do 51
// to 54, and position 97 is random again.
std::vector<uint8_t> binary_data(size_t size)
{
    std::vector<uint8_t> data(size);
    // Seeding on every call starts the random part from the same state, whichever tests ran
    // before.
    plat_srand(7);
    for (size_t i = 0; i < size; i++)
        data[i] = static_cast<uint8_t>(i % 97 < 40 ? plat_rand() : i / 5);
    return data;
}

// Repeats a sentence of 66 characters, its closing space included. That period is far shorter than
// the smallest dictionary, 1024 bytes, so the previous copy is in reach at every dictionary size.
std::vector<uint8_t> text_data(size_t size)
{
    const char *words = "The river rises in the month of the flood and the granaries fill. ";
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; i++)
        data[i] = static_cast<uint8_t>(words[i % std::strlen(words)]);
    return data;
}

std::vector<uint8_t> implode_all(const std::vector<uint8_t> &in, int32_t mode, int32_t dictionary)
{
    // Twice the input leaves room for data that does not shrink, and the extra 64 bytes give an
    // empty input somewhere to put its packed form.
    std::vector<uint8_t> out(in.size() * 2 + 64);
    int32_t n = plat_dcl_implode(in.data(), static_cast<int32_t>(in.size()), out.data(),
                                 static_cast<int32_t>(out.size()), mode, dictionary);
    EXPECT_GE(n, 0);
    // A failed implode has already been reported by the EXPECT above, which does not stop the
    // test. The caller then gets an empty vector instead of a negative size turned into a huge
    // one.
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

// Explodes into a buffer of exactly capacity bytes followed by guard bytes that must stay untouched.
int32_t explode_guarded(const std::vector<uint8_t> &packed, size_t capacity, std::vector<uint8_t> *out)
{
    constexpr size_t GUARD = 64;
    // The guard also keeps the buffer non-empty at capacity 0, so explode gets a real pointer and
    // its answer concerns the missing space.
    std::vector<uint8_t> buffer(capacity + GUARD, 0xA5);
    int32_t n = plat_dcl_explode(packed.data(), static_cast<int32_t>(packed.size()), buffer.data(),
                                 static_cast<int32_t>(capacity));
    // EXPECT is needed here, since googletest's ASSERT macros only work in functions that return
    // void.
    for (size_t i = capacity; i < buffer.size(); i++)
        EXPECT_EQ(buffer[i], 0xA5) << "written past the capacity at " << i;
    // Cuts off the guard but keeps the full capacity, whatever n says. Bytes that explode did not
    // write stay 0xA5 and show up when the caller compares contents.
    buffer.resize(capacity);
    *out = buffer;
    return n;
}

TEST(PlatformDcl, RoundTripsInBothModesAndEveryDictionarySize)
{
    struct Case {
        size_t size;
        int32_t mode;
        int32_t dictionary;
        bool text;
    };
    // clang-format off
    const Case cases[] = {
        {0, PLAT_DCL_BINARY, 4096, false}, {1, PLAT_DCL_BINARY, 4096, false}, {2, PLAT_DCL_ASCII, 1024, true},
        {3, PLAT_DCL_BINARY, 2048, false}, {1000, PLAT_DCL_ASCII, 2048, true},
        {300000, PLAT_DCL_BINARY, 4096, false}, {300000, PLAT_DCL_ASCII, 4096, true},
        {70001, PLAT_DCL_BINARY, 1024, true}, {0, PLAT_DCL_ASCII, 1024, true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size << " bytes, mode " << c.mode << ", dictionary " << c.dictionary);
        std::vector<uint8_t> in = c.text ? text_data(c.size) : binary_data(c.size);
        std::vector<uint8_t> packed = implode_all(in, c.mode, c.dictionary);
        // Even the empty inputs must give a packed stream, and this also stops the case if
        // implode_all failed.
        ASSERT_FALSE(packed.empty());
        // The few-byte cases are left out because there is nothing in them to repeat. For the
        // 1000-byte text the packed form must stay below 250 bytes.
        if (c.size >= 1000 && c.text) {
            EXPECT_LT(packed.size(), in.size() / 4) << "repeated text packs well";
        }
        std::vector<uint8_t> out;
        // The capacity is exactly the original size, so a result that fills the buffer to its last
        // byte must count as success and not as a full buffer.
        ASSERT_EQ(explode_guarded(packed, c.size, &out), static_cast<int32_t>(c.size));
        EXPECT_EQ(out, in);
    }
}

TEST(PlatformDcl, TruncatedAndCorruptStreamsAreRefused)
{
    std::vector<uint8_t> in = text_data(20000);
    std::vector<uint8_t> packed = implode_all(in, PLAT_DCL_ASCII, 4096);
    // Makes sure that the fixed lengths below, up to 10 bytes, really are cuts, and that half the
    // stream is a different case from them.
    ASSERT_GT(packed.size(), 100u);
    std::vector<uint8_t> out;
    for (size_t keep :
         {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{10}, packed.size() / 2, packed.size() - 1}) {
        SCOPED_TRACE(testing::Message() << "kept " << keep << " of " << packed.size());
        std::vector<uint8_t> cut(packed.begin(), packed.begin() + static_cast<long>(keep));
        // The buffer has room for the whole text, so the refusal must come from the missing input
        // and not from the output space.
        EXPECT_EQ(explode_guarded(cut, in.size(), &out), -1);
    }
    struct Corruption {
        size_t offset;
        uint8_t value;
        const char *what;
    };
    // clang-format off
    const Corruption corruptions[] = {
        {0, 2, "mode neither binary nor ascii"},
        {1, 3, "dictionary of 512 bytes"},
        {1, 7, "dictionary of 8192 bytes"},
    };
    // clang-format on
    for (const Corruption &c : corruptions) {
        SCOPED_TRACE(c.what);
        // Each corruption starts from the intact stream, so one wrong header byte at a time is the
        // cause of the refusal.
        std::vector<uint8_t> bad = packed;
        bad[c.offset] = c.value;
        EXPECT_EQ(explode_guarded(bad, in.size(), &out), -1);
    }
}

TEST(PlatformDcl, OutputThatDoesNotFitIsRefusedWithoutOverrun)
{
    // 10000 bytes come out as pieces of 4096, 4096 and 1808. With capacity 4095 the first piece is
    // already too large. With 4096 it fits exactly and the second finds no space left. With 9999
    // the last piece meets 1807 free bytes, one too few.
    std::vector<uint8_t> in = binary_data(10000);
    std::vector<uint8_t> packed = implode_all(in, PLAT_DCL_BINARY, 4096);
    std::vector<uint8_t> out;
    // The library hands out its output in pieces of 4096 bytes (the rest at the end): a piece larger than
    // the space left is told apart from a piece that comes when no space is left.
    const struct {
        size_t capacity;
        int32_t result;
    } cases[] = {{0, PLAT_DCL_OUT_FULL},
                 {1, PLAT_DCL_OUT_DOES_NOT_FIT},
                 {4095, PLAT_DCL_OUT_DOES_NOT_FIT},
                 {4096, PLAT_DCL_OUT_FULL},
                 {in.size() - 1, PLAT_DCL_OUT_DOES_NOT_FIT}};
    for (const auto &c : cases)
        EXPECT_EQ(explode_guarded(packed, c.capacity, &out), c.result) << "capacity " << c.capacity;
    // Implode into a buffer too small for the result.
    std::vector<uint8_t> small(packed.size() / 2 + 16, 0xA5);
    // Half of what the result needs. The vector is 16 bytes longer than this, and those 16 are the
    // guard checked below.
    int32_t capacity = static_cast<int32_t>(packed.size() / 2);
    EXPECT_EQ(plat_dcl_implode(in.data(), static_cast<int32_t>(in.size()), small.data(), capacity,
                               PLAT_DCL_BINARY, 4096),
              PLAT_DCL_OUT_DOES_NOT_FIT);
    for (size_t i = static_cast<size_t>(capacity); i < small.size(); i++)
        ASSERT_EQ(small[i], 0xA5) << "implode wrote past the capacity at " << i;
}

TEST(PlatformDcl, DamagedStreamsNeverWritePastTheBuffer)
{
    // Whatever a flipped byte decodes to, the result is -1 or a size within the buffer.
    std::vector<uint8_t> in = text_data(6000);
    std::vector<uint8_t> packed = implode_all(in, PLAT_DCL_ASCII, 2048);
    std::vector<uint8_t> out;
    plat_srand(99);
    for (int round = 0; round < 200; round++) {
        std::vector<uint8_t> bad = packed;
        // Skips the first two bytes, the mode and the dictionary size, so the damage lands in the
        // packed data and not in a header that is refused at once.
        size_t at = 2 + static_cast<size_t>(plat_rand()) % (bad.size() - 2);
        // With a non-negative random number the mask lies between 1 and 255. It is never 0, so the
        // byte really changes.
        bad[at] = static_cast<uint8_t>(bad[at] ^ (1 + plat_rand() % 255));
        int32_t n = explode_guarded(bad, in.size(), &out);
        // Only the upper bound is checked, since a flipped byte may still decode to something
        // valid. Writes past the end are caught by the guard in explode_guarded.
        ASSERT_LE(n, static_cast<int32_t>(in.size())) << "round " << round;
    }
}

TEST(PlatformDcl, BadArgumentsAreRefused)
{
    uint8_t buffer[64] = {};
    // Input and output use separate halves of the buffer, and in this call only the mode is wrong,
    // so nothing else can explain the refusal.
    EXPECT_EQ(plat_dcl_implode(buffer, 10, buffer + 32, 32, 2, 4096), -1) << "mode";
    EXPECT_EQ(plat_dcl_implode(buffer, 10, buffer + 32, 32, PLAT_DCL_BINARY, 3000), -1) << "dictionary";
    EXPECT_EQ(plat_dcl_implode(nullptr, 10, buffer, 32, PLAT_DCL_BINARY, 4096), -1);
    EXPECT_EQ(plat_dcl_implode(buffer, -1, buffer + 32, 32, PLAT_DCL_BINARY, 4096), -1);
    EXPECT_EQ(plat_dcl_explode(buffer, 10, nullptr, 32), -1);
    EXPECT_EQ(plat_dcl_explode(buffer, 10, buffer + 32, -5), -1);
}

} // namespace
