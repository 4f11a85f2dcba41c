// The cyclic animation counters advanced once per game tick.
#pragma once

void anim_counters_tick();
