// Spans over water and the structures that connect across it: bridges, ferry routes, water lifts.
#pragma once

#include <cstdint>

// Landings are placed in pairs: the first is remembered, the second makes the two partners.
void ferry_pairing_step(int32_t landing_id);
