// Map flags, flotsam, jumping fish, seagulls, wrecks and the creature (handlers in figure_handlers.h).
#pragma once

#include <cstdint>

// The wait in ticks of a flotsam at the river entry before its next drift, from the move ticks of the
// drift that ended: a long drift starts again soon, a short one (a blocked river) waits long. Draws once
// from the C-library stand-in.
int16_t flotsam_wait_after_drift(int32_t drift_ticks);
