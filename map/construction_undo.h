// Construction undo: what the last construction changed, kept for 500 ticks.
#pragma once

#include <cstdint>

extern int32_t undo_possible; // undo may still be done
extern int32_t undo_armed;    // an action has finished and can be undone

// Once per game tick: the undo's lifetime counts down.
void construction_undo_tick();

constexpr int32_t UNDO_BUILDING_SLOTS = 500;
extern int32_t undo_type;                              // construction_type at mouse down
extern int32_t undo_count;                             // building ids held
extern int16_t undo_building_ids[UNDO_BUILDING_SLOTS]; // 0 free, filled from the front

// True while the undo could still bring the building back: building_create never hands out such an id.
bool construction_undo_contains(int32_t building_id);
// Arms the undo for 500 ticks (after a placement, and when the sweep frees a cleared building).
void construction_undo_arm();
// Undoes the last construction.
void construction_undo_last();
