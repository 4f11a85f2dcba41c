// The millisecond clock: SDL's tick counter as a wrapping 32-bit value, or a value set by hand in tests.
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {
bool manual = false;
uint32_t manual_ms = 0;
} // namespace

uint32_t plat_time_ms()
{
    if (manual)
        return manual_ms;
    // Only the low 32 bits: the counter wraps after 49.7 days, as callers expect of a 32-bit clock.
    return static_cast<uint32_t>(SDL_GetTicks64());
}

void plat_clock_manual(bool on)
{
    if (on && !manual)
        manual_ms = static_cast<uint32_t>(SDL_GetTicks64());
    manual = on;
}

bool plat_clock_is_manual()
{
    return manual;
}

void plat_clock_set(uint32_t ms)
{
    manual_ms = ms;
}

void plat_clock_advance(uint32_t ms)
{
    manual_ms += ms; // unsigned: wraps like the real counter
}

void plat_sleep_ms(uint32_t ms)
{
    if (manual) {
        manual_ms += ms;
        return;
    }
    SDL_Delay(ms);
}
