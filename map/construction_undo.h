// Construction undo: what the last construction changed, kept for 500 ticks.
#pragma once

#include <cstdint>

extern int32_t undo_possible; // undo may still be done
extern int32_t undo_armed;    // an action has finished and can be undone

// Once per game tick: the undo's lifetime counts down.
void construction_undo_tick();
