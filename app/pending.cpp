// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/log.h"
#include "app/random.h"

#include <cstdio>

void log_write(const char *message, const char *detail, int32_t number)
{
    std::fprintf(stderr, "%s %s %d\n", message, detail ? detail : "", number);
}

uint32_t random_register_a = 0x54657687;
uint32_t random_register_b = 0x72641663;
int32_t random_a_15;

namespace
{
uint32_t random_step31(uint32_t r)
{
    for (int i = 0; i < 31; i++) {
        uint32_t bit = (r ^ (r >> 4)) & 1;
        r >>= 1;
        if (bit)
            r |= 0x40000000u;
    }
    return r;
}
} // namespace

void random_generate()
{
    random_register_a = random_step31(random_register_a);
    random_register_b = random_step31(random_register_b);
    random_a_15 = static_cast<int32_t>(random_register_a & 0x7fff);
}
