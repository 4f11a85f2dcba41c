// The flood state starts with its defaults, its init keeps the effective quality, and it survives a
// byte round trip of its chunk.
#include "records/flood_state.h"
#include "scenario/save_chunk.h"
#include "tests/support/byte_round_trip.h"

#include <gtest/gtest.h>

TEST(FloodState, InitSetsTheForecastAndCurrentFloodButNotTheEffectiveQuality)
{
    FloodState state{};
    state.reserved = 9;
    state.effective_quality = 37; // fixed when the flood was prepared; a reload must not lose it
    flood_state_init(state);
    EXPECT_EQ(state.next_start, 180);
    EXPECT_EQ(state.next_duration, 70);
    EXPECT_EQ(state.next_quality, 100);
    EXPECT_EQ(state.start, 180);
    EXPECT_EQ(state.duration, 70);
    EXPECT_EQ(state.quality, 100);
    EXPECT_EQ(state.reserved, 0);
    EXPECT_EQ(state.quality_target, 100);
    EXPECT_EQ(state.effective_quality, 37);
}

namespace
{

// The flood state as the program starts with it, taken before the first test runs: a test run in one
// process with others in any order would otherwise read what an earlier test left.
FloodState flood_state_at_start;

class FloodStateAtStart : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        flood_state_at_start = flood_state;
    }
};

[[maybe_unused]] ::testing::Environment *const flood_state_at_start_taker =
    ::testing::AddGlobalTestEnvironment(new FloodStateAtStart);

} // namespace

TEST(FloodState, HoldsTheDefaultsFromProgramStart)
{
    FloodState expected{};
    flood_state_init(expected);
    EXPECT_EQ(flood_state_at_start.next_start, expected.next_start);
    EXPECT_EQ(flood_state_at_start.start, expected.start);
    EXPECT_EQ(flood_state_at_start.quality_target, expected.quality_target);
}

TEST(FloodState, RoundTripsAsItsSaveChunk)
{
    const SaveChunkDescriptor &chunk = save_chunk_table[147];
    expect_byte_round_trip(flood_state, size_t(chunk.record_size) * size_t(chunk.record_count));
}
