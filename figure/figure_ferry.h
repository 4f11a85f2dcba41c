// Figures waiting at ferry landings.
#pragma once

#include <cstdint>

// Every figure queued at the landing, and at its partner when it has one, gets back its action and plans
// its route anew.
void ferry_release_queued_figures(int32_t landing_id);
