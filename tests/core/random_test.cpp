// The game random generator: the known first draw, the 31-bit registers and the history ring.
#include "core/random.h"

#include <gtest/gtest.h>

namespace
{

TEST(Random, FirstDrawFromTheSeeds)
{
    random_seed();
    random_generate();
    EXPECT_EQ(random_state.reg_a, 0x292321EFu);
    EXPECT_EQ(random_state.reg_b, 0x5D425705u);
    EXPECT_EQ(random_state.random_a_15, 8687);
    EXPECT_EQ(random_state.random_a_7, 111);
    EXPECT_EQ(random_state.random_a_3, 7);
    EXPECT_EQ(random_state.random_b_15, 22277);
    EXPECT_EQ(random_state.random_b_7, 5);
    EXPECT_EQ(random_state.random_b_3, 5);
    EXPECT_EQ(random_state.random_history_index, 1);

    // The same start gives the same sequence.
    uint32_t a[50];
    for (uint32_t &v : a) {
        random_generate();
        v = random_state.reg_a;
        EXPECT_EQ(v >> 31, 0u);
        EXPECT_EQ(random_state.reg_b >> 31, 0u);
    }
    random_seed();
    random_generate();
    for (uint32_t v : a) {
        random_generate();
        EXPECT_EQ(random_state.reg_a, v);
    }
}

// The six outputs of later draws from the seeds, where bit 15 (draw 4) or bit 7 of register B (draw 6)
// is set in the register and cut from the output.
TEST(Random, OutputsOfLaterDrawsKeepOnlyTheirLowBits)
{
    const struct {
        int draw;
        int32_t a_15, a_7, a_3, b_15, b_7, b_3;
    } cases[] = {
        {2, 5105, 113, 1, 29301, 117, 5},
        {4, 8930, 98, 2, 25607, 7, 7},
        {6, 12352, 64, 0, 739, 99, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.draw);
        random_seed();
        for (int i = 0; i < c.draw; i++)
            random_generate();
        EXPECT_EQ(random_state.random_a_15, c.a_15);
        EXPECT_EQ(random_state.random_a_7, c.a_7);
        EXPECT_EQ(random_state.random_a_3, c.a_3);
        EXPECT_EQ(random_state.random_b_15, c.b_15);
        EXPECT_EQ(random_state.random_b_7, c.b_7);
        EXPECT_EQ(random_state.random_b_3, c.b_3);
    }
}

// Each draw moves both registers 31 single steps (feedback bit 0 XOR bit 4 into bit 30): the generator
// takes the steps a word at a time, which must give the same registers for any start.
TEST(Random, EachDrawIsThirtyOneSingleStepsOfBothRegisters)
{
    const auto steps31 = [](uint32_t r) {
        for (int i = 0; i < 31; i++) {
            const uint32_t bit = (r ^ (r >> 4)) & 1u;
            r = (r >> 1) | bit << 30;
        }
        return r;
    };
    const uint32_t starts[][2] = {
        {1, 0x7FFFFFFF}, {0x40000000, 0x10}, {0x0F0F0F0F, 0x70F0F0F0}, {12345, 678}};
    for (const auto &start : starts) {
        ASSERT_TRUE(random_registers_set(start[0], start[1]));
        uint32_t a = start[0], b = start[1];
        for (int draw = 0; draw < 5000; draw++) {
            a = steps31(a);
            b = steps31(b);
            random_generate();
            ASSERT_EQ(random_state.reg_a, a) << "draw " << draw;
            ASSERT_EQ(random_state.reg_b, b) << "draw " << draw;
        }
    }
    random_seed();
}

TEST(Random, HistoryKeepsThePreviousOutputAndWraps)
{
    random_seed();
    for (int i = 0; i < 250; i++) {
        int32_t previous = random_state.random_a_7;
        int32_t slot = random_state.random_history_index;
        random_generate();
        ASSERT_EQ(random_state.random_history[slot], previous);
        ASSERT_EQ(random_state.random_history_index, (slot + 1) % RANDOM_HISTORY_SIZE);
    }
}

TEST(Random, FillHistoryRestartsAtSlotZero)
{
    random_seed();
    for (int i = 0; i < 37; i++)
        random_generate();
    uint32_t a = random_state.reg_a;
    uint32_t b = random_state.reg_b;
    int32_t a7 = random_state.random_a_7;
    random_fill_history();
    EXPECT_EQ(random_state.random_history_index, 0);

    // Replaying the same 100 draws by hand gives the slots in order.
    RandomState replay{};
    replay.reg_a = a;
    replay.reg_b = b;
    replay.random_a_7 = a7;
    RandomState filled = random_state;
    random_state = replay;
    for (int i = 0; i < RANDOM_HISTORY_SIZE; i++) {
        EXPECT_EQ(filled.random_history[i], random_state.random_a_7) << i;
        random_generate();
    }
    EXPECT_EQ(filled.reg_a, random_state.reg_a);
    EXPECT_EQ(filled.reg_b, random_state.reg_b);
}

TEST(Random, SavedRegistersRestore)
{
    random_seed();
    random_generate();
    uint32_t a, b;
    random_registers_get(&a, &b);
    random_generate();
    int32_t next = random_state.random_a_15;
    EXPECT_TRUE(random_registers_set(a, b));
    random_generate();
    EXPECT_EQ(random_state.random_a_15, next);

    // A zero register would give zeros for ever: it is refused and seeded again.
    EXPECT_FALSE(random_registers_set(0, 0x80000000u));
    EXPECT_EQ(random_state.reg_a, RANDOM_SEED_A);
    EXPECT_EQ(random_state.reg_b, RANDOM_SEED_B);
}

} // namespace
