// The cyclic animation counters advanced once per game tick.
#include "gfx/anim_counters.h"

uint32_t anim_tick_counter;

void anim_counters_tick()
{
    anim_tick_counter++;
}

void anim_counters_reset()
{
    anim_tick_counter = 0;
}
