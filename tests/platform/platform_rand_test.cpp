// The rand stand-in: repeatable from a seed, 15-bit outputs.
#include "platform/platform.h"

#include <gtest/gtest.h>

TEST(PlatformRand, SameSeedSameSequenceIn15Bits)
{
    plat_srand(1);
    // The classic generator's first outputs from seed 1.
    EXPECT_EQ(plat_rand(), 41);
    EXPECT_EQ(plat_rand(), 18467);
    EXPECT_EQ(plat_rand(), 6334);
    plat_srand(12345);
    int first[50];
    for (int &v : first) {
        v = plat_rand();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32767);
    }
    plat_srand(12345);
    for (int v : first)
        EXPECT_EQ(plat_rand(), v);
}
