// Spans over water and the structures that connect across it: bridges, ferry routes, water lifts.
#pragma once

#include <cstdint>

// Landings are placed in pairs: the first is remembered, the second makes the two partners.
void ferry_pairing_step(int32_t landing_id);
// Marks (set != 0) or clears the ferry crossing of a paired landing on the road bits and the land routing
// grid; a marked crossing gets staffed_value 1 (staffed) or 3 (idle).
void ferry_path_mark(int32_t landing_id, int32_t set, int32_t staffed_value);
