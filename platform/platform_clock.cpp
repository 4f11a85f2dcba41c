// The millisecond clock: SDL's tick counter as a wrapping 32-bit value, or a value set by hand in tests.
// The fast counter for timing code: the time-stamp counter or the monotonic clock.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <chrono>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace
{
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

namespace
{

using Steady = std::chrono::steady_clock;

// Whether the time-stamp counter ticks at one rate whatever the core's speed or sleep state.
bool invariant_tsc()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0x80000000u, &eax, &ebx, &ecx, &edx) || eax < 0x80000007u)
        return false;
    if (!__get_cpuid(0x80000007u, &eax, &ebx, &ecx, &edx))
        return false;
    return (edx & (1u << 8)) != 0;
#else
    return false;
#endif
}

uint64_t steady_ns()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count());
}

// Both clocks read when the program starts: the base of the counter's frequency.
struct CounterStart {
    uint64_t counter;
    uint64_t ns;
};

constexpr uint64_t CALIBRATION_NS = 2000000;

} // namespace

const bool plat_counter_is_tsc = invariant_tsc();

namespace
{
const CounterStart counter_start = {plat_counter(), steady_ns()};
} // namespace

uint64_t plat_counter_monotonic_ns()
{
    return steady_ns();
}

double plat_counter_frequency()
{
    static double frequency = 0;
    if (frequency > 0)
        return frequency;
    if (!plat_counter_is_tsc) {
        frequency = 1e9;
        return frequency;
    }
    uint64_t ns = steady_ns();
    while (ns - counter_start.ns < CALIBRATION_NS)
        ns = steady_ns();
    const uint64_t counts = plat_counter() - counter_start.counter;
    frequency = static_cast<double>(counts) * 1e9 / static_cast<double>(ns - counter_start.ns);
    if (!(frequency > 0))
        frequency = 1e9;
    return frequency;
}
