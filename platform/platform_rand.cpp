// The C library rand stand-in: the classic 15-bit linear congruential generator, seedable for tests.
#include "platform/platform.h"

namespace {
uint32_t rand_state = 1;
}

void plat_srand(uint32_t seed)
{
    rand_state = seed;
}

int32_t plat_rand()
{
    rand_state = rand_state * 214013u + 2531011u;
    return static_cast<int32_t>((rand_state >> 16) & 0x7FFF);
}

uint32_t plat_rand_state()
{
    return rand_state;
}
